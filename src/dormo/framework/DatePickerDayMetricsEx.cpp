#include "dormo/framework/DatePickerDayMetricsEx.h"

#include <QCalendarWidget>
#include <QTextCharFormat>

#include "platform/vcl/Exception.h"

TMetricFont::TMetricFont(TDatePickerDayMetricsEx& owner) : m_owner(owner)
{
    if (!owner.Calendar() || !owner.Day().isValid())
        throw Exception(QStringLiteral("Can't get DatePicker day metric font dispatch!"));
}

void TMetricFont::SetBold(bool bold)
{
    QCalendarWidget* calendar = m_owner.Calendar();
    if (!calendar)
        throw Exception(QStringLiteral("Can't set DatePicker day metric font style!"));
    QTextCharFormat format = calendar->dateTextFormat(m_owner.Day());
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    calendar->setDateTextFormat(m_owner.Day(), format);
}

TMetricPicture::TMetricPicture(TDatePickerDayMetricsEx& owner) : m_owner(owner)
{
    const QCalendarWidget* calendar = owner.Calendar();
    if (owner.Day() < calendar->minimumDate() || owner.Day() > calendar->maximumDate())
        throw Exception(QStringLiteral("Can't get DatePicker day metric picture dispatch!"));
}

TDatePickerDayMetricsEx::TDatePickerDayMetricsEx(QCalendarWidget* calendar, const QDate& day)
    : m_calendar(calendar), m_day(day)
{
    m_font = std::make_unique<TMetricFont>(*this);
    m_picture = std::make_unique<TMetricPicture>(*this);
}

TDatePickerDayMetricsEx::~TDatePickerDayMetricsEx()
{
    m_font.reset();
    m_picture.reset();
}

void TDatePickerDayMetricsEx::SetForeColor(const QColor& colour)
{
    if (!m_calendar)
        return;
    QTextCharFormat format = m_calendar->dateTextFormat(m_day);
    format.setForeground(colour);
    m_calendar->setDateTextFormat(m_day, format);
}
