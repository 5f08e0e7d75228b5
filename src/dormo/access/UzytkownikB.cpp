#include "dormo/access/UzytkownikB.h"

#include <QLabel>
#include <QAction>
#include <QPushButton>

#include "dormo/access/Uzytkownik.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

TFUzytkownikB::TFUzytkownikB(QWidget* owner)
    : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FUzytkownikB"));
    setWindowTitle(QStringLiteral("Użytkownicy"));
    SetKind(dormo::users::UserKind);
    BrowseDataSet->SqlSource = QStringLiteral("select ID, NAZWISKO, IMIE, NAZWA from KP_UZYTKOWNIK ");
    BrowseDataSet->SqlOrder = QStringLiteral("Nazwisko,Imie");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    DBGrid->AddCol(QStringLiteral("NAZWISKO"), QStringLiteral("Nazwisko "), 150);
    DBGrid->AddCol(QStringLiteral("IMIE"), QStringLiteral("Imię"), 120);
    DBGrid->AddCol(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 150);
    LBig->setText(QStringLiteral("Użytkownicy"));
    for (QWidget* control : std::initializer_list<QWidget*>{BInsert, BUpdate, BDel, WFShortcutIns, WFShortcutUpd, WFShortcutDel})
        control->hide();
    // The list prints nothing: printing stays off also once rows are read.
    const auto noPrinting = [this] {
        BDrukuj->setEnabled(false);
        mDrukuj->setEnabled(false);
    };
    noPrinting();
    connect(DBGrid, &TWFDBGrid::HaveRows, this, noPrinting);
}

#include "moc_UzytkownikB.cpp"
