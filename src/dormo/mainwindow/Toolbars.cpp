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
    PanelTool = new QToolBar(this);
    PanelTool->setObjectName(QStringLiteral("PanelTool"));
    PanelTool->setMovable(false);
    PanelTool->setFloatable(false);
    PanelTool->toggleViewAction()->setVisible(false);
    PanelTool->setContentsMargins(0, 0, 0, 0);
    PanelTool->setStyleSheet(QStringLiteral("QToolBar#PanelTool { border: 0px; padding: 0px; spacing: 0px; }"));
    addToolBar(Qt::TopToolBarArea, PanelTool);
    PanelTool->hide();

    const auto bar = [this](const QString& name, const QString& key, const QString& letters, int tag) {
        auto* made = new TToolBar(PanelTool, name, key, letters, tag);
        made->Place = PanelTool->addWidget(made);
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

    ToolNav = bar(QStringLiteral("ToolNav"), QStringLiteral("PasekNawigacji"), QStringLiteral("ABCD"), 1);
    button(ToolNav, QStringLiteral("BBack"), QStringLiteral("<- Wstecz"), QStringLiteral("mWstecz"));
    button(ToolNav, QStringLiteral("BForward"), QStringLiteral("-> Do przodu"), QStringLiteral("mDoPrzodu1"));
    button(ToolNav, QStringLiteral("BUdzialowiec"), QStringLiteral("Zmiana osoby.."), QStringLiteral("mWyborUdzialowca"));
    button(ToolNav, QStringLiteral("BFirma"), QStringLiteral("Wybierz..."), QStringLiteral("mWyborFirmy"));

    ToolCompany = bar(QStringLiteral("ToolCompany"), QStringLiteral("PasekFirmy"), QStringLiteral("ABCDEFGHIJK"), 0);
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
        button(ToolCompany, QString::fromLatin1(name), action ? action->text() : QString(), itemName, dropDown);
    }

    ToolPerson = bar(QStringLiteral("ToolPerson"), QStringLiteral("PasekUdzialowca"), QStringLiteral("AB"), 0);
    button(ToolPerson, QStringLiteral("BUstawieniaUdzialowca"), QStringLiteral("Dane osobowe"),
           QStringLiteral("mDaneOsobowe"));
    button(ToolPerson, QStringLiteral("BPit5"), QStringLiteral("PIT-5/5L za aktualny miesiąc"),
           QStringLiteral("mZaliczkaNaPodatekDochodowy"));

    ToolAlways = bar(QStringLiteral("ToolAlways"), QStringLiteral("PasekZawsze"), QStringLiteral("A"), 1);
    button(ToolAlways, QStringLiteral("BUrzedySkarbowe"), QStringLiteral("Urzędy skarbowe, ZUS, GUS"),
           QStringLiteral("mUrzedy"));
    // "Informator": hidden, it shows the first page of the information dashboard.
    TToolButton* information = button(ToolAlways, QStringLiteral("BInformator"), QStringLiteral("Informator"), QString());
    information->setIcon(toolbarsIcon(0, ToolImageSet));
    information->Place->setVisible(false);
    connect(information, &QToolButton::clicked, this, [this] { mPulpitInformacyjnyClick(); });

    for (TToolBar* each : {ToolNav, ToolCompany, ToolPerson, ToolAlways})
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
    if (b->MenuItem && (bar != ToolNav || b->Tag > 2)) {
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
    if (!PanelTool)
        return;
    const QString panel = ini.ReadString(kToolbarsSection, kToolbarsPanelKey, kToolbarsPanelDefault);
    if (!panel.isEmpty() && panel[0] >= u'A' && panel[0] <= u'D')
        m_toolEdge = Toolbars::TEdge(panel[0].unicode() - u'A');
    TToolBar* const order[] = {ToolNav, ToolCompany, ToolPerson, ToolAlways};
    for (int i = 0; i < 4; ++i)
        if (panel.size() > i + 1 && panel[i + 1] < u'a')
            order[i]->Tag |= 2;

    int ksiega = IdxKsiega, rejestry = IdxRejestry, zdarzenia = IdxZdarzenia, samochody = IdxSamochody;
    int vat7 = IdxVAT7, pit5 = IdxPit5, back = IdxBack, forward = IdxForward;
    for (TToolBar* bar : {ToolCompany, ToolPerson, ToolNav, ToolAlways}) {
        const QList<Toolbars::TLetter> letters =
            Toolbars::ReadLetters(ini.ReadString(kToolbarsSection, bar->Key, bar->Letters), bar->Letters);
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
            if (bar == ToolCompany) {
                for (auto [kept, wanted] : {std::pair{&ksiega, kToolbarsSlotKsiega}, {&rejestry, kToolbarsSlotRejestry},
                                            {&zdarzenia, kToolbarsSlotZdarzenia}, {&samochody, kToolbarsSlotSamochody},
                                            {&vat7, kToolbarsSlotVAT7}})
                    if (s == wanted)
                        *kept = n;
            } else if (bar == ToolPerson && s == kToolbarsSlotPit5) {
                pit5 = n;
            } else if (bar == ToolNav && slot.position == 0) {
                back = n;
            } else if (bar == ToolNav && slot.position == 1) {
                forward = n;
            }
            // The navigation buttons that follow the history keep their look; show their captions.
            if (bar == ToolNav && slot.item && slot.position <= 2) {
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
    if (!PanelTool)
        return;
    QString panel = QStringLiteral("Abcde");
    panel[0] = QChar(u'A' + int(m_toolEdge));
    const TToolBar* order[] = {ToolNav, ToolCompany, ToolPerson, ToolAlways};
    for (int i = 0; i < 4; ++i)
        if (order[i]->Tag & 2)
            panel[i + 1] = QChar(u'B' + i);
    ini.WriteString(kToolbarsSection, kToolbarsPanelKey, panel);
    for (const TToolBar* bar : {ToolCompany, ToolPerson, ToolNav, ToolAlways}) {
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
    if (!PanelTool || ProgramOptions::NoweIkony == 2)
        return;
    bool anyWanted = false;
    for (TToolBar* bar : {ToolNav, ToolCompany, ToolPerson, ToolAlways}) {
        bar->Place->setVisible(bar->Tag == 3);
        anyWanted = anyWanted || (bar->Tag & 2);
    }
    m_toolEdge = edge;
    const Qt::ToolBarArea area = edge == Toolbars::Bottom ? Qt::BottomToolBarArea
                                 : edge == Toolbars::Left ? Qt::LeftToolBarArea
                                 : edge == Toolbars::Right ? Qt::RightToolBarArea
                                                           : Qt::TopToolBarArea;
    if (toolBarArea(PanelTool) != area) {
        removeToolBar(PanelTool);
        addToolBar(area, PanelTool);
    }
    const bool row = edge == Toolbars::Top || edge == Toolbars::Bottom;
    const Qt::Orientation orientation = row ? Qt::Horizontal : Qt::Vertical;
    PanelTool->setOrientation(orientation);
    for (TToolBar* bar : {ToolNav, ToolCompany, ToolPerson, ToolAlways}) {
        bar->setOrientation(orientation);
        for (TToolButton* b : std::as_const(bar->Buttons))
            b->setFixedSize(kToolbarsButtonSize, kToolbarsButtonSize);
        bar->update();
    }
    // The panel is as deep as a button and its edge.
    const int depth = kToolbarsButtonSize + 2;
    if (row) {
        PanelTool->setMinimumWidth(0);
        PanelTool->setMaximumWidth(QWIDGETSIZE_MAX);
        PanelTool->setFixedHeight(depth);
    } else {
        PanelTool->setMinimumHeight(0);
        PanelTool->setMaximumHeight(QWIDGETSIZE_MAX);
        PanelTool->setFixedWidth(depth);
    }
    PanelTool->setVisible(anyWanted);
    PanelTool->update();
    if (!SwitchingContext() && WorkArea())
        WorkArea()->viewport()->update();
}

void TFMain::ToolbarsFollowContext()
{
    if (!PanelTool)
        return;
    const int state = Ctx ? int(Ctx->GetState()) : int(TContext::Empty);
    ToolCompany->Tag = (ToolCompany->Tag & 2) | (state == TContext::Company ? 1 : 0);
    ToolPerson->Tag = (ToolPerson->Tag & 2) | (state == TContext::Partner ? 1 : 0);
    // The partner's advance button: the flat-rate calculation for a partner taxed at the flat rate.
    if (state == TContext::Partner && IdxPit5 >= 0 && IdxPit5 < ToolPerson->Buttons.size()) {
        int method = 0;
        try {
            method = TPodatkiUdzialowca::GetSposobRozliczaniaPodatku();
        } catch (const Exception& e) {
            THandleException::SaveToEventLog(e, QStringLiteral("Pasek narzędzi udziałowca"));
        }
        TToolButton* pit5 = ToolPerson->Buttons[IdxPit5];
        QAction* wanted = Item(method == 2 ? QStringLiteral("mObliczenieRyczaltu")
                                           : QStringLiteral("mZaliczkaNaPodatekDochodowy"));
        if (wanted && pit5->MenuItem != wanted) {
            disconnect(pit5->Follow);
            pit5->MenuItem = wanted;
            const int index = IdxPit5;
            pit5->Follow = connect(wanted, &QAction::changed, pit5, [this, index] { UpdateToolButton(ToolPerson, index); });
        }
    }
    // Every button that holds a command slot (not the always bar's hidden information button).
    for (TToolBar* bar : {ToolNav, ToolCompany, ToolPerson, ToolAlways})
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
    for (TToolBar* bar : {ToolNav, ToolCompany, ToolPerson, ToolAlways})
        for (TToolButton* b : std::as_const(bar->Buttons))
            b->setIcon(toolbarsIcon(toolbarsImageOf(this, b->MenuItem), ToolImageSet));
    PanelTool->show();
    m_ribbon.reset();
}
