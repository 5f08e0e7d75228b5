#include "dormo/currencies/CurrencyUse.h"

#include <QStringList>

#include "platform/db/ADOConnection.h"

namespace dormo::currencies {

namespace {

struct Reference
{
    const char* table;
    const char* condition; // on the bound :symbol
    const char* what;
};

// Tables are asked only when the database has them, so a table of a later part of the program
// can be listed before every database holds it.
const Reference kReferences[] = {
    {"RACHUNEK_FIRMY", "SYM_WALUTY = :symbol", "rachunki bankowe firm"},
    {"RACHUNEK_KONTRAHENTA", "SYM_WALUTY = :symbol", "rachunki bankowe kontrahentów"},
    {"RACHUNEK_URZEDU", "SYM_WALUTY = :symbol", "rachunki bankowe urzędów"},
    {"KP_ZAPIS", "SYM_WALUTY = :symbol", "zapisy"},
    {"V_KURS_WALUTY", "SYMBOL_DOCELOWEJ = :symbol or SYMBOL_ZRODLOWEJ = :symbol", "kursy walut"},
};

} // namespace

QString CurrencyUse(TADOConnection& connection, const QString& symbol)
{
    QStringList uses;
    for (const Reference& reference : kReferences) {
        const QString table = QString::fromLatin1(reference.table);
        if (!connection.HasTable(table)) continue;
        const auto rows = connection.Query(QStringLiteral("select 1 from ") + table + QStringLiteral(" where ") +
                                               QString::fromLatin1(reference.condition) + QStringLiteral(" limit 1"),
                                           {{QStringLiteral("symbol"), symbol}});
        if (rows && !rows->AtEnd()) uses << QString::fromUtf8(reference.what);
    }
    return uses.join(QStringLiteral(", "));
}

} // namespace dormo::currencies
