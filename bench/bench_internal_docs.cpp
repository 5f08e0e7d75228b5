// The internal documents list of a company with 200,000 documents and 1,000,000 items (2021 to
// 2025): the list of the current year (F9) in date order, first page of 200 rows, and its
// "SUMA KWOT:", against plain SQL reading the same rows and the same sum. Goal: 1.5x.
#include <QSqlDatabase>
#include <QToolButton>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Globals.h"
#include "dormo/finance/DowodWewnetrznyB.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace bench_internal_docs {
namespace {

constexpr int kDocuments = 200000;
constexpr int kItemsPerDocument = 5;
constexpr int kCompany = 7;
constexpr int kPage = TWFGridModel::DefaultPageSize;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (7, 'Firma', 'Firma', 1)"));
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_DOWOD_WEWNETRZNY (ID, ID_Firmy, Numer, Nazwa, Data, Kwota, Kontrahent_Nazwa, Rodzaj, "
                   "ID_Zrodla, Opis1) select x, 7, 'DW ' || x, 'Dowód wewnętrzny', "
                   "(2021 + x % 5) || '-' || substr('0' || (1 + x / 5 % 12), -2) || '-' || substr('0' || (1 + x % 28), -2), "
                   "(x % 997) + 0.49, 'Kontrahent ' || (x % 3000), 1, 1 + x % 3, 'Opis ' || x from n"),
               {{QStringLiteral("n"), kDocuments}});
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_POZYCJA_DOWODU_WEWNETRZNEGO (ID, ID_Dowodu_Wewnetrznego, Tekst, Ilosc, Kwota, Wartosc) "
                   "select x, 1 + (x - 1) / :k, 'Pozycja ' || x, 1, 1.5, 1.5 from n"),
               {{QStringLiteral("n"), kDocuments * kItemsPerDocument}, {QStringLiteral("k"), kItemsPerDocument}});
        c.Exec(QStringLiteral("analyze"));
        TAktualnaFirma::ID = kCompany;
        MiesiacAktualny = {3, 2025};
    });
    return p;
}

// "Dowody wewnętrzne" with the current year only (F9) and the sum panel shown.
TFDowodWewnetrznyB& list()
{
    program();
    static TFDowodWewnetrznyB* window = [] {
        auto* w = new TFDowodWewnetrznyB();
        w->PrepareBrowse(nullptr);
        w->DBGrid->Init();
        w->BRokFiltruj->click();
        w->BShowSum->click();
        return w;
    }();
    return *window;
}

void YearFirstPageAndSum_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QString condition = QStringLiteral(" where KP_DOWOD_WEWNETRZNY.id_firmy = 7 and data >= '2025-01-01' and "
                                             "data < '2026-01-01'");
    const QString rows = QString::fromLatin1(TFDowodWewnetrznyB::ListSql) + u' ' +
                         QString::fromLatin1(TFDowodWewnetrznyB::ListJoin) + condition +
                         QStringLiteral(" order by data, kp_dowod_wewnetrzny.id limit ") + QString::number(kPage);
    const QString sum = QStringLiteral("select coalesce(sum(kwota), 0) from KP_DOWOD_WEWNETRZNY") + condition;
    for (auto _ : state) {
        if (PlainRows(db, rows) != kPage) state.SkipWithError("no first page");
        PlainRows(db, sum);
    }
}

void YearFirstPageAndSum_Program(benchmark::State& state)
{
    TFDowodWewnetrznyB& l = list();
    for (auto _ : state) {
        // The reload recomputes the sum panel, as every reload of the list does.
        l.DBGrid->RefreshIt();
        if (l.DBGrid->Model()->rowCount() != kPage) state.SkipWithError("no first page");
        if (l.ESuma->Value() <= 0) state.SkipWithError("no sum");
    }
}

} // namespace
} // namespace bench_internal_docs

int RunInternalDocsBenchmarks(int argc, char** argv)
{
    using namespace bench_internal_docs;
    RegisterPair("YearFirstPageAndSum", YearFirstPageAndSum_Plain, YearFirstPageAndSum_Program, 1.5,
                 benchmark::kMillisecond, 1.0);
    return RunBenchmarks(argc, argv);
}
