// One recalculation of an open contract bill, the work the bill form's timer does a second after
// a change: a mandate bill of April 2025 of a PPK participant, with its look-ups (the PPK rules
// and the month's PPK sums, the rates of the date and of the end of 2021, the rule date, the
// 2021 scale rate of the comparison run), against plain QSqlQuery reads of the same rows and the
// arithmetic of the 2022-rules run once. Goal: 1.5×.
#include <algorithm>

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/contracts/RachunekUmowy.h"
#include "dormo/contracts/Umowa.h"
#include "dormo/core/Globals.h"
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
        TAktualnaFirma::ID = kCompany;
    });
    return p;
}

void Bill_Plain(benchmark::State& state)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery& company = PlainStatement(db, QStringLiteral("select 1 from KP_PPK_FIRMA where ID_FIRMY = ? and DATA_OD <= ?"));
    QSqlQuery& participant = PlainStatement(
        db, QStringLiteral("select podstawowa_pracodawcy, dodatkowa_pracodawcy, podstawowa_uczestnika, "
                           "dodatkowa_uczestnika, obnizona_uczestnika from KP_PPK_PRACOWNIK where ID_PRACOWNIKA = ? and "
                           "DATA_PRZYSTAPIENIA <= ? and (DATA_REZYGNACJI is null or DATA_REZYGNACJI > ?)"));
    QSqlQuery& minimum = PlainStatement(
        db, QStringLiteral("select Wynagrodzenie_Minimalne from kp_stawka_zus where DATA_OD <= ? order by DATA_OD desc, "
                           "ID desc limit 1"));
    QSqlQuery& employer = PlainStatement(
        db, QStringLiteral("select coalesce(sum(PPK_PracStDodWart), 0), coalesce(sum(PPK_PracStPodWart), 0) from "
                           "KP_POZYCJA_LISTY_PLAC where ID_PRACOWNIKA = ? and TYP_NAGLOWKA = 2 and DATA_PPK >= ? and "
                           "DATA_PPK < ? and ID <> ?"));
    QSqlQuery& taken = PlainStatement(
        db, QStringLiteral("select coalesce(sum(PPK_POOP_D), 0), coalesce(sum(PPK_POOP_P), 0) from KP_V_POZYCJE_LP where "
                           "ID_PRACOWNIKA = ? and TYP_NAGLOWKA = 2 and DATA_LISTY >= ? and DATA_LISTY < ? and ID <> ?"));
    QSqlQuery& rates = PlainStatement(
        db, QStringLiteral("select EMERYTALNE, RENTOWE_PLATNIK, RENTOWE_UBEZP, CHOROBOWE, WYPADKOWE, ZDROWOTNE_P, "
                           "ZDROWOTNE_O from kp_stawka_zus where DATA_OD <= ? order by DATA_OD desc, ID desc limit 1"));
    QSqlQuery& accident = PlainStatement(
        db, QStringLiteral("select wartosc from kp_stawka_wypadkowa where id_firmy = ? and Data_OD <= ? "
                           "order by Data_OD desc, ID desc limit 1"));
    QSqlQuery& ruleDate = PlainStatement(db, QStringLiteral("select DATA_OD from KP_DATA_PRZEPISOW where NAZWA = ?"));
    QSqlQuery& earlier = PlainStatement(
        db, QStringLiteral("select coalesce(sum(POOP), 0) from KP_V_POZYCJE_LP where ID_PRACOWNIKA = ? and "
                           "DATA_LISTY >= ? and DATA_LISTY < ?"));
    QSqlQuery& bracket = PlainStatement(
        db, QStringLiteral("select STAWKA from KP_STAWKA_PD where ROK = (select max(ROK) from KP_STAWKA_PD where ROK "
                           "<= ?) and (WARTOSC_OD < ? or WARTOSC_OD = 0) order by WARTOSC_OD desc limit 1"));
    const auto row = [](QSqlQuery& q, const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        q.exec();
        return q.next();
    };
    const QString day = QStringLiteral("2025-04-15");
    for (auto _ : state) {
        // PPK: the company and the participant at the date, the employer's and participant's parts.
        double percents[5] = {};
        if (row(company, {kCompany, day}) && row(participant, {kEmployee, day, day}))
            for (int i = 0; i < 5; ++i)
                percents[i] = participant.value(i).toDouble();
        const double limit = row(minimum, {day}) ? 1.2 * minimum.value(0).toDouble() : 0.0;
        const auto round = [](double value, double step) { return TAlgoTools::Round(value, step); };
        const double ppkEmployer = round(0.01 * percents[0] * kGross, 0.01);
        const double ppkParticipant =
            round(0.01 * (percents[4] > 0 && kGross <= limit ? percents[4] : percents[2]) * kGross, 0.01);
        benchmark::DoNotOptimize(ppkParticipant);
        // The month's employer contributions not yet taxed.
        double owed = ppkEmployer;
        if (row(employer, {kEmployee, QStringLiteral("2025-04-01"), QStringLiteral("2025-05-01"), kBill}))
            owed += employer.value(1).toDouble();
        if (row(taken, {kEmployee, QStringLiteral("2025-04-01"), QStringLiteral("2025-05-01"), kBill}))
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
            row(earlier, {kEmployee, QStringLiteral("2025-01-01"), QStringLiteral("2025-04-01")}) ? earlier.value(0).toDouble() : 0.0;
        row(bracket, {2021, before + 2000.0});
        benchmark::DoNotOptimize(bracket.value(0));

        // One run of the 2022 rules' arithmetic for a mandate bill, costs 20 %, taxed at 12 %.
        const double sep = round(0.5 * r[0][0] * kGross * 0.01, 0.01), sru = round(r[0][2] * kGross * 0.01, 0.01);
        const double contr = sep + sru;
        const double revenue = kGross + owed;
        const double costs = round((revenue - contr) * 0.2, 0.01);
        const double base = std::max(round(revenue - contr - costs, 1.0), 0.0);
        const double health = round(0.01 * (kGross - contr) * r[0][5], 0.01);
        const double advance = std::max(round(0.12 * base, 1.0), 0.0);
        benchmark::DoNotOptimize(kGross - contr - advance - health - ppkParticipant);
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

} // namespace
} // namespace bench_contract_bill

int RunContractBillBenchmarks(int argc, char** argv)
{
    using namespace bench_contract_bill;
    RegisterPair("Bill", Bill_Plain, Bill_Program, 1.5, benchmark::kMicrosecond, 1.0);
    return RunBenchmarks(argc, argv);
}
