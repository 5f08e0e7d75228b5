// The details view of a partner's advances ("Szczególy deklaracji", family 1) over 200,000 stored
// declarations, 10,000 of them the partner's: its first page against plain SQL reading the same
// columns of the declarations joined with their templates and amounts, in the same order.
#include <QSqlDatabase>
#include <QSqlQuery>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/DetaleDeklaracjiB.h"
#include "platform/base/Context.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"

namespace bench_decl_details {
namespace {

constexpr int kDeclarations = 200000;
constexpr int kOwners = 16; // the partner is one of 16 owners: 10,000 of the 160,000 advances
constexpr int kPartner = 7;
constexpr int kPage = TWFGridModel::DefaultPageSize;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, "
                              "UdzialowiecProgramFirma) values (6001, 1, 'ZPIT-5', 'ZPIT-5', 'ZPIT5_B', -1), "
                              "(6002, 9, 'ZPIT-5L', 'ZPIT-5L', 'ZPIT5L_B', -1), (6003, 3, 'VAT-7', 'VAT-7', 'VAT7_B', 1)"));
        // Monthly advances of the owners from 2000 on; every fifth declaration a company's VAT-7.
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, MIESIAC_ROK, WLASCIWA, "
                   "Data, Wzorzec) select x, case when x % 5 = 0 then 6003 when x % 3 = 0 then 6002 else 6001 end, "
                   "case when x % 5 = 0 then 1000 + x % :o else 1 + x % :o end, case when x % 5 = 0 then 1 else -1 end, "
                   "(2000 + x / :o / 12 % 800) || '-' || substr('0' || (1 + x / :o % 12), -2) || '-01', 1, "
                   "'2025-01-01', 'ZPIT-5' from n"),
               {{QStringLiteral("n"), BenchEntries(kDeclarations)}, {QStringLiteral("o"), kOwners}});
        c.Exec(QStringLiteral("insert into KP_D_KWOTY (ID_DEKLARACJI, Przychod, Koszty, Dochod, ZusSpoleczne, "
                              "ZUSZdrowotne, PodstawaOpodatkowania, PodatekNalezny, DoZaplaty) select ID, ID * 10, ID * 4, "
                              "ID * 6, 1200, 400, ID * 6 - 1200, ID, ID / 2 from KP_DEKLARACJA"));
        // The amounts were filled when the declarations were saved: nothing to transform.
        c.Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, Wartosc, IDFirmyUdzialowca, "
                              "IDTypuWartosci, UdzialowiecProgramFirma, IDUzytkownika) values "
                              "('TransformacjaDeklaracji', '1', :p, 1, -1, 0)"),
               {{QStringLiteral("p"), kPartner}});
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

TFDetaleDeklaracjiB& view()
{
    program();
    static TFDetaleDeklaracjiB* window = [] {
        TAktualnyUdzialowiec::ID = kPartner;
        TAktualnyUzytkownik::ID = 1000001;
        Ctx->SetState(TContext::Partner);
        ListaParametrow.AddParametr(QStringLiteral("TypDeklaracji"), 1);
        return OpenEveryYearList<TFDetaleDeklaracjiB>();
    }();
    return *window;
}

void FirstPage_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    view();
    QSqlQuery& page = PlainStatement(
        db, QStringLiteral(
                "select D.ID, D.ID_WZORCA, W.TYP, D.ID_UDZIALOWCA, D.WLASCIWA, W.NazwaWzorca, D.MIESIAC_ROK, D.Data_Do, "
                "K.Przychod, K.PrzychodM, K.Koszty, K.KosztyM, K.Dochod, K.DochodM, K.ZusSpoleczne, K.ZusSpoleczneM, "
                "K.PodstawaOpodatkowania, K.PodatekNalezny, K.ZUSZdrowotne, K.ZusZdrowotneM, K.SumaZaliczekWplaconych, "
                "K.SumaZaliczekNaleznych, K.SumaZaliczekNaleznychM, K.DoZaplaty, K.Nadplata, K.Strata "
                "from KP_DEKLARACJA D join KP_WZORZEC_DEKLARACJI W on W.ID = D.ID_WZORCA "
                "left join KP_D_KWOTY K on K.ID_DEKLARACJI = D.ID "
                "where D.ID_UDZIALOWCA = ? and W.TYP in (1,9,23,24,59) order by D.MIESIAC_ROK, D.ID limit ") +
                QString::number(kPage));
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRows(page, {kPartner}));
}

void FirstPage_Program(benchmark::State& state)
{
    TFDetaleDeklaracjiB& v = view();
    for (auto _ : state) {
        v.DBGrid->RefreshIt();
        if (v.DBGrid->Model()->rowCount() != kPage)
            state.SkipWithError("no first page");
    }
}

} // namespace
} // namespace bench_decl_details

int RunDeclDetailsBenchmarks(int argc, char** argv)
{
    using namespace bench_decl_details;
    RegisterPair("FirstPage", FirstPage_Plain, FirstPage_Program, 1.5, benchmark::kMicrosecond, 1.0);
    return RunBenchmarks(argc, argv);
}
