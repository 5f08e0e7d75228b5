#include "dormo/finance/KwotaSlownie.h"

#include <array>
#include <cmath>

#include <QStringList>

#include "platform/tools/AlgoTools.h"

namespace Dormos {

namespace {

const std::array<const char*, 20> kUnits{"zero",       "jeden",         "dwa",           "trzy",
                                         "cztery",     "pięć",          "sześć",         "siedem",
                                         "osiem",      "dziewięć",      "dziesięć",      "jedenaście",
                                         "dwanaście",  "trzynaście",    "czternaście",   "piętnaście",
                                         "szesnaście", "siedemnaście",  "osiemnaście",   "dziewiętnaście"};
const std::array<const char*, 10> kTens{"",           "",          "dwadzieścia",    "trzydzieści",
                                        "czterdzieści", "pięćdziesiąt", "sześćdziesiąt", "siedemdziesiąt",
                                        "osiemdziesiąt", "dziewięćdziesiąt"};
const std::array<const char*, 10> kHundreds{"",          "sto",         "dwieście",   "trzysta",
                                            "czterysta", "pięćset",     "sześćset",   "siedemset",
                                            "osiemset",  "dziewięćset"};

// The form of the noun after the number: 0 singular (1), 1 the few (2-4, 22-24 …), 2 the many.
int form(qint64 number)
{
    if (number == 1) return 0;
    const qint64 lastTwo = number % 100;
    const qint64 last = number % 10;
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return 1;
    return 2;
}

QString hundreds(int number)
{
    QStringList words;
    if (number >= 100) words << QString::fromUtf8(kHundreds[std::size_t(number / 100)]);
    const int rest = number % 100;
    if (rest >= 20) {
        words << QString::fromUtf8(kTens[std::size_t(rest / 10)]);
        if (rest % 10) words << QString::fromUtf8(kUnits[std::size_t(rest % 10)]);
    } else if (rest > 0) {
        words << QString::fromUtf8(kUnits[std::size_t(rest)]);
    }
    return words.join(u' ');
}

QString noun(qint64 number, const char* one, const char* few, const char* many)
{
    const int f = form(number);
    return QString::fromUtf8(f == 0 ? one : f == 1 ? few : many);
}

} // namespace

QString LiczbaSlownie(qint64 number)
{
    if (number == 0) return QString::fromUtf8(kUnits[0]);
    if (number < 0) return QStringLiteral("minus ") + LiczbaSlownie(-number);
    struct Group
    {
        qint64 size;
        const char* one;
        const char* few;
        const char* many;
    };
    static const std::array<Group, 3> groups{Group{1000000000, "miliard", "miliardy", "miliardów"},
                                             Group{1000000, "milion", "miliony", "milionów"},
                                             Group{1000, "tysiąc", "tysiące", "tysięcy"}};
    QStringList words;
    for (const Group& g : groups) {
        const qint64 count = number / g.size;
        number %= g.size;
        if (count == 0) continue;
        // "tysiąc", not "jeden tysiąc".
        if (count == 1)
            words << QString::fromUtf8(g.one);
        else
            words << LiczbaSlownie(count) << noun(count, g.one, g.few, g.many);
    }
    if (number > 0) words << hundreds(int(number));
    return words.join(u' ');
}

QString KwotaSlownie(double amount)
{
    const double rounded = TAlgoTools::Round(amount, 0.01);
    const qint64 cents = qint64(std::llround(std::fabs(rounded) * 100.0));
    const qint64 zlote = cents / 100;
    const qint64 grosze = cents % 100;
    QString text = rounded < 0 ? QStringLiteral("minus ") : QString();
    text += LiczbaSlownie(zlote) + u' ' + noun(zlote, "złoty", "złote", "złotych");
    if (grosze != 0) text += u' ' + LiczbaSlownie(grosze) + u' ' + noun(grosze, "grosz", "grosze", "groszy");
    return text;
}

} // namespace Dormos
