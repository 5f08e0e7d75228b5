// A partner's income-tax advance of December (ZPIT-5) over 100,000 ledger entries of 2025 in
// the three companies she has shares in: the program's computation (the activities with their
// shares, each company's revenue and costs of the year, the registers, the scale, the advances
// due) against one plain grouped SQL sum of the same columns by company, prepared once. One run
// each; goal 1.5x.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Data.h"
#include "dormo/declarations/ZaliczkaPIT.h"
#include "platform/db/ADOConnection.h"

namespace bench_zpit5 {
namespace {

constexpr int kCompanies = 3;
constexpr int kFirstCompany = 31;
constexpr int kPartner = 901;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        const int entries = BenchEntries(100000);
        c.Exec(QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1) values (:p, 'Zaliczkowa', 'Anna')"),
               {{QStringLiteral("p"), kPartner}});
        for (int company = kFirstCompany; company < kFirstCompany + kCompanies; ++company) {
            c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO, KP_ID_RODZAJU) values (:f, "
                                  "'Firma ' || :f, 'Firma ' || :f, 1, 1)"),
                   {{QStringLiteral("f"), company}});
            c.Exec(QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY, Numer, DATA) values (:f, :f, '1', '2025-01-01')"),
                   {{QStringLiteral("f"), company}});
            c.Exec(QStringLiteral("insert into KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA, PROCENT) values (:f, :p, :s)"),
                   {{QStringLiteral("f"), company}, {QStringLiteral("p"), kPartner}, {QStringLiteral("s"), 20 + company % 3 * 30}});
        }
        // Entry x: sales (7), other revenue (8), purchases (10) or other costs (13), through 2025.
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, KOLUMNA, "
                   "wartosc_kolumny1, KWOTA_ZAPISU, IDDokumentuNadrzednego, STATUS) select x, :f + x % :k, :f + x % :k, "
                   "100, '2025-' || substr('0' || (1 + x / 7 % 12), -2) || '-' || substr('0' || (1 + x / 3 % 28), -2), "
                   "case x % 4 when 0 then 7 when 1 then 8 when 2 then 10 else 13 end, 1 + x % 997, 1 + x % 997, 0, 0 "
                   "from n"),
               {{QStringLiteral("n"), entries}, {QStringLiteral("f"), kFirstCompany}, {QStringLiteral("k"), kCompanies}});
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

void December_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("select ID_FIRMY, KOLUMNA, sum(wartosc_kolumny1) from KP_ZAPIS where ID_FIRMY between "
                                  "? and ? and DATA_ZAPISU >= ? and DATA_ZAPISU < ? and IDDokumentuNadrzednego = 0 "
                                  "group by ID_FIRMY, KOLUMNA")))
        state.SkipWithError("plain statement not prepared");
    for (auto _ : state) {
        q.bindValue(0, kFirstCompany);
        q.bindValue(1, kFirstCompany + kCompanies - 1);
        q.bindValue(2, QStringLiteral("2025-01-01"));
        q.bindValue(3, QStringLiteral("2026-01-01"));
        if (!q.exec())
            state.SkipWithError("plain query failed");
        double sum = 0;
        while (q.next())
            sum += q.value(2).toDouble();
        if (sum <= 0)
            state.SkipWithError("plain query read nothing");
        benchmark::DoNotOptimize(sum);
    }
}

void December_Program(benchmark::State& state)
{
    program();
    for (auto _ : state) {
        const Dormos::TZaliczkaPIT5 z =
            Dormos::ObliczZaliczkePIT5(*DataM->EditConnection, kPartner, QDate(2025, 12, 31), false);
        if (z.Przychod <= 0)
            state.SkipWithError("the computation read nothing");
        benchmark::DoNotOptimize(z.DoZaplaty);
    }
}

} // namespace
} // namespace bench_zpit5

int RunZpit5Benchmarks(int argc, char** argv)
{
    RegisterPair("ZaliczkaGrudzien", bench_zpit5::December_Plain, bench_zpit5::December_Program, 1.5,
                 benchmark::kMillisecond, 0.0, 1);
    return RunBenchmarks(argc, argv);
}
