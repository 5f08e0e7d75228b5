#include "platform/reports/Gridlow.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include "platform/reports/Printer.h"
#include "platform/reports/RowSource.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int MaxColumnWidth = 60;
constexpr int HeaderLines = 4; // title, blank, column headers, rule
constexpr int FooterLines = 2; // blank, page number
const QString ColumnGap = QStringLiteral(" | ");

int Slot(const PrintParameters& layout, int slot, int fallback = 0)
{
    if (slot >= layout.size() || layout.at(slot).isNull()) return fallback;
    return layout.at(slot).toInt();
}

bool RightAligned(ReportColumnType type)
{
    return type == ReportColumnType::Number || type == ReportColumnType::Integer;
}

// A cell's text on one line.
QString SingleLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
}

QString Fit(const QString& text, int width, bool right)
{
    const QString single = SingleLine(text);
    if (single.size() > width) return single.left(width);
    return right ? single.rightJustified(width) : single.leftJustified(width);
}

// Polish letters for printers without them ("Znaki (emulacja)").
QString WithoutDiacritics(QString text)
{
    static const QString from = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    static const QString to = QStringLiteral("acelnoszzACELNOSZZ");
    for (QChar& c : text) {
        const auto i = from.indexOf(c);
        if (i >= 0) c = to.at(i);
    }
    return text;
}

class Layout
{
public:
    Layout(ReportRowSource& rows, const QString& title, const PrintParameters& layout)
        : m_rows(rows), m_title(title), m_columns(rows.Columns())
    {
        m_left = QString(qBound(0, Slot(layout, PrintSlot::MarginLeft), 300), QLatin1Char(' '));
        m_top = qBound(0, Slot(layout, PrintSlot::MarginTop), 300);
        m_bottom = qMax(0, Slot(layout, PrintSlot::MarginBottom));
        m_emulate = Slot(layout, PrintSlot::Polish) == 3;
        measure();
    }

    QList<GridlowPage> Pages(int linesPerPage)
    {
        const bool paged = linesPerPage > 0;
        const int body = paged ? qMax(1, linesPerPage - m_top - m_bottom - HeaderLines - FooterLines) : 0;
        const qint64 pageCount = paged ? qMax<qint64>(1, (m_rowCount + body - 1) / body) : 1;
        QList<GridlowPage> pages;
        m_rows.Rewind();
        QVariantList values;
        bool more = m_rows.Fetch(values);
        for (int number = 1; number <= pageCount; ++number) {
            GridlowPage page;
            page.Number = number;
            for (int i = 0; i < m_top && paged; ++i) page.Lines.append(QString());
            page.Lines.append(m_left + m_title);
            page.Lines.append(QString());
            page.Lines.append(headerLine());
            page.Lines.append(m_left + ruleLine());
            for (int n = 0; more && (!paged || n < body); ++n) {
                page.Lines.append(rowLine(values));
                more = m_rows.Fetch(values);
            }
            if (paged) {
                page.Lines.append(QString());
                page.Lines.append(m_left + QStringLiteral("Strona %1 z %2").arg(number).arg(pageCount));
            }
            pages.append(page);
        }
        return pages;
    }

private:
    void measure()
    {
        for (const ReportColumn& column : m_columns)
            m_widths.append(column.Width > 0 ? column.Width : qMin<int>(MaxColumnWidth, column.Title.size()));
        m_rows.Rewind();
        QVariantList values;
        m_rowCount = 0;
        while (m_rows.Fetch(values)) {
            ++m_rowCount;
            for (int c = 0; c < m_columns.size() && c < values.size(); ++c)
                if (m_columns.at(c).Width <= 0)
                    m_widths[c] = qMax<int>(m_widths[c], qMin<int>(MaxColumnWidth, cell(values, c).size()));
        }
    }

    QString cell(const QVariantList& values, int c) const
    {
        return c < values.size() ? CellText(values.at(c), m_columns.at(c).Type) : QString();
    }

    QString join(const QStringList& cells) const
    {
        QString line = m_left + cells.join(ColumnGap);
        while (line.endsWith(QLatin1Char(' '))) line.chop(1);
        return m_emulate ? WithoutDiacritics(line) : line;
    }

    QString headerLine() const
    {
        QStringList cells;
        for (int c = 0; c < m_columns.size(); ++c)
            cells.append(Fit(m_columns.at(c).Title, m_widths.at(c), RightAligned(m_columns.at(c).Type)));
        return join(cells);
    }

    QString ruleLine() const
    {
        QStringList cells;
        for (int w : m_widths) cells.append(QString(w, QLatin1Char('-')));
        return cells.join(QStringLiteral("-+-"));
    }

    QString rowLine(const QVariantList& values) const
    {
        QStringList cells;
        for (int c = 0; c < m_columns.size(); ++c)
            cells.append(Fit(cell(values, c), m_widths.at(c), RightAligned(m_columns.at(c).Type)));
        return join(cells);
    }

    ReportRowSource& m_rows;
    QString m_title;
    QList<ReportColumn> m_columns;
    QList<int> m_widths;
    QString m_left;
    int m_top = 0;
    int m_bottom = 0;
    bool m_emulate = false;
    qint64 m_rowCount = 0;
};

// The page range of the layout: all pages, first to last, or the single page typed ("3" or "3/a").
bool PageWanted(const PrintParameters& layout, int page)
{
    const int first = Slot(layout, PrintSlot::FirstPage);
    const int last = Slot(layout, PrintSlot::LastPage);
    const QString single = layout.value(PrintSlot::SinglePage).toString().trimmed();
    if (!single.isEmpty()) {
        qsizetype digits = 0;
        while (digits < single.size() && single.at(digits).isDigit()) ++digits;
        return digits == 0 || single.left(digits).toInt() == page;
    }
    if (first <= 0 && last <= 0) return true;
    return page >= qMax(1, first) && (last <= 0 || page <= last);
}

// The list on a printer or in a PDF: a table in a proportional font. Column widths follow the
// widest text of each column; a list wider than the page first gets a smaller font, then its
// text columns give up width and their texts are cut with "…" (the start always stays). Amounts
// stand right-aligned; every page repeats the title and the column titles and is numbered.
class TypesetTable
{
public:
    TypesetTable(ReportRowSource& rows, const QString& title, const PrintParameters& layout,
                 QPagedPaintDevice& device)
        : m_rows(rows), m_title(title), m_layout(layout), m_device(device), m_columns(rows.Columns())
    {
        m_emulate = Slot(layout, PrintSlot::Polish) == 3;
        m_body = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        m_body.setStyleHint(QFont::SansSerif);
        m_body.setPointSizeF(BodyPoints);
        m_page = device.pageLayout().paintRectPixels(device.logicalDpiX());
        measure();
        fit();
    }

    void Draw(QPainter& painter)
    {
        const QFontMetricsF body(m_body, &m_device);
        const QFontMetricsF heading(headingFont(), &m_device);
        const double row = body.lineSpacing() * 1.3;
        const double top = Slot(m_layout, PrintSlot::MarginTop) > 0
                               ? qMin(m_page.height() / 3, Slot(m_layout, PrintSlot::MarginTop) * row)
                               : 0.0;
        const double head = heading.lineSpacing() * 1.5 + row; // title, a gap, the column titles
        const double foot = row * 1.5;
        const int perPage = qMax(1, int((m_page.height() - top - head - foot) / row));
        const qint64 pageCount = qMax<qint64>(1, (m_rowCount + perPage - 1) / perPage);
        const QPen rule(Qt::black, qMax(1.0, m_device.logicalDpiY() / 150.0));

        m_rows.Rewind();
        QVariantList values;
        bool more = m_rows.Fetch(values);
        bool first = true;
        for (int number = 1; number <= pageCount; ++number) {
            const bool wanted = PageWanted(m_layout, number);
            if (!wanted) {
                for (int n = 0; more && n < perPage; ++n) more = m_rows.Fetch(values);
                continue;
            }
            if (!first) m_device.newPage();
            first = false;
            double y = top;
            painter.setFont(headingFont());
            painter.drawText(QRectF(m_left, y, m_page.width() - m_left, heading.lineSpacing()),
                             Qt::AlignLeft | Qt::AlignVCenter, text(m_title));
            y += heading.lineSpacing() * 1.5;
            painter.setFont(titleFont());
            const QFontMetricsF titles(titleFont(), &m_device);
            drawRow(painter, titles, y, row, [this](int c) { return m_columns.at(c).Title; });
            y += row;
            painter.setPen(rule);
            painter.drawLine(QPointF(m_left, y), QPointF(m_left + tableWidth(), y));
            painter.setFont(m_body);
            for (int n = 0; more && n < perPage; ++n) {
                drawRow(painter, body, y, row, [this, &values](int c) { return cell(values, c); });
                y += row;
                more = m_rows.Fetch(values);
            }
            painter.drawLine(QPointF(m_left, y), QPointF(m_left + tableWidth(), y));
            painter.drawText(QRectF(m_left, m_page.height() - foot, m_page.width() - m_left, foot),
                             Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Strona %1 z %2").arg(number).arg(pageCount));
        }
    }

private:
    static constexpr double BodyPoints = 9.0;
    static constexpr double SmallestPoints = 6.0;

    QFont titleFont() const
    {
        QFont font = m_body;
        font.setBold(true);
        return font;
    }

    QFont headingFont() const
    {
        QFont font = titleFont();
        font.setPointSizeF(m_body.pointSizeF() * 4 / 3);
        return font;
    }

    QString text(const QString& value) const
    {
        return m_emulate ? WithoutDiacritics(SingleLine(value)) : SingleLine(value);
    }

    QString cell(const QVariantList& values, int c) const
    {
        return c < values.size() ? text(CellText(values.at(c), m_columns.at(c).Type)) : QString();
    }

    double padding() const { return QFontMetricsF(m_body, &m_device).averageCharWidth() * 0.6; }

    double tableWidth() const
    {
        double width = 0;
        for (double w : m_widths) width += w;
        return width;
    }

    template<typename CellOf>
    void drawRow(QPainter& painter, const QFontMetricsF& metrics, double y, double height, CellOf cellOf) const
    {
        const double pad = padding();
        double x = m_left;
        for (int c = 0; c < m_columns.size(); ++c) {
            const double inner = qMax(0.0, m_widths.at(c) - 2 * pad);
            const bool right = RightAligned(m_columns.at(c).Type);
            const QString shown = metrics.elidedText(text(cellOf(c)), Qt::ElideRight, inner);
            painter.drawText(QRectF(x + pad, y, inner, height), (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                             shown);
            x += m_widths.at(c);
        }
    }

    // Natural widths at the body size: the column title (bold) or the widest cell, whichever is
    // wider; a preferred width in characters caps a column's texts.
    void measure()
    {
        const QFontMetricsF body(m_body, &m_device);
        const QFontMetricsF titles(titleFont(), &m_device);
        const double chars = body.averageCharWidth();
        for (const ReportColumn& column : m_columns) {
            m_widths.append(titles.horizontalAdvance(text(column.Title)));
            m_caps.append(chars * (column.Width > 0 ? column.Width : MaxColumnWidth));
        }
        m_rows.Rewind();
        QVariantList values;
        m_rowCount = 0;
        while (m_rows.Fetch(values)) {
            ++m_rowCount;
            for (int c = 0; c < m_columns.size(); ++c)
                m_widths[c] = qMax(m_widths[c], qMin(m_caps[c], body.horizontalAdvance(cell(values, c))));
        }
        const double pad = padding();
        for (double& w : m_widths) w += 2 * pad + 1;
        m_left = qBound(0, Slot(m_layout, PrintSlot::MarginLeft), 300) * chars;
    }

    // Makes the table fit the page's width: a smaller font down to SmallestPoints, then narrower
    // text columns (each keeping at least a few letters), then narrower columns of every kind.
    void fit()
    {
        const double available = qMax(1.0, m_page.width() - m_left);
        double width = tableWidth();
        if (width <= available) return;
        const double scale = qMax(SmallestPoints / BodyPoints, available / width);
        m_body.setPointSizeF(BodyPoints * scale);
        for (double& w : m_widths) w *= scale;
        width = tableWidth();
        if (width <= available) return;
        const double least = QFontMetricsF(m_body, &m_device).averageCharWidth() * 6 + 2 * padding();
        double textWidth = 0;
        for (int c = 0; c < m_columns.size(); ++c)
            if (!RightAligned(m_columns.at(c).Type) && m_widths.at(c) > least) textWidth += m_widths.at(c) - least;
        const double excess = width - available;
        if (textWidth > 0) {
            const double take = qMin(1.0, excess / textWidth);
            for (int c = 0; c < m_columns.size(); ++c)
                if (!RightAligned(m_columns.at(c).Type) && m_widths.at(c) > least)
                    m_widths[c] -= (m_widths.at(c) - least) * take;
        }
        width = tableWidth();
        if (width > available)
            for (double& w : m_widths) w *= available / width;
    }

    ReportRowSource& m_rows;
    QString m_title;
    const PrintParameters& m_layout;
    QPagedPaintDevice& m_device;
    QList<ReportColumn> m_columns;
    QFont m_body;
    QRectF m_page;
    QList<double> m_widths;
    QList<double> m_caps;
    double m_left = 0;
    bool m_emulate = false;
    qint64 m_rowCount = 0;
};

// Lines of a text printer's page: the paper's height in inches × the lines per inch.
int TextLinesPerPage(const PrintParameters& layout)
{
    const double inches = Slot(layout, PrintSlot::PaperSize, 1) == 0 || Slot(layout, PrintSlot::PaperSize, 1) == 2
                              ? 11.69
                              : 8.27;
    return int(inches * (Slot(layout, PrintSlot::VertDensity, 1) == 0 ? 6 : 8));
}

void WriteText(const QString& fileName, const QString& text)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw Exception(QStringLiteral("Nie można zapisać pliku ") + fileName + QStringLiteral(": ") +
                        file.errorString());
}

QPageLayout PageLayoutFor(const PrintParameters& layout)
{
    const int paper = Slot(layout, PrintSlot::PaperSize, 1);
    const QPageSize size(paper == 2 ? QPageSize::A3 : QPageSize::A4);
    return QPageLayout(size, paper == 0 ? QPageLayout::Portrait : QPageLayout::Landscape,
                       QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

void Print(ReportRowSource& rows, const QString& title, const PrintParameters& layout, TPrinter& printer)
{
    const int kind = Slot(layout, PrintSlot::OutputKind);
    const QString fileName = layout.value(PrintSlot::FileName).toString();
    if (kind == OutputText) {
        const bool paged = Slot(layout, PrintSlot::MakePages) != 0;
        if (!paged) {
            WriteText(fileName, GridlowText(rows, title, layout));
            return;
        }
        QString text;
        for (const GridlowPage& page : GridlowPages(rows, title, layout, TextLinesPerPage(layout)))
            if (PageWanted(layout, page.Number)) text += page.Lines.join(QLatin1Char('\n')) + QStringLiteral("\n\f");
        WriteText(fileName, text);
        return;
    }
    if (kind == OutputPdf) {
        {
            QFile probe(fileName);
            if (!probe.open(QIODevice::WriteOnly))
                throw Exception(QStringLiteral("Nie można zapisać pliku ") + fileName + QStringLiteral(": ") +
                                probe.errorString());
        }
        QPdfWriter writer(fileName);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Velmo Dormo"));
        writer.setResolution(300);
        GridlowDraw(rows, title, layout, writer);
        if (!QFile::exists(fileName)) throw Exception(QStringLiteral("Nie można zapisać pliku ") + fileName);
        return;
    }
    std::unique_ptr<QPrinter> device = printer.Open();
    if (!device) throw Exception(QStringLiteral("Proszę wybrać drukarkę!"));
    device->setDocName(title);
    GridlowDraw(rows, title, layout, *device);
}

} // namespace

QList<GridlowPage> GridlowPages(ReportRowSource& rows, const QString& title, const PrintParameters& layout,
                                int linesPerPage)
{
    Layout text(rows, title, layout);
    return text.Pages(linesPerPage);
}

QString GridlowText(ReportRowSource& rows, const QString& title, const PrintParameters& layout)
{
    const bool paged = Slot(layout, PrintSlot::MakePages) != 0;
    QStringList pages;
    for (const GridlowPage& page : GridlowPages(rows, title, layout, paged ? TextLinesPerPage(layout) : 0))
        pages.append(page.Lines.join(QLatin1Char('\n')));
    return pages.join(QStringLiteral("\n\f")) + QLatin1Char('\n');
}

void GridlowDraw(ReportRowSource& rows, const QString& title, const PrintParameters& layout,
                 QPagedPaintDevice& device)
{
    device.setPageLayout(PageLayoutFor(layout));
    QPainter painter;
    if (!painter.begin(&device)) throw Exception(QStringLiteral("Nie można rozpocząć wydruku ") + title);
    TypesetTable table(rows, title, layout, device);
    table.Draw(painter);
    painter.end();
}

ReportPlugin GridlowPlugin()
{
    ReportPlugin plugin;
    plugin.PrintReport3 = [](int, ReportRowSource& rows, int, int, bool, const QVariantList& title,
                             const PrintParameters& layout, QString& result, TPrinter& printer) {
        const QString caption = title.value(0).toString();
        if (Slot(layout, PrintSlot::OutputKind) == OutputPreview) {
            result = GridlowText(rows, caption, layout);
            return;
        }
        Print(rows, caption, layout, printer);
        result.clear();
    };
    return plugin;
}
