#pragma once
// The window in which the user chooses a grid's visible columns. The framework registers it;
// without one the data module uses the platform's plain chooser.

#include <functional>

class TWFDBGrid;

// True when the user confirmed the choice.
using ColumnChooser = std::function<bool(TWFDBGrid& grid)>;
void RegisterColumnChooser(ColumnChooser chooser);
