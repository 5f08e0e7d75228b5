#include "database/procedures/Identifiers.h"

#include <algorithm>

#include <QHash>
#include <QRegularExpression>

#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Session.h"
#include "platform/db/SqlText.h"
#include "platform/vcl/Exception.h"

namespace dormo::database {

namespace {

// One statement takes the number and moves the counter on, so no other writer can slip in
// between; it starts above the highest key the counter's tables hold. The answer is the
// highest identifier in use; the caller adds one.
const QString kTakeNext = QStringLiteral(
    "insert into KP_LICZNIK (ID_TYPU_OBIEKTU, OSTATNIE_ID) values (:typ, :najwyzszy + 1) "
    "on conflict (ID_TYPU_OBIEKTU) do update set OSTATNIE_ID = "
    "case when KP_LICZNIK.OSTATNIE_ID > :najwyzszy2 then KP_LICZNIK.OSTATNIE_ID else :najwyzszy3 end + 1 "
    "returning OSTATNIE_ID - 1");

// Table and column names come from our own schema rows; they are still checked to be plain
// names before they go into the statement text.
QString plainName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw EADOError(QStringLiteral("kp_max: niedozwolona nazwa tabeli lub kolumny \"%1\"").arg(name));
    return name;
}

// The tables of a counter come from the schema scripts alone: they are read once for each
// database and counter and kept.
QList<CounterKey> tablesOf(TADOConnection& connection, qint64 counter)
{
    static QHash<QString, QHash<qint64, QList<CounterKey>>> known;
    QHash<qint64, QList<CounterKey>>& ofDatabase = known[connection.ConnectionString()];
    const auto kept = ofDatabase.constFind(counter);
    if (kept != ofDatabase.constEnd())
        return kept.value();
    QList<CounterKey> keys;
    auto rows = connection.Query(QStringLiteral("select TABELA, KOLUMNA from KP_LICZNIK_TABELA "
                                                "where ID_TYPU_OBIEKTU = :typ order by TABELA"),
                                 {{QStringLiteral("typ"), counter}});
    if (!rows)
        throw EADOError(QStringLiteral("kp_max: the tables of counter %1 were not read").arg(counter));
    for (; !rows->AtEnd(); rows->Next())
        keys.append({rows->Value(0).toString(), rows->Value(1).toString()});
    ofDatabase.insert(counter, keys);
    return keys;
}

void kpMax(db::ProcedureCall& call)
{
    const qint64 counter = call.IntArg(QStringLiteral("@TypObiektu"));
    db::RowSet rows;
    rows.columns = {QStringLiteral("MaxID")};
    rows.AddRow({TakeIdentifier(call.Connection, counter)});
    call.Results.push_back(std::move(rows));
}

} // namespace

qint64 TakeIdentifier(TADOConnection& connection, qint64 counter, const QList<CounterKey>& extra)
{
    connection.Open();
    // The keys already written, read where the caller works (its own uncommitted rows count).
    qint64 highest = 0;
    QList<CounterKey> keys = tablesOf(connection, counter);
    keys += extra;
    for (const CounterKey& key : keys) {
        const QVariant top = connection.Scalar(QStringLiteral("select max(") + plainName(key.column) +
                                               QStringLiteral(") from ") + plainName(key.table));
        highest = std::max(highest, top.isNull() ? qint64(0) : top.toLongLong());
    }
    // The counter takes no part in the caller's pending transaction: an editor that only took
    // a number holds no lock. Inside a running write transaction it is taken there when the
    // connection is shared (no other writer can interleave), on a connection of its own
    // otherwise (so the counter's row is not locked until the editor closes).
    // Its commit need not wait for the disk: nothing holds the number until the record that uses
    // it is saved, and that save brings the counter to the disk with it.
    qint64 answer = 0;
    connection.session()->RunInOwnTransactionUnsynced(
        db::ParseSql(kTakeNext), {counter, highest, highest, highest}, [&](QSqlQuery& query) {
            if (!query.next()) throw EADOError(QStringLiteral("kp_max: no identifier for counter %1").arg(counter));
            answer = query.value(0).toLongLong();
        });
    return answer;
}

void RegisterIdentifierProcedures()
{
    db::RegisterProcedure({QStringLiteral("kp_max"), {QStringLiteral("@TypObiektu")}, kpMax});
}

} // namespace dormo::database
