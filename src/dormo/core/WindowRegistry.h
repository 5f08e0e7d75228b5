#pragma once
// Windows, bridges and commands of later layers as the main window reaches them: a creator per
// name, beside the browser and edit-form registries. The name is a window's class name
// ("TFUzytkownicy"), a bridge operation ("TDormoExchange::ShowDataSourceForm") or the menu item
// of a command that a later subsystem implements ("mRozliczenieZUSFirmy"). A later subsystem only
// registers; until it does, the command that needs the name runs its right check and then tells
// the user that the function is not available yet.

#include <functional>
#include <optional>

#include <QString>

class QWidget;

// Creates the window (owner: the main window), runs it (modally, or shows it and returns) and
// frees what it created; or runs the bridge operation. The result is the modal result of a
// window, or what the operation answers (1 true, 0 false). Failures are raised.
using TWindowRunner = std::function<int(QWidget* owner)>;

// A later registration replaces an earlier one; an empty runner removes it.
void RegisterWindow(const QString& name, TWindowRunner runner);
bool IsWindowRegistered(const QString& name);
// Runs the registered runner; nothing when none is registered.
std::optional<int> RunRegisteredWindow(const QString& name, QWidget* owner);

// "Funkcja „<caption>” nie jest jeszcze dostępna w tej wersji programu." (the caption without
// its accelerator marks).
QString NotYetAvailableText(const QString& caption);
// Shows that text in an information box.
void ShowNotYetAvailable(const QString& caption);
// Runs the registered runner, or shows the not-yet-available message for the caption.
std::optional<int> RunWindowOrTell(const QString& name, QWidget* owner, const QString& caption);
