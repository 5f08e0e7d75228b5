#pragma once
// The rows a list grid holds, kept compactly. A page read from the database is one block: a kind
// byte and eight bytes of value per cell, the characters of all its texts in one buffer, and only
// values of other types (dates, byte arrays …) as variants beside them. Reading another page then
// takes a handful of allocations whatever its columns and rows, and a long list takes a fraction
// of the memory a variant per cell and a list per row would. A cell reads back as the very
// variant that was stored: the same type, the same null-ness, the same value.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QVariant>

namespace dormo::db {
class Cursor;
}

namespace dormo::grid {

// The rows of one page, in the order they were added.
class GridPage
{
public:
    GridPage() = default;
    // A page of rows of these columns; expectedRows: the rows it will most likely get (room for
    // them is taken at once).
    GridPage(QStringList columnNames, int expectedRows);

    // Adds the cursor's current row: the value of each column as the cursor gives it.
    void AddRow(const dormo::db::Cursor& row);
    // Adds a row of values (missing columns read as invalid variants, extra ones are left out).
    void AddRow(const QVariantList& values);
    // A row given cell by cell, the columns in order, each value as the data layer gives it (a
    // whole number as long long, a real as double, every null as a null text); EndRow closes it.
    void AddText(const QChar* characters, qsizetype size);
    void AddInteger(qlonglong value);
    void AddReal(double value);
    void AddNull();
    void AddValue(const QVariant& value);
    void EndRow();
    // Turns the order of the rows around (a page read backwards, nearest row first).
    void Reverse();

    int RowCount() const { return m_rowCount; }
    int ColumnCount() const { return m_columns; }
    const QStringList& ColumnNames() const { return m_columnNames; }
    // The value of a cell; an invalid variant outside the page.
    QVariant Value(int row, int column) const;
    // The value of a cell holding an int, unsigned int or long long, read without a variant
    // made; nothing for any other cell (null, text, another type, outside the page).
    std::optional<qlonglong> Integer(int row, int column) const;

private:
    enum class Kind : std::uint8_t
    {
        Invalid,
        NullText, // a null of a text column, as the data layer gives every null
        Text,
        Int,
        UInt,
        LongLong,
        ULongLong,
        Double,
        Bool,
        Other, // kept whole in m_others
    };
    void add(const QVariant& value);
    void addText(const QString& text);
    void addText(const QChar* characters, qsizetype size);
    // Room for at least this many more characters.
    void reserveText(qsizetype characters);

    QStringList m_columnNames;
    int m_columns = 0;
    int m_expectedRows = 0;
    int m_rowCount = 0;
    std::vector<Kind> m_kinds;          // row by row, a kind per cell
    std::vector<std::uint64_t> m_cells; // beside each kind: the number, or where the text lies
    // The characters of every text of the page: the first m_textSize of the buffer; the rest is
    // room for texts to come, so that a text added is one copy of its characters.
    QString m_text;
    qsizetype m_textSize = 0;
    std::vector<QVariant> m_others;
};

// The rows held, page by page: rows come as whole pages at either end and go a number at a time
// from either end; a page whose rows have all gone is freed.
class GridRows
{
public:
    int Size() const { return int(m_rows.size()); }
    bool Empty() const { return m_rows.empty(); }
    void Clear();
    // Replaces the rows by the page's.
    void Assign(GridPage page);
    void Append(GridPage page);
    void Prepend(GridPage page);
    void DropFirst(int count);
    void DropLast(int count);
    // Puts the first row of the page in place of a row held (a row read again); the old row's
    // page is freed when none of its rows is held any more.
    void Replace(int row, GridPage page);
    // The value of a cell of a row held; an invalid variant outside the rows.
    QVariant Value(int row, int column) const;
    // GridPage::Integer of a cell of a row held.
    std::optional<qlonglong> Integer(int row, int column) const;
    // The pages some of whose rows are held.
    int PagesHeld() const { return int(m_pages.size()); }

private:
    struct Held
    {
        explicit Held(GridPage p) : page(std::move(p)) {}
        GridPage page;
        int rows = 0; // rows of it still held
    };
    struct Row
    {
        Held* held;
        int row;
    };
    Held* hold(GridPage page);
    void release(std::deque<Row>::iterator from, std::deque<Row>::iterator to);

    std::vector<std::unique_ptr<Held>> m_pages;
    // A deque: pages come and rows go at both ends without moving the rows held between them.
    std::deque<Row> m_rows;
};

} // namespace dormo::grid
