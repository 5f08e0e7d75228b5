#include "platform/db/ConnectionString.h"

#include <QFileInfo>
#include <QSysInfo>

#include "platform/db/Dialect.h"

namespace {
dormo::db::ConnectionSettings& current()
{
    static dormo::db::ConnectionSettings settings;
    return settings;
}
} // namespace

void TConnectionString::Set(const dormo::db::ConnectionSettings& settings)
{
    current() = settings;
}

void TConnectionString::Clear()
{
    current() = {};
}

const dormo::db::ConnectionSettings& TConnectionString::Settings()
{
    return current();
}

QString TConnectionString::GetConnectionString()
{
    return current().database.isEmpty() ? QString() : current().ToConnectionString();
}

QString TConnectionString::ProviderName()
{
    return current().ProviderName();
}

int TConnectionString::GetProvider()
{
    return current().engine == dormo::db::Engine::PostgreSQL ? 2 : 1;
}

QString TConnectionString::ProviderVersion()
{
    return dormo::db::Dialect::For(current().engine).ProviderVersion();
}

bool TConnectionString::GetTrustServerCertificate()
{
    return false;
}

QString TConnectionString::ServerName()
{
    if (current().engine == dormo::db::Engine::SQLite)
        return QSysInfo::machineHostName();
    return current().host;
}

QString TConnectionString::DatabaseName()
{
    if (current().engine == dormo::db::Engine::SQLite)
        return QFileInfo(current().database).absoluteFilePath();
    return current().database;
}

QString TConnectionString::UserName()
{
    return current().user;
}
