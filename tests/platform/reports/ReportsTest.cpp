#include <ctime>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/reports/Gridlow.h"
#include "platform/reports/Printer.h"
#include "platform/reports/ReportRegistry.h"
#include "platform/reports/RowSource.h"
#include "platform/reports/XlsxWriter.h"
#include "platform/reports/ZipEntry.h"
#include "platform/vcl/Exception.h"
#include "support/QtPrinters.h"

namespace {

ListRowSource Contractors(int count = 3)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({i, QStringLiteral("Kowalski %1 Łódź").arg(i), 1234.5 * i, QStringLiteral("2024-03-05")});
    return ListRowSource({{QStringLiteral("Lp."), ReportColumnType::Integer},
                          {QStringLiteral("Nazwa"), ReportColumnType::Text},
                          {QStringLiteral("Kwota"), ReportColumnType::Number},
                          {QStringLiteral("Data"), ReportColumnType::Date}},
                         rows);
}

PrintParameters Layout(int outputKind, const QString& file = {})
{
    PrintParameters layout(ReportSlotCount);
    layout[PrintSlot::OutputKind] = outputKind;
    layout[PrintSlot::FileName] = file;
    return layout;
}

QString RunGridlow(ReportRowSource& rows, const PrintParameters& layout)
{
    QString result;
    FindReportPlugin(QStringLiteral("Gridlow"))
        ->PrintReport3(1, rows, 0, 0, false, {QStringLiteral("Kontrahenci")}, layout, result, Printer());
    return result;
}

} // namespace

TEST(CellText, FormatsValuesByColumnType)
{
    const CellSeparators separators{QLatin1Char(','), QLatin1Char('.')};
    struct Case
    {
        QVariant value;
        ReportColumnType type;
        QString expected;
    } cases[] = {
        {1234.5, ReportColumnType::Number, QStringLiteral("1234,50")},
        {-0.001, ReportColumnType::Number, QStringLiteral("0,00")},
        {QStringLiteral("2024-03-05"), ReportColumnType::Date, QStringLiteral("2024.03.05")},
        {QStringLiteral("2024-03-05 10:11:12"), ReportColumnType::DateTime, QStringLiteral("2024.03.05 10:11:12")},
        {QDate(2024, 3, 5), ReportColumnType::Date, QStringLiteral("2024.03.05")},
        {QDate(2024, 3, 5), ReportColumnType::DateTime, QStringLiteral("2024.03.05 00:00:00")},
        {QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12)), ReportColumnType::DateTime,
         QStringLiteral("2024.03.05 10:11:12")},
        {QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12)), ReportColumnType::Date, QStringLiteral("2024.03.05")},
        {QStringLiteral("2024-03-05T10:11:12.345"), ReportColumnType::DateTime, QStringLiteral("2024.03.05 10:11:12")},
        {QStringLiteral("2024-03-05"), ReportColumnType::DateTime, QStringLiteral("2024.03.05 00:00:00")},
        {QStringLiteral(" 2024-03-05 "), ReportColumnType::Date, QStringLiteral("2024.03.05")},
        {QStringLiteral("0987-12-31"), ReportColumnType::Date, QStringLiteral("0987.12.31")},
        // What is not a date stays as it came.
        {QStringLiteral("2024-02-30"), ReportColumnType::Date, QStringLiteral("2024-02-30")},
        {QStringLiteral("2024-03-05 25:00:00"), ReportColumnType::DateTime, QStringLiteral("2024.03.05 00:00:00")},
        {QStringLiteral("brak"), ReportColumnType::Date, QStringLiteral("brak")},
        {true, ReportColumnType::Boolean, QStringLiteral("Tak")},
        {QVariant(), ReportColumnType::Number, QString()},
        {42, ReportColumnType::Integer, QStringLiteral("42")},
    };
    for (const Case& c : cases) EXPECT_EQ(CellText(c.value, c.type, separators), c.expected) << c.expected.toStdString();
}

// A stored time needs no time zone: one in the hour the clocks skip in spring is shown as stored.
TEST(CellText, ATimeInTheSkippedSpringHourIsKept)
{
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Warsaw");
    tzset();
    const QString text = CellText(QStringLiteral("2024-03-31 02:30:00"), ReportColumnType::DateTime);
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
    EXPECT_EQ(text, QStringLiteral("2024-03-31 02:30:00"));
}

TEST(Gridlow, PreviewReturnsTitleHeadersAndRowsInColumns)
{
    ListRowSource rows = Contractors();
    const QStringList lines = RunGridlow(rows, Layout(OutputPreview)).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("Kontrahenci"));
    EXPECT_EQ(lines[2], QStringLiteral("Lp. | Nazwa           |   Kwota | Data"));
    EXPECT_EQ(lines[4], QStringLiteral("  1 | Kowalski 1 Łódź | 1234,50 | 2024-03-05"));
    EXPECT_EQ(lines[6], QStringLiteral("  3 | Kowalski 3 Łódź | 3703,50 | 2024-03-05"));
}

TEST(Gridlow, PagesRepeatTheHeaderAndCarryPageNumbers)
{
    ListRowSource rows = Contractors(10);
    // 4 header lines + 2 footer lines + 4 rows a page.
    const QList<GridlowPage> pages = GridlowPages(rows, QStringLiteral("Lista"), Layout(OutputText), 10);
    ASSERT_EQ(pages.size(), 3);
    for (const GridlowPage& page : pages) {
        EXPECT_EQ(page.Lines.first(), QStringLiteral("Lista"));
        EXPECT_TRUE(page.Lines.at(2).contains(QStringLiteral("Nazwa")));
        EXPECT_EQ(page.Lines.last(), QStringLiteral("Strona %1 z 3").arg(page.Number));
    }
    EXPECT_EQ(pages[2].Lines.size(), 4 + 2 + 2);
}

TEST(Gridlow, WritesTextAndPdfFiles)
{
    QTemporaryDir dir;
    ListRowSource rows = Contractors();
    const QString text = dir.filePath(QStringLiteral("lista.txt"));
    EXPECT_TRUE(RunGridlow(rows, Layout(OutputText, text)).isEmpty());
    QFile textFile(text);
    ASSERT_TRUE(textFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(textFile.readAll()).contains(QStringLiteral("Kowalski 2 Łódź")));

    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    RunGridlow(rows, Layout(OutputPdf, pdf));
    QFile pdfFile(pdf);
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdfFile.read(5).startsWith("%PDF-"));
}

TEST(Gridlow, FileThatCannotBeWrittenRaisesInsteadOfReportingSuccess)
{
    ListRowSource rows = Contractors();
    const QString missingFolder = QStringLiteral("/nonexistent-dormo-folder/lista");
    for (int kind : {int(OutputText), int(OutputPdf)}) {
        try {
            RunGridlow(rows, Layout(kind, missingFolder + (kind == OutputText ? ".txt" : ".pdf")));
            ADD_FAILURE() << "no error for output kind " << kind;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message.contains(missingFolder)) << e.Message.toStdString();
        }
    }
}

TEST(Gridlow, PrintingWithoutAPrinterAsksForOne)
{
    TPrinter none;
    ListRowSource rows = Contractors();
    QString result;
    try {
        FindReportPlugin(QStringLiteral("GRIDLOW"))
            ->PrintReport3(1, rows, 0, 0, true, {QStringLiteral("x")}, Layout(OutputPrinter), result, none);
        ADD_FAILURE() << "printed without a printer";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Proszę wybrać drukarkę!"));
    }
}

TEST(ReportRegistry, FindsRegisteredReportsByNameWithoutRegardToCase)
{
    EXPECT_EQ(FindReportPlugin(QStringLiteral("NieMaTakiego")), nullptr);
    ReportPlugin plugin;
    plugin.PokazWykres = [](TADOConnection*, QVariantList& values) { values.append(1); };
    RegisterReportPlugin(QStringLiteral("Wykres"), plugin);
    ASSERT_NE(FindReportPlugin(QStringLiteral("WYKRES")), nullptr);
    EXPECT_TRUE(FindReportPlugin(QStringLiteral("wykres"))->PokazWykres);
    UnregisterReportPlugin(QStringLiteral("Wykres"));
    EXPECT_EQ(FindReportPlugin(QStringLiteral("Wykres")), nullptr);
}

TEST(XlsxWriter, WritesTitleHeaderNumbersDatesAndTexts)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lista.xlsx"));
    const QChar f = XlsxFieldSeparator, r = XlsxRowSeparator;
    const QString rows = QStringLiteral("Nazwa") + f + QStringLiteral("Kwota") + f + QStringLiteral("Data") + r +
                         QStringLiteral("Łódź & Syn") + f + QStringLiteral("1234,50") + f +
                         QStringLiteral("2024-03-05 00:00:00") + r + QStringLiteral("Drugi") + f + f;
    char error[512] = {};
    ASSERT_EQ(ExportRowsToXlsx(file, rows, QStringLiteral(".MD"), QLatin1Char(','), 0xFFFFFF, 0xEEEEEE,
                               QStringLiteral("Kontrahenci"), error, sizeof error),
              0)
        << error;
    const QString sheet = ZipEntry(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_TRUE(sheet.contains(QStringLiteral("Kontrahenci")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Łódź &amp; Syn")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>1234.5</v>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>45356</v>"))); // 2024-03-05 as a serial day
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"A5\"")));
    EXPECT_FALSE(sheet.contains(QStringLiteral("<c r=\"A6\"")));
}

TEST(XlsxWriter, NumberColumnsReadGroupedAmountsAndKeepOtherTextsAsText)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kwoty.xlsx"));
    struct Case
    {
        QString field;
        QString cell; // what the sheet holds for it
    } cases[] = {
        {QStringLiteral("12 345,67"), QStringLiteral("<v>12345.67</v>")},
        {QStringLiteral("1") + QChar(0xA0) + QStringLiteral("000,5"), QStringLiteral("<v>1000.5</v>")},
        {QStringLiteral("-0,25"), QStringLiteral("<v>-0.25</v>")},
        {QStringLiteral("7"), QStringLiteral("<v>7</v>")},
        {QStringLiteral("+3,5"), QStringLiteral("<v>3.5</v>")},
        {QStringLiteral("1,5,5"), QStringLiteral("<t>1,5,5</t>")},
        {QStringLiteral("brak"), QStringLiteral("<t>brak</t>")},
        {QStringLiteral("12 zł"), QStringLiteral("<t>12 zł</t>")},
    };
    QString rows = QStringLiteral("Kwota");
    for (const Case& c : cases) rows += XlsxRowSeparator + c.field;
    char error[512] = {};
    ASSERT_EQ(ExportRowsToXlsx(file, rows, QStringLiteral("M"), QLatin1Char(','), 0xFFFFFF, 0xEEEEEE, QString(),
                               error, sizeof error),
              0)
        << error;
    const QString sheet = ZipEntry(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
        const qsizetype at = sheet.indexOf(QStringLiteral("<c r=\"A%1\"").arg(4 + i));
        ASSERT_GE(at, 0) << cases[i].field.toStdString();
        const QString cell = sheet.mid(at, sheet.indexOf(QStringLiteral("</c>"), at) - at);
        EXPECT_TRUE(cell.contains(cases[i].cell)) << cases[i].field.toStdString() << " -> " << cell.toStdString();
    }
}

TEST(XlsxWriter, UnwritableFileGivesAnErrorCodeAndMessage)
{
    char error[512] = {};
    const int result = ExportRowsToXlsx(QStringLiteral("/nonexistent-dormo-folder/a.xlsx"), QStringLiteral("A"),
                                        QStringLiteral("."), QLatin1Char(','), 0, 0, QString(), error, sizeof error);
    EXPECT_NE(result, 0);
    EXPECT_TRUE(QString::fromUtf8(error).contains(QStringLiteral("/nonexistent-dormo-folder/a.xlsx")));
}
