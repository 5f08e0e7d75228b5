#include "platform/base/UrlOpener.h"

#include <utility>

#include <QDesktopServices>

namespace {
UrlOpener& installedUrlOpener()
{
    static UrlOpener opener;
    return opener;
}
} // namespace

bool OpenUrl(const QUrl& url)
{
    if (installedUrlOpener())
        return installedUrlOpener()(url);
    return QDesktopServices::openUrl(url);
}

UrlOpener InstallUrlOpener(UrlOpener opener)
{
    return std::exchange(installedUrlOpener(), std::move(opener));
}
