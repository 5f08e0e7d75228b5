#pragma once
// The computation of the month's (or quarter's) VAT declaration from the VAT registers, the
// family "VAT7" of the declaration forms: the positions of the registers are brought up to date
// for the period, then summed in one grouped pass per side. Output VAT by the register's link
// with the declaration and the rate of each amount, input VAT by the register's link; the
// surplus carried from the previous proper declaration; the art. 89a corrections; the companies
// whose VAT the company files (sole owner's activities) summed into its declaration. Each amount
// is rounded to whole złoty (art. 63 § 1 of the Tax Ordinance); the totals are the form's
// formulas.

#include <memory>
#include <utility>

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVarLengthArray>

class TADOConnection;
namespace dormo::db {
class Cursor;
}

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
// The period's positions of one side (1 output, 2 input) of the companies, each with its amounts
// placed as the declaration places them: the columns the caller names (of the positions, alias p)
// come first, the rows in the order given. Output positions of a link with both sides and input
// positions of the same entry are separate rows. A position of no register, or none of whose
// amounts has a place, comes with no fields.
class Vat7PositionRows
{
public:
    Vat7PositionRows(TADOConnection& connection, const QList<int>& companies, const QDate& from, const QDate& to,
                     int side, const QStringList& columns, const QString& order);
    ~Vat7PositionRows();
    Vat7PositionRows(const Vat7PositionRows&) = delete;
    Vat7PositionRows& operator=(const Vat7PositionRows&) = delete;

    bool AtEnd() const;
    void Next();
    // The caller's columns, in the order named.
    QVariant Value(int column) const;
    // The current position's fields.
    const Vat7Fields& Fields() const { return m_fields; }

private:
    // The current row's fields.
    void umiesc();
    // The link of a register with the declaration, read once; -1 for no register.
    int powiazanie(int registerId);

    TADOConnection& m_connection;
    int m_side;
    int m_columns;
    std::shared_ptr<dormo::db::Cursor> m_rows;
    QHash<int, int> m_powiazania;
    // The output amounts of the positions whose entry has VAT positions of its own, by position.
    QHash<int, Vat7Fields> m_zCzesci;
    Vat7Fields m_fields;
};
// P_62 of the company's latest proper VAT-7 of a period before the date, in whole złoty; 0 when
// there is none.
qint64 Vat7CarriedSurplus(TADOConnection& connection, int company, const QDate& before);

// Registers the family "VAT7" with the declaration computation.
void RegisterVat7DeclarationFamily();

} // namespace dormo::database
