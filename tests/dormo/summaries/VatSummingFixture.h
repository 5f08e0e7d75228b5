#pragma once
// A company signed in with its VAT registers, their windows and summing procedures registered:
// the fixture of the register summing tests. A test may put a recording procedure in a real one's
// place; the real ones come back as it ends.

#include <functional>

#include <QAction>
#include <QWidget>

#include "database/procedures/EntryRates.h"
#include "database/procedures/VatRegisterPositions.h"
#include "database/procedures/VatRegisterReports.h"
#include "database/procedures/VatRegisters.h"
#include "dormo/addresses/Addresses.h"
#include "dormo/core/Browsers.h"
#include "dormo/summaries/ZapisyKonfiguracjaSumKK.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "../ledger/LedgerBrowserFixture.h"
#include "../vatregisters/VatRegisterMenu.h"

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

    // The working month, in a year whose numbering of the book is set (the register list asks
    // for it otherwise).
    void WorkIn(int year, int month)
    {
        const QVariantMap yearOf{{QStringLiteral("f"), TAktualnaFirma::ID}, {QStringLiteral("r"), year}};
        Db().Exec(QStringLiteral("delete from KP_HISTORIA_NUMERACJI_KSIEGI where IDFirmy = :f and ROK = :r"), yearOf);
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_NUMERACJI_KSIEGI (IDFirmy, ROK, TRYB_NUMERACJI, NUMER_STARTOWY) "
                                 "values (:f, :r, 1, 1)"),
                  yearOf);
        Month(year, month);
    }

    // The register list's item by categories; the step gets the summing window as it shows
    // (summed) and closes it.
    void OpenCategorySumming(const QString& registerName, const std::function<void(TFZapisyKonfiguracjaSumKK&)>& step)
    {
        TFZapisRejestrB* list = OpenRegisterFromMenu(*Window, registerName);
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->SumowanieKategorii, nullptr);
        bool shown = false;
        Ui->QueueForm<TFZapisyKonfiguracjaSumKK>([&](TFZapisyKonfiguracjaSumKK& window) {
            shown = true;
            step(window);
            window.BAnuluj->click();
        });
        list->SumowanieKategorii->trigger();
        EXPECT_TRUE(shown) << "no window opened";
        for (QWidget* w : OpenChildWindows())
            delete w;
    }

    int RegisterId(const QString& name)
    {
        return Db().Scalar(QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :f and NAZWA = :n"),
                           {{QStringLiteral("f"), TAktualnaFirma::ID}, {QStringLiteral("n"), name}})
            .toInt();
    }
};
