#pragma once
// The printed VAT registers: "RejestrSprzedazyVAT_201401" (the output-VAT side) and
// "RejestrZakupuVAT_201401" (the input-VAT side). The entries of one register and one period
// (a month or a VAT quarter), booked or in the buffer, in register-number order, with their
// dates, document, contractor, net and VAT per rate and the document sums the register asks
// for; each page closes with its own, the carried and the running totals, the period with its
// totals per rate. The transaction lists print the list's own rows in the same columns. They
// share the ledger printout's paging and outputs.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include "dormo/ledger/KsiegaDruk.h"

class TADOConnection;

namespace Dormos {

// One rate's columns of an entry row: the net column and the VAT column (empty for the rates
// without VAT: 0 %, export, exempt, outside the scope).
struct TStawkaRejestru
{
    const char* Netto;
    const char* Vat;
    const char* Nazwa;
};
// The rates as the register lists and prints them, in this order.
const QList<TStawkaRejestru>& StawkiRejestruVAT();

// What a register printout reads from its report slots.
struct TParametryRejestruDoDruku
{
    int Firma = 0;
    int Rejestr = 0;   // the register id
    bool Bufor = false; // the entries in the buffer instead of the booked ones
    QDate Od;
    QDate Do;
    bool Sprzedaz = true; // the output-VAT side (false: the input-VAT side)
    bool NumerTP = false; // numbered by NR_ZAPISU_REJESTRU_TP (the input side of a two-sided register)
    bool Marza = false;
    QString Nazwa;
    QString Adres;
    QString NIP;
    QString NazwaRejestru;

    // Raises when a slot is missing or holds what no register printout hands over.
    static TParametryRejestruDoDruku ZSlotow(const QVariantList& record, bool sales);
};

// The register's book: its columns by the register's print options, its rows and totals.
// Failures raise.
TKsiegaDoDruku WczytajRejestrVATDoDruku(TADOConnection& connection, const TParametryRejestruDoDruku& params);

// "ListaTransakcjiVAT" (and with classifications "ListaTransakcjiVATKK"): the rows the register's
// list shows (its condition and bound values from slot 5), booked or in the buffer by the sign of
// slot 0, headed by the list's caption and filter captions. Failures raise.
TKsiegaDoDruku WczytajListeVATDoDruku(TADOConnection& connection, const QVariantList& record, bool classifications);

// "WSTO": the OSS or IOSS register's transactions of the period that the list shows (its
// condition from slot 40), in the transaction's currency, grouped by country of consumption and
// rate with each group's totals. Failures raise.
TKsiegaDoDruku WczytajWSTODoDruku(TADOConnection& connection, const QVariantList& record);

// The printouts of the register of the current period: its positions (slot 40: the window's
// list with its bound values, slot 37: the list's order by column names), of one register (slot
// 23 = 1) or a collective side (5), the side in slot 25. The register itself, the positions paid
// through split payment, or each position's transaction codes (only coded positions when slot 27
// is true). Failures raise.
enum class TWydrukPozycji
{
    Rejestr,
    PodzielonaPlatnosc,
    KodyJPK,
};
bool SaPozycjeOkresu(const QVariantList& record);
TKsiegaDoDruku WczytajPozycjeOkresuDoDruku(TADOConnection& connection, const QVariantList& record, TWydrukPozycji kind);

// Registers the register printouts and the two transaction lists with the report registry.
void RegisterVatRegisterPrintouts();

} // namespace Dormos
