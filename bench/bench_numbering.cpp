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
        // Numbers "DW n/yyyy" running per company and year, dates spread over 2020 to 2024, in the
        // program's own table and indexes.
        c.Exec(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                              "insert into KP_DOWOD_WEWNETRZNY (ID, ID_Firmy, Numer, Data) select x, x % :f, "
                              "'DW ' || (x / :f) || '/' || (2020 + x % 5), "
                              "(2020 + x % 5) || '-' || substr('0' || (1 + x % 12), -2) || '-15' from n"),
               {{QStringLiteral("n"), kDocuments}, {QStringLiteral("f"), kCompanies}});
        TAktualnaFirma::ID = kCompany;
    });
    return p;
}

// A document of the company, a different one each time: its number and a day of its year.
int documentOf(int i)
{
    return kCompany + kCompanies * (1000 + (i * 7919) % 40000);
}
QString takenNumber(int i)
{
    const int x = documentOf(i);
    return QStringLiteral("DW %1/%2").arg(x / kCompanies).arg(2020 + x % 5);
}
QDate dateOf(int i)
{
    return QDate(2020 + documentOf(i) % 5, 6, 1);
}

void CzyNumerWolny_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    // Prepared once, as a careful hand-written program keeps its statement; bound as the program
    // binds: the company, the number and the year's first day and the next year's.
    QSqlQuery& q = PlainStatement(db, QStringLiteral("select ID from KP_DOWOD_WEWNETRZNY where ID_Firmy = ? and "
                                                     "Numer = ? and Data >= ? and Data < ?"));
    q.setForwardOnly(true);
    const CountedLoop counted;
    int i = 0;
    for (auto _ : state) {
        const int n = i++;
        const int year = dateOf(n).year();
        if (PlainRows(q, {kCompany, takenNumber(n), QStringLiteral("%1-01-01").arg(year),
                          QStringLiteral("%1-01-01").arg(year + 1)}) != 1)
            state.SkipWithError("a taken number not found");
    }
}

void CzyNumerWolny_Program(benchmark::State& state)
{
    program();
    const CountedLoop counted;
    int i = 0;
    for (auto _ : state) {
        const int n = i++;
        if (Dormos::CzyNumerWolny(0, 0, takenNumber(n), TDateTime(dateOf(n))))
            state.SkipWithError("a taken number read as free");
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
