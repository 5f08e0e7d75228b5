// The access matrix of companies for 50 users and 5,000 companies with 100,000 granted pairs, as
// the users window builds it on its tab, against plain Qt reading the same pairs with the same
// statement into a vector. Prints the ratio and its goal:
//   Matrix  Inicjuj, the users, the companies, Zbuduj, the pairs and Przelicz; goal 1.3x.
//   ExportRegister  10,000 granted right checks of the signed-in administrator with the register of
//           personal-data exports hooked in, against the same checks without it; the codes are
//           rights of the lists and forms, none of them an export, as most checks are; goal 1.1x.
#include <utility>
#include <vector>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/access/SzachownicaFr.h"
#include "dormo/core/Data.h"
#include "dormo/integrations/VelmoRODO.h"
#include "platform/db/ADOConnection.h"

namespace bench_rights {
namespace {

constexpr int kRightsUsers = 50;
constexpr int kRightsCompanies = 5000;
constexpr int kRightsPairs = 100000;

const QString kRightsUsersSql = QStringLiteral("select ID, NAZWA from KP_UZYTKOWNIK order by NAZWA, ID");
const QString kRightsCompaniesSql = QStringLiteral(
    "select ID_FIRMY, NAZWA || '  [' || cast(ID_FIRMY as varchar(10)) || ']' as NAZWA from FIRMA "
    "where DORMO = 1 order by NAZWA, ID_FIRMY");
const QString kRightsPairsSql =
    QStringLiteral("select D.IDUzytkownika, D.IDObiektu from KP_TB_DOSTEPU D, KP_UZYTKOWNIK U, FIRMA F "
                   "where U.ID = D.IDUzytkownika and F.ID_FIRMY = D.IDObiektu and D.TypObiektu = 3 "
                   "order by U.NAZWA, F.NAZWA");

BenchProgram& rightsProgram()
{
    static BenchProgram p([](TADOConnection& c) {
        // The administrator and 49 more users.
        c.Exec(
            QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :users) "
                           "insert into KP_UZYTKOWNIK (ID, NAZWA) select 100 + x, 'Użytkownik ' || x from n"),
            {{QStringLiteral("users"), kRightsUsers - 1}});
        c.Exec(
            QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :firms) "
                           "insert into FIRMA (ID_FIRMY, NAZWA, DORMO) select x, 'Firma ' || x, 1 from n"),
            {{QStringLiteral("firms"), kRightsCompanies}});
        // Two companies in five for every user: 2,000 each, and nothing else.
        c.Exec(QStringLiteral("delete from KP_TB_DOSTEPU"));
        c.Exec(QStringLiteral("insert into KP_TB_DOSTEPU (IDUzytkownika, IDObiektu, TypObiektu) "
                              "select U.ID, F.ID_FIRMY, 3 from KP_UZYTKOWNIK U, FIRMA F "
                              "where F.ID_FIRMY > 0 and (F.ID_FIRMY + U.ID) % 5 < 2"));
        if (c.Scalar(QStringLiteral("select count(*) from KP_TB_DOSTEPU")).toInt() != kRightsPairs)
            qFatal("not the pairs meant");
    });
    return p;
}

void Matrix_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(rightsProgram());
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(kRightsPairsSql)) state.SkipWithError("plain query failed");
        std::vector<std::pair<int, int>> pairs;
        while (q.next())
            pairs.emplace_back(q.value(0).toInt(), q.value(1).toInt());
        if (pairs.size() != size_t(kRightsPairs)) state.SkipWithError("not every pair");
        benchmark::DoNotOptimize(pairs.data());
    }
}

// What showing the tab "Dostęp do firm" does, from Inicjuj to Przelicz.
void Matrix_Program(benchmark::State& state)
{
    rightsProgram();
    TADOConnection& connection = *DataM->BrowseConnection;
    TFSzachownicaFr matrix;
    for (auto _ : state) {
        matrix.Inicjuj();
        matrix.WczytajUzytkownikow(connection.Query(kRightsUsersSql));
        matrix.WczytajObiekty(connection.Query(kRightsCompaniesSql));
        matrix.Zbuduj(QString());
        matrix.WczytajDostepy(connection.Query(kRightsPairsSql));
        matrix.Przelicz();
        if (matrix.CellText(1, 1) != u"Grayed" || matrix.LiczbaObiektow() < kRightsCompanies ||
            matrix.LiczbaUzytkownikow() != kRightsUsers)
            state.SkipWithError("matrix not built");
    }
}

constexpr int kExportChecks = 10000;

// The administrator signed in on the program's database, as after the sign-in.
void signInForChecks()
{
    rightsProgram();
    static const bool signedIn = [] {
        InstallRightsCheck();
        if (!DataM->LoadCurrentUser(QStringLiteral("Administrator"), QString())) qFatal("user not signed in");
        return true;
    }();
    (void)signedIn;
}

void checkRights(benchmark::State& state)
{
    static const QString codes[] = {QStringLiteral("KP.Fm.KartotFirm.Kontr"), QStringLiteral("KP.Fm.KartotFirm.Kontr.Dod"),
                                    QStringLiteral("KP.Fm.KartotFirm.Kontr.Edy"), QStringLiteral("KP.Inne.VelmoRODO")};
    int granted = 0;
    for (int i = 0; i < kExportChecks; ++i)
        granted += CheckAccess(codes[i % 4], false, 0) ? 1 : 0;
    if (granted != kExportChecks) state.SkipWithError("a check refused");
}

void ExportRegister_Plain(benchmark::State& state)
{
    signInForChecks();
    SetGrantedRightReport(nullptr);
    for (auto _ : state)
        checkRights(state);
}

void ExportRegister_Program(benchmark::State& state)
{
    signInForChecks();
    SetGrantedRightReport(&RejestrujEksportRODO);
    for (auto _ : state)
        checkRights(state);
    SetGrantedRightReport(nullptr);
    if (DataM->EditConnection->Scalar(QStringLiteral("select count(*) from RODO_HISTORIA_EKSPORTOW")).toInt() != 0)
        state.SkipWithError("an ordinary right was registered as an export");
}

} // namespace
} // namespace bench_rights

int RunRightsBenchmarks(int argc, char** argv)
{
    RegisterPair("Matrix", bench_rights::Matrix_Plain, bench_rights::Matrix_Program, 1.3, benchmark::kMillisecond, 1.0,
                 3);
    RegisterPair("ExportRegister", bench_rights::ExportRegister_Plain, bench_rights::ExportRegister_Program, 1.1,
                 benchmark::kMillisecond, 0, 1);
    return RunBenchmarks(argc, argv);
}
