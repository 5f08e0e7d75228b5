#include "dormo/integrations/FXProduktSlownikB.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

const char* const TFFXProduktSlownikB::ListSource = "select Id, Nazwa, Opis, CzyAktywny from FX_ProduktSlownik";

TFFXProduktSlownikB::TFFXProduktSlownikB(QWidget* owner) : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FFXProduktSlownikB"));
    LBig->setText(QStringLiteral("Produkty"));
    SetKind(Kind);
    BrowseDataSet->SqlSource = QString::fromLatin1(ListSource);
    BrowseDataSet->SqlMainFilter = QStringLiteral("CzyAktywny = 1 and Dormo = 1");
    BrowseDataSet->SqlOrder = QStringLiteral("Nazwa");
    BrowseDataSet->SqlMainID = QStringLiteral("Id");
    DBGrid->AddCol(QStringLiteral("Nazwa"), QStringLiteral("Nazwa"), 100);
    DBGrid->AddCol(QStringLiteral("Opis"), QStringLiteral("Opis"), 500);
    hideChanges();
    SetCaption(QStringLiteral("Produkty"));
}

void TFFXProduktSlownikB::PrepareBrowse(const QStringList* ids)
{
    TFBrowser::PrepareBrowse(ids);
    hideChanges();
}

void TFFXProduktSlownikB::hideChanges()
{
    for (QPushButton* button : {BInsert, BUpdate, BDel})
        button->hide();
    for (QLabel* label : {WFShortcutIns, WFShortcutUpd, WFShortcutDel})
        if (label)
            label->hide();
    for (QAction* action : {mDodaj, mPopraw, mUsun})
        action->setEnabled(false);
    BDrukuj->setEnabled(false);
}

#include "moc_FXProduktSlownikB.cpp"
