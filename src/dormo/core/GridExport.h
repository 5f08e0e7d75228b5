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

// The kind a file name asks for: XML for ".xml", otherwise CSV.
int ExportKindOf(const QString& fileName);
// The name with ".csv" or ".xml" added when it has no extension.
QString WithExportExtension(const QString& fileName, int kind);

// One line of the export: the column titles for a null row, otherwise the row's values.
// quoted: CSV quoting of fields holding the separator, a quote or a line break.
QString ExportLine(const QList<ReportColumn>& columns, const QVariantList* row, int kind,
                   const ExportSeparators& separators, bool quoted = true);
// The stylesheet that shows the XML export as a table with the column titles.
QString ExportStylesheet(const QList<ReportColumn>& columns);

// Writes the file (and for XML the stylesheet beside it, same name with ".xsl"). step runs once
// before the rows, once per row and once after them. Raises Exception when a file cannot be
// written; an existing file is replaced only by a complete export.
void WriteGridExport(ReportRowSource& rows, const QString& fileName, int kind, const ExportSeparators& separators,
                     const std::function<void()>& step = {});
