#include "database/procedures/BuiltinFunctions.h"

#include <QUuid>

#include "platform/db/SqlFunctions.h"

namespace dormo::database {

void RegisterBuiltinFunctions()
{
    // A new GUID as a uniqueidentifier field reads as text: braced, upper case.
    db::RegisterSqlFunction({.name = QStringLiteral("NEWID"),
                             .argumentCount = 0,
                             .body = [](const QVariantList&) -> QVariant {
                                 return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
                             },
                             .deterministic = false,
                             .serverDefinition = QStringLiteral(
                                 "create or replace function NEWID() returns text language sql volatile as "
                                 "$$ select upper('{' || gen_random_uuid()::text || '}') $$")});
}

} // namespace dormo::database
