#pragma once
// Program start-up and exit: the program context, the long-lived windows in their fixed order,
// the message loop, and the last report of an exception nobody else caught.

#include <functional>

#include <QString>

class QWidget;
class QObject;

// The long-lived windows, by their place in the creation order (1 main window, 2 data
// module, 3 custom-filter dialog … 11 history search assistant). A window's own layer
// registers its creator; a place without a creator is skipped.
using LongLivedCreator = std::function<QObject*()>;
void RegisterLongLivedWindow(int order, const QString& className, LongLivedCreator creator);

// Loads Qt's Polish translations into the application, so its own dialogs and buttons speak
// Polish; false (with a warning in the event log) when they are not installed.
bool InstallQtTranslations();

// Creates the context, the windows and runs the message loop; returns 0 in every case.
int WinMain(int argc, char** argv);

// Writes "Finalize." and frees the context; only the first call does anything.
void FinalizeContext();

// Reports an exception that left start-up or the message loop: through the context's handler,
// or in a box captioned "Problem" while there is no context.
void ReportStartupException(std::exception_ptr error);

// Creates the long-lived windows (the main window, the data module, …) in their order, after the
// context and the key commands of the command line; stops at the first that fails, reporting it.
bool CreateLongLivedWindows();
