#pragma once
// The code text of a record: its JPK transaction, GTU, procedure and document-type codes and its
// KSeF marker as one delimited text ("FP TP"). Every ledger entry, VAT entry, contractor,
// business event and declaration amount stores its codes this way, so one reader and one writer
// serve them all.

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>

class TADOConnection;

// The codes of a text. Blanks and control characters before a code are skipped, a code ends at
// the first of them or at the delimiter, and a code opened by a double quote runs to the matching
// quote ("" inside standing for one). Runs of blanks never give an empty code; duplicates stay.
QStringList ReadCodeText(const QString& text, QChar delimiter = u' ');

// The codes joined by the delimiter. A code holding a blank, a control character, a double quote
// or the delimiter is written quoted with its quotes doubled; no codes give "", a single empty
// code gives a pair of quotes, so it reads back as itself.
QString WriteCodeText(const QStringList& codes, QChar delimiter = u' ');

// Position of the first code equal to the given one, letter case ignored; -1 when absent.
int IndexOfCode(const QStringList& codes, const QString& code);

// The codes of the blank-delimited text that do not suit a document of the side (1 sale,
// 2 purchase) at the date, in their order and blank-delimited: a code suits when the code list
// offers it for that side on that day, or when it is a contractor's code (offered everywhere).
// An unknown code does not suit. Any other side, or no codes, gives "". A failing look-up raises.
QString PobierzKodyObceRTH(TADOConnection& db, int side, const QString& codes, const QDate& date);
