#pragma once
// The forms engine that fills, calculates and prints declarations of the older form format: a
// shared library bound by name while the program runs. LoadFormsLibrary loads it once, looks its
// entries up into the program-wide pointers below and initialises it; the declarations call the
// entries directly. Texts are zero-terminated 8-bit strings; buffers the engine fills hold
// 10,000 bytes.

#include <QtGlobal>

class QString;
class QWidget;

// The program's by-name calculation, called by the engine's scripts: name, two arguments and
// the buffer for the result.
using TFormsExternalProcedure = void (*)(const char* name, const char* argument1, const char* argument2,
                                         char* result);

// Window handles are the native ids of the windows (QWidget::winId).
extern void (*formsInit)(quintptr parentWindow, quintptr applicationWindow);
extern void (*formsFinish)();
extern void (*formsAddModule)(const char* module);
extern void (*formsAddValue)(const char* name, const char* value);
extern void (*formsSetConnectionType)(int kind, const char* connectionString);
extern void (*formsSetCountProcedureName)(const char* name);
extern void (*formsSetStoreConfigProcedureName)(const char* name);
extern int (*formsRunForms)();
extern int (*formsGetValue)(char* name, char* value);
extern void (*formsRunPrint)(int mode, const char* fileName);
// Without a buffer and with size 0: minus the length of the form's XML; then fills the buffer.
extern int (*getXML)(char* buffer, int size);
extern void (*formsAddMessage)(const char* source, const char* type, const char* name, const char* text,
                               const char* description, const char* field, const char* button,
                               const char* procedure);
extern int (*formsGetMessage)(char* source, char* type, char* name, char* text, char* description,
                              char* field, char* button, char* procedure);
// Owner id, user id, a value, three dates as day numbers, and two values of the engine's own.
extern void (*formsSetContext)(int ownerId, int userId, int value, double dateA, double dateB, double dateC,
                               int extra1, int extra2);
extern void (*formsSetProjectsPath)(const char* path);
extern void (*formsSetConfigPath)(const char* path);
extern void (*formsSetBCBExternalProcedure)(TFormsExternalProcedure procedure);

// Loads the engine on first use, looks up its entries and calls formsInit with the parent's
// window and its top-level window. Raises when the library or an entry is missing; the entries
// looked up before a missing one stay set.
void LoadFormsLibrary(QWidget* parent);

// The engine's library: a path, or a name looked for in the program's folder and then on the
// system's library path ("Tabulon" by default).
void SetFormsLibraryName(const QString& name);
