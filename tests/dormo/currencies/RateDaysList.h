#pragma once
// The open list of rate tables ("Kursy walut") of the tests that use it.

#include <gtest/gtest.h>

#include "dormo/core/Browsers.h"
#include "dormo/currencies/DatyKursowB.h"

inline TFDatyKursowB* FindRateDaysList()
{
    for (QWidget* window : OpenChildWindows())
        if (auto* list = qobject_cast<TFDatyKursowB*>(window)) return list;
    ADD_FAILURE() << "\"Kursy walut\" opened no list of rate tables";
    return nullptr;
}
