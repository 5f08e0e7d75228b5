#include "platform/forms/Decimal.h"

#include "platform/forms/FormError.h"

namespace dormo::forms {

namespace {

using Raw = Decimal::Raw;

// n / d rounded half away from zero.
Raw divideRounded(Raw n, Raw d)
{
    const bool negative = (n < 0) != (d < 0);
    const Raw an = n < 0 ? -n : n;
    const Raw ad = d < 0 ? -d : d;
    Raw q = an / ad;
    if ((an % ad) * 2 >= ad)
        ++q;
    return negative ? -q : q;
}

Raw power10(int places)
{
    Raw p = 1;
    for (int i = 0; i < places; ++i)
        p *= 10;
    return p;
}

} // namespace

std::optional<Decimal> Decimal::Parse(const QString& text)
{
    Raw whole = 0;
    Raw fraction = 0;
    int fractionDigits = 0;
    bool negative = false;
    bool seenDigit = false;
    bool seenSign = false;
    bool inFraction = false;
    for (const QChar c : text) {
        if (c.isSpace() || c == QChar(0x00A0))
            continue;
        if ((c == u'-' || c == u'+') && !seenDigit && !seenSign && !inFraction) {
            negative = c == u'-';
            seenSign = true;
        } else if ((c == u'.' || c == u',') && !inFraction) {
            inFraction = true;
        } else if (c >= u'0' && c <= u'9') {
            seenDigit = true;
            const int digit = c.unicode() - u'0';
            if (inFraction) {
                // Digits past the sixth place round the sixth.
                if (fractionDigits < Places) {
                    fraction = fraction * 10 + digit;
                    ++fractionDigits;
                } else if (fractionDigits == Places) {
                    if (digit >= 5)
                        ++fraction;
                    ++fractionDigits;
                }
            } else {
                whole = whole * 10 + digit;
                if (whole > Raw(1) << 80)
                    return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    if (!seenDigit)
        return std::nullopt;
    const int used = fractionDigits > Places ? Places : fractionDigits;
    const Raw value = whole * Scale + fraction * power10(Places - used);
    return Decimal(negative ? -value : value);
}

Decimal Decimal::Rounded(int places) const
{
    const Raw step = power10(Places - places);
    return Decimal(divideRounded(m_raw, step) * step);
}

QString Decimal::ToText(int places) const
{
    const Raw r = Rounded(places).m_raw;
    const Raw a = r < 0 ? -r : r;
    Raw whole = a / Scale;
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(whole % 10)));
        whole /= 10;
    } while (whole > 0);
    if (r < 0)
        digits.prepend(u'-');
    if (places > 0) {
        Raw fraction = (a % Scale) / power10(Places - places);
        QString f(places, u'0');
        for (int i = places - 1; i >= 0; --i) {
            f[i] = QChar(u'0' + int(fraction % 10));
            fraction /= 10;
        }
        digits += u'.' + f;
    }
    return digits;
}

QString Decimal::ToText() const
{
    QString t = ToText(Places);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t == QStringLiteral("-0") ? QStringLiteral("0") : t;
}

Decimal operator*(Decimal a, Decimal b)
{
    return Decimal(divideRounded(a.m_raw * b.m_raw, Decimal::Scale));
}

Decimal operator/(Decimal a, Decimal b)
{
    if (b.m_raw == 0)
        throw FormError(QStringLiteral("Dzielenie przez zero"));
    return Decimal(divideRounded(a.m_raw * Decimal::Scale, b.m_raw));
}

} // namespace dormo::forms
