#include "database/procedures/Gdpr.h"

#include <QDateTime>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/SqlFunctions.h"
#include "platform/tools/DataCzas.h"

namespace dormo::database {

namespace {

QVariant clarionMoment(const QVariantList& args)
{
    if (args.size() < 2 || args[0].isNull()) return {};
    bool ok = false;
    const int day = args[0].toInt(&ok);
    if (!ok || day <= 0) return {};
    const QDate date = TDataCzas::ClarionDateToSQL(day).Date();
    if (args[1].isNull()) return date.toString(Qt::ISODate);
    // Hundredths of a second since midnight, plus 1.
    const int time = std::max(0, args[1].toInt() - 1);
    const QTime at = QTime(0, 0).addMSecs(qint64(time % 8640000) * 10);
    return QDateTime(date, at).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariant newGuid(const QVariantList&)
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

const QStringList kPathParameters = {QStringLiteral("@Kod")};

void rightPath(db::ProcedureCall& call)
{
    const QString code = call.Arg(kPathParameters[0]).toString();
    const QString tree = call.Connection
                             .Scalar(QStringLiteral("select KODTREE from KP_UPRAWNIENIE where KOD = :kod"),
                                     {{QStringLiteral("kod"), code}})
                             .toString();
    QVariant path;
    if (!tree.isEmpty()) {
        // Three characters a level: the ancestors are the rows whose tree key begins the code's.
        QStringList names;
        const dormo::db::Recordset rows = call.Connection.Query(
            QStringLiteral("select OPIS from KP_UPRAWNIENIE where :tree like KODTREE || '%' order by POZIOMTREE"),
            {{QStringLiteral("tree"), tree}});
        for (; rows && !rows->AtEnd(); rows->Next()) {
            const QString name = rows->Value(0).toString().trimmed();
            if (!name.isEmpty()) names << name;
        }
        if (!names.isEmpty()) path = names.join(QStringLiteral(" / "));
    }
    db::RowSet result;
    result.columns = {QStringLiteral("SCIEZKA")};
    result.AddRow({path});
    call.Results.push_back(std::move(result));
}

} // namespace

void RegisterGdprFunctions()
{
    db::RegisterSqlFunction(
        {.name = QStringLiteral("KP_ClarionDateTimeToSQL"),
         .argumentCount = 2,
         .body = clarionMoment,
         .serverDefinition = QStringLiteral(
             "create or replace function KP_ClarionDateTimeToSQL(d integer, t integer) returns timestamp "
             "language sql immutable as $$ select case when d is null or d <= 0 then null "
             "else timestamp '1800-12-28' + d * interval '1 day' "
             "+ coalesce(greatest(t - 1, 0) % 8640000, 0) * interval '10 milliseconds' end $$")});
    db::RegisterSqlFunction({.name = QStringLiteral("RODO_NowyGUID"),
                             .argumentCount = 0,
                             .body = newGuid,
                             .deterministic = false,
                             .serverDefinition = QStringLiteral(
                                 "create or replace function RODO_NowyGUID() returns text language sql volatile as "
                                 "$$ select upper(gen_random_uuid()::text) $$")});
    db::RegisterProcedure({QStringLiteral("KP_UprawnienieSciezka"), kPathParameters, rightPath});
}

} // namespace dormo::database
