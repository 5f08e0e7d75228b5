#pragma once
// Where the public registers are reached and with what: the addresses of the statistical office's
// REGON service and of the EU's VIES check (settings of the whole program, the real services'
// addresses until changed) and the REGON user key, a sealed secret that the program writes and
// uses but never shows.

#include <QString>
#include <QUrl>

class TUslugiRejestrow
{
public:
    static const QString OpcjaAdresGUS;   // "GUSAdresUslugi"
    static const QString OpcjaAdresVIES;  // "VIESAdresUslugi"
    static const QString OpcjaKluczGUS;   // "GUSKluczUzytkownika" (sealed)
    static const QString DomyslnyAdresGUS;
    static const QString DomyslnyAdresVIES;

    // Declares the key as a secret of the option store (done before any read or write).
    static void ZadeklarujSekrety();

    static QUrl AdresGUS();
    static QUrl AdresVIES();
    static void UstawAdresGUS(const QString& address);
    static void UstawAdresVIES(const QString& address);

    // The key as stored, empty when none was entered. Raises when the secret cannot be opened.
    static QString KluczGUS();
    // Whether a key is stored (without opening it).
    static bool JestKluczGUS();
    // Seals and stores the key; an empty text removes it.
    static void ZapiszKluczGUS(const QString& key);
};
