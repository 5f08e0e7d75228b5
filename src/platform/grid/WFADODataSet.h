#pragma once
// The composed dataset of list windows: the statement is put together from named parts (source,
// joins, filters, key, order) that windows set one by one, and it is read a page at a time in
// the order of its sort columns, continuing after the last row read (keyset paging), so a list
// never reads more of its table than the user has scrolled through. Every value a filter needs
// travels as a bound parameter.

#include <optional>

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/grid/GridRows.h"

class TWFADODataSet : public QObject
{
    Q_OBJECT
public:
    explicit TWFADODataSet(QObject* owner = nullptr);

    TADOConnection* Connection() const { return m_connection; }
    void SetConnection(TADOConnection* connection) { m_connection = connection; }

    // The parts. SqlSource is "select … from …" without a where clause; SqlMainJoin and SqlJoin
    // follow it; SqlMainFilter and SqlFilter are conditions joined with "and"; SqlMainID is the
    // key column; SqlOrder the default order ("NAZWA, DATA desc"), by the names of the
    // statement's columns.
    QString SqlSource;
    QString SqlJoin;
    QString SqlMainJoin;
    QString SqlMainFilter;
    QString SqlMainID;
    QString SqlOrder;
    QString SqlFilter;
    void SetSqlFilter(const QString& filter) { SqlFilter = filter; }
    void SetSqlMainFilter(const QString& filter) { SqlMainFilter = filter; }
    void SetSqlOrder(const QString& order) { SqlOrder = order; }

    // Conditions a part of a window puts on the list under its own name and takes off again
    // (the buffer-only view), kept apart from the filters so taking one off never touches a
    // condition the window or the user wrote. Setting a name again replaces its condition.
    void SetCondition(const QString& name, const QString& condition);
    void RemoveCondition(const QString& name);
    bool HasCondition(const QString& name) const { return m_conditions.contains(name); }
    // The where clause SelectSql ends with (" where …"), empty without conditions: a sum over
    // the list's rows runs it with Params().
    QString WhereSql() const;

    // Values of the named parameters (":name") the parts use.
    void SetParam(const QString& name, const QVariant& value) { m_params.insert(name, value); }
    // Removes the parameters whose names begin with the prefix.
    void RemoveParams(const QString& prefix);
    const QVariantMap& Params() const { return m_params; }

    // A condition added to the filters while the intuitive search is on: rows in which one of
    // the columns contains the text.
    void SetSearch(const QString& text, const QStringList& columns);
    QString SearchText() const { return m_searchText; }

    // The key column without a table alias ("ID" when SqlMainID is empty).
    QString KeyColumn() const;

    struct SortKey
    {
        QString column;
        bool descending = false;
    };
    // The order the rows are read in: the user's choice or SqlOrder, then the key.
    QList<SortKey> SortKeys() const;
    // The user's order by one column (empty: back to SqlOrder).
    void SetUserSort(const QString& column, bool descending);
    QString UserSortColumn() const { return m_userSort.column; }
    bool UserSortDescending() const { return m_userSort.descending; }

    // The whole statement without paging: the parts joined.
    QString SelectSql() const;
    // The rows the list shows, unordered and unpaged: SelectSql() as q, restricted by the
    // search text when there is one; its bound value is added to params.
    QString ViewSql(QVariantMap& params) const;

    // Reads up to limit rows in sort order. With a start row (the values of SortKeys() of a
    // row), only rows after it, or from it on when inclusive. Backward reads the rows before the
    // start row instead (the last rows of the order without one), nearest first in the statement
    // and handed back in sort order. The rows come as a grid holds them. Raises the data layer's
    // errors.
    dormo::grid::GridPage FetchPage(const QVariantList* start, bool inclusive, int limit, bool backward = false);
    // The statement FetchPage runs, with the values it binds added to params.
    QString PageSql(const QVariantList* start, bool inclusive, int limit, bool backward, QVariantMap& params) const;
    // The row with this key as the list reads it (one row, or none when the list no longer
    // holds it). Raises the data layer's errors.
    dormo::grid::GridPage FetchRowOfKey(const QVariant& key);
    // The values of SortKeys() of the row with this key, or an empty list when there is none.
    QVariantList SortValuesOfKey(const QVariant& key);
    // The values of SortKeys() of the first row whose first sort column is at or after the text
    // in sort order; an empty list when there is none.
    QVariantList SortValuesAtOrAfter(const QString& text);
    // A jump to the first row whose first sort column is at or after a text, read in one
    // statement: the row found, or the page from it on (limit rows, at least two) when at least
    // reach rows of the list come before it (a grid that reads pages forward up to that far
    // starts its rows at it instead). heldLast is the key of the last row a grid holds: when that
    // row is at or after the text, the row found comes alone and nothing before it is walked.
    struct TextJump
    {
        // The row found first (no row: nothing is at or after the text), or the page from it on.
        dormo::grid::GridPage rows;
        QVariantList values; // of SortKeys()
        QVariant key;
        // Whether rows is the page from it on, at least reach rows coming before it; otherwise
        // the caller asks HasRowsBefore when it needs to know.
        bool far = false;
    };
    // Whether JumpToText serves this list: read going up by one column and then the key (or by
    // the key alone), with no search text set. Otherwise SortValuesAtOrAfter and HasRowsBefore.
    bool JumpsToTextInOneStatement() const;
    TextJump JumpToText(const QString& text, const QVariant& heldLast, int reach, int limit);
    // The values of SortKeys() of a row of a page this dataset read.
    QVariantList SortValuesOf(const dormo::grid::GridPage& page, int row) const;
    // Reads up to limit rows in sort order from the row at a position of the order on (0: the
    // first row), for a move to a place in the list far from the rows read.
    dormo::grid::GridPage FetchPageAt(int position, int limit);
    // The number of rows the statement gives.
    int CountRows();
    // The number of rows before the row with these values of SortKeys() in sort order. With
    // atMost, for a caller that only asks whether there are so many: the count when it is lower,
    // otherwise atMost, for fewer rows read.
    int CountRowsBefore(const QVariantList& start, int atMost = -1);
    // Whether at least count rows come before the row with these values of SortKeys() in sort
    // order: the rows before it are read up to that far only, and none of them is counted.
    bool HasRowsBefore(const QVariantList& start, int count);

    // Hands the dataset a page read elsewhere by this statement with these values (a window
    // reading its first page away from the list, FirstPageReader): the next page read takes the
    // page instead of running the statement when it is exactly that read (statement, values and
    // size); any other read drops the page unused.
    void OfferPage(const QString& sql, const QVariantMap& params, int limit, dormo::grid::GridPage page);

    // Rows read from the database since construction: what paging has cost.
    qint64 RowsFetched() const { return m_rowsFetched; }
    // Statements run since construction.
    qint64 StatementsRun() const { return m_statementsRun; }

private:
    QString keysetCondition(const QList<SortKey>& keys, const QVariantList& start, bool inclusive,
                            QVariantMap& params) const;
    // The keyset condition as conditions that never hold for the same row, whose union it is.
    QStringList keysetAlternatives(const QList<SortKey>& keys, const QVariantList& start, bool inclusive,
                                   QVariantMap& params) const;
    // The rows after the start row (exclusive) as ranges of the sort columns that never hold for
    // the same row, each of equal leading columns and one column past the start's (or null where
    // nulls follow): no row-value comparison and no "or", so each is one range of an index on the
    // sort columns, and no row in it is compared with the start row beyond the range's own end.
    QStringList keysetRanges(const QList<SortKey>& keys, const QVariantList& start, QVariantMap& params) const;
    // SortKeys() each the other way round: the order read backwards.
    QList<SortKey> reversedSortKeys() const;
    // keysetRanges of the rows before the start row.
    QStringList rangesBefore(const QVariantList& start, QVariantMap& params) const;
    QString orderBy(const QList<SortKey>& keys) const;
    QString wrapped() const;
    // Adds the search condition and its value while a search text is set.
    void addSearch(QStringList& conditions, QVariantMap& params) const;
    // The rows of the list under the conditions and any one of the alternatives, which never
    // hold for the same row (none: no further condition), counted up to atMost rows (-1: all)
    // after the first skipped rows are passed over.
    int countWhere(QStringList conditions, const QStringList& alternatives, QVariantMap& params, int atMost,
                   int skipped = 0);
    // The statement countWhere runs.
    QString countSql(QStringList conditions, const QStringList& alternatives, QVariantMap& params, int atMost,
                     int skipped) const;
    // A statement whose one value is above zero when at least count rows of the list lie in the
    // ranges (conditions that never hold for the same row, together the rows before some row of
    // the order): the rows are walked up to that far only, none of them counted.
    QString rowsBeforeTestSql(const QStringList& ranges, int count, QVariantMap& params) const;
    // The condition on the first sort column of the rows at or after the text, its values added
    // to params.
    QString atOrAfterText(const SortKey& first, const QString& text, QVariantMap& params) const;
    dormo::db::Recordset query(const QString& sql, const QVariantMap& params);
    // Runs a page's statement and reads its rows.
    dormo::grid::GridPage readPage(const QString& sql, const QVariantMap& params, int limit);
    struct OfferedPage
    {
        QString sql;
        QVariantMap params;
        int limit = 0;
        dormo::grid::GridPage page;
    };
    std::optional<OfferedPage> m_offered;

    // Everything the text of a statement of the list is made of besides the values it binds
    // (the list's parts, and what the statement's kind adds: a jump's reach, a page's direction,
    // its size): while it stays the same, the text made last serves again.
    struct TextParts
    {
        QString source, mainJoin, join, mainFilter, filter, order, mainId, searchText;
        QStringList searchColumns;
        QMap<QString, QString> conditions;
        SortKey userSort;
        bool indexesKeepNullsFirst = false;
        int reach = 0;
        int limit = 0;
        bool operator==(const TextParts& other) const;
    };
    TextParts textParts(int reach, int limit) const;
    std::optional<TextParts> m_jumpParts;
    QString m_jumpSql;
    // The first page's statements (reach: 1 read backward, 0 forward) made last, the newest
    // first: a statement is made by the window that offers a page and again by the reload that
    // takes it, and at every reload of the list; a list switched back to parts it had a moment
    // ago (a search going back to the words before, a filter switched off and on) finds its text
    // made.
    struct FirstPageText
    {
        TextParts parts;
        QString sql;
    };
    mutable QList<FirstPageText> m_firstPages;

    QPointer<TADOConnection> m_connection;
    QMap<QString, QString> m_conditions;
    QVariantMap m_params;
    SortKey m_userSort;
    QString m_searchText;
    QStringList m_searchColumns;
    qint64 m_rowsFetched = 0;
    qint64 m_statementsRun = 0;
};
