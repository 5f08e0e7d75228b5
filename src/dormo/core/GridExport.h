#pragma once
// Lists written to files: CSV, or XML with a companion XSL stylesheet. The rows are read again
// from the list's statement (all of them, not only those the list has fetched) and formatted
// with the user's separators.

#include <functional>

#include <QChar>
#include <QList>
#include <QString>
#include <QVariantList>

#include "platform/reports/RowSource.h"

enum ExportKind : int
{
    ExportCsv = 0,
    ExportXml = 1,
};

struct ExportSeparators
{
    QChar List = QLatin1Char(';');
    QChar Decimal = QLatin1Char(',');
    QChar Date = QLatin1Char('-');
};

// The user's preferences "CSVListSeparator", "CSVDecimalSeparator", "CSVDateSeparator"; each
// unset one is the program's current separator.
ExportSeparators UserExportSeparators();

// The kind the save dialog's chosen filter stands for: XML for "Pliki XML (*.xml)", otherwise CSV.
int ExportKindOfFilter(const QString& filter);
// The name with ".csv" or ".xml" added when it has no extension.
QString WithExportExtension(const QString& fileName, int kind);

// One line of the export: the column titles for a null row, otherwise the row's values.
// quoted: CSV quoting of fields holding the separator, a quote or a line break. A text that a
// spreadsheet would read as a formula is always written quoted, after an apostrophe.
QString ExportLine(const QList<ReportColumn>& columns, const QVariantList* row, int kind,
                   const ExportSeparators& separators, bool quoted = true);
// The stylesheet that shows the XML export as a table with the column titles.
QString ExportStylesheet(const QList<ReportColumn>& columns);

// Writes the file (and for XML the stylesheet beside it, same name with ".xsl"). step runs once
// before the rows, once per row and once after them. Raises Exception when a file cannot be
// written; an existing file is replaced only by a complete export. The file is in the program's
// code page: in XML a character it lacks is written as a character reference; in CSV it becomes
// "?", and the numbers of those rows (1 the first row after the header) are returned.
QList<qint64> WriteGridExport(ReportRowSource& rows, const QString& fileName, int kind,
                              const ExportSeparators& separators, const std::function<void()>& step = {});
// What the user is told about the rows that lost characters.
QString LostCharactersMessage(const QList<qint64>& rows);
