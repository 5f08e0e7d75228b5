#pragma once
// A registered procedure called with its arguments in declaration order, every row set it
// returned kept in order (TADOConnection::ExecProc keeps the first).

#include <vector>

#include <QString>
#include <QVariantList>

#include "platform/db/Cursor.h"

class TADOConnection;

namespace dormo::db {

std::vector<RowSet> ExecProcSets(TADOConnection& connection, const QString& name, const QVariantList& args = {});

} // namespace dormo::db
