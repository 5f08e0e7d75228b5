#pragma once
// The ribbon widget of the main window: a system button and a bar of tabs over the groups of the
// selected tab, each group a frame of tool buttons with its caption below, and a message bar
// under them. Every control carries a command id; using it hands the control to the bar's
// execute handler. The state that the menus copy to the controls (visible, enabled, caption,
// parameter text) is kept by the controls and reaches the widgets in one pass
// (TRibbonBar::RecalcLayout), so a synchronisation of every control lays the bar out once.

#include <functional>
#include <memory>
#include <vector>

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QAction;
class QFrame;
class QHBoxLayout;
class QLabel;
class QMenu;
class QShortcut;
class QStackedWidget;
class QTabBar;
class QTimer;
class QToolButton;
class TRibbonBar;
class TRibbonGroup;
class TRibbonTab;

class TRibbonControl
{
public:
    enum TKind { Button = 1, DropDown = 3, SplitButton = 4, Label = 8 };

    int Id() const { return m_id; }
    int Kind() const { return m_kind; }
    bool BeginGroup() const { return m_beginGroup; }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    int Image() const { return m_image; }
    void SetImage(int image);
    QString ToolTip() const { return m_toolTip; }
    void SetToolTip(const QString& toolTip);
    // The state text written by the synchronisation ("VE", "VD", "HE", "HD") or the id or
    // position of the record the control stands for.
    QString Parameter() const { return m_parameter; }
    void SetParameter(const QString& parameter) { m_parameter = parameter; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    // The group of a control on a tab; null for a control of a drop-down.
    TRibbonGroup* Group() const { return m_group; }
    // The control whose drop-down holds this one; null for a control of a group.
    TRibbonControl* Parent() const { return m_parent; }

    // A button of a group shown small (picture and one line of caption, three to a column)
    // because the large ones do not all fit the bar's width.
    bool Small() const { return m_small; }

    // The drop-down's controls, in order.
    const std::vector<std::unique_ptr<TRibbonControl>>& Controls() const { return m_controls; }
    TRibbonControl* AddControl(const QString& caption, int image, bool beginGroup, int id, int kind);
    void DeleteAllControls();
    // Opens the drop-down under the control (under its group's drop-down button while the group
    // is one) without waiting for it; false without one.
    bool OpenPopup();
    bool PopupOpen() const;

    // The widgets: the tool button of a group's control, the menu entry of a drop-down's control,
    // the drop-down menu itself (null until the control has one).
    // The button on its group's page (the page is built when first asked for or shown).
    QToolButton* ToolButton() const;
    QAction* MenuEntry() const { return m_entry; }
    QMenu* Popup() const { return m_popup; }

    // Runs the control as a click does.
    void Execute();

private:
    friend class TRibbonBar;
    friend class TRibbonGroup;
    TRibbonControl(TRibbonBar* bar, int id, const QString& caption, int image, bool beginGroup, int kind)
        : m_bar(bar), m_id(id), m_kind(kind), m_beginGroup(beginGroup), m_image(image), m_caption(caption)
    {}
    // What changed since the widgets were last brought up to date: the state (visible, enabled)
    // or the look (caption, picture, tooltip).
    enum TChange { StateChanged = 1, LookChanged = 2 };
    void changed(int what);
    void apply();
    void applyLook();
    void setSmall(bool small);
    // The control's key (Alt and the letter after the ampersand) while its group is one drop-down
    // button: the button itself is out of sight then and takes no key.
    void updateKey();
    QMenu* popup();
    void attachPopup();

    TRibbonBar* m_bar;
    TRibbonGroup* m_group = nullptr;
    TRibbonControl* m_parent = nullptr;
    int m_id;
    int m_kind;
    bool m_beginGroup;
    int m_image;
    QString m_caption;
    QString m_toolTip;
    QString m_parameter;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_small = false;
    int m_dirty = 0;
    std::vector<std::unique_ptr<TRibbonControl>> m_controls;
    // Changes of the drop-down's entries not yet in its menu (it takes them when it opens).
    std::vector<TRibbonControl*> m_pendingEntries;
    QToolButton* m_button = nullptr;
    QAction* m_entry = nullptr;
    QFrame* m_separator = nullptr;
    QMenu* m_popup = nullptr;
    QPointer<QShortcut> m_key;
};

class TRibbonGroup
{
public:
    int Index() const { return m_index; }
    QString Caption() const { return m_caption; }
    TRibbonTab* Tab() const { return m_tab; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    int Count() const { return int(m_controls.size()); }
    TRibbonControl* Item(int i) const { return m_controls[size_t(i)].get(); }
    TRibbonControl* Add(const QString& caption, int image, bool beginGroup, int id, int kind);
    // The group's frame on its tab's page (the page is built when first asked for or shown).
    QFrame* Frame() const;
    // A group that does not fit the bar's width even with small buttons shows one drop-down
    // button with its caption and a picture, whose menu holds the group's controls.
    bool Collapsed() const { return m_collapsed; }
    // The drop-down button (null until the group is first shown as one) and its menu.
    QToolButton* DropDownButton() const { return m_dropDown; }
    QMenu* DropDownMenu() const { return m_menu; }

private:
    friend class TRibbonBar;
    friend class TRibbonTab;
    friend class TRibbonControl;
    TRibbonGroup(TRibbonTab* tab, int index, const QString& caption);
    // The buttons shown (not hidden), and how many of the last of them are shown small.
    int shownCount() const;
    void arrange(int small);
    void setCollapsed(bool collapsed);
    void fillDropDown();
    // The group's frame asks its page for its new width at once.
    void relayout();
    void build();
    void addButton(TRibbonControl* control);

    TRibbonTab* m_tab;
    int m_index;
    QString m_caption;
    bool m_visible = true;
    bool m_dirty = false;
    int m_small = 0;
    bool m_collapsed = false;
    QFrame* m_frame = nullptr;
    // The buttons' row and the caption under it; the drop-down button takes their place.
    QWidget* m_content = nullptr;
    QLabel* m_title = nullptr;
    QToolButton* m_dropDown = nullptr;
    QMenu* m_menu = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    std::vector<std::unique_ptr<TRibbonControl>> m_controls;
};

class TRibbonTab
{
public:
    int Index() const { return m_index; }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    const std::vector<std::unique_ptr<TRibbonGroup>>& Groups() const { return m_groups; }
    TRibbonGroup* AddGroup(const QString& caption, int index);
    // The tab's page of groups: built when the tab is first shown (or its page asked for), from
    // the groups and controls the tab holds then.
    QWidget* Page() const;
    TRibbonBar* Bar() const { return m_bar; }

private:
    friend class TRibbonBar;
    friend class TRibbonGroup;
    friend class TRibbonControl;
    TRibbonTab(TRibbonBar* bar, int index, const QString& caption);
    void changed();
    void build();

    TRibbonBar* m_bar;
    int m_index;
    QString m_caption;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_dirty = false;
    // Changes of this tab's controls and groups not yet on its page (a page out of sight takes
    // them when it is shown).
    std::vector<TRibbonControl*> m_pendingControls;
    std::vector<TRibbonGroup*> m_pendingGroups;
    // The width the page's buttons were last fitted to (0: fit again).
    int m_fittedWidth = 0;
    QWidget* m_page = nullptr;
    QHBoxLayout* m_groupsLayout = nullptr;
    std::vector<std::unique_ptr<TRibbonGroup>> m_groups;
};

class TRibbonBar : public QWidget
{
    Q_OBJECT
protected:
    void resizeEvent(QResizeEvent* event) override;

public:
    explicit TRibbonBar(QWidget* parent = nullptr);
    ~TRibbonBar() override;

    // The pictures of the controls, by image number (the same picture for a number every time).
    using PictureSource = std::function<QPixmap(int image, int size)>;
    void SetPictures(PictureSource source) { m_pictures = std::move(source); }
    QPixmap Picture(int image, int size) const;
    // The picture as an icon that is made when first painted.
    QIcon Icon(int image, int size) const;

    // The tab with this index, placed among the others in index order.
    TRibbonTab* InsertTab(int index, const QString& caption);
    int TabCount() const { return int(m_tabs.size()); }
    TRibbonTab* TabAt(int position) const { return m_tabs[size_t(position)].get(); }
    TRibbonTab* SelectedTab() const;
    void SetSelectedTab(TRibbonTab* tab);

    // The system button and its menu (its controls are a drop-down's controls).
    TRibbonControl* SystemButton() const { return m_system.get(); }

    // Minimised: only the tab bar shows; choosing a tab shows its groups until a command runs.
    bool Minimized() const { return m_minimized; }
    void SetMinimized(bool minimized);

    // The handler every control and key runs through (command id, kind, parameter text); none
    // while it is detached, when the controls and keys do nothing.
    using ExecuteHandler = std::function<void(int id, int kind, const QString& parameter)>;
    void SetExecuteHandler(ExecuteHandler handler) { m_execute = std::move(handler); }
    bool HasExecuteHandler() const { return bool(m_execute); }
    void Execute(TRibbonControl* control);
    void ExecuteCommand(int id, int kind, const QString& parameter);

    // The message bar: a yellow strip with a picture, rich text, a close button and one command
    // button (a control of its own).
    QFrame* MessageBar() const { return m_messageBar; }
    QLabel* MessageText() const { return m_messageText; }
    QToolButton* MessageCloseButton() const { return m_messageClose; }
    TRibbonControl* MessageButton() const { return m_messageButton.get(); }
    void ShowMessage(int image, const QString& richText, int buttonId, const QString& buttonCaption,
                     const QString& buttonToolTip, const QString& closeToolTip);
    void HideMessage();

    // Brings every changed control, group and tab to its widget in one pass.
    void RecalcLayout();
    // The height the bar takes from the window's client area.
    int BarHeight() const;

private:
    friend class TRibbonControl;
    friend class TRibbonTab;
    friend class TRibbonGroup;
    void markDirty();
    void tabClicked(int position);
    void applyPending(TRibbonTab* tab);
    // Fits the page to the bar's width. Where the groups fit, every button is large. Otherwise
    // the groups give way from the rightmost one leftwards: first a group shows its last buttons
    // small (as few as make the page fit), then a group becomes one drop-down button.
    void fitPage(TRibbonTab* tab);
    void setPagesVisible(bool visible);
    void showPage(TRibbonTab* tab);

    std::vector<std::unique_ptr<TRibbonTab>> m_tabs;
    std::unique_ptr<TRibbonControl> m_system;
    std::unique_ptr<TRibbonControl> m_messageButton;
    PictureSource m_pictures;
    ExecuteHandler m_execute;
    QTabBar* m_tabBar;
    QStackedWidget* m_pages;
    QToolButton* m_minimize;
    QFrame* m_messageBar;
    QLabel* m_messageImage;
    QLabel* m_messageText;
    QToolButton* m_messageClose;
    QHBoxLayout* m_messageLayout;
    bool m_minimized = false;
    bool m_showingWhileMinimized = false;
    QTimer* m_layoutTimer;
    std::vector<TRibbonControl*> m_dirtyControls;
    std::vector<TRibbonGroup*> m_dirtyGroups;
    std::vector<TRibbonTab*> m_dirtyTabs;
};

// A caption as a button shows it: broken into two lines at the ordinary space nearest its middle
// (non-breaking spaces keep their words together); short captions stay on one line.
QString RibbonButtonText(const QString& caption);
