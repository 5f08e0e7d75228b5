#pragma once
// The main window's status bar: six panels drawn by the program (the current month, the chosen
// entity, the database, the indicators, the progress of running tasks and the tabs of the open
// windows), each with a pop-up menu of its own. The panels built from named parameters let the
// user choose which values are shown; the choice is kept through the manager's OnSetting.

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include <QElapsedTimer>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "platform/base/SmartRefresh.h"
#include "platform/vcl/DateTime.h"

class QAction;
class QDate;
class QActionGroup;
class QMenu;
class QPainter;
class QStatusBar;
class QTabBar;
class TPaneleStatusow;
class TPanelStatusow;

// A list of equally sized pictures addressed by index.
class TImageList
{
public:
    explicit TImageList(int width = 16, int height = 16) : m_width(width), m_height(height) {}
    // The first count pictures are made one by one, each when it is first asked for (each standard
    // picture costs the style a look-up and the reading of its files, which start-up need not
    // pay for the pictures nobody draws): make(i) gives picture i; pictures added later follow them.
    void SetMaker(int count, std::function<QPixmap(int)> make)
    {
        m_make = std::move(make);
        m_pictures = QList<QPixmap>(count);
        m_made = QList<bool>(count, false);
    }
    void Add(const QPixmap& picture)
    {
        m_pictures.append(picture);
        m_made.append(true);
    }
    int Count() const { return int(m_pictures.size()); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    QPixmap Picture(int index) const
    {
        if (index < 0 || index >= Count())
            return {};
        if (!m_made[index]) {
            m_pictures[index] = m_make(index);
            m_made[index] = true;
        }
        return m_pictures[index];
    }

private:
    int m_width;
    int m_height;
    std::function<QPixmap(int)> m_make;
    mutable QList<QPixmap> m_pictures;
    mutable QList<bool> m_made;
};

// 0 <= index < the list's count.
bool IsImageIndexValid(const TImageList* images, int index);
// True when every pixel of the picture holds one and the same value (an empty picture).
bool IsImageBlank(const TImageList* images, int index);
// Makes a menu item drawn by the program paint itself again.
void RepaintMenuItem(QAction* item);
// "dd mmmm, yyyy" with the month in the genitive that follows a day: "13 grudnia, 2026".
QString FormatDayMonthYear(const QDate& date);
// A time (days) as minutes and two-digit seconds, whole hours left out: 75 s gives "1:15".
QString FormatMinutesSeconds(double days);
// The bar of the progress panel and of its menu items: summed position against maximum, the
// percentage in the middle, the elapsed time on the left and the remaining time on the right
// (each only from one second up).
void DrawProgressBar(QPainter* canvas, int maximum, int position, double remaining, double elapsed, QRect rect);

// One named value shown by a panel: its value text, its caption in the menu ("Podmiot") and its
// option key ("Status" + key); a check item in the menu says whether it is shown.
class TParametrStatusu
{
public:
    TParametrStatusu(TPanelStatusow* owner, const QString& caption, bool visible, const QString& key);

    void SetText(const QString& value);
    QString Text() const { return m_value; }
    QString Caption() const { return m_caption; }
    QString OptionKey() const { return m_key; }
    QAction* MenuItem() const { return m_item; }
    void SetVisible(bool visible);
    bool IsVisible() const;
    // The value (when shown), the separator when the rest is not empty, then the rest.
    QString ComposeText(const QString& rest) const;
    // Loads (false) or stores (true) whether the value is shown, through the manager's OnSetting.
    void PersistVisibility(bool store);

private:
    void renewCaption();

    TPanelStatusow* m_owner;
    QString m_value;
    QString m_caption;
    QString m_key;
    QAction* m_item;
};

// The base of the six panels: a name (the title of its menu), an icon of the panel icon list,
// the text it shows and its pop-up menu.
class TPanelStatusow : public QWidget
{
    Q_OBJECT
public:
    TPanelStatusow(TPaneleStatusow* owner, const QString& name, int icon);
    ~TPanelStatusow() override;

    TPaneleStatusow* Owner() const { return m_owner; }
    QString Name() const { return m_name; }
    QString Separator() const { return m_separator; }
    QString Text() const { return m_text; }
    // The panel's menu, brought up to date first when the panel makes it only when needed.
    QMenu* Menu();

    // The icon index into the panel icon list; -1 draws no icon.
    int Ikona = -1;
    void SetIcon(int icon);

    bool IsEnabled() const;
    void SetEnabled(bool enabled);

    QAction* AddHeader(const QString& caption);
    QAction* AddCheckItem(const QString& caption, bool checked, int tag, int group);
    void RemoveMenuItem(QAction* item);

    virtual void MenuItemClick(QAction* item) = 0;
    virtual void RefreshText() = 0;
    virtual void DrawContent(QPainter& canvas, QRect rect);

    // The right click on the panel: true when its menu was shown.
    bool ContextPopup();

protected:
    // Brings a menu made only when needed up to date (the menu, shown or asked for, calls it).
    virtual void prepareMenu() {}
    // The panel takes the text's width at once when in sight, otherwise when it is shown (out
    // of sight, as during the sign-in, a text may change many times).
    void setPanelText(const QString& text);
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QSize sizeHint() const override;

    TSmartRefresh m_refresh;

private:
    TPaneleStatusow* m_owner;
    QString m_name;
    QString m_separator = QStringLiteral(" / ");
    QString m_text;
    QMenu* m_menu;
    QList<QActionGroup*> m_groups;
    bool m_enabled = true;
    bool m_widthStale = false;
};

// A panel showing named parameters joined by " / ", in table order.
class TPanelStatusuParametry : public TPanelStatusow
{
    Q_OBJECT
public:
    struct Definition
    {
        const char* caption;
        const char* key;
        bool visible;
    };
    TPanelStatusuParametry(TPaneleStatusow* owner, const QString& name, int icon,
                           std::initializer_list<Definition> parameters);
    ~TPanelStatusuParametry() override;

    const QList<TParametrStatusu*>& Parameters() const { return m_parameters; }
    // By caption ("Użytkownik") or by key ("Uzytkownik"); null when there is none.
    TParametrStatusu* Parameter(const QString& captionOrKey) const;

    void MenuItemClick(QAction* item) override;
    void RefreshText() override;

private:
    QList<TParametrStatusu*> m_parameters;
};

class TPanelStatusuWybor : public TPanelStatusuParametry
{
    Q_OBJECT
public:
    explicit TPanelStatusuWybor(TPaneleStatusow* owner);
};

class TPanelStatusuBaza : public TPanelStatusuParametry
{
    Q_OBJECT
public:
    explicit TPanelStatusuBaza(TPaneleStatusow* owner);
};

class TPanelStatusuWskazniki : public TPanelStatusuParametry
{
    Q_OBJECT
public:
    explicit TPanelStatusuWskazniki(TPaneleStatusow* owner);
};

// The current accounting month with a menu of months and years; the empty date stands for no
// context (panel greyed, "Dziś: " and today's date).
class TPanelStatusuData : public TPanelStatusow
{
    Q_OBJECT
public:
    explicit TPanelStatusuData(TPaneleStatusow* owner);

    TDateTime Date() const { return m_date; }
    int FirstYear() const { return m_firstYear; }
    int LastYear() const { return m_lastYear; }
    void SetDate(const TDateTime& date);
    void SetMinYear(int year);
    void SetMaxYear(int year);
    // The menu of months and years follows the date; it is made again when next shown or asked for.
    void BuildMenu();

    std::function<bool(TPanelStatusuData*, const TDateTime&)> OnChanging;
    std::function<void(TPanelStatusuData*)> OnChange;

    void MenuItemClick(QAction* item) override;
    void RefreshText() override;

protected:
    void prepareMenu() override;

private:
    bool dateEmpty() const { return m_date.Val <= 0.0; }
    void makeMenu();
    void refreshMenu();

    // The menu waits to be made again.
    bool m_menuStale = true;
    TDateTime m_date;
    int m_firstYear;
    int m_lastYear;
};

class TPanelStatusuPostep;

// One running operation on the progress panel: its caption, maximum and position. It belongs to
// the operation that created it and leaves the panel when destroyed.
class TPostep
{
public:
    TPostep(TPanelStatusuPostep* owner, const QString& caption, int maximum);
    ~TPostep();
    TPostep(const TPostep&) = delete;
    TPostep& operator=(const TPostep&) = delete;

    void StepBy(int step = 0);
    void SetPosition(int position);
    void SetMaximum(int maximum);
    int Position() const { return m_position; }
    int Maximum() const { return m_maximum; }
    QString Caption() const { return m_caption; }
    QAction* MenuItem() const { return m_item; }
    // Days since creation, and the estimate of the days still to go (0 before the first step).
    double Elapsed() const;
    double Remaining() const;

    // The process clock in milliseconds; tests put their own in.
    static std::function<qint64()> Clock;

private:
    void update();

    TPanelStatusuPostep* m_owner;
    QString m_caption;
    int m_maximum = 0;
    int m_position = 0;
    int m_step = 1;
    qint64 m_start;
    QAction* m_item;
    std::recursive_mutex m_lock;
};

class TPanelStatusuPostep : public TPanelStatusow
{
    Q_OBJECT
public:
    explicit TPanelStatusuPostep(TPaneleStatusow* owner);
    ~TPanelStatusuPostep() override;

    // A new entry owned by the caller.
    std::unique_ptr<TPostep> AddProgress(const QString& caption, int maximum);
    void RegisterProgress(TPostep* entry);
    void UnregisterProgress(TPostep* entry);

    int SumMaximum() const { return m_sumMaximum; }
    int SumPosition() const { return m_sumPosition; }
    double LongestRemaining() const { return m_remaining; }
    double LongestElapsed() const { return m_elapsed; }
    int RunCount() const { return int(m_runs.size()); }

    void MenuItemClick(QAction* item) override;
    void RefreshText() override;
    void DrawContent(QPainter& canvas, QRect rect) override;

private:
    friend class TPostep;
    QList<TPostep*> m_runs;
    int m_sumMaximum = 0;
    int m_sumPosition = 0;
    double m_remaining = 0;
    double m_elapsed = 0;
};

// The open child windows as tabs filling the rest of the bar, and as a menu.
class TPanelStatusuOkna : public TPanelStatusow
{
    Q_OBJECT
public:
    TPanelStatusuOkna(TPaneleStatusow* owner, TImageList* windowIcons);
    ~TPanelStatusuOkna() override;

    void AddWindow(QWidget* form, int imageIndex);
    void RemoveWindow(QWidget* form);
    void RefreshTabs(QWidget* form);
    int Count() const { return int(m_windows.size()); }
    QWidget* FormAt(int index) const;
    QTabBar* Tabs() const { return m_tabs; }
    // The icon a window's tab shows: -1 when its picture is blank.
    int TabIcon(int index) const;

    // Brings the window forward; with toggle, the active window switches between maximised and
    // normal, and a minimised one comes back.
    bool ActivateWindow(QWidget* form, bool toggle);
    void TabMouseDown(Qt::MouseButton button, QPoint at);

    void MenuItemClick(QAction* item) override;
    void RefreshText() override;
    void DrawContent(QPainter& canvas, QRect rect) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TOkno
    {
        QWidget* key; // identity only: the window may be gone already
        QPointer<QWidget> form;
        QAction* item;
        int tabIcon;
    };
    int indexOf(QWidget* form) const;
    void setCurrentTab(int index);

    QTabBar* m_tabs;
    TImageList* m_icons;
    QList<TOkno> m_windows;
};

class TPaneleStatusow : public QObject
{
    Q_OBJECT
public:
    TPaneleStatusow(QStatusBar* AOwner, TImageList* AIkonyPaneli, TImageList* AIkonyOkien);
    ~TPaneleStatusow() override;

    TPanelStatusuData* PanelData = nullptr;
    TPanelStatusuWybor* PanelWybor = nullptr;
    TPanelStatusuBaza* PanelBaza = nullptr;
    TPanelStatusuWskazniki* PanelWskazniki = nullptr;
    TPanelStatusuPostep* PanelPostep = nullptr;
    TPanelStatusuOkna* PanelOkna = nullptr;

    QStatusBar* Bar() const { return m_bar; }
    TImageList* PanelIcons() const { return m_icons; }
    QList<TPanelStatusow*> Panels() const;

    // (parameter, option name, value, store): stores and returns the value, or returns the stored
    // value (the given one when nothing is stored).
    std::function<QVariant(TParametrStatusu*, const QString&, const QVariant&, bool)> OnSetting;
    void PersistVisibility(bool store);
    void AutoSizePanel(TPanelStatusow* panel);

    TSmartRefresh& Refresh() { return m_refresh; }
    std::mutex& RunsLock() { return m_runsLock; }

private:
    QStatusBar* m_bar;
    TImageList* m_icons;
    TSmartRefresh m_refresh;
    std::mutex m_runsLock;
};
