#pragma once
// Where help pages and other web pages of the program open: the desktop's browser until a window
// of the program's own takes them over (the web view registers itself at start-up).

#include <functional>

#include <QString>
#include <QUrl>

// The program's version, "9.20.0".
QString ProgramVersionText();
// The address with every "{wersja_velmo}" (in any letter case) replaced by the version without
// its dots, so that help pages of the right version are shown.
QString ZamienWersje(const QString& address);

// Opens a help page (the address checked already, its version put in); raises on failure.
using THelpPageOpener = std::function<void(const QString& address)>;
// Replaces the opener (empty: the desktop's browser); returns the previous one.
THelpPageOpener SetHelpPageOpener(THelpPageOpener opener);

// A web page the program shows (the about window's links, a KSeF receipt address): false when it
// could not be shown.
using TWebPageOpener = std::function<bool(const QUrl& url)>;
TWebPageOpener SetWebPageOpener(TWebPageOpener opener);
bool OpenWebPage(const QUrl& url);
