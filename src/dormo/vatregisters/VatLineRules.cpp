#include "dormo/vatregisters/VatLineRules.h"

#include "platform/grid/NumberFormat.h"
#include "platform/tools/AlgoTools.h"

namespace dormo::vat {

double Round2(double value)
{
    return TAlgoTools::Round(value, 0.01);
}

bool SameExchangeRate(double a, double b)
{
    return TAlgoTools::Round(a, 0.0001) == TAlgoTools::Round(b, 0.0001);
}

bool IsForeignCurrency(const QString& symbol)
{
    return !symbol.isEmpty() && symbol != QLatin1String("PLN");
}

// Differences of amounts already in grosze are taken to the grosz as well, so that binary
// noise (12.31 - 10.01) never travels into the edits and the stored columns.
VatRow RecomputeRow(VatRow row, VatAmount changed, bool applyRate, double multiplier, bool fromGross)
{
    switch (changed) {
    case VatAmount::Netto:
        if (applyRate) {
            row.Brutto = Round2(row.Netto * multiplier);
            row.VAT = Round2(row.Brutto - row.Netto);
        } else {
            row.Brutto = Round2(row.Netto + row.VAT);
        }
        break;
    case VatAmount::VAT:
        if (fromGross)
            row.Netto = Round2(row.Brutto - row.VAT);
        else
            row.Brutto = Round2(row.Netto + row.VAT);
        break;
    case VatAmount::Brutto:
        if (applyRate) {
            row.Netto = multiplier != 0 ? Round2(row.Brutto / multiplier) : 0;
            row.VAT = Round2(row.Brutto - row.Netto);
        } else {
            row.Netto = Round2(row.Brutto - row.VAT);
        }
        break;
    }
    return row;
}

VatRow ExpectedRow(double multiplier, bool fromGross, double netto, double brutto)
{
    VatRow row;
    if (fromGross) {
        row.Brutto = Round2(brutto);
        row.Netto = multiplier != 0 ? Round2(row.Brutto / multiplier) : 0;
    } else {
        row.Netto = Round2(netto);
        row.Brutto = Round2(multiplier * row.Netto);
    }
    row.VAT = Round2(row.Brutto - row.Netto);
    return row;
}

bool IsConsistent(const VatRow& row, double multiplier, bool fromGross)
{
    const VatRow rounded{Round2(row.Netto), Round2(row.VAT), Round2(row.Brutto)};
    return rounded == ExpectedRow(multiplier, fromGross, rounded.Netto, rounded.Brutto);
}

double ToBase(double foreign, double exchangeRate)
{
    return Round2(foreign * exchangeRate);
}

double ToForeign(double base, double exchangeRate)
{
    return exchangeRate == 0 ? 0 : Round2(base / exchangeRate);
}

RoundingDifferences RoundingDifferencesOf(bool foreign, const VatRow& foreignRow, const VatRow& baseRow,
                                          double exchangeRate)
{
    if (!foreign) return {};
    return {Round2(ToBase(foreignRow.Netto, exchangeRate) - Round2(baseRow.Netto)),
            Round2(ToBase(foreignRow.Brutto, exchangeRate) - Round2(baseRow.Brutto))};
}

QString RoundingDifferenceText(const RoundingDifferences& d)
{
    if (d.Netto != 0) return QStringLiteral(" RZN ") + FormatNumber(d.Netto, QStringLiteral("#,##0.00")) + u' ';
    if (d.Brutto != 0) return QStringLiteral(" RZB ") + FormatNumber(d.Brutto, QStringLiteral("#,##0.00")) + u' ';
    return {};
}

QString RoundingDifferenceHint(const RoundingDifferences& d)
{
    const auto hint = [](double value, const char* from, const char* to) {
        return QStringLiteral("Różnica o wartości ") + FormatNumber(value, QStringLiteral("#,##0.00")) +
               QStringLiteral(" PLN powstała z zaokrągleń,\npodczas obliczeń kwot ") + QLatin1String(to) +
               QStringLiteral(" z kwot ") + QLatin1String(from) + QStringLiteral("\nw walutach.");
    };
    if (d.Netto != 0) return hint(d.Netto, "brutto", "netto");
    if (d.Brutto != 0) return hint(d.Brutto, "netto", "brutto");
    return {};
}

VatRow TotalsAtRate(bool foreign, bool fromGross, const VatRow& baseRow, const VatRow& foreignRow,
                    double exchangeRate)
{
    if (!foreign) return baseRow;
    VatRow row;
    row.VAT = ToBase(foreignRow.VAT, exchangeRate);
    if (fromGross) {
        row.Brutto = ToBase(foreignRow.Brutto, exchangeRate);
        row.Netto = Round2(row.Brutto - row.VAT);
    } else {
        row.Netto = ToBase(foreignRow.Netto, exchangeRate);
        row.Brutto = Round2(row.Netto + row.VAT);
    }
    return row;
}

} // namespace dormo::vat
