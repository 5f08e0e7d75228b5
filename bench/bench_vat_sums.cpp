// The sums of a VAT purchase register by rate and deduction kind (KP_VAT_RejestrRaport, mode 2, as
// the register's monthly summing runs it) over 50,000 entries of the register in 2025 in ten rates
// (the deduction kinds full, proportional and none in turn, every twentieth a correction, every
// fiftieth waiting in the buffer), beside 50,000 entries of another company: the first quarter and
// the whole year, against one plain grouped sum of the same ten rate columns by deduction kind and
// correction over the same deduction months, prepared once. Each pair prints its ratio and goal, 1.5x.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "VatBenchData.h"
#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureSets.h"

namespace bench_vat_sums {
namespace {

constexpr int kEntries = 50000;
constexpr int kCompany = 7;
constexpr int kRegister = 1;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        vat_bench_data::FillPurchases(c, kEntries);
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

// The plain side: the register's own entries deducted in the range, by deduction kind and
// correction, the ten rates' columns summed.
QString plainSql()
{
    const QStringList sums = vat_bench_data::RateSums();
    return QStringLiteral("select t.Odliczenie_VAT, z.KOREKTA, ") + sums.join(QStringLiteral(", ")) +
           QStringLiteral(" from KP_ZAPIS z left join KP_TYPY_ODLICZEN t on t.KodOdlVAT = z.KodOdliczeniaVAT where "
                          "z.ID_FIRMY = ? and z.ID_REJESTRU_VAT = ? and z.MIESIAC_ODLICZENIA_VAT between ? and ? "
                          "and z.IDDokumentuNadrzednego = 0 group by 1, 2");
}

void plain(benchmark::State& state, const QDate& from, const QDate& to)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(plainSql()))
        state.SkipWithError("plain statement not prepared");
    for (auto _ : state) {
        q.bindValue(0, kCompany);
        q.bindValue(1, kRegister);
        q.bindValue(2, from.toString(Qt::ISODate));
        q.bindValue(3, to.toString(Qt::ISODate));
        if (!q.exec())
            state.SkipWithError("plain query failed");
        double sum = 0;
        while (q.next())
            for (int i = 2; i < 19; ++i)
                sum += q.value(i).toDouble();
        if (sum <= 0)
            state.SkipWithError("plain query read nothing");
    }
}

void summed(benchmark::State& state, const QDate& from, const QDate& to)
{
    program();
    for (auto _ : state) {
        const std::vector<dormo::db::RowSet> sets =
            dormo::db::ExecProcSets(*DataM->EditConnection, QStringLiteral("KP_VAT_RejestrRaport"),
                                    {kRegister, QVariant(), from.toString(Qt::ISODate), to.toString(Qt::ISODate), 2, 1,
                                     QVariant()});
        if (sets.size() < 4 || sets[3].rows.size() < 10)
            state.SkipWithError("the summing read nothing");
    }
}

void Kwartal_Plain(benchmark::State& state) { plain(state, QDate(2025, 1, 1), QDate(2025, 3, 31)); }
void Kwartal_Program(benchmark::State& state) { summed(state, QDate(2025, 1, 1), QDate(2025, 3, 31)); }
void Rok_Plain(benchmark::State& state) { plain(state, QDate(2025, 1, 1), QDate(2025, 12, 31)); }
void Rok_Program(benchmark::State& state) { summed(state, QDate(2025, 1, 1), QDate(2025, 12, 31)); }

} // namespace
} // namespace bench_vat_sums

int RunVatSumsBenchmarks(int argc, char** argv)
{
    RegisterPair("SumowanieRejestruKwartal", bench_vat_sums::Kwartal_Plain, bench_vat_sums::Kwartal_Program, 1.5,
                 benchmark::kMillisecond, 1.0, 1);
    RegisterPair("SumowanieRejestruRok", bench_vat_sums::Rok_Plain, bench_vat_sums::Rok_Program, 1.5,
                 benchmark::kMillisecond, 1.0, 1);
    return RunBenchmarks(argc, argv);
}
