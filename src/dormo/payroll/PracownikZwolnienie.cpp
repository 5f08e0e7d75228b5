#include "dormo/payroll/PracownikZwolnienie.h"

#include <algorithm>

#include "database/procedures/Employees.h"
#include "dormo/core/Globals.h"
#include "dormo/payroll/PayrollDb.h"
#include "platform/db/ADOConnection.h"

namespace {

using dormo::payroll::BoundDay;
using dormo::payroll::PayrollConnection;

constexpr int kYoung = 0;
constexpr int kLastPIT0 = 3;
constexpr int kLastKind = 6;

// The exempt revenue of the year: positions of the company's lists dated in it and bills dated
// in it, of the employee (who belongs to one company).
const QString kYearSumSql = QStringLiteral(
    "select coalesce(sum(PLP.Wartosc_0PITDM), 0) from KP_POZYCJA_LISTY_PLAC PLP "
    "join PRACOWNIK P on P.ID_PRACOWNIKA = PLP.ID_PRACOWNIKA "
    "left join KP_LISTA_PLAC LP on PLP.TYP_NAGLOWKA = 1 and LP.ID = PLP.ID_NAGLOWKA "
    "where PLP.ID_PRACOWNIKA = :pracownik and P.ID_FIRMY = :firma and "
    "((PLP.TYP_NAGLOWKA = 1 and LP.DATA_LISTY >= :od and LP.DATA_LISTY < :do) or "
    "(PLP.TYP_NAGLOWKA = 2 and PLP.RACHUNEK_DATA >= :od and PLP.RACHUNEK_DATA < :do))");

const QString kLimitSql = QStringLiteral(
    "select LimitPrzychodow from KP_RODZAJ_ZWOLNIENIA_LIMIT where OdDnia <= :dzien and IDRodzaju = 0 "
    "order by OdDnia desc limit 1");

QString isoDay(TDateTime date)
{
    return date.Date().toString(Qt::ISODate);
}

} // namespace

TOsobaZwolnienie::TOsobaZwolnienie(int personId, TDateTime date, double storedAmount)
    : PersonId(personId), Date(date), StoredPIT0Amount(storedAmount)
{
}

TDateTime TOsobaZwolnienie::StartDate(int kind)
{
    // The young persons' exemption came in on 1 August 2019, the other three exemptions and the
    // requests on 1 January 2022.
    if (kind == kYoung)
        return TDateTime::FromDate(2019, 8, 1);
    if (kind > kYoung && kind <= kLastKind)
        return TDateTime::FromDate(2022, 1, 1);
    return TDateTime();
}

int TOsobaZwolnienie::MaxAge(int kind)
{
    return kind == kYoung ? 26 : 0;
}

double TOsobaZwolnienie::IncomeLimit(int kind, TDateTime date)
{
    if (kind < 0 || kind > kLastPIT0)
        return 0.0;
    const QVariant limit = PayrollConnection().Scalar(kLimitSql, {{QStringLiteral("dzien"), isoDay(date)}});
    return limit.isNull() ? 0.0 : limit.toDouble();
}

bool TOsobaZwolnienie::IsApplicable(int kind)
{
    if (kind < 0 || kind > kLastKind || Date < StartDate(kind))
        return false;
    if (kind == kYoung) {
        // An unknown birth date gives no age, and the exemption needs one.
        const std::optional<int> age = Age();
        return age && *age < MaxAge(kind) && !HasPeriod(kind);
    }
    return HasPeriod(kind);
}

TPracownikZwolnienie::TPracownikZwolnienie() : TOsobaZwolnienie(-1, TDateTime(), 0.0) {}

TPracownikZwolnienie::TPracownikZwolnienie(int personId, int headerId, TDateTime date, int headerType,
                                           double storedAmount)
    : TOsobaZwolnienie(personId, date, storedAmount), HeaderId(headerId), HeaderType(qint8(headerType))
{
    Recalculate(0, headerId, date, headerType);
}

void TPracownikZwolnienie::Recalculate(int personId, int headerId, TDateTime date, int headerType)
{
    if (personId != 0 && date != TDateTime()) {
        PersonId = personId;
        Date = date;
        HeaderId = headerId;
        HeaderType = qint8(headerType);
    }
    m_age.reset();
    m_kinds.reset();
    ExemptYoung = IsApplicable(0);
    ExemptReturning = IsApplicable(1);
    ExemptPensioner = IsApplicable(2);
    ExemptFourChildren = IsApplicable(3);
    PIT0Remaining = ExemptYoung || ExemptReturning || ExemptPensioner || ExemptFourChildren ? RemainingPIT0Limit(0) : 0.0;
    NoTaxAdvances = IsApplicable(4);
    NoDeductibleCosts = IsApplicable(5);
    NoMiddleClassRelief = IsApplicable(6);
}

double TPracownikZwolnienie::UsedPIT0InYear(int kind)
{
    if (kind < 0 || kind > kLastPIT0)
        return 0.0;
    return dormo::payroll::KP_PIT0SumaWRoku(PayrollConnection(), TAktualnaFirma::ID, PersonId, Date);
}

double TPracownikZwolnienie::RemainingPIT0Limit(int kind)
{
    if (kind < 0 || kind > kLastPIT0)
        return 0.0;
    bool any = false;
    for (int pit0 = 0; pit0 <= kLastPIT0 && !any; ++pit0)
        any = IsApplicable(pit0);
    if (!any)
        return 0.0;
    return std::max(0.0, IncomeLimit(kind, Date) - UsedPIT0InYear(kind) + StoredPIT0Amount);
}

std::optional<int> TPracownikZwolnienie::Age()
{
    if (m_age && m_age->first == dzien())
        return m_age->second;
    // The employees' age procedure, as the employee's own functions ask it (the staff library
    // builds on this one).
    const dormo::db::Recordset rows = PayrollConnection().ExecProc(
        QStringLiteral("KP_WiekPracownika"), {PersonId, QVariant::fromValue(Date.Date())});
    std::optional<int> age;
    if (rows && !rows->AtEnd() && !rows->Value(0).isNull())
        age = rows->Value(0).toInt();
    m_age.emplace(dzien(), age);
    return age;
}

bool TPracownikZwolnienie::HasPeriod(int kind)
{
    if (kind < 0 || kind >= 32)
        return dormo::database::EmployeeExemptionPeriod(PayrollConnection(), PersonId, kind, Date.Date());
    if (!m_kinds || m_kinds->first != dzien())
        m_kinds.emplace(dzien(), dormo::database::EmployeeExemptionKinds(PayrollConnection(), PersonId, Date.Date()));
    return (m_kinds->second >> kind) & 1u;
}

namespace dormo::payroll {

double KP_PIT0SumaWRoku(TADOConnection& connection, int idFirmy, int idPracownika, TDateTime data)
{
    const int year = data.Date().year();
    return connection
        .Scalar(kYearSumSql, {{QStringLiteral("pracownik"), idPracownika},
                              {QStringLiteral("firma"), idFirmy},
                              {QStringLiteral("od"), QDate(year, 1, 1).toString(Qt::ISODate)},
                              {QStringLiteral("do"), QDate(year + 1, 1, 1).toString(Qt::ISODate)}})
        .toDouble();
}

} // namespace dormo::payroll
