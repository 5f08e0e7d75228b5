#pragma once
// The ribbon of the main window: its content (tabs, groups and controls, each control standing
// for a command id of the main window's menu-item table), the system menu, the actions with
// their keys, the registries through which the main window reaches tabs, groups and controls,
// the drop-downs filled at run time and the notices of the message bar.

#include <array>
#include <span>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "dormo/mainwindow/RibbonBar.h"

class QAction;
class QWidget;

// One row of the ribbon's content: a tab (group -1, id = the tab's index), a group (id = the
// group's index) or a control of the last group (or of the drop-down of the control popupOf).
struct TRibbonRow
{
    enum TRowKind { Tab, Group, Control };
    TRowKind row;
    const char16_t* caption;
    int id;
    int image = 0;
    int kind = TRibbonControl::Button;
    bool section = false;
    int popupOf = 0;
    // Added only when the option GotowoscJPK is on.
    bool jpkReadiness = false;
};
std::span<const TRibbonRow> RibbonContent();

// One row of the system menu: caption, command id, image, starts a section.
struct TRibbonSystemRow
{
    const char16_t* caption;
    int id;
    int image;
    bool section;
};
std::span<const TRibbonSystemRow> RibbonSystemMenu();

// The registries: tab by index (0-15), group by index (0-53), control by command id (0-217).
constexpr int RibbonTabSlots = 16;
constexpr int RibbonGroupSlots = 54;
constexpr int RibbonControlSlots = 218;
extern std::array<TRibbonTab*, RibbonTabSlots> rbTabs;
extern std::array<TRibbonGroup*, RibbonGroupSlots> rbGroups;
extern std::array<TRibbonControl*, RibbonControlSlots> rbControls;
// The command search's keywords of each command id (most are empty).
extern std::array<QString, RibbonControlSlots> rbKeywords;

// Whether the program is ready for JPK (option GotowoscJPK): "Informacja JPK" is offered then.
bool JpkReadiness();

// The picture of an image number of the ribbon, from the program's icon set.
QPixmap RibbonPicture(int image, int size);

class RibbonMenu
{
public:
    // Builds the whole ribbon inside owner's menu area (placed by the owner).
    explicit RibbonMenu(QWidget* owner);
    ~RibbonMenu();
    RibbonMenu(const RibbonMenu&) = delete;
    RibbonMenu& operator=(const RibbonMenu&) = delete;

    TRibbonBar* Bar() const { return m_bar; }
    TRibbonControl* SystemButton() const { return m_bar ? m_bar->SystemButton() : nullptr; }

    TRibbonTab* InsertTab(int index, const QString& caption);
    TRibbonGroup* InsertGroup(const QString& caption, int index);
    TRibbonGroup* InsertGroup(int tabIndex, const QString& caption, int index);
    TRibbonControl* InsertItem(const QString& caption, int image, bool beginGroup, int id, int kind);
    TRibbonControl* InsertItem(int groupIndex, const QString& caption, int image, bool beginGroup, int id, int kind);
    TRibbonControl* InsertPopupItem(TRibbonControl* parent, const QString& caption, int image, bool beginGroup, int id,
                                    int kind);
    // Deletes the controls of a drop-down and empties the slots that held them.
    void DeletePopupItems(TRibbonControl* parent);

    // An action for the command with its caption and, when given, its key (modifiers 4 Shift,
    // 8 Ctrl, 12 Ctrl+Shift; key a virtual-key code). Keys work in the main window only.
    void AddAction(int id, const QString& caption, int modifiers, int key);
    void RemoveKeyBindings(int id);
    QAction* ActionOf(int id) const { return m_actions.value(id); }

    // A group is visible exactly when one of its controls' parameter texts holds "V".
    void UpdateGroupsVisibility();
    static void UpdateGroupVisibility(TRibbonGroup* group);

    // The history drop-downs of Back (193) and Forward (21): the nine nearest entries each way,
    // nearest first. Entry p-k takes id 77 + k and entry p+k takes id 86 + k, so every entry has
    // its slot however long the history grows; each control's parameter text is its history index.
    void FillHistoryPopups(const QStringList& history, int position);
    static constexpr int HistoryBackFirstId = 78;
    static constexpr int HistoryForwardFirstId = 87;
    static constexpr int HistoryDepth = 9;
    // The steps through the history a history control's id stands for (negative back; 0 for an
    // id that is none).
    static int HistorySteps(int id);

    // The partners of the company (170) and the other companies of the partner (40), from the
    // lists below: caption text with the record's id.
    struct TEntry
    {
        QString text;
        int id;
        QString detail;
    };
    QList<TEntry> Partners;
    QList<TEntry> Activities;
    void FillCompanyPartners();
    void FillPartnerActivities();

    // Shows a notice in the message bar with one command button.
    void ShowNotice(const QString& title, const QString& text, const QString& buttonToolTip,
                    const QString& buttonCaption, int buttonId, int image);
    // The markup of the last notice.
    QString NoticeMarkup() const { return m_noticeMarkup; }
    // The notice markup as rich text of the message bar.
    static QString NoticeRichText(const QString& markup);

    static int CommandContext(int id);
    // Fills rbKeywords (run when the ribbon is built).
    static void InitSearchKeywords();

private:
    void registerActions();
    void buildSystemMenu();
    void buildMenu();

    QWidget* m_owner;
    TRibbonBar* m_bar = nullptr;
    int m_currentTab = -1;
    int m_currentGroup = -1;
    int m_lastId = -1;
    QHash<int, QAction*> m_actions;
    QString m_noticeMarkup;
};
