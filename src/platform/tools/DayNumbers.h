#pragma once
// The three day numberings found in the data: TDateTime days (day 0 = 1899-12-30),
// integer SQL days (day 0 = 1900-01-01, what the server turns an integer into) and the older
// Clarion standard dates (day 0 = 1800-12-28, so day 4 = 1801-01-01). Every conversion between
// them goes through here, so the offsets live in one place.

#include "platform/vcl/DateTime.h"

enum class DayCount
{
    ClassLibrary, // whole part of a TDateTime
    Sql,          // TDateTime day - 2
    Clarion,      // TDateTime day + 36161
};

// The same day in another numbering.
int ConvertDay(int day, DayCount from, DayCount to);

// The day number of a date, its time of day cut off toward zero (-1.5 is day -1).
int DayNumber(TDateTime date, DayCount count);

// The date (time 00:00) of a day number.
TDateTime DateOfDay(int day, DayCount count);
