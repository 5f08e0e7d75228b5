// One payroll position of February 2025 calculated whole: the two 2021 comparison runs and the
// 2022-rules run, its look-ups (rates of the date and of the end of 2021, forecast pay, the
// position's components, the rule date, the scale rate) read once by the calculation, against
// a plain QSqlQuery loop reading the same rows and doing the 2022-rules arithmetic once.
// Goal: 1.5×. The number of reads per position is printed as the counter "reads".
#include <algorithm>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Globals.h"
#include "dormo/payroll/ObliczenieLP.h"
#include "dormo/payroll/ParametryRozliczenia.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/AlgoTools.h"

namespace bench_pay_advance {
namespace {

constexpr int kCompany = 7;
constexpr int kEmployee = 11;
constexpr int kPosition = 21;
constexpr double kGross = 4666.00;

BenchProgram& program()
{
    static BenchProgram p([](TADOConnection& c) {
        c.Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA, DORMO) values (7, 'Firma', 'Firma', 1)"));
        c.Exec(QStringLiteral("insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1) values (11, 7, 'Nowak', "
                              "'Jan')"));
        c.Exec(QStringLiteral("insert into KP_LISTA_PLAC (ID, ID_FIRMY, NUMER, DATA_LISTY) values (3, 7, 'L3', "
                              "'2025-02-10')"));
        c.Exec(QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, BRUTTO) "
                              "values (21, 11, 3, 1, 4666)"));
        // A taxable, insured bonus and an equivalent among the position's components.
        c.Exec(QStringLiteral("insert into KP_SD_TYP (ID, ID_FIRMY, NAZWA, Rodzaj, Mnoznik, CzyPIT, CzyZUS_S, CzyZUS_Z) "
                              "values (1, 7, 'Premia', 10000, 1, 1, 1, 1), (2, 7, 'Ekwiwalent', 50000, 1, 0, 0, 0)"));
        c.Exec(QStringLiteral("insert into KP_SD_PLP (ID, ID_PLP, ID_TYPU, RODZAJ, KWOTA_01, MNOZNIK_01) values "
                              "(1, 21, 1, 10000, 300, 1), (2, 21, 2, 50000, 120, 1)"));
        TAktualnaFirma::ID = kCompany;
    });
    return p;
}

TParametryRozliczenia position()
{
    TParametryRozliczenia p;
    p.TypWynagrodzenia = -1;
    p.IDPracownika = kEmployee;
    p.ID = kPosition;
    p.ID_PLP = kPosition;
    p.Data = TDateTime::FromDate(2025, 2, 10);
    p.Emerytalne = p.Rentowe = p.Chorobowe = p.Wypadkowe = p.Zdrowotne = true;
    p.LiczKosztyUzyskania = true;
    p.ObnizeniePodstawy = -1;
    p.PlacaZasadnicza = kGross;
    p.KosztUzyskania = 250.00;
    p.OdliczenieOdPodatku = 300.00;
    p.StawkaPodatku = 12;
    return p;
}

void Position_Plain(benchmark::State& state)
{
    program();
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery& rates = PlainStatement(
        db, QStringLiteral("select EMERYTALNE, RENTOWE_PLATNIK, RENTOWE_UBEZP, CHOROBOWE, WYPADKOWE, ZDROWOTNE_P, "
                           "ZDROWOTNE_O from kp_stawka_zus where DATA_OD <= ? order by DATA_OD desc, ID desc limit 1"));
    QSqlQuery& accident = PlainStatement(
        db, QStringLiteral("select wartosc from kp_stawka_wypadkowa where id_firmy = ? and Data_OD <= ? "
                           "order by Data_OD desc, ID desc limit 1"));
    QSqlQuery& forecast = PlainStatement(
        db, QStringLiteral("select Wynagrodzenie_Prognozowane from kp_stawka_zus where DATA_OD <= ? "
                           "order by DATA_OD desc, ID desc limit 1"));
    QSqlQuery& components = PlainStatement(
        db, QStringLiteral("select Rodzaj, coalesce(CzyOpcja, 0), coalesce(Kwota_01, 0) * coalesce(Mnoznik_01, 1) * "
                           "coalesce(Mnoznik, 1) from KP_V_SD_PLP where ID_PLP = ?"));
    QSqlQuery& ruleDate = PlainStatement(db, QStringLiteral("select DATA_OD from KP_DATA_PRZEPISOW where NAZWA = ?"));
    QSqlQuery& earlier = PlainStatement(
        db, QStringLiteral("select coalesce(sum(POOP), 0) from KP_V_POZYCJE_LP where ID_PRACOWNIKA = ? and "
                           "DATA_LISTY >= ? and DATA_LISTY < ?"));
    QSqlQuery& bracket = PlainStatement(
        db, QStringLiteral("select STAWKA from KP_STAWKA_PD where ROK = (select max(ROK) from KP_STAWKA_PD where ROK "
                           "<= ?) and (WARTOSC_OD < ? or WARTOSC_OD = 0) order by WARTOSC_OD desc limit 1"));
    const auto one = [](QSqlQuery& q, const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        q.exec();
        return q.next() ? q.value(0) : QVariant();
    };
    for (auto _ : state) {
        // The rates of the date and of the end of 2021 (the comparison runs' health rates).
        double r[2][7] = {};
        const char* const dates[] = {"2025-02-10", "2021-12-31"};
        for (int d = 0; d < 2; ++d) {
            rates.bindValue(0, QString::fromLatin1(dates[d]));
            rates.exec();
            if (rates.next())
                for (int i = 0; i < 7; ++i)
                    r[d][i] = rates.value(i).toDouble();
            one(accident, {kCompany, QString::fromLatin1(dates[d])});
        }
        benchmark::DoNotOptimize(r[1][6]);
        const double f = one(forecast, {QStringLiteral("2025-02-10")}).toDouble();
        double insured = 0.0, taxable = 0.0, healthOnly = 0.0, equivalents = 0.0;
        components.bindValue(0, kPosition);
        components.exec();
        while (components.next()) {
            const int kind = components.value(0).toInt();
            const int options = components.value(1).toInt();
            const double value = components.value(2).toDouble();
            if (options & 2) insured += value;
            if (options & 1) taxable += value;
            if (options & 4) healthOnly += value;
            if (kind == 50000) equivalents += value;
        }
        const QDate pl20 = QDate::fromString(one(ruleDate, {QStringLiteral("DataPL20")}).toString(), Qt::ISODate);
        const double before = one(earlier, {kEmployee, QStringLiteral("2025-01-01"), QStringLiteral("2025-02-01")}).toDouble();
        const double rate = one(bracket, {2025, before + 4000.0}).toDouble();

        // One run of the 2022 rules' arithmetic.
        const auto round = [](double value, double step) { return TAlgoTools::Round(value, step); };
        const double gross = kGross + insured;
        // Without a sanitary lump sum the base is the gross either side of the forecast pay.
        benchmark::DoNotOptimize(round(gross, 0.01) <= round(f, 0.01));
        const double ps = gross;
        const double sep = round(0.5 * r[0][0] * ps * 0.01, 0.01), srp = round(r[0][1] * ps * 0.01, 0.01),
                     sru = round(r[0][2] * ps * 0.01, 0.01), scu = round(r[0][3] * ps * 0.01, 0.01),
                     swp = round(r[0][4] * ps * 0.01, 0.01);
        benchmark::DoNotOptimize(srp + swp);
        const double contr = sep + sru + scu;
        const double share = std::min((kGross + insured) / ps, 1.0);
        const double maternity = 0.0;
        const double zm = QDate(2025, 2, 10) >= pl20 ? maternity : 0.0;
        const double revenue = std::max(kGross + taxable + zm, 0.0);
        const double afterContributions = std::max(revenue - contr * share, 0.0);
        const double afterCosts = std::max(afterContributions - 250.00, 0.0);
        const double base = std::max(round(afterCosts - zm, 1.0), 0.0);
        const double healthBase = std::max(round(ps + healthOnly - insured - contr, 0.01), 0.0);
        const double tax = std::max(round(0.01 * rate * base - 300.00, 0.01), 0.0);
        const double health = round(0.01 * healthBase * r[0][5], 0.01);
        const double deducted = round(0.01 * healthBase * r[0][6], 0.01);
        const double advance = round(tax - deducted, 1.0);
        benchmark::DoNotOptimize(kGross + taxable - contr - advance - health + equivalents);
    }
}

void Position_Program(benchmark::State& state)
{
    program();
    const TParametryRozliczenia inputs = position();
    int reads = 0;
    for (auto _ : state) {
        TParametryRozliczenia p = inputs;
        TObliczenieLP calculation;
        calculation.Oblicz(p);
        reads = calculation.Odczyty();
        if (p.ZaliczkaNaPodatek <= 0) state.SkipWithError("no advance");
    }
    state.counters["reads"] = reads;
}

} // namespace
} // namespace bench_pay_advance

int RunPayAdvanceBenchmarks(int argc, char** argv)
{
    using namespace bench_pay_advance;
    RegisterPair("Position", Position_Plain, Position_Program, 1.5, benchmark::kMicrosecond, 1.0);
    return RunBenchmarks(argc, argv);
}
