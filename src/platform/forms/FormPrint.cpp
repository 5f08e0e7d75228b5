#include "platform/forms/FormPrint.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "platform/forms/FormError.h"
#include "platform/forms/SilnikFormularzy.h"
#include "platform/vcl/DisplayFormat.h"

namespace dormo::forms {

namespace {

// Lays the form out line by line, starting a new page when the next line does not fit.
class Layout
{
public:
    Layout(QPainter& painter, QPagedPaintDevice& device) : m_painter(painter), m_device(device)
    {
        m_width = painter.viewport().width();
        m_height = painter.viewport().height();
    }

    void heading(const QString& text, int pointSize)
    {
        QFont f = m_painter.font();
        f.setPointSize(pointSize);
        f.setBold(true);
        m_painter.setFont(f);
        line({{0, text}});
        f.setBold(false);
        f.setPointSize(9);
        m_painter.setFont(f);
    }

    // Pieces of one line, each at its share of the width.
    void line(const QList<std::pair<double, QString>>& pieces)
    {
        const int h = QFontMetrics(m_painter.font(), &m_device).height() * 5 / 4;
        if (m_y + h > m_height) {
            m_device.newPage();
            m_y = 0;
        }
        for (const auto& [at, text] : pieces)
            if (!text.isEmpty())
                m_painter.drawText(QPointF(at * m_width, m_y + h * 0.8), text);
        m_y += h;
    }

    void gap() { m_y += QFontMetrics(m_painter.font(), &m_device).height() / 2; }

private:
    QPainter& m_painter;
    QPagedPaintDevice& m_device;
    int m_width = 0;
    int m_height = 0;
    int m_y = 0;
};

} // namespace

QString DisplayValue(const FieldDefinition* field, const QString& value)
{
    if (!field || value.isEmpty())
        return value;
    if (field->IsNumber()) {
        const auto number = Decimal::Parse(value);
        return number ? number->ToText(field->Places()).replace(u'.', u',') : value;
    }
    if (field->kind == FieldKind::Data) {
        const QDate d = QDate::fromString(value, Qt::ISODate);
        return d.isValid() ? DisplayDate(d) : value;
    }
    if (field->kind == FieldKind::Flaga)
        return value == u"1" ? QStringLiteral("Tak") : QStringLiteral("Nie");
    return value;
}

void PaintForm(const TSilnikFormularzy& engine, QPagedPaintDevice& device)
{
    QPainter painter(&device);
    if (!painter.isActive())
        throw FormError(QStringLiteral("Nie można rozpocząć wydruku formularza"));
    Layout layout(painter, device);
    for (const auto& m : engine.Modules()) {
        const ModuleDefinition& d = *m.definition;
        layout.heading(d.title.isEmpty() ? d.name : d.title, 13);
        QString section;
        for (const auto& f : d.fields) {
            if (f.section != section) {
                section = f.section;
                layout.gap();
                layout.heading(section, 10);
            }
            if (f.table) {
                const QString prefix = f.name + u'[';
                for (const auto& [name, value] : m.values)
                    if (name.startsWith(prefix))
                        layout.line({{0, name}, {0.14, f.label}, {0.72, DisplayValue(&f, value)}});
            } else {
                layout.line({{0, f.name}, {0.14, f.label}, {0.72, DisplayValue(&f, m.Value(f.name))}});
            }
        }
        layout.gap();
    }
}

void PrintFormToPdf(const TSilnikFormularzy& engine, const QString& fileName)
{
    {
        QPdfWriter writer(fileName);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setCreator(QStringLiteral("Velmo Dormo"));
        PaintForm(engine, writer);
    }
    if (!QFileInfo::exists(fileName))
        throw FormError(QStringLiteral("Nie można zapisać pliku %1").arg(fileName));
}

void PrintFormToPrinter(const TSilnikFormularzy& engine)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    PaintForm(engine, printer);
}

} // namespace dormo::forms
