#pragma once
// The code text of a record: its JPK transaction, GTU, procedure and document-type codes and its
// KSeF marker as one delimited text ("FP TP"). Every ledger entry, VAT entry, contractor,
// business event and declaration amount stores its codes this way, so one reader and one writer
// serve them all.

#include <QChar>
#include <QDate>
#include <QHash>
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

// The group a code belongs to where a record carries at most one code of the group (the code
// list's TYP_JPK 'd' for a document type, 'e' for a KSeF marker), by the code in upper case;
// codes outside every such group are absent.
using TGrupyKodow = QHash<QString, QChar>;
// The exclusive groups of the code list (the KSeF markers BFK, DI and OFF always in 'e').
TGrupyKodow ReadExclusiveCodeGroups(TADOConnection& db);

// The codes of the first text with each code of the second added in its order: a code already
// there (letter case ignored) is not repeated, and a code of an exclusive group takes the place
// of the group's code already there. Blank-delimited in and out.
QString MergeCodeText(const QString& existing, const QString& added, const TGrupyKodow& groups);
