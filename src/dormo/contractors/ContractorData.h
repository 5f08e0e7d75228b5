#pragma once
// What the contractor windows share: the one form of a NIP that look-ups and duplicate checks
// compare, the record through which the contractor form and the counterparty picker hand a
// contractor over, the country names, and the contractor procedures of the database.

#include <QString>

class TADOConnection;

// The NIP as NIPL and KP_NIPL keep it: the text with every dash removed, other characters kept.
// Every place that stores or compares a NIP uses this one form.
QString KontrahentNipL(const QString& nip);

// The program-wide record through which the contractor form and the counterparty picker hand a
// contractor to each other.
struct TWymianaKontrahenta
{
    QString Nazwa;
    QString NazwaPelna;
    QString Nip;
    QString SymKraju;
    QString KodPocztowy;
    QString Miejscowosc;
    QString UlicaLokal;
    int IdKontrahenta = 0;
    bool KontrahentUE = false;
    bool PobierzZGUS = false;
};
extern TWymianaKontrahenta WymianaKontrahenta;

// The name of a country symbol from the country table when the database has one; without it
// "Polska" for PL (and an empty symbol) and the symbol itself for any other. A failing look-up is
// logged and reads as no name.
QString KontrahentNazwaKraju(TADOConnection& connection, const QString& symbol);

// Registers KP_KSEF_KontrahentSet and KP_ResolveImportKontrahent.
void RegisterContractorProcedures();
