#include "dormo/framework/Xaml.h"

#include <QRegularExpression>

#include "platform/db/ADODataSet.h"
#include "platform/db/Cursor.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/FormatSettings.h"

namespace {

using Attributes = QList<std::pair<QString, QString>>;

const QString pageNamespaces =
    QStringLiteral(" xmlns=\"http://schemas.microsoft.com/winfx/2006/xaml/presentation\""
                   " xmlns:x=\"http://schemas.microsoft.com/winfx/2006/xaml\"");

QString Open(const QString& name, const Attributes& attributes, const QString& extra = {})
{
    QString text = u'<' + name + extra;
    for (const auto& [key, value] : attributes)
        text += u' ' + key + QStringLiteral("=\"") + value + u'"';
    return text + u'>';
}

QString Element(const QString& name, const Attributes& attributes, const QString& content)
{
    return Open(name, attributes) + content + QStringLiteral("</") + name + u'>';
}

// A whole page: the standard XAML namespaces, centred.
QString CentredPage(const QString& content)
{
    return Open(QStringLiteral("Page"),
                {{QStringLiteral("VerticalAlignment"), QStringLiteral("Center")},
                 {QStringLiteral("HorizontalAlignment"), QStringLiteral("Center")}},
                pageNamespaces) +
           content + QStringLiteral("</Page>");
}

QString Empty(const QString& name, const Attributes& attributes)
{
    QString text = Open(name, attributes);
    text.insert(text.size() - 1, u'/');
    return text;
}

QString Repeated(const QString& element, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += element;
    return text;
}

QString RowDefinitions(int count, const QString& height = QStringLiteral("Auto"))
{
    return Element(
        QStringLiteral("Grid.RowDefinitions"), {},
        Repeated(Empty(QStringLiteral("RowDefinition"), {{QStringLiteral("Height"), height}}), count));
}

QString ColumnDefinitions(int count)
{
    return Element(QStringLiteral("Grid.ColumnDefinitions"), {},
                   Repeated(Empty(QStringLiteral("ColumnDefinition"),
                                  {{QStringLiteral("Width"), QStringLiteral("Auto")}}),
                            count));
}

// A Border.Background gradient from a to b; horizontal runs left to right, else top to bottom.
QString Gradient(const QString& from, const QString& to, bool horizontal, const QString& endOffset)
{
    const QString stops =
        Empty(QStringLiteral("GradientStop"),
              {{QStringLiteral("Color"), from}, {QStringLiteral("Offset"), QStringLiteral("0")}}) +
        Empty(QStringLiteral("GradientStop"),
              {{QStringLiteral("Color"), to}, {QStringLiteral("Offset"), endOffset}});
    return Element(
        QStringLiteral("Border.Background"), {},
        Element(QStringLiteral("LinearGradientBrush"),
                {{QStringLiteral("StartPoint"), QStringLiteral("0,0")},
                 {QStringLiteral("EndPoint"), horizontal ? QStringLiteral("1,0") : QStringLiteral("0,1")}},
                stops));
}

struct PageColours
{
    const char* start;
    const char* end;
};

// The colours of the page styles 4 to 8.
const PageColours pageColours[] = {
    {"#ffffff", "#c9d9ef"}, {"ALICEBLUE", "ALICEBLUE"}, {"#FFCECE", "#FF5757"},
    {"#FFFFFF", "#F2F2F2"}, {"#F8F0FF", "#E8CEFF"},
};

// The lines of a text as a string list takes them: CR, LF or CR LF end a line, and a final
// line break adds no empty line.
QStringList SplitLines(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(breaks);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

QString Amount(double value)
{
    const QString digits = QString::number(std::abs(TAlgoTools::Round(value, 0.01)), 'f', 2);
    QString whole = digits.left(digits.size() - 3);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u' ');
    const bool negative = TAlgoTools::Round(value, 0.01) < 0;
    return (negative ? QStringLiteral("-") : QString()) + whole + DecimalSeparator + digits.right(2);
}

struct XamlCellText
{
    QString text;
    QString alignment;
};

// The cell of a value, by the value's type: the database layer hands values over typed as the
// engine stored them, dates as ISO text.
XamlCellText CellOf(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return {QString(), QStringLiteral("LEFT")};
    if (value.metaType() == QMetaType::fromType<TDateTime>())
        return {value.value<TDateTime>().Date().toString(QStringLiteral("yyyy-MM-dd")),
                QStringLiteral("CENTER")};
    if (dormo::db::KindOfMetaType(value.typeId()) == dormo::db::ColumnKind::Integer)
        return {value.toString(), QStringLiteral("RIGHT")};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return {value.toBool() ? QStringLiteral("TAK") : QStringLiteral("NIE"), QStringLiteral("CENTER")};
    case QMetaType::Double:
    case QMetaType::Float:
        return {Amount(value.toDouble()), QStringLiteral("RIGHT")};
    case QMetaType::QDate:
        return {value.toDate().toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("CENTER")};
    case QMetaType::QTime:
        return {value.toTime().toString(QStringLiteral("HH:mm:ss")), QStringLiteral("CENTER")};
    case QMetaType::QDateTime:
        return {value.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("CENTER")};
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.toString();
        static const QRegularExpression isoDate(
            QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?)?$"));
        if (isoDate.match(text).hasMatch()) {
            if (const auto date = TDateTime::FromIsoText(text))
                return {date->Date().toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("CENTER")};
        }
        return {text, QStringLiteral("LEFT")};
    }
    default:
        return {value.toString(), QString()};
    }
}

QString TableParts(TADODataSet& dataSet)
{
    int counter = 0;
    const QString rows = BuildXamlDataSetRows(dataSet, counter);
    const QString grid =
        BuildXamlDataSetGrid(dataSet, rows, QStringLiteral("CENTER"), QStringLiteral("CENTER"));
    return BuildXamlPage(grid, QStringLiteral("CENTER"), QStringLiteral("CENTER"));
}

} // namespace

QString BuildXamlMessage(const QString& text, int style, int width, int height)
{
    Q_UNUSED(width);
    Q_UNUSED(height);
    return BuildXamlMessageFromLines(SplitLines(QString(text).replace(u'|', QStringLiteral("\r\n"))), style,
                                     15, 11);
}

QString BuildXamlMessageFromLines(const QStringList& lines, int style, int headingSize, int paragraphSize)
{
    if (style < 0 || style > 9) return {};
    const bool numbered = style != 0 && style != 9 && lines.size() >= 3;
    // Styles 2 and 4 to 8 take an empty first line for a paragraph, the others always for the heading.
    const bool alwaysHeading = style == 0 || style == 1 || style == 3 || style == 9;
    const bool hasHeading = !lines.isEmpty() && (alwaysHeading || !lines.first().isEmpty());
    auto prefixed = [&](int i) -> QString {
        return (numbered ? QString::number(i) + QStringLiteral(". ") : QString()) + lines[i];
    };

    const QString wrap = QStringLiteral("Wrap");
    QString heading;
    QString paragraphs;
    switch (style) {
    case 0:
    case 9: {
        Attributes headingAttributes{{QStringLiteral("TextWrapping"), wrap},
                                     {QStringLiteral("VerticalAlignment"), QStringLiteral("Top")},
                                     {QStringLiteral("Margin"), QStringLiteral("3")}};
        if (style == 0) headingAttributes.append({QStringLiteral("FontWeight"), QStringLiteral("Bold")});
        if (hasHeading) heading = Element(QStringLiteral("TextBlock"), headingAttributes, lines.first());
        for (qsizetype i = 1; i < lines.size(); ++i)
            paragraphs += Element(QStringLiteral("TextBlock"),
                                  {{QStringLiteral("TextWrapping"), wrap},
                                   {QStringLiteral("VerticalAlignment"), QStringLiteral("Top")},
                                   {QStringLiteral("Margin"), QStringLiteral("3")},
                                   {QStringLiteral("Text"), lines[i]}},
                                  QStringLiteral(" "));
        Attributes frame{{QStringLiteral("BorderBrush"), QStringLiteral("DARKBLUE")},
                         {QStringLiteral("BorderThickness"), QStringLiteral("1")}};
        if (style == 9) frame.append({QStringLiteral("CornerRadius"), QStringLiteral("5")});
        return Element(
            QStringLiteral("Border"), frame,
            Gradient(QStringLiteral("IVORY"), QStringLiteral("IVORY"), true, QStringLiteral("0.5")) +
                Element(QStringLiteral("StackPanel"), {}, heading + paragraphs));
    }
    case 1:
    case 3: {
        const QString breaks = QStringLiteral("<LineBreak/><LineBreak/>");
        if (hasHeading)
            heading = Element(QStringLiteral("Run"),
                              {{QStringLiteral("FontSize"), QStringLiteral("15")},
                               {QStringLiteral("Foreground"), QStringLiteral("BLUE")}},
                              lines.first()) +
                      breaks;
        for (int i = 1; i < lines.size(); ++i)
            paragraphs += prefixed(i) + breaks;
        const Attributes frame{{QStringLiteral("BorderBrush"), QStringLiteral("Black")},
                               {QStringLiteral("BorderThickness"), QStringLiteral("1")},
                               {QStringLiteral("Margin"), QStringLiteral("1")}};
        if (style == 1) {
            const QString text = Element(QStringLiteral("TextBlock"),
                                         {{QStringLiteral("TextWrapping"), wrap}}, heading + paragraphs);
            const QString scroll = Element(QStringLiteral("ScrollViewer"),
                                           {{QStringLiteral("Width"), QStringLiteral("Auto")},
                                            {QStringLiteral("Height"), QStringLiteral("Auto")},
                                            {QStringLiteral("Margin"), QStringLiteral("2")}},
                                           text);
            return Element(
                QStringLiteral("Border"), frame,
                Gradient(QStringLiteral("ORANGE"), QStringLiteral("YELLOW"), true, QStringLiteral("1")) +
                    Element(QStringLiteral("StackPanel"), {}, scroll));
        }
        const QString text = Element(QStringLiteral("TextBlock"),
                                     {{QStringLiteral("FontSize"), QStringLiteral("15")},
                                      {QStringLiteral("Margin"), QStringLiteral("10")},
                                      {QStringLiteral("TextWrapping"), wrap}},
                                     heading + paragraphs);
        return Element(
            QStringLiteral("Border"), frame,
            Gradient(QStringLiteral("YELLOW"), QStringLiteral("ORANGE"), true, QStringLiteral("1")) +
                Element(QStringLiteral("StackPanel"), {}, text));
    }
    case 2: {
        // The heading sits in the title border; the body panel opens after it, heading or not.
        if (hasHeading)
            heading = Element(QStringLiteral("TextBlock"),
                              {{QStringLiteral("TextWrapping"), wrap},
                               {QStringLiteral("Margin"), QStringLiteral("4")},
                               {QStringLiteral("FontSize"), QString::number(headingSize)},
                               {QStringLiteral("HorizontalAlignment"), QStringLiteral("LEFT")},
                               {QStringLiteral("Foreground"), QStringLiteral("SLATEGRAY")},
                               {QStringLiteral("FontWeight"), QStringLiteral("Bold")}},
                              lines.first());
        for (int i = hasHeading ? 1 : 0; i < lines.size(); ++i)
            paragraphs += Element(QStringLiteral("TextBlock"),
                                  {{QStringLiteral("TextWrapping"), wrap},
                                   {QStringLiteral("FontSize"), QString::number(paragraphSize)}},
                                  prefixed(i));
        const QString title = Element(
            QStringLiteral("Border"),
            {{QStringLiteral("Margin"), QStringLiteral("4, -6, 4, 0")},
             {QStringLiteral("BorderThickness"), QStringLiteral("2")},
             {QStringLiteral("BorderBrush"), QStringLiteral("#16538c")}},
            Gradient(QStringLiteral("AZURE"), QStringLiteral("LAVENDER"), false, QStringLiteral("1")) +
                heading);
        const QString body = Element(QStringLiteral("StackPanel"),
                                     {{QStringLiteral("Grid.Row"), QStringLiteral("1")},
                                      {QStringLiteral("Margin"), QStringLiteral("3")}},
                                     paragraphs);
        const QString footer = Element(QStringLiteral("Grid"),
                                       {{QStringLiteral("Grid.Row"), QStringLiteral("2")},
                                        {QStringLiteral("Margin"), QStringLiteral("10, 0, 10, 10")}},
                                       RowDefinitions(2) + ColumnDefinitions(2));
        return Element(QStringLiteral("Border"),
                       {{QStringLiteral("Margin"), QStringLiteral("2, 10, 2, 2")},
                        {QStringLiteral("Background"), QStringLiteral("white")},
                        {QStringLiteral("BorderBrush"), QStringLiteral("#16538c")},
                        {QStringLiteral("BorderThickness"), QStringLiteral("1")}},
                       Element(QStringLiteral("Grid"), {}, RowDefinitions(3) + title + body + footer));
    }
    default: {
        if (hasHeading)
            heading = Element(QStringLiteral("TextBlock"),
                              {{QStringLiteral("TextWrapping"), wrap},
                               {QStringLiteral("Padding"), QStringLiteral("1, 3, 1, 3")},
                               {QStringLiteral("FontWeight"), QStringLiteral("Bold")}},
                              lines.first());
        for (int i = hasHeading ? 1 : 0; i < lines.size(); ++i)
            paragraphs += Element(QStringLiteral("TextBlock"),
                                  {{QStringLiteral("Padding"), QStringLiteral("9, 6, 30, 7")},
                                   {QStringLiteral("TextWrapping"), wrap}},
                                  prefixed(i));
        const PageColours& colours = pageColours[style - 4];
        const QString inner =
            Gradient(QString::fromLatin1(colours.start), QString::fromLatin1(colours.end), false,
                     QStringLiteral("1")) +
            Element(QStringLiteral("StackPanel"),
                    {{QStringLiteral("TextBlock.FontFamily"), QStringLiteral("Tahoma")}},
                    heading + paragraphs) +
            Empty(QStringLiteral("Border"), {{QStringLiteral("Height"), QStringLiteral("1")},
                                             {QStringLiteral("Background"), QStringLiteral("#9ebbdd")}}) +
            Empty(QStringLiteral("Border"), {{QStringLiteral("Height"), QStringLiteral("1")},
                                             {QStringLiteral("Background"), QStringLiteral("White")}}) +
            Empty(QStringLiteral("StackPanel"),
                  {{QStringLiteral("Margin"), QStringLiteral("1, 7, 0, 3")},
                   {QStringLiteral("Orientation"), QStringLiteral("Horizontal")}});
        const QString border = Element(QStringLiteral("Border"),
                                       {{QStringLiteral("VerticalAlignment"), QStringLiteral("Center")},
                                        {QStringLiteral("HorizontalAlignment"), QStringLiteral("Center")},
                                        {QStringLiteral("Padding"), QStringLiteral("4")},
                                        {QStringLiteral("BorderThickness"), QStringLiteral("1")},
                                        {QStringLiteral("BorderBrush"), QStringLiteral("#767676")},
                                        {QStringLiteral("Width"), QStringLiteral("Auto")}},
                                       inner);
        return CentredPage(border);
    }
    }
}

QString BuildXamlPage(const QString& content, const QString& horizontal, const QString& vertical)
{
    return Element(QStringLiteral("Page"),
                   {{QStringLiteral("VerticalAlignment"), vertical},
                    {QStringLiteral("HorizontalAlignment"), horizontal}},
                   content);
}

QString BuildXamlGrid(int dataRows, int columns, const QString& content, const QString& vertical,
                      const QString& horizontal)
{
    return Element(QStringLiteral("Grid"),
                   {{QStringLiteral("VerticalAlignment"), vertical},
                    {QStringLiteral("HorizontalAlignment"), horizontal}},
                   ColumnDefinitions(columns) + RowDefinitions(dataRows + 1) + content);
}

QString BuildXamlScrollBorder(const QString& content, const QString& margin, const QString& background,
                              const QString& borderBrush, int borderThickness, const QString& cornerRadius)
{
    const QString scroll = Element(QStringLiteral("ScrollViewer"),
                                   {{QStringLiteral("MaxHeight"), QStringLiteral("100")},
                                    {QStringLiteral("Margin"), QStringLiteral("2")},
                                    {QStringLiteral("HorizontalAlignment"), QStringLiteral("CENTER")},
                                    {QStringLiteral("VerticalAlignment"), QStringLiteral("CENTER")}},
                                   content);
    return Element(QStringLiteral("Border"),
                   {{QStringLiteral("Margin"), margin},
                    {QStringLiteral("Background"), background},
                    {QStringLiteral("BorderBrush"), borderBrush},
                    {QStringLiteral("BorderThickness"), QString::number(borderThickness)},
                    {QStringLiteral("CornerRadius"), cornerRadius}},
                   scroll);
}

QString BuildXamlScrollPage(const QString& content, const QString& width, const QString& height)
{
    return Element(QStringLiteral("ScrollViewer"),
                   {{QStringLiteral("Width"), width},
                    {QStringLiteral("Height"), height},
                    {QStringLiteral("Margin"), QStringLiteral("2")}},
                   content);
}

QString BuildXamlCell(TADODataSet& dataSet, int row, int column, const QString& fieldName)
{
    const QString placement =
        QStringLiteral("<Border Margin=\"4, 2, 4, 2\" Grid.Column='%1' Grid.Row='%2' Background=\"WHITE\">")
            .arg(column)
            .arg(row);
    if (row == 0)
        return placement +
               Element(QStringLiteral("TextBlock"),
                       {{QStringLiteral("FontWeight"), QStringLiteral("Bold")},
                        {QStringLiteral("TextAlignment"), QStringLiteral("CENTER")},
                        {QStringLiteral("Foreground"), QStringLiteral("BLACK")}},
                       fieldName) +
               QStringLiteral("</Border>");
    const XamlCellText cell = CellOf(dataSet.Fields(column)->Value());
    // Values come from the data: escaped, so a "&" or "<" in a name cannot break the page.
    return placement +
           Element(QStringLiteral("TextBlock"),
                   {{QStringLiteral("TextAlignment"), cell.alignment},
                    {QStringLiteral("Foreground"), QStringLiteral("BLACK")}},
                   cell.text.toHtmlEscaped()) +
           QStringLiteral("</Border>");
}

QString BuildXamlRowCells(TADODataSet& dataSet, int row)
{
    QString cells;
    for (int column = 0; column < dataSet.FieldCount(); ++column)
        cells += BuildXamlCell(dataSet, row, column, dataSet.Fields(column)->FieldName());
    return cells;
}

QString BuildXamlDataSetRows(TADODataSet& dataSet, int& counter)
{
    QString rows;
    dataSet.First();
    while (!dataSet.Eof()) {
        const int row = counter++;
        rows += BuildXamlRowCells(dataSet, row);
        // The first pass writes the header from the first record and stays on it.
        if (counter > 1) dataSet.Next();
    }
    return rows;
}

QString BuildXamlDataSetGrid(TADODataSet& dataSet, const QString& content, const QString& horizontal,
                             const QString& vertical)
{
    return BuildXamlGrid(dataSet.RecordCount(), dataSet.FieldCount(), content, vertical, horizontal);
}

QString BuildXamlTable(TADODataSet& dataSet, const QString& heading)
{
    const QString inner = TableParts(dataSet);
    const Attributes frame{{QStringLiteral("BorderBrush"), QStringLiteral("GRAY")},
                           {QStringLiteral("BorderThickness"), QStringLiteral("1")},
                           {QStringLiteral("Background"), QStringLiteral("WHITE")}};
    const QString grid =
        Element(QStringLiteral("Grid"), {},
                Element(QStringLiteral("Grid.ColumnDefinitions"), {},
                        Empty(QStringLiteral("ColumnDefinition"),
                              {{QStringLiteral("Width"), QStringLiteral("Auto")}})) +
                    Element(QStringLiteral("Grid.RowDefinitions"), {},
                            Empty(QStringLiteral("RowDefinition"),
                                  {{QStringLiteral("Height"), QStringLiteral("Auto")}}) +
                                Empty(QStringLiteral("RowDefinition"),
                                      {{QStringLiteral("Height"), QStringLiteral("*")}})) +
                    Empty(QStringLiteral("Border"),
                          frame + Attributes{{QStringLiteral("Grid.Row"), QStringLiteral("0")}}) +
                    Empty(QStringLiteral("Border"),
                          frame + Attributes{{QStringLiteral("Grid.Row"), QStringLiteral("1")}}) +
                    Element(QStringLiteral("TextBlock"),
                            {{QStringLiteral("FontWeight"), QStringLiteral("Bold")},
                             {QStringLiteral("Grid.Row"), QStringLiteral("0")},
                             {QStringLiteral("TextWrapping"), QStringLiteral("Wrap")},
                             {QStringLiteral("VerticalAlignment"), QStringLiteral("Center")},
                             {QStringLiteral("HorizontalAlignment"), QStringLiteral("Center")},
                             {QStringLiteral("Margin"), QStringLiteral("15,15,15,15")}},
                            heading) +
                    Element(QStringLiteral("TextBlock"),
                            {{QStringLiteral("Margin"), QStringLiteral("10,10,10,10")},
                             {QStringLiteral("Grid.Row"), QStringLiteral("1")}},
                            inner));
    const QString border = Element(QStringLiteral("Border"),
                                   {{QStringLiteral("BorderBrush"), QStringLiteral("Black")},
                                    {QStringLiteral("BorderThickness"), QStringLiteral("1")},
                                    {QStringLiteral("Margin"), QStringLiteral("20")},
                                    {QStringLiteral("Width"), QStringLiteral("Auto")},
                                    {QStringLiteral("HorizontalAlignment"), QStringLiteral("CENTER")}},
                                   Element(QStringLiteral("ScrollViewer"), {}, grid));
    return CentredPage(border);
}

QString BuildXamlBorderedTable(TADODataSet& dataSet)
{
    dataSet.First();
    return BuildXamlScrollBorder(TableParts(dataSet), QStringLiteral("2, 2, 2, 2"), QStringLiteral("white"),
                                 QStringLiteral("#16538c"), 2, QStringLiteral("4,4,4,4"));
}
