#pragma once
// What the context switch reads of a company or a partner: the record kind of a date, the seat
// address valid at a date, the VAT periods, whether the tax history was accepted. Every value is
// bound; nothing here changes the current company or partner.

#include <QDate>
#include <QString>
#include <QVariant>

#include "dormo/bookkeeping/CompanyAddress.h"
#include "dormo/bookkeeping/VatSettlement.h"

class TADOConnection;

namespace Dormos {

// A date column's value as a date (the engines hand dates back as dates or ISO texts); invalid
// for null.
QDate DataZBazy(const QVariant& value);

// The company's record kind (code "D", "DF" or "RN") at the date; 0 means no kind. A null date
// stands for 1 January of the year of the company's current month. Raises "Funkcja KP_ID_RODZAJU
// nie zwróciła danych" when the company does not exist.
int IdRodzaju(TADOConnection& connection, int companyId, const QString& code, const QDate& date);

// Whether the VAT-UE summary is monthly at the date (monthly when no row says otherwise).
bool CzyVATUEMiesieczny(TADOConnection& connection, int companyId, const QDate& date);
// "VAT - Kwartalny", "VAT - Miesięczny", or empty for a company that is not a VAT payer.
QString OpisOkresuVAT(bool platnikVAT, const TOkresVAT& okres);

// Whether entries of the company await the art. 24d reversal at the date: asks its database
// procedure and answers true when it gives a row. A failing procedure is logged and answers false.
// (Whether exchange differences await posting is asked in bookkeeping/ExchangeDifferences.h.)
bool CzySaZapisyDoWyksiegowania(TADOConnection& connection, int companyId, const QDate& date);

// Questions about a partner and a company's activity. A partner id 0 means the current partner;
// a failing read is logged and answers false (0, a null date).
// The partner pays the linear income tax in the year.
bool CzyLiniowy(int year, int partnerId = 0);
// The partner's income-tax method in the year (0: the year of the current month) is the flat rate.
bool CzyRozliczaRyczalt(int partnerId = 0, int year = 0);
// The partner holds a share in a rental activity that runs in the date's month.
bool CzyUdzialowiecMaNajmy(int partnerId, const QDate& date);
// The current company's end of activity and the current partner's strike-off date.
QDate DataZakonczeniaDzialalnosci();
QDate DataWykresleniaUdzialowca();
// 1 when the company's activity in force in one year differs from the other's (its record kind,
// or a flat rate kept as rental), -1 when neither year has its activity recorded, else 0; a year
// without a history row counts as no change. A failed read raises.
int CzyZmianaDzialalnosci(int companyId, int yearFrom, int yearTo);
// Whether the flat-rate company's records are kept as a rental register at the date: the flag of
// its activity row of that year (the latest earlier row, else the company's own).
bool IsFlatRateAsRental(int companyId, const QDate& date);
// Whether the company (0: any company) has an entry booked up to the end of the year. With a
// record kind (1 ledger, 2 rental, 3 flat rate; 0 any) inside counts only entries of that kind
// (RodzajDzial kind × 100 to kind × 100 + 99), outside only all the others, unknown kinds too.
bool CzySaZapisyDoRoku(int companyId, int year, int kind = 0, bool inside = true);

// The database procedures these questions call.
void RegisterContextLookupProcedures();

} // namespace Dormos
