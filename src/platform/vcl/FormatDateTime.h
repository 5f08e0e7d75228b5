#pragma once
// Date and time formats written in letter codes ("dd mmmm, yyyy", "yyyymmdd",
// "hh:nn", "mmmm yyyy") turned into Qt's, and dates formatted with them in Polish.
//
// Letters: d dd (day), ddd dddd (day name), ddddd (short date), dddddd (long date); m mm (month,
// or minutes right after an hour), mmm (short month name), mmmm and longer (month name); yy,
// yyy and longer (four-digit year); h hh (hour, 0-23 unless am/pm follows), n nn (minutes),
// s ss (seconds), z zzz (milliseconds); t tt (short and long time), c (short date and long
// time); am/pm and a/p; "/" the date separator and ":" the time separator of FormatSettings.h;
// text between ' or " stays as it is. Other letters stay as they are.

#include <QString>

class QDateTime;

// The same format in Qt's letters (QDate::toString, QDateTimeEdit::setDisplayFormat).
QString ToQtDateTimeFormat(const QString& format);

// The moment formatted in Polish. A month name with no day number in the format stands alone
// and takes the nominative ("grudzień 2026"); after a day it takes the genitive
// ("13 grudnia, 2026"), as Polish reads.
QString FormatDateTime(const QString& format, const QDateTime& moment);
