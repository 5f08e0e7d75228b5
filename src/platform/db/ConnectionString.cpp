#include "platform/db/ConnectionString.h"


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
    return dormo::db::Dialect::For(current().engine).ProviderKind();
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
    return dormo::db::Dialect::For(current().engine).ServerLabel(current());
}

QString TConnectionString::DatabaseName()
{
    return dormo::db::Dialect::For(current().engine).DatabaseLabel(current());
}

QString TConnectionString::UserName()
{
    return current().user;
}
