#pragma once
// Calls the engine's own dialect class for the spellings that only the engines' classes know (the
// trigram indexes, the change counters).

#include "platform/db/PostgresDialect.h"
#include "platform/db/SqliteDialect.h"
#include "platform/vcl/Exception.h"

namespace dormo::db {

template <class Result, class Call> Result ByEngine(const Dialect& dialect, const QString& what, Call call)
{
    if (const auto* sqlite = dynamic_cast<const SqliteDialect*>(&dialect)) return call(*sqlite);
    if (const auto* server = dynamic_cast<const PostgresDialect*>(&dialect)) return call(*server);
    throw Exception(QStringLiteral("Silnik bazy danych nie zna %1.").arg(what));
}

} // namespace dormo::db
