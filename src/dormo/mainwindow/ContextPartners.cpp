#include "dormo/mainwindow/ContextPartners.h"

#include "dormo/bookkeeping/LedgerTemplate.h"
#include "dormo/bookkeeping/PartnerReliefs.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/mainwindow/ContextChecks.h"
#include "platform/base/UiService.h"

void RegisterContextCommands()
{
    RegisterContextProcedures();
    RegisterLedgerTemplateServices();
    Dormos::RegisterPartnerReliefServices();
    RegisterWindow(QStringLiteral("mWyborUdzialowca"), [](QWidget* owner) {
        TFContextWyborUdzialowca chooser(owner, TAktualnyUdzialowiec::ID);
        if (UiService::Current().RunModal(chooser) != QDialog::Accepted || chooser.Wybrany() == 0)
            return 0;
        if (MainFormHooks)
            MainFormHooks->SwitchContext(1, chooser.Wybrany(), true);
        return 1;
    });
}
