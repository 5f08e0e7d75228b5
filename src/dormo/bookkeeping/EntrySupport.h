#pragma once
// Small questions and calculations the entry forms and the posting automata share: the cash
// method of income tax and related contractors, the art. 26i option, the split of an amount by a
// percentage, dates moved by calendar units, the vehicle of a document, the art. 24d write-off
// term, and whether a change came from the user typing in an amount frame.

#include <QDate>
#include <QString>

class QObject;
class QWidget;

namespace Dormos {

// The company's default business event of a posting kind (2, 3, 4, 5, 10, 11, 12, 13, 14); 0 for
// a company without booking parameters or a kind without an event. Company 0 is the current one.
int PobierzIdZdarzeniaDomyslnego(int kind, int companyId = 0);

// Whether the company settles income tax by the cash method in the year of the date.
bool CzyPITKasowy(int companyId, const QDate& date);
// Whether the contractor is a related party at the date (which takes its entries out of the
// cash method); contractor 0 is not related.
bool CzyKontrahentPowiazanyPITKasowym(int contractorId, const QDate& date);
// Whether an entry may carry "Nie podlega art 26i PDOF": it is settled, paid on or after
// 2020-01-01 and the contractor is domestic (no country, or exactly "PL").
bool CzyKrajowyOdDaty(bool notSettled, const QString& countrySymbol, const QDate& paymentDate);

// Splits amount1 (and amount2 when both of its outputs are given) into the (100 - p) % part a
// and the p % part b, each to the grosz; a grosz lost or gained by the rounding goes to part a
// when the parts fall short and to part b when they exceed, so the parts always add up.
void PodzielKwoteWgProcentu(double amount1, double amount2, double percent, double& part1a, double& part1b,
                            double* part2a = nullptr, double* part2b = nullptr);
// The date moved by count units: 1 seconds, 2 minutes, 3 hours, 4 days, 5 weeks, 6 months,
// 7 quarters, 8 years (count may be negative). An unknown unit leaves the date.
QDate DataKoncowaOkresu(int unit, int count, const QDate& date);
// The vehicle of the first child entry of a document, 0 when it has none.
int PobierzIdSamochoduZapisu(int parentId);
// The last day of the month in which an unpaid cost falls due for the art. 24d write-off.
QDate TerminKorekty24dPDOF(const QDate& documentDate, const QDate& paymentDate);
// Tells that an automatic posting kind has no business event and, on "Tak", opens the posting
// parameters where it is assigned.
void ZglosBrakZdarzeniaKsiegowania(int kind);
// Whether the sender is a control inside the frame that the user is working in: it has the
// focus, or it is an amount edit taking the text the user typed.
bool IsFocusedInFrame(const QWidget* frame, QObject* sender);

} // namespace Dormos
