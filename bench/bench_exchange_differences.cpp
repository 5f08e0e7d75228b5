// The month's exchange differences waiting to be posted: KP_RozniceKursoweDoZaksiegowania for
// March 2022 of a company of 200,000 entries (among 1,000,000) of which 20,000 are in euro, each
// paid by its own financial document at another rate, one in twenty of the month's differences
// already posted by internal-document items; both result sets read whole (mode 0), and the question
// whether any waits (mode 1), each against plain SQL selecting the same rows with the same
// condition in one run. Goal 1.5x.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Parameters.h"
#include "platform/db/ProcedureRegistry.h"

namespace bench_exchange_differences {
namespace {

constexpr int kEntries = 1000000;
constexpr int kCompanies = 5;
constexpr int kCompany = 7;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        InsertLedgerBenchCompany(c, kEntries, kCompanies);
        // Every tenth entry of the company is in euro, booked at 4.30 (net, VAT 23 %).
        c.Exec(QStringLiteral("update KP_ZAPIS set SYM_WALUTY = 'EUR', KURS_PD = 4.3, PRZELICZNIK_KURSU_PD = 1, "
                              "WARTOSC_WAL = WARTOSC, WARTOSC_NETTO_WAL = WARTOSC_NETTO, WARTOSC_VAT_WAL = WARTOSC_VAT "
                              "where ID_FIRMY = :f and ID % 50 = 4"),
               {{QStringLiteral("f"), kCompany}});
        // Each is paid on its own day by its own document, at 4.25 or 4.35; the row carries the
        // difference the settlement engine keeps (a purchase gains when paid lower).
        c.Exec(QStringLiteral("insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, Data, Kwota, "
                              "Kwota_Wal, SYM_WALUTY, KURS, PRZELICZNIK_KURSU, Numer, ID_TYPU, Ukryty) "
                              "select ID, ID_FIRMY, DATA_ZAPISU, WARTOSC * 4.3, WARTOSC, 'EUR', "
                              "case when ID % 100 = 4 then 4.25 else 4.35 end, 1, 'WB/' || ID, 102, 0 "
                              "from KP_ZAPIS where ID_FIRMY = :f and SYM_WALUTY = 'EUR'"),
               {{QStringLiteral("f"), kCompany}});
        c.Exec(QStringLiteral("insert into KP_ROZRACHUNEK (ID, ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, KWOTA_WAL, "
                              "AUTO, MP90, USED, NUMER, DATA, ROZNICA_KURSOWA_BRUTTO, ROZNICA_KURSOWA_NETTO) "
                              "select z.ID, z.ID, f.ID_Dokumentu_Finansowego, f.Kwota, f.Kwota_Wal, 0, 0, 0, f.Numer, "
                              "f.Data, round(f.Kwota_Wal * (4.3 - f.KURS), 2), "
                              "round(z.WARTOSC_NETTO_WAL * (4.3 - f.KURS), 2) from KP_ZAPIS z "
                              "join KP_DOKUMENT_FINANSOWY f on f.ID_Dokumentu_Finansowego = z.ID "
                              "where z.ID_FIRMY = :f and z.SYM_WALUTY = 'EUR'"),
               {{QStringLiteral("f"), kCompany}});
        c.Exec(QStringLiteral("insert into KP_DOWOD_WEWNETRZNY (ID, ID_FIRMY, DATA, NUMER) values (1, :f, '2022-03-31', "
                              "'DW/1')"),
               {{QStringLiteral("f"), kCompany}});
        c.Exec(QStringLiteral("insert into KP_POZYCJA_DOWODU_WEWNETRZNEGO (ID, ID_Dowodu_Wewnetrznego, Tekst, Kwota, "
                              "Wartosc, TYP_OBIEKTU_POWIAZANEGO, ID_OBIEKTU_POWIAZANEGO) "
                              "select ID, 1, 'DH', ROZNICA_KURSOWA_NETTO, ROZNICA_KURSOWA_NETTO, 144, ID "
                              "from KP_ROZRACHUNEK where DATA between '2022-03-01' and '2022-03-31' and ID % 1000 = 4"));
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

const QString kPlainFrom = QStringLiteral(
    " from KP_DOKUMENT_FINANSOWY f join KP_ROZRACHUNEK r on r.ID_DOKUMENTU_FINANSOWEGO = f.ID_Dokumentu_Finansowego "
    "join KP_ZAPIS z on z.ID = r.ID_ZAPISU where f.ID_Firmy = ? and f.Data >= ? and f.Data <= ? and z.ID_FIRMY = ? "
    "and coalesce(r.MP90, 0) = 0 and r.ROZNICA_KURSOWA_NETTO <> 0 and not exists (select 1 from "
    "KP_POZYCJA_DOWODU_WEWNETRZNEGO p where p.ID_OBIEKTU_POWIAZANEGO = r.ID and p.TYP_OBIEKTU_POWIAZANEGO = 144)");
const QVariantList kPlainValues{kCompany, QStringLiteral("2022-03-01"), QStringLiteral("2022-03-31"), kCompany};

int programRows(int mode)
{
    const dormo::db::Procedure* procedure = dormo::db::FindProcedure(QStringLiteral("KP_RozniceKursoweDoZaksiegowania"));
    TParameters params;
    const QVariantList values{kCompany, QStringLiteral("2022-03-01"), QStringLiteral("2022-03-31"), mode};
    for (int i = 0; i < procedure->parameters.size(); ++i)
        params.CreateParameter(procedure->parameters[i], ftVariant, pdInput, 0, values.value(i));
    int n = 0;
    for (const dormo::db::RowSet& set : dormo::db::CallProcedure(*DataM->EditConnection, *procedure, params))
        for (const QVariantList& row : set.rows) {
            for (const QVariant& value : row)
                benchmark::DoNotOptimize(value);
            ++n;
        }
    return n;
}

void Month_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    int n = 0;
    for (auto _ : state)
        n = PlainRows(db,
                      QStringLiteral("select r.ID, z.NR_DOKUMENTU, f.Numer, r.KWOTA_WAL, z.SYM_WALUTY, f.KURS, z.KURS_PD, "
                                     "z.WARTOSC_NETTO_WAL, z.WARTOSC_VAT_WAL, r.ROZNICA_KURSOWA_NETTO") +
                          kPlainFrom + QStringLiteral(" order by f.Data, f.Numer, r.ID"),
                      kPlainValues);
    state.counters["rows"] = n;
}

void Month_Program(benchmark::State& state)
{
    program();
    int n = 0;
    for (auto _ : state)
        n = programRows(0);
    state.counters["rows"] = n;
    if (n == 0) state.SkipWithError("no differences found");
}

void Any_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    int n = 0;
    for (auto _ : state)
        n = PlainRows(db, QStringLiteral("select 1") + kPlainFrom + QStringLiteral(" limit 1"), kPlainValues);
    state.counters["rows"] = n;
}

void Any_Program(benchmark::State& state)
{
    program();
    int n = 0;
    for (auto _ : state)
        n = programRows(1);
    state.counters["rows"] = n;
    if (n != 1) state.SkipWithError("the question found nothing");
}

} // namespace
} // namespace bench_exchange_differences

int RunExchangeDifferencesBenchmarks(int argc, char** argv)
{
    using namespace bench_exchange_differences;
    RegisterPair("DifferencesOfMarch", Month_Plain, Month_Program, 1.5, benchmark::kMillisecond, 1.0);
    RegisterPair("AnyDifferenceInMarch", Any_Plain, Any_Program, 1.5, benchmark::kMillisecond, 1.0);
    return RunBenchmarks(argc, argv);
}
