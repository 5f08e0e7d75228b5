// The partners list (kind 1) of an office with 20,000 partners (a tenth of them co-workers) and
// 200 users, each partner given to a tenth of the users (400,000 access rows), each with a
// taxation row of 2025: the list sorted by surname for a user who is not the administrator, its
// first page and Ctrl+End, against plain SQL with the same access join reading the same pages.
// Each pair prints its ratio; the goal is 1.5x.
#include <QApplication>
#include <QKeyEvent>
#include <QSqlDatabase>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Globals.h"
#include "dormo/partners/UdzialowiecB.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace bench_partners {
namespace {

constexpr int kPartners = 20000;
constexpr int kUsers = 200;
constexpr int kUser = 7;
constexpr int kPage = TWFGridModel::DefaultPageSize;

TFUdzialowiecB* makeList();
TFUdzialowiecB*& listWindow()
{
    static TFUdzialowiecB* window = nullptr;
    return window;
}

// The database filled once, and the list window made once on it: both are the one-off set-up.
BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        TAktualnyUzytkownik::ID = kUser;
        TAktualnyUzytkownik::Nazwa = QStringLiteral("Księgowa 7");
        TAktualnyUzytkownik::Grupa1 = false;
        const QString numbers =
            QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) ");
        c.Exec(numbers + QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA, NAZWISKO, IMIE) select x + 1, "
                                        "'Uzytkownik ' || x, 'Nazwisko ' || x, 'Anna' from n"),
               {{QStringLiteral("n"), kUsers}});
        // Surnames in no order of the ids; every tenth partner a co-worker of the one before.
        c.Exec(numbers + QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1, PESEL, NIP, "
                                        "MIESIAC_AKTUALNY, ID_SZEFA) select x, printf('Kowalski %05d', (x * 7919) % "
                                        ":n), 'Jan', printf('%011d', x), printf('%010d', x), '2025-03-01', case "
                                        "when x % 10 = 0 then x - 1 else 0 end from n"),
               {{QStringLiteral("n"), kPartners}});
        c.Exec(numbers + QStringLiteral("insert into KP_HISTORIA_UDZIALOWCA (ID, IDUdzialowca, Rok, "
                                        "Sposob_rozliczania_podatku, liniowy_PD) select x, x, 2025, 1 + x % 2, x % 3 "
                                        "= 0 from n"),
               {{QStringLiteral("n"), kPartners}});
        c.Exec(numbers + QStringLiteral(", u(y) as (select 2 union all select y + 1 from u where y < :u + 1) "
                                        "insert into KP_TB_DOSTEPU (IDUzytkownika, IDObiektu, TypObiektu) select y, x, "
                                        "1 from n, u where (x + y) % 10 = 0"),
               {{QStringLiteral("n"), kPartners}, {QStringLiteral("u"), kUsers}});
        c.Exec(QStringLiteral("analyze"));
        c.Exec(QStringLiteral("pragma wal_checkpoint(truncate)"));
    });
    static TFUdzialowiecB* const window = makeList();
    listWindow() = window;
    return p;
}

TFUdzialowiecB* makeList()
{
    auto* w = new TFUdzialowiecB();
    w->PrepareBrowse(nullptr);
    w->DBGrid->Init();
    w->resize(800, 600);
    return w;
}

TFUdzialowiecB& list()
{
    program();
    return *listWindow();
}

void pressOn(QWidget* widget, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &event);
}

// The columns the list reads, with the partners given to the user, as a hand-written statement.
QString plainSql(const QString& order)
{
    return QStringLiteral(
               "select U.ID, U.NAZWISKO, U.IMIE_1, U.IMIE_2, U.IMIE_OJCA, U.IMIE_MATKI, U.DATA_URODZENIA, "
               "U.MIEJSCE_URODZENIA, trim(U.PESEL), U.NIP, U.MIESIAC_AKTUALNY, U.HISTORIA, U.ID_SZEFA, U.UWAGI, "
               "trim(coalesce(UZ.NAZWISKO, '') || ' ' || coalesce(UZ.IMIE, '')), "
               "(select case when H.Sposob_rozliczania_podatku = 2 then 'Ryczałt' when H.liniowy_PD = 1 then "
               "'Podatek liniowy' else 'Skala podatkowa' end from KP_HISTORIA_UDZIALOWCA H where H.IDUdzialowca = "
               "U.ID and H.Rok <= 2025 order by H.Rok desc limit 1) "
               "from KP_UDZIALOWIEC U "
               "left join KP_ODPOWIEDZIALNOSC ODP on -ODP.IDFirmy = U.ID and ODP.Zakres = 5 "
               "left join KP_UZYTKOWNIK UZ on UZ.ID = ODP.IDPracownika "
               "where U.ID in (select A.IDObiektu from KP_TB_DOSTEPU A where A.IDUzytkownika = ? and "
               "A.TypObiektu = 1) and U.ID_SZEFA = 0 order by ") +
           order + QStringLiteral(" limit ") + QString::number(kPage);
}

void FirstPage_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QString sql = plainSql(QStringLiteral("U.NAZWISKO, U.ID"));
    for (auto _ : state)
        if (PlainRows(db, sql, {kUser}) != kPage)
            state.SkipWithError("no first page");
}

void FirstPage_Program(benchmark::State& state)
{
    TFUdzialowiecB& l = list();
    for (auto _ : state) {
        l.DBGrid->RefreshIt();
        if (l.DBGrid->Model()->rowCount() != kPage)
            state.SkipWithError("no first page");
    }
}

void LastPage_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    const QString sql = plainSql(QStringLiteral("U.NAZWISKO desc, U.ID desc"));
    for (auto _ : state)
        if (PlainRows(db, sql, {kUser}) != kPage)
            state.SkipWithError("no last page");
}

// Ctrl+End in the open list; Ctrl+Home between the presses is not counted.
void LastPage_Program(benchmark::State& state)
{
    TFUdzialowiecB& l = list();
    TWFDBGrid* grid = l.DBGrid;
    for (auto _ : state) {
        PauseMeasuring(state);
        pressOn(grid, Qt::Key_Home, Qt::ControlModifier);
        ResumeMeasuring(state);
        pressOn(grid, Qt::Key_End, Qt::ControlModifier);
    }
    if (grid->CurrentRow() != grid->Model()->rowCount() - 1 || grid->Model()->rowCount() < kPage)
        state.SkipWithError("not on the last row");
}

} // namespace
} // namespace bench_partners

int RunPartnersBenchmarks(int argc, char** argv)
{
    using namespace bench_partners;
    RegisterPair("FirstPage", FirstPage_Plain, FirstPage_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("LastPage", LastPage_Plain, LastPage_Program, 1.5, benchmark::kMicrosecond, 1.0);
    return RunBenchmarks(argc, argv);
}
