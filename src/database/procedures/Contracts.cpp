#include "database/procedures/Contracts.h"

#include "database/procedures/Employees.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"

namespace dormo::database {

int CompanyPersonAt(TADOConnection& connection, int company, const QDate& date)
{
    return connection
        .Scalar(QStringLiteral("select U.ID_UDZIALOWCA from KP_UDZIALY U join KP_REMANENT R on R.ID = U.ID_REMANENTU "
                               "where R.ID_FIRMY = :firma and R.DATA <= :data order by R.DATA desc, R.ID desc, U.ID "
                               "limit 1"),
                {{QStringLiteral("firma"), company}, {QStringLiteral("data"), date.toString(Qt::ISODate)}})
        .toInt();
}

bool EmployeeRelief(TADOConnection& connection, int employee, const QDate& date, int kind)
{
    // Art. 21 ust. 1 pkt 148 ustawy o podatku dochodowym od osób fizycznych (ustawa z 19 lipca
    // 2019 r., Dz.U. 2019 poz. 1394): revenue of a person under 26 is exempt from 1 August 2019,
    // unless he has a period renouncing it; the exemptions of persons returning from abroad,
    // working pensioners and parents of four children (pkt 152-154, from 2022) rest on the
    // periods recorded on his card.
    if (kind == 0) {
        if (date < QDate(2019, 8, 1)) return false;
        const std::optional<int> age = EmployeeAge(connection, employee, date);
        return age && *age < 26 && !EmployeeExemptionPeriod(connection, employee, 0, date);
    }
    return kind >= 1 && kind <= 3 && date >= QDate(2022, 1, 1) && EmployeeExemptionPeriod(connection, employee, kind, date);
}

void RegisterContractProcedures()
{
    db::RegisterProcedure({QStringLiteral("KP_P_CzyUlga"),
                           {QStringLiteral("@ID_PRACOWNIKA"), QStringLiteral("@DATA"), QStringLiteral("@RODZAJ")},
                           [](db::ProcedureCall& call) {
                               db::RowSet result;
                               result.columns = {QStringLiteral("ULGA")};
                               result.AddRow({EmployeeRelief(call.Connection,
                                                             int(call.IntArg(QStringLiteral("@ID_PRACOWNIKA"))),
                                                             call.DateArg(QStringLiteral("@DATA")).Date(),
                                                             int(call.IntArg(QStringLiteral("@RODZAJ"))))
                                                  ? 1
                                                  : 0});
                               call.Results.push_back(std::move(result));
                           }});
    db::RegisterProcedure({QStringLiteral("KP_DN_GetIDOsFiz"),
                           {QStringLiteral("@IDFirmy"), QStringLiteral("@Data")},
                           [](db::ProcedureCall& call) {
                               const int person = CompanyPersonAt(call.Connection,
                                                                  int(call.IntArg(QStringLiteral("@IDFirmy"))),
                                                                  call.DateArg(QStringLiteral("@Data")).Date());
                               db::RowSet result;
                               result.columns = {QStringLiteral("ID_UDZIALOWCA")};
                               result.AddRow({person != 0 ? QVariant(person) : QVariant()});
                               call.Results.push_back(std::move(result));
                           }});
}

} // namespace dormo::database
