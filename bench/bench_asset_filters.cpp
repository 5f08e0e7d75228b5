// The filter trees of the fixed assets, the equipment and the civil-law contracts over a company
// of 20,000 assets (2,000 classifications), 50,000 items of equipment and 2,000 contracts with
// 50,000 bills: the assets' first page under "Status" "Aktywny" with one classification below it,
// the equipment's first page under "W użyciu " "w aktualnym miesiącu", the contracts' first page
// under "Umowy z rachunkami w okresie" "Aktualny rok", and the classification node added from the
// menu, each against plain SQL reading the same rows. Before its loop each program side checks
// that its page holds exactly the rows of the plain statement. Each pair prints its ratio.
#include <QAction>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTreeWidget>
#include <QVariant>
#include <QVariantList>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/assets/SrodekTrwalyB.h"
#include "dormo/assets/WyposazenieB.h"
#include "dormo/contracts/UmowaB.h"
#include "dormo/core/Globals.h"
#include "dormo/filters/AssetFilters.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace bench_asset_filters {
namespace {

constexpr int kCompany = 7;
constexpr int kAssets = 20000;
constexpr int kClassifications = 2000;
constexpr int kEquipment = 50000;
constexpr int kContracts = 2000;
constexpr int kBills = 50000;
constexpr int kEmployees = 500;
constexpr int kPage = TWFGridModel::DefaultPageSize;
// The classification chosen below "Aktywny": every hundredth asset has it, a third of them active.
const QString kCode = QStringLiteral("Z7");
// The accounting month: March 2026.
const QDate kMonth(2026, 3, 1);

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (7, 'Firma', 'Firma', 1)"));
        for (int year = 2020; year <= 2026; ++year)
            c.Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) values (7, :r, 1)"),
                   {{QStringLiteral("r"), year}});
        // The classifications the program ships, then codes Z1, Z2, … up to 2,000 rows.
        const int shipped = c.Scalar(QStringLiteral("select count(*) from kp_krst")).toInt();
        c.Exec(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                              "insert into kp_krst (id, kod, nazwa_krst, stawka) select 100000 + x, 'Z' || x, "
                              "'Klasyfikacja ' || x, 10 from n"),
               {{QStringLiteral("n"), qMax(kClassifications - shipped, 100)}});
        c.Exec(QStringLiteral("insert into kp_st_miejsce (id, id_firmy, nazwa_miejsca) values (1, 7, 'Magazyn'), "
                              "(2, 7, 'Biuro'), (3, 7, 'Hala')"));
        // Assets: status 1, 2, 3 in turn, kind 2 every fifth, classification Z1 … Z100 in turn;
        // each accepted with one operation and written off with another.
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, NR_INWENTARZOWY, LICZBA_PORZADKOWA, RODZAJ, "
                   "STATUS, KOD_KST, ID_MIEJSCA, DATA_NABYCIA, DATA_PRZYJECIA, RodzajDokNabycia, WARTOSC_PRZYJECIA, "
                   "DATA_WYKRESLENIA, PRZYCZYNA_WYKRESLENIA) select x, 7, 'Środek ' || substr('00000' || x, -5), "
                   "'INW/' || x, x, case when x % 5 = 0 then 2 else 1 end, 1 + x % 3, 'Z' || (1 + x % 100), "
                   "1 + x % 3, '2024-01-15', '2024-02-01', 'F', 1000 + x % 5000, "
                   "case when x % 3 = 2 then '2025-06-30' else '1899-12-30' end, "
                   "case when x % 3 = 2 then 'S' else null end from n"),
               {{QStringLiteral("n"), kAssets}});
        c.Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID, ID_SRODKA, DATA_OPERACJI, RODZAJ, WARTOSC_OPERACJI) "
                              "select 2 * ID - 1, ID, '2024-02-01', 1, WARTOSC_PRZYJECIA from KP_SRODEK_TRWALY"));
        c.Exec(QStringLiteral("insert into KP_ST_OPERACJA (ID, ID_SRODKA, DATA_OPERACJI, RODZAJ, WARTOSC_OPERACJI) "
                              "select 2 * ID, ID, '2025-12-31', 3, -100 from KP_SRODEK_TRWALY"));
        // Equipment acquired over 2020 to 2026 (a day in turn), every fourth item liquidated a
        // year later.
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_WYPOSAZENIE (ID, ID_FIRMY, DATA_NABYCIA, NAZWA, CENA, DATA_LIKWIDACJI, "
                   "NUMER_RACHUNKU, UZYTKOWNIK) select x, 7, date('2020-01-01', '+' || (x % 2400) || ' days'), "
                   "'Wyposażenie ' || x, 100 + x % 900, case when x % 4 = 0 then date('2021-01-01', '+' || "
                   "(x % 2400) || ' days') else null end, 'R/' || x, 'Jan' from n"),
               {{QStringLiteral("n"), kEquipment}});
        // Contracts of 500 contractors, each contract's 25 bills in one year, 2022 to 2026 in turn.
        c.Exec(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                              "insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1) select x, 7, "
                              "'Zleceniobiorca ' || x, 'Jan' from n"),
               {{QStringLiteral("n"), kEmployees}});
        c.Exec(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                              "insert into KP_UMOWA (ID, ID_FIRMY, ID_PRACOWNIKA, NUMER, DATA_UMOWY, RODZAJ_UMOWY, "
                              "KWOTA) select x, 7, 1 + x % :e, 'U/' || substr('0000' || x, -4), "
                              "(2022 + x % 5) || '-01-02', 1 + x % 2, 1000 from n"),
               {{QStringLiteral("n"), kContracts}, {QStringLiteral("e"), kEmployees}});
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, RACHUNEK_NUMER, "
                   "RACHUNEK_DATA, BRUTTO, NALEZNOSC, ZALICZKA_NA_PODATEK) select x, 1 + (1 + x % :u) % :e, 1 + x % :u, "
                   "2, 'R/' || x, (2022 + (1 + x % :u) % 5) || '-' || substr('0' || (1 + x / :u % 12), -2) || '-15', "
                   "500, 400, 50 from n"),
               {{QStringLiteral("n"), kBills}, {QStringLiteral("u"), kContracts}, {QStringLiteral("e"), kEmployees}});
        c.Exec(QStringLiteral("analyze"));
        TAktualnaFirma::ID = kCompany;
        TAktualnaFirma::IdRodzaju = 1;
        MiesiacAktualny = {3, 2026};
        DataMiesiacaAktualnego = TDateTime(kMonth);
    });
    return p;
}

// A list window as its command opens it, the current year's narrowing off, its first page read.
template <class List> List& openList()
{
    program();
    auto* w = new List();
    w->resize(1000, 600);
    w->show(); // its filter menu is made as it shows
    w->BRokFiltruj->setChecked(false);
    w->RefreshBrowser();
    w->DBGrid->Init();
    return *w;
}

// Not inlined, so that a count of instructions can leave the one-off set-up out by its name.
[[gnu::noinline]] TFSrodekTrwalyB& assets()
{
    static TFSrodekTrwalyB& window = openList<TFSrodekTrwalyB>();
    return window;
}

[[gnu::noinline]] TFWyposazenieB& equipment()
{
    static TFWyposazenieB& window = openList<TFWyposazenieB>();
    return window;
}

[[gnu::noinline]] TFUmowaB& contracts()
{
    static TFUmowaB& window = openList<TFUmowaB>();
    return window;
}

// The plain statements: the first page of each list's own statement with the filter's condition
// written out and its values bound in order.
QString plainPage(const QString& source, const char* condition, const char* order)
{
    return QStringLiteral("select * from (") + source + QStringLiteral(" where ") + QLatin1String(condition) +
           QStringLiteral(") q order by ") + QLatin1String(order) + QStringLiteral(", ID limit ") + QString::number(kPage);
}

QString assetsPlainSql()
{
    QString source = QString::fromLatin1(TFSrodekTrwalyB::ListSource());
    source.replace(QStringLiteral(":stDo"), QStringLiteral("?"));
    return plainPage(source, "ID_FIRMY = ? and status = ? and kod_kst = ?", "Nazwa");
}

QVariantList assetsPlainValues()
{
    const QString end = kMonth.addMonths(1).toString(Qt::ISODate);
    QVariantList values;
    for (int i = QString::fromLatin1(TFSrodekTrwalyB::ListSource()).count(QStringLiteral(":stDo")); i > 0; --i)
        values << end;
    return values << kCompany << 1 << kCode;
}

QString equipmentPlainSql()
{
    return plainPage(QLatin1String(TFWyposazenieB::ListSource),
                     "ID_FIRMY = ? and (data_nabycia is null or data_nabycia < ?) and (data_likwidacji is null or "
                     "data_likwidacji >= ?)",
                     "Data_Nabycia");
}

QVariantList equipmentPlainValues()
{
    return {kCompany, kMonth.addMonths(1).toString(Qt::ISODate), kMonth.toString(Qt::ISODate)};
}

QString contractsPlainSql()
{
    return plainPage(QLatin1String(TFUmowaB::ListSql),
                     "ID_FIRMY = ? and ID in (select ID_UMOWY from KP_V_RACHUNKI_UMOWY_Z where RACHUNEK_DATA >= ? and "
                     "RACHUNEK_DATA < ?)",
                     "Numer");
}

QVariantList contractsPlainValues()
{
    return {kCompany, QStringLiteral("2026-01-01"), QStringLiteral("2027-01-01")};
}

// The first column of every row of the plain statement.
QList<QVariant> plainKeys(const QString& sql, const QVariantList& values)
{
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery& q = PlainStatement(db, sql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec()) qFatal("plain statement failed");
    QList<QVariant> keys;
    while (q.next())
        keys << q.value(0);
    q.finish();
    return keys;
}

void MeasurePlain(benchmark::State& state, const QString& sql, const QVariantList& values)
{
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery& q = PlainStatement(db, sql);
    const CountedLoop counted;
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRows(q, values));
}

// The list's first page with the node selected, as the tree shows it, once checked against the
// plain statement's rows; the tree is emptied after.
void MeasurePage(benchmark::State& state, TFBrowserTree& list, QTreeWidgetItem* item, const QString& plainSql,
                 const QVariantList& plainValues)
{
    if (!item) {
        state.SkipWithError("no node");
        return;
    }
    list.ProTree->clearSelection();
    list.ProTree->setCurrentItem(item);
    list.ProTreeChange();
    QList<QVariant> shown;
    for (int row = 0; row < list.DBGrid->Model()->rowCount(); ++row)
        shown << list.DBGrid->Model()->Key(row);
    const QList<QVariant> expected = plainKeys(plainSql, plainValues);
    if (shown.isEmpty() || shown.size() != expected.size()) {
        state.SkipWithError("the page and the plain statement differ");
    } else {
        for (int i = 0; i < shown.size(); ++i)
            if (shown[i].toInt() != expected[i].toInt()) {
                state.SkipWithError("the page and the plain statement differ");
                break;
            }
    }
    {
        const CountedLoop counted;
        for (auto _ : state)
            list.DBGrid->RefreshIt();
    }
    qDeleteAll(list.AllNode()->takeChildren());
    list.ProTree->setCurrentItem(list.AllNode());
    list.ProTreeChange();
}

void ActiveClass_Plain(benchmark::State& state)
{
    MeasurePlain(state, assetsPlainSql(), assetsPlainValues());
}

void ActiveClass_Program(benchmark::State& state)
{
    TFSrodekTrwalyB& list = assets();
    // "Aktywny" of "Status", then "Klasyfikacje ŚT" added below it and one code chosen there.
    QTreeWidgetItem* active = GroupedTreeNode(list, QStringLiteral("Status"), QStringLiteral("Aktywny"));
    QTreeWidgetItem* code = nullptr;
    if (active) {
        list.ProTree->setCurrentItem(active);
        for (QAction* action : list.AutoFilterMenu->actions())
            if (action->text() == QStringLiteral("Klasyfikacje ŚT")) list.AutoFilterItemClick(action);
        for (QTreeWidgetItem* item : list.ProTree->findItems(kCode + QStringLiteral(". Klasyfikacja 7"),
                                                             Qt::MatchExactly | Qt::MatchRecursive))
            code = item;
    }
    MeasurePage(state, list, code, assetsPlainSql(), assetsPlainValues());
}

void InUse_Plain(benchmark::State& state)
{
    MeasurePlain(state, equipmentPlainSql(), equipmentPlainValues());
}

void InUse_Program(benchmark::State& state)
{
    TFWyposazenieB& list = equipment();
    MeasurePage(state, list, GroupedTreeNode(list, QStringLiteral("W użyciu "), QStringLiteral("w aktualnym miesiącu")),
                equipmentPlainSql(), equipmentPlainValues());
}

void BilledContracts_Plain(benchmark::State& state)
{
    MeasurePlain(state, contractsPlainSql(), contractsPlainValues());
}

void BilledContracts_Program(benchmark::State& state)
{
    TFUmowaB& list = contracts();
    MeasurePage(state, list,
                GroupedTreeNode(list, QStringLiteral("Umowy z rachunkami w okresie"), QStringLiteral("Aktualny rok")),
                contractsPlainSql(), contractsPlainValues());
}

// The classification node as its menu command adds it under "Wszystko": every classification
// read, a node made for each, the node opened and the nodes' images brought up to date.
void ClassFill_Plain(benchmark::State& state)
{
    assets();
    MeasurePlain(state, QStringLiteral("select id, kod, nazwa_krst from KP_krst order by kod"), {});
}

void ClassFill_Program(benchmark::State& state)
{
    TFSrodekTrwalyB& list = assets();
    TFilterComponent* classification = list.FindFilterComponent(104);
    if (!classification) {
        state.SkipWithError("no classification component");
        return;
    }
    const int rows = plainKeys(QStringLiteral("select id, kod, nazwa_krst from KP_krst order by kod"), {}).size();
    QAction* command = nullptr;
    for (QAction* action : list.AutoFilterMenu->actions())
        if (action->text() == classification->Caption) command = action;
    if (!command) {
        state.SkipWithError("no menu item of the classifications");
        return;
    }
    list.ProTree->clearSelection();
    list.ProTree->setCurrentItem(list.AllNode());
    const CountedLoop counted;
    for (auto _ : state) {
        list.AutoFilterItemClick(command);
        QTreeWidgetItem* head = list.AllNode()->child(list.AllNode()->childCount() - 1);
        if (head->childCount() != rows + 1) state.SkipWithError("not every classification");
        PauseMeasuring(state);
        delete head;
        ResumeMeasuring(state);
    }
}

} // namespace
} // namespace bench_asset_filters

int RunAssetFiltersBenchmarks(int argc, char** argv)
{
    using namespace bench_asset_filters;
    RegisterPair("ActiveClass", ActiveClass_Plain, ActiveClass_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("InUse", InUse_Plain, InUse_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("BilledContracts", BilledContracts_Plain, BilledContracts_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("ClassFill", ClassFill_Plain, ClassFill_Program, 1.5, benchmark::kMicrosecond, 1.0);
    return RunBenchmarks(argc, argv);
}
