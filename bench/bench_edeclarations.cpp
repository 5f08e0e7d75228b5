// The list of e-declarations over 100,000 declarations of 500 companies (2022 to 2026): its first
// page, its next page and the year view (F9), each against plain keyset SQL reading the same
// columns of the same view in the same order.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolButton>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Configuration.h"
#include "dormo/declarations/EDeklaracjaB.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"

namespace bench_edeclarations {
namespace {

constexpr int kDeclarations = 100000;
constexpr int kCompanies = 500;
constexpr int kPage = TWFGridModel::DefaultPageSize;
constexpr int kYear = 2025;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                              "insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) select 100 + x, 'Firma ' || x, "
                              "'Firma ' || x, 1 from n"),
               {{QStringLiteral("n"), kCompanies}});
        c.Exec(QStringLiteral("insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, CzyEDeklaracja) "
                              "values (5001, 3, 'VAT-7', 'VAT-7', 'VAT7_B', 1), (5002, 36, 'PIT-36', 'PIT-36', 'PIT36_B', "
                              "1), (5003, 11, 'PIT-11', 'PIT-11', 'PIT11_B', 0)"));
        // Monthly VAT-7s, yearly PIT-36s and paper PIT-11s (a tenth, outside the list unless sent).
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, MIESIAC_ROK, Data_Do, "
                   "Nazwa, Podatnik, Wzorzec, Status_KOD, Status, Serwer_ED, RodzajPodpisu, DataWyslania) select x, "
                   "case when x % 10 = 0 then 5003 when x % 7 = 0 then 5002 else 5001 end, 101 + x % :f, 1, "
                   "(2022 + x / :f % 5) || '-' || substr('0' || (1 + x / 3 % 12), -2) || '-01', "
                   "case when x % 7 = 0 then (2022 + x / :f % 5) || '-12-31' end, 'Deklaracja ' || x, "
                   "'Firma ' || (1 + x % :f), case when x % 10 = 0 then 'PIT-11' when x % 7 = 0 then 'PIT-36' "
                   "else 'VAT-7' end, case when x % 10 = 0 then 800 when x % 3 = 0 then 200 else 903 end, "
                   "case when x % 3 = 0 then 'Przetwarzanie zakończone' else 'Podpisana, gotowa do wysłania' end, "
                   "'P', 'K', case when x % 3 = 0 then '2026-01-15 10:00:00' end from n"),
               {{QStringLiteral("n"), BenchEntries(kDeclarations)}, {QStringLiteral("f"), kCompanies}});
        c.Exec(QStringLiteral("analyze"));
        ProgramOptions::UzywajEDeklaracji = 1;
        ProgramOptions::RokFiltraEDeklaracji = kYear;
    });
    return p;
}

// The list as "E-deklaracje" opens it, kept open for the program side of every pair.
TFEDeklaracjaB& list()
{
    program();
    static TFEDeklaracjaB* window = [] {
        return OpenEveryYearList<TFEDeklaracjaB>();
    }();
    return *window;
}

QString plainSelect()
{
    return QString::fromLatin1(TFEDeklaracjaB::ListSource);
}

const QString kOrder = QStringLiteral(" order by Podatnik, Wzorzec, id limit ") + QString::number(kPage);

void FirstPage_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    list();
    QSqlQuery& page = PlainStatement(db, plainSelect() + kOrder);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRows(page));
}

void FirstPage_Program(benchmark::State& state)
{
    TFEDeklaracjaB& l = list();
    for (auto _ : state) {
        l.DBGrid->RefreshIt();
        if (l.DBGrid->Model()->rowCount() != kPage)
            state.SkipWithError("no first page");
    }
}

// The page after the last row read (taxpayer, template, id); after the last page it starts again.
void NextPage_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    list();
    QSqlQuery& first = PlainStatement(db, plainSelect() + kOrder);
    QSqlQuery& next = PlainStatement(db, plainSelect() + QStringLiteral(" where (Podatnik, Wzorzec, id) > (?, ?, ?)") + kOrder);
    QVariantList last;
    const auto read = [&](QSqlQuery& q) {
        if (!q.exec())
            state.SkipWithError("plain page failed");
        const int columns = q.record().count();
        int n = 0;
        while (q.next()) {
            for (int i = 0; i < columns; ++i)
                benchmark::DoNotOptimize(q.value(i));
            last = {q.value(1), q.value(4), q.value(0)};
            ++n;
        }
        return n;
    };
    read(first);
    for (auto _ : state) {
        for (int i = 0; i < last.size(); ++i)
            next.bindValue(i, last[i]);
        if (read(next) == 0) {
            PauseMeasuring(state);
            read(first);
            ResumeMeasuring(state);
        }
    }
}

void NextPage_Program(benchmark::State& state)
{
    NextPagesOfList(state, *list().DBGrid);
}

void YearView_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    list();
    QSqlQuery& page = PlainStatement(db, plainSelect() + QStringLiteral(" where miesiac_rok >= '") + QString::number(kYear) +
                                             QStringLiteral("-01-01' and miesiac_rok < '") + QString::number(kYear + 1) +
                                             QStringLiteral("-01-01'") + kOrder);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRows(page));
}

void YearView_Program(benchmark::State& state)
{
    TFEDeklaracjaB& l = list();
    l.BRokFiltruj->setChecked(true);
    l.RefreshBrowser();
    for (auto _ : state) {
        l.DBGrid->RefreshIt();
        if (l.DBGrid->Model()->rowCount() != kPage)
            state.SkipWithError("no page of the year");
    }
    l.BRokFiltruj->setChecked(false);
    l.RefreshBrowser();
}

} // namespace
} // namespace bench_edeclarations

int RunEDeclarationsBenchmarks(int argc, char** argv)
{
    using namespace bench_edeclarations;
    RegisterPair("FirstPage", FirstPage_Plain, FirstPage_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("NextPage", NextPage_Plain, NextPage_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("YearView", YearView_Plain, YearView_Program, 1.5, benchmark::kMicrosecond, 1.0);
    return RunBenchmarks(argc, argv);
}
