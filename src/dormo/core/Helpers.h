#pragma once
// Small routines many windows share: starting a program or opening a document, a new GUID on
// request, text quoting, a memo line, the grid layouts of a closing window and the display
// text of date and time cells.

#include <QString>
#include <QVariant>

#include "dormo/core/Globals.h"
#include "platform/db/Parameters.h"
#include "platform/vcl/DateTime.h"

class QObject;
class QPlainTextEdit;
class QWidget;
class TADOCommand;

// Starts a program, or opens a document in the program its type is associated with. The
// working folder is the program's own folder when inProgramFolder is set, else the file's.
// With wait the call returns when the started process has ended, the main window disabled
// meanwhile. Raises Exception with a Polish message when the file cannot be started.
bool RunFile(const QString& file, const QString& parameters, bool wait, bool inProgramFolder);
// The message of RunFile for a start refused with a Windows error code (2 file not found, 3 path
// not found, 5 access denied, 1155 no associated program, …).
QString RunFileErrorText(int errorCode, const QString& file);

// On an edit or memo whose text is exactly "+++": replaces the text with a new GUID from the
// database and returns it. Anything else is left alone and gives the empty text.
QString FillNewGuid(QWidget* control);

// A month/year pair (the current month or one of its shape) as the first day of the month, that
// day's SQL date literal, the literal of the month's last day, and the short year: July 2022
// gives "'22".
TDateTime MonthYearToDate(const TMiesiacAktualny& month);
QString MonthYearToSqlDate(const TMiesiacAktualny& month);
QString MonthYearEndToSqlDate(const TMiesiacAktualny& month);
QString MonthYearToShortYearText(const TMiesiacAktualny& month);

// The text with every apostrophe replaced by the character.
QString ReplaceQuotes(const QString& text, QChar character);
// The text between two quote characters; a quote character inside the text is doubled, so an
// apostrophe-quoted text is always one well-formed SQL literal.
QString QuoteWith(const QString& text, QChar character);
// prefix + text + suffix, as "(" and ")" around an IN list.
QString EncloseWith(const QString& text, const QString& prefix, const QString& suffix);

// The description of a database command for the event log. Format 1 makes the text the command's
// SQL text, "\r\n", then one line "name : value\r\n" per parameter in the command's order, the
// value " BRAK " for a parameter never assigned (an invalid value) and " - " for a NULL (a null
// value of a type); the value of a parameter declared secret is replaced by kSecretMask, so no
// password or key reaches the log. Any other format makes the text empty. Fills text and returns it.
QString& CommandParametersText(TADOCommand* command, int format, QString& text);
QString& CommandParametersText(const QString& sql, TParameters& parameters, int format, QString& text);
inline const QString kSecretMask = QStringLiteral("********");
// Parameters (named as the columns they write; without case, "@" aside) whose values are secrets:
// the modules that store them declare them once at start-up.
void DeclareSecretParameter(const QString& name);
bool IsSecretParameter(const QString& name);

// Replaces every line of the memo that contains fragment by line; appends line when none does.
void ReplaceOrAddMemoLine(QPlainTextEdit* memo, const QString& fragment, const QString& line);

// Saves the layout of every grid of the window (frames included), in the order they were made:
// the list grids that have started, and the tables and trees of dialogs, in the user's
// grid-layout file.
void SaveGridLayouts(QObject* owner);
// Gives the tables and trees of the window the layouts saved for them (list grids read theirs
// when they start).
void LoadGridLayouts(QObject* owner);

// The display text of a grid cell of a date, time or date-time column: the value formatted with
// the column's display format (Qt date-format letters), else with the short date format, the
// long time format, or both; a cell without a date gets the empty text. Columns of other types
// keep their text.
void GetDateFieldText(TFieldType dataType, const QString& displayFormat, const QVariant& value,
                      QString& text);
