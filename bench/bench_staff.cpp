// The employees list of a company of 5,000 employees among 200,000 (40 companies): its first
// page, the list sorted by surname downwards, and a search that moves to the first surname at or
// after a text, against the same SELECT in a plain QSqlQuery on the same indexes. Goal: 1.5× each.
#include <QSqlDatabase>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Globals.h"
#include "dormo/staff/PracownikB.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace bench_staff {
namespace {

constexpr int kEmployees = 200000;
constexpr int kCompanies = 40;
constexpr int kCompany = 7;
constexpr int kPage = TWFGridModel::DefaultPageSize;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (7, 'Firma', 'Firma', 1)"));
        // Surnames of ten initials, Polish letters among them, spread over each company; every
        // tenth employee has his data row.
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1, PESEL, DATA_URODZENIA) select x, "
                   "x % :f, substr('ĆCŚSŁLŻZAB', 1 + x / :f % 10, 1) || 'owal' || (x * 7919 % :n), 'Jan', "
                   "substr('00000000000' || x, -11), '1990-01-01' from n"),
               {{QStringLiteral("n"), BenchEntries(kEmployees)}, {QStringLiteral("f"), kCompanies}});
        c.Exec(QStringLiteral("insert into KP_DANE_PRACOWNIKA (ID_PRACOWNIKA, ZATRUDNIENIE_DATA) select ID_PRACOWNIKA, "
                              "'2020-01-01' from PRACOWNIK where ID_PRACOWNIKA % 10 = 0"));
        c.Exec(QStringLiteral("analyze"));
        TAktualnaFirma::ID = kCompany;
    });
    return p;
}

TFPracownikB& list()
{
    program();
    static TFPracownikB* window = [] {
        auto* w = new TFPracownikB();
        w->DBGrid->Init();
        return w;
    }();
    return *window;
}

QString plainPage(const QString& order, const QString& condition = {})
{
    return TFPracownikB::Source() + u' ' + TFPracownikB::Join() + QStringLiteral(" where ") +
           TFPracownikB::CompanyFilter().replace(QStringLiteral(":firma"), QStringLiteral("?")) + condition +
           QStringLiteral(" order by ") + order + QStringLiteral(" limit ") + QString::number(kPage);
}

void FirstPage_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QString sql = plainPage(QStringLiteral("P.NAZWISKO, P.ID_PRACOWNIKA"));
    for (auto _ : state)
        if (PlainRows(db, sql, {kCompany}) != kPage)
            state.SkipWithError("no page");
}

void FirstPage_Program(benchmark::State& state)
{
    TFPracownikB& l = list();
    for (auto _ : state) {
        l.DBGrid->RefreshIt();
        if (l.DBGrid->Model()->rowCount() != kPage)
            state.SkipWithError("no first page");
    }
}

void SortBySurname_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QString sql = plainPage(QStringLiteral("P.NAZWISKO desc, P.ID_PRACOWNIKA desc"));
    for (auto _ : state)
        if (PlainRows(db, sql, {kCompany}) != kPage)
            state.SkipWithError("no page");
}

void SortBySurname_Program(benchmark::State& state)
{
    TFPracownikB& l = list();
    for (auto _ : state) {
        l.BrowseDataSet->SetUserSort(QStringLiteral("NAZWISKO"), true);
        l.DBGrid->RefreshIt();
        if (l.DBGrid->Model()->rowCount() != kPage)
            state.SkipWithError("no sorted page");
    }
    l.BrowseDataSet->SetUserSort({}, false);
    l.DBGrid->RefreshIt();
}

void Search_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QString sql = plainPage(QStringLiteral("P.NAZWISKO, P.ID_PRACOWNIKA"), QStringLiteral(" and P.NAZWISKO >= ?"));
    for (auto _ : state)
        if (PlainRows(db, sql, {kCompany, QStringLiteral("Sowal")}) != kPage)
            state.SkipWithError("no page");
}

void Search_Program(benchmark::State& state)
{
    TFPracownikB& l = list();
    for (auto _ : state) {
        // Each search starts from the first page, as a list just opened.
        PauseMeasuring(state);
        l.DBGrid->RefreshIt();
        ResumeMeasuring(state);
        if (!l.DBGrid->Locate(QStringLiteral("Sowal")))
            state.SkipWithError("nothing found");
    }
}

} // namespace
} // namespace bench_staff

int RunStaffBenchmarks(int argc, char** argv)
{
    using namespace bench_staff;
    RegisterPair("FirstPage", FirstPage_Plain, FirstPage_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("SortBySurname", SortBySurname_Plain, SortBySurname_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("Search", Search_Plain, Search_Program, 1.5, benchmark::kMicrosecond, 1.0);
    return RunBenchmarks(argc, argv);
}
