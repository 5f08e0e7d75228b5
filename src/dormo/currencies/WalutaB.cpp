#include "dormo/currencies/WalutaB.h"

#include <QPointer>

#include "database/procedures/TableStamps.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/currencies/CurrencyUse.h"
#include "dormo/currencies/DatyKursow.h"
#include "dormo/currencies/Waluta.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/framework/EditFormRunner.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

TFWalutaB::TFWalutaB(QWidget* owner)
    : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FWalutaB"));
    setWindowTitle(QStringLiteral("Waluty"));
    SetKind(CurrenciesKind);
    BrowseDataSet->SqlSource = QStringLiteral("select sym_waluty, nazwa, sym_kraju, mnoznik_waluty from waluty");
    BrowseDataSet->SqlOrder = QStringLiteral("sym_waluty");
    BrowseDataSet->SqlMainID = QStringLiteral("sym_waluty");
    DBGrid->AddCol(QStringLiteral("sym_waluty"), QStringLiteral("Symbol waluty"), 50);
    DBGrid->AddCol(QStringLiteral("nazwa"), QStringLiteral("Nazwa waluty"), 150);
    DBGrid->AddCol(QStringLiteral("sym_kraju"), QStringLiteral("Kraj"), 50);
    DBGrid->AddCol(QStringLiteral("mnoznik_waluty"), QStringLiteral("Przelicznik"), 80, dormo::db::ColumnKind::Number);
    DBGrid->Columns().last().Format = QStringLiteral("#,##0");
    BInstynkt->hide();
    Edokumenty->setVisible(false);
}

namespace {

QPointer<TFWaluta> WalutaEditor;

// A currency that accounts, entries or rates name is not deleted: they would be left naming
// a currency the file no longer has.
int checkCurrencyDeletion(TADOCommand* command, const QStringList& keys)
{
    for (const QString& key : keys) {
        const QString use = dormo::currencies::CurrencyUse(*command->Connection(), key.trimmed());
        if (use.isEmpty()) continue;
        MsgBoxAlert(QStringLiteral("Nie można usunąć waluty ") + key.trimmed() + QStringLiteral(", ponieważ jest używana: ") +
                    use + QStringLiteral("."));
        return -1;
    }
    ForgetCurrencyList();
    return 1;
}

} // namespace

void RegisterCurrencies()
{
    RegisterBrowser({TFWalutaB::CurrenciesKind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFWalutaB(owner); });
    RegisterEditorClass<TFWaluta>(QStringLiteral("TFWaluta"), WalutaEditor);
    RegisterDeleteCheck(TFWalutaB::CurrenciesKind, checkCurrencyDeletion);
    // The currency choosers keep the file's symbols while its stamp stands.
    dormo::database::RegisterStampedTable(QStringLiteral("WALUTY"));
    RegisterRateTables();
}

#include "moc_WalutaB.cpp"
