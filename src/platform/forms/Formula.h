#pragma once
// The formulas of declaration forms: a small expression language over the form's positions,
// evaluated with exact decimals. No loops, no input or output, no calls outside the list below:
// a form file is data and cannot make the program do anything but arithmetic.
//
//   numbers     12, 1234.56
//   positions   P_10 (an empty or missing position counts 0)
//   operators   + - * / ( ), comparisons < <= > >= == != giving 1 or 0
//   functions   min(a, b, …), max(a, b, …), if(condition, then, else), zaokr(a) rounds to whole
//               złoty as art. 63 § 1 of the Tax Ordinance does (below 50 grosze down, from 50 up;
//               a negative amount mirrors a positive one: −0.50 gives −1), sum(P_10..P_31) adds
//               every position of the range by number, sum(P_50) adds every row of a table.

#include <functional>
#include <memory>
#include <vector>

#include <QHash>
#include <QString>
#include <QStringList>

#include "platform/forms/Decimal.h"

namespace dormo::forms {

struct FormulaNode;

class Formula
{
public:
    // What a position name stands for when a formula is compiled.
    struct Names
    {
        // Position name → its index among the form's positions.
        QHash<QString, int> index;
        // Positions that are tables (rows P_x[1], P_x[2] …).
        QHash<QString, bool> isTable;
    };
    // What an evaluation reads.
    struct Values
    {
        const std::vector<Decimal>* positions = nullptr;
        // Sum of every row of a table position.
        std::function<Decimal(int index)> tableSum;
    };

    // Raises FormError naming the formula and what is wrong with it.
    Formula(const QString& text, const Names& names);
    ~Formula();
    Formula(Formula&&) noexcept;
    Formula& operator=(Formula&&) noexcept;

    Decimal Evaluate(const Values& values) const;
    // Indices of the positions the result depends on (each once).
    const std::vector<int>& Dependencies() const { return m_dependencies; }
    const QString& Text() const { return m_text; }

private:
    QString m_text;
    std::unique_ptr<FormulaNode> m_root;
    std::vector<int> m_dependencies;
};

// art. 63 § 1 of the Tax Ordinance: whole złoty, fractions under 50 grosze dropped, from 50 up.
Decimal RoundToWholeZloty(Decimal amount);

} // namespace dormo::forms
