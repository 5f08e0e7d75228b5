#include "dormo/cars/SamochodB.h"

#include <QPushButton>

#include "dormo/cars/CarFunctions.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

TFSamochodB::TFSamochodB(QWidget* owner)
    : TFBrowser(owner)
{
    // Mode 1: the list opened for the settlement of trips.
    const bool trips = BrowserMode == 1;
    setObjectName(QStringLiteral("FSamochodB"));
    const QString caption = trips ? QStringLiteral("Rozliczenie jazd") : QStringLiteral("Samochody");
    SetCaption(caption);
    LBig->setText(caption);
    SetKind(CarKinds::Samochod);
    BrowseDataSet->SqlSource = QString::fromLatin1(ListSource);
    BrowseDataSet->SqlOrder = QStringLiteral("MARKA");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlMainFilter = QStringLiteral("ID_FIRMY = :firma");
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    DBGrid->AddCol(QStringLiteral("MARKA"), QStringLiteral("Marka"), 220);
    DBGrid->AddCol(QStringLiteral("NR_REJESTRACYJNY"), QStringLiteral("Nr rejestracyjny"), 120);
    DBGrid->AddCol(QStringLiteral("OSOBOWY"), QStringLiteral("Osobowy"), 60, dormo::db::ColumnKind::Boolean);
    DBGrid->AddCol(QStringLiteral("ARCHIWUM"), QStringLiteral("Archiwum"), 60, dormo::db::ColumnKind::Boolean);
    // The card and its dated uses are saved or taken back together; a new card works on the row
    // the database made for it.
    InTransaction = true;
    OnQuickCommand = true;

    BObliczPrzebiegi = addLowerButton("BObliczPrzebiegi", QStringLiteral("Oblicz &przebiegi"), QStringLiteral("Alt+P"));
    connect(BObliczPrzebiegi, &QPushButton::clicked, this, [this] { RunHandler([this] { BObliczPrzebiegiClick(); }); });
    if (trips) {
        BPrzejazdy = addLowerButton("BPrzejazdy", QStringLiteral("P&rzejazdy"), QStringLiteral("Alt+R"));
        connect(BPrzejazdy, &QPushButton::clicked, this, [this] { RunHandler([this] { BPrzejazdyClick(); }); });
    }
}

void TFSamochodB::ApplyFilter(bool reset)
{
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    TFBrowser::ApplyFilter(reset);
}

void TFSamochodB::CurrentMonthChanged()
{
    // The trips settled here are those of the working month: the list is read again on the
    // row the user stood on.
    const QVariant current = DBGrid->HasRows() ? DBGrid->CurrentKey() : QVariant();
    DBGrid->RefreshIt();
    if (current.isValid() && !current.isNull())
        DBGrid->LocateKey(current);
}

void TFSamochodB::BObliczPrzebiegiClick()
{
    ShowNotYetAvailable(BObliczPrzebiegi->text());
}

void TFSamochodB::BPrzejazdyClick()
{
    ShowNotYetAvailable(BPrzejazdy->text());
}

#include "moc_SamochodB.cpp"
