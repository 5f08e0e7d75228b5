// Reading 100,000 rows through the query object against a plain QSqlQuery on the same file.
// The data layer should cost little over the engine: compare the two timings of one run.
#include <QSqlQuery>

#include "BenchProgram.h"
#include "dormo/core/Tex.h"
#include "platform/db/Session.h"

namespace {

constexpr int kRows = 100000;
const QString kSelect = QStringLiteral("select ID, NAZWA, KWOTA from BENCH order by ID");

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral(
            "create table BENCH (ID integer primary key, NAZWA varchar(40), KWOTA numeric(15,2))"));
        c.BeginTrans();
        for (int i = 0; i < kRows; ++i)
            c.Exec(QStringLiteral("insert into BENCH values (:i, :n, :k)"),
                   {{QStringLiteral("i"), i},
                    {QStringLiteral("n"), QStringLiteral("Kontrahent %1").arg(i)},
                    {QStringLiteral("k"), i * 1.25}});
        c.CommitTrans();
    });
    return p;
}

void ReadThroughTex(benchmark::State& state)
{
    program();
    for (auto _ : state) {
        double sum = 0;
        qsizetype chars = 0;
        Tex q(kSelect);
        for (; !q.Eof(); q.Next()) {
            sum += q.FieldByName(QStringLiteral("KWOTA"))->AsFloat() + q.Field(0)->AsInteger();
            chars += q.FieldByName(QStringLiteral("NAZWA"))->AsString().size();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void ReadThroughQSqlQuery(benchmark::State& state)
{
    program();
    QSqlDatabase db = DataM->EditConnection->session()->database();
    for (auto _ : state) {
        double sum = 0;
        qsizetype chars = 0;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(kSelect);
        while (q.next()) {
            sum += q.value(2).toDouble() + q.value(0).toInt();
            chars += q.value(1).toString().size();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(ReadThroughQSqlQuery)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(ReadThroughTex)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
