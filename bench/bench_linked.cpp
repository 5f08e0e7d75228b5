// The company-wide list of linked documents over 500,000 documents of 100 companies, as a user
// meets it: the list of the current company open, grouped by "Rodzaj dokumentu", the group of
// the contractors' documents chosen, its first 200 rows read and painted; against plain Qt: a
// QSqlQuery of the same rows on a connection of its own into a bare table view kept from run to
// run. The pair prints its ratio and goal (1.5x).
#include <memory>

#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Globals.h"
#include "dormo/finance/DokumentyPowiazane.h"
#include "dormo/finance/DokumentyPowiazaneB.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace bench_linked {
namespace {

constexpr int kDocuments = 500000;
constexpr int kCompanies = 100;
constexpr int kCompany = 37;
constexpr int kPage = TWFGridModel::DefaultPageSize;

// The program on its database, signed in, in the company's context, with the documents: company
// 1 + x % 100 owns document x, whose kind changes every hundred documents.
[[gnu::noinline]] BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& db) {
        RegisterLinkedDocuments();
        InstallRightsCheck();
        if (!DataM->LoadCurrentUser(QStringLiteral("Administrator"), QString()))
            qFatal("user not signed in");
        db.Exec(QStringLiteral(
                    "with recursive n(x) as (select 1 union all select x + 1 from n where x < :rows) "
                    "insert into KP_DOKUMENT_POWIAZANY (IDTabeli, IDZapisu, IDFirmyUdzialowca, CzyFirma, Sciezka, Opis, "
                    "DataWprowadzenia, CechaDokumentu) select case (x / 100) % 5 when 0 then 3 when 1 then 4 "
                    "when 2 then 8 when 3 then 9 else 102 end, x, 1 + x % :companies, 1, "
                    "'/dokumenty/skan' || x || '.pdf', 'Dokument ' || x, '2025-01-01', 'FV ' || x from n"),
                {{QStringLiteral("rows"), kDocuments}, {QStringLiteral("companies"), kCompanies}});
        Ctx->SetState(TContext::Company);
        TAktualnaFirma::ID = kCompany;
    });
    return p;
}

void Filtered_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral(
            "select KP_DOKUMENT_POWIAZANY.ID, Sciezka, KP_DOKUMENT_POWIAZANY.Opis, KP_FORMS_BROWS.Opis, "
            "CechaDokumentu, DataWprowadzenia from KP_DOKUMENT_POWIAZANY left outer join KP_FORMS_BROWS on "
            "KP_FORMS_BROWS.ID = KP_DOKUMENT_POWIAZANY.IDTabeli where KP_DOKUMENT_POWIAZANY.IDFirmyUdzialowca = ? "
            "and KP_DOKUMENT_POWIAZANY.CzyFirma = 1 and KP_DOKUMENT_POWIAZANY.IDTabeli = ? "
            "order by KP_DOKUMENT_POWIAZANY.ID limit 200")))
        state.SkipWithError("plain query not prepared");
    QStandardItemModel model(0, 5);
    QTableView view;
    view.setModel(&model);
    view.resize(900, 600);
    for (auto _ : state) {
        q.bindValue(0, kCompany);
        q.bindValue(1, 4);
        if (!q.exec())
            state.SkipWithError("plain query failed");
        model.removeRows(0, model.rowCount());
        while (q.next()) {
            QList<QStandardItem*> row;
            for (int column = 1; column <= 5; ++column)
                row.append(new QStandardItem(q.value(column).toString()));
            model.appendRow(row);
        }
        q.finish();
        if (model.rowCount() != kPage)
            state.SkipWithError("not a whole page");
        benchmark::DoNotOptimize(view.grab());
    }
}

// The open list: the group of the contractors' documents chosen in its tree, its first page read
// and painted. Going back to all documents between the choices is not counted.
void Filtered_Program(benchmark::State& state)
{
    program();
    auto* list = qobject_cast<TFDokumentyPowiazaneB*>(DataM->OpenBrowser(TFDokumentyPowiazaneB::Kind));
    if (!list) {
        state.SkipWithError("list not opened");
        return;
    }
    list->resize(900, 600);
    QTreeWidgetItem* contractors = GroupedTreeNode(*list, QStringLiteral("Rodzaj dokumentu"), QStringLiteral("Kontrahent"));
    if (!contractors) {
        state.SkipWithError("no group of the contractors' documents");
        return;
    }
    for (auto _ : state) {
        PauseMeasuring(state);
        list->ProTree->setCurrentItem(list->AllNode());
        list->ProTreeChange();
        ResumeMeasuring(state);
        list->ProTree->setCurrentItem(contractors);
        list->ProTreeChange();
        if (list->DBGrid->Model()->rowCount() != kPage)
            state.SkipWithError("first page not shown");
        benchmark::DoNotOptimize(list->grab());
    }
    delete list;
}

} // namespace
} // namespace bench_linked

int RunLinkedBenchmarks(int argc, char** argv)
{
    using namespace bench_linked;
    RegisterPair("Filtered", Filtered_Plain, Filtered_Program, 1.5, benchmark::kMicrosecond, 1.0);
    return RunBenchmarks(argc, argv);
}
