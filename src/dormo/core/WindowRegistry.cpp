#include "dormo/core/WindowRegistry.h"

#include <utility>

#include <map>

#include "dormo/core/Registrations.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"

namespace {

// The creators belong to the program's code: a reset of the program's state keeps them.
std::map<QString, TWindowRunner>& windowRunners()
{
    static std::map<QString, TWindowRunner> runners;
    return runners;
}

QString withoutAccelerators(QString caption)
{
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return caption.trimmed();
}

} // namespace

void RegisterWindow(const QString& name, TWindowRunner runner)
{
    if (runner)
        windowRunners()[name] = std::move(runner);
    else
        windowRunners().erase(name);
}

std::map<QString, TWindowRunner> RegisteredWindowRunners()
{
    return windowRunners();
}

void RestoreWindowRunners(std::map<QString, TWindowRunner> runners)
{
    windowRunners() = std::move(runners);
}

bool IsWindowRegistered(const QString& name)
{
    return windowRunners().contains(name);
}

std::optional<int> RunRegisteredWindow(const QString& name, QWidget* owner)
{
    const auto it = windowRunners().find(name);
    if (it == windowRunners().end())
        return std::nullopt;
    // A copy: the runner may register or remove runners while it runs.
    const TWindowRunner runner = it->second;
    return runner(owner);
}

QString NotYetAvailableText(const QString& caption)
{
    return QStringLiteral("Funkcja „") + withoutAccelerators(caption) +
           QStringLiteral("” nie jest jeszcze dostępna w tej wersji programu.");
}

void ShowNotYetAvailable(const QString& caption)
{
    MsgBox(NotYetAvailableText(caption), QStringLiteral("Informacja"), MB_ICONINFORMATION);
}

std::optional<int> RunWindowOrTell(const QString& name, QWidget* owner, const QString& caption)
{
    if (std::optional<int> result = RunRegisteredWindow(name, owner))
        return result;
    ShowNotYetAvailable(caption);
    return std::nullopt;
}
