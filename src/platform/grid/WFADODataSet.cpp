#include "platform/grid/WFADODataSet.h"

#include <algorithm>
#include <limits>

#include "platform/db/ADOConnection.h"
#include "platform/db/TextMatch.h"
#include "platform/grid/FirstPageReader.h"
#include "platform/vcl/Exception.h"

using dormo::db::RowSet;

namespace {

QString Unqualified(QString column)
{
    column = column.trimmed();
    const qsizetype dot = column.lastIndexOf(u'.');
    return dot >= 0 ? column.mid(dot + 1) : column;
}

QString Param(int i) { return QStringLiteral("WFKey%1").arg(i); }

const QString SearchParam = QStringLiteral("WFSearch");

} // namespace

TWFADODataSet::TWFADODataSet(QObject* owner)
    : QObject(owner)
{
}

void TWFADODataSet::RemoveParams(const QString& prefix)
{
    for (auto it = m_params.begin(); it != m_params.end();) {
        if (it.key().startsWith(prefix, Qt::CaseInsensitive))
            it = m_params.erase(it);
        else
            ++it;
    }
}

void TWFADODataSet::SetSearch(const QString& text, const QStringList& columns)
{
    m_searchText = text;
    m_searchColumns = columns;
}

QString TWFADODataSet::KeyColumn() const
{
    const QString key = Unqualified(SqlMainID);
    return key.isEmpty() ? QStringLiteral("ID") : key;
}

QList<TWFADODataSet::SortKey> TWFADODataSet::SortKeys() const
{
    QList<SortKey> keys;
    const QString key = KeyColumn();
    if (!m_userSort.column.isEmpty()) {
        keys.append(m_userSort);
    } else {
        for (const QString& part : SqlOrder.split(u',', Qt::SkipEmptyParts)) {
            QStringList words = part.simplified().split(u' ');
            if (words.isEmpty() || words.first().isEmpty())
                continue;
            SortKey sortKey;
            if (words.size() > 1) {
                const QString last = words.last().toLower();
                if (last == u"desc" || last == u"asc") {
                    sortKey.descending = last == u"desc";
                    words.removeLast();
                }
            }
            sortKey.column = Unqualified(words.join(u' '));
            keys.append(sortKey);
        }
    }
    bool hasKey = false;
    for (const SortKey& k : keys)
        hasKey = hasKey || k.column.compare(key, Qt::CaseInsensitive) == 0;
    if (!hasKey)
        // The key follows the first column's direction, so one row-value comparison can continue
        // the order.
        keys.append({key, !keys.isEmpty() && keys.first().descending});
    return keys;
}

void TWFADODataSet::SetUserSort(const QString& column, bool descending)
{
    m_userSort = {Unqualified(column), descending};
}

QString TWFADODataSet::SelectSql() const
{
    QString sql = SqlSource.trimmed();
    for (const QString& join : {SqlMainJoin, SqlJoin})
        if (!join.trimmed().isEmpty())
            sql += u' ' + join.trimmed();
    return sql + WhereSql();
}

QString TWFADODataSet::WhereSql() const
{
    QStringList conditions;
    for (const QString& filter : {SqlMainFilter, SqlFilter})
        if (!filter.trimmed().isEmpty())
            conditions.append(u'(' + filter.trimmed() + u')');
    for (const QString& condition : m_conditions)
        conditions.append(u'(' + condition + u')');
    if (conditions.isEmpty())
        return {};
    return QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
}

void TWFADODataSet::SetCondition(const QString& name, const QString& condition)
{
    m_conditions.insert(name, condition.trimmed());
}

void TWFADODataSet::RemoveCondition(const QString& name)
{
    m_conditions.remove(name);
}

dormo::db::Recordset TWFADODataSet::query(const QString& sql, const QVariantMap& params)
{
    ++m_statementsRun;
    return m_connection->Query(sql, params);
}

QString TWFADODataSet::wrapped() const
{
    QString sql = QStringLiteral("select * from (") + SelectSql() + QStringLiteral(") q");
    return sql;
}

namespace {

// The order of the sort keys; nullsPlaced: where nulls go is written out (first going up, last
// going down, on every engine), else the engine's own placement serves, for a page whose
// condition already leaves out every null sort value.
QString OrderBy(const QList<TWFADODataSet::SortKey>& keys, bool nullsPlaced)
{
    QStringList parts;
    for (const TWFADODataSet::SortKey& k : keys) {
        QString direction = k.descending ? QStringLiteral(" desc") : QStringLiteral(" asc");
        if (nullsPlaced)
            direction += k.descending ? QStringLiteral(" nulls last") : QStringLiteral(" nulls first");
        parts.append(QStringLiteral("q.") + k.column + direction);
    }
    return QStringLiteral(" order by ") + parts.join(QStringLiteral(", "));
}

// Whether the keyset condition after this start row is one row-value comparison going up: it is
// never true for a null sort value, so the rows it leaves are ordered alike wherever an engine
// puts nulls. The order then needs no null placement, and an engine whose indexes keep nulls last
// going up (PostgreSQL) continues along the index instead of sorting every row of the list.
bool RowValueGoingUp(const QList<TWFADODataSet::SortKey>& keys, const QVariantList& start)
{
    for (int i = 0; i < keys.size(); ++i)
        if (keys[i].descending || start.value(i).isNull())
            return false;
    return !keys.isEmpty();
}

} // namespace

QString TWFADODataSet::orderBy(const QList<SortKey>& keys) const { return OrderBy(keys, true); }

QString TWFADODataSet::keysetCondition(const QList<SortKey>& keys, const QVariantList& start, bool inclusive,
                                       QVariantMap& params) const
{
    const QStringList alternatives = keysetAlternatives(keys, start, inclusive, params);
    return alternatives.size() == 1 ? alternatives.first()
                                    : u'(' + alternatives.join(QStringLiteral(" or ")) + u')';
}

QStringList TWFADODataSet::keysetAlternatives(const QList<SortKey>& keys, const QVariantList& start, bool inclusive,
                                              QVariantMap& params) const
{
    bool sameDirection = true;
    bool anyNull = false;
    for (int i = 0; i < keys.size(); ++i) {
        sameDirection = sameDirection && keys[i].descending == keys.first().descending;
        anyNull = anyNull || start.value(i).isNull();
    }
    for (int i = 0; i < keys.size(); ++i)
        params.insert(Param(i), start.value(i));

    const bool descending = keys.first().descending;
    // Going down, nulls come last and a row value against them is never true: only one column
    // before the key (which is never null) can then be covered by adding its nulls.
    if (sameDirection && !anyNull && (!descending || keys.size() == 2)) {
        // One row-value comparison: both engines continue along an index on the sort columns.
        QStringList columns, values;
        for (int i = 0; i < keys.size(); ++i) {
            columns.append(QStringLiteral("q.") + keys[i].column);
            values.append(u':' + Param(i));
        }
        QString op = descending ? QStringLiteral("<") : QStringLiteral(">");
        if (inclusive)
            op += u'=';
        const QString rowValue =
            u'(' + columns.join(u',') + QStringLiteral(") ") + op + QStringLiteral(" (") + values.join(u',') + u')';
        if (!descending)
            return {rowValue};
        // The rows whose first column is null follow going down; the row value is never true for
        // them, so the two conditions never hold for the same row.
        return {rowValue, columns.first() + QStringLiteral(" is null")};
    }

    // Column by column, minding nulls (first going up, last going down).
    QString condition = inclusive ? QStringLiteral("1=1") : QStringLiteral("1=0");
    for (int i = int(keys.size()) - 1; i >= 0; --i) {
        const QString c = QStringLiteral("q.") + keys[i].column;
        const QString p = u':' + Param(i);
        const bool isNull = start.value(i).isNull();
        QString after;
        if (!keys[i].descending)
            after = isNull ? QString(c + QStringLiteral(" is not null")) : QString(c + QStringLiteral(" > ") + p);
        else
            after = isNull ? QStringLiteral("1=0")
                           : QString(u'(' + c + QStringLiteral(" < ") + p + QStringLiteral(" or ") + c +
                                     QStringLiteral(" is null)"));
        const QString equal = isNull ? QString(c + QStringLiteral(" is null")) : QString(c + QStringLiteral(" = ") + p);
        condition = u'(' + after + QStringLiteral(" or (") + equal + QStringLiteral(" and ") + condition + QStringLiteral("))");
    }
    return {condition};
}

QStringList TWFADODataSet::keysetRanges(const QList<SortKey>& keys, const QVariantList& start,
                                        QVariantMap& params) const
{
    for (int i = 0; i < keys.size(); ++i)
        params.insert(Param(i), start.value(i));
    // After the start row: past it in a column, all the columns before that equal to its. Going
    // up nulls come first, so a row is past a null by any value and past a value by a greater
    // one; going down nulls come last, so nothing is past a null and a lower value or a null is
    // past a value.
    QStringList ranges;
    QString equal;
    for (int i = 0; i < keys.size(); ++i) {
        const QString c = QStringLiteral("q.") + keys[i].column;
        const QString p = u':' + Param(i);
        const bool isNull = start.value(i).isNull();
        QStringList past;
        if (!keys[i].descending)
            past.append(isNull ? QString(c + QStringLiteral(" is not null")) : QString(c + QStringLiteral(" > ") + p));
        else if (!isNull)
            past << c + QStringLiteral(" < ") + p << c + QStringLiteral(" is null");
        for (const QString& condition : past)
            ranges.append(equal + condition);
        equal += (isNull ? QString(c + QStringLiteral(" is null")) : QString(c + QStringLiteral(" = ") + p)) +
                 QStringLiteral(" and ");
    }
    return ranges;
}

namespace {

RowSet ReadRows(const dormo::db::Recordset& rows, int limit)
{
    RowSet result;
    if (!rows)
        return result;
    result.columns = rows->ColumnNames();
    const int n = rows->ColumnCount();
    if (limit > 0)
        result.rows.reserve(size_t(limit));
    while (!rows->AtEnd() && (limit < 0 || int(result.rows.size()) < limit)) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.append(rows->Value(i));
        result.AddRow(std::move(row));
        // The engine is not asked for a row past the page.
        if (limit >= 0 && int(result.rows.size()) >= limit)
            break;
        rows->Next();
    }
    return result;
}

} // namespace

static QString SearchCondition(const QStringList& columns)
{
    QStringList parts;
    for (const QString& c : columns)
        parts.append(dormo::db::FoldedLike(QStringLiteral("q.") + c, u':' + SearchParam));
    return u'(' + parts.join(QStringLiteral(" or ")) + u')';
}

void TWFADODataSet::addSearch(QStringList& conditions, QVariantMap& params) const
{
    if (m_searchText.isEmpty() || m_searchColumns.isEmpty())
        return;
    conditions.append(SearchCondition(m_searchColumns));
    params.insert(SearchParam, dormo::db::FoldedLikePattern(m_searchText, dormo::db::TextMatch::Contains));
}

QString TWFADODataSet::ViewSql(QVariantMap& params) const
{
    QStringList conditions;
    addSearch(conditions, params);
    QString sql = wrapped();
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    return sql;
}

QString TWFADODataSet::PageSql(const QVariantList* start, bool inclusive, int limit, bool backward,
                               QVariantMap& params) const
{
    QStringList conditions;
    addSearch(conditions, params);
    // The first page's text depends on the list's parts alone: the text of parts met lately serves.
    std::optional<TextParts> parts;
    if (!start) {
        parts = textParts(backward ? 1 : 0, limit);
        for (qsizetype i = 0; i < m_firstPages.size(); ++i) {
            if (m_firstPages[i].parts == *parts) {
                if (i > 0)
                    m_firstPages.move(i, 0);
                return m_firstPages.first().sql;
            }
        }
    }
    // Backward is the same keyset read in the opposite order (nulls move to the other end with
    // the direction), so it walks the same index from the other side.
    const QList<SortKey> keys = backward ? reversedSortKeys() : SortKeys();
    if (start)
        conditions.append(keysetCondition(keys, *start, inclusive, params));
    QString sql = wrapped();
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    const bool nullsPlaced = !(start && RowValueGoingUp(keys, *start));
    sql += OrderBy(keys, nullsPlaced) + QStringLiteral(" limit ") + QString::number(limit);
    if (parts) {
        constexpr qsizetype kFirstPagesKept = 4;
        if (m_firstPages.size() >= kFirstPagesKept)
            m_firstPages.removeLast();
        m_firstPages.prepend({std::move(*parts), sql});
    }
    return sql;
}

dormo::grid::GridPage TWFADODataSet::readPage(const QString& sql, const QVariantMap& params, int limit)
{
    ++m_statementsRun;
    // A page read elsewhere by this very statement is not read again; an offer of another read is
    // dropped.
    std::optional<OfferedPage> offered;
    offered.swap(m_offered);
    dormo::grid::GridPage page =
        offered && offered->sql == sql && offered->params == params && offered->limit == limit
            ? std::move(offered->page)
            : dormo::grid::ReadPage(*m_connection, sql, params, limit);
    m_rowsFetched += page.RowCount();
    return page;
}

void TWFADODataSet::OfferPage(const QString& sql, const QVariantMap& params, int limit, dormo::grid::GridPage page)
{
    m_offered = OfferedPage{sql, params, limit, std::move(page)};
}

dormo::grid::GridPage TWFADODataSet::FetchPage(const QVariantList* start, bool inclusive, int limit, bool backward)
{
    if (!m_connection)
        throw EDatabaseError(QStringLiteral("Missing Connection or ConnectionString"));
    QVariantMap params = m_params;
    const QString sql = PageSql(start, inclusive, limit, backward, params);
    dormo::grid::GridPage page = readPage(sql, params, limit);
    if (backward)
        page.Reverse();
    return page;
}

namespace {

QString SortColumnList(const QList<TWFADODataSet::SortKey>& keys)
{
    QStringList columns;
    for (const auto& k : keys)
        columns.append(QStringLiteral("q.") + k.column);
    return columns.join(QStringLiteral(", "));
}

} // namespace

dormo::grid::GridPage TWFADODataSet::FetchRowOfKey(const QVariant& key)
{
    if (!m_connection)
        throw EDatabaseError(QStringLiteral("Missing Connection or ConnectionString"));
    QVariantMap params = m_params;
    params.insert(QStringLiteral("WFRefreshKey"), key);
    const QString sql = wrapped() + QStringLiteral(" where q.") + KeyColumn() + QStringLiteral(" = :WFRefreshKey limit 1");
    return readPage(sql, params, 1);
}

QVariantList TWFADODataSet::SortValuesOfKey(const QVariant& key)
{
    if (!m_connection)
        return {};
    const QList<SortKey> keys = SortKeys();
    QVariantMap params = m_params;
    params.insert(QStringLiteral("WFLocateKey"), key);
    const QString sql = QStringLiteral("select ") + SortColumnList(keys) + QStringLiteral(" from (") + SelectSql() +
                        QStringLiteral(") q where q.") + KeyColumn() + QStringLiteral(" = :WFLocateKey limit 1");
    RowSet rows = ReadRows(query(sql, params), 1);
    return rows.rows.empty() ? QVariantList() : rows.rows.front();
}

QString TWFADODataSet::atOrAfterText(const SortKey& first, const QString& text, QVariantMap& params) const
{
    params.insert(QStringLiteral("WFLocateText"), text);
    const QString c = QStringLiteral("q.") + first.column;
    if (!first.descending)
        return c + QStringLiteral(" >= :WFLocateText");
    // Going down, the rows that begin with the text come before the text itself.
    params.insert(QStringLiteral("WFLocatePrefix"), dormo::db::FoldedLikePattern(text, dormo::db::TextMatch::BeginsWith));
    return QStringLiteral("(") + c + QStringLiteral(" <= :WFLocateText or ") +
           dormo::db::FoldedLike(c, QStringLiteral(":WFLocatePrefix")) + u')';
}

QVariantList TWFADODataSet::SortValuesAtOrAfter(const QString& text)
{
    if (!m_connection)
        return {};
    const QList<SortKey> keys = SortKeys();
    QVariantMap params = m_params;
    const QString condition = atOrAfterText(keys.first(), text, params);
    const QString sql = QStringLiteral("select ") + SortColumnList(keys) + QStringLiteral(" from (") + SelectSql() +
                        QStringLiteral(") q where ") + condition + orderBy(keys) + QStringLiteral(" limit 1");
    RowSet rows = ReadRows(query(sql, params), 1);
    return rows.rows.empty() ? QVariantList() : rows.rows.front();
}

bool TWFADODataSet::JumpsToTextInOneStatement() const
{
    if (!m_searchText.isEmpty())
        return false;
    const QList<SortKey> keys = SortKeys();
    const auto isKey = [this](const SortKey& k) { return k.column.compare(KeyColumn(), Qt::CaseInsensitive) == 0; };
    // The rows at or after the text going up are then the rows from the row found on: a text is
    // never at or after a null, and the key is never null, so the page needs no nulls placed.
    return !keys.first().descending && (keys.size() == 1 || (keys.size() == 2 && isKey(keys[1]) && !keys[1].descending));
}

bool TWFADODataSet::TextParts::operator==(const TextParts& other) const
{
    return source == other.source && mainJoin == other.mainJoin && join == other.join &&
           mainFilter == other.mainFilter && filter == other.filter && order == other.order &&
           mainId == other.mainId && searchText == other.searchText && searchColumns == other.searchColumns &&
           conditions == other.conditions && userSort.column == other.userSort.column &&
           userSort.descending == other.userSort.descending && indexesKeepNullsFirst == other.indexesKeepNullsFirst &&
           reach == other.reach && limit == other.limit;
}

TWFADODataSet::TextParts TWFADODataSet::textParts(int reach, int limit) const
{
    return {SqlSource,
            SqlMainJoin,
            SqlJoin,
            SqlMainFilter,
            SqlFilter,
            SqlOrder,
            SqlMainID,
            m_searchText,
            m_searchColumns,
            m_conditions,
            m_userSort,
            m_connection && m_connection->dialect().IndexesKeepNullsFirst(),
            reach,
            limit};
}

TWFADODataSet::TextJump TWFADODataSet::JumpToText(const QString& text, const QVariant& heldLast, int reach, int limit)
{
    if (!m_connection)
        throw EDatabaseError(QStringLiteral("Missing Connection or ConnectionString"));
    const QList<SortKey> keys = SortKeys();
    QVariantMap params = m_params;
    const QString condition = atOrAfterText(keys.first(), text, params);
    params.insert(QStringLiteral("WFHeldLast"), heldLast);
    TextParts parts = textParts(reach, limit);
    if (m_jumpParts && *m_jumpParts == parts) {
        // The text made last; the values its test of the rows before binds are bound again.
        QStringList searchConditions;
        addSearch(searchConditions, params);
    } else {
        const QString c = QStringLiteral("q.") + keys.first().column;
        // The rows going up before the first at or after the text: those below it and the nulls.
        const QString before = rowsBeforeTestSql(
            {c + QStringLiteral(" < :WFLocateText"), c + QStringLiteral(" is null")}, reach, params);
        // What comes tells what was found: the page from it on when at least reach rows come
        // before it; the row alone when fewer do, or when the last row held is at or after the text
        // (then nothing before it is walked). A page of one row, the list's last, tells nothing
        // more.
        m_jumpSql = wrapped() + QStringLiteral(" where ") + condition + OrderBy(keys, false) +
                    QStringLiteral(" limit case when exists (select 1 from (") + SelectSql() +
                    QStringLiteral(") q where q.") + KeyColumn() + QStringLiteral(" = :WFHeldLast and ") + condition +
                    QStringLiteral(") then 1 when (") + before + QStringLiteral(") > 0 then ") +
                    QString::number(limit) + QStringLiteral(" else 1 end");
        m_jumpParts = std::move(parts);
    }
    const QString& sql = m_jumpSql;
    TextJump jump;
    jump.rows = readPage(sql, params, limit);
    if (jump.rows.RowCount() == 0)
        return jump;
    jump.values = SortValuesOf(jump.rows, 0);
    jump.key = jump.values.value(keys.size() - 1);
    jump.far = jump.rows.RowCount() > 1;
    return jump;
}

QVariantList TWFADODataSet::SortValuesOf(const dormo::grid::GridPage& page, int row) const
{
    QVariantList values;
    for (const SortKey& k : SortKeys()) {
        int column = -1;
        for (int i = 0; column < 0 && i < page.ColumnCount(); ++i)
            if (page.ColumnNames()[i].compare(k.column, Qt::CaseInsensitive) == 0)
                column = i;
        values.append(column < 0 ? QVariant() : page.Value(row, column));
    }
    return values;
}

dormo::grid::GridPage TWFADODataSet::FetchPageAt(int position, int limit)
{
    if (!m_connection)
        throw EDatabaseError(QStringLiteral("Missing Connection or ConnectionString"));
    QVariantMap params = m_params;
    const QString sql = PageSql(nullptr, true, limit, false, params) + QStringLiteral(" offset ") +
                        QString::number(std::max(0, position));
    return readPage(sql, params, limit);
}

int TWFADODataSet::countWhere(QStringList conditions, const QStringList& alternatives, QVariantMap& params, int atMost,
                              int skipped)
{
    if (!m_connection)
        return 0;
    const QString sql = countSql(std::move(conditions), alternatives, params, atMost, skipped);
    const dormo::db::Recordset rows = query(sql, params);
    return rows && !rows->AtEnd() && rows->ColumnCount() > 0 ? rows->Value(0).toInt() : 0;
}

QString TWFADODataSet::countSql(QStringList conditions, const QStringList& alternatives, QVariantMap& params,
                                int atMost, int skipped) const
{
    addSearch(conditions, params);
    // The rows are counted as a subquery of their own whose limit (atMost, or one no list
    // reaches) keeps the engine from merging it into the count: merged, SQLite keeps the list's
    // outer joins and looks up every counted row in their tables; kept apart, the joins the count
    // does not need are left out and the rows are counted along the sort index alone. The
    // alternatives are read one after the other (union all): a range alone is a range of the
    // index, where joined by "or" to another it would have every row of the list read; and once
    // the limit is reached, the alternatives after are not read at all. The rows skipped (offset)
    // are passed over as the engine walks the index, with nothing done for each.
    QStringList arms;
    for (const QString& alternative : alternatives.isEmpty() ? QStringList{QString()} : alternatives) {
        QStringList where = conditions;
        if (!alternative.isEmpty())
            where.append(alternative);
        QString arm = QStringLiteral("select 1 as ONE from (") + SelectSql() + QStringLiteral(") q");
        if (!where.isEmpty())
            arm += QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
        arms.append(arm);
    }
    return QStringLiteral("select count(*) from (") + arms.join(QStringLiteral(" union all ")) +
           QStringLiteral(" limit ") + QString::number(atMost >= 0 ? atMost : std::numeric_limits<int>::max()) +
           (skipped > 0 ? QStringLiteral(" offset ") + QString::number(skipped) : QString()) + QStringLiteral(") n");
}

int TWFADODataSet::CountRows()
{
    QVariantMap params = m_params;
    return countWhere({}, {}, params, -1);
}

QList<TWFADODataSet::SortKey> TWFADODataSet::reversedSortKeys() const
{
    QList<SortKey> keys = SortKeys();
    for (SortKey& k : keys)
        k.descending = !k.descending;
    return keys;
}

QStringList TWFADODataSet::rangesBefore(const QVariantList& start, QVariantMap& params) const
{
    // The rows before the start are the rows after it in the opposite order.
    return keysetRanges(reversedSortKeys(), start, params);
}

int TWFADODataSet::CountRowsBefore(const QVariantList& start, int atMost)
{
    QVariantMap params = m_params;
    const QStringList ranges = rangesBefore(start, params);
    // No range: nothing comes before it (a null first going up).
    return ranges.isEmpty() ? 0 : countWhere({}, ranges, params, atMost);
}

QString TWFADODataSet::rowsBeforeTestSql(const QStringList& ranges, int count, QVariantMap& params) const
{
    if (m_connection && m_connection->dialect().IndexesKeepNullsFirst()) {
        // The list's order is the index's own: the row count rows down from the first is reached
        // along the index with nothing done for the rows passed, and it alone is compared with
        // the ranges (whether it comes before the row they lead up to).
        const QList<SortKey> keys = SortKeys();
        QStringList conditions;
        addSearch(conditions, params);
        QString row = QStringLiteral("select ") + SortColumnList(keys) + QStringLiteral(" from (") + SelectSql() +
                      QStringLiteral(") q");
        if (!conditions.isEmpty())
            row += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
        row += orderBy(keys) + QStringLiteral(" limit 1 offset ") + QString::number(count - 1);
        return QStringLiteral("select count(*) from (") + row + QStringLiteral(") q where (") +
               ranges.join(QStringLiteral(") or (")) + u')';
    }
    // Elsewhere the rows before it are walked in their ranges of the index, up to the count-th:
    // there or not, none is counted.
    return countSql({}, ranges, params, 1, count - 1);
}

bool TWFADODataSet::HasRowsBefore(const QVariantList& start, int count)
{
    if (count <= 0)
        return true;
    if (!m_connection)
        return false;
    QVariantMap params = m_params;
    const QStringList ranges = rangesBefore(start, params);
    // No range: nothing comes before it (a null first going up).
    if (ranges.isEmpty())
        return false;
    const dormo::db::Recordset rows = query(rowsBeforeTestSql(ranges, count, params), params);
    return rows && !rows->AtEnd() && rows->ColumnCount() > 0 && rows->Value(0).toInt() > 0;
}

#include "moc_WFADODataSet.cpp"
