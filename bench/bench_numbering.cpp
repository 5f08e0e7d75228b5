// Whether a typed number is free, over 1,000,000 internal documents of 20 companies and five
// years: the program's CzyNumerWolny (the year as a date range on the indexed number and date)
// against a plain Qt look-up of the same number through the same index, its statement prepared
// once. The pair prints its ratio and goal, 1.2x.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Globals.h"
#include "dormo/periods/Numeracja.h"
#include "platform/db/ADOConnection.h"

namespace bench_numbering {
namespace {

constexpr int kDocuments = 1000000;
constexpr int kCompanies = 20;
constexpr int kCompany = 7;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("create table kp_dowod_wewnetrzny (ID integer primary key, id_firmy integer, "
                              "numer varchar(30), data varchar(10))"));
        c.Exec(QStringLiteral("create index IX_KP_DOWOD_WEWNETRZNY_NUMER on kp_dowod_wewnetrzny (id_firmy, numer, data)"));
        // Numbers "DW n/yyyy" running per company and year, dates spread over 2020 to 2024.
        c.Exec(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                              "insert into kp_dowod_wewnetrzny (ID, id_firmy, numer, data) select x, x % :f, "
                              "'DW ' || (x / :f) || '/' || (2020 + x % 5), "
                              "(2020 + x % 5) || '-' || substr('0' || (1 + x % 12), -2) || '-15' from n"),
               {{QStringLiteral("n"), kDocuments}, {QStringLiteral("f"), kCompanies}});
        TAktualnaFirma::ID = kCompany;
    });
    return p;
}

// A number that a document of the company carries, a different one each time.
QString takenNumber(int i)
{
    const int x = kCompany + kCompanies * (1000 + (i * 7919) % 40000);
    return QStringLiteral("DW %1/%2").arg(x / kCompanies).arg(2020 + x % 5);
}
TDateTime dateOf(int i)
{
    const int x = kCompany + kCompanies * (1000 + (i * 7919) % 40000);
    return TDateTime(QDate(2020 + x % 5, 6, 1));
}

void CzyNumerWolny_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    // Prepared once, as a careful hand-written program keeps its statement.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("select ID from kp_dowod_wewnetrzny where id_firmy = ? and numer = ?")))
        state.SkipWithError("plain statement not prepared");
    int i = 0;
    for (auto _ : state) {
        q.bindValue(0, kCompany);
        q.bindValue(1, takenNumber(i++));
        if (!q.exec() || !q.next()) state.SkipWithError("a taken number not found");
        q.finish();
    }
}

void CzyNumerWolny_Program(benchmark::State& state)
{
    program();
    int i = 0;
    for (auto _ : state) {
        const int n = i++;
        if (Dormos::CzyNumerWolny(0, 0, takenNumber(n), dateOf(n))) state.SkipWithError("a taken number read as free");
    }
}

} // namespace
} // namespace bench_numbering

int RunNumberingBenchmarks(int argc, char** argv)
{
    RegisterPair("CzyNumerWolny", bench_numbering::CzyNumerWolny_Plain, bench_numbering::CzyNumerWolny_Program, 1.2,
                 benchmark::kMicrosecond, 1.0, 2000);
    return RunBenchmarks(argc, argv);
}
