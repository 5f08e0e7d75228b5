// The rows a list grid holds: every cell reads back as the variant stored, rows read backwards
// come in order, and rows coming and going at both ends keep the list's order and free the pages
// no row of which is held any more.
#include <deque>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <gtest/gtest.h>

#include "platform/db/Cursor.h"
#include "platform/grid/GridRows.h"
#include "support/QtPrinters.h"

namespace {

using dormo::grid::GridPage;
using dormo::grid::GridRows;

void ExpectSameVariant(const QVariant& read, const QVariant& stored, const std::string& what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(read.isValid(), stored.isValid());
    EXPECT_EQ(read.typeId(), stored.typeId());
    EXPECT_EQ(read.isNull(), stored.isNull());
    EXPECT_EQ(read, stored);
    if (stored.typeId() == QMetaType::QString) {
        EXPECT_EQ(read.toString().isNull(), stored.toString().isNull());
    }
}

QStringList Columns(int n)
{
    QStringList names;
    for (int i = 0; i < n; ++i)
        names.append(QStringLiteral("C%1").arg(i));
    return names;
}

TEST(GridPageTest, EveryCellReadsBackAsTheVariantStored)
{
    const struct
    {
        const char* what;
        QVariant value;
    } cases[] = {
        {"invalid", QVariant()},
        {"null text", QVariant(QMetaType::fromType<QString>())},
        {"empty text", QVariant(QStringLiteral(""))},
        {"null string in a variant", QVariant(QString())},
        {"text", QVariant(QStringLiteral("Zażółć gęślą jaźń"))},
        {"long text", QVariant(QString(5000, u'x'))},
        {"int", QVariant(-42)},
        {"uint", QVariant(4000000000U)},
        {"long long", QVariant(qlonglong(-9000000000000LL))},
        {"unsigned long long", QVariant(qulonglong(18000000000000000000ULL))},
        {"double", QVariant(1234.25)},
        {"negative zero", QVariant(-0.0)},
        {"true", QVariant(true)},
        {"false", QVariant(false)},
        {"date", QVariant(QDate(2026, 3, 31))},
        {"moment", QVariant(QDateTime(QDate(2026, 3, 31), QTime(23, 59, 58)))},
        {"bytes", QVariant(QByteArray("\x00\x01", 2))},
        {"null number", QVariant(QMetaType::fromType<double>())},
        {"null date", QVariant(QMetaType::fromType<QDate>())},
    };
    // Each value in every column of three rows, each row shifted by one, so that texts of all
    // lengths follow each other in the page's text buffer past the room the first row reserved:
    // rows added as lists of values and rows read from a cursor.
    const int n = int(std::size(cases));
    dormo::db::RowSet set;
    set.columns = Columns(n);
    GridPage page(Columns(n), 2);
    for (int row = 0; row < 3; ++row) {
        QVariantList values;
        for (int column = 0; column < n; ++column)
            values.append(cases[(column + row) % n].value);
        page.AddRow(values);
        set.AddRow(values);
    }
    dormo::db::RowSetCursor cursor(std::move(set));
    GridPage fromCursor(Columns(n), 2);
    for (; !cursor.AtEnd(); cursor.Next())
        fromCursor.AddRow(cursor);
    for (const GridPage* read : {&page, &fromCursor}) {
        SCOPED_TRACE(read == &page ? "added as values" : "read from a cursor");
        ASSERT_EQ(read->RowCount(), 3);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < n; ++column) {
                const QVariant& stored = cases[(column + row) % n].value;
                const std::string what = std::string(cases[(column + row) % n].what) + " in row " + std::to_string(row);
                ExpectSameVariant(read->Value(row, column), stored, what);
                // Only an int, unsigned int or long long reads as an integer.
                const int type = stored.typeId();
                const bool integer = type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong;
                EXPECT_EQ(read->Integer(row, column), integer ? std::optional<qlonglong>(stored.toLongLong())
                                                              : std::optional<qlonglong>())
                    << what;
            }
        EXPECT_FALSE(read->Value(3, 0).isValid());
        EXPECT_FALSE(read->Value(0, n).isValid());
        EXPECT_FALSE(read->Value(-1, 0).isValid());
        EXPECT_FALSE(read->Integer(-1, 6).has_value());
    }
    // A page whose texts have no characters at all still reads them back empty, not null.
    GridPage empty(Columns(1), 2);
    empty.AddRow(QVariantList{QStringLiteral("")});
    ExpectSameVariant(empty.Value(0, 0), QVariant(QStringLiteral("")), "the only text, empty");
}

// A page of rows numbered from first on, with the number in the first column and as text in the
// second.
GridPage Numbered(int first, int count)
{
    GridPage page(Columns(2), count);
    for (int i = first; i < first + count; ++i)
        page.AddRow(QVariantList{i, QStringLiteral("R%1").arg(i)});
    return page;
}

std::vector<int> Held(const GridRows& rows)
{
    std::vector<int> numbers;
    for (int r = 0; r < rows.Size(); ++r) {
        const QVariant number = rows.Value(r, 0);
        EXPECT_EQ(rows.Value(r, 1).toString(), QStringLiteral("R%1").arg(number.toInt()));
        numbers.push_back(number.toInt());
    }
    return numbers;
}

TEST(GridPageTest, ReversingTurnsTheRowsAroundWithTheirTexts)
{
    for (const int count : {0, 1, 2, 5}) {
        SCOPED_TRACE(count);
        GridPage page = Numbered(0, count);
        page.Reverse();
        GridRows rows;
        rows.Assign(std::move(page));
        std::vector<int> expected;
        for (int i = count - 1; i >= 0; --i)
            expected.push_back(i);
        EXPECT_EQ(Held(rows), expected);
    }
}

TEST(GridRowsTest, RowsComeAndGoAtBothEndsInOrderAndEmptiedPagesAreFreed)
{
    GridRows rows;
    std::deque<int> expected;
    const auto check = [&](int pages) {
        EXPECT_EQ(Held(rows), std::vector<int>(expected.begin(), expected.end()));
        EXPECT_EQ(rows.PagesHeld(), pages);
    };
    rows.Assign(Numbered(100, 10)); // 100..109
    expected = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109};
    check(1);
    rows.Append(Numbered(110, 10));
    for (int i = 110; i < 120; ++i)
        expected.push_back(i);
    check(2);
    rows.Prepend(Numbered(90, 10));
    for (int i = 99; i >= 90; --i)
        expected.push_front(i);
    check(3);
    // Part of the first page goes: it stays while one of its rows is held.
    rows.DropFirst(9);
    expected.erase(expected.begin(), expected.begin() + 9);
    check(3);
    // Its last row and the whole middle page go.
    rows.DropFirst(11);
    expected.erase(expected.begin(), expected.begin() + 11);
    check(1);
    rows.Append(Numbered(120, 5));
    for (int i = 120; i < 125; ++i)
        expected.push_back(i);
    rows.DropLast(7);
    expected.erase(expected.end() - 7, expected.end());
    check(1);
    rows.Append(GridPage(Columns(2), 10)); // an empty page adds nothing
    check(1);
    rows.DropLast(100);
    expected.clear();
    check(0);
    EXPECT_FALSE(rows.Value(0, 0).isValid());
    rows.Assign(Numbered(1, 3));
    expected = {1, 2, 3};
    check(1);
}

} // namespace
