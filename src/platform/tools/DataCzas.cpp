#include "platform/tools/DataCzas.h"

#include <cmath>

#include "platform/tools/DayNumbers.h"

namespace {

constexpr qint64 kMsPerDay = 86400000;

QString IsoDate(const QDate& d)
{
    return QString::asprintf("%04d-%02d-%02d", d.year(), d.month(), d.day());
}

QDate MonthStart(int year, int month)
{
    return QDate(year, month, 1);
}

QDate MonthEnd(const QDate& start)
{
    return start.isValid() ? QDate(start.year(), start.month(), start.daysInMonth()) : QDate();
}

int QuarterOf(int month)
{
    return (month - 1) / 3 + 1;
}

QDate QuarterStart(int year, int month)
{
    return MonthStart(year, (QuarterOf(month) - 1) * 3 + 1);
}

// Milliseconds since midnight, never a whole day: a value a hair before midnight stays on its
// own day.
qint64 MsOfDay(TDateTime value)
{
    return std::min(std::llround(value.TimeOfDay() * double(kMsPerDay)), kMsPerDay - 1);
}

} // namespace

QString TDataCzas::SQL(TDateTime date, bool quoted)
{
    const QString text = IsoDate(date.Date());
    return quoted ? u'\'' + text + u'\'' : text;
}

QString TDataCzas::SQLDateTime(TDateTime value)
{
    QDate day = value.Date();
    qint64 seconds = (std::llround(value.TimeOfDay() * double(kMsPerDay)) + 500) / 1000;
    if (seconds >= 86400) {
        day = day.addDays(1);
        seconds -= 86400;
    }
    return u'\'' + IsoDate(day) +
           QString::asprintf(" %02d:%02d:%02d'", int(seconds / 3600), int(seconds / 60 % 60),
                             int(seconds % 60));
}

QString TDataCzas::PL(TDateTime date)
{
    const QDate d = date.Date();
    return QString::asprintf("%02d.%02d.%04d", d.day(), d.month(), d.year());
}

TDateTime TDataCzas::PoczatekMiesiaca(TDateTime date)
{
    const QDate d = date.Date();
    return MonthStart(d.year(), d.month());
}

TDateTime TDataCzas::KoniecMiesiaca(TDateTime date)
{
    const QDate d = date.Date();
    return MonthEnd(MonthStart(d.year(), d.month()));
}

TDateTime TDataCzas::PoczatekRoku(TDateTime date)
{
    return MonthStart(date.Date().year(), 1);
}

TDateTime TDataCzas::KoniecRoku(TDateTime date)
{
    return QDate(date.Date().year(), 12, 31);
}

TDateTime TDataCzas::KwartalStart(int year, int month)
{
    return QuarterStart(year, month);
}

TDateTime TDataCzas::KwartalStart(TDateTime date)
{
    const QDate d = date.Date();
    return QuarterStart(d.year(), d.month());
}

TDateTime TDataCzas::KwartalStop(int year, int month)
{
    return MonthEnd(QuarterStart(year, month).addMonths(2));
}

TDateTime TDataCzas::KwartalStop(TDateTime date)
{
    const QDate d = date.Date();
    return KwartalStop(d.year(), d.month());
}

TDateTime TDataCzas::NextKwartalStart(int year, int month)
{
    return QuarterStart(year, month).addMonths(3);
}

TDateTime TDataCzas::KwartalVATStart(int year, int month)
{
    return KwartalStart(year, month);
}

TDateTime TDataCzas::KwartalVATStop(int year, int month)
{
    return KwartalStop(year, month);
}

int TDataCzas::KwartalVATID(TDateTime date)
{
    return QuarterOf(date.Date().month());
}

int TDataCzas::NrMiesiaca(TDateTime date)
{
    return date.Date().month();
}

int TDataCzas::NrDnia(TDateTime date)
{
    return date.Date().day();
}

TDateTime TDataCzas::AddMonth(TDateTime date, int months)
{
    return date.WithDate(date.Date().addMonths(months));
}

TDateTime TDataCzas::AddQuarter(TDateTime date, int quarters)
{
    return AddMonth(date, 3 * quarters);
}

TDateTime TDataCzas::AddYear(TDateTime date, int years)
{
    return date.WithDate(date.Date().addYears(years));
}

TDateTime TDataCzas::SetRok(TDateTime date, int year)
{
    return AddYear(date, year - date.Date().year());
}

QString TDataCzas::RQuarter(TDateTime date, const QString& before, const QString& after)
{
    static const char* const kRoman[] = {"I", "II", "III", "IV"};
    return before + QLatin1String(kRoman[KwartalVATID(date) - 1]) + after;
}

TDateTime TDataCzas::MaxData(TDateTime a, TDateTime b)
{
    return a < b ? b : a;
}

TDateTime TDataCzas::ClarionDateToSQL(int clarionDate)
{
    return DateOfDay(clarionDate, DayCount::Clarion);
}

int TDataCzas::SQLToClarionDate(TDateTime value)
{
    return DayNumber(value, DayCount::Clarion);
}

int TDataCzas::SQLToClarionTime(TDateTime value)
{
    return int(MsOfDay(value) / 10) + 1;
}
