// Entering a company of 200,000 entries (20,000 of them in the cash method, every seventh paid by
// two documents): the cash-method dates and the multiple settlements brought up to date over the
// whole booking range, as the context switch runs them, against plain SQL recomputing the same
// rows in one run; once with nothing changed and once after one month's payments moved. Each
// pair prints its ratio; the goal is 1.5x.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "database/procedures/Settlements.h"
#include "platform/db/ADOConnection.h"

namespace bench_company_entry {
namespace {

constexpr int kEntries = 200000;
constexpr int kDocuments = 50000;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (7, 'Firma', 'Firma', 1)"));
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, KIERUNEK, SYM_WALUTY, "
                   "Wartosc, WARTOSC_WAL, MP, NR_DOKUMENTU, STATUS) select x, 7, 7, 100, "
                   "(2015 + x % 10) || '-' || substr('0' || (1 + x % 12), -2) || '-' || substr('0' || (1 + x % 28), -2), "
                   "1 + x % 2, 'PLN', 1000, 1000, case when x % 10 = 0 then 1 else 0 end, 'FV/' || x, 0 from n"),
               {{QStringLiteral("n"), kEntries}});
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, Data, Kwota, SYM_WALUTY, "
                   "Numer, ID_TYPU, Ukryty) select x, 7, '2024-06-30', 50000, 'PLN', 'DF/' || x, 101, 0 from n"),
               {{QStringLiteral("n"), kDocuments}});
        // Every entry paid 600 by one document, every seventh the rest by a second one.
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ROZRACHUNEK (ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, AUTO, MP90, USED, DATA) "
                   "select x, 1 + x % :d, 600, 0, 0, 0, '2024-05-' || substr('0' || (1 + x % 28), -2) from n"),
               {{QStringLiteral("n"), kEntries}, {QStringLiteral("d"), kDocuments}});
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 7 union all select x + 7 from n where x + 7 <= :n) "
                   "insert into KP_ROZRACHUNEK (ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, AUTO, MP90, USED, DATA) "
                   "select x, 1 + (x + 1) % :d, 400, 0, 0, 0, '2024-07-' || substr('0' || (1 + x % 28), -2) from n"),
               {{QStringLiteral("n"), kEntries}, {QStringLiteral("d"), kDocuments}});
        c.Exec(QStringLiteral("analyze"));
        dormo::database::RecomputeAllRemaining(c);
    });
    return p;
}

void exec(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        qFatal("%s", qPrintable(q.lastError().text()));
}

// One month's payments move by a day: what a user's work between two entries looks like.
void moveOneMonth(int round)
{
    QSqlDatabase db = PlainDatabase(program());
    exec(db, QStringLiteral("update KP_ROZRACHUNEK set DATA = '2024-07-%1' where ID_ZAPISU in (select ID from KP_ZAPIS "
                            "where DATA_ZAPISU >= '2020-03-01' and DATA_ZAPISU < '2020-04-01')")
                 .arg(10 + round % 10));
}

// The same rows by plain statements: the remaining amounts of the entries paid by several
// documents, then the two dates of the cash-method entries.
void plainRun(QSqlDatabase& db)
{
    const QString range = QStringLiteral("ID_FIRMY = 7 and IDDokumentuNadrzednego = 0 and DATA_ZAPISU >= '1899-01-01' "
                                         "and DATA_ZAPISU <= '2099-12-31'");
    exec(db, QStringLiteral("update KP_ZAPIS set Pozostalo = Wartosc - coalesce((select sum(KWOTA) from KP_ROZRACHUNEK r "
                            "where r.ID_ZAPISU = KP_ZAPIS.ID and MP90 = 0), 0), Pozostalo_WAL = WARTOSC_WAL - "
                            "coalesce((select sum(KWOTA) from KP_ROZRACHUNEK r where r.ID_ZAPISU = KP_ZAPIS.ID and "
                            "MP90 = 0), 0) where %1 and (ID in (select ID_ZAPISU from KP_ROZRACHUNEK group by "
                            "ID_ZAPISU having min(ID_DOKUMENTU_FINANSOWEGO) <> max(ID_DOKUMENTU_FINANSOWEGO)))")
                 .arg(range));
    exec(db, QStringLiteral("update KP_ZAPIS set DATA_NALICZENIA_VAT = (select min(DATA) from KP_ROZRACHUNEK r where "
                            "r.ID_ZAPISU = KP_ZAPIS.ID and MP90 = 0) where %1 and MP = 1 and KIERUNEK <> 2")
                 .arg(range));
    exec(db, QStringLiteral("update KP_ZAPIS set MIESIAC_ODLICZENIA_VAT = case when Pozostalo_WAL = 0 then substr((select "
                            "max(DATA) from KP_ROZRACHUNEK r where r.ID_ZAPISU = KP_ZAPIS.ID and MP90 = 0), 1, 8) || '01' "
                            "end where %1 and MP = 1 and KIERUNEK = 2")
                 .arg(range));
}

void programRun()
{
    TADOConnection& db = *DataM->EditConnection;
    const QDate from(1899, 1, 1);
    const QDate to(2099, 12, 31);
    db.ExecProc(QStringLiteral("KP_PrzeliczTrybKasowy"), {7, from, to, 0});
    db.ExecProc(QStringLiteral("KP_AktualizujRozrachunkiWielokrotne"), {7, from, to, 0});
}

// Each of the two alone, to see where the time of an entry goes.
void CashMethodOnly_Program(benchmark::State& state)
{
    program();
    TADOConnection& db = *DataM->EditConnection;
    for (auto _ : state)
        db.ExecProc(QStringLiteral("KP_PrzeliczTrybKasowy"), {7, QDate(1899, 1, 1), QDate(2099, 12, 31), 0});
}

void MultipleOnly_Program(benchmark::State& state)
{
    program();
    TADOConnection& db = *DataM->EditConnection;
    for (auto _ : state)
        db.ExecProc(QStringLiteral("KP_AktualizujRozrachunkiWielokrotne"), {7, QDate(1899, 1, 1), QDate(2099, 12, 31), 0});
}

void Unchanged_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    for (auto _ : state) {
        db.transaction();
        plainRun(db);
        db.commit();
    }
}

void Unchanged_Program(benchmark::State& state)
{
    program();
    programRun();
    for (auto _ : state)
        programRun();
}

void OneMonth_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        moveOneMonth(++round);
        state.ResumeTiming();
        db.transaction();
        plainRun(db);
        db.commit();
    }
}

void OneMonth_Program(benchmark::State& state)
{
    program();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        moveOneMonth(++round);
        state.ResumeTiming();
        programRun();
    }
}

} // namespace
} // namespace bench_company_entry

int RunCompanyEntryBenchmarks(int argc, char** argv)
{
    using Function = void (*)(benchmark::State&);
    const std::pair<const char*, Function> cases[] = {
        {"Unchanged_Plain", bench_company_entry::Unchanged_Plain},
        {"Unchanged_Program", bench_company_entry::Unchanged_Program},
        {"OneMonth_Plain", bench_company_entry::OneMonth_Plain},
        {"OneMonth_Program", bench_company_entry::OneMonth_Program},
        {"CashMethodOnly_Program", bench_company_entry::CashMethodOnly_Program},
        {"MultipleOnly_Program", bench_company_entry::MultipleOnly_Program}};
    for (const auto& [name, function] : cases)
        benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond)->Iterations(5);
    return RunBenchmarks(argc, argv);
}
