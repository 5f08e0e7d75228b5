// The editors' record locks: the dialect holds them; the scopes make sure each is given back
// when its edit pass ends, however it ends.
#include <QList>

#include "dormo/core/RecordOperations.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/Session.h"
#include "platform/vcl/Exception.h"

struct TEditLockScope::Held
{
    QPointer<TADOConnection> connection;
    QString table;
    QVariant key;
};

namespace {

QList<QList<TEditLockScope::Held>*>& scopes()
{
    static QList<QList<TEditLockScope::Held>*> open;
    return open;
}

dormo::db::RowLockTarget target(const QString& table, const QVariant& key)
{
    return {table.section(u' ', 0, 0), {}, key};
}

void release(TADOConnection& connection, const QString& table, const QVariant& key)
{
    if (!connection.Connected()) return;
    try {
        connection.dialect().UnlockRowForEdit(*connection.session(), target(table, key));
    } catch (const Exception& e) {
        // A lock that could not be given back now is taken over once this session has ended.
        THandleException::SaveToEventLog(e, QStringLiteral("Zwolnienie blokady rekordu ") + table + u' ' +
                                                key.toString());
    }
}

} // namespace

TEditLockScope::TEditLockScope() : m_held(new QList<Held>)
{
    scopes().append(m_held);
}

TEditLockScope::~TEditLockScope()
{
    scopes().removeOne(m_held);
    for (auto it = m_held->rbegin(); it != m_held->rend(); ++it) {
        if (it->connection) release(*it->connection, it->table, it->key);
    }
    delete m_held;
}

bool TEditLockScope::Lock(TADOCommand* command, const QString& table, const QVariant& key)
{
    if (!TakeRecordLock(command, table, key)) return false;
    if (!scopes().isEmpty()) scopes().last()->append({command->Connection(), table, key});
    return true;
}

bool TakeRecordLock(TADOCommand* command, const QString& table, const QVariant& key)
{
    TADOConnection& connection = OpenCommandConnection(command);
    return connection.dialect().LockRowForEdit(*connection.session(), target(table, key));
}

TADOConnection& OpenCommandConnection(TADOCommand* command)
{
    TADOConnection* connection = command ? command->Connection() : nullptr;
    if (!connection) throw EADOError(QStringLiteral("Brak połączenia z bazą danych."));
    connection->Open();
    return *connection;
}

void ReleaseRecordLock(TADOCommand* command, const QString& table, const QVariant& key)
{
    if (command && command->Connection()) release(*command->Connection(), table, key);
}

bool IsRecordHeldElsewhere(TADOCommand* command, const QString& table, const QVariant& key)
{
    TADOConnection& connection = OpenCommandConnection(command);
    return connection.dialect().RowLockStateOf(*connection.session(), target(table, key)) ==
           dormo::db::RowLockState::HeldElsewhere;
}
