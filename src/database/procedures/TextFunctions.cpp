#include "database/procedures/TextFunctions.h"

#include <QString>
#include <QVariant>

#include "platform/db/SqlFunctions.h"

namespace dormo::database {

namespace {

QVariant digitsOnly(const QVariantList& args)
{
    if (args.isEmpty() || args.first().isNull()) return {};
    const QString text = args.first().toString();
    QString digits;
    digits.reserve(text.size());
    // Only the ASCII digits: an account number or a NIP never holds other scripts' digits.
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9') digits.append(c);
    return digits;
}

} // namespace

void RegisterTextFunctions()
{
    db::RegisterSqlFunction({.name = QStringLiteral("KP_RemoveNonNumericsFromString"),
                             .argumentCount = 1,
                             .body = digitsOnly,
                             .serverDefinition = QStringLiteral(
                                 "create or replace function KP_RemoveNonNumericsFromString(s text) returns text "
                                 "language sql immutable as $$ select regexp_replace(s, '[^0-9]', '', 'g') $$")});
}

} // namespace dormo::database
