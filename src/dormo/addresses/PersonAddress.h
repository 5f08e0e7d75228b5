#pragma once
// The address of an employee or a partner valid at a date, and the one-line text of an address
// row as printouts, transfer orders and the counterparty frame show it.

#include <QChar>
#include <QDate>
#include <QString>

#include "platform/db/Cursor.h"

class TADOConnection;

namespace Dormos {

// The person's address row valid at the date: 'P' an employee, 'W' a partner. An employee's
// home address ("M") serves when it names a tax office, else the registered one ("Z"). A
// partner's latest address of the given type, or of any type when the type is empty. When a row
// is found, its one-line text goes to `text`; otherwise `text` keeps its value and the rows are
// empty. Any other letter reads nothing and gives no rows. A failing read raises.
dormo::db::Recordset PobierzAdresOsoby(TADOConnection& connection, int id, QChar kind, QString& text,
                                       const QString& type, const QDate& date);

// The one-line address of the current row, from whichever columns the rows have: with a joined
// street line (ULICA_LOKAL) the postcode, the place and the street; otherwise the street (or the
// place), the house and flat numbers, the place where it is not the post office, the postcode and
// the post office. The place is MIASTO where the rows have it, else MIEJSCOWOSC.
QString TekstAdresu(const dormo::db::Cursor& row);
// The postcode, a space and the place, followed by ", " and the street line when there is one.
QString TekstAdresuLokalu(const QString& postcode, const QString& place, const QString& street);

} // namespace Dormos
