#include "platform/grid/GridRows.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <QVarLengthArray>

#include "platform/db/Cursor.h"

namespace dormo::grid {

namespace {

template <class T>
std::uint64_t Bits(const QVariant& value)
{
    static_assert(sizeof(T) <= sizeof(std::uint64_t));
    std::uint64_t bits = 0;
    std::memcpy(&bits, value.constData(), sizeof(T));
    return bits;
}

template <class T>
T FromBits(std::uint64_t bits)
{
    T value;
    std::memcpy(&value, &bits, sizeof(T));
    return value;
}

} // namespace

GridPage::GridPage(QStringList columnNames, int expectedRows)
    : m_columnNames(std::move(columnNames))
    , m_columns(int(m_columnNames.size()))
    , m_expectedRows(std::max(0, expectedRows))
{
    const size_t cells = size_t(m_columns) * size_t(m_expectedRows);
    m_kinds.reserve(cells);
    m_cells.reserve(cells);
}

void GridPage::reserveText(qsizetype characters)
{
    // Grown without its new room filled: only what is copied in is ever read.
    if (m_text.size() - m_textSize < characters)
        m_text.resize(std::max(m_textSize + characters, 2 * m_text.size()));
}

void GridPage::addText(const QString& text)
{
    addText(text.constData(), text.size());
}

void GridPage::addText(const QChar* characters, qsizetype n)
{
    const std::uint64_t offset = std::uint64_t(m_textSize);
    if (m_text.size() - m_textSize < n)
        reserveText(n);
    if (n > 0)
        std::memcpy(m_text.data() + m_textSize, characters, size_t(n) * sizeof(QChar));
    m_textSize += n;
    m_kinds.push_back(Kind::Text);
    m_cells.push_back(offset << 32 | std::uint64_t(std::uint32_t(n)));
}

void GridPage::add(const QVariant& value)
{
    // One push of the kind and one of the bits for every cell; a text pushes its own.
    Kind kind = Kind::Other;
    std::uint64_t bits = 0;
    const int type = value.typeId();
    if (type == QMetaType::QString) {
        // A text that is not null is never in a null variant (a null one holds a null text): the
        // variant's null-ness is asked only of a null text.
        const QString& text = *static_cast<const QString*>(value.constData());
        if (!text.isNull() && text.size() <= 0xffffffffLL && m_textSize + text.size() <= 0xffffffffLL)
            return addText(text);
    }
    if (type == QMetaType::UnknownType) {
        kind = Kind::Invalid;
    } else if (value.isNull()) {
        if (type == QMetaType::QString)
            kind = Kind::NullText;
    } else {
        switch (type) {
        case QMetaType::QString:
            // A null text in a variant that is not null, or a text past what one cell can point
            // at, is kept whole (every other text was taken above).
            break;
        case QMetaType::Int: kind = Kind::Int, bits = Bits<int>(value); break;
        case QMetaType::UInt: kind = Kind::UInt, bits = Bits<uint>(value); break;
        case QMetaType::LongLong: kind = Kind::LongLong, bits = Bits<qlonglong>(value); break;
        case QMetaType::ULongLong: kind = Kind::ULongLong, bits = Bits<qulonglong>(value); break;
        case QMetaType::Double: kind = Kind::Double, bits = Bits<double>(value); break;
        case QMetaType::Bool: kind = Kind::Bool, bits = Bits<bool>(value); break;
        default: break;
        }
    }
    if (kind == Kind::Other) {
        bits = std::uint64_t(m_others.size());
        m_others.push_back(value);
    }
    m_kinds.push_back(kind);
    m_cells.push_back(bits);
}

void GridPage::AddRow(const dormo::db::Cursor& row)
{
    // The row comes from the cursor at once, not value by value.
    QVarLengthArray<QVariant, 32> values(std::max(m_columns, row.ColumnCount()));
    row.ReadRow(values.data());
    for (int i = 0; i < m_columns; ++i)
        add(values[i]);
    EndRow();
}

void GridPage::AddText(const QChar* characters, qsizetype size)
{
    if (size <= 0xffffffffLL && m_textSize + size <= 0xffffffffLL)
        return addText(characters, size);
    add(QString(characters, size));
}

void GridPage::AddInteger(qlonglong value)
{
    m_kinds.push_back(Kind::LongLong);
    m_cells.push_back(std::uint64_t(value));
}

void GridPage::AddReal(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof value);
    m_kinds.push_back(Kind::Double);
    m_cells.push_back(bits);
}

void GridPage::AddNull()
{
    m_kinds.push_back(Kind::NullText);
    m_cells.push_back(0);
}

void GridPage::AddValue(const QVariant& value)
{
    add(value);
}

void GridPage::EndRow()
{
    if (++m_rowCount == 1 && m_expectedRows > 1)
        // The first row's texts tell how much room the page's texts will take.
        reserveText(m_textSize * (m_expectedRows - 1) + m_textSize / 2);
}

void GridPage::AddRow(const QVariantList& values)
{
    for (int i = 0; i < m_columns; ++i)
        add(values.value(i));
    ++m_rowCount;
}

void GridPage::Reverse()
{
    const size_t width = size_t(m_columns);
    for (size_t a = 0, b = size_t(m_rowCount); a + 1 < b; ++a, --b) {
        std::swap_ranges(m_kinds.begin() + a * width, m_kinds.begin() + (a + 1) * width, m_kinds.begin() + (b - 1) * width);
        std::swap_ranges(m_cells.begin() + a * width, m_cells.begin() + (a + 1) * width, m_cells.begin() + (b - 1) * width);
    }
}

QVariant GridPage::Value(int row, int column) const
{
    if (row < 0 || row >= m_rowCount || column < 0 || column >= m_columns)
        return {};
    const size_t cell = size_t(row) * size_t(m_columns) + size_t(column);
    const std::uint64_t bits = m_cells[cell];
    switch (m_kinds[cell]) {
    case Kind::Invalid: return {};
    case Kind::NullText: return QVariant(QMetaType::fromType<QString>());
    case Kind::Text: return QString(m_text.constData() + (bits >> 32), qsizetype(bits & 0xffffffffU));
    case Kind::Int: return FromBits<int>(bits);
    case Kind::UInt: return FromBits<uint>(bits);
    case Kind::LongLong: return FromBits<qlonglong>(bits);
    case Kind::ULongLong: return FromBits<qulonglong>(bits);
    case Kind::Double: return FromBits<double>(bits);
    case Kind::Bool: return FromBits<bool>(bits);
    case Kind::Other: return m_others[size_t(bits)];
    }
    return {};
}

std::optional<qlonglong> GridPage::Integer(int row, int column) const
{
    if (row < 0 || row >= m_rowCount || column < 0 || column >= m_columns)
        return std::nullopt;
    const size_t cell = size_t(row) * size_t(m_columns) + size_t(column);
    const std::uint64_t bits = m_cells[cell];
    switch (m_kinds[cell]) {
    case Kind::Int: return FromBits<int>(bits);
    case Kind::UInt: return FromBits<uint>(bits);
    case Kind::LongLong: return FromBits<qlonglong>(bits);
    default: return std::nullopt;
    }
}

// ---- the rows held ---------------------------------------------------------------------------

void GridRows::Clear()
{
    m_rows.clear();
    m_pages.clear();
}

GridRows::Held* GridRows::hold(GridPage page)
{
    auto held = std::make_unique<Held>(std::move(page));
    held->rows = held->page.RowCount();
    m_pages.push_back(std::move(held));
    return m_pages.back().get();
}

void GridRows::Assign(GridPage page)
{
    Clear();
    Append(std::move(page));
}

void GridRows::Append(GridPage page)
{
    const int n = page.RowCount();
    if (n == 0)
        return;
    Held* held = hold(std::move(page));
    for (int r = 0; r < n; ++r)
        m_rows.push_back({held, r});
}

void GridRows::Prepend(GridPage page)
{
    const int n = page.RowCount();
    if (n == 0)
        return;
    Held* held = hold(std::move(page));
    for (int r = n - 1; r >= 0; --r)
        m_rows.push_front({held, r});
}

void GridRows::release(std::deque<Row>::iterator from, std::deque<Row>::iterator to)
{
    bool emptied = false;
    for (auto it = from; it != to; ++it)
        emptied = --it->held->rows == 0 || emptied;
    m_rows.erase(from, to);
    if (emptied)
        std::erase_if(m_pages, [](const std::unique_ptr<Held>& held) { return held->rows == 0; });
}

void GridRows::DropFirst(int count)
{
    count = std::clamp(count, 0, Size());
    release(m_rows.begin(), m_rows.begin() + count);
}

void GridRows::DropLast(int count)
{
    count = std::clamp(count, 0, Size());
    release(m_rows.end() - count, m_rows.end());
}

void GridRows::Replace(int row, GridPage page)
{
    if (row < 0 || row >= Size() || page.RowCount() == 0)
        return;
    Held* held = hold(std::move(page));
    held->rows = 1;
    Row& r = m_rows[size_t(row)];
    Held* old = r.held;
    r = {held, 0};
    if (--old->rows == 0)
        std::erase_if(m_pages, [old](const std::unique_ptr<Held>& h) { return h.get() == old; });
}

QVariant GridRows::Value(int row, int column) const
{
    if (row < 0 || row >= Size())
        return {};
    const Row& r = m_rows[size_t(row)];
    return r.held->page.Value(r.row, column);
}

std::optional<qlonglong> GridRows::Integer(int row, int column) const
{
    if (row < 0 || row >= Size())
        return std::nullopt;
    const Row& r = m_rows[size_t(row)];
    return r.held->page.Integer(r.row, column);
}

} // namespace dormo::grid
