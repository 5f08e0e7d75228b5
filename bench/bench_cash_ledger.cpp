// The cash-basis ledger of a year rebuilt and renumbered: 20,000 entries of 2025, three in four
// of them marked "PIT kasowy" and paid by two documents each (30,000 settlement rows), the rest
// counted at their own dates; against one plain INSERT ... SELECT numbering the same positions with
// ROW_NUMBER. The procedures the view calls are timed too (they also prepare the entries' print
// data). The goal is 1.5x.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "database/procedures/CashBasis.h"
#include "platform/db/ADOConnection.h"

namespace bench_cash_ledger {
namespace {

constexpr int kEntries = 20000;
constexpr int kMarked = 15000; // paid by two documents each
const QDate kFrom(2025, 1, 1);
const QDate kTo(2025, 12, 31);

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (7, 'Firma', 'Firma', 1)"));
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, IDDokumentuNadrzednego, DATA_ZAPISU, "
                   "DATA_WYSTAWIENIA_FAKTURY, KIERUNEK, SYM_WALUTY, Wartosc, WARTOSC_WAL, KOLUMNA, wartosc_kolumny1, "
                   "PITKasowy, NR_DOKUMENTU, NR_ZAPISU_KSIEGI, STATUS) select x, 7, 7, 100, 0, "
                   "'2025-' || substr('0' || (1 + x % 12), -2) || '-' || substr('0' || (1 + x % 28), -2), "
                   "'2025-' || substr('0' || (1 + x % 12), -2) || '-' || substr('0' || (1 + x % 28), -2), 1, 'PLN', "
                   "1000, 1000, 7, 1000, case when x <= :m then 1 else 0 end, 'FV/' || x, x, 0 from n"),
               {{QStringLiteral("n"), kEntries}, {QStringLiteral("m"), kMarked}});
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ROZRACHUNEK (ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, AUTO, MP90, USED, DATA) "
                   "select 1 + (x - 1) / 2, x, case when x % 2 = 1 then 400 else 600 end, 0, 0, 0, "
                   "'2025-' || substr('0' || (1 + x % 12), -2) || '-' || substr('0' || (1 + x % 28), -2) from n"),
               {{QStringLiteral("n"), 2 * kMarked}});
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

void exec(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        qFatal("%s", qPrintable(q.lastError().text()));
}

// The same positions by hand: the unmarked entries, the marked ones' payments, what is unpaid at
// the second anniversary (none here within the year), numbered by date in the one statement.
void plainRun(QSqlDatabase& db)
{
    exec(db, QStringLiteral("delete from KP_X where ID_FIRMY = 7 and DATA_ZAPISU >= '2025-01-01' and DATA_ZAPISU <= "
                            "'2025-12-31'"));
    exec(db, QStringLiteral(
                 "insert into KP_X (ID_FIRMY, ID, ID_DF, DATA_ZAPISU, Src, KOLUMNA, wartosc_kolumny1, NR_ZAPISU) "
                 "select 7, ID, DF, D, S, K, W, row_number() over (order by D, ID) from ("
                 "select z.ID, null as DF, z.DATA_ZAPISU as D, 'Zapis' as S, z.KOLUMNA as K, z.wartosc_kolumny1 as W "
                 "from KP_ZAPIS z where z.ID_FIRMY = 7 and z.IDDokumentuNadrzednego = 0 and coalesce(z.PITKasowy, 0) = 0 "
                 "and z.DATA_ZAPISU between '2025-01-01' and '2025-12-31' union all "
                 "select z.ID, r.ID_DOKUMENTU_FINANSOWEGO, r.DATA, 'Zapłata', z.KOLUMNA, "
                 "round(z.wartosc_kolumny1 * r.KWOTA / z.Wartosc, 2) from KP_ZAPIS z join KP_ROZRACHUNEK r on "
                 "r.ID_ZAPISU = z.ID where z.ID_FIRMY = 7 and z.IDDokumentuNadrzednego = 0 and z.PITKasowy = 1 and "
                 "r.DATA between '2025-01-01' and '2025-12-31') p"));
}

void Rebuild_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    for (auto _ : state) {
        db.transaction();
        plainRun(db);
        db.commit();
    }
}

void Rebuild_Program(benchmark::State& state)
{
    program();
    TADOConnection& db = *DataM->EditConnection;
    for (auto _ : state) {
        db.BeginTrans();
        dormo::database::PrzebudujEwidencjeKasowa(db, 7, kFrom, kTo, false);
        dormo::database::PrzenumerujEwidencjeKasowa(db, 7, kFrom, kTo, false);
        db.CommitTrans();
    }
}

// As the view calls them: with the entries' own print data and numbering.
void Procedures_Program(benchmark::State& state)
{
    program();
    TADOConnection& db = *DataM->EditConnection;
    for (auto _ : state) {
        db.ExecProc(QStringLiteral("KP_X_Update"), {7, kFrom, kTo, 1});
        db.ExecProc(QStringLiteral("KP_X_Renumeracja"), {7, kFrom, kTo});
    }
}

} // namespace
} // namespace bench_cash_ledger

int RunCashLedgerBenchmarks(int argc, char** argv)
{
    // One run each: a rebuild is a user's wait, not a loop.
    RegisterPair("BM_CashLedgerRebuild/20k", bench_cash_ledger::Rebuild_Plain, bench_cash_ledger::Rebuild_Program, 1.5,
                 benchmark::kMillisecond, 0, 1);
    RegisterBench("BM_CashLedgerProcedures/20k_Program", bench_cash_ledger::Procedures_Program, benchmark::kMillisecond,
                  0, 1);
    return RunBenchmarks(argc, argv);
}
