#pragma once
// The message of the program's exception that an action raises; empty when it raises none.

#include <functional>

#include <QString>

#include "platform/vcl/Exception.h"

inline QString RaisedMessage(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.Message;
    }
    return QString();
}
