#include "platform/tools/DayNumbers.h"

#include <cmath>

namespace {

// How far each numbering's day 0 lies after 1899-12-30.
int Offset(DayCount count)
{
    switch (count) {
    case DayCount::ClassLibrary:
        return 0;
    case DayCount::Sql:
        return 2;
    case DayCount::Clarion:
        return -36161;
    }
    return 0;
}

} // namespace

int ConvertDay(int day, DayCount from, DayCount to)
{
    return day + Offset(from) - Offset(to);
}

int DayNumber(TDateTime date, DayCount count)
{
    return ConvertDay(int(std::trunc(date.Val)), DayCount::ClassLibrary, count);
}

TDateTime DateOfDay(int day, DayCount count)
{
    return TDateTime(double(ConvertDay(day, count, DayCount::ClassLibrary)));
}
