// The employees list of a company of 5,000 employees among 200,000 (40 companies): its first
// page, the list sorted by surname downwards, a search that moves to the first surname at or
// after a text, and the first page under "Pracujący w okresie" › "Aktualny miesiąc", against the
// same SELECT in a plain QSqlQuery on the same indexes. Goal: 1.5× each.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTreeWidget>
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
        // employee has his data row, hired in a month of 2015 to 2026, every fifth dismissed.
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1, PESEL, DATA_URODZENIA) select x, "
                   "x % :f, substr('ĆCŚSŁLŻZAB', 1 + x / :f % 10, 1) || 'owal' || (x * 7919 % :n), 'Jan', "
                   "substr('00000000000' || x, -11), '1990-01-01' from n"),
               {{QStringLiteral("n"), BenchEntries(kEmployees)}, {QStringLiteral("f"), kCompanies}});
        c.Exec(QStringLiteral(
            "insert into KP_DANE_PRACOWNIKA (ID_PRACOWNIKA, ZATRUDNIENIE_DATA, ZWOLNIENIE_DATA) select ID_PRACOWNIKA, "
            "(2015 + ID_PRACOWNIKA % 12) || '-' || substr('0' || (1 + ID_PRACOWNIKA / 12 % 12), -2) || '-01', "
            "case when ID_PRACOWNIKA % 5 = 0 then (2016 + ID_PRACOWNIKA % 11) || '-' || "
            "substr('0' || (1 + ID_PRACOWNIKA / 7 % 12), -2) || '-28' end from PRACOWNIK"));
        c.Exec(QStringLiteral("analyze"));
        TAktualnaFirma::ID = kCompany;
        MiesiacAktualny = {3, 2026};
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

// The plain side of a pair: sql, prepared and run once before the timed loop (the plain
// connection opened, its schema and the statement's pages read, as the program's connection has
// them from the set-up on), then run with its values bound, a full page each time.
void PlainPages(benchmark::State& state, const QString& sql, const QVariantList& values)
{
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery& q = PlainStatement(db, sql);
    if (PlainRows(q, values) != kPage) {
        state.SkipWithError("no page");
        return;
    }
    const CountedLoop counted;
    for (auto _ : state)
        if (PlainRows(q, values) != kPage)
            state.SkipWithError("no page");
}

void FirstPage_Plain(benchmark::State& state)
{
    PlainPages(state, plainPage(QStringLiteral("P.NAZWISKO, P.ID_PRACOWNIKA")), {kCompany});
}

void FirstPage_Program(benchmark::State& state)
{
    TFPracownikB& l = list();
    const CountedLoop counted;
    for (auto _ : state) {
        l.DBGrid->RefreshIt();
        if (l.DBGrid->Model()->rowCount() != kPage)
            state.SkipWithError("no first page");
    }
}

void SortBySurname_Plain(benchmark::State& state)
{
    PlainPages(state, plainPage(QStringLiteral("P.NAZWISKO desc, P.ID_PRACOWNIKA desc")), {kCompany});
}

void SortBySurname_Program(benchmark::State& state)
{
    TFPracownikB& l = list();
    const CountedLoop counted;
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
    PlainPages(state, plainPage(QStringLiteral("P.NAZWISKO, P.ID_PRACOWNIKA"), QStringLiteral(" and P.NAZWISKO >= ?")),
               {kCompany, QStringLiteral("Sowal")});
}

void Search_Program(benchmark::State& state)
{
    TFPracownikB& l = list();
    const CountedLoop counted;
    for (auto _ : state) {
        // Each search starts from the first page, as a list just opened.
        PauseMeasuring(state);
        l.DBGrid->RefreshIt();
        ResumeMeasuring(state);
        if (!l.DBGrid->Locate(QStringLiteral("Sowal")))
            state.SkipWithError("nothing found");
    }
}

// The list shown, with its filter menu, for the filter's page.
TFPracownikB& shownList()
{
    program();
    static TFPracownikB* window = [] {
        auto* w = new TFPracownikB();
        w->resize(1000, 600);
        w->show();
        w->DBGrid->Init();
        return w;
    }();
    return *window;
}

void WorkingThisMonth_Plain(benchmark::State& state)
{
    PlainPages(state,
               plainPage(QStringLiteral("P.NAZWISKO, P.ID_PRACOWNIKA"),
                         QStringLiteral(" and ZATRUDNIENIE_DATA <= ? and coalesce(ZWOLNIENIE_DATA,'2200-01-01') >= ?")),
               {kCompany, QStringLiteral("2026-03-31"), QStringLiteral("2026-03-01")});
}

void WorkingThisMonth_Program(benchmark::State& state)
{
    TFPracownikB& l = shownList();
    QTreeWidgetItem* node = GroupedTreeNode(l, QStringLiteral("Pracujący w okresie"), QStringLiteral("Aktualny miesiąc"));
    if (!node) {
        state.SkipWithError("no node");
        return;
    }
    l.ProTree->clearSelection();
    l.ProTree->setCurrentItem(node);
    l.ProTreeChange();
    const CountedLoop counted;
    for (auto _ : state) {
        l.DBGrid->RefreshIt();
        if (l.DBGrid->Model()->rowCount() != kPage)
            state.SkipWithError("no first page");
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
    RegisterPair("WorkingThisMonth", WorkingThisMonth_Plain, WorkingThisMonth_Program, 1.5, benchmark::kMicrosecond, 1.0);
    return RunBenchmarks(argc, argv);
}
