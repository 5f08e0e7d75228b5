// One keystroke in the counterparty picker of an entry form, with 50,000 contractors in the
// company and 500,000 in the database: the drop-down list open under the NIP or the name edit, one
// more character typed, the list positioned on it. Against the plain statement of the same page
// (the key and the columns the list shows), read by hand. The pairs print their ratio:
//   NipKeystroke   a NIP prefix, the list in NIPL order;
//   NameKeystroke  a name prefix, the list in full-name order.
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <QWidget>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "ContractorsBenchData.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/contractors/KontrahentBPopup.h"
#include "dormo/core/Globals.h"

namespace bench_picker {
namespace {

constexpr int kCompanies = 10;
constexpr int kPerCompany = 50000;
constexpr int kPage = TKontrahentBPopupModel::PageSize;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        RegisterContractors();
        TAktualnaFirma::ID = 1;
        FillContractorsBench(c, kCompanies, kPerCompany);
    });
    return p;
}

// The prefix typed before the measured key, and the keys typed in turn: each prefix plus key
// begins some contractor of the company.
struct Typing
{
    QString prefix;
    QString keys;
};
const Typing kNip{QStringLiteral("0000012"), QStringLiteral("0123456789")};
const Typing kName{QStringLiteral("Kontrahent numer 12"), QStringLiteral("0123456789")};

void plainKeystroke(benchmark::State& state, const char* column, const Typing& typing)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    const QString sql = QStringLiteral("select ID_KONTRAHENTA, NIPL, NAZWA_PELNA, KOD_POCZTOWY, MIEJSCOWOSC, "
                                       "ULICA_LOKAL from KONTRAHENT where ID_FIRMY = ? and %1 >= ? order by %1 "
                                       "limit %2")
                            .arg(QLatin1String(column))
                            .arg(kPage);
    int key = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        q.addBindValue(1);
        q.addBindValue(QString(typing.prefix + typing.keys.at(key++ % typing.keys.size())));
        std::vector<QVariantList> rows;
        if (q.exec())
            while (q.next()) {
                QVariantList row;
                for (int i = 0; i < 6; ++i)
                    row << q.value(i);
                rows.push_back(std::move(row));
            }
        if (int(rows.size()) != kPage) state.SkipWithError("not a whole page");
        benchmark::DoNotOptimize(rows);
    }
}

void programKeystroke(benchmark::State& state, bool byNip, const Typing& typing)
{
    program();
    QWidget form;
    auto* frame = new TFrKontrahent(&form);
    (new QVBoxLayout(&form))->addWidget(frame);
    form.resize(640, 300);
    form.show();
    QLineEdit* edit = byNip ? frame->ENip : frame->ENazwa;
    edit->setFocus();
    TFKontrahentBPopup& list = FKontrahentBPopup();
    // The list is open under the edit, as after the first keys.
    edit->setText(typing.prefix);
    if (!list.isVisible()) {
        state.SkipWithError("the list did not open");
        return;
    }
    int key = 0;
    for (auto _ : state) {
        // One key typed; taking it back again never searches.
        edit->insert(QString(typing.keys.at(key++ % typing.keys.size())));
        if (list.Model->rowCount() != kPage || !list.isVisible()) state.SkipWithError("not a whole page");
        edit->backspace();
    }
    list.hide();
}

void NipKeystroke_Plain(benchmark::State& state)
{
    plainKeystroke(state, "NIPL", kNip);
}
void NipKeystroke_Program(benchmark::State& state)
{
    programKeystroke(state, true, kNip);
}
void NameKeystroke_Plain(benchmark::State& state)
{
    plainKeystroke(state, "NAZWA_PELNA", kName);
}
void NameKeystroke_Program(benchmark::State& state)
{
    programKeystroke(state, false, kName);
}

} // namespace
} // namespace bench_picker

int RunPickerBenchmarks(int argc, char** argv)
{
    benchmark::RegisterBenchmark("NipKeystroke_Plain", bench_picker::NipKeystroke_Plain)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark("NipKeystroke_Program", bench_picker::NipKeystroke_Program)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark("NameKeystroke_Plain", bench_picker::NameKeystroke_Plain)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark("NameKeystroke_Program", bench_picker::NameKeystroke_Program)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(1.0);
    return RunBenchmarks(argc, argv);
}
