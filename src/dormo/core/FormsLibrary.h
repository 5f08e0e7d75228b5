#pragma once
// The forms engine that fills, calculates and prints the declaration forms: the program's own
// engine (platform/forms), bound in-process. LoadFormsLibrary points the program-wide entries
// below at it and initialises it; the declarations call the entries directly. No library is
// loaded by name and no script runs: a form is a data file. Texts travel as QString, of any
// length; the engine never sees a connection string or password, it works on the data module's
// edit connection.

#include <QString>
#include <QtGlobal>

class QWidget;

namespace dormo::forms {
struct FormMessage;
}

// The program's by-name calculation that a form may ask for: name and two arguments, the result.
using TFormsExternalProcedure = QString (*)(const QString& name, const QString& argument1, const QString& argument2);

// Window handles are the native ids of the windows (QWidget::winId).
extern void (*formsInit)(quintptr parentWindow, quintptr applicationWindow);
extern void (*formsFinish)();
extern void (*formsAddModule)(const QString& module);
extern void (*formsAddValue)(const QString& name, const QString& value);
// Accepted and ignored: the engine works through the data layer.
extern void (*formsSetConnectionType)(int kind, const QString& connectionString);
extern void (*formsSetCountProcedureName)(const QString& name);
extern void (*formsSetStoreConfigProcedureName)(const QString& name);
extern int (*formsRunForms)();
// 1: a module starts, its name in value; 2: a field; 4: the end.
extern int (*formsGetValue)(QString& name, QString& value);
// 6: the printer; 7: a PDF file of that name.
extern void (*formsRunPrint)(int mode, const QString& fileName);
// Without a buffer: minus the length of the form's XML; with one: the XML, its length returned.
extern int (*getXML)(QString* buffer, int size);
extern void (*formsAddMessage)(const QString& source, const QString& type, const QString& name, const QString& text,
                               const QString& description, const QString& field, const QString& button,
                               const QString& procedure);
// 2: a message; 4: the end.
extern int (*formsGetMessage)(QString& source, QString& type, QString& name, QString& text, QString& description,
                              QString& field, QString& button, QString& procedure);
// Owner id, user id, a value, three dates as day numbers, and two values of the engine's own.
extern void (*formsSetContext)(int ownerId, int userId, int value, double dateA, double dateB, double dateC,
                               int extra1, int extra2);
extern void (*formsSetProjectsPath)(const QString& path);
extern void (*formsSetConfigPath)(const QString& path);
extern void (*formsSetBCBExternalProcedure)(TFormsExternalProcedure procedure);

// Binds the entries to the engine and calls formsInit with the parent's window and its
// top-level window.
void LoadFormsLibrary(QWidget* parent);

// The external procedure the host gave the engine (null when none).
TFormsExternalProcedure FormsExternalProcedure();
