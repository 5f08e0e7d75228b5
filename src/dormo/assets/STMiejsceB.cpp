#include "dormo/assets/STMiejsceB.h"

#include "dormo/assets/AssetFunctions.h"
#include "dormo/core/Globals.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

TFSTMiejsceB::TFSTMiejsceB(QWidget* owner)
    : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FSTMiejsceB"));
    SetCaption(QStringLiteral("Miejsca przechowania ŚT"));
    SetKind(AssetKinds::Miejsce);
    BrowseDataSet->SqlSource = QString::fromLatin1(ListSource);
    BrowseDataSet->SqlOrder = QStringLiteral("nazwa_miejsca");
    BrowseDataSet->SqlMainID = QStringLiteral("id");
    BrowseDataSet->SqlMainFilter = QStringLiteral("id_firmy = :firma");
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    DBGrid->AddCol(QStringLiteral("nazwa_miejsca"), QStringLiteral("Nazwa"), 200);
}

#include "moc_STMiejsceB.cpp"
