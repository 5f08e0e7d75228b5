#pragma once
// The list window of a kind that a command opened in the work area, or null when none is open.

#include <QWidget>

#include "dormo/core/Browsers.h"

template <class List> List* OpenedList(int kind)
{
    for (QWidget* window : OpenChildWindows())
        if (TBrowserProtocol* list = AsBrowser(window); list && list->Kind() == kind)
            return qobject_cast<List*>(window);
    return nullptr;
}
