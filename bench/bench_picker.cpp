// One keystroke in the counterparty picker of an entry form, with 50,000 contractors in the
// company and 500,000 in the database: the drop-down list open under the NIP or the name edit, one
// more character typed, the list positioned on it. Against the plain statement of the same page
// (the key and the columns the list shows), prepared once and read by hand. The pairs print their
// ratio and goal:
//   NipKeystroke   a NIP prefix, the list in NIPL order; goal 1.3x;
//   NameKeystroke  a name prefix, the list in full-name order; goal 1.3x.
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
    // Prepared once, as a careful hand-written program keeps its statement.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) state.SkipWithError("plain statement not prepared");
    int key = 0;
    for (auto _ : state) {
        q.bindValue(0, 1);
        q.bindValue(1, QString(typing.prefix + typing.keys.at(key++ % typing.keys.size())));
        std::vector<QVariantList> rows;
        if (q.exec())
            while (q.next()) {
                QVariantList row;
                for (int i = 0; i < 6; ++i)
                    row << q.value(i);
                rows.push_back(std::move(row));
            }
        q.finish();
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
    using namespace bench_picker;
    RegisterPair("NipKeystroke", NipKeystroke_Plain, NipKeystroke_Program, 1.3, benchmark::kMicrosecond, 1.0, 50);
    RegisterPair("NameKeystroke", NameKeystroke_Plain, NameKeystroke_Program, 1.3, benchmark::kMicrosecond, 1.0, 50);
    return RunBenchmarks(argc, argv);
}
