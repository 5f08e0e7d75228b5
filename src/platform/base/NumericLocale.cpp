#include "platform/base/NumericLocale.h"

#include <clocale>

void KeepNumbersInCLocale()
{
    std::setlocale(LC_NUMERIC, "C");
}
