#pragma once
// Constants every module of the program shares.

#include <array>

#include <QString>

#include "platform/vcl/Exception.h"

// Names of the Windows versions, by the version number the system information reports.
extern const std::array<QString, 25> WindowsVersionNames;

// Messages of the stream helpers that move data between statements and memory.
extern const std::array<QString, 8> ADOStreamMessages;

// A failure of those stream helpers; its message is one of ADOStreamMessages.
class EADOStreamError : public EADOError
{
public:
    using EADOError::EADOError;
};

// Key names used to spell keyboard shortcuts.
extern const std::array<QString, 18> ShortcutKeyNames;

extern const QString MarkerText; // "+++"
