#pragma once
// Change stamps of tables the program caches (countries, VAT rates): every write of a stamped
// table moves its stamp in KP_ZMIANA_TABELI on, in the writer's transaction, so a cache compares
// stamps to learn whether anybody changed the table since it was loaded.

#include <QString>

namespace dormo::database {

// Registered with the database code of the table's area, before the table is first written.
void RegisterStampedTable(const QString& table);
void RegisterTableStamps();

// The table a statement changes ("insert into X", "update X", "delete from X"), upper case;
// empty for any other statement.
QString WrittenTable(const QString& sql);

} // namespace dormo::database
