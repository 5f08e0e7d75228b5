#pragma once
// The database's answers on the common social-insurance rates of a date (the table
// kp_stawka_zus): one rate or limit of the row valid at the date. Both run on the caller's
// connection, so they see its uncommitted rows, and are also registered as procedures by name.

#include <QVariant>

#include "platform/vcl/DateTime.h"

class TADOConnection;

namespace dormo::database {

// The columns of KP_ZUS_StawkiWspolne by number, in the order of the rates record.
enum class CommonRate
{
    Emerytalne = 1,
    Rentowe_Platnik,
    Rentowe_Ubezp,
    Chorobowe,
    Wypadkowe,
    Zdrowotne_P,
    Zdrowotne_O,
    FP,
    FGSP,
    Wynagrodzenie_Minimalne,
};

// The value of the column of the rates row valid at the date; 0 when no row starts on or before
// it. A number outside 1-10 raises EADOError, as does a failing statement.
double KP_ZUS_StawkiWspolne(TADOConnection& connection, TDateTime date, int column);

// The average monthly pay of the fourth quarter of the year before, as the row valid at the date
// holds it; 0 when there is no row or the figure was not entered.
double KP_ZUS_Wynagrodzenie_Za_IV_Kw(TADOConnection& connection, TDateTime date);

// The forecast average monthly pay of the year, as the row valid at the date holds it; 0 when
// there is no row or the figure was not entered.
double KP_ZUS_Wynagrodzenie_Prognozowane(TADOConnection& connection, TDateTime date);

// Whether the company reported more than 20 insured persons at the date (its KP_RCA_HISTORIA
// row valid then): 1 more, 0 up to 20, null when the company has no row started by the date.
QVariant KP_RCA(TADOConnection& connection, int companyId, TDateTime date);

// The minimum monthly pay of the rates row valid at the date; 0 when there is none.
double KP_ZUS_Wynagrodzenie_Minimalne(TADOConnection& connection, TDateTime date);

void RegisterContributionProcedures();

} // namespace dormo::database
