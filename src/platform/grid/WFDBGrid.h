#pragma once
// The list grid of list windows: a table view over a model that reads its dataset a page at a
// time as the user scrolls. It keeps the columns a window declared, the user's column layout
// (in the grids' settings file, sylvo.ini), sorting by a column header (in SQL), the marked rows
// with their IN list, and the locator.

#include <functional>
#include <optional>
#include <vector>

#include <QAbstractTableModel>
#include <QColor>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QVariant>

#include "platform/db/Cursor.h"
#include "platform/grid/GridRows.h"
#include "platform/tools/PictureList.h"

class QHeaderView;
class QPainter;
class TWFADODataSet;
class TWFListScrollBar;

struct TWFColumn
{
    QString FieldName;
    QString Title;
    int Width = 100;       // -1: hidden
    int StoredWidth = 100; // the width it gets back when shown again
    // The type of the column's values where the list declares one (exports write the cells with
    // it); Unknown: the type the engine declares for the statement's column.
    dormo::db::ColumnKind Kind = dormo::db::ColumnKind::Unknown;
    // A number's display format ("#,##0.00", see NumberFormat.h); empty: the value as read.
    QString Format;
    // The header's hint (tool tip) over the column; empty: none.
    QString Hint;
};
// The growing of the grids' column lists is compiled once, in WFDBGrid.cpp, instead of in every
// list's batch (the list itself cannot be instantiated whole: a column has no ==).
extern template struct QArrayDataPointer<TWFColumn>;

// The rows read so far; more come in pages as the view asks for them.
class TWFGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    TWFGridModel(TWFADODataSet* dataSet, const QList<TWFColumn>* columns, QObject* parent);

    // Reads from another dataset: the rows and marks of the old one are dropped.
    void SetDataSet(TWFADODataSet* dataSet);

    // The text a list shows in a cell in place of the stored value (a value derived from other
    // columns of the row, or one blanked for the row): computed only for the rows read, so the
    // statement stays on stored columns and sorts on them. nullopt: the stored value as usual.
    std::function<std::optional<QString>(int row, const QString& field)> DisplayHook;

    static constexpr int DefaultPageSize = 200;
    int PageSize = DefaultPageSize;
    // How many rows the grid keeps around the rows in view while the user scrolls: rows further
    // away are dropped and read again when the user comes back to them.
    static constexpr int DefaultKeptRows = 2000;
    int KeptRows = DefaultKeptRows;

    void SetCheckColumn(bool on);
    bool HasCheckColumn() const { return m_checkColumn; }
    // The model column of a declared column (the check column comes first).
    int ModelColumn(int declared) const { return declared + (m_checkColumn ? 1 : 0); }
    int DeclaredColumn(int modelColumn) const { return modelColumn - (m_checkColumn ? 1 : 0); }

    // Drops the rows and reads the first page: from the start, or from a row of the sort order
    // on (start: the values of the dataset's sort keys).
    void Reload(const QVariantList* start = nullptr);
    // Drops the rows and takes a page the dataset read from a row of the sort order on, as
    // Reload with that row does.
    void ReloadWith(dormo::grid::GridPage page);
    // Drops the rows and reads the last page of the order (read backwards: one statement).
    void ReloadLast();
    // Whether the rows shown begin somewhere after the start of the order (after a jump, a
    // move to the end, or when the first rows were dropped).
    bool StartsLater() const { return m_startsLater; }
    // Whether rows follow the last one read.
    bool EndsEarlier() const { return m_more; }
    // Reads the page before the first row read and puts it in front; returns how many rows came.
    int FetchBefore();
    // Drops the first or the last count rows read (they are read again when needed).
    void DropFirst(int count);
    void DropLast(int count);
    // Where the rows held stand in the whole list: the rows of the order before the first row
    // held, and all the rows of the list; -1 while not known (the list is counted after its
    // first page is shown, see CountWholeList).
    int RowsBefore() const { return m_before; }
    int TotalRows() const { return m_total; }
    // Counts what is not known of the above.
    void CountWholeList();
    // Drops the rows and reads those around a position of the whole list (0: its first row);
    // returns the row held at the position, or -1 when there are no rows.
    int ReloadAt(int position);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    void ColumnsChanged();
    // Around adding a declared column at the end of the list.
    void BeginAppendColumn();
    void EndAppendColumn();

    // The value of a statement column of a row; null when the statement has no such column.
    QVariant Value(int row, const QString& field) const;
    // The value of the statement's column at a position (0: the first).
    QVariant ValueAt(int row, int column) const;
    QVariant Key(int row) const;
    // The row holding the key among the rows read, or -1.
    int RowOfKey(const QVariant& key) const;
    // Reads the row with the key again in its place; false when no row read holds the key or
    // the list no longer gives it.
    bool RefreshRowOfKey(const QVariant& key);
    // The values of the dataset's sort keys of a row.
    QVariantList SortValues(int row) const;

    QStringList MarkedKeys() const;
    void SetMarkedKeys(const QStringList& keys);
    bool IsMarked(int row) const;
    void ToggleMark(int row);

Q_SIGNALS:
    void MarksChanged();

private:
    void append(dormo::grid::GridPage rows);
    // The rows replaced by a page (none: no rows), read from the start of the order or from a
    // row of it on.
    void assign(dormo::grid::GridPage* page, bool startsLater);
    int fieldIndex(const QString& field) const;

    TWFADODataSet* m_dataSet;
    const QList<TWFColumn>* m_columns;
    QStringList m_fieldNames;
    dormo::grid::GridRows m_rows;
    bool m_more = false;
    bool m_checkColumn = false;
    bool m_startsLater = false;
    int m_before = 0;
    int m_total = -1;
    QStringList m_markOrder; // keys in the order marked
    QSet<QString> m_marks;
};

// The look of the grids: line colours, background, the selected row with and without focus, the
// rows one step of the mouse wheel moves, and the pictures (numbers in TWFDBGrid::Images) of the
// row marker and of the sort arrows in the header.
struct TWFGridLook
{
    QColor EvenLineColor = QColor(233, 255, 210);
    QColor OddLineColor = QColor(250, 250, 248);
    QColor BackColor = QColor(255, 255, 254);
    QColor ActiveHighlightColor = QColor(0, 0, 0);
    QColor InactiveHighlightColor = QColor(128, 128, 128);
    int WheelMovement = 1;
    int CheckBoxID = 10; // a marked row
    int DnArrowID = 0;   // the column sorted descending
    int UpArrowID = 1;   // the column sorted ascending
};

class TWFDBGrid : public QTableView
{
    Q_OBJECT
public:
    explicit TWFDBGrid(QWidget* parent = nullptr);
    ~TWFDBGrid() override;

    // The grids' settings file; the data module sets it to the user's sylvo.ini.
    static inline QString IniFile;

    // How every grid looks and scrolls: the signed-in user's preferences, set when they are
    // loaded and taken by each grid as it is made.
    static inline TWFGridLook Appearance;
    // The grids' pictures (the data module's list): the sort arrows and row markers the look
    // names. Without them a marked row shows a ticked box and the header no arrow.
    static inline TPictureList Images;

    // Takes the colours of Appearance (a grid made takes them; an open grid when they change).
    void ApplyAppearance();

    void SetDataSet(TWFADODataSet* dataSet);
    TWFADODataSet* DataSet() const { return m_dataSet; }
    TWFGridModel* Model() const { return m_model; }

    // Declares a column of the statement, shown under the title.
    void AddCol(const QString& fieldName, const QString& title, int width = 100,
                dormo::db::ColumnKind kind = dormo::db::ColumnKind::Unknown);
    // Removes every declared column (a list whose columns follow its data declares them anew).
    void ClearCols();
    // Writes the numbers of a declared column by a display format, right-aligned.
    void SetColumnFormat(const QString& fieldName, const QString& format);
    void SetColumnHint(const QString& fieldName, const QString& hint);
    // Widens every shown column whose title the header would cut to the title's width.
    void WidenToTitles();
    QList<TWFColumn>& Columns() { return m_columns; }
    // Applies changed widths of Columns() to the view.
    void ColumnsChanged();

    // The check column for marking rows (the grid's fixed column).
    void SetCheckColumn(bool on);
    bool HasCheckColumn() const;
    // The picture number the header shows on a model column: the down arrow when the list is
    // sorted on it descending, the up arrow ascending; -1 for the other columns.
    int SortArrowImage(int section) const;
    // The title the header shows for a model column: whole when it fits the column, otherwise cut
    // at its end with "…" (a centred title cut by the column's edges would lose both ends).
    QString ShownTitle(int section) const;

    // The section of the settings file keeping this grid's layout.
    QString IniSection;

    // Reads the saved layout and the first page. A non-zero number as text positions the grid
    // on the row with that key.
    void Init(const QString& key = {});
    bool Initialized() const { return m_initialized; }
    // Reads the rows again from the top of the order, staying on the current row when it is
    // among as many rows as had been read.
    void RefreshIt();
    // Reads only the row with the key again (see TWFGridModel::RefreshRowOfKey).
    bool RefreshKey(const QVariant& key);

    // Stores the layout (column order, widths, sort) in the settings file.
    void Save();
    // Reads the stored layout, or with defaults the columns as declared.
    void Load(bool defaults = false);

    QStringList MarkedKeys() const;
    void SetMarkedKeys(const QStringList& keys);
    int MarkedCount() const { return int(MarkedKeys().size()); }
    // The bound list of the marked keys for "key in (…)": parameter names whose values the
    // dataset keeps; empty when nothing is marked.
    QString GetInClause();

    // Moves to the first row at or after the text in the current sort order.
    bool Locate(const QString& text);
    // Moves to the row with the key; false when there is none.
    bool LocateKey(const QVariant& key);
    // Intuitive search: the locator's text filters the rows containing it in any text column.
    void SetIntuitiveSearch(bool on);
    bool IntuitiveSearch() const { return m_intuitive; }
    void SetSearchText(const QString& text);

    int CurrentRow() const;
    QVariant CurrentKey() const;
    QVariant CurrentValue(const QString& field) const;
    bool HasRows() const;

    // Called for every cell before its text is drawn; it may paint into the cell and change the
    // text drawn after it. column is the declared column's number.
    std::function<void(TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas)> OnDrawCell;

Q_SIGNALS:
    // The rows were read again from the top (Init, RefreshIt): lists recompute what they show
    // beside the rows (a sum, a count).
    void Reloaded();
    void HaveRows();
    void DontHaveRows();
    void ChangeCheckState();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void updateGeometries() override;

private:
    // Reads the rows before the first one when the view comes near it, and drops rows far from
    // the view, so scrolling through a long list keeps memory flat.
    void keepRowsAroundView();
    // The count of the whole list for the scroll bar, once the page is shown.
    void countWholeListLater();
    // Moves the view to a position of the whole list (the thumb let go there).
    void moveToWholePosition(int position);
    void moveToEnd();
    void moveToStart();
    void reportRows();
    void headerClicked(int section);
    void applyWidths();
    void applyWidth(int declared);
    // The columns fill the width of the list: the widest text column (or else the last one
    // shown) takes what the others leave, without that becoming its own width.
    void fitToWidth();
    QString section() const;
    bool moveToSortValues(const QVariantList& values, const QVariant& key);
    // Makes a row held current and shows it; false for none (-1).
    bool selectFound(int row);

    TWFADODataSet* m_dataSet = nullptr;
    TWFGridModel* m_model = nullptr;
    QList<TWFColumn> m_columns;
    QList<TWFColumn> m_declared;
    bool m_initialized = false;
    bool m_fitting = false; // the columns are being fitted to the width, not sized by the user
    bool m_intuitive = false;
    int m_rowsState = -1; // 0 none, 1 some: the last state reported
    int m_wheelDelta = 0; // wheel turn not yet a whole step
    bool m_keepingRows = false;
    bool m_countPending = false;
    TWFListScrollBar* m_scrollBar = nullptr;
};

// The column order and widths of a table or tree in a dialog (not a list grid, which keeps its
// own), in the grids' settings file under the section: key "Kolumny", the columns in the order
// shown as "number:width", a hidden column with its width negative. Nothing happens without
// the settings file; a stored layout of other columns is ignored column by column.
void SaveViewLayout(const QHeaderView& header, const QString& section);
void LoadViewLayout(QHeaderView& header, const QString& section);
