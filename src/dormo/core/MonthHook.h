#pragma once
// How a unit below the main window moves the current accounting month as the month panel of the
// status bar does: the main window sets the hook while it lives.

#include <functional>

// (year, month); empty while no main window is there.
std::function<void(int, int)>& UstawMiesiacAktualny();
