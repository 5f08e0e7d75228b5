// One recalculation of an open contract bill, the work the bill form's timer does a second after
// a change: a mandate bill of April 2025 of a PPK participant, with its look-ups (the PPK rules
// and the month's PPK sums, the rates of the date and of the end of 2021, the rule date, the
// 2021 scale rate of the comparison run), against plain QSqlQuery reads of the same rows and the
// arithmetic of the 2022-rules run once. Goal: 1.5×. Beside it a schedule of 12 and of 1 000 bills
// and one gross-from-net search against the same plain reads per bill (the search: under 1 s). And
// a contract with 60 bills loaded in the properties panel against its three statements run plainly.
#include <algorithm>

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/contracts/HarmonogramRachunkow.h"
#include "dormo/contracts/RachunekUmowy.h"
#include "dormo/contracts/Umowa.h"
#include "dormo/core/Globals.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/ListaParametrow.h"

namespace bench_contract_bill {
namespace {

constexpr int kCompany = 7;
constexpr int kEmployee = 11;
constexpr int kContract = 5;
constexpr int kBill = 31;
constexpr double kGross = 3000.00;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (7, 'Firma', 'Firma', 1)"));
        c.Exec(QStringLiteral("insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1) values (11, 7, 'Nowak', "
                              "'Jan')"));
        c.Exec(QStringLiteral("insert into KP_UMOWA (ID, ID_FIRMY, ID_PRACOWNIKA, NUMER, DATA_UMOWY, OKRES_OD) values "
                              "(5, 7, 11, 'U/5', '2025-04-01', '2025-04-01')"));
        c.Exec(QStringLiteral("insert into KP_PPK_FIRMA (ID_FIRMY, DATA_OD) values (7, '2020-01-01')"));
        c.Exec(QStringLiteral("insert into KP_PPK_PRACOWNIK (ID_PRACOWNIKA, DATA_PRZYSTAPIENIA) values (11, '2020-01-01')"));
        // Another bill of the month whose PPK the month counts.
        c.Exec(QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, "
                              "RACHUNEK_DATA, BRUTTO, DATA_PPK, PPK_PracStPodWart, PPK_POOP_P) values (30, 11, 5, 2, "
                              "'2025-04-02', 1000, '2025-05-01', 15, 0)"));
        // A contract with 60 bills, every other posted, for the properties panel (ids above those
        // a schedule writes).
        c.Exec(QStringLiteral("insert into KP_UMOWA (ID, ID_FIRMY, ID_PRACOWNIKA, NUMER, DATA_UMOWY, OKRES_OD) values "
                              "(6, 7, 11, 'U/6', '2025-01-01', '2025-01-01')"));
        c.Exec(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < 60) "
                              "insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, "
                              "RACHUNEK_NUMER, RACHUNEK_DATA, PLACA_ZASADNICZA, RACHUNEK_ZAKSIEGOWANY) select 5000 + x, "
                              "11, 6, 2, 'R/' || x, '2025-' || substr('0' || (1 + x % 12), -2) || '-10', 1000 + x, "
                              "x % 2 from n"));
        TAktualnaFirma::ID = kCompany;
    });
    return p;
}

// The plain side's statements, prepared once, and one bill's reads and arithmetic at a day.
struct PlainBill
{
    explicit PlainBill(QSqlDatabase& db)
        : company(PlainStatement(db, QStringLiteral("select 1 from KP_PPK_FIRMA where ID_FIRMY = ? and DATA_OD <= ?"))),
          participant(PlainStatement(
              db, QStringLiteral("select podstawowa_pracodawcy, dodatkowa_pracodawcy, podstawowa_uczestnika, "
                                 "dodatkowa_uczestnika, obnizona_uczestnika from KP_PPK_PRACOWNIK where ID_PRACOWNIKA = ? "
                                 "and DATA_PRZYSTAPIENIA <= ? and (DATA_REZYGNACJI is null or DATA_REZYGNACJI > ?)"))),
          minimum(PlainStatement(db, QStringLiteral("select Wynagrodzenie_Minimalne from kp_stawka_zus where DATA_OD <= ? "
                                                    "order by DATA_OD desc, ID desc limit 1"))),
          employer(PlainStatement(
              db, QStringLiteral("select coalesce(sum(PPK_PracStDodWart), 0), coalesce(sum(PPK_PracStPodWart), 0) from "
                                 "KP_POZYCJA_LISTY_PLAC where ID_PRACOWNIKA = ? and TYP_NAGLOWKA = 2 and DATA_PPK >= ? and "
                                 "DATA_PPK < ? and ID <> ?"))),
          taken(PlainStatement(
              db, QStringLiteral("select coalesce(sum(PPK_POOP_D), 0), coalesce(sum(PPK_POOP_P), 0) from KP_V_POZYCJE_LP "
                                 "where ID_PRACOWNIKA = ? and TYP_NAGLOWKA = 2 and DATA_LISTY >= ? and DATA_LISTY < ? and "
                                 "ID <> ?"))),
          rates(PlainStatement(
              db, QStringLiteral("select EMERYTALNE, RENTOWE_PLATNIK, RENTOWE_UBEZP, CHOROBOWE, WYPADKOWE, ZDROWOTNE_P, "
                                 "ZDROWOTNE_O from kp_stawka_zus where DATA_OD <= ? order by DATA_OD desc, ID desc limit 1"))),
          accident(PlainStatement(db, QStringLiteral("select wartosc from kp_stawka_wypadkowa where id_firmy = ? and "
                                                     "Data_OD <= ? order by Data_OD desc, ID desc limit 1"))),
          ruleDate(PlainStatement(db, QStringLiteral("select DATA_OD from KP_DATA_PRZEPISOW where NAZWA = ?"))),
          earlier(PlainStatement(db, QStringLiteral("select coalesce(sum(POOP), 0) from KP_V_POZYCJE_LP where "
                                                    "ID_PRACOWNIKA = ? and DATA_LISTY >= ? and DATA_LISTY < ?"))),
          bracket(PlainStatement(
              db, QStringLiteral("select STAWKA from KP_STAWKA_PD where ROK = (select max(ROK) from KP_STAWKA_PD where "
                                 "ROK <= ?) and (WARTOSC_OD < ? or WARTOSC_OD = 0) order by WARTOSC_OD desc limit 1")))
    {
    }
    static bool row(QSqlQuery& q, const QVariantList& values)
    {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        q.exec();
        return q.next();
    }
    // The amount due of a bill of the gross at the day; its advance in advance.
    double Due(const QDate& date, int bill, double gross, double& advance)
    {
        const QString day = date.toString(Qt::ISODate);
        const QString month = QDate(date.year(), date.month(), 1).toString(Qt::ISODate);
        const QString next = QDate(date.year(), date.month(), 1).addMonths(1).toString(Qt::ISODate);
        // PPK: the company and the participant at the date, the employer's and participant's parts.
        double percents[5] = {};
        if (row(company, {kCompany, day}) && row(participant, {kEmployee, day, day}))
            for (int i = 0; i < 5; ++i)
                percents[i] = participant.value(i).toDouble();
        const double limit = row(minimum, {day}) ? 1.2 * minimum.value(0).toDouble() : 0.0;
        const auto round = [](double value, double step) { return TAlgoTools::Round(value, step); };
        const double ppkEmployer = round(0.01 * percents[0] * gross, 0.01);
        const double ppkParticipant =
            round(0.01 * (percents[4] > 0 && gross <= limit ? percents[4] : percents[2]) * gross, 0.01);
        // The month's employer contributions not yet taxed.
        double owed = ppkEmployer;
        if (row(employer, {kEmployee, month, next, bill}))
            owed += employer.value(1).toDouble();
        if (row(taken, {kEmployee, month, next, bill}))
            owed = std::max(owed - taken.value(1).toDouble(), 0.0);
        // The rates of the date and of the end of 2021.
        double r[2][7] = {};
        const QString dates[] = {day, QStringLiteral("2021-12-31")};
        for (int d = 0; d < 2; ++d) {
            if (row(rates, {dates[d]}))
                for (int i = 0; i < 7; ++i)
                    r[d][i] = rates.value(i).toDouble();
            row(accident, {kCompany, dates[d]});
        }
        benchmark::DoNotOptimize(r[1][6]);
        row(ruleDate, {QStringLiteral("DataPL20")});
        const double before =
            row(earlier, {kEmployee, QStringLiteral("%1-01-01").arg(date.year()), month}) ? earlier.value(0).toDouble() : 0.0;
        row(bracket, {2021, before + 2000.0});
        benchmark::DoNotOptimize(bracket.value(0));

        // One run of the 2022 rules' arithmetic for a mandate bill, costs 20 %, taxed at 12 %.
        const double sep = round(0.5 * r[0][0] * gross * 0.01, 0.01), sru = round(r[0][2] * gross * 0.01, 0.01);
        const double contr = sep + sru;
        const double revenue = gross + owed;
        const double costs = round((revenue - contr) * 0.2, 0.01);
        const double base = std::max(round(revenue - contr - costs, 1.0), 0.0);
        const double health = round(0.01 * (gross - contr) * r[0][5], 0.01);
        advance = std::max(round(0.12 * base, 1.0), 0.0);
        return gross - contr - advance - health - ppkParticipant;
    }

    QSqlQuery &company, &participant, &minimum, &employer, &taken, &rates, &accident, &ruleDate, &earlier, &bracket;
};

void Bill_Plain(benchmark::State& state)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    PlainBill plain(db);
    for (auto _ : state) {
        double advance = 0.0;
        benchmark::DoNotOptimize(plain.Due(QDate(2025, 4, 15), kBill, kGross, advance));
    }
}

void Bill_Program(benchmark::State& state)
{
    program();
    TBiezacaUmowa& umowa = BiezacaUmowa();
    umowa = {};
    umowa.Id = kContract;
    umowa.Numer = QStringLiteral("U/5");
    umowa.StawkaPodatku = 12;
    umowa.ProcentKosztow = 20;
    ListaParametrow.AddParametr(QStringLiteral("IdPracownika"), kEmployee);
    ListaParametrow.AddParametr(QStringLiteral("LiczKosztyUzyskania"), true);
    ListaParametrow.AddParametr(QStringLiteral("ChoroboweZLimitem"), false);
    TFRachunekUmowy bill;
    bill.SetObjectID(kBill);
    bill.ERachunek_Data->setDate(QDate(2025, 4, 15));
    for (QCheckBox* box : {bill.CEmerytalne, bill.CRentowe, bill.CWypadkowe, bill.CZdrowotne})
        box->setChecked(true);
    bill.EPlaca_Zasadnicza->SetValue(kGross);
    for (auto _ : state) {
        bill.Oblicz(nullptr);
        if (bill.ZALICZKA_NA_PODATEK <= 0) state.SkipWithError("no advance");
    }
}

// A schedule of n monthly bills of the contract from 2025-04-15, each calculated and inserted,
// taken back after each run. The plain side: the same reads and arithmetic per bill and one
// insert of the row's columns; the program: the schedule's calculation and insert of each bill.
constexpr int kFirstScheduled = 1000;

// The contract's terms: a mandate with pension, disability, accident and health insurance, costs
// 20 %, tax 12 %.
TWarunkiRachunku mandate()
{
    TWarunkiRachunku w;
    w.IdPracownika = kEmployee;
    w.IdUmowy = kContract;
    w.ProcentKosztow = 20;
    w.StawkaPodatku = 12;
    w.Emerytalne = w.Rentowe = w.Wypadkowe = w.Zdrowotne = true;
    return w;
}

void schedulePlain(benchmark::State& state, int n)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    PlainBill plain(db);
    QSqlQuery& insert = PlainStatement(
        db, QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, "
                           "RACHUNEK_DATA, RACHUNEK_NUMER, PLACA_ZASADNICZA, BRUTTO, NALEZNOSC, ZALICZKA_NA_PODATEK, "
                           "RACHUNEK_ZAKSIEGOWANY) values (?, ?, ?, 2, ?, ?, ?, ?, ?, ?, 0)"));
    for (auto _ : state) {
        db.transaction();
        for (int i = 0; i < n; ++i) {
            const QDate day = QDate(2025, 4, 15).addMonths(i);
            double advance = 0.0;
            const double due = plain.Due(day, kFirstScheduled + i, kGross, advance);
            const QVariantList values{kFirstScheduled + i, kEmployee, kContract, day.toString(Qt::ISODate),
                                      QStringLiteral("U/5/%1").arg(i + 1, 2, 10, QLatin1Char('0')), kGross, kGross, due,
                                      advance};
            for (int v = 0; v < values.size(); ++v)
                insert.bindValue(v, values[v]);
            if (!insert.exec()) state.SkipWithError("plain insert failed");
        }
        db.rollback();
    }
}

void scheduleProgram(benchmark::State& state, int n)
{
    program();
    const TWarunkiRachunku w = mandate();
    const QList<TRataHarmonogramu> raty =
        RatyHarmonogramu(kGross, false, n, false, 0.0, QDate(2025, 4, 15), QStringLiteral("U/5"));
    TADOConnection& c = *DataM->EditConnection;
    for (auto _ : state) {
        TObliczenieLP obliczenie;
        TOsobaUmowy osoba(w);
        c.BeginTrans();
        for (int i = 0; i < n; ++i) {
            const TDateTime day(raty[i].Data);
            const TStawkiZUS stawki(day);
            const TOsobaRachunku dnia = osoba.Osoba(day);
            const TObliczonyRachunek bill = ObliczRachunekUmowy(w, kFirstScheduled + i, day, raty[i].Brutto, 0.0,
                                                                stawki, osoba.Odliczenie(day), obliczenie, &dnia);
            ZapiszRachunekUmowy(c, w, bill, kFirstScheduled + i, raty[i].Numer, day);
        }
        c.RollbackTrans();
    }
}

void Schedule12_Plain(benchmark::State& state) { schedulePlain(state, 12); }
void Schedule12_Program(benchmark::State& state) { scheduleProgram(state, 12); }
void Schedule1000_Plain(benchmark::State& state) { schedulePlain(state, 1000); }
void Schedule1000_Program(benchmark::State& state) { scheduleProgram(state, 1000); }

// The search for the gross that pays 2 500.00 net: its trials against the plain bill's.
void GrossFromNet_Plain(benchmark::State& state)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    PlainBill plain(db);
    for (auto _ : state) {
        const TBruttoZNetto found = SzukajBruttoZNetto(2500.00, [&](double gross) {
            double advance = 0.0;
            return TAlgoTools::Round(plain.Due(QDate(2025, 4, 15), kContract, gross, advance), 0.01);
        });
        benchmark::DoNotOptimize(found.Brutto);
    }
}

void GrossFromNet_Program(benchmark::State& state)
{
    program();
    const TWarunkiRachunku w = mandate();
    const TDateTime day(QDate(2025, 4, 15));
    const TStawkiZUS stawki(day);
    for (auto _ : state) {
        TObliczenieLP obliczenie;
        const TOsobaRachunku osoba = OsobaRachunku(w, day);
        const TBruttoZNetto found = SzukajBruttoZNetto(2500.00, [&](double gross) {
            return ObliczRachunekUmowy(w, kContract, day, gross, 0.0, stawki, 0.0, obliczenie, &osoba).R.Naleznosc;
        });
        if (found.Brutto <= 2500.00) state.SkipWithError("no gross above the net");
    }
}

constexpr int kPanelContract = 6;

void Panel60_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery& contract = PlainStatement(
        db, QStringLiteral("select U.ID, FIRMA.NAZWA, U.RODZAJ_UMOWY, U.RODZAJ_DOCHODU, U.NUMER, U.DATA_UMOWY, U.OKRES_OD, "
                           "U.OKRES_DO, U.DATA_STARTOWA, U.TRESC, P.NAZWISKO, P.IMIE_1, P.IMIE_2, U.KWOTA, "
                           "U.KOSZTY_UZYSKANIA_KWOTA, U.ILOSC_RAT, U.EMERYTALNE, U.CHOROBOWE, U.RENTOWE, U.WYPADKOWE, "
                           "U.ZDROWOTNE, U.BRAK_FP, U.BRAK_FGSP from KP_UMOWA U left join FIRMA on U.ID_FIRMY = "
                           "FIRMA.ID_FIRMY left join PRACOWNIK P on U.ID_PRACOWNIKA = P.ID_PRACOWNIKA where U.ID = ?"));
    QSqlQuery& bills = PlainStatement(
        db, QStringLiteral("select ID_NAGLOWKA, RACHUNEK_NUMER, RACHUNEK_DATA, PLACA_ZASADNICZA, KOSZT_UZYSKANIA, EKWIWALENT, "
                           "POTRACENIA, ZALICZKA_NA_PODATEK, NALEZNOSC, RACHUNEK_ZAKSIEGOWANY, PPK_UczeStPodProc, "
                           "PPK_UczeStPodWart, PPK_UczeStDodProc, PPK_UczeStDodWart, PPK_UczeStPodObni, PPK_PracStPodProc, "
                           "PPK_PracStPodWart, PPK_PracStDodProc, PPK_PracStDodWart, Oblicz_0PITDM, Oblicz_PIT0OP, "
                           "Oblicz_PIT0PE, Oblicz_PIT04D, Wartosc_0PITDM, Stosuj_WNNZNP, Stosuj_WNNKU, Stosuj_WNNUKS from "
                           "KP_POZYCJA_LISTY_PLAC where ID_NAGLOWKA = ? and TYP_NAGLOWKA = 2 order by "
                           "RACHUNEK_ZAKSIEGOWANY desc, RACHUNEK_DATA, ID"));
    QSqlQuery& posted = PlainStatement(db, QStringLiteral("select count(*) from KP_POZYCJA_LISTY_PLAC where ID_NAGLOWKA = ? "
                                                         "and TYP_NAGLOWKA = 2 and RACHUNEK_ZAKSIEGOWANY = 1"));
    for (auto _ : state) {
        PlainRows(contract, {kPanelContract});
        if (PlainRows(bills, {kPanelContract}) != 60) state.SkipWithError("not every bill");
        PlainRows(posted, {kPanelContract});
    }
}

void Panel60_Program(benchmark::State& state)
{
    program();
    static TFrWlasciwosciObiektu* panel = new TFrWlasciwosciObiektu();
    panel->ObjectType = 49;
    panel->ObjectId = kPanelContract;
    for (auto _ : state) {
        panel->LoadProperties();
        if (panel->pgTabela->topLevelItemCount() != 1) state.SkipWithError("no contract");
    }
}

} // namespace
} // namespace bench_contract_bill

int RunContractBillBenchmarks(int argc, char** argv)
{
    using namespace bench_contract_bill;
    RegisterPair("Bill", Bill_Plain, Bill_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("Schedule12", Schedule12_Plain, Schedule12_Program, 1.5, benchmark::kMillisecond, 1.0);
    RegisterPair("Schedule1000", Schedule1000_Plain, Schedule1000_Program, 1.5, benchmark::kMillisecond, 0, 1);
    RegisterPair("GrossFromNet", GrossFromNet_Plain, GrossFromNet_Program, 1.5, benchmark::kMillisecond, 1.0);
    TimeGoals()["GrossFromNet_Program"] = 1000.0;
    RegisterPair("Panel60", Panel60_Plain, Panel60_Program, 1.5, benchmark::kMicrosecond, 1.0);
    return RunBenchmarks(argc, argv);
}
