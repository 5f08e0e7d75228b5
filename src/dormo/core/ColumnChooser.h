#pragma once
// The window in which the user chooses a grid's visible columns. The framework registers it when
// the program starts.

#include <functional>

class TWFDBGrid;

// True when the user confirmed the choice.
using ColumnChooser = std::function<bool(TWFDBGrid& grid)>;
void RegisterColumnChooser(ColumnChooser chooser);
