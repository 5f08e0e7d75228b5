// "Rejestr za bieżący okres" of a VAT register's list: the register's entries of the current
// period in the list of kind 113, for the output or the input side the user chooses where the
// register has both.
#include "dormo/vatregisters/ZapisRejestrB.h"

#include <QPushButton>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/VatRegisterUpdate.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/WybierzWydruk.h"
#include "platform/base/MsgBox.h"
#include "platform/tools/ListaParametrow.h"

namespace {
constexpr int kCurrentPeriodKind = 113;
constexpr int kCurrentPeriodImage = 6;
// The kind the list takes for itself (its rows' object type).
constexpr int kCurrentPeriodPositionsKind = 139;
} // namespace

void TFZapisRejestrB::BKasowyClick()
{
    CheckAccess(QStringLiteral("KP.Fm.Op.RejVAT.Kasowy"), true, 0);
    QString caption;
    int side = 0;
    if (WariantWSTO > 0) {
        // The OSS/IOSS register converts other currencies at the ECB's rate after its period:
        // the check says why when they cannot be had.
        if (!Dormos::SprawdzKursyRejestruWSTO(*DataM->EditConnection, IDRejestru, MiesiacAktualny.Rok,
                                              MiesiacAktualny.Miesiac))
            return;
        caption = windowTitle() + QStringLiteral(" - pozycje za bieżący okres: ");
    } else if (MiesiacAktualny.Rok >= 2013) {
        int mode = WariantVAT7 == 1 ? 1 : 2;
        if (WariantVAT7 == 4 || WariantVAT7 == 5) {
            TFWybierzWydruk chooser(window());
            chooser.LName->setText(QStringLiteral("Wydruki rejestru."));
            chooser.RowsCarryIds = true;
            chooser.AddReport(QStringLiteral("Rejestr VAT należny "), 1);
            chooser.AddReport(QStringLiteral("Rejestr VAT naliczony "), 2);
            if (chooser.ShowModal() != mrOk) return;
            mode = chooser.Tag();
        }
        caption = windowTitle() + QStringLiteral(" - pozycje za bieżący okres: ");
        side = mode;
    } else if (TAktualnaFirma::MP != 0) {
        caption = windowTitle() + QStringLiteral(" - widok Kasowy");
    } else {
        MsgBoxAlert(QStringLiteral("Aktualnie Firma nie jest Małym Podatnikiem"));
        return;
    }
    // The register's open view of the same side comes forward instead of a second one.
    for (QWidget* open : OpenChildWindows()) {
        const TBrowserProtocol* list = AsBrowser(open);
        if (list && list->Kind() == kCurrentPeriodPositionsKind && open->property("IDRejestru").toInt() == IDRejestru &&
            open->property("TrybRejestruOO").toInt() == side) {
            if (MainFormHooks) MainFormHooks->ActivateInWorkArea(open);
            return;
        }
    }
    if (side != 0) ListaParametrow.AddParametr(QStringLiteral("TrybRejestruOO"), side);
    TWaitCursor wait;
    if (QWidget* opened = DataM->OpenBrowser(kCurrentPeriodKind, IDRejestru, kCurrentPeriodImage)) {
        if (TBrowserProtocol* list = AsBrowser(opened)) list->SetCaption(caption);
    }
}
