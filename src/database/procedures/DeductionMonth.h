#pragma once
// The month whose return deducts a purchase's input VAT: the month chosen on the entry
// (MIESIAC_ODLICZENIA_VAT, its first day), or, when none was chosen, the month of the entry's date
// (DATA_ZAPISU), as the entry forms tell the user when saving it so. Every reader of deductions
// (registers, their printouts, the period's positions and totals) takes the month from here, so
// no purchase counts in one of them and not in another.

#include <QString>

namespace dormo::database {

// The date standing for the deduction month, of the entry row with the given alias ("z", or empty
// for the table's own columns); compare it with the first and the last day of a period.
inline QString DeductionDate(const QString& alias = {})
{
    const QString a = alias.isEmpty() ? QString() : alias + u'.';
    return QStringLiteral("coalesce(%1MIESIAC_ODLICZENIA_VAT, %1DATA_ZAPISU)").arg(a);
}

// The entry's deduction falls between the bound days from and to (both included, ISO texts named
// by the parameters): written as two ranges so that the indexes of either date serve it. With
// suffix (" || ''") each date is compared as an expression, which no index serves.
inline QString DeductionBetween(const QString& alias, const QString& from, const QString& to,
                                const QString& suffix = {})
{
    const QString a = alias.isEmpty() ? QString() : alias + u'.';
    return QStringLiteral("(%1MIESIAC_ODLICZENIA_VAT%4 between :%2 and :%3 or (%1MIESIAC_ODLICZENIA_VAT is null and "
                          "%1DATA_ZAPISU%4 between :%2 and :%3))")
        .arg(a, from, to, suffix);
}

} // namespace dormo::database
