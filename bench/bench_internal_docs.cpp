// The internal documents list of a company with 200,000 documents and 1,000,000 items (2021 to
// 2025): the list of the current year (F9) in date order, first page of 200 rows, and its
// "SUMA KWOT:", against plain SQL reading the same rows and the same sum. Goal: 1.5x.
// The items list of the same company filtered by "Źródło" and "Dodatkowy wyróźnik" as a user
// picks them in the tree, first 200 rows, against plain SQL of the same rows. Goal: 1.5x.
#include <QAction>
#include <QMenu>
#include <QSqlDatabase>
#include <QToolButton>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Globals.h"
#include "dormo/finance/DowodWewnetrznyB.h"
#include "dormo/finance/PozycjeDWB.h"
#include "dormo/framework/FilterComponent.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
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
                   "insert into KP_POZYCJA_DOWODU_WEWNETRZNEGO (ID, ID_Dowodu_Wewnetrznego, Tekst, Ilosc, Kwota, Wartosc, "
                   "Dodatkowe) select x, 1 + (x - 1) / :k, 'Pozycja ' || x, 1, 1.5, 1.5, "
                   "case when x % 4 = 0 then 1 else 0 end from n"),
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

// Adds the automatic filter of that caption under the node and selects its value node.
QTreeWidgetItem* chooseFilter(TFBrowserTree& list, QTreeWidgetItem* under, const QString& caption, int value)
{
    list.ProTree->setCurrentItem(under);
    for (QAction* action : list.AutoFilterMenu->actions())
        if (action->text() == caption) list.AutoFilterItemClick(action);
    QTreeWidgetItem* head = under->child(under->childCount() - 1);
    for (int i = 0; head && i < head->childCount(); ++i)
        if (const TFilterNodeData* data = NodeData(head->child(i)); data && data->Value == value) {
            list.ProTree->clearSelection();
            list.ProTree->setCurrentItem(head->child(i));
            list.ProTreeChange();
            return head->child(i);
        }
    return nullptr;
}

// "Pozycje dowodów wewnętrznych" of source 2, contributions marker.
TFPozycjeDWB& items()
{
    program();
    static TFPozycjeDWB* window = [] {
        auto* w = new TFPozycjeDWB();
        w->PrepareBrowse(nullptr);
        w->DBGrid->Init();
        QTreeWidgetItem* source = chooseFilter(*w, w->AllNode(), QStringLiteral("Źródło"), 2);
        if (source) chooseFilter(*w, source, QStringLiteral("Dodatkowy wyróźnik"), 1);
        return w;
    }();
    return *window;
}

void ItemsBySourceAndMarker_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QString rows = QString::fromLatin1(TFPozycjeDWB::ListSql) + u' ' + QString::fromLatin1(TFPozycjeDWB::ListJoin) +
                         QStringLiteral(" where KP_V_PDW.ID_FIRMY = 7 and KP_V_PDW.Data is not null and "
                                        "KP_V_PDW.ID_Zrodla = 2 and coalesce(KP_V_PDW.Dodatkowe, 0) = 1 "
                                        "order by Data, KP_V_PDW.ID limit ") +
                         QString::number(kPage);
    for (auto _ : state)
        if (PlainRows(db, rows) != kPage) state.SkipWithError("no first page");
}

void ItemsBySourceAndMarker_Program(benchmark::State& state)
{
    TFPozycjeDWB& l = items();
    // Timing an unfiltered list would prove nothing.
    l.DBGrid->RefreshIt();
    for (int r = 0; r < l.DBGrid->Model()->rowCount(); ++r)
        if (l.DBGrid->Model()->Value(r, QStringLiteral("ID_Zrodla")).toInt() != 2 ||
            l.DBGrid->Model()->Value(r, QStringLiteral("Dodatkowe")).toInt() != 1) {
            state.SkipWithError("the filters were not applied");
            return;
        }
    for (auto _ : state) {
        l.DBGrid->RefreshIt();
        if (l.DBGrid->Model()->rowCount() != kPage) state.SkipWithError("no first page");
    }
}

} // namespace
} // namespace bench_internal_docs

int RunInternalDocsBenchmarks(int argc, char** argv)
{
    using namespace bench_internal_docs;
    RegisterPair("YearFirstPageAndSum", YearFirstPageAndSum_Plain, YearFirstPageAndSum_Program, 1.5,
                 benchmark::kMillisecond, 1.0);
    RegisterPair("ItemsBySourceAndMarker", ItemsBySourceAndMarker_Plain, ItemsBySourceAndMarker_Program, 1.5,
                 benchmark::kMillisecond, 1.0);
    return RunBenchmarks(argc, argv);
}
