#pragma once
// The object-properties panel beside a list: the properties and links of the selected object as
// a tree of categories and rows (caption and value). The list tells it which object to show; the
// panel loads a moment later (a burst of changes of the selected row loads once, the last
// object). Numbered categories keep whether they are expanded across objects and, through the
// list's settings, across sessions; the context menu opens and closes them. Each object kind has
// its own filling; kinds without one leave the panel empty. A filling may add verbs: links under
// the tree, each run by the handler registered for its id.

#include <array>
#include <functional>
#include <map>
#include <utility>

#include <QColor>
#include <QFrame>
#include <QList>
#include <QString>

#include "platform/db/Cursor.h"

class QAbstractButton;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TWFDBGrid;

class TFrWlasciwosciObiektu : public QFrame
{
    Q_OBJECT
public:
    explicit TFrWlasciwosciObiektu(QWidget* parent = nullptr);
    // A list's panel: hidden at the right of the list's splitter, the list's toggle button
    // shown and checkable; the list connects the button to its own handler.
    static TFrWlasciwosciObiektu* DolaczDoListy(QWidget* owner, QSplitter* splitter, QToolButton* button);

    QTreeWidget* pgTabela;
    // The verbs of the shown object, as links under the tree; hidden while there are none.
    QLabel* Verbs;
    QLineEdit* Edit1;
    QTimer* Timer;
    QMenu* ppMenu;

    static constexpr int CategoryCount = 27;
    int ObjectType = 0;
    int ObjectId = 0;
    std::array<bool, CategoryCount> CategoryExpanded{};
    bool SelectionMoved = false;
    // Every row of the tree made so far, a category before its rows, a row before its own rows
    // (rows made on opening come in when they are made).
    QList<QTreeWidgetItem*> Rows;

    void ShowObject(int objectType, int objectId, bool force);
    QString GetCategoryState() const;
    void SetCategoryState(const QString& state);
    void ApplyCategoryState();
    // The list's settings: whether the panel was shown ("BWlasciwosciObiektu") and the category
    // states ("ExpandedState") in the list's section.
    bool ReadState(const QString& section);
    void WriteState(const QString& section, bool shown) const;
    // Beside a list: shown while the list's button is down, with the object of the kind under the
    // grid's current row.
    void FollowList(QAbstractButton* button, TWFDBGrid* grid, int kind);
    // The object under the list's current row again, when the list was reloaded.
    void FollowCurrentRow();

    // The rows the fillings add.
    QTreeWidgetItem* AddTopCategory(const QString& caption);
    QTreeWidgetItem* AddCategoryRow(QTreeWidgetItem* parent, const QString& caption, int categoryNo);
    QTreeWidgetItem* AddGroupRow(QTreeWidgetItem* parent, const QString& caption, const QString& valueText,
                                 int categoryNo);
    QTreeWidgetItem* AddFieldRow(QTreeWidgetItem* parent, const dormo::db::Cursor& row, const QString& column,
                                 int formatKind, const QString& caption, const QString& defaultText = {}, int count = 0,
                                 int from = 0, const QColor& colour = {}, int categoryNo = 0);
    // A row that stays in the tree (its children, its category) but is not shown.
    void HideRow(QTreeWidgetItem* row);
    // The rows under row made only when it first opens (by a click, by a category of theirs
    // opened, by the state of the categories at the load): a long list costs nothing until it is
    // looked at. categories are the numbered categories the rows bind, with their captions in
    // the menu, which offers them from now on.
    using RowsFilling = std::function<void(QTreeWidgetItem* row)>;
    void AddRowsOnOpen(QTreeWidgetItem* row, const QList<std::pair<int, QString>>& categories, RowsFilling fill);
    // The rows of a row still waiting for them made now, with their categories' state and
    // colours; nothing for any other row.
    void FillRows(QTreeWidgetItem* row);
    // A link under the tree; clicking it runs the verb handler of the id.
    void AddVerb(const QString& caption, int id);
    // The object the tree was last loaded for (a pending ShowObject has not reached it yet).
    int LoadedType() const { return m_loadedType; }
    int LoadedId() const { return m_loadedId; }
    // The value of a column of the current row by the format kinds 0 to 15.
    static QString FormatField(const dormo::db::Cursor& row, const QString& column, int formatKind, int count = 0,
                               int from = 0);
    void BindCategory(QTreeWidgetItem* row, int categoryNo, const QString& menuCaption);
    void PaintCategory(QTreeWidgetItem* row);
    void HighlightRow(QTreeWidgetItem* row, int style, bool expandPath);
    // The number of the row's category (0 none).
    static int CategoryOf(const QTreeWidgetItem* row);

    // The financial document, at the top or under the given row.
    void ShowFinancialDocument(int id, QTreeWidgetItem* parent);
    // The fixed or intangible asset: identification, place, accounting data and the months of
    // its seasonal write-off.
    void ShowFixedAsset(int id);
    // The civil-law contract with its contractor, amounts, contributions and all its bills,
    // the posted ones first.
    void ShowCivilContract(int id);
    // The bill of a contract, then the whole contract it belongs to.
    void ShowContractBill(int id);

    // The filling of an object kind that another area adds (kind 36 is this panel's own); an
    // empty one takes it back. Returns the filling it replaced.
    using Filling = std::function<void(TFrWlasciwosciObiektu& panel, int id)>;
    static Filling RegisterFilling(int objectType, Filling filling);
    // What a verb does, given the id of the object the tree shows; the area whose filling adds
    // the verb registers it. A verb without a handler does nothing. Returns the one it replaced.
    using VerbHandler = std::function<void(TFrWlasciwosciObiektu& panel, int objectId)>;
    static VerbHandler RegisterVerb(int verbId, VerbHandler handler);
    // The rows of one of a filling's statements (its one parameter :id) on the browsing
    // connection; one that fails reads as no rows and leaves its cause, named by where, in the
    // event log, so the rest of the object still shows.
    static dormo::db::Recordset PanelRows(const char* sql, const QVariant& id, const char* where);

public Q_SLOTS:
    void TimerTimer();
    void LoadProperties();
    void ToggleCategory(QAction* item);
    void pgTabelaVerbClick(int verbId);

private:
    QAbstractButton* m_button = nullptr;
    TWFDBGrid* m_grid = nullptr;
    int m_kind = 0;
    int m_loadedType = 0;
    int m_loadedId = 0;
    QList<std::pair<int, QString>> m_verbs;
    struct PendingRows
    {
        QList<int> categories;
        RowsFilling fill;
    };
    std::map<QTreeWidgetItem*, PendingRows> m_pending;
    // Rows has been collected for the load: rows made on opening go into it themselves.
    bool m_collected = false;
    void showVerbs();
    void addMenuItem(int categoryNo, const QString& caption, bool checked);
    // Opens the category rows of an open category, and the rows above them, and colours the rows.
    void applyCategoryTo(const QList<QTreeWidgetItem*>& rows);
    // The waiting rows that hold an open category, made now (the whole list for 0: any open one).
    void fillOpenCategories(int onlyCategory);
    static void collectRows(QTreeWidgetItem* row, QList<QTreeWidgetItem*>& into);
    void colourRow(QTreeWidgetItem* row, const QColor& text, const QColor& background);
    // The rows of one bill under parent: in the contract's list (inContract) the number row holds
    // the rest and is red when the bill is posted; in the bill's own category the rows lie side by
    // side and "Zaksięgowany" is red when it is.
    void addBillBlock(QTreeWidgetItem* parent, const dormo::db::Cursor& bill, bool inContract);
};
