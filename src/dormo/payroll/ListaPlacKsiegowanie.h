#pragma once
// A payroll list in the books: its posting to the ledger as one entry, the transfers of its net
// pay to the employees' accounts, and the booking of the employer's PPK contributions of the
// current month as one internal document.
//
// Posting and transfers hold the list's record lock while they run, so two workstations never
// post or pay one list at once: the second is refused while the first works, and afterwards reads
// what the first did and asks before doing it again.

#include <QDate>
#include <QString>

class TADOCommand;
class TADOConnection;

// Creates one outgoing transfer to a party (kind letter P: an employee) and returns the new
// financial document's id, 0 when none was created. Through the form the financial-document
// form opens prefilled for the user to confirm (and prints the transfer when its box says so);
// otherwise the document is written at once on the command's connection, in the caller's
// transaction. The print argument is not used.
int UtworzPrzelew(int idPodmiotu, const QString& rodzajPodmiotu, const QString& tytul, TADOCommand* command,
                  bool drukuj, bool formatka, const QString& opis, double kwota, const QDate& data);

// The amount a list is posted with: the gross with equivalents of its positions, less the
// insured's contributions with posting kind 2.
double KwotaListyDoKsiegowania(TADOConnection& connection, int idListy, int rodzajKsiegowania);

// "&Księguj" of the payroll lists: the list posted to the ledger through the prefilled entry
// form; true when the entry was saved and the list marked posted.
bool KsiegujListePlac(int idListy);

// "&Przelewy" of the payroll lists: one transfer per position with an amount for the employee's
// personal account.
void UtworzPrzelewyListyPlac(int idListy);

// The main window's "Księgowanie PPK pracodawcy": the employer's PPK contributions of the
// current month as one internal document.
void KsiegowaniePPKPracodawcy();

// The texts of a month in the PPK document and its question ("marzec 2025").
QString MiesiacSlownie(const QDate& day);

// Registers the PPK posting with the main window's command.
void RegisterPayrollBooks();
