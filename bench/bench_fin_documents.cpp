// The financial documents list over 2,000,000 documents of ten companies (200,000 of the measured
// one, 2021 to 2025, a third in EUR, some of them partly settled): the list in date order filtered
// "Rozlicza częścią" and "Waluta" EUR in its tree, first page of 200 rows, against plain SQL
// reading the same rows with the same condition. The pair prints its ratio; the goal is 1.5x.
#include <QAction>
#include <QMenu>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidgetItem>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Globals.h"
#include "dormo/finance/DokumentFinansowyB.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace bench_fin_documents {
namespace {

constexpr int kDocuments = 2000000;
constexpr int kCompanies = 10;
constexpr int kCompany = 7; // companies 3 to 12
constexpr int kPage = TWFGridModel::DefaultPageSize;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (7, 'Firma', 'Firma', 1)"));
        // Every third document is in EUR; every seventh is settled in part, every eleventh whole.
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, Typ_Platnika, ID_Platnika, "
                   "Nazwa_Platnika, Nr_Rachunku_Platnika, Data, Kwota, Kwota_Wal, SYM_WALUTY, KURS, PRZELICZNIK_KURSU, "
                   "Tytulem, Numer, ID_TYPU, Ukryty, Pozostalo, PozostaloPr) select x, 3 + x % :f, 'K', x % 5000, "
                   "'Kontrahent ' || (x % 5000), '61109010140000071219812874', "
                   "(2021 + x / 7 % 5) || '-' || substr('0' || (1 + x / 3 % 12), -2) || '-' || "
                   "substr('0' || (1 + x % 28), -2), 1000 + x % 997, case when x % 3 = 0 then (1000 + x % 997) / 4 end, "
                   "case when x % 3 = 0 then 'EUR' else 'PLN' end, case when x % 3 = 0 then 4 end, "
                   "case when x % 3 = 0 then 1 end, 'FV/' || x, 'DF/' || x, case when x % 2 = 0 then 1 else 101 end, 0, "
                   "case when x % 7 = 0 then (1000 + x % 997) / 2 when x % 11 = 0 then 0 else 1000 + x % 997 end, "
                   "case when x % 7 = 0 then 50 when x % 11 = 0 then 0 else 100 end from n"),
               {{QStringLiteral("n"), kDocuments}, {QStringLiteral("f"), kCompanies}});
        c.Exec(QStringLiteral("analyze"));
        TAktualnaFirma::ID = kCompany;
        MiesiacAktualny = {3, 2025};
    });
    return p;
}

QAction* filterItem(TFDokumentFinansowyB& list, const QString& caption)
{
    for (QAction* action : list.AutoFilterMenu->actions())
        if (action->text() == caption) return action;
    return nullptr;
}

QTreeWidgetItem* childNamed(QTreeWidgetItem* parent, const QString& caption)
{
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        if (parent->child(i)->text(0) == caption) return parent->child(i);
        if (QTreeWidgetItem* found = childNamed(parent->child(i), caption)) return found;
    }
    return nullptr;
}

// The list as "Dokumenty finansowe" opens it, with "Waluta" EUR added under "Rozlicza częścią"
// in its tree and selected, as a user narrows it.
TFDokumentFinansowyB& list()
{
    program();
    static TFDokumentFinansowyB* window = [] {
        auto* w = new TFDokumentFinansowyB();
        // Made as the list window is made before it shows: its filter menu is filled then.
        w->PrepareBrowse(nullptr);
        w->DBGrid->Init();
        w->ProTree->setCurrentItem(w->AllNode());
        w->AutoFilterItemClick(filterItem(*w, QStringLiteral("Stan rozliczenia")));
        QTreeWidgetItem* partly = childNamed(w->AllNode(), QStringLiteral("Rozlicza częścią"));
        w->ProTree->setCurrentItem(partly);
        w->AutoFilterItemClick(filterItem(*w, QStringLiteral("Waluta")));
        QTreeWidgetItem* euro = childNamed(partly, QStringLiteral("EUR"));
        w->ProTree->clearSelection();
        w->ProTree->setCurrentItem(euro);
        w->ProTreeChange();
        return w;
    }();
    return *window;
}

int plainRows(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    q.prepare(sql);
    q.exec();
    int n = 0;
    const int columns = q.record().count();
    while (q.next()) {
        for (int i = 0; i < columns; ++i)
            benchmark::DoNotOptimize(q.value(i));
        ++n;
    }
    return n;
}

void FilteredFirstPage_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QString sql = QString::fromLatin1(TFDokumentFinansowyB::ListSql) +
                        QStringLiteral(" where ID_FIRMY in (7, -7) and UKRYTY = 0 and pozostalopr <> 100 and "
                                       "pozostalo <> 0 and SYM_WALUTY = 'EUR' order by data, "
                                       "ID_DOKUMENTU_FINANSOWEGO limit ") +
                        QString::number(kPage);
    for (auto _ : state)
        if (plainRows(db, sql) != kPage) state.SkipWithError("no first page");
}

void FilteredFirstPage_Program(benchmark::State& state)
{
    TFDokumentFinansowyB& l = list();
    for (auto _ : state) {
        l.DBGrid->RefreshIt();
        if (l.DBGrid->Model()->rowCount() != kPage) state.SkipWithError("no first page");
    }
}

} // namespace
} // namespace bench_fin_documents

int RunFinDocumentsBenchmarks(int argc, char** argv)
{
    using namespace bench_fin_documents;
    RegisterPair("FilteredFirstPage", FilteredFirstPage_Plain, FilteredFirstPage_Program, 1.5, benchmark::kMicrosecond,
                 1.0);
    return RunBenchmarks(argc, argv);
}
