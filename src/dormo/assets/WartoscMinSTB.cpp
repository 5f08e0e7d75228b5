#include "dormo/assets/WartoscMinSTB.h"

#include "dormo/assets/AssetFunctions.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

using dormo::db::ColumnKind;

TFWartoscMinSTB::TFWartoscMinSTB(QWidget* owner)
    : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FWartoscMinSTB"));
    SetCaption(QStringLiteral("Parametry amortyzacji ŚT"));
    SetKind(AssetKinds::WartoscMinST);
    BrowseDataSet->SqlSource = QString::fromLatin1(ListSource);
    BrowseDataSet->SqlOrder = QStringLiteral("ROK");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    DBGrid->AddCol(QStringLiteral("ROK"), QStringLiteral("Rok"), 60, ColumnKind::Integer);
    DBGrid->AddCol(QStringLiteral("WARTOSC"), QStringLiteral("Wartość"), 100, ColumnKind::Number);
    DBGrid->SetColumnFormat(QStringLiteral("WARTOSC"), QStringLiteral("#,##0.00"));
    DBGrid->AddCol(QStringLiteral("KURS_EUR"), QStringLiteral("Kurs EUR"), 80, ColumnKind::Number);
    DBGrid->SetColumnFormat(QStringLiteral("KURS_EUR"), QStringLiteral("#,##0.0000"));
    DBGrid->AddCol(QStringLiteral("AMORTYZACJA50KE"), QStringLiteral("Limit 50 000/100 000 €"), 140, ColumnKind::Number);
    DBGrid->SetColumnFormat(QStringLiteral("AMORTYZACJA50KE"), QStringLiteral("#,##0.00"));
}

#include "moc_WartoscMinSTB.cpp"
