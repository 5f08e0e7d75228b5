#pragma once
// How values are shown to the user: lists, printouts and the status bar take their dates,
// numbers and month names from here, so one value reads the same everywhere ("01.01.2026",
// "1234,56", "15 grudnia 2026", "styczeń 2026"). Only for showing: what is written for other
// programs keeps its own, locale-free form.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// "31.01.2026".
QString DisplayDate(const QDate& date);
// "31.01.2026 14:05:09"; the date alone when the time is midnight.
QString DisplayDateTime(const QDateTime& moment);
// A number as read, with a decimal comma and no grouping: 6.5 "6,5", 8 "8", 1234.56 "1234,56".
QString DisplayNumber(double value);
// "15 grudnia 2026".
QString DisplayLongDate(const QDate& date);
// "styczeń 2026".
QString DisplayMonthYear(const QDate& date);
// A day and month without the year, in Polish order: "25.12".
QString DisplayDayMonth(const QDate& date);

// A stored date or date and time, as a date value or as the text the engines give it
// ("2026-01-31", "2026-01-31 14:05:09", "2026-01-31T14:05:09"); invalid for anything else.
QDateTime ReadStoredMoment(const QVariant& value);
