// The declaration register of one company with 100,000 declarations among 1,000,000 of 10
// companies: its first page sorted by period, against plain keyset SQL reading the same columns of
// the same view in the same order on the same indexes.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QToolButton>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/DeklaracjaB.h"
#include "platform/base/Context.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"

namespace bench_decl_register {
namespace {

constexpr int kDeclarations = 1000000;
constexpr int kCompanies = 10;
constexpr int kCompany = 101;
constexpr int kPage = TWFGridModel::DefaultPageSize;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                              "insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) select 100 + x, 'Firma ' || x, "
                              "'Firma ' || x, 1 from n"),
               {{QStringLiteral("n"), kCompanies}});
        c.Exec(QStringLiteral("insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, "
                              "UdzialowiecProgramFirma) values (5101, 3, 'VAT-7', 'VAT-7', 'VAT7_R', 1), (5102, 4, "
                              "'PIT-4R', 'PIT-4R', 'PIT4R_R', 1)"));
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, MIESIAC_ROK, Nazwa, "
                   "Wzorzec, Status_KOD, Status, Data) select x, case when x % 5 = 0 then 5102 else 5101 end, "
                   "101 + x % :f, 1, (1990 + x / :f % 40) || '-' || substr('0' || (1 + x / 7 % 12), -2) || '-01', "
                   "'Deklaracja ' || x, 'VAT-7', 0, 'Nie dotyczy', '2026-01-15' from n"),
               {{QStringLiteral("n"), BenchEntries(kDeclarations)}, {QStringLiteral("f"), kCompanies}});
        c.Exec(QStringLiteral("analyze"));
        Ctx->SetState(TContext::Company);
        TAktualnaFirma::ID = kCompany;
    });
    return p;
}

TFDeklaracjaB& list()
{
    program();
    static TFDeklaracjaB* window = [] {
        return OpenEveryYearList<TFDeklaracjaB>();
    }();
    return *window;
}

void FirstPage_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    list();
    QSqlQuery& page = PlainStatement(
        db, QStringLiteral("select * from KP_V_DEKLARACJE where ID_UDZIALOWCA = %1 and ID_WZORCA in (select ID from "
                           "KP_WZORZEC_DEKLARACJI where UdzialowiecProgramFirma = 1) order by MIESIAC_ROK, ID limit %2")
                .arg(kCompany)
                .arg(kPage));
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRows(page));
}

void FirstPage_Program(benchmark::State& state)
{
    TFDeklaracjaB& l = list();
    for (auto _ : state) {
        l.DBGrid->RefreshIt();
        if (l.DBGrid->Model()->rowCount() != kPage)
            state.SkipWithError("no first page");
    }
}

} // namespace
} // namespace bench_decl_register

int RunDeclRegisterBenchmarks(int argc, char** argv)
{
    using namespace bench_decl_register;
    RegisterPair("FirstPage", FirstPage_Plain, FirstPage_Program, 1.5, benchmark::kMicrosecond, 1.0);
    return RunBenchmarks(argc, argv);
}
