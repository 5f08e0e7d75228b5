// The sums behind the summing forms: SUM-XR of a ledger company with 100,000 entries in 2025 (30 %
// of them waiting in the buffer, every tenth booking a second column pair), March with its year
// to date, for the posted entries and for the buffer; and 506 over 100,000 cash-basis positions of
// the same year. Each against one plain grouped sum of the same nine pairs over the same days,
// split at the range's start, prepared once. One run each; goal 1.5x.
#include <QDate>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "LedgerPairsPlain.h"
#include "database/procedures/LedgerSums.h"
#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"

namespace bench_sum_forms {
namespace {

constexpr int kEntries = 100000;
constexpr int kCompany = 7;

// The pairs of one row: a column by x, a second pair on every tenth.
const char* const kPairs =
    "case x % 8 when 0 then 7 when 1 then 8 when 2 then 10 when 3 then 11 when 4 then 13 when 5 then 14 when 6 then 16 "
    "else 17 end, x % 1000 + 0.25, case when x % 10 = 0 then 10 end, case when x % 10 = 0 then 12.5 end";
const char* const kDay = "'2025-' || substr('0' || (1 + x / 7 % 12), -2) || '-' || substr('0' || (1 + x / 3 % 28), -2)";

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (:f, 'Firma', 'Firma', 1)"),
               {{QStringLiteral("f"), kCompany}});
        // Three in ten entries in the buffer (the company's id negative).
        c.Exec(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                              "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, "
                              "NR_ZAPISU_KSIEGI, KIERUNEK, KOLUMNA, wartosc_kolumny1, kolumna2, wartosc_kolumny2, "
                              "SYM_WALUTY, NR_DOKUMENTU, KWOTA_ZAPISU, STATUS) select x, case when x % 10 < 3 then -:f "
                              "else :f end, :f, 100, ") +
                   QString::fromLatin1(kDay) + QStringLiteral(", x, 1, ") + QString::fromLatin1(kPairs) +
                   QStringLiteral(", 'PLN', 'FV/' || x, x % 1000, 0 from n"),
               {{QStringLiteral("n"), kEntries}, {QStringLiteral("f"), kCompany}});
        // The cash-basis positions of the same year, as a rebuild leaves them.
        c.Exec(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                              "insert into KP_X (ID_VX, ID_FIRMY, ID, DATA_ZAPISU, NR_ZAPISU, Src, KOLUMNA, "
                              "wartosc_kolumny1, kolumna2, wartosc_kolumny2) select x, :f, x, ") +
                   QString::fromLatin1(kDay) + QStringLiteral(", x, 'Z', ") + QString::fromLatin1(kPairs) +
                   QStringLiteral(" from n"),
               {{QStringLiteral("n"), kEntries}, {QStringLiteral("f"), kCompany}});
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

void plain(benchmark::State& state, int owner, bool cash)
{
    program();
    const QString sql = cash ? LedgerPairsSql(QStringLiteral("KP_X"), QStringLiteral("1 = 1"))
                             : LedgerPairsSql(QStringLiteral("KP_ZAPIS"), QStringLiteral("IDDokumentuNadrzednego = 0 "
                                                                                         "and coalesce(RodzajDzial, 100) < 300"));
    RunLedgerPairsPlain(state, program(), sql, 3, owner, QDate(2025, 3, 1), QDate(2025, 4, 1));
}

void summed(benchmark::State& state, int owner, bool cash)
{
    program();
    for (auto _ : state) {
        const dormo::database::TSumyZakresu sums = dormo::database::SumyZakresuIRoku(
            *DataM->EditConnection, owner, QDate(2025, 3, 1), QDate(2025, 4, 1), false, cash);
        if (sums.Rok.Kwoty.value(7) <= 0)
            state.SkipWithError("the summing read nothing");
    }
}

void Zaksiegowane_Plain(benchmark::State& state) { plain(state, kCompany, false); }
void Zaksiegowane_Program(benchmark::State& state) { summed(state, kCompany, false); }
void Bufor_Plain(benchmark::State& state) { plain(state, -kCompany, false); }
void Bufor_Program(benchmark::State& state) { summed(state, -kCompany, false); }
void Kasowe_Plain(benchmark::State& state) { plain(state, kCompany, true); }
void Kasowe_Program(benchmark::State& state) { summed(state, kCompany, true); }

} // namespace
} // namespace bench_sum_forms

int RunSumFormsBenchmarks(int argc, char** argv)
{
    RegisterPair("SumXRZaksiegowane", bench_sum_forms::Zaksiegowane_Plain, bench_sum_forms::Zaksiegowane_Program, 1.5,
                 benchmark::kMillisecond, 0.0, 1);
    RegisterPair("SumXRBufor", bench_sum_forms::Bufor_Plain, bench_sum_forms::Bufor_Program, 1.5,
                 benchmark::kMillisecond, 0.0, 1);
    RegisterPair("SumXRKasowe", bench_sum_forms::Kasowe_Plain, bench_sum_forms::Kasowe_Program, 1.5,
                 benchmark::kMillisecond, 0.0, 1);
    return RunBenchmarks(argc, argv);
}
