#include "platform/base/Context.h"

TContext* Ctx = nullptr;
