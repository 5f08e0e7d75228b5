#include "platform/base/UrlOpener.h"

#include <utility>

#include <QDesktopServices>

namespace {
UrlOpener& installed()
{
    static UrlOpener opener;
    return opener;
}
} // namespace

bool OpenUrl(const QUrl& url)
{
    if (installed())
        return installed()(url);
    return QDesktopServices::openUrl(url);
}

UrlOpener InstallUrlOpener(UrlOpener opener)
{
    return std::exchange(installed(), std::move(opener));
}
