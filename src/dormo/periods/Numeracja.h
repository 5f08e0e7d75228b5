#pragma once
// Document numbers of the current company: a kind's numbering settings, the next value of its
// counter turned into a number by the kind's template, whether a number is already used, and the
// loop that gives a document a free number with the user's decision when the counter's number is
// taken.
//
// Kinds: -1 payroll list, -2 civil-law contract, -7 sales statement, -8 its invoice, -9 corrective
// note, -10 contractor VAT-status verification; 0 an internal document (uniqueness only); a
// positive kind is the id of an internal documents' source (kp_zrodlo_dw) with its own settings
// and counter.

#include <QDate>
#include <QString>

#include "platform/vcl/DateTime.h"

class TADOConnection;

namespace Dormos {

// Whether the kind is numbered automatically; its template goes to templateText (unchanged when
// the kind has no settings row). For an internal document (kind 0 or above) sourceId names its
// source: a shared source reads its type's pair of the company's settings, a company's own
// source its own row. A settings read that fails is shown and counts as manual numbering.
bool PobierzUstawieniaNumeracji(int kind, QString& templateText, int sourceId);

// The first source of an internal-document type; 1 (the general source) when there is none.
int PobierzIdZrodlaDW(int type);
// The type of a source: 0 for a company's own source, 1 when there is no such source.
int PobierzTypZrodlaDW(int sourceId);

// The next number of the kind for the date: a counter per company, kind and year, or per month
// when the template holds "@". Each call consumes one counter value, committed at once whatever
// becomes of the document.
QString PobierzKolejnyNumer(int kind, const QString& templateText, TDateTime date);

// Whether no other document of the kind in the company carries the number in the year of the
// date; recordId is the document being edited. A failing look-up raises.
bool CzyNumerWolny(int recordId, int kind, const QString& number, TDateTime date);

// Gives the document a number: the counter's next one when free, otherwise the user decides
// ("&Nie zapisuj", "&Zapisz", "&Weź następny numer", "Weź &pierwszy wolny"). False only when
// the user chose not to save; number holds the number in every case.
bool NadajNumerDokumentu(int recordId, int kind, const QString& templateText, QString& number, TDateTime date);

// Whether another sales entry of the company carries the number in the year of the date: mode 0
// the ledger (also the program's own sales invoices posted that year), mode 1 the VAT register
// (the entry's own parent and its sub-entries never count); any other mode false.
bool SprawdzPowtorzonyNumerDokumentu(int mode, int entryId, int companyId, TDateTime date, const QString& number);

// The first other document of the company (posted or in the buffer) that carries the number in
// the year of the date: a sale among the sales entries and the invoices of sales statements (an
// invoice answers its statement's entry id negated, with that entry's date), a purchase among the
// entries of the same contractor. The entry's own parent and its child positions never count.
// Id 0 when there is none; a failing look-up raises.
struct TPowtorzonyNumer
{
    int Id = 0;
    QDate Data;
};
TPowtorzonyNumer ZnajdzPowtorzonyNumerDokumentu(TADOConnection& connection, int entryId, int companyId, int direction,
                                                const QDate& date, int contractorId, const QString& number);

} // namespace Dormos
