#include "platform/grid/ListScrollBar.h"

#include <algorithm>

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

TWFListScrollBar::TWFListScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {}

TWFListScrollBar::Place TWFListScrollBar::place() const
{
    return m_place ? m_place() : Place();
}

bool TWFListScrollBar::ShowsWholeList() const
{
    const Place p = place();
    return p.before >= 0 && p.total >= 0;
}

int TWFListScrollBar::WholeMaximum() const
{
    const Place p = place();
    if (p.before < 0 || p.total < 0)
        return maximum();
    // The rows held may have changed since the count: never less than what is held.
    return std::max(p.total - pageStep(), p.before + maximum());
}

int TWFListScrollBar::WholeValue() const
{
    if (m_grab >= 0)
        return m_dragPosition;
    const Place p = place();
    return p.before >= 0 && p.total >= 0 ? p.before + value() : value();
}

void TWFListScrollBar::initStyleOption(QStyleOptionSlider* option) const
{
    QScrollBar::initStyleOption(option);
    if (!ShowsWholeList())
        return;
    option->minimum = 0;
    option->maximum = WholeMaximum();
    option->sliderPosition = option->sliderValue = std::clamp(WholeValue(), 0, option->maximum);
}

QRect TWFListScrollBar::ThumbRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
}

int TWFListScrollBar::positionAt(int pixel) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, this);
    const QRect thumb = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    const int span = groove.height() - thumb.height();
    return QStyle::sliderValueFromPosition(option.minimum, option.maximum, pixel - groove.top(), std::max(0, span));
}

void TWFListScrollBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && ShowsWholeList()) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QPoint at = event->position().toPoint();
        if (style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, at, this) == QStyle::SC_ScrollBarSlider) {
            // The thumb is dragged over the whole list; the rows follow when it is let go.
            const QRect thumb = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
            m_dragPosition = option.sliderPosition;
            m_grab = at.y() - thumb.top();
            event->accept();
            update();
            return;
        }
    }
    QScrollBar::mousePressEvent(event);
}

void TWFListScrollBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_grab >= 0) {
        m_dragPosition = positionAt(event->position().toPoint().y() - m_grab);
        event->accept();
        update();
        return;
    }
    QScrollBar::mouseMoveEvent(event);
}

void TWFListScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_grab >= 0 && event->button() == Qt::LeftButton) {
        m_dragPosition = positionAt(event->position().toPoint().y() - m_grab);
        const int position = m_dragPosition;
        m_grab = -1;
        event->accept();
        Q_EMIT WholePositionChosen(position);
        update();
        return;
    }
    QScrollBar::mouseReleaseEvent(event);
}

#include "moc_ListScrollBar.cpp"
