#pragma once
// Moving entries between a company's records and its buffer, and small look-ups the entry
// windows share: a company's default business event of a posting kind, a declaration's stored
// XML shown in the viewer, a text cut at a separator.

#include <QByteArray>
#include <QList>
#include <QString>

#include "dormo/bookkeeping/EntrySupport.h"

class QWidget;
class TADOConnection;

namespace Dormos {

// Moves the entries (of the current company only) to its records (toBook) or to its buffer, and
// records the move in the change history of ledger entries (ledgerKind) or of VAT register entries
// when that history is switched on. One transaction: a failing update leaves every entry where it
// was and writes no history; the failure raises.
void PrzeniesZapisyDoBufora(const QList<int>& ids, bool toBook, bool ledgerKind);

// Shows a declaration's XML in the viewer ("Plik XML") after the right to see it is checked for
// the declaration's owner; "Dokument XML nie został utworzony" when it has none. The XML goes to
// a private temporary file that is removed when the viewer closes.
void PokazXMLEDeklaracji(int declarationId);

// Shows the XML in the viewer ("Plik XML") from a file of the name in a private temporary
// folder, removed when the viewer closes or showing fails.
void PokazPlikXML(const QByteArray& content, const QString& fileName, QWidget* owner);

// The text before the first separator, or the whole text without one.
QString TextBeforeSeparator(const QString& text, const QString& separator);

} // namespace Dormos
