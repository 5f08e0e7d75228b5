#include "dormo/framework/LinkedDocuments.h"

#include "dormo/core/WindowRegistry.h"
#include "platform/tools/ListaParametrow.h"

void ShowRecordEDocuments(int objectType, int recordId, int documentKind, QWidget* owner, const QString& caption)
{
    const QString service = QStringLiteral("EDokumentyShowObjectDocuments");
    // Without the service nothing would take the parameters: they must not reach the next window.
    if (!IsWindowRegistered(service)) {
        ShowNotYetAvailable(caption);
        return;
    }
    ListaParametrow.AddParametr(QStringLiteral("EDokumentyTypObiektu"), objectType);
    ListaParametrow.AddParametr(QStringLiteral("EDokumentyKlucz"), recordId);
    ListaParametrow.AddParametr(QStringLiteral("EDokumentyRodzaj"), documentKind);
    RunRegisteredWindow(service, owner);
}
