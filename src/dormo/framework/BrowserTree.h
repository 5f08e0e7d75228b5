#pragma once
// The list window with a tree of filters left of its grid. A descendant registers its filter
// components in its constructor (FilterComponents, owned by the window); the user builds
// component filters and custom filters in the tree, and the selected nodes restrict the grid.
// The tree is kept per user, list and company: the automatic tree when the window closes and
// opens, named trees on request.

#include <memory>

#include <QColor>
#include <QList>
#include <QTreeWidget>

#include "dormo/framework/Browser.h"
#include "dormo/framework/FilterComponent.h"

class QFrame;
class QMenu;
class QSplitter;
class QToolButton;
struct TYearFilterInput;

// The tree view of the filters; drags only filter nodes and moves them onto another node.
class TFilterTreeView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TFilterTreeView(QWidget* parent = nullptr);

    // Called when a filter node was dropped on a node; returns whether it moved.
    std::function<bool(QTreeWidgetItem* dragged, QTreeWidgetItem* target)> OnMoveFilter;
    std::function<bool(QTreeWidgetItem* node)> CanDrag;
    std::function<bool(QTreeWidgetItem* target)> CanDrop;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QTreeWidgetItem* m_dragged = nullptr;
};

class TFBrowserTree : public TFBrowser, public TFilterHost
{
    Q_OBJECT
public:
    explicit TFBrowserTree(QWidget* owner = nullptr);
    ~TFBrowserTree() override;

    // Controls of the form (objectName = member name).
    QFrame* TreePanel;
    QFrame* Panel1;
    QToolButton* BTreeDel;
    QToolButton* BTreeIns;
    QToolButton* BTree;
    QToolButton* BSave;
    QToolButton* BOpen;
    QToolButton* BTreeSavePos;
    QToolButton* BShowLines;
    TFilterTreeView* ProTree;
    QSplitter* Splitter1;
    QMenu* FilterPopupMenuPro;
    QAction* mAutoFilterPro;
    QMenu* AutoFilterMenu; // the submenu of "Filtr automatyczny"
    QAction* FilterAddPro;
    QAction* FilterDelPro;
    QAction* FilterPropsPro;
    QAction* FilterRefreshPro;

    // State.
    QList<TFilterComponent*> FilterComponents;
    int TreeBrowserId = 0;
    bool LoadingTree = false;
    std::unique_ptr<TFilterTree> FilterTreeRef;
    QTreeWidgetItem* LastSelectedNode = nullptr;
    int LastSelectedCount = 0;
    // The colour of the tree's guide lines (grey while BShowLines is down).
    QColor GuideLinesColour;

    // The two top-level nodes: the marked rows and all rows.
    QTreeWidgetItem* MarkedNode() const;
    QTreeWidgetItem* AllNode() const;

    // TFilterHost.
    TFilterTree* FilterTreeHolder() override { return FilterTreeRef.get(); }
    const QList<TFilterComponent*>& FilterComponentList() const override { return FilterComponents; }
    QAction* AddFilterMenuItem(const QString& caption, int tag, QAction* parent) override;

    void RefreshBrowser() override;
    void ApplyFilter(bool reset) override;
    // At least as wide as OpenToShowColumns asked (the work area keeps it inside).
    QSize sizeHint() const override;

    // Modes as FindAutoFilterTree's: 0 load a named tree, 1 save under a name, 2 save the
    // automatic tree, 3 load it.
    void LoadFilterTree(int mode);
    void SaveFilterTree(int mode);
    // A readable description of the current filter (for printout titles).
    QString SelectedNodesText() const;
    // The browser number under which the trees are kept.
    int FilterTreeNumber() const { return TreeBrowserId != 0 ? TreeBrowserId : BrowserKind; }
    // Moves a filter node with its subtree to be the first child of target; false when it may not.
    bool MoveFilterNode(QTreeWidgetItem* dragged, QTreeWidgetItem* target);

public Q_SLOTS:
    // Turns the selection into the grid's where clause and joins and reloads the grid.
    void ProTreeChange();
    void ProTreeSelectedChanged();
    void FilterAddProClick();
    void FilterDelProClick();
    void FilterPropsClickPro(bool withoutSender = false);
    void BSaveClick();
    void BOpenClick();
    void BShowLinesClick();
    void AutoFilterItemClick(QAction* item);

protected:
    // A list whose columns users read side by side opens wide enough for the filter tree and every
    // column as they stand now (titles widened to fit); called once its columns are added.
    void OpenToShowColumns();

    void FormCreate() override;
    void FormShow() override;
    bool FormKeyDown(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The year of the year condition of lists that take it from elsewhere: the configured year
    // of the e-declarations (kind 98); the JPK readiness list overrides it with its year field.
    virtual int ListFilterYear() const;

private:
    void buildTreePanel();
    void selectionChangedByUser();
    void updateNodeImages();
    void applyGuideLines();
    QList<QTreeWidgetItem*> selectedNodes() const;
    void setTreeButtons(QTreeWidgetItem* focused);
    // The properties command on a node of a component with a look-up in the tree: the value
    // picked gets its node (when it had none), which is selected and filters the list.
    void pickIntoTree(QTreeWidgetItem* node);
    void readTreeSettings();
    void writeTreeSettings();

    int m_openingWidth = 0;

    bool m_hasPopup = true;
};
