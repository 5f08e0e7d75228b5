#include "dormo/framework/XlsxExport.h"

#include <QDir>
#include <QFileInfo>

#include "dormo/core/GridExport.h"
#include "dormo/core/Helpers.h"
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
    default: return QLatin1Char('.');
    }
}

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
            const bool date = columnTypes.at(c) == QLatin1Char('D');
            AppendField(text, CellText(values.value(c), date ? ReportColumnType::DateTime : columns.at(c).Type,
                                       date ? isoDates : cells));
        }
        if (step) step();
    }
    if (step) step();
    return text;
}

QString WriteXlsxExport(ReportRowSource& rows, const QString& fileName, const QString& title)
{
    QString file = fileName;
    if (QFileInfo(file).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0) file += QStringLiteral(".xlsx");
    const ExportSeparators separators = UserExportSeparators();
    QString types;
    const QString text = XlsxRowText(rows, separators, types);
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
