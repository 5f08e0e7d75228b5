#include "dormo/integrations/RODOSlowniki.h"

#include <QAction>
#include <QPushButton>

#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

TFRODOSlownikB::TFRODOSlownikB(QWidget* owner, int kind, const char* source, const QString& order)
    : TFBrowser(owner)
{
    setWindowTitle(QStringLiteral("Wybierz używając spacji"));
    SetKind(kind);
    BrowseDataSet->SqlSource = QString::fromUtf8(source);
    BrowseDataSet->SqlOrder = order;
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    hideChanges();
}

void TFRODOSlownikB::PrepareBrowse(const QStringList* ids)
{
    TFBrowser::PrepareBrowse(ids);
    hideChanges();
}

void TFRODOSlownikB::hideChanges()
{
    for (QPushButton* button : {BInsert, BUpdate, BDel, BDrukuj, BClose})
        button->hide();
    for (QAction* action : {mDodaj, mPopraw, mUsun, mDrukuj})
        action->setEnabled(false);
    PrintNeedsRows = 1;
}

TFRODOTresciZgodB::TFRODOTresciZgodB(QWidget* owner)
    : TFRODOSlownikB(owner, Kind, ListSource, QStringLiteral("NAZWA"))
{
    setObjectName(QStringLiteral("FRODOTresciZgodB"));
    LBig->setText(QStringLiteral("Treści zgód"));
    DBGrid->AddCol(QStringLiteral("NAZWA"), QStringLiteral("Nazwa zgody"), 200);
    DBGrid->AddCol(QStringLiteral("TRESC"), QStringLiteral("Treść zgody"), 400);
}

TFRODOZrodlaPozyskaniaB::TFRODOZrodlaPozyskaniaB(QWidget* owner)
    : TFRODOSlownikB(owner, Kind, ListSource, QStringLiteral("ZRODLO"))
{
    setObjectName(QStringLiteral("FRODOZrodlaPozyskaniaB"));
    LBig->setText(QStringLiteral("Źródła pozyskania"));
    DBGrid->AddCol(QStringLiteral("ZRODLO"), QStringLiteral("Nazwa źródła"), 200);
    DBGrid->AddCol(QStringLiteral("OPIS"), QStringLiteral("Opis"), 400);
}

#include "moc_RODOSlowniki.cpp"
