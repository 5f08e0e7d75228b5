#include "database/procedures/DeclarationDates.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include "platform/db/SqlFunctions.h"

namespace dormo::database {

namespace {

QDate dayOf(const QVariant& value)
{
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::QDate) return value.toDate();
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

QVariant isoText(const QDate& day)
{
    return day.isValid() ? QVariant(day.toString(Qt::ISODate)) : QVariant();
}

QVariant endOfMonth(const QVariantList& args)
{
    const QDate day = args.isEmpty() ? QDate() : dayOf(args.front());
    return isoText(day.isValid() ? QDate(day.year(), day.month(), day.daysInMonth()) : QDate());
}

QVariant quarterStartStop(const QVariantList& args)
{
    const QDate day = args.isEmpty() ? QDate() : dayOf(args.front());
    if (!day.isValid() || args.size() < 2 || args[1].isNull()) return {};
    const QDate start(day.year(), (day.month() - 1) / 3 * 3 + 1, 1);
    return isoText(args[1].toInt() == 0 ? start : start.addMonths(3).addDays(-1));
}

// A date as the user reads it in descriptions and lists ("15.03.2024"); the second argument names
// the caller's style, and every style writes the date alike.
QVariant dateString(const QVariantList& args)
{
    const QDate day = args.isEmpty() ? QDate() : dayOf(args.front());
    return day.isValid() ? QVariant(day.toString(QStringLiteral("dd.MM.yyyy"))) : QVariant();
}

// The server's bodies take the same texts and answer the same way.
const char* const kDay = "case when d ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}' then cast(left(d, 10) as date) end";

} // namespace

void RegisterDeclarationDateFunctions()
{
    const QString day = QString::fromLatin1(kDay);
    db::RegisterSqlFunction(
        {.name = QStringLiteral("KP_EndOfMonth"),
         .argumentCount = 1,
         .body = endOfMonth,
         .serverDefinition = QStringLiteral("create or replace function KP_EndOfMonth(d text) returns text language sql "
                                            "immutable as $$ select to_char(cast(date_trunc('month', ") +
                             day + QStringLiteral(") + interval '1 month' - interval '1 day' as date), 'YYYY-MM-DD') $$")});
    db::RegisterSqlFunction(
        {.name = QStringLiteral("KP_D_KwartalStartStop"),
         .argumentCount = 2,
         .body = quarterStartStop,
         .serverDefinition = QStringLiteral("create or replace function KP_D_KwartalStartStop(d text, which integer) "
                                            "returns text language sql immutable as $$ select to_char(cast(case when "
                                            "which = 0 then date_trunc('quarter', ") +
                             day + QStringLiteral(") else date_trunc('quarter', ") + day +
                             QStringLiteral(") + interval '3 months' - interval '1 day' end as date), 'YYYY-MM-DD') $$")});
    db::RegisterSqlFunction(
        {.name = QStringLiteral("KP_DataString"),
         .argumentCount = 2,
         .body = dateString,
         .serverDefinition = QStringLiteral("create or replace function KP_DataString(d text, style text) returns text "
                                            "language sql immutable as $$ select to_char(") +
                             day + QStringLiteral(", 'DD.MM.YYYY') $$")});
}

} // namespace dormo::database
