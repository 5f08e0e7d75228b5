#include "database/procedures/Employees.h"

#include <algorithm>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"

namespace dormo::database {

std::optional<int> AgeOnDay(const QDate& born, const QDate& day)
{
    if (!born.isValid() || !day.isValid() || day < born)
        return std::nullopt;
    const int lastDay = QDate(day.year(), born.month(), 1).daysInMonth();
    const QDate birthday(day.year(), born.month(), std::min(born.day(), lastDay));
    return day.year() - born.year() - (day < birthday ? 1 : 0);
}

std::optional<int> EmployeeAge(TADOConnection& connection, int employee, const QDate& day)
{
    const QVariant born = connection.Scalar(
        QStringLiteral("select DATA_URODZENIA from PRACOWNIK where ID_PRACOWNIKA = :id"), {{QStringLiteral("id"), employee}});
    if (born.isNull() || born.toString().isEmpty())
        return std::nullopt;
    return AgeOnDay(QDate::fromString(born.toString().left(10), Qt::ISODate), day);
}

bool EmployeeExemptionPeriod(TADOConnection& connection, int employee, int kind, const QDate& day)
{
    const db::Recordset rows = connection.Query(
        QStringLiteral("select 1 from KP_PRACOWNIK_OKRES_ZWOLNIENIA where ID_PRACOWNIKA = :pracownik and IDRodzaju = "
                       ":rodzaj and :dzien between OdDnia and DoDnia limit 1"),
        {{QStringLiteral("pracownik"), employee},
         {QStringLiteral("rodzaj"), kind},
         {QStringLiteral("dzien"), day.toString(Qt::ISODate)}});
    return rows && !rows->AtEnd();
}

quint32 EmployeeExemptionKinds(TADOConnection& connection, int employee, const QDate& day)
{
    quint32 kinds = 0;
    for (db::Recordset rows = connection.Query(
             QStringLiteral("select distinct IDRodzaju from KP_PRACOWNIK_OKRES_ZWOLNIENIA where ID_PRACOWNIKA = "
                            ":pracownik and :dzien between OdDnia and DoDnia"),
             {{QStringLiteral("pracownik"), employee}, {QStringLiteral("dzien"), day.toString(Qt::ISODate)}});
         rows && !rows->AtEnd(); rows->Next()) {
        const int kind = rows->Value(0).toInt();
        if (kind >= 0 && kind < 32) kinds |= quint32(1) << kind;
    }
    return kinds;
}

void RegisterEmployeeProcedures()
{
    db::RegisterProcedure({QStringLiteral("KP_WiekPracownika"),
                           {QStringLiteral("@ID_PRACOWNIKA"), QStringLiteral("@DATA")},
                           [](db::ProcedureCall& call) {
                               const std::optional<int> age =
                                   EmployeeAge(call.Connection, int(call.IntArg(QStringLiteral("@ID_PRACOWNIKA"))),
                                               call.DateArg(QStringLiteral("@DATA")).Date());
                               db::RowSet result;
                               result.columns = {QStringLiteral("WIEK")};
                               result.AddRow({age ? QVariant(*age) : QVariant()});
                               call.Results.push_back(std::move(result));
                           }});
}

} // namespace dormo::database
