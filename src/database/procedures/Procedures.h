#pragma once
// The stored procedures and SQL functions of the program's database, written in C++. Each
// family registers itself from RegisterDatabaseCode(), which runs once before the first
// connection opens (SQL functions are installed on a connection when it opens).

namespace dormo::database {

void RegisterDatabaseCode();

} // namespace dormo::database
