#pragma once
// List windows as the core sees them. The list windows themselves (TFBrowser and the classes
// derived from it) live in the framework and the domain layers; the core opens, finds, refreshes
// and closes them through the protocol below, and creates them through creators the later layers
// register per browser kind.

#include <bitset>
#include <functional>
#include <initializer_list>

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
class TADOCommand;
class TWFDBGrid;

// A set of browser kinds 0 to 400, passed by value; other kinds are never members.
class TKindSet
{
public:
    TKindSet() = default;
    TKindSet(std::initializer_list<int> kinds)
    {
        for (int kind : kinds)
            Include(kind);
    }
    void Include(int kind)
    {
        if (kind >= 0 && kind <= MaxKind)
            m_kinds.set(size_t(kind));
    }
    bool Contains(int kind) const { return kind >= 0 && kind <= MaxKind && m_kinds.test(size_t(kind)); }
    bool Empty() const { return m_kinds.none(); }

    static constexpr int MaxKind = 400;

private:
    std::bitset<MaxKind + 1> m_kinds;
};

// What the core asks of a list window: the operations of the list-window protocol it calls and
// the fields it sets. TFBrowser implements it.
class TBrowserProtocol
{
public:
    virtual ~TBrowserProtocol() = default;

    // The mode argument the window was opened with, and the image of its tab.
    int ModeArgument = 0;
    int TabImageIndex = 0;
    // Set when a refresh was asked for while the window was not refreshed at once; the window
    // reloads when it is next activated.
    bool RefreshPending = false;

    virtual QWidget* Window() = 0;
    virtual int Kind() const = 0;

    // The modal selection: the chosen key as text, "0" when cancelled; the keys of the marked rows
    // are appended to marked when it is given.
    virtual QString SelectRecord(const QString& initialKey, TADOCommand* command, QStringList* marked,
                                 bool inTransaction) = 0;
    virtual void AfterRefresh() = 0;
    // Makes the window a child list window (mode 4); the ids restrict it to those records.
    virtual void PrepareBrowse(const QStringList* ids) = 0;
    virtual void ShowBrowser() = 0;
    virtual void RefreshBrowser() = 0;
    virtual void ApplyFilter(bool reset) = 0;
    virtual void CurrentMonthChanged() = 0;
    virtual void ApplyIdFilter(const QStringList& ids, bool reload) = 0;
    // Reads the grid's rows again at once.
    virtual void RefreshGrid() = 0;
    virtual void SetCaption(const QString& caption) = 0;
};

// The creator of the list window of a kind (the kind it was asked for is passed on, for classes
// that serve several kinds). The owner is the main window, or null without one.
using BrowserCreator = std::function<TBrowserProtocol*(QWidget* owner, int kind)>;
void RegisterBrowser(std::initializer_list<int> kinds, BrowserCreator creator);
bool HasBrowser(int kind);

// The list window of the kind, or null when no window is built for it (nothing is created).
TBrowserProtocol* CreateBrowser(QWidget* owner, int kind);
// "Wybierz " and the kind's noun in the accusative ("rekord" for a kind without a noun).
void SetSelectionCaption(TBrowserProtocol* browser);

// The protocol of a window, or null when it is not a list window.
TBrowserProtocol* AsBrowser(QWidget* window);

// The child windows registered with the data module, in the order they were registered.
QList<QWidget*> OpenChildWindows();

// What a list window's add, edit and delete buttons ask of the record operations.
struct TRecordRequest
{
    int Kind = 0;
    TWFDBGrid* Grid = nullptr;
    TADOCommand* Command = nullptr;
    bool InTransaction = false;
    // 1 when Shift was up as the add started, 0 when it was held (copying the current row).
    int CopyFlag = 1;
    // The id to edit as text; "0" for the grid's current row.
    QString RecordId = QStringLiteral("0");
    // Through the in-transaction variants on a quick command.
    bool QuickCommand = false;
};

// The record operations behind the list windows: the data module's generic add, edit and delete
// install themselves here. Until they do, a kind whose window registered a direct operation of
// its own uses that one; any other kind is told it cannot be changed yet.
struct TRecordOperations
{
    // The new record's id as text, empty when nothing was saved.
    std::function<QString(const TRecordRequest&)> Insert;
    // True when the record was saved.
    std::function<bool(const TRecordRequest&)> Update;
    // True when rows were deleted.
    std::function<bool(const TRecordRequest&)> Delete;
};
void SetRecordOperations(TRecordOperations operations);
// A kind's own operations, used while no generic ones are installed.
void RegisterKindRecordOperations(int kind, TRecordOperations operations);

QString InsertBrowserRecord(const TRecordRequest& request);
bool UpdateBrowserRecord(const TRecordRequest& request);
bool DeleteBrowserRecord(const TRecordRequest& request);
