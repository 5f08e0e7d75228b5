#include "dormo/bankaccounts/RachunekB.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "dormo/bankaccounts/RachunekWPVAT.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/core/Browsers.h"
#include "dormo/whitelist/HistoriaWeryfikacji.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOCommand.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"

TFRachunekB::TFRachunekB(QWidget* owner, int kind)
    : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FRachunekB"));
    setWindowTitle(QStringLiteral("Wybierz rachunek"));
    const auto parameter = [](const char* name) { return QStringLiteral("Rachunek.") + QLatin1String(name); };
    FiltrMikrorachunkow =
        std::uint8_t(GetParametrInt(ListaParametrow, parameter("FiltrMikrorachunkow"), 0, ParameterKey));
    ContextID = GetParametrInt(ListaParametrow, parameter("ContextID"), 0, ParameterKey);
    ContextIDs = ListaParametrow.GetParametry(parameter("ContextIDs"), ParameterKey).value_or(QVariantList());
    IDPodmiotu.SetID(GetParametrText(ListaParametrow, parameter("IDPodmiotu"), QString(), ParameterKey));
    NaDzien = GetParametrDate(ListaParametrow, parameter("NaDzien"), TDateTime(), ParameterKey);
    IDDomyslnego = GetParametrInt(ListaParametrow, parameter("IDDomyslnego"), 0, ParameterKey);
    DlaPITu = GetParametrBool(ListaParametrow, parameter("DlaPITu"), false, ParameterKey);
    Dodawanie = GetParametrBool(ListaParametrow, parameter("Dodawanie"), false, ParameterKey);
    KolumnaStatusu = -1;
    MaWiersze = true;
    SetKind(GetParametrInt(ListaParametrow, parameter("ContextType"), kind, ParameterKey));
    IDPodmiotu.OnChange = [this] { UstawPrzyciski(); };

    DBGrid->OnDrawCell = [this](TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas) {
        RysujKomorkeRachunku(grid, column, text, rect, canvas, KolumnaStatusu, IDDomyslnego);
    };
    // After the list's own handlers, which enable its buttons by the rows.
    connect(DBGrid, &TWFDBGrid::HaveRows, this, [this] {
        MaWiersze = true;
        UstawPrzyciski();
    });
    connect(DBGrid, &TWFDBGrid::DontHaveRows, this, [this] {
        MaWiersze = false;
        UstawPrzyciski();
    });

    disconnect(BInsert, &QPushButton::clicked, this, nullptr);
    disconnect(mDodaj, &QAction::triggered, this, nullptr);
    connect(BInsert, &QPushButton::clicked, this, [this] { RunHandler([this] { BInsertRachunekClick(); }); });
    connect(mDodaj, &QAction::triggered, this, [this] { RunHandler([this] { BInsertRachunekClick(); }); });

    QMenu* menu = BrowserMenu();
    menu->addSeparator();
    const auto items = DodajMenuWeryfikacjiRachunku(menu);
    WeryfikujMenuItem = items.Weryfikuj;
    HistoriaMenuItem = items.Historia;
    connect(menu, &QMenu::aboutToShow, this, [this] { BrowserMenuPopup(); });
    connect(WeryfikujMenuItem, &QAction::triggered, this, [this] { RunHandler([this] { WeryfikujMenuItemClick(); }); });
    connect(HistoriaMenuItem, &QAction::triggered, this, [this] { RunHandler([this] { HistoriaMenuItemClick(); }); });

    PrzygotujListe();
    UstawPrzyciski();
}

void TFRachunekB::PrzygotujListe()
{
    const QVariant owners = ContextIDs.isEmpty() ? QVariant(ContextID) : QVariant(ContextIDs);
    QString caption;
    PrzygotujListeRachunkow(BrowserKind, DBGrid, BrowseDataSet, caption, KolumnaStatusu, FiltrMikrorachunkow, DlaPITu,
                            NaDzien, owners);
    setWindowTitle(caption);
}

void TFRachunekB::UstawPrzyciski()
{
    BSelect->setEnabled(MaWiersze);
    const bool insert = ContextID != 0 && (DlaPITu || Dodawanie);
    BInsert->setVisible(insert);
    BUpdate->setVisible(DlaPITu);
    BDel->setVisible(DlaPITu);
    WFShortcutIns->setVisible(insert);
    WFShortcutUpd->setVisible(DlaPITu);
    WFShortcutDel->setVisible(DlaPITu);
    mDodaj->setVisible(insert);
    mPopraw->setVisible(DlaPITu);
    mUsun->setVisible(DlaPITu);
}

QString TFRachunekB::SelectRecord(const QString& initialKey, TADOCommand* command, QStringList* marked,
                                  bool inTransaction)
{
    if (FiltrMikrorachunkow == 1)
        setWindowTitle(windowTitle() + QStringLiteral(" (tylko mikrorachunki)"));
    else if (FiltrMikrorachunkow == 2)
        setWindowTitle(windowTitle() + QStringLiteral(" (tylko standardowe)"));
    // A form that opens the chooser inside its transaction sees the accounts it has not saved yet.
    if (command && command->Connection())
        BrowseDataSet->SetConnection(command->Connection());
    return TFBrowser::SelectRecord(initialKey, command, marked, inTransaction);
}

void TFRachunekB::BInsertRachunekClick()
{
    BInsertClick();
    const QString added = LastEditResult;
    if (!Dodawanie || ListMode != 3 || added.isEmpty() || added == u'0')
        return;
    SelectedKey = added;
    done(QDialog::Accepted);
}

TADOConnection* TFRachunekB::polaczenie() const
{
    return BrowseDataSet->Connection();
}

QString TFRachunekB::BiezacyNRB() const
{
    return NRBBiezacegoWiersza(*DBGrid);
}

void TFRachunekB::BrowserMenuPopup()
{
    WeryfikujMenuItem->setEnabled(MaWiersze && IDPodmiotu.IsValidNip() && !BiezacyNRB().isEmpty());
    HistoriaMenuItem->setEnabled(WeryfikujMenuItem->isEnabled());
}

void TFRachunekB::WeryfikujMenuItemClick()
{
    const QVariant key = DBGrid->CurrentKey();
    const QString account = BiezacyNRB();
    if (account.isEmpty() || !IDPodmiotu.IsValidNip())
        return;
    WeryfikujRachunekOnline(polaczenie(), IDPodmiotu.GetID(), account);
    DBGrid->RefreshIt();
    DBGrid->LocateKey(key);
    UstawPrzyciski();
}

void TFRachunekB::HistoriaMenuItemClick()
{
    PokazHistorieWeryfikacjiPodatnika(this, 1, TWalidator::DigitOnly(IDPodmiotu.GetID()), BiezacyNRB());
    UstawPrzyciski();
}

void RegisterRachunekB()
{
    using namespace bankaccounts;
    RegisterBrowser({KindCompany, KindContractor, KindPartner, KindOffice, KindEmployee},
                    [](QWidget* owner, int kind) -> TBrowserProtocol* { return new TFRachunekB(owner, kind); });
}

#include "moc_RachunekB.cpp"
