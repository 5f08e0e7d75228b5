#pragma once
// The windows, bridges, list windows and record editors registered so far, taken as one value, and putting such
// a value back in their place: whatever was registered since is dropped. The program registers
// once at start; a test program takes them before each test and puts them back after it, so what
// one test registers is not there for the next.

#include <map>

#include <QString>

#include "dormo/core/Browsers.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/WindowRegistry.h"

struct TRegistrations
{
    std::map<QString, TWindowRunner> Windows;
    std::map<int, BrowserCreator> Browsers;
    std::map<QString, TEditFormRunner> EditForms;
};

TRegistrations CurrentRegistrations();
void RestoreRegistrations(TRegistrations registrations);

// The window registry's part of them.
std::map<QString, TWindowRunner> RegisteredWindowRunners();
void RestoreWindowRunners(std::map<QString, TWindowRunner> runners);

// The edit-form factory's part of them.
std::map<QString, TEditFormRunner> RegisteredEditFormRunners();
void RestoreEditFormRunners(std::map<QString, TEditFormRunner> runners);
