#pragma once
// Small services of the address forms: the e-mail syntax test, the day count stored beside the
// start date, office and country names read by bound statements, the proposed voivodeship.

#include <QString>

#include "platform/vcl/DateTime.h"

class TADOConnection;

namespace Adresy {

// Whether the text is an e-mail address: one "@", a local part and a domain with a dot, no
// blanks.
bool IsEmailAddress(const QString& text);
// The start date as the day count stored in DATA_OD (days since 28 December 1800).
int DayCountOf(TDateTime date);
// The office's name; with code, followed by " (" + its code or "brak kodu" + ")". Empty when
// there is no such office.
QString OfficeName(TADOConnection& connection, int id, bool withCode);
// The country's name; empty when the symbol is unknown.
QString CountryName(TADOConnection& connection, const QString& symbol);
// The voivodeship proposed for a new address (lower case), or empty: only with the option
// "UzupelniajWojewodztwo", from the accounting office's address in force.
QString DomyslneWojewodztwo(TADOConnection& connection);

} // namespace Adresy
