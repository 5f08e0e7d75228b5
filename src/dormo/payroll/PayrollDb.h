#pragma once
// Where the payroll calculation reads: the data module's edit connection, so an open position or
// bill sees its own uncommitted rows; and a date as a bound value.

#include <QVariant>

#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/DateTime.h"

namespace dormo::payroll {

inline TADOConnection& PayrollConnection()
{
    return *DataM->EditConnection;
}

inline QVariant BoundDay(TDateTime date)
{
    return QVariant::fromValue(date.DatePart());
}

} // namespace dormo::payroll
