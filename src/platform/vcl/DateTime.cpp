#include "platform/vcl/DateTime.h"

#include <cmath>

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

// Before 1899-12-30 the time of day is a positive fraction of a negative day (-1.5 is
// 1899-12-29 12:00).
double Compose(const QDate& date, double timeOfDay)
{
    const double days = double(kEpoch.daysTo(date));
    return days >= 0 ? days + timeOfDay : days - timeOfDay;
}
} // namespace

TDateTime::TDateTime(const QDate& date) : Val(date.isValid() ? double(kEpoch.daysTo(date)) : 0.0) {}

TDateTime::TDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid()) return;
    Val = Compose(dateTime.date(), double(dateTime.time().msecsSinceStartOfDay()) / kMsPerDay);
}

TDateTime TDateTime::FromDate(int year, int month, int day)
{
    return TDateTime(QDate(year, month, day));
}

TDateTime TDateTime::Now()
{
    return TDateTime(QDateTime::currentDateTime());
}

TDateTime TDateTime::CurrentDate()
{
    return TDateTime(QDate::currentDate());
}

std::optional<TDateTime> TDateTime::FromIsoText(QStringView text)
{
    const QString t = text.trimmed().toString();
    if (t.size() == 10) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        if (d.isValid()) return TDateTime(d);
        return std::nullopt;
    }
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (!dt.isValid()) dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) return std::nullopt;
    return TDateTime(dt);
}

QDate TDateTime::Date() const
{
    return kEpoch.addDays(qint64(std::trunc(Val)));
}

QDateTime TDateTime::ToQDateTime() const
{
    const int ms = int(std::llround(TimeOfDay() * kMsPerDay));
    // The wall-clock time is set directly: adding milliseconds to midnight would move it by an
    // hour on the days the clocks change.
    if (ms >= int(kMsPerDay)) return QDateTime(Date().addDays(1), QTime(0, 0));
    return QDateTime(Date(), QTime::fromMSecsSinceStartOfDay(ms));
}

TDateTime TDateTime::DatePart() const
{
    return TDateTime(std::trunc(Val));
}

double TDateTime::TimeOfDay() const
{
    return std::fabs(Val - std::trunc(Val));
}

TDateTime TDateTime::WithDate(const QDate& date) const
{
    return TDateTime(Compose(date, TimeOfDay()));
}

QString TDateTime::ToIsoText() const
{
    const QDateTime dt = ToQDateTime();
    if (dt.time() == QTime(0, 0)) return dt.date().toString(Qt::ISODate);
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
