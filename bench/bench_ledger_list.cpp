// The list of a company's entries over 1,000,000 entries of five companies (200,000 of the
// measured one, 2022 to 2026, one VAT register of its 200,000 with 2,000 in the buffer): the
// buffer count of the register's quarter, the list's first page, its next page, the year view
// (F9) and the month's sum of the buffer-only view, each against plain SQL reading the same rows
// with the same condition. Each pair prints its ratio. And one change of the current row with the
// per-rate strip and the classification pane on (both reloaded), against plain SQL reading the
// entry's rows with its VAT positions and the company's categories with the entry's links.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QItemSelectionModel>
#include <QToolButton>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Globals.h"
#include "dormo/events/KlasyfikacjeTreeFr.h"
#include "dormo/ledger/IleWBuforzeFr.h"
#include "dormo/ledger/ZapisKPVatB.h"
#include "dormo/vatrates/FrPodsumowaniaStawek.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace bench_ledger_list {
namespace {

constexpr int kEntries = 1000000;
constexpr int kCompanies = 5;
constexpr int kCompany = 7; // companies 3 to 7
constexpr int kRegister = 5;
constexpr int kPage = TWFGridModel::DefaultPageSize;

const QString kPlainCondition =
    QStringLiteral("id_firmy_abs = 7 and coalesce(Kolumna, 0) <> 0 and RodzajDzial between 100 and 199");

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (7, 'Firma', 'Firma', 1)"));
        for (int year = 2022; year <= 2026; ++year)
            c.Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) values (7, :r, 1)"),
                   {{QStringLiteral("r"), year}});
        // Company 7 has every fifth row; its rows sit in register 5, and every hundredth of them
        // waits in the buffer.
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, NR_ZAPISU_KSIEGI, "
                   "KOLUMNA, ID_REJESTRU_VAT, SYM_WALUTY, NR_DOKUMENTU, KWOTA_ZAPISU, STATUS) select x, "
                   "case when x % :f = 4 and x % 101 = 0 then -(3 + x % :f) else 3 + x % :f end, 3 + x % :f, 100, "
                   "(2022 + x / 5 % 5) || '-' || substr('0' || (1 + x / 7 % 12), -2) || '-' || "
                   "substr('0' || (1 + x / 3 % 28), -2), 1 + x / 25, 7, case when x % :f = 4 then 5 else 0 end, "
                   "case when x % 3 = 0 then 'EUR' else 'PLN' end, 'FV/' || x, (x % 1000) + 0.25, 0 from n"),
               {{QStringLiteral("n"), kEntries}, {QStringLiteral("f"), kCompanies}});
        c.Exec(QStringLiteral("analyze"));
        TAktualnaFirma::ID = kCompany;
        TAktualnaFirma::IdRodzaju = 1;
        MiesiacAktualny = {3, 2026};
    });
    return p;
}

// The list as "Księga" opens it, kept open for the program side of every pair.
TFZapisKPVatB& list()
{
    program();
    static TFZapisKPVatB* window = [] {
        auto* w = new TFZapisKPVatB();
        w->DBGrid->Init();
        return w;
    }();
    return *window;
}

// The list's own select, run plainly: the same columns of the same rows.
QString plainSelect()
{
    return list().BrowseDataSet->SqlSource;
}

void BufferCount_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRows(db, QStringLiteral("select count(*) from KP_ZAPIS where ID_FIRMY = ? and "
                                                              "ID_REJESTRU_VAT = ? and DATA_ZAPISU between ? and ?"),
                                           {-kCompany, kRegister, QStringLiteral("2026-01-01"), QStringLiteral("2026-03-31")}));
}

void BufferCount_Program(benchmark::State& state)
{
    TFIleWBuforzeFr& counter = *list().IleWBuforze;
    for (auto _ : state) {
        counter.Odswiez(TFIleWBuforzeFr::TKolumnaDaty::DataZapisu, kRegister, QDate(2026, 1, 1), QDate(2026, 3, 31));
        if (counter.Ile() <= 0)
            state.SkipWithError("nothing counted");
    }
}

void FirstPage_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRows(db, plainSelect() + QStringLiteral(" where ") +
                                                   kPlainCondition + QStringLiteral(" order by data_zapisu, id limit ") +
                                                   QString::number(kPage)));
}

void FirstPage_Program(benchmark::State& state)
{
    TFZapisKPVatB& l = list();
    for (auto _ : state) {
        l.DBGrid->RefreshIt();
        if (l.DBGrid->Model()->rowCount() != kPage)
            state.SkipWithError("no first page");
    }
}

void NextPage_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    QString lastDate = QStringLiteral("0000");
    int lastId = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.prepare(plainSelect() + QStringLiteral(" where ") + kPlainCondition +
                  QStringLiteral(" and (data_zapisu, id) > (?, ?) order by data_zapisu, id limit ") + QString::number(kPage));
        q.addBindValue(lastDate);
        q.addBindValue(lastId);
        q.exec();
        int n = 0;
        const int columns = q.record().count();
        while (q.next()) {
            for (int i = 0; i < columns; ++i)
                benchmark::DoNotOptimize(q.value(i));
            lastDate = q.value(2).toString();
            lastId = q.value(0).toInt();
            ++n;
        }
        if (n < kPage) {
            lastDate = QStringLiteral("0000");
            lastId = 0;
        }
    }
}

void NextPage_Program(benchmark::State& state)
{
    TFZapisKPVatB& l = list();
    TWFGridModel* model = l.DBGrid->Model();
    l.DBGrid->RefreshIt();
    for (auto _ : state) {
        if (!model->canFetchMore({})) {
            PauseMeasuring(state);
            l.DBGrid->RefreshIt();
            ResumeMeasuring(state);
        }
        model->fetchMore({});
    }
}

void YearView_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRows(db, plainSelect() + QStringLiteral(" where ") +
                                                   kPlainCondition +
                                                   QStringLiteral(" and data_zapisu >= '2026-01-01' and data_zapisu < "
                                                                  "'2027-01-01' order by data_zapisu, id limit ") +
                                                   QString::number(kPage)));
}

void YearView_Program(benchmark::State& state)
{
    TFZapisKPVatB& l = list();
    l.BRokFiltruj->setChecked(true);
    l.RefreshBrowser();
    for (auto _ : state)
        l.DBGrid->RefreshIt();
    l.BRokFiltruj->setChecked(false);
    l.RefreshBrowser();
}

void BufferMonthSum_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRows(db, QStringLiteral("select sum(kwota_zapisu) from kp_zapis where ") +
                                                   kPlainCondition +
                                                   QStringLiteral(" and ID_FIRMY < 0 and data_zapisu between "
                                                                  "'2026-03-01' and '2026-03-31'")));
}

void BufferMonthSum_Program(benchmark::State& state)
{
    TFZapisKPVatB& l = list();
    l.BrowseDataSet->SetCondition(QString::fromLatin1(TFIleWBuforzeFr::NazwaWarunku),
                                  QString::fromLatin1(TFIleWBuforzeFr::WarunekBufora));
    l.BrowseDataSet->SetSqlFilter(QStringLiteral("data_zapisu between '2026-03-01' and '2026-03-31'"));
    for (auto _ : state)
        if (!l.SumaKwot())
            state.SkipWithError("no sum");
    l.BrowseDataSet->RemoveCondition(QString::fromLatin1(TFIleWBuforzeFr::NazwaWarunku));
    l.BrowseDataSet->SetSqlFilter(QString());
}

void PanesSelectionChange_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery entry(db);
    // Two indexed look-ups: the entry and its VAT positions.
    entry.prepare(QStringLiteral("select * from KP_ZAPIS where ID = ? union all select * from KP_ZAPIS where "
                                 "IDDokumentuNadrzednego = ?"));
    QSqlQuery categories(db);
    categories.prepare(QStringLiteral("select g.ID, g.NAZWA, k.ID, k.ID_KORZENIA, k.NAZWA, kz.ID from KP_GRUPA_KLASYFIKACJI g "
                                      "left join KP_klasyfikacja k on k.ID_GRUPY_KLASYFIKACJI = g.ID left join "
                                      "KP_klasyfikacja_zapisu kz on kz.ID_KLASYFIKACJI = k.ID and kz.ID = ? where "
                                      "g.ID_FIRMY = ? order by g.NAZWA, k.NAZWA"));
    // The two rows the program side moves between: the first two of the list.
    list().DBGrid->RefreshIt();
    const int rows[] = {list().DBGrid->Model()->ValueAt(0, 0).toInt(), list().DBGrid->Model()->ValueAt(1, 0).toInt()};
    int i = 0;
    for (auto _ : state) {
        const int id = rows[i++ % 2];
        entry.addBindValue(id);
        entry.addBindValue(id);
        entry.exec();
        const int columns = entry.record().count();
        while (entry.next())
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(entry.value(c));
        categories.addBindValue(id);
        categories.addBindValue(kCompany);
        categories.exec();
        while (categories.next())
            benchmark::DoNotOptimize(categories.value(4));
    }
}

void PanesSelectionChange_Program(benchmark::State& state)
{
    TFZapisKPVatB& l = list();
    l.DBGrid->RefreshIt();
    l.BPeep->setChecked(true);
    l.BPeepClick();
    l.BCategory->setChecked(true);
    l.BCategoryClick();
    TWFGridModel* model = l.DBGrid->Model();
    int i = 0;
    for (auto _ : state) {
        l.DBGrid->selectionModel()->setCurrentIndex(model->index(i++ % 2, 0), QItemSelectionModel::NoUpdate);
        l.PPeep->tmStawkiTimer();
        l.FrKlasyfikacjeTree->tmKlasyfikacjeTimer();
    }
    l.BPeep->setChecked(false);
    l.BPeepClick();
    l.BCategory->setChecked(false);
    l.BCategoryClick();
}

} // namespace
} // namespace bench_ledger_list

int RunLedgerListBenchmarks(int argc, char** argv)
{
    using namespace bench_ledger_list;
    RegisterPair("BufferCount", BufferCount_Plain, BufferCount_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("FirstPage", FirstPage_Plain, FirstPage_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("NextPage", NextPage_Plain, NextPage_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("YearView", YearView_Plain, YearView_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("BufferMonthSum", BufferMonthSum_Plain, BufferMonthSum_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("PanesSelectionChange", PanesSelectionChange_Plain, PanesSelectionChange_Program, 1.5,
                 benchmark::kMicrosecond, 1.0);
    return RunBenchmarks(argc, argv);
}
