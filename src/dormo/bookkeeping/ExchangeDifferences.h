#pragma once
// The month's realised exchange differences: whether any wait to be posted, and their posting as
// two internal documents (the positive differences, then the negative ones), each confirmed by
// the user in the internal-document form, which saves the document with its items in one
// transaction; a cancel rolls that document back and the next one is still offered.

#include <QDate>
#include <QString>

class TADOConnection;
class TADOCommand;

namespace Dormos {

// Whether the company has unposted differences in the month of the date. Asked on a change of
// company or month for the month-end notice; a failing question is logged and answers false.
bool CzySaRozniceKursoweDoZaksiegowania(TADOConnection& connection, int companyId, const QDate& date);

// The item text of one difference: "DH:<document>, DF:<financial document>, <amount> <currency>
// (<document's rate>-<entry's rate>)* <net share>%"; without the share when net and VAT sum to 0.
QString OpisPozycjiRoznicyKursowej(const QString& document, const QString& financialDocument, double amount,
                                   const QString& currency, double documentRate, double entryRate, double net,
                                   double vat);

// Posts the current company's differences of the period: an internal document of source type 12
// and default event 12 for the positive ones, dated the last day of the period's month, then one
// of type 13 and event 13 for the negative ones (a flat-rate company posts them with the sign
// reversed, and skips them when its option "PomijajUjemneRK" is set). Tells the user when there
// is nothing to post. A failing query raises with its cause; nothing is posted then.
void ZaksiegujRozniceKursowe(TADOCommand* command, const QDate& from, const QDate& to);

} // namespace Dormos
