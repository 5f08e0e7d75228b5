#pragma once
// The year limits of tax and payroll law that the program compares dates with, kept as data in
// one place.

#include "platform/vcl/DateTime.h"

struct TLumira
{
    // From this day the lowest income-tax rate of the scale is 12 % instead of 17 % (the act of
    // 9 czerwca 2022 r. amending the income-tax act, in force 1 July 2022).
    static TDateTime DataPL20();
};
