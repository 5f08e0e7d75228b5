#pragma once
// The rules of the company form and of its yearly lists that need no window: the checks of the
// VAT settlement periods, the internal KSeF identifier, the new ledger forms of 2007 and 2016
// and what the yearly record kind allows. The record-kind and numbering look-ups read on the
// connection given, so rows an open form wrote in its transaction count.

#include <functional>

#include <QDate>
#include <QList>
#include <QString>

class TADOConnection;

// One row of a company's VAT settlement history.
struct TOkresVAT
{
    QDate Od;
    bool MalyPodatnik = false; // mp
    bool Kwartalny = false;    // kwartalny_vat
};

// Walks the periods in date order. A refusal raises EQuenta with its text; a change within a
// year asks askWithinYear, and "Nie" (false) raises EQuenta with an empty text.
void SprawdzOkresyVAT(const QList<TOkresVAT>& okresy, const std::function<bool()>& askWithinYear);
QList<TOkresVAT> OkresyVATFirmy(TADOConnection& connection, int companyId);

// The internal KSeF identifier: both parts empty, or ten characters and five.
bool IdentyfikatorKSeFPoprawny(const QString& nip, const QString& numer);
QString IdentyfikatorKSeF(const QString& nip, const QString& numer);
// The characters the number part accepts.
bool ZnakNumeruKSeF(QChar c);

// The ledger forms a start of activity decides: after 15 March 2007 the new form of 2007, from
// 8 April 2016 on the new form of 2016 (true: tick the box; false: leave it as it is).
bool NowyWzor2007ZDaty(const QDate& start);
bool NowyWzor2016ZDaty(const QDate& start);

// The highest year the yearly forms accept: next year.
int NajwyzszyRokHistorii();

// The yearly record kind (list index 0 ledger, 1 rental, 2 flat rate).
int MinYearPITKasowy();
bool CzyPITKasowyDozwolony(int year, int kindIndex);
bool CzyRC_XSDozwolone(int year, int kindIndex, bool rentalAtFlatRate);

namespace Dormos {
// The record kind of the company's latest yearly row not after the year (1 ledger, 2 rental,
// 3 flat rate), -1 when there is none.
int IdRodzajuWRoku(TADOConnection& connection, int companyId, int year);
// The id of that row, 0 when there is none.
int IdHistoriiDzialalnosci(TADOConnection& connection, int companyId, int year);
// Whether a numbering row of the book (register 0) exists for the year or before.
bool JestHistoriaNumeracjiKsiegi(TADOConnection& connection, int companyId, int year);
// The start number of the company's book in the year (1 when no row says otherwise).
int NumerStartowy(TADOConnection& connection, int companyId, int year);
} // namespace Dormos
