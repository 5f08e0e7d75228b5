#pragma once
// The printed revenue and expense ledger, report "Ksiega": the entries of a range in ledger order,
// laid out in the columns of the legal template the year follows, with each page's sums and the
// amount carried from the page before, and at each month's end the month's total, the total of
// the months before and the total from 1 January. The same book goes to a printer, a PDF file or
// a text file (for text printers in the code page they understand).

#include <functional>

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include "dormo/ledger/RozliczenieRoczne.h"

class TADOConnection;

namespace Dormos {

struct TWierszKsiegi
{
    int Id = 0;
    int Nr = 0;
    QDate Data; // the date the book is kept by (the flat-rate register: the revenue date)
    QDate DataWpisu; // the flat-rate register's entry date
    QString Dokument;
    QString KSeF;
    QString NIP;
    QString Nazwa;
    QString Adres;
    QString Opis;
    QString Uwagi;
    TKwotyKolumn Kwoty;
};

struct TMiesiacKsiegi
{
    int Rok = 0;
    int Miesiac = 0;
    // A section of a book of one period (a group of its rows): its caption heads its pages and
    // names its closing total. Empty for a month, or for a period printed as one section.
    QString Podpis;
    QList<TWierszKsiegi> Wiersze;
    // Entries of the month dated before the printed range: what the month's first printed page
    // carries in.
    TKwotyKolumn PrzedZakresem;
    // The months from 1 January up to this one (carried-forward amounts of an earlier program
    // included).
    TKwotyKolumn PoprzednieMiesiace;

    TKwotyKolumn Razem() const; // PrzedZakresem and every row of the month
};

// One column of the printed template.
struct TKolumnaWydruku
{
    enum Rodzaj
    {
        Lp,
        Data,
        DataWpisu,
        KSeF,
        Dokument,
        NIP,
        Nazwa,
        Adres,
        Opis,
        Kwota,       // the booking column Baza
        RazemPrzych, // revenue total (sales and other revenue)
        RazemWydatki, // expenses total (representation, wages and other expenses)
        Ogolem,       // every booking column (the flat-rate register's revenue total)
        Koszty,       // every cost column of the ledger
        Uwagi,
    };
    QString Numer; // as the template prints it ("09" in 2026, "7" before)
    QString Tytul;
    Rodzaj Typ = Lp;
    int Baza = 0;
    int Waga = 2; // share of the page width
};

struct TKsiegaDoDruku
{
    int Wersja = 0;     // the template version (WersjaWzoruKPiR)
    QString Podstawa;   // the regulation whose template the book follows
    QString Firma;      // name, address and NIP lines of the heading
    QString Tytul;
    // A book of one period (a VAT register's month or quarter): its caption heads each page, and
    // the period's total closes it in place of the month lines. Empty for a book kept by months.
    QString Okres;
    QList<TKolumnaWydruku> Kolumny;
    QList<TMiesiacKsiegi> Miesiace;
};

// The columns of a template version.
QList<TKolumnaWydruku> KolumnyWydrukuKsiegi(int version);

// The entries of the owner (a company, or minus the company for its buffer) dated from od to
// doDnia (one year), with the month sums the printout carries. Failures raise.
// cash: the positions of the cash-basis ledger in place of the entries.
TKsiegaDoDruku WczytajKsiegeDoDruku(TADOConnection& connection, int owner, const QDate& od, const QDate& doDnia,
                                   int version, bool cash = false);

// The flat-rate register of the owner dated (by revenue date) from od to doDnia, one year, in
// the columns of the rates in force in that year. Failures raise.
TKsiegaDoDruku WczytajEwidencjePrzychodowDoDruku(TADOConnection& connection, int owner, const QDate& od,
                                               const QDate& doDnia, bool cash = false);
QList<TKolumnaWydruku> KolumnyEwidencjiPrzychodow(TADOConnection& connection, int year);

// The rental register of the owner dated from od to doDnia (one year): revenue and costs, with
// the month sums the printout carries. Failures raise.
TKsiegaDoDruku WczytajEwidencjeNajmuDoDruku(TADOConnection& connection, int owner, const QDate& od,
                                           const QDate& doDnia);
QList<TKolumnaWydruku> KolumnyEwidencjiNajmu();

// The simplified ledgers of the list's rows (slot 40: the list's condition with its bound values;
// slot 46: the marked rows' ids, when any are marked), booked or in the buffer by the sign of
// slot 0, in date order with the list's total: revenue and costs ("ListaTransakcjiPR"), one amount
// ("ListaTransakcji"), or one amount with each entry's classifications ("ListaTransakcjiKK").
// Failures raise.
// "Ewidencja dokumentów podlegających PIT kasowemu": the owner's entries marked "PIT kasowy" booked
// in the range of slots 63 and 64, each with its amount, what its payments settled by the range's
// end, what is left and the days it was paid on. Failures raise.
TKsiegaDoDruku WczytajEwidencjePITKasowegoDoDruku(TADOConnection& connection, const QVariantList& record);

// The heading's company line from the record's slots 2 (name), 1 (address) and 3 (NIP).
QString NaglowekFirmy(const QVariantList& record);

// Each entry's categories and classifications, "Kategoria: klasyfikacja; …", of the entries the
// select `ids` names (with its bound values).
QMap<int, QString> KlasyfikacjeZapisow(TADOConnection& connection, const QString& ids, const QVariantMap& values);

enum class TListaTransakcji
{
    PrzychodyIRozchody,
    Kwota,
    KwotaKlasyfikacje,
};
TKsiegaDoDruku WczytajListeTransakcjiDoDruku(TADOConnection& connection, const QVariantList& record,
                                            TListaTransakcji kind);

// A column's value of a row, and of a sum line.
qint64 KwotaKolumny(const TKolumnaWydruku& column, const TKwotyKolumn& amounts);

// The book as fixed-width text lines, and those lines in a text printer's code page: 0 UTF-8,
// 1 "Mazovia", 2 "Latin 2" (ISO 8859-2), 3 Polish letters replaced by plain ones.
QString KsiegaTekst(const TKsiegaDoDruku& book, int rowsPerPage = 40);
QByteArray KodujDlaDrukarki(const QString& text, int polish);

// Registers "Ksiega", "KsiegaRok", "EwidencjaPrzychodow" and "EwidencjaPiR" with the report registry.
void RegisterLedgerPrintouts();

// What printouts read from report slots and rows: a date (a date, a timestamp or an ISO text),
// an amount in grosze, a slot (null past the record's end).
QDate DataWartosci(const QVariant& value);
qint64 GroszeWartosci(const QVariant& value);
QVariant SlotRaportu(const QVariantList& record, int index);

// Registers a paged book under a report name: the loader reads it from the report's slots (and
// raises on failure); the book goes to a printer, a PDF file, a text file or the preview.
using TWczytanieKsiegi = std::function<TKsiegaDoDruku(TADOConnection*, const QVariantList&)>;
void RegisterBookReport(const QString& name, TWczytanieKsiegi load);

} // namespace Dormos
