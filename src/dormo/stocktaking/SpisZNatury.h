#pragma once
// "SpisZNatury": the stock list of one stock-taking as the ledger regulation asks a stock list
// to be drawn up: the owner (company), the date of the state shown, the items with their number,
// description, unit, quantity, unit price and value, the total, the closing clause naming the
// last item and the signatures of those who drew it up and of the owner or partners
// (Rozporządzenie Ministra Finansów z dnia 23 grudnia 2019 r. w sprawie prowadzenia podatkowej
// księgi przychodów i rozchodów, Dz.U. 2019 poz. 2544, § 27 ust. 1).
//
// Slots of the report record it reads: [1] the date of the state shown as text, [3] the
// company's full name, [4] its seat address, [7] the stock-taking's id, [15] its NIP. It reads
// the items itself on the connection it is given.

#include <QDate>
#include <QList>
#include <QString>

#include "platform/reports/ReportRegistry.h"

class TADOConnection;

struct TSpisZNatury
{
    struct Pozycja
    {
        int Lp = 0;
        QString Artykul;
        QString Jednostka;
        double Ilosc = 0.0;
        double Cena = 0.0;
        double Wartosc = 0.0;
    };
    QString Firma;
    QString Adres;
    QString NIP;
    QString NaDzien;
    QList<Pozycja> Pozycje;
    double Razem = 0.0;
};

// The seat address line of the company valid at the date; empty when it has none.
QString StockTakingSeatAddress(TADOConnection& connection, int firma, const QDate& date);

// The list of the report record's stock-taking, its items in the order of their numbers.
TSpisZNatury ReadSpisZNatury(TADOConnection& connection, const ReportRecord& record);
// The list as plain text: the text output and the results window's preview.
QString SpisZNaturyText(const TSpisZNatury& spis);
// The list as the page layout drawn on the printer and into PDF.
QString SpisZNaturyHtml(const TSpisZNatury& spis);

ReportPlugin SpisZNaturyReport();
