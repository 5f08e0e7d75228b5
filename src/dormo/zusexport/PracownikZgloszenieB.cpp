#include "dormo/zusexport/PracownikZgloszenieB.h"

#include <QAbstractItemView>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "dormo/core/Browsers.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/OptionalDate.h"
#include "dormo/zusexport/EksportZUS.h"
#include "dormo/zusexport/ZgloszeniaZUS.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace {

// The current accounting month, or today's month before one is chosen.
QDate firstDayOfMonth()
{
    const QDate month(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
    if (month.isValid())
        return month;
    const QDate today = QDate::currentDate();
    return {today.year(), today.month(), 1};
}

} // namespace

TFPracownikZgloszenieB::TFPracownikZgloszenieB(QWidget* owner) : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FPracownikZgloszenieB"));
    setWindowTitle(QStringLiteral("Zgłoszenia pracowników do ZUS"));
    LBig->setText(QStringLiteral("Zgłoszenia ZUS"));
    setMinimumSize(760, 350);

    EOd = NewDateEdit(PanelUp, "EOd");
    EDo = NewDateEdit(PanelUp, "EDo");
    const QDate first = firstDayOfMonth();
    EOd->setDate(first);
    EDo->setDate(first.addMonths(1).addDays(-1));
    if (auto* layout = qobject_cast<QHBoxLayout*>(PanelUp->layout())) {
        layout->insertWidget(1, new QLabel(QStringLiteral("od"), PanelUp));
        layout->insertWidget(2, EOd);
        layout->insertWidget(3, new QLabel(QStringLiteral("do"), PanelUp));
        layout->insertWidget(4, EDo);
    }

    BrowseDataSet->SqlSource = zusexport::ZgloszeniaSql();
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlOrder = QStringLiteral("RODZAJ, NAZWISKO, IMIE_1");
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    BrowseDataSet->SetParam(QStringLiteral("od"), zusexport::DataSql(EOd->date()));
    BrowseDataSet->SetParam(QStringLiteral("do"), zusexport::DataSql(EDo->date()));
    SetKind(Kind);
    using dormo::db::ColumnKind;
    DBGrid->AddCol(QStringLiteral("DOKUMENT"), QStringLiteral("Dokument"), 80);
    DBGrid->AddCol(QStringLiteral("DATA"), QStringLiteral("Data"), 80, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("NAZWISKO"), QStringLiteral("Nazwisko"), 140);
    DBGrid->AddCol(QStringLiteral("IMIE_1"), QStringLiteral("Imię"), 100);
    DBGrid->AddCol(QStringLiteral("PESEL"), QStringLiteral("PESEL"), 95);
    DBGrid->AddCol(QStringLiteral("TYTUL"), QStringLiteral("Kod tytułu"), 70);
    DBGrid->AddCol(QStringLiteral("KOD_WYREJESTROWANIA"), QStringLiteral("Przyczyna wyrej."), 100);
    DBGrid->AddCol(QStringLiteral("BRAKI"), QStringLiteral("Brakujące dane"), 200);

    // The list adds and deletes nothing; its one operation is the export, offered also when the
    // dates give no rows (it then says nothing and writes nothing).
    for (QWidget* unused : std::initializer_list<QWidget*>{BInsert, WFShortcutIns, BDel, WFShortcutDel})
        unused->hide();
    BUpdate->setText(QStringLiteral("&Eksportuj"));
    BUpdate->disconnect(this);
    mPopraw->disconnect(this);
    disconnect(DBGrid, &QAbstractItemView::doubleClicked, this, nullptr);
    const auto run = [this] { RunHandler([this] { BUpdateClick(); }); };
    connect(BUpdate, &QPushButton::clicked, this, run);
    connect(mPopraw, &QAction::triggered, this, run);
    const auto offer = [this] {
        BUpdate->setEnabled(true);
        mPopraw->setEnabled(true);
    };
    connect(DBGrid, &TWFDBGrid::DontHaveRows, this, offer);
    connect(EOd, &QDateEdit::dateChanged, this, &TFPracownikZgloszenieB::EDatyChange);
    connect(EDo, &QDateEdit::dateChanged, this, &TFPracownikZgloszenieB::EDatyChange);
}

void TFPracownikZgloszenieB::EDatyChange()
{
    BrowseDataSet->SetParam(QStringLiteral("od"), zusexport::DataSql(EOd->date()));
    BrowseDataSet->SetParam(QStringLiteral("do"), zusexport::DataSql(EDo->date()));
    RunHandler([this] { RefreshBrowser(); });
}

void TFPracownikZgloszenieB::BUpdateClick()
{
    TEksportZUS eksport(this);
    eksport.EksportujZgloszenie(EOd->date(), EDo->date());
}

void RegisterRegistrationsBrowser()
{
    RegisterBrowser({TFPracownikZgloszenieB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFPracownikZgloszenieB(owner); });
}

#include "moc_PracownikZgloszenieB.cpp"
