#include "dormo/mainwindow/Toolbars.h"

#include <QAction>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>

#include "dormo/bookkeeping/PartnerTax.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/mainwindow/RibbonMenu.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/tools/LazyIcon.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/IniFile.h"

namespace {

const QString kToolbarsSection = QStringLiteral("Kolory");
const QString kToolbarsPanelKey = QStringLiteral("PasekNarzedzi");
const QString kToolbarsPanelDefault = QStringLiteral("ABCDE");
const QString kToolbarsKeyCompany = QStringLiteral("PasekFirmy");
const QString kToolbarsKeyPerson = QStringLiteral("PasekUdzialowca");
const QString kToolbarsKeyNav = QStringLiteral("PasekNawigacji");
const QString kToolbarsKeyAlways = QStringLiteral("PasekZawsze");
constexpr int kToolbarsHidden = 1000;
constexpr int kToolbarsButtonSize = 38;
constexpr int kToolbarsIconSize = 32;

// The company bar's slots that other commands reach through kept indexes.
constexpr int kToolbarsSlotKsiega = 1;
constexpr int kToolbarsSlotRejestry = 2;
constexpr int kToolbarsSlotZdarzenia = 3;
constexpr int kToolbarsSlotSamochody = 6;
constexpr int kToolbarsSlotVAT7 = 10;
constexpr int kToolbarsSlotPit5 = 1;

// What a button holds: the slot a layout string moves from button to button.
struct ToolbarsSlot
{
    QAction* item = nullptr;
    QMenu* dropDown = nullptr;
    QToolButton::ToolButtonPopupMode style = QToolButton::DelayedPopup;
    int position = 0;
};

// The ribbon's image of the command a menu item stands for (the bars show the same pictures).
int toolbarsImageOf(const TFMain* window, const QAction* item)
{
    static QHash<int, int> images;
    if (images.isEmpty())
        for (const TRibbonRow& row : RibbonContent())
            if (row.row == TRibbonRow::Control && !images.contains(row.id))
                images.insert(row.id, row.image);
    for (int id = 0; item && id < TFMain::CommandCount; ++id)
        if (window->MenuItemOf(id) == item && images.contains(id))
            return images.value(id);
    return 0;
}

QPixmap toolbarsGrey(const QPixmap& picture)
{
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(line[x]);
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    return QPixmap::fromImage(image);
}

// ToolImages2020: the pictures in colour. ToolImages with ToolHotImages: grey pictures that take
// their colour under the mouse.
// Made when first painted: the bars are built at every start, mostly hidden behind the ribbon.
QIcon toolbarsIcon(int image, int set)
{
    return TLazyIcon::Make(
        [image, set] {
            const QPixmap picture = RibbonPicture(image, kToolbarsIconSize);
            if (set == 1)
                return QIcon(picture);
            QIcon icon(toolbarsGrey(picture));
            icon.addPixmap(picture, QIcon::Active);
            return icon;
        },
        kToolbarsIconSize);
}

QString toolbarsPlainCaption(QString caption)
{
    return caption.remove(u'&');
}

} // namespace

// ---- bars and buttons -----------------------------------------------------------------------------

TToolButton::TToolButton(QWidget* parent, const QString& name, const QString& caption, int tag)
    : QToolButton(parent), Tag(tag)
{
    setObjectName(name);
    setText(caption);
    setToolTip(caption);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(kToolbarsIconSize, kToolbarsIconSize));
    setFixedSize(kToolbarsButtonSize, kToolbarsButtonSize);
}

TToolBar::TToolBar(QWidget* parent, const QString& name, const QString& key, const QString& letters, int tag)
    : QToolBar(parent), Tag(tag), Key(key), Letters(letters)
{
    setObjectName(name);
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(kToolbarsIconSize, kToolbarsIconSize));
    setContentsMargins(0, 0, 0, 0);
    // The buttons fill the bar: no frame, padding or spacing around them.
    setStyleSheet(QStringLiteral("QToolBar { border: 0px; padding: 0px; spacing: 0px; }"));
}

void TToolBar::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (UserPreferences::PasekNarzedziWzorek) {
        // The patterned background: the picture repeated along the top of the bar; the bar
        // itself is transparent then.
        const QPixmap pattern = Toolbars::Pattern();
        for (int x = 0; x < event->rect().width(); x += pattern.width())
            painter.drawPixmap(x, 0, pattern);
    } else {
        painter.end();
        QToolBar::paintEvent(event);
        painter.begin(this);
    }
    // The edge line after the bar: on its right in a row of bars, at its bottom in a column.
    painter.setPen(palette().color(QPalette::Mid));
    if (orientation() == Qt::Horizontal)
        painter.drawLine(width() - 1, 2, width() - 1, height() - 3);
    else
        painter.drawLine(2, height() - 1, width() - 3, height() - 1);
}

QList<Toolbars::TLetter> Toolbars::ReadLetters(const QString& value, const QString& letters)
{
    QString v = value;
    QString seen;
    for (QChar c : value) {
        const QChar upper = c.toUpper();
        // A character that names no button, or a button named twice: the default order.
        if (!letters.contains(upper) || seen.contains(upper)) {
            v = letters;
            break;
        }
        seen += upper;
    }
    for (QChar letter : letters)
        if (!v.toUpper().contains(letter))
            v += letter;
    QList<TLetter> read;
    for (QChar c : v)
        read.append({c.toUpper().unicode() - u'A', c.isLower()});
    return read;
}

QPixmap Toolbars::Pattern()
{
    static const QPixmap pattern = [] {
        QPixmap picture(8, kToolbarsButtonSize + 2);
        picture.fill(QColor(0xf2, 0xf5, 0xf9));
        QPainter painter(&picture);
        painter.setPen(QColor(0xdc, 0xe4, 0xee));
        for (int y = -8; y < picture.height(); y += 4)
            painter.drawLine(0, y, 8, y + 8);
        return picture;
    }();
    return pattern;
}

// ---- the main window's bars -----------------------------------------------------------------------

void TFMain::buildToolbars()
{
    m_panelTool = new QToolBar(this);
    m_panelTool->setObjectName(QStringLiteral("PanelTool"));
    m_panelTool->setMovable(false);
    m_panelTool->setFloatable(false);
    m_panelTool->toggleViewAction()->setVisible(false);
    m_panelTool->setContentsMargins(0, 0, 0, 0);
    m_panelTool->setStyleSheet(QStringLiteral("QToolBar#PanelTool { border: 0px; padding: 0px; spacing: 0px; }"));
    addToolBar(Qt::TopToolBarArea, m_panelTool);
    m_panelTool->hide();

    const auto bar = [this](const QString& name, const QString& key, const QString& letters, int tag) {
        auto* made = new TToolBar(m_panelTool, name, key, letters, tag);
        made->Place = m_panelTool->addWidget(made);
        return made;
    };
    const auto button = [this](TToolBar* owner, const QString& name, const QString& caption, const QString& item,
                               QMenu* dropDown = nullptr) {
        auto* made = new TToolButton(owner, name, caption, int(owner->Buttons.size()));
        made->MenuItem = Item(item);
        made->DropDown = dropDown;
        made->Style = dropDown ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup;
        made->setMenu(dropDown);
        made->setPopupMode(made->Style);
        if (made->MenuItem) {
            made->setToolTip(made->MenuItem->toolTip());
            made->setIcon(toolbarsIcon(toolbarsImageOf(this, made->MenuItem), ToolImageSet));
        }
        // A button runs the command of the menu item it holds now.
        connect(made, &QToolButton::clicked, this, [this, made] {
            if (made->MenuItem)
                RunMenuItem(made->MenuItem);
        });
        made->Place = owner->addWidget(made);
        owner->Buttons.append(made);
        return made;
    };

    m_toolNav = bar(QStringLiteral("ToolNav"), kToolbarsKeyNav, QStringLiteral("ABCD"), 1);
    button(m_toolNav, QStringLiteral("BBack"), QStringLiteral("<- Wstecz"), QStringLiteral("mWstecz"));
    button(m_toolNav, QStringLiteral("BForward"), QStringLiteral("-> Do przodu"), QStringLiteral("mDoPrzodu1"));
    button(m_toolNav, QStringLiteral("BUdzialowiec"), QStringLiteral("Zmiana osoby.."), QStringLiteral("mWyborUdzialowca"));
    button(m_toolNav, QStringLiteral("BFirma"), QStringLiteral("Wybierz..."), QStringLiteral("mWyborFirmy"));

    m_toolCompany = bar(QStringLiteral("ToolCompany"), kToolbarsKeyCompany, QStringLiteral("ABCDEFGHIJK"), 0);
    const std::pair<const char*, const char*> company[] = {
        {"BUstawieniaFirmy", "mDaneFirmy"},        {"BKsiega", "mZapisy"},
        {"BRejestry", "mKonfiguracjaRejestrowVAT"}, {"BZdarzenia", "mZdarzeniaGospodarcze"},
        {"BKontrahenci", "mKontrahenci"},          {"BKlasyfikacje", "mKlasyfikacje"},
        {"BSamochody", "mRozliczenieJazd"},        {"BDowody", "mDowodyWewnetrzne"},
        {"BSrodkiTrwale", "mSrodkiTrwale"},        {"BPrzelewy", "mPrzelewy"},
        {"BVAT7", "mVAT7"}};
    for (const auto& [name, item] : company) {
        const QString itemName = QString::fromLatin1(item);
        QAction* action = Item(itemName);
        // The registers' button drops the company's VAT registers down.
        QMenu* dropDown = itemName == u"mKonfiguracjaRejestrowVAT" ? RejestryMenu : nullptr;
        button(m_toolCompany, QString::fromLatin1(name), action ? action->text() : QString(), itemName, dropDown);
    }

    m_toolPerson = bar(QStringLiteral("ToolPerson"), kToolbarsKeyPerson, QStringLiteral("AB"), 0);
    button(m_toolPerson, QStringLiteral("BUstawieniaUdzialowca"), QStringLiteral("Dane osobowe"),
           QStringLiteral("mDaneOsobowe"));
    button(m_toolPerson, QStringLiteral("BPit5"), QStringLiteral("PIT-5/5L za aktualny miesiąc"),
           QStringLiteral("mZaliczkaNaPodatekDochodowy"));

    m_toolAlways = bar(QStringLiteral("ToolAlways"), kToolbarsKeyAlways, QStringLiteral("A"), 1);
    button(m_toolAlways, QStringLiteral("BUrzedySkarbowe"), QStringLiteral("Urzędy skarbowe, ZUS, GUS"),
           QStringLiteral("mUrzedy"));
    // "Informator": hidden, it shows the first page of the information dashboard.
    TToolButton* information = button(m_toolAlways, QStringLiteral("BInformator"), QStringLiteral("Informator"), QString());
    information->setIcon(toolbarsIcon(0, ToolImageSet));
    information->Place->setVisible(false);
    connect(information, &QToolButton::clicked, this, [this] { mPulpitInformacyjnyClick(); });

    for (TToolBar* each : {m_toolNav, m_toolCompany, m_toolPerson, m_toolAlways})
        for (int index = 0; index < each->Buttons.size(); ++index) {
            TToolButton* b = each->Buttons[index];
            if (b->MenuItem)
                b->Follow = connect(b->MenuItem, &QAction::changed, b,
                                    [this, each, index] { UpdateToolButton(each, index); });
        }
}

void TFMain::UpdateToolButton(TToolBar* bar, int index)
{
    if (!bar || index < 0 || index >= bar->Buttons.size())
        return;
    TToolButton* b = bar->Buttons[index];
    bool shown = b->Tag < kToolbarsHidden;
    // The navigation bar's back, forward and partner buttons follow the history, not their items.
    if (b->MenuItem && (bar != m_toolNav || b->Tag > 2)) {
        QAction* item = b->MenuItem;
        const QString caption = toolbarsPlainCaption(item->text());
        b->setText(caption);
        b->setToolTip(item->toolTip().isEmpty() ? caption : item->toolTip());
        b->setIcon(toolbarsIcon(toolbarsImageOf(this, item), ToolImageSet));
        // A visible item tells its own state (its change signal may come before the menus'
        // record of it); a hidden one is disabled by Qt, the menus' record holds then.
        const bool enabled = item->isVisible() ? item->isEnabled() : IsItemEnabled(item);
        b->setEnabled(enabled);
        shown = shown && item->isVisible() && enabled;
    }
    b->Place->setVisible(shown);
}

void TFMain::LoadToolbars(TIniFile& ini)
{
    if (m_panelTool) {
        applyToolbarLayout(
            [&ini](const QString& key, const QString& value) { return ini.ReadString(kToolbarsSection, key, value); });
        return;
    }
    // The bars take the layout when they are made.
    QHash<QString, QString> layout;
    for (const QString& key : {kToolbarsPanelKey, kToolbarsKeyCompany, kToolbarsKeyPerson, kToolbarsKeyNav,
                               kToolbarsKeyAlways})
        if (ini.ValueExists(kToolbarsSection, key))
            layout.insert(key, ini.ReadString(kToolbarsSection, key, QString()));
    m_pendingToolbarLayout = layout;
    m_historyAfterToolbarLayout = false;
}

void TFMain::applyToolbarLayout(const std::function<QString(const QString&, const QString&)>& read)
{
    const QString panel = read(kToolbarsPanelKey, kToolbarsPanelDefault);
    if (!panel.isEmpty() && panel[0] >= u'A' && panel[0] <= u'D')
        m_toolEdge = Toolbars::TEdge(panel[0].unicode() - u'A');
    TToolBar* const order[] = {m_toolNav, m_toolCompany, m_toolPerson, m_toolAlways};
    for (int i = 0; i < 4; ++i)
        if (panel.size() > i + 1 && panel[i + 1] < u'a')
            order[i]->Tag |= 2;

    int ksiega = IdxKsiega, rejestry = IdxRejestry, zdarzenia = IdxZdarzenia, samochody = IdxSamochody;
    int vat7 = IdxVAT7, pit5 = IdxPit5, back = IdxBack, forward = IdxForward;
    for (TToolBar* bar : {m_toolCompany, m_toolPerson, m_toolNav, m_toolAlways}) {
        const QList<Toolbars::TLetter> letters =
            Toolbars::ReadLetters(read(bar->Key, bar->Letters), bar->Letters);
        // The slots by position id, whichever button holds them now.
        QList<ToolbarsSlot> slots;
        for (int p = 0; p < bar->Buttons.size(); ++p)
            for (const TToolButton* b : std::as_const(bar->Buttons))
                if (b->Tag % kToolbarsHidden == p) {
                    slots.append({b->MenuItem, b->DropDown, b->Style, p});
                    break;
                }
        for (int n = 0; n < letters.size() && n < bar->Buttons.size(); ++n) {
            const int s = letters[n].Slot;
            if (s >= slots.size())
                continue;
            const ToolbarsSlot& slot = slots[s];
            TToolButton* b = bar->Buttons[n];
            if (b->MenuItem != slot.item) {
                disconnect(b->Follow);
                b->MenuItem = slot.item;
                if (slot.item)
                    b->Follow = connect(slot.item, &QAction::changed, b, [this, bar, n] { UpdateToolButton(bar, n); });
            }
            b->DropDown = slot.dropDown;
            b->Style = slot.style;
            b->setMenu(slot.dropDown);
            b->setPopupMode(slot.style);
            b->Tag = slot.position + (letters[n].Hidden ? kToolbarsHidden : 0);
            if (bar == m_toolCompany) {
                for (auto [kept, wanted] : {std::pair{&ksiega, kToolbarsSlotKsiega}, {&rejestry, kToolbarsSlotRejestry},
                                            {&zdarzenia, kToolbarsSlotZdarzenia}, {&samochody, kToolbarsSlotSamochody},
                                            {&vat7, kToolbarsSlotVAT7}})
                    if (s == wanted)
                        *kept = n;
            } else if (bar == m_toolPerson && s == kToolbarsSlotPit5) {
                pit5 = n;
            } else if (bar == m_toolNav && slot.position == 0) {
                back = n;
            } else if (bar == m_toolNav && slot.position == 1) {
                forward = n;
            }
            // The navigation buttons that follow the history keep their look; show their captions.
            if (bar == m_toolNav && slot.item && slot.position <= 2) {
                b->setToolTip(toolbarsPlainCaption(slot.item->text()));
                b->setIcon(toolbarsIcon(toolbarsImageOf(this, slot.item), ToolImageSet));
            }
            UpdateToolButton(bar, n);
        }
    }
    IdxKsiega = ksiega;
    IdxRejestry = rejestry;
    IdxZdarzenia = zdarzenia;
    IdxSamochody = samochody;
    IdxVAT7 = vat7;
    IdxPit5 = pit5;
    IdxBack = back;
    IdxForward = forward;
}

void TFMain::SaveToolbars(TIniFile& ini)
{
    makeToolbars();
    QString panel = QStringLiteral("Abcde");
    panel[0] = QChar(u'A' + int(m_toolEdge));
    const TToolBar* order[] = {m_toolNav, m_toolCompany, m_toolPerson, m_toolAlways};
    for (int i = 0; i < 4; ++i)
        if (order[i]->Tag & 2)
            panel[i + 1] = QChar(u'B' + i);
    ini.WriteString(kToolbarsSection, kToolbarsPanelKey, panel);
    for (const TToolBar* bar : {m_toolCompany, m_toolPerson, m_toolNav, m_toolAlways}) {
        QString value;
        // One letter per command slot of the bar (the always bar's hidden information button
        // holds none).
        for (int n = 0; n < bar->Buttons.size() && n < bar->Letters.size(); ++n) {
            const int tag = bar->Buttons[n]->Tag;
            const QChar letter(u'A' + tag % kToolbarsHidden);
            value += tag >= kToolbarsHidden ? letter.toLower() : letter;
        }
        ini.WriteString(kToolbarsSection, bar->Key, value);
    }
}

void TFMain::ArrangeToolbars(Toolbars::TEdge edge)
{
    // The face up decides, not the option: a face chosen in the configuration comes with the
    // next sign-in, so the bars stay away from a ribbon still up.
    if (!m_panelTool || !m_classicFace)
        return;
    bool anyWanted = false;
    for (TToolBar* bar : {m_toolNav, m_toolCompany, m_toolPerson, m_toolAlways}) {
        bar->Place->setVisible(bar->Tag == 3);
        anyWanted = anyWanted || (bar->Tag & 2);
    }
    m_toolEdge = edge;
    const Qt::ToolBarArea area = edge == Toolbars::Bottom ? Qt::BottomToolBarArea
                                 : edge == Toolbars::Left ? Qt::LeftToolBarArea
                                 : edge == Toolbars::Right ? Qt::RightToolBarArea
                                                           : Qt::TopToolBarArea;
    if (toolBarArea(m_panelTool) != area) {
        removeToolBar(m_panelTool);
        addToolBar(area, m_panelTool);
    }
    const bool row = edge == Toolbars::Top || edge == Toolbars::Bottom;
    const Qt::Orientation orientation = row ? Qt::Horizontal : Qt::Vertical;
    m_panelTool->setOrientation(orientation);
    for (TToolBar* bar : {m_toolNav, m_toolCompany, m_toolPerson, m_toolAlways}) {
        bar->setOrientation(orientation);
        for (TToolButton* b : std::as_const(bar->Buttons))
            b->setFixedSize(kToolbarsButtonSize, kToolbarsButtonSize);
        bar->update();
    }
    // The panel is as deep as a button and its edge.
    const int depth = kToolbarsButtonSize + 2;
    if (row) {
        m_panelTool->setMinimumWidth(0);
        m_panelTool->setMaximumWidth(QWIDGETSIZE_MAX);
        m_panelTool->setFixedHeight(depth);
    } else {
        m_panelTool->setMinimumHeight(0);
        m_panelTool->setMaximumHeight(QWIDGETSIZE_MAX);
        m_panelTool->setFixedWidth(depth);
    }
    m_panelTool->setVisible(anyWanted);
    m_panelTool->update();
    if (!SwitchingContext() && WorkArea())
        WorkArea()->viewport()->update();
}

void TFMain::ToolbarsFollowContext()
{
    if (!m_panelTool)
        return;
    const int state = Ctx ? int(Ctx->GetState()) : int(TContext::Empty);
    m_toolCompany->Tag = (m_toolCompany->Tag & 2) | (state == TContext::Company ? 1 : 0);
    m_toolPerson->Tag = (m_toolPerson->Tag & 2) | (state == TContext::Partner ? 1 : 0);
    // The partner's advance button: the flat-rate calculation for a partner taxed at the flat rate.
    if (state == TContext::Partner && IdxPit5 >= 0 && IdxPit5 < m_toolPerson->Buttons.size()) {
        int method = 0;
        try {
            method = TPodatkiUdzialowca::GetSposobRozliczaniaPodatku();
        } catch (const Exception& e) {
            THandleException::SaveToEventLog(e, QStringLiteral("Pasek narzędzi udziałowca"));
        }
        TToolButton* pit5 = m_toolPerson->Buttons[IdxPit5];
        QAction* wanted = Item(method == 2 ? QStringLiteral("mObliczenieRyczaltu")
                                           : QStringLiteral("mZaliczkaNaPodatekDochodowy"));
        if (wanted && pit5->MenuItem != wanted) {
            disconnect(pit5->Follow);
            pit5->MenuItem = wanted;
            const int index = IdxPit5;
            pit5->Follow = connect(wanted, &QAction::changed, pit5, [this, index] { UpdateToolButton(m_toolPerson, index); });
        }
    }
    // Every button that holds a command slot (not the always bar's hidden information button).
    for (TToolBar* bar : {m_toolNav, m_toolCompany, m_toolPerson, m_toolAlways})
        for (int index = 0; index < bar->Buttons.size() && index < bar->Letters.size(); ++index)
            UpdateToolButton(bar, index);
    ArrangeToolbars(m_toolEdge);
}

void TFMain::assignClassicToolbars()
{
    // The classic face: skin off, the classic menu and the tool panel; "NoweIkony" 1 gives the
    // bars the 2020 pictures, any other value the classic ones.
    Skin().SetEnabled(false);
    MainMenu->show();
    ToolImageSet = ProgramOptions::NoweIkony == 1 ? 1 : 0;
    m_classicFace = true;
    if (m_panelTool) {
        for (TToolBar* bar : {m_toolNav, m_toolCompany, m_toolPerson, m_toolAlways})
            for (TToolButton* b : std::as_const(bar->Buttons))
                b->setIcon(toolbarsIcon(toolbarsImageOf(this, b->MenuItem), ToolImageSet));
        m_panelTool->show();
    } else {
        makeToolbars();
    }
    m_ribbon.reset();
}

void TFMain::makeToolbars()
{
    if (m_panelTool)
        return;
    buildToolbars();
    // What the bars would have taken had they been there all along, in the order it came: the
    // history, the layout from the settings, the history again when it changed since, the face
    // and the context.
    updateHistoryButtons();
    if (m_pendingToolbarLayout) {
        const QHash<QString, QString> layout = *std::exchange(m_pendingToolbarLayout, std::nullopt);
        applyToolbarLayout([&layout](const QString& key, const QString& value) { return layout.value(key, value); });
        if (m_historyAfterToolbarLayout)
            updateHistoryButtons();
    }
    if (m_classicFace)
        m_panelTool->show();
    ToolbarsFollowContext();
}

QToolBar* TFMain::PanelTool()
{
    makeToolbars();
    return m_panelTool;
}

TToolBar* TFMain::ToolNav()
{
    makeToolbars();
    return m_toolNav;
}

TToolBar* TFMain::ToolCompany()
{
    makeToolbars();
    return m_toolCompany;
}

TToolBar* TFMain::ToolPerson()
{
    makeToolbars();
    return m_toolPerson;
}

TToolBar* TFMain::ToolAlways()
{
    makeToolbars();
    return m_toolAlways;
}
