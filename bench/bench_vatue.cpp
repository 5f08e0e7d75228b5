// The summary information on intra-Community transactions of a month: March 2026 of a company with
// 20,000 intra-Community entries (supplies, some triangular, acquisitions, services) among
// 1,000,000 entries of ten companies, read as the information's computation reads them (each entry
// once, its contractor's country and number, summed per part, country, number and mark, rounded),
// against one plain grouped statement over the same entries, prepared once. One run each; goal 1.5x.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "database/procedures/VatUeDeclaration.h"
#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"

namespace bench_vatue {
namespace {

constexpr int kEntries = 1000000;
constexpr int kCompanies = 10;
constexpr int kCompany = 7;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        for (int f = 0; f < kCompanies; ++f)
            c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (:f, :n, :n, 1)"),
                   {{QStringLiteral("f"), 100 + f}, {QStringLiteral("n"), QStringLiteral("Firma %1").arg(f)}});
        // 500 contractors of each company in four member states.
        c.Exec(QStringLiteral("with recursive n(x) as (select 0 union all select x + 1 from n where x < 4999) "
                              "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NIP, SYM_KRAJU) select 1 + x, "
                              "100 + x % 10, 'K' || x, case x % 4 when 0 then 'DE' when 1 then 'AT' when 2 then 'CZ' else "
                              "'FR' end || (100000000 + x), case x % 4 when 0 then 'DE' when 1 then 'AT' when 2 then 'CZ' "
                              "else 'FR' end from n"));
        // Entry x of company 100 + x % 10, dated over January to April 2026; four in five are
        // intra-Community (a supply, some triangular, an acquisition or a service), the rest
        // domestic sales: 20,000 intra-Community entries of the company in March.
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, NR_ZAPISU_KSIEGI, "
                   "KIERUNEK, KOLUMNA, SYM_WALUTY, NR_DOKUMENTU, KWOTA_ZAPISU, STATUS, ID_KONTRAHENTA, typ_vat, "
                   "trojstronna, Art28Art100, DATA_NALICZENIA_VAT, WARTOSC_NETTO) select x, 100 + x % 10, 100 + x % 10, "
                   "100, '2026-0' || (1 + x / 10 % 4) || '-' || substr('0' || (1 + x / 40 % 28), -2), x, 1, 7, 'PLN', "
                   "'FV/' || x, x % 1000, 0, 1 + (x / 10 % 500) * 10 + x % 10, case when x / 10 % 5 <> 4 then case x / "
                   "50 % 3 when 0 then 2 when 1 then 5 else 8 end else 1 end, case when x / 50 % 9 = 0 then 1 else 0 "
                   "end, 1, '2026-0' || (1 + x / 10 % 4) || '-' || substr('0' || (1 + x / 40 % 28), -2), x % 1000 + "
                   "0.25 from n"),
               {{QStringLiteral("n"), kEntries}});
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

// The plain side: the company's intra-Community entries of the month with their contractors,
// grouped by type, triangular mark, country and number.
const char* const kPlainSql =
    "select z.typ_vat, z.trojstronna, k.SYM_KRAJU, k.NIP, sum(z.WARTOSC_NETTO) from KP_ZAPIS z left join KONTRAHENT k "
    "on k.ID_KONTRAHENTA = z.ID_KONTRAHENTA where z.ID_FIRMY = ? and z.typ_vat in (2, 5, 8) and "
    "z.DATA_NALICZENIA_VAT between ? and ? group by 1, 2, 3, 4";

void Marzec_Plain(benchmark::State& state)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QString::fromLatin1(kPlainSql)))
        state.SkipWithError("plain statement not prepared");
    for (auto _ : state) {
        q.bindValue(0, 100 + kCompany);
        q.bindValue(1, QStringLiteral("2026-03-01"));
        q.bindValue(2, QStringLiteral("2026-03-31"));
        if (!q.exec())
            state.SkipWithError("plain query failed");
        int rows = 0;
        while (q.next())
            rows += q.value(4).toDouble() > 0 ? 1 : 0;
        if (rows == 0)
            state.SkipWithError("plain query read nothing");
    }
}

void Marzec_Program(benchmark::State& state)
{
    program();
    for (auto _ : state) {
        const dormo::database::VatUeWynik wynik = dormo::database::SumVatUeRows(
            *DataM->EditConnection, {100 + kCompany}, QDate(2026, 3, 1), QDate(2026, 3, 31));
        if (wynik.wiersze.isEmpty())
            state.SkipWithError("the computation read nothing");
    }
}

} // namespace
} // namespace bench_vatue

int RunVatUeBenchmarks(int argc, char** argv)
{
    RegisterPair("InformacjaVatUeMarzec", bench_vatue::Marzec_Plain, bench_vatue::Marzec_Program, 1.5,
                 benchmark::kMillisecond, 0.0, 1);
    return RunBenchmarks(argc, argv);
}
