#include "dormo/notices/Powiadomienia.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/notices/ZobowiazaniaViaMail.h"
#include "dormo/notices/ZobowiazaniaViaSMS.h"
#include "dormo/sms/Infobip.h"
#include "dormo/sms/WysylanieMail.h"
#include "dormo/sms/WysylanieSMS.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOCommand.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int kPierwszyRok = 2008;
const int kSzerokosci[9] = {160, 100, 90, 60, 90, 90, 70, 75, 80};
const int kUdzialy[9] = {25, 25, 15, 10, 5, 5, 5, 5, 5};

// The nine row images: a person, a company, to pay, overpaid, nothing to pay, sent, delivered,
// not delivered, and a spare one.
QList<QIcon> obrazyWierszy()
{
    const QColor colours[9] = {QColor(90, 90, 160), QColor(0, 128, 0),   QColor(220, 0, 0),
                               QColor(0, 0, 255),   QColor(128, 128, 128), QColor(230, 160, 0),
                               QColor(0, 170, 0),   QColor(120, 0, 0),   QColor(0, 0, 0)};
    QList<QIcon> icons;
    for (const QColor& colour : colours) {
        QPixmap picture(16, 16);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(colour);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(3, 3, 10, 10);
        icons.append(QIcon(picture));
    }
    return icons;
}

} // namespace

// ------------------------------------------------------------------------------ tooltip

void TDymek::UstawTekst(QWidget* przycisk, const QString& tekst)
{
    if (Przycisk && Przycisk != przycisk) Przycisk->setToolTip(QString());
    Przycisk = przycisk;
    Tekst = tekst;
    if (Aktywny && Przycisk) Przycisk->setToolTip(Tytul + u'\n' + Tekst);
}

void TDymek::Aktywuj(bool pokazTeraz)
{
    Aktywny = true;
    if (!Przycisk) return;
    Przycisk->setToolTip(Tytul + u'\n' + Tekst);
    if (pokazTeraz && Przycisk->isVisible())
        QToolTip::showText(Przycisk->mapToGlobal(Przycisk->rect().center()), Tytul + u'\n' + Tekst, Przycisk);
}

void TDymek::Dezaktywuj()
{
    Aktywny = false;
    if (Przycisk) Przycisk->setToolTip(QString());
}

// ------------------------------------------------------------------------------ window

TFPowiadomienia::TFPowiadomienia(QWidget* owner) : TFFormatka(owner)
{
    setObjectName(QStringLiteral("TFPowiadomienia"));
    setWindowTitle(QStringLiteral("Powiadomienia"));
    m_ikony = obrazyWierszy();
    buildActions();
    buildControls();

    KanalSMS = std::make_unique<TWysylanieSMS>();
    ModulSMS = std::make_unique<TZobowiazaniaViaSMS>(this, treeZobowiazaniaViaSMS, KanalSMS.get());
    KanalMail = std::make_unique<TWysylanieMail>(1); // the company account
    ModulMail = std::make_unique<TZobowiazaniaViaMail>(this, treeZobowiazaniaViaMail, KanalMail.get());

    SetSizeable(true);
    // The title bar holds only the snapshot button, kept at its right end by the bar's resize
    // (the mode's buttons are not arranged here); left where it was made, it covered the caption.
    TitleButtons = {sbPhoto};
    TitleBarArranged = true;
    LName->setText(windowTitle());
    BOK->setText(QStringLiteral("Wyślij"));
    BAnuluj->setText(QStringLiteral("Zamknij"));
    // Neither button closes the window by a modal result: they run the actions.
    disconnect(BOK, &QPushButton::clicked, nullptr, nullptr);
    disconnect(BAnuluj, &QPushButton::clicked, nullptr, nullptr);
    connect(BOK, &QPushButton::clicked, acWyslij, &QAction::trigger);
    connect(BAnuluj, &QPushButton::clicked, acZamknij, &QAction::trigger);
    resize(993, 563);
    setMinimumSize(930, 480);
    ReadPosition();

    const int biezacyRok = QDate::currentDate().year();
    seRok->setMaximum(biezacyRok);
    IDFirmy = TAktualnaFirma::ID >= 1 ? TAktualnaFirma::ID : 0;
    QDate start = QDate::currentDate();
    if (MiesiacAktualny.Rok > 2007 && MiesiacAktualny.Rok <= biezacyRok && MiesiacAktualny.Miesiac >= 1 &&
        MiesiacAktualny.Miesiac <= 12)
        start = QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
    UstawOkres(start);

    DymekProblem = std::make_unique<TDymek>(QStringLiteral("Wystąpił problem"), 2);
    DymekStanKonta = std::make_unique<TDymek>(QStringLiteral("Informacja o stanie konta"), 1);

    Strony->setCurrentWidget(tabZobowiazaniaViaSMS);
    Gotowe = true;
    stronyChange();
    connect(Strony, &QTabWidget::currentChanged, this, [this] { RunHandler([this] { stronyChange(); }); });
}

TFPowiadomienia::~TFPowiadomienia()
{
    // The rows (and their records) go before the modules that made them.
    treeZobowiazaniaViaSMS->clear();
    treeZobowiazaniaViaMail->clear();
    AktywnyModul = nullptr;
    ModulMail.reset();
    ModulSMS.reset();
    KanalMail.reset();
    KanalSMS.reset();
    AktywnyPostep.reset();
}

QAction* TFPowiadomienia::action(const char* name, const QString& caption, const QString& category,
                                 const QKeySequence& key, std::function<void()> run)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(QString::fromLatin1(name));
    a->setProperty("category", category);
    if (!key.isEmpty()) {
        a->setShortcut(key);
        // F10 and Esc reach the window's buttons through its key preview; the others act here.
        if (key != QKeySequence(Qt::Key_F10) && key != QKeySequence(Qt::Key_Escape)) addAction(a);
    }
    connect(a, &QAction::triggered, this, [this, run = std::move(run)] { RunHandler(run); });
    return a;
}

void TFPowiadomienia::buildActions()
{
    const QString zazn = QStringLiteral("Zaznaczanie");
    const QString wys = QStringLiteral("Wysylanie");
    const QString okr = QStringLiteral("Okres");
    const QString drz = QStringLiteral("Drzewo");
    const QString bip = QStringLiteral("InfoBIP");
    acZaznaczWszystko = action("acZaznaczWszystko", QStringLiteral("Zaznacz wszystko"), zazn,
                               QKeySequence(Qt::CTRL | Qt::Key_A), [this] { ZaznaczWszystko(); });
    acOdznaczWszystko = action("acOdznaczWszystko", QStringLiteral("Odznacz wszystko"), zazn,
                               QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A), [this] { OdznaczWszystko(); });
    acPobierzStatusy = action("acPobierzStatusy", QStringLiteral("Pobierz statusy"), wys, QKeySequence(Qt::Key_F7), [this] {
        if (PobierzStatusy(false)) Odswiez();
    });
    acStanKonta = action("acStanKonta", QStringLiteral("Stan konta"), wys, QKeySequence(Qt::Key_F8),
                         [this] { PokazStanKonta(); });
    acWyslij = action("acWyslij", QStringLiteral("Wyślij"), wys, QKeySequence(Qt::Key_F10), [this] { acWyslijExecute(); });
    acZamknij = action("acZamknij", QStringLiteral("Zamknij"), QString(), QKeySequence(Qt::Key_Escape), [this] { close(); });
    acOdswiez = action("acOdswiez", QStringLiteral("Odśwież"), QString(), QKeySequence(Qt::Key_F5), [this] { Odswiez(); });
    acMiesiacNastepny = action("acMiesiacNastepny", QStringLiteral("Następny miesiąc"), okr, {},
                               [this] { UstawOkres(Okres().addMonths(1)); });
    acMiesiacPoprzedni = action("acMiesiacPoprzedni", QStringLiteral("Poprzedni miesiąc"), okr, {},
                                [this] { UstawOkres(Okres().addMonths(-1)); });
    acRokNastepny = action("acRokNastepny", QStringLiteral("Następny rok"), okr, {}, [this] { UstawOkres(Okres().addYears(1)); });
    acRokPoprzedni = action("acRokPoprzedni", QStringLiteral("Poprzedni rok"), okr, {},
                            [this] { UstawOkres(Okres().addYears(-1)); });
    acFiltrTylkoZaznaczone = action("acFiltrTylkoZaznaczone", QStringLiteral("Pokaż tylko zaznaczone pozycje"),
                                    QStringLiteral("Filtr"), {}, [this] {
                                        if (AktywnyModul)
                                            AktywnyModul->Filtr->UstawTylkoZaznaczone(acFiltrTylkoZaznaczone->isChecked());
                                        UstawAkcje(true);
                                    });
    acFiltrTylkoZaznaczone->setCheckable(true);
    acFiltrWyszukiwanieIntuicyjne = action(
        "acFiltrWyszukiwanieIntuicyjne", QStringLiteral("Wyszukiwanie intuicyjne"), QStringLiteral("Filtr"), {}, [this] {
            if (AktywnyModul)
                AktywnyModul->Filtr->UstawWyszukiwanieIntuicyjne(acFiltrWyszukiwanieIntuicyjne->isChecked());
            UstawAkcje(true);
        });
    acFiltrWyszukiwanieIntuicyjne->setCheckable(true);
    acRozwinDrzewo = action("acRozwinDrzewo", QStringLiteral("Rozwiń drzewo"), drz, {}, [this] {
        const QList<QTreeWidgetItem*> rows = PokazaneWezly(*aktywneDrzewo());
        if (!rows.isEmpty()) rozwin(rows.first(), true);
    });
    acZwinDrzewo = action("acZwinDrzewo", QStringLiteral("Zwiń drzewo"), drz, {}, [this] {
        const QList<QTreeWidgetItem*> rows = PokazaneWezly(*aktywneDrzewo());
        if (!rows.isEmpty()) rozwin(rows.first(), false);
    });
    acRozwinGalaz = action("acRozwinGalaz", QStringLiteral("Rozwiń gałąź"), drz, {}, [this] {
        if (QTreeWidgetItem* node = aktywneDrzewo()->currentItem()) rozwin(node, true);
    });
    acZwinGalaz = action("acZwinGalaz", QStringLiteral("Zwiń gałąź"), drz, {}, [this] {
        if (QTreeWidgetItem* node = aktywneDrzewo()->currentItem()) rozwin(node, false);
    });
    acZarejestrujSieWInfoBIP = action("acZarejestrujSieWInfoBIP", QStringLiteral("Zarejestruj się w InfoBIP"), bip, {}, [this] {
        OtworzRejestracjeSMS();
        close();
    });
    acZalogujSieDoInfoBIP = action("acZalogujSieDoInfoBIP", QStringLiteral("Zaloguj się do InfoBIP"), bip, {}, [this] {
        OtworzPortalSMS(false);
        close();
    });
    acPlatnosci = action("acPlatnosci", QStringLiteral("Płatności"), bip, {}, [this] {
        OtworzPortalSMS(true);
        close();
    });
    acPlatnosci->setToolTip(QStringLiteral("Płatności w InfoBIP"));
}

void TFPowiadomienia::setUpTree(QTreeWidget* tree)
{
    tree->setColumnCount(9);
    tree->setHeaderLabels({QStringLiteral("Osoba"), QStringLiteral("Firma"), QStringLiteral("Dokument"),
                           QStringLiteral("Status dokumentu"), QStringLiteral("Kwota aktualna"),
                           QStringLiteral("Kwota doręczona"), QStringLiteral("Wysłano"),
                           QStringLiteral("Status wiadomości"), QStringLiteral("Status doręczenia")});
    tree->headerItem()->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    tree->headerItem()->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
    tree->headerItem()->setTextAlignment(6, Qt::AlignCenter);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setAllColumnsShowFocus(true);
    tree->setUniformRowHeights(true);
    tree->setIconSize(QSize(16, 16));
    tree->header()->setSectionResizeMode(QHeaderView::Interactive);
    tree->header()->setStretchLastSection(false);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree, &QTreeWidget::customContextMenuRequested, this,
            [this, tree](const QPoint& at) { Menu->popup(tree->viewport()->mapToGlobal(at)); });
}

void TFPowiadomienia::buildControls()
{
    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(4, 4, 4, 4);

    // Header: the portal actions, the two filter toggles and the search edit.
    auto* header = new QHBoxLayout();
    const auto headerButton = [this, header](QAction* a, const char* name) {
        auto* b = new QToolButton(Client);
        b->setObjectName(QString::fromLatin1(name));
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        header->addWidget(b);
        return b;
    };
    headerButton(acZarejestrujSieWInfoBIP, "sbZarejestrujSieWInfoBIP");
    headerButton(acZalogujSieDoInfoBIP, "sbZalogujSieDoInfoBIP");
    headerButton(acPlatnosci, "sbPlatnosci");
    header->addStretch(1);
    headerButton(acFiltrTylkoZaznaczone, "sbFiltrTylkoZaznaczone")->setToolTip(QStringLiteral("Pokaż tylko zaznaczone pozycje"));
    headerButton(acFiltrWyszukiwanieIntuicyjne, "sbFiltrWyszukiwanieIntuicyjne")->setToolTip(QStringLiteral("Wyszukiwanie intuicyjne"));
    Lokator = new QLineEdit(Client);
    Lokator->setObjectName(QStringLiteral("Lokator"));
    Lokator->setToolTip(QStringLiteral("Szukanie"));
    Lokator->setPlaceholderText(QStringLiteral("Szukanie"));
    Lokator->setFixedWidth(200);
    header->addWidget(Lokator);
    layout->addLayout(header);
    connect(Lokator, &QLineEdit::textChanged, this, [this](const QString& text) {
        RunHandler([this, text] {
            if (AktywnyModul) AktywnyModul->Filtr->UstawTekst(text);
        });
    });
    sbPhoto->show();
    BInfoButton->hide();

    Strony = new QTabWidget(Client);
    Strony->setObjectName(QStringLiteral("Strony"));
    tabZobowiazaniaViaSMS = new QWidget();
    tabZobowiazaniaViaSMS->setObjectName(QStringLiteral("tabZobowiazaniaViaSMS"));
    tabZobowiazaniaViaMail = new QWidget();
    tabZobowiazaniaViaMail->setObjectName(QStringLiteral("tabZobowiazaniaViaMail"));
    treeZobowiazaniaViaSMS = new QTreeWidget(tabZobowiazaniaViaSMS);
    treeZobowiazaniaViaSMS->setObjectName(QStringLiteral("treeZobowiazaniaViaSMS"));
    treeZobowiazaniaViaMail = new QTreeWidget(tabZobowiazaniaViaMail);
    treeZobowiazaniaViaMail->setObjectName(QStringLiteral("treeZobowiazaniaViaMail"));
    for (auto [page, tree] : {std::pair{tabZobowiazaniaViaSMS, treeZobowiazaniaViaSMS},
                              std::pair{tabZobowiazaniaViaMail, treeZobowiazaniaViaMail}}) {
        auto* l = new QVBoxLayout(page);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(tree);
        setUpTree(tree);
    }
    Strony->addTab(tabZobowiazaniaViaSMS, QStringLiteral("SMS"));
    Strony->addTab(tabZobowiazaniaViaMail, QStringLiteral("Mail"));
    connect(Strony, &QTabWidget::currentChanged, this, [this] { fitColumns(aktywneDrzewo()); });
    layout->addWidget(Strony, 1);

    // Bottom: the period and the buttons.
    auto* bottom = new QHBoxLayout();
    auto* okres = new QGroupBox(QStringLiteral("Okres"), Client);
    auto* ol = new QHBoxLayout(okres);
    ol->addWidget(new QLabel(QStringLiteral("Rok"), okres));
    seRok = new QSpinBox(okres);
    seRok->setObjectName(QStringLiteral("seRok"));
    seRok->setRange(kPierwszyRok, 3000);
    ol->addWidget(seRok);
    ol->addWidget(new QLabel(QStringLiteral("Miesiąc"), okres));
    seMiesiac = new QSpinBox(okres);
    seMiesiac->setObjectName(QStringLiteral("seMiesiac"));
    seMiesiac->setRange(1, 12);
    ol->addWidget(seMiesiac);
    udMiesiacZmien = new QWidget(okres);
    udMiesiacZmien->setObjectName(QStringLiteral("udMiesiacZmien"));
    udMiesiacZmien->setToolTip(QStringLiteral("Następny/poprzedni miesiąc"));
    auto* ud = new QVBoxLayout(udMiesiacZmien);
    ud->setContentsMargins(0, 0, 0, 0);
    ud->setSpacing(0);
    udMiesiacNastepny = new QToolButton(udMiesiacZmien);
    udMiesiacNastepny->setObjectName(QStringLiteral("udMiesiacNastepny"));
    udMiesiacNastepny->setArrowType(Qt::UpArrow);
    udMiesiacNastepny->setFixedSize(18, 11);
    udMiesiacPoprzedni = new QToolButton(udMiesiacZmien);
    udMiesiacPoprzedni->setObjectName(QStringLiteral("udMiesiacPoprzedni"));
    udMiesiacPoprzedni->setArrowType(Qt::DownArrow);
    udMiesiacPoprzedni->setFixedSize(18, 11);
    ud->addWidget(udMiesiacNastepny);
    ud->addWidget(udMiesiacPoprzedni);
    ol->addWidget(udMiesiacZmien);
    connect(udMiesiacNastepny, &QToolButton::clicked, this, [this] {
        if (acMiesiacNastepny->isEnabled()) acMiesiacNastepny->trigger();
    });
    connect(udMiesiacPoprzedni, &QToolButton::clicked, this, [this] {
        if (acMiesiacPoprzedni->isEnabled()) acMiesiacPoprzedni->trigger();
    });
    connect(seRok, &QSpinBox::valueChanged, this, [this] { RunHandler([this] { Odswiez(); }); });
    connect(seMiesiac, &QSpinBox::valueChanged, this, [this] { RunHandler([this] { Odswiez(); }); });
    bottom->addWidget(okres);

    const auto button = [this, bottom](QAction* a, const char* name, const QString& key) {
        auto* b = new QToolButton(Client);
        b->setObjectName(QString::fromLatin1(name));
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bottom->addWidget(b);
        if (!key.isEmpty()) bottom->addWidget(new QLabel(key, Client));
        return b;
    };
    BZaznaczWszystko = button(acZaznaczWszystko, "BZaznaczWszystko", {});
    BOdznaczWszystko = button(acOdznaczWszystko, "BOdznaczWszystko", {});
    BPobierzStatusy = button(acPobierzStatusy, "BPobierzStatusy", QStringLiteral("F7"));
    BStanKonta = button(acStanKonta, "BStanKonta", QStringLiteral("F8"));
    bottom->addStretch(1);
    layout->addLayout(bottom);

    Menu = new QMenu(this);
    Menu->setObjectName(QStringLiteral("Menu"));
    Menu->addActions({acZaznaczWszystko, acOdznaczWszystko});
    Menu->addSeparator();
    Menu->addActions({acRozwinDrzewo, acZwinDrzewo, acRozwinGalaz, acZwinGalaz});
    Menu->addSeparator();
    Menu->addActions({acMiesiacNastepny, acMiesiacPoprzedni, acRokNastepny, acRokPoprzedni});
    Menu->addSeparator();
    Menu->addAction(acOdswiez);
    Menu->addSeparator();
    Menu->addActions({acPobierzStatusy, acStanKonta, acWyslij});
    Menu->addSeparator();
    Menu->addActions({acZarejestrujSieWInfoBIP, acZalogujSieDoInfoBIP, acPlatnosci});
    Menu->addSeparator();
    Menu->addAction(acZamknij);

    Popup = new QFrame(this);
    Popup->setObjectName(QStringLiteral("Popup"));
    Popup->setFrameShape(QFrame::Box);
    Popup->setAutoFillBackground(true);
    PopupTytul = new QLabel(Popup);
    PopupTytul->setObjectName(QStringLiteral("PopupTytul"));
    PopupTytul->setAlignment(Qt::AlignCenter);
    PopupTytul->setGeometry(5, 0, 290, 28);
    QFont bold = PopupTytul->font();
    bold.setBold(true);
    PopupTytul->setFont(bold);
    PopupTekst = new QLabel(Popup);
    PopupTekst->setObjectName(QStringLiteral("PopupTekst"));
    PopupTekst->setWordWrap(true);
    Popup->hide();

    tmCzekaj = new QTimer(this);
    tmCzekaj->setObjectName(QStringLiteral("tmCzekaj"));
    tmCzekaj->setSingleShot(true);
    connect(tmCzekaj, &QTimer::timeout, this, &TFPowiadomienia::CzekajKoniec);
    tmCzekajKrok = new QTimer(this);
    tmCzekajKrok->setObjectName(QStringLiteral("tmCzekajKrok"));
    tmCzekajKrok->setInterval(1000);
    connect(tmCzekajKrok, &QTimer::timeout, this, [this] { Krok(); });
}

QTreeWidget* TFPowiadomienia::aktywneDrzewo() const
{
    return Strony->currentWidget() == tabZobowiazaniaViaMail ? treeZobowiazaniaViaMail : treeZobowiazaniaViaSMS;
}

void TFPowiadomienia::rozwin(QTreeWidgetItem* node, bool expand)
{
    node->setExpanded(expand);
    for (int i = 0; i < node->childCount(); ++i)
        rozwin(node->child(i), expand);
}

void TFPowiadomienia::fitColumns(QTreeWidget* tree)
{
    // A hidden page's tree has the width of the shown one.
    const int width = (tree->isVisible() ? tree : aktywneDrzewo())->viewport()->width();
    for (int c = 0; c < 9; ++c)
        tree->setColumnWidth(c, std::max(kSzerokosci[c], width * kUdzialy[c] / 100));
}

void TFPowiadomienia::resizeEvent(QResizeEvent* event)
{
    TFFormatka::resizeEvent(event);
    // The trees take their new size once the layout has run.
    QTimer::singleShot(0, this, [this] {
        fitColumns(treeZobowiazaniaViaSMS);
        fitColumns(treeZobowiazaniaViaMail);
    });
}

QDate TFPowiadomienia::Okres() const
{
    const int rok = seRok->value();
    const int miesiac = seMiesiac->value();
    if (rok < seRok->minimum() || rok > seRok->maximum() || miesiac < seMiesiac->minimum() ||
        miesiac > seMiesiac->maximum() || !QDate(rok, miesiac, 1).isValid())
        throw Exception(QStringLiteral("W polach rok i miesiąc (Okres) występują niepoprawne wartości!"));
    return QDate(rok, miesiac, 1);
}

void TFPowiadomienia::UstawOkres(const QDate& data)
{
    if (data.year() < seRok->minimum() || data.year() > seRok->maximum() || data.month() < seMiesiac->minimum() ||
        data.month() > seMiesiac->maximum())
        return;
    seRok->setValue(data.year());
    seMiesiac->setValue(data.month());
}

void TFPowiadomienia::PokazPostep(bool on, const QString& caption, int maximum)
{
    if (on) {
        AktywnyPostep = MainFormHooks ? MainFormHooks->AddProgress(caption, maximum) : nullptr;
        m_tytulPostepu = caption;
    } else {
        AktywnyPostep.reset();
        m_tytulPostepu.clear();
        m_anuluj = nullptr;
        delete m_anulujPostep;
    }
    m_postepTrwa = on;
    UstawAkcje(!on);
}

void TFPowiadomienia::Krok()
{
    if (AktywnyPostep) AktywnyPostep->StepBy(1);
}

void TFPowiadomienia::UstawAkcje(bool enabled)
{
    const bool m = AktywnyModul != nullptr;
    const bool u = m && AktywnyModul->Kanal->CzyDostepna();
    const bool s = u && AktywnyModul->Kanal->StatusyDoreczenia == 1;
    for (QAction* a : {acZaznaczWszystko, acOdznaczWszystko, acOdswiez, acMiesiacNastepny, acMiesiacPoprzedni,
                       acRokNastepny, acRokPoprzedni, acFiltrTylkoZaznaczone, acFiltrWyszukiwanieIntuicyjne,
                       acRozwinDrzewo, acZwinDrzewo, acRozwinGalaz, acZwinGalaz})
        a->setEnabled(enabled && m);
    acPobierzStatusy->setEnabled(enabled && s);
    acStanKonta->setEnabled(enabled && u);
    acWyslij->setEnabled(enabled && u);
    for (QAction* a : {acZamknij, acZarejestrujSieWInfoBIP, acZalogujSieDoInfoBIP})
        a->setEnabled(enabled);
    acPlatnosci->setEnabled(true);
    seRok->setEnabled(enabled && m);
    seMiesiac->setEnabled(enabled && m);
    udMiesiacZmien->setEnabled(enabled && m);
    Lokator->setEnabled(enabled && m);
    BOK->setEnabled(acWyslij->isEnabled());
    BAnuluj->setEnabled(acZamknij->isEnabled());
    update();
}

void TFPowiadomienia::stronyChange()
{
    AktywnyModul = Strony->currentWidget() == tabZobowiazaniaViaMail ? static_cast<TPowiadomieniaModul*>(ModulMail.get())
                                                                      : ModulSMS.get();
    if (AktywnyModul) {
        const QSignalBlocker blocker(Lokator);
        Lokator->setText(AktywnyModul->Filtr->Tekst);
        acFiltrTylkoZaznaczone->setChecked(AktywnyModul->Filtr->TylkoZaznaczone);
        acFiltrWyszukiwanieIntuicyjne->setChecked(AktywnyModul->Filtr->WyszukiwanieIntuicyjne);
    }
    UstawAkcje(true);
    Odswiez();
    if (AktywnyModul && !AktywnyModul->Kanal->CzyDostepna()) {
        QString tekst;
        QString tytul;
        AktywnyModul->Kanal->Opis(tekst, tytul);
        PokazDymek(tekst, tytul);
    }
}

void TFPowiadomienia::Odswiez()
{
    if (!Gotowe || !AktywnyModul) return;
    TWaitCursor hourglass;
    TPostepOkna postep(*this, QStringLiteral("Trwa pobieranie danych ..."), 5);
    ++m_wczytania;
    try {
        AktywnyModul->Wczytaj();
    } catch (const Exception& e) {
        MsgBoxStop(QStringLiteral("Podczas ładowania danych wystąpił błąd:\n") + e.Message);
    } catch (const std::exception& e) {
        MsgBoxStop(QStringLiteral("Podczas ładowania danych wystąpił błąd:\n") + QString::fromUtf8(e.what()));
    }
}

void TFPowiadomienia::ZaznaczWszystko()
{
    if (!AktywnyModul) return;
    TWaitCursor hourglass;
    const QList<QTreeWidgetItem*> rows = PokazaneWezly(*AktywnyModul->Drzewo);
    TPostepOkna postep(*this, QStringLiteral("Zaznaczanie wszystkich pozycji ..."), int(rows.size()));
    for (QTreeWidgetItem* node : rows) {
        if (AktywnyModul->MoznaWyslac(node)) SetStateIndex(node, 2);
        Krok();
    }
}

void TFPowiadomienia::OdznaczWszystko()
{
    if (!AktywnyModul) return;
    TWaitCursor hourglass;
    const QList<QTreeWidgetItem*> rows = PokazaneWezly(*AktywnyModul->Drzewo);
    TPostepOkna postep(*this, QStringLiteral("Odznaczanie wszystkich pozycji ..."), int(rows.size()));
    for (QTreeWidgetItem* node : rows) {
        if (AktywnyModul->MoznaWyslac(node)) SetStateIndex(node, 1);
        Krok();
    }
}

TADOCommand& TFPowiadomienia::KomendaStatusow()
{
    if (!m_komendaStatusow) {
        m_polaczenieStatusow = std::make_unique<QObject>();
        m_komendaStatusow = DataM->CreateIndependentConnection(m_polaczenieStatusow.get(), 0);
    }
    return *m_komendaStatusow;
}

bool TFPowiadomienia::PobierzStatusy(bool zCzekaniem)
{
    if (!AktywnyModul || AktywnyModul->Kanal->StatusyDoreczenia == 0) return true;
    if (zCzekaniem) {
        // The provider needs a moment before the first reports; the rest comes from CzekajKoniec.
        czekaj(12, QStringLiteral("Oczekiwanie na pobranie statusów ..."));
        return false;
    }
    TWaitCursor hourglass;
    DymekProblem->Dezaktywuj();
    const QList<QTreeWidgetItem*> rows = PokazaneWezly(*AktywnyModul->Drzewo);
    TPostepOkna postep(*this, QStringLiteral("Trwa pobieranie statusów ..."), int(rows.size()));
    // One connection for the pass, released when it ends.
    struct Release
    {
        TFPowiadomienia& okno;
        ~Release()
        {
            okno.m_komendaStatusow = nullptr;
            okno.m_polaczenieStatusow.reset();
        }
    } release{*this};
    try {
        for (QTreeWidgetItem* node : rows) {
            if (!AktywnyModul->SprawdzStatus(node)) break;
            Krok();
        }
    } catch (const Exception& e) {
        DymekProblem->UstawTekst(BPobierzStatusy, e.Message);
        DymekProblem->Aktywuj();
        DymekStanKonta->Dezaktywuj();
        return false;
    } catch (const std::exception& e) {
        DymekProblem->UstawTekst(BPobierzStatusy, QString::fromUtf8(e.what()));
        DymekProblem->Aktywuj();
        DymekStanKonta->Dezaktywuj();
        return false;
    }
    return true;
}

void TFPowiadomienia::czekaj(int seconds, const QString& caption)
{
    PokazPostep(true, caption, seconds);
    tmCzekajKrok->start();
    tmCzekaj->start(seconds * 1000);
}

void TFPowiadomienia::CzekajKoniec()
{
    tmCzekaj->stop();
    tmCzekajKrok->stop();
    PokazPostep(false);
    RunHandler([this] {
        // The rows loaded before the sending know nothing of it: loaded again they carry the
        // new sendings, whose statuses are then asked.
        Odswiez();
        if (PobierzStatusy(false)) Odswiez();
    });
}

void TFPowiadomienia::PokazStanKonta()
{
    if (!AktywnyModul) return;
    TWaitCursor hourglass;
    DymekProblem->Dezaktywuj();
    DymekStanKonta->Dezaktywuj();
    TPostepOkna postep(*this, QStringLiteral("Trawa pobieranie informacji o stanie konta ..."), 2);
    QString tekst;
    bool blad = false;
    AktywnyModul->Kanal->StanKonta(tekst, blad);
    if (!tekst.isEmpty())
        tekst += QStringLiteral("\nSprawdzano ") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (blad) {
        DymekProblem->UstawTekst(BStanKonta, tekst);
        DymekProblem->Aktywuj();
    } else {
        DymekStanKonta->UstawTekst(BStanKonta, tekst);
        DymekStanKonta->Aktywuj(true);
    }
}

bool TFPowiadomienia::WyslijWiadomosci()
{
    return AktywnyModul && AktywnyModul->Wyslij();
}

void TFPowiadomienia::acWyslijExecute()
{
    if (!WyslijWiadomosci()) return;
    if (AktywnyModul->Kanal->StatusyDoreczenia == 0) {
        Odswiez();
        return;
    }
    PobierzStatusy(true); // waits, then asks and reloads (CzekajKoniec)
}

void TFPowiadomienia::PokazDymek(const QString& tekst, const QString& tytul)
{
    Popup->hide();
    PopupTytul->setText(tytul);
    PopupTekst->setText(tekst);
    PopupTekst->setGeometry(10, 38, 280, PopupTekst->heightForWidth(280));
    Popup->resize(300, PopupTekst->geometry().bottom() + 10);
    Popup->move(width() - Popup->width() - 10, height() - Popup->height() - 10);
    Popup->raise();
    Popup->show();
    QTimer::singleShot(30000, Popup, &QWidget::hide);
}

QIcon TFPowiadomienia::Ikona(const QTreeWidget*, int index) const
{
    return index >= 0 && index < m_ikony.size() ? m_ikony[index] : QIcon();
}

void TFPowiadomienia::UstawAnulowanie(std::function<void()> anuluj)
{
    m_anuluj = std::move(anuluj);
    // "Anuluj" stands on the status bar beside the progress while the work runs.
    QWidget* main = MainFormHooks ? MainFormHooks->MainWindow() : nullptr;
    QStatusBar* bar = main ? main->findChild<QStatusBar*>() : nullptr;
    if (!bar || m_anulujPostep) return;
    m_anulujPostep = new QToolButton(bar);
    m_anulujPostep->setObjectName(QStringLiteral("BAnulujPostep"));
    m_anulujPostep->setText(QStringLiteral("Anuluj"));
    connect(m_anulujPostep, &QToolButton::clicked, this, &TFPowiadomienia::Anuluj);
    bar->addPermanentWidget(m_anulujPostep);
    m_anulujPostep->show();
}

void TFPowiadomienia::Anuluj()
{
    if (m_anuluj) m_anuluj();
}

void TFPowiadomienia::CzekajNaWatek(QThread& watek)
{
    // The window keeps painting and the status bar answers "Anuluj" while the worker runs; every
    // action of the window is disabled meanwhile, closing included.
    while (!watek.wait(QDeadlineTimer(20)))
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(this);
}

void TFPowiadomienia::FormClose(TCloseAction& action)
{
    if (m_postepTrwa) {
        action = caNone; // no closing while work runs
        return;
    }
    tmCzekaj->stop();
    tmCzekajKrok->stop();
    TFFormatka::FormClose(action);
}

namespace dormo::notices {

void RegisterNotices()
{
    RegisterWindow(QStringLiteral("TFPowiadomienia"), [](QWidget* owner) {
        TFPowiadomienia window(owner);
        return window.ShowModal();
    });
}

} // namespace dormo::notices

#include "moc_Powiadomienia.cpp"
