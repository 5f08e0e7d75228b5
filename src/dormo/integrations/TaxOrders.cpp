#include "dormo/integrations/TaxOrders.h"

#include <QPointer>

#include "dormo/core/Browsers.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/integrations/FXProduktSlownikB.h"
#include "dormo/integrations/FXSprawa.h"
#include "dormo/integrations/FXSprawaNotatka.h"

namespace {

QPointer<TFFXSprawa> FFXSprawa;
QPointer<TFFXSprawaNotatka> FFXSprawaNotatka;

} // namespace

void RegisterTaxOrders(TFiscaloBridgeGetter bridge)
{
    SetFiscaloBridgeGetter(std::move(bridge));
    RegisterBrowser({TFFXSprawaB::Kind}, [](QWidget* owner, int) -> TBrowserProtocol* { return new TFFXSprawaB(owner); });
    RegisterBrowser({TFFXProduktSlownikB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFFXProduktSlownikB(owner); });
    RegisterEditorClass<TFFXSprawa>(QStringLiteral("TFFXSprawa"), FFXSprawa);
    RegisterEditorClass<TFFXSprawaNotatka>(QStringLiteral("TFFXSprawaNotatka"), FFXSprawaNotatka);
}
