#include "dormo/declarations/Urzad_SkarbowyKodB.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/TypDeklaracjiB.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

TFUrzad_SkarbowyKodB::TFUrzad_SkarbowyKodB(QWidget* owner)
    : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FUrzad_SkarbowyKodB"));
    setWindowTitle(QStringLiteral("Urzędy skarbowe"));
    LBig->setText(QStringLiteral("Urzędy skarbowe"));
    SetKind(DeclarationKinds::UrzadSkarbowyKod);
    BrowseDataSet->SqlSource = QStringLiteral("select ID, NazwaUS, ID as KOD from KODY_US");
    BrowseDataSet->SqlOrder = QStringLiteral("NazwaUS");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    DBGrid->AddCol(QStringLiteral("NazwaUS"), QStringLiteral("Nazwa"), 330);
    DBGrid->AddCol(QStringLiteral("KOD"), QStringLiteral("Kod"), 60);
    HideRecordCommands(*this);
    BDrukuj->setText(QStringLiteral("&Drukuj listę dokumentów"));
    // The list's own answer to having rows replaces the base one: it governs these two only.
    disconnect(DBGrid, &TWFDBGrid::HaveRows, this, nullptr);
    disconnect(DBGrid, &TWFDBGrid::DontHaveRows, this, nullptr);
    connect(DBGrid, &TWFDBGrid::HaveRows, this, &TFUrzad_SkarbowyKodB::DBGridHaveRows);
    connect(DBGrid, &TWFDBGrid::DontHaveRows, this, &TFUrzad_SkarbowyKodB::DBGridDontHaveRows);
}

void TFUrzad_SkarbowyKodB::DBGridHaveRows()
{
    BDrukuj->setEnabled(true);
    BSelect->setEnabled(true);
}

void TFUrzad_SkarbowyKodB::DBGridDontHaveRows()
{
    BDrukuj->setEnabled(false);
    BSelect->setEnabled(false);
}

void TFUrzad_SkarbowyKodB::SetCaption(const QString&)
{
    TFBrowser::SetCaption(QStringLiteral("Urzędy skarbowe"));
}

void RegisterTaxOfficeCodesBrowser()
{
    RegisterBrowser({DeclarationKinds::UrzadSkarbowyKod},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFUrzad_SkarbowyKodB(owner); });
}

#include "moc_Urzad_SkarbowyKodB.cpp"
