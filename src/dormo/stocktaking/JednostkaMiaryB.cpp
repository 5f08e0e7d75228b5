#include "dormo/stocktaking/JednostkaMiaryB.h"

#include <QLabel>

#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

TFJednostkaMiaryB::TFJednostkaMiaryB(QWidget* owner)
    : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FJednostkaMiaryB"));
    setWindowTitle(QStringLiteral("Jednostki Miary"));
    LBig->setText(QStringLiteral("Jednostki"));
    SetKind(UnitsKind);
    BrowseDataSet->SqlSource = QString::fromLatin1(ListSource);
    BrowseDataSet->SqlOrder = QStringLiteral("nazwa");
    BrowseDataSet->SqlMainID = QStringLiteral("id");
    DBGrid->AddCol(QStringLiteral("nazwa"), QStringLiteral("Nazwa"), 200);
}

#include "moc_JednostkaMiaryB.cpp"
