#pragma once
// A list saved as an Excel workbook: its rows read again from the list's statement and handed
// to the workbook writer one at a time as they are read, with a type letter per column (D date,
// M amount, I whole number, '.' other). The same rows can be had as one text (header, then a
// record separator before every row, a unit separator between fields).

#include <functional>

#include <QColor>
#include <QString>

class ReportRowSource;
class TWFDBGrid;
struct ExportSeparators;

class TXlsxExport
{
public:
    // Writes the workbook; raises Exception "Blad eksportu do pliku Excel: …" on failure.
    void ExportRows(const QString& fileName, const QString& rows, const QString& columnTypes, QChar decimalSeparator,
                    QRgb oddColour, QRgb evenColour, const QString& title);
};

// The row text and the column types of the rows; dates as "yyyy-mm-dd hh:mm:ss", numbers with
// the decimal separator. step runs once before the rows, once per row and once after them.
QString XlsxRowText(ReportRowSource& rows, const ExportSeparators& separators, QString& columnTypes,
                    const std::function<void()>& step = {});

// The whole export into a file (".xlsx" appended when the name lacks it); returns the file.
QString WriteXlsxExport(ReportRowSource& rows, const QString& fileName, const QString& title);

// The list window's "do pliku Excel": asks for the file, writes it and opens it. Returns the
// file written, empty when cancelled.
QString ExportXlsx(ReportRowSource& rows, const QString& title);
QString ExportXlsx(TWFDBGrid* grid, const QString& title);
