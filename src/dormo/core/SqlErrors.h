#pragma once
// Database errors rewritten into messages a Polish user understands.

#include "platform/vcl/Exception.h"

// Rewrites the exception's message in place; true when the text was recognised (an
// information marker, a timeout or a known constraint), false when only the driver prefix
// was removed.
bool TranslateSqlError(Exception& e);
// The same on a bare message text.
bool TranslateSqlMessage(QString& message);
// True when the message tells of a statement that gave up waiting: a lock time-out, a busy
// database (another workstation writes), an engine's time limit.
bool IsTimeoutMessage(const QString& message);
