// A check run of the program's own data checks ("Kontrola i naprawa danych", check mode) for
// company 7, which has 100,000 of the 1,000,000 entries: 99,000 main entries numbered 1 … 99,000
// through 2025 under a yearly numbering, their remaining amounts in order, and 1,000 VAT positions
// under them. Against the plain run of the same set-based statements: the journal row, the four
// checks and a status row each. Goal 1.5x.
//
// KontrolaKomunikaty: a run through the runner window of ten checks that report 10,000 SUBSTEP
// messages each, against the same run with a worker that drops its messages. Goal 1.2x: what the
// messages cost (taken over from the worker, interpreted, the window repainted at most every
// 100 ms) stays small against the run itself.
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/maintenance/FunkcjeKontrolne.h"
#include "dormo/maintenance/KontrolaRun.h"
#include "dormo/maintenance/WykonajKontroleINaprawe.h"
#include "dormo/core/Data.h"
#include "platform/base/Context.h"
#include "platform/db/ADOConnection.h"

namespace bench_data_checks {
namespace {

constexpr int kEntries = 1000000;
constexpr int kCompanies = 200;
constexpr int kCompany = 7;
constexpr int kMain = 99000;
constexpr int kPositions = 1000;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        AddBenchCompanies(c, kCompanies);
        c.Exec(QStringLiteral("insert into KP_HISTORIA_NUMERACJI_KSIEGI (IDFirmy, ROK, TRYB_NUMERACJI, NUMER_STARTOWY) "
                              "values (:f, 2025, 2, 1)"),
               {{QStringLiteral("f"), kCompany}});
        // Company 7: the main entries in the order of their numbers through the year, then the
        // positions, each under a main entry; every other entry belongs to one of the others.
        c.Exec(QStringLiteral(
                   "with recursive n(x) as (select 1 union all select x + 1 from n where x < :n) "
                   "insert into KP_ZAPIS (ID, ID_FIRMY, id_firmy_abs, RodzajDzial, DATA_ZAPISU, "
                   "Data_Uzyskania_Przychodu, NR_ZAPISU_KSIEGI, IDDokumentuNadrzednego, KIERUNEK, KOLUMNA, "
                   "wartosc_kolumny1, SYM_WALUTY, NR_DOKUMENTU, KWOTA_ZAPISU, Wartosc, WARTOSC_WAL, Pozostalo, "
                   "Pozostalo_WAL, typ_vat, ID_REJESTRU_VAT, STATUS) "
                   "select x, f, f, 100, d, d, case when x <= :glowne then x else x % 1000 + 1 end, "
                   "case when x > :glowne and x <= :firmowe then x - :glowne else 0 end, 1, 7, 100, 'PLN', "
                   "'FV/' || x, 100, 100, 100, 100, 100, 0, 0, 0 "
                   "from (select x, case when x <= :firmowe then :f else 8 + x % (:c - 8) end f, "
                   "case when x <= :glowne then '2025-' || substr('0' || (1 + (x - 1) / 8250), -2) || '-' || "
                   "substr('0' || (1 + (x - 1) % 8250 / 295), -2) else (2021 + x % 5) || '-' || "
                   "substr('0' || (1 + x / 7 % 12), -2) || '-' || substr('0' || (1 + x / 3 % 28), -2) end d from n)"),
               {{QStringLiteral("n"), kEntries},
                {QStringLiteral("glowne"), kMain},
                {QStringLiteral("firmowe"), kMain + kPositions},
                {QStringLiteral("f"), kCompany},
                {QStringLiteral("c"), kCompanies}});
        c.Exec(QStringLiteral("analyze"));
    });
    return p;
}

void enterCompany()
{
    TAktualnaFirma::ID = kCompany;
    TAktualnyUzytkownik::ID = 1000001;
    MiesiacAktualny = {3, 2025};
    Ctx->SetState(TContext::Company);
    RegisterDataChecks();
}

void Kontrola_Plain(benchmark::State& state)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery& journal = PlainStatement(db, QStringLiteral("insert into VELMO_DZIENNIK_KONTROLI (ID_UZYTKOWNIKA, PRGKOD, "
                                                           "RODZAJ) values (1000001, 2, 'K') returning ID_DZIENNIKA"));
    QSqlQuery& status = PlainStatement(db, QStringLiteral("insert into VELMO_ZAPIS_DZIENNIKA_KONTROLI (ID_DZIENNIKA, "
                                                          "ID_FUNKCJI_KONTROLI, STATUS) values (?, ?, ?)"));
    QSqlQuery& assignment = PlainStatement(
        db, QStringLiteral("select count(*) from KP_ZAPIS Z where Z.id_firmy_abs = ? and Z.ID_FIRMY = ? and "
                           "Z.DATA_ZAPISU >= '2022-01-01' and Z.KOLUMNA <> 15 and Z.IDDokumentuNadrzednego = 0 and ("
                           "(Z.typ_vat = 0 and Z.ID_REJESTRU_VAT <> 0 and Z.WARIANT_WSTO <= 0) or "
                           "(Z.typ_vat <> 0 and Z.typ_vat <> 10 and Z.ID_REJESTRU_VAT = 0) or "
                           "(Z.typ_vat = 0 and Z.ID_REJESTRU_VAT = 0 and Z.WARIANT_WSTO > 0))"));
    QSqlQuery& numbering = PlainStatement(
        db, QStringLiteral("select OKRES from (select substr(DATA_ZAPISU, 1, 4) as OKRES, NR_ZAPISU_KSIEGI as NR, "
                           "row_number() over (partition by substr(DATA_ZAPISU, 1, 4) order by NR_ZAPISU_KSIEGI) as POZYCJA from KP_ZAPIS where ID_FIRMY = ? and "
                           "IDDokumentuNadrzednego = 0 and RENUMERUJ = 1 and coalesce(KOLUMNA, 0) <> 0 and "
                           "coalesce(RodzajDzial, 100) < 300 and KOLUMNA > 0 and DATA_ZAPISU >= '2025-01-01' and "
                           "DATA_ZAPISU <= '2025-12-31') t where NR <> POZYCJA group by OKRES"));
    QSqlQuery& remaining = PlainStatement(
        db, QStringLiteral("select z.ID from KP_ZAPIS z left join KP_ROZRACHUNEK r on r.ID_ZAPISU = z.ID and "
                           "coalesce(r.MP90, 0) = 0 where z.id_firmy_abs = ? and z.IDDokumentuNadrzednego = 0 group by "
                           "z.ID having round(coalesce(z.Pozostalo_WAL, 0) * 100) <> round((z.Wartosc * 100 - "
                           "round(coalesce(sum(r.KWOTA * 100), 0))) / 100.0 * 100)"));
    QSqlQuery& orphans = PlainStatement(
        db, QStringLiteral("select count(*) from KP_ZAPIS c where c.id_firmy_abs = ? and c.IDDokumentuNadrzednego <> 0 "
                           "and not exists (select 1 from KP_ZAPIS m where m.ID = c.IDDokumentuNadrzednego)"));
    for (auto _ : state) {
        if (!journal.exec() || !journal.next())
            state.SkipWithError("no journal row");
        const QVariant id = journal.value(0);
        journal.finish();
        const int found = PlainRows(assignment, {kCompany, kCompany}) + PlainRows(numbering, {kCompany}) +
                          PlainRows(remaining, {kCompany}) + PlainRows(orphans, {kCompany});
        for (int function = 1; function <= 4; ++function)
            PlainRows(status, {id, function, 2});
        if (found != 2)
            state.SkipWithError("the plain checks found faults");
    }
}

void Kontrola_Program(benchmark::State& state)
{
    program();
    enterCompany();
    const QStringList names{QStringLiteral("VELMO_KONTROLA_PRZYPISANIA_DO_REJESTROW_VAT"),
                            QStringLiteral("VELMO_KONTROLA_NUMERACJI_KSIEGI"),
                            QStringLiteral("VELMO_KONTROLA_POZOSTALO_DO_ROZLICZENIA"),
                            QStringLiteral("VELMO_KONTROLA_POZYCJI_VAT_BEZ_ZAPISU")};
    for (auto _ : state) {
        TCheckRun run(false);
        for (const QString& name : names)
            run.AddProcedure(name);
        run.Run(*DataM->EditConnection);
        if (run.OkCount != 4)
            state.SkipWithError(qPrintable(QStringLiteral("the run found faults: ") + run.Errors.join(u'\n')));
    }
}

constexpr int kMessageChecks = 10;
constexpr int kSteps = 10000;

QStringList messageChecks()
{
    QStringList names;
    for (int i = 1; i <= kMessageChecks; ++i) {
        names << QStringLiteral("BENCH_KOMUNIKATY_%1").arg(i);
        RegisterCheckFunction({names.last(), {}, [](TCheckCall& call) {
                                   call.Report(QStringLiteral("SUBCOUNT"), kSteps);
                                   for (int step = 1; step <= kSteps; ++step)
                                       call.Report(QStringLiteral("SUBSTEP"), step);
                                   return 2;
                               }});
    }
    return names;
}

void runMessages(benchmark::State& state, bool drop)
{
    program();
    enterCompany();
    const QStringList names = messageChecks();
    for (auto _ : state) {
        TCheckProcedures procedures;
        for (const QString& name : names)
            procedures.Add(name);
        QStringList errors;
        int journal = 0;
        TFWykonajKontroleINaprawe runner;
        runner.Init(DataM->EditConnection, false, &procedures, &journal, &errors);
        runner.Worker()->DropMessages = drop;
        runner.ShowModal();
        // (Without its messages the run does not learn its journal id.)
        if (!errors.isEmpty() || (!drop && journal == 0))
            state.SkipWithError(qPrintable(QStringLiteral("the run failed: ") + errors.join(u'\n')));
        if (!drop && runner.MainPercentLabel->text() != QStringLiteral("100.0%"))
            state.SkipWithError("the window did not follow the run");
    }
}

void KontrolaKomunikaty_Plain(benchmark::State& state)
{
    runMessages(state, true);
}

void KontrolaKomunikaty_Program(benchmark::State& state)
{
    runMessages(state, false);
}

} // namespace
} // namespace bench_data_checks

int RunDataChecksBenchmarks(int argc, char** argv)
{
    RegisterPair("KontrolaDanych", bench_data_checks::Kontrola_Plain, bench_data_checks::Kontrola_Program, 1.5,
                 benchmark::kMillisecond, 1.0, 1);
    // The run works on two threads: wall time, not the main thread's CPU time.
    PairGoals()["KontrolaKomunikaty"] = 1.2;
    benchmark::AddCustomContext("goal KontrolaKomunikaty", std::to_string(1.2));
    RegisterBench("KontrolaKomunikaty_Plain", bench_data_checks::KontrolaKomunikaty_Plain, benchmark::kMillisecond, 1.0, 3)
        ->UseRealTime();
    RegisterBench("KontrolaKomunikaty_Program", bench_data_checks::KontrolaKomunikaty_Program, benchmark::kMillisecond,
                  1.0, 3)
        ->UseRealTime();
    return RunBenchmarks(argc, argv);
}
