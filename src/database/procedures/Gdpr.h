#pragma once
// SQL functions and procedures of the GDPR tables.

namespace dormo::database {

// KP_ClarionDateTimeToSQL(date, time): a Clarion day number and a Clarion time as a moment (the
// day alone when the time is null); null for a null or zero day.
// RODO_NowyGUID(): a new GUID as text (upper case, without braces).
// KP_UprawnienieSciezka @Kod: one row, one column SCIEZKA, the right's place in the rights tree
// (the descriptions of its ancestors and of itself joined with " / "); null when the code is not
// a right.
void RegisterGdprFunctions();

} // namespace dormo::database
