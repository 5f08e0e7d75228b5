#pragma once
// The tree helpers of the summing windows over QTreeWidget: nodes with a state, a unique tag in
// creation order and an item id (the "ID" of the row they were made from); columns with a
// caption, a kind and a key; trees built from a procedure's row set by id and parent id; level
// display; and the fixed-width text lines of their printouts.

#include <functional>
#include <initializer_list>
#include <memory>

#include <QList>
#include <QPair>
#include <QString>
#include <QTreeWidgetItem>
#include <QVariantList>

#include "platform/db/Cursor.h"

class QAbstractItemDelegate;
class QFont;
class QObject;
class QTextEdit;
class QTreeWidget;

namespace THT {

// A node's state, unique tag, data and item id live in the roles of its first column; an amount
// cell keeps its value beside its text.
enum TRola
{
    RolaStanu = Qt::UserRole,       // 2 printed, 1 not printed
    RolaTagu = Qt::UserRole + 1,    // the creation order of the node in its tree, counted from 0
    RolaDanych = Qt::UserRole + 2,  // the window's own data, or nothing
    RolaItemID = Qt::UserRole + 3,  // the "ID" of the row the node was made from
    RolaPodrzedna = Qt::UserRole + 4, // made under a given node: removed by CleanTree when it sums to nothing
    RolaWartosci = Qt::UserRole + 5,  // (any column) the amount of the cell
};

// Column kinds: 0 the description, 1 an amount, 6 the description of a wide layout.
enum TRodzajKolumny
{
    KolumnaOpisu = 0,
    KolumnaKwoty = 1,
    KolumnaOpisuSzeroka = 6,
};

struct TKolumna
{
    QString Naglowek;
    int Rodzaj = KolumnaKwoty;
    QString Klucz; // the value column shown in it (amount columns)
};

// What CreateTree reads from the rows: the key, parent-key and caption columns, the number format,
// the print-mode column, and the value columns paired with the key of the tree column each goes
// under. A value whose key names no column of the tree, or whose column the rows lack, is not shown.
struct TKonfiguracja
{
    QString Id = QStringLiteral("ID");
    QString Parent = QStringLiteral("ParentID");
    QString Caption = QStringLiteral("Stawka");
    QString Format = QStringLiteral("# ### ##0.00");
    QString JakDrukowac = QStringLiteral("JakDrukowac");
    QList<QPair<QString, QString>> Wartosci; // (column key, value column)
};

// The place of the named column in the rows (letter case aside), or -1.
int KolumnaZbioru(const dormo::db::RowSet& rows, const QString& name);

// Replaces the tree's columns; widths in pixels (none or fewer: the rest keep the default).
void AddColumns(QTreeWidget* tree, const QList<TKolumna>& columns, const QList<int>& widths = {});
int ColumnKind(const QTreeWidget* tree, int column);
QString ColumnKey(const QTreeWidget* tree, int column);

// One node per row that passes the filter, nested by the parent key among the rows of this call
// (a parent may come after its child); rows whose parent is not among them hang under parent (the
// top when none). Under a given parent only the rows that hold an amount, and the rows above
// them, are made; CleanTree removes such nodes that sum to nothing.
void CreateTree(QTreeWidget* tree, const dormo::db::RowSet& rows, QTreeWidgetItem* parent, const TKonfiguracja& config,
                const std::function<bool(const QVariantList&)>& filter = {});
// The node made from the row with the id among the tree's own rows (those not hung under a node).
QTreeWidgetItem* FindNodeByItemID(QTreeWidget* tree, int itemId, QTreeWidgetItem* start = nullptr);
// Removes, deepest first, the nodes made under a given parent whose amounts are all zero and which
// keep no children.
void CleanTree(QTreeWidget* tree);
// Hides the amount columns whose every cell is zero or empty; shows the others.
void UkryjKolumnyZWartosciaZero(QTreeWidget* tree, const QString& format);

// A new node under the parent (or at the top), state 2, with the next unique tag of its tree.
QTreeWidgetItem* DodajWezel(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& text);
QTreeWidgetItem* WezelOTagu(QTreeWidget* tree, int tag);
// The next node made in the tree gets the tag 0.
void ZerujTagi(QTreeWidget* tree);
int Poziom(const QTreeWidgetItem* node); // 0 the top level
int Stan(const QTreeWidgetItem* node);
int Tag(const QTreeWidgetItem* node);
int ItemID(const QTreeWidgetItem* node);
// Level -1 expands everything; level L expands the levels 0 … L−1 and collapses level L.
void RozwinDoPoziomu(QTreeWidget* tree, int level, QTreeWidgetItem* node = nullptr);
// The levels shown, counted from 1: -1 all; L shows the levels 1 … L (collapses the nodes of level L).
void RozwinPoziomDrzewa(QTreeWidget* tree, bool expand, int level, QTreeWidgetItem* start = nullptr);
// The rows a user sees: every node whose ancestors are all expanded, in display order.
QList<QTreeWidgetItem*> WidoczneWezly(QTreeWidget* tree);

// The tree as text, one line per shown row, the cells separated by tabs.
QString GetWithColumns(QTreeWidget* tree);

// The colours and font of a kind of row, in the roles the view reads (an invalid value: none):
// the foreground and background in every one of its columns, the font in fontColumn (-1: every
// column), the alignment of the texts in the columns alignmentFirst to alignmentLast.
struct TWygladWiersza
{
    int columns = 0;
    QVariant foreground;
    QVariant background;
    QVariant font;
    int fontColumn = -1;
    QVariant alignment;
    int alignmentFirst = 0;
    int alignmentLast = -1;
};

// A row that shows the look of its kind: every row of the kind shares one look instead of a
// brush and a font stored in each of its cells. A value set on the row itself comes first.
class TWierszZWygladem : public QTreeWidgetItem
{
public:
    explicit TWierszZWygladem(std::shared_ptr<const TWygladWiersza> look = {}) : m_look(std::move(look)) {}
    explicit TWierszZWygladem(QTreeWidgetItem* parent, std::shared_ptr<const TWygladWiersza> look = {})
        : QTreeWidgetItem(parent), m_look(std::move(look))
    {
    }
    // Changes what the row shows only while it is outside a tree (a tree is not told).
    void SetLook(std::shared_ptr<const TWygladWiersza> look) { m_look = std::move(look); }
    QVariant data(int column, int role) const override;

private:
    std::shared_ptr<const TWygladWiersza> m_look;
};

// Each column as wide as its widest text (each line of it, column 0 with its row's indentation)
// or its heading, measured with the metrics of the font the cell is drawn in: fitting by the view asks the delegate for a
// size hint of every cell, which costs more than the rest of filling a tree. Each text is
// measured once per font and screen resolution for the run: the same trees are filled again
// with mostly the same texts (the check after its repairs, the pane from entry to entry).
// ownTextColumns: columns that show only the program's own texts (the descriptions of a few
// kinds), which are kept for the whole run; the other texts are forgotten when too many gather.
void FitColumnsToTexts(QTreeWidget* tree, std::initializer_list<int> ownTextColumns = {});

// The fit of FitColumnsToTexts gathered cell by cell: a window that makes its rows itself tells
// the fit each cell's text as it sets it (a text its rows repeat measured once), instead of the
// fit reading every cell of the tree back. The widths are the same as FitColumnsToTexts gives
// once every cell has been told.
class TDopasowanieKolumn
{
public:
    explicit TDopasowanieKolumn(QTreeWidget* tree, std::initializer_list<int> ownTextColumns = {});
    ~TDopasowanieKolumn();
    TDopasowanieKolumn(const TDopasowanieKolumn&) = delete;
    TDopasowanieKolumn& operator=(const TDopasowanieKolumn&) = delete;

    // How wide the text is in the column, drawn in the tree's font or in the cell's own (a
    // QFont the cell's font role holds, resolved against the tree's as the view does); an empty
    // text is 0.
    int Szerokosc(int column, const QString& text, const QVariant& ownFont = {});
    // A cell of a row at the depth (0: the top level) whose text is `width` pixels wide; a cell
    // with a check box takes its indicator besides.
    void Komorka(int column, int depth, int width, bool checkBox = false);
    // A row at the depth whose every cell is empty: column 0's indentation and the margins of
    // every column count for a row even where it shows nothing.
    void Wiersz(int depth);
    // Gives the tree's columns the widths gathered.
    void Ustaw();

private:
    struct Dane;
    std::unique_ptr<Dane> d;
};

// Keeps on each caption of the tree's header (its size hint role) the size the header measures
// it in, while the captions, the header's font, style, style sheet and sort indicator stay the
// same: the header measures every caption again, each in a font it makes for it, whenever its
// own size is asked after a change of the view, several times each time a tree is shown. A
// change of font or style forgets the sizes kept; the next call measures them again. Captions
// with a font, an icon or a size of their own are left to the header. The column fit keeps the
// sizes of the trees it fits the same way.
void ZapamietajRozmiaryNaglowka(QTreeWidget* tree);

// A tree's delegate that keeps the size hint of each cell of text it measured (its text, the
// width it wraps in, its font, alignment and features): a tree with wrapped rows asks for the
// height of every row it shows each time it lays them out, and laying a text out to wrap it is
// dearer than the rest of drawing the row. A cell with an icon, a check box or a size of its
// own is measured each time. The sizes are those the plain delegate gives.
QAbstractItemDelegate* DelegatZPamieciaRozmiarow(QObject* parent);

// How many characters of the font fit in the pixels (of a tree column: its width).
int UstalIloscZnakow(const QFont& font, int pixels);
int UstalIloscZnakow(const QTreeWidget* tree, int column);

// One line of a printout: cells side by side, each in its number of characters (a positive
// width aligns the text to the right end of the cell, a negative one to the left), one blank
// between cells; a text longer than its cell is kept whole.
struct TLinia
{
    bool Pogrubiona = false;      // "FontStyle" bold
    bool OdstepPrzed = false;     // "AddLineBefore"
    bool OdstepPo = false;        // "AddLineAfter"
    QList<QPair<QString, int>> Komorki;
};
QString TekstLinii(const TLinia& line);
void PrintLine(QTextEdit* memo, const TLinia& line);

} // namespace THT
