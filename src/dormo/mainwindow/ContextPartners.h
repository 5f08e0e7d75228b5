#pragma once
// The context's chooser of the partners ("mWyborUdzialowca"): the chosen partner becomes the
// context.

#include "dormo/contractors/ContextWyborUdzialowca.h"

// Registers the choosers of the context ("mWyborUdzialowca").
void RegisterContextCommands();
