// The settlement engine over a company-year of 100,000 entries (a third in EUR) settled by
// 150,000 rows of 50,000 documents: recomputing every remaining amount of entries and documents
// in one pass, after a tenth of the settlement rows changed their amounts, against plain grouped
// updates of the same rows, and KP_AktualizujPozostalo of one
// entry with 50 rows, as a save runs it in its transaction, against a plain update by an indexed
// sum. Each pair prints its ratio; the goal is 1.5x each.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "database/procedures/Settlements.h"
#include "platform/db/ADOConnection.h"

namespace bench_settlements {
namespace {

// 100,000 entries, or DORMO_BENCH_ENTRIES for counting instructions (see BenchEntries).
const int kEntries = BenchEntries(100000);
const int kDocuments = kEntries / 2;
const int kBusyEntry = kEntries + 1; // the entry with 50 rows

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (7, 'Firma', 'Firma', 1)"));
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, KIERUNEK, SYM_WALUTY, "
                   "Wartosc, WARTOSC_WAL, KURS_PD, PRZELICZNIK_KURSU_PD, NR_DOKUMENTU, STATUS) select x, 7, 7, 100, "
                   "'2024-' || substr('0' || (1 + x % 12), -2) || '-' || substr('0' || (1 + x % 28), -2), 1 + x % 2, "
                   "case when x % 3 = 0 then 'EUR' else 'PLN' end, 1000 + x % 997, "
                   "case when x % 3 = 0 then (1000 + x % 997) / 4.0 else 1000 + x % 997 end, 4.0, 1, 'FV/' || x, 0 from n"),
               {{QStringLiteral("n"), kEntries + 1}});
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, Data, Kwota, Kwota_Wal, "
                   "SYM_WALUTY, KURS, PRZELICZNIK_KURSU, Numer, ID_TYPU, Ukryty) select x, 7, '2024-06-30', 5000, "
                   "case when x % 3 = 0 then 1250 end, case when x % 3 = 0 then 'EUR' else 'PLN' end, "
                   "case when x % 3 = 0 then 4.1 end, case when x % 3 = 0 then 1 end, 'DF/' || x, 101, 0 from n"),
               {{QStringLiteral("n"), kDocuments}});
        // Every entry one row, every other entry a second one; an entry in EUR by a document in EUR.
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ROZRACHUNEK (ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, KWOTA_WAL, AUTO, MP90, USED) "
                   "select e, d, a, case when e % 3 = 0 then a / 4.1 end, 0, 0, 0 from (select 1 + (x - 1) % :e as e, "
                   "1 + (x - 1) % :e % (:d / 3) * 3 + case when ((x - 1) % :e) % 3 = 2 then 2 else 0 end as d, "
                   "100 + x % 50 as a from n) t"),
               {{QStringLiteral("n"), kEntries + kEntries / 2}, {QStringLiteral("e"), kEntries}, {QStringLiteral("d"), kDocuments}});
        for (int i = 0; i < 50; ++i)
            c.Exec(QStringLiteral("insert into KP_ROZRACHUNEK (ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, MP90) values "
                                  "(:z, :d, 10, 0)"),
                   {{QStringLiteral("z"), kBusyEntry}, {QStringLiteral("d"), 1 + i}});
        c.Exec(QStringLiteral("analyze"));
        dormo::database::RecomputeAllRemaining(c);
    });
    // The plain connection reads the schema at its first statement, once, as the program's did in
    // the set-up: not part of what either side is measured on.
    static const bool plainOpen = [] {
        QSqlQuery q(PlainDatabase(p));
        if (!q.exec(QStringLiteral("select count(*) from KP_ROZRACHUNEK where ID = 0")))
            qFatal("%s", qPrintable(q.lastError().text()));
        return true;
    }();
    Q_UNUSED(plainOpen);
    return p;
}

void exec(QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& value : values)
        q.addBindValue(value);
    if (!q.exec())
        qFatal("%s", qPrintable(q.lastError().text()));
}

// The same columns of the same rows as the program's pass: both remaining amounts of every entry
// (a foreign one's base amount in proportion), a document's remaining amount and its percentage,
// entries and documents without rows included, each row written only when one of its amounts
// changes; plain sums and round() in place of the engine's whole grosze.
// Before each pass (not measured) a tenth of the settlement rows change their amounts, up at one
// pass and back at the next, so that every pass has the entries and documents they settle to
// write again (the set-up's own pass left every amount current).
void changeRows(benchmark::State& state, int& pass)
{
    PauseMeasuring(state);
    QSqlDatabase db = PlainDatabase(program());
    exec(db, QStringLiteral("update KP_ROZRACHUNEK set KWOTA = KWOTA + ?, KWOTA_WAL = KWOTA_WAL + ? where ID % 10 = 0"),
         {pass % 2 == 0 ? 1.0 : -1.0, pass % 2 == 0 ? 0.25 : -0.25});
    ++pass;
    ResumeMeasuring(state);
}

void RecomputeAll_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    int pass = 0;
    for (auto _ : state) {
        changeRows(state, pass);
        exec(db, QStringLiteral(
                     "update KP_ZAPIS set Pozostalo_WAL = t.reszta, Pozostalo = t.pozostalo from (select ID, reszta, "
                     "case when pln then reszta else round(Wartosc * reszta / WARTOSC_WAL, 2) end as pozostalo from "
                     "(select z.ID, z.Wartosc, z.WARTOSC_WAL, z.SYM_WALUTY = 'PLN' as pln, case when z.nie_rozliczaj = 1 "
                     "then 0 when z.SYM_WALUTY = 'PLN' then round(z.Wartosc - coalesce(sum(r.KWOTA), 0), 2) else "
                     "round(z.WARTOSC_WAL - coalesce(sum(coalesce(r.KWOTA_WAL, r.KWOTA)), 0), 2) end as reszta from "
                     "KP_ZAPIS z left join KP_ROZRACHUNEK r on r.ID_ZAPISU = z.ID and r.MP90 = 0 group by z.ID) u) t "
                     "where t.ID = KP_ZAPIS.ID and (KP_ZAPIS.Pozostalo_WAL is distinct from t.reszta or "
                     "KP_ZAPIS.Pozostalo is distinct from t.pozostalo)"));
        exec(db, QStringLiteral(
                     "update KP_DOKUMENT_FINANSOWY set Pozostalo = t.pozostalo, PozostaloPr = t.procent from (select ID, "
                     "case when pln then reszta else round(Kwota * reszta / Kwota_Wal, 2) end as pozostalo, "
                     "round(100 * reszta / case when pln then Kwota else Kwota_Wal end, 2) as procent from (select "
                     "f.ID_Dokumentu_Finansowego as ID, f.Kwota, f.Kwota_Wal, f.SYM_WALUTY = 'PLN' as pln, case when "
                     "f.SYM_WALUTY = 'PLN' then round(f.Kwota - coalesce(sum(r.KWOTA), 0), 2) else round(f.Kwota_Wal - "
                     "coalesce(sum(coalesce(r.KWOTA_WAL, r.KWOTA)), 0), 2) end as reszta from KP_DOKUMENT_FINANSOWY f "
                     "left join KP_ROZRACHUNEK r on r.ID_DOKUMENTU_FINANSOWEGO = f.ID_Dokumentu_Finansowego and "
                     "r.MP90 = 0 and r.NieDoPozostaloDokFin = 0 group by f.ID_Dokumentu_Finansowego) u) t where "
                     "t.ID = KP_DOKUMENT_FINANSOWY.ID_Dokumentu_Finansowego and (KP_DOKUMENT_FINANSOWY.Pozostalo is "
                     "distinct from t.pozostalo or KP_DOKUMENT_FINANSOWY.PozostaloPr is distinct from t.procent)"));
    }
}

void RecomputeAll_Program(benchmark::State& state)
{
    program();
    TADOConnection& db = *DataM->EditConnection;
    int pass = 0;
    for (auto _ : state) {
        changeRows(state, pass);
        dormo::database::RecomputeAllRemaining(db);
    }
}

void AktualizujPozostalo_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    db.transaction();
    // Both remaining amounts written, as the program writes them (the entry is in the base
    // currency, so they are the same amount).
    for (auto _ : state)
        exec(db, QStringLiteral("update KP_ZAPIS set (Pozostalo, Pozostalo_WAL) = (select coalesce(KP_ZAPIS.Wartosc, 0) - "
                                "coalesce(sum(KWOTA), 0), coalesce(KP_ZAPIS.Wartosc, 0) - coalesce(sum(KWOTA), 0) from "
                                "KP_ROZRACHUNEK where ID_ZAPISU = KP_ZAPIS.ID and MP90 = 0) where ID = ?"),
             {kBusyEntry});
    db.rollback();
}

void AktualizujPozostalo_Program(benchmark::State& state)
{
    program();
    TADOConnection& db = *DataM->EditConnection;
    db.BeginTrans();
    for (auto _ : state)
        db.ExecProc(QStringLiteral("KP_AktualizujPozostalo"), {kBusyEntry});
    db.RollbackTrans();
}

} // namespace
} // namespace bench_settlements

int RunSettlementsBenchmarks(int argc, char** argv)
{
    using namespace bench_settlements;
    // One run each of the whole pass over the changed rows.
    RegisterPair("RecomputeAll", RecomputeAll_Plain, RecomputeAll_Program, 1.5, benchmark::kMillisecond, 0, 1);
    RegisterPair("AktualizujPozostalo", AktualizujPozostalo_Plain, AktualizujPozostalo_Program, 1.5,
                 benchmark::kMicrosecond, 1.0);
    return RunBenchmarks(argc, argv);
}
