// The list of a company's entries over 1,000,000 entries of five companies (200,000 of the
// measured one, 2022 to 2026, one VAT register of its 200,000 with 2,000 in the buffer): the
// buffer count of the register's quarter, the list's first page, its next page, the year view
// (F9) and the month's sum of the buffer-only view, each against plain SQL reading the same rows
// with the same condition. Each pair prints its ratio. And one change of the current row with the
// per-rate strip and the classification pane on (both reloaded), against plain SQL reading the
// entry's rows with its VAT positions and the company's categories with the entry's links.
// The per-rate strip's procedure for 1, 1,000 and 10,000 entries, and five classifications given
// to 1,000 marked entries, each against plain SQL doing the same.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QItemSelectionModel>
#include <QToolButton>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "database/procedures/Classifications.h"
#include "database/procedures/EntryRates.h"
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
                   "KOLUMNA, ID_REJESTRU_VAT, SYM_WALUTY, NR_DOKUMENTU, KWOTA_ZAPISU, n23, v23, STATUS) select x, "
                   "case when x % :f = 4 and x % 101 = 0 then -(3 + x % :f) else 3 + x % :f end, 3 + x % :f, 100, "
                   "(2022 + x / 5 % 5) || '-' || substr('0' || (1 + x / 7 % 12), -2) || '-' || "
                   "substr('0' || (1 + x / 3 % 28), -2), 1 + x / 25, 7, case when x % :f = 4 then 5 else 0 end, "
                   "case when x % 3 = 0 then 'EUR' else 'PLN' end, 'FV/' || x, (x % 1000) + 0.25, x % 1000, "
                   "(x % 1000) * 0.23, 0 from n"),
               {{QStringLiteral("n"), BenchEntries(kEntries)}, {QStringLiteral("f"), kCompanies}});
        // One category of the company with five classifications, for the assignment pair.
        c.Exec(QStringLiteral("insert into KP_GRUPA_KLASYFIKACJI (ID, NAZWA, ID_FIRMY, AKTYWNA) values (1, 'Projekty', 7, 1)"));
        c.Exec(QStringLiteral("insert into KP_klasyfikacja (ID, ID_KORZENIA, ID_GRUPY_KLASYFIKACJI, NAZWA, POZIOM) "
                              "select x, 0, 1, 'Projekt ' || x, 1 from (select 1 as x union all select 2 union all "
                              "select 3 union all select 4 union all select 5) n"));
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

// Each plain side makes the list too, before its loop, as its program side runs with it open.
void BufferCount_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    list();
    QSqlQuery& count = PlainStatement(db, QStringLiteral("select count(*) from KP_ZAPIS where ID_FIRMY = ? and "
                                                         "ID_REJESTRU_VAT = ? and DATA_ZAPISU between ? and ?"));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            PlainRows(count, {-kCompany, kRegister, QStringLiteral("2026-01-01"), QStringLiteral("2026-03-31")}));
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
    QSqlQuery& page = PlainStatement(db, plainSelect() + QStringLiteral(" where ") + kPlainCondition +
                                             QStringLiteral(" order by data_zapisu, id limit ") + QString::number(kPage));
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRows(page));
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
    list();
    QSqlQuery q(db);
    q.prepare(plainSelect() + QStringLiteral(" where ") + kPlainCondition +
              QStringLiteral(" and (data_zapisu, id) > (?, ?) order by data_zapisu, id limit ") + QString::number(kPage));
    PlainNextPages(state, q, 2, QStringLiteral("0000"), kPage);
}

void NextPage_Program(benchmark::State& state)
{
    NextPagesOfList(state, *list().DBGrid);
}

void YearView_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery& page = PlainStatement(db, plainSelect() + QStringLiteral(" where ") + kPlainCondition +
                                             QStringLiteral(" and data_zapisu >= '2026-01-01' and data_zapisu < "
                                                            "'2027-01-01' order by data_zapisu, id limit ") +
                                             QString::number(kPage));
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRows(page));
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
    list();
    QSqlQuery& sum = PlainStatement(db, QStringLiteral("select sum(kwota_zapisu) from kp_zapis where ") +
                                            kPlainCondition +
                                            QStringLiteral(" and ID_FIRMY < 0 and data_zapisu between '2026-03-01' and "
                                                           "'2026-03-31'"));
    const CountedLoop counted;
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRows(sum));
}

void BufferMonthSum_Program(benchmark::State& state)
{
    TFZapisKPVatB& l = list();
    l.BrowseDataSet->SetCondition(QString::fromLatin1(TFIleWBuforzeFr::NazwaWarunku),
                                  QString::fromLatin1(TFIleWBuforzeFr::WarunekBufora));
    l.BrowseDataSet->SetSqlFilter(QStringLiteral("data_zapisu between '2026-03-01' and '2026-03-31'"));
    {
        const CountedLoop counted;
        for (auto _ : state)
            if (!l.SumaKwot())
                state.SkipWithError("no sum");
    }
    l.BrowseDataSet->RemoveCondition(QString::fromLatin1(TFIleWBuforzeFr::NazwaWarunku));
    l.BrowseDataSet->SetSqlFilter(QString());
}

void PanesSelectionChange_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery entry(db);
    // Two indexed look-ups: the entry and its VAT positions.
    entry.prepare(QStringLiteral("select * from KP_ZAPIS where ID = ? union all select * from KP_ZAPIS where "
                                 "IDDokumentuNadrzednego = ? and IDDokumentuNadrzednego <> 0"));
    list();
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

// The first n entries of the measured company (every fifth row from the fourth).
QList<int> companyEntries(int n)
{
    QList<int> ids;
    for (int i = 0; i < n; ++i)
        ids << 4 + 5 * i;
    return ids;
}

QString placeholders(int n)
{
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("(") + marks.join(u',') + u')';
}

// The per-rate strip's procedure for n entries against one plain grouped sum of every rate's net and
// VAT over the same ids.
template <int N>
void RatesOfEntries_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QList<int> ids = companyEntries(N);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select ID_FIRMY, count(*), sum(n23), sum(v23), sum(n22), sum(v22), sum(n12), sum(v12), "
                             "sum(n8), sum(v8), sum(n7), sum(v7), sum(n65), sum(v65), sum(n5), sum(v5), sum(n5n), "
                             "sum(v5n), sum(n4), sum(v4), sum(n3), sum(v3), sum(n0), sum(n0e), sum(nzw), sum(nnp), "
                             "sum(ndk) from KP_ZAPIS where ID in ") +
              placeholders(N) + QStringLiteral(" group by ID_FIRMY"));
    for (auto _ : state) {
        for (int id : ids)
            q.addBindValue(id);
        q.exec();
        while (q.next())
            for (int c = 0; c < 27; ++c)
                benchmark::DoNotOptimize(q.value(c));
    }
}

template <int N>
void RatesOfEntries_Program(benchmark::State& state)
{
    program();
    const QList<int> ids = companyEntries(N);
    for (auto _ : state) {
        const std::vector<dormo::db::RowSet> sets = dormo::database::StawkiZapisu(*DataM->EditConnection, ids, 0);
        if (sets.front().rows.empty())
            state.SkipWithError("no rates");
    }
}

// Each pair under its registered name, so that callgrind can count it by that name.
void RatesOfEntries1_Plain(benchmark::State& state) { RatesOfEntries_Plain<1>(state); }
void RatesOfEntries1_Program(benchmark::State& state) { RatesOfEntries_Program<1>(state); }
void RatesOfEntries1000_Plain(benchmark::State& state) { RatesOfEntries_Plain<1000>(state); }
void RatesOfEntries1000_Program(benchmark::State& state) { RatesOfEntries_Program<1000>(state); }
void RatesOfEntries10000_Plain(benchmark::State& state) { RatesOfEntries_Plain<10000>(state); }
void RatesOfEntries10000_Program(benchmark::State& state) { RatesOfEntries_Program<10000>(state); }

// Five classifications of one category given to 1,000 entries (the dialog's OK on marked entries)
// against plain bound statements in one transaction: the entries' links of the category removed,
// then the five links and the category's marker of each entry inserted.
constexpr int kClassified = 1000;

void AssignClassifications_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QList<int> ids = companyEntries(kClassified);
    QSqlQuery remove(db);
    remove.prepare(QStringLiteral("delete from KP_klasyfikacja_zapisu where ID in ") + placeholders(kClassified) +
                   QStringLiteral(" and (ID_KLASYFIKACJI = -1 or ID_KLASYFIKACJI in (select ID from KP_klasyfikacja "
                                  "where ID_GRUPY_KLASYFIKACJI = 1))"));
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("insert into KP_klasyfikacja_zapisu (ID, ID_KLASYFIKACJI) values (?, ?)"));
    for (auto _ : state) {
        if (!db.transaction())
            state.SkipWithError("no transaction");
        for (int id : ids)
            remove.addBindValue(id);
        if (!remove.exec())
            state.SkipWithError("delete failed");
        for (int classification = -1; classification <= 5; ++classification) {
            if (classification == 0)
                continue;
            for (int id : ids) {
                insert.addBindValue(id);
                insert.addBindValue(classification);
                if (!insert.exec())
                    state.SkipWithError("insert failed");
            }
        }
        if (!db.commit())
            state.SkipWithError("commit failed");
    }
}

void AssignClassifications_Program(benchmark::State& state)
{
    program();
    const QList<int> ids = companyEntries(kClassified);
    const QList<dormo::database::EntryCategoryChoice> choice{{1, {1, 2, 3, 4, 5}}};
    for (auto _ : state)
        dormo::database::AssignEntryClassifications(*DataM->EditConnection, ids, choice, {});
    if (DataM->EditConnection->Scalar(QStringLiteral("select count(*) from KP_klasyfikacja_zapisu")).toInt() !=
        6 * kClassified)
        state.SkipWithError("links not written");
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
    RegisterPair("RatesOfEntries1", RatesOfEntries1_Plain, RatesOfEntries1_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("RatesOfEntries1000", RatesOfEntries1000_Plain, RatesOfEntries1000_Program, 1.5,
                 benchmark::kMicrosecond, 1.0);
    RegisterPair("RatesOfEntries10000", RatesOfEntries10000_Plain, RatesOfEntries10000_Program, 1.5,
                 benchmark::kMicrosecond, 1.0);
    RegisterPair("AssignClassifications", AssignClassifications_Plain, AssignClassifications_Program, 1.5,
                 benchmark::kMicrosecond, 1.0);
    return RunBenchmarks(argc, argv);
}
