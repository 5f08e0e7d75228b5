// A partner's income in months and his yearly health contribution over 3 companies with 50,000 ledger entries each in 2024 and four
// stock-takings each (the partner's share changing at every one): the program's statement
// against a plain grouped SQL over the same rows, which sums the columns by company and day and
// applies no share. Each statement prints its ratio to the plain SQL.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/partners/StrukturaPrzychodu.h"
#include "platform/db/ADOConnection.h"

namespace bench_partner_income {
namespace {

constexpr int kEntriesPerCompany = 50000;
constexpr int kPartner = 900;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1) values (:p, 'Wspólnik', 'Adam')"),
               {{QStringLiteral("p"), kPartner}});
        for (int company = 11; company <= 13; ++company) {
            c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (:f, 'Firma ' || :f, 'Firma ' || :f, 1)"),
                   {{QStringLiteral("f"), company}});
            const char* days[] = {"2024-01-01", "2024-04-01", "2024-07-01", "2024-10-01"};
            for (int k = 0; k < 4; ++k) {
                const int id = company * 10 + k;
                c.Exec(QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY, Numer, DATA, Kwota) values (:id, :f, :id, "
                                      ":d, :k)"),
                       {{QStringLiteral("id"), id},
                        {QStringLiteral("f"), company},
                        {QStringLiteral("d"), QString::fromLatin1(days[k])},
                        {QStringLiteral("k"), 1000.0 * (k + 1)}});
                c.Exec(QStringLiteral("insert into KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA, PROCENT) values (:id, :p, :s)"),
                       {{QStringLiteral("id"), id}, {QStringLiteral("p"), kPartner}, {QStringLiteral("s"), 25.0 * (k + 1)}});
            }
        }
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, KOLUMNA, wartosc_kolumny1, "
                   "KWOTA_ZAPISU, IDDokumentuNadrzednego, STATUS) select x, 11 + x % 3, 11 + x % 3, 100, '2024-' || "
                   "substr('0' || (1 + x / 7 % 12), -2) || '-' || substr('0' || (1 + x / 3 % 28), -2), "
                   "case x % 4 when 0 then 7 when 1 then 8 when 2 then 10 else 13 end, 1 + x % 997, 1 + x % 997, 0, 0 "
                   "from n"),
               {{QStringLiteral("n"), 3 * kEntriesPerCompany}});
        c.Exec(QStringLiteral("insert into KP_HISTORIA_UDZIALOWCA (IDUdzialowca, Rok, Sposob_rozliczania_podatku) values "
                              "(:p, 2024, 1)"),
               {{QStringLiteral("p"), kPartner}});
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

void IncomeInMonths_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    for (auto _ : state) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("select ID_FIRMY, substr(DATA_ZAPISU, 1, 10), KOLUMNA, sum(wartosc_kolumny1) from "
                                 "KP_ZAPIS where ID_FIRMY in (11, 12, 13) and IDDokumentuNadrzednego = 0 and "
                                 "DATA_ZAPISU >= ? and DATA_ZAPISU < ? group by ID_FIRMY, substr(DATA_ZAPISU, 1, 10), "
                                 "KOLUMNA"));
        q.addBindValue(QStringLiteral("2024-01-01"));
        q.addBindValue(QStringLiteral("2025-01-01"));
        q.exec();
        int rows = 0;
        while (q.next())
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
}

void IncomeInMonths_Program(benchmark::State& state)
{
    program();
    TADOConnection& db = *DataM->EditConnection;
    for (auto _ : state) {
        const auto months = Dormos::StrukturaPrzychodu(db, kPartner, 2024, false);
        if (months.size() != 13 || months.back().Przychod == 0)
            state.SkipWithError("no income");
    }
}

void YearlyHealthContribution_Program(benchmark::State& state)
{
    program();
    TADOConnection& db = *DataM->EditConnection;
    for (auto _ : state) {
        const Dormos::TSkladkaRoczna yearly = Dormos::SkladkaRoczna(db, kPartner, QDate(2024, 1, 1), QDate(2024, 12, 31));
        if (yearly.Okresy.size() != 12 || yearly.Przychody == 0)
            state.SkipWithError("no revenue");
    }
}

} // namespace
} // namespace bench_partner_income

int RunPartnerIncomeBenchmarks(int argc, char** argv)
{
    benchmark::RegisterBenchmark("IncomeInMonths_Plain", bench_partner_income::IncomeInMonths_Plain)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark("IncomeInMonths_Program", bench_partner_income::IncomeInMonths_Program)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
    // The yearly statement reads the same rows: it is measured against the same plain SQL.
    benchmark::RegisterBenchmark("YearlyHealthContribution_Plain", bench_partner_income::IncomeInMonths_Plain)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark("YearlyHealthContribution_Program",
                                 bench_partner_income::YearlyHealthContribution_Program)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
    return RunBenchmarks(argc, argv);
}
