#pragma once
// The ledger's list opened from the main window in March 2025, with the entry form, the
// contractors and the cars registered as the program registers them, and contractor 501
// ("Dostawca 501") to book purchases from.

#include "../ledger/LedgerBrowserFixture.h"
#include "dormo/cars/Cars.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/ledger/ZapisKPVat.h"

class CarLedgerFixture : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterEntryForm();
        RegisterContractors();
        RegisterCars();
        LedgerBrowserFixture::SetUp();
        Month(2025, 3);
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA) values (501, :f, "
                                 "'Dostawca 501', 'Dostawca 501')"),
                  {{QStringLiteral("f"), TAktualnaFirma::ID}});
        List = OpenLedger();
        ASSERT_NE(List, nullptr);
    }

    TFZapisKPVatB* List = nullptr;
};
