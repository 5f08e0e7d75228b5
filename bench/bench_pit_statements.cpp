// A partner's PIT/B and PIT-28/B revenue statements over 3 companies with 50,000 ledger entries and
// 50,000 flat-rate register entries each in 2024, his share changing twice in the year: each
// statement procedure (`KP_ED_PITB_X`, `KP_ED_PIT28B202301`, all six row sets) against a plain
// grouped SQL over the same rows by company, day and column, which applies no share. Goal: 1.5×.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/partners/ZestawieniaPIT.h"
#include "platform/db/ADOConnection.h"

namespace bench_pit_statements {
namespace {

constexpr int kEntriesPerCompany = 50000;
constexpr int kPartner = 910;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        Dormos::RegisterPitStatements();
        c.Exec(QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1) values (:p, 'Wspólnik', 'Adam')"),
               {{QStringLiteral("p"), kPartner}});
        for (int company = 21; company <= 23; ++company) {
            c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (:f, 'Firma ' || :f, "
                                  "'Firma ' || :f, 1)"),
                   {{QStringLiteral("f"), company}});
            const char* days[] = {"2024-01-01", "2024-05-01", "2024-09-01"};
            for (int k = 0; k < 3; ++k) {
                const int id = company * 10 + k;
                c.Exec(QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY, Numer, DATA, Kwota) values (:id, :f, :id, "
                                      ":d, 0)"),
                       {{QStringLiteral("id"), id}, {QStringLiteral("f"), company}, {QStringLiteral("d"), QString::fromLatin1(days[k])}});
                c.Exec(QStringLiteral("insert into KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA, PROCENT) values (:id, :p, :s)"),
                       {{QStringLiteral("id"), id}, {QStringLiteral("p"), kPartner}, {QStringLiteral("s"), 20.0 * (k + 1)}});
            }
        }
        // Ledger entries (kind 100) and flat-rate register entries (kind 300, rate positions 1 to 9).
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, Data_Uzyskania_Przychodu, "
                   "KOLUMNA, wartosc_kolumny1, KWOTA_ZAPISU, IDDokumentuNadrzednego, STATUS) select x, 21 + x % 3, "
                   "21 + x % 3, case when x % 2 = 0 then 100 else 300 end, d, d, case when x % 2 = 0 then (case x / 2 % 4 "
                   "when 0 then 7 when 1 then 8 when 2 then 10 else 13 end) else 1 + x / 2 % 9 end, 1 + x % 997, "
                   "1 + x % 997, 0, 0 from (select x, '2024-' || substr('0' || (1 + x / 7 % 12), -2) || '-' || "
                   "substr('0' || (1 + x / 3 % 28), -2) as d from n) dates"),
               {{QStringLiteral("n"), 6 * kEntriesPerCompany}});
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

void plain(benchmark::State& state, const QString& date, const QString& kind)
{
    QSqlDatabase db = PlainDatabase(program());
    for (auto _ : state) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("select ID_FIRMY, substr(%1, 1, 10), KOLUMNA, sum(wartosc_kolumny1) from KP_ZAPIS "
                                 "where ID_FIRMY in (21, 22, 23) and IDDokumentuNadrzednego = 0 and %1 >= ? and %1 < ? "
                                 "and %2 group by ID_FIRMY, substr(%1, 1, 10), KOLUMNA")
                      .arg(date, kind));
        q.addBindValue(QStringLiteral("2024-01-01"));
        q.addBindValue(QStringLiteral("2025-01-01"));
        q.exec();
        int rows = 0;
        while (q.next())
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
}

void statement(benchmark::State& state, const QString& procedure)
{
    program();
    TADOConnection& db = *DataM->EditConnection;
    for (auto _ : state) {
        const auto rows = db.ExecProc(procedure, {kPartner, QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31"), 1});
        if (!rows || rows->AtEnd())
            state.SkipWithError("no revenue");
    }
}

void PitB_Plain(benchmark::State& state)
{
    plain(state, QStringLiteral("DATA_ZAPISU"), QStringLiteral("coalesce(RodzajDzial, 100) < 200"));
}

void PitB_Program(benchmark::State& state) { statement(state, QStringLiteral("KP_ED_PITB_X")); }

void Pit28B_Plain(benchmark::State& state)
{
    plain(state, QStringLiteral("Data_Uzyskania_Przychodu"), QStringLiteral("RodzajDzial between 300 and 399"));
}

void Pit28B_Program(benchmark::State& state) { statement(state, QStringLiteral("KP_ED_PIT28B202301")); }

} // namespace
} // namespace bench_pit_statements

int RunPitStatementsBenchmarks(int argc, char** argv)
{
    for (const auto& [name, function] :
         {std::pair{"PitB_Plain", &bench_pit_statements::PitB_Plain}, std::pair{"PitB_Program", &bench_pit_statements::PitB_Program},
          std::pair{"Pit28B_Plain", &bench_pit_statements::Pit28B_Plain},
          std::pair{"Pit28B_Program", &bench_pit_statements::Pit28B_Program}})
        benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond)->MinTime(1.0);
    return RunBenchmarks(argc, argv);
}
