#include "platform/db/TrigramIndex.h"

#include "platform/db/ADOConnection.h"
#include "platform/db/ByEngine.h"

#include <algorithm>

namespace dormo::db {

namespace {

template <class Result, class Call> Result byEngine(const Dialect& dialect, Call call)
{
    return ByEngine<Result>(dialect, QStringLiteral("indeksów trigramowych"), call);
}

} // namespace

QStringList CreateTrigramIndexSql(const Dialect& dialect, const QString& name, const QString& table,
                                  const QString& column, const QString& key)
{
    return byEngine<QStringList>(dialect, [&](const auto& d) { return d.CreateTrigramIndexSql(name, table, column, key); });
}

QStringList DropTrigramIndexSql(const Dialect& dialect, const QString& name, const QString& table)
{
    return byEngine<QStringList>(dialect, [&](const auto& d) { return d.DropTrigramIndexSql(name, table); });
}

QString TrigramMatchSql(const Dialect& dialect, const QString& name, const QString& column, const QString& key,
                        const QString& value)
{
    return byEngine<QString>(dialect, [&](const auto& d) { return d.TrigramMatchSql(name, column, key, value); });
}

QStringList RefreshTrigramIndexSql(const Dialect& dialect, const QString& name, const QString& table,
                                   const QString& column, const QString& key)
{
    return byEngine<QStringList>(dialect,
                                 [&](const auto& d) { return d.RefreshTrigramIndexSql(name, table, column, key); });
}

bool CatchUpTrigramIndex(TADOConnection& connection, const QString& name, const QString& table,
                         const QString& column, const QString& key, int waiting)
{
    const Dialect& dialect = connection.dialect();
    const QString backlog =
        byEngine<QString>(dialect, [&](const auto& d) { return d.TrigramBacklogSql(name, std::max(waiting, 1)); });
    if (backlog.isEmpty() || connection.Scalar(backlog).toInt() < std::max(waiting, 1)) return false;
    const QString whole =
        byEngine<QString>(dialect, [&](const auto& d) { return d.TrigramWholeBacklogSql(name, table); });
    const QStringList statements =
        !whole.isEmpty() && connection.Scalar(whole).toBool()
            ? byEngine<QStringList>(dialect, [&](const auto& d) { return d.RebuildTrigramIndexSql(name); })
            : byEngine<QStringList>(dialect,
                                    [&](const auto& d) { return d.CatchUpTrigramIndexSql(name, table, column, key); });
    connection.RunInTransaction([&](TADOConnection& c) {
        for (const QString& sql : statements)
            c.Exec(sql);
        return true;
    });
    return true;
}

} // namespace dormo::db
