// Precompiled for the test programs, whose own code is compiled without optimisation: the
// program's header and GoogleTest.
#pragma once
#include "pch.h"
#ifdef __cplusplus
#include <gtest/gtest.h>
#endif
