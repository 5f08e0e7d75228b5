#include "dormo/core/GridExport.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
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

// Files go out in the program's code page when the system can write it, else in UTF-8.
struct Encoding
{
    QByteArray name;
    QStringEncoder encoder;
    // The characters the code page has (empty for UTF-8, which has them all).
    QSet<char16_t> characters;

    bool Has(char32_t c) const { return characters.isEmpty() || (c <= 0xFFFF && characters.contains(char16_t(c))); }
};

Encoding FileEncoding()
{
    QStringEncoder windows(QByteArrayLiteral("windows-1250"));
    if (!windows.isValid()) return {QByteArrayLiteral("UTF-8"), QStringEncoder(QStringEncoder::Utf8), {}};
    QSet<char16_t> characters;
    QStringDecoder decoder(QByteArrayLiteral("windows-1250"));
    for (int byte = 0; byte < 256; ++byte) {
        const QString c = decoder.decode(QByteArray(1, char(byte)));
        // Bytes the code page leaves unassigned decode to the replacement character.
        if (c.size() == 1 && c.at(0) != QChar::ReplacementCharacter) characters.insert(c.at(0).unicode());
    }
    return {QByteArrayLiteral("Windows-1250"), std::move(windows), std::move(characters)};
}

// XML (its values already escaped) for a file in the encoding: every character the encoding
// lacks becomes a character reference, so nothing is lost.
QString XmlText(const QString& text, const Encoding& encoding)
{
    if (encoding.characters.isEmpty()) return text;
    QString result;
    result.reserve(text.size());
    for (char32_t c : QStringView(text).toUcs4()) {
        if (encoding.Has(c))
            result += QString::fromUcs4(&c, 1);
        else
            result += QStringLiteral("&#") + QString::number(quint32(c)) + QLatin1Char(';');
    }
    return result;
}

// The text with every character the encoding lacks as "?"; lost tells whether there was one.
QString PlainText(const QString& text, const Encoding& encoding, bool& lost)
{
    lost = false;
    if (encoding.characters.isEmpty()) return text;
    QString result;
    result.reserve(text.size());
    for (char32_t c : QStringView(text).toUcs4()) {
        if (encoding.Has(c)) {
            result += QString::fromUcs4(&c, 1);
        } else {
            result += QLatin1Char('?');
            lost = true;
        }
    }
    return result;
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

// A text a spreadsheet would take for a formula ("=", "+", "-", "@", or a tab or carriage return
// before one) gets an apostrophe and quotes, so it opens as the text it is and never runs.
bool ReadsAsFormula(const QString& text)
{
    static const QString starts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && starts.contains(text.front());
}

QString CsvTextField(const QString& text, QChar separator, bool quoted)
{
    if (!ReadsAsFormula(text)) return quoted ? CsvField(text, separator) : text;
    QString guarded = QLatin1Char('\'') + text;
    return QLatin1Char('"') + guarded.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

ExportSeparators UserExportSeparators()
{
    return {Or(UserPreferences::CSVListSeparator, ListSeparator),
            Or(UserPreferences::CSVDecimalSeparator, DecimalSeparator),
            Or(UserPreferences::CSVDateSeparator, DateSeparator)};
}

int ExportKindOfFilter(const QString& filter)
{
    return filter.contains(QLatin1String("*.xml"), Qt::CaseInsensitive) ? ExportXml : ExportCsv;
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
                    CellText(row->value(c), columns.at(c).Type, cells).toHtmlEscaped() + QStringLiteral("</") + tag +
                    QLatin1Char('>');
        }
        return line + QStringLiteral("</ROW>");
    }
    for (int c = 0; c < columns.size(); ++c) {
        if (c > 0) line += separators.List;
        if (!row) {
            line += quoted ? CsvField(columns.at(c).Title, separators.List) : columns.at(c).Title;
            continue;
        }
        const QString text = CellText(row->value(c), columns.at(c).Type, cells);
        // Only texts are guarded: a negative amount stays a number.
        line += columns.at(c).Type == ReportColumnType::Text ? CsvTextField(text, separators.List, quoted)
                : quoted                                      ? CsvField(text, separators.List)
                                                              : text;
    }
    return line;
}

QString ExportStylesheet(const QList<ReportColumn>& columns)
{
    QString header, cells;
    for (int c = 0; c < columns.size(); ++c) {
        header += QStringLiteral("<th>") + columns.at(c).Title.toHtmlEscaped() + QStringLiteral("</th>");
        cells += QStringLiteral("<td><xsl:value-of select=\"C") + QString::number(c + 1) + QStringLiteral("\"/></td>");
    }
    return QStringLiteral("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                          "<xsl:template match=\"/\"><html><body><table border=\"1\"><tr>") +
           header + QStringLiteral("</tr><xsl:for-each select=\"ROOT/ROW\"><tr>") + cells +
           QStringLiteral("</tr></xsl:for-each></table></body></html></xsl:template></xsl:stylesheet>");
}

QList<qint64> WriteGridExport(ReportRowSource& rows, const QString& fileName, int kind,
                             const ExportSeparators& separators, const std::function<void()>& step)
{
    const QList<ReportColumn> columns = rows.Columns();
    Encoding encoding = FileEncoding();
    ExportFile file(fileName, encoding);
    // XML keeps every character as a reference; a CSV line that loses one is reported.
    const auto line = [&](const QString& text) {
        if (kind == ExportXml) {
            file.Line(XmlText(text, encoding));
            return true;
        }
        bool lost = false;
        file.Line(PlainText(text, encoding, lost));
        return !lost;
    };
    if (kind == ExportXml) {
        const QFileInfo info(fileName);
        const QString stylesheet = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".xsl");
        const QString declaration =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"") + QString::fromLatin1(encoding.name) + QStringLiteral("\"?>");
        file.Line(declaration);
        line(QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"") +
             QFileInfo(stylesheet).fileName().toHtmlEscaped() + QStringLiteral("\"?>"));
        file.Line(QStringLiteral("<ROOT>"));
        ExportFile xsl(stylesheet, encoding);
        xsl.Line(declaration + XmlText(ExportStylesheet(columns), encoding));
        xsl.Commit();
    } else {
        line(ExportLine(columns, nullptr, kind, separators));
    }
    if (step) step();
    QList<qint64> lossy;
    rows.Rewind();
    QVariantList values;
    for (qint64 number = 1; rows.Fetch(values); ++number) {
        if (!line(ExportLine(columns, &values, kind, separators))) lossy.append(number);
        if (step) step();
    }
    if (kind == ExportXml) file.Line(QStringLiteral("</ROOT>"));
    if (step) step();
    file.Commit();
    return lossy;
}

QString LostCharactersMessage(const QList<qint64>& rows)
{
    QStringList numbers;
    for (qint64 row : rows) numbers.append(QString::number(row));
    return QStringLiteral("Niektórych znaków nie można zapisać w kodowaniu Windows-1250; w pliku zastąpiono je "
                          "znakiem \"?\". Dotyczy to wierszy: ") +
           numbers.join(QStringLiteral(", ")) + QLatin1Char('.');
}
