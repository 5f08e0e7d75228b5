#pragma once
// The class library's global formatting settings. Exports replace the separators with the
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
