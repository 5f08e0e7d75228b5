#pragma once
// A date and time value: a day number with a fraction for the time of day, day 0 being
// 1899-12-30. An empty date is 0.

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <optional>

class TDateTime
{
public:
    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double value) : Val(value) {}
    TDateTime(const QDate& date);         // NOLINT: a date converts implicitly to its day number
    TDateTime(const QDateTime& dateTime); // NOLINT

    static TDateTime FromDate(int year, int month, int day);
    static TDateTime Now();
    static TDateTime CurrentDate();

    // ISO text as SQLite columns hold it: "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss[.zzz]"; an
    // invalid text gives std::nullopt.
    static std::optional<TDateTime> FromIsoText(QStringView text);

    QDate Date() const;
    QDateTime ToQDateTime() const;
    TDateTime DatePart() const;
    // The time of day as a fraction of a day, 0 <= t < 1 (before the epoch too).
    double TimeOfDay() const;
    // The same time of day on another date.
    TDateTime WithDate(const QDate& date) const;
    // "yyyy-MM-dd" when the time of day is 0, "yyyy-MM-dd HH:mm:ss" otherwise.
    QString ToIsoText() const;
    // What date.toString(Qt::ISODate) gives ("yyyy-MM-dd", empty for an invalid date), with the
    // digits written directly: Qt formats through a general printf, several times the cost of
    // binding the text to a statement.
    static QString IsoDateText(const QDate& date);
    // The number that count decimal digits of the text make from its position `from` (which
    // the text must reach), or -1 when one of them is not a digit: the fields of a fixed-form
    // date or time read as they stand, without the text being copied and parsed.
    static int DigitsAt(QStringView text, qsizetype from, qsizetype count);
    bool IsEmpty() const { return Val == 0.0; }

    constexpr bool operator==(const TDateTime&) const = default;
    constexpr auto operator<=>(const TDateTime&) const = default;
    TDateTime operator+(double days) const { return TDateTime(Val + days); }
    TDateTime operator-(double days) const { return TDateTime(Val - days); }
    double operator-(const TDateTime& other) const { return Val - other.Val; }

    double Val = 0.0;
};

Q_DECLARE_METATYPE(TDateTime)
