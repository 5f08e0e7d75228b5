// Reading 100,000 rows of 12 columns (whole numbers, amounts, dates, texts, NULLs) by name through
// the query object, against a plain forward-only QSqlQuery on a connection of its own to the same
// file reading the columns by position. The pair prints its ratio and goal: the data layer costs
// at most 1.05 times the plain read.
#include <QSqlDatabase>
#include <QSqlQuery>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Tex.h"
#include "platform/db/ADOConnection.h"

namespace bench_tex {
namespace {

constexpr int kRows = 100000;
const QString kSelect = QStringLiteral("select ID, NUMER, ILOSC, KWOTA, NETTO, VAT, DATA, TERMIN, NAZWA, MIASTO, "
                                       "UWAGI, BRAK from BENCH order by ID");

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("create table BENCH (ID integer primary key, NUMER integer, ILOSC integer, "
                              "KWOTA numeric(15,2), NETTO numeric(15,2), VAT numeric(15,2), DATA varchar(10), "
                              "TERMIN varchar(10), NAZWA varchar(40), MIASTO varchar(40), UWAGI varchar(100), "
                              "BRAK integer)"));
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :rows) "
                   "insert into BENCH select x, x * 7, x % 13, x * 1.25, x * 1.0, x * 0.23, "
                   "printf('2026-%02d-%02d', 1 + x % 12, 1 + x % 28), "
                   "case when x % 3 = 0 then null else printf('2027-%02d-01', 1 + x % 12) end, "
                   "'Kontrahent ' || x, 'Miasto ' || (x % 50), "
                   "case when x % 2 = 0 then null else 'Uwaga do pozycji ' || x end, null from n"),
               {{QStringLiteral("rows"), kRows}});
    });
    return p;
}

void ReadRows_Program(benchmark::State& state)
{
    program();
    for (auto _ : state) {
        double sum = 0;
        qsizetype chars = 0;
        Tex q(kSelect);
        for (; !q.Eof(); q.Next()) {
            sum += q.FieldByName(QStringLiteral("ID"))->AsInteger() + q.FieldByName(QStringLiteral("NUMER"))->AsInteger() +
                   q.FieldByName(QStringLiteral("ILOSC"))->AsInteger() + q.FieldByName(QStringLiteral("KWOTA"))->AsFloat() +
                   q.FieldByName(QStringLiteral("NETTO"))->AsFloat() + q.FieldByName(QStringLiteral("VAT"))->AsFloat() +
                   q.FieldByName(QStringLiteral("BRAK"))->AsInteger();
            chars += q.FieldByName(QStringLiteral("DATA"))->AsString().size() +
                     q.FieldByName(QStringLiteral("TERMIN"))->AsString().size() +
                     q.FieldByName(QStringLiteral("NAZWA"))->AsString().size() +
                     q.FieldByName(QStringLiteral("MIASTO"))->AsString().size() +
                     q.FieldByName(QStringLiteral("UWAGI"))->AsString().size();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void ReadRows_Plain(benchmark::State& state)
{
    const BenchProgram& p = program();
    const QString name = QStringLiteral("plain");
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (!db.isValid()) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(p.Folder() + QStringLiteral("/bench.db"));
    }
    if (!db.isOpen() && !db.open())
        state.SkipWithError("plain connection not opened");
    for (auto _ : state) {
        double sum = 0;
        qsizetype chars = 0;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(kSelect))
            state.SkipWithError("plain query failed");
        while (q.next()) {
            sum += q.value(0).toInt() + q.value(1).toInt() + q.value(2).toInt() + q.value(3).toDouble() +
                   q.value(4).toDouble() + q.value(5).toDouble() + q.value(11).toInt();
            chars += q.value(6).toString().size() + q.value(7).toString().size() + q.value(8).toString().size() +
                     q.value(9).toString().size() + q.value(10).toString().size();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace
} // namespace bench_tex

int RunTexBenchmarks(int argc, char** argv)
{
    RegisterPair("ReadRows", bench_tex::ReadRows_Plain, bench_tex::ReadRows_Program, 1.05, benchmark::kMillisecond, 1.0,
                 3);
    return RunBenchmarks(argc, argv);
}
