#include "dormo/core/MonthHook.h"

std::function<void(int, int)>& UstawMiesiacAktualny()
{
    static std::function<void(int, int)> hook;
    return hook;
}
