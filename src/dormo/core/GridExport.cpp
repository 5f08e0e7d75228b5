#include "dormo/core/GridExport.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

#include "dormo/core/UserPreferences.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/FormatSettings.h"

namespace {

const QString LineEnd = QStringLiteral("\r\n");

QChar Or(QChar preference, QChar current)
{
    return preference.isNull() || preference.isSpace() ? current : preference;
}

QString XmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// Files go out in the program's code page when the system can write it, else in UTF-8.
struct Encoding
{
    QByteArray name;
    QStringEncoder encoder;
};

Encoding FileEncoding()
{
    QStringEncoder windows(QByteArrayLiteral("windows-1250"));
    if (windows.isValid()) return {QByteArrayLiteral("Windows-1250"), std::move(windows)};
    return {QByteArrayLiteral("UTF-8"), QStringEncoder(QStringEncoder::Utf8)};
}

class ExportFile
{
public:
    ExportFile(const QString& fileName, Encoding& encoding) : m_file(fileName), m_encoding(encoding)
    {
        if (!m_file.open(QIODevice::WriteOnly))
            throw Exception(QStringLiteral("Nie można zapisać pliku ") + fileName + QStringLiteral(": ") +
                            m_file.errorString());
    }
    void Line(const QString& text)
    {
        const QByteArray bytes = m_encoding.encoder.encode(QString(text + LineEnd));
        if (m_file.write(bytes) != bytes.size()) fail();
    }
    void Commit()
    {
        if (!m_file.commit()) fail();
    }

private:
    [[noreturn]] void fail()
    {
        throw Exception(QStringLiteral("Nie można zapisać pliku ") + m_file.fileName() + QStringLiteral(": ") +
                        m_file.errorString());
    }

    QSaveFile m_file;
    Encoding& m_encoding;
};

QString CsvField(const QString& text, QChar separator)
{
    if (!text.contains(separator) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    return QLatin1Char('"') + quoted.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

ExportSeparators UserExportSeparators()
{
    return {Or(UserPreferences::CSVListSeparator, ListSeparator),
            Or(UserPreferences::CSVDecimalSeparator, DecimalSeparator),
            Or(UserPreferences::CSVDateSeparator, DateSeparator)};
}

int ExportKindOf(const QString& fileName)
{
    return QFileInfo(fileName).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0 ? ExportXml
                                                                                                : ExportCsv;
}

QString WithExportExtension(const QString& fileName, int kind)
{
    if (!QFileInfo(fileName).suffix().isEmpty()) return fileName;
    return fileName + (kind == ExportXml ? QStringLiteral(".xml") : QStringLiteral(".csv"));
}

QString ExportLine(const QList<ReportColumn>& columns, const QVariantList* row, int kind,
                   const ExportSeparators& separators, bool quoted)
{
    const CellSeparators cells{separators.Decimal, separators.Date};
    QString line;
    if (kind == ExportXml) {
        if (!row) return {};
        line = QStringLiteral("<ROW>");
        for (int c = 0; c < columns.size(); ++c) {
            const QString tag = QStringLiteral("C") + QString::number(c + 1);
            line += QLatin1Char('<') + tag + QLatin1Char('>') +
                    XmlEscaped(CellText(row->value(c), columns.at(c).Type, cells)) + QStringLiteral("</") + tag +
                    QLatin1Char('>');
        }
        return line + QStringLiteral("</ROW>");
    }
    for (int c = 0; c < columns.size(); ++c) {
        if (c > 0) line += separators.List;
        const QString text = row ? CellText(row->value(c), columns.at(c).Type, cells) : columns.at(c).Title;
        line += quoted ? CsvField(text, separators.List) : text;
    }
    return line;
}

QString ExportStylesheet(const QList<ReportColumn>& columns)
{
    QString header, cells;
    for (int c = 0; c < columns.size(); ++c) {
        header += QStringLiteral("<th>") + XmlEscaped(columns.at(c).Title) + QStringLiteral("</th>");
        cells += QStringLiteral("<td><xsl:value-of select=\"C") + QString::number(c + 1) + QStringLiteral("\"/></td>");
    }
    return QStringLiteral("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                          "<xsl:template match=\"/\"><html><body><table border=\"1\"><tr>") +
           header + QStringLiteral("</tr><xsl:for-each select=\"ROOT/ROW\"><tr>") + cells +
           QStringLiteral("</tr></xsl:for-each></table></body></html></xsl:template></xsl:stylesheet>");
}

void WriteGridExport(ReportRowSource& rows, const QString& fileName, int kind, const ExportSeparators& separators,
                     const std::function<void()>& step)
{
    const QList<ReportColumn> columns = rows.Columns();
    Encoding encoding = FileEncoding();
    ExportFile file(fileName, encoding);
    if (kind == ExportXml) {
        const QFileInfo info(fileName);
        const QString stylesheet = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".xsl");
        const QString declaration =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"") + QString::fromLatin1(encoding.name) + QStringLiteral("\"?>");
        file.Line(declaration);
        file.Line(QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"") +
                  XmlEscaped(QFileInfo(stylesheet).fileName()) + QStringLiteral("\"?>"));
        file.Line(QStringLiteral("<ROOT>"));
        ExportFile xsl(stylesheet, encoding);
        xsl.Line(declaration + ExportStylesheet(columns));
        xsl.Commit();
    } else {
        file.Line(ExportLine(columns, nullptr, kind, separators));
    }
    if (step) step();
    rows.Rewind();
    QVariantList values;
    while (rows.Fetch(values)) {
        file.Line(ExportLine(columns, &values, kind, separators));
        if (step) step();
    }
    if (kind == ExportXml) file.Line(QStringLiteral("</ROOT>"));
    if (step) step();
    file.Commit();
}
