// The contractors list of a company with 50,000 contractors (500,000 in ten companies), each
// with a history of VAT-payer checks, as a user meets it: the list by name, filtered in its tree
// by "Status podatnika VAT" = "Czynny", against plain SQL of the same first 200 rows into a bare
// table view. The pairs print their ratio and goal:
//   CzynniFirst200  the list opened, the filter added and chosen, the first page painted; goal 1.3x;
//   CzynniQuery     the statements alone: the list's reading of its first filtered page against
//                   the hand-written statement; goal 1.3x.
#include <QApplication>
#include <QMenu>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "ContractorsBenchData.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/core/Globals.h"
#include "dormo/filters/ContractorFilters.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace bench_contractors {
namespace {

constexpr int kCompanies = 10;
constexpr int kPerCompany = 50000;
constexpr int kPage = TWFGridModel::DefaultPageSize;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        RegisterContractors();
        TAktualnaFirma::ID = 1;
        FillContractorsBench(c, kCompanies, kPerCompany);
    });
    return p;
}

// The same columns and rows, written by hand: the newest VAT, VIES and register checks of each
// contractor joined by their keys.
const char* const kPlainSql =
    "select K.ID_KONTRAHENTA, K.NAZWA, K.NAZWA_PELNA, K.MIEJSCOWOSC, K.ULICA_LOKAL, case coalesce(K.NIPL, '') when '' "
    "then '' else case K.PLATNIK_VAT when 0 then 'P' else 'N' end end, K.NIPL, K.Adres_Email, K.wyroznik, K.NIP, "
    "W.CZYNNY_DATA, W.CZYNNY_STATUS, U.CZYNNY_DATA, U.CZYNNY_STATUS, G.CZYNNY_DATA "
    "from KONTRAHENT K join KONTRAHENT_WERYFIKACJA W on W.ID = (select V.ID from KONTRAHENT_WERYFIKACJA V where "
    "V.ID_KONTRAHENTA = K.ID_KONTRAHENTA and V.RODZAJ = 2 order by V.CZYNNY_DATA desc, V.ID desc limit 1) "
    "left join KONTRAHENT_WERYFIKACJA U on U.ID = (select V.ID from KONTRAHENT_WERYFIKACJA V where V.ID_KONTRAHENTA "
    "= K.ID_KONTRAHENTA and V.RODZAJ = 4 order by V.CZYNNY_DATA desc, V.ID desc limit 1) "
    "left join KONTRAHENT_WERYFIKACJA G on G.ID = (select V.ID from KONTRAHENT_WERYFIKACJA V where V.ID_KONTRAHENTA "
    "= K.ID_KONTRAHENTA and V.RODZAJ = 1 order by V.CZYNNY_DATA desc, V.ID desc limit 1) "
    "where K.ID_FIRMY = 1 and W.CZYNNY_STATUS = 1 order by K.NAZWA, K.ID_KONTRAHENTA limit 200";

void CzynniFirst200_Plain(benchmark::State& state)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QString::fromLatin1(kPlainSql))) state.SkipWithError("plain query failed");
        QStandardItemModel model(0, 13);
        while (q.next()) {
            QList<QStandardItem*> row;
            for (int column : {1, 2, 3, 4, 5, 6, 8, 7, 10, 11, 12, 13, 14})
                row << new QStandardItem(q.value(column).toString());
            model.appendRow(row);
        }
        if (model.rowCount() != kPage) state.SkipWithError("not a whole page");
        QTableView view;
        view.setModel(&model);
        view.resize(1000, 600);
        benchmark::DoNotOptimize(view.grab());
    }
}

// What the user does: the list opened, "Status podatnika VAT" added to the tree from the
// automatic filters menu, "Czynny" chosen, the first page painted.
void CzynniFirst200_Program(benchmark::State& state)
{
    program();
    for (auto _ : state) {
        auto* list = qobject_cast<TFKontrahentB*>(DataM->OpenBrowser(TFKontrahentB::ContractorKind));
        if (!list) {
            state.SkipWithError("list not opened");
            break;
        }
        list->resize(1000, 600);
        QTreeWidgetItem* active =
            GroupedTreeNode(*list, QStringLiteral("Status podatnika VAT"), QStringLiteral("Czynny"));
        if (!active) {
            state.SkipWithError("no node Czynny");
            delete list;
            break;
        }
        list->ProTree->setCurrentItem(active);
        list->ProTreeChange();
        if (list->DBGrid->Model()->rowCount() != kPage ||
            list->DBGrid->CurrentValue(QStringLiteral("WartoscStatusuVAT")).toInt() != 1)
            state.SkipWithError("first page of the active contractors not shown");
        benchmark::DoNotOptimize(list->grab());
        delete list;
    }
}

void CzynniQuery_Plain(benchmark::State& state)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        int rows = 0;
        if (q.exec(QString::fromLatin1(kPlainSql)))
            while (q.next())
                ++rows;
        if (rows != kPage) state.SkipWithError("not a whole page");
    }
}

void CzynniQuery_Program(benchmark::State& state)
{
    program();
    auto* list = qobject_cast<TFKontrahentB*>(DataM->OpenBrowser(TFKontrahentB::ContractorKind));
    TFCStatusPodatnikaVAT status(list);
    SQLInfo condition;
    status.BuildCondition(nullptr, 1, condition);
    list->BrowseDataSet->SqlFilter = condition.Condition;
    for (auto _ : state) {
        list->DBGrid->RefreshIt();
        if (list->DBGrid->Model()->rowCount() != kPage) state.SkipWithError("not a whole page");
    }
    delete list;
}

} // namespace
} // namespace bench_contractors

int RunContractorsBenchmarks(int argc, char** argv)
{
    using namespace bench_contractors;
    RegisterPair("CzynniQuery", CzynniQuery_Plain, CzynniQuery_Program, 1.3, benchmark::kMillisecond, 1.0, 5);
    RegisterPair("CzynniFirst200", CzynniFirst200_Plain, CzynniFirst200_Program, 1.3, benchmark::kMillisecond, 2.0, 5);
    return RunBenchmarks(argc, argv);
}
