#include "dormo/companies/Firma.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dormo/addresses/WyborKodu.h"
#include "dormo/bankaccounts/RachunekFr.h"
#include "dormo/bookkeeping/NavigationTree.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/companies/CompanyFormRules.h"
#include "dormo/companies/CompanySettings.h"
#include "dormo/companies/FirmaWPVAT.h"
#include "dormo/companies/HistoriaNumeracjiKsiegi.h"
#include "dormo/companies/MiesiaceKsiega.h"
#include "dormo/companies/ParametryDzialalnosci.h"
#include "dormo/companyperiods/UdzialyFirmy.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/Xaml.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/ListaParametrow.h"

namespace {

// The columns of the company row in the order the statements write them; DORMO comes into the
// add statement after KP_AutoryzacjaPrzychodem.
const char* const kFirmaColumns[] = {
    "NAZWA", "NAZWA_PELNA", "NIP", "REGON", "ORGAN_REJESTROWY", "ORGAN_REJESTROWY_KOD", "NAZWA_REJ",
    "NAZWA_REJ_KOD", "NR_W_REJ", "ID_Rachunku", "Platnik_VAT", "KP_VATUE", "Uwagi", "KP_ID_RODZAJU",
    "KP_DATA_ROZP_DZIAL", "KP_DATA_ZAK_DZIAL", "KP_DATA_REJ", "KP_Miesiac_Aktualny", "KP_Osoba_Fizyczna",
    "KP_KDU_PATH", "KP_WLASCICIEL_PLATNIKIEM_ZUS", "KP_ODLICZENIE_ZUS_DW", "KP_Aktywna", "KP_ADRES_NA_VAT",
    "KP_Ksiega_2007", "KP_Ksiega_2016", "KP_DANE_ID_DO_NIP2", "KP_DANE_DO_NIPD", "KP_RYCZALT_JAKO_NAJEM",
    "KP_PIT_Z", "KP_OD_KIEDY_W_DORMO", "KP_REPREZENTANT_UZ", "KP_DATA_KONCA_VAT", "KP_HISTORIA",
    "KP_STAWKI_ZEROWE", "KP_SPOSOB_KSIEGOWANIA_MARZY", "KP_VAT_DRUKUJ_MIESIECZNIE", "KP_Auto24D",
    "KP_ID_REPREZENTANTA", "KP_DataKoncaMPKas", "KP_Data_JPK", "KP_WAL", "KP_FolderXML", "KP_ImportJPKXML",
    "KP_AutoryzacjaPrzychodem", "KP_AllowVAT9802", "KP_RCSprzedaz", "KP_RCZakup", "KP_IDMarzyDomyslnej",
    "NR_EORI", "IDENTYFIKATOR_KSEF", "AUTO_WYSLIJ_DOK_SPRZ_DO_EORVIK_PO", "AUTO_WYSLIJ_DOK_ZAK_DO_EORVIK_PO",
    "KP_PominNiepotwierdzoneZPlikuXML"};

QString firmaStatement(bool add)
{
    QStringList sets;
    for (const char* column : kFirmaColumns) {
        const QString name = QString::fromLatin1(column);
        // The account is written only when the form holds one.
        if (name == u"ID_Rachunku")
            sets << QStringLiteral("ID_Rachunku = coalesce(:ID_Rachunku, ID_Rachunku)");
        else
            sets << name + QStringLiteral(" = :") + name;
        if (add && name == u"KP_AutoryzacjaPrzychodem")
            sets << QStringLiteral("DORMO = 1");
    }
    return QStringLiteral("update FIRMA set ") + sets.join(QStringLiteral(", ")) +
           QStringLiteral(" where ID_FIRMY = :ID_Firmy");
}

QDate firmaDate(TADODataSet* row, const char* column)
{
    TField* field = row->FieldByName(QString::fromLatin1(column));
    if (!field || field->IsNull())
        return {};
    const TDateTime date = field->AsDateTime();
    return date > TDateTime() ? date.Date() : QDate();
}

QDateEdit* firmaDateEdit(QWidget* parent, const char* name)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return edit;
}

template <class W> W* firmaNamed(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QToolButton* firmaToolButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = firmaNamed(new QToolButton(parent), name);
    button->setText(text);
    return button;
}

QCheckBox* firmaCheckBox(QWidget* parent, const char* name, const QString& caption)
{
    return firmaNamed(new QCheckBox(caption, parent), name);
}

const QString kFirmaAddressSource = QStringLiteral(
    "select ID_Adresy_Firmy, Miejscowosc, Kod_Pocztowy, Ulica, Nr_Domu, Nr_Lokalu, kp_Data_OD, UPPER(TYP_ADRESU) || "
    "case when KP_ZNACZNIK = 1 and UPPER(TYP_ADRESU) = 'D' then 'G' else '' end as TYP_ADRESU, KP_Data_DO "
    "from adresy_firmy");

} // namespace

TFFirma::TNewCompanySteps* TFFirma::NewCompanySteps = nullptr;
const QString& TFFirma::UpdateSql()
{
    // Made when the window is first opened, not at the program's start.
    static const QString sql = firmaStatement(false);
    return sql;
}

const QString& TFFirma::InsertSql()
{
    static const QString sql = firmaStatement(true);
    return sql;
}

TFFirma::TFFirma(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FFirma"));
    setWindowTitle(QStringLiteral("Edycja danych firmy"));
    SetSizeable(true);
    resize(960, 640);

    auto* layout = new QHBoxLayout(Client);
    ftDrzewoOpcji = firmaNamed(new QTreeWidget(Client), "ftDrzewoOpcji");
    ftDrzewoOpcji->setHeaderHidden(true);
    ftDrzewoOpcji->setFixedWidth(230);
    PrepareNavigationTree(ftDrzewoOpcji);
    PageControl2 = firmaNamed(new QTabWidget(Client), "PageControl2");
    HidePageTabs(PageControl2);
    layout->addWidget(ftDrzewoOpcji);
    // The tallest sections are taller than a laptop's screen: the pages scroll, so the form and
    // its buttons always fit.
    auto* pagesView = new QScrollArea(Client);
    pagesView->setObjectName(QStringLiteral("PageControl2View"));
    pagesView->setFrameShape(QFrame::NoFrame);
    pagesView->setWidgetResizable(true);
    // Only a frame around the pages: Tab goes from the tree straight to the page's first field.
    pagesView->setFocusPolicy(Qt::NoFocus);
    pagesView->setWidget(PageControl2);
    layout->addWidget(pagesView, 1);
    buildPages();
    SizePagesByShownPage(PageControl2);
    Ustawienia = new TUstawieniaFirmy(this);

    InsertCommand->SetCommandText(InsertSql());
    UpdateCommand->SetCommandText(UpdateSql());
    ExecuteOnSave = true;

    // Bindings of the bound columns.
    const std::pair<const char*, QObject*> texts[] = {
        {"NAZWA", ENazwaKrotka},          {"NAZWA_PELNA", ENazwaPelna},
        {"NIP", ENip},                    {"REGON", ERegon},
        {"ORGAN_REJESTROWY", EOrganRejestracyjny}, {"ORGAN_REJESTROWY_KOD", EOrganRejestracyjnyKod},
        {"NAZWA_REJ", ENazwaRejestru},    {"NAZWA_REJ_KOD", ENazwaRejestruKod},
        {"NR_W_REJ", ENumerWRejestrze},   {"KP_KDU_PATH", EKDUPath},
        {"KP_REPREZENTANT_UZ", EReprezentant}, {"KP_FolderXML", eFolderXML},
        {"NR_EORI", EEORI}};
    for (const auto& [column, control] : texts)
        AddBinding(QString::fromLatin1(column), 'a', control);
    AddBinding(QStringLiteral("Uwagi"), 't', EUwagi);
    const std::pair<const char*, QObject*> flags[] = {
        {"Platnik_VAT", CPlatnikVAT}, {"KP_VATUE", CVAT_UE}, {"KP_Osoba_Fizyczna", COsobaFizyczna},
        {"KP_Aktywna", CAktywna}, {"KP_ADRES_NA_VAT", CAdresNaVAT}, {"KP_DANE_ID_DO_NIP2", cbDaneDoNIP2},
        {"KP_DANE_DO_NIPD", CUstawieniaNIPD}, {"KP_PIT_Z", cbKredytPodatkowy}, {"KP_HISTORIA", cbAkceptacjaHistorii},
        {"KP_STAWKI_ZEROWE", CStawkiZerowe}, {"KP_VAT_DRUKUJ_MIESIECZNIE", cbDrukujVATMiesiecznie},
        {"KP_WAL", cbDokumentyWalutowe}, {"KP_ImportJPKXML", cbImportujVATXML},
        {"KP_AutoryzacjaPrzychodem", cbAutoryzacjaPrzychodem}, {"KP_AllowVAT9802", cbAllowVAT9802},
        {"KP_PominNiepotwierdzoneZPlikuXML", CheckBoxPominNiepotwierdzoneZPlikuXML}};
    for (const auto& [column, control] : flags)
        AddBinding(QString::fromLatin1(column), 'p', control);
    auto* najem = firmaCheckBox(Client, "cbNajemRyczalt", QStringLiteral("Najem,podnajem itp. w formie ryczałtu"));
    najem->hide();
    AddBinding(QStringLiteral("KP_RYCZALT_JAKO_NAJEM"), 'p', najem);
    AddBinding(QStringLiteral("KP_Ksiega_2007"), 'n', CKsiega2007);
    AddBinding(QStringLiteral("KP_Ksiega_2016"), 'n', CKsiega2016);
    AddBinding(QStringLiteral("KP_WLASCICIEL_PLATNIKIEM_ZUS"), 'r', WFRBDaneWlasciciela, WFRBDaneFirmy);
    AddBinding(QStringLiteral("KP_ODLICZENIE_ZUS_DW"), 'r', CZUSdoDW, CZUSdoPIT5);
    AddBinding(QStringLiteral("KP_RCSprzedaz"), 'x', rgRCSprzedaz);
    AddBinding(QStringLiteral("KP_RCZakup"), 'x', rgRCZakup);
    AddBinding(QStringLiteral("KP_IDMarzyDomyslnej"), 'x', rgDomyslnyKodMarzy);
    AddBinding(QStringLiteral("KP_DATA_ROZP_DZIAL"), 'd', EDataRozpoczecia);
    AddBinding(QStringLiteral("KP_DATA_REJ"), 'd', EDataRejestracji);
    AddBinding(QStringLiteral("KP_OD_KIEDY_W_DORMO"), 'd', EDataWDormo);

    // Sections that follow settings.
    SetNavigationSectionVisible(u'P', ftDrzewoOpcji, PageControl2, true);
    SetNavigationSectionVisible(u'H', ftDrzewoOpcji, PageControl2, true);
    SetNavigationSectionVisible(u'l', ftDrzewoOpcji, PageControl2, ProgramOptions::UzywajEDeklaracji != 0);
    // The suspension node under "Dane ogólne"; the tree opens on its first node.
    addNode(ftDrzewoOpcji->topLevelItem(0), QStringLiteral("Za<u>w</u>ieszenie dzialalnosci"));
    ftDrzewoOpcji->expandAll();
    ftDrzewoOpcji->setCurrentItem(ftDrzewoOpcji->topLevelItem(0));
    // The margin scheme may be switched off for the program.
    cbMarzaNetto->setEnabled(ProgramOptions::NieUzywajMarzy == 0);
    cbMarzaZBrutto->setEnabled(ProgramOptions::NieUzywajMarzy == 0);
    // A card opened outside the companies list has no neighbouring records to step to.
    if (GetParameter(QStringLiteral("NotFromBrowser")).toBool()) {
        BNastepnyRekord->setEnabled(false);
        BPoprzedniRekord->setEnabled(false);
    }

    connect(ftDrzewoOpcji, &QTreeWidget::itemSelectionChanged, this,
            [this] { SyncNavigationTreeWithPages(ftDrzewoOpcji, PageControl2, ftDrzewoOpcji); });
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] {
        // The shares, stock-takings and JPK bases may have changed elsewhere: read them again.
        if (PageControl2->currentWidget() == Pages.value(u'B') && frBazyJPK->DBGrid->Initialized())
            RunHandler([this] { frBazyJPK->Refresh(); });
        if ((PageControl2->currentWidget() == Pages.value(u'U') || PageControl2->currentWidget() == Pages.value(u'm')) &&
            Udzialy->DBGrid3->Initialized())
            RunHandler([this] { Udzialy->Refresh(); });
        SyncNavigationTreeWithPages(ftDrzewoOpcji, PageControl2, PageControl2);
        if (PageControl2->currentWidget() == Pages.value(u'H') && !m_historyLoaded && GetObjectID() > 0) {
            RunHandler([this] {
                FrHistoriaDokumentu1->Loaded = false;
                FrHistoriaDokumentu1->ShowHistory(GetObjectID(), Kind);
                m_historyLoaded = true;
            });
        }
    });
    connect(ENazwaKrotka, &QLineEdit::textChanged, this, &TFFirma::ENazwaKrotkaChange);
    connect(ENazwaKrotka, &QLineEdit::editingFinished, this, &TFFirma::ENazwaKrotkaExit);
    connect(COsobaFizyczna, &QCheckBox::clicked, this, [this] { COsobaFizycznaClick(COsobaFizyczna); });
    connect(cbDokumentyWalutowe, &QCheckBox::clicked, this, [this] { COsobaFizycznaClick(cbDokumentyWalutowe); });
    connect(EKDUPath, &QLineEdit::textChanged, this, &TFFirma::ENazwaKrotkaChange);
    connect(EKDUPath, &QLineEdit::editingFinished, this, &TFFirma::ENazwaKrotkaExit);
    // The address form learns whose address it edits; a documentation place is kind 87.
    for (auto [list, addressOwner] : {std::pair{frAdresy, 15}, std::pair{frDokumentacja, 87}})
        for (QPushButton* button : {list->BInsert, list->BUpdate})
            connect(button, &QPushButton::pressed, this, [this, addressOwner = addressOwner] {
                if (!IsEditFormRegistered(EditFormClassOf(15)))
                    return;
                ListaParametrow.AddParametr(QStringLiteral("TypWlascicielaAdresu"), addressOwner);
                ListaParametrow.AddParametr(QStringLiteral("IDWlascicielaAdresu"), GetObjectID());
                ListaParametrow.AddParametr(QStringLiteral("NazwaWlascicielaAdresu"), LName->text());
            });
    frAdresy->BUpdate->disconnect(frAdresy);
    disconnect(frAdresy->DBGrid, &QAbstractItemView::doubleClicked, frAdresy, nullptr);
    connect(frAdresy->DBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (frAdresy->BUpdate->isEnabled())
            frAdresy->BUpdate->click();
    });
    connect(frAdresy->BUpdate, &QPushButton::clicked, this, [this] {
        RunHandler([this] {
            const int address = frAdresy->DBGrid->CurrentKey().toInt();
            const bool seat = frAdresy->DBGrid->CurrentValue(QStringLiteral("TYP_ADRESU")).toString() == u"S";
            frAdresy->BUpdateClick();
            if (seat && frAdresy->Modified)
                KopiujSiedzibeDoDokumentacji(address);
        });
    });
    connect(CPlatnikVAT, &QCheckBox::clicked, this, &TFFirma::CPlatnikVATClick);
    connect(CVAT_UE, &QCheckBox::clicked, this, &TFFirma::CVAT_UEClick);
    connect(cbAllowVAT9802, &QCheckBox::clicked, this, &TFFirma::CVAT_UEClick);
    connect(CRodzajDzialalnosci, &QComboBox::currentIndexChanged, this, &TFFirma::CRodzajDzialalnosciChange);
    connect(EDataRozpoczecia, &QDateEdit::dateChanged, this, &TFFirma::EDataRozpoczeciaChange);
    connect(EDataWDormo, &QDateEdit::dateChanged, this, &TFFirma::EDataWDormoChange);
    connect(cbNieMonitoruj, &QCheckBox::clicked, this, &TFFirma::cbNieMonitorujClick);
    connect(cbImportujVATXML, &QCheckBox::clicked, this, &TFFirma::cbImportujVATXMLClick);
    connect(cbZaprzestanieVAT, &QCheckBox::clicked, this, &TFFirma::cbZaprzestanieVATClick);
    connect(cbJPK, &QCheckBox::clicked, this, &TFFirma::cbJPKClick);
    for (QCheckBox* box : {cbDzialalnosci, cbSiedziby, cbKorespondencji})
        connect(box, &QCheckBox::clicked, this, [this] { RunHandler([this] { AdresyFiltrClick(); }); });
    connect(WFFolderBtn8, &QToolButton::clicked, this, [this] { RunHandler([this] { WFFolderBtn8Click(); }); });
    connect(WFFolderBtn13, &QToolButton::clicked, this, &TFFirma::WFFolderBtn13Click);
    connect(BBKDUPath, &QToolButton::clicked, this, [this] { RunHandler([this] { BBKDUPathClick(); }); });
    connect(bWybierz, &QToolButton::clicked, this, [this] { RunHandler([this] { bWybierzClick(); }); });
    connect(sbKSEFInfo, &QToolButton::clicked, this, [this] { RunHandler([this] { sbKSEFInfoClick(); }); });
    connect(BInfoZdarzenie, &QToolButton::clicked, this, [this] { RunHandler([this] { BInfoZdarzenieClick(); }); });
    connect(SpeedButton91, &QToolButton::clicked, this, [this] { RunHandler([this] { SpeedButton91Click(); }); });
    connect(sbNumeracjaZapisow, &QToolButton::clicked, this,
            [this] { RunHandler([this] { sbNumeracjaZapisowClick(); }); });
    connect(BOrganRejestrowyDel, &QToolButton::clicked, this, [this] {
        EOrganRejestracyjny->clear();
        EOrganRejestracyjnyKod->clear();
    });
    connect(ENazwaRejestruDel, &QToolButton::clicked, this, [this] {
        ENazwaRejestru->clear();
        ENazwaRejestruKod->clear();
    });
    // The registration body and the register from the official code lists: the name and its code.
    for (auto [button, kind, name, code] : {std::tuple{BOrganRejestrowy, int(TFWyborKodu::RegistrationBodies),
                                                       EOrganRejestracyjny, EOrganRejestracyjnyKod},
                                            std::tuple{BNazwaRejestru, int(TFWyborKodu::Registers), ENazwaRejestru,
                                                       ENazwaRejestruKod}})
        connect(button, &QToolButton::clicked, this, [this, kind = kind, name = name, code = code] {
            RunHandler([this, kind, name, code] {
                QString chosenCode;
                QString chosenName;
                if (TFWyborKodu::Wybierz(this, kind, chosenCode, chosenName)) {
                    name->setText(chosenName);
                    code->setText(chosenCode);
                }
            });
        });
    connect(CKsiega2007, &QCheckBox::clicked, this, [this] { RunHandler([this] { CKsiega2007Click(); }); });
    connect(CKsiega2016, &QCheckBox::clicked, this, [this] { CKsiega2016->setTristate(false); });
    connect(cbDzialZakonczona, &QCheckBox::clicked, this, &TFFirma::cbDzialZakonczonaClick);
    connect(cbAktualizujNaBiezaco24D, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked)
            RunHandler([] {
                TaskMessageBox(64,
                               QStringLiteral("Włączenie aktualizacji informacji związanych z art.24d PDOF w trybie "
                                              "\"na bieżąco\" wymagać będzie jednokrotnego uruchomienia tej procedury "
                                              "celem zaktualizowania nieodświeżanych uprzednio informacji."),
                               QString());
            });
    });
    // The key filter of the KSeF number part.
    EKSeFNr->installEventFilter(this);
    // The fetch of the company's identity from the statistical office's register.
    RunRegisteredWindow(QStringLiteral("TFFirma::wfPobierzDaneZGUS"), this);
}

QWidget* TFFirma::addPage(const QString& caption)
{
    auto* page = new QWidget(PageControl2);
    QString name = caption;
    name.remove(u'&');
    page->setObjectName(QStringLiteral("ts") + name.simplified().remove(u' '));
    PageControl2->addTab(page, caption);
    const qsizetype at = caption.indexOf(u'&');
    Pages.insert(at >= 0 && at + 1 < caption.size() ? caption.at(at + 1) : QChar(u' '), page);
    return page;
}

void TFFirma::addNode(QTreeWidgetItem* parent, const QString& caption)
{
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(ftDrzewoOpcji);
    node->setText(0, caption);
}

TFrBrowser* TFFirma::addList(QWidget* page, const char* name, int kind, const QString& source, const QString& order)
{
    auto* list = firmaNamed(new TFrBrowser(page), name);
    list->Kind = kind;
    list->BrowseDataSet->SqlSource = source;
    // The key is the first column of the statement.
    QString key = source.section(u',', 0, 0).section(u' ', -1).trimmed();
    if (key.contains(u'.'))
        key = key.section(u'.', -1);
    list->BrowseDataSet->SqlMainID = key;
    list->BrowseDataSet->SqlOrder = order;
    if (page->layout())
        page->layout()->addWidget(list);
    return list;
}

void TFFirma::buildPages()
{
    // The tree: caption and level; a node's letter ties it to its page.
    const std::pair<const char*, int> nodes[] = {
        {"Dane <u>o</u>gólne", 1}, {"Dane <u>r</u>ejestracyjne", 2}, {"Dane <u>a</u>dresowe", 2},
        {"Rachunki <u>b</u>ankowe", 2}, {"Dane z przen<u>i</u>esienia", 2}, {"Prze<u>c</u>howywanie dokumentacji", 2},
        {"<u>U</u>działy", 2}, {"Re<u>m</u>anenty", 2}, {"<u>P</u>racownicy odpowiedzialni", 2},
        {"<u>H</u>istoria zmian danych", 2}, {"Uwa<u>g</u>i", 2}, {"Ewidencje księgowe", 1},
        {"Rodzaj działal<u>n</u>ości", 2}, {"U<u>s</u>tawienia ewidencji", 2}, {"<u>D</u>eklaracje", 1},
        {"E<u>l</u>ektroniczne", 2}, {"<u>V</u>AT", 1}, {"Rozliczanie VA<u>T</u>", 2}, {"VAT-U<u>E</u>", 2},
        {"Staw<u>k</u>i VAT", 2}, {"<u>G</u>rupa VAT", 2}, {"<u>Z</u>US, płace, umowy", 1}, {"<u>I</u>nne", 1},
        {"Walut<u>y</u>", 2}, {"<u>B</u>azy JPK", 2}};
    QTreeWidgetItem* top = nullptr;
    for (const auto& [caption, level] : nodes) {
        if (level == 1) {
            addNode(nullptr, QString::fromUtf8(caption));
            top = ftDrzewoOpcji->topLevelItem(ftDrzewoOpcji->topLevelItemCount() - 1);
        } else {
            addNode(top, QString::fromUtf8(caption));
        }
    }

    const auto form = [](QWidget* page) {
        auto* f = new QFormLayout(page);
        return f;
    };
    const auto column = [](QWidget* page) {
        auto* v = new QVBoxLayout(page);
        return v;
    };
    const auto notYet = [](QWidget* page, const QString& caption) {
        auto* label = new QLabel(caption + QStringLiteral(": ") + NotYetAvailableText(caption), page);
        label->setWordWrap(true);
        label->setObjectName(QStringLiteral("lbNiedostepne"));
        page->layout()->addWidget(label);
    };

    // Dane ogólne.
    QWidget* page = addPage(QStringLiteral("Dane &ogólne"));
    QFormLayout* f = form(page);
    ENazwaKrotka = firmaNamed(new QLineEdit(page), "ENazwaKrotka");
    ENazwaKrotka->setMaxLength(50);
    ENazwaPelna = firmaNamed(new QLineEdit(page), "ENazwaPelna");
    ENazwaPelna->setMaxLength(250);
    ENip = firmaNamed(new QLineEdit(page), "ENip");
    ENip->setMaxLength(13);
    ERegon = firmaNamed(new QLineEdit(page), "ERegon");
    ERegon->setMaxLength(14);
    EEORI = firmaNamed(new QLineEdit(page), "EEORI");
    EEORI->setMaxLength(20);
    EKSeFNIP = firmaNamed(new QLineEdit(page), "EKSeFNIP");
    EKSeFNIP->setMaxLength(10);
    EKSeFNr = firmaNamed(new QLineEdit(page), "EKSeFNr");
    EKSeFNr->setMaxLength(5);
    sbKSEFInfo = firmaToolButton(page, "sbKSEFInfo", QStringLiteral("?"));
    auto* ksef = new QHBoxLayout;
    ksef->addWidget(EKSeFNIP);
    ksef->addWidget(new QLabel(QStringLiteral("-"), page));
    ksef->addWidget(EKSeFNr);
    ksef->addWidget(sbKSEFInfo);
    EDataRozpoczecia = firmaDateEdit(page, "EDataRozpoczecia");
    cbDzialZakonczona = firmaCheckBox(page, "cbDzialZakonczona", QStringLiteral("Data zakończenia działalności"));
    EDataZakonczenia = firmaDateEdit(page, "EDataZakonczenia");
    EDataZakonczenia->hide();
    auto* end = new QHBoxLayout;
    end->addWidget(cbDzialZakonczona);
    end->addWidget(EDataZakonczenia);
    EDataWDormo = firmaDateEdit(page, "EDataWDormo");
    COsobaFizyczna = firmaCheckBox(page, "COsobaFizyczna", QStringLiteral("Osoba fizyczna"));
    CAktywna = firmaCheckBox(page, "CAktywna", QStringLiteral("Firma aktywna (do filtrowania)"));
    EReprezentant = firmaNamed(new QLineEdit(page), "EReprezentant");
    EReprezentant->setReadOnly(true);
    WFFolderBtn8 = firmaToolButton(page, "WFFolderBtn8", QStringLiteral("..."));
    WFFolderBtn13 = firmaToolButton(page, "WFFolderBtn13", QStringLiteral("X"));
    auto* representative = new QHBoxLayout;
    representative->addWidget(EReprezentant);
    representative->addWidget(WFFolderBtn8);
    representative->addWidget(WFFolderBtn13);
    CRodzajDzialalnosci = firmaNamed(new QComboBox(page), "CRodzajDzialalnosci");
    CRodzajDzialalnosci->addItems(
        {QStringLiteral("Księga przychodów i rozchodów"), QStringLiteral("Najem"), QStringLiteral("Ryczałt")});
    CRodzajDzialalnosci->hide();
    f->addRow(QStringLiteral("Nazwa krótka"), ENazwaKrotka);
    f->addRow(QStringLiteral("Nazwa pełna"), ENazwaPelna);
    f->addRow(QStringLiteral("Numer NIP"), ENip);
    f->addRow(QStringLiteral("Numer REGON"), ERegon);
    f->addRow(QStringLiteral("Numer EORI"), EEORI);
    f->addRow(QStringLiteral("Identyfikator wewn.KSeF"), ksef);
    f->addRow(QStringLiteral("Data rozpoczęcia działalności"), EDataRozpoczecia);
    f->addRow(QString(), end);
    f->addRow(QStringLiteral("Data wprowadzenia do programu"), EDataWDormo);
    f->addRow(QString(), COsobaFizyczna);
    f->addRow(QString(), CAktywna);
    f->addRow(QStringLiteral("Reprezentant"), representative);
    new TFirmaWPVAT(*this, f);

    // Dane rejestracyjne.
    page = addPage(QStringLiteral("Dane &rejestracyjne"));
    f = form(page);
    EDataRejestracji = firmaDateEdit(page, "EDataRejestracji");
    EOrganRejestracyjny = firmaNamed(new QLineEdit(page), "EOrganRejestracyjny");
    EOrganRejestracyjny->setReadOnly(true);
    EOrganRejestracyjnyKod = firmaNamed(new QLineEdit(page), "EOrganRejestracyjnyKod");
    BOrganRejestrowy = firmaToolButton(page, "BOrganRejestrowy", QStringLiteral("..."));
    BOrganRejestrowyDel = firmaToolButton(page, "BOrganRejestrowyDel", QStringLiteral("X"));
    ENazwaRejestru = firmaNamed(new QLineEdit(page), "ENazwaRejestru");
    ENazwaRejestru->setReadOnly(true);
    ENazwaRejestruKod = firmaNamed(new QLineEdit(page), "ENazwaRejestruKod");
    ENazwaRejestruKod->setReadOnly(true);
    BNazwaRejestru = firmaToolButton(page, "BNazwaRejestru", QStringLiteral("..."));
    ENazwaRejestruDel = firmaToolButton(page, "ENazwaRejestruDel", QStringLiteral("X"));
    ENumerWRejestrze = firmaNamed(new QLineEdit(page), "ENumerWRejestrze");
    ENumerWRejestrze->setMaxLength(11);
    auto* body = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{EOrganRejestracyjny, EOrganRejestracyjnyKod, BOrganRejestrowy,
                                                      BOrganRejestrowyDel})
        body->addWidget(w);
    auto* registry = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{ENazwaRejestru, ENazwaRejestruKod, BNazwaRejestru, ENazwaRejestruDel})
        registry->addWidget(w);
    f->addRow(QStringLiteral("Data rejestracji"), EDataRejestracji);
    f->addRow(QStringLiteral("Organ rejestrowy"), body);
    f->addRow(QStringLiteral("Nazwa rejestru"), registry);
    f->addRow(QStringLiteral("Numer w rejestrze"), ENumerWRejestrze);

    // Dane adresowe: the address list; the address form plugs into the list's buttons.
    page = addPage(QStringLiteral("Dane &adresowe"));
    QVBoxLayout* v = column(page);
    auto* show = new QHBoxLayout;
    show->addWidget(new QLabel(QStringLiteral("Pokaż adresy"), page));
    cbDzialalnosci = firmaCheckBox(page, "cbDzialalnosci", QStringLiteral("Działalności"));
    cbSiedziby = firmaCheckBox(page, "cbSiedziby", QStringLiteral("Siedziby"));
    cbKorespondencji = firmaCheckBox(page, "cbKorespondencji", QStringLiteral("Korespondencji"));
    for (QCheckBox* box : {cbDzialalnosci, cbSiedziby, cbKorespondencji}) {
        box->setChecked(true);
        show->addWidget(box);
    }
    show->addStretch();
    v->addLayout(show);
    frAdresy = addList(page, "DBGrid", 15, kFirmaAddressSource, QStringLiteral("kp_Data_OD"));
    // The kind first: it tells the addresses apart and must show without scrolling.
    const std::tuple<const char*, const char*, int> addressColumns[] = {
        {"TYP_ADRESU", "Typ adresu", 60}, {"kp_Data_OD", "Od dnia", 80}, {"KP_Data_DO", "Do dnia", 80},
        {"Miejscowosc", "Miasto", 200}, {"Kod_Pocztowy", "Kod Pocztowy", 80}, {"Ulica", "Ulica", 150},
        {"Nr_Domu", "Nr domu", 60}, {"Nr_Lokalu", "Nr mieszkania", 60}};
    for (const auto& [field, title, width] : addressColumns)
        frAdresy->DBGrid->AddCol(QString::fromLatin1(field), QString::fromUtf8(title), width);

    page = addPage(QStringLiteral("Rachunki &bankowe"));
    column(page);
    frRachunki = new TRachunekFr(page);
    page->layout()->addWidget(frRachunki);
    connect(ENip, &QLineEdit::textChanged, frRachunki, [this](const QString& nip) { frRachunki->IDPodmiotu.SetID(nip); });
    connect(ENazwaKrotka, &QLineEdit::textChanged, frRachunki,
            [this](const QString& name) { frRachunki->NazwaPodmiotu = name; });

    page = addPage(QStringLiteral("Dane z przen&iesienia"));
    tsDaneZPrzeniesienia = page;
    {
        auto* carried = column(page);
        Label24 = new QLabel(page);
        Label24->setObjectName(QStringLiteral("Label24"));
        Label24->setWordWrap(true);
        carried->addWidget(Label24);
        auto* heading = new QHBoxLayout;
        heading->setSpacing(2);
        heading->addSpacing(TfrMiesiaceKsiega::SzerokoscMiesiaca);
        for (std::size_t i = 0; i < lbKolumna.size(); ++i) {
            lbKolumna[i] = new QLabel(page);
            lbKolumna[i]->setObjectName(QStringLiteral("lbKolumna%1").arg(i + 1, 2, 10, QLatin1Char('0')));
            lbKolumna[i]->setFixedWidth(TfrMiesiaceKsiega::SzerokoscPola);
            lbKolumna[i]->setAlignment(Qt::AlignCenter);
            heading->addWidget(lbKolumna[i]);
        }
        heading->addStretch();
        carried->addLayout(heading);
        auto* bevel = new QFrame(page);
        bevel->setFrameShape(QFrame::HLine);
        carried->addWidget(bevel);
        for (std::size_t i = 0; i < frMiesiaceKsiega.size(); ++i) {
            frMiesiaceKsiega[i] = new TfrMiesiaceKsiega(int(i) + 1, page);
            carried->addWidget(frMiesiaceKsiega[i]);
        }
        carried->addStretch();
    }

    page = addPage(QStringLiteral("Prze&chowywanie dokumentacji"));
    column(page);
    frDokumentacja = addList(
        page, "wfdbDokumentacja", 15,
        QStringLiteral("select ID_Adresy_Firmy, case when ID_URZEDU_SKARBOWEGO < 0 then 'Siedziba' when "
                       "ID_URZEDU_SKARBOWEGO > 0 then 'Biuro' else '' end as Typ, Miejscowosc, Kod_Pocztowy, Ulica, "
                       "Nr_Domu, Nr_Lokalu, kp_Data_OD, UPPER(TYP_ADRESU) as TYP_ADRESU, KP_Data_DO from adresy_firmy"),
        QStringLiteral("kp_Data_OD"));
    const std::tuple<const char*, const char*, int> placeColumns[] = {
        {"Typ", "Typ", 60}, {"kp_Data_OD", "Od dnia", 80}, {"KP_Data_DO", "Do dnia", 80},
        {"Miejscowosc", "Miasto", 200}, {"Kod_Pocztowy", "Kod Pocztowy", 80}, {"Ulica", "Ulica", 150},
        {"Nr_Domu", "Nr domu", 60}, {"Nr_Lokalu", "Nr mieszkania", 60}};
    for (const auto& [field, title, width] : placeColumns)
        frDokumentacja->DBGrid->AddCol(QString::fromLatin1(field), QString::fromUtf8(title), width);

    page = addPage(QStringLiteral("&Udziały"));
    column(page);
    Udzialy = new TUdzialyFirmy(this);
    page->layout()->addWidget(Udzialy->PageUdzialy);

    page = addPage(QStringLiteral("Re&manenty"));
    column(page);
    page->layout()->addWidget(Udzialy->PageRemanenty);

    page = addPage(QStringLiteral("&Pracownicy odpowiedzialni"));
    column(page);
    qobject_cast<QVBoxLayout*>(page->layout())->addStretch();

    page = addPage(QStringLiteral("&Historia zmian danych"));
    column(page);
    FrHistoriaDokumentu1 = firmaNamed(new TFrHistoriaDokumentu(page), "FrHistoriaDokumentu1");
    page->layout()->addWidget(FrHistoriaDokumentu1);

    page = addPage(QStringLiteral("Uwa&gi"));
    column(page);
    EUwagi = firmaNamed(new QPlainTextEdit(page), "EUwagi");
    page->layout()->addWidget(EUwagi);

    // Rodzaj działalności: the record kind of each year.
    page = addPage(QStringLiteral("Rodzaj działal&ności"));
    v = column(page);
    pnAkceptacja = firmaNamed(new QWidget(page), "pnAkceptacja");
    auto* accept = new QHBoxLayout(pnAkceptacja);
    cbAkceptacjaHistorii = firmaCheckBox(pnAkceptacja, "cbAkceptacjaHistorii",
                                         QStringLiteral("Zweryfikowałem historię rodzaju działalności"));
    accept->addWidget(cbAkceptacjaHistorii);
    v->addWidget(pnAkceptacja);
    frRodzajDzialalnosci =
        addList(page, "dbgRodzajDzialalnosci", TFParametryDzialalnosci::Kind,
                QStringLiteral("select H.ID, H.Rok, case when coalesce(H.RC_XS, 0) = 1 and H.KP_ID_RODZAJU = 3 then "
                               "'Ryczałt => KPiR' else R.NAZWA_DZIALALNOSCI end as NAZWA_DZIALALNOSCI, "
                               "H.KP_RYCZALT_JAKO_NAJEM, H.PodwojnyLimit85, H.PITKasowy, H.IDFirmy from "
                               "KP_HISTORIA_DZIALALNOSCI H join KP_RODZAJ_DZIALALNOSCI R on R.ID = H.KP_ID_RODZAJU"),
                QStringLiteral("Rok desc"));
    frRodzajDzialalnosci->BInsert->setObjectName(QStringLiteral("WFButton1"));
    frRodzajDzialalnosci->BUpdate->setObjectName(QStringLiteral("WFButton2"));
    frRodzajDzialalnosci->BDel->setObjectName(QStringLiteral("WFButton3"));
    {
        TWFDBGrid* grid = frRodzajDzialalnosci->DBGrid;
        grid->AddCol(QStringLiteral("Rok"), QStringLiteral("Rok"), 60);
        grid->AddCol(QStringLiteral("NAZWA_DZIALALNOSCI"), QStringLiteral("Rodzaj działalności"), 200);
        grid->AddCol(QStringLiteral("KP_RYCZALT_JAKO_NAJEM"), QStringLiteral("Najem zryczałtowany"), 80,
                     dormo::db::ColumnKind::Boolean);
        grid->AddCol(QStringLiteral("PodwojnyLimit85"), QStringLiteral("Podwójny limit stawki 8,5%"), 80,
                     dormo::db::ColumnKind::Boolean);
        grid->AddCol(QStringLiteral("PITKasowy"), QStringLiteral("PIT Kasowy"), 80, dormo::db::ColumnKind::Boolean);
        grid->SetColumnHint(QStringLiteral("PodwojnyLimit85"),
                            QStringLiteral("Podwójny limit kwoty uprawniającej do księgowania przychodów z najmu w "
                                           "stawce 8.5% np. dla małżonków"));
        grid->SetColumnHint(QStringLiteral("PITKasowy"), QStringLiteral("PIT Kasowy - od 2025 roku"));
        grid->WidenToTitles();
    }
    // Adding and editing hand the company and the year over; afterwards the kind of the year is
    // read again.
    frRodzajDzialalnosci->BInsert->disconnect(frRodzajDzialalnosci);
    frRodzajDzialalnosci->BUpdate->disconnect(frRodzajDzialalnosci);
    frRodzajDzialalnosci->BDel->disconnect(frRodzajDzialalnosci);
    disconnect(frRodzajDzialalnosci->DBGrid, &QAbstractItemView::doubleClicked, frRodzajDzialalnosci, nullptr);
    const auto yearly = [this](TFrBrowser* list, const std::function<void()>& operation, bool refreshKind) {
        return [this, list, operation, refreshKind] {
            RunHandler([this, list, operation, refreshKind] {
                ListaParametrow.AddParametr(QStringLiteral("IDFirmy"), GetObjectID());
                ListaParametrow.AddParametr(QStringLiteral("RokAktualny"), ERokAktualny->value());
                operation();
                list->Refresh();
                if (refreshKind)
                    RodzajDzialalnosciZmieniony();
            });
        };
    };
    connect(frRodzajDzialalnosci->BInsert, &QPushButton::clicked, this,
            yearly(frRodzajDzialalnosci, [this] { frRodzajDzialalnosci->BInsertClick(); }, true));
    connect(frRodzajDzialalnosci->BUpdate, &QPushButton::clicked, this,
            yearly(frRodzajDzialalnosci, [this] { frRodzajDzialalnosci->BUpdateClick(); }, true));
    connect(frRodzajDzialalnosci->DBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (frRodzajDzialalnosci->BUpdate->isEnabled())
            frRodzajDzialalnosci->BUpdate->click();
    });
    connect(frRodzajDzialalnosci->BDel, &QPushButton::clicked, this,
            [this] { RunHandler([this] { UsunRodzajDzialalnosci(); }); });

    // Ustawienia ewidencji.
    page = addPage(QStringLiteral("U&stawienia ewidencji"));
    v = column(page);
    auto* month = new QHBoxLayout;
    month->addWidget(new QLabel(QStringLiteral("Miesiąc aktualny"), page));
    EMiesiacAktualny = firmaNamed(new QComboBox(page), "EMiesiacAktualny");
    for (int m = 1; m <= 12; ++m)
        EMiesiacAktualny->addItem(QLocale(QLocale::Polish).standaloneMonthName(m));
    ERokAktualny = firmaNamed(new QSpinBox(page), "ERokAktualny");
    ERokAktualny->setRange(1900, 2100);
    month->addWidget(EMiesiacAktualny);
    month->addWidget(ERokAktualny);
    month->addStretch();
    v->addLayout(month);
    CKsiega2007 = firmaCheckBox(page, "CKsiega2007", QStringLiteral("Stosuj nowy wzór KPiR w roku 2007"));
    CKsiega2016 = firmaCheckBox(page, "CKsiega2016", QStringLiteral("Stosuj nowy wzór KPiR w roku 2016"));
    v->addWidget(CKsiega2007);
    v->addWidget(CKsiega2016);
    auto* numbering = new QHBoxLayout;
    numbering->addWidget(new QLabel(QStringLiteral("Numeracja zapisów ewidencji księgowej"), page));
    sbNumeracjaZapisow = firmaToolButton(page, "sbNumeracjaZapisow", QStringLiteral("?"));
    numbering->addWidget(sbNumeracjaZapisow);
    numbering->addStretch();
    v->addLayout(numbering);
    frHistoriaNumeracji = addList(
        page, "dbgHistoriaNumeracji", TFHistoriaNumeracjiKsiegi::Kind,
        QStringLiteral("select ID, ROK, case when TRYB_NUMERACJI = 1 then 'miesięczna' else 'roczna' end as "
                       "TRYB_NUMERACJI, NUMER_STARTOWY, IDFirmy, IDRejestruVAT from KP_HISTORIA_NUMERACJI_KSIEGI"),
        QStringLiteral("ROK"));
    frHistoriaNumeracji->BInsert->setObjectName(QStringLiteral("bInsertHistoriaNumeracji"));
    frHistoriaNumeracji->BUpdate->setObjectName(QStringLiteral("btUpdateHistoriaNumeracji"));
    frHistoriaNumeracji->BDel->setObjectName(QStringLiteral("btUsunHistorieNumeracji"));
    frHistoriaNumeracji->DBGrid->AddCol(QStringLiteral("ROK"), QStringLiteral("Od roku"), 60);
    frHistoriaNumeracji->DBGrid->AddCol(QStringLiteral("TRYB_NUMERACJI"), QStringLiteral("Tryb numeracji"), 100);
    frHistoriaNumeracji->DBGrid->AddCol(QStringLiteral("NUMER_STARTOWY"), QStringLiteral("Nr startowy"), 80);
    frHistoriaNumeracji->BInsert->disconnect(frHistoriaNumeracji);
    frHistoriaNumeracji->BUpdate->disconnect(frHistoriaNumeracji);
    connect(frHistoriaNumeracji->BInsert, &QPushButton::clicked, this,
            yearly(frHistoriaNumeracji, [this] { frHistoriaNumeracji->BInsertClick(); }, false));
    connect(frHistoriaNumeracji->BUpdate, &QPushButton::clicked, this,
            yearly(frHistoriaNumeracji, [this] { frHistoriaNumeracji->BUpdateClick(); }, false));
    gb24D = firmaNamed(new QGroupBox(QStringLiteral("Operacje związane z art. 24d  ustawy o PDOF"), page), "gb24D");
    auto* art = new QVBoxLayout(gb24D);
    cbNieMonitoruj = firmaCheckBox(gb24D, "cbNieMonitoruj",
                                   QStringLiteral("Nie monitoruj operacji 24d PDOF, wyksięgowania będą dokonywane "
                                                  "ręcznie (niezalecane)"));
    auto* from = new QHBoxLayout;
    auto* fromLabel = firmaNamed(new QLabel(QStringLiteral("Monitoruj od"), gb24D), "lbMonitorujOd");
    cbMiesiac24dPDOF = firmaNamed(new QComboBox(gb24D), "cbMiesiac24dPDOF");
    for (int m = 1; m <= 12; ++m)
        cbMiesiac24dPDOF->addItem(QLocale(QLocale::Polish).standaloneMonthName(m));
    neMiesiac24dPDOF = firmaNamed(new QSpinBox(gb24D), "neMiesiac24dPDOF");
    neMiesiac24dPDOF->setRange(1990, 2100);
    from->addWidget(fromLabel);
    from->addWidget(cbMiesiac24dPDOF);
    from->addWidget(neMiesiac24dPDOF);
    from->addStretch();
    cbAktualizujNaBiezaco24D =
        firmaCheckBox(gb24D, "cbAktualizujNaBiezaco24D", QStringLiteral("Aktualizuj na bieżąco stan operacji "));
    art->addWidget(cbNieMonitoruj);
    art->addLayout(from);
    art->addWidget(cbAktualizujNaBiezaco24D);
    lbArt24d = firmaNamed(new QLabel(QStringLiteral("Informacje i objaśnienia - patrz ramka obok =>"), page), "lbArt24d");
    auto* art24d = new QHBoxLayout;
    art24d->addWidget(gb24D, 1);
    art24d->addWidget(lbArt24d, 0, Qt::AlignTop);
    v->addLayout(art24d);

    // Deklaracje, Elektroniczne.
    page = addPage(QStringLiteral("&Deklaracje"));
    v = column(page);
    CAdresNaVAT = firmaCheckBox(page, "CAdresNaVAT", QStringLiteral("W PIT4 (ZPIT4) i  VAT zawsze adres siedziby firmy"));
    cbDaneDoNIP2 = firmaCheckBox(page, "cbDaneDoNIP2", QStringLiteral("Dane identyfikacyjne firmy do NIP-2"));
    CUstawieniaNIPD = firmaCheckBox(page, "CUstawieniaNIPD", QStringLiteral("Załącznik NIP-D dla wszystkich udziałowców"));
    // Made in the order they stand, which is the order Tab takes.
    CStawkiZerowe = firmaCheckBox(page, "CStawkiZerowe",
                                  QStringLiteral("W deklaracji VAT-7 (VAT-7K) nie uwzględniaj w sekcji podatku "
                                                 "naliczonego zakupów ze stawką 0%"));
    cbKredytPodatkowy = firmaCheckBox(page, "cbKredytPodatkowy",
                                      QStringLiteral("Firma objęta zwolnieniem z art.44 ust 7a ustawy"));
    for (QWidget* w : std::initializer_list<QWidget*>{CAdresNaVAT, cbDaneDoNIP2, CUstawieniaNIPD, CStawkiZerowe,
                                                      cbKredytPodatkowy})
        v->addWidget(w);
    v->addStretch();
    page = addPage(QStringLiteral("E&lektroniczne"));
    v = column(page);
    cbAutoryzacjaPrzychodem = firmaCheckBox(page, "cbAutoryzacjaPrzychodem",
                                            QStringLiteral("Autoryzacja deklaracji przychodem za poprzednie lata"));
    v->addWidget(cbAutoryzacjaPrzychodem);
    v->addStretch();

    // VAT.
    page = addPage(QStringLiteral("&VAT"));
    v = column(page);
    CPlatnikVAT = firmaCheckBox(page, "CPlatnikVAT", QStringLiteral("Firma jest płatnikiem VAT  "));
    CVAT_UE = firmaCheckBox(page, "CVAT_UE", QStringLiteral("Podatnik dokonuje transakcji VAT-UE"));
    auto* margin = firmaNamed(new QGroupBox(QStringLiteral("Sposób księgowania marży"), page), "gbMarza");
    auto* marginLayout = new QVBoxLayout(margin);
    cbMarzaNetto = firmaNamed(new QRadioButton(QStringLiteral("Księguj wyłącznie wartość marży netto"), margin),
                              "cbMarzaNetto");
    cbMarzaZBrutto = firmaNamed(
        new QRadioButton(QStringLiteral("Księguj sprzedaż brutto pomniejszoną o VAT marża"), margin), "cbMarzaZBrutto");
    marginLayout->addWidget(cbMarzaNetto);
    marginLayout->addWidget(cbMarzaZBrutto);
    auto* defaultMargin = firmaNamed(new QGroupBox(QStringLiteral("Domyślny rodzaj marży"), page), "gbDomyslnyKodMarzy");
    auto* defaultLayout = new QVBoxLayout(defaultMargin);
    rgDomyslnyKodMarzy = new QButtonGroup(this);
    rgDomyslnyKodMarzy->setObjectName(QStringLiteral("rgDomyslnyKodMarzy"));
    int id = 0;
    for (const QString& caption : {QStringLiteral("dostawa towarów używanych (MR_UZ)"),
                                   QStringLiteral("świadczenie usług turystyki (MR_T)")}) {
        auto* radio = new QRadioButton(caption, defaultMargin);
        rgDomyslnyKodMarzy->addButton(radio, id++);
        defaultLayout->addWidget(radio);
    }
    cbDrukujVATMiesiecznie =
        firmaCheckBox(page, "cbDrukujVATMiesiecznie", QStringLiteral("Drukuj rejestry VAT miesięcznie"));
    auto* import = firmaNamed(new QGroupBox(QStringLiteral("Import VAT z plików zewnętrznych"), page), "gbImportVAT");
    auto* importLayout = new QHBoxLayout(import);
    cbImportujVATXML = firmaCheckBox(import, "cbImportujVATXML", QStringLiteral("Deklaracja VAT z rejestrów i plików JPK_VAT"));
    eFolderXML = firmaNamed(new QLineEdit(import), "eFolderXML");
    bWybierz = firmaToolButton(import, "bWybierz", QStringLiteral("..."));
    BInfoZdarzenie = firmaToolButton(import, "BInfoZdarzenie", QStringLiteral("!"));
    importLayout->addWidget(cbImportujVATXML);
    importLayout->addWidget(eFolderXML, 1);
    importLayout->addWidget(bWybierz);
    importLayout->addWidget(BInfoZdarzenie);
    cbAllowVAT9802 = firmaCheckBox(page, "cbAllowVAT9802",
                                   QStringLiteral("Proporcja poniżej 2% jako 0%, powyżej 98% jako 100%"));
    cbDokumentyWalutowe = firmaCheckBox(page, "cbDokumentyWalutowe", QStringLiteral("Używaj dokumentów walutowych"));
    cbDokumentyWalutowe->hide();
    CheckBoxPominNiepotwierdzoneZPlikuXML = firmaCheckBox(
        page, "CheckBoxPominNiepotwierdzoneZPlikuXML",
        QStringLiteral("Pomijaj dokumenty o statusie NIEPOTWIERDZONE przy imporcie plików XML"));
    auto* hidden = new QWidget(page);
    hidden->hide();
    rgRCSprzedaz = new QButtonGroup(this);
    rgRCZakup = new QButtonGroup(this);
    for (QButtonGroup* group : {rgRCSprzedaz, rgRCZakup})
        for (int i = 0; i < 2; ++i)
            group->addButton(new QRadioButton(hidden), i);
    for (QWidget* w : std::initializer_list<QWidget*>{CPlatnikVAT, CVAT_UE, margin, defaultMargin, cbDrukujVATMiesiecznie,
                                                      import, cbAllowVAT9802, CheckBoxPominNiepotwierdzoneZPlikuXML})
        v->addWidget(w);
    v->addStretch();

    // Rozliczanie VAT.
    page = addPage(QStringLiteral("Rozliczanie VA&T"));
    v = column(page);
    frHistoriaMP = addList(page, "DBGrid4", 64,
                           QStringLiteral("select id_historiamp, kp_data_od, kwartalny_vat, mp from historiamp"),
                           QStringLiteral("kp_data_od"));
    frHistoriaMP->DBGrid->AddCol(QStringLiteral("kp_data_od"), QStringLiteral("Od dnia"), 80);
    frHistoriaMP->DBGrid->AddCol(QStringLiteral("kwartalny_vat"), QStringLiteral("Rozl."), 90);
    frHistoriaMP->DBGrid->AddCol(QStringLiteral("mp"), QStringLiteral("Kasowe"), 60, dormo::db::ColumnKind::Boolean);
    frHistoriaMP->DBGrid->OnDrawCell = [](TWFDBGrid& grid, int col, QString& text, const QRect&, QPainter&) {
        if (col < grid.Columns().size() && grid.Columns()[col].FieldName == u"kwartalny_vat")
            text = text == u"1" ? QStringLiteral("Kwartalne") : QStringLiteral("Miesięczne");
    };
    // The period form reads the company from the mode value.
    for (QPushButton* button : {frHistoriaMP->BInsert, frHistoriaMP->BUpdate, frHistoriaMP->BDel})
        connect(button, &QPushButton::pressed, this, [this] { BrowserMode = GetObjectID(); });
    auto* vatEnd = new QHBoxLayout;
    cbZaprzestanieVAT = firmaCheckBox(page, "cbZaprzestanieVAT",
                                      QStringLiteral("Zaprzestanie wykonywania czynności opodatkowanych VAT"));
    lbZaprzestanieVAT = firmaNamed(new QLabel(QStringLiteral("dnia"), page), "lbZaprzestanieVAT");
    dtZaprzestanieVAT = firmaDateEdit(page, "dtZaprzestanieVAT");
    lbZaprzestanieVAT->hide();
    dtZaprzestanieVAT->hide();
    vatEnd->addWidget(cbZaprzestanieVAT);
    vatEnd->addWidget(lbZaprzestanieVAT);
    vatEnd->addWidget(dtZaprzestanieVAT);
    vatEnd->addStretch();
    v->addLayout(vatEnd);
    auto* cash = new QHBoxLayout;
    cash->addWidget(new QLabel(QStringLiteral("Ostatni dzień stosowania metody kasowej dla podatku naliczonego"), page));
    dtDataKoncaMPKas = firmaDateEdit(page, "dtDataKoncaMPKas");
    cash->addWidget(dtDataKoncaMPKas);
    cash->addStretch();
    v->addLayout(cash);
    cbJPK = firmaCheckBox(page, "cbJPK", QStringLiteral("Obowiązek JPK_VAT od"));
    dtJPK = firmaNamed(new QComboBox(page), "dtJPK");
    dtJPK->addItems({QStringLiteral("2016-07-01"), QStringLiteral("2017-01-01"), QStringLiteral("2018-01-01")});
    dtJPK->setCurrentIndex(-1);
    SpeedButton91 = firmaToolButton(page, "SpeedButton91", QStringLiteral("?"));
    cbJPK->hide();
    dtJPK->hide();
    SpeedButton91->hide();
    auto* jpk = new QHBoxLayout;
    jpk->addWidget(cbJPK);
    jpk->addWidget(dtJPK);
    jpk->addWidget(SpeedButton91);
    jpk->addStretch();
    v->addLayout(jpk);

    page = addPage(QStringLiteral("VAT-U&E"));
    column(page);
    frVATUE = addList(page, "DBGrid5", 114,
                      QStringLiteral("select ID, DataOd, KwartalMiesiac, IDFirmy from KP_D_VATUE"),
                      QStringLiteral("DataOd"));
    frVATUE->DBGrid->AddCol(QStringLiteral("DataOd"), QStringLiteral("Od dnia"), 80);
    frVATUE->DBGrid->AddCol(QStringLiteral("KwartalMiesiac"), QStringLiteral("VAT-UE"), 90);
    frVATUE->DBGrid->OnDrawCell = [](TWFDBGrid& grid, int col, QString& text, const QRect&, QPainter&) {
        if (col < grid.Columns().size() && grid.Columns()[col].FieldName == u"KwartalMiesiac")
            text = text == u"1" ? QStringLiteral("miesięczne") : QStringLiteral("kwartalne");
    };
    for (QPushButton* button : {frVATUE->BInsert, frVATUE->BUpdate, frVATUE->BDel})
        connect(button, &QPushButton::pressed, this, [this] { BrowserMode = GetObjectID(); });

    page = addPage(QStringLiteral("Staw&ki VAT"));
    column(page);

    page = addPage(QStringLiteral("&Grupa VAT"));
    v = column(page);
    CheckBoxUczestnikGrupyVAT =
        firmaCheckBox(page, "CheckBoxUczestnikGrupyVAT", QStringLiteral("Firma należąca do grupy VAT"));
    v->addWidget(CheckBoxUczestnikGrupyVAT);
    // The group line and its memberships come with the VAT groups.
    if (!RunRegisteredWindow(QStringLiteral("TFFirma::GrupaVAT"), this))
        notYet(page, QStringLiteral("Grupa VAT"));
    v->addStretch();

    // ZUS.
    page = addPage(QStringLiteral("&ZUS"));
    v = column(page);
    auto* kdu = new QHBoxLayout;
    kdu->addWidget(new QLabel(QStringLiteral("Miejsce zapisu plików dla aplikacji Płatnik"), page));
    EKDUPath = firmaNamed(new QLineEdit(page), "EKDUPath");
    EKDUPath->setMaxLength(30);
    BBKDUPath = firmaToolButton(page, "BBKDUPath", QStringLiteral("..."));
    kdu->addWidget(EKDUPath, 1);
    kdu->addWidget(BBKDUPath);
    v->addLayout(kdu);
    gbDanePlatnika = firmaNamed(new QGroupBox(QStringLiteral("Dane płatnika ZUS"), page), "gbDanePlatnika");
    auto* payer = new QHBoxLayout(gbDanePlatnika);
    WFRBDaneWlasciciela =
        firmaNamed(new QRadioButton(QStringLiteral("Dane właściciela"), gbDanePlatnika), "WFRBDaneWlasciciela");
    WFRBDaneFirmy = firmaNamed(new QRadioButton(QStringLiteral("Dane firmy"), gbDanePlatnika), "WFRBDaneFirmy");
    payer->addWidget(WFRBDaneWlasciciela);
    payer->addWidget(WFRBDaneFirmy);
    v->addWidget(gbDanePlatnika);
    gbOdliczenieZUS = firmaNamed(
        new QGroupBox(QStringLiteral(" Odliczenie od dochodu udziałowców (składki na ZUS) "), page), "gbOdliczenieZUS");
    auto* deduction = new QVBoxLayout(gbOdliczenieZUS);
    CZUSdoDW = firmaNamed(new QRadioButton(QStringLiteral("Wstaw do Dowodu Wewnętrznego"), gbOdliczenieZUS), "CZUSdoDW");
    CZUSdoPIT5 = firmaNamed(new QRadioButton(QStringLiteral("Wstaw do Składników deklaracji PIT-5"), gbOdliczenieZUS),
                            "CZUSdoPIT5");
    deduction->addWidget(CZUSdoDW);
    deduction->addWidget(CZUSdoPIT5);
    v->addWidget(gbOdliczenieZUS);
    // The settlement kind of each year: up to or more than 20 insured persons.
    auto* settlement = new QHBoxLayout;
    settlement->addWidget(new QLabel(QStringLiteral("Rodzaj rozliczenia ZUS"), page));
    sbRodzajRozliczeniaZUS = firmaToolButton(page, "sbRodzajRozliczeniaZUS", QStringLiteral("?"));
    sbRodzajRozliczeniaZUS->setToolTip(QStringLiteral("Określenie sposobu obliczania list płac i rozliczenia składek ZUS"));
    settlement->addWidget(sbRodzajRozliczeniaZUS);
    settlement->addStretch();
    v->addLayout(settlement);
    frRozliczeniaZUS = addList(page, "dbgRozliczeniaZUS", 168,
                               QStringLiteral("select ID, DataOd, cast(substr(DataOd, 1, 4) as integer) as Rok, case when "
                                              "Powyzej20Prac = 1 then '> 20' else '<= 20' end as LiczbaPracownikow, "
                                              "IDFirmy from KP_RCA_HISTORIA"),
                               QStringLiteral("DataOd"));
    frRozliczeniaZUS->DBGrid->AddCol(QStringLiteral("Rok"), QStringLiteral("Od roku"), 60);
    frRozliczeniaZUS->DBGrid->AddCol(QStringLiteral("LiczbaPracownikow"), QStringLiteral("Liczba pracowników"), 120);
    // The settlement-kind form reads the company from the named parameter.
    for (QPushButton* button : {frRozliczeniaZUS->BInsert, frRozliczeniaZUS->BUpdate})
        connect(button, &QPushButton::pressed, this,
                [this] { ListaParametrow.AddParametr(QStringLiteral("IDFirmy"), GetObjectID()); });
    connect(sbRodzajRozliczeniaZUS, &QToolButton::clicked, this,
            [this] { RunHandler([this] { sbRodzajRozliczeniaZUSClick(); }); });
    v->addStretch();

    // Inne.
    page = addPage(QStringLiteral("&Inne"));
    f = form(page);
    const QStringList sending{QStringLiteral("nie wysyłaj"), QStringLiteral("natychmiast"),
                              QStringLiteral("po 1 godzinie"), QStringLiteral("po 2 godzinach"),
                              QStringLiteral("po 6 godzinach")};
    RadioGroupAutoWyslijDokSprzDoeOrvikPo = firmaNamed(new QComboBox(page), "RadioGroupAutoWyslijDokSprzDoeOrvikPo");
    RadioGroupAutoWyslijDokZakDoeOrvikPo = firmaNamed(new QComboBox(page), "RadioGroupAutoWyslijDokZakDoeOrvikPo");
    RadioGroupAutoWyslijDokSprzDoeOrvikPo->addItems(sending);
    RadioGroupAutoWyslijDokZakDoeOrvikPo->addItems(sending);
    f->addRow(QStringLiteral("Wysyłaj dokumenty sprzedaży do e-Orvik"), RadioGroupAutoWyslijDokSprzDoeOrvikPo);
    f->addRow(QStringLiteral("Wysyłaj dokumenty zakupu do e-Orvik"), RadioGroupAutoWyslijDokZakDoeOrvikPo);

    page = addPage(QStringLiteral("Walut&y"));
    column(page);
    notYet(page, QStringLiteral("Waluty"));
    qobject_cast<QVBoxLayout*>(page->layout())->addStretch();

    page = addPage(QStringLiteral("&Bazy JPK"));
    column(page);
    frBazyJPK = addList(page, "DBGrid6", 116,
                        QStringLiteral("select ID_FIRMA_BAZY_JPK, NAZWA_BAZY, DOMYSLNA, ID_FIRMY, PRGKOD from FIRMA_BAZY_JPK"),
                        QStringLiteral("NAZWA_BAZY"));
    frBazyJPK->DBGrid->AddCol(QStringLiteral("NAZWA_BAZY"), QStringLiteral("Nazwa bazy"), 150);
    frBazyJPK->DBGrid->AddCol(QStringLiteral("DOMYSLNA"), QStringLiteral("Domyślna"), 60, dormo::db::ColumnKind::Boolean);
    for (QPushButton* button : {frBazyJPK->BInsert, frBazyJPK->BUpdate, frBazyJPK->BDel})
        connect(button, &QPushButton::pressed, this, [this] { BrowserMode = GetObjectID(); });

    page = addPage(QStringLiteral("Za&wieszenie działalności"));
    column(page);
    frZawieszenia = addList(page, "dbgZawieszenieDzialalnosci", 193,
                            QStringLiteral("select ID, DataOd, DataDo, IloscDni, ID_FIRMY from KP_ZAWIESZ"), QString());
    frZawieszenia->DBGrid->AddCol(QStringLiteral("DataOd"), QStringLiteral("Data początkowa"), 100,
                                  dormo::db::ColumnKind::Date);
    frZawieszenia->DBGrid->AddCol(QStringLiteral("DataDo"), QStringLiteral("Data końcowa"), 100,
                                  dormo::db::ColumnKind::Date);
    frZawieszenia->DBGrid->AddCol(QStringLiteral("IloscDni"), QStringLiteral("Liczba dni"), 80,
                                  dormo::db::ColumnKind::Integer);
    // The suspension form reads the company from the named parameter.
    for (QPushButton* button : {frZawieszenia->BInsert, frZawieszenia->BUpdate})
        connect(button, &QPushButton::pressed, this,
                [this] { ListaParametrow.AddParametr(QStringLiteral("IDFirmy"), GetObjectID()); });

    page = addPage(QStringLiteral("Pusta"));
    column(page);
}

void TFFirma::OtworzSekcje(QChar letter)
{
    const QString key = QStringLiteral("<u>") + letter;
    for (QTreeWidgetItemIterator it(ftDrzewoOpcji); *it; ++it) {
        if ((*it)->text(0).contains(key)) {
            ftDrzewoOpcji->clearSelection();
            ftDrzewoOpcji->setCurrentItem(*it);
            (*it)->setSelected(true);
            SyncNavigationTreeWithPages(ftDrzewoOpcji, PageControl2, ftDrzewoOpcji);
            return;
        }
    }
}

void TFFirma::refuse(QChar section, QWidget* focus, const QString& text)
{
    if (!section.isNull())
        OtworzSekcje(section);
    throw EQuenta(focus, nullptr, text);
}

void TFFirma::setUpLists()
{
    const int id = GetObjectID();
    for (TFrBrowser* list :
         {frAdresy, frDokumentacja, frRodzajDzialalnosci, frHistoriaNumeracji, frHistoriaMP,
          frVATUE, frBazyJPK, frZawieszenia, frRozliczeniaZUS}) {
        // Child rows are written on the form's command, inside its transaction, and read back
        // on its connection.
        list->Command = TargetCommand;
        list->TransactionFlag = false;
        if (Connection())
            list->BrowseDataSet->SetConnection(Connection());
        list->BrowseDataSet->SetParam(QStringLiteral("firma"), id);
    }
    frDokumentacja->BrowseDataSet->SqlMainFilter = QStringLiteral("ID_Firmy = :firma and typ_adresu = 'R'");
    frRodzajDzialalnosci->BrowseDataSet->SqlMainFilter = QStringLiteral("IDFirmy = :firma");
    frHistoriaNumeracji->BrowseDataSet->SqlMainFilter =
        QStringLiteral("IDFirmy = :firma and coalesce(IDRejestruVAT, 0) = 0");
    frHistoriaMP->BrowseDataSet->SqlMainFilter = QStringLiteral("id_firmy = :firma");
    frVATUE->BrowseDataSet->SqlMainFilter = QStringLiteral("IDFirmy = :firma");
    frBazyJPK->BrowseDataSet->SqlMainFilter = QStringLiteral("ID_FIRMY = :firma and PRGKOD = 2");
    frZawieszenia->BrowseDataSet->SqlMainFilter = QStringLiteral("ID_FIRMY = :firma");
    frRozliczeniaZUS->BrowseDataSet->SqlMainFilter = QStringLiteral("IDFirmy = :firma");
    AdresyFiltrClick();
    // The accounts are written on the form's command; the default one is stored on save.
    frRachunki->Init(41, id, m_loadedAccount, TargetCommand, ENip->text(), ENazwaKrotka->text());
    Udzialy->SetCommand(TargetCommand);
    Udzialy->SetFirma(id, ERokAktualny->value(), EMiesiacAktualny->currentIndex() + 1);
    for (TFrBrowser* list : {frDokumentacja, frRodzajDzialalnosci, frHistoriaNumeracji,
                             frHistoriaMP, frVATUE, frBazyJPK, frZawieszenia, frRozliczeniaZUS})
        list->Refresh();
}

void TFFirma::AdresyFiltrClick()
{
    // The '0' keeps the list valid when all three boxes are clear.
    QString kinds = QStringLiteral("'0'");
    if (cbDzialalnosci->isChecked())
        kinds += QStringLiteral(",'D','DG'");
    if (cbSiedziby->isChecked())
        kinds += QStringLiteral(",'S'");
    if (cbKorespondencji->isChecked())
        kinds += QStringLiteral(",'K'");
    frAdresy->BrowseDataSet->SqlMainFilter = QStringLiteral("ID_Firmy = :firma and typ_adresu in (") + kinds + u')';
    frAdresy->Refresh();
}

void TFFirma::PrepareForm(bool /*prepare*/)
{
    m_representative = 0;
    m_loadedAuto24D = 0;
    m_loadedAccount = 0;
    m_historyLoaded = false;
    TADOConnection& connection = *Connection();
    if (Mode == 1) {
        LoadBindings(nullptr);
        CAktywna->setChecked(true);
        COsobaFizyczna->setChecked(true);
        cbMarzaNetto->setChecked(true);
        for (QButtonGroup* group : {rgRCSprzedaz, rgRCZakup})
            group->button(0)->setChecked(true);
        // The row exists from the start, so every child list can be filled before the save.
        SetObjectID(InsertPlaceholderRecord(TargetCommand, Kind));
        setWindowTitle(QStringLiteral("Dodawanie nowej firmy"));
        CRodzajDzialalnosci->setCurrentIndex(0);
        const QDate today = QDate::currentDate();
        ERokAktualny->setValue(today.year());
        EMiesiacAktualny->setCurrentIndex(today.month() - 1);
        pnAkceptacja->hide();
        cbAkceptacjaHistorii->setChecked(true);
        EDataWDormo->setDate(QDate(today.year(), today.month(), 1));
        cbNieMonitoruj->setChecked(true);
        RadioGroupAutoWyslijDokSprzDoeOrvikPo->setCurrentIndex(0);
        RadioGroupAutoWyslijDokZakDoeOrvikPo->setCurrentIndex(0);
        cbDzialZakonczona->setChecked(false);
        cbZaprzestanieVAT->setChecked(false);
        m_vatEndSet = false;
        dtDataKoncaMPKas->setDate(QDate(2014, 12, 31));
    } else if (RowData) {
        TADODataSet* row = RowData;
        SetObjectID(row->FieldByName(QStringLiteral("ID_FIRMY"))->AsInteger());
        setWindowTitle(QStringLiteral("Edycja danych firmy ") + row->FieldByName(QStringLiteral("NAZWA"))->AsString());
        const QDate end = firmaDate(row, "KP_DATA_ZAK_DZIAL");
        cbDzialZakonczona->setChecked(end.isValid());
        EDataZakonczenia->setVisible(end.isValid());
        if (end.isValid())
            EDataZakonczenia->setDate(end);
        const int margin = row->FieldByName(QStringLiteral("KP_SPOSOB_KSIEGOWANIA_MARZY"))->AsInteger();
        if (margin == 1)
            cbMarzaNetto->setChecked(true);
        else if (margin == 2)
            cbMarzaZBrutto->setChecked(true);
        const QDate vatEnd = firmaDate(row, "KP_DATA_KONCA_VAT");
        cbZaprzestanieVAT->setChecked(vatEnd.isValid());
        m_vatEndSet = vatEnd.isValid();
        lbZaprzestanieVAT->setVisible(vatEnd.isValid());
        dtZaprzestanieVAT->setVisible(vatEnd.isValid());
        if (vatEnd.isValid())
            dtZaprzestanieVAT->setDate(vatEnd);
        const QString jpk = row->FieldByName(QStringLiteral("KP_Data_JPK"))->AsString();
        cbJPK->setChecked(!jpk.isEmpty() && jpk != u"1899-12-30");
        dtJPK->setCurrentIndex(dtJPK->findText(jpk));
        const QDate cashEnd = firmaDate(row, "KP_DataKoncaMPKas");
        dtDataKoncaMPKas->setDate(cashEnd.isValid() ? cashEnd : QDate(2014, 12, 31));
        m_loadedAuto24D = row->FieldByName(QStringLiteral("KP_Auto24D"))->AsInteger();
        cbAktualizujNaBiezaco24D->setChecked(m_loadedAuto24D == 1);
        const QDate current = firmaDate(row, "KP_Miesiac_Aktualny");
        const QDate shown = current.isValid() ? current : QDate::currentDate();
        ERokAktualny->setValue(shown.year());
        EMiesiacAktualny->setCurrentIndex(shown.month() - 1);
        // The kind shown is that of the current year's history, not the row's own.
        CRodzajDzialalnosci->setCurrentIndex(Dormos::IdRodzajuWRoku(connection, GetObjectID(), shown.year()) - 1);
        m_representative = row->FieldByName(QStringLiteral("KP_ID_REPREZENTANTA"))->AsInteger();
        m_loadedAccount = row->FieldByName(QStringLiteral("ID_Rachunku"))->AsInteger();
        const QString ksef = row->FieldByName(QStringLiteral("IDENTYFIKATOR_KSEF"))->AsString();
        EKSeFNIP->setText(ksef.left(10));
        EKSeFNr->setText(ksef.mid(11, 5));
        LoadBindings(row);
        pnAkceptacja->setVisible(WeryfikujHistorieDzialalnosci ||
                                 row->FieldByName(QStringLiteral("KP_HISTORIA"))->AsInteger() == 0);
        if (WeryfikujHistorieDzialalnosci)
            OtworzSekcje(u'n');
        RadioGroupAutoWyslijDokSprzDoeOrvikPo->setCurrentIndex(
            std::clamp(row->FieldByName(QStringLiteral("AUTO_WYSLIJ_DOK_SPRZ_DO_EORVIK_PO"))->AsInteger(), 0, 4));
        RadioGroupAutoWyslijDokZakDoeOrvikPo->setCurrentIndex(
            std::clamp(row->FieldByName(QStringLiteral("AUTO_WYSLIJ_DOK_ZAK_DO_EORVIK_PO"))->AsInteger(), 0, 4));
    }
    cbImportujVATXMLClick();
    cbNieMonitorujClick();
    Ustawienia->Wczytaj(Mode, GetObjectID());
    // Common end.
    CRodzajDzialalnosciChange();
    ENazwaKrotkaChange();
    setUpLists();
    COsobaFizycznaClick(nullptr);
    // A decided choice of the ledger forms cannot go back to undecided.
    for (QCheckBox* box : {CKsiega2007, CKsiega2016})
        if (box->checkState() != Qt::PartiallyChecked)
            box->setTristate(false);
    CVAT_UE->setEnabled(CPlatnikVAT->isChecked());
    CPlatnikVATClick();
    EDataRozpoczeciaChange();
    wczytajPrzeniesienie();
    rgRCSprzedaz->button(0)->parentWidget()->hide();
    RunRegisteredWindow(QStringLiteral("TFFirma::GrupaVATWczytaj"), this);
}

void TFFirma::DoShow()
{
    TFFormatkaEdit::DoShow();
    const QString key = GetParameter(QStringLiteral("KeyToPressOnFirma")).toString();
    if (!key.isEmpty())
        OtworzSekcje(key.at(0));
    if (Mode == 1 && PrzekazanoNIPZKreatora) {
        PrzekazanoNIPZKreatora = false;
        if (!NIPZKreatora.isEmpty()) {
            ENip->setText(NIPZKreatora);
            NIPZKreatora.clear();
        }
        if (!ENip->text().isEmpty())
            RunRegisteredWindow(QStringLiteral("TFFirma::wfPobierzDaneZGUSClick"), this);
    }
}

bool TFFirma::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EKSeFNr && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).isPrint() && !ZnakNumeruKSeF(text.at(0)))
            return true;
    }
    return TFFormatkaEdit::eventFilter(watched, event);
}

void TFFirma::ENazwaKrotkaChange()
{
    LName->setText(ENazwaKrotka->text());
}

void TFFirma::ENazwaKrotkaExit()
{
    if (ENazwaPelna->text().isEmpty())
        ENazwaPelna->setText(ENazwaKrotka->text());
}

void TFFirma::COsobaFizycznaClick(QObject* sender)
{
    const bool person = COsobaFizyczna->isChecked();
    if (person) {
        gbDanePlatnika->setEnabled(true);
        if (sender == COsobaFizyczna)
            WFRBDaneWlasciciela->setChecked(true);
    } else {
        WFRBDaneFirmy->setChecked(true);
        gbDanePlatnika->setEnabled(false);
        cbAutoryzacjaPrzychodem->setChecked(false);
    }
    cbAutoryzacjaPrzychodem->setEnabled(person);
}

void TFFirma::CPlatnikVATClick()
{
    const bool payer = CPlatnikVAT->isChecked();
    CVAT_UE->setEnabled(payer);
    if (!payer)
        CVAT_UE->setChecked(false);
    SetNavigationSectionVisible(u'T', ftDrzewoOpcji, PageControl2, payer);
    SetNavigationSectionVisible(u'k', ftDrzewoOpcji, PageControl2, payer);
    CVAT_UEClick();
}

void TFFirma::CVAT_UEClick()
{
    SetNavigationSectionVisible(u'E', ftDrzewoOpcji, PageControl2, CVAT_UE->isChecked());
}

void TFFirma::cbDzialZakonczonaClick()
{
    if (cbDzialZakonczona->isChecked())
        EDataZakonczenia->setDate(QDate::currentDate());
    EDataZakonczenia->setVisible(cbDzialZakonczona->isChecked());
}

void TFFirma::CKsiega2007Click()
{
    CKsiega2007->setTristate(false);
    if (ERokAktualny->value() == 2007 && CKsiega2007->isChecked())
        MsgBox(QStringLiteral("Uwaga! W przypadku wykrycia błędnych wpisów z kwotą w kolumnie 12 wg wzorca księgi "
                              "obowiązującego do 2007 roku, kolumna ta w przeglądarkach i na raportach zaznaczana "
                              "będzie jako !12! "),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
}

void TFFirma::CRodzajDzialalnosciChange()
{
    const bool ledger = CRodzajDzialalnosci->currentIndex() == 0;
    gbOdliczenieZUS->setEnabled(ledger);
    refreshPeriodSection();
}

void TFFirma::refreshPeriodSection()
{
    // The page is offered only where months before the entry into the program can carry
    // amounts: those of the year of entry before its month, from the start of the activity.
    const QDate start = EDataRozpoczecia->date();
    const QDate entry = EDataWDormo->date();
    const int year = entry.year();
    const int first = start.year() < year ? 0 : start.month() - 1;
    const int last = entry.month() - 1;
    for (std::size_t m = 0; m < frMiesiaceKsiega.size(); ++m)
        frMiesiaceKsiega[m]->UstawEdycje(int(m) >= first && int(m) < last);
    SetNavigationSectionVisible(u'i', ftDrzewoOpcji, PageControl2, entry > start && last != first);
    if (!Connection() || GetObjectID() <= 0)
        return;
    const int kind = Dormos::IdRodzajuWRoku(*Connection(), GetObjectID(), year);
    for (TfrMiesiaceKsiega* month : frMiesiaceKsiega)
        month->PokazRodzaj(kind);
    QStringList titles;
    if (kind == 1) {
        for (int column = 7; column <= 14; ++column)
            titles << QStringLiteral("kol.%1").arg(column);
    } else if (kind == 2) {
        titles = {QStringLiteral("Przychód"), QStringLiteral("Koszty")};
    } else if (kind == 3) {
        const auto rates = Connection()->Query(
            QStringLiteral("select Stawka1, Stawka2, Stawka3, Stawka4, Stawka5, Stawka6, Stawka7, Stawka8, Stawka9 from "
                           "KP_Stawka_Ryczaltu where Rok <= :rok order by Rok desc limit 1"),
            {{QStringLiteral("rok"), year}});
        for (int i = 0; i < 9; ++i) {
            const QVariant rate = rates && !rates->AtEnd() ? rates->Value(i) : QVariant();
            titles << (rate.isNull() ? QString() : QLocale(QLocale::Polish).toString(rate.toDouble()) + u'%');
        }
    }
    if (kind > 0)
        for (std::size_t i = 0; i < lbKolumna.size(); ++i) {
            lbKolumna[i]->setVisible(int(i) < titles.size());
            lbKolumna[i]->setText(titles.value(int(i)));
        }
    Label24->setText(kind < 0 ? QStringLiteral("Pola danych z przeniesienia będą dostępne po wyborze sposobu "
                                               "opodatkowania w roku %1 na zakładce  \"Rodzaj działalności\".")
                                    .arg(year)
                              : QStringLiteral("Kwoty w poszczególnych miesiącach roku %1").arg(year));
}

void TFFirma::wczytajPrzeniesienie()
{
    const int year = EDataWDormo->date().year();
    const int kind = Dormos::IdRodzajuWRoku(*Connection(), GetObjectID(), year);
    TfrMiesiaceKsiega::WczytajRok(*Connection(), year, kind, GetObjectID(),
                                  QList<TfrMiesiaceKsiega*>(frMiesiaceKsiega.begin(), frMiesiaceKsiega.end()));
}

void TFFirma::zapiszPrzeniesienie()
{
    // Only what the user has in front of her is stored: the page on show at the save.
    const int index = PageControl2->indexOf(tsDaneZPrzeniesienia);
    if (PageControl2->currentIndex() != index || !PageControl2->isTabVisible(index))
        return;
    const int year = EDataWDormo->date().year();
    const int kind = Dormos::IdRodzajuWRoku(*Connection(), GetObjectID(), year);
    for (TfrMiesiaceKsiega* month : frMiesiaceKsiega)
        month->Zapisz(*Connection(), year, kind, GetObjectID());
}

void TFFirma::EDataRozpoczeciaChange()
{
    const QDate start = EDataRozpoczecia->date();
    if (EDataWDormo->date() < start)
        EDataWDormo->setDate(start);
    refreshPeriodSection();
    if (NowyWzor2016ZDaty(start)) {
        CKsiega2016->setTristate(false);
        CKsiega2016->setChecked(true);
    }
    const QDate limit(2016, 1, 1);
    const bool art24d = start < limit && EDataWDormo->date() < limit;
    gb24D->setVisible(art24d);
    lbArt24d->setVisible(art24d);
    if (start >= limit)
        cbNieMonitoruj->setChecked(true);
}

void TFFirma::EDataWDormoChange()
{
    refreshPeriodSection();
}

void TFFirma::cbNieMonitorujClick()
{
    const bool off = cbNieMonitoruj->isChecked();
    if (off) {
        neMiesiac24dPDOF->setValue(2100);
    } else {
        const int year = QDate::currentDate().year();
        neMiesiac24dPDOF->setValue(year >= 2016 ? 2015 : year);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{neMiesiac24dPDOF, cbMiesiac24dPDOF, cbAktualizujNaBiezaco24D,
                                                      gb24D->findChild<QLabel*>(QStringLiteral("lbMonitorujOd"))})
        w->setVisible(!off);
}

void TFFirma::cbImportujVATXMLClick()
{
    eFolderXML->setEnabled(cbImportujVATXML->isChecked());
    bWybierz->setEnabled(cbImportujVATXML->isChecked());
}

void TFFirma::cbZaprzestanieVATClick()
{
    const bool ticked = cbZaprzestanieVAT->isChecked();
    if (ticked && !m_vatEndSet) {
        dtZaprzestanieVAT->setDate(QDate::currentDate());
        m_vatEndSet = true;
    }
    lbZaprzestanieVAT->setVisible(ticked);
    dtZaprzestanieVAT->setVisible(ticked);
}

void TFFirma::cbJPKClick()
{
    dtJPK->setVisible(cbJPK->isChecked());
    SpeedButton91->setVisible(cbJPK->isChecked());
    if (cbJPK->isChecked()) {
        if (dtJPK->currentIndex() < 0)
            dtJPK->setCurrentIndex(2);
        CStawkiZerowe->setChecked(false);
        CStawkiZerowe->setEnabled(false);
    } else {
        dtJPK->setCurrentIndex(-1);
        CStawkiZerowe->setEnabled(true);
    }
}

void TFFirma::WFFolderBtn8Click()
{
    if (!HasBrowser(1)) {
        ShowNotYetAvailable(QStringLiteral("Udziałowcy"));
        return;
    }
    const QDate day = MiesiacAktualny.Rok != 0 ? QDate(MiesiacAktualny.Rok, std::max<int>(MiesiacAktualny.Miesiac, 1), 1)
                                               : QDate(2900, 1, 1);
    // The partners list narrows itself to the company's partners at the end of the month: the
    // company and the date travel as values, not as a condition text.
    ListaParametrow.AddParametr(QStringLiteral("IDFirmyDoWyboruUdzialowca"), GetObjectID());
    ListaParametrow.AddParametr(QStringLiteral("DataWyboruUdzialowca"), QDate(day.year(), day.month(), day.daysInMonth()));
    const QString chosen = DataM->SelectFromBrowser(1, QStringLiteral("0"));
    if (chosen.isEmpty() || chosen == u"0")
        return;
    m_representative = chosen.toInt();
    EReprezentant->setText(Connection()
                               ->Scalar(QStringLiteral("select NAZWISKO || ' ' || IMIE_1 from KP_UDZIALOWIEC where ID = :id"),
                                        {{QStringLiteral("id"), m_representative}})
                               .toString());
    EReprezentant->setFocus();
}

void TFFirma::WFFolderBtn13Click()
{
    m_representative = 0;
    EReprezentant->clear();
}

void TFFirma::BBKDUPathClick()
{
    const QString folder = UiService::Current().FolderName(
        QStringLiteral("Uwaga:ścieżka dostępu nie może być podana jako wskazanie do dysku zmapowanego!"), EKDUPath->text());
    if (!folder.isEmpty())
        EKDUPath->setText(folder);
}

void TFFirma::bWybierzClick()
{
    const QString folder = UiService::Current().FolderName(QString(), eFolderXML->text());
    if (!folder.isEmpty())
        eFolderXML->setText(folder);
}

void TFFirma::BInfoClick()
{
    MsgBox(QStringLiteral(
               "Podczas zakładania firmy należy pamiętać o prawidłowym wypełnieniu następujących elementów:\n- Adresu "
               "firmy - adres powinien mieć prawidłowo wypełnioną datę (tzn. jeśli chcemy żeby pojawił się na "
               "deklaracjach za styczeń to musi mieć datę z 1 stycznia lub wcześniejszą)\n- Udziałów - udziały są "
               "powiązane ściśle z remanentami. Jeśli mamy jednego właściciela firmy i chcemy rozpocząć pracę w "
               "programie Velmo Dormo z dniem 01.01.2002, to należy dodać nowy Remanent (zakładka Remanenty) i do "
               "udziałów przypisać właściciela firmy z 100% udziałów.\n\nPrzy przechodzeniu na nowy rok wymagane jest "
               "zdefiniowanie remanentu początkowo/końcowego przypadającego na przełom lat z dniem 1 stycznia nowego "
               "roku."),
           QStringLiteral("Informacja"), MB_ICONINFORMATION);
}

void TFFirma::BInfoButtonClick()
{
    BInfoClick();
}

void TFFirma::KopiujSiedzibeDoDokumentacji(int addressId)
{
    Connection()->Exec(
        QStringLiteral("update ADRESY_FIRMY set (SYM_KRAJU, WOJEWODZTWO, POWIAT, GMINA, MIEJSCOWOSC, KOD_POCZTOWY, POCZTA, "
                       "ULICA, NR_DOMU, NR_LOKALU, TELEFON, FAKS, E_MAIL) = (select TB.SYM_KRAJU, TB.WOJEWODZTWO, "
                       "TB.POWIAT, TB.GMINA, TB.MIEJSCOWOSC, TB.KOD_POCZTOWY, TB.POCZTA, TB.ULICA, TB.NR_DOMU, "
                       "TB.NR_LOKALU, TB.TELEFON, TB.FAKS, TB.E_MAIL from ADRESY_FIRMY TB where TB.ID_ADRESY_FIRMY = "
                       ":zrodlo) where TYP_ADRESU = 'R' and ID_URZEDU_SKARBOWEGO = :odwolanie and ID_FIRMY = :firma"),
        {{QStringLiteral("zrodlo"), addressId},
         {QStringLiteral("odwolanie"), -addressId},
         {QStringLiteral("firma"), GetObjectID()}});
    frDokumentacja->Refresh();
}

void TFFirma::sbRodzajRozliczeniaZUSClick()
{
    TaskMessageBox(64,
                   QStringLiteral("Liczba ubezpieczonych, których firma zgłasza do ZUS, decyduje o sposobie obliczania "
                                  "list płac, przede wszystkim zaliczek podatku od zasiłków. Może się ona zmieniać z "
                                  "roku na rok, dlatego jest zapisywana jako historia: każdy wpis obowiązuje od 1 "
                                  "stycznia swojego roku do początku roku następnego wpisu, a listy płac z "
                                  "wcześniejszych lat liczą się według wpisu swojego roku."),
                   QStringLiteral("Określenie sposobu obliczania list płac i rozliczenia składek ZUS"));
}

void TFFirma::sbKSEFInfoClick()
{
    TaskMessageBox(64,
                   QStringLiteral("\tIdentyfikator wewnętrzny KSeF jednostki zależnej nadany w aplikacji Ministerstwa "
                                  "Finansów w formacie NIP-NUMER (XXXXXXXXXX-12345). Identyfikator wewnętrzny należy "
                                  "podać tylko w przypadku, gdy oddział lub jednostka samorządu terytorialnego nie "
                                  "posiada własnego numeru NIP"),
                   QString());
}

void TFFirma::BInfoZdarzenieClick()
{
    TaskMessageBox(48,
                   QStringLiteral("Wskazany folder musi być unikalny dla każdej firmy, w przeciwnym razie import danych "
                                  "zawartych w plikach nie zostanie poprawnie wykonany."),
                   QStringLiteral("Wskazany folder musi być unikalny dla każdej firmy!"));
}

void TFFirma::SpeedButton91Click()
{
    const QString details = QStringLiteral(
        "Rozliczanie VAT od zakupów z ograniczonym prawem do odliczenia|"
        "Od tej daty podatek naliczony do odliczenia od zakupów, od których przysługuje ograniczone prawo do "
        "odliczenia, jest liczony osobno dla każdej pozycji rejestru VAT, tak jak wymaga tego schemat pliku "
        "JPK_VAT.|"
        "Przed tą datą kwota do odliczenia była liczona od zsumowanego podatku pomnożonego przez współczynnik "
        "oraz prewspółczynnik odliczenia VAT.|"
        "Błędnie wskazana data może spowodować różnice zaokrągleń między deklaracją VAT a plikiem JPK_VAT za ten "
        "sam okres.");
    TaskMessageBox(64,
                   QStringLiteral("\tData ta, to dzień wejścia w życie obowiązku wynikającego z art. 82 § 1b Ordynacji "
                                  "Podatkowej tj. obowiązku wysyłania za pomocą środków komunikacji elektronicznej "
                                  "informacji o prowadzonej ewidencji VAT (JPK_VAT) za okresy miesięczne, w terminie "
                                  "do 25 dnia miesiąca następującego po każdym kolejnym miesiącu. \r\n\tDla mikro- i "
                                  "małych przedsiębiorstw jest to 1 stycznia 2018 roku. "),
                   QStringLiteral("Informacja"), QStringLiteral("Powiedz mi więcej"), BuildXamlMessage(details, 0));
}

void TFFirma::sbNumeracjaZapisowClick()
{
    TaskMessageBox(
        64,
        QStringLiteral("W związku z wprowadzeniem możliwości zmiany sposobu numeracji zapisów w ewidencjach księgowych"
                       " w poszczególnych latach, określenia sposobu numeracji (roczna - miesięczna) dokonywać należy w "
                       "danych firmy w menu  \"Ewidencje księgowe\\Rodzaj działalności\". Uzupełnienia tej informacji "
                       "należy dokonywać zawsze wraz ze zmianą rodzaju działalności.  Jeśli rodzaj działalności i sposób "
                       "numeracji nie ulega zmianie - nie jest konieczne wprowadzanie nowego wpisu.Do czasu uzupełnienia "
                       "informacji o sposobie numeracji zapisów, program zakłada, że numeracja odbywa się w sposób "
                       "określony w poprzednich wersjach programu"),
        QStringLiteral("Określenia sposobu numeracji zapisów księgowych dokonać można w \"Ewidencje księgowe\\Rodzaj "
                       "działalności\""));
}

void TFFirma::RodzajDzialalnosciZmieniony()
{
    const int kind = Dormos::IdRodzajuWRoku(*Connection(), GetObjectID(), ERokAktualny->value());
    CRodzajDzialalnosci->setCurrentIndex(kind > 0 ? kind - 1 : -1);
    refreshPeriodSection();
}

void TFFirma::UsunRodzajDzialalnosci()
{
    // The warning about entries of that year or later needs the ledger entries, which come
    // with the ledger; the data module asks its own confirmation.
    frRodzajDzialalnosci->BDelClick();
    RodzajDzialalnosciZmieniony();
}

void TFFirma::BOKClick()
{
    TADOConnection& connection = *Connection();
    const int year = ERokAktualny->value();
    WeryfikujHistorieDzialalnosci = false;
    try {
        const QDate start = EDataRozpoczecia->date();
        if (NowyWzor2007ZDaty(start)) {
            CKsiega2007->setTristate(false);
            CKsiega2007->setChecked(true);
        }
        if (NowyWzor2016ZDaty(start)) {
            CKsiega2016->setTristate(false);
            CKsiega2016->setChecked(true);
        }
        if (Dormos::IdHistoriiDzialalnosci(connection, GetObjectID(), year) == 0)
            refuse(u'n', nullptr, QStringLiteral("Nie określono rodzaju działalności dla roku ") + QString::number(year) +
                                      u'!');
        if (!Dormos::JestHistoriaNumeracjiKsiegi(connection, GetObjectID(), year))
            refuse(u's', nullptr,
                   QStringLiteral("Nie określono sposobu numeracji ewidencji księgowej dla roku ") +
                       QString::number(year) + QStringLiteral(" !\t   "));
        // The optional notice about the register data is asked with the other optional notices, after
        // every refusal.
        if (!Ustawienia->StawkiVATWybrane())
            refuse(u'k', nullptr,
                   QStringLiteral("Nie wybrano ani jednej stawki VAT dla dokumentów pierwotnych lub korygujących!"));
        if (ENazwaKrotka->text().trimmed().isEmpty())
            refuse(u'o', ENazwaKrotka, QStringLiteral("Proszę wpisać nazwę skróconą!"));
        if (ENazwaPelna->text().trimmed().isEmpty())
            refuse(u'o', ENazwaPelna, QStringLiteral("Proszę wpisać nazwę pełną!"));
        if (!frAdresy->BUpdate->isEnabled())
            refuse(u'a', nullptr, QStringLiteral("Proszę zdefiniować adres firmy!"));
        if (!IdentyfikatorKSeFPoprawny(EKSeFNIP->text(), EKSeFNr->text()))
            refuse(u'o', EKSeFNIP,
                   QStringLiteral("Identyfikator KSeF musi mieć postać XXXXXXXXXX-YYYYY.\r\nUzupełnij brakujące znaki "
                                  "lub usuń wszystkie istniejące."));
        if (year < 1995)
            refuse(u's', ERokAktualny, QStringLiteral("Proszę wybrać prawidłowy rok aktualny!"));
        const bool ledger = CRodzajDzialalnosci->currentIndex() == 0;
        if (year == 2007 && ledger && CKsiega2007->checkState() == Qt::PartiallyChecked)
            refuse(u's', CKsiega2007,
                   QStringLiteral("W związku z wejściem w życie rozporządzenia Ministra Finansów w sprawie sposobu "
                                  "prowadzenia księgi przychodów i rozchodów, które przewiduje wybór sposobu prowadzenia "
                                  "księgi założonej  przed 15 marca 2007, użytkownik powinien określić, czy będzie w roku "
                                  "2007 stosował stary czy nowy wzór księgi.\n\nCelem podjęcia decyzji na zakładce "
                                  "'Ustawienia' zdecyduj o wartości parametru: 'Stosuj nowy wzór KPiR w roku 2007'"));
        if (year == 2016 && ledger && CKsiega2016->checkState() == Qt::PartiallyChecked)
            refuse(u's', CKsiega2016,
                   QStringLiteral("W związku z wejściem w życie rozporządzenia Ministra Finansów w sprawie sposobu "
                                  "prowadzenia księgi przychodów i rozchodów, które przewiduje wybór sposobu prowadzenia "
                                  "księgi założonej  przed 8 kwietnia 2016, użytkownik powinien określić, czy będzie w "
                                  "roku 2016 stosował stary czy nowy wzór księgi.\n\nCelem podjęcia decyzji na zakładce "
                                  "'Ustawienia' zdecyduj o wartości parametru: 'Stosuj nowy wzór KPiR w roku 2016'"));
        try {
            SprawdzOkresyVAT(OkresyVATFirmy(connection, GetObjectID()), [] {
                return MsgBoxYesNo(QStringLiteral("Następuje zmiana sposobu rozliczania podatku VAT w obrębie roku!\n"
                                                  "Czy zapisać?"));
            });
        } catch (const EQuenta& e) {
            refuse(u'T', nullptr, e.Message);
        }
        if (CPlatnikVAT->isChecked() && !TWalidator::NIP::IsValid(ENip->text()) &&
            !MsgBoxYesNo(QStringLiteral("Numer NIP jest niepoprawny.\nCzy zapisać ?"))) {
            OtworzSekcje(u'o');
            ENip->setFocus();
            SetModalResult(mrNone);
        }
        if (!ERegon->text().isEmpty() && !TWalidator::REGON::IsValid(ERegon->text()) &&
            !MsgBoxYesNo(QStringLiteral("Numer REGON jest niepoprawny.\nCzy zapisać ?"))) {
            OtworzSekcje(u'o');
            ERegon->setFocus();
            SetModalResult(mrNone);
        }
        if (cbImportujVATXML->isChecked() && eFolderXML->text().isEmpty() &&
            !MsgBoxYesNo(QStringLiteral("Przy pobieraniu danych zewnętrznych do deklaracji VAT powinien być wskazany "
                                        "folder, z którego pobierane są pliki z danymi. Czy kontynuować ?"))) {
            OtworzSekcje(u'V');
            bWybierzClick();
            SetModalResult(mrNone);
        }
        if (!cbNieMonitoruj->isChecked() && neMiesiac24dPDOF->value() > 2015) {
            OtworzSekcje(u's');
            neMiesiac24dPDOF->setVisible(true);
            refuse(QChar(), neMiesiac24dPDOF,
                   QStringLiteral("Rok rozpoczęcia monitorowania operacji art 24d UPDOF nie może być późniejszy od 2015"));
        }
        if (Ustawienia->Stawka65Wybrana() &&
            !MsgBoxYesNo(QStringLiteral("Stawka 6.5% zgodnie z ustawą VAT jest tymczasowo podniesiona do wartości 7.0%,"
                                        "\t\t \r\nwobec czego nie powinna być używana w swojej podstawowej wartości.\n"
                                        "Czy mimo to zapisać?")))
            SetModalResult(mrNone);
        if (Mode == 1 && ModalResult() == mrOk && NewCompanySteps && NewCompanySteps->BeforeSave)
            NewCompanySteps->BeforeSave(CPlatnikVAT->isChecked());
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFFirma::ApplyChanges(TParameters* parameters)
{
    const auto param = [parameters](const char* name) { return parameters->ParamByName(QString::fromLatin1(name)); };
    if (cbDzialZakonczona->isChecked())
        TDataM::SetDateParameter(param("KP_DATA_ZAK_DZIAL"), TDateTime(EDataZakonczenia->date()));
    else
        TDataM::SetIntegerParameter(param("KP_DATA_ZAK_DZIAL"));
    if (cbZaprzestanieVAT->isChecked())
        TDataM::SetDateParameter(param("KP_DATA_KONCA_VAT"), TDateTime(dtZaprzestanieVAT->date()));
    else
        TDataM::SetIntegerParameter(param("KP_DATA_KONCA_VAT"));
    param("KP_Data_JPK")->Value = cbJPK->isChecked() && dtJPK->currentIndex() >= 0 ? QVariant(dtJPK->currentText())
                                                                                    : QVariant(QMetaType::fromType<QString>());
    TDataM::SetDateParameter(param("KP_DataKoncaMPKas"), TDateTime(dtDataKoncaMPKas->date()));
    if (rgDomyslnyKodMarzy->checkedId() < 0)
        rgDomyslnyKodMarzy->button(0)->setChecked(true);
    Ustawienia->ZapiszOdpowiedzialnychIParametry(GetObjectID());
    zapiszPrzeniesienie();
    StoreBindings(parameters);
    param("ID_Firmy")->Value = GetObjectID();
    param("KP_ID_RODZAJU")->Value = std::max(CRodzajDzialalnosci->currentIndex(), 0) + 1;
    param("KP_SPOSOB_KSIEGOWANIA_MARZY")->Value = cbMarzaNetto->isChecked() ? 1 : 2;
    param("KP_Auto24D")->Value = cbAktualizujNaBiezaco24D->isVisibleTo(gb24D) && gb24D->isVisibleTo(this) &&
                                         cbAktualizujNaBiezaco24D->isChecked()
                                     ? 1
                                     : 0;
    param("KP_ID_REPREZENTANTA")->Value = m_representative;
    param("IDENTYFIKATOR_KSEF")->Value = IdentyfikatorKSeF(EKSeFNIP->text(), EKSeFNr->text());
    TDataM::SetDateParameter(param("KP_Miesiac_Aktualny"),
                             TDateTime(QDate(ERokAktualny->value(), EMiesiacAktualny->currentIndex() + 1, 1)));
    if (Ctx && Ctx->GetState() == TContext::Company && TAktualnaFirma::ID == GetObjectID())
        TAktualnaFirma::KduPath = EKDUPath->text();
    DataM->RefreshBrowsers(false, {83, 93});
    if (TFrHistoriaDokumentu::IsHistoryMonitored(Kind))
        DataM->UpdateHistory(Kind, Mode, GetObjectID(), ENazwaKrotka->text(), GetObjectID(), 0, ENazwaKrotka->text(),
                             this);
    param("ID_Rachunku")->Value = frRachunki->IDRachunkuDomyslnego;
    param("AUTO_WYSLIJ_DOK_SPRZ_DO_EORVIK_PO")->Value = RadioGroupAutoWyslijDokSprzDoeOrvikPo->currentIndex();
    param("AUTO_WYSLIJ_DOK_ZAK_DO_EORVIK_PO")->Value = RadioGroupAutoWyslijDokZakDoeOrvikPo->currentIndex();
    Ustawienia->ZapiszPozostale(GetObjectID());
}

void TFFirma::AfterSave()
{
    // The recomputation of the amounts to be written off under art. 24d comes with the ledger.
    m_loadedAuto24D = cbAktualizujNaBiezaco24D->isChecked() ? 1 : 0;
    Ustawienia->PoZapisie(GetObjectID());
    // A company saved outside any VAT group leaves the groups it was in.
    RunRegisteredWindow(QStringLiteral("TFFirma::GrupaVATZapisz"), this);
    if (Mode == 1 && NewCompanySteps && NewCompanySteps->InSave)
        NewCompanySteps->InSave(*Connection(), GetObjectID());
}

void TFFirma::FormClose(TCloseAction& action)
{
    TFFormatkaEdit::FormClose(action);
    if (action == caNone || ModalResult() == mrOk || Mode != 1 || GetObjectID() <= 0)
        return;
    TWaitCursor wait;
    TADOConnection& connection = *Connection();
    // Every child row written while the form was open goes with the transaction; the row itself
    // was committed when the form opened and is deleted on its own, with anything cascading
    // from it. A fresh transaction is left for the caller to roll back.
    while (connection.InTransaction())
        connection.RollbackTrans();
    connection.Exec(QStringLiteral("delete from FIRMA where ID_FIRMY = :id"), {{QStringLiteral("id"), GetObjectID()}});
    ForgetPlaceholder(TargetCommand, Kind, QString::number(GetObjectID()));
    connection.BeginTrans();
}

// ---- registration ----------------------------------------------------------------------------

namespace {
QPointer<TFFirma> FFirma;
QPointer<TFParametryDzialalnosci> FParametryDzialalnosci;
QPointer<TFHistoriaNumeracjiKsiegi> FHistoriaNumeracjiKsiegi;
} // namespace

void RegisterCompanyForms()
{
    RegisterEditorClass<TFFirma>(QStringLiteral("TFFirma"), FFirma);
    RegisterEditorClass<TFParametryDzialalnosci>(QStringLiteral("TFParametryDzialalnosci"), FParametryDzialalnosci);
    RegisterEditorClass<TFHistoriaNumeracjiKsiegi>(QStringLiteral("TFHistoriaNumeracjiKsiegi"), FHistoriaNumeracjiKsiegi);
}

#include "moc_Firma.cpp"
