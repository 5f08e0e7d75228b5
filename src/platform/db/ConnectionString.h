#pragma once
// The connection string the sign-in settled on, handed to every connection the program opens,
// with the names shown on the status bar.

#include <QString>

#include "platform/db/ConnectionSettings.h"

class TConnectionString
{
public:
    static void Set(const dormo::db::ConnectionSettings& settings);
    static void Clear();
    static const dormo::db::ConnectionSettings& Settings();

    static QString GetConnectionString();
    static QString ProviderName();
    // The provider kind: 1 SQLite, 2 PostgreSQL. Both take dates as date values; kind 3, a
    // provider that took them as integer day numbers, never occurs here.
    static int GetProvider();
    static QString ProviderVersion();
    // Only meaningful for a server reached over a network with TLS.
    static bool GetTrustServerCertificate();
    static QString ServerName();
    static QString DatabaseName();
    static QString UserName();
};
