#pragma once
// The central bank's published list of bank settlement numbers and its import into the banks
// dictionary (BANKI).
//
// The list is the text file "plewibnra.txt" that the central bank publishes with its register of
// bank numbers (EWIB), at an address kept in the program's settings ("EWIBAdresWykazu"). It is
// fetched over HTTPS with the certificate checks on and a time limit (THttpClient). The file is
// plain text in Windows-1250 (UTF-8 is taken when the file starts with its byte-order mark or is
// valid UTF-8), one row per settlement number, the fields separated by tabs (or semicolons), and
// its first row names the columns. The columns are found by their names, in any order: the
// settlement number ("Numer rozliczeniowy", eight digits) and the bank's name ("Nazwa banku")
// must be there; the unit's name ("Nazwa jednostki"), the postcode ("Kod pocztowy"), the town
// ("Miejscowość"), the street ("Ulica" or "Adres") and the BIC ("BIC" or "SWIFT") are taken when
// present. The tests serve a small file of this shape, written for them (December 2026), from
// 127.0.0.1.
//
// The import writes in one transaction of the caller's connection: a settlement number the
// dictionary holds updates that row, a new one adds a row. Any failure (no answer in time, a
// broken file, a refused write) leaves BANKI as it was. No connection values leave the data layer.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

class TADOConnection;

struct TBankWykazu
{
    QString Numer;       // eight digits
    QString Nazwa;       // the bank
    QString Jednostka;   // the unit (branch) of the bank, may be empty
    QString KodPocztowy;
    QString Miejscowosc;
    QString Ulica;
    QString Swift;
};

struct TWynikImportuBankow
{
    int Dodane = 0;
    int Zaktualizowane = 0;
};

class TWykazBankow
{
public:
    static const QString OpcjaAdres;       // "EWIBAdresWykazu"
    static const QString DomyslnyAdres;    // the central bank's address of the list
    static constexpr int DomyslnyLimitCzasuMs = 60000;
    // How long the download may wait for the server (tests shorten it).
    static inline int LimitCzasuMs = DomyslnyLimitCzasuMs;

    // The address of the list from the settings (the central bank's until changed).
    static QUrl Adres();
    static void UstawAdres(const QString& address);

    // The rows of the file; raises Exception with the reason when the file is not a list of
    // this shape (no header of the required columns, a settlement number that is not eight
    // digits, no rows at all).
    static QList<TBankWykazu> Parsuj(const QByteArray& data);

    // Downloads the list; raises Exception with the client's words when no good answer came.
    static QByteArray Pobierz(const QUrl& address, int timeoutMs);

    // Inserts the new settlement numbers and updates the known ones in one transaction of
    // connection; on a failure everything is rolled back and the exception goes on.
    static TWynikImportuBankow Zapisz(TADOConnection& connection, const QList<TBankWykazu>& rows);
};
