#pragma once
// An amount in Polish words as printed documents state it: "dwadzieścia jeden złotych
// czterdzieści dziewięć groszy". The noun agrees with the number (1 złoty, 2-4 złote, else
// złotych; the same for grosze), also for 22-24, 32-34 … but not 12-14.

#include <QString>

namespace Dormos {

// A whole number in words (0 "zero"), up to the billions; a negative number starts with "minus".
QString LiczbaSlownie(qint64 number);
// The amount rounded to the grosz, in złote and grosze.
QString KwotaSlownie(double amount);

} // namespace Dormos
