#include "dormo/partners/StrukturaPrzychodu.h"
#include "dormo/partners/ZestawieniaPIT.h"
#include "dormo/partners/Udzialowiec.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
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
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "database/procedures/PartnerActivities.h"
#include "dormo/access/GlobalSpecific.h"
#include "dormo/bankaccounts/RachunekFr.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/bookkeeping/Functions.h"
#include "dormo/bookkeeping/NavigationTree.h"
#include "dormo/bookkeeping/TytulUbezpieczenia.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/framework/RowFields.h"
#include "dormo/framework/Formatka.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "dormo/partners/DzieciB.h"
#include "dormo/partners/Dziecko.h"
#include "dormo/partners/DzieckoOkresy.h"
#include "dormo/partners/PracownikOkresZwolnienia.h"
#include "dormo/partners/StatusyUdzialowca.h"
#include "dormo/partners/Ewidencja.h"
#include "dormo/partners/EwidencjaB.h"
#include "dormo/partners/UdzialowiecB.h"
#include "dormo/partners/EDeklaracjeUdzialowca.h"
#include "dormo/partners/ParametryOpodatkowania.h"
#include "dormo/partners/PlatnikZdrowotnego.h"
#include "dormo/partners/SwiadczenieUdzialowca.h"
#include "dormo/partners/PodstawaZUSUdzialowca.h"
#include "dormo/partners/WakacjeZUS.h"
#include "dormo/partners/ZaliczkaRyczalt.h"
#include "dormo/partners/MalyZUSPlus.h"
#include "dormo/whitelist/StatusIkony.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/ListaParametrow.h"

namespace {

// The columns both statements write from the card; ID_Szefa only comes into the insert.
// RODZAJ_PLATNIKA is left to the database: the card has no control for it, so an edit keeps
// the stored value and a new row has none.
const char* const kColumns[] = {
    "Nazwisko", "Nazwisko_Panienskie", "Imie_1", "IMIE_2", "IMIE_OJCA", "IMIE_MATKI", "MIEJSCE_URODZENIA", "PESEL",
    "NIP", "Dowod", "Paszport", "Data_Urodzenia", "ID_Konta_Domyslnego", "Miesiac_Aktualny", "Roznica_Remanentow",
    "ID_Konta_Firmy_Dla_Pit5", "Sposob_Rozliczania_Podatku", "Brak_Wolnej", "Liniowy_PD", "Rozliczaj_ZUS",
    "ID_FIRMY_POWIAZANEJ", "TYTUL_UBEZPIECZENIA_KOD", "TYP_DOKUMENTU_TOZSAMOSCI", "EMERYTALNE", "RENTOWE", "CHOROBOWE",
    "Chorobowe_OdDnia", "WYPADKOWE", "ZDROWOTNE", "KROTNOSC_ZDROWOTNEGO", "WIECEJ_PLATNIKOW",
    "SPOSOB_ROZLICZANIA_ZUS", "NAZWA_SKROCONA", "REGON", "KP_KDU_PATH", "PLEC", "NieLiczFP", "PIT_KWARTALNY",
    "OBYWATELSTWO", "DATA_REJESTRACJI", "NAZWA_EWIDENCJI", "ORGAN_REJESTRACYJNY", "NR_W_EWIDENCJI",
    "DATA_WYKRESLENIA", "MNazwisko", "MImie", "MDataUrodzenia", "MPESEL", "MNIP", "MKraj", "MKraj_Kod",
    "MWojewodztwo", "MPowiat", "MGmina", "MUlica", "MNrDomu", "MNrLokalu", "MMiejscowosc", "MKod", "MPoczta",
    "AdresUdzialowca", "RozliczenieWspolne", "DATA_AKTUALIZACJI_NIP", "Paszport_PL", "Karta_Pobytu",
    "Typ_dokumentu_do_NIP", "KOD_OBYWATELSTWA", "HISTORIA", "UWAGI", "TYP_EWIDENCJI", "MTYP_EWIDENCJI",
    "AutoryzacjaPrzychodem", "MALY_ZUSP", "NAZWA"};

QString udzialowiecStatement(bool add)
{
    QStringList names;
    for (const char* column : kColumns)
        names << QString::fromLatin1(column);
    if (add) {
        names.prepend(QStringLiteral("ID"));
        QStringList values;
        for (const QString& name : names)
            values << u':' + name;
        return QStringLiteral("insert into KP_UDZIALOWIEC (") + names.join(QStringLiteral(", ")) +
               QStringLiteral(") values (") + values.join(QStringLiteral(", ")) + u')';
    }
    QStringList sets;
    for (const QString& name : names) {
        // The default account is written only when the accounts section has one.
        if (name == u"ID_Konta_Domyslnego")
            sets << QStringLiteral("ID_Konta_Domyslnego = coalesce(:ID_Konta_Domyslnego, ID_Konta_Domyslnego)");
        else
            sets << name + QStringLiteral(" = :") + name;
    }
    return QStringLiteral("update KP_UDZIALOWIEC set ") + sets.join(QStringLiteral(", ")) +
           QStringLiteral(" where ID = :ID");
}

template <class W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The birth date a PESEL of six characters or more encodes goes to the date without running its
// own coupling.
void dateFromPesel(const QLineEdit* pesel, QDateEdit* born)
{
    if (pesel->text().size() < 6)
        return;
    const TDateTime date = Dormos::DataUrodzeniaZPESEL(pesel->text());
    if (date > TDateTime()) {
        const QSignalBlocker block(born);
        born->setDate(date.Date());
    }
}

// A chosen birth date gives the PESEL its first six characters; the rest stays as typed.
void peselFromDate(const QDateEdit* born, QLineEdit* pesel)
{
    const QString made = TWalidator::PESEL::Make(born->date(), QStringLiteral("0000"));
    if (made.isEmpty())
        return;
    const QString old = pesel->text();
    const QSignalBlocker block(pesel);
    pesel->setText(made.left(6) + (old.size() > 6 ? old.mid(6) : QString()));
}

QDateEdit* dateEdit(QWidget* parent, const char* name)
{
    auto* edit = named(new QDateEdit(parent), name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return edit;
}

QToolButton* toolButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = named(new QToolButton(parent), name);
    button->setText(text);
    return button;
}

QDate rowDate(TADODataSet* row, const char* column)
{
    TField* field = row->FieldByName(QString::fromLatin1(column));
    if (!field || field->IsNull())
        return {};
    const TDateTime date = field->AsDateTime();
    return date > TDateTime() ? date.Date() : QDate();
}

// The tree: caption, letter's level (1 top, 2, 3) and tag.
struct TNode
{
    const char* caption;
    int level;
    int tag;
};
const TNode kNodes[] = {
    {"Dane <u>o</u>gólne", 1, 0},
    {"Dane <u>r</u>ejestracyjne", 2, 1},
    {"Dane <u>a</u>dresowe", 2, 2},
    {"Rachunki <u>b</u>ankowe", 2, 3},
    {"<u>H</u>istoria zmian danych", 2, 60},
    {"Uwa<u>g</u>i", 2, 37},
    {"<u>U</u>stawienia", 1, 10},
    {"<u>S</u>posób opodatkowania", 2, 22},
    {"Udz<u>i</u>ały", 2, 23},
    {"<u>Z</u>US", 2, 44},
    {"Doda<u>t</u>kowi płatnicy ubezp. zdrowotnego", 3, 51},
    {"Świa<u>d</u>czenia", 3, 55},
    {"<u>P</u>odstawy ZUS", 3, 56},
    {"<u>M</u>ały ZUS Plus", 3, 73},
    {"E - dek<u>l</u>aracje", 2, 48},
    {"Ulga na zł<u>e</u> długi", 2, 78},
    {"Ulga prorodzi<u>n</u>na", 2, 84},
    {"<u>O</u>kresy zwolnień podatkowych", 2, 88},
    {"<u>W</u>spółmałżonek", 1, 26},
    {"Współpracowni<u>c</u>y", 1, 11},
    {"<u>C</u>entrum Badawczo-Rozwojowe", 1, 72},
};

const char* const kVoivodeships[] = {"dolnośląskie", "kujawsko-pomorskie", "lubelskie", "lubuskie", "łódzkie",
                                     "małopolskie", "mazowieckie", "opolskie", "podkarpackie", "podlaskie",
                                     "pomorskie", "śląskie", "świętokrzyskie", "warmińsko-mazurskie",
                                     "wielkopolskie", "zachodniopomorskie"};

} // namespace

int TFUdzialowiec::IDSzefa = 0;
const QString& TFUdzialowiec::UpdateSql()
{
    // Made when the window is first opened, not at the program's start.
    static const QString sql = udzialowiecStatement(false);
    return sql;
}

const QString& TFUdzialowiec::InsertSql()
{
    static const QString sql = udzialowiecStatement(true);
    return sql;
}

TFUdzialowiec::TFUdzialowiec(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FUdzialowiec"));
    setWindowTitle(QStringLiteral("Edycja danych udziałowca"));
    LabelName->setText(QStringLiteral("Nazwisko i imię"));
    SetSizeable(true);
    resize(940, 620);
    m_coworker = IDSzefa != 0 || GetParameter(QStringLiteral("Wspolpracownik")).toInt() == 1;

    auto* layout = new QHBoxLayout(Client);
    ftDrzewoOpcji = named(new QTreeWidget(Client), "ftDrzewoOpcji");
    ftDrzewoOpcji->setHeaderHidden(true);
    ftDrzewoOpcji->setFixedWidth(250);
    PrepareNavigationTree(ftDrzewoOpcji);
    PageControl = named(new QTabWidget(Client), "PageControl");
    HidePageTabs(PageControl);
    layout->addWidget(ftDrzewoOpcji);
    auto* pagesView = new QScrollArea(Client);
    pagesView->setFrameShape(QFrame::NoFrame);
    pagesView->setWidgetResizable(true);
    pagesView->setFocusPolicy(Qt::NoFocus);
    pagesView->setWidget(PageControl);
    layout->addWidget(pagesView, 1);
    buildTree();
    buildPages();
    if (m_coworker)
        reduceToCoworker();
    SizePagesByShownPage(PageControl);

    InsertCommand->SetCommandText(InsertSql());
    UpdateCommand->SetCommandText(UpdateSql());
    ExecuteOnSave = true;

    // The bound columns: text, flags, dates, numbers and list positions.
    const std::pair<const char*, QObject*> texts[] = {
        {"Nazwisko", ENazwisko}, {"Nazwisko_Panienskie", ENazwiskoPanienskie}, {"Imie_1", EImie1},
        {"IMIE_2", EImie2}, {"IMIE_OJCA", EImieOjca}, {"IMIE_MATKI", EImieMatki},
        {"MIEJSCE_URODZENIA", EMiejsceUrodzenia}, {"PESEL", EPesel}, {"NIP", ENip}, {"Dowod", EDowod},
        {"Paszport", EPaszport}, {"TYTUL_UBEZPIECZENIA_KOD", ETytulUbezpieczenia->KodEdit},
        {"NAZWA_SKROCONA", ENazwa_Skrocona}, {"REGON", ERegon}, {"KP_KDU_PATH", EKDUPath},
        {"OBYWATELSTWO", EObywatelstwo}, {"NAZWA_EWIDENCJI", eNazwaEwidencji->lineEdit()},
        {"ORGAN_REJESTRACYJNY", eNazwaOrganu}, {"NR_W_EWIDENCJI", eNrWEwidencji}, {"MNazwisko", EMNazwisko},
        {"MImie", EMImie}, {"MPESEL", EMPesel}, {"MNIP", EMNIP}, {"MKraj", EMKraj}, {"MKraj_Kod", EMKrajKod},
        {"MWojewodztwo", EMWojewodztwo->lineEdit()}, {"MPowiat", EMPowiat}, {"MGmina", EMGmina},
        {"MUlica", EMUlica}, {"MNrDomu", EMNrDomu}, {"MNrLokalu", EMNrLokalu}, {"MMiejscowosc", EMMiejscowosc},
        {"MKod", EMKod}, {"MPoczta", EMPoczta}, {"Paszport_PL", EPaszportPolski},
        {"Karta_Pobytu", EKartaStalegoPobytu}, {"KOD_OBYWATELSTWA", EKodObywatelstwa}};
    for (const auto& [column, control] : texts)
        AddBinding(QString::fromLatin1(column), 'a', control);
    AddBinding(QStringLiteral("UWAGI"), 't', EUwagi);
    const std::pair<const char*, QObject*> flags[] = {
        {"Brak_Wolnej", CBrakWolnejPIT5}, {"Liniowy_PD", CLiniowyPIT5}, {"Rozliczaj_ZUS", CRozliczajZUS},
        {"EMERYTALNE", COEmerytalne}, {"RENTOWE", CORentowe}, {"CHOROBOWE", COChorobowe},
        {"WYPADKOWE", COWypadkowe}, {"ZDROWOTNE", COZdrowotne}, {"WIECEJ_PLATNIKOW", COWiecejPlatnikowUbezpieczenia},
        {"NieLiczFP", CBrakFP}, {"PIT_KWARTALNY", cbZaliczkiKwartalne}, {"AdresUdzialowca", cbAdresUdzialowca},
        {"RozliczenieWspolne", cbRozliczajZeWspolmalzonkiem}, {"MALY_ZUSP", cbPrzedsUprDoMalyZUSP},
        {"HISTORIA", cbAkceptacjaHistorii}};
    for (const auto& [column, control] : flags)
        AddBinding(QString::fromLatin1(column), 'p', control);
    AddBinding(QStringLiteral("Data_Urodzenia"), 'd', EDataUrodzenia);
    AddBinding(QStringLiteral("DATA_REJESTRACJI"), 'd', dtDataRejestracji);
    AddBinding(QStringLiteral("MDataUrodzenia"), 'd', EMDataUrodzenia);
    AddBinding(QStringLiteral("DATA_AKTUALIZACJI_NIP"), 'd', dtDataAktualizacjiNIP);
    AddBinding(QStringLiteral("KROTNOSC_ZDROWOTNEGO"), 'f', EKrotnosc);
    AddBinding(QStringLiteral("TYP_DOKUMENTU_TOZSAMOSCI"), 'l', ERodzaj_Dokumentu);
    AddBinding(QStringLiteral("ID_Konta_Firmy_Dla_Pit5"), 'i', &m_taxAccount);

    COWiecejPlatnikowUbezpieczenia->setChecked(IDSzefa == 0);
    ftDrzewoOpcji->expandAll();
    ftDrzewoOpcji->setCurrentItem(ftDrzewoOpcji->topLevelItem(0));
    SyncNavigationTreeWithPages(ftDrzewoOpcji, PageControl, ftDrzewoOpcji);
    if (GetParameter(QStringLiteral("NotFromBrowser")).toBool()) {
        BNastepnyRekord->setEnabled(false);
        BPoprzedniRekord->setEnabled(false);
    }
    if (m_coworker) {
        BNastepnyRekord->hide();
        BPoprzedniRekord->hide();
    }

    connect(ftDrzewoOpcji, &QTreeWidget::itemSelectionChanged, this,
            [this] { SyncNavigationTreeWithPages(ftDrzewoOpcji, PageControl, ftDrzewoOpcji); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this] {
        SyncNavigationTreeWithPages(ftDrzewoOpcji, PageControl, PageControl);
        if (PageControl->currentWidget() == Pages.value(u'H') && !m_historyLoaded && Mode == 2) {
            RunHandler([this] {
                FrHistoriaDokumentu1->Loaded = false;
                FrHistoriaDokumentu1->ShowHistory(GetObjectID(), Kind);
                m_historyLoaded = true;
            });
        }
    });
    connect(ENazwisko, &QLineEdit::textChanged, this, &TFUdzialowiec::ENazwiskoChange);
    connect(ENazwiskoPanienskie, &QLineEdit::textChanged, this, &TFUdzialowiec::ENazwiskoChange);
    connect(EImie1, &QLineEdit::textChanged, this, &TFUdzialowiec::ENazwiskoChange);
    connect(EPesel, &QLineEdit::textChanged, this, [this] { RunHandler([this] { EPeselChange(); }); });
    connect(EDataUrodzenia, &QDateEdit::dateChanged, this, &TFUdzialowiec::EDataUrodzeniaChange);
    connect(EMPesel, &QLineEdit::textChanged, this, [this] { RunHandler([this] { EMPeselChange(); }); });
    connect(EMDataUrodzenia, &QDateEdit::dateChanged, this, &TFUdzialowiec::EMDataUrodzeniaChange);
    connect(ENip, &QLineEdit::textChanged, this, &TFUdzialowiec::ENipChange);
    connect(EDowod, &QLineEdit::textChanged, this, &TFUdzialowiec::EDowodChange);
    connect(btnObywatelstwo, &QToolButton::clicked, this, [this] { RunHandler([this] { btnObywatelstwoClick(); }); });
    connect(WFFolderBtn4, &QToolButton::clicked, this, &TFUdzialowiec::WFFolderBtn4Click);
    connect(BKraj, &QToolButton::clicked, this, [this] { RunHandler([this] { BKrajClick(); }); });
    connect(cbAdresUdzialowca, &QCheckBox::toggled, this, &TFUdzialowiec::cbAdresUdzialowcaClick);
    connect(COChorobowe, &QCheckBox::toggled, this, &TFUdzialowiec::COChorobowaClick);
    connect(BRachunek, &QToolButton::clicked, this, [this] { RunHandler([this] { BRachunekClick(); }); });
    connect(WFFolderBtn1, &QToolButton::clicked, this, &TFUdzialowiec::WFFolderBtn1Click);
    connect(BFirmaPowiazana, &QToolButton::clicked, this, [this] { RunHandler([this] { BFirmaPowiazanaClick(); }); });
    connect(BBKDUPath, &QToolButton::clicked, this, &TFUdzialowiec::BBKDUPathClick);
    // The ZUS switch: its sections follow it, and a click of the user's settles the company.
    connect(CRozliczajZUS, &QCheckBox::toggled, this, [this] { applySectionVisibility(); });
    connect(CRozliczajZUS, &QCheckBox::clicked, this, [this] { RunHandler([this] { CRozliczajZUSClick(); }); });
    // Ticking the sickness insurance starts it on the registration date.
    connect(COChorobowe, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked)
            dtChorobowe_OdDnia->setDate(dtDataRejestracji->date());
    });
    connect(COWiecejPlatnikowUbezpieczenia, &QCheckBox::toggled, this, [this] { applySectionVisibility(); });
    connect(COWiecejPlatnikowUbezpieczenia, &QCheckBox::clicked, this,
            [this] { RunHandler([this] { COWiecejPlatnikowUbezpieczeniaClick(); }); });
    connect(cbPrzedsUprDoMalyZUSP, &QCheckBox::toggled, this, [this] { applySectionVisibility(); });
    // The PESEL field's first entry on a new card puts the caret at the end of what it holds.
    connect(EPesel, &QLineEdit::selectionChanged, this, [this] {
        if (!m_peselCaret || !EPesel->hasFocus())
            return;
        m_peselCaret = false;
        if (EPesel->selectedText().size() >= 2) {
            EPesel->deselect();
            EPesel->setCursorPosition(int(EPesel->text().size()));
        }
    });
}

TFUdzialowiec::~TFUdzialowiec()
{
    IDSzefa = 0;
}

QWidget* TFUdzialowiec::addPage(const QString& caption)
{
    auto* page = new QWidget(PageControl);
    QString name = caption;
    name.remove(u'&');
    page->setObjectName(QStringLiteral("ts") + name.simplified().remove(u' '));
    PageControl->addTab(page, caption);
    const qsizetype at = caption.indexOf(u'&');
    Pages.insert(at >= 0 && at + 1 < caption.size() ? caption.at(at + 1) : QChar(u' '), page);
    return page;
}

void TFUdzialowiec::buildTree()
{
    QTreeWidgetItem* parents[3] = {};
    for (const TNode& node : kNodes) {
        auto* item = node.level == 1 ? new QTreeWidgetItem(ftDrzewoOpcji) : new QTreeWidgetItem(parents[node.level - 2]);
        item->setText(0, QString::fromUtf8(node.caption));
        item->setData(0, Qt::UserRole, node.tag);
        parents[node.level - 1] = item;
    }
}

TFrBrowser* TFUdzialowiec::addList(QWidget* page, const char* name, int kind, const QString& source,
                                   const QString& key, const QString& order)
{
    auto* list = named(new TFrBrowser(page), name);
    list->Kind = kind;
    list->BrowseDataSet->SqlSource = source;
    list->BrowseDataSet->SqlMainID = key;
    list->BrowseDataSet->SqlOrder = order;
    page->layout()->addWidget(list);
    return list;
}

void TFUdzialowiec::buildPages()
{
    // Dane ogólne.
    QWidget* page = addPage(QStringLiteral("Dane &ogólne"));
    auto* f = new QFormLayout(page);
    ENazwisko = FormLineEdit(page, "ENazwisko", 30);
    ENazwiskoPanienskie = FormLineEdit(page, "ENazwiskoPanienskie", 30);
    EImie1 = FormLineEdit(page, "EImie1", 20);
    EImie2 = FormLineEdit(page, "EImie2", 20);
    EImieOjca = FormLineEdit(page, "EImieOjca", 20);
    EImieMatki = FormLineEdit(page, "EImieMatki", 20);
    EMiejsceUrodzenia = FormLineEdit(page, "EMiejsceUrodzenia", 30);
    EDataUrodzenia = dateEdit(page, "EDataUrodzenia");
    BMezczyzna = named(new QRadioButton(QStringLiteral("Mężczyzna"), page), "BMezczyzna");
    BKobieta = named(new QRadioButton(QStringLiteral("Kobieta"), page), "BKobieta");
    BMezczyzna->setChecked(true);
    auto* sex = new QHBoxLayout;
    sex->addWidget(BMezczyzna);
    sex->addWidget(BKobieta);
    sex->addStretch();
    auto* identifier = named(new QGroupBox(QStringLiteral(" Numer identyfikacyjny dla celów podatkowych "), page),
                             "rgNrEwidencyjny");
    auto* ih = new QHBoxLayout(identifier);
    rbNip = named(new QRadioButton(QStringLiteral("NIP"), identifier), "rbNip");
    rbPesel = named(new QRadioButton(QStringLiteral("PESEL"), identifier), "rbPesel");
    rbNip->setChecked(true);
    ih->addWidget(rbNip);
    ih->addWidget(rbPesel);
    ih->addStretch();
    EPesel = FormLineEdit(page, "EPesel", 11);
    ENip = FormLineEdit(page, "ENip", 13);
    CzynnyPodatnikIkona = named(new TCzynnyPodatnikIkona(page), "CzynnyPodatnikIkona");
    auto* nip = new QHBoxLayout;
    nip->addWidget(ENip);
    nip->addWidget(CzynnyPodatnikIkona);
    EObywatelstwo = FormLineEdit(page, "EObywatelstwo", 200);
    EObywatelstwo->setReadOnly(true);
    EKodObywatelstwa = FormLineEdit(page, "EKodObywatelstwa", 60);
    EKodObywatelstwa->setReadOnly(true);
    btnObywatelstwo = toolButton(page, "btnObywatelstwo", QStringLiteral("..."));
    WFFolderBtn4 = toolButton(page, "WFFolderBtn4", QStringLiteral("X"));
    auto* citizenship = new QHBoxLayout;
    citizenship->addWidget(EObywatelstwo, 1);
    citizenship->addWidget(EKodObywatelstwa);
    citizenship->addWidget(btnObywatelstwo);
    citizenship->addWidget(WFFolderBtn4);
    f->addRow(QStringLiteral("Nazwisko"), ENazwisko);
    f->addRow(QStringLiteral("Nazwisko rodowe"), ENazwiskoPanienskie);
    f->addRow(QStringLiteral("Imię pierwsze"), EImie1);
    f->addRow(QStringLiteral("Imię drugie"), EImie2);
    f->addRow(QStringLiteral("Imię ojca"), EImieOjca);
    f->addRow(QStringLiteral("Imię matki"), EImieMatki);
    f->addRow(QStringLiteral("Miejsce urodzenia"), EMiejsceUrodzenia);
    f->addRow(QStringLiteral("Data urodzenia"), EDataUrodzenia);
    f->addRow(QStringLiteral("Płeć"), sex);
    f->addRow(identifier);
    f->addRow(QStringLiteral("PESEL"), EPesel);
    f->addRow(QStringLiteral("NIP"), nip);
    f->addRow(QStringLiteral("Obywatelstwo"), citizenship);

    // Dane rejestracyjne.
    page = addPage(QStringLiteral("Dane &rejestracyjne"));
    f = new QFormLayout(page);
    dtDataRejestracji = dateEdit(page, "dtDataRejestracji");
    eNazwaEwidencji = named(new QComboBox(page), "eNazwaEwidencji");
    eNazwaEwidencji->setEditable(true);
    eNazwaEwidencji->addItems(
        {QStringLiteral("Ewidencja Działalności Gospodarczej"), QStringLiteral("Krajowy Rejestr Sądowy")});
    eNazwaEwidencji->setCurrentIndex(-1);
    eNazwaOrganu = FormLineEdit(page, "eNazwaOrganu", 100);
    eNrWEwidencji = FormLineEdit(page, "eNrWEwidencji", 100);
    cbDzialZakonczona = named(new QCheckBox(QStringLiteral("Data wykreślenia"), page), "cbDzialZakonczona");
    dtDataWykreslenia = dateEdit(page, "dtDataWykreslenia");
    dtDataWykreslenia->hide();
    auto* struck = new QHBoxLayout;
    struck->addWidget(cbDzialZakonczona);
    struck->addWidget(dtDataWykreslenia);
    struck->addStretch();
    dtDataAktualizacjiNIP = dateEdit(page, "dtDataAktualizacjiNIP");
    auto* documents = named(new QGroupBox(QStringLiteral("Dokument tożsamości (do zgłoszenia identyfikacyjnego)"), page),
                            "gbTypDokumentuDoNIP");
    auto* dg = new QFormLayout(documents);
    GTypDokumentuDoNIP = new QButtonGroup(this);
    GTypDokumentuDoNIP->setObjectName(QStringLiteral("GTypDokumentuDoNIP"));
    EDowod = FormLineEdit(documents, "EDowod", 20);
    EPaszportPolski = FormLineEdit(documents, "EPaszportPolski", 20);
    EPaszport = FormLineEdit(documents, "EPaszport", 20);
    EKartaStalegoPobytu = FormLineEdit(documents, "EKartaStalegoPobytu", 20);
    const std::pair<const char*, QLineEdit*> documentKinds[] = {{"Dowód osobisty", EDowod},
                                                                {"Paszport zagraniczny", EPaszport},
                                                                {"Paszport polski", EPaszportPolski},
                                                                {"Karta stałego pobytu", EKartaStalegoPobytu}};
    int documentId = 0;
    for (const auto& [caption, edit] : documentKinds) {
        auto* radio = new QRadioButton(QString::fromUtf8(caption), documents);
        GTypDokumentuDoNIP->addButton(radio, documentId++);
        dg->addRow(radio, edit);
    }
    GTypDokumentuDoNIP->button(0)->setChecked(true);
    f->addRow(QStringLiteral("Data rejestracji"), dtDataRejestracji);
    f->addRow(QStringLiteral("Nazwa ewidencji"), eNazwaEwidencji);
    f->addRow(QStringLiteral("Organ rejestrowy"), eNazwaOrganu);
    f->addRow(QStringLiteral("Numer w ewidencji"), eNrWEwidencji);
    f->addRow(QString(), struck);
    f->addRow(QStringLiteral("Data ostatniej aktualizacji danych"), dtDataAktualizacjiNIP);
    f->addRow(documents);
    m_partnerRows.append({f, documents});

    // Dane adresowe: the address form plugs into the list's buttons with the owner it edits for.
    page = addPage(QStringLiteral("Dane &adresowe"));
    new QVBoxLayout(page);
    frAdresy = addList(page, "DBGrid", 14,
                       QStringLiteral("select ID,Miasto,Kod_Pocztowy,Ulica,Nr_Domu,Nr_Lokalu,Data_OD,Typ_adresu,Data_Do "
                                      "from kp_adres_udzialowca"),
                       QStringLiteral("ID"), QStringLiteral("data_od"));
    const std::tuple<const char*, const char*, int, dormo::db::ColumnKind> addressColumns[] = {
        {"Data_OD", "Od dnia", 80, dormo::db::ColumnKind::Date},
        {"Data_Do", "Do dnia", 80, dormo::db::ColumnKind::Date},
        {"Miasto", "Miasto", 200, dormo::db::ColumnKind::Text},
        {"Kod_Pocztowy", "Kod Pocztowy", 80, dormo::db::ColumnKind::Text},
        {"Ulica", "Ulica", 150, dormo::db::ColumnKind::Text},
        {"Nr_Domu", "Nr domu", 60, dormo::db::ColumnKind::Text},
        {"Nr_Lokalu", "Nr mieszkania", 60, dormo::db::ColumnKind::Text},
        {"Typ_adresu", "Typ", 40, dormo::db::ColumnKind::Text}};
    for (const auto& [field, title, width, kind] : addressColumns)
        frAdresy->DBGrid->AddCol(QString::fromLatin1(field), QString::fromUtf8(title), width, kind);
    for (QPushButton* button : {frAdresy->BInsert, frAdresy->BUpdate})
        connect(button, &QPushButton::pressed, this, [this] {
            ListaParametrow.AddParametr(QStringLiteral("TypWlascicielaAdresu"), 14);
            ListaParametrow.AddParametr(QStringLiteral("IDWlascicielaAdresu"), GetObjectID());
            ListaParametrow.AddParametr(QStringLiteral("NazwaWlascicielaAdresu"), LName->text());
            if (m_coworker)
                ListaParametrow.AddParametr(QStringLiteral("NaglowekOkienka"), QStringLiteral("współpracownika"));
        });

    page = addPage(QStringLiteral("Rachunki &bankowe"));
    new QVBoxLayout(page);
    frRachunki = new TRachunekFr(page);
    page->layout()->addWidget(frRachunki);

    page = addPage(QStringLiteral("&Historia zmian danych"));
    new QVBoxLayout(page);
    FrHistoriaDokumentu1 = named(new TFrHistoriaDokumentu(page), "FrHistoriaDokumentu1");
    page->layout()->addWidget(FrHistoriaDokumentu1);

    page = addPage(QStringLiteral("Uwa&gi"));
    new QVBoxLayout(page);
    EUwagi = named(new QPlainTextEdit(page), "EUwagi");
    page->layout()->addWidget(EUwagi);

    // Ustawienia: the current month, the stock difference and the income-tax account.
    page = addPage(QStringLiteral("&Ustawienia"));
    f = new QFormLayout(page);
    EMiesiacAktualny = named(new QComboBox(page), "EMiesiacAktualny");
    for (int m = 1; m <= 12; ++m)
        EMiesiacAktualny->addItem(QLocale(QLocale::Polish).standaloneMonthName(m));
    ERokAktualny = named(new QSpinBox(page), "ERokAktualny");
    ERokAktualny->setRange(1995, 2100);
    auto* month = new QHBoxLayout;
    month->addWidget(EMiesiacAktualny);
    month->addWidget(ERokAktualny);
    month->addStretch();
    auto* stock = named(new QGroupBox(QStringLiteral("Różnica remanentowa"), page), "gbRoznicaRemanentow");
    auto* sh = new QHBoxLayout(stock);
    RPrzychody = named(new QRadioButton(QStringLiteral("Doliczana do przychodów"), stock), "RPrzychody");
    RKoszty = named(new QRadioButton(QStringLiteral("Odliczana od kosztów"), stock), "RKoszty");
    RKoszty->setChecked(true);
    sh->addWidget(RPrzychody);
    sh->addWidget(RKoszty);
    lbRachunek = named(new QLabel(QStringLiteral("Rachunek firmy (Podatek dochodowy)"), page), "lbRachunek");
    ERachunek = named(new QLabel(QStringLiteral("[Wybierz]"), page), "ERachunek");
    ERachunek->setFrameShape(QFrame::StyledPanel);
    BRachunek = toolButton(page, "BRachunek", QStringLiteral("..."));
    WFFolderBtn1 = toolButton(page, "WFFolderBtn1", QStringLiteral("X"));
    auto* account = new QHBoxLayout;
    account->addWidget(ERachunek, 1);
    account->addWidget(BRachunek);
    account->addWidget(WFFolderBtn1);
    CRozliczajZUS = named(new QCheckBox(QStringLiteral("Rozliczaj ZUS w programie"), page), "CRozliczajZUS");
    f->addRow(QStringLiteral("Miesiąc aktualny"), month);
    f->addRow(stock);
    f->addRow(lbRachunek, account);
    f->addRow(QString(), CRozliczajZUS);
    m_partnerRows.append({f, month});
    m_partnerRows.append({f, account});

    // Sposób opodatkowania: the yearly rows and the acceptance of a history the program filled.
    page = addPage(QStringLiteral("&Sposób opodatkowania"));
    auto* v = new QVBoxLayout(page);
    pnAkceptacja = named(new QWidget(page), "pnAkceptacja");
    auto* accept = new QHBoxLayout(pnAkceptacja);
    cbAkceptacjaHistorii = named(
        new QCheckBox(QStringLiteral("Zweryfikowałem historię sposobu opodatkowania"), pnAkceptacja),
        "cbAkceptacjaHistorii");
    accept->addWidget(cbAkceptacjaHistorii);
    v->addWidget(pnAkceptacja);
    frHistoria = addList(page, "dbgHistoria", 132,
                         QStringLiteral("select ID, Rok, case Sposob_rozliczania_podatku when 2 then 'Ryczałt' else "
                                        "case when liniowy_PD = 1 then 'Podatek liniowy' else 'Skala podatkowa' end "
                                        "end as Sposob, IDUdzialowca from KP_HISTORIA_UDZIALOWCA"),
                         QStringLiteral("ID"), QStringLiteral("Rok desc"));
    frHistoria->DBGrid->AddCol(QStringLiteral("Rok"), QStringLiteral("Rok"), 60);
    frHistoria->DBGrid->AddCol(QStringLiteral("Sposob"), QStringLiteral("Sposób opodatkowania"), 200);
    // A year's row gets the partner and the card's year as it stands in the edit, saved or not.
    for (QPushButton* button : {frHistoria->BInsert, frHistoria->BUpdate})
        connect(button, &QPushButton::pressed, this, [this] {
            ListaParametrow.AddParametr(QStringLiteral("IDUdzialowca"), GetObjectID());
            ListaParametrow.AddParametr(QStringLiteral("RokAktualny"), ERokAktualny->value());
        });
    disconnect(frHistoria->DBGrid, &QAbstractItemView::doubleClicked, frHistoria, nullptr);
    connect(frHistoria->DBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (frHistoria->BUpdate->isEnabled())
            frHistoria->BUpdate->click();
    });

    page = addPage(QStringLiteral("Udz&iały"));
    new QVBoxLayout(page);
    frUdzialy = addList(page, "dbgUdzialy", 7,
                        QStringLiteral("select U.ID, R.DATA, F.NAZWA, U.PROCENT, U.ID_UDZIALOWCA, F.ID_FIRMY, "
                                       "F.NAZWA_PELNA, F.NIP, F.REGON, F.KP_OSOBA_FIZYCZNA from KP_UDZIALY U join "
                                       "KP_REMANENT R on R.ID = U.ID_REMANENTU join FIRMA F on F.ID_FIRMY = R.ID_FIRMY"),
                        QStringLiteral("ID"), QStringLiteral("DATA desc"));
    {
        // The card does not change shares: the list's bottom panel offers only the declaration.
        for (QWidget* key : {frUdzialy->LInsert, frUdzialy->LUpdate, frUdzialy->LDel})
            key->hide();
        BOswiadczenie = named(new QPushButton(QStringLiteral("Oświadczenie"), frUdzialy->PanelDn), "BOswiadczenie");
        LOswiadczenie = named(new QLabel(QStringLiteral("Ctrl+O"), frUdzialy->PanelDn), "LOswiadczenie");
        auto* panel = static_cast<QGridLayout*>(frUdzialy->PanelDn->layout());
        LOswiadczenie->setAlignment(Qt::AlignCenter);
        panel->addWidget(LOswiadczenie, 0, 0);
        panel->addWidget(BOswiadczenie, 1, 0);
        connect(BOswiadczenie, &QPushButton::clicked, this, [this] { RunHandler([this] { BOswiadczenieClick(); }); });
        auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), page);
        key->setContext(Qt::WidgetWithChildrenShortcut);
        connect(key, &QShortcut::activated, this, [this] {
            if (BOswiadczenie->isVisible() && BOswiadczenie->isEnabled())
                BOswiadczenie->click();
        });
        EnableWithRows(frUdzialy->DBGrid, {BOswiadczenie});
    }
    frUdzialy->DBGrid->AddCol(QStringLiteral("DATA"), QStringLiteral("Od dnia"), 85, dormo::db::ColumnKind::Date);
    frUdzialy->DBGrid->AddCol(QStringLiteral("NAZWA_PELNA"), QStringLiteral("Firma"), 200);
    // A share is kept to four decimals (33.3333 of a third): shown as kept.
    frUdzialy->DBGrid->AddCol(QStringLiteral("PROCENT"), QStringLiteral("%"), 60, dormo::db::ColumnKind::Number);
    frUdzialy->DBGrid->SetColumnFormat(QStringLiteral("PROCENT"), QStringLiteral("0.0000"));
    for (QPushButton* button : {frUdzialy->BInsert, frUdzialy->BUpdate, frUdzialy->BDel})
        button->hide();

    // ZUS: the insurance flags and the payer data of the row.
    page = addPage(QStringLiteral("&ZUS"));
    f = new QFormLayout(page);
    ETytulUbezpieczenia = named(new TTytulUbezpieczenia(page), "ETytulUbezpieczenia");
    ERodzaj_Dokumentu = named(new QComboBox(page), "ERodzaj_Dokumentu");
    ERodzaj_Dokumentu->addItems({QStringLiteral("[Brak]"), QStringLiteral("Dowód osobisty"), QStringLiteral("Paszport")});
    auto* insurance = named(new QGroupBox(QStringLiteral(" Dane o ubezpieczeniach"), page), "gbUbezpieczenia");
    auto* ig = new QVBoxLayout(insurance);
    COEmerytalne = named(new QCheckBox(QStringLiteral("Emerytalne"), insurance), "COEmerytalne");
    CORentowe = named(new QCheckBox(QStringLiteral("Rentowe"), insurance), "CORentowe");
    COChorobowe = named(new QCheckBox(QStringLiteral("Chorobowe od "), insurance), "COChorobowe");
    dtChorobowe_OdDnia = dateEdit(insurance, "dtChorobowe_OdDnia");
    dtChorobowe_OdDnia->hide();
    auto* sick = new QHBoxLayout;
    sick->addWidget(COChorobowe);
    sick->addWidget(dtChorobowe_OdDnia);
    sick->addStretch();
    COWypadkowe = named(new QCheckBox(QStringLiteral("Wypadkowe"), insurance), "COWypadkowe");
    COZdrowotne = named(new QCheckBox(QStringLiteral("Zdrowotne"), insurance), "COZdrowotne");
    ig->addWidget(COEmerytalne);
    ig->addWidget(CORentowe);
    ig->addLayout(sick);
    ig->addWidget(COWypadkowe);
    ig->addWidget(COZdrowotne);
    EKrotnosc = named(new TPBNumEdit(page), "EKrotnosc");
    EKrotnosc->SetDecimals(0);
    COWiecejPlatnikowUbezpieczenia = named(new QCheckBox(QStringLiteral("Więcej płatników ubezp. zdrowotnego"),
                                                         page),
                                           "COWiecejPlatnikowUbezpieczenia");
    auto* settlement = named(new QGroupBox(QStringLiteral(" Sposób rozliczania ZUS w programie "), page), "gbSposobZUS");
    auto* zh = new QHBoxLayout(settlement);
    BRozliczajTylkoUdzialowca =
        named(new QRadioButton(QStringLiteral("Samodzielnie"), settlement), "BRozliczajTylkoUdzialowca");
    BRozliczajUdzialowcaZFirma = named(new QRadioButton(QStringLiteral("Łącznie z firmą powiązaną"), settlement),
                                       "BRozliczajUdzialowcaZFirma");
    BRozliczajTylkoUdzialowca->setChecked(true);
    zh->addWidget(BRozliczajTylkoUdzialowca);
    zh->addWidget(BRozliczajUdzialowcaZFirma);
    EFirmaPowiazana = named(new QLabel(page), "EFirmaPowiazana");
    EFirmaPowiazana->setFrameShape(QFrame::StyledPanel);
    EFirmaPowiazana->setMinimumWidth(250);
    BFirmaPowiazana = toolButton(page, "BFirmaPowiazana", QStringLiteral("..."));
    auto* linked = new QHBoxLayout;
    linked->addWidget(EFirmaPowiazana, 1);
    linked->addWidget(BFirmaPowiazana);
    ENazwa_Skrocona = FormLineEdit(page, "ENazwa_Skrocona", 50);
    ERegon = FormLineEdit(page, "ERegon", 20);
    EKDUPath = FormLineEdit(page, "EKDUPath", 30);
    BBKDUPath = toolButton(page, "BBKDUPath", QStringLiteral("..."));
    auto* kdu = new QHBoxLayout;
    kdu->addWidget(EKDUPath, 1);
    kdu->addWidget(BBKDUPath);
    CBrakFP = named(new QCheckBox(QStringLiteral("Nie naliczaj składki na Fundusz Pracy"), page), "CBrakFP");
    cbPrzedsUprDoMalyZUSP = named(new QCheckBox(QStringLiteral("Przedsiębiorca uprawniony do korzystania z 'Małego ZUS Plus'"), page),
                                  "cbPrzedsUprDoMalyZUSP");
    f->addRow(QStringLiteral("Kod tytułu ubezpieczenia"), ETytulUbezpieczenia);
    f->addRow(QStringLiteral("Rodzaj dokumentu tożsamości"), ERodzaj_Dokumentu);
    f->addRow(insurance);
    f->addRow(QStringLiteral("Krotność ubezpieczenia zdrowotnego"), EKrotnosc);
    f->addRow(QString(), COWiecejPlatnikowUbezpieczenia);
    f->addRow(settlement);
    f->addRow(QStringLiteral("Firma powiązana"), linked);
    f->addRow(QStringLiteral("Nazwa skrócona"), ENazwa_Skrocona);
    f->addRow(QStringLiteral("REGON"), ERegon);
    f->addRow(QStringLiteral("Miejsce zapisu plików dla aplikacji Płatnik"), kdu);
    f->addRow(QString(), CBrakFP);
    f->addRow(QString(), cbPrzedsUprDoMalyZUSP);
    m_zusForm = f;
    for (QObject* row : std::initializer_list<QObject*>{ERodzaj_Dokumentu, EKrotnosc, COWiecejPlatnikowUbezpieczenia,
                                                        settlement, linked, ENazwa_Skrocona, ERegon, kdu,
                                                        cbPrzedsUprDoMalyZUSP})
        m_partnerRows.append({f, row});

    // Further payers of the health contribution, written on the card's command.
    page = addPage(QStringLiteral("Doda&tkowi płatnicy ubezp. zdrowotnego"));
    v = new QVBoxLayout(page);
    auto* payersText = new QLabel(QStringLiteral("Wypełniamy jeśli płatnicy ubezpieczenia zdrowotnego są inni (bądź jest "
                                                 "ich więcej) niż płatnik określony dla ubezpieczenia społecznego."),
                                  page);
    payersText->setWordWrap(true);
    v->addWidget(payersText);
    frPlatnicy = addList(page, "PlatnicyGrid", 68,
                         QStringLiteral("select p.ID, p.ID_UDZIALOWCA, case when p.ID_FIRMY = 0 then 'Samodzielne "
                                        "rozliczanie ' else f.NAZWA end as NAZWA, p.KROTNOSC_ZDROWOTNEGO, "
                                        "p.TYTUL_UBEZPIECZENIA_KOD from KP_PLATNIK_ZDROWOTNEGO p left outer join FIRMA "
                                        "f on f.ID_FIRMY = p.ID_FIRMY"),
                         QStringLiteral("p.ID"), QStringLiteral("NAZWA"));
    frPlatnicy->DBGrid->AddCol(QStringLiteral("NAZWA"), QStringLiteral("Nazwa firmy"), 250);
    frPlatnicy->DBGrid->AddCol(QStringLiteral("KROTNOSC_ZDROWOTNEGO"), QStringLiteral("Krotność"), 70,
                               dormo::db::ColumnKind::Number);
    frPlatnicy->DBGrid->SetColumnFormat(QStringLiteral("KROTNOSC_ZDROWOTNEGO"), QStringLiteral("#,##0"));
    frPlatnicy->DBGrid->AddCol(QStringLiteral("TYTUL_UBEZPIECZENIA_KOD"), QStringLiteral("Kod tytułu ubezpieczenia"),
                               150);
    EnableWithRows(frPlatnicy->DBGrid, {frPlatnicy->BUpdate, frPlatnicy->BDel});
    // Payers tick "more payers"; the last one gone clears it, and its section goes.
    connect(frPlatnicy->DBGrid, &TWFDBGrid::HaveRows, this, [this] {
        if (!m_coworker && !COWiecejPlatnikowUbezpieczenia->isChecked())
            COWiecejPlatnikowUbezpieczenia->setChecked(true);
    });
    connect(frPlatnicy->DBGrid, &TWFDBGrid::DontHaveRows, this, [this] {
        if (!m_coworker && COWiecejPlatnikowUbezpieczenia->isChecked())
            COWiecejPlatnikowUbezpieczenia->setChecked(false);
    });
    for (QPushButton* button : {frPlatnicy->BInsert, frPlatnicy->BUpdate})
        connect(button, &QPushButton::pressed, this, [this] {
            ListaParametrow.AddParametr(QStringLiteral("NazwaPlatnika"), LName->text());
            ListaParametrow.AddParametr(QStringLiteral("IDUdzialowca"), GetObjectID());
        });
    // A co-worker's benefits and breaks, written on the card's command.
    page = addPage(QStringLiteral("Świa&dczenia"));
    new QVBoxLayout(page);
    frSwiadczenia = addList(page, "SwiadczeniaGrid", TFSwiadczenieUdzialowca::Kind, BenefitListSql, QStringLiteral("ID"),
                            QStringLiteral("OKRES_OD"));
    AddBenefitColumns(frSwiadczenia->DBGrid);
    EnableWithRows(frSwiadczenia->DBGrid, {frSwiadczenia->BUpdate, frSwiadczenia->BDel});
    for (QPushButton* button : {frSwiadczenia->BInsert, frSwiadczenia->BUpdate, frSwiadczenia->BDel})
        connect(button, &QPushButton::pressed, this, [this, button] {
            BrowserMode = GetObjectID();
            if (button == frSwiadczenia->BDel)
                return;
            ListaParametrow.AddParametr(QStringLiteral("NaglowekFormatki"), QStringLiteral("Współpracownik: "));
            ListaParametrow.AddParametr(QStringLiteral("Udzialowiec"), LName->text());
            ListaParametrow.AddParametr(QStringLiteral("CzyWywolaneZFormatki"), 1);
        });
    // The partner's own contribution bases, written on the card's command.
    page = addPage(QStringLiteral("&Podstawy ZUS"));
    new QVBoxLayout(page);
    frPodstawyZUS = addList(page, "PodstawyZUSGrid", TFPodstawaZUSUdzialowca::Kind, ZusBaseListSql, QStringLiteral("ID"),
                            QStringLiteral("DATA_OD desc"));
    AddZusBaseColumns(frPodstawyZUS->DBGrid, true);
    EnableWithRows(frPodstawyZUS->DBGrid, {frPodstawyZUS->BUpdate, frPodstawyZUS->BDel});
    for (QPushButton* button : {frPodstawyZUS->BInsert, frPodstawyZUS->BUpdate, frPodstawyZUS->BDel})
        connect(button, &QPushButton::pressed, this, [this, button] {
            BrowserMode = GetObjectID();
            if (button == frPodstawyZUS->BDel)
                return;
            ListaParametrow.AddParametr(QStringLiteral("NaglowekFormatki"), QStringLiteral("Współpracownik: "));
            ListaParametrow.AddParametr(QStringLiteral("Udzialowiec"), LName->text());
        });
    // Mały ZUS Plus: the periods and the yearly figures, written on the card's command.
    page = addPage(QStringLiteral("&Mały ZUS Plus"));
    v = new QVBoxLayout(page);
    v->addWidget(new QLabel(QStringLiteral("Mały ZUS Plus"), page));
    const auto mzuspGroup = [this, page, v](const QString& title, const char* name, int kind, const QString& source,
                                            const QString& order) {
        auto* group = new QGroupBox(title, page);
        new QVBoxLayout(group);
        v->addWidget(group);
        TFrBrowser* list = addList(group, name, kind, source, QStringLiteral("ID"), order);
        EnableWithRows(list->DBGrid, {list->BUpdate, list->BDel});
        for (QPushButton* button : {list->BInsert, list->BUpdate, list->BDel})
            connect(button, &QPushButton::pressed, this, [this] { BrowserMode = GetObjectID(); });
        return list;
    };
    frMZUSPOkresy = mzuspGroup(QStringLiteral("Okresy obowiązywania (w tym Mały ZUS) "), "frMZUSPOkresy",
                               TFMalyZUSPOkresy::Kind, MalyZUSPOkresySql, QStringLiteral("DATA_OD desc"));
    frMZUSPOkresy->DBGrid->setObjectName(QStringLiteral("dbgMZUSPOkresy"));
    AddMalyZUSPOkresyColumns(frMZUSPOkresy->DBGrid);
    frMZUSPDaneRoczne = mzuspGroup(QStringLiteral(" Dane roczne "), "frMZUSPDaneRoczne", TFMalyZUSPDaneRoczne::Kind,
                                   MalyZUSPDaneRoczneSql, QStringLiteral("ROK desc"));
    frMZUSPDaneRoczne->DBGrid->setObjectName(QStringLiteral("dbgMZUSPDaneRoczne"));
    AddMalyZUSPDaneRoczneColumns(frMZUSPDaneRoczne->DBGrid,
                                 [this]() -> TADOConnection* { return Connection() ? Connection() : DataM->EditConnection; });
    // E-deklaracje: the declarations prepared for the partner, their options and their signer.
    page = addPage(QStringLiteral("E - dek&laracje"));
    EDeklaracje = new TEDeklaracjeUdzialowca(page, [this] { return Connection(); });
    cbAutoryzacjaPrzychodem = EDeklaracje->cbAutoryzacjaPrzychodem;
    // Ulga na złe długi: the days from which art. 26i applies to the partner's sales and purchases.
    page = addPage(QStringLiteral("Ula na zł&e długi"));
    v = new QVBoxLayout(page);
    auto* reliefTitle =
        new QLabel(QStringLiteral("Okresy obowiązywania przepisów art 26i ustawy o PDOF dla zapisów sprzedaży i zakupu"), page);
    v->addWidget(reliefTitle);
    auto* reliefText = new QLabel(QStringLiteral("Lista zawiera okresy, w których udziałowiec podlega przepisom art. 26i "
                                                 "ustawy o PDOF dla dokumentów sprzedaży i zakupu. Zaznaczenie w kolumnie "
                                                 "oznacza, że przepisy stosuje się od dnia podanego w pierwszej kolumnie "
                                                 "wiersza."),
                                  page);
    reliefText->setWordWrap(true);
    v->addWidget(reliefText);
    frStatus26i = addList(page, "frStatus26i", TFStatus_26I::Kind,
                          QStringLiteral("select ID, ID_UDZIALOWCA, DataOd, Sprzedaz26i, Zakup26i from KP_26I_STATUS"),
                          QStringLiteral("ID"), QStringLiteral("DataOd"));
    frStatus26i->DBGrid->setObjectName(QStringLiteral("dbgUlgaNaZleDlugi"));
    frStatus26i->DBGrid->AddCol(QStringLiteral("DataOd"), QStringLiteral("Od dnia"), 90, dormo::db::ColumnKind::Date);
    frStatus26i->DBGrid->AddCol(QStringLiteral("Sprzedaz26i"), QStringLiteral("Sprzedaż"), 90,
                                dormo::db::ColumnKind::Boolean);
    frStatus26i->DBGrid->AddCol(QStringLiteral("Zakup26i"), QStringLiteral("Zakup"), 90, dormo::db::ColumnKind::Boolean);
    for (QPushButton* button : {frStatus26i->BInsert, frStatus26i->BUpdate})
        connect(button, &QPushButton::pressed, this, [this] { BrowserMode = GetObjectID(); });
    // The row of the first day is the partner's base entry: it may be edited, never deleted.
    frStatus26i->BDel->disconnect(frStatus26i);
    connect(frStatus26i->BDel, &QPushButton::clicked, this, [this] {
        RunHandler([this] {
            if (RowIsoDate(frStatus26i->DBGrid->CurrentValue(QStringLiteral("DataOd"))) == TFStatus_26I::PierwszyDzien) {
                MsgBoxAlert(TFStatus_26I::WpisBazowy);
                return;
            }
            BrowserMode = GetObjectID();
            frStatus26i->BDelClick();
        });
    });
    // Ulga prorodzinna: the partner's links to children and the marriage periods, written on the
    // card's command like the card's other lists.
    page = addPage(QStringLiteral("Ulga prorodzi&nna"));
    v = new QVBoxLayout(page);
    pcDzieci = named(new QTabWidget(page), "pcDzieci");
    v->addWidget(pcDzieci);
    tbDzieckoRodzic = named(new QWidget, "tbDzieckoRodzic");
    new QVBoxLayout(tbDzieckoRodzic);
    pcDzieci->addTab(tbDzieckoRodzic, QStringLiteral("Okresy, w których udziałowiec jest opiekunem dziecka "));
    frDzieci = addList(tbDzieckoRodzic, "frDzieci", TFDzieckoRodzic::Kind,
                       QStringLiteral("select DR.ID, upper(D.NAZWISKO) || ' ' || D.IMIE as PERSONALIA, DR.DataOd, "
                                      "DR.DataDo, DR.UdzialPodatnika, DR.ID_RODZICA from KP_DZIECI_RODZICE DR join "
                                      "KP_DZIECI D on DR.ID_DZIECKA = D.ID"),
                       QStringLiteral("ID"), QStringLiteral("DataOd"));
    frDzieci->DBGrid->setObjectName(QStringLiteral("dbgDzieci"));
    frDzieci->DBGrid->AddCol(QStringLiteral("PERSONALIA"), QStringLiteral("Nazwisko i imię"), 220);
    frDzieci->DBGrid->AddCol(QStringLiteral("DataOd"), QStringLiteral("Od dnia"), 90, dormo::db::ColumnKind::Date);
    frDzieci->DBGrid->AddCol(QStringLiteral("DataDo"), QStringLiteral("Do dnia"), 90, dormo::db::ColumnKind::Date);
    frDzieci->DBGrid->AddCol(QStringLiteral("UdzialPodatnika"), QStringLiteral("% odlicz."), 80,
                             dormo::db::ColumnKind::Number);
    frDzieci->DBGrid->SetColumnFormat(QStringLiteral("UdzialPodatnika"), QStringLiteral("#,##0.00%"));
    tbDzieckoMalzonek = named(new QWidget, "tbDzieckoMalzonek");
    new QVBoxLayout(tbDzieckoMalzonek);
    pcDzieci->addTab(tbDzieckoMalzonek, QStringLiteral("Okresy, w których udziałowiec pozostaje w zw. małż."));
    frMalzenstwo = addList(tbDzieckoMalzonek, "frMalzenstwo", TFDzieckoMalzonek::Kind,
                           QStringLiteral("select ID, IDUdzialowca, DataOd, DataDo from KP_DZIECKO_MALZONEK"),
                           QStringLiteral("ID"), QStringLiteral("DataOd"));
    frMalzenstwo->DBGrid->setObjectName(QStringLiteral("dbgMalzenstwo"));
    frMalzenstwo->DBGrid->AddCol(QStringLiteral("DataOd"), QStringLiteral("Od dnia"), 90, dormo::db::ColumnKind::Date);
    frMalzenstwo->DBGrid->AddCol(QStringLiteral("DataDo"), QStringLiteral("Do dnia"), 90, dormo::db::ColumnKind::Date);
    for (TFrBrowser* list : {frDzieci, frMalzenstwo})
        ShowOpenDates(list);
    for (QPushButton* button : {frDzieci->BInsert, frDzieci->BUpdate})
        connect(button, &QPushButton::pressed, this,
                [this] { ListaParametrow.AddParametr(QStringLiteral("IDRodzica"), GetObjectID()); });
    for (QPushButton* button : {frMalzenstwo->BInsert, frMalzenstwo->BUpdate})
        connect(button, &QPushButton::pressed, this,
                [this] { ListaParametrow.AddParametr(QStringLiteral("IDUdzialowca"), GetObjectID()); });
    // Okresy zwolnienia: the partner's periods of exemption from tax, through their view with the
    // kind's name.
    page = addPage(QStringLiteral("&Okresy zwolnienia"));
    v = new QVBoxLayout(page);
    v->addWidget(new QLabel(QStringLiteral("Okresy zwolnień z opodatkowania i innych"), page));
    frOkresZwolnienia = addList(page, "frOkresZwolnienia", TFPracownikOkresZwolnienia::KindPartner,
                                QStringLiteral("select ID, ID_UDZIALOWCA, IDRodzaju, NazwaRodzaju, OdDnia, DoDnia, "
                                               "DataWniosku, DataRezygnacji from KP_V_UDZIALOWIEC_OKRES_ZWOLNIENIA"),
                                QStringLiteral("ID"), QStringLiteral("OdDnia"));
    TFPracownikOkresZwolnienia::AddListColumns(frOkresZwolnienia->DBGrid);
    EnableWithRows(frOkresZwolnienia->DBGrid, {frOkresZwolnienia->BUpdate, frOkresZwolnienia->BDel});
    for (QPushButton* button : {frOkresZwolnienia->BInsert, frOkresZwolnienia->BUpdate, frOkresZwolnienia->BDel})
        connect(button, &QPushButton::pressed, this,
                [this] { ListaParametrow.AddParametr(QStringLiteral("IDNadrzednego"), GetObjectID()); });

    // Współmałżonek.
    page = addPage(QStringLiteral("&Współmałżonek"));
    f = new QFormLayout(page);
    EMNazwisko = FormLineEdit(page, "EMNazwisko", 30);
    EMImie = FormLineEdit(page, "EMImie", 20);
    EMDataUrodzenia = dateEdit(page, "EMDataUrodzenia");
    auto* spouseId = named(new QGroupBox(QStringLiteral(" Numer identyfikacyjny "), page), "rgMNrEwidencyjny");
    auto* sih = new QHBoxLayout(spouseId);
    rbMNip = named(new QRadioButton(QStringLiteral("NIP"), spouseId), "rbMNip");
    rbMPesel = named(new QRadioButton(QStringLiteral("PESEL"), spouseId), "rbMPesel");
    rbMNip->setChecked(true);
    sih->addWidget(rbMNip);
    sih->addWidget(rbMPesel);
    sih->addStretch();
    EMNIP = FormLineEdit(page, "EMNIP", 13);
    EMPesel = FormLineEdit(page, "EMPesel", 11);
    cbAdresUdzialowca =
        named(new QCheckBox(QStringLiteral("Adres identyczny z adresem udziałowca"), page), "cbAdresUdzialowca");
    EMKraj = FormLineEdit(page, "EMKraj", 60);
    EMKraj->setReadOnly(true);
    EMKrajKod = FormLineEdit(page, "EMKrajKod", 3);
    EMKrajKod->hide();
    BKraj = toolButton(page, "BKraj", QStringLiteral("..."));
    auto* country = new QHBoxLayout;
    country->addWidget(EMKraj, 1);
    country->addWidget(BKraj);
    EMWojewodztwo = named(new QComboBox(page), "EMWojewodztwo");
    EMWojewodztwo->setEditable(true);
    for (const char* name : kVoivodeships)
        EMWojewodztwo->addItem(QString::fromUtf8(name));
    EMWojewodztwo->setCurrentIndex(-1);
    EMPowiat = FormLineEdit(page, "EMPowiat", 45);
    EMGmina = FormLineEdit(page, "EMGmina", 50);
    EMUlica = FormLineEdit(page, "EMUlica", 50);
    EMNrDomu = FormLineEdit(page, "EMNrDomu", 10);
    EMNrLokalu = FormLineEdit(page, "EMNrLokalu", 10);
    EMMiejscowosc = FormLineEdit(page, "EMMiejscowosc", 45);
    EMKod = FormLineEdit(page, "EMKod", 10);
    EMPoczta = FormLineEdit(page, "EMPoczta", 45);
    cbRozliczajZeWspolmalzonkiem = named(new QCheckBox(QStringLiteral("Rozliczenie roczne wspólnie ze współmałżonkiem"),
                                                       page),
                                         "cbRozliczajZeWspolmalzonkiem");
    f->addRow(QStringLiteral("Nazwisko"), EMNazwisko);
    f->addRow(QStringLiteral("Imię"), EMImie);
    f->addRow(QStringLiteral("Data urodzenia"), EMDataUrodzenia);
    f->addRow(spouseId);
    f->addRow(QStringLiteral("NIP"), EMNIP);
    f->addRow(QStringLiteral("PESEL"), EMPesel);
    f->addRow(QString(), cbAdresUdzialowca);
    f->addRow(QStringLiteral("Kraj"), country);
    f->addRow(QStringLiteral("Województwo"), EMWojewodztwo);
    f->addRow(QStringLiteral("Powiat"), EMPowiat);
    f->addRow(QStringLiteral("Gmina"), EMGmina);
    f->addRow(QStringLiteral("Ulica"), EMUlica);
    f->addRow(QStringLiteral("Nr domu"), EMNrDomu);
    f->addRow(QStringLiteral("Nr lokalu"), EMNrLokalu);
    f->addRow(QStringLiteral("Miejscowość"), EMMiejscowosc);
    f->addRow(QStringLiteral("Kod pocztowy"), EMKod);
    f->addRow(QStringLiteral("Poczta"), EMPoczta);
    f->addRow(QString(), cbRozliczajZeWspolmalzonkiem);

    page = addPage(QStringLiteral("Współpra&cownicy"));
    v = new QVBoxLayout(page);
    auto* coworkersText = new QLabel(QStringLiteral("Osoby współpracujące z udziałowcem (członkowie rodziny), jeśli "
                                                    "udziałowiec prowadzi działalność gospodarczą i rozlicza ZUS tych "
                                                    "osób."),
                                     page);
    coworkersText->setWordWrap(true);
    v->addWidget(coworkersText);
    frWspolpracownicy = addList(page, "dbgWspolpracownicy", 1,
                                QStringLiteral("select ID, NAZWISKO, IMIE_1, IMIE_2, ID_SZEFA from KP_UDZIALOWIEC"),
                                QStringLiteral("ID"), QStringLiteral("NAZWISKO, IMIE_1, IMIE_2"));
    frWspolpracownicy->DBGrid->AddCol(QStringLiteral("NAZWISKO"), QStringLiteral("Nazwisko"), 150);
    frWspolpracownicy->DBGrid->AddCol(QStringLiteral("IMIE_1"), QStringLiteral("Imię"), 100);
    frWspolpracownicy->DBGrid->AddCol(QStringLiteral("IMIE_2"), QStringLiteral("Drugie imię"), 100);
    EnableWithRows(frWspolpracownicy->DBGrid, {frWspolpracownicy->BUpdate, frWspolpracownicy->BDel});
    // Co-workers open their own cards on the card's command, so they go with a cancelled card.
    const auto coworkerButton = [this](QPushButton* button, const char* right, void (TFrBrowser::*run)(),
                                       bool opensCard) {
        button->disconnect(frWspolpracownicy);
        connect(button, &QPushButton::clicked, this, [this, right, run, opensCard] {
            RunHandler([this, right, run, opensCard] {
                CheckAccess(QString::fromLatin1(right), true, 0);
                if (opensCard) {
                    ListaParametrow.AddParametr(QStringLiteral("Wspolpracownik"), 1);
                    ListaParametrow.AddParametr(QStringLiteral("DataRejestracji"), dtDataRejestracji->date());
                    IDSzefa = GetObjectID();
                }
                struct Reset
                {
                    ~Reset() { TFUdzialowiec::IDSzefa = 0; }
                } reset;
                (frWspolpracownicy->*run)();
            });
        });
    };
    coworkerButton(frWspolpracownicy->BInsert, "KP.Ud.Edy.Wspolp.Dod", &TFrBrowser::BInsertClick, true);
    coworkerButton(frWspolpracownicy->BUpdate, "KP.Ud.Edy.Wspolp.Edy", &TFrBrowser::BUpdateClick, true);
    coworkerButton(frWspolpracownicy->BDel, "KP.Ud.Edy.Wspolp.Usu", &TFrBrowser::BDelClick, false);

    // Centrum Badawczo-Rozwojowe: the periods of the status; they may overlap and stay open.
    page = addPage(QStringLiteral("&Centrum Badawczo-Rozwojowe"));
    v = new QVBoxLayout(page);
    v->addWidget(new QLabel(QStringLiteral("Okresy posiadania przez podatnika statusu Centrum Badawczo-Rozwojowego"), page));
    auto* centreText = new QLabel(QStringLiteral("Lista zawiera przedziały czasu w których podatnik miał status Centrum "
                                                 "Badawczo-Rozwojowego."),
                                  page);
    centreText->setWordWrap(true);
    v->addWidget(centreText);
    frCentrumBR = addList(page, "frCentrumBR", TFCentrumBadawczoRozwojowe::Kind,
                          QStringLiteral("select ID, DATA_OD, DATA_DO, ID_UDZIALOWCA from KP_CENTRUM_BADAWCZO_ROZWOJOWE"),
                          QStringLiteral("ID"), QStringLiteral("DATA_OD"));
    frCentrumBR->DBGrid->setObjectName(QStringLiteral("dbgCentrumBR"));
    frCentrumBR->DBGrid->AddCol(QStringLiteral("DATA_OD"), QStringLiteral("Od Dnia"), 90, dormo::db::ColumnKind::Date);
    frCentrumBR->DBGrid->AddCol(QStringLiteral("DATA_DO"), QStringLiteral("Do Dnia"), 90, dormo::db::ColumnKind::Date);
    EnableWithRows(frCentrumBR->DBGrid, {frCentrumBR->BUpdate, frCentrumBR->BDel});
    for (QPushButton* button : {frCentrumBR->BInsert, frCentrumBR->BUpdate, frCentrumBR->BDel})
        connect(button, &QPushButton::pressed, this, [this] { BrowserMode = GetObjectID(); });

    // The page never shown: the income-tax switches of the row.
    page = addPage(QStringLiteral("Pusta"));
    v = new QVBoxLayout(page);
    BZasadyOgolne = named(new QRadioButton(QStringLiteral("Zasady ogólne"), page), "BZasadyOgolne");
    BPodatekZryczaltowany =
        named(new QRadioButton(QStringLiteral("Podatek Zryczałtowany"), page), "BPodatekZryczaltowany");
    auto* rules = new QButtonGroup(page);
    rules->addButton(BZasadyOgolne);
    rules->addButton(BPodatekZryczaltowany);
    BZasadyOgolne->setChecked(true);
    CStandardPIT5 = named(new QRadioButton(QStringLiteral("Stawki standardowe"), page), "CStandardPIT5");
    CBrakWolnejPIT5 = named(new QRadioButton(QStringLiteral("Bez kwoty wolnej od podatku"), page), "CBrakWolnejPIT5");
    CLiniowyPIT5 = named(new QRadioButton(QStringLiteral("Podatek liniowy"), page), "CLiniowyPIT5");
    auto* rates = new QButtonGroup(page);
    for (QRadioButton* b : {CStandardPIT5, CBrakWolnejPIT5, CLiniowyPIT5}) {
        rates->addButton(b);
        v->addWidget(b);
    }
    CStandardPIT5->setChecked(true);
    cbZaliczkiKwartalne =
        named(new QCheckBox(QStringLiteral("Zaliczki kwartalne"), page), "cbZaliczkiKwartalne");
    v->addWidget(BZasadyOgolne);
    v->addWidget(BPodatekZryczaltowany);
    v->addWidget(cbZaliczkiKwartalne);
}

bool TFUdzialowiec::SekcjaWidoczna(QChar letter) const
{
    const QString key = QStringLiteral("<u>") + letter + QStringLiteral("</u>");
    for (QTreeWidgetItemIterator it(ftDrzewoOpcji); *it; ++it)
        if ((*it)->text(0).contains(key))
            return !(*it)->isHidden();
    return false;
}

void TFUdzialowiec::OtworzSekcje(QChar letter)
{
    const QString key = QStringLiteral("<u>") + letter + QStringLiteral("</u>");
    for (QTreeWidgetItemIterator it(ftDrzewoOpcji); *it; ++it) {
        if ((*it)->text(0).contains(key)) {
            ftDrzewoOpcji->clearSelection();
            ftDrzewoOpcji->setCurrentItem(*it);
            (*it)->setSelected(true);
            SyncNavigationTreeWithPages(ftDrzewoOpcji, PageControl, ftDrzewoOpcji);
            return;
        }
    }
    // A section without a node (the exemption periods) opens by its page.
    if (QWidget* page = Pages.value(letter))
        PageControl->setCurrentWidget(page);
}

void TFUdzialowiec::refuse(QChar section, QWidget* focus, const QString& text)
{
    if (!section.isNull())
        OtworzSekcje(section);
    throw EQuenta(focus, nullptr, text);
}

void TFUdzialowiec::applySectionVisibility()
{
    const auto show = [this](QChar letter, bool visible) {
        SetNavigationSectionVisible(letter, ftDrzewoOpcji, PageControl, visible);
    };
    for (QChar letter : {u'r', u'W', u'a', u'b', u'S', u'i', u'c', u'C', u'g'})
        show(letter, !m_coworker);
    show(u'd', m_coworker && CRozliczajZUS->isChecked());
    show(u'P', m_coworker && CRozliczajZUS->isChecked());
    show(u'Z', CRozliczajZUS->isChecked());
    show(u't', !m_coworker && COWiecejPlatnikowUbezpieczenia->isChecked());
    show(u'M', !m_coworker && CRozliczajZUS->isChecked() && cbPrzedsUprDoMalyZUSP->isChecked());
    show(u'l', !m_coworker && ProgramOptions::UzywajEDeklaracji != 0);
    show(u'O', !m_coworker);
}

QDate TFUdzialowiec::cardMonth() const
{
    return QDate(ERokAktualny->value(), EMiesiacAktualny->currentIndex() + 1, 1);
}

void TFUdzialowiec::PrepareForm(bool /*prepare*/)
{
    m_loading = true;
    m_historyLoaded = false;
    m_taxAccount = 0;
    m_linkedCompany = 0;
    m_defaultAccount = 0;
    // A co-worker's card lost what belongs to a partner alone when it was built. The card opens on
    // the personal data, with the identity fields empty until the row or the defaults fill them.
    OtworzSekcje(u'o');
    ENazwisko->setFocus();
    for (QLineEdit* edit :
         {ENazwisko, EImie1, EImie2, EImieOjca, EImieMatki, EMiejsceUrodzenia, EPesel, EDowod, EPaszport, ENip})
        edit->clear();
    {
        const QSignalBlocker block(EDataUrodzenia);
        EDataUrodzenia->setDate(QDate(1980, 1, 1));
    }
    // The title names the action and whose card it is.
    const bool add = Mode == 1;
    setWindowTitle(add ? (m_coworker ? QStringLiteral("Dodawanie nowej osoby współpracującej")
                                     : QStringLiteral("Dodawanie nowego udziałowca"))
                       : (m_coworker ? QStringLiteral("Edycja danych osoby współpracującej")
                                     : QStringLiteral("Edycja danych udziałowca")));
    // Quarterly advances are offered from 2007 on.
    cbZaliczkiKwartalne->setVisible(MiesiacAktualny.Rok > 2006);
    if (add) {
        // A new card: a new id, the defaults, and the card's month set to today.
        m_peselCaret = true;
        SetObjectID(DataM->NextMaxID(Kind) + 1);
        // The row is made at once on the card's connection, inside the opener's transaction, so
        // the addresses, accounts and taxation rows added before the save have their partner;
        // the save then fills it in and a cancelled card takes it away.
        Connection()->Exec(QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1, ID_SZEFA) values (:id, "
                                          "'', '', :szef)"),
                           {{QStringLiteral("id"), GetObjectID()}, {QStringLiteral("szef"), m_coworker ? IDSzefa : 0}});
        InsertCommand->SetCommandText(UpdateSql());
        {
            const QSignalBlocker pesel(EPesel);
            const QSignalBlocker born(EDataUrodzenia);
            const QSignalBlocker spousePesel(EMPesel);
            const QSignalBlocker spouseBorn(EMDataUrodzenia);
            LoadBindings(nullptr);
        }
        RKoszty->setChecked(true);
        const QDate today = QDate::currentDate();
        ERokAktualny->setValue(today.year());
        EMiesiacAktualny->setCurrentIndex(today.month() - 1);
        dtDataRejestracji->setDate(today);
        dtDataAktualizacjiNIP->setDate(today);
        cbDzialZakonczona->setChecked(false);
        dtDataWykreslenia->hide();
        pnAkceptacja->hide();
        cbAkceptacjaHistorii->setChecked(true);
        EKrotnosc->SetValue(1);
        ERodzaj_Dokumentu->setCurrentIndex(-1);
        {
            const QSignalBlocker block(EDataUrodzenia);
            EDataUrodzenia->setDate(QDate(1980, 1, 1));
        }
    } else if (RowData) {
        // An existing card: the stored row, with the fields the bindings do not cover.
        TADODataSet* row = RowData;
        SetObjectID(row->FieldByName(QStringLiteral("ID"))->AsInteger());
        {
            // The PESEL and the birth date are loaded as stored, not coupled.
            const QSignalBlocker pesel(EPesel);
            const QSignalBlocker born(EDataUrodzenia);
            const QSignalBlocker spousePesel(EMPesel);
            const QSignalBlocker spouseBorn(EMDataUrodzenia);
            LoadBindings(row);
        }
        m_linkedCompany = row->FieldByName(QStringLiteral("ID_FIRMY_POWIAZANEJ"))->AsInteger();
        m_defaultAccount = row->FieldByName(QStringLiteral("ID_Konta_Domyslnego"))->AsInteger();
        const QDate current = rowDate(row, "Miesiac_Aktualny");
        const QDate shown = current.isValid() ? current : QDate::currentDate();
        ERokAktualny->setValue(shown.year());
        EMiesiacAktualny->setCurrentIndex(shown.month() - 1);
        (row->FieldByName(QStringLiteral("Roznica_Remanentow"))->AsInteger() == 1 ? RPrzychody : RKoszty)
            ->setChecked(true);
        (row->FieldByName(QStringLiteral("Sposob_Rozliczania_Podatku"))->AsInteger() == 2 ? BPodatekZryczaltowany
                                                                                           : BZasadyOgolne)
            ->setChecked(true);
        (row->FieldByName(QStringLiteral("SPOSOB_ROZLICZANIA_ZUS"))->AsInteger() == 2 ? BRozliczajUdzialowcaZFirma
                                                                                       : BRozliczajTylkoUdzialowca)
            ->setChecked(true);
        TField* plec = row->FieldByName(QStringLiteral("PLEC"));
        (plec->IsNull() || plec->AsInteger() == 1 ? BMezczyzna : BKobieta)->setChecked(true);
        (row->FieldByName(QStringLiteral("TYP_EWIDENCJI"))->AsInteger() == 1 ? rbPesel : rbNip)->setChecked(true);
        (row->FieldByName(QStringLiteral("MTYP_EWIDENCJI"))->AsInteger() == 1 ? rbMPesel : rbMNip)->setChecked(true);
        if (QAbstractButton* document = GTypDokumentuDoNIP->button(
                row->FieldByName(QStringLiteral("Typ_dokumentu_do_NIP"))->AsInteger()))
            document->setChecked(true);
        const QDate struck = rowDate(row, "DATA_WYKRESLENIA");
        cbDzialZakonczona->setChecked(struck.isValid());
        dtDataWykreslenia->setVisible(struck.isValid());
        if (struck.isValid())
            dtDataWykreslenia->setDate(struck);
        cbAutoryzacjaPrzychodem->setChecked(row->FieldByName(QStringLiteral("AutoryzacjaPrzychodem"))->AsInteger() == 1);
        const QDate sick = rowDate(row, "Chorobowe_OdDnia");
        dtChorobowe_OdDnia->setDate(sick.isValid() ? sick : QDate::currentDate());
        pnAkceptacja->setVisible(row->FieldByName(QStringLiteral("HISTORIA"))->AsInteger() == 0);
    }
    EFirmaPowiazana->setText(companyName(m_linkedCompany));
    // A co-worker card has no e-declarations.
    if (!m_coworker)
        EDeklaracje->Wczytaj(add, GetObjectID());
    setUpLists();
    // The ZUS controls follow the "settle ZUS" box; the linked company is chosen only among several.
    enableZusControls(CRozliczajZUS->isChecked(),
                      !m_coworker && CRozliczajZUS->isChecked() ? int(qualifyingCompanies().size()) : 0);
    // One of the PIT-5 options is always chosen: the standard one when none is.
    if (!CBrakWolnejPIT5->isChecked() && !CLiniowyPIT5->isChecked())
        CStandardPIT5->setChecked(true);
    applySectionVisibility();
    // The strike-off and the sickness-insurance date show with their boxes.
    connect(cbDzialZakonczona, &QCheckBox::clicked, this, &TFUdzialowiec::cbDzialZakonczonaClick,
            Qt::UniqueConnection);
    showTaxAccount();
    CzynnyPodatnikIkona->SetNumber(ENip->text());
    dtChorobowe_OdDnia->setVisible(COChorobowe->isChecked());
    cbAdresUdzialowcaClick();
    // A co-worker's registration date may come from the opener.
    if (m_coworker) {
        const QVariant registered = GetParameter(QStringLiteral("DataRejestracji"));
        if (registered.isValid())
            dtDataRejestracji->setDate(registered.toDate());
    }
    ENazwiskoChange();
    m_loading = false;
}

void TFUdzialowiec::reduceToCoworker()
{
    for (const auto& [form, row] : m_partnerRows) {
        if (auto* widget = qobject_cast<QWidget*>(row))
            form->setRowVisible(widget, false);
        else
            form->setRowVisible(static_cast<QLayout*>(row), false);
    }
    auto* insurance = findChild<QGroupBox*>(QStringLiteral("gbUbezpieczenia"));
    const QFormLayout::TakeRowResult taken = m_zusForm->takeRow(insurance);
    // The layout items go; the group itself is put back as the first row.
    delete taken.labelItem;
    delete taken.fieldItem;
    m_zusForm->insertRow(0, insurance);
}

void TFUdzialowiec::setUpLists()
{
    const int id = GetObjectID();
    // Child rows are written on the card's command, inside its transaction, and read back on its
    // connection.
    for (TFrBrowser* list :
         {frAdresy, frHistoria, frUdzialy, frWspolpracownicy, frDzieci, frMalzenstwo, frPlatnicy, frSwiadczenia,
          frCentrumBR, frStatus26i, frOkresZwolnienia, frPodstawyZUS, frMZUSPOkresy, frMZUSPDaneRoczne}) {
        list->Command = TargetCommand;
        list->TransactionFlag = false;
        if (Connection())
            list->BrowseDataSet->SetConnection(Connection());
        list->BrowseDataSet->SetParam(QStringLiteral("udzialowiec"), id);
    }
    frAdresy->BrowseDataSet->SqlMainFilter = QStringLiteral("ID_Udzialowca = :udzialowiec");
    frHistoria->BrowseDataSet->SqlMainFilter = QStringLiteral("IDUdzialowca = :udzialowiec");
    frUdzialy->BrowseDataSet->SqlMainFilter = QStringLiteral("U.ID_UDZIALOWCA = :udzialowiec");
    frWspolpracownicy->BrowseDataSet->SqlMainFilter = QStringLiteral("ID_SZEFA = :udzialowiec");
    frDzieci->BrowseDataSet->SqlMainFilter = QStringLiteral("DR.ID_RODZICA = :udzialowiec");
    frMalzenstwo->BrowseDataSet->SqlMainFilter = QStringLiteral("IDUdzialowca = :udzialowiec");
    frPlatnicy->BrowseDataSet->SqlMainFilter = QStringLiteral("p.ID_UDZIALOWCA = :udzialowiec");
    frSwiadczenia->BrowseDataSet->SqlMainFilter = QStringLiteral("ID_UDZIALOWCA = :udzialowiec");
    frCentrumBR->BrowseDataSet->SqlMainFilter = QStringLiteral("ID_UDZIALOWCA = :udzialowiec");
    frStatus26i->BrowseDataSet->SqlMainFilter = QStringLiteral("ID_UDZIALOWCA = :udzialowiec");
    frOkresZwolnienia->BrowseDataSet->SqlMainFilter = QStringLiteral("ID_UDZIALOWCA = :udzialowiec");
    frPodstawyZUS->BrowseDataSet->SqlMainFilter = QStringLiteral("ID_UDZIALOWCA = :udzialowiec");
    frMZUSPOkresy->BrowseDataSet->SqlMainFilter = QStringLiteral("ID_UDZIALOWCA = :udzialowiec");
    frMZUSPDaneRoczne->BrowseDataSet->SqlMainFilter = QStringLiteral("ID_UDZIALOWCA = :udzialowiec");
    for (TFrBrowser* list :
         {frAdresy, frHistoria, frUdzialy, frWspolpracownicy, frDzieci, frMalzenstwo, frPlatnicy, frSwiadczenia,
          frCentrumBR, frStatus26i, frOkresZwolnienia, frPodstawyZUS, frMZUSPOkresy, frMZUSPDaneRoczne})
        list->Refresh();
    frRachunki->Init(43, id, Mode == 2 ? m_defaultAccount : 0, TargetCommand, ENip->text(),
                     EImie1->text() + u' ' + ENazwisko->text());
}

void TFUdzialowiec::showTaxAccount()
{
    lbRachunek->setText(QStringLiteral("Rachunek firmy (Podatek dochodowy)"));
    if (m_taxAccount == 0) {
        ERachunek->setText(QStringLiteral("[Wybierz]"));
        return;
    }
    TADOConnection& connection = *Connection();
    if (m_taxAccount > 0) {
        ERachunek->setText(CzytelnyNumerRachunku(connection, m_taxAccount, QStringLiteral("F"), 0));
        return;
    }
    lbRachunek->setText(QStringLiteral("Firma do zapłaty podatku dochodowego"));
    ERachunek->setText(connection.Scalar(QStringLiteral("select NAZWA from FIRMA where ID_FIRMY = :id"),
                                         {{QStringLiteral("id"), -m_taxAccount}})
                           .toString());
}

void TFUdzialowiec::ENazwiskoChange()
{
    LName->setText(ENazwisko->text() + u' ' + EImie1->text());
    frRachunki->NazwaPodmiotu = EImie1->text() + u' ' + ENazwisko->text();
}

void TFUdzialowiec::EPeselChange()
{
    dateFromPesel(EPesel, EDataUrodzenia);
}

void TFUdzialowiec::EDataUrodzeniaChange()
{
    peselFromDate(EDataUrodzenia, EPesel);
}

void TFUdzialowiec::EMPeselChange()
{
    dateFromPesel(EMPesel, EMDataUrodzenia);
}

void TFUdzialowiec::EMDataUrodzeniaChange()
{
    peselFromDate(EMDataUrodzenia, EMPesel);
}

void TFUdzialowiec::ENipChange()
{
    // The NIP reaches the row with the save, not while it is typed.
    CzynnyPodatnikIkona->SetNumber(ENip->text());
    frRachunki->IDPodmiotu.SetID(ENip->text());
}

void TFUdzialowiec::EDowodChange()
{
    if (!EDowod->text().isEmpty() && EObywatelstwo->text().isEmpty())
        EObywatelstwo->setText(QStringLiteral("polskie"));
}

QStringList TFUdzialowiec::countryNames(const QStringList& symbols) const
{
    QStringList placeholders;
    QVariantMap values;
    for (int i = 0; i < symbols.size(); ++i) {
        const QString name = QStringLiteral("s%1").arg(i);
        placeholders << u':' + name;
        values.insert(name, symbols.at(i));
    }
    QStringList names;
    if (symbols.isEmpty())
        return names;
    const auto rows = Connection()->Query(QStringLiteral("select SYM_KRAJU, NAZWA from KRAJE where SYM_KRAJU in (") +
                                              placeholders.join(u',') + u')',
                                          values);
    QMap<QString, QString> bySymbol;
    for (; rows && !rows->AtEnd(); rows->Next())
        bySymbol.insert(rows->Value(0).toString().trimmed(), rows->Value(1).toString());
    for (const QString& symbol : symbols)
        if (bySymbol.contains(symbol))
            names << bySymbol.value(symbol);
    return names;
}

void TFUdzialowiec::btnObywatelstwoClick()
{
    ListaParametrow.AddParametr(QStringLiteral("Kontekst"), QStringLiteral("Obywatelstwo"));
    QStringList marked;
    const QString chosen = DataM->SelectFromBrowser(39, QStringLiteral("0"), TargetCommand, false, 0, &marked);
    if (chosen == u"0")
        return;
    EObywatelstwo->clear();
    EKodObywatelstwa->clear();
    const QStringList symbols = marked.isEmpty() ? QStringList{chosen} : marked;
    EKodObywatelstwa->setText(symbols.join(u','));
    EObywatelstwo->setText(countryNames(symbols).join(u','));
}

void TFUdzialowiec::WFFolderBtn4Click()
{
    EObywatelstwo->clear();
    EKodObywatelstwa->clear();
}

void TFUdzialowiec::BKrajClick()
{
    const QString chosen = DataM->SelectFromBrowser(39, EMKrajKod->text(), TargetCommand);
    if (chosen == u"0")
        return;
    EMKrajKod->setText(chosen);
    const QStringList names = countryNames({chosen});
    if (!names.isEmpty())
        EMKraj->setText(names.first());
}

void TFUdzialowiec::cbDzialZakonczonaClick()
{
    if (cbDzialZakonczona->isChecked())
        dtDataWykreslenia->setDate(QDate::currentDate());
    dtDataWykreslenia->setVisible(cbDzialZakonczona->isChecked());
}

void TFUdzialowiec::cbAdresUdzialowcaClick()
{
    const bool own = !cbAdresUdzialowca->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{EMKraj, EMWojewodztwo, EMPowiat, EMGmina, EMUlica, EMNrDomu,
                                                      EMNrLokalu, EMMiejscowosc, EMKod, EMPoczta})
        w->setEnabled(own);
}

QList<int> TFUdzialowiec::qualifyingCompanies(int company) const
{
    // The stock-taking dates are ISO texts, with or without a time: "before the next day" holds
    // the whole first day of the month.
    const QDate first = cardMonth();
    const auto rows = Connection()->Query(
        QStringLiteral("select R.ID_FIRMY from KP_REMANENT R join KP_UDZIALY U on U.ID_REMANENTU = R.ID "
                       "where R.DATA = (select max(R2.DATA) from KP_REMANENT R2 where R2.ID_FIRMY = R.ID_FIRMY "
                       "and R2.DATA < :nastepny) and U.ID_UDZIALOWCA = :udzialowiec and U.PROCENT > 0 "
                       "and (:firma = 0 or R.ID_FIRMY = :firma) order by R.ID_FIRMY"),
        {{QStringLiteral("nastepny"), first.addDays(1).toString(Qt::ISODate)},
         {QStringLiteral("udzialowiec"), GetObjectID()},
         {QStringLiteral("firma"), company}});
    QList<int> companies;
    for (; !rows->AtEnd(); rows->Next())
        if (!companies.contains(rows->Value(0).toInt()))
            companies << rows->Value(0).toInt();
    return companies;
}

int TFUdzialowiec::IloscFirmDoPowiazania(int company) const
{
    return CRozliczajZUS->isChecked() ? int(qualifyingCompanies(company).size()) : 1;
}

QString TFUdzialowiec::companyName(int company) const
{
    if (company <= 0)
        return QString();
    return Connection()
        ->Scalar(QStringLiteral("select NAZWA from FIRMA where ID_FIRMY = :id"), {{QStringLiteral("id"), company}})
        .toString();
}

void TFUdzialowiec::UstalJedynaFirme()
{
    const QList<int> companies = qualifyingCompanies();
    m_linkedCompany = companies.isEmpty() ? 0 : companies.first();
}

void TFUdzialowiec::WybierzFirmePowiazana()
{
    // The companies list offers exactly the companies that qualify in the card's month.
    WybraneFirmy = qualifyingCompanies();
    ListaParametrow.AddParametr(QStringLiteral("Kontekst"), QStringLiteral("Udzialowiec"));
    int company = 0;
    try {
        company = DataM->SelectFromBrowser(3, QString::number(m_linkedCompany), TargetCommand).toInt();
    } catch (...) {
        WybraneFirmy.clear();
        throw;
    }
    WybraneFirmy.clear();
    if (company > 0) {
        m_linkedCompany = company;
        EFirmaPowiazana->setText(companyName(company));
    } else if (m_linkedCompany == 0) {
        CRozliczajZUS->setChecked(false);
        rozliczajZUS(false);
    }
}

void TFUdzialowiec::BFirmaPowiazanaClick()
{
    WybierzFirmePowiazana();
}

void TFUdzialowiec::enableZusControls(bool settled, int companies)
{
    // The insurances, the payer data and, on a partner's card, how and through whom ZUS is
    // settled follow the switch.
    for (QWidget* w : findChildren<QGroupBox*>(QStringLiteral("gbUbezpieczenia")))
        w->setEnabled(settled);
    for (QWidget* w : std::initializer_list<QWidget*>{ETytulUbezpieczenia, CBrakFP, ERodzaj_Dokumentu,
                                                      ENazwa_Skrocona, ERegon})
        w->setEnabled(settled);
    const bool partner = !m_coworker;
    for (QWidget* w : findChildren<QGroupBox*>(QStringLiteral("gbSposobZUS")))
        w->setEnabled(settled && partner);
    for (QWidget* w : std::initializer_list<QWidget*>{EFirmaPowiazana, EKrotnosc, COWiecejPlatnikowUbezpieczenia,
                                                      BBKDUPath})
        w->setEnabled(settled && partner);
    BFirmaPowiazana->setEnabled(settled && partner && companies > 1);
}

void TFUdzialowiec::COWiecejPlatnikowUbezpieczeniaClick()
{
    // A partner with payers keeps the box: the payers go first.
    if (!COWiecejPlatnikowUbezpieczenia->isChecked() &&
        !Connection()
             ->Scalar(QStringLiteral("select 1 from KP_PLATNIK_ZDROWOTNEGO where ID_UDZIALOWCA = :id"),
                      {{QStringLiteral("id"), GetObjectID()}})
             .isNull())
        COWiecejPlatnikowUbezpieczenia->setChecked(true);
}

void TFUdzialowiec::CRozliczajZUSClick()
{
    rozliczajZUS(true);
}

void TFUdzialowiec::rozliczajZUS(bool byClick)
{
    const bool settled = CRozliczajZUS->isChecked();
    applySectionVisibility();
    int companies = 0;
    if (m_coworker) {
        if (settled && ETytulUbezpieczenia->KodEdit->text().trimmed().isEmpty())
            ETytulUbezpieczenia->KodEdit->setText(QStringLiteral("051100"));
    } else {
        if (settled && ETytulUbezpieczenia->KodEdit->text().trimmed().isEmpty()) {
            ETytulUbezpieczenia->KodEdit->setText(QStringLiteral("051000"));
            if (EKrotnosc->Value() == 0)
                EKrotnosc->SetValue(1);
        }
        if (settled) {
            const QList<int> qualifying = qualifyingCompanies();
            companies = int(qualifying.size());
            if (companies == 0) {
                MsgBoxAlert(QStringLiteral("Brak firm powiązanych z tym udziałowcem! Składka ZUS nie będzie naliczana!"));
                CRozliczajZUS->setChecked(false);
                EFirmaPowiazana->clear();
                m_linkedCompany = 0;
            } else if (companies == 1) {
                const QString old = EFirmaPowiazana->text();
                UstalJedynaFirme();
                const QString name = companyName(m_linkedCompany);
                if (!old.isEmpty() && old != name)
                    MsgBoxAlert(QStringLiteral("Firma ") + old +
                                QStringLiteral(" nie może zostać powiązana dla aktualnego miesiąca z tym udziałowcem i "
                                               "zostanie zastąpiona firmą ") +
                                name);
                EFirmaPowiazana->setText(name);
            } else {
                WybierzFirmePowiazana();
            }
        }
    }
    enableZusControls(CRozliczajZUS->isChecked(), companies);
    if (byClick && CRozliczajZUS->isChecked() && !COEmerytalne->isChecked() && !CORentowe->isChecked() &&
        !COChorobowe->isChecked() && !COWypadkowe->isChecked() && !COZdrowotne->isChecked())
        for (QCheckBox* box : {COEmerytalne, CORentowe, COChorobowe, COWypadkowe, COZdrowotne})
            box->setChecked(true);
}

void TFUdzialowiec::COChorobowaClick()
{
    dtChorobowe_OdDnia->setVisible(COChorobowe->isChecked());
}

void TFUdzialowiec::BBKDUPathClick()
{
    const QString chosen = UiService::Current().FolderName(
        QStringLiteral("Uwaga:ścieżka dostępu nie może być podana jako wskazanie do dysku zmapowanego!"), EKDUPath->text());
    if (!chosen.isEmpty())
        EKDUPath->setText(chosen);
}

void TFUdzialowiec::BRachunekClick()
{
    TADOConnection& connection = *Connection();
    // The companies in which the partner holds shares in the card's month.
    const auto companies = dormo::database::KP_DzialalnosciPobierz(connection, GetObjectID(), TDateTime(cardMonth()),
                                                                    false);
    if (companies.empty()) {
        MsgBoxAlert(QStringLiteral("Ten udziałowiec nie posiada udziałów w żadnej firmie!"));
        return;
    }
    // The companies travel as a list of ids, which the chooser binds.
    QVariantList ids;
    for (const auto& company : companies)
        ids << company.id;
    // The account chooser shows the accounts of those companies, for a PIT payment to the partner.
    ListaParametrow.AddParametr(QStringLiteral("Rachunek.ContextType"), 41);
    ListaParametrow.AddParametr(QStringLiteral("Rachunek.ContextID"), 0);
    ListaParametrow.AddParametr(QStringLiteral("Rachunek.ContextIDs"), ids);
    ListaParametrow.AddParametr(QStringLiteral("Rachunek.IDPodmiotu"),
                                rbNip->isChecked() ? ENip->text() : rbPesel->isChecked() ? EPesel->text() : QString());
    ListaParametrow.AddParametr(QStringLiteral("Rachunek.NazwaPodmiotu"), ENazwisko->text() + u' ' + EImie1->text());
    ListaParametrow.AddParametr(QStringLiteral("Rachunek.NaDzien"), QDate(1899, 12, 30));
    ListaParametrow.AddParametr(QStringLiteral("Rachunek.FiltrMikrorachunkow"), 2);
    ListaParametrow.AddParametr(QStringLiteral("Rachunek.DlaPITu"), true);
    const int account =
        DataM->SelectFromBrowser(41, QString::number(std::max(m_taxAccount, 0)), TargetCommand).toInt();
    // A chosen account is kept; without one, cash payments may go through one of the companies.
    if (account >= 1) {
        m_taxAccount = account;
        showTaxAccount();
        return;
    }
    const auto takeCompany = [this](int company) {
        m_taxAccount = -company;
        showTaxAccount();
    };
    // With a single company only a yes or no is asked.
    if (companies.size() == 1) {
        if (MsgBoxYesNo(QStringLiteral("Nie wskazano żadnego rachunku do przelewów.\nCzy dla wpłat gotówkowych przyjąć "
                                       "firmę, w której udziałowiec posiada udziały?")))
            takeCompany(companies.front().id);
        return;
    }
    // With several, the companies list offers exactly the partner's companies.
    if (!MsgBoxYesNo(QStringLiteral("Nie wskazano żadnego rachunku do przelewów.\nCzy dla wpłat gotówkowych chcesz "
                                    "wybrać firmę, w której udziałowiec posiada udziały?")))
        return;
    QList<int> only;
    for (const auto& company : companies)
        only << company.id;
    WybraneFirmy = only;
    int company = 0;
    try {
        company = DataM->SelectFromBrowser(3, QStringLiteral("0"), TargetCommand).toInt();
    } catch (...) {
        WybraneFirmy.clear();
        throw;
    }
    WybraneFirmy.clear();
    if (company > 0)
        takeCompany(company);
}

void TFUdzialowiec::WFFolderBtn1Click()
{
    m_taxAccount = 0;
    showTaxAccount();
}

void TFUdzialowiec::BOKClick()
{
    TADOConnection& connection = *Connection();
    const int year = ERokAktualny->value();
    try {
        // A read that fails stops the save with its error (it is not taken as "no row").
        if (!m_coworker &&
            connection
                .Scalar(QStringLiteral("select ID from KP_HISTORIA_UDZIALOWCA where IDUdzialowca = :id and Rok <= :rok "
                                       "order by Rok desc limit 1"),
                        {{QStringLiteral("id"), GetObjectID()}, {QStringLiteral("rok"), year}})
                .isNull())
            refuse(u'S', nullptr,
                   QStringLiteral("Nie określono sposobu opodatkowania dla roku ") + QString::number(year) + u'!');
        // The identifier chosen for the records must be given and valid.
        if (rbNip->isChecked()) {
            if (ENip->text().trimmed().isEmpty())
                refuse(u'o', ENip, QStringLiteral("Proszę wpisać numer NIP"));
            if (!TWalidator::NIP::IsValid(ENip->text()))
                refuse(u'o', ENip, QStringLiteral("Numer NIP jest nieprawidłowy"));
        }
        if (rbPesel->isChecked()) {
            if (EPesel->text().trimmed().isEmpty())
                refuse(u'o', EPesel, QStringLiteral("Proszę wpisać numer PESEL"));
            if (!TWalidator::PESEL::IsValid(EPesel->text()))
                refuse(u'o', EPesel, QStringLiteral("Numer PESEL jest nieprawidłowy"));
            const int sex = TWalidator::PESEL::GetSex(EPesel->text());
            if ((sex == 2 && !BKobieta->isChecked()) || (sex == 1 && !BMezczyzna->isChecked()))
                refuse(u'o', BMezczyzna, QStringLiteral("Płeć nie jest zgodna z numerem PESEL"));
            if (TWalidator::PESEL::GetBirthday(EPesel->text()) != EDataUrodzenia->date())
                refuse(u'o', EDataUrodzenia, QStringLiteral("Data urodzenia jest niezgodna z numerem PESEL"));
        }
        // A spouse who is named needs a valid identifier of the kind chosen for him.
        if (!EMNazwisko->text().trimmed().isEmpty() || !EMImie->text().trimmed().isEmpty()) {
            if (rbMNip->isChecked()) {
                if (EMNIP->text().trimmed().isEmpty())
                    refuse(u'W', EMNIP, QStringLiteral("Proszę wpisać numer NIP współmałżonka"));
                if (!TWalidator::NIP::IsValid(EMNIP->text()))
                    refuse(u'W', EMNIP, QStringLiteral("Numer NIP współmałżonka jest nieprawidłowy"));
            } else {
                if (EMPesel->text().trimmed().isEmpty())
                    refuse(u'W', EMPesel, QStringLiteral("Proszę wpisać numer PESEL współmałżonka"));
                if (!TWalidator::PESEL::IsValid(EMPesel->text()))
                    refuse(u'W', EMPesel, QStringLiteral("Numer PESEL współmałżonka jest nieprawidłowy"));
            }
        }
        if (ENazwisko->text().trimmed().isEmpty())
            refuse(u'o', ENazwisko, QStringLiteral("Proszę wpisać nazwisko"));
        if (EImie1->text().trimmed().isEmpty())
            refuse(u'o', EImie1, QStringLiteral("Proszę wpisać imię"));
        // A partner needs at least one address (the list's edit button is enabled only with rows).
        if (!m_coworker && !frAdresy->BUpdate->isEnabled())
            refuse(u'a', nullptr, QStringLiteral("Musisz zdefiniować adres udziałowca"));
        if (CRozliczajZUS->isChecked() && COZdrowotne->isChecked() && EKrotnosc->Value() < 1)
            refuse(u'Z', EKrotnosc, QStringLiteral("Krotność ubezpieczenia zdrowotnego musi wynosić przynajmniej 1"));
        // Settling ZUS for the partner alone excludes a payers' list on which he pays his own health
        // insurance.
        if (BRozliczajTylkoUdzialowca->isChecked() &&
            dormo::database::KP_CzySamRozliczaZdrowotne(connection, GetObjectID()))
            refuse(u't', nullptr,
                   QStringLiteral("Usuń możliwość samodzielnego rozliczania ubezpieczenia zdrowotnego z listy płatników "
                                  "tego ubezpieczenia  \nalbo zmień opcję \"Sposób rozliczania ZUS w programie\""));
        // The linked company may not also be on the list of health-insurance payers.
        if (m_linkedCompany > 0) {
            const int payer = connection
                                  .Scalar(QStringLiteral("select ID from KP_PLATNIK_ZDROWOTNEGO where ID_UDZIALOWCA = "
                                                         ":udzialowiec and ID_FIRMY = :firma"),
                                          {{QStringLiteral("udzialowiec"), GetObjectID()},
                                           {QStringLiteral("firma"), m_linkedCompany}})
                                  .toInt();
            if (payer > 0) {
                OtworzSekcje(u't');
                frPlatnicy->DBGrid->LocateKey(payer);
                refuse(QChar(), nullptr,
                       QStringLiteral("Firma powiązana nie może znajdować się na liście płatników ubezpieczenia "
                                      "zdrowotnego"));
            }
        }
        // The Płatnik folder is where later exports write: a folder the user chose, that exists
        // and takes files, or none.
        if (const QString folder = EKDUPath->text().trimmed(); !folder.isEmpty()) {
            const QFileInfo info(folder);
            if (!info.isAbsolute() || !info.isDir() || !info.isWritable())
                refuse(u'Z', EKDUPath,
                       QStringLiteral("Miejsce zapisu plików dla aplikacji Płatnik musi być istniejącym folderem, w "
                                      "którym można zapisywać pliki: ") +
                           folder);
        }
        // A linked company that no longer qualifies in the card's month is replaced by the only one
        // that does, or the user is asked to choose; either way the card stays open.
        if (!m_coworker && CRozliczajZUS->isChecked() && IloscFirmDoPowiazania(m_linkedCompany) == 0) {
            OtworzSekcje(u'Z');
            const QList<int> qualifying = qualifyingCompanies();
            QString text = QStringLiteral("Dla aktualnego miesiąca nie można powiązać udziałowca z firmą ") +
                           EFirmaPowiazana->text() + QStringLiteral(". ");
            if (qualifying.size() == 1) {
                m_linkedCompany = qualifying.first();
                EFirmaPowiazana->setText(companyName(m_linkedCompany));
                text += QStringLiteral("Firma zostanie zmieniona na firmę: ") + EFirmaPowiazana->text();
            } else if (qualifying.size() > 1) {
                text += QStringLiteral("Wybierz firmę z listy.");
            }
            MsgBoxAlert(text);
            SetModalResult(mrNone);
            rozliczajZUS(false);
        }
        // A missing or wrong NIP, the partner's or a jointly taxed spouse's, is saved only when the
        // user agrees.
        if (!TWalidator::NIP::IsValid(ENip->text()) &&
            !MsgBoxYesNo(ENip->text().trimmed().isEmpty()
                             ? QStringLiteral("Brak numeru NIP. Czy zapisać?")
                             : QStringLiteral("Numer NIP jest niepoprawny. Czy zapisać ?"))) {
            OtworzSekcje(u'o');
            ENip->setFocus();
            SetModalResult(mrNone);
        }
        if (cbRozliczajZeWspolmalzonkiem->isChecked() && cbRozliczajZeWspolmalzonkiem->isVisibleTo(this) &&
            !TWalidator::NIP::IsValid(EMNIP->text()) &&
            !MsgBoxYesNo(EMNIP->text().trimmed().isEmpty()
                             ? QStringLiteral("Brak numeru NIP współmałżonka. Czy zapisać?")
                             : QStringLiteral("Numer NIP współmałżonka jest niepoprawny. Czy zapisać ?"))) {
            OtworzSekcje(u'W');
            EMNIP->setFocus();
            SetModalResult(mrNone);
        }
        if (COChorobowe->isChecked() && dtChorobowe_OdDnia->date() < dtDataRejestracji->date()) {
            MsgBoxAlert(QStringLiteral("Dzień przystąpienia do dobrowolnego ubezpieczenia chorobowego nie może być "
                                       "wcześniejszy, niż data rejestracji udziałowca."));
            SetModalResult(mrNone);
        }
        // ZUS documents need the person identified by PESEL, identity card or passport.
        if (CRozliczajZUS->isChecked() && EPesel->text().trimmed().isEmpty() && EDowod->text().trimmed().isEmpty() &&
            EPaszportPolski->text().trimmed().isEmpty()) {
            MsgBoxAlert(QStringLiteral("W przypadku rozliczania ZUS w programie co najmniej jedno z pól PESEL, dowódu "
                                       "osobisty, paszport polski musi być wypełnione."));
            OtworzSekcje(u'o');
            EPesel->setFocus();
            SetModalResult(mrNone);
        }
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFUdzialowiec::ApplyChanges(TParameters* parameters)
{
    const auto param = [parameters](const char* name) { return parameters->ParamByName(QString::fromLatin1(name)); };
    // The spouse living at the partner's address keeps no address of his own.
    if (cbAdresUdzialowca->isChecked())
        for (QLineEdit* edit : {EMKraj, EMWojewodztwo->lineEdit(), EMPowiat, EMGmina, EMUlica, EMNrDomu, EMNrLokalu,
                                EMMiejscowosc, EMKod, EMPoczta})
            edit->clear();
    // Joint taxation with the spouse is stored only where the card offers it.
    if (!cbRozliczajZeWspolmalzonkiem->isVisibleTo(this))
        cbRozliczajZeWspolmalzonkiem->setChecked(false);
    // The bound controls first: the values the card sets itself below take their place.
    StoreBindings(parameters);
    param("ID")->Value = GetObjectID();
    // The strike-off date is kept only for a closed business, the sickness-insurance date only
    // while that insurance is on.
    if (cbDzialZakonczona->isChecked())
        TDataM::SetDateParameter(param("DATA_WYKRESLENIA"), TDateTime(dtDataWykreslenia->date()));
    else
        TDataM::SetIntegerParameter(param("DATA_WYKRESLENIA"));
    if (COChorobowe->isChecked())
        TDataM::SetDateParameter(param("Chorobowe_OdDnia"), TDateTime(dtChorobowe_OdDnia->date()));
    else
        TDataM::SetIntegerParameter(param("Chorobowe_OdDnia"));
    // The card's month, the choices made with radio buttons, and the linked company.
    TDataM::SetDateParameter(param("Miesiac_Aktualny"), TDateTime(cardMonth()));
    param("Roznica_Remanentow")->Value = RPrzychody->isChecked() ? 1 : 2;
    param("Sposob_Rozliczania_Podatku")->Value = BPodatekZryczaltowany->isChecked() ? 2 : 1;
    param("ID_FIRMY_POWIAZANEJ")->Value = m_linkedCompany;
    param("PLEC")->Value = BKobieta->isChecked() ? 0 : 1;
    param("Typ_dokumentu_do_NIP")->Value = std::max(GTypDokumentuDoNIP->checkedId(), 0);
    param("TYP_EWIDENCJI")->Value = rbPesel->isChecked() ? 1 : 0;
    param("MTYP_EWIDENCJI")->Value = rbMPesel->isChecked() ? 1 : 0;
    param("AutoryzacjaPrzychodem")->Value = cbAutoryzacjaPrzychodem->isChecked() ? 1 : 0;
    // The short name other lists show, as the company wizard writes it.
    param("NAZWA")->Value = ENazwisko->text().trimmed() + u' ' + EImie1->text().trimmed();
    param("SPOSOB_ROZLICZANIA_ZUS")->Value = BRozliczajUdzialowcaZFirma->isChecked() ? 2 : 1;
    if (frRachunki->IDRachunkuDomyslnego > 0)
        param("ID_Konta_Domyslnego")->Value = frRachunki->IDRachunkuDomyslnego;
    else
        TDataM::SetIntegerParameter(param("ID_Konta_Domyslnego"));
    // The e-declaration settings are written with the card: a failure fails its save.
    if (!m_coworker)
        EDeklaracje->Zapisz(GetObjectID());
    // The lists of related documents and of the history show the change; a monitored card records it.
    DataM->RefreshBrowsers(false, {83, 93});
    if (TFrHistoriaDokumentu::IsHistoryMonitored(Kind)) {
        const QString name = ENazwisko->text() + u' ' + EImie1->text();
        DataM->UpdateHistory(Kind, Mode, GetObjectID(), name, GetObjectID(), 0, name, this);
    }
}

bool TFUdzialowiec::FormKeyDown(QKeyEvent* event)
{
    const Qt::KeyboardModifiers held = event->modifiers();
    if (!(held & Qt::AltModifier) || (held & Qt::ControlModifier))
        return TFFormatkaEdit::FormKeyDown(event);
    // Alt+T, Alt+W and Alt+Z open the ZUS sections that the card offers.
    const QChar section = event->key() == Qt::Key_T   ? QChar(u'Z')
                          : event->key() == Qt::Key_W ? QChar(u'd')
                          : event->key() == Qt::Key_Z ? QChar(u'P')
                                                      : QChar();
    if (!section.isNull() && SekcjaWidoczna(section))
        OtworzSekcje(section);
    return true;
}

void TFUdzialowiec::FormClose(TCloseAction& action)
{
    TFFormatkaEdit::FormClose(action);
    if (action == caNone || ModalResult() == mrOk || Mode != 1 || GetObjectID() <= 0)
        return;
    // A new card closed without saving leaves nothing of its partner: whatever was written for
    // it goes with the row, also where the opener kept no transaction to roll back.
    TADOConnection& connection = *Connection();
    const QVariantMap id{{QStringLiteral("id"), GetObjectID()}};
    if (!m_coworker)
        EDeklaracje->Usun(GetObjectID());
    for (const char* sql : {"delete from KP_HISTORIA_UDZIALOWCA where IDUdzialowca = :id",
                            "delete from KP_ADRES_UDZIALOWCA where ID_Udzialowca = :id",
                            "delete from KP_RACHUNEK_UDZIALOWCA where ID_UDZIALOWCA = :id",
                            "delete from KP_PLATNIK_ZDROWOTNEGO where ID_UDZIALOWCA = :id",
                            "delete from KP_SWIADCZENIE_UDZIALOWCA where ID_UDZIALOWCA = :id",
                            "delete from KP_PODSTAWA_ZUS_UDZIALOWCA where ID_UDZIALOWCA = :id",
                            "delete from KP_MALY_ZUSP_OKRESY where ID_UDZIALOWCA = :id",
                            "delete from KP_MALY_ZUSP_DANE_ROCZNE where ID_UDZIALOWCA = :id",
                            "delete from KP_PLATNIK_ZDROWOTNEGO where ID_UDZIALOWCA in (select ID from KP_UDZIALOWIEC "
                            "where ID_SZEFA = :id)",
                            "delete from KP_SWIADCZENIE_UDZIALOWCA where ID_UDZIALOWCA in (select ID from "
                            "KP_UDZIALOWIEC where ID_SZEFA = :id)",
                            "delete from KP_PODSTAWA_ZUS_UDZIALOWCA where ID_UDZIALOWCA in (select ID from "
                            "KP_UDZIALOWIEC where ID_SZEFA = :id)",
                            "delete from KP_ADRES_UDZIALOWCA where ID_Udzialowca in (select ID from KP_UDZIALOWIEC "
                            "where ID_SZEFA = :id)",
                            "delete from KP_RACHUNEK_UDZIALOWCA where ID_UDZIALOWCA in (select ID from "
                            "KP_UDZIALOWIEC where ID_SZEFA = :id)",
                            "delete from KP_UDZIALOWIEC where ID_SZEFA = :id",
                            "delete from KP_UDZIALOWIEC where ID = :id"})
        connection.Exec(QString::fromLatin1(sql), id);
}

// ---- registration ----------------------------------------------------------------------------

namespace {
QPointer<TFUdzialowiec> FUdzialowiec;
} // namespace

void RegisterPartners()
{
    RegisterEditorClass<TFUdzialowiec>(QStringLiteral("TFUdzialowiec"), FUdzialowiec);
    RegisterPartnersBrowser();
    RegisterTaxationForm();
    RegisterChildrenBrowser();
    RegisterChildForm();
    RegisterChildPeriodForms();
    RegisterPartnerStatusForms();
    RegisterExemptionPeriodForm();
    RegisterDeductionRegisters();
    RegisterRegisterEntryForm();
    RegisterHealthPayerForm();
    RegisterPartnerBenefits();
    RegisterZusBases();
    RegisterFlatRateAdvances();
    RegisterZusHolidays();
    RegisterMalyZUSPlus();
    Dormos::RegisterIncomeStructure();
    Dormos::RegisterPitStatements();
}

#include "moc_Udzialowiec.cpp"
