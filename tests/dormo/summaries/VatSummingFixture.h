#pragma once
// A company signed in with its VAT registers, their windows and summing procedures registered:
// the fixture of the register summing tests. A test may put a recording procedure in a real one's
// place; the real ones come back as it ends.

#include <QWidget>

#include "database/procedures/EntryRates.h"
#include "database/procedures/VatRegisterPositions.h"
#include "database/procedures/VatRegisterReports.h"
#include "database/procedures/VatRegisters.h"
#include "dormo/addresses/Addresses.h"
#include "dormo/core/Browsers.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "../ledger/LedgerBrowserFixture.h"

class VatSummingFixture : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterVatRegisterWindows();
        dormo::database::RegisterVatRegisterProcedures();
        dormo::database::RegisterEntryRateProcedures();
        dormo::database::RegisterVatRegisterPositionProcedures();
        dormo::database::RegisterVatRegisterReportProcedures();
        RegisterAddresses();
        LedgerBrowserFixture::SetUp();
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        dormo::database::RegisterVatRegisterPositionProcedures();
        dormo::database::RegisterVatRegisterReportProcedures();
        LedgerBrowserFixture::TearDown();
    }

    int RegisterId(const QString& name)
    {
        return Db().Scalar(QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :f and NAZWA = :n"),
                           {{QStringLiteral("f"), TAktualnaFirma::ID}, {QStringLiteral("n"), name}})
            .toInt();
    }
};
