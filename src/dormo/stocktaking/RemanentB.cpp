#include "dormo/stocktaking/RemanentB.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "dormo/core/Globals.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

TFRemanentB::TFRemanentB(QWidget* owner)
    : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FRemanentB"));
    setWindowTitle(QStringLiteral("Remanenty"));
    LBig->setText(QStringLiteral("Remanenty"));
    SetKind(StockTakingKind);
    BrowseDataSet->SqlSource = QString::fromLatin1(ListSource);
    BrowseDataSet->SqlOrder = QStringLiteral("Numer");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlMainFilter = QStringLiteral("ID_FIRMY = :firma");
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    DBGrid->AddCol(QStringLiteral("Numer"), QStringLiteral("Numer"), 120);
    DBGrid->AddCol(QStringLiteral("DATA"), QStringLiteral("Data"), 85, dormo::db::ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("Kwota"), QStringLiteral("Kwota"), 110, dormo::db::ColumnKind::Number);
    DBGrid->SetColumnFormat(QStringLiteral("Kwota"), QStringLiteral("#,##0.00"));
    // The stock-taking, its shares and its items are saved or taken back together.
    InTransaction = true;
    OnQuickCommand = true;
    // Deleting goes through the lock test first.
    disconnect(BDel, &QPushButton::clicked, this, nullptr);
    disconnect(mUsun, &QAction::triggered, this, nullptr);
    connect(BDel, &QPushButton::clicked, this, [this] { RunHandler([this] { BDelRemanentClick(); }); });
    connect(mUsun, &QAction::triggered, this, [this] { RunHandler([this] { BDelRemanentClick(); }); });
}

void TFRemanentB::ApplyFilter(bool reset)
{
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    TFBrowser::ApplyFilter(reset);
}

void TFRemanentB::BDelRemanentClick()
{
    if (!BDel->isEnabled() || !DBGrid->HasRows())
        return;
    CheckGridRowsNotLocked(DBGrid, QStringLiteral("DATA"), QStringLiteral("KP_REMANENT"), TAktualnaFirma::ID);
    BDelClick();
}

#include "moc_RemanentB.cpp"
