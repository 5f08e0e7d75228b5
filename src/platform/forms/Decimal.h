#pragma once
// Exact decimal numbers for the formulas of declaration forms: a whole number of millionths, so
// no amount ever passes through binary floating point (1.005 stays 1.005 and rounds by its
// decimal digits). Six places hold every amount and rate a form carries; a division rounds its
// sixth place half away from zero.

#include <optional>

#include <QString>

namespace dormo::forms {

class Decimal
{
public:
    __extension__ using Raw = __int128;
    static constexpr int Places = 6;
    static constexpr long long Scale = 1000000;

    Decimal() = default;
    static Decimal FromInt(long long value) { return Decimal(Raw(value) * Scale); }
    // A number written with a dot or a comma as the decimal sign, optionally signed; blanks
    // (also the thousands' separators of a typed amount) are ignored. Empty text is no number.
    static std::optional<Decimal> Parse(const QString& text);
    // Empty or unreadable text counts as 0, as an empty position of a form does.
    static Decimal FromText(const QString& text) { return Parse(text).value_or(Decimal()); }

    // Rounded to the given number of places, half away from zero.
    Decimal Rounded(int places) const;
    // Plain text with a dot, never the user's locale; exactly `places` decimals.
    QString ToText(int places) const;
    // The shortest exact text: no trailing zeros, no dot for a whole number.
    QString ToText() const;

    bool IsZero() const { return m_raw == 0; }
    Raw raw() const { return m_raw; }

    friend Decimal operator+(Decimal a, Decimal b) { return Decimal(a.m_raw + b.m_raw); }
    friend Decimal operator-(Decimal a, Decimal b) { return Decimal(a.m_raw - b.m_raw); }
    friend Decimal operator-(Decimal a) { return Decimal(-a.m_raw); }
    friend Decimal operator*(Decimal a, Decimal b);
    // Raises dormo::forms::FormError on a division by zero.
    friend Decimal operator/(Decimal a, Decimal b);
    friend bool operator==(Decimal a, Decimal b) { return a.m_raw == b.m_raw; }
    friend auto operator<=>(Decimal a, Decimal b) { return a.m_raw <=> b.m_raw; }

private:
    explicit Decimal(Raw raw) : m_raw(raw) {}
    Raw m_raw = 0;
};

} // namespace dormo::forms
