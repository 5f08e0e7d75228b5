#include "dormo/configuration/Konfiguracja.h"

#include <algorithm>
#include <climits>

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dormo/configuration/EdytorPaska.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MailHooks.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/framework/FrInfoBox.h"
#include "dormo/framework/FrSpinEdit.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/integrations/VelmoCzynnosciAutomatyczne.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/mainwindow/RibbonBar.h"
#include "dormo/mainwindow/RibbonMenu.h"
#include "platform/base/Context.h"
#include "platform/base/Folders.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/tools/Lumira.h"
#include "platform/tools/SysTools.h"
#include "platform/vcl/FormatSettings.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/IniFile.h"

namespace {

constexpr int kKonfiguracjaSeparatorImage = 24;

// The months of change history each item of the history list keeps.
constexpr std::array<const char*, 7> kKonfiguracjaHistoryItems{" 3   miesiące", " 6   miesięcy", "12  miesięcy",
                                                               "24  miesiące",  "36  miesięcy",  "60  miesięcy",
                                                               "bezterminowo"};

struct KonfiguracjaMonitor
{
    const char* Name;
    const char* Caption;
    int Type;
};
constexpr std::array<KonfiguracjaMonitor, 14> kKonfiguracjaMonitors{{
    {"cbMonKsiega", "Zapisy w księdze", 8},
    {"cbMonRejestr", "Zapisy w rejestrach VAT", 102},
    {"cbMonDowodyWewnetrzne", "Dowody wewnętrzne", 23},
    {"cbMonDokumentyFin", "Dokumenty finansowe", 36},
    {"cbMonSrodkiTrwale", "Środki trwałe", 31},
    {"cbMonFirma", "Firmy", 3},
    {"cbMonUdzialowiec", "Udziałowcy", 1},
    {"cbMonitSkladnikowDeklaracji", "Składniki deklaracji PIT", 28},
    {"cbMonitDeklaracji", "Deklaracje podatkowe", 30},
    {"cbMonitUmow", "Umowy zlecenia i o dzieło", 49},
    {"cbMonitRachunkow", "Rachunki do umów zlecenia i o dzielo", 121},
    {"cbMonitKontrahenta", "Kontrahenci", 4},
    {"cbMonitPracownika", "Pracownicy", 45},
    {"cbMonitKursowWalut", "Kursy walut", 142},
}};

QString konfiguracjaText(const char* text)
{
    return QString::fromUtf8(text);
}

QVBoxLayout* konfiguracjaColumn(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    column->setAlignment(Qt::AlignTop);
    return column;
}

QCheckBox* konfiguracjaBox(QWidget* parent, QLayout* layout, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    layout->addWidget(box);
    return box;
}

QRadioButton* konfiguracjaRadio(QWidget* parent, QLayout* layout, const char* name, const QString& caption)
{
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(QString::fromLatin1(name));
    layout->addWidget(radio);
    return radio;
}

TFrSpinEdit* konfiguracjaSpin(QWidget* parent, QLayout* layout, const char* name, const QString& before,
                              const QString& after, int minimum, int maximum)
{
    auto* spin = new TFrSpinEdit(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->SetCaptions(before, after);
    spin->Init(minimum, maximum, 1, minimum);
    layout->addWidget(spin);
    return spin;
}

QLineEdit* konfiguracjaEdit(QWidget* parent, QFormLayout* form, const char* name, const QString& caption)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    form->addRow(caption, edit);
    return edit;
}

// A password field that never shows what is stored: empty, with a note when a password is kept.
void konfiguracjaSecretField(QLineEdit* edit, bool stored)
{
    edit->clear();
    edit->setEchoMode(QLineEdit::Password);
    edit->setPlaceholderText(stored ? QStringLiteral("(hasło zapisane – wpisz nowe, aby je zmienić)") : QString());
}

QString konfiguracjaDocuments()
{
    static TFolders standalone;
    return (Ctx ? Ctx->Folders() : standalone).GetDokumentowUzytkownika();
}

// Whether files can be created in the folder (the test writes and removes one).
bool konfiguracjaCanWrite(const QString& folder)
{
    if (!QFileInfo(folder).isDir()) return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("dormo-XXXXXX.tmp")));
    return probe.open();
}

TFMain* konfiguracjaMainWindow()
{
    return MainFormHooks ? dynamic_cast<TFMain*>(MainFormHooks->MainWindow()) : nullptr;
}

} // namespace

// ---- swatches -------------------------------------------------------------------------------------

TKolorProbka::TKolorProbka(QWidget* parent, const QString& name) : QFrame(parent)
{
    setObjectName(name);
    setFixedSize(48, 20);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void TKolorProbka::ChooseColour()
{
    Pen = Qt::red;
    repaint();
    QColorDialog dialog(Fill, this);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    if (UiService::Current().RunModal(dialog) == QDialog::Accepted) Fill = dialog.selectedColor();
    Pen = Qt::blue;
    update();
}

void TKolorProbka::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Pen, 1));
    painter.setBrush(Fill);
    painter.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 5, 5);
}

void TKolorProbka::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) ChooseColour();
}

void TKolorProbka::mouseReleaseEvent(QMouseEvent*)
{
    Pen = Qt::blue;
    update();
}

void TKolorProbka::enterEvent(QEnterEvent*)
{
    // The swatch under the mouse is framed blue, the others black.
    if (parentWidget())
        for (TKolorProbka* other : parentWidget()->findChildren<TKolorProbka*>()) {
            other->Pen = other == this ? QColor(Qt::blue) : QColor(Qt::black);
            other->update();
        }
}

// ---- the window -----------------------------------------------------------------------------------

const std::array<TFKonfiguracja::TNode, 12>& TFKonfiguracja::Nodes()
{
    static const std::array<TNode, 12> nodes{{
        {0, "Wygląd interfejsu", 1},
        {1, "Kolory", 2},
        {2, "Wygląd menu aplikacji", 2},
        {3, "Przeglądarki", 2},
        {4, "Program", 1},
        {5, "Wprowadzanie danych", 2},
        {6, "Aktywność użytkowników", 2},
        {11, "VAT", 2},
        {7, "Deklaracje", 2},
        {8, "E-deklaracje", 2},
        {10, "Wysyłka SMS", 2},
        {12, "Archiwizacja", 2},
    }};
    return nodes;
}

TFKonfiguracja::TFKonfiguracja(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FKonfiguracja"));
    setWindowTitle(QStringLiteral("Konfiguracja"));
    LName->setText(QStringLiteral("Konfiguracja interfejsu"));
    m_main = konfiguracjaMainWindow();
    resize(900, 640);

    auto* split = new QHBoxLayout(Client);
    ftDrzewoOpcji = new QTreeWidget(Client);
    ftDrzewoOpcji->setObjectName(QStringLiteral("ftDrzewoOpcji"));
    ftDrzewoOpcji->setHeaderHidden(true);
    ftDrzewoOpcji->setFixedWidth(210);
    ftDrzewoOpcji->setStyleSheet(QStringLiteral("QTreeWidget { background: white; }"));
    QTreeWidgetItem* top = nullptr;
    for (const TNode& node : Nodes()) {
        QTreeWidgetItem* item = node.Level == 1 || !top ? new QTreeWidgetItem(ftDrzewoOpcji) : new QTreeWidgetItem(top);
        item->setText(0, konfiguracjaText(node.Caption));
        item->setData(0, Qt::UserRole, node.Page);
        if (node.Level == 1) top = item;
    }
    ftDrzewoOpcji->expandAll();
    PageControl = new QStackedWidget(Client);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    split->addWidget(ftDrzewoOpcji);
    split->addWidget(PageControl, 1);
    buildPages();
    connect(ftDrzewoOpcji, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) PageControl->setCurrentIndex(item->data(0, Qt::UserRole).toInt());
    });
    Panel1->installEventFilter(this);
}

TFKonfiguracja::~TFKonfiguracja() = default;

void TFKonfiguracja::buildPages()
{
    Pages = {buildAppearancePage(), buildColoursPage(),   buildToolbarsPage(),     buildBrowsersPage(),
             buildProgramPage(),    buildDataEntryPage(), buildActivityPage(),     buildDeclarationsPage(),
             buildEDeclarationsPage(), buildTaskAlertsPage(), buildSmsPage(),      buildVatPage(),
             buildArchivePage()};
    for (QWidget* page : Pages) PageControl->addWidget(page);
}

QWidget* TFKonfiguracja::buildAppearancePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tbInterfejs"));
    QVBoxLayout* c = konfiguracjaColumn(page);
    COneWindow = konfiguracjaBox(page, c, "COneWindow",
                                 QStringLiteral("Przycisk na pasku narzędzi uruchamia tylko jedno okno danej funkcji"));
    CNumerujZapisyRecznie =
        konfiguracjaBox(page, c, "CNumerujZapisyRecznie",
                        QStringLiteral("Pokazuj pole edycji numeru zapisu w KPiR, ewidencjach i rejestrze VAT"));
    CPokazTapete = konfiguracjaBox(page, c, "CPokazTapete",
                                   QStringLiteral("Pokaż tapetę aplikacji przy następnym uruchomieniu programu"));
    CWzorekNaPaskuNarzedzi = konfiguracjaBox(page, c, "CWzorekNaPaskuNarzedzi", QStringLiteral("Wzorek na pasku narzędzi"));
    CWzorekNaPaskuNarzedzi->hide();
    cbUruchomPulpitInformacyjnyNaStarcie = konfiguracjaBox(page, c, "cbUruchomPulpitInformacyjnyNaStarcie",
                                                           QStringLiteral("Uruchom pulpit informacyjny na starcie"));
    return page;
}

QWidget* TFKonfiguracja::buildColoursPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    QVBoxLayout* c = konfiguracjaColumn(page);
    auto* general = new QGridLayout;
    auto* browser = new QGroupBox(QStringLiteral("Przeglądarka danych"), page);
    auto* grid = new QGridLayout(browser);
    c->addLayout(general);
    c->addWidget(browser);
    const auto swatch = [](QWidget* parent, QGridLayout* layout, const char* name, const char* label) {
        auto* made = new TKolorProbka(parent, QString::fromLatin1(name));
        const int row = layout->rowCount();
        layout->addWidget(made, row, 0);
        layout->addWidget(new QLabel(konfiguracjaText(label), parent), row, 1);
        return made;
    };
    SEtykieta = swatch(page, general, "SEtykieta", "Etykiety skrótów");
    SAktywny = swatch(page, general, "SAktywny", "Aktywny obiekt edycyjny");
    SBelka = swatch(page, general, "SBelka", "Pasek informacyjny formatek");
    SDrzewkoTlo = swatch(page, general, "SDrzewkoTlo", "Tło drzewa filtrów");
    SBrowserNieparzysta = swatch(browser, grid, "SBrowserNieparzysta", "Kolor linii nieparzystej (lewy górny róg)");
    SBrowserParzysta = swatch(browser, grid, "SBrowserParzysta", "Kolor linii parzystej (lewy górny róg)");
    SBrowserNieparzysta2 = swatch(browser, grid, "SBrowserNieparzysta2", "Kolor linii nieparzystej (prawy dolny róg)");
    SBrowserParzysta2 = swatch(browser, grid, "SBrowserParzysta2", "Kolor linii parzystej (prawy dolny róg)");
    SBrowserTlo = swatch(browser, grid, "SBrowserTlo", "Kolor tła");
    SBrowserZaznaczenieAktywne = swatch(browser, grid, "SBrowserZaznaczenieAktywne", "Aktywny kolor zaznaczenia");
    SBrowserZaznaczenieNieaktywne =
        swatch(browser, grid, "SBrowserZaznaczenieNieaktywne", "Nieaktywny kolor zaznaczenia");
    return page;
}

QWidget* TFKonfiguracja::buildToolbarsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet3"));
    QVBoxLayout* c = konfiguracjaColumn(page);
    auto* kind = new QGroupBox(QStringLiteral(" Użyj ikon i menu "), page);
    kind->setObjectName(QStringLiteral("rgRodzajIkon"));
    auto* kindRow = new QHBoxLayout(kind);
    rbPasekIkon = konfiguracjaRadio(kind, kindRow, "rbPasekIkon", QStringLiteral("Pasek ikon"));
    rbWstazka = konfiguracjaRadio(kind, kindRow, "rbWstazka", QStringLiteral("Wstążka"));
    c->addWidget(kind);
    for (QRadioButton* r : {rbPasekIkon, rbWstazka})
        connect(r, &QRadioButton::clicked, this, [this] {
            IconKind = rbWstazka->isChecked() ? 2 : 1;
            rgRodzajIkonClick();
        });

    pcParametryMenu = new QStackedWidget(page);
    pcParametryMenu->setObjectName(QStringLiteral("pcParametryMenu"));
    c->addWidget(pcParametryMenu);
    auto* classic = new QWidget;
    pnPoprzednieMenu = new QWidget(classic);
    pnPoprzednieMenu->setObjectName(QStringLiteral("pnPoprzednieMenu"));
    auto* classicColumn = new QVBoxLayout(classic);
    classicColumn->setContentsMargins(0, 0, 0, 0);
    classicColumn->addWidget(pnPoprzednieMenu);
    auto* panel = konfiguracjaColumn(pnPoprzednieMenu);
    auto* info = new TInfoBoxFr(pnPoprzednieMenu);
    info->setObjectName(QStringLiteral("ibPaski"));
    info->setMinimumHeight(70);
    info->SetMessage(QStringLiteral("Uwaga!"),
                     QStringLiteral("Konfiguracje przycisków pasków narzędzi dokonuje się metodą przeciągnij, upuść. "
                                    "Przyciski, które mają być niewidoczne należy umieścić po prawej stronie pionowej "
                                    "kreski występującej na danym pasku. Uwaga dotyczy  wersji wcześniejszych niż 7.800"));
    panel->addWidget(info);
    auto* bars = new QGridLayout;
    panel->addLayout(bars);
    const auto editable = [this, bars](const char* boxName, const char* caption, const char* barName) {
        const int row = bars->rowCount();
        auto* box = new QCheckBox(QString::fromUtf8(caption), pnPoprzednieMenu);
        box->setObjectName(QString::fromLatin1(boxName));
        auto* bar = new TEdytorPaska(pnPoprzednieMenu, QString::fromLatin1(barName));
        bars->addWidget(box, row, 0);
        bars->addWidget(bar, row, 1);
        return std::pair{box, bar};
    };
    std::tie(CCompany, EdToolCompany) = editable("CCompany", "Firma", "ToolCompany");
    std::tie(CPerson, EdToolPerson) = editable("CPerson", "Udzialowiec", "ToolPerson");
    std::tie(CNav, EdToolNav) = editable("CNav", "Nawigacja", "ToolNav");
    std::tie(CAlways, EdToolAlways) = editable("CAlways", "Zawsze", "ToolAlways");
    auto* place = new QFormLayout;
    RToolPlace = new QComboBox(pnPoprzednieMenu);
    RToolPlace->setObjectName(QStringLiteral("RToolPlace"));
    RToolPlace->addItems({QStringLiteral("Góra"), QStringLiteral("Dól"), QStringLiteral("Lewo"), QStringLiteral("Prawo")});
    place->addRow(QStringLiteral(" Umiejscowienie pasków narzedzi"), RToolPlace);
    panel->addLayout(place);
    pcParametryMenu->addWidget(classic);
    auto* ribbon = new QWidget;
    auto* ribbonColumn = konfiguracjaColumn(ribbon);
    cbMinimalizujWstazke = konfiguracjaBox(ribbon, ribbonColumn, "cbMinimalizujWstazke",
                                           QStringLiteral("Minimalizuj menu-wstążkę podczas pracy programu"));
    pcParametryMenu->addWidget(ribbon);

    // The bars' pictures are those of the face stored when the window was made; with the ribbon
    // stored there is nothing to drag.
    const bool ribbonStored = ProgramOptions::NoweIkony == 2;
    for (TEdytorPaska* bar : {EdToolCompany, EdToolPerson, EdToolNav, EdToolAlways}) bar->DragEnabled = !ribbonStored;
    pnPoprzednieMenu->setVisible(!ribbonStored && m_main && m_main->PanelTool());
    return page;
}

QWidget* TFKonfiguracja::buildBrowsersPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet4"));
    QVBoxLayout* c = konfiguracjaColumn(page);
    const auto iconBar = [page, c](const QString& caption, const char* name, std::initializer_list<int> images) {
        auto* group = new QGroupBox(caption, page);
        group->setObjectName(QString::fromLatin1(name));
        auto* row = new QHBoxLayout(group);
        auto* exclusive = new QButtonGroup(group);
        QList<QToolButton*> made;
        for (int image : images) {
            auto* b = new QToolButton(group);
            b->setObjectName(QString::fromLatin1(name) + QString::number(image));
            b->setCheckable(true);
            b->setProperty("image", image);
            if (image < TWFDBGrid::Images.size()) b->setIcon(QIcon(TWFDBGrid::Images[image]));
            else b->setText(QString::number(image));
            exclusive->addButton(b);
            row->addWidget(b);
            made.append(b);
        }
        row->addStretch();
        c->addWidget(group);
        return made;
    };
    ChecksBar = iconBar(QStringLiteral("Ikonka zaznaczenia w przeglądarce"), "ChecksBar",
                        {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24});
    SortsBar = iconBar(QStringLiteral("Ikonka sortowania w przeglądarce"), "SortsBar", {0, 2, 4, 6, 8});
    auto* wheel = new QGroupBox(QStringLiteral(" Rolka na myszce przesuwa na przeglądarce "), page);
    auto* wheelRow = new QHBoxLayout(wheel);
    CStrona = konfiguracjaRadio(wheel, wheelRow, "CStrona", QStringLiteral("Stronę"));
    CRekord = konfiguracjaRadio(wheel, wheelRow, "CRekord", QStringLiteral("Jeden rekord"));
    CStrona->setChecked(true);
    c->addWidget(wheel);
    const int width = MainFormHooks ? MainFormHooks->ClientWidth() : -1;
    const int height = MainFormHooks ? MainFormHooks->WorkAreaHeight() : -1;
    csBrowserMinSzer = konfiguracjaSpin(page, c, "csBrowserMinSzer",
                                        QStringLiteral("Minimalne rozmiary okna przeglądarki - szerokość :"), {}, 500,
                                        std::max(500, width));
    csBrowserMinWys = konfiguracjaSpin(page, c, "csBrowserMinWys", QStringLiteral("wysokość :"), {}, 350,
                                       std::max(350, height));
    csBrowserCzcionka =
        konfiguracjaSpin(page, c, "csBrowserCzcionka", QStringLiteral("Rozmiar czcionki w przeglądarkach "), {}, 6, 20);
    ibUwaga = new TInfoBoxFr(page);
    ibUwaga->setObjectName(QStringLiteral("ibUwaga"));
    ibUwaga->setMinimumHeight(70);
    ibUwaga->SetMessage(QStringLiteral("Uwaga!"),
                        QStringLiteral("Ustawienia rozmiarów okien oraz wielkości czcionki uwzględnione będą przy "
                                       "następnym otwarciu każdej przeglądarki. Jeśli ustwiona szerokość będzie zbyt "
                                       "mała - program ograniczy  ją tak, żeby były widoczne wszystkie przyciski na "
                                       "przeglądarce"));
    ibProbka = new TInfoBoxFr(page);
    ibProbka->setObjectName(QStringLiteral("ibProbka"));
    ibProbka->setMinimumHeight(50);
    ibProbka->SetMessage(QStringLiteral("Próbka tekstu"), QStringLiteral("Zażółć gęślą jaźń za 123 456 789,00 zł."));
    c->addWidget(ibUwaga);
    c->addWidget(ibProbka);
    connect(csBrowserCzcionka->Edit, &QLineEdit::textChanged, this, [this] {
        QFont font = ibProbka->lbTresc->font();
        font.setPointSize(std::clamp(csBrowserCzcionka->GetValue(), 6, 20));
        ibProbka->lbTresc->setFont(font);
        ibProbka->ArrangeLabels();
    });
    return page;
}

QWidget* TFKonfiguracja::buildProgramPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet5"));
    QVBoxLayout* c = konfiguracjaColumn(page);
    cbAkronimy = konfiguracjaBox(page, c, "cbAkronimy", QStringLiteral("Używaj akronimów uwag"));
    CDrukujWartoscZakupu = konfiguracjaBox(page, c, "CDrukujWartoscZakupu",
                                           QStringLiteral("Drukuj na ewidencji środków trwałych wartość zakupu "));
    CKontoFirmyWgDaty = konfiguracjaBox(page, c, "CKontoFirmyWgDaty",
                                        QStringLiteral("Numery rachunków bankowych firm pobieraj wg aktualnej daty"));
    cbInformujOKontekscie = konfiguracjaBox(
        page, c, "cbInformujOKontekscie",
        QStringLiteral("Informuj o zmianie kontekstu pracy programu (przejście między firmami lub udziałowcami)"));
    auto* mail = new QGroupBox(QStringLiteral(" Aplikacja do wysyłania e-mail "), page);
    mail->setObjectName(QStringLiteral("rgKlientPoczty"));
    auto* mailRow = new QVBoxLayout(mail);
    rbPocztaWbudowana = konfiguracjaRadio(mail, mailRow, "rbPocztaWbudowana", QStringLiteral("Poczta wbudowana"));
    rbPocztaSystemu = konfiguracjaRadio(mail, mailRow, "rbPocztaSystemu", QStringLiteral("Domyślna poczta systemu"));
    c->addWidget(mail);
    cbPobierajKursyWalutZNBPAutomatycznie =
        konfiguracjaBox(page, c, "cbPobierajKursyWalutZNBPAutomatycznie",
                        QStringLiteral("Pobieraj automatycznie z NBP brakujący kurs waluty podczas wprowadzania"));
    auto* daily = new QGroupBox(QStringLiteral(" Pobieraj kursy walut automatycznie (codziennie w tle) "), page);
    auto* dailyColumn = new QVBoxLayout(daily);
    cbPobierajAutomatycznieKursyNBP =
        konfiguracjaBox(daily, dailyColumn, "cbPobierajAutomatycznieKursyNBP",
                        QStringLiteral("Tabela kursów Narodowego Banku Polskiego (NBP)"));
    cbPobierajAutomatycznieKursyECB =
        konfiguracjaBox(daily, dailyColumn, "cbPobierajAutomatycznieKursyECB",
                        QStringLiteral("Tabela kursów Europejskiego Banku Centralnego (ECB)"));
    dailyColumn->addWidget(new QLabel(
        QStringLiteral("Uwaga! Zmiana tych ustawień dotyczy wszystkich produktów Velmo zainstalowanych na tej bazie danych."),
        daily));
    // The daily downloads are tasks of the services manager (ZADANIA_AUTO_CZYNNOSCI), set on
    // "Zapisz" when a box changed.
    c->addWidget(daily);
    return page;
}

QWidget* TFKonfiguracja::buildDataEntryPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet6"));
    QVBoxLayout* c = konfiguracjaColumn(page);
    CCopyOnInsert = konfiguracjaBox(
        page, c, "CCopyOnInsert",
        QStringLiteral("Przy dodawaniu zapisów, przelewów i dowodów wewn. kopiuj zawartość podświetlonego wiersza"));
    auto* copies = new QFrame(page);
    copies->setObjectName(QStringLiteral("Shape1"));
    copies->setFrameShape(QFrame::StyledPanel);
    auto* copiesColumn = new QVBoxLayout(copies);
    copiesColumn->addWidget(new QLabel(QStringLiteral("Jesli ta opcja zostanie zaznaczona to przy wymienionych kartotekach "), copies));
    copiesColumn->addWidget(new QLabel(QStringLiteral("dodanie bez kopiowania można wywolać kombinacją klawiszy Shift+Insert"), copies));
    CCopyDates = konfiguracjaBox(copies, copiesColumn, "CCopyDates",
                                 QStringLiteral("Kopiuj dodatkowo daty przy dodawaniu wpisów"));
    CCopyNrDokSprzedazy =
        konfiguracjaBox(copies, copiesColumn, "CCopyNrDokSprzedazy",
                        QStringLiteral("Kopiuj numer dokumentu gdy jest to sprzedaż (dotyczy księgi i rejestrów)"));
    CCopyNrDokZakupu = konfiguracjaBox(copies, copiesColumn, "CCopyNrDokZakupu",
                                       QStringLiteral("Kopiuj numer dokumentu gdy jest to zakup (dotyczy księgi i rejestrów)"));
    auto* rthRow = new QHBoxLayout;
    cbKopiujKodyRTH = konfiguracjaBox(copies, rthRow, "cbKopiujKodyRTH", QStringLiteral("Kopiuj kody transakcji handlowych"));
    BInfoKopiowanieRTH = new QToolButton(copies);
    BInfoKopiowanieRTH->setObjectName(QStringLiteral("BInfoKopiowanieRTH"));
    BInfoKopiowanieRTH->setText(QStringLiteral("i"));
    BInfoKopiowanieRTH->setToolTip(QStringLiteral("Informacja o kopiowaniu kodów transakcji handlowych"));
    rthRow->addWidget(BInfoKopiowanieRTH);
    rthRow->addStretch();
    copiesColumn->addLayout(rthRow);
    c->addWidget(copies);
    connect(CCopyOnInsert, &QCheckBox::clicked, this, &TFKonfiguracja::CCopyOnInsertClick);
    connect(BInfoKopiowanieRTH, &QToolButton::clicked, this, &TFKonfiguracja::BInfoKopiowanieRTHClick);
    CKorelacjaDat = konfiguracjaBox(
        page, c, "CKorelacjaDat",
        QStringLiteral("Przy edycji zapisu w księdze i rejestrach nie używaj automatycznego mechanizmu korelacji dat"));
    cbPodpowiedzAdresu = konfiguracjaBox(
        page, c, "cbPodpowiedzAdresu",
        QStringLiteral("Przy wprowadzaniu adresu używaj do podpowiedzi listy adresów typowych"));
    cbUzupelniajWojewodztwo = konfiguracjaBox(page, c, "cbUzupelniajWojewodztwo",
                                              QStringLiteral("Przy wprowadzaniu adresu uzupełniaj automatycznie województwo"));
    auto* idleRow = new QHBoxLayout;
    cbInterwalOnIdle = konfiguracjaBox(page, idleRow, "cbInterwalOnIdle",
                                       QStringLiteral("Operacje w tle rozpoczynaj po bezczynności trwającej dłużej niż"));
    edInterwalOnIdle = konfiguracjaSpin(page, idleRow, "edInterwalOnIdle", {}, QStringLiteral("s"), 1, 3600);
    idleRow->addStretch();
    c->addLayout(idleRow);
    connect(cbInterwalOnIdle, &QCheckBox::toggled, edInterwalOnIdle, &QWidget::setEnabled);
    cbTerminZKontrahenta = konfiguracjaBox(page, c, "cbTerminZKontrahenta",
                                           QStringLiteral("Terminy płatności pobieraj z danych przypisanych kontrahentowi"));
    auto* csv = new QGroupBox(QStringLiteral(" Eksport do pliku CSV "), page);
    auto* csvForm = new QFormLayout(csv);
    ECSVListSeparator = konfiguracjaEdit(csv, csvForm, "ECSVListSeparator", QStringLiteral("Separator listy"));
    ECSVDecimalSeparator = konfiguracjaEdit(csv, csvForm, "ECSVDecimalSeparator", QStringLiteral("Separator dziesiętny"));
    ECSVDateSeparator = konfiguracjaEdit(csv, csvForm, "ECSVDateSeparator", QStringLiteral("Separator pól w dacie"));
    for (QLineEdit* e : {ECSVListSeparator, ECSVDecimalSeparator, ECSVDateSeparator}) {
        e->setMaxLength(1);
        e->setMaximumWidth(40);
    }
    CCSVOtworz = konfiguracjaBox(csv, csvForm, "CCSVOtworz",
                                 QStringLiteral("Otwórz plik za pomocą arkusza kalkulacyjnego zaraz po eksporcie"));
    CCSVOtworz->hide();
    BOdczytZSystemu = new QPushButton(QStringLiteral("Odczytaj ustawienia z systemu"), csv);
    BOdczytZSystemu->setObjectName(QStringLiteral("BOdczytZSystemu"));
    csvForm->addRow(BOdczytZSystemu);
    connect(BOdczytZSystemu, &QPushButton::clicked, this, &TFKonfiguracja::BOdczytZSystemuClick);
    c->addWidget(csv);
    return page;
}

QWidget* TFKonfiguracja::buildActivityPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet7"));
    QVBoxLayout* c = konfiguracjaColumn(page);
    auto* group = new QGroupBox(QStringLiteral("Monitoruj modyfikacje  obiektow i dokumentów następujących typów"), page);
    auto* grid = new QGridLayout(group);
    for (std::size_t i = 0; i < kKonfiguracjaMonitors.size(); ++i) {
        auto* box = new QCheckBox(konfiguracjaText(kKonfiguracjaMonitors[i].Caption), group);
        box->setObjectName(QString::fromLatin1(kKonfiguracjaMonitors[i].Name));
        grid->addWidget(box, int(i % 7), int(i / 7));
        Monitoring.append({box, kKonfiguracjaMonitors[i].Type});
    }
    c->addWidget(group);
    auto* form = new QFormLayout;
    auto* folderRow = new QHBoxLayout;
    edKatalogZrzutow = new QLineEdit(page);
    edKatalogZrzutow->setObjectName(QStringLiteral("edKatalogZrzutow"));
    edKatalogZrzutow->setMaxLength(500);
    edKatalogZrzutow->setToolTip(QStringLiteral("Katalog, w którym beda skladowane zrzuty ekranu"));
    BBKDUPath = new QToolButton(page);
    BBKDUPath->setObjectName(QStringLiteral("BBKDUPath"));
    BBKDUPath->setText(QStringLiteral("..."));
    folderRow->addWidget(edKatalogZrzutow);
    folderRow->addWidget(BBKDUPath);
    form->addRow(QStringLiteral("Katalog przechowywania zrzutów ekranu"), folderRow);
    connect(BBKDUPath, &QToolButton::clicked, this, &TFKonfiguracja::BBKDUPathClick);
    csUsuwajHistorie = new QComboBox(page);
    csUsuwajHistorie->setObjectName(QStringLiteral("csUsuwajHistorie"));
    for (const char* item : kKonfiguracjaHistoryItems) csUsuwajHistorie->addItem(konfiguracjaText(item));
    form->addRow(QStringLiteral("Okres raportowania aktywności użytkowników"), csUsuwajHistorie);
    c->addLayout(form);
    return page;
}

QWidget* TFKonfiguracja::buildDeclarationsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    QVBoxLayout* c = konfiguracjaColumn(page);
    CAdresSiedzibyNaPIT5 = konfiguracjaBox(page, c, "CAdresSiedzibyNaPIT5",
                                           QStringLiteral("W dekl. PIT5/PIT5-L użyj adresów siedziby zamiast dzialalności"));
    cbSeparator = konfiguracjaBox(page, c, "cbSeparator", QStringLiteral("Używaj separatora stron przy wydruku deklaracji"));
    cbFiltrPoDacieDo = konfiguracjaBox(
        page, c, "cbFiltrPoDacieDo",
        QStringLiteral("Jeśli data końcowa deklaracji nie jest pusta używaj jej zamiast początkowej podczas filtrowania"));
    cbWyborDeklaracji = konfiguracjaBox(
        page, c, "cbWyborDeklaracji",
        QStringLiteral("Jeśli w danym momencie dopuszczalnych jest więcej wzorców danej deklaracji - pozwól wybrać"));
    auto* status = new QGroupBox(
        QStringLiteral(" Nowotworzone deklaracje tradycyjne (\"papierowe\") zapisuj ze statusem  "), page);
    status->setObjectName(QStringLiteral("rgStatusPapierowych"));
    auto* statusGrid = new QGridLayout(status);
    const char* statuses[] = {"Nie dotyczy", "Robocza", "Gotowa do zatwierdzenia", "Zatwierdzona", "Wysłana"};
    for (int i = 0; i < 5; ++i) {
        auto* r = new QRadioButton(konfiguracjaText(statuses[i]), status);
        r->setObjectName(QStringLiteral("rgStatusPapierowych%1").arg(i));
        statusGrid->addWidget(r, i % 3, i / 3);
        rgStatusPapierowych.append(r);
    }
    c->addWidget(status);
    seDokladnoscUdzialow = konfiguracjaSpin(
        page, c, "seDokladnoscUdzialow",
        QStringLiteral("Przy obliczeniach deklaracji użyj wartości % udzialów z dokładnością do "),
        QStringLiteral("cyfr znaczących"), 0, 6);
    return page;
}

QWidget* TFKonfiguracja::buildEDeclarationsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet8"));
    QVBoxLayout* c = konfiguracjaColumn(page);
    cbUzywajEDeklaracji = konfiguracjaBox(page, c, "cbUzywajEDeklaracji", QStringLiteral("Używaj e-deklaracji"));
    connect(cbUzywajEDeklaracji, &QCheckBox::clicked, this, &TFKonfiguracja::cbUzywajEDeklaracjiClick);
    cbOstrzegajOEDeklaracjach = konfiguracjaBox(page, c, "cbOstrzegajOEDeklaracjach",
                                                QStringLiteral("Ostrzegaj o edycji wysłanych e-deklaracji"));
    cbRaportEDeklaracji = konfiguracjaBox(page, c, "cbRaportEDeklaracji",
                                          QStringLiteral("Wyświetlaj raport z wysyłania e-deklaracji i odbierania UPO"));
    auto* validate = new QGroupBox(
        QStringLiteral(" Wstępne sprawdzanie poprawności e-deklaracji (dla deklaracji po 1.01.2010) "), page);
    validate->setObjectName(QStringLiteral("cbWaliduj"));
    auto* validateColumn = new QVBoxLayout(validate);
    rbWalidujWylacz = konfiguracjaRadio(validate, validateColumn, "rbWalidujWylacz", QStringLiteral("Wyłącz sprawdzanie"));
    rbWalidujWlacz = konfiguracjaRadio(validate, validateColumn, "rbWalidujWlacz",
                                       QStringLiteral("Włącz sprawdzanie łącząc się z Ministerstwem Finansów"));
    c->addWidget(validate);
    seTimeOutEDeklaracji = konfiguracjaSpin(page, c, "seTimeOutEDeklaracji",
                                            QStringLiteral("Limit czasu dla wysyłania/odbierania e-deklaracji"),
                                            QStringLiteral("s"), 1, 365);
    csIleProb = konfiguracjaSpin(page, c, "csIleProb", QStringLiteral("Ilość prób wysyłania deklaracji i odbierania UPO"),
                                 {}, 1, 365);
    btWymusTworzeniePlikow = new QPushButton(
        QStringLiteral("Uruchom tworzenie plików niezbędnych do weryfikacji deklaracji \r\nbez łączenia się z "
                       "Ministerstwem Finansów"),
        page);
    btWymusTworzeniePlikow->setObjectName(QStringLiteral("btWymusTworzeniePlikow"));
    // Nothing to start until e-filing gives the button its work.
    btWymusTworzeniePlikow->hide();
    c->addWidget(btWymusTworzeniePlikow);
    return page;
}

QWidget* TFKonfiguracja::buildTaskAlertsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet9"));
    QVBoxLayout* c = konfiguracjaColumn(page);
    auto* start = new QGroupBox(QStringLiteral(" Opcje uruchamiania alertu zadań do wykonania "), page);
    auto* startColumn = new QVBoxLayout(start);
    rbUruchomZawsze = konfiguracjaRadio(start, startColumn, "rbUruchomZawsze", QStringLiteral("Uruchamiaj okno zawsze"));
    rbUruchomGdySieZbliza = konfiguracjaRadio(start, startColumn, "rbUruchomGdySieZbliza",
                                              QStringLiteral("Uruchamiaj kiedy zbliża sie termin wykonania"));
    rbUruchomGdyDzisiaj = konfiguracjaRadio(start, startColumn, "rbUruchomGdyDzisiaj",
                                            QStringLiteral("Uruchamiaj kiedy są zadania do wykonania bieżącego dnia"));
    c->addWidget(start);
    cbTylkoWlasne = konfiguracjaBox(page, c, "cbTylkoWlasne",
                                    QStringLiteral("Uruchamiaj tylko dla firm, do których użytkownik ma dostęp"));
    cbWylaczSprawdzanieZatwierdzanie = konfiguracjaBox(page, c, "cbWylaczSprawdzanieZatwierdzanie",
                                                       QStringLiteral("Wyłącz opcje sprawdzania i zatwierdzania wykonanych zadań"));
    auto* row = new QHBoxLayout;
    cbUsuwajZatwierdzonePoNDniach =
        konfiguracjaBox(page, row, "cbUsuwajZatwierdzonePoNDniach", QStringLiteral("Usuwaj zadania zatwierdzone po upływie"));
    seUsuwajZadaniaPo = konfiguracjaSpin(page, row, "seUsuwajZadaniaPo", {}, QStringLiteral("dni"), 0, 99999);
    row->addStretch();
    c->addLayout(row);
    connect(cbUsuwajZatwierdzonePoNDniach, &QCheckBox::toggled, seUsuwajZadaniaPo, &QWidget::setEnabled);
    return page;
}

QWidget* TFKonfiguracja::buildSmsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabWysylkaSMS"));
    QVBoxLayout* c = konfiguracjaColumn(page);
    auto* account = new QGroupBox(QStringLiteral("Parametry konta"), page);
    auto* accountForm = new QFormLayout(account);
    accountForm->addRow(new QLabel(
        QStringLiteral(" Aby wysyłka SMS działała poprawnie, trzeba mieć założone i opłacone konto na portalu InfoBIP"),
        account));
    edSMSLogin = konfiguracjaEdit(account, accountForm, "edSMSLogin", QStringLiteral("Login do portalu usługi SMS InfoBIP"));
    edSMSHaslo = konfiguracjaEdit(account, accountForm, "edSMSHaslo", QStringLiteral("Hasło do portalu usługi SMS InfoBIP"));
    edSMSHaslo->setEchoMode(QLineEdit::Password);
    // The password is never shown again once stored.
    btnSMSPokarzHaslo = new QPushButton(QStringLiteral("Pokaż hasło"), account);
    btnSMSPokarzHaslo->setObjectName(QStringLiteral("btnSMSPokarzHaslo"));
    btnSMSPokarzHaslo->hide();
    c->addWidget(account);
    auto* sending = new QGroupBox(QStringLiteral("Parametry wysyłki"), page);
    auto* sendingForm = new QFormLayout(sending);
    edSMSSender = konfiguracjaEdit(sending, sendingForm, "edSMSSender", QStringLiteral("Nazwa nadawcy SMS"));
    edSMSSender->setMaxLength(11);
    sendingForm->addRow(new QLabel(
        QStringLiteral("Nazwa, która będzie się pojawiać jako nadawca w wychodzących wiadomościach SMS. Maksymalny "
                       "rozmiar to 11 znaków."),
        sending));
    edSMSTimeout = new TFrSpinEdit(sending);
    edSMSTimeout->setObjectName(QStringLiteral("edSMSTimeout"));
    edSMSTimeout->Init(0, 99999, 1, 10);
    // Its caption is the row's label.
    edSMSTimeout->SetCaptions({}, {});
    sendingForm->addRow(QStringLiteral("Czas oczekiwania na odpowiedź"), edSMSTimeout);
    sendingForm->addRow(new QLabel(QStringLiteral("Czas oczekiwania na odpowiedź serwera SMS liczony w sekundach."), sending));
    edSMSCheckStatus = new QComboBox(sending);
    edSMSCheckStatus->setObjectName(QStringLiteral("edSMSCheckStatus"));
    edSMSCheckStatus->addItems({QStringLiteral("Od ostatniej weryfikacji"), QStringLiteral("Dla konkretnej wysyłki")});
    sendingForm->addRow(QStringLiteral("Weryfikacja wysyłki SMS"), edSMSCheckStatus);
    auto* explain = new QLabel(
        QStringLiteral("Parametr określa w jaki sposób weryfikować status doręczeń wiadomości SMS.\n"
                       "Opcja \"Od ostatniej weryfikacji\" powoduje sprawdzenie statusu wszystkich wiadomości wysłanych "
                       "od ostatniego sprawdzania statusu doręczenia, opcja ta jest szybsza. \"Dla konkretnej wysyłki\" "
                       "powoduje weryfikację wiadomości dla konkretnej wysyłki SMS."),
        sending);
    explain->setWordWrap(true);
    sendingForm->addRow(explain);
    c->addWidget(sending);
    auto* portal = new QGroupBox(QStringLiteral("InfoBIP"), page);
    auto* portalRow = new QHBoxLayout(portal);
    const auto portalButton = [this, portal, portalRow](const char* name, const QString& caption,
                                                        void (TFKonfiguracja::*click)()) {
        auto* b = new QPushButton(caption, portal);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, click);
        portalRow->addWidget(b);
        return b;
    };
    btnZalogujSieDoInfoBIP = portalButton("btnZalogujSieDoInfoBIP", QStringLiteral("Zaloguj się do InfoBIP"),
                                          &TFKonfiguracja::btnZalogujSieDoInfoBIPClick);
    btnZarejestrujSieWInfoBIP =
        portalButton("btnZarejestrujSieWInfoBIP", QStringLiteral("Zarejestruj się w InfoBIP"),
                     &TFKonfiguracja::btnZarejestrujSieWInfoBIPClick);
    // The provider needs them for the account: the user should know before the page opens.
    btnZarejestrujSieWInfoBIP->setToolTip(QStringLiteral(
        "Strona rejestracji otrzymuje nazwę, NIP, miejscowość, ulicę i kod pocztowy bieżącej firmy "
        "oraz wersję programu."));
    btnPlatnosciWInfoBIP = portalButton("btnPlatnosciWInfoBIP", QStringLiteral("Płatności"),
                                        &TFKonfiguracja::btnPlatnosciWInfoBIPClick);
    c->addWidget(portal);
    return page;
}

namespace {

// Opens a page of the SMS provider's portal in the information dashboard and tells the user where.
void openSmsPortalPage(QWidget* owner, const QString& operation, const QString& caption, const QString& text)
{
    if (!RunWindowOrTell(operation, owner, caption)) return;
    MsgBox(text, QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
}

} // namespace

void TFKonfiguracja::btnZalogujSieDoInfoBIPClick()
{
    openSmsPortalPage(
        this, QStringLiteral("OtworzPortalSMS"), btnZalogujSieDoInfoBIP->text(),
        QStringLiteral("Strona logowania portalu InfoBIP otwiera się w panelu infromacyjnym.\nZamknij "
                       "konfigurację aby przejść do panelu."));
}

void TFKonfiguracja::btnPlatnosciWInfoBIPClick()
{
    openSmsPortalPage(
        this, QStringLiteral("OtworzPortalSMS(Platnosci)"), btnPlatnosciWInfoBIP->text(),
        QStringLiteral("Strona logowania portalu InfoBIP otwiera się w panelu infromacyjnym.\nZamknij "
                       "konfigurację aby przejść do panelu."));
}

void TFKonfiguracja::btnZarejestrujSieWInfoBIPClick()
{
    openSmsPortalPage(
        this, QStringLiteral("OtworzRejestracjeSMS"), btnZarejestrujSieWInfoBIP->text(),
        QStringLiteral("Strona rejestracji portalu InfoBIP otwiera się w panelu infromacyjnym.\nZamknij "
                       "konfigurację aby przejść do panelu."));
}

QWidget* TFKonfiguracja::buildVatPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tbVAT"));
    QVBoxLayout* c = konfiguracjaColumn(page);
    cbNieUzywajVatMarza = konfiguracjaBox(page, c, "cbNieUzywajVatMarza", QStringLiteral("Nie używaj funkcjonalności VAT marża "));
    cbVATzKsiegowymi = konfiguracjaBox(
        page, c, "cbVATzKsiegowymi",
        QStringLiteral("Przenoś zapisy VAT z bufora do rejestru VAT \r\nw trakcie przenoszenia zapisów księgowych z bufora "
                       "do księgi"));
    cbVATzKsiegowymi->setToolTip(QStringLiteral(
        "\tWłączenie opcji powoduje, że każda edycja zapisu księgowego i jego zapisanie spowoduje, że dokumenty "
        "podrzędne w rejestrach VAT \r\nbędą przenoszone do bufora lub do rejestru tak, jak zapis nadrzędny księgowy: "
        "jeśli dokument księgowy przeniesiony zostanie\r\nz bufora do księgi, wszystkie podrzędne dokumenty VAT również "
        "przeniesione zostaną z bufora do rejestrów, bez względu na to,\r\ngdzie znajdują się przed wykonaniem tej "
        "operacji. Pozostawienie opcji wyłączonej powoduje, że podrzędne zapisy w rejestrze VAT \r\nnie są przenoszone "
        "do bufora przy przeniesieniu do bufora nadrzędnego zapisu księgowego.\r\n\tPrzenoszenie natomiast zapisów "
        "rejestrowych między buforem a rejestrem nie powoduje zmiany w nadrzędnym zapisie księgowym \r\nbez względu "
        "na zaznaczenie lub nie niniejszej opcji."));
    csNiewaznyKontrahent = konfiguracjaSpin(
        page, c, "csNiewaznyKontrahent",
        QStringLiteral("Informację o statusie VAT kontrahenta uważaj za nieważną po upływie "),
        QStringLiteral("dni od jego sprawdzenia"), INT_MIN, INT_MAX);
    return page;
}

QWidget* TFKonfiguracja::buildArchivePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tbArchiwizacja"));
    QVBoxLayout* c = konfiguracjaColumn(page);
    ArchiwizacjaProponujCheckBox = konfiguracjaBox(page, c, "ArchiwizacjaProponujCheckBox",
                                                   QStringLiteral("Proponuj archiwizację przed wyjściem z programu"));
    auto* name = new QGroupBox(QStringLiteral(" Składniki nazwy pliku archiwum "), page);
    auto* nameForm = new QFormLayout(name);
    ArchiwizacjaCzescStalaEdit = konfiguracjaEdit(name, nameForm, "ArchiwizacjaCzescStalaEdit", QStringLiteral("Część stała"));
    ArchiwizacjaNazwaBazyCheckBox =
        konfiguracjaBox(name, nameForm, "ArchiwizacjaNazwaBazyCheckBox", QStringLiteral("Nazwa bazy danych"));
    ArchiwizacjaDataCzasCheckBox = konfiguracjaBox(name, nameForm, "ArchiwizacjaDataCzasCheckBox", QStringLiteral("Data i czas"));
    c->addWidget(name);
    auto* setup = new QGroupBox(QStringLiteral(" Konfiguracja archiwizacji "), page);
    auto* setupForm = new QFormLayout(setup);
    auto* level = new QHBoxLayout;
    level->addWidget(new QLabel(QStringLiteral("Niski (szybko)"), setup));
    ArchiwizacjaStopienKompresjiTrackBar = new QSlider(Qt::Horizontal, setup);
    ArchiwizacjaStopienKompresjiTrackBar->setObjectName(QStringLiteral("ArchiwizacjaStopienKompresjiTrackBar"));
    ArchiwizacjaStopienKompresjiTrackBar->setRange(0, 9);
    ArchiwizacjaStopienKompresjiTrackBar->setTickPosition(QSlider::TicksBelow);
    level->addWidget(ArchiwizacjaStopienKompresjiTrackBar);
    level->addWidget(new QLabel(QStringLiteral("Wysoki (wolno)"), setup));
    setupForm->addRow(QStringLiteral("Stopień kompresji"), level);
    auto* folderRow = new QHBoxLayout;
    ArchiwizacjaKatalogEdit = new QLineEdit(setup);
    ArchiwizacjaKatalogEdit->setObjectName(QStringLiteral("ArchiwizacjaKatalogEdit"));
    ArchiwizacjaKatalogFolderBtn = new QToolButton(setup);
    ArchiwizacjaKatalogFolderBtn->setObjectName(QStringLiteral("ArchiwizacjaKatalogFolderBtn"));
    ArchiwizacjaKatalogFolderBtn->setText(QStringLiteral("..."));
    ArchiwizacjaKatalogFolderBtn->setToolTip(QStringLiteral("Wciśnij spację żeby wybrać"));
    folderRow->addWidget(ArchiwizacjaKatalogEdit);
    folderRow->addWidget(ArchiwizacjaKatalogFolderBtn);
    setupForm->addRow(QStringLiteral("Katalog docelowy"), folderRow);
    connect(ArchiwizacjaKatalogFolderBtn, &QToolButton::clicked, this, &TFKonfiguracja::ArchiwizacjaKatalogFolderBtnClick);
    ArchiwizacjaHasloEdit = konfiguracjaEdit(setup, setupForm, "ArchiwizacjaHasloEdit", QStringLiteral("Hasło archiwum"));
    ArchiwizacjaHasloEdit->setEchoMode(QLineEdit::Password);
    ArchiwizacjaKompresujWFCheckBox =
        konfiguracjaBox(setup, setupForm, "ArchiwizacjaKompresujWFCheckBox", QStringLiteral("Kompresuj archiwum"));
    c->addWidget(setup);
    return page;
}

QTreeWidgetItem* TFKonfiguracja::NodeOfPage(int page) const
{
    for (QTreeWidgetItemIterator it(ftDrzewoOpcji); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == page) return *it;
    return nullptr;
}

void TFKonfiguracja::ShowPage(int page)
{
    if (page < 0 || page >= PageCount) page = 0;
    QTreeWidgetItem* node = NodeOfPage(page);
    ftDrzewoOpcji->setCurrentItem(node);
    if (!node) ftDrzewoOpcji->clearSelection();
    PageControl->setCurrentIndex(page);
}

int TFKonfiguracja::CurrentPage() const
{
    return PageControl->currentIndex();
}

void TFKonfiguracja::DoShow()
{
    TFFormatka::DoShow();
    if (m_filled) return;
    m_filled = true;
    PageControl->setCurrentIndex(0);
    fillControls();
    // "IdZakladki" names the page to open on; the table of nodes finds its node.
    ShowPage(GetParameter(QStringLiteral("IdZakladki")).toInt());
}

void TFKonfiguracja::fillControls()
{
    using P = ProgramOptions;
    using U = UserPreferences;
    // Appearance.
    COneWindow->setChecked(DataM ? DataM->SingleWindowPerKind : true);
    CNumerujZapisyRecznie->setChecked(U::NumerujRecznie);
    CPokazTapete->setChecked(P::PokazTapete != 0);
    CWzorekNaPaskuNarzedzi->setChecked(U::PasekNarzedziWzorek);
    cbUruchomPulpitInformacyjnyNaStarcie->setChecked(P::UruchomPulpitInformacyjnyNaStarcie);
    if (DataM) {
        CzyAutoPobieranieKursow(m_autoNbp, m_autoEcb);
        cbPobierajAutomatycznieKursyNBP->setChecked(m_autoNbp);
        cbPobierajAutomatycznieKursyECB->setChecked(m_autoEcb);
    }
    // Colours, in the order of the swatch list.
    Swatches = {SEtykieta,         SAktywny,    SBrowserNieparzysta,        SBrowserParzysta,
                SBrowserNieparzysta2, SBrowserParzysta2, SBrowserTlo, SBrowserZaznaczenieAktywne,
                SBrowserZaznaczenieNieaktywne, SBelka, SDrzewkoTlo};
    const int colours[] = {U::Skroty,       U::AktywneTlo,   U::BrowserLiniaNieparzysta, U::BrowserLiniaParzysta,
                           U::BrowserLiniaNieparzysta2, U::BrowserLiniaParzysta2, U::BrowserTlo,
                           U::BrowserAktywneZaznaczenie, U::BrowserNieaktywneZaznaczenie, U::Belka, U::DrzewkoTlo};
    for (int i = 0; i < Swatches.size(); ++i) Swatches[i]->Fill = U::ToColor(colours[i]);
    // Toolbars.
    if (m_main && m_main->PanelTool()) {
        CNav->setChecked(m_main->ToolNav()->Tag & 2);
        CCompany->setChecked(m_main->ToolCompany()->Tag & 2);
        CPerson->setChecked(m_main->ToolPerson()->Tag & 2);
        CAlways->setChecked(m_main->ToolAlways()->Tag & 2);
        EdToolCompany->Fill(m_main->ToolCompany());
        EdToolPerson->Fill(m_main->ToolPerson());
        EdToolNav->Fill(m_main->ToolNav());
        EdToolAlways->Fill(m_main->ToolAlways());
        RToolPlace->setCurrentIndex(int(m_main->ToolbarsEdge()));
    }
    cbMinimalizujWstazke->setChecked(P::MinimalizujWstazke != 0);
    m_shownIconKind = P::NoweIkony;
    IconKind = P::NoweIkony == 2 ? 2 : 1;
    rbWstazka->setChecked(IconKind == 2);
    rbPasekIkon->setChecked(IconKind != 2);
    rgRodzajIkonClick();
    // Browsers.
    for (QToolButton* b : ChecksBar) b->setChecked(false);
    for (QToolButton* b : SortsBar) b->setChecked(false);
    for (QToolButton* b : ChecksBar)
        if (b->property("image").toInt() == U::BrowserZnacznik) {
            b->setChecked(true);
            break;
        }
    for (QToolButton* b : SortsBar)
        if (b->property("image").toInt() == U::BrowserSortowanie) {
            b->setChecked(true);
            break;
        }
    if (U::Wheel == 2) CRekord->setChecked(true);
    else CStrona->setChecked(true);
    csBrowserMinSzer->SetValue(P::BrowserMinSzer);
    csBrowserMinWys->SetValue(P::BrowserMinWys);
    csBrowserCzcionka->SetValue(P::BrowserCzcionka);
    // Program.
    cbAkronimy->setChecked(P::Akronimy != 0);
    CDrukujWartoscZakupu->setChecked(P::DrukujWartoscZakupu != 0);
    CKontoFirmyWgDaty->setChecked(U::KontoFirmyWgDaty != 0);
    cbInformujOKontekscie->setChecked(P::InformujOKontekscie != 0);
    (KlientPocztyWbudowany ? rbPocztaWbudowana : rbPocztaSystemu)->setChecked(true);
    cbPobierajKursyWalutZNBPAutomatycznie->setChecked(P::PobierajKursyWalutZNBPAutomatycznie);
    // Data entry.
    CCopyOnInsert->setChecked(U::DodanieKopiuje);
    CCopyOnInsertClick();
    CKorelacjaDat->setChecked(U::KorelacjaDatWZapisie);
    cbPodpowiedzAdresu->setChecked(P::PodpowiedzAdresu != 0);
    cbUzupelniajWojewodztwo->setChecked(P::UzupelniajWojewodztwo != 0);
    cbInterwalOnIdle->setChecked(P::InterwalOnIdle != 0);
    edInterwalOnIdle->SetValue(P::InterwalOnIdleN);
    edInterwalOnIdle->setEnabled(cbInterwalOnIdle->isChecked());
    cbTerminZKontrahenta->setChecked(P::TerminZKontrahenta != 0);
    const auto separator = [](QChar c, QChar system) { return QString(c.isNull() ? system : c); };
    ECSVListSeparator->setText(separator(U::CSVListSeparator, ListSeparator));
    ECSVDecimalSeparator->setText(separator(U::CSVDecimalSeparator, DecimalSeparator));
    ECSVDateSeparator->setText(separator(U::CSVDateSeparator, DateSeparator));
    CCSVOtworz->setChecked(U::CSVOtworz);
    // User activity.
    for (const auto& [box, type] : Monitoring) box->setChecked(P::HistoryFlag(type) != 0);
    edKatalogZrzutow->setText(P::KatalogZrzutow);
    csUsuwajHistorie->setCurrentIndex(std::clamp(P::IdxPoIluMiesiacachUsunac, 0, 6));
    // Declarations.
    CAdresSiedzibyNaPIT5->setChecked(U::AdresSiedzibyNaPIT5);
    CAdresSiedzibyNaPIT5->setVisible(MiesiacAktualny.Rok != 0 && MiesiacAktualny.Rok < 2007);
    cbSeparator->setChecked(P::Separator != 0);
    cbFiltrPoDacieDo->setChecked(P::FiltrPoDacieDo != 0);
    cbWyborDeklaracji->setChecked(P::WyborDeklaracji != 0);
    rgStatusPapierowych[std::clamp(P::StatusPapierowych, 0, 4)]->setChecked(true);
    seDokladnoscUdzialow->SetValue(P::DokladnoscUdzialow);
    // E-declarations.
    cbUzywajEDeklaracji->setChecked(P::UzywajEDeklaracji != 0);
    cbOstrzegajOEDeklaracjach->setChecked(P::OstrzegajOEDeklaracjach != 0);
    cbRaportEDeklaracji->setChecked(P::RaportEDeklaracji != 0);
    (P::Waliduj == 0 ? rbWalidujWylacz : rbWalidujWlacz)->setChecked(true);
    seTimeOutEDeklaracji->SetValue(P::TimeOutEDeklaracji);
    csIleProb->SetValue(P::IleProb);
    cbUzywajEDeklaracjiClick();
    // Task alerts.
    (U::OpcjeUruchamianiaAlertu == 0   ? rbUruchomZawsze
     : U::OpcjeUruchamianiaAlertu == 1 ? rbUruchomGdySieZbliza
                                       : rbUruchomGdyDzisiaj)
        ->setChecked(true);
    cbTylkoWlasne->setChecked(U::TylkoWlasneFirmy);
    cbWylaczSprawdzanieZatwierdzanie->setChecked(P::WylaczSprawdzanieIZatwierdzanie != 0);
    cbUsuwajZatwierdzonePoNDniach->setChecked(P::UsuwajZadaniaZatwierdzonePoNDniach > 0);
    seUsuwajZadaniaPo->SetValue(std::abs(P::UsuwajZadaniaZatwierdzonePoNDniach));
    seUsuwajZadaniaPo->setEnabled(cbUsuwajZatwierdzonePoNDniach->isChecked());
    // SMS.
    edSMSLogin->setText(P::SMSLogin);
    m_smsPasswordStored = !P::SMSHaslo.isEmpty();
    konfiguracjaSecretField(edSMSHaslo, m_smsPasswordStored);
    edSMSSender->setText(P::SMSSender);
    edSMSTimeout->SetValue(P::SMSTimeout);
    edSMSCheckStatus->setCurrentText(P::SMSCheckStatus);
    // VAT.
    cbNieUzywajVatMarza->setChecked(P::NieUzywajMarzy != 0);
    cbVATzKsiegowymi->setChecked(P::VATzKsiegowymi != 0);
    csNiewaznyKontrahent->SetValue(P::NiewaznyKontrahent);
    // Archive.
    ArchiwizacjaProponujCheckBox->setChecked(P::AutoArchiwum != 0);
    ArchiwizacjaCzescStalaEdit->setText(P::CzescStalaArchiwum);
    ArchiwizacjaNazwaBazyCheckBox->setChecked(P::NazwaBazyWArchiwum != 0);
    ArchiwizacjaDataCzasCheckBox->setChecked(P::DataICzasWNazwieArchiwum != 0);
    ArchiwizacjaStopienKompresjiTrackBar->setValue(P::Kompresja);
    ArchiwizacjaKatalogEdit->setText(P::KatalogArchiwum);
    m_archivePasswordStored = !P::HasloArchiwum.isEmpty();
    konfiguracjaSecretField(ArchiwizacjaHasloEdit, m_archivePasswordStored);
    ArchiwizacjaKompresujWFCheckBox->setChecked(P::KompresujArchiwum);
}

// ---- handlers -------------------------------------------------------------------------------------

void TFKonfiguracja::rgRodzajIkonClick()
{
    const bool ribbon = IconKind == 2;
    pnPoprzednieMenu->setVisible(!ribbon && ProgramOptions::NoweIkony != 2 && m_main && m_main->PanelTool());
    rbWstazka->setChecked(ribbon);
    rbPasekIkon->setChecked(!ribbon);
    pcParametryMenu->setCurrentIndex(ribbon ? 1 : 0);
}

void TFKonfiguracja::CCopyOnInsertClick()
{
    const bool on = CCopyOnInsert->isChecked();
    CCopyDates->setChecked(on && UserPreferences::DodanieKopiujeDaty);
    CCopyNrDokSprzedazy->setChecked(on && UserPreferences::DodanieKopiujeNrDokSprzedazy);
    CCopyNrDokZakupu->setChecked(on && UserPreferences::DodanieKopiujeNrDokZakupu);
    cbKopiujKodyRTH->setChecked(on && ProgramOptions::KopiujKodyRTH != 0);
    CCopyDates->parentWidget()->setEnabled(on);
}

void TFKonfiguracja::cbUzywajEDeklaracjiClick()
{
    // The main window's "E-deklaracje" follows on "Zapisz" only, so "Anuluj" leaves it alone.
    const bool on = cbUzywajEDeklaracji->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{seTimeOutEDeklaracji, csIleProb, cbOstrzegajOEDeklaracjach,
                                                      cbRaportEDeklaracji, rbWalidujWylacz->parentWidget(),
                                                      btWymusTworzeniePlikow})
        w->setEnabled(on);
}

void TFKonfiguracja::BOdczytZSystemuClick()
{
    ECSVListSeparator->setText(QString(ListSeparator));
    ECSVDecimalSeparator->setText(QString(DecimalSeparator));
    ECSVDateSeparator->setText(QString(DateSeparator));
}

void TFKonfiguracja::BBKDUPathClick()
{
    const QString start = edKatalogZrzutow->text().isEmpty() ? konfiguracjaDocuments() : edKatalogZrzutow->text();
    const QString folder = UiService::Current().FolderName(
        QStringLiteral("Wskaż folder, w którym będą przechowywane zrzuty ekranów"), start);
    if (folder.isEmpty()) return;
    if (!konfiguracjaCanWrite(folder)) {
        MsgBoxStop(QStringLiteral("Brak wystarczających uprawnień do folderu ") + folder);
        return;
    }
    edKatalogZrzutow->setText(folder);
}

void TFKonfiguracja::ArchiwizacjaKatalogFolderBtnClick()
{
    const QString start =
        ArchiwizacjaKatalogEdit->text().isEmpty() ? konfiguracjaDocuments() : ArchiwizacjaKatalogEdit->text();
    const QString folder = UiService::Current().FolderName(QStringLiteral("Katalog docelowy archiwum"), start);
    if (!folder.isEmpty()) ArchiwizacjaKatalogEdit->setText(folder);
}

void TFKonfiguracja::BInfoKopiowanieRTHClick()
{
    TaskMessageBox(MB_ICONINFORMATION,
                   QStringLiteral("Przy zaznaczonej opcji kopiowania kodów, do tworzonego zapisu przenoszone są wszystkie "
                                  "kody transakcji handlowych wraz z zaznaczeniami pól, które tym kodom towarzyszą. \r\n"
                                  "Przy wyłączonej niniejszej opcji kopiowaniu podlegają wyłącznie kody związane z "
                                  "kopiowanym kontrahentem."),
                   QStringLiteral("Informacja o kopiowaniu rodzajów transakcji handlowych i pól z nimi związanych"));
}

QString TFKonfiguracja::OpisLimitowRocznych()
{
    const auto date = [](const TDateTime& d) { return d.Date().toString(QStringLiteral("yyyy-MM-dd")); };
    const QStringList lines{
        QStringLiteral("PIT 36:\t%1").arg(TLumira::MaxYearPIT36),
        QStringLiteral("PIT 36L:\t%1").arg(TLumira::MaxYearPIT36L),
        QStringLiteral("PIT 28:\t%1").arg(TLumira::MaxYearPIT28),
        QStringLiteral("PL20 :\t") + date(TLumira::DataPL20()),
        QStringLiteral("12Proc :\t") + date(TLumira::Data12Proc()),
        QStringLiteral("DietaMob :\t") + date(TLumira::DataLimituMobilnego()),
        QStringLiteral("RocznyZUS :\t%1").arg(TLumira::RokStartuRocznegoZUS),
        QStringLiteral("Ilość SD :\t%1").arg(TLumira::MaxIloscSkladnikowDodatkowychLP()),
        QStringLiteral("PITKasowy :\t%1").arg(TLumira::MinYearPITKasowy),
    };
    return lines.join(QStringLiteral("\r\n"));
}

void TFKonfiguracja::Panel1Click()
{
    if (UiService::Current().HeldModifiers() & Qt::ControlModifier)
        MsgBox(OpisLimitowRocznych(), QStringLiteral("Informacja"), MB_ICONINFORMATION);
}

bool TFKonfiguracja::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Panel1 && event->type() == QEvent::MouseButtonPress) {
        Panel1Click();
        return true;
    }
    return TFFormatka::eventFilter(watched, event);
}

// ---- saving ---------------------------------------------------------------------------------------

bool TFKonfiguracja::checkSeparators()
{
    const QString list = ECSVListSeparator->text();
    const QString decimal = ECSVDecimalSeparator->text();
    const QString date = ECSVDateSeparator->text();
    if (list == decimal || list == date || decimal == date) {
        MsgBoxAlert(QStringLiteral("Separatory przy eksporcie do pliku CSV nie mogą być takie same!"));
        return false;
    }
    const std::pair<const QString*, const char*> each[] = {
        {&list, "Separator listy przy eksporcie do pliku CSV nie może być pusty!"},
        {&decimal, "Separator dziesiętny przy eksporcie do pliku CSV nie może być pusty!"},
        {&date, "Separator pól w dacie przy eksporcie do pliku CSV nie może być pusty!"}};
    for (const auto& [text, message] : each)
        if (text->trimmed().isEmpty()) {
            MsgBoxAlert(konfiguracjaText(message));
            return false;
        }
    return true;
}

void TFKonfiguracja::BOKClick()
{
    // A change between the ribbon and the icon bar needs a restart.
    const bool restart = (m_shownIconKind == 2) != (IconKind == 2);
    // Every check comes before anything is taken over, so a refused save changes nothing.
    if (!checkSeparators()) {
        SetModalResult(mrNone);
        return;
    }
    if (cbWylaczSprawdzanieZatwierdzanie->isChecked() && ProgramOptions::WylaczSprawdzanieIZatwierdzanie == 0 &&
        !MsgBoxYesNo(QStringLiteral(
            "Wyłączenie opcji sprawdzania i zatwierdzania wykonanych zadań spowoduje,\nże po zapisaniu konfiguracji "
            "zadania,które były przeznaczone do sprawdzenia \nlub zatwierdzenia zostaną nieodwracalnie zmienione na "
            "zadania zatwierdzone!\nCzy kontynuować zapisywanie?"))) {
        SetModalResult(mrNone);
        return;
    }
    TWaitCursor wait;
    // The services manager's tasks first: a refusal (its library missing) keeps the window open
    // with nothing saved.
    const bool nbp = cbPobierajAutomatycznieKursyNBP->isChecked();
    const bool ecb = cbPobierajAutomatycznieKursyECB->isChecked();
    if (DataM && (nbp != m_autoNbp || ecb != m_autoEcb)) {
        DodajAutoPobieranieKursow(nbp, ecb);
        m_autoNbp = nbp;
        m_autoEcb = ecb;
    }
    UserPreferences::CSVListSeparator = ECSVListSeparator->text().at(0);
    UserPreferences::CSVDecimalSeparator = ECSVDecimalSeparator->text().at(0);
    UserPreferences::CSVDateSeparator = ECSVDateSeparator->text().at(0);
    applyAppearance();
    applyToolbars();
    applyOptions();
    if (DataM) {
        DataM->SaveUserPreferences();
        DataM->SaveConfiguration();
    }
    if (m_main) {
        m_main->SetMenuItemEnabled(QStringLiteral("mEdeklaracje"), ProgramOptions::UzywajEDeklaracji != 0);
        if (m_main->Ribbon() && m_main->Ribbon()->Bar())
            m_main->Ribbon()->Bar()->SetMinimized(ProgramOptions::MinimalizujWstazke != 0);
    }
    if (restart)
        MsgBoxAlert(QStringLiteral("Proszę niezwłocznie ponownie uruchomić program, by nowe ustawienia przyniosły "
                                   "efekt i program mógł pracować stabilnie!"));
}

void TFKonfiguracja::applyAppearance()
{
    using U = UserPreferences;
    int* const targets[] = {&U::Skroty,       &U::AktywneTlo,  &U::BrowserLiniaNieparzysta, &U::BrowserLiniaParzysta,
                            &U::BrowserLiniaNieparzysta2, &U::BrowserLiniaParzysta2, &U::BrowserTlo,
                            &U::BrowserAktywneZaznaczenie, &U::BrowserNieaktywneZaznaczenie, &U::Belka, &U::DrzewkoTlo};
    for (int i = 0; i < Swatches.size(); ++i) *targets[i] = U::FromColor(Swatches[i]->Fill);
    U::Wheel = CStrona->isChecked() ? 1 : 2;
    for (QToolButton* b : ChecksBar)
        if (b->isChecked()) {
            U::BrowserZnacznik = b->property("image").toInt();
            break;
        }
    for (QToolButton* b : SortsBar)
        if (b->isChecked()) {
            U::BrowserSortowanie = b->property("image").toInt();
            U::BrowserSortowanieWGore = U::BrowserSortowanie + 1;
            break;
        }
    U::PasekNarzedziWzorek = CWzorekNaPaskuNarzedzi->isChecked();
    // Lists, labels and controls take the new look at once, the open ones too.
    U::Apply();
    if (DataM) DataM->SingleWindowPerKind = COneWindow->isChecked();
    U::NumerujRecznie = CNumerujZapisyRecznie->isChecked();
    ProgramOptions::PokazTapete = CPokazTapete->isChecked() ? 1 : 0;
}

void TFKonfiguracja::applyToolbars()
{
    if (!m_main || !m_main->PanelTool()) return;
    // The edited layout goes to the main window the way the user's settings file brings it.
    QTemporaryDir folder;
    if (!folder.isValid()) throw Exception(QStringLiteral("Nie można utworzyć katalogu tymczasowego: ") + folder.errorString());
    TIniFile layout(folder.filePath(QStringLiteral("paski.ini")));
    TToolBar* const order[] = {m_main->ToolNav(), m_main->ToolCompany(), m_main->ToolPerson(), m_main->ToolAlways()};
    const QCheckBox* const wanted[] = {CNav, CCompany, CPerson, CAlways};
    const TEdytorPaska* const edited[] = {EdToolNav, EdToolCompany, EdToolPerson, EdToolAlways};
    QString panel = QStringLiteral("A");
    panel[0] = QChar(u'A' + RToolPlace->currentIndex());
    for (int i = 0; i < 4; ++i) {
        panel += wanted[i]->isChecked() ? QChar(u'B' + i) : QChar(u'b' + i);
        QString letters;
        for (const Toolbars::TLetter& l : edited[i]->Layout()) {
            const QChar letter(u'A' + l.Slot);
            letters += l.Hidden ? letter.toLower() : letter;
        }
        layout.WriteString(QStringLiteral("Kolory"), order[i]->Key, letters);
        order[i]->Tag &= 1;
    }
    layout.WriteString(QStringLiteral("Kolory"), QStringLiteral("PasekNarzedzi"), panel);
    m_main->LoadToolbars(layout);
    m_main->ArrangeToolbars(Toolbars::TEdge(RToolPlace->currentIndex()));
    for (TToolBar* bar : order) bar->update();
}

void TFKonfiguracja::applyOptions()
{
    using P = ProgramOptions;
    using U = UserPreferences;
    // Data entry, program, declarations, e-declarations.
    U::DodanieKopiuje = CCopyOnInsert->isChecked();
    U::DodanieKopiujeDaty = CCopyDates->isChecked();
    U::DodanieKopiujeNrDokSprzedazy = CCopyNrDokSprzedazy->isChecked();
    U::DodanieKopiujeNrDokZakupu = CCopyNrDokZakupu->isChecked();
    P::KopiujKodyRTH = cbKopiujKodyRTH->isChecked();
    U::KorelacjaDatWZapisie = CKorelacjaDat->isChecked();
    P::PodpowiedzAdresu = cbPodpowiedzAdresu->isChecked();
    P::UzupelniajWojewodztwo = cbUzupelniajWojewodztwo->isChecked();
    P::TerminZKontrahenta = cbTerminZKontrahenta->isChecked();
    U::CSVOtworz = CCSVOtworz->isChecked();
    P::Akronimy = cbAkronimy->isChecked();
    P::DrukujWartoscZakupu = CDrukujWartoscZakupu->isChecked();
    U::KontoFirmyWgDaty = CKontoFirmyWgDaty->isChecked() ? 1 : 0;
    P::InformujOKontekscie = cbInformujOKontekscie->isChecked();
    U::AdresSiedzibyNaPIT5 = CAdresSiedzibyNaPIT5->isChecked();
    P::Separator = cbSeparator->isChecked();
    P::FiltrPoDacieDo = cbFiltrPoDacieDo->isChecked();
    P::WyborDeklaracji = cbWyborDeklaracji->isChecked();
    for (int i = 0; i < rgStatusPapierowych.size(); ++i)
        if (rgStatusPapierowych[i]->isChecked()) P::StatusPapierowych = i;
    P::UzywajEDeklaracji = cbUzywajEDeklaracji->isChecked();
    P::OstrzegajOEDeklaracjach = cbOstrzegajOEDeklaracjach->isChecked();
    P::RaportEDeklaracji = cbRaportEDeklaracji->isChecked();
    P::Waliduj = rbWalidujWlacz->isChecked() ? 1 : 0;
    // Task alerts.
    U::OpcjeUruchamianiaAlertu = rbUruchomZawsze->isChecked() ? 0 : rbUruchomGdySieZbliza->isChecked() ? 1 : 2;
    U::TylkoWlasneFirmy = cbTylkoWlasne->isChecked();
    P::WylaczSprawdzanieIZatwierdzanie = cbWylaczSprawdzanieZatwierdzanie->isChecked();
    P::UsuwajZadaniaZatwierdzonePoNDniach =
        cbUsuwajZatwierdzonePoNDniach->isChecked() ? seUsuwajZadaniaPo->GetValue() : -seUsuwajZadaniaPo->GetValue();
    // Browsers, share precision, e-declaration limits, history, monitoring, idle, icon kind.
    P::BrowserMinSzer = csBrowserMinSzer->GetValue();
    P::BrowserMinWys = csBrowserMinWys->GetValue();
    P::BrowserCzcionka = csBrowserCzcionka->GetValue();
    P::UruchomPulpitInformacyjnyNaStarcie = cbUruchomPulpitInformacyjnyNaStarcie->isChecked();
    P::DokladnoscUdzialow = seDokladnoscUdzialow->GetValue();
    P::TimeOutEDeklaracji = seTimeOutEDeklaracji->GetValue();
    P::IleProb = csIleProb->GetValue();
    P::IdxPoIluMiesiacachUsunac = csUsuwajHistorie->currentIndex();
    for (const auto& [box, type] : Monitoring) P::SetHistoryFlag(type, box->isChecked() ? 1 : 0);
    P::KatalogZrzutow = edKatalogZrzutow->text();
    P::InterwalOnIdle = cbInterwalOnIdle->isChecked();
    P::InterwalOnIdleN = edInterwalOnIdle->GetValue();
    P::NoweIkony = IconKind;
    P::MinimalizujWstazke = cbMinimalizujWstazke->isChecked();
    // SMS account: a password left empty keeps the stored one.
    P::SMSLogin = edSMSLogin->text();
    if (!edSMSHaslo->text().isEmpty() || !m_smsPasswordStored) P::SMSHaslo = edSMSHaslo->text();
    P::SMSSender = edSMSSender->text();
    P::SMSTimeout = edSMSTimeout->GetValue();
    P::SMSCheckStatus = edSMSCheckStatus->currentText();
    KlientPocztyWbudowany = rbPocztaWbudowana->isChecked();
    P::PobierajKursyWalutZNBPAutomatycznie = cbPobierajKursyWalutZNBPAutomatycznie->isChecked();
    P::NieUzywajMarzy = cbNieUzywajVatMarza->isChecked();
    P::VATzKsiegowymi = cbVATzKsiegowymi->isChecked();
    P::NiewaznyKontrahent = csNiewaznyKontrahent->GetValue();
    // Archive.
    P::AutoArchiwum = ArchiwizacjaProponujCheckBox->isChecked();
    P::CzescStalaArchiwum = ArchiwizacjaCzescStalaEdit->text();
    P::NazwaBazyWArchiwum = ArchiwizacjaNazwaBazyCheckBox->isChecked();
    P::DataICzasWNazwieArchiwum = ArchiwizacjaDataCzasCheckBox->isChecked();
    P::Kompresja = ArchiwizacjaStopienKompresjiTrackBar->value();
    P::KatalogArchiwum = ArchiwizacjaKatalogEdit->text();
    if (!ArchiwizacjaHasloEdit->text().isEmpty() || !m_archivePasswordStored)
        P::HasloArchiwum = ArchiwizacjaHasloEdit->text();
    P::KompresujArchiwum = ArchiwizacjaKompresujWFCheckBox->isChecked();
    // The idle timer runs with the new interval.
    if (m_main) {
        m_main->IdleTimer->setInterval(P::InterwalOnIdle * P::InterwalOnIdleN * 1000);
        if (m_main->IdleTimer->interval() <= 0) m_main->IdleTimer->stop();
    }
}

void RegisterConfiguration()
{
    RegisterWindow(QStringLiteral("TFKonfiguracja"), [](QWidget* owner) {
        TFKonfiguracja form(owner);
        return form.ShowModal();
    });
}

#include "moc_Konfiguracja.cpp"
