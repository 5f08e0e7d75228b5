#pragma once
// The REGON half of the NIP data provider (TNIPDataProvider, dormo/whitelist/NIPDataProvider.h,
// whose REGON look-up is defined here). The register search (TWyszukiwarkaGUS) asks the REGON
// service and, when several units answer, lets the user choose one; its answer is a text of
// tagged values, from which the provider fills TDaneGUS. The provider shows nothing itself but
// the hourglass; the search shows its own small windows (the choice of a unit, a NIP to correct,
// the user key when none is set).

#include <QString>

// The REGON look-up: all texts empty when it does not succeed. The name is kept as the register
// gives it (every statement binds it).
struct TDaneGUS
{
    QString REGON;
    QString NIP;
    QString Nazwa;
    QString Wojewodztwo;
    QString Miasto;
    QString Ulica; // street with house and flat number
    QString KodPocztowy;
    QString DataSkreslenia; // empty when the unit is not struck off
};

class TWyszukiwarkaGUS
{
public:
    // The time the search waits for each answer of the service.
    static int CzasOdpowiedziMs;
    // A key the user entered in this run: used until the program ends, also where its write went
    // with an edit that was then cancelled.
    static QString KluczWprowadzony;

    // The tagged answer for the NIP: the unit's values under REGON, NIP, NAZWA, WOJEWODZTWO,
    // MIASTO, ULICA, KOD_POCZTOWY and DATA_SKRESLENIA_Z_REGON; or KOMUNIKAT with why nothing
    // was found ("EXIT" when the user closed one of the search's windows).
    static QString Szukaj(const QString& nip);
    static QString Komunikat(const QString& text);
};
