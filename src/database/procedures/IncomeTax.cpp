#include "database/procedures/IncomeTax.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QStringList>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

struct IncomeTaxThreshold
{
    double od = 0.0;
    double stawka = 0.0; // percent
    double plus = 0.0;
};

// The scale of one year, thresholds from 0 upwards.
struct IncomeTaxScale
{
    int rok = 0;
    std::vector<IncomeTaxThreshold> progi;
    // The yearly reducing amount of the lowest bracket (positive).
    double Kwota() const { return -progi.front().plus; }
    // The bracket of an income: the highest threshold below it.
    const IncomeTaxThreshold& ProgDla(double dochod) const
    {
        size_t i = 0;
        while (i + 1 < progi.size() && progi[i + 1].od < dochod)
            ++i;
        return progi[i];
    }
};

// The reducing amount of art. 27 ust. 1a that slides with the income (2017-2021): the full amount
// up to the first limit, falling linearly to the amount of the middle incomes at the second, that
// amount up to the first threshold of the scale, then falling to nil at 127 000 zł.
struct IncomeTaxSlidingAmount
{
    int odRoku;
    int doRoku;
    double pelna;
    double granica1;
    double granica2;
};
constexpr IncomeTaxSlidingAmount kIncomeTaxSliding[] = {
    {2017, 2018, 1188.0, 6600.0, 11000.0},
    {2019, 2019, 1420.0, 8000.0, 13000.0},
    {2020, 2021, 1360.0, 8000.0, 13000.0},
};
constexpr double kIncomeTaxSlidingEnd = 127000.0;

// Advances up to 30 June 2022: 17 % less 5100 zł, above 120 000 zł 15 300 zł + 32 % of the excess.
const QDate kIncomeTaxLowerRateFrom(2022, 7, 1);
constexpr double kIncomeTaxRateBeforeJuly2022 = 17.0;
constexpr double kIncomeTaxAmountBeforeJuly2022 = 5100.0;
constexpr double kIncomeTaxLinearRate = 19.0;

double incomeTaxRound(double value)
{
    return std::round(value * 100.0 + (value >= 0 ? 1e-7 : -1e-7)) / 100.0;
}

const IncomeTaxSlidingAmount* incomeTaxSlidingOf(int rok)
{
    for (const IncomeTaxSlidingAmount& rule : kIncomeTaxSliding)
        if (rok >= rule.odRoku && rok <= rule.doRoku)
            return &rule;
    return nullptr;
}

// The scale in force in the year: the latest year not after it that has a threshold from 0.
IncomeTaxScale incomeTaxScaleOf(TADOConnection& connection, int rok)
{
    const QVariant year =
        connection.Scalar(QStringLiteral("select ROK from KP_STAWKA_PD where ROK <= :rok and WARTOSC_OD = 0 "
                                         "order by ROK desc limit 1"),
                          {{QStringLiteral("rok"), rok}});
    if (year.isNull())
        throw EADOError(QStringLiteral("Brak skali podatku dochodowego na rok %1").arg(rok));
    IncomeTaxScale scale;
    scale.rok = year.toInt();
    const auto rows = connection.Query(QStringLiteral("select WARTOSC_OD, STAWKA, WARTOSC_PLUS from KP_STAWKA_PD "
                                                      "where ROK = :rok order by WARTOSC_OD"),
                                       {{QStringLiteral("rok"), scale.rok}});
    for (; !rows->AtEnd(); rows->Next())
        scale.progi.push_back({rows->Value(0).toDouble(), rows->Value(1).toDouble(), rows->Value(2).toDouble()});
    return scale;
}

double incomeTaxSlidingAmount(const IncomeTaxScale& scale, const IncomeTaxSlidingAmount& rule, double dochod)
{
    const double srednia = scale.Kwota();
    const double prog = scale.progi.size() > 1 ? scale.progi[1].od : kIncomeTaxSlidingEnd;
    if (dochod <= rule.granica1)
        return rule.pelna;
    if (dochod <= rule.granica2)
        return rule.pelna - (rule.pelna - srednia) * (dochod - rule.granica1) / (rule.granica2 - rule.granica1);
    if (dochod <= prog)
        return srednia;
    if (dochod <= kIncomeTaxSlidingEnd)
        return srednia - srednia * (dochod - prog) / (kIncomeTaxSlidingEnd - prog);
    return 0.0;
}

// The tax before the reducing amount in the years whose fixed amounts are written before the
// reduction; otherwise the tax itself.
double incomeTaxByBracket(const IncomeTaxScale& scale, double dochod, bool grossFixedAmounts)
{
    const IncomeTaxThreshold& prog = scale.ProgDla(dochod);
    if (&prog == &scale.progi.front())
        return prog.stawka / 100.0 * dochod + (grossFixedAmounts ? 0.0 : prog.plus);
    return prog.plus + prog.stawka / 100.0 * (dochod - prog.od);
}

// The scale the advances of the date use: the year's scale, before July 2022 with the rate and
// the reducing amount of the first half of that year.
IncomeTaxScale incomeTaxAdvanceScale(TADOConnection& connection, TDateTime data)
{
    const QDate date = data.Date();
    IncomeTaxScale scale = incomeTaxScaleOf(connection, date.year());
    if (date.year() == 2022 && date < kIncomeTaxLowerRateFrom) {
        IncomeTaxThreshold& first = scale.progi.front();
        first.stawka = kIncomeTaxRateBeforeJuly2022;
        first.plus = -kIncomeTaxAmountBeforeJuly2022;
        if (scale.progi.size() > 1)
            scale.progi[1].plus =
                kIncomeTaxRateBeforeJuly2022 / 100.0 * scale.progi[1].od - kIncomeTaxAmountBeforeJuly2022;
    }
    return scale;
}

double incomeTaxDoubleArg(const db::ProcedureCall& call, const QString& name)
{
    bool ok = false;
    const double value = call.Arg(name).toString().trimmed().toDouble(&ok);
    if (!ok)
        throw EADOError(QStringLiteral("Parameter '%1' is not a number").arg(name));
    return value;
}

db::RowSet incomeTaxRow(double podatek)
{
    db::RowSet rows;
    rows.columns = {QStringLiteral("Podatek")};
    rows.AddRow({podatek});
    return rows;
}

const QString kIncomeTaxIncomeArg = QStringLiteral("@Dochod");
const QString kIncomeTaxYearArg = QStringLiteral("@Rok");
const QString kIncomeTaxDateArg = QStringLiteral("@Data");
const QString kIncomeTaxPartnerArg = QStringLiteral("@IDUdzialowca");

void registerIncomeTaxByYear(const QString& name, const QStringList& parameters)
{
    db::RegisterProcedure(
        {name, parameters, [](db::ProcedureCall& call) {
             call.Results.push_back(incomeTaxRow(PodatekWgSkali(
                 call.Connection, incomeTaxDoubleArg(call, kIncomeTaxIncomeArg), int(call.IntArg(kIncomeTaxYearArg)))));
         }});
}

void registerIncomeTaxAdvance(const QString& name, double (*advance)(TADOConnection&, double, TDateTime, int))
{
    db::RegisterProcedure(
        {name, {kIncomeTaxIncomeArg, kIncomeTaxDateArg, kIncomeTaxPartnerArg}, [advance](db::ProcedureCall& call) {
             call.Results.push_back(
                 incomeTaxRow(advance(call.Connection, incomeTaxDoubleArg(call, kIncomeTaxIncomeArg),
                                      call.DateArg(kIncomeTaxDateArg), int(call.IntArg(kIncomeTaxPartnerArg)))));
         }});
}

// An advance: 19 % for a partner on the linear rate in the date's year, otherwise what the
// scale of the date gives, never below 0.
template <class ByScale>
double incomeTaxAdvance(TADOConnection& connection, double dochod, TDateTime data, int idUdzialowca, ByScale byScale)
{
    if (dochod <= 0)
        return 0.0;
    if (CzyPodatekLiniowy(connection, idUdzialowca, data.Date().year()))
        return incomeTaxRound(kIncomeTaxLinearRate / 100.0 * dochod);
    return std::max(0.0, incomeTaxRound(byScale(incomeTaxAdvanceScale(connection, data))));
}

} // namespace

double PodatekWgSkali(TADOConnection& connection, double dochod, int rok)
{
    if (dochod <= 0)
        return 0.0;
    const IncomeTaxScale scale = incomeTaxScaleOf(connection, rok);
    const IncomeTaxSlidingAmount* sliding = incomeTaxSlidingOf(scale.rok);
    double podatek = incomeTaxByBracket(scale, dochod, sliding != nullptr);
    if (sliding)
        podatek -= incomeTaxSlidingAmount(scale, *sliding, dochod);
    return std::max(0.0, incomeTaxRound(podatek));
}

bool CzyPodatekLiniowy(TADOConnection& connection, int idUdzialowca, int rok)
{
    return connection
               .Scalar(QStringLiteral("select coalesce(liniowy_PD, 0) from KP_HISTORIA_UDZIALOWCA where "
                                      "IDUdzialowca = :id and Rok <= :rok order by Rok desc limit 1"),
                       {{QStringLiteral("id"), idUdzialowca}, {QStringLiteral("rok"), rok}})
               .toInt() != 0;
}

double KP_DN_ZPD2017(TADOConnection& connection, double dochod, TDateTime data, int idUdzialowca)
{
    return incomeTaxAdvance(connection, dochod, data, idUdzialowca, [dochod](const IncomeTaxScale& scale) {
        const bool sliding = incomeTaxSlidingOf(scale.rok) != nullptr;
        return incomeTaxByBracket(scale, dochod, sliding) - (sliding ? scale.Kwota() : 0.0);
    });
}

double KP_DN_ObliczZaliczke(TADOConnection& connection, double dochod, TDateTime data, int idUdzialowca)
{
    return incomeTaxAdvance(connection, dochod, data, idUdzialowca, [dochod](const IncomeTaxScale& scale) {
        return scale.progi.front().stawka / 100.0 * dochod - scale.Kwota() / 12.0;
    });
}

QList<int> KP_D_DzialalnosciZDatami(TADOConnection& connection, int idUdzialowca, int rodzaj, TDateTime data)
{
    const QDate date = data.Date();
    const QDate start(date.year(), date.month(), 1);
    // Dates are ISO texts, with or without a time: "before the next month" holds the whole last day.
    const auto rows = connection.Query(
        QStringLiteral(
            "select F.ID_FIRMY from FIRMA F where F.ID_FIRMY <> 0 and coalesce(F.DORMO, 0) = 1 "
            "and coalesce((select H.KP_ID_Rodzaju from KP_HISTORIA_DZIALALNOSCI H where H.IDFirmy = F.ID_FIRMY "
            "and H.Rok <= :rok order by H.Rok desc limit 1), F.KP_ID_RODZAJU) = :rodzaj "
            "and (coalesce(F.KP_DATA_ROZP_DZIAL, '') = '' or F.KP_DATA_ROZP_DZIAL < :nastepny) "
            "and (coalesce(F.KP_DATA_ZAK_DZIAL, '') = '' or F.KP_DATA_ZAK_DZIAL >= :poczatek) "
            "and exists (select 1 from KP_UDZIALY U where U.ID_UDZIALOWCA = :udzialowiec and U.ID_REMANENTU = "
            "(select R.ID from KP_REMANENT R where R.ID_FIRMY = F.ID_FIRMY and R.DATA < :nastepny "
            "order by R.DATA desc, R.ID desc limit 1)) "
            "order by F.ID_FIRMY"),
        {{QStringLiteral("rok"), date.year()},
         {QStringLiteral("rodzaj"), rodzaj},
         {QStringLiteral("poczatek"), start.toString(Qt::ISODate)},
         {QStringLiteral("nastepny"), start.addMonths(1).toString(Qt::ISODate)},
         {QStringLiteral("udzialowiec"), idUdzialowca}});
    QList<int> ids;
    for (; !rows->AtEnd(); rows->Next())
        ids.append(rows->Value(0).toInt());
    return ids;
}

std::vector<TOkresDzialalnosci> KP_DzialalnosciZDatami(TADOConnection& connection, int idUdzialowca, int rodzaj,
                                                           TDateTime data)
{
    const QDate date = data.Date();
    const QDate yearStart(date.year(), 1, 1);
    const QDate monthEnd(date.year(), date.month(), date.daysInMonth());
    const auto day = [](const QVariant& value, const QDate& none) {
        const QDate d = QDate::fromString(value.toString().left(10), Qt::ISODate);
        return d.isValid() ? d : none;
    };
    // Every division of each company the partner ever shared, in date order, with his share in
    // it (0 where the division leaves him out).
    const auto rows = connection.Query(
        QStringLiteral(
            "select F.ID_FIRMY, F.KP_DATA_ROZP_DZIAL, F.KP_DATA_ZAK_DZIAL, R.DATA, coalesce(U.PROCENT, 0) "
            "from FIRMA F join KP_REMANENT R on R.ID_FIRMY = F.ID_FIRMY "
            "left join KP_UDZIALY U on U.ID_REMANENTU = R.ID and U.ID_UDZIALOWCA = :udzialowiec "
            "where coalesce(F.DORMO, 0) = 1 and R.DATA is not null and F.ID_FIRMY in (select R2.ID_FIRMY from "
            "KP_REMANENT R2 join KP_UDZIALY U2 on U2.ID_REMANENTU = R2.ID where U2.ID_UDZIALOWCA = :udzialowiec) "
            "and coalesce((select H.KP_ID_Rodzaju from KP_HISTORIA_DZIALALNOSCI H where H.IDFirmy = F.ID_FIRMY "
            "and H.Rok <= :rok order by H.Rok desc limit 1), F.KP_ID_RODZAJU) = :rodzaj "
            "order by F.ID_FIRMY, R.DATA, R.ID"),
        {{QStringLiteral("udzialowiec"), idUdzialowca},
         {QStringLiteral("rok"), date.year()},
         {QStringLiteral("rodzaj"), rodzaj}});
    struct Division
    {
        int firma;
        QDate start, activityStart, activityEnd;
        double share;
    };
    std::vector<Division> divisions;
    for (; !rows->AtEnd(); rows->Next())
        divisions.push_back({rows->Value(0).toInt(), day(rows->Value(3), QDate()), day(rows->Value(1), QDate(1900, 1, 1)),
                             day(rows->Value(2), kOtwartaDzialalnosc), rows->Value(4).toDouble()});
    std::vector<TOkresDzialalnosci> result;
    for (size_t i = 0; i < divisions.size(); ++i) {
        const Division& d = divisions[i];
        // Two stock-takings of one day: the later one is the division of that day.
        const bool replacedSameDay =
            i + 1 < divisions.size() && divisions[i + 1].firma == d.firma && divisions[i + 1].start == d.start;
        if (d.share <= 0 || !d.start.isValid() || replacedSameDay)
            continue;
        const QDate divisionEnd = i + 1 < divisions.size() && divisions[i + 1].firma == d.firma
                                      ? divisions[i + 1].start.addDays(-1)
                                      : kOtwartaDzialalnosc;
        const QDate from = std::max(d.start, d.activityStart);
        const QDate to = std::min(divisionEnd, d.activityEnd);
        if (from > to || to < yearStart || from > monthEnd)
            continue;
        result.push_back({d.firma, from, to, d.share});
    }
    return result;
}

TUlgiZostalo KP_U_3UlgiZostalo(TADOConnection& connection, int idUdzialowca, TDateTime data)
{
    const QDate date = data.Date();
    const auto row = connection.Query(
        QStringLiteral("select coalesce(sum(case when ID_EWIDENCJI = 2001010041 then KWOTA else 0 end), 0), "
                       "coalesce(sum(case when ID_EWIDENCJI = 2001010042 then KWOTA else 0 end), 0) "
                       "from KP_POZYCJA_EWIDENCJI where ID_UDZIALOWCA = :udzialowiec "
                       "and ID_EWIDENCJI in (2001010041, 2001010042) and DATA_ODLICZENIA >= :od "
                       "and DATA_ODLICZENIA < :przed"),
        {{QStringLiteral("udzialowiec"), idUdzialowca},
         {QStringLiteral("od"), QDate(date.year(), 1, 1).toString(Qt::ISODate)},
         {QStringLiteral("przed"), date.addDays(1).toString(Qt::ISODate)}});
    TUlgiZostalo result;
    if (!row->AtEnd()) {
        result.UlgaLacznie = row->Value(0).toDouble();
        result.Wykorzystano = row->Value(1).toDouble();
    }
    return result;
}

void RegisterIncomeTaxProcedures()
{
    registerIncomeTaxByYear(QStringLiteral("KP_D_ObliczPodatek"),
                            {kIncomeTaxIncomeArg, kIncomeTaxYearArg, kIncomeTaxPartnerArg});
    registerIncomeTaxByYear(QStringLiteral("KP_DN_PD2017"),
                            {kIncomeTaxIncomeArg, kIncomeTaxYearArg, kIncomeTaxPartnerArg});
    registerIncomeTaxByYear(QStringLiteral("KP_DN_PD2018"),
                            {kIncomeTaxIncomeArg, kIncomeTaxYearArg, kIncomeTaxPartnerArg});
    registerIncomeTaxByYear(QStringLiteral("KP_DN_PD2019"), {kIncomeTaxIncomeArg, kIncomeTaxYearArg});
    registerIncomeTaxAdvance(QStringLiteral("KP_DN_ZPD2017"), &KP_DN_ZPD2017);
    registerIncomeTaxAdvance(QStringLiteral("KP_DN_ObliczZaliczke"), &KP_DN_ObliczZaliczke);
    db::RegisterProcedure({QStringLiteral("KP_D_DzialalnosciZDatami"),
                           {kIncomeTaxPartnerArg, QStringLiteral("@Rodzaj"), kIncomeTaxDateArg},
                           [](db::ProcedureCall& call) {
                               db::RowSet rows;
                               rows.columns = {QStringLiteral("id")};
                               for (int id : KP_D_DzialalnosciZDatami(
                                        call.Connection, int(call.IntArg(kIncomeTaxPartnerArg)),
                                        int(call.IntArg(QStringLiteral("@Rodzaj"))), call.DateArg(kIncomeTaxDateArg)))
                                   rows.AddRow({id});
                               call.Results.push_back(std::move(rows));
                           }});
    // Dates of the rows as ISO texts; an open end as 9999-12-31.
    db::RegisterProcedure({QStringLiteral("KP_DzialalnosciZDatami"),
                           {kIncomeTaxPartnerArg, QStringLiteral("@Rodzaj"), kIncomeTaxDateArg},
                           [](db::ProcedureCall& call) {
                               db::RowSet rows;
                               rows.columns = {QStringLiteral("ID_FIRMY"), QStringLiteral("DataOd"),
                                               QStringLiteral("DataDo"), QStringLiteral("Udzial")};
                               for (const TOkresDzialalnosci& d : KP_DzialalnosciZDatami(
                                        call.Connection, int(call.IntArg(kIncomeTaxPartnerArg)),
                                        int(call.IntArg(QStringLiteral("@Rodzaj"))), call.DateArg(kIncomeTaxDateArg)))
                                   rows.AddRow({d.IdFirmy, d.Od.toString(Qt::ISODate), d.Do.toString(Qt::ISODate),
                                                d.Udzial});
                               call.Results.push_back(std::move(rows));
                           }});
    // Whether the partner pays the linear tax in the year: one row, Liniowy 1 or 0.
    db::RegisterProcedure({QStringLiteral("KP_U_LINIOWY_PD"), {kIncomeTaxPartnerArg, kIncomeTaxYearArg},
                           [](db::ProcedureCall& call) {
                               db::RowSet rows;
                               rows.columns = {QStringLiteral("Liniowy")};
                               rows.AddRow({CzyPodatekLiniowy(call.Connection, int(call.IntArg(kIncomeTaxPartnerArg)),
                                                              int(call.IntArg(kIncomeTaxYearArg)))
                                                ? 1
                                                : 0});
                               call.Results.push_back(std::move(rows));
                           }});
}

} // namespace dormo::database
