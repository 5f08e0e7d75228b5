// Renumbering a company's book: 100,000 posted entries of one company among 1,000,000 of ten,
// all in one year. KP_RenumerujZapisy for each same-day ordering, the book numbered per year and
// per month, against one hand-written window-function UPDATE of the same rows; and the duplicate
// check of the year against its plain grouped query. Every run starts from unnumbered rows (its
// transaction is rolled back outside the timing), so each writes every row of its period.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "database/procedures/LedgerNumbering.h"
#include "platform/db/ADOConnection.h"

namespace bench_renumbering {
namespace {

constexpr int kEntries = 1000000;
constexpr int kCompanies = 10;
constexpr int kCompany = 7; // companies 3 to 12

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (7, 'Firma', 'Firma', 1)"));
        c.Exec(QStringLiteral("insert into KP_HISTORIA_NUMERACJI_KSIEGI (IDFirmy, ROK, TRYB_NUMERACJI, NUMER_STARTOWY, "
                              "IDRejestruVAT) values (7, 2024, 2, 1, 0)"));
        // A third of the rows sales (column 7), the rest purchases (column 10); entered in an
        // order that is neither the date's nor the number's.
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, NR_ZAPISU_KSIEGI, "
                   "KOLUMNA, IDDokumentuNadrzednego, RENUMERUJ, SYM_WALUTY, NR_DOKUMENTU, DataDodaniaZapisu, STATUS) "
                   "select x, 3 + x % :f, 3 + x % :f, 100, '2024-' || substr('0' || (1 + x / 7 % 12), -2) || '-' || "
                   "substr('0' || (1 + x / 3 % 28), -2), 0, case when x % 3 = 0 then 7 else 10 end, 0, 1, 'PLN', "
                   "'FV/' || (x * 7919 % 100003), '2024-12-31 ' || (x * 104729 % 1000003), 0 from n"),
               {{QStringLiteral("n"), kEntries}, {QStringLiteral("f"), kCompanies}});
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

void setMode(int mode)
{
    program();
    DataM->EditConnection->Exec(QStringLiteral("update KP_HISTORIA_NUMERACJI_KSIEGI set TRYB_NUMERACJI = :t where IDFirmy = 7"),
                                {{QStringLiteral("t"), mode}});
}

QString sameDayOrder(int ordering)
{
    switch (ordering) {
    case 2: return QStringLiteral("DataDodaniaZapisu, ID");
    case 3:
        return QStringLiteral("case when KOLUMNA in (7, 8) then 0 else 1 end, case when KOLUMNA in (7, 8) then "
                              "NR_DOKUMENTU collate POLISH end, DataDodaniaZapisu, ID");
    default: return QStringLiteral("NR_DOKUMENTU, ID");
    }
}

// args: ordering, mode (2 yearly, 1 monthly: March).
void Renumber_Plain(benchmark::State& state)
{
    const int ordering = int(state.range(0));
    const int mode = int(state.range(1));
    setMode(mode);
    QSqlDatabase db = PlainDatabase(program());
    const QString from = mode == 2 ? QStringLiteral("2024-01-01") : QStringLiteral("2024-03-01");
    const QString to = mode == 2 ? QStringLiteral("2024-12-31") : QStringLiteral("2024-03-31");
    const QString sql = QStringLiteral(
                            "update KP_ZAPIS as z set NR_ZAPISU_KSIEGI = n.NOWY_NR from (select ID, row_number() over "
                            "(order by DATA_ZAPISU, %1) as NOWY_NR from KP_ZAPIS where ID_FIRMY = ? and "
                            "IDDokumentuNadrzednego = 0 and RENUMERUJ = 1 and KOLUMNA > 0 and DATA_ZAPISU >= ? and "
                            "DATA_ZAPISU <= ?) as n where z.ID = n.ID and z.NR_ZAPISU_KSIEGI <> n.NOWY_NR")
                            .arg(sameDayOrder(ordering));
    for (auto _ : state) {
        db.transaction();
        QSqlQuery q(db);
        q.prepare(sql);
        q.addBindValue(kCompany);
        q.addBindValue(from);
        q.addBindValue(to);
        if (!q.exec())
            state.SkipWithError("plain update failed");
        state.PauseTiming();
        db.rollback();
        state.ResumeTiming();
    }
}

void Renumber_Program(benchmark::State& state)
{
    const int ordering = int(state.range(0));
    const int mode = int(state.range(1));
    setMode(mode);
    TADOConnection& db = *DataM->EditConnection;
    for (auto _ : state) {
        db.BeginTrans();
        db.ExecProc(QStringLiteral("KP_RenumerujZapisy"), {kCompany, 0, QStringLiteral("2024-03-01"), ordering});
        state.PauseTiming();
        if (db.Scalar(QStringLiteral("select count(*) from KP_ZAPIS where ID_FIRMY = 7 and NR_ZAPISU_KSIEGI = 0 and "
                                     "DATA_ZAPISU like '2024-03%'"))
                .toInt() != 0)
            state.SkipWithError("rows left unnumbered");
        db.RollbackTrans();
        state.ResumeTiming();
    }
}

void Duplicates_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    for (auto _ : state) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("select NR_ZAPISU_KSIEGI from KP_ZAPIS where ID_FIRMY = ? and "
                                 "IDDokumentuNadrzednego = 0 and RENUMERUJ = 1 and KOLUMNA > 0 and "
                                 "NR_ZAPISU_KSIEGI > 0 and DATA_ZAPISU >= ? and DATA_ZAPISU <= ? group by "
                                 "NR_ZAPISU_KSIEGI having count(*) > 1 limit 1"));
        q.addBindValue(kCompany);
        q.addBindValue(QStringLiteral("2024-01-01"));
        q.addBindValue(QStringLiteral("2024-12-31"));
        q.exec();
        benchmark::DoNotOptimize(q.next());
    }
}

void Duplicates_Program(benchmark::State& state)
{
    program();
    for (auto _ : state)
        benchmark::DoNotOptimize(dormo::database::DuplicateLedgerNumber(*DataM->EditConnection, kCompany, 2024));
}

} // namespace
} // namespace bench_renumbering

int RunRenumberingBenchmarks(int argc, char** argv)
{
    for (const int mode : {2, 1}) {
        for (const int ordering : {1, 2, 3}) {
            benchmark::RegisterBenchmark("BM_RenumberYear_Plain", bench_renumbering::Renumber_Plain)
                ->Args({ordering, mode})
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
            benchmark::RegisterBenchmark("BM_RenumberYear_Program", bench_renumbering::Renumber_Program)
                ->Args({ordering, mode})
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
        }
    }
    benchmark::RegisterBenchmark("BM_RenumberYear_Duplicates_Plain", bench_renumbering::Duplicates_Plain)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("BM_RenumberYear_Duplicates_Program", bench_renumbering::Duplicates_Program)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    return RunBenchmarks(argc, argv);
}
