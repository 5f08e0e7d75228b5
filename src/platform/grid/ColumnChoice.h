#pragma once
// What the column chooser does after OK: a ticked hidden column is shown again with its stored
// width, an unticked visible one is hidden (width -1); one flag per column, in column order.

#include <QList>

class TWFDBGrid;

void ApplyColumnChoice(TWFDBGrid& grid, const QList<bool>& ticked);
