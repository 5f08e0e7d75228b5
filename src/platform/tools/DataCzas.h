#pragma once
// The tools library's date: a TDateTime (day number with a fraction for the time, empty = 0)
// with the month, quarter and year arithmetic and the texts the program builds from dates.
// Results are dates at 00:00 unless a member says it keeps the time of day.
//
// Quarters are calendar quarters; a VAT quarter is the same calendar quarter (a quarterly VAT
// payer settles January to March, April to June, ...).

#include <QString>

#include "platform/vcl/DateTime.h"

class TDataCzas : public TDateTime
{
public:
    using TDateTime::TDateTime;
    constexpr TDataCzas() = default;
    TDataCzas(const TDateTime& value) : TDateTime(value) {} // NOLINT: the two are one value

    // SQL date literal that SQLite and PostgreSQL both compare with date columns: the ISO date
    // in apostrophes, '2024-01-31'. With quoted false the bare ISO date, 2024-01-31, for file
    // names and texts handed on. The time of day is left out.
    static QString SQL(TDateTime date, bool quoted = true);
    // Date and time literal: '2024-01-31 14:05:09'.
    static QString SQLDateTime(TDateTime value);
    // The Polish date form: 31.01.2024.
    static QString PL(TDateTime date);

    static TDateTime PoczatekMiesiaca(TDateTime date);
    static TDateTime KoniecMiesiaca(TDateTime date);
    static TDateTime PoczatekRoku(TDateTime date);
    static TDateTime KoniecRoku(TDateTime date);

    // First and last day of the quarter that holds the month or the date.
    static TDateTime KwartalStart(int year, int month);
    static TDateTime KwartalStart(TDateTime date);
    static TDateTime KwartalStop(int year, int month);
    static TDateTime KwartalStop(TDateTime date);
    // First day of the quarter after the one that holds the month.
    static TDateTime NextKwartalStart(int year, int month);
    static TDateTime KwartalVATStart(int year, int month);
    static TDateTime KwartalVATStop(int year, int month);
    // The quarter number of the date, 1 to 4.
    static int KwartalVATID(TDateTime date);

    static int NrMiesiaca(TDateTime date); // 1 to 12
    static int NrDnia(TDateTime date);     // day of the month, 1 to 31

    // Moves keep the time of day; a day that the target month lacks becomes its last day
    // (31 January + 1 month = 28 or 29 February).
    static TDateTime AddMonth(TDateTime date, int months);
    static TDateTime AddQuarter(TDateTime date, int quarters);
    static TDateTime AddYear(TDateTime date, int years);
    // The same day and month in another year; 29 February becomes 28 February in a common year.
    static TDateTime SetRok(TDateTime date, int year);

    // The quarter as a Roman numeral between two texts: RQuarter(d, "", " kw.") = "II kw.".
    static QString RQuarter(TDateTime date, const QString& before, const QString& after);

    // The later of two dates.
    static TDateTime MaxData(TDateTime a, TDateTime b);

    // Clarion standard dates (days from 1800-12-28) and times (hundredths of a second since
    // midnight plus 1), as some columns hold them.
    static TDateTime ClarionDateToSQL(int clarionDate);
    static int SQLToClarionDate(TDateTime value);
    static int SQLToClarionTime(TDateTime value);
};
