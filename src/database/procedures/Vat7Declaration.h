#pragma once
// The computation of the month's (or quarter's) VAT declaration from the VAT registers, the
// family "VAT7" of the declaration forms: the positions of the registers are brought up to date
// for the period, then summed in one grouped pass per side. Output VAT by the register's link
// with the declaration and the rate of each amount, input VAT by the register's link; the
// surplus carried from the previous proper declaration; the art. 89a corrections; the companies
// whose VAT the company files (sole owner's activities) summed into its declaration. Each amount
// is rounded to whole złoty (art. 63 § 1 of the Tax Ordinance); the totals are the form's
// formulas.

#include <utility>

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

class TADOConnection;

namespace dormo::database {

struct Vat7Sums
{
    // Position → amount in whole złoty, for every position the registers fill (0 included).
    QMap<QString, qint64> positions;
    // Rates of output amounts the declaration has no position for ("12 %"), with their VAT.
    QStringList unplaced;
};

// The companies whose registers go into the declaration of the company: itself first, then the
// activities whose VAT it files.
QList<int> Vat7Companies(TADOConnection& connection, int company);
// The sums of the period's register positions of the companies (positions as they stand).
Vat7Sums SumVat7Positions(TADOConnection& connection, const QList<int>& companies, const QDate& from,
                          const QDate& to);
// The amounts of one register position placed into the declaration's positions: the position's
// number (19 for "P_19") and the amount in grosze, in the numbers' order.
using Vat7Fields = QVarLengthArray<std::pair<int, qint64>, 4>;
// The amounts of each of the period's positions of the companies placed as the declaration places
// them, by position id (KP_VAT_REJESTR_POZYCJE). Output positions of a link with both sides and
// input positions of the same entry are separate rows. Rates without a position are named in
// unplaced.
QHash<int, Vat7Fields> Vat7PositionFields(TADOConnection& connection, const QList<int>& companies, const QDate& from,
                                          const QDate& to, QStringList* unplaced = nullptr);
// P_62 of the company's latest proper VAT-7 of a period before the date, in whole złoty; 0 when
// there is none.
qint64 Vat7CarriedSurplus(TADOConnection& connection, int company, const QDate& before);

// Registers the family "VAT7" with the declaration computation.
void RegisterVat7DeclarationFamily();

} // namespace dormo::database
