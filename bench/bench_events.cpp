// The business events of every company given to the user (kind 134, "Narzędzia zmian grupowych")
// over 500 companies of 200 events each (100,000 rows, a fifth of them at 23 %): the list in
// description order narrowed to "Stawki VAT" = "23 %" in its tree, first page of 200 rows,
// against plain SQL reading the same rows with the same access condition. The pair prints its
// ratio; the goal is 1.5x.
#include <QSqlDatabase>
#include <QTreeWidgetItem>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Globals.h"
#include "dormo/events/ZdarzenieToolsB.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace bench_events {
namespace {

constexpr int kCompanies = 500;
constexpr int kEvents = 100000;
constexpr int kUser = 1000001;
constexpr int kPage = TWFGridModel::DefaultPageSize;

TFZdarzenieToolsB* makeList();
TFZdarzenieToolsB*& listWindow()
{
    static TFZdarzenieToolsB* window = nullptr;
    return window;
}

// The database filled once, and the list window made once on it: both are the one-off set-up.
BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        TAktualnyUzytkownik::ID = kUser;
        TAktualnyUzytkownik::Nazwa = QStringLiteral("Księgowa");
        TAktualnyUzytkownik::Grupa1 = false;
        const QString numbers =
            QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) ");
        c.Exec(numbers + QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO, Platnik_VAT, "
                                        "KP_Aktywna) select x, printf('Firma %03d', x), printf('Firma %03d', x), 1, "
                                        "1, 1 from n"),
               {{QStringLiteral("n"), kCompanies}});
        // The user was given every company but the last ten.
        c.Exec(numbers + QStringLiteral("insert into KP_TB_DOSTEPU (IDUzytkownika, IDObiektu, TypObiektu) select "
                                        ":user, x, 3 from n"),
               {{QStringLiteral("n"), kCompanies - 10}, {QStringLiteral("user"), kUser}});
        c.Exec(numbers + QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, NAZWA, ID_FIRMY) select x, "
                                        "'Kontrahent ' || x, x from n"),
               {{QStringLiteral("n"), kCompanies}});
        // Descriptions in no order of the ids; rates turning over 23, 8, 5, ZW and 0.
        c.Exec(numbers + QStringLiteral("insert into KP_ZDARZENIE_GOSPODARCZE (ID, ID_FIRMY, OPIS, KOLUMNA, "
                                        "STAWKA_VAT, KOREKTA, typ_VAT, id_kontrahenta) select x, 1 + x % :f, "
                                        "printf('Zdarzenie %06d', (x * 7919) % :n), 10 + x % 5, "
                                        "case x % 5 when 0 then '23' when 1 then '8' when 2 then '5' when 3 then "
                                        "'ZW' else '0' end, 0, 1, case when x % 3 = 0 then 1 + x % :f end from n"),
               {{QStringLiteral("n"), kEvents}, {QStringLiteral("f"), kCompanies}});
        c.Exec(QStringLiteral("analyze"));
        c.Exec(QStringLiteral("pragma wal_checkpoint(truncate)"));
    });
    static TFZdarzenieToolsB* const window = makeList();
    listWindow() = window;
    return p;
}

// The list as its menu command opens it, narrowed in its tree as a user narrows it.
TFZdarzenieToolsB* makeList()
{
    auto* w = new TFZdarzenieToolsB();
    w->PrepareBrowse(nullptr);
    w->DBGrid->Init();
    QTreeWidgetItem* rate = GroupedTreeNode(*w, QStringLiteral("Stawki VAT"), QStringLiteral("23 %"));
    if (!rate)
        qFatal("no rate 23 %% in the tree");
    w->ProTree->clearSelection();
    w->ProTree->setCurrentItem(rate);
    w->ProTreeChange();
    return w;
}

TFZdarzenieToolsB& list()
{
    program();
    return *listWindow();
}

void RateFirstPage_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QString sql = QStringLiteral(
        "select Z.ID, Z.ID_FIRMY, F.NAZWA NAZWA_FIRMY, K.NAZWA NAZWA_KONTRAHENTA, Z.OPIS, Z.STAWKA_VAT, Z.KOLUMNA, "
        "Z.KOREKTA, Z.ID_KONTRAHENTA, Z.ID_FIRMY ID_Udzialowca, 1 UdzialowiecFirma, Z.typ_VAT TYP_VAT "
        "from KP_ZDARZENIE_GOSPODARCZE Z left join KONTRAHENT K on Z.ID_KONTRAHENTA = K.ID_KONTRAHENTA "
        "left join FIRMA F on Z.ID_FIRMY = F.ID_FIRMY "
        "where exists (select 1 from KP_TB_DOSTEPU D where D.IDUzytkownika = ? and D.TypObiektu = 3 and "
        "D.IDObiektu = Z.ID_FIRMY) and Z.STAWKA_VAT = ? order by Z.OPIS, Z.ID limit ") +
        QString::number(kPage);
    for (auto _ : state)
        if (PlainRows(db, sql, {kUser, QStringLiteral("23")}) != kPage)
            state.SkipWithError("no first page");
}

void RateFirstPage_Program(benchmark::State& state)
{
    TFZdarzenieToolsB& l = list();
    for (auto _ : state) {
        l.DBGrid->RefreshIt();
        if (l.DBGrid->Model()->rowCount() != kPage)
            state.SkipWithError("no first page");
    }
    // The page measured is the narrowed one.
    for (int row = 0; row < l.DBGrid->Model()->rowCount(); ++row)
        if (l.DBGrid->Model()->Value(row, QStringLiteral("STAWKA_VAT")).toString() != u"23") {
            state.SkipWithError("a row of another rate listed");
            return;
        }
}

} // namespace
} // namespace bench_events

int RunEventsBenchmarks(int argc, char** argv)
{
    using namespace bench_events;
    RegisterPair("RateFirstPage", RateFirstPage_Plain, RateFirstPage_Program, 1.5, benchmark::kMicrosecond, 1.0);
    return RunBenchmarks(argc, argv);
}
