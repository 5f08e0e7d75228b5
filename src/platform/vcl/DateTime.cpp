#include "platform/vcl/DateTime.h"

#include <cmath>

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
} // namespace

TDateTime::TDateTime(const QDate& date) : Val(date.isValid() ? double(kEpoch.daysTo(date)) : 0.0) {}

TDateTime::TDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return;
    const double days = double(kEpoch.daysTo(dateTime.date()));
    const double fraction = double(dateTime.time().msecsSinceStartOfDay()) / kMsPerDay;
    // Before the epoch the class library keeps the time as a positive fraction of a negative day.
    Val = days >= 0 ? days + fraction : days - fraction;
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
        if (d.isValid())
            return TDateTime(d);
        return std::nullopt;
    }
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (!dt.isValid())
        dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        return std::nullopt;
    return TDateTime(dt);
}

QDate TDateTime::Date() const
{
    return kEpoch.addDays(qint64(std::trunc(Val)));
}

QDateTime TDateTime::ToQDateTime() const
{
    const double fraction = std::fabs(Val - std::trunc(Val));
    const int ms = int(std::llround(fraction * kMsPerDay));
    return QDateTime(Date(), QTime(0, 0)).addMSecs(ms);
}

TDateTime TDateTime::DatePart() const
{
    return TDateTime(std::trunc(Val));
}

QString TDateTime::ToIsoText() const
{
    const QDateTime dt = ToQDateTime();
    if (dt.time() == QTime(0, 0))
        return dt.date().toString(Qt::ISODate);
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
