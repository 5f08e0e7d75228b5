// One keystroke of the typical-address hint over 150,000 typical addresses: a postcode prefix
// and a city prefix through the look-up's own statement and connection, each against the plain
// indexed "select ... where ... like ? order by ... limit 50" on a plain connection. Each pair
// prints its ratio and goal, 1.5x. Beside them, alone, the merge of copies that opening the list
// runs over the same rows.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "database/procedures/TypicalAddresses.h"
#include "dormo/addresses/AdresTypowyPopup.h"
#include "platform/db/ADOConnection.h"

namespace bench_typical {
namespace {

constexpr int kAddresses = 150000;
constexpr int kTowns = 500;

// Postcodes repeat after 100,000 rows; the towns of those rows are others, so no two rows are
// copies.
QString townOf(int i)
{
    return QStringLiteral("Miejscowość %1").arg(i % kTowns + i / 100000 * kTowns, 3, 10, QLatin1Char('0'));
}

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.BeginTrans();
        for (int i = 0; i < kAddresses; ++i)
            c.Exec(QStringLiteral("insert into KP_ADRES_TYPOWY (SYM_KRAJU, WOJEWODZTWO, POWIAT, GMINA, MIEJSCOWOSC, "
                                  "KOD_POCZTOWY, POCZTA, DoFiltra) values ('PL', 'mazowieckie', 'powiat', 'gmina', "
                                  ":m, :k, :m, :a)"),
                   {{QStringLiteral("m"), townOf(i)},
                    {QStringLiteral("k"), QStringLiteral("%1-%2")
                                              .arg(i / 1000 % 100, 2, 10, QLatin1Char('0'))
                                              .arg(i % 1000, 3, 10, QLatin1Char('0'))},
                    {QStringLiteral("a"), i % 10 == 0 ? 0 : 1}});
        c.CommitTrans();
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

void plain(benchmark::State& state, const char* column, const QString& pattern)
{
    program();
    QSqlQuery q(PlainDatabase(program()));
    if (!q.prepare(QStringLiteral("select ID, SYM_KRAJU, WOJEWODZTWO, POWIAT, GMINA, MIEJSCOWOSC, KOD_POCZTOWY, POCZTA "
                                  "from KP_ADRES_TYPOWY where %1 like ? order by %1 collate nocase limit 50")
                       .arg(QLatin1String(column))))
        state.SkipWithError("plain statement not prepared");
    for (auto _ : state) {
        q.bindValue(0, pattern);
        if (!q.exec()) state.SkipWithError("plain query failed");
        int rows = 0;
        while (q.next()) {
            for (int c = 0; c < 8; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++rows;
        }
        if (rows != 50) state.SkipWithError("the plain query did not find 50 rows");
    }
}

// What the contractor form passes at a keystroke: the country, and the postcode or the city.
void lookup(benchmark::State& state, const TTypedAddress& typed)
{
    program();
    for (auto _ : state) {
        QVariantMap values;
        const QString sql = TFAdresTypowyPopup::LookupSql(typed, values);
        int rows = 0;
        for (auto r = DataM->BrowseConnection->Query(sql, values); !r->AtEnd(); r->Next()) {
            for (int c = 0; c < 8; ++c)
                benchmark::DoNotOptimize(r->Value(c));
            ++rows;
        }
        if (rows != 50) state.SkipWithError("the look-up did not find 50 rows");
    }
}

void PrefiksKodu_Plain(benchmark::State& state)
{
    plain(state, "KOD_POCZTOWY", QStringLiteral("12-3%"));
}
void PrefiksKodu_Program(benchmark::State& state)
{
    TTypedAddress typed;
    typed.Kraj = QStringLiteral("PL");
    typed.KodPocztowy = QStringLiteral("12-3");
    lookup(state, typed);
}
void PrefiksMiejscowosci_Plain(benchmark::State& state)
{
    plain(state, "MIEJSCOWOSC", QStringLiteral("Miejscowość 12%"));
}
void PrefiksMiejscowosci_Program(benchmark::State& state)
{
    TTypedAddress typed;
    typed.Kraj = QStringLiteral("PL");
    typed.Miejscowosc = QStringLiteral("Miejscowość 12");
    lookup(state, typed);
}

void ScalanieAdresow(benchmark::State& state)
{
    program();
    for (auto _ : state)
        if (dormo::database::KP_MergeAdresTypowy(*DataM->BrowseConnection) != 0)
            state.SkipWithError("the rows have no copies to merge");
}

} // namespace
} // namespace bench_typical

int RunTypicalBenchmarks(int argc, char** argv)
{
    RegisterPair("PrefiksKodu", bench_typical::PrefiksKodu_Plain, bench_typical::PrefiksKodu_Program, 1.5,
                 benchmark::kMicrosecond, 1.0, 100);
    RegisterPair("PrefiksMiejscowosci", bench_typical::PrefiksMiejscowosci_Plain,
                 bench_typical::PrefiksMiejscowosci_Program, 1.5, benchmark::kMicrosecond, 1.0, 100);
    RegisterBench("ScalanieAdresow", bench_typical::ScalanieAdresow, benchmark::kMillisecond, 1.0, 3);
    return RunBenchmarks(argc, argv);
}
