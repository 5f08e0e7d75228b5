// A partner's flat-rate tax from the start of the year to December, over her shares in 20
// flat-rate companies with 100,000 register rows each in 2024 (DORMO_BENCH_ENTRIES for fewer):
// the program's calculation (the activities with their shares, each company's revenue per rate,
// the deductions and the advances) against one plain grouped SQL sum of the same rows weighted by
// the same shares. Goal: 1.5×.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/flattax/ObliczenieRyczaltu.h"
#include "platform/db/ADOConnection.h"

namespace bench_flat_tax {
namespace {

constexpr int kCompanies = 20;
constexpr int kFirstCompany = 21;
constexpr int kPartner = 900;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        const int perCompany = BenchEntries(100000);
        c.Exec(QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1) values (:p, 'Ryczałtowa', 'Anna')"),
               {{QStringLiteral("p"), kPartner}});
        for (int company = kFirstCompany; company < kFirstCompany + kCompanies; ++company) {
            c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO, KP_ID_RODZAJU) values (:f, "
                                  "'Firma ' || :f, 'Firma ' || :f, 1, 3)"),
                   {{QStringLiteral("f"), company}});
            c.Exec(QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY, Numer, DATA) values (:f, :f, '1', '2024-01-01')"),
                   {{QStringLiteral("f"), company}});
            c.Exec(QStringLiteral("insert into KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA, PROCENT) values (:f, :p, :s)"),
                   {{QStringLiteral("f"), company}, {QStringLiteral("p"), kPartner}, {QStringLiteral("s"), 5 + company % 7 * 10}});
        }
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, Data_Uzyskania_Przychodu, "
                   "KOLUMNA, wartosc_kolumny1, KWOTA_ZAPISU, IDDokumentuNadrzednego, STATUS) select x, :f + x % :k, "
                   ":f + x % :k, 300, d, d, 1 + x % 4 * 2, 1 + x % 997, 1 + x % 997, 0, 0 from (select x, '2024-' || "
                   "substr('0' || (1 + x / 7 % 12), -2) || '-' || substr('0' || (1 + x / 3 % 28), -2) as d from n) D"),
               {{QStringLiteral("n"), kCompanies * perCompany},
                {QStringLiteral("f"), kFirstCompany},
                {QStringLiteral("k"), kCompanies}});
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

void CumulativeDecember_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select Z.KOLUMNA, sum(Z.wartosc_kolumny1 * U.PROCENT / 100) from KP_ZAPIS Z join "
                             "KP_REMANENT R on R.ID_FIRMY = Z.ID_FIRMY join KP_UDZIALY U on U.ID_REMANENTU = R.ID "
                             "where U.ID_UDZIALOWCA = ? and Z.Data_Uzyskania_Przychodu >= ? and "
                             "Z.Data_Uzyskania_Przychodu < ? group by Z.KOLUMNA"));
    q.bindValue(0, kPartner);
    q.bindValue(1, QStringLiteral("2024-01-01"));
    q.bindValue(2, QStringLiteral("2025-01-01"));
    for (auto _ : state) {
        q.exec();
        double sum = 0;
        while (q.next())
            sum += q.value(1).toDouble();
        if (sum == 0)
            state.SkipWithError("no revenue");
        benchmark::DoNotOptimize(sum);
    }
}

void CumulativeDecember_Program(benchmark::State& state)
{
    program();
    TADOConnection& db = *DataM->EditConnection;
    const flattax::TStawki rates{8.5, 5.5, 3, 17, 14, 10, 12, 12.5, 15};
    for (auto _ : state) {
        const flattax::TObliczenieRyczaltu calculator(db, kPartner, 10, rates);
        const flattax::TObliczenie result = calculator.Oblicz(flattax::TRodzajOkresu::Miesiac, true, 2024, 12);
        if (result.Firmy.size() != kCompanies || result.Tabela.Przychod[0] == 0)
            state.SkipWithError("no revenue");
        benchmark::DoNotOptimize(result.KwotaDoZaplaty);
    }
}

} // namespace
} // namespace bench_flat_tax

int RunFlatTaxBenchmarks(int argc, char** argv)
{
    RegisterPair("CumulativeDecember", bench_flat_tax::CumulativeDecember_Plain,
                 bench_flat_tax::CumulativeDecember_Program, 1.5, benchmark::kMillisecond, 1.0, 3);
    return RunBenchmarks(argc, argv);
}
