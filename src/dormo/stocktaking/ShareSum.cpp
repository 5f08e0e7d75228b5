#include "dormo/stocktaking/ShareSum.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

__extension__ using Wide = __int128;

Wide power10(int exponent)
{
    Wide value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

} // namespace

TShare StoredShare(qint64 licznik, qint64 mianownik, double procent)
{
    if (mianownik > 0 && std::abs(double(licznik) * 100.0 / double(mianownik) - procent) < 1e-6)
        return {licznik, mianownik, procent};
    return {0, 0, procent};
}

namespace {

// The shares as num / den of the whole (the fractions, exactly) plus percentUnits in units of
// 10^-precision percent.
struct Total
{
    Wide num = 0;
    Wide den = 1;
    Wide percentUnits = 0;
    Wide scale = 1;
};

Total addUp(const QList<TShare>& shares, int precision)
{
    Total t;
    t.scale = power10(std::clamp(precision, 0, 12));
    for (const TShare& share : shares) {
        if (share.Mianownik > 0) {
            const Wide g = std::gcd(static_cast<long long>(t.den), static_cast<long long>(share.Mianownik));
            const Wide lcm = t.den / g * share.Mianownik;
            t.num = t.num * (lcm / t.den) + Wide(share.Licznik) * (lcm / share.Mianownik);
            t.den = lcm;
            const Wide r = std::gcd(static_cast<long long>(t.num < 0 ? -t.num : t.num), static_cast<long long>(t.den));
            if (r > 1) {
                t.num /= r;
                t.den /= r;
            }
        } else {
            t.percentUnits += Wide(std::llround(share.Procent * static_cast<double>(t.scale)));
        }
    }
    return t;
}

} // namespace

bool SharesExceedWhole(const QList<TShare>& shares, int precision)
{
    const Total t = addUp(shares, precision);
    // num / den + percentUnits / (100 * scale) > 1
    return t.num * 100 * t.scale + t.percentUnits * t.den > t.den * 100 * t.scale;
}

double SharesTotalPercent(const QList<TShare>& shares, int precision)
{
    const Total t = addUp(shares, precision);
    if (t.num * 100 % t.den == 0)
        return double(t.num * 100 / t.den) + double(t.percentUnits) / double(t.scale);
    return double(t.num) * 100.0 / double(t.den) + double(t.percentUnits) / double(t.scale);
}
