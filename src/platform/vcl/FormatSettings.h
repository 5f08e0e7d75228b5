#pragma once
// The program-wide separators and date and time formats that shown values use. Exports replace the separators with the
// user's preferences while they format rows and restore them afterwards.

#include <QChar>
#include <QString>

extern QChar DecimalSeparator;
extern QChar ThousandSeparator;
extern QChar ListSeparator;
extern QChar DateSeparator;
extern QString ShortDateFormat;
extern QString LongTimeFormat;

// Back to the program's defaults (Polish: decimal comma, date dd.mm.yyyy).
void ResetFormatSettings();
