#include "dormo/vatrates/StawkiVATUEB.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "database/procedures/TableStamps.h"
#include "dormo/core/Browsers.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

TFStawkiVATUEB::TFStawkiVATUEB(QWidget* owner)
    : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FStawkiVATUEB"));
    setWindowTitle(QStringLiteral("Stawki VAT w krajach UE"));
    SetKind(Kind);
    BrowseDataSet->SqlSource = QStringLiteral(
        "select STAWKA_VAT_UE.ID_VATUE, STAWKA_VAT_UE.SYM_KRAJU, STAWKA_VAT_UE.NAZWA as NAZWA_KRAJU, "
        "STAWKA_VAT_UE.STAWKA, KRAJE.NAZWA from STAWKA_VAT_UE");
    BrowseDataSet->SqlMainJoin = QStringLiteral("left outer join KRAJE on KRAJE.SYM_KRAJU = STAWKA_VAT_UE.SYM_KRAJU");
    BrowseDataSet->SqlOrder = QStringLiteral("NAZWA, STAWKA");
    BrowseDataSet->SqlMainID = QStringLiteral("id_vatue");
    DBGrid->AddCol(QStringLiteral("NAZWA"), QStringLiteral("Kraj"), 150);
    DBGrid->AddCol(QStringLiteral("NAZWA_KRAJU"), QStringLiteral("Stawka"), 150);
    DBGrid->AddCol(QStringLiteral("STAWKA"), QStringLiteral("Wartość"), 80);
    DBGrid->SetColumnFormat(QStringLiteral("STAWKA"), QStringLiteral("#,##0.00"));
    // The list only shows the rates.
    for (QWidget* w : std::initializer_list<QWidget*>{BInsert, BUpdate, BDel, WFShortcutIns, WFShortcutUpd, WFShortcutDel})
        w->hide();
    for (QAction* action : {mDodaj, mPopraw, mUsun}) {
        action->setEnabled(false);
        action->setVisible(false);
    }
}

void RegisterEuVatRates()
{
    dormo::database::RegisterStampedTable(QStringLiteral("STAWKA_VAT_UE"));
    RegisterBrowser({TFStawkiVATUEB::Kind}, [](QWidget* owner, int) -> TBrowserProtocol* { return new TFStawkiVATUEB(owner); });
}

#include "moc_StawkiVATUEB.cpp"
