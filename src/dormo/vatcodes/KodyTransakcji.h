#pragma once
// The code text of a record: its JPK transaction, GTU, procedure and document-type codes and its
// KSeF marker as one delimited text ("FP TP"). Every ledger entry, VAT entry, contractor,
// business event and declaration amount stores its codes this way, so one reader and one writer
// serve them all.

#include <QChar>
#include <QString>
#include <QStringList>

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
