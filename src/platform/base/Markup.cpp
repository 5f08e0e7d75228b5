#include "platform/base/Markup.h"

#include <algorithm>

#include <QColor>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

struct Node
{
    QString name; // empty for text
    QString text;
    QHash<QString, QString> attributes;
    QList<Node> children;

    QString Attribute(const QString& key) const { return attributes.value(key); }
    bool IsText() const { return name.isEmpty(); }
};

bool Parse(const QString& markup, Node& root)
{
    QXmlStreamReader reader(QStringLiteral("<markup>") + markup + QStringLiteral("</markup>"));
    QList<Node*> open;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            Node node;
            node.name = reader.name().toString();
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                node.attributes.insert(attribute.qualifiedName().toString(), attribute.value().toString());
            if (open.isEmpty()) {
                root = node;
                open.append(&root);
            } else {
                open.last()->children.append(node);
                open.append(&open.last()->children.last());
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            open.removeLast();
            break;
        case QXmlStreamReader::Characters:
            if (!open.isEmpty()) open.last()->children.append({.text = reader.text().toString()});
            break;
        default:
            break;
        }
    }
    return !reader.hasError();
}

QString ColourOf(const QString& name)
{
    const QColor colour(name.trimmed().toLower());
    return colour.isValid() ? colour.name() : QString();
}

// A XAML thickness "a", "h, v" or "l, t, r, b", each side at least 0.
QList<int> Thickness(const QString& text)
{
    QList<int> sides;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts))
        sides.append(std::max(0, int(part.trimmed().toDouble())));
    if (sides.size() == 1) return {sides[0], sides[0], sides[0], sides[0]};
    if (sides.size() == 2) return {sides[0], sides[1], sides[0], sides[1]};
    if (sides.size() == 4) return sides;
    return {0, 0, 0, 0};
}

QString Spacing(const QString& property, const QList<int>& sides)
{
    return QStringLiteral("%1-left:%2px; %1-top:%3px; %1-right:%4px; %1-bottom:%5px; ")
        .arg(property)
        .arg(sides[0])
        .arg(sides[1])
        .arg(sides[2])
        .arg(sides[3]);
}

// The font and colour of a text element as a style.
QString TextStyle(const Node& node)
{
    QString style;
    const QString weight = node.Attribute(QStringLiteral("FontWeight")).toLower();
    if (weight == QStringLiteral("bold") || weight == QStringLiteral("semibold") ||
        weight == QStringLiteral("black"))
        style += QStringLiteral("font-weight:bold; ");
    if (node.Attribute(QStringLiteral("FontStyle")).toLower() == QStringLiteral("italic"))
        style += QStringLiteral("font-style:italic; ");
    const double size = node.Attribute(QStringLiteral("FontSize")).toDouble();
    if (size > 0) style += QStringLiteral("font-size:%1px; ").arg(size);
    for (const QString& key : {QStringLiteral("FontFamily"), QStringLiteral("TextBlock.FontFamily")}) {
        if (!node.Attribute(key).isEmpty())
            style += QStringLiteral("font-family:'%1'; ").arg(node.Attribute(key));
    }
    const QString colour = ColourOf(node.Attribute(QStringLiteral("Foreground")));
    if (!colour.isEmpty()) style += QStringLiteral("color:%1; ").arg(colour);
    return style;
}

QString Alignment(const Node& node)
{
    for (const QString& key : {QStringLiteral("TextAlignment"), QStringLiteral("HorizontalAlignment")}) {
        const QString value = node.Attribute(key).toLower();
        if (value == QStringLiteral("center") || value == QStringLiteral("right") ||
            value == QStringLiteral("left"))
            return value;
    }
    return {};
}

// The background of a Border: its Background attribute, or a brush given as an element.
QString Background(const Node& border)
{
    QString colour = ColourOf(border.Attribute(QStringLiteral("Background")));
    for (const Node& child : border.children) {
        if (child.name != QStringLiteral("Border.Background")) continue;
        for (const Node& brush : child.children) {
            if (brush.name == QStringLiteral("SolidColorBrush"))
                colour = ColourOf(brush.Attribute(QStringLiteral("Color")));
            if (brush.name != QStringLiteral("LinearGradientBrush")) continue;
            QList<QColor> stops;
            for (const Node& stop : brush.children) {
                const QColor c(ColourOf(stop.Attribute(QStringLiteral("Color"))));
                if (stop.name == QStringLiteral("GradientStop") && c.isValid()) stops.append(c);
            }
            if (!stops.isEmpty()) {
                const QColor a = stops.first(), b = stops.last();
                colour =
                    QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2)
                        .name();
            }
        }
    }
    return colour;
}

bool IsPlacement(const Node& node)
{
    return node.name.endsWith(QStringLiteral(".Background")) ||
           node.name.endsWith(QStringLiteral("Definitions"));
}

QString Render(const Node& node);

QString RenderChildren(const Node& node)
{
    QString html;
    for (const Node& child : node.children)
        if (!IsPlacement(child)) html += Render(child);
    return html;
}

// A one-cell table carries a Border's frame, background and padding.
QString Framed(const Node& border, const QString& inner)
{
    const QString background = Background(border);
    const QList<int> thickness = Thickness(border.Attribute(QStringLiteral("BorderThickness")));
    const int width = *std::max_element(thickness.begin(), thickness.end());
    const QString brush = ColourOf(border.Attribute(QStringLiteral("BorderBrush")));
    QString style = Spacing(QStringLiteral("margin"), Thickness(border.Attribute(QStringLiteral("Margin"))));
    if (width > 0 && !brush.isEmpty())
        style += QStringLiteral("border-style:solid; border-color:%1; ").arg(brush);
    if (!background.isEmpty()) style += QStringLiteral("background-color:%1; ").arg(background);
    const int padding = std::max(2, Thickness(border.Attribute(QStringLiteral("Padding")))[0]);
    return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"%1\" border=\"%2\" "
                          "style=\"%3\"><tr><td>%4</td></tr></table>")
        .arg(padding)
        .arg(brush.isEmpty() ? 0 : width)
        .arg(style, inner);
}

int Definitions(const Node& grid, const QString& block, const QString& item)
{
    for (const Node& child : grid.children)
        if (child.name == block)
            return int(std::count_if(child.children.begin(), child.children.end(),
                                     [&item](const Node& n) { return n.name == item; }));
    return 0;
}

// A grid becomes a table: each child goes to the cell of its Grid.Row and Grid.Column; an empty
// Border in a cell only lends the cell its background.
QString RenderGrid(const Node& grid)
{
    const int rows = std::max(
        1, Definitions(grid, QStringLiteral("Grid.RowDefinitions"), QStringLiteral("RowDefinition")));
    const int columns = std::max(
        1, Definitions(grid, QStringLiteral("Grid.ColumnDefinitions"), QStringLiteral("ColumnDefinition")));
    struct Cell
    {
        QString html;
        QString background;
    };
    QList<QList<Cell>> cells(rows, QList<Cell>(columns));
    for (const Node& child : grid.children) {
        if (IsPlacement(child) || child.IsText()) continue;
        const int row = std::clamp(child.Attribute(QStringLiteral("Grid.Row")).toInt(), 0, rows - 1);
        const int column = std::clamp(child.Attribute(QStringLiteral("Grid.Column")).toInt(), 0, columns - 1);
        Cell& cell = cells[row][column];
        const bool emptyBorder = child.name == QStringLiteral("Border") &&
                                 std::all_of(child.children.begin(), child.children.end(), [](const Node& n) {
                                     return IsPlacement(n) || (n.IsText() && n.text.trimmed().isEmpty());
                                 });
        if (emptyBorder)
            cell.background = Background(child);
        else
            cell.html += Render(child);
    }
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\"%1>")
                       .arg(Alignment(grid) == QStringLiteral("center") ? QStringLiteral(" align=\"center\"")
                                                                        : QString());
    for (const QList<Cell>& row : cells) {
        html += QStringLiteral("<tr>");
        for (const Cell& cell : row) {
            html += cell.background.isEmpty() ? QStringLiteral("<td>")
                                              : QStringLiteral("<td bgcolor=\"%1\">").arg(cell.background);
            html += cell.html + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

QString Render(const Node& node)
{
    if (node.IsText()) return node.text.toHtmlEscaped();
    const QString& name = node.name;
    if (name == QStringLiteral("LineBreak")) return QStringLiteral("<br/>");
    if (name == QStringLiteral("Bold"))
        return QStringLiteral("<b>") + RenderChildren(node) + QStringLiteral("</b>");
    if (name == QStringLiteral("Italic"))
        return QStringLiteral("<i>") + RenderChildren(node) + QStringLiteral("</i>");
    if (name == QStringLiteral("Underline"))
        return QStringLiteral("<u>") + RenderChildren(node) + QStringLiteral("</u>");
    if (name == QStringLiteral("Run") || name == QStringLiteral("Span"))
        return QStringLiteral("<span style=\"%1\">").arg(TextStyle(node)) +
               node.Attribute(QStringLiteral("Text")).toHtmlEscaped() + RenderChildren(node) +
               QStringLiteral("</span>");
    if (name == QStringLiteral("TextBlock")) {
        QList<int> space = Thickness(node.Attribute(QStringLiteral("Margin")));
        const QList<int> padding = Thickness(node.Attribute(QStringLiteral("Padding")));
        for (int i = 0; i < 4; ++i)
            space[i] += padding[i];
        const QString align = Alignment(node);
        return QStringLiteral("<div%1 style=\"%2%3\">")
                   .arg(align.isEmpty() ? QString() : QStringLiteral(" align=\"%1\"").arg(align),
                        Spacing(QStringLiteral("margin"), space), TextStyle(node)) +
               node.Attribute(QStringLiteral("Text")).toHtmlEscaped() + RenderChildren(node) +
               QStringLiteral("</div>");
    }
    if (name == QStringLiteral("Border")) return Framed(node, RenderChildren(node));
    if (name == QStringLiteral("Grid")) return RenderGrid(node);
    if (name == QStringLiteral("StackPanel") &&
        node.Attribute(QStringLiteral("Orientation")).toLower() == QStringLiteral("horizontal")) {
        QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\"><tr>");
        for (const Node& child : node.children)
            if (!IsPlacement(child) && !child.IsText())
                html += QStringLiteral("<td>") + Render(child) + QStringLiteral("</td>");
        return html + QStringLiteral("</tr></table>");
    }
    // Page, ScrollViewer, a vertical StackPanel and whatever else only hold their content.
    const QString style = TextStyle(node);
    if (style.isEmpty()) return RenderChildren(node);
    return QStringLiteral("<div style=\"%1\">").arg(style) + RenderChildren(node) + QStringLiteral("</div>");
}

QString PlainText(const QString& markup)
{
    static const QRegularExpression lineBreak(QStringLiteral("<\\s*LineBreak\\s*/\\s*>"));
    static const QRegularExpression tag(QStringLiteral("</?[A-Za-z][^<>]*>"));
    QString text = markup;
    text.replace(lineBreak, QStringLiteral("\n")).remove(tag);
    return text.toHtmlEscaped();
}

} // namespace

QString MarkupToRichText(const QString& markup)
{
    Node root;
    const QString body = Parse(markup, root) ? RenderChildren(root) : PlainText(markup);
    return QStringLiteral("<div style=\"white-space:pre-wrap\">") + body + QStringLiteral("</div>");
}
