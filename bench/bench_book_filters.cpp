// The filter tree of the list of entries over a company of 200,000 entries and 50,000 contractors:
// the list's first page under "Kolumna" = 10, under "Stan Rozliczenia" = "Przeterminowane", under
// one classification of a category and under one "Import dokumentów" of 500, and the fill of the contractor component of a saved tree
// (a node per contractor it keeps), each against plain SQL reading the same rows. Each pair prints
// its ratio.
#include <QAction>
#include <QDate>
#include <QMenu>
#include <QSqlDatabase>
#include <QtGlobal>
#include <QStringList>
#include <QTreeWidget>
#include <QVariant>
#include <QVariantList>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Globals.h"
#include "dormo/filters/EntryFilters.h"
#include "dormo/filters/FinancialDocumentFilters.h"
#include "dormo/ledger/ZapisKPVatB.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace bench_book_filters {
namespace {

// DORMO_BENCH_ENTRIES (a smaller number of entries, the contractors staying 50,000) is for
// counting instructions of the contractor fill only, which reads no entry: under callgrind the
// set-up of 200,000 entries takes most of the run.
const int kEntries = BenchEntries(200000);
constexpr int kContractors = 50000;
constexpr int kCompany = 7;
constexpr int kImports = 500;
constexpr int kImport = 250;
constexpr int kPage = TWFGridModel::DefaultPageSize;

const QString kPlainCondition =
    QStringLiteral("kp_zapis.id_firmy_abs = 7 and coalesce(Kolumna, 0) <> 0 and RodzajDzial between 100 and 199");

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (7, 'Firma', 'Firma', 1)"));
        for (int year = 2022; year <= 2026; ++year)
            c.Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) values (7, :r, 1)"),
                   {{QStringLiteral("r"), year}});
        c.Exec(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                              "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA) select x, 7, "
                              "'K' || x, 'Kontrahent ' || substr('00000' || x, -5) from n"),
               {{QStringLiteral("n"), kContractors}});
        // Purchases in columns 10 and 13 and sales in 7; every third in euro; every seventh unpaid,
        // half of those overdue; every tenth classified.
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, NR_ZAPISU_KSIEGI, "
                   "KOLUMNA, kolumna2, KIERUNEK, SYM_WALUTY, NR_DOKUMENTU, KWOTA_ZAPISU, Pozostalo, Pozostalo_WAL, "
                   "Data_Platnosci, nie_rozliczaj, ID_KONTRAHENTA, Typ_Kontrahenta, STATUS) select x, 7, 7, 100, "
                   "(2022 + x % 5) || '-' || substr('0' || (1 + x / 7 % 12), -2) || '-' || "
                   "substr('0' || (1 + x / 3 % 28), -2), x, case x % 3 when 0 then 7 when 1 then 10 else 13 end, "
                   "case when x % 11 = 0 then 10 else null end, case x % 3 when 0 then 1 else 2 end, "
                   "case when x % 3 = 0 then 'EUR' else 'PLN' end, 'FV/' || x, (x % 1000) + 0.25, "
                   "case when x % 7 = 0 then 10 else 0 end, case when x % 7 = 0 then 5 else 0 end, "
                   "case when x % 14 = 0 then '2020-01-01' else '2099-01-01' end, 0, 1 + x % :k, 'k', 0 from n"),
               {{QStringLiteral("n"), kEntries}, {QStringLiteral("k"), kContractors}});
        // The entries come from 500 imports, one every hour from 1 January 2026.
        c.Exec(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                              "insert into KP_IMPORT_INFORMACJA_O_TRANSAKCJI (ID_TRANSAKCJI, ID_FIRMY, DATA_IMPORTU, OPIS) "
                              "select x, 7, '2026-01-' || substr('0' || (1 + x / 24), -2) || ' ' || "
                              "substr('0' || (x % 24), -2) || ':00:00', 'Import ' || x from n"),
               {{QStringLiteral("n"), kImports}});
        c.Exec(QStringLiteral("update KP_ZAPIS set ID_TRANSAKCJI = 1 + ID % :n"), {{QStringLiteral("n"), kImports}});
        c.Exec(QStringLiteral("insert into KP_GRUPA_KLASYFIKACJI (ID, NAZWA, ID_FIRMY, AKTYWNA) values (1, 'Projekty', 7, 1)"));
        c.Exec(QStringLiteral("insert into KP_klasyfikacja (ID, ID_KORZENIA, ID_GRUPY_KLASYFIKACJI, NAZWA) values "
                              "(1, 0, 1, 'Alfa'), (2, 0, 1, 'Beta')"));
        c.Exec(QStringLiteral("insert into KP_Klasyfikacja_Zapisu (ID, ID_KLASYFIKACJI) select ID, 1 + ID / 10 % 2 "
                              "from KP_ZAPIS where ID % 10 = 0"));
        c.Exec(QStringLiteral("analyze"));
        TAktualnaFirma::ID = kCompany;
        TAktualnaFirma::IdRodzaju = 1;
        MiesiacAktualny = {3, 2026};
    });
    return p;
}

// Not inlined, so that a count of instructions can leave its one-off set-up out by its name.
[[gnu::noinline]] TFZapisKPVatB& list()
{
    program();
    static TFZapisKPVatB* window = [] {
        auto* w = new TFZapisKPVatB();
        w->resize(1000, 600);
        w->show(); // its filter menu is made as it shows
        w->DBGrid->Init();
        return w;
    }();
    return *window;
}

QString plainPage(const QString& condition)
{
    return list().BrowseDataSet->SqlSource + QStringLiteral(" where ") + kPlainCondition + QStringLiteral(" and ") +
           condition + QStringLiteral(" order by data_zapisu, id limit ") + QString::number(kPage);
}

// The list's first page with the node selected, as the tree shows it; the tree is emptied after.
void MeasurePage(benchmark::State& state, QTreeWidgetItem* item)
{
    TFZapisKPVatB& l = list();
    if (!item) {
        state.SkipWithError("no node");
        return;
    }
    l.ProTree->clearSelection();
    l.ProTree->setCurrentItem(item);
    l.ProTreeChange();
    for (auto _ : state) {
        l.DBGrid->RefreshIt();
        if (l.DBGrid->Model()->rowCount() == 0)
            state.SkipWithError("nothing listed");
    }
    qDeleteAll(l.AllNode()->takeChildren());
    l.ProTree->setCurrentItem(l.AllNode());
    l.ProTreeChange();
}

void ProgramPage(benchmark::State& state, const QString& filter, const QString& node)
{
    MeasurePage(state, GroupedTreeNode(list(), filter, node));
}

void Column_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            PlainRows(db, plainPage(QStringLiteral("10 in (kolumna, kolumna2, kolumna3, kolumna4, kolumna5)"))));
}

void Column_Program(benchmark::State& state)
{
    ProgramPage(state, QStringLiteral("Kolumna"), QStringLiteral("12 - zakup towarów"));
}

void Overdue_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRows(
            db, plainPage(QStringLiteral("(case when coalesce(SYM_WALUTY, 'PLN') = 'PLN' then coalesce(Pozostalo,0) "
                                         "else coalesce(Pozostalo_wal,0) end) <> 0 and Data_Platnosci < '") +
                          today + QStringLiteral("' and Nie_rozliczaj=0"))));
}

void Overdue_Program(benchmark::State& state)
{
    ProgramPage(state, QStringLiteral("Stan Rozliczenia"), QStringLiteral("Przeterminowane"));
}

void Category_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            PlainRows(db, plainPage(QStringLiteral("id in (select id from kp_klasyfikacja_zapisu where id_klasyfikacji = 1)"))));
}

void Category_Program(benchmark::State& state)
{
    TFZapisKPVatB& l = list();
    QAction* category = nullptr;
    for (QAction* action : l.AutoFilterMenu->actions())
        if (action->text() == QStringLiteral("Kategoria") && action->menu() && !action->menu()->actions().isEmpty())
            category = action->menu()->actions().first();
    if (!category) {
        state.SkipWithError("no category");
        return;
    }
    l.ProTree->setCurrentItem(l.AllNode());
    l.AutoFilterItemClick(category);
    QTreeWidgetItem* alfa = nullptr;
    for (QTreeWidgetItem* item : l.ProTree->findItems(QStringLiteral("Alfa"), Qt::MatchExactly | Qt::MatchRecursive))
        alfa = item;
    MeasurePage(state, alfa);
}

void Import_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRows(db, plainPage(QStringLiteral("ID_TRANSAKCJI = %1").arg(kImport))));
}

void Import_Program(benchmark::State& state)
{
    // Import 250 was made on 11 January at 10:00.
    ProgramPage(state, QStringLiteral("Import dokumentów"),
                TFCImportTransakcja::ImportCaption(QStringLiteral("2026-01-11 10:00:00"), QStringLiteral("Import 250")));
}

// The contractors a saved tree keeps under its contractor node: every thousandth of the company's
// 50,000, spread over the alphabet. The node lists these; any other is reached through the
// contractors list.
constexpr int kKeptEvery = 1000;

QList<int> keptContractors()
{
    QList<int> kept;
    for (int id = kKeptEvery; id <= kContractors; id += kKeptEvery)
        kept.append(id);
    return kept;
}

// The list's window is made here too (untimed, before the loop), so a count of instructions
// leaves out the same set-up on both sides: bench/count-instructions build/bench/bench_bookfilters
// ContractorFill 'bench_book_filters::(anonymous namespace)::list()'.
void ContractorFill_Plain(benchmark::State& state)
{
    list();
    QSqlDatabase db = PlainDatabase(program());
    QVariantList values{kCompany};
    QStringList marks;
    for (const int id : keptContractors()) {
        values.append(id);
        marks.append(QStringLiteral("?"));
    }
    const QString sql = QStringLiteral("select id_kontrahenta, nazwa_pelna from kontrahent where id_firmy = ? and "
                                       "id_kontrahenta in (") +
                        marks.join(QStringLiteral(", ")) + QStringLiteral(") order by nazwa_pelna, id_kontrahenta");
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRows(db, sql, values));
}

void ContractorFill_Program(benchmark::State& state)
{
    TFZapisKPVatB& l = list();
    TFilterComponent* contractor = l.FindFilterComponent(103);
    if (!contractor) {
        state.SkipWithError("no contractor component");
        return;
    }
    const QList<int> kept = keptContractors();
    for (auto _ : state) {
        TFilterNode* head = contractor->AddFlaggedValueNode(l.AllNode(), contractor->Caption, 0);
        contractor->FillSavedTree(&l, head, 0, kept);
        if (head->childCount() != kept.size() + 1)
            state.SkipWithError("not every kept contractor");
        PauseMeasuring(state);
        delete head;
        ResumeMeasuring(state);
    }
}

} // namespace
} // namespace bench_book_filters

int RunBookFiltersBenchmarks(int argc, char** argv)
{
    using namespace bench_book_filters;
    RegisterPair("Column", Column_Plain, Column_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("Overdue", Overdue_Plain, Overdue_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("Category", Category_Plain, Category_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("Import", Import_Plain, Import_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("ContractorFill", ContractorFill_Plain, ContractorFill_Program, 1.5, benchmark::kMicrosecond, 1.0);
    return RunBenchmarks(argc, argv);
}
