#pragma once
// A company made as the company wizard makes it (ledger or flat rate, VAT monthly, seat in
// Demomiasto), given to the signed-in user with its partner, for the main window's tests.

#include <utility>

#include <QString>

#include "dormo/access/RightsModel.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "platform/db/ADOConnection.h"

// The company's and its partner's ids.
inline std::pair<int, int> MakeWizardCompany(const QString& name, int recordKind = 1)
{
    TDaneNowejFirmy d;
    d.Rok = 2024;
    d.UdzialowiecImie = QStringLiteral("Jan");
    // A surname holds 30 characters: a long company name gives its owner the first 30.
    d.UdzialowiecNazwisko = (name + QStringLiteral("owski")).left(30);
    d.FirmaNazwa = name;
    d.FirmaNazwaPelna = name;
    d.FirmaNIP = QStringLiteral("5260001246");
    d.FirmaRodzajEwidencji = recordKind;
    // The owner pays as the kind of records takes: the scale for a ledger, the lump sum otherwise.
    d.UdzialowiecOpodatkowanie = recordKind == 1 ? 0 : 3;
    d.FirmaVATRozliczanie = 1;
    d.FirmaSymbolKraju = QStringLiteral("PL");
    d.FirmaKodPocztowy = QStringLiteral("00-950");
    d.FirmaMiejscowosc = QStringLiteral("Demomiasto");
    d.FirmaUlica = QStringLiteral("Krótka");
    d.FirmaNumerDomu = QStringLiteral("5");
    d.UdzialowiecMiejscowosc = QStringLiteral("Demomiasto");
    TADOConnection& db = *DataM->EditConnection;
    const int company = KP_KreatorFirmy(db, d).Id;
    const int partner = db.Scalar(QStringLiteral("select max(ID) from KP_UDZIALOWIEC")).toInt();
    GrantObjectAccess(3, company, TAktualnyUzytkownik::ID, true);
    GrantObjectAccess(1, partner, TAktualnyUzytkownik::ID, true);
    return {company, partner};
}
