#pragma once
// The arithmetic of a VAT line without its widgets: one row of net, VAT and gross recomputed
// from the amount that changed, the carry of an amount into the other currency's row, the test
// whether a row agrees with its rate, and the rounding differences of a foreign line. The line
// frames and the sum line call these, so the rules are tested apart from the edits.

#include <QScopeGuard>
#include <QString>

namespace dormo::vat {

// Gives a variable a value for the length of a scope and puts the old one back at its end, also
// when an exception passes.
template <class T> [[nodiscard]] auto Hold(T& variable, T value)
{
    T saved = variable;
    variable = value;
    return qScopeGuard([&variable, saved] { variable = saved; });
}

// Money rounded to the grosz (half away from zero).
double Round2(double value);
// Two exchange rates are the same rate when they agree to 0.0001.
bool SameExchangeRate(double a, double b);
// Whether a currency symbol names a foreign currency: anything but "PLN", the empty symbol (an
// entry stored without a currency) counting as "PLN".
bool IsForeignCurrency(const QString& symbol);

struct VatRow
{
    double Netto = 0;
    double VAT = 0;
    double Brutto = 0;

    bool IsZero() const { return Netto == 0 && VAT == 0 && Brutto == 0; }
    friend bool operator==(const VatRow&, const VatRow&) = default;
};

enum class VatAmount
{
    Netto,
    VAT,
    Brutto,
};

// The row after one of its amounts changed. With applyRate the rate's multiplier (1 + percent /
// 100) decides the dependent amounts (a net gives the gross, a gross gives the net, VAT is their
// difference); without it the row only keeps gross = net + VAT. A changed VAT moves the net when
// the gross leads, the gross otherwise.
VatRow RecomputeRow(VatRow row, VatAmount changed, bool applyRate, double multiplier, bool fromGross);

// The amounts a row should hold at the rate, from its net or (gross leading) its gross.
VatRow ExpectedRow(double multiplier, bool fromGross, double netto, double brutto);
// Whether the row holds exactly what its rate gives (each amount taken to the grosz first).
bool IsConsistent(const VatRow& row, double multiplier, bool fromGross);

// An amount of the foreign row valued in the base currency, and a base amount carried into the
// foreign row (0 at the rate 0).
double ToBase(double foreign, double exchangeRate);
double ToForeign(double base, double exchangeRate);

struct RoundingDifferences
{
    double Netto = 0;  // RZN
    double Brutto = 0; // RZB
};
// What the foreign amounts valued at the rate differ from the base row; 0 for a base line.
RoundingDifferences RoundingDifferencesOf(bool foreign, const VatRow& foreignRow, const VatRow& baseRow,
                                          double exchangeRate);
// The text of the rounding-difference box (" RZB -0,01 "), empty when both are 0, RZN first; and
// the balloon that explains it.
QString RoundingDifferenceText(const RoundingDifferences& differences);
QString RoundingDifferenceHint(const RoundingDifferences& differences);

// Totals of a sum line valued at an exchange rate: a base-currency document gives its base row;
// a foreign one values its foreign row at the rate, the leading amount and the VAT each taken
// to the grosz and the third derived from them.
VatRow TotalsAtRate(bool foreign, bool fromGross, const VatRow& baseRow, const VatRow& foreignRow,
                    double exchangeRate);

} // namespace dormo::vat
