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

// Writes value as digits decimal digits, zeros first, at text[at].
void putDigits(char16_t* text, int at, int value, int digits)
{
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        text[at + i] = char16_t(u'0' + value % 10);
}

// "yyyy-MM-dd" into text[0..9], for a year of four digits.
void putIsoDate(char16_t* text, int year, int month, int day)
{
    putDigits(text, 0, year, 4);
    text[4] = u'-';
    putDigits(text, 5, month, 2);
    text[7] = u'-';
    putDigits(text, 8, day, 2);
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

int TDateTime::DigitsAt(QStringView text, qsizetype from, qsizetype count)
{
    int number = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        number = number * 10 + (c - u'0');
    }
    return number;
}

QString TDateTime::IsoDateText(const QDate& date)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (!date.isValid() || year < 1 || year > 9999)
        return date.toString(Qt::ISODate);
    char16_t text[10];
    putIsoDate(text, year, month, day);
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QString TDateTime::ToIsoText() const
{
    // Every date bound to a statement passes here: the digits are written directly, without
    // Qt's general date formatting (several times the cost of the statement's own binding).
    int ms = int(std::llround(TimeOfDay() * kMsPerDay));
    QDate date = Date();
    if (ms >= int(kMsPerDay)) {
        date = date.addDays(1);
        ms = 0;
    }
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1 || year > 9999) {
        // Outside four-digit years Qt's own forms apply.
        const QDateTime dt = ToQDateTime();
        if (dt.time() == QTime(0, 0)) return dt.date().toString(Qt::ISODate);
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    char16_t text[19];
    putIsoDate(text, year, month, day);
    const int seconds = ms / 1000;
    if (ms == 0) return QString(reinterpret_cast<const QChar*>(text), 10);
    text[10] = u' ';
    putDigits(text, 11, seconds / 3600, 2);
    text[13] = u':';
    putDigits(text, 14, seconds / 60 % 60, 2);
    text[16] = u':';
    putDigits(text, 17, seconds % 60, 2);
    return QString(reinterpret_cast<const QChar*>(text), 19);
}
