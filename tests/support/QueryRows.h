#pragma once
// The rows a query gives, as one text: the cells of a row joined by "|" (a null as NULL), the
// rows by line breaks, so a test compares a table at a glance.

#include <QStringList>
#include <QVariantMap>

#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"

inline QString Rows(TADOConnection& db, const QString& sql, const QVariantMap& params = {})
{
    QStringList rows;
    auto r = db.Query(sql, params);
    for (; r && !r->AtEnd(); r->Next()) {
        QStringList cells;
        for (int c = 0; c < r->ColumnCount(); ++c)
            cells << (r->Value(c).isNull() ? QStringLiteral("NULL") : r->Value(c).toString());
        rows << cells.join(u'|');
    }
    return rows.join(u'\n');
}
