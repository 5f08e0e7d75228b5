#pragma once
// A counterparty's tax number as an entry stores it, with its kind's prefix ("N:9543219871" a NIP,
// "P:85031502341" a PESEL), is shown to the user as the number alone.

#include <optional>

#include <QString>

#include "platform/grid/WFDBGrid.h"

// The number without the prefix; a number stored without one as it is.
inline QString DisplayTaxNumber(const QString& stored)
{
    if (stored.startsWith(QLatin1String("N:")) || stored.startsWith(QLatin1String("P:"))) return stored.mid(2);
    return stored;
}

// Makes the list show the column's tax numbers without their prefix; the list's own display rule,
// set before, still decides its other cells (and this one where it has a text of its own).
inline void ShowBareTaxNumbers(TWFDBGrid* grid, const QString& field)
{
    TWFGridModel* model = grid->Model();
    auto previous = model->DisplayHook;
    model->DisplayHook = [model, field, previous](int row, const QString& shown) -> std::optional<QString> {
        if (previous)
            if (std::optional<QString> own = previous(row, shown)) return own;
        if (shown.compare(field, Qt::CaseInsensitive) != 0) return std::nullopt;
        return DisplayTaxNumber(model->Value(row, shown).toString());
    };
}
