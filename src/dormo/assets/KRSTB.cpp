#include "dormo/assets/KRSTB.h"

#include <QLabel>

#include "dormo/assets/AssetFunctions.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

using dormo::db::ColumnKind;

TFKRSTB::TFKRSTB(QWidget* owner)
    : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FKRSTB"));
    SetCaption(QStringLiteral("Klasyfikacje środków trwałych"));
    LBig->setText(QStringLiteral("Klasyfikacje ŚT"));
    SetKind(AssetKinds::KRST);
    BrowseDataSet->SqlSource = QString::fromLatin1(ListSource);
    BrowseDataSet->SqlOrder = QStringLiteral("kod");
    BrowseDataSet->SqlMainID = QStringLiteral("id");
    DBGrid->AddCol(QStringLiteral("kod"), QStringLiteral("Kod"), 60);
    DBGrid->AddCol(QStringLiteral("stawka"), QStringLiteral("Stawka"), 80, ColumnKind::Number);
    DBGrid->SetColumnFormat(QStringLiteral("stawka"), QStringLiteral("#,##0.000"));
    DBGrid->AddCol(QStringLiteral("nazwa_krst"), QStringLiteral("Nazwa"), 200);
    // One list for every company, without saved filters.
    TreePanel->hide();
}

void TFKRSTB::FormShow()
{
    TFBrowserTree::FormShow();
    LBig->setText(QStringLiteral("Klasyfikacje ŚT"));
}

#include "moc_KRSTB.cpp"
