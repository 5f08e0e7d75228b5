#include "dormo/assets/StawkaAmortyzacyjnaB.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "dormo/assets/AssetFunctions.h"
#include "dormo/core/Globals.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"

TFStawkaAmortyzacyjnaB::TFStawkaAmortyzacyjnaB(QWidget* owner)
    : TFBrowser(owner)
    , m_asset(BrowserMode)
{
    setObjectName(QStringLiteral("FStawkaAmortyzacyjnaB"));
    SetCaption(QStringLiteral("Stawki amortyzacyjne ŚT"));
    SetKind(AssetKinds::StawkaAmortyzacyjna);
    BrowseDataSet->SqlSource = QString::fromLatin1(ListSource);
    BrowseDataSet->SqlOrder = QStringLiteral("od_dnia");
    BrowseDataSet->SqlMainID = QStringLiteral("id");
    BrowseDataSet->SqlMainFilter = QStringLiteral("id_srodka = :srodek");
    BrowseDataSet->SetParam(QStringLiteral("srodek"), m_asset);
    DBGrid->AddCol(QStringLiteral("od_dnia"), QStringLiteral("Od dnia"), 90, dormo::db::ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("stawka"), QStringLiteral("Stawka"), 80, dormo::db::ColumnKind::Number);
    DBGrid->SetColumnFormat(QStringLiteral("stawka"), QStringLiteral("#,##0.00"));
    DBGrid->AddCol(QStringLiteral("mnoznik"), QStringLiteral("Mnoznik"), 80, dormo::db::ColumnKind::Number);
    DBGrid->SetColumnFormat(QStringLiteral("mnoznik"), QStringLiteral("#,##0.00"));
    BSelect->hide();
    // The rate's form writes for the asset of the list whose add or edit was pressed.
    for (QPushButton* button : {BInsert, BUpdate})
        connect(button, &QPushButton::pressed, this, [this] { publishAsset(); });
    installEventFilter(this);
    publishAsset();
}

void TFStawkaAmortyzacyjnaB::publishAsset()
{
    IdSrodkaStawek = m_asset;
    ListaParametrow.AddParametr(QStringLiteral("IdSrodkaStawek"), m_asset);
}

bool TFStawkaAmortyzacyjnaB::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::WindowActivate) IdSrodkaStawek = m_asset;
    return TFBrowser::eventFilter(watched, event);
}

#include "moc_StawkaAmortyzacyjnaB.cpp"
