#include "dormo/addresses/AddressBrowsers.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/core/Globals.h"
#include "dormo/filters/ContractorFilters.h"
#include "platform/db/ADOCommand.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"

using dormo::db::ColumnKind;

TFUrzad_SkarbowyB::TFUrzad_SkarbowyB(QWidget* owner)
    : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FUrzad_SkarbowyB"));
    setWindowTitle(QStringLiteral("Urzędy skarbowe, placówki ZUS i GUS"));
    LBig->setText(QStringLiteral("Urzędy"));
    SetKind(OfficesKind);
    BrowseDataSet->SqlSource = QStringLiteral(
        "select id_urzedu,nazwa,kod_pocztowy,miejscowosc, ulica_lokal,Telefon, e_mail,kod_US,TYP_URZEDU from urzedy");
    BrowseDataSet->SqlOrder = QStringLiteral("Nazwa");
    BrowseDataSet->SqlMainID = QStringLiteral("ID_URZEDU");
    CoWybrac = GetParameter(QStringLiteral("CoWybrac")).toString().trimmed();
    if (CoWybrac.isEmpty()) {
        BrowseDataSet->SqlMainFilter = QStringLiteral("Typ_Urzedu in ('US','GUS','ZUS')");
    } else {
        BrowseDataSet->SqlMainFilter = QStringLiteral("Typ_Urzedu = :coWybrac");
        BrowseDataSet->SetParam(QStringLiteral("coWybrac"), CoWybrac);
        // The chooser lists one type only: there is nothing for the tree to filter.
        TreePanel->hide();
    }
    FilterComponents.append(new TFCTypUrzedu(this));
    // The tree's menu marks rows, and "Usuń" deletes the marked ones: the marks show in the check
    // column, where Space sets and clears them.
    DBGrid->SetCheckColumn(true);
    // An office is known by its whole name ("Pierwszy Urząd Skarbowy w Zielonej Górze"): the
    // column is wide enough for it.
    DBGrid->AddCol(QStringLiteral("nazwa"), QStringLiteral("Nazwa"), 330);
    DBGrid->AddCol(QStringLiteral("kod_pocztowy"), QStringLiteral("Kod pocztowy"), 70);
    DBGrid->AddCol(QStringLiteral("miejscowosc"), QStringLiteral("Miasto"), 100);
    DBGrid->AddCol(QStringLiteral("ulica_lokal"), QStringLiteral("Ulica"), 100);
    DBGrid->AddCol(QStringLiteral("Telefon"), QStringLiteral("Telefon"), 80);
    DBGrid->AddCol(QStringLiteral("e_mail"), QStringLiteral("E-Mail"), 100);
    DBGrid->AddCol(QStringLiteral("kod_US"), QStringLiteral("Kod urzędu"), 60);
    DBGrid->AddCol(QStringLiteral("TYP_URZEDU"), QStringLiteral("Typ urzędu"), 50);
    BDrukuj->setText(QStringLiteral("&Drukuj listę dokumentów"));
    BDrukuj->show();
    LDrukujShortcut->show();
    // The documents sent to an office are listed by the declaration-types dialog of the
    // declarations, for the current office.
    BDrukuj->disconnect(this);
    connect(BDrukuj, &QPushButton::clicked, this, [this] {
        RunHandler([this] {
            if (!CheckAccess(QStringLiteral("KP.KartotOg.US.DrDokUS"), true, 0))
                return;
            // "name, postcode town street", leaving out what the office's row has not.
            QStringList address;
            for (const char* field : {"kod_pocztowy", "miejscowosc", "ulica_lokal"})
                if (const QString part = DBGrid->CurrentValue(QString::fromLatin1(field)).toString().trimmed();
                    !part.isEmpty())
                    address << part;
            ListaParametrow.AddParametr(QStringLiteral("IDUrzedu"), DBGrid->CurrentKey().toInt());
            ListaParametrow.AddParametr(QStringLiteral("OpisUrzedu"),
                                        DBGrid->CurrentValue(QStringLiteral("nazwa")).toString().trimmed() +
                                            QStringLiteral(", ") + address.join(u' '));
            // Owned by the main window: a dialog disables the work area's windows while it is
            // shown, and would disable itself with this list.
            RunWindowOrTell(QStringLiteral("TFListaTypowDeklaracji"), window(),
                            QStringLiteral("Drukuj listę dokumentów"));
        });
    });
    BInsert->disconnect(this);
    connect(BInsert, &QPushButton::clicked, this, [this] { RunHandler([this] { BInsertClickUrzedy(); }); });
    // "Wybierz" follows the rows only where there is something to choose for: in the list
    // opened to browse it would close the window.
    connect(DBGrid, &TWFDBGrid::HaveRows, this, [this] {
        BDrukuj->setEnabled(true);
        BSelect->setEnabled(ListMode == 3);
    });
    connect(DBGrid, &TWFDBGrid::DontHaveRows, this, [this] {
        BDrukuj->setEnabled(false);
        BSelect->setEnabled(false);
    });
}

QString TFUrzad_SkarbowyB::CaptionOf(const QString& type)
{
    if (type == u"US")
        return QStringLiteral("Wybierz Urząd Skarbowy");
    if (type == u"ZUS")
        return QStringLiteral("Wybierz placówkę ZUS");
    if (type == u"GUS")
        return QStringLiteral("Wybierz placówkę GUS");
    return {};
}

void TFUrzad_SkarbowyB::SetCaption(const QString& caption)
{
    const QString own = CaptionOf(CoWybrac);
    TFBrowserTree::SetCaption(own.isEmpty() ? caption : own);
}

void TFUrzad_SkarbowyB::BInsertClickUrzedy()
{
    ListaParametrow.AddParametr(QStringLiteral("CoWybrac"), CoWybrac);
    BInsertClick();
}

TFKrajB::TFKrajB(QWidget* owner)
    : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FKrajB"));
    setWindowTitle(QStringLiteral("Kraje"));
    SetKind(CountriesKind);
    BrowseDataSet->SqlSource = QStringLiteral("select sym_kraju, nazwa, krajue from kraje");
    BrowseDataSet->SqlOrder = QStringLiteral("sym_kraju");
    BrowseDataSet->SqlMainID = QStringLiteral("sym_kraju");
    DBGrid->AddCol(QStringLiteral("sym_kraju"), QStringLiteral("Symbol kraju"), 80);
    DBGrid->AddCol(QStringLiteral("nazwa"), QStringLiteral("Nazwa kraju"), 150);
    DBGrid->AddCol(QStringLiteral("krajue"), QStringLiteral("Kraj UE"), 50, ColumnKind::Boolean);
    BDrukuj->setEnabled(false);
    BInstynkt->hide();
    Edokumenty->setVisible(false);
    Obywatelstwo = GetParameter(QStringLiteral("Kontekst")).toString() == u"Obywatelstwo";
    if (Obywatelstwo) {
        DBGrid->SetCheckColumn(true);
        setWindowTitle(QStringLiteral("Wybierz kraje używając spacji"));
    }
}

void TFKrajB::SetCaption(const QString& caption)
{
    // The chooser of citizenships keeps its own caption over the one of a selection.
    TFBrowser::SetCaption(Obywatelstwo ? QStringLiteral("Wybierz kraje używając spacji") : caption);
}

TFAdresyBiuraB::TFAdresyBiuraB(QWidget* owner)
    : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FAdresyBiuraB"));
    setWindowTitle(QStringLiteral("Adresy biura rachunkowego"));
    SetKind(OfficeAddressesKind);
    RodzajAdresu = GetParameter(QStringLiteral("RodzajAdresu")).toInt();
    QString place = QStringLiteral("MIASTO");
    QString from = QStringLiteral("DATA_OD");
    QString to = QStringLiteral("DATA_DO");
    if (RodzajAdresu == -1) {
        place = QStringLiteral("MIEJSCOWOSC");
        from = QStringLiteral("KP_DATA_OD");
        to = QStringLiteral("KP_DATA_DO");
        BrowseDataSet->SqlSource = QStringLiteral(
            "select ID_ADRESY_FIRMY,KP_DATA_OD,KP_DATA_DO,WOJEWODZTWO,POWIAT,GMINA,MIEJSCOWOSC,ULICA,NR_DOMU,NR_LOKALU,"
            "KOD_POCZTOWY,POCZTA from ADRESY_FIRMY");
        BrowseDataSet->SqlMainID = QStringLiteral("ID_ADRESY_FIRMY");
        BrowseDataSet->SqlMainFilter = QStringLiteral(" ID_Firmy = :firma and TYP_ADRESU = 'S'");
        const QVariant company = GetParameter(QStringLiteral("IDFirmy"));
        BrowseDataSet->SetParam(QStringLiteral("firma"), company.isValid() ? company.toInt() : TAktualnaFirma::ID);
    } else {
        BrowseDataSet->SqlSource = QStringLiteral(
            "select ID,DATA_OD,DATA_DO,WOJEWODZTWO,POWIAT,GMINA,MIASTO,ULICA,NR_DOMU,NR_LOKALU,KOD_POCZTOWY,POCZTA from "
            "KP_ADRES_BIURA");
        BrowseDataSet->SqlMainID = QStringLiteral("ID");
    }
    BrowseDataSet->SqlOrder = from;
    DBGrid->AddCol(from, QStringLiteral("Od dnia"), 80, ColumnKind::Date);
    DBGrid->AddCol(to, QStringLiteral("Do dnia"), 80, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("WOJEWODZTWO"), QStringLiteral("Województwo"), 100);
    DBGrid->AddCol(QStringLiteral("POWIAT"), QStringLiteral("Powiat"), 100);
    DBGrid->AddCol(QStringLiteral("GMINA"), QStringLiteral("Gmina"), 100);
    DBGrid->AddCol(place, QStringLiteral("Miasto"), 120);
    DBGrid->AddCol(QStringLiteral("ULICA"), QStringLiteral("Ulica"), 120);
    DBGrid->AddCol(QStringLiteral("NR_DOMU"), QStringLiteral("Nr domu"), 60);
    DBGrid->AddCol(QStringLiteral("NR_LOKALU"), QStringLiteral("Nr lokalu"), 60);
    // A chooser only.
    for (QWidget* w : std::initializer_list<QWidget*>{BInsert, BUpdate, BDel, WFShortcutIns, WFShortcutUpd,
                                                      WFShortcutDel, LBig})
        w->hide();
}

QString TFAdresyBiuraB::SelectRecord(const QString& initialKey, TADOCommand* command, QStringList* marked,
                                     bool inTransaction)
{
    if (command && command->Connection())
        BrowseDataSet->SetConnection(command->Connection());
    return TFBrowser::SelectRecord(initialKey, command, marked, inTransaction);
}

void RegisterAddressBrowsers()
{
    RegisterBrowser({TFUrzad_SkarbowyB::OfficesKind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFUrzad_SkarbowyB(owner); });
    RegisterBrowser({TFKrajB::CountriesKind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFKrajB(owner); });
    RegisterBrowser({TFAdresyBiuraB::OfficeAddressesKind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFAdresyBiuraB(owner); });
}

#include "moc_AddressBrowsers.cpp"
