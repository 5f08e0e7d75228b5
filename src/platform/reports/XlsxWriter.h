#pragma once
// The workbook writer: rows prepared as one text become a one-sheet XLSX workbook.

#include <QChar>
#include <QColor>
#include <QString>

// The separators of the row text: a record separator before every row after the header, a
// unit separator between the fields of a row.
inline constexpr QChar XlsxRowSeparator = QChar(30);
inline constexpr QChar XlsxFieldSeparator = QChar(31);

// Writes the workbook: the title, the header line in bold, then the rows in alternating line
// colours. columnTypes has one character per column: 'D' a date ("yyyy-mm-dd hh:mm:ss", stored
// as a date), 'M' an amount written with decimalSeparator (stored as a number with two
// decimals), 'I' a whole number (stored as a number without decimals), anything else text.
// Returns 0 on success, otherwise an error code with a zero-terminated message in the buffer
// when one fits.
int ExportRowsToXlsx(const QString& fileName, const QString& rows, const QString& columnTypes, QChar decimalSeparator,
                     QRgb oddLineColour, QRgb evenLineColour, const QString& title, char* errorBuffer,
                     int bufferSize);
