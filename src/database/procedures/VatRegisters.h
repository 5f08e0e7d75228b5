#pragma once
// The VAT registers of a company (KP_REJESTR_VAT): the texts their codes are shown by, the
// template every company starts with (KP_DodajRejestry, KP_DodajRejestry_IOSS), and the merge and split of registers
// (kp_rejestr_vat_scal, kp_rejestr_vat_rozdziel). Every value is bound; the caller's transaction
// holds every step, so a failure leaves the registers and their entries as they were.

#include <QString>
#include <QStringList>

class TADOConnection;

namespace dormo::database {

// The links with the VAT-7 return, 0 "Brak" to 5 "Nabycie - odwrotne obciążenie", and with the
// OSS/IOSS procedures, 0 "Brak" to 2 "Procedura unijna OSS", as the combos offer them.
const QStringList& WariantyVAT7();
const QStringList& WariantyWSTO();
// The text of a variant; empty outside the list.
QString WariantVAT7Tekst(int wariant);
// "pierwotne", "korygujące" or both joined by " i " for the bits 1 and 2.
QString RodzajDokumentuTekst(int rodzaj);
// The ticked words "sprzedaż", "towary", "koszty" (bits 1, 2, 4) joined by " i ".
QString PrzeniesienieZapisuTekst(int przeniesienie);

// Gives the company the template's VAT-7 registers: with separate registers of corrections, or
// one register per link for both kinds of documents. A company that has registers keeps them and
// gets none. Returns the number of registers added.
int DodajRejestryVAT(TADOConnection& connection, int company, bool separateCorrections);
// Gives the company the template's OSS and IOSS registers it has none of (KP_DodajRejestry_IOSS);
// a company with a register of a procedure keeps it. Returns the number of registers added.
int DodajRejestryIOSS(TADOConnection& connection, int company, bool separateCorrections);

// The survivor takes both kinds of documents, the other register's entries and numbering rows;
// the other register is removed. Raises when either is missing or they belong to two companies.
void ScalRejestryVAT(TADOConnection& connection, int survivor, int merged);

// Splits a register of both kinds of documents: the register keeps the primary documents and a
// new register (its name with " - korekty") takes the corrections (KOREKTA <> 0) and a copy of
// its numbering rows. Returns 1 when entries moved (the registers need renumbering), else 0.
// Raises for a register that is missing or not of both kinds.
int RozdzielRejestrVAT(TADOConnection& connection, int registerId);

void RegisterVatRegisterProcedures();

} // namespace dormo::database
