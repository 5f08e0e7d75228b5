#include "dormo/vatregisters/VatRegisterWindows.h"

#include <QPointer>

#include "dormo/core/Browsers.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/vatregisters/RejestrVAT.h"
#include "dormo/vatregisters/RejestrVATDruk.h"
#include "dormo/vatregisters/RejestrVATB.h"
#include "dormo/vatregisters/RejestryTree.h"
#include "dormo/vatregisters/ZapisKasowyB.h"
#include "dormo/vatregisters/ZapisRejestr.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"

namespace {
QPointer<TFRejestrVAT> FRejestrVAT;
} // namespace

void RegisterVatRegisterWindows()
{
    RegisterBrowser({TFRejestrVATB::RegistersKind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFRejestrVATB(owner); });
    RegisterEditorClass<TFRejestrVAT>(QStringLiteral("TFRejestrVAT"), FRejestrVAT);
    RegisterVatRegisterEntries();
    RegisterCurrentPeriodRegister();
    RegisterVatEntryForm();
    // The tree of the registers, as the VAT-7's register check offers it.
    RegisterWindow(QStringLiteral("TFRejestryTree"), [](QWidget* owner) {
        QWidget* main = MainFormHooks && MainFormHooks->MainWindow() ? MainFormHooks->MainWindow() : owner;
        (new TFRejestryTree(main))->ShowWindow();
        return 1;
    });
    Dormos::RegisterVatRegisterPrintouts();
    // Whatever route a delete takes, a register that entries name stays.
    RegisterDeleteCheck(TFRejestrVATB::RegistersKind, [](TADOCommand* command, const QStringList& keys) {
        return TFRejestrVATB::RefuseDeleteWithEntries(*command->Connection(), keys);
    });
    RegisterDeleteCascade(TFRejestrVATB::RegistersKind, [](TADOConnection& connection, const QStringList& keys) {
        QVariantMap params;
        const QString in = BoundKeyList(keys, params);
        connection.Exec(QStringLiteral("delete from KP_HISTORIA_NUMERACJI_KSIEGI where IDRejestruVAT") + in, params);
    });
}
