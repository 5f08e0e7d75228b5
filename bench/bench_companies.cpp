// The companies list over 3,000 companies (each with a signer of its e-declarations, a partner
// holding all shares and twenty years of record kinds) as a user meets it: the list opened and
// filtered by "Typ ewidencji" = "Ryczałt [RC]" in its filter tree, against a hand-written join of
// plain Qt giving the same first 200 rows into a bare table view. The pairs print their ratio
// and goal:
//   RyczaltFirst200  the list opened, the filter added and chosen, the first page painted; goal 1.3x;
//   RyczaltQuery     the statements alone: the list's reading of its first filtered page against
//                    the hand-written join; goal 1.3x.
// The plain side is plain Qt SQL on SQLite's defaults (its page cache of 2,000 KiB among them);
// the program reads through its own connections, whose larger page cache is a setting of the
// program, not of this benchmark.
// Instructions, without the one-off work of either side:
//   DORMO_BENCH_ITERATIONS=5 bench/count-instructions build/bench/bench_companies RyczaltFirst200 OneOffSetUp
#include <memory>

#include <QApplication>
#include <QMenu>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/core/Globals.h"
#include "dormo/filters/CompanyFilters.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/SqlFunctions.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace bench_companies {
namespace {

constexpr int kCompanies = 3000;
constexpr int kPage = TWFGridModel::DefaultPageSize;
constexpr int kUser = 1000001;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        RegisterCompanies();
        // Signed in as the administrator, every list opened through the real rights check.
        InstallRightsCheck();
        TAktualnyUzytkownik::ID = kUser;
        TAktualnyUzytkownik::Nazwa = QStringLiteral("Administrator");
        TAktualnyUzytkownik::Grupa1 = true;
        TAktualnyUzytkownik::GrupaInna = false;
        const QVariantMap n{{QStringLiteral("n"), kCompanies}};
        const QString numbers =
            QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) ");
        c.Exec(numbers + QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, Platnik_VAT, "
                                        "KP_Miesiac_Aktualny, DORMO) select x, printf('Firma %05d', (x * 7919) % :n), "
                                        "printf('Firma numer %d sp. z o.o.', x), printf('%010d', x), x % 2, "
                                        "'2026-03-01', 1 from n"),
               n);
        c.Exec(numbers + QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1) select x, "
                                        "printf('Nazwisko%d', x), 'Jan' from n"),
               n);
        c.Exec(numbers + QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY, DATA) select x, x, '2007-01-01' from n"),
               n);
        c.Exec(numbers + QStringLiteral("insert into KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA, PROCENT) select x, x, "
                                        "100 from n"),
               n);
        c.Exec(numbers + QStringLiteral("insert into KP_ODPOWIEDZIALNOSC (IDFirmy, IDPracownika, Zakres) select x, "
                                        ":user, 5 from n"),
               {{QStringLiteral("n"), kCompanies}, {QStringLiteral("user"), kUser}});
        c.Exec(numbers + QStringLiteral("insert into KP_TB_DOSTEPU (IDUzytkownika, IDObiektu, TypObiektu) select "
                                        ":user, x, 3 from n"),
               {{QStringLiteral("n"), kCompanies}, {QStringLiteral("user"), kUser}});
        // Twenty years, 2007 to 2026, the kind turning with the company and the year.
        c.Exec(numbers + QStringLiteral(", y(r) as (select 2007 union all select r + 1 from y where r < 2026) "
                                        "insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) "
                                        "select x, r, (x + r) % 3 + 1 from n, y"),
               n);
        // The rows at rest in the database file, as a list finds them after the day's work: both
        // sides read the same pages, none from the write-ahead log the filling left.
        c.Exec(QStringLiteral("pragma wal_checkpoint(truncate)"));
    });
    return p;
}

QSqlDatabase plainDatabase()
{
    return PlainDatabase(program());
}

// The same columns and rows, written by hand: the kind of the current month's year joined in.
const char* const kPlainSql =
    "select F.ID_FIRMY, F.NAZWA, F.NAZWA_PELNA, F.NIP, F.Platnik_VAT, RD.NAZWA_DZIALALNOSCI, F.KP_Miesiac_Aktualny, "
    "F.DORMO, U.NAZWA, RD.SYMBOL, F.Fsc, F.ER, (select count(*) from KP_UDZIALY S where S.ID_REMANENTU = "
    "(select max(R.ID) from KP_REMANENT R where R.ID_FIRMY = F.ID_FIRMY)) ILU, F.SynchronizacjaER "
    "from FIRMA F "
    "join KP_TB_DOSTEPU A on A.IDObiektu = F.ID_FIRMY and A.TypObiektu = 3 and A.IDUzytkownika = 1000001 "
    "join KP_HISTORIA_DZIALALNOSCI H on H.IDFirmy = F.ID_FIRMY and H.Rok = cast(substr(F.KP_Miesiac_Aktualny, 1, 4) "
    "as integer) "
    "join KP_RODZAJ_DZIALALNOSCI RD on RD.ID = H.KP_ID_Rodzaju "
    "left join KP_ODPOWIEDZIALNOSC O on O.IDFirmy = F.ID_FIRMY and O.Zakres = 5 "
    "left join KP_UZYTKOWNIK U on U.ID = O.IDPracownika "
    "where F.DORMO = 1 and F.ID_FIRMY <> 0 and H.KP_ID_Rodzaju = 3 "
    "order by F.NAZWA, F.ID_FIRMY limit 200";

// One first page of the hand-written join into a bare table view, painted; false when it is not a
// whole page.
bool PlainFirstPage(QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QString::fromLatin1(kPlainSql)))
        return false;
    QStandardItemModel model(0, 11);
    while (q.next()) {
        QList<QStandardItem*> row;
        for (int column : {1, 2, 3, 4, 6, 8, 9, 12, 10, 11, 13})
            row << new QStandardItem(q.value(column).toString());
        model.appendRow(row);
    }
    QTableView view;
    view.setModel(&model);
    view.resize(1000, 600);
    benchmark::DoNotOptimize(view.grab());
    return model.rowCount() == kPage;
}

// What the user does: the list opened, "Typ ewidencji" added to the tree from the automatic
// filters menu, "Ryczałt [RC]" chosen, the first page painted. An empty text when the first page
// of the flat-rate companies was shown, else what went wrong.
const char* ProgramFirstPage()
{
    auto* list = qobject_cast<TFFirmaB*>(DataM->OpenBrowser(TFFirmaB::CompaniesKind));
    if (!list)
        return "list not opened";
    list->resize(1000, 600);
    QTreeWidgetItem* flatRate =
        GroupedTreeNode(*list, QStringLiteral("Typ ewidencji"), QStringLiteral("Ryczałt [RC]"));
    const char* error = "";
    if (flatRate) {
        list->ProTree->setCurrentItem(flatRate);
        list->ProTreeChange();
        if (list->DBGrid->Model()->rowCount() != kPage ||
            list->DBGrid->CurrentValue(QStringLiteral("SymDzial")) != QStringLiteral("Ryczałt"))
            error = "first page of the flat-rate companies not shown";
        benchmark::DoNotOptimize(list->grab());
    } else {
        error = "no flat-rate node";
    }
    delete list;
    return error;
}

// The one-off work of each side, named so that bench/count-instructions can take it off (its
// third argument "OneOffSetUp"): the database filled, the plain connection opened and its
// schema read, and one pass of each side's work done before the measured ones (the fonts,
// styles and statements that the first pass loads or prepares on either side).
__attribute__((noinline)) QSqlDatabase PlainOneOffSetUp()
{
    program();
    QSqlDatabase db = plainDatabase();
    PlainFirstPage(db);
    return db;
}

__attribute__((noinline)) void ProgramOneOffSetUp()
{
    program();
    ProgramFirstPage();
}

void RyczaltFirst200_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainOneOffSetUp();
    for (auto _ : state)
        if (!PlainFirstPage(db))
            state.SkipWithError("not a whole page");
}

void RyczaltFirst200_Program(benchmark::State& state)
{
    ProgramOneOffSetUp();
    for (auto _ : state) {
        const char* error = ProgramFirstPage();
        if (*error) {
            state.SkipWithError(error);
            break;
        }
    }
}

// The statements alone: the list's own statement (its view, the companies given to the user,
// the filter's condition, the first page in name order) against the hand-written join.
int PlainQueryRows(QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    int rows = 0;
    if (q.exec(QString::fromLatin1(kPlainSql)))
        while (q.next())
            ++rows;
    return rows;
}

__attribute__((noinline)) QSqlDatabase PlainQueryOneOffSetUp()
{
    program();
    QSqlDatabase db = plainDatabase();
    PlainQueryRows(db);
    return db;
}

void RyczaltQuery_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainQueryOneOffSetUp();
    for (auto _ : state)
        if (PlainQueryRows(db) != kPage)
            state.SkipWithError("not a whole page");
}

// The list open with the filter's condition set, its first page read once.
__attribute__((noinline)) TFFirmaB* ProgramQueryOneOffSetUp()
{
    program();
    auto* list = qobject_cast<TFFirmaB*>(DataM->OpenBrowser(TFFirmaB::CompaniesKind));
    TFCFirmaTyp kind(list);
    SQLInfo condition;
    kind.BuildCondition(nullptr, 3, condition);
    list->BrowseDataSet->SqlFilter = condition.Condition;
    list->DBGrid->RefreshIt();
    return list;
}

void RyczaltQuery_Program(benchmark::State& state)
{
    std::unique_ptr<TFFirmaB> list(ProgramQueryOneOffSetUp());
    for (auto _ : state) {
        list->DBGrid->RefreshIt();
        if (list->DBGrid->Model()->rowCount() != kPage)
            state.SkipWithError("not a whole page");
    }
}

} // namespace
} // namespace bench_companies

int RunCompaniesBenchmarks(int argc, char** argv)
{
    using namespace bench_companies;
    RegisterPair("RyczaltQuery", RyczaltQuery_Plain, RyczaltQuery_Program, 1.3, benchmark::kMillisecond, 1.0, 5);
    RegisterPair("RyczaltFirst200", RyczaltFirst200_Plain, RyczaltFirst200_Program, 1.3, benchmark::kMillisecond, 2.0,
                 5);
    return RunBenchmarks(argc, argv);
}
