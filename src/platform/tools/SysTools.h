#pragma once
// Small system helpers of the tools library.

#include <QString>

class TSysTools
{
public:
    // The option name of the history-recording switch of an object type: one fixed, distinct
    // name per type ("MonitorujZmiany" followed by the type's number). The edit forms and the
    // configuration use the same name.
    static QString Monit(int objectType);
};
