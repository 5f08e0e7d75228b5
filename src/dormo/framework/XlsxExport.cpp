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
void AppendField(QString& text, const QString& field)
{
    const qsizetype start = text.size();
    text += field;
    for (QChar* c = text.data() + start, *end = text.data() + text.size(); c != end; ++c)
        if (*c == XlsxRowSeparator || *c == XlsxFieldSeparator) *c = QLatin1Char(' ');
}

} // namespace

void TXlsxExport::ExportRows(const QString& fileName, const QString& rows, const QString& columnTypes,
                             QChar decimalSeparator, QRgb oddColour, QRgb evenColour, const QString& title)
{
    char error[512] = {};
    const int result = ExportRowsToXlsx(fileName, rows, columnTypes, decimalSeparator, oddColour, evenColour, title,
                                        error, int(sizeof error));
    if (result == 0) return;
    throw Exception(QStringLiteral("Blad eksportu do pliku Excel: ") +
                    (error[0] != '\0' ? QString::fromUtf8(error)
                                      : QStringLiteral("nieznany blad (kod ") + QString::number(result) +
                                            QLatin1Char(')')));
}

QString XlsxRowText(ReportRowSource& rows, const ExportSeparators& separators, QString& columnTypes,
                    const std::function<void()>& step)
{
    const QList<ReportColumn> columns = rows.Columns();
    columnTypes.clear();
    for (const ReportColumn& column : columns) columnTypes += TypeLetter(column.Type);
    std::vector<XlsxTextColumnScan> scans(size_t(columns.size()));
    const CellSeparators cells{separators.Decimal, separators.Date};
    const CellSeparators isoDates{separators.Decimal, QLatin1Char('-')};
    QString text;
    for (int c = 0; c < columns.size(); ++c) {
        if (c > 0) text += XlsxFieldSeparator;
        AppendField(text, columns.at(c).Title);
    }
    if (step) step();
    rows.Rewind();
    QVariantList values;
    while (rows.Fetch(values)) {
        text += XlsxRowSeparator;
        for (int c = 0; c < columns.size(); ++c) {
            if (c > 0) text += XlsxFieldSeparator;
            const QChar type = columnTypes.at(c);
            const bool date = type == QLatin1Char('D');
            if (type == QLatin1Char('.')) scans[size_t(c)].See(values.value(c));
            AppendField(text, CellText(values.value(c), date ? ReportColumnType::DateTime : columns.at(c).Type,
                                       date ? isoDates : cells));
        }
        if (step) step();
    }
    if (step) step();
    for (int c = 0; c < columns.size(); ++c)
        if (columnTypes.at(c) == QLatin1Char('.') && columns.at(c).Type == ReportColumnType::Text)
            columnTypes[c] = scans[size_t(c)].Letter();
    return text;
}

QString WriteXlsxExport(ReportRowSource& rows, const QString& fileName, const QString& title)
{
    QString file = fileName;
    if (QFileInfo(file).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0) file += QStringLiteral(".xlsx");
    const ExportSeparators separators = UserExportSeparators();
    QString types;
    QString text;
    {
        std::unique_ptr<TProgressEntry> progress =
            MainFormHooks ? MainFormHooks->AddProgress(QStringLiteral("Eksport"), int(rows.RowCount()) + 2) : nullptr;
        text = XlsxRowText(rows, separators, types, [&progress] {
            if (progress) progress->StepBy();
        });
    }
    TXlsxExport binding;
    binding.ExportRows(file, text, types, separators.Decimal,
                       UserPreferences::ToColor(UserPreferences::BrowserLiniaParzysta).rgb(),
                       UserPreferences::ToColor(UserPreferences::BrowserLiniaNieparzysta).rgb(), title);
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
