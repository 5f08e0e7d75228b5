#include "dormo/mainwindow/RibbonBar.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QFont>
#include <QEvent>
#include <QFrame>
#include <QHash>
#include <QIcon>
#include <QHBoxLayout>
#include <QLayout>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "platform/tools/LazyIcon.h"

namespace {

constexpr int kRibbonLargePicture = 32;
constexpr int kRibbonSmallPicture = 16;
constexpr int kRibbonPageHeight = 92;
constexpr int kRibbonSmallPerColumn = 3;

QFrame* ribbonSeparator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The ribbon's tab bar measures a tab once for what its size depends on. The bar lays out all
// its tabs again at each one inserted, and measuring every caption each time grew with the
// square of the tabs.
class RibbonBarTabs final : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override
    {
        // What the size depends on besides the caption: the tab's state and neighbours, its
        // picture and buttons. The font and the style clear the whole record when they change.
        const QIcon icon = tabIcon(index);
        const QWidget* left = tabButton(index, LeftSide);
        const QWidget* right = tabButton(index, RightSide);
        QString text = tabText(index);
        if (!icon.isNull())
            text += QStringLiteral("\x1f%1|%2x%3").arg(icon.cacheKey()).arg(iconSize().width()).arg(iconSize().height());
        if (left || right)
            text += QStringLiteral("\x1f%1x%2|%3x%4")
                        .arg(left ? left->sizeHint().width() : -1)
                        .arg(left ? left->sizeHint().height() : -1)
                        .arg(right ? right->sizeHint().width() : -1)
                        .arg(right ? right->sizeHint().height() : -1);
        const std::pair<QString, int> key{
            std::move(text), (isTabEnabled(index) ? 1 : 0) | (index == currentIndex() ? 2 : 0) | (index == 0 ? 4 : 0) |
                                 (index == count() - 1 ? 8 : 0) | (documentMode() ? 16 : 0) | (int(shape()) << 5)};
        if (const auto known = m_sizes.constFind(key); known != m_sizes.constEnd())
            return known.value();
        const QSize size = QTabBar::tabSizeHint(index);
        m_sizes.insert(key, size);
        return size;
    }

    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            m_sizes.clear();
        QTabBar::changeEvent(event);
    }

private:
    mutable QHash<std::pair<QString, int>, QSize> m_sizes;
};

} // namespace

QString RibbonButtonText(const QString& caption)
{
    if (caption.size() <= 14)
        return caption;
    const int middle = int(caption.size()) / 2;
    int best = -1;
    for (int i = 0; i < caption.size(); ++i)
        if (caption[i] == u' ' && (best < 0 || std::abs(i - middle) < std::abs(best - middle)))
            best = i;
    if (best < 0)
        return caption;
    return caption.left(best) + u'\n' + caption.mid(best + 1);
}

// ---- control -------------------------------------------------------------------------------------

void TRibbonControl::changed(int what)
{
    const bool listed = m_dirty != 0;
    m_dirty |= what;
    if (listed)
        return;
    m_bar->m_dirtyControls.push_back(this);
    m_bar->markDirty();
}

void TRibbonControl::SetCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    changed(LookChanged);
}

void TRibbonControl::SetImage(int image)
{
    if (image == m_image)
        return;
    m_image = image;
    changed(LookChanged);
}

void TRibbonControl::SetToolTip(const QString& toolTip)
{
    if (toolTip == m_toolTip)
        return;
    m_toolTip = toolTip;
    changed(LookChanged);
}

void TRibbonControl::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    changed(StateChanged);
}

void TRibbonControl::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    changed(StateChanged);
}

void TRibbonControl::apply()
{
    const int what = std::exchange(m_dirty, 0);
    if (m_button) {
        if (what & LookChanged)
            applyLook();
        if (what & StateChanged) {
            m_button->setEnabled(m_enabled);
            m_button->setVisible(m_visible);
            if (m_separator)
                m_separator->setVisible(m_visible);
            updateKey();
        }
    }
    if (m_entry) {
        if (what & LookChanged) {
            if (auto* label = qobject_cast<QWidgetAction*>(m_entry)) {
                if (auto* text = qobject_cast<QLabel*>(label->defaultWidget()))
                    text->setText(m_caption);
            } else {
                m_entry->setText(m_caption);
                m_entry->setIcon(m_bar->Icon(m_image, kRibbonSmallPicture));
                m_entry->setToolTip(m_toolTip);
            }
        }
        if (what & StateChanged) {
            m_entry->setEnabled(m_enabled);
            m_entry->setVisible(m_visible);
        }
    }
}

void TRibbonControl::applyLook()
{
    const int size = m_small ? kRibbonSmallPicture : kRibbonLargePicture;
    m_button->setText(m_small ? m_caption : RibbonButtonText(m_caption));
    m_button->setIcon(m_bar->Icon(m_image, size));
    m_button->setToolTip(m_toolTip);
    updateKey();
}

void TRibbonControl::updateKey()
{
    const QKeySequence key = m_group && m_group->m_collapsed ? QKeySequence::mnemonic(m_caption) : QKeySequence();
    if (key.isEmpty()) {
        delete m_key;
        return;
    }
    if (!m_key) {
        m_key = new QShortcut(m_group->m_dropDown);
        QObject::connect(m_key, &QShortcut::activated, m_bar, [this] { Execute(); });
        // Another control or tab with the same letter: the group's drop-down opens on this
        // control's entry, as a button with a shared letter takes the focus instead of running.
        QObject::connect(m_key, &QShortcut::activatedAmbiguously, m_bar, [this] {
            QMenu* menu = m_group->m_menu;
            menu->popup(m_group->m_dropDown->mapToGlobal(QPoint(0, m_group->m_dropDown->height())));
            for (QAction* entry : menu->actions())
                if (entry->data().value<quintptr>() == quintptr(this))
                    menu->setActiveAction(entry);
        });
    }
    m_key->setKey(key);
    m_key->setEnabled(m_visible && m_enabled);
}

void TRibbonControl::setSmall(bool small)
{
    if (!m_button || small == m_small)
        return;
    m_small = small;
    const int size = small ? kRibbonSmallPicture : kRibbonLargePicture;
    m_button->setToolButtonStyle(small ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextUnderIcon);
    m_button->setIconSize(QSize(size, size));
    m_button->setSizePolicy(QSizePolicy::Preferred, small ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    applyLook();
}

QMenu* TRibbonControl::popup()
{
    if (!m_popup) {
        QWidget* owner = m_button ? static_cast<QWidget*>(m_button) : static_cast<QWidget*>(m_bar);
        m_popup = new QMenu(owner);
        QObject::connect(m_popup, &QMenu::aboutToShow, m_popup, [this] {
            for (TRibbonControl* entry : std::exchange(m_pendingEntries, {}))
                if (entry->m_dirty)
                    entry->apply();
        });
        attachPopup();
    }
    return m_popup;
}

void TRibbonControl::attachPopup()
{
    if (m_button && m_kind == SplitButton) {
        m_button->setMenu(m_popup);
        m_button->setPopupMode(QToolButton::MenuButtonPopup);
    } else if (m_button && m_kind == DropDown) {
        // A click opens the drop-down through the execute handler; holding the button opens it
        // as well.
        m_button->setMenu(m_popup);
        m_button->setPopupMode(QToolButton::DelayedPopup);
    }
}

QToolButton* TRibbonControl::ToolButton() const
{
    if (!m_button && m_group)
        m_group->m_tab->build();
    return m_button;
}

TRibbonControl* TRibbonControl::AddControl(const QString& caption, int image, bool beginGroup, int id, int kind)
{
    QMenu* menu = popup();
    auto control = std::unique_ptr<TRibbonControl>(new TRibbonControl(m_bar, id, caption, image, beginGroup, kind));
    control->m_parent = this;
    if (beginGroup && !m_controls.empty())
        menu->addSeparator();
    if (kind == Label) {
        auto* label = new QWidgetAction(menu);
        auto* text = new QLabel(caption);
        text->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #555; padding: 3px 6px; "
                                           "background: #e8e8e8; }"));
        label->setDefaultWidget(text);
        control->m_entry = label;
    } else {
        control->m_entry = new QAction(caption, menu);
        control->m_entry->setIcon(m_bar->Icon(image, kRibbonSmallPicture));
        QObject::connect(control->m_entry, &QAction::triggered, m_bar,
                         [c = control.get()] { c->Execute(); });
    }
    menu->addAction(control->m_entry);
    m_controls.push_back(std::move(control));
    return m_controls.back().get();
}

void TRibbonControl::DeleteAllControls()
{
    auto& dirty = m_bar->m_dirtyControls;
    for (const auto& control : m_controls) {
        dirty.erase(std::remove(dirty.begin(), dirty.end(), control.get()), dirty.end());
        delete control->m_entry;
    }
    m_pendingEntries.clear();
    m_controls.clear();
    if (m_popup)
        m_popup->clear();
}

bool TRibbonControl::OpenPopup()
{
    if (!m_popup)
        popup();
    QWidget* anchor = m_bar;
    if (m_group && m_group->m_collapsed)
        anchor = m_group->m_dropDown;
    else if (m_button)
        anchor = m_button;
    m_popup->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
    return true;
}

bool TRibbonControl::PopupOpen() const
{
    return m_popup && m_popup->isVisible();
}

void TRibbonControl::Execute()
{
    m_bar->Execute(this);
}

// ---- group ---------------------------------------------------------------------------------------

TRibbonGroup::TRibbonGroup(TRibbonTab* tab, int index, const QString& caption)
    : m_tab(tab), m_index(index), m_caption(caption)
{
    if (tab->m_page)
        build();
}

void TRibbonGroup::build()
{
    m_frame = new QFrame(m_tab->m_page);
    m_frame->setObjectName(QStringLiteral("RibbonGroup%1").arg(m_index));
    m_frame->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(m_frame);
    column->setContentsMargins(3, 2, 3, 1);
    column->setSpacing(1);
    m_content = new QWidget(m_frame);
    m_buttons = new QHBoxLayout(m_content);
    m_buttons->setSpacing(1);
    m_buttons->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_content, 1);
    auto* title = new QLabel(m_caption, m_frame);
    m_title = title;
    title->setAlignment(Qt::AlignCenter);
    title->setTextFormat(Qt::PlainText);
    QPalette grey = title->palette();
    grey.setColor(QPalette::WindowText, QColor(0x60, 0x60, 0x60));
    title->setPalette(grey);
    // The group's caption keeps its ampersand as text (it is no key of its own).
    title->setText(QString(m_caption).remove(u'&'));
    column->addWidget(title);
    for (const auto& control : m_controls)
        addButton(control.get());
    if (!m_visible)
        m_frame->setVisible(false);
}

QFrame* TRibbonGroup::Frame() const
{
    if (!m_frame)
        m_tab->build();
    return m_frame;
}

void TRibbonGroup::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    if (!m_dirty) {
        m_dirty = true;
        m_tab->m_bar->m_dirtyGroups.push_back(this);
        m_tab->m_bar->markDirty();
    }
}

TRibbonControl* TRibbonGroup::Add(const QString& caption, int image, bool beginGroup, int id, int kind)
{
    TRibbonBar* bar = m_tab->m_bar;
    auto control = std::unique_ptr<TRibbonControl>(new TRibbonControl(bar, id, caption, image, beginGroup, kind));
    control->m_group = this;
    m_controls.push_back(std::move(control));
    TRibbonControl* added = m_controls.back().get();
    if (m_frame)
        addButton(added);
    if (kind == TRibbonControl::DropDown || kind == TRibbonControl::SplitButton)
        added->popup();
    return added;
}

// The control's button on the group's frame, as the control stands now.
void TRibbonGroup::addButton(TRibbonControl* control)
{
    TRibbonBar* bar = m_tab->m_bar;
    if (control->m_beginGroup && control != m_controls.front().get()) {
        control->m_separator = ribbonSeparator(m_content);
        m_buttons->addWidget(control->m_separator);
    }
    auto* button = new QToolButton(m_content);
    button->setObjectName(QStringLiteral("RibbonControl%1").arg(control->m_id));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setIconSize(QSize(kRibbonLargePicture, kRibbonLargePicture));
    button->setText(RibbonButtonText(control->m_caption));
    button->setIcon(bar->Icon(control->m_image, kRibbonLargePicture));
    button->setToolTip(control->m_toolTip);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    button->setEnabled(control->m_enabled);
    if (!control->m_visible) {
        button->setVisible(false);
        if (control->m_separator)
            control->m_separator->setVisible(false);
    }
    control->m_button = button;
    QObject::connect(button, &QToolButton::clicked, bar, [control] { control->Execute(); });
    m_buttons->addWidget(button);
    if (control->m_popup)
        control->attachPopup();
    if (m_collapsed)
        control->updateKey();
}

int TRibbonGroup::shownCount() const
{
    int shown = 0;
    for (const auto& control : m_controls)
        if (control->m_button && !control->m_button->isHidden())
            ++shown;
    return shown;
}

void TRibbonGroup::arrange(int small)
{
    m_small = small;
    // The row is laid out again from its widgets: the large buttons side by side, then the small
    // ones in columns of three (a section starts a new column).
    while (QLayoutItem* item = m_buttons->takeAt(0)) {
        if (QLayout* column = item->layout())
            while (QLayoutItem* inner = column->takeAt(0))
                delete inner;
        delete item;
    }
    const int firstSmall = shownCount() - small;
    int shown = 0;
    QVBoxLayout* column = nullptr;
    int inColumn = 0;
    for (const auto& control : m_controls) {
        const bool visible = !control->m_button->isHidden();
        const bool makeSmall = visible && shown >= firstSmall;
        if (visible)
            ++shown;
        control->setSmall(makeSmall);
        if (!makeSmall) {
            if (control->m_separator)
                m_buttons->addWidget(control->m_separator);
            m_buttons->addWidget(control->m_button);
            if (visible)
                column = nullptr;
            continue;
        }
        if (!column || inColumn == kRibbonSmallPerColumn || control->m_separator) {
            if (column)
                column->addStretch(1);
            if (control->m_separator)
                m_buttons->addWidget(control->m_separator);
            column = new QVBoxLayout();
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(0);
            m_buttons->addLayout(column);
            inColumn = 0;
        }
        column->addWidget(control->m_button, 0, Qt::AlignLeft);
        ++inColumn;
    }
    if (column)
        column->addStretch(1);
    relayout();
}

void TRibbonGroup::relayout()
{
    m_buttons->invalidate();
    m_content->updateGeometry();
    m_frame->layout()->invalidate();
    m_frame->updateGeometry();
}

void TRibbonGroup::setCollapsed(bool collapsed)
{
    if (collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    if (collapsed && !m_dropDown) {
        m_menu = new QMenu(m_frame);
        m_menu->setToolTipsVisible(true);
        QObject::connect(m_menu, &QMenu::aboutToShow, m_menu, [this] { fillDropDown(); });
        m_dropDown = new QToolButton(m_frame);
        m_dropDown->setObjectName(QStringLiteral("RibbonGroupButton%1").arg(m_index));
        m_dropDown->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        m_dropDown->setAutoRaise(true);
        m_dropDown->setIconSize(QSize(kRibbonLargePicture, kRibbonLargePicture));
        m_dropDown->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        m_dropDown->setText(RibbonButtonText(m_title->text()));
        m_dropDown->setToolTip(m_title->text());
        m_dropDown->setMenu(m_menu);
        m_dropDown->setPopupMode(QToolButton::InstantPopup);
        m_dropDown->hide();
        static_cast<QVBoxLayout*>(m_frame->layout())->insertWidget(1, m_dropDown, 1);
    }
    if (collapsed) {
        // The picture of the group's first control in sight.
        const auto first = std::find_if(m_controls.begin(), m_controls.end(),
                                        [](const auto& control) { return control->m_visible; });
        m_dropDown->setIcon(first == m_controls.end() ? QIcon()
                                                      : m_tab->m_bar->Icon((*first)->m_image, kRibbonLargePicture));
    }
    m_content->setVisible(!collapsed);
    m_title->setVisible(!collapsed);
    if (m_dropDown)
        m_dropDown->setVisible(collapsed);
    for (const auto& control : m_controls)
        control->updateKey();
    relayout();
}

// The drop-down's entries, from the controls as they stand when it opens: a button's entry runs
// its command, a drop-down button's entry opens its drop-down.
void TRibbonGroup::fillDropDown()
{
    m_menu->clear();
    TRibbonBar* bar = m_tab->m_bar;
    for (const auto& control : m_controls) {
        TRibbonControl* c = control.get();
        if (!c->m_visible)
            continue;
        if (c->m_beginGroup && !m_menu->isEmpty())
            m_menu->addSeparator();
        QAction* entry = m_menu->addAction(bar->Icon(c->m_image, kRibbonSmallPicture), c->m_caption);
        entry->setToolTip(c->m_toolTip);
        entry->setEnabled(c->m_enabled);
        entry->setData(QVariant::fromValue(quintptr(c)));
        if (c->m_kind == TRibbonControl::DropDown) {
            entry->setMenu(c->popup());
            continue;
        }
        QObject::connect(entry, &QAction::triggered, bar, [c] { c->Execute(); });
        // A split button's drop-down follows its command's entry.
        if (c->m_kind == TRibbonControl::SplitButton && !c->m_controls.empty()) {
            QAction* more = m_menu->addAction(c->m_caption);
            more->setEnabled(c->m_enabled);
            more->setMenu(c->popup());
        }
    }
}

// ---- tab -----------------------------------------------------------------------------------------

TRibbonTab::TRibbonTab(TRibbonBar* bar, int index, const QString& caption)
    : m_bar(bar), m_index(index), m_caption(caption)
{
}

void TRibbonTab::build()
{
    if (m_page)
        return;
    m_page = new QWidget();
    m_page->setObjectName(QStringLiteral("RibbonTab%1").arg(m_index));
    m_groupsLayout = new QHBoxLayout(m_page);
    m_groupsLayout->setContentsMargins(2, 2, 2, 2);
    m_groupsLayout->setSpacing(3);
    for (const auto& group : m_groups) {
        group->build();
        m_groupsLayout->addWidget(group->m_frame);
    }
    m_groupsLayout->addStretch(1);
    m_bar->m_pages->addWidget(m_page);
}

QWidget* TRibbonTab::Page() const
{
    const_cast<TRibbonTab*>(this)->build();
    return m_page;
}

void TRibbonTab::changed()
{
    if (m_dirty)
        return;
    m_dirty = true;
    m_bar->m_dirtyTabs.push_back(this);
    m_bar->markDirty();
}

void TRibbonTab::SetCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    changed();
}

void TRibbonTab::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    changed();
}

void TRibbonTab::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    changed();
}

TRibbonGroup* TRibbonTab::AddGroup(const QString& caption, int index)
{
    m_groups.push_back(std::unique_ptr<TRibbonGroup>(new TRibbonGroup(this, index, caption)));
    // Before the stretch that keeps the groups to the left.
    if (m_page)
        m_groupsLayout->insertWidget(m_groupsLayout->count() - 1, m_groups.back()->m_frame);
    return m_groups.back().get();
}

// ---- bar -----------------------------------------------------------------------------------------

TRibbonBar::TRibbonBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RibbonBar"));
    // The captions in a narrower cut of the program's font, as a ribbon's own face is.
    QFont narrow = font();
    narrow.setStretch(80);
    setFont(narrow);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* top = new QHBoxLayout();
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    m_system = std::unique_ptr<TRibbonControl>(
        new TRibbonControl(this, -1, QStringLiteral("S&ystem"), -1, false, TRibbonControl::DropDown));
    auto* system = new QToolButton(this);
    system->setObjectName(QStringLiteral("RibbonSystemButton"));
    system->setText(QStringLiteral("S&ystem"));
    system->setToolButtonStyle(Qt::ToolButtonTextOnly);
    system->setStyleSheet(QStringLiteral("QToolButton { background: #1f4e79; color: white; padding: 3px 14px; "
                                         "border: none; } QToolButton::menu-indicator { image: none; }"));
    m_system->m_button = system;
    system->setMenu(m_system->popup());
    system->setPopupMode(QToolButton::InstantPopup);
    top->addWidget(system);
    m_tabBar = new RibbonBarTabs(this);
    m_tabBar->setObjectName(QStringLiteral("RibbonTabs"));
    m_tabBar->setDrawBase(false);
    m_tabBar->setExpanding(false);
    top->addWidget(m_tabBar);
    top->addStretch(1);
    m_minimize = new QToolButton(this);
    m_minimize->setObjectName(QStringLiteral("RibbonMinimize"));
    m_minimize->setAutoRaise(true);
    m_minimize->setToolTip(QStringLiteral("Minimalizuj wstążkę"));
    m_minimize->setArrowType(Qt::UpArrow);
    connect(m_minimize, &QToolButton::clicked, this, [this] { SetMinimized(!m_minimized); });
    top->addWidget(m_minimize);
    column->addLayout(top);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("RibbonPages"));
    m_pages->setFixedHeight(kRibbonPageHeight);
    m_pages->setAutoFillBackground(true);
    QPalette light = m_pages->palette();
    light.setColor(QPalette::Window, QColor(0xf8, 0xf9, 0xfa));
    m_pages->setPalette(light);
    column->addWidget(m_pages);

    m_messageBar = new QFrame(this);
    m_messageBar->setObjectName(QStringLiteral("RibbonMessageBar"));
    m_messageBar->setAutoFillBackground(true);
    QPalette yellow = m_messageBar->palette();
    yellow.setColor(QPalette::Window, QColor(0xff, 0xf1, 0x9c));
    m_messageBar->setPalette(yellow);
    m_messageLayout = new QHBoxLayout(m_messageBar);
    m_messageLayout->setContentsMargins(6, 3, 6, 3);
    m_messageImage = new QLabel(m_messageBar);
    m_messageLayout->addWidget(m_messageImage);
    m_messageText = new QLabel(m_messageBar);
    m_messageText->setObjectName(QStringLiteral("RibbonMessageText"));
    m_messageText->setTextFormat(Qt::RichText);
    m_messageText->setWordWrap(true);
    m_messageLayout->addWidget(m_messageText, 1);
    m_messageClose = new QToolButton(m_messageBar);
    m_messageClose->setObjectName(QStringLiteral("RibbonMessageClose"));
    m_messageClose->setAutoRaise(true);
    m_messageClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    connect(m_messageClose, &QToolButton::clicked, this, &TRibbonBar::HideMessage);
    m_messageLayout->addWidget(m_messageClose);
    m_messageBar->hide();
    column->addWidget(m_messageBar);

    m_layoutTimer = new QTimer(this);
    m_layoutTimer->setSingleShot(true);
    m_layoutTimer->setInterval(0);
    connect(m_layoutTimer, &QTimer::timeout, this, &TRibbonBar::RecalcLayout);

    connect(m_tabBar, &QTabBar::tabBarClicked, this, &TRibbonBar::tabClicked);
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int position) {
        if (position < 0 || position >= TabCount())
            return;
        showPage(TabAt(position));
        fitPage(TabAt(position));
    });
    connect(m_tabBar, &QTabBar::tabBarDoubleClicked, this, [this](int) { SetMinimized(!m_minimized); });
}

TRibbonBar::~TRibbonBar()
{
    // The controls go before the widgets they refer to.
    m_messageButton.reset();
    m_system.reset();
    m_tabs.clear();
}

QPixmap TRibbonBar::Picture(int image, int size) const
{
    return m_pictures && image >= 0 ? m_pictures(image, size) : QPixmap();
}

QIcon TRibbonBar::Icon(int image, int size) const
{
    if (!m_pictures || image < 0)
        return QIcon();
    return TLazyIcon::Make([source = m_pictures, image, size] { return QIcon(source(image, size)); }, size);
}

TRibbonTab* TRibbonBar::InsertTab(int index, const QString& caption)
{
    auto tab = std::unique_ptr<TRibbonTab>(new TRibbonTab(this, index, caption));
    auto at = std::find_if(m_tabs.begin(), m_tabs.end(), [index](const auto& t) { return t->m_index > index; });
    const int position = int(at - m_tabs.begin());
    TRibbonTab* added = m_tabs.insert(at, std::move(tab))->get();
    const QSignalBlocker quiet(m_tabBar);
    m_tabBar->insertTab(position, caption);
    if (m_tabBar->count() == 1 || m_tabBar->currentIndex() == position)
        showPage(TabAt(m_tabBar->currentIndex()));
    return added;
}

TRibbonTab* TRibbonBar::SelectedTab() const
{
    const int position = m_tabBar->currentIndex();
    return position >= 0 && position < TabCount() ? TabAt(position) : nullptr;
}

void TRibbonBar::SetSelectedTab(TRibbonTab* tab)
{
    for (int i = 0; i < TabCount(); ++i) {
        if (TabAt(i) != tab)
            continue;
        m_tabBar->setCurrentIndex(i);
        showPage(tab);
        fitPage(tab);
        if (m_minimized) {
            m_showingWhileMinimized = true;
            setPagesVisible(true);
        }
        return;
    }
}

void TRibbonBar::tabClicked(int position)
{
    if (!m_minimized || position < 0)
        return;
    // A minimised ribbon shows the chosen tab's groups until a command runs or the tab is
    // chosen again.
    const bool again = m_showingWhileMinimized && position == m_tabBar->currentIndex();
    m_showingWhileMinimized = !again;
    setPagesVisible(!again);
}

void TRibbonBar::SetMinimized(bool minimized)
{
    m_minimized = minimized;
    m_showingWhileMinimized = false;
    setPagesVisible(!minimized);
    m_minimize->setArrowType(minimized ? Qt::DownArrow : Qt::UpArrow);
    m_minimize->setToolTip(minimized ? QStringLiteral("Rozwiń wstążkę") : QStringLiteral("Minimalizuj wstążkę"));
}

void TRibbonBar::setPagesVisible(bool visible)
{
    if (m_pages->isHidden() != visible)
        return;
    m_pages->setVisible(visible);
    // The bar's height goes up to the window at once. A layout on the way that took its last
    // request while the window was out of sight (a change of the controls during the sign-in)
    // asks for none again, and the window would keep the bar's old height.
    for (QWidget* widget = this; widget; widget = widget->parentWidget()) {
        if (QLayout* layout = widget->layout()) {
            layout->invalidate();
            layout->activate();
        }
        if (widget->isWindow())
            break;
    }
}

void TRibbonBar::Execute(TRibbonControl* control)
{
    if (m_showingWhileMinimized && control->Kind() != TRibbonControl::DropDown) {
        m_showingWhileMinimized = false;
        setPagesVisible(false);
    }
    ExecuteCommand(control->Id(), control->Kind(), control->Parameter());
}

void TRibbonBar::ExecuteCommand(int id, int kind, const QString& parameter)
{
    // A copy: the command may detach the handler or rebuild the ribbon while it runs.
    if (const ExecuteHandler handler = m_execute)
        handler(id, kind, parameter);
}

void TRibbonBar::ShowMessage(int image, const QString& richText, int buttonId, const QString& buttonCaption,
                             const QString& buttonToolTip, const QString& closeToolTip)
{
    // The previous buttons go; the close button and one command button come.
    if (m_messageButton) {
        delete m_messageButton->m_button;
        m_messageButton.reset();
    }
    m_messageClose->setToolTip(closeToolTip);
    m_messageButton = std::unique_ptr<TRibbonControl>(
        new TRibbonControl(this, buttonId, buttonCaption, -1, false, TRibbonControl::Button));
    m_messageButton->m_toolTip = buttonToolTip;
    auto* button = new QToolButton(m_messageBar);
    button->setObjectName(QStringLiteral("RibbonMessageButton"));
    button->setText(buttonCaption);
    button->setToolTip(buttonToolTip);
    m_messageButton->m_button = button;
    connect(button, &QToolButton::clicked, this, [c = m_messageButton.get()] { c->Execute(); });
    m_messageLayout->insertWidget(m_messageLayout->indexOf(m_messageClose), button);
    m_messageImage->setPixmap(Picture(image, kRibbonLargePicture));
    m_messageText->setText(richText);
    m_messageBar->show();
}

void TRibbonBar::HideMessage()
{
    m_messageBar->hide();
}

void TRibbonBar::markDirty()
{
    // Changes made outside a synchronisation reach the widgets when the event loop runs.
    if (!m_layoutTimer->isActive())
        m_layoutTimer->start();
}

void TRibbonBar::RecalcLayout()
{
    m_layoutTimer->stop();
    // The selected page takes its changes now; the pages out of sight when they are shown, the
    // drop-downs when they open.
    TRibbonTab* current = SelectedTab();
    for (TRibbonControl* control : std::exchange(m_dirtyControls, {})) {
        TRibbonTab* tab = control->m_group ? control->m_group->m_tab : nullptr;
        if (tab)
            tab->m_pendingControls.push_back(control);
        else if (control->m_parent && !control->m_parent->PopupOpen())
            control->m_parent->m_pendingEntries.push_back(control);
        else
            control->apply();
    }
    for (TRibbonGroup* group : std::exchange(m_dirtyGroups, {}))
        group->m_tab->m_pendingGroups.push_back(group);
    applyPending(current);
    bool resized = false;
    for (TRibbonTab* tab : std::exchange(m_dirtyTabs, {})) {
        tab->m_dirty = false;
        for (int i = 0; i < TabCount(); ++i) {
            if (TabAt(i) != tab)
                continue;
            if (m_tabBar->tabText(i) != tab->m_caption) {
                m_tabBar->setTabText(i, tab->m_caption);
                resized = true;
            }
            if (m_tabBar->isTabVisible(i) != tab->m_visible) {
                m_tabBar->setTabVisible(i, tab->m_visible);
                resized = true;
            }
            if (m_tabBar->isTabEnabled(i) != tab->m_enabled)
                m_tabBar->setTabEnabled(i, tab->m_enabled);
        }
    }
    // Showing a tab does not tell the bar's layout that the row grew: left alone, the row kept the
    // width of the fewest tabs it had shown and hid the others behind its scroll arrows.
    if (resized)
        m_tabBar->updateGeometry();
    // Hiding the selected tab selects another one.
    if (SelectedTab() != current)
        applyPending(SelectedTab());
}

// The tab's page in sight: built the first time, brought up to date, shown in the stack.
void TRibbonBar::showPage(TRibbonTab* tab)
{
    tab->build();
    applyPending(tab);
    m_pages->setCurrentWidget(tab->m_page);
}

void TRibbonBar::applyPending(TRibbonTab* tab)
{
    // A page not built yet takes the changes when it is built.
    if (!tab || !tab->m_page || (tab->m_pendingControls.empty() && tab->m_pendingGroups.empty()))
        return;
    // The page and its groups are laid out once, after every change.
    const auto holdLayouts = [tab](bool hold) {
        for (const auto& group : tab->m_groups) {
            group->m_buttons->setEnabled(!hold);
            group->m_frame->layout()->setEnabled(!hold);
        }
        tab->m_page->layout()->setEnabled(!hold);
    };
    holdLayouts(true);
    // Shown or hidden buttons and groups and new captions change what fits the bar's width.
    bool resized = false;
    for (TRibbonControl* control : std::exchange(tab->m_pendingControls, {})) {
        if (!control->m_dirty)
            continue;
        resized = resized || (control->m_dirty & TRibbonControl::LookChanged) ||
                  (control->m_button && control->m_button->isHidden() == control->m_visible);
        control->apply();
    }
    for (TRibbonGroup* group : std::exchange(tab->m_pendingGroups, {})) {
        if (!group->m_dirty)
            continue;
        group->m_dirty = false;
        resized = resized || group->m_frame->isHidden() == group->m_visible;
        group->m_frame->setVisible(group->m_visible);
    }
    holdLayouts(false);
    for (const auto& group : tab->m_groups)
        if (!group->m_frame->isHidden()) {
            group->m_buttons->activate();
            group->m_frame->layout()->activate();
        }
    tab->m_page->layout()->activate();
    if (!resized)
        return;
    tab->m_fittedWidth = 0;
    if (tab == SelectedTab())
        fitPage(tab);
}

void TRibbonBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitPage(SelectedTab());
}

void TRibbonBar::fitPage(TRibbonTab* tab)
{
    const int available = width();
    if (!tab || !tab->m_page || available <= 0 || tab->m_fittedWidth == available)
        return;
    tab->m_fittedWidth = available;
    // A group laid out again tells the page at once (TRibbonGroup::relayout).
    QLayout* page = tab->m_page->layout();
    const auto fits = [page, available] { return page->sizeHint().width() <= available; };
    for (const auto& group : tab->m_groups) {
        group->setCollapsed(false);
        if (group->m_small != 0)
            group->arrange(0);
    }
    if (fits())
        return;
    // The groups that give way, the rightmost first.
    std::vector<TRibbonGroup*> yielding;
    for (auto it = tab->m_groups.rbegin(); it != tab->m_groups.rend(); ++it)
        if (!(*it)->m_frame->isHidden() && (*it)->shownCount() > 0)
            yielding.push_back(it->get());
    // Small buttons: as few of the group's last buttons as make the page fit, otherwise the
    // number that narrows the group most (none when small buttons narrow nothing).
    for (TRibbonGroup* group : yielding) {
        int best = 0;
        int narrowest = group->m_frame->sizeHint().width();
        for (int small = 1; small <= group->shownCount(); ++small) {
            group->arrange(small);
            if (fits())
                return;
            if (const int width = group->m_frame->sizeHint().width(); width < narrowest) {
                best = small;
                narrowest = width;
            }
        }
        group->arrange(best);
    }
    // Drop-down buttons, where one is narrower than the group.
    for (size_t i = 0; i < yielding.size(); ++i) {
        TRibbonGroup* group = yielding[i];
        const int before = group->m_frame->sizeHint().width();
        group->setCollapsed(true);
        if (group->m_frame->sizeHint().width() >= before) {
            group->setCollapsed(false);
        } else if (fits()) {
            // A wide group that had to give way can leave room for narrower ones to its right:
            // they open again, the nearest first, as far as the room allows.
            for (size_t right = i; right-- > 0;) {
                if (!yielding[right]->m_collapsed)
                    continue;
                yielding[right]->setCollapsed(false);
                if (!fits())
                    yielding[right]->setCollapsed(true);
            }
            return;
        }
    }
}

int TRibbonBar::BarHeight() const
{
    return isVisible() ? height() : 0;
}

#include "moc_RibbonBar.cpp"
