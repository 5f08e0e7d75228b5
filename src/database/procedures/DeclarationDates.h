#pragma once
// SQL functions on the periods of declarations and on month ends, which statements of the
// declarations and of the filters call inside their text. Dates are ISO texts ("2024-03-15",
// a time after the day is ignored); a NULL or a text that is no date gives NULL.

namespace dormo::database {

// KP_EndOfMonth(date): the last day of the date's month.
// KP_D_KwartalStartStop(date, which): the first day of the date's quarter for which 0, its last
// day for any other value.
// KP_DataString(date, style): the date as "dd.mm.yyyy".
void RegisterDeclarationDateFunctions();

} // namespace dormo::database
