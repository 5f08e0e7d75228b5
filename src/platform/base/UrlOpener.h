#pragma once
// Opens web addresses in the user's browser. Tests install an opener that records the address
// instead, so no browser starts.

#include <functional>

#include <QUrl>

// Opens the address; false when it could not be handed to a browser.
using UrlOpener = std::function<bool(const QUrl&)>;

bool OpenUrl(const QUrl& url);

// Makes the opener current (empty: the desktop's browser again) and returns the one it replaced.
UrlOpener InstallUrlOpener(UrlOpener opener);
