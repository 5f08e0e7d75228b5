#pragma once
// What the filing batches (signing, sending, receipts) share: the id list of the procedures, a
// column of a procedure's row by name, the refresh of the declaration lists, reading a file.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include "platform/db/Cursor.h"

namespace dormo::efiling {

// The ids joined by ",".
QString TekstIdentyfikatorow(const QList<int>& ids);
// The value of a row's column by name.
QVariant PoleWiersza(const dormo::db::RowSet& rows, const QVariantList& row, const char* name);
// Refreshes the open declaration lists (the register, e-declarations, employees' declarations).
void OdswiezListyDeklaracji();
// The file's bytes; raises with the cause when it cannot be read.
QByteArray CzytajPlik(const QString& sciezka);

} // namespace dormo::efiling
