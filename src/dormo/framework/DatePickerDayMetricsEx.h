#pragma once
// How a calendar draws one day: its text colour and whether it is bold. The owner of a calendar
// makes one of these for a day, sets what it needs and drops it; the settings stay in the
// calendar's date text formats.

#include <memory>

#include <QColor>
#include <QDate>
#include <QPointer>

class QCalendarWidget;
class TDatePickerDayMetricsEx;

class TMetricFont
{
public:
    explicit TMetricFont(TDatePickerDayMetricsEx& owner);
    // Raises Exception "Can't set DatePicker day metric font style!" when the calendar is gone.
    void SetBold(bool bold);

private:
    TDatePickerDayMetricsEx& m_owner;
};

class TMetricPicture
{
public:
    explicit TMetricPicture(TDatePickerDayMetricsEx& owner);
    TDatePickerDayMetricsEx& Owner() const { return m_owner; }

private:
    TDatePickerDayMetricsEx& m_owner;
};

class TDatePickerDayMetricsEx
{
public:
    // Raises Exception "Can't get DatePicker day metric font dispatch!" without a calendar or a
    // valid day, and "Can't get DatePicker day metric picture dispatch!" for a day outside the
    // calendar's range (the calendar draws no cell for it).
    TDatePickerDayMetricsEx(QCalendarWidget* calendar, const QDate& day);
    ~TDatePickerDayMetricsEx();

    // A failure (the calendar is gone) leaves the day as it was and is not reported.
    void SetForeColor(const QColor& colour);

    TMetricFont* Font() const { return m_font.get(); }
    TMetricPicture* Picture() const { return m_picture.get(); }

    QCalendarWidget* Calendar() const { return m_calendar; }
    QDate Day() const { return m_day; }

private:
    QPointer<QCalendarWidget> m_calendar;
    QDate m_day;
    std::unique_ptr<TMetricFont> m_font;
    std::unique_ptr<TMetricPicture> m_picture;
};
