#include "platform/reports/XlsxWriter.h"

#include <charconv>
#include <cstring>

#include <QDateTime>
#include <QStringView>

#include <xlsxwriter.h>

namespace {

constexpr lxw_row_t TitleRow = 0;
constexpr lxw_row_t HeaderRow = 2;

enum FormatKind
{
    TextFormat,
    NumberFormat,
    IntegerFormat,
    DateFormat,
    DateTimeFormat,
    FormatKinds
};

void SetError(char* buffer, int size, const QString& message)
{
    if (!buffer || size <= 0) return;
    const QByteArray text = message.toUtf8().left(size - 1);
    std::memcpy(buffer, text.constData(), size_t(text.size()));
    buffer[text.size()] = '\0';
}

// "yyyy-mm-dd hh:mm:ss" (or the date alone) without building a QDateTime per cell.
bool ParseDate(QStringView text, lxw_datetime& out, bool& hasTime)
{
    auto number = [&](qsizetype from, qsizetype length, int& value) {
        if (from + length > text.size()) return false;
        value = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            const QChar c = text.at(i);
            if (!c.isDigit()) return false;
            value = value * 10 + c.digitValue();
        }
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day)) return false;
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1900) return false;
    if (text.size() >= 19 && (!number(11, 2, hour) || !number(14, 2, minute) || !number(17, 2, second)))
        return false;
    out = {year, month, day, hour, minute, double(second)};
    hasTime = hour != 0 || minute != 0 || second != 0;
    return true;
}

// The field as UTF-8 in a buffer kept from field to field; most fields are plain ASCII and are
// copied as they stand.
const char* Utf8(QStringView field, QByteArray& buffer)
{
    buffer.resize(field.size());
    char* out = buffer.data();
    for (const QChar c : field) {
        if (c.unicode() >= 0x80) {
            buffer = field.toUtf8();
            return buffer.constData();
        }
        *out++ = char(c.unicode());
    }
    return buffer.constData();
}

// A number written with the decimal separator, spaces (also non-breaking ones) grouping the
// thousands.
bool ReadNumber(QStringView field, QChar decimalSeparator, double& value)
{
    // Plain numbers are read from a copy on the stack.
    char digits[64];
    qsizetype length = 0;
    bool plain = field.size() < qsizetype(sizeof digits);
    for (qsizetype i = 0; plain && i < field.size(); ++i) {
        const QChar c = field[i];
        if (c == decimalSeparator)
            digits[length++] = '.';
        else if (c == QLatin1Char(' ') || c == QChar(0xA0))
            continue;
        else if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('.') ||
                 c == QLatin1Char('e') || c == QLatin1Char('E'))
            digits[length++] = char(c.unicode());
        else
            plain = false;
    }
    if (plain && length > 0) {
        const std::from_chars_result read = std::from_chars(digits, digits + length, value);
        if (read.ec == std::errc() && read.ptr == digits + length) return true;
    }
    // Anything else the way text becomes a number everywhere in the program.
    QString number = field.toString();
    number.replace(decimalSeparator, QLatin1Char('.')).remove(QChar(0xA0)).remove(QLatin1Char(' '));
    bool ok = false;
    value = number.toDouble(&ok);
    return ok;
}

} // namespace

struct XlsxSheetWriter::Workbook
{
    QString fileName;
    QChar decimalSeparator;
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* headerFormat = nullptr;
    lxw_format* formats[2][FormatKinds] = {};
    lxw_row_t row = HeaderRow;
    QByteArray utf8; // kept from field to field
};

XlsxSheetWriter::XlsxSheetWriter(const QString& fileName, QChar decimalSeparator, QRgb oddLineColour,
                                 QRgb evenLineColour, const QString& title)
    : m(std::make_unique<Workbook>())
{
    m->fileName = fileName;
    m->decimalSeparator = decimalSeparator;
    const QByteArray path = fileName.toUtf8();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE; // rows go out as they are written
    m->workbook = workbook_new_opt(path.constData(), &options);
    if (!m->workbook) return;
    m->sheet = workbook_add_worksheet(m->workbook, nullptr);

    lxw_format* titleFormat = workbook_add_format(m->workbook);
    format_set_bold(titleFormat);
    format_set_font_size(titleFormat, 12);
    m->headerFormat = workbook_add_format(m->workbook);
    format_set_bold(m->headerFormat);
    format_set_bottom(m->headerFormat, LXW_BORDER_THIN);
    for (int parity = 0; parity < 2; ++parity) {
        const QRgb colour = parity == 0 ? oddLineColour : evenLineColour;
        for (int kind = 0; kind < FormatKinds; ++kind) {
            lxw_format* format = workbook_add_format(m->workbook);
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_bg_color(format, lxw_color_t(colour & 0xFFFFFF));
            if (kind == NumberFormat) format_set_num_format(format, "#,##0.00");
            if (kind == IntegerFormat) format_set_num_format(format, "0");
            if (kind == DateFormat) format_set_num_format(format, "yyyy-mm-dd");
            if (kind == DateTimeFormat) format_set_num_format(format, "yyyy-mm-dd hh:mm:ss");
            m->formats[parity][kind] = format;
        }
    }

    const QByteArray titleText = title.toUtf8();
    worksheet_write_string(m->sheet, TitleRow, 0, titleText.constData(), titleFormat);
}

XlsxSheetWriter::~XlsxSheetWriter()
{
    // A workbook never closed (its writing failed on the way) still frees what it holds; the
    // unfinished file is left as it is.
    if (m->workbook) workbook_close(m->workbook);
}

void XlsxSheetWriter::WriteLine(const QList<QStringView>& fields, const QString& columnTypes)
{
    if (!m->workbook) return;
    lxw_worksheet* sheet = m->sheet;
    const lxw_row_t row = m->row;
    const bool header = row == HeaderRow;
    lxw_format* const* rowFormats = m->formats[(row - HeaderRow) % 2 == 1 ? 0 : 1];
    for (lxw_col_t column = 0; column < lxw_col_t(fields.size()); ++column) {
        const QStringView field = fields.at(column);
        const QChar type = column < columnTypes.size() ? columnTypes.at(column) : QLatin1Char('.');
        bool written = false;
        if (header) {
            worksheet_write_string(sheet, row, column, Utf8(field, m->utf8), m->headerFormat);
            worksheet_set_column(sheet, column, column, qMax<double>(12, double(field.size()) + 2), nullptr);
            written = true;
        } else if (field.isEmpty()) {
            worksheet_write_blank(sheet, row, column, rowFormats[TextFormat]);
            written = true;
        } else if (type == QLatin1Char('M') || type == QLatin1Char('I')) {
            double value = 0;
            if (ReadNumber(field, m->decimalSeparator, value)) {
                worksheet_write_number(sheet, row, column, value,
                                       rowFormats[type == QLatin1Char('I') ? IntegerFormat : NumberFormat]);
                written = true;
            }
        } else if (type == QLatin1Char('D')) {
            lxw_datetime date{};
            bool hasTime = false;
            if (ParseDate(field, date, hasTime)) {
                worksheet_write_datetime(sheet, row, column, &date, rowFormats[hasTime ? DateTimeFormat : DateFormat]);
                written = true;
            }
        }
        if (!written) worksheet_write_string(sheet, row, column, Utf8(field, m->utf8), rowFormats[TextFormat]);
    }
    ++m->row;
}

int XlsxSheetWriter::Close(char* errorBuffer, int bufferSize)
{
    if (errorBuffer && bufferSize > 0) errorBuffer[0] = '\0';
    if (!m->workbook) {
        SetError(errorBuffer, bufferSize, QStringLiteral("nie można utworzyć skoroszytu ") + m->fileName);
        return int(LXW_ERROR_MEMORY_MALLOC_FAILED);
    }
    worksheet_freeze_panes(m->sheet, HeaderRow + 1, 0);
    const lxw_error error = workbook_close(m->workbook);
    m->workbook = nullptr;
    if (error != LXW_NO_ERROR) {
        SetError(errorBuffer, bufferSize, QString::fromUtf8(lxw_strerror(error)) + QStringLiteral(": ") + m->fileName);
        return int(error);
    }
    return 0;
}

int ExportRowsToXlsx(const QString& fileName, const QString& rows, const QString& columnTypes, QChar decimalSeparator,
                     QRgb oddLineColour, QRgb evenLineColour, const QString& title, char* errorBuffer,
                     int bufferSize)
{
    XlsxSheetWriter writer(fileName, decimalSeparator, oddLineColour, evenLineColour, title);
    QList<QStringView> fields;
    qsizetype lineStart = 0;
    const qsizetype length = rows.size();
    while (lineStart <= length) {
        qsizetype lineEnd = rows.indexOf(XlsxRowSeparator, lineStart);
        if (lineEnd < 0) lineEnd = length;
        const QStringView line = QStringView(rows).mid(lineStart, lineEnd - lineStart);
        fields.clear();
        qsizetype fieldStart = 0;
        while (fieldStart <= line.size()) {
            qsizetype fieldEnd = line.indexOf(XlsxFieldSeparator, fieldStart);
            if (fieldEnd < 0) fieldEnd = line.size();
            fields.append(line.mid(fieldStart, fieldEnd - fieldStart));
            fieldStart = fieldEnd + 1;
        }
        writer.WriteLine(fields, columnTypes);
        lineStart = lineEnd + 1;
    }
    return writer.Close(errorBuffer, bufferSize);
}
