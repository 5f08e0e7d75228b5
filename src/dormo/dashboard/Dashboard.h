#pragma once
// What the dashboard's part of the program needs before the application object and the first
// connection exist: the web engine's shared graphics contexts, and the server's version text as
// "version()" on both engines (SQLite's own function has another name).

void RegisterDashboard();
