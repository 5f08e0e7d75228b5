#include "dormo/mainwindow/PasekStanu.h"

#include <algorithm>
#include <cmath>

#include <QDateTime>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QDate>
#include <QImage>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QTabBar>
#include <QWidgetAction>

#include "dormo/mainwindow/ChildFrames.h"
#include "platform/tools/LazyIcon.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/DisplayFormat.h"
#include "platform/vcl/FormatDateTime.h"
#include "platform/vcl/FormatSettings.h"

namespace {

// A missing argument is a programming error; it is raised, not left to crash later.
void require(const void* pointer, const char* condition)
{
    if (!pointer)
        throw Exception(QStringLiteral("Assertion failed: ") + QString::fromLatin1(condition) +
                        QStringLiteral(" (PasekStanu)"));
}

QString monthName(int month)
{
    return QLocale(QLocale::Polish).standaloneMonthName(month, QLocale::LongFormat);
}

// The window tabs keep to their panel's height: the style's tab is taller than the status bar, so
// its text was cut at the window's bottom edge.
class WindowTabs final : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override
    {
        QSize size = QTabBar::tabSizeHint(index);
        if (const QWidget* panel = parentWidget())
            size.setHeight(std::min(size.height(), panel->height()));
        return size;
    }
};

QString monthAndYear(const QDate& date)
{
    return DisplayMonthYear(date);
}

QDate firstOfMonth(int year, int month)
{
    return QDate(year, month, 1);
}

constexpr double kSecond = 1.0 / 86400.0;

int groupOf(const QAction* item)
{
    return item->property("group").toInt();
}

// The program's own menu item for a running task: its caption and its own bar.
class TPostepItem : public QWidget
{
public:
    TPostepItem(TPostep* entry, QStatusBar* bar) : m_entry(entry), m_bar(bar) {}

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(m_bar->font());
        return {metrics.horizontalAdvance(m_entry->Caption()) + 158, std::max(m_bar->height(), 23)};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter canvas(this);
        canvas.setFont(m_bar->font());
        canvas.setPen(palette().color(QPalette::WindowText));
        const QRect r = rect();
        canvas.drawText(QRect(r.left() + 2, r.top(), r.width(), r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                        m_entry->Caption());
        const QRect box(r.right() - 2 - 150, r.top() + 2, 150, r.height() - 4);
        DrawProgressBar(&canvas, m_entry->Maximum(), m_entry->Position(), m_entry->Remaining(), m_entry->Elapsed(),
                        box);
    }

private:
    TPostep* m_entry;
    QStatusBar* m_bar;
};

} // namespace

// ---------------------------------------------------------------- utilities

bool IsImageIndexValid(const TImageList* images, int index)
{
    require(images, "Images != NULL");
    return index >= 0 && index < images->Count();
}

bool IsImageBlank(const TImageList* images, int index)
{
    require(images, "Images != NULL");
    if (!IsImageIndexValid(images, index))
        return false;
    const QImage image = images->Picture(index).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return true;
    // Every pixel of every scan line holds the value of the first one: the whole width of the line
    // is compared, a pixel being four bytes here.
    const QRgb first = reinterpret_cast<const QRgb*>(image.constScanLine(0))[0];
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] != first)
                return false;
    }
    return true;
}

void RepaintMenuItem(QAction* item)
{
    if (!item)
        return;
    const bool enabled = item->isEnabled();
    item->setEnabled(!enabled);
    item->setEnabled(enabled);
    if (auto* action = qobject_cast<QWidgetAction*>(item); action && action->defaultWidget())
        action->defaultWidget()->update();
}

QString FormatDayMonthYear(const QDate& date)
{
    return DisplayLongDate(date);
}

QString FormatMinutesSeconds(double days)
{
    const qint64 seconds = qint64(std::floor(days * 86400.0 + 1e-6));
    const qint64 inHour = seconds % 3600;
    return QString::number(inHour / 60) + u':' + QStringLiteral("%1").arg(inHour % 60, 2, 10, QChar(u'0'));
}

void DrawProgressBar(QPainter* canvas, int maximum, int position, double remaining, double elapsed, QRect rect)
{
    require(canvas, "Canvas != NULL");
    maximum = std::max(maximum, 0);
    position = std::min(position, maximum);
    canvas->save();
    canvas->setPen(Qt::NoPen);
    auto frame = [canvas](const QRect& r, const QColor& colour) {
        canvas->setPen(colour);
        canvas->setBrush(Qt::NoBrush);
        canvas->drawRect(r.adjusted(0, 0, -1, -1));
    };
    frame(rect, QColor(128, 128, 128));
    QRect inner = rect.adjusted(1, 1, -1, -1);
    frame(inner, QColor(192, 192, 192));
    inner = inner.adjusted(1, 1, -1, -1);
    if (maximum > 0) {
        const int width = int(qint64(inner.width()) * position / maximum);
        canvas->fillRect(QRect(inner.left(), inner.top(), width, inner.height()), QColor(255, 159, 159));
    }
    QFont font = canvas->font();
    if (font.pointSizeF() > 2)
        font.setPointSizeF(font.pointSizeF() - 1);
    canvas->setFont(font);
    canvas->setPen(Qt::black);
    const double percent = maximum > 0 ? double(position) / maximum * 100.0 : 0.0;
    QString text = QString::number(percent, 'f', 1);
    text.replace(u'.', DecimalSeparator);
    canvas->drawText(inner, Qt::AlignCenter, text + u'%');
    if (font.pointSizeF() > 2)
        font.setPointSizeF(font.pointSizeF() - 1);
    font.setBold(true);
    canvas->setFont(font);
    canvas->setPen(Qt::red);
    const QRect times = inner.adjusted(2, 0, -2, 0);
    if (elapsed >= kSecond)
        canvas->drawText(times, Qt::AlignLeft | Qt::AlignVCenter, FormatMinutesSeconds(elapsed));
    if (remaining >= kSecond)
        canvas->drawText(times, Qt::AlignRight | Qt::AlignVCenter, FormatMinutesSeconds(remaining));
    canvas->restore();
}

// ---------------------------------------------------------------- named parameters

TParametrStatusu::TParametrStatusu(TPanelStatusow* owner, const QString& caption, bool visible, const QString& key)
    : m_owner(owner), m_caption(caption), m_key(QStringLiteral("Status") + key)
{
    // A click toggles the item itself; the panel's click handler recomposes its text.
    m_item = m_owner->AddCheckItem(caption, visible, 0, 0);
    renewCaption();
}

void TParametrStatusu::renewCaption()
{
    m_item->setText(m_caption + QStringLiteral(": ") + (m_value.isEmpty() ? QStringLiteral("- brak -") : m_value));
}

void TParametrStatusu::SetText(const QString& value)
{
    m_value = value;
    renewCaption();
    m_owner->RefreshText();
}

void TParametrStatusu::SetVisible(bool visible)
{
    m_item->setChecked(visible);
    m_owner->RefreshText();
}

bool TParametrStatusu::IsVisible() const
{
    return m_item->isChecked();
}

QString TParametrStatusu::ComposeText(const QString& rest) const
{
    if (!IsVisible())
        return rest;
    const QString separator = m_owner->Separator();
    return m_value + (!separator.isEmpty() && !rest.isEmpty() ? separator : QString()) + rest;
}

void TParametrStatusu::PersistVisibility(bool store)
{
    TPaneleStatusow* manager = m_owner->Owner();
    if (!manager->OnSetting)
        return;
    const QVariant answer = manager->OnSetting(this, m_key + QStringLiteral("Widoczny"), IsVisible(), store);
    const QString text = answer.toString().trimmed();
    // Stored as text: "1"/"0" or "true"/"false".
    SetVisible(text == u"1" || text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0);
}

// ---------------------------------------------------------------- panel base

TPanelStatusow::TPanelStatusow(TPaneleStatusow* owner, const QString& name, int icon)
    : QWidget(owner->Bar()), Ikona(icon), m_owner(owner), m_name(name)
{
    m_menu = new QMenu(owner->Bar());
    setAutoFillBackground(false);
    setFixedHeight(21);
    setFixedWidth(IsImageIndexValid(owner->PanelIcons(), icon) ? owner->PanelIcons()->Width() + 4 : 0);
}

TPanelStatusow::~TPanelStatusow()
{
    delete m_menu;
}

void TPanelStatusow::SetIcon(int icon)
{
    Ikona = icon;
    RefreshText();
}

bool TPanelStatusow::IsEnabled() const
{
    return m_owner->Bar()->isEnabled() && m_enabled;
}

void TPanelStatusow::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    m_owner->Bar()->update();
    update();
}

QAction* TPanelStatusow::AddHeader(const QString& caption)
{
    QAction* header = m_menu->addAction(caption);
    if (!caption.isEmpty() && IsImageIndexValid(m_owner->PanelIcons(), Ikona)) {
        // The menu's picture is made when the menu is first drawn.
        const TImageList* icons = m_owner->PanelIcons();
        header->setIcon(TLazyIcon::Make([icons, icon = Ikona] { return QIcon(icons->Picture(icon)); }, icons->Width()));
    }
    QAction* separator = m_menu->addSeparator();
    separator->setEnabled(false);
    return header;
}

QAction* TPanelStatusow::AddCheckItem(const QString& caption, bool checked, int tag, int group)
{
    QAction* item = m_menu->addAction(caption);
    item->setCheckable(true);
    item->setChecked(checked);
    item->setData(tag);
    item->setProperty("group", group);
    item->setEnabled(IsEnabled());
    if (group != 0) {
        while (m_groups.size() < group)
            m_groups.append(nullptr);
        if (!m_groups[group - 1]) {
            m_groups[group - 1] = new QActionGroup(m_menu);
            m_groups[group - 1]->setExclusive(true);
        }
        m_groups[group - 1]->addAction(item);
    }
    connect(item, &QAction::triggered, this, [this, item] { MenuItemClick(item); });
    return item;
}

void TPanelStatusow::RemoveMenuItem(QAction* item)
{
    if (!item)
        return;
    m_menu->removeAction(item);
    if (item->actionGroup())
        item->actionGroup()->removeAction(item);
    delete item;
}

void TPanelStatusow::setPanelText(const QString& text)
{
    m_text = text;
    m_widthStale = !isVisible();
    if (!m_widthStale)
        m_owner->AutoSizePanel(this);
    if (m_refresh.Allows())
        repaint();
    else
        update();
}

void TPanelStatusow::DrawContent(QPainter& canvas, QRect rect)
{
    canvas.setPen(IsEnabled() ? palette().color(QPalette::WindowText)
                              : palette().color(QPalette::Disabled, QPalette::Text));
    canvas.drawText(QRect(rect.left() + 2, rect.top(), rect.width() - 2, rect.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

void TPanelStatusow::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    canvas.setFont(m_owner->Bar()->font());
    QRect r = rect();
    canvas.fillRect(r, m_owner->Bar()->palette().color(QPalette::Window));
    TImageList* icons = m_owner->PanelIcons();
    if (IsImageIndexValid(icons, Ikona)) {
        QPixmap picture = icons->Picture(Ikona);
        if (!IsEnabled())
            picture = QIcon(picture).pixmap(picture.size(), QIcon::Disabled);
        canvas.drawPixmap(r.left() + 2, r.top() + (r.height() - icons->Height()) / 2, picture);
        r.setLeft(r.left() + icons->Width() + 4);
    }
    canvas.setClipRect(r);
    DrawContent(canvas, r);
}

QMenu* TPanelStatusow::Menu()
{
    prepareMenu();
    return m_menu;
}

void TPanelStatusow::showEvent(QShowEvent* event)
{
    if (std::exchange(m_widthStale, false))
        m_owner->AutoSizePanel(this);
    QWidget::showEvent(event);
}

bool TPanelStatusow::ContextPopup()
{
    if (!IsEnabled() || Menu()->isEmpty())
        return false;
    const QPoint at = mapToGlobal(QPoint(2, 1));
    m_menu->popup(QPoint(at.x(), at.y() - m_menu->sizeHint().height()));
    return true;
}

void TPanelStatusow::contextMenuEvent(QContextMenuEvent* event)
{
    if (ContextPopup())
        event->accept();
    else
        event->ignore();
}

QSize TPanelStatusow::sizeHint() const
{
    return {width(), 21};
}

// ---------------------------------------------------------------- parameter panels

TPanelStatusuParametry::TPanelStatusuParametry(TPaneleStatusow* owner, const QString& name, int icon,
                                               std::initializer_list<Definition> parameters)
    : TPanelStatusow(owner, name, icon)
{
    AddHeader(name);
    for (const Definition& d : parameters)
        m_parameters.append(new TParametrStatusu(this, QString::fromUtf8(d.caption), d.visible,
                                                 QString::fromUtf8(d.key)));
}

TPanelStatusuParametry::~TPanelStatusuParametry()
{
    qDeleteAll(m_parameters);
}

TParametrStatusu* TPanelStatusuParametry::Parameter(const QString& captionOrKey) const
{
    for (TParametrStatusu* p : m_parameters)
        if (p->Caption() == captionOrKey || p->OptionKey() == QStringLiteral("Status") + captionOrKey)
            return p;
    return nullptr;
}

void TPanelStatusuParametry::MenuItemClick(QAction*)
{
    RefreshText();
}

void TPanelStatusuParametry::RefreshText()
{
    QString text;
    for (qsizetype i = m_parameters.size() - 1; i >= 0; --i)
        text = m_parameters[i]->ComposeText(text);
    setPanelText(text);
}

TPanelStatusuWybor::TPanelStatusuWybor(TPaneleStatusow* owner)
    : TPanelStatusuParametry(owner, QStringLiteral("Wybrany podmiot"), 1,
                             {{"Podmiot", "Podmiot", true},
                              {"Ewidencja", "Ewidencja", true},
                              {"Rozliczanie VAT", "RozliczanieVAT", false},
                              {"Rozliczanie VAT-UE", "RozliczanieVATUE", false}})
{
}

TPanelStatusuBaza::TPanelStatusuBaza(TPaneleStatusow* owner)
    : TPanelStatusuParametry(owner, QStringLiteral("Baza danych"), 2,
                             {{"Serwer", "Serwer", true},
                              {"Baza", "Baza", true},
                              {"Użytkownik", "Uzytkownik", true},
                              {"Dostawca", "Dostawca", false},
                              {"Połączenie", "Polaczenie", false}})
{
    RefreshText();
}

TPanelStatusuWskazniki::TPanelStatusuWskazniki(TPaneleStatusow* owner)
    : TPanelStatusuParametry(owner, QStringLiteral("Wskaźniki"), 3, {{"Zadania w tle", "WTle", true}})
{
    RefreshText();
}

// ---------------------------------------------------------------- month panel

TPanelStatusuData::TPanelStatusuData(TPaneleStatusow* owner)
    : TPanelStatusow(owner, QStringLiteral("Aktualna data"), 0), m_date(TDateTime::CurrentDate())
{
    m_lastYear = QDate::currentDate().year();
    m_firstYear = m_lastYear - 20;
    BuildMenu();
    RefreshText();
}

void TPanelStatusuData::BuildMenu()
{
    m_menuStale = true;
}

void TPanelStatusuData::prepareMenu()
{
    if (!m_menuStale)
        return;
    m_menuStale = false;
    makeMenu();
    refreshMenu();
}

void TPanelStatusuData::makeMenu()
{
    const QDate date = dateEmpty() ? QDate::currentDate() : m_date.Date();
    const int year = date.year();
    const bool enabled = IsEnabled();
    const QList<QAction*> made = Menu()->actions();
    for (QAction* item : made)
        RemoveMenuItem(item);
    AddHeader(QStringLiteral("Aktualny miesiąc /"));
    int months = 12;
    if (year - 1 >= m_firstYear) {
        AddCheckItem(monthAndYear(firstOfMonth(year - 1, 12)), false, 0, 1);
        ++months;
    }
    for (int month = 1; month <= 12; ++month)
        AddCheckItem(monthName(month), enabled && month == date.month(), month, 1);
    if (m_lastYear >= year + 1) {
        AddCheckItem(monthAndYear(firstOfMonth(year + 1, 1)), false, 13, 1);
        ++months;
    }
    AddHeader(QStringLiteral("rok"))->setProperty("barBreak", true);
    for (int y = m_firstYear; y <= m_lastYear; ++y) {
        AddCheckItem(QString::number(y), enabled && y == year, y, 2);
        if ((y - m_firstYear) % months == months - 1)
            AddHeader(QString())->setProperty("barBreak", true);
    }
}

void TPanelStatusuData::MenuItemClick(QAction* item)
{
    const QDate date = dateEmpty() ? QDate::currentDate() : m_date.Date();
    int year = date.year();
    int month = date.month();
    const int tag = item->data().toInt();
    if (groupOf(item) == 1) {
        if (tag == 0) {
            year -= 1;
            month = 12;
        } else if (tag == 13) {
            year += 1;
            month = 1;
        } else {
            month = tag;
        }
    } else if (groupOf(item) == 2) {
        year = tag;
    }
    const TDateTime chosen(firstOfMonth(year, month));
    if (chosen == m_date || (OnChanging && !OnChanging(this, chosen))) {
        RefreshText();
        return;
    }
    m_date = chosen;
    BuildMenu();
    RefreshText();
    if (OnChange)
        OnChange(this);
}

void TPanelStatusuData::SetDate(const TDateTime& date)
{
    if (date == m_date || (OnChanging && !OnChanging(this, date)))
        return;
    m_date = date;
    SetEnabled(!dateEmpty());
    if (!dateEmpty()) {
        const int year = m_date.Date().year();
        if (year < m_firstYear)
            SetMinYear(year);
        if (year > m_lastYear)
            SetMaxYear(year);
    }
    BuildMenu();
    RefreshText();
    if (OnChange)
        OnChange(this);
}

void TPanelStatusuData::SetMinYear(int year)
{
    if (!dateEmpty() && year > m_date.Date().year())
        return;
    m_firstYear = year;
    BuildMenu();
}

void TPanelStatusuData::SetMaxYear(int year)
{
    if (!dateEmpty() && year < m_date.Date().year())
        return;
    m_lastYear = year;
    BuildMenu();
}

void TPanelStatusuData::RefreshText()
{
    // A menu waiting to be made takes the state when it is.
    if (!m_menuStale)
        refreshMenu();
    if (dateEmpty()) {
        const QDate today = QDate::currentDate();
        setPanelText(QStringLiteral("Dziś: ") + FormatDayMonthYear(today));
    } else {
        setPanelText(monthAndYear(m_date.Date()));
    }
}

void TPanelStatusuData::refreshMenu()
{
    const bool enabled = IsEnabled();
    const QDate date = m_date.Date();
    for (QAction* item : Menu()->actions()) {
        item->setEnabled(enabled && item->isCheckable());
        if (!enabled || dateEmpty())
            continue;
        if (groupOf(item) == 2 && item->data().toInt() == date.year())
            item->setChecked(true);
        else if (groupOf(item) == 1 && item->data().toInt() == date.month())
            item->setChecked(true);
    }
}

// ---------------------------------------------------------------- progress entries

std::function<qint64()> TPostep::Clock = [] {
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
};

TPostep::TPostep(TPanelStatusuPostep* owner, const QString& caption, int maximum)
    : m_owner(owner), m_caption(caption), m_start(Clock ? Clock() : 0)
{
    require(owner, "AOwner != NULL");
    auto* action = new QWidgetAction(owner->Menu());
    action->setDefaultWidget(new TPostepItem(this, owner->Owner()->Bar()));
    action->setText(caption);
    action->setVisible(false);
    m_item = action;
    m_owner->RegisterProgress(this);
    {
        std::lock_guard guard(m_lock);
        m_maximum = std::max(maximum, 0);
        m_position = 0;
        update();
    }
    owner->Menu()->addAction(m_item);
}

TPostep::~TPostep()
{
    m_owner->UnregisterProgress(this);
    m_owner->Menu()->removeAction(m_item);
    delete m_item;
}

void TPostep::SetMaximum(int maximum)
{
    if (maximum == m_maximum)
        return;
    std::lock_guard guard(m_lock);
    m_maximum = std::max(maximum, 0);
    if (m_position > m_maximum)
        m_position = m_maximum;
    update();
}

void TPostep::SetPosition(int position)
{
    if (position == m_position)
        return;
    std::lock_guard guard(m_lock);
    m_position = std::clamp(position, 0, m_maximum);
    update();
}

void TPostep::StepBy(int step)
{
    SetPosition(m_position + (step != 0 ? step : m_step));
}

void TPostep::update()
{
    const bool visible = m_maximum != 0;
    if (m_item->isVisible() != visible)
        m_item->setVisible(visible);
    if (m_owner->m_refresh.Allows())
        RepaintMenuItem(m_item);
    m_owner->RefreshText();
}

double TPostep::Elapsed() const
{
    return double((Clock ? Clock() : 0) - m_start) / 1000.0 * kSecond;
}

double TPostep::Remaining() const
{
    if (m_maximum == 0 || m_position == 0)
        return 0.0;
    return Elapsed() / m_position * (m_maximum - m_position);
}

TPanelStatusuPostep::TPanelStatusuPostep(TPaneleStatusow* owner)
    : TPanelStatusow(owner, QStringLiteral("Postęp zadań"), 4)
{
    AddHeader(Name());
    RefreshText();
}

TPanelStatusuPostep::~TPanelStatusuPostep() = default;

std::unique_ptr<TPostep> TPanelStatusuPostep::AddProgress(const QString& caption, int maximum)
{
    return std::make_unique<TPostep>(this, caption, maximum);
}

void TPanelStatusuPostep::RegisterProgress(TPostep* entry)
{
    require(entry, "APostep != NULL");
    {
        std::lock_guard guard(Owner()->RunsLock());
        if (!m_runs.contains(entry))
            m_runs.append(entry);
    }
    RefreshText();
}

void TPanelStatusuPostep::UnregisterProgress(TPostep* entry)
{
    require(entry, "APostep != NULL");
    {
        std::lock_guard guard(Owner()->RunsLock());
        m_runs.removeOne(entry);
    }
    RefreshText();
}

void TPanelStatusuPostep::MenuItemClick(QAction*)
{
}

void TPanelStatusuPostep::RefreshText()
{
    std::lock_guard guard(Owner()->RunsLock());
    m_sumMaximum = 0;
    m_sumPosition = 0;
    m_remaining = 0;
    m_elapsed = 0;
    for (TPostep* run : m_runs) {
        m_sumMaximum += run->Maximum();
        m_sumPosition += run->Position();
        m_remaining = std::max(m_remaining, run->Remaining());
        m_elapsed = std::max(m_elapsed, run->Elapsed());
    }
    const QList<QAction*> items = Menu()->actions();
    for (int i = 0; i < 2 && i < items.size(); ++i)
        items[i]->setVisible(!m_runs.isEmpty());
    const int iconWidth = IsImageIndexValid(Owner()->PanelIcons(), Ikona) ? Owner()->PanelIcons()->Width() + 4 : 0;
    setFixedWidth(m_sumMaximum == 0 ? 0 : 150 + iconWidth);
    if (Owner()->Refresh().Allows())
        Owner()->Bar()->repaint();
    else
        update();
}

void TPanelStatusuPostep::DrawContent(QPainter& canvas, QRect rect)
{
    DrawProgressBar(&canvas, m_sumMaximum, m_sumPosition, m_remaining, m_elapsed, rect.adjusted(0, 0, 0, -1));
}

// ---------------------------------------------------------------- window panel

TPanelStatusuOkna::TPanelStatusuOkna(TPaneleStatusow* owner, TImageList* windowIcons)
    : TPanelStatusow(owner, QStringLiteral("Otwarte okna"), -1), m_icons(windowIcons)
{
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_tabs = new WindowTabs(this);
    m_tabs->setObjectName(QStringLiteral("ZakladkiOkien"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setDocumentMode(true);
    m_tabs->setElideMode(Qt::ElideRight);
    m_tabs->setIconSize(QSize(m_icons->Width(), m_icons->Height()));
    m_tabs->installEventFilter(this);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && index < Count())
            ActivateWindow(m_windows[index].form, false);
    });
}

TPanelStatusuOkna::~TPanelStatusuOkna()
{
    m_tabs->removeEventFilter(this);
    m_tabs->disconnect(this);
}

int TPanelStatusuOkna::indexOf(QWidget* form) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_windows[i].key == form)
            return i;
    return -1;
}

QWidget* TPanelStatusuOkna::FormAt(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_windows[index].form;
}

int TPanelStatusuOkna::TabIcon(int index) const
{
    return index >= 0 && index < Count() ? m_windows[index].tabIcon : -1;
}

void TPanelStatusuOkna::AddWindow(QWidget* form, int imageIndex)
{
    if (!form)
        return;
    TOkno window{form, form, nullptr, imageIndex};
    if (IsImageIndexValid(m_icons, imageIndex) && IsImageBlank(m_icons, imageIndex))
        window.tabIcon = -1;
    window.item = AddCheckItem(form->windowTitle(), true, 0, 1);
    if (IsImageIndexValid(m_icons, imageIndex))
        window.item->setIcon(QIcon(m_icons->Picture(imageIndex)));
    m_windows.append(window);
    const QSignalBlocker block(m_tabs);
    const int tab = m_tabs->addTab(form->windowTitle());
    if (IsImageIndexValid(m_icons, window.tabIcon))
        m_tabs->setTabIcon(tab, QIcon(m_icons->Picture(window.tabIcon)));
}

void TPanelStatusuOkna::RemoveWindow(QWidget* form)
{
    const int index = indexOf(form);
    if (index < 0)
        return;
    RemoveMenuItem(m_windows[index].item);
    m_windows.removeAt(index);
    const QSignalBlocker block(m_tabs);
    m_tabs->removeTab(index);
}

void TPanelStatusuOkna::setCurrentTab(int index)
{
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(index);
}

void TPanelStatusuOkna::RefreshTabs(QWidget* form)
{
    for (int i = 0; i < Count(); ++i) {
        if (m_windows[i].key == form)
            setCurrentTab(i);
        if (m_windows[i].form)
            m_tabs->setTabText(i, m_windows[i].form->windowTitle());
    }
}

void TPanelStatusuOkna::RefreshText()
{
    for (int i = 0; i < Count(); ++i) {
        const TOkno& window = m_windows[i];
        const QString caption = window.form ? window.form->windowTitle() : QString();
        m_tabs->setTabText(i, caption);
        window.item->setText(caption);
        window.item->setProperty("barBreak", i % 8 == 0 && i != 0);
        if (m_tabs->currentIndex() == i)
            window.item->setChecked(true);
    }
}

void TPanelStatusuOkna::DrawContent(QPainter&, QRect)
{
    if (m_tabs->isHidden())
        m_tabs->show();
}

void TPanelStatusuOkna::resizeEvent(QResizeEvent* event)
{
    TPanelStatusow::resizeEvent(event);
    m_tabs->setGeometry(rect());
}

bool TPanelStatusuOkna::ActivateWindow(QWidget* form, bool toggle)
{
    if (!form)
        return true;
    QWidget* frame = FrameOf(form);
    const bool maximisable = HasBorderIcon(frame, Qt::WindowMaximizeButtonHint);
    const bool minimisable = HasBorderIcon(frame, Qt::WindowMinimizeButtonHint);
    if (!IsActiveForm(form)) {
        if (toggle && frame->isMinimized() && (maximisable || minimisable))
            frame->showNormal();
        frame->show();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frame); sub && sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
        else
            frame->activateWindow();
        form->setFocus();
    } else if (toggle) {
        const bool normal = !frame->isMinimized() && !frame->isMaximized();
        if (normal && maximisable && IsSizeable(frame))
            frame->showMaximized();
        else if (maximisable || minimisable)
            frame->showNormal();
    }
    return true;
}

void TPanelStatusuOkna::TabMouseDown(Qt::MouseButton button, QPoint at)
{
    if (!IsEnabled())
        return;
    if (button == Qt::RightButton) {
        RefreshText();
        Menu()->popup(m_tabs->mapToGlobal(QPoint(at.x() - 25, 1)));
    } else if (button == Qt::LeftButton) {
        const int tab = m_tabs->tabAt(at);
        if (tab >= 0 && tab < Count())
            ActivateWindow(m_windows[tab].form, true);
    }
}

bool TPanelStatusuOkna::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tabs && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int tab = m_tabs->tabAt(mouse->position().toPoint());
        TabMouseDown(mouse->button(), mouse->position().toPoint());
        // A click on the tab that is already current must not pass: it toggles the window.
        return mouse->button() == Qt::RightButton || tab == m_tabs->currentIndex();
    }
    return TPanelStatusow::eventFilter(watched, event);
}

void TPanelStatusuOkna::MenuItemClick(QAction* item)
{
    for (int i = 0; i < Count(); ++i) {
        if (m_windows[i].item != item)
            continue;
        if (m_tabs->currentIndex() == i)
            ActivateWindow(m_windows[i].form, true);
        else
            m_tabs->setCurrentIndex(i);
        break;
    }
    RefreshText();
}

// ---------------------------------------------------------------- manager

TPaneleStatusow::TPaneleStatusow(QStatusBar* AOwner, TImageList* AIkonyPaneli, TImageList* AIkonyOkien)
    : QObject(AOwner), m_bar(AOwner), m_icons(AIkonyPaneli)
{
    require(AOwner, "AOwner");
    require(AIkonyPaneli, "AIkonyPaneli");
    require(AIkonyOkien, "AIkonyOkien");
    PanelData = new TPanelStatusuData(this);
    PanelWybor = new TPanelStatusuWybor(this);
    PanelBaza = new TPanelStatusuBaza(this);
    PanelWskazniki = new TPanelStatusuWskazniki(this);
    PanelPostep = new TPanelStatusuPostep(this);
    PanelOkna = new TPanelStatusuOkna(this, AIkonyOkien);
    PanelData->setObjectName(QStringLiteral("PanelStatusuData"));
    PanelWybor->setObjectName(QStringLiteral("PanelStatusuWybor"));
    PanelBaza->setObjectName(QStringLiteral("PanelStatusuBaza"));
    PanelWskazniki->setObjectName(QStringLiteral("PanelStatusuWskazniki"));
    PanelPostep->setObjectName(QStringLiteral("PanelStatusuPostep"));
    PanelOkna->setObjectName(QStringLiteral("PanelStatusuOkna"));
    m_bar->setSizeGripEnabled(false);
    for (TPanelStatusow* panel : Panels())
        m_bar->addWidget(panel, panel == PanelOkna ? 1 : 0);
}

TPaneleStatusow::~TPaneleStatusow()
{
    const QList<TPanelStatusow*> panels = Panels();
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
        m_bar->removeWidget(*it);
        delete *it;
    }
}

QList<TPanelStatusow*> TPaneleStatusow::Panels() const
{
    return {PanelData, PanelWybor, PanelBaza, PanelWskazniki, PanelPostep, PanelOkna};
}

void TPaneleStatusow::PersistVisibility(bool store)
{
    if (!OnSetting)
        return;
    for (TPanelStatusuParametry* panel : std::initializer_list<TPanelStatusuParametry*>{PanelWybor, PanelBaza,
                                                                                        PanelWskazniki})
        for (TParametrStatusu* parameter : panel->Parameters())
            parameter->PersistVisibility(store);
}

void TPaneleStatusow::AutoSizePanel(TPanelStatusow* panel)
{
    if (panel == PanelOkna || panel == PanelPostep)
        return;
    int width = QFontMetrics(m_bar->font()).horizontalAdvance(panel->Text()) + 8;
    if (IsImageIndexValid(m_icons, panel->Ikona))
        width += m_icons->Width() + 4;
    panel->setFixedWidth(width);
}

#include "moc_PasekStanu.cpp"
