#pragma once
// The program's side handed to a companion library that asks for it (its entry "ConnectHost"):
// the process's message registry, through which the library's document inbox and the program's
// messenger talk.

#include <QtGlobal>

#include "platform/companion/CompanionApi.h"

// The table for the main window's endpoint; valid for the life of the process.
const TCompanionHost* CompanionHost(quint32 mainWindow);
