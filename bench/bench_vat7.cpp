// The VAT declaration's sums from the VAT registers: March 2026 of a company with 100,000 register
// positions among 1,000,000 of ten companies (sales at 23 % and 8 % in a sales register, purchases
// in a purchase register), summed as the declaration's computation sums them (output by rate,
// input by register, the art. 89a corrections), against one plain grouped statement over the same
// positions writing the same sums, prepared once. One run each; goal 1.5x.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "database/procedures/Vat7Declaration.h"
#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"

namespace bench_vat7 {
namespace {

constexpr int kPositions = 1000000;
constexpr int kCompanies = 10;
constexpr int kCompany = 7;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        for (int f = 0; f < kCompanies; ++f) {
            c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (:f, :n, :n, 1)"),
                   {{QStringLiteral("f"), 100 + f}, {QStringLiteral("n"), QStringLiteral("Firma %1").arg(f)}});
            for (int w : {1, 2})
                c.Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID, ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU) "
                                      "values (:r, :f, 'Rejestr', :w, 3)"),
                       {{QStringLiteral("r"), (100 + f) * 10 + w}, {QStringLiteral("f"), 100 + f}, {QStringLiteral("w"), w}});
        }
        // Entry x of company 100 + x % 10: a sale (three of four) at 23 % or, every other one, 8 %;
        // a purchase otherwise; each its position of the register's side, all in March 2026.
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, NR_ZAPISU_KSIEGI, "
                   "KIERUNEK, KOLUMNA, SYM_WALUTY, NR_DOKUMENTU, KWOTA_ZAPISU, STATUS, ID_REJESTRU_VAT, "
                   "DATA_NALICZENIA_VAT, MIESIAC_ODLICZENIA_VAT, IDVAT150, n23, v23, n8, v8) select x, 100 + x % 10, "
                   "100 + x % 10, 100, '2026-03-' || substr('0' || (1 + x / 10 % 28), -2), x, 1, 7, 'PLN', 'FV/' || "
                   "x, x % 1000, 0, (100 + x % 10) * 10 + case when x / 10 % 4 = 3 then 2 else 1 end, "
                   "'2026-03-' || substr('0' || (1 + x / 10 % 28), -2), '2026-03-01', case when x % 997 = 0 then x "
                   "else 0 end, case when x / 20 % 2 = 0 then x % 1000 + 0.25 end, case when x / 20 % 2 = 0 then "
                   "x % 100 + 0.06 end, case when x / 20 % 2 = 1 then x % 500 + 0.5 end, case when x / 20 % 2 = 1 "
                   "then x % 40 + 0.04 end from n"),
               {{QStringLiteral("n"), kPositions}});
        c.Exec(QStringLiteral(
            "insert into KP_VAT_REJESTR_POZYCJE (ID_Firmy, ID_Rejestru, IDUzytkownika, TrybRejestru, DataObowiazkuVAT, "
            "Nr_Zapisu_rejestru, Wartosc_netto, Wartosc_vat, RWartoscNetto, RWartoscVAT, IDZapisu, IDOryginalu, "
            "IDVAT150) select z.ID_FIRMY, z.ID_REJESTRU_VAT, 0, z.ID_REJESTRU_VAT % 10, z.DATA_NALICZENIA_VAT, z.ID, "
            "coalesce(z.n23, 0) + coalesce(z.n8, 0), coalesce(z.v23, 0) + coalesce(z.v8, 0), coalesce(z.n23, 0) + "
            "coalesce(z.n8, 0), coalesce(z.v23, 0) + coalesce(z.v8, 0), z.ID, z.ID, z.IDVAT150 from KP_ZAPIS z"));
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

// The plain side: the same positions, their entries' rate columns by register link and side, the
// register's part of the purchases, the art. 89a corrections.
const char* const kPlainSql =
    "select r.WARIANT_VAT7, p.TrybRejestru, sum(z.n23), sum(z.v23), sum(z.n8), sum(z.v8), sum(p.RWartoscNetto), "
    "sum(p.RWartoscVAT), sum(case when p.IDVAT150 <> 0 then p.Wartosc_netto end), sum(case when p.IDVAT150 <> 0 "
    "then p.Wartosc_vat end) from KP_VAT_REJESTR_POZYCJE p join KP_REJESTR_VAT r on r.ID = p.ID_Rejestru join "
    "KP_ZAPIS z on z.ID = p.IDZapisu where p.ID_Firmy = ? and p.IDUzytkownika = 0 and p.DataObowiazkuVAT between ? "
    "and ? group by 1, 2";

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
        double sum = 0;
        while (q.next())
            for (int i = 2; i < 10; ++i)
                sum += q.value(i).toDouble();
        if (sum <= 0)
            state.SkipWithError("plain query read nothing");
    }
}

void Marzec_Program(benchmark::State& state)
{
    program();
    for (auto _ : state) {
        const dormo::database::Vat7Sums sums = dormo::database::SumVat7Positions(
            *DataM->EditConnection, {100 + kCompany}, QDate(2026, 3, 1), QDate(2026, 3, 31));
        if (sums.positions.value(QStringLiteral("P_20")) <= 0)
            state.SkipWithError("the computation read nothing");
    }
}

} // namespace
} // namespace bench_vat7

int RunVat7Benchmarks(int argc, char** argv)
{
    RegisterPair("DeklaracjaVat7Marzec", bench_vat7::Marzec_Plain, bench_vat7::Marzec_Program, 1.5,
                 benchmark::kMillisecond, 0.0, 1);
    return RunBenchmarks(argc, argv);
}
