// The checks of entering a company and the flat-rate rate diagnostic, in a database of 1,000,000
// entries of 200 companies: the entering checks for company 7 (5,000 entries from 2022, none of
// them misplaced, its partner taxed as its ledger takes), and the earliest year of a suspect
// flat-rate rate for company 8 (200,000 flat-rate entries), each against the same selects run
// plainly, prepared once. Goal 1.5x.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "database/procedures/StartupChecks.h"
#include "dormo/maintenance/ErrorElementsB.h"
#include "dormo/maintenance/ZnajdzProblemyINapraw.h"
#include "platform/db/ADOConnection.h"

namespace bench_startup_checks {
namespace {

constexpr int kEntries = 1000000;
constexpr int kCompanies = 200;
constexpr int kLedger = 7;
constexpr int kFlatRate = 8;
constexpr int kFlatRateEntries = 200000;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        AddBenchCompanies(c, kCompanies, kFlatRate);
        c.Exec(QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1) values (1, 'Kowalski', 'Jan')"));
        c.Exec(QStringLiteral("insert into KP_HISTORIA_UDZIALOWCA (IDUdzialowca, Rok, Sposob_rozliczania_podatku) "
                              "values (1, 2020, 1)"));
        c.Exec(QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY, Numer, DATA) values (1, :f, 'BO', '2020-01-01')"),
               {{QStringLiteral("f"), kLedger}});
        c.Exec(QStringLiteral("insert into KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA, PROCENT) values (1, 1, 100)"));
        // Every company's entries over 2021 to 2025; company 8's are flat-rate revenues, one in
        // fifty under no rate.
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, "
                   "Data_Uzyskania_Przychodu, NR_ZAPISU_KSIEGI, KIERUNEK, KOLUMNA, wartosc_kolumny1, SYM_WALUTY, "
                   "NR_DOKUMENTU, KWOTA_ZAPISU, typ_vat, STATUS) "
                   "select x, f, f, case f when :r then 300 else 100 end, d, d, x, 1, "
                   "case when f = :r and x % 50 = 0 then 0 when f = :r then 1 + x % 6 else 7 end, x % 1000 + 0.25, "
                   "'PLN', 'FV/' || x, x % 1000, 0, 0 from (select x, case when x <= :rc then :r "
                   "else 1 + x % :c end f, (2021 + x % 5) || '-' || substr('0' || (1 + x / 7 % 12), -2) || '-' || "
                   "substr('0' || (1 + x / 3 % 28), -2) d from n)"),
               {{QStringLiteral("n"), kEntries},
                {QStringLiteral("r"), kFlatRate},
                {QStringLiteral("rc"), kFlatRateEntries},
                {QStringLiteral("c"), kCompanies}});
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

void enterLedger()
{
    TAktualnaFirma::ID = kLedger;
    TAktualnaFirma::NazwaPelna = QStringLiteral("Firma 7");
    Ctx->SetState(TContext::Company);
}

void Wejscie_Plain(benchmark::State& state)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery& entries = PlainStatement(
        db, QStringLiteral(
                "select Z.DATA_ZAPISU, Z.NR_ZAPISU_KSIEGI, Z.KOLUMNA, Z.NR_DOKUMENTU, Z.WARTOSC_NETTO, Z.WARTOSC_VAT, "
                "Z.Wartosc, Z.KONTRAHENT_NAZWA from KP_ZAPIS Z where Z.id_firmy_abs = ? and Z.ID_FIRMY = ? "
                "and Z.DATA_ZAPISU >= '2022-01-01' and Z.KOLUMNA <> 15 and Z.IDDokumentuNadrzednego = 0 and ("
                "(Z.typ_vat = 0 and Z.ID_REJESTRU_VAT <> 0 and coalesce(Z.WARIANT_WSTO, 0) <= 0) or "
                "(Z.typ_vat <> 0 and Z.typ_vat <> 10 and Z.ID_REJESTRU_VAT = 0) or "
                "(Z.typ_vat = 0 and Z.ID_REJESTRU_VAT = 0 and coalesce(Z.WARIANT_WSTO, 0) > 0)) "
                "order by Z.DATA_ZAPISU, Z.NR_ZAPISU_KSIEGI"));
    QSqlQuery& kinds =
        PlainStatement(db, QStringLiteral("select Rok, KP_ID_Rodzaju from KP_HISTORIA_DZIALALNOSCI where IDFirmy = ?"));
    QSqlQuery& shares = PlainStatement(
        db, QStringLiteral("select R.ID, R.DATA, U.ID_UDZIALOWCA from KP_REMANENT R left join KP_UDZIALY U on "
                           "U.ID_REMANENTU = R.ID and U.PROCENT > 0 where R.ID_FIRMY = ? order by R.DATA, R.ID"));
    QSqlQuery& taxation = PlainStatement(
        db, QStringLiteral("select H.IDUdzialowca, H.Rok, H.Sposob_rozliczania_podatku, H.liniowy_PD from "
                           "KP_HISTORIA_UDZIALOWCA H where H.IDUdzialowca in (select U.ID_UDZIALOWCA from KP_UDZIALY U "
                           "join KP_REMANENT R on R.ID = U.ID_REMANENTU where R.ID_FIRMY = ?)"));
    for (auto _ : state) {
        const int found = PlainRows(entries, {kLedger, kLedger}) + PlainRows(kinds, {kLedger}) +
                          PlainRows(shares, {kLedger}) + PlainRows(taxation, {kLedger});
        if (found < 3)
            state.SkipWithError("the plain selects read too little");
    }
}

void Wejscie_Program(benchmark::State& state)
{
    program();
    enterLedger();
    for (auto _ : state) {
        TZnajdzProblemyINapraw finder(nullptr);
        finder.Wykonaj();
    }
}

void Ryczalt_Plain(benchmark::State& state)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    QString sql = QStringLiteral("select min(cast(substr(Data_Uzyskania_Przychodu, 1, 4) as integer)) from KP_ZAPIS "
                                 "where ") +
                  dormo::database::WarunekBlednejStawkiRyczaltu();
    sql.replace(QStringLiteral(":firma"), QStringLiteral("?"));
    QSqlQuery& first = PlainStatement(db, sql);
    for (auto _ : state) {
        if (PlainRows(first, {kFlatRate, kFlatRate}) != 1)
            state.SkipWithError("the plain select read nothing");
    }
}

void Ryczalt_Program(benchmark::State& state)
{
    program();
    TAktualnaFirma::ID = kFlatRate;
    for (auto _ : state) {
        if (!RokBlednychZapisow())
            state.SkipWithError("no suspect year found");
    }
}

} // namespace
} // namespace bench_startup_checks

int RunStartupChecksBenchmarks(int argc, char** argv)
{
    RegisterPair("WejscieDoFirmy", bench_startup_checks::Wejscie_Plain, bench_startup_checks::Wejscie_Program, 1.5,
                 benchmark::kMillisecond, 1.0, 1);
    RegisterPair("PierwszyRokBlednejStawki", bench_startup_checks::Ryczalt_Plain, bench_startup_checks::Ryczalt_Program,
                 1.5, benchmark::kMillisecond, 1.0, 1);
    return RunBenchmarks(argc, argv);
}
