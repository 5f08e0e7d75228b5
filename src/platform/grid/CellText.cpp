#include "platform/grid/CellText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

QRect CellTextRect(const QStyleOptionViewItem& option)
{
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The style keeps the text this far from the cell's sides.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    return option.rect.adjusted(margin, 0, -margin, 0);
}

bool CellTextIsCut(const QStyleOptionViewItem& option)
{
    if (option.text.isEmpty())
        return false;
    const QFontMetrics metrics(option.font);
    const int room = CellTextRect(option).width();
    QString lines = option.text;
    lines.replace(QChar::LineSeparator, u'\n');
    for (const QString& line : lines.split(u'\n'))
        if (metrics.horizontalAdvance(line) > room)
            return true;
    return false;
}

bool PaintOneLineCell(QPainter* painter, const QStyleOptionViewItem& option)
{
    constexpr auto kOtherParts = QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator;
    if ((option.features & kOtherParts) || option.direction != Qt::LeftToRight || option.text.isEmpty() ||
        (option.state & (QStyle::State_Editing | QStyle::State_HasFocus)) ||
        !option.showDecorationSelected)
        return false;
    for (QChar c : option.text) {
        if (c == u'\n' || c == QChar::LineSeparator)
            return false;
    }
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect textRect = CellTextRect(option);

    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    QTextLayout layout(option.text, option.font);
    layout.setTextOption(textOption);
    layout.setCacheEnabled(true); // the glyphs shaped to measure the line are the ones drawn
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(textRect.width());
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    if (line.naturalTextWidth() > textRect.width())
        return false;

    QStyleOptionViewItem cell = option;
    cell.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    QPalette::ColorGroup group = (option.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const QPalette::ColorRole role =
        (option.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    const QRect lineRect = QStyle::alignedRect(option.direction, option.displayAlignment & Qt::AlignVertical_Mask,
                                               QSize(textRect.width(), int(line.height())), textRect);
    painter->save();
    painter->setClipRect(option.rect);
    painter->setPen(option.palette.color(group, role));
    layout.draw(painter, QPointF(textRect.left(), lineRect.top()));
    painter->restore();
    return true;
}
