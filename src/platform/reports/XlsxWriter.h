#pragma once
// The workbook writer: rows, handed over one at a time or prepared as one text, become a
// one-sheet XLSX workbook.

#include <memory>

#include <QChar>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringView>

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

// The same workbook written a line at a time, so that no more than one row is held: the first
// line is the header, every later one a row, each a list of fields (separators are not looked
// for in them). The workbook goes out to its file as the rows come.
class XlsxSheetWriter
{
public:
    XlsxSheetWriter(const QString& fileName, QChar decimalSeparator, QRgb oddLineColour, QRgb evenLineColour,
                    const QString& title);
    ~XlsxSheetWriter();
    XlsxSheetWriter(const XlsxSheetWriter&) = delete;
    XlsxSheetWriter& operator=(const XlsxSheetWriter&) = delete;

    // columnTypes as ExportRowsToXlsx takes them; the header ignores them.
    void WriteLine(const QList<QStringView>& fields, const QString& columnTypes);
    // Ends the workbook; 0 or an error code with its message, as ExportRowsToXlsx returns them.
    int Close(char* errorBuffer, int bufferSize);

private:
    struct Workbook;
    std::unique_ptr<Workbook> m;
};
