#include "dormo/framework/Browser.h"

#include <utility>

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/HelpWeb.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/Tex.h"
#include "dormo/framework/LinkedDocuments.h"
#include "dormo/framework/Skylet.h"
#include "dormo/framework/WindowSnapshot.h"
#include "dormo/framework/XlsxExport.h"
#include "platform/base/Context.h"
#include "platform/base/ControlColours.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/IniFile.h"

namespace {

// The lower row of command buttons. While the panel is as wide as the row needs, it is one row as
// a plain horizontal layout lays it out; on a narrower panel the button boxes wrap onto further
// rows in their order (the stretch left out), so a window narrower than the whole row still shows
// every command without scrolling sideways.
class WrappingRowLayout : public QHBoxLayout
{
public:
    explicit WrappingRowLayout(QWidget* parent) : QHBoxLayout(parent) {}

    // As narrow as its widest box, as high as one row.
    QSize minimumSize() const override
    {
        int widest = 0;
        for (int i = 0; i < count(); ++i)
            if (!itemAt(i)->isEmpty() && !itemAt(i)->spacerItem())
                widest = std::max(widest, itemAt(i)->sizeHint().width());
        const QMargins margins = contentsMargins();
        return {widest + margins.left() + margins.right(), QHBoxLayout::minimumSize().height()};
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        if (width >= QHBoxLayout::minimumSize().width())
            return QHBoxLayout::sizeHint().height();
        return wrap(QRect(0, 0, width, 0), false);
    }
    void setGeometry(const QRect& rect) override
    {
        if (rect.width() >= QHBoxLayout::minimumSize().width()) {
            QHBoxLayout::setGeometry(rect);
            return;
        }
        QLayout::setGeometry(rect);
        wrap(rect, true);
    }

private:
    // Places the boxes row by row (when asked) and gives the height the rows take.
    int wrap(const QRect& rect, bool place) const
    {
        const QMargins margins = contentsMargins();
        const QRect inside = rect.marginsRemoved(margins);
        const int gap = std::max(0, spacing());
        int x = inside.left();
        int y = inside.top();
        int rowHeight = 0;
        for (int i = 0; i < count(); ++i) {
            QLayoutItem* item = itemAt(i);
            if (item->isEmpty() || item->spacerItem())
                continue;
            const QSize size = item->sizeHint();
            if (x > inside.left() && x + size.width() > inside.right() + 1) {
                x = inside.left();
                y += rowHeight + gap;
                rowHeight = 0;
            }
            if (place)
                item->setGeometry(QRect(QPoint(x, y), size));
            x += size.width() + gap;
            rowHeight = std::max(rowHeight, size.height());
        }
        return y + rowHeight - rect.top() + margins.bottom();
    }
};

// Window states as the settings file stores them.
constexpr int StateNormal = 0;
constexpr int StateMinimised = 1;
constexpr int StateMaximised = 2;

int StateOf(const QWidget* window)
{
    if (window->isMinimized())
        return StateMinimised;
    return window->isMaximized() ? StateMaximised : StateNormal;
}

QWidget* FrameOf(QWidget* form)
{
    QWidget* parent = form->parentWidget();
    return parent && parent->inherits("QMdiSubWindow") ? parent : form;
}

int StoredInteger(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

QToolButton* ToolButton(QWidget* parent, const char* name, const QString& text, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// Colours go through palettes: a style sheet would put the window and all its children under
// the style-sheet style, which is slow to lay out and paint.
void SetColour(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles, const QColor& colour)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : roles)
        palette.setColor(role, colour);
    widget->setPalette(palette);
}

QLabel* KeyLabel(QWidget* parent, const char* name, const QString& key)
{
    auto* label = new QLabel(key, parent);
    label->setObjectName(QString::fromLatin1(name));
    TWFShortcutLabel::Apply(label);
    return label;
}

QAction* MenuItem(QObject* owner, const char* name, const QString& caption)
{
    auto* action = new QAction(caption, owner);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

const QString YearFromParam = QStringLiteral("BrowserRokOd");
const QString YearToParam = QStringLiteral("BrowserRokDo");

} // namespace

TFBrowser::TFBrowser(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FBrowser"));
    buildForm();
    ParameterKey = ListaParametrow.TakeNextKey();

    OtherCompany = GetParameter(QStringLiteral("InnaFirma")).toInt();
    if (OtherCompany != 0) {
        BInsert->setEnabled(false);
        mDodaj->setEnabled(false);
    }
    ContextSuffix = GetParameter(QStringLiteral("Kontekst")).toString();
    // Taken now (they are meant for this window), applied over the descendant's own parts once
    // its constructor has set them.
    m_nextSql = NextBrowserSql;
    NextBrowserSql = {};
    PanelUp->setFixedHeight(30);
}

TFBrowser::~TFBrowser()
{
    ListaParametrow.DeleteParametry(ParameterKey);
    if (ListMode == 4 && DataM)
        DataM->UnregisterChildWindow(this);
}

void TFBrowser::buildForm()
{
    setWindowTitle(QStringLiteral("Przeglądarka"));
    setMinimumSize(409, 230);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PanelUp = new QFrame(this);
    PanelUp->setObjectName(QStringLiteral("PanelUp"));
    PanelUp->setAutoFillBackground(true);
    SetColour(PanelUp, {QPalette::Window}, Qt::white);
    auto* up = new QHBoxLayout(PanelUp);
    up->setContentsMargins(8, 2, 8, 2);
    LBig = new QLabel(QStringLiteral("LBig"), PanelUp);
    LBig->setObjectName(QStringLiteral("LBig"));
    QFont big(QStringLiteral("Arial"), 8);
    big.setBold(true);
    big.setUnderline(true);
    LBig->setFont(big);
    up->addWidget(LBig);
    up->addStretch(1);
    lbInfo = new QLabel(QStringLiteral("Info"), PanelUp);
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    lbInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbInfo->setWordWrap(true);
    lbInfo->hide();
    up->addWidget(lbInfo);
    BWyksiegowania = ToolButton(PanelUp, "BWyksiegowania", QStringLiteral("24d"),
                                QStringLiteral("Operacje zwiazane z art 24d PDOF"));
    BWyksiegowania->hide();
    BWlasciwosciObiektu = ToolButton(PanelUp, "BWlasciwosciObiektu", QStringLiteral("Właściwości"),
                                     QStringLiteral("Pokaz wlasciwosci dokumentu"));
    BWlasciwosciObiektu->hide();
    BRokFiltruj = ToolButton(PanelUp, "BRokFiltruj", QStringLiteral("Rok"), QStringLiteral("Pokaż tylko aktualny rok   <F9>"));
    BRokFiltruj->setCheckable(true);
    BRokFiltruj->hide();
    BInstynkt = ToolButton(PanelUp, "BInstynkt", QStringLiteral("Szukaj"), QStringLiteral("Wyszukiwanie intuicyjne    <F8>"));
    BInstynkt->setCheckable(true);
    BZaznaczonyA = ToolButton(PanelUp, "BZaznaczonyA", QStringLiteral("Zaznaczone"),
                              QStringLiteral("Zaznaczonych rekordów : 0    <F7>"));
    BZaznaczonyB = ToolButton(PanelUp, "BZaznaczonyB", QStringLiteral("Zaznaczone"), QString());
    BZaznaczonyB->setCheckable(true);
    BZaznaczonyB->hide();
    ELocate = new QLineEdit(PanelUp);
    ELocate->setObjectName(QStringLiteral("ELocate"));
    ELocate->setToolTip(QStringLiteral("Szukanie"));
    ELocate->setFixedWidth(110);
    WFShortcutLocate = KeyLabel(PanelUp, "WFShortcutLocate", QStringLiteral("F6"));
    WFShortcutLocate->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{BWyksiegowania, BWlasciwosciObiektu, BRokFiltruj, BInstynkt,
                                                      BZaznaczonyA, BZaznaczonyB, ELocate, WFShortcutLocate})
        up->addWidget(w);
    layout->addWidget(PanelUp);

    PBrowser = new QFrame(this);
    PBrowser->setObjectName(QStringLiteral("PBrowser"));
    auto* browserLayout = new QHBoxLayout(PBrowser);
    browserLayout->setContentsMargins(0, 0, 0, 0);
    pnLinksAbstand = new QFrame(PBrowser);
    pnLinksAbstand->setObjectName(QStringLiteral("pnLinksAbstand"));
    pnLinksAbstand->setFixedWidth(8);
    browserLayout->addWidget(pnLinksAbstand);
    Panel2 = new QFrame(PBrowser);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* gridLayout = new QVBoxLayout(Panel2);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    BrowseDataSet = new TWFADODataSet(this);
    BrowseDataSet->setObjectName(QStringLiteral("BrowseDataSet"));
    if (DataM)
        BrowseDataSet->SetConnection(DataM->BrowseConnection);
    // The grid's parts take the lists' font size as they are made, rather than having it pushed
    // down to each of them afterwards.
    QFont gridFont = Panel2->font();
    gridFont.setPointSize(ProgramOptions::BrowserCzcionka);
    Panel2->setFont(gridFont);
    DBGrid = new TWFDBGrid(Panel2);
    DBGrid->SetDataSet(BrowseDataSet);
    SetColour(DBGrid->horizontalHeader(), {QPalette::Button, QPalette::Window}, Qt::white);
    DBGrid->installEventFilter(this);
    gridLayout->addWidget(DBGrid);
    browserLayout->addWidget(Panel2, 1);
    layout->addWidget(PBrowser, 1);

    PanelDn = new QFrame(this);
    PanelDn->setObjectName(QStringLiteral("PanelDn"));
    PanelDn->setMinimumHeight(58);
    auto* dn = new WrappingRowLayout(PanelDn);
    dn->setContentsMargins(8, 8, 8, 8);
    auto addButton = [&](QPushButton*& button, QLabel*& label, const char* name, const QString& caption,
                         const char* labelName, const QString& key) {
        button = Button(PanelDn, name, caption);
        label = KeyLabel(PanelDn, labelName, key);
        auto* box = new QVBoxLayout;
        box->setSpacing(0);
        box->addWidget(button);
        box->addWidget(label, 0, Qt::AlignHCenter);
        dn->addLayout(box);
    };
    addButton(BSelect, WFShortcutSel, "BSelect", QStringLiteral("&Wybierz"), "WFShortcutSel", QStringLiteral("Enter"));
    addButton(BInsert, WFShortcutIns, "BInsert", QStringLiteral("&Dodaj"), "WFShortcutIns", QStringLiteral("Ins"));
    addButton(BUpdate, WFShortcutUpd, "BUpdate", QStringLiteral("&Popraw"), "WFShortcutUpd", QStringLiteral("F2"));
    addButton(BDel, WFShortcutDel, "BDel", QStringLiteral("&Usuń"), "WFShortcutDel", QStringLiteral("Del"));
    addButton(BDrukuj, LDrukujShortcut, "BDrukuj", QStringLiteral("&Drukuj"), "LDrukujShortcut", QStringLiteral("Ctrl+D"));
    addButton(BEDokumenty, LEDokumentyShortCut, "BEDokumenty", QStringLiteral("&E-dokumenty"), "LEDokumentyShortCut",
              QStringLiteral("Ctrl+E"));
    addButton(BOperacje00, wfslOperacje00, "BOperacje00", QStringLiteral("O&peracje"), "wfslOperacje00",
              QStringLiteral("Ctrl+O"));
    dn->addStretch(1);
    addButton(BClose, WFShortcutEsc, "BClose", QStringLiteral("&Zamknij"), "WFShortcutEsc", QStringLiteral("Esc"));
    for (QWidget* hidden : std::initializer_list<QWidget*>{BDrukuj, LDrukujShortcut, BEDokumenty, LEDokumentyShortCut,
                                                           BOperacje00, wfslOperacje00})
        hidden->hide();
    // A double click on the panel itself (not on a button) shows the current company's record.
    PanelDn->installEventFilter(this);
    layout->addWidget(PanelDn);

    mDodaj = MenuItem(this, "mDodaj", QStringLiteral("Dodaj"));
    mPopraw = MenuItem(this, "mPopraw", QStringLiteral("Popraw"));
    mUsun = MenuItem(this, "mUsun", QStringLiteral("Usuń"));
    EksportujWidokCSV1 = MenuItem(this, "EksportujWidokCSV1", QStringLiteral("do pliku CSV"));
    EksportujWidokXLSX1 = MenuItem(this, "EksportujWidokXLSX1", QStringLiteral("do pliku Excel"));
    mDrukuj = MenuItem(this, "mDrukuj", QStringLiteral("Drukuj widok"));
    mKolumny = MenuItem(this, "mKolumny", QStringLiteral("Konfiguracja kolumn"));
    mPrzywrocDomyslnaKolejnosc =
        MenuItem(this, "mPrzywrocDomyslnaKolejnosc", QStringLiteral("Przywróć domyślną kolejność kolumn"));
    mPrzywrocDomyslnaKolejnosc->setVisible(false);
    mBlank1 = MenuItem(this, "mBlank1", QString());
    mBlank1->setVisible(false);
    mZdjecie = MenuItem(this, "mZdjecie", QStringLiteral("Wykonaj fotografię przegladarki"));
    Edokumenty = MenuItem(this, "Edokumenty", QStringLiteral("E-dokumenty"));
    // Offered once the e-document service is installed.
    Edokumenty->setVisible(IsWindowRegistered(QStringLiteral("EDokumentyShowObjectDocuments")));
    mSep3 = new QAction(this);
    mSep3->setSeparator(true);
    Zaznaczwszystkie1 = MenuItem(this, "Zaznaczwszystkie1", QStringLiteral("Zaznacz wszystkie"));
    Odznaczwszystkie1 = MenuItem(this, "Odznaczwszystkie1", QStringLiteral("Usuń zaznaczenia"));
    Odwrzaznaczenie1 = MenuItem(this, "Odwrzaznaczenie1", QStringLiteral("Odwróć zaznaczenie"));
    Zaznaczwszystkie1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    Odznaczwszystkie1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    Odwrzaznaczenie1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Q));
    const std::pair<QAction*, int> marking[] = {{Zaznaczwszystkie1, 1}, {Odznaczwszystkie1, 2}, {Odwrzaznaczenie1, 3}};
    for (const auto& [action, tag] : marking) {
        action->setData(tag);
        connect(action, &QAction::triggered, this, [this, tag = tag] { RunHandler([this, tag] { mZClick(tag); }); });
    }
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { BrowserMenu()->popup(DBGrid->viewport()->mapToGlobal(pos)); });

    InitTimer = new QTimer(this);
    InitTimer->setObjectName(QStringLiteral("InitTimer"));
    InitTimer->setInterval(200);

    auto handler = [this](void (TFBrowser::*slot)()) { return [this, slot] { RunHandler([this, slot] { (this->*slot)(); }); }; };
    connect(BInsert, &QPushButton::clicked, this, handler(&TFBrowser::BInsertClick));
    connect(mDodaj, &QAction::triggered, this, handler(&TFBrowser::BInsertClick));
    connect(BUpdate, &QPushButton::clicked, this, handler(&TFBrowser::BUpdateClick));
    connect(mPopraw, &QAction::triggered, this, handler(&TFBrowser::BUpdateClick));
    connect(BDel, &QPushButton::clicked, this, handler(&TFBrowser::BDelClick));
    connect(mUsun, &QAction::triggered, this, handler(&TFBrowser::BDelClick));
    connect(BSelect, &QPushButton::clicked, this, handler(&TFBrowser::BSelectClick));
    connect(BClose, &QPushButton::clicked, this, handler(&TFBrowser::BCloseClick));
    connect(BInstynkt, &QToolButton::clicked, this, handler(&TFBrowser::BInstynktClick));
    connect(BZaznaczonyA, &QToolButton::clicked, this, [this] { RunHandler([this] { BZaznaczonyClick(BZaznaczonyA); }); });
    connect(BZaznaczonyB, &QToolButton::clicked, this, [this] { RunHandler([this] { BZaznaczonyClick(BZaznaczonyB); }); });
    connect(BRokFiltruj, &QToolButton::clicked, this, handler(&TFBrowser::BRokFiltrujClick));
    connect(DBGrid, &TWFDBGrid::ChangeCheckState, this, &TFBrowser::DBGridChangeCheckState);
    connect(DBGrid, &TWFDBGrid::HaveRows, this, &TFBrowser::DBGridHaveRows);
    connect(DBGrid, &TWFDBGrid::DontHaveRows, this, &TFBrowser::DBGridDontHaveRows);
    connect(DBGrid, &QAbstractItemView::doubleClicked, this, handler(&TFBrowser::DBGridDblClick));
    connect(ELocate, &QLineEdit::textChanged, this, handler(&TFBrowser::ELocateChange));
    connect(InitTimer, &QTimer::timeout, this, &TFBrowser::InitTimerTimer);
    connect(mKolumny, &QAction::triggered, this, handler(&TFBrowser::mKolumnyClick));
    connect(mDrukuj, &QAction::triggered, this, handler(&TFBrowser::mDrukujClick));
    connect(BDrukuj, &QPushButton::clicked, this, handler(&TFBrowser::mDrukujClick));
    connect(EksportujWidokCSV1, &QAction::triggered, this, handler(&TFBrowser::EksportujWidok1Click));
    connect(EksportujWidokXLSX1, &QAction::triggered, this, handler(&TFBrowser::EksportujWidokXLSXClick));
    connect(mPrzywrocDomyslnaKolejnosc, &QAction::triggered, this, handler(&TFBrowser::mPrzywrocDomyslnaKolejnoscClick));
    connect(mZdjecie, &QAction::triggered, this, handler(&TFBrowser::mZdjecieClick));
    connect(Edokumenty, &QAction::triggered, this, handler(&TFBrowser::EdokumentyClick));
    connect(BEDokumenty, &QPushButton::clicked, this, handler(&TFBrowser::EdokumentyClick));
    ELocate->installEventFilter(this);
}

QMenu* TFBrowser::BrowserMenu()
{
    if (m_browserMenu)
        return m_browserMenu;
    m_browserMenu = new QMenu(this);
    m_browserMenu->setObjectName(QStringLiteral("BrowserMenu"));
    m_browserMenu->addActions({mDodaj, mPopraw, mUsun});
    // The menu offers an add, edit or delete only where the window shows its button: a chooser
    // that hides them offers none of them here either.
    connect(m_browserMenu, &QMenu::aboutToShow, this, [this] {
        const std::pair<QAction*, QPushButton*> pairs[] = {{mDodaj, BInsert}, {mPopraw, BUpdate}, {mUsun, BDel}};
        for (const auto& [item, button] : pairs)
            item->setVisible(!button->isHidden());
    });
    m_browserMenu->addSeparator();
    QMenu* exportView = m_browserMenu->addMenu(QStringLiteral("Eksportuj Widok"));
    exportView->setObjectName(QStringLiteral("EksportujWidok1"));
    exportView->addActions({EksportujWidokCSV1, EksportujWidokXLSX1});
    m_browserMenu->addAction(mDrukuj);
    m_browserMenu->addSeparator();
    m_browserMenu->addSeparator();
    m_browserMenu->addActions({mKolumny, mPrzywrocDomyslnaKolejnosc});
    m_showMenu = m_browserMenu->addMenu(QStringLiteral("Pokaż"));
    m_showMenu->setObjectName(QStringLiteral("mPokaz"));
    m_showMenu->menuAction()->setVisible(false);
    m_showMenu->addAction(mBlank1);
    m_browserMenu->addActions({mZdjecie, Edokumenty});
    m_browserMenu->addActions({mSep3, Zaznaczwszystkie1, Odznaczwszystkie1, Odwrzaznaczenie1});
    return m_browserMenu;
}

QMenu* TFBrowser::mPokaz()
{
    BrowserMenu();
    return m_showMenu;
}

void TFBrowser::PrzejmijOperacje(const std::function<void()>& add, const std::function<void()>& edit,
                                 const std::function<void()>& remove)
{
    const auto rewire = [this](QPushButton* button, QAction* action, const std::function<void()>& handler) {
        button->disconnect(this);
        action->disconnect(this);
        const auto run = [this, handler] { RunHandler(handler); };
        connect(button, &QPushButton::clicked, this, run);
        connect(action, &QAction::triggered, this, run);
    };
    rewire(BInsert, mDodaj, add);
    rewire(BUpdate, mPopraw, edit);
    rewire(BDel, mUsun, remove);
}

void TFBrowser::RunHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const Exception& e) {
        if (DataM)
            DataM->ApplicationException(this, e);
        else
            MsgBox(e.Message, QStringLiteral("Uwaga!"), MB_ICONWARNING);
    }
}

void TFBrowser::SetKind(int kind)
{
    BrowserKind = kind;
    setProperty("HelpContext", GetBrowserHelpContext(kind));
}

QVariant TFBrowser::GetParameter(const QString& name) const { return ListaParametrow.GetParametr(name, ParameterKey); }

void TFBrowser::ApplyNextBrowserSql()
{
    applySqlParts(NextBrowserSql);
}

void TFBrowser::applySqlParts(TNextBrowserSql& parts)
{
    auto take = [](QString& from, QString& into) {
        if (!from.isEmpty()) {
            into = from;
            from.clear();
        }
    };
    take(parts.SqlFilter, BrowseDataSet->SqlFilter);
    take(parts.SqlJoin, BrowseDataSet->SqlJoin);
    take(parts.SqlMainFilter, BrowseDataSet->SqlMainFilter);
    take(parts.SqlMainID, BrowseDataSet->SqlMainID);
    take(parts.SqlMainJoin, BrowseDataSet->SqlMainJoin);
    take(parts.SqlOrder, BrowseDataSet->SqlOrder);
    take(parts.SqlSource, BrowseDataSet->SqlSource);
    for (auto it = parts.Params.cbegin(); it != parts.Params.cend(); ++it)
        BrowseDataSet->SetParam(it.key(), it.value());
    parts.Params.clear();
}

void TFBrowser::SetCaption(const QString& caption)
{
    // The heading keeps the list's own caption.
    ensureCreated();
    setWindowTitle(caption);
}

void TFBrowser::ensureCreated()
{
    if (m_created)
        return;
    m_created = true;
    // Each list class keeps its own grid layout.
    if (DBGrid->IniSection.isEmpty())
        DBGrid->IniSection = QString::fromLatin1(metaObject()->className()).mid(1);
    applySqlParts(m_nextSql);
    FormCreate();
}

void TFBrowser::FormCreate()
{
    if (LBig->text() == u"LBig")
        LBig->setText(windowTitle());
    // Marking needs the grid's check column, which descendants add: a list without it offers no
    // marking, so no command acts on rows the user cannot see marked.
    if (!DBGrid->HasCheckColumn()) {
        BZaznaczonyA->hide();
        for (QAction* item : {mSep3, Zaznaczwszystkie1, Odznaczwszystkie1, Odwrzaznaczenie1}) {
            item->setVisible(false);
            item->setEnabled(false);
        }
    }
    if (MainFormHooks)
        MainFormHooks->RefreshChildWindowTabs(this);
    QFont gridFont = DBGrid->font();
    if (gridFont.pointSize() != ProgramOptions::BrowserCzcionka) {
        gridFont.setPointSize(ProgramOptions::BrowserCzcionka);
        DBGrid->setFont(gridFont);
    }
    DBGrid->verticalHeader()->setDefaultSectionSize(int(2.25 * ProgramOptions::BrowserCzcionka));
    setMinimumHeight(ProgramOptions::BrowserMinWys);
    // The command row wraps: the window need only be as wide as its widest button.
    setMinimumWidth(std::max(ProgramOptions::BrowserMinSzer, PanelDn->minimumSizeHint().width()));
}

// ---- opening -----------------------------------------------------------------------------------

void TFBrowser::PrepareBrowse(const QStringList* ids)
{
    ensureCreated();
    if (ids)
        ApplyIdFilter(*ids, false);
    Command = DataM ? DataM->EditCommand : nullptr;
    ListMode = 4;
    InTransaction = !IsKindWithoutRowLock(BrowserKind);
    BSelect->setEnabled(false);
    setAttribute(Qt::WA_DeleteOnClose);
    if (!MainFormHooks || !MainFormHooks->ShowInWorkArea(this))
        show();
    if (MainFormHooks)
        MainFormHooks->RefreshChildWindowTabs(this);
}

void TFBrowser::ShowBrowser()
{
    if (DataM)
        DataM->RegisterChildWindow(this);
}

QString TFBrowser::SelectRecord(const QString& initialKey, TADOCommand* command, QStringList* marked,
                                bool inTransaction)
{
    ensureCreated();
    if (command)
        Command = command;
    InTransaction = inTransaction;
    SelectedKey = initialKey;
    // Keys handed in are the rows the user marked before: they show marked again.
    if (marked) {
        m_initialMarks = *marked;
        marked->clear();
    }
    BSelect->setEnabled(true);
    BSelect->setDefault(true);
    ListMode = 3;
    if (UiService::Current().RunModal(*this) != QDialog::Accepted)
        return QStringLiteral("0");
    if (marked)
        marked->append(DBGrid->MarkedKeys());
    return SelectedKey;
}

int TFBrowser::ShowModalBrowser(TADOCommand* command)
{
    ensureCreated();
    WFShortcutEsc->setText(QStringLiteral("F10"));
    if (command)
        Command = command;
    else
        InTransaction = true;
    BSelect->setEnabled(false);
    ListMode = 4;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    return UiService::Current().RunModal(*this);
}

void TFBrowser::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ensureCreated();
    if (!m_shownOnce) {
        m_shownOnce = true;
        RunHandler([this] { FormShow(); });
    }
}

void TFBrowser::FormShow()
{
    if (MainFormHooks)
        MainFormHooks->RefreshChildWindowTabs(this);
    ReadPosition();
    DBGrid->setFocus();
    ApplyFilter(false);
    initGrid();
    if (!DBGrid->Initialized())
        InitTimer->start();
}

void TFBrowser::initGrid()
{
    if (DataM)
        DataM->InitBrowserGrid(DBGrid, BrowserKind, SelectedKey);
    else
        DBGrid->Init(SelectedKey);
    if (DBGrid->Initialized() && !m_initialMarks.isEmpty())
        DBGrid->SetMarkedKeys(std::exchange(m_initialMarks, {}));
}

void TFBrowser::InitTimerTimer()
{
    InitTimer->stop();
    if (!DBGrid->Initialized())
        RunHandler([this] { initGrid(); });
}

QString TFBrowser::PositionSection() const
{
    const QString className = QString::fromLatin1(metaObject()->className());
    return QStringLiteral("BROW_POS ") + className.mid(1) + u' ' + QString::number(ListMode) + ContextSuffix;
}

void TFBrowser::ReadPosition()
{
    if (!DataM)
        return;
    // The settings file is read once for the whole section.
    const QStringList values =
        DataM->Ini() ? DataM->Ini()->ReadSectionValues(PositionSection()) : QStringList();
    const auto valueOf = [&values](const QString& key, const QString& defaultValue) {
        return TIniFile::ValueIn(values, key, defaultValue);
    };
    int state = StoredInteger(valueOf(QStringLiteral("State"), QStringLiteral("0")));
    if (state == StateMinimised)
        state = StateNormal;
    if (MainFormHooks) {
        // A new list window opens maximised when the others are.
        for (QWidget* other : MainFormHooks->ChildWindows()) {
            if (other == this || other == FrameOf(this) || !MainFormHooks->IsUserWindow(other) ||
                StateOf(other) == StateMinimised)
                continue;
            state = StateOf(other);
            break;
        }
    }
    QWidget* frame = FrameOf(this);
    const QRect current = frame->geometry();
    const int width = StoredInteger(valueOf(QStringLiteral("Width"), QString::number(current.width())));
    const int height = StoredInteger(valueOf(QStringLiteral("Height"), QString::number(current.height())));
    const int top = StoredInteger(valueOf(QStringLiteral("Top"), QString::number(current.y())));
    const int left = StoredInteger(valueOf(QStringLiteral("Left"), QString::number(current.x())));
    frame->setGeometry(left, top, width, height);
    if (state == StateMaximised)
        frame->setWindowState(frame->windowState() | Qt::WindowMaximized);
}

void TFBrowser::SavePosition()
{
    if (!DataM)
        return;
    const QString section = PositionSection();
    QWidget* frame = FrameOf(this);
    const int state = StateOf(frame);
    if (state == StateNormal) {
        const QRect r = frame->geometry();
        DataM->WriteIni(section, QStringLiteral("Left"), QString::number(r.x()));
        DataM->WriteIni(section, QStringLiteral("Top"), QString::number(r.y()));
        DataM->WriteIni(section, QStringLiteral("Width"), QString::number(r.width()));
        DataM->WriteIni(section, QStringLiteral("Height"), QString::number(r.height()));
    }
    DataM->WriteIni(section, QStringLiteral("State"), QString::number(state));
}

void TFBrowser::closeEvent(QCloseEvent* event)
{
    RunHandler([this] {
        if (m_shownOnce)
            SavePosition();
        DBGrid->Save();
    });
    QDialog::closeEvent(event);
}

void TFBrowser::hideEvent(QHideEvent* event)
{
    if (m_shownOnce)
        RunHandler([this] { DBGrid->Save(); });
    QDialog::hideEvent(event);
}

// ---- filters -----------------------------------------------------------------------------------

void TFBrowser::ApplyFilter(bool /*reset*/)
{
    QString yearCondition;
    BrowseDataSet->RemoveParams(QStringLiteral("BrowserRok"));
    if (!BRokFiltruj->isHidden() && BRokFiltruj->isChecked() && !YearColumn.isEmpty()) {
        // The year of the current month as a range of the date column: the same rows as its year,
        // and the column's index serves it.
        const int year = MiesiacAktualny.Rok;
        BrowseDataSet->SetParam(YearFromParam, QStringLiteral("%1-01-01").arg(year, 4, 10, QLatin1Char('0')));
        BrowseDataSet->SetParam(YearToParam, QStringLiteral("%1-01-01").arg(year + 1, 4, 10, QLatin1Char('0')));
        yearCondition = YearColumn + QStringLiteral(" >= :") + YearFromParam + QStringLiteral(" and ") + YearColumn +
                        QStringLiteral(" < :") + YearToParam;
    }
    QString filter = yearCondition;
    if (!yearCondition.isEmpty() && !MarkedFilter.isEmpty())
        filter += QStringLiteral(" and ");
    filter += MarkedFilter;
    BrowseDataSet->SetSqlFilter(filter);
}

void TFBrowser::RefreshBrowser()
{
    ApplyFilter(false);
    DBGrid->RefreshIt();
}

void TFBrowser::RefreshGrid() { DBGrid->RefreshIt(); }

void TFBrowser::BRokFiltrujClick() { RefreshBrowser(); }

// ---- marking -----------------------------------------------------------------------------------

QString TFBrowser::markedCondition()
{
    const QString in = DBGrid->GetInClause();
    if (in.isEmpty())
        return {};
    const QString key = BrowseDataSet->SqlMainID.isEmpty() ? QStringLiteral("ID") : BrowseDataSet->SqlMainID;
    return key + QStringLiteral(" in (") + in + u')';
}

void TFBrowser::DBGridChangeCheckState()
{
    // Marking needs the grid's check column: without it the buttons never show.
    if (!DBGrid->HasCheckColumn()) {
        BZaznaczonyA->hide();
        BZaznaczonyB->hide();
        return;
    }
    const int marked = DBGrid->MarkedCount();
    if (marked == 0) {
        BZaznaczonyA->setChecked(BZaznaczonyB->isChecked());
        BZaznaczonyA->setVisible(true);
        BZaznaczonyB->hide();
        BZaznaczonyA->setToolTip(QStringLiteral("Zaznaczonych rekordów : 0   <F7>"));
    } else {
        BZaznaczonyA->hide();
        BZaznaczonyB->setChecked(BZaznaczonyA->isChecked());
        BZaznaczonyB->setVisible(true);
        BZaznaczonyB->setToolTip(QStringLiteral("Zaznaczonych rekordów : ") + QString::number(marked) +
                                 QStringLiteral("  <F7>"));
    }
}

void TFBrowser::BZaznaczonyClick(QToolButton* sender)
{
    const bool down = sender->isChecked();
    QToolButton* other = sender == BZaznaczonyA ? BZaznaczonyB : BZaznaczonyA;
    other->setChecked(down);
    if (sender == BZaznaczonyB || !MarkedFilter.isEmpty()) {
        MarkedFilter = BZaznaczonyA->isChecked() || BZaznaczonyB->isChecked() ? markedCondition() : QString();
        RefreshBrowser();
    }
    // The plain button stays down only while a marked-only view is on, so it can switch it off.
    BZaznaczonyA->setCheckable(!MarkedFilter.isEmpty());
    BZaznaczonyA->setChecked(!MarkedFilter.isEmpty());
    BZaznaczonyB->setChecked(!MarkedFilter.isEmpty());
}

void TFBrowser::ApplyIdFilter(const QStringList& ids, bool reload)
{
    if (ids.isEmpty())
        return;
    TWaitCursor wait;
    DBGrid->SetMarkedKeys(ids);
    DBGridChangeCheckState();
    BZaznaczonyA->setCheckable(true);
    BZaznaczonyA->setChecked(true);
    BZaznaczonyB->setChecked(true);
    MarkedFilter = markedCondition();
    ApplyFilter(true);
    if (reload)
        DBGrid->RefreshIt();
}

void TFBrowser::toggleMarkedView()
{
    QToolButton* visible = BZaznaczonyB->isHidden() ? BZaznaczonyA : BZaznaczonyB;
    if (visible->isHidden() || !visible->isCheckable())
        return;
    visible->setChecked(!visible->isChecked());
    BZaznaczonyClick(visible);
}

// ---- searching ---------------------------------------------------------------------------------

void TFBrowser::BInstynktClick()
{
    DBGrid->SetIntuitiveSearch(BInstynkt->isChecked());
    if (BInstynkt->isChecked() && !ELocate->text().isEmpty())
        DBGrid->SetSearchText(ELocate->text());
    else
        DBGrid->RefreshIt();
}

void TFBrowser::ELocateChange()
{
    if (DBGrid->IntuitiveSearch()) {
        DBGrid->SetSearchText(ELocate->text());
        return;
    }
    if (!ELocate->text().isEmpty())
        DBGrid->Locate(ELocate->text());
}

// ---- records -----------------------------------------------------------------------------------

TRecordRequest TFBrowser::recordRequest() const
{
    TRecordRequest request;
    request.Kind = BrowserKind;
    request.Grid = DBGrid;
    request.Command = Command;
    request.InTransaction = InTransaction;
    request.QuickCommand = OnQuickCommand;
    return request;
}

void TFBrowser::BInsertClick()
{
    if (!offers(BInsert))
        return;
    TRecordRequest request = recordRequest();
    request.CopyFlag = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier) ? 0 : 1;
    LastEditResult = InsertBrowserRecord(request);
    DBGrid->setFocus();
}

void TFBrowser::BUpdateClick()
{
    if (!offers(BUpdate))
        return;
    LastEditResult = UpdateBrowserRecord(recordRequest()) ? QStringLiteral("1") : QStringLiteral("0");
    DBGrid->setFocus();
}

void TFBrowser::BDelClick()
{
    if (!offers(BDel))
        return;
    DeleteRecords();
}

void TFBrowser::DeleteRecords()
{
    LastDeleteResult = false;
    TRecordRequest request = recordRequest();
    request.QuickCommand = false;
    LastDeleteResult = DeleteBrowserRecord(request);
    DBGrid->setFocus();
}

void TFBrowser::mZClick(int tag)
{
    TWaitCursor wait;
    if (!FindBrowserInfo(BrowserKind, true))
        return;
    QStringList keys;
    if (tag != 2) {
        const QString sql = QStringLiteral("select ") + BrowseDataSet->KeyColumn() + QStringLiteral(" from (") +
                            BrowseDataSet->SelectSql() + QStringLiteral(") marked_rows");
        dormo::db::Recordset rows = BrowseDataSet->Connection()->Query(sql, BrowseDataSet->Params());
        for (; rows && !rows->AtEnd(); rows->Next())
            keys.append(rows->Value(0).toString());
    }
    if (tag == 3) {
        const QStringList marked = DBGrid->MarkedKeys();
        keys.erase(std::remove_if(keys.begin(), keys.end(), [&marked](const QString& key) { return marked.contains(key); }),
                   keys.end());
    }
    DBGrid->SetMarkedKeys(keys);
    DBGrid->viewport()->update();
}

void TFBrowser::BSelectClick()
{
    if (!BSelect->isEnabled() || DBGrid->CurrentRow() < 0)
        return;
    SelectedKey = DBGrid->Model()->ValueAt(DBGrid->CurrentRow(), 0).toString();
    done(QDialog::Accepted);
}

void TFBrowser::BCloseClick()
{
    if (ListMode == 4 && !isModal())
        close();
    else
        done(QDialog::Rejected);
}

void TFBrowser::DBGridDblClick()
{
    if (BSelect->isEnabled() && ListMode == 3)
        BSelectClick();
    else if (offers(BUpdate))
        // Through the button, so a list whose "Popraw" asks or warns first does so here too.
        BUpdate->click();
}

void TFBrowser::SetReadOnly()
{
    for (QWidget* w : std::initializer_list<QWidget*>{BInsert, BUpdate, BDel, BDrukuj})
        w->setEnabled(false);
    for (QAction* a : {mDodaj, mPopraw, mUsun, mDrukuj})
        a->setEnabled(false);
    ReadOnly = true;
}

void TFBrowser::DBGridDontHaveRows()
{
    if (m_rememberedInsert < 0) {
        m_rememberedInsert = BInsert->isEnabled();
        m_rememberedDel = BDel->isEnabled();
    }
    BUpdate->setEnabled(false);
    BDel->setEnabled(false);
    mPopraw->setEnabled(false);
    mUsun->setEnabled(false);
    if (ListMode == 3)
        BSelect->setEnabled(false);
    if (PrintNeedsRows == 1) {
        BDrukuj->setEnabled(false);
        mDrukuj->setEnabled(false);
    }
}

void TFBrowser::DBGridHaveRows()
{
    if (m_rememberedInsert < 0) {
        m_rememberedInsert = BInsert->isEnabled();
        m_rememberedDel = BDel->isEnabled();
    }
    if (ReadOnly) {
        SetReadOnly();
        return;
    }
    BUpdate->setEnabled(true);
    BDel->setEnabled(m_rememberedDel != 0);
    mPopraw->setEnabled(true);
    mUsun->setEnabled(BDel->isEnabled());
    if (ListMode == 3)
        BSelect->setEnabled(true);
    BDrukuj->setEnabled(true);
    mDrukuj->setEnabled(true);
}

// ---- print, export, columns --------------------------------------------------------------------

void TFBrowser::mDrukujClick()
{
    if (!mDrukuj->isEnabled())
        return;
    CheckObjectOperationText(BrowserKind, QStringLiteral(".DrWid"), ModeArgument);
    if (DataM)
        DataM->PrintBrowser(DBGrid, LBig->text());
}

void TFBrowser::EksportujWidok1Click()
{
    CheckObjectOperationText(BrowserKind, QStringLiteral(".DrWid"), ModeArgument);
    if (DataM)
        DataM->ExportBrowser(DBGrid, LBig->text());
}

void TFBrowser::EksportujWidokXLSXClick()
{
    CheckObjectOperationText(BrowserKind, QStringLiteral(".DrWid"), ModeArgument);
    QString title = LBig->text();
    if (TAktualnaFirma::ID != 0)
        title += QStringLiteral(" - ") + TAktualnaFirma::Nazwa;
    else if (TAktualnyUdzialowiec::ID != 0)
        title += QStringLiteral(" - ") + TAktualnyUdzialowiec::Nazwisko + u' ' + TAktualnyUdzialowiec::Imie1;
    ExportXlsx(DBGrid, title);
}

void TFBrowser::mKolumnyClick()
{
    CheckObjectOperationText(BrowserKind, QStringLiteral(".Konf"), ModeArgument);
    if (DataM)
        DataM->ChooseColumns(DBGrid);
}

void TFBrowser::mPrzywrocDomyslnaKolejnoscClick()
{
    if (MsgBoxYesNo(QStringLiteral("Uruchomienie tej opcji spowoduje przywrócenie domyślnej kolejności kolumn dla "
                                   "tej przeglądarki. Czy kontynuować?")))
        DBGrid->Load(true);
}

void TFBrowser::mZdjecieClick()
{
    TWaitCursor wait;
    TakeWindowSnapshot(*this, ChooseListSnapshotFolder(), ListSnapshotExportName(BrowserKind));
}

void TFBrowser::EdokumentyClick()
{
    const bInfo* info = FindBrowserInfo(BrowserKind, true);
    if (!info || DBGrid->CurrentRow() < 0)
        return;
    ShowRecordEDocuments(BrowserKind, DBGrid->CurrentValue(info->Klucz).toInt(), 255, this, BEDokumenty->text());
}

QWidget* TFBrowser::OpenBrowserForQuery(int kind, int mode, const QString& sql)
{
    std::unique_ptr<QStringList> ids;
    {
        Tex query(sql);
        ids = query.FirstColumnList();
    }
    return OpenBrowserForIds(kind, mode, ids ? *ids : QStringList());
}

QWidget* TFBrowser::OpenBrowserForIds(int kind, int mode, const QStringList& ids)
{
    if (!ids.isEmpty() && DataM)
        return DataM->OpenBrowser(kind, mode, 0, &ids);
    QChar gender = u' ';
    MsgBoxAlert(QStringLiteral("Brak ") + GetObjectNoun(kind, u'D', true, gender) +
                QStringLiteral(" spełniających to kryterium!\nDokument mógł zostać już usunięty!"));
    return nullptr;
}

// ---- activation and keys -----------------------------------------------------------------------

void TFBrowser::FormActivate()
{
    if (MainFormHooks)
        MainFormHooks->RefreshChildWindowTabs(this);
    DBGridEnter();
}

void TFBrowser::DBGridEnter()
{
    if (!RefreshPending)
        return;
    RefreshPending = false;
    RunHandler([this] { DBGrid->RefreshIt(); });
}

void TFBrowser::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

bool TFBrowser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid && event->type() == QEvent::KeyPress && DBGrid->HasCheckColumn()) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = keyEvent->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
        int tag = 0;
        if (modifiers == Qt::ControlModifier && keyEvent->key() == Qt::Key_A)
            tag = 1;
        else if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && keyEvent->key() == Qt::Key_A)
            tag = 2;
        else if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && keyEvent->key() == Qt::Key_Q)
            tag = 3;
        if (tag != 0) {
            RunHandler([this, tag] { mZClick(tag); });
            return true;
        }
    }
    if (watched == DBGrid && event->type() == QEvent::FocusIn)
        DBGridEnter();
    else if (watched == PanelDn && event->type() == QEvent::MouseButtonDblClick)
        RunHandler([this] { PokazInfoAktualnejFirmy(3, Ctx ? Ctx->GetState() : TContext::Empty, this); });
    else if (watched == ELocate && event->type() == QEvent::FocusIn && ListMode == 3)
        BSelect->setDefault(false);
    else if (watched == ELocate && event->type() == QEvent::FocusOut && ListMode == 3)
        BSelect->setDefault(true);
    return QDialog::eventFilter(watched, event);
}

bool TFBrowser::offers(const QPushButton* button)
{
    return button->isEnabled() && !button->isHidden();
}

void TFBrowser::pressIfEnabled(QPushButton* button)
{
    if (offers(button))
        button->click();
}

bool TFBrowser::PressKeyButton(QKeyEvent* event, std::initializer_list<TKeyButton> buttons)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    for (const TKeyButton& b : buttons) {
        if (event->key() == b.Key && mods == b.Modifiers) {
            pressIfEnabled(b.Button);
            return true;
        }
    }
    return false;
}

QList<int> TFBrowser::MarkedOrCurrentIds() const
{
    QList<int> ids;
    for (const QString& key : DBGrid->MarkedKeys())
        ids << key.toInt();
    if (ids.isEmpty() && DBGrid->CurrentKey().isValid() && DBGrid->CurrentKey().toInt() != 0)
        ids << DBGrid->CurrentKey().toInt();
    return ids;
}

bool TFBrowser::FormKeyDown(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    const bool inLocator = ELocate->hasFocus();
    if (mods == Qt::NoModifier || mods == Qt::ShiftModifier) {
        switch (key) {
        case Qt::Key_F7:
            RunHandler([this] { toggleMarkedView(); });
            return true;
        case Qt::Key_F8:
            BInstynkt->setChecked(!BInstynkt->isChecked());
            RunHandler([this] { BInstynktClick(); });
            return true;
        case Qt::Key_F9:
            if (!BRokFiltruj->isHidden()) {
                BRokFiltruj->setChecked(!BRokFiltruj->isChecked());
                RunHandler([this] { BRokFiltrujClick(); });
            }
            return true;
        case Qt::Key_Insert:
            pressIfEnabled(BInsert);
            return true;
        case Qt::Key_F2:
            pressIfEnabled(BUpdate);
            return true;
        case Qt::Key_F6:
            ELocate->setFocus();
            return true;
        case Qt::Key_Delete:
            if (inLocator)
                return false;
            pressIfEnabled(BDel);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (inLocator) {
                if (!ELocate->text().isEmpty())
                    RunHandler([this] { DBGrid->Locate(ELocate->text()); });
                DBGrid->setFocus();
                if (ListMode == 3)
                    BSelect->setDefault(true);
                return true;
            }
            pressIfEnabled(BSelect);
            return true;
        case Qt::Key_Escape:
            if (WFShortcutEsc->text() == u"Esc")
                pressIfEnabled(BClose);
            return true;
        case Qt::Key_F10:
            if (WFShortcutEsc->text() == u"F10")
                pressIfEnabled(BClose);
            return true;
        default:
            break;
        }
    }
    if (mods == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_D:
            pressIfEnabled(BDrukuj);
            return true;
        case Qt::Key_E:
            pressIfEnabled(BEDokumenty);
            return true;
        case Qt::Key_O:
            pressIfEnabled(BOperacje00);
            return true;
        default:
            break;
        }
    }
    return false;
}

void TFBrowser::keyPressEvent(QKeyEvent* event)
{
    if (FormKeyDown(event))
        return;
    QDialog::keyPressEvent(event);
}

QPushButton* TFBrowser::addLowerButton(const char* name, const QString& caption, const QString& key)
{
    auto* button = new QPushButton(caption, PanelDn);
    button->setObjectName(QString::fromLatin1(name));
    auto* label = new QLabel(key, PanelDn);
    label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Shortcut"));
    auto* box = new QVBoxLayout;
    box->setSpacing(0);
    box->addWidget(button);
    box->addWidget(label, 0, Qt::AlignHCenter);
    auto* lower = qobject_cast<QHBoxLayout*>(PanelDn->layout());
    // Before the stretch and "Zamknij".
    lower->insertLayout(lower->count() - 2, box);
    return button;
}

#include "moc_Browser.cpp"
