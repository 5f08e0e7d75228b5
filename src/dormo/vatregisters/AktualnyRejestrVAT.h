#pragma once
// The VAT register the next entry belongs to. The register's list fills it before an add or edit,
// an entry opened by its id fills it from the entry's own register, and a ledger entry that makes
// its VAT entry sets the register's direction; the entry form reads it when it loads.

#include <QString>

class TADOConnection;

// The register the next entry belongs to: its list fills it before an add or edit; an entry
// opened by its id fills it from the entry's own register.
struct TAktualnyRejestrVAT
{
    int Id = 0;
    int WariantVAT7 = 0;
    int WariantWSTO = 0;
    int RodzajDokumentu = 0;
    int TrybOdliczenia = 0;
    bool Marza = false;
    QString Nazwa;
};
extern TAktualnyRejestrVAT AktualnyRejestrVAT;
// AktualnyRejestrVAT from the register with the id (bound); false when there is none.
bool UstawAktualnyRejestrVAT(TADOConnection& connection, int registerId);
// AktualnyRejestrVAT from the register of the entry with the id (bound); false when none.
bool UstawRejestrZapisu(TADOConnection& connection, int entryId);
