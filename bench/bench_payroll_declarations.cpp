// The employer's yearly declarations of a company with 1,000 employees, twelve payroll lists (one a
// month, a position of each employee on each) and 5,000 bills of 1,000 contracts of three kinds
// (taxed by the scale, flat-rate, a non-resident's): the PIT-4R's months read as its computation
// reads them (the advances of the lists' and the bills' months, summed in whole grosze) and one
// employee's PIT-11 (revenue, costs, advances, exempt revenue and contributions of the positions and
// bills of the year), each against plain grouped SQL over the same positions and bills. The plain
// side prepares its statement before its loop; the program side computes once before its loop,
// as a user's second declaration finds the program's statements prepared. Ten iterations each;
// goal 1.5x.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "database/procedures/PayrollDeclarations.h"
#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"

namespace bench_payroll_declarations {
namespace {

constexpr int kCompany = 100;
constexpr int kEmployee = 1 + 417;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (:f, 'Firma', 'Firma', 1)"),
               {{QStringLiteral("f"), kCompany}});
        c.Exec(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < 1000) "
                              "insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1) select x, :f, 'P' || x, "
                              "'I' from n"),
               {{QStringLiteral("f"), kCompany}});
        // One list on each month's 28th day, every employee paid on each.
        c.Exec(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < 12) "
                              "insert into KP_LISTA_PLAC (ID, ID_FIRMY, NUMER, DATA_LISTY) select x, :f, 'LP/' || x, "
                              "'2025-' || substr('0' || x, -2) || '-28' from n"),
               {{QStringLiteral("f"), kCompany}});
        c.Exec(QStringLiteral("with recursive n(x) as (select 0 union all select x + 1 from n where x < 11999) "
                              "insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, BRUTTO, "
                              "KOSZT_UZYSKANIA, ZALICZKA_NA_PODATEK, ZUSU, UBEZPIECZENIE_ZDROWOTNE_POBRANE, "
                              "Oblicz_0PITDM, Wartosc_0PITDM) select 1 + x, 1 + x % 1000, 1 + x / 1000, 1, "
                              "4000 + x % 1000 + 0.37, 250, 120 + x % 50, 548.4, 310.71, case when x % 1000 < 50 then 1 "
                              "else 0 end, case when x % 1000 < 50 then 4000 + x % 1000 + 0.37 end from n"));
        // A contract of each employee: four in five taxed by the scale, the rest flat-rate, every
        // tenth of those a non-resident's.
        c.Exec(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < 1000) "
                              "insert into KP_UMOWA (ID, ID_FIRMY, ID_PRACOWNIKA, NUMER, DATA_UMOWY, RODZAJ_UMOWY, "
                              "Podatek_Zryczaltowany, KOD_IFT, STAWKA_PODATKOWA) select x, :f, x, 'U/' || x, "
                              "'2025-01-01', 1, case when x % 5 = 0 then 1 else 0 end, case when x % 50 = 0 then 21 "
                              "else 0 end, case when x % 50 = 0 then 20 else 12 end from n"),
               {{QStringLiteral("f"), kCompany}});
        c.Exec(QStringLiteral("with recursive n(x) as (select 0 union all select x + 1 from n where x < 4999) "
                              "insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, "
                              "RACHUNEK_DATA, BRUTTO, KOSZT_UZYSKANIA, ZALICZKA_NA_PODATEK, ZUSU, "
                              "UBEZPIECZENIE_ZDROWOTNE_POBRANE) select 20001 + x, 1 + x % 1000, 1 + x % 1000, 2, "
                              "'2025-' || substr('0' || (1 + x % 12), -2) || '-' || substr('0' || (1 + x % 28), -2), "
                              "1000 + x % 300, 177.48, 85, 112.6, 79.87 from n"));
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

// The plain side of the PIT-4R: the advances of the company's list positions by the list's month
// and of its bills by their month, grouped by month and kind.
const char* const kPlainYearSql =
    "select substr(LP.DATA_LISTY, 6, 2), 1, sum(P.ZALICZKA_NA_PODATEK) from KP_LISTA_PLAC LP join KP_POZYCJA_LISTY_PLAC "
    "P on P.ID_NAGLOWKA = LP.ID and P.TYP_NAGLOWKA = 1 where LP.ID_FIRMY = ? and LP.DATA_LISTY between ? and ? group "
    "by 1 union all select substr(P.RACHUNEK_DATA, 6, 2), U.Podatek_Zryczaltowany, sum(P.ZALICZKA_NA_PODATEK) from "
    "KP_UMOWA U join KP_POZYCJA_LISTY_PLAC P on P.ID_NAGLOWKA = U.ID and P.TYP_NAGLOWKA = 2 where U.ID_FIRMY = ? and "
    "P.RACHUNEK_DATA between ? and ? group by 1, 2";

// The plain side of the PIT-11: one employee's positions and bills of the year summed by kind.
const char* const kPlainPersonSql =
    "select 1, sum(P.BRUTTO), sum(P.KOSZT_UZYSKANIA), sum(P.ZALICZKA_NA_PODATEK), sum(P.ZUSU), "
    "sum(P.UBEZPIECZENIE_ZDROWOTNE_POBRANE) from KP_LISTA_PLAC LP join KP_POZYCJA_LISTY_PLAC P on P.ID_NAGLOWKA = LP.ID "
    "and P.TYP_NAGLOWKA = 1 where LP.ID_FIRMY = ? and LP.DATA_LISTY between ? and ? and P.ID_PRACOWNIKA = ? union all "
    "select 2, sum(P.BRUTTO), sum(P.KOSZT_UZYSKANIA), sum(P.ZALICZKA_NA_PODATEK), sum(P.ZUSU), "
    "sum(P.UBEZPIECZENIE_ZDROWOTNE_POBRANE) from KP_UMOWA U join KP_POZYCJA_LISTY_PLAC P on P.ID_NAGLOWKA = U.ID and "
    "P.TYP_NAGLOWKA = 2 where U.ID_FIRMY = ? and P.RACHUNEK_DATA between ? and ? and P.ID_PRACOWNIKA = ? and "
    "U.KOD_IFT = 0 and U.Podatek_Zryczaltowany = 0";

void plain(benchmark::State& state, const char* sql, bool person)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QString::fromLatin1(sql)))
        state.SkipWithError("plain statement not prepared");
    for (auto _ : state) {
        int i = 0;
        for (int half = 0; half < 2; ++half) {
            q.bindValue(i++, kCompany);
            q.bindValue(i++, QStringLiteral("2025-01-01"));
            q.bindValue(i++, QStringLiteral("2025-12-31"));
            if (person)
                q.bindValue(i++, kEmployee);
        }
        if (!q.exec())
            state.SkipWithError("plain query failed");
        int rows = 0;
        while (q.next())
            rows += q.value(2).toDouble() > 0 ? 1 : 0;
        if (rows == 0)
            state.SkipWithError("plain query read nothing");
    }
}

void Rok_Plain(benchmark::State& state) { plain(state, kPlainYearSql, false); }
void Pracownik_Plain(benchmark::State& state) { plain(state, kPlainPersonSql, true); }

QMap<int, dormo::database::PodatkiMiesiaca> rok()
{
    return dormo::database::PodatkiPlatnika(*DataM->EditConnection, kCompany, QDate(2025, 1, 1), QDate(2025, 12, 31));
}

void Rok_Program(benchmark::State& state)
{
    program();
    rok();
    for (auto _ : state) {
        if (rok().size() != 12)
            state.SkipWithError("the computation did not read the twelve months");
    }
}

dormo::database::PrzychodyPIT11 pracownik()
{
    return dormo::database::PrzychodyPracownika(*DataM->EditConnection, kCompany, kEmployee, QDate(2025, 1, 1),
                                                QDate(2025, 12, 31));
}

void Pracownik_Program(benchmark::State& state)
{
    program();
    pracownik();
    for (auto _ : state) {
        if (pracownik().pracaPrzychod == 0)
            state.SkipWithError("the computation read nothing");
    }
}

} // namespace
} // namespace bench_payroll_declarations

int RunPayrollDeclarationsBenchmarks(int argc, char** argv)
{
    RegisterPair("PIT4RRoku", bench_payroll_declarations::Rok_Plain, bench_payroll_declarations::Rok_Program, 1.5,
                 benchmark::kMillisecond, 0.0);
    RegisterPair("PIT11Pracownika", bench_payroll_declarations::Pracownik_Plain,
                 bench_payroll_declarations::Pracownik_Program, 1.5, benchmark::kMillisecond, 0.0);
    return RunBenchmarks(argc, argv);
}
