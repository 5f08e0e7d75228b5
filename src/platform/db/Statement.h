#pragma once
// A statement a session has run, and its way back to the session once its reader is done.

#include <memory>

#include <QSqlQuery>
#include <QString>

namespace dormo::db {

class StatementPool;
struct ResultColumns;

// Gives a statement back to the session that prepared it once its caller is done with it, so
// the next run of the same text skips preparing it again; a statement that failed, or whose
// session has closed, is dropped.
struct ReturnStatement
{
    std::weak_ptr<StatementPool> pool;
    QString text;
    // The columns of the statement's rows as the program names and reads them, once they have
    // been read: a kept statement carries them to its next run, which has the same columns.
    std::shared_ptr<const ResultColumns> columns;
    void operator()(QSqlQuery* query) const;
};

// A statement run by a session: read its rows through it, then let it go.
using Statement = std::unique_ptr<QSqlQuery, ReturnStatement>;

} // namespace dormo::db
