#pragma once
// The month's depreciation of a company's fixed assets: what each asset's planned instalment of
// the month may charge to costs (after its subsidies, capped for a passenger car), booking the
// month's instalments and taking them back, and the checks the asset list makes before a run.
//
// The figures of every asset come from one set query per run; the arithmetic is done here.

#include <QDate>
#include <QList>
#include <QString>

class QWidget;
class TADOConnection;

// One asset's planned instalment of a month with what its amount charged to costs depends on.
struct TRataMiesiacaST
{
    int IdSrodka = 0;
    QString Nazwa;
    int IdOperacji = 0;            // the planned row (the lowest id of the month's rows)
    int LiczbaRat = 0;             // planned rows of the asset in the month (one is expected)
    double Planowana = 0.0;        // the sum of their absolute amounts
    double WartoscPoczatkowa = 0.0; // the initial value the planned row stands on
    double Dotacje = 0.0;          // subsidies dated up to the month's end
    double Obciazone = 0.0;        // amounts already charged to costs (KWOTA_DW) up to the month's start
    double Saldo = 0.0;            // the balance after the latest operation up to the month's end that is no planned one
    bool RatyPozniej = false;      // an instalment (planned or booked) exists in a later month
    double Limit = 0.0;            // the latest limit of the value counted in costs in force at the month's start
    int Sposob = 0;                // depreciation method 1..5 (5 one-off)
    int OdpisSezonowy = 1;         // write-off period: 1 monthly, 2 quarterly, 3 yearly
    int Sezony = 4095;             // months of a seasonal monthly write-off, bit 0 January
    int IdSamochodu = 0;           // the car the asset is, -1 or 0 none
    int IdZapisuPrzyjecia = 0;     // the purchase entry of the acceptance, 0 none
};

// The planned instalments of the month of the company's assets in use and of those struck off
// in that month, by ordinal number; an asset without a planned row of the month is left out.
QList<TRataMiesiacaST> RatyMiesiacaST(TADOConnection& connection, int company, const QDate& month);

// The part of the instalment A charged to costs after the subsidies (B: the value).
double KwotaDWPoDotacjach(const TRataMiesiacaST& rata, double A, double B);
// How many write-offs a year the asset's period makes: 4 quarterly, 1 yearly, the months of its
// seasonal mask monthly.
int IloscOdpisowWRoku(int odpisSezonowy, int sezony);
// The part charged to costs capped for a passenger car: car tells whether the asset is one at the
// month, stawka its yearly rate as a fraction. No cap without write-offs in a year.
double KwotaOdpisuST(const TRataMiesiacaST& rata, double A, double B, bool car, double stawka);
// The same with the car's use and the asset's rate read for the month.
double KwotaOdpisuST(TADOConnection& connection, const TRataMiesiacaST& rata, const QDate& month);

// Refuses (EQuenta) a month in which an asset has more than one planned row: each row would be
// booked with its own amount, so the plan must be made again first.
void SprawdzJednaRateST(const QList<TRataMiesiacaST>& rows);

// One instalment the month's document books: the asset, its planned row and the amount charged.
struct TRataDoDW
{
    QString Nazwa;
    int IdOperacji = 0;
    int IdZapisuPrzyjecia = 0;
    double Kwota = 0.0;
};
// Fixes the amount each of the month's planned instalments charges to costs (rounded to the
// grosz) and stamps it on the instalment with the acceptance entry; returns the instalments with
// an amount. plannedFound tells whether any planned amount was found. Refuses two planned rows
// of one asset in the month.
QList<TRataDoDW> OznaczRatyMiesiaca(TADOConnection& connection, int company, const QDate& month, bool& plannedFound);
// Stamps the instalments with the number of the document that booked them.
void OznaczNumerDowodu(TADOConnection& connection, const QList<int>& operations, const QString& number);

// The company's business event for posting depreciation; 0 after the alert that asks for one.
int IdZdarzeniaAmortyzacji(TADOConnection& connection);

// Whether planned instalments (kinds 4, 6) are there to book in the date's month, and whether
// booked ones (kinds 3, 13) are there to undo: sums of absolute amounts above 0.
bool SumaOperacjiSrodkowWMiesiacu(int company, const QDate& date, TADOConnection* connection = nullptr);
bool CzyMoznaCofnacAmortyzacje(int company, const QDate& date, TADOConnection* connection = nullptr);

// Books the month's planned instalments (kinds 4, 6) of the company's assets in use and of those
// struck off in the month: kind 13 for methods 3 and 4, kind 3 otherwise. One transaction.
void KP_STAmortyzacja(TADOConnection& connection, int company, const QDate& lastDay);
// Takes the month's booked instalments (kinds 3, 13) back to planned ones, removes the items of
// the month's depreciation documents that booked them, and deletes a document left at 0 with
// its ledger entries. One transaction.
void KP_CofnijAmortyzacje(TADOConnection& connection, int company, const QDate& date);

// The undo of the month as the asset list runs it: asked first and reported unless silent.
void CofnijAmortyzacje(int company, bool silent, const QDate& date);

// The asset list's depreciation run of the current month: the checks, then the flat-rate booking
// or the wizard.
void AmortyzujMiesiac(QWidget* owner);

// Lets the ledger undo the depreciation of a month whose posting it deletes.
void RegisterDepreciation();
