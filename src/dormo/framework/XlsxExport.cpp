#include "dormo/framework/XlsxExport.h"

#include <vector>

#include <QDir>
#include <QFileInfo>

#include "dormo/core/GridExport.h"
#include "dormo/core/Helpers.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/QueryRowSource.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/UserPreferences.h"
#include "platform/base/Context.h"
#include "platform/base/UiService.h"
#include "platform/reports/XlsxWriter.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"

namespace {

QChar TypeLetter(ReportColumnType type)
{
    switch (type) {
    case ReportColumnType::Date:
    case ReportColumnType::DateTime: return QLatin1Char('D');
    case ReportColumnType::Number: return QLatin1Char('M');
    case ReportColumnType::Integer: return QLatin1Char('I');
    default: return QLatin1Char('.');
    }
}

// A text column whose values, in every row, are all dates as the database keeps them
// ("yyyy-mm-dd", with " hh:mm:ss" or without), or all numbers: the engine keeps such columns as
// text (date-time columns on a server) or gives no type (expressions), and the workbook still
// gets dates and numbers. Decided from every row read, never from the first ones.
class XlsxTextColumnScan
{
public:
    void See(const QVariant& value)
    {
        if (value.isNull() || !value.isValid()) return;
        m_any = true;
        const int type = value.typeId();
        const bool number = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
                            type == QMetaType::ULongLong || type == QMetaType::Double;
        m_numbers = m_numbers && number;
        m_dates = m_dates && !number && IsStoredDate(value.toString());
    }
    // Nothing later can make the column one of numbers or dates.
    bool Settled() const { return m_any && !m_numbers && !m_dates; }
    QChar Letter() const
    {
        if (!m_any) return QLatin1Char('.');
        if (m_numbers) return QLatin1Char('M');
        if (m_dates) return QLatin1Char('D');
        return QLatin1Char('.');
    }

private:
    static bool IsStoredDate(const QString& text)
    {
        if (text.size() != 10 && text.size() != 19) return false;
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            const bool separator = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
            if (!separator && !c.isDigit()) return false;
        }
        return text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-') &&
               (text.size() == 10 || (text.at(10) == QLatin1Char(' ') && text.at(13) == QLatin1Char(':') &&
                                      text.at(16) == QLatin1Char(':')));
    }

    bool m_any = false;
    bool m_numbers = true;
    bool m_dates = true;
};

// The separators must not end up inside a field.
QString CleanField(QString field)
{
    for (QChar* c = field.data(), *end = c + field.size(); c != end; ++c)
        if (*c == XlsxRowSeparator || *c == XlsxFieldSeparator) *c = QLatin1Char(' ');
    return field;
}

// Rows held at most while the types of text columns are still undecided; past them the rows are
// read to the end to decide, then read again to be written.
constexpr size_t kHeldRows = 1000;

// Hands the header's titles, then the fields of every row, to line; columnTypes is final by the
// time the first row is handed over. step runs once before the rows, once per row handed over
// and once after them. No more than kHeldRows rows are held at any time.
void ForEachXlsxLine(ReportRowSource& rows, const ExportSeparators& separators, QString& columnTypes,
                     const std::function<void(const QStringList&)>& line, const std::function<void()>& step)
{
    const QList<ReportColumn> columns = rows.Columns();
    columnTypes.clear();
    for (const ReportColumn& column : columns) columnTypes += TypeLetter(column.Type);
    const QString formatting = columnTypes; // the letters the cells are formatted by
    std::vector<XlsxTextColumnScan> scans(size_t(columns.size()));
    std::vector<int> undecided;
    for (int c = 0; c < columns.size(); ++c)
        if (columnTypes.at(c) == QLatin1Char('.') && columns.at(c).Type == ReportColumnType::Text) undecided.push_back(c);
    const CellSeparators cells{separators.Decimal, separators.Date};
    const CellSeparators isoDates{separators.Decimal, QLatin1Char('-')};

    QStringList header;
    for (const ReportColumn& column : columns) header.append(CleanField(column.Title));
    if (header.isEmpty()) header.append(QString()); // a line without columns is one empty field
    line(header);
    if (step) step();

    const auto format = [&](const QVariantList& values) {
        QStringList fields;
        fields.reserve(columns.size());
        for (int c = 0; c < columns.size(); ++c) {
            const bool date = formatting.at(c) == QLatin1Char('D');
            fields.append(CleanField(CellText(values.value(c), date ? ReportColumnType::DateTime : columns.at(c).Type,
                                              date ? isoDates : cells)));
        }
        if (fields.isEmpty()) fields.append(QString());
        return fields;
    };
    const auto hand = [&](const QStringList& fields) {
        line(fields);
        if (step) step();
    };
    const auto see = [&](const QVariantList& values) {
        bool settled = true;
        for (const int c : undecided) {
            scans[size_t(c)].See(values.value(c));
            settled = settled && scans[size_t(c)].Settled();
        }
        return settled;
    };
    const auto decide = [&] {
        for (const int c : undecided) columnTypes[c] = scans[size_t(c)].Letter();
    };

    rows.Rewind();
    QVariantList values;
    std::vector<QStringList> held;
    bool holding = !undecided.empty();
    bool readAgain = false;
    while (rows.Fetch(values)) {
        if (!holding) {
            hand(format(values));
            continue;
        }
        const bool settled = see(values);
        held.push_back(format(values));
        if (settled) {
            decide();
            holding = false;
            for (const QStringList& fields : held) hand(fields);
            held.clear();
        } else if (held.size() >= kHeldRows) {
            held.clear();
            readAgain = true;
            while (rows.Fetch(values)) see(values);
            break;
        }
    }
    if (holding) decide();
    for (const QStringList& fields : held) hand(fields);
    if (readAgain) {
        rows.Rewind();
        while (rows.Fetch(values)) hand(format(values));
    }
    if (step) step();
}

// The message of a failed write, raised.
[[noreturn]] void RaiseXlsxError(int result, const char* error)
{
    throw Exception(QStringLiteral("Blad eksportu do pliku Excel: ") +
                    (error[0] != '\0' ? QString::fromUtf8(error)
                                      : QStringLiteral("nieznany blad (kod ") + QString::number(result) +
                                            QLatin1Char(')')));
}

} // namespace

void TXlsxExport::ExportRows(const QString& fileName, const QString& rows, const QString& columnTypes,
                             QChar decimalSeparator, QRgb oddColour, QRgb evenColour, const QString& title)
{
    char error[512] = {};
    const int result = ExportRowsToXlsx(fileName, rows, columnTypes, decimalSeparator, oddColour, evenColour, title,
                                        error, int(sizeof error));
    if (result != 0) RaiseXlsxError(result, error);
}

QString XlsxRowText(ReportRowSource& rows, const ExportSeparators& separators, QString& columnTypes,
                    const std::function<void()>& step)
{
    QString text;
    bool first = true;
    ForEachXlsxLine(
        rows, separators, columnTypes,
        [&](const QStringList& fields) {
            if (!first) text += XlsxRowSeparator;
            first = false;
            text += fields.join(XlsxFieldSeparator);
        },
        step);
    return text;
}

QString WriteXlsxExport(ReportRowSource& rows, const QString& fileName, const QString& title)
{
    QString file = fileName;
    if (QFileInfo(file).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0) file += QStringLiteral(".xlsx");
    const ExportSeparators separators = UserExportSeparators();
    // The rows go to the workbook one at a time, so a year of entries takes no more memory than a page.
    XlsxSheetWriter writer(file, separators.Decimal,
                           UserPreferences::ToColor(UserPreferences::BrowserLiniaParzysta).rgb(),
                           UserPreferences::ToColor(UserPreferences::BrowserLiniaNieparzysta).rgb(), title);
    {
        std::unique_ptr<TProgressEntry> progress =
            MainFormHooks ? MainFormHooks->AddProgress(QStringLiteral("Eksport"), int(rows.RowCount()) + 2) : nullptr;
        QString types;
        QList<QStringView> views;
        ForEachXlsxLine(
            rows, separators, types,
            [&](const QStringList& fields) {
                views.clear();
                for (const QString& field : fields) views.append(field);
                writer.WriteLine(views, types);
            },
            [&progress] {
                if (progress) progress->StepBy();
            });
    }
    char error[512] = {};
    const int result = writer.Close(error, int(sizeof error));
    if (result != 0) RaiseXlsxError(result, error);
    return file;
}

QString ExportXlsx(ReportRowSource& rows, const QString& title)
{
    const QString folder = Ctx ? Ctx->Folders().GetDokumentowUzytkownika() : QDir::homePath();
    const QString chosen = UiService::Current().SaveFileName(
        QStringLiteral("Wybierz nazwe pliku"), folder + QLatin1Char('/') + TAlgoTools::CreateValidFileName(title),
        QStringLiteral("Pliki Excel (*.xlsx)"));
    if (chosen.isEmpty()) return {};
    QString file;
    {
        TWaitCursor wait;
        file = WriteXlsxExport(rows, chosen, title);
    }
    RunFile(file, QString(), false, false);
    return file;
}

QString ExportXlsx(TWFDBGrid* grid, const QString& title)
{
    if (!grid) return {};
    std::unique_ptr<QueryRowSource> rows = GridRows(*grid);
    return ExportXlsx(*rows, title);
}
