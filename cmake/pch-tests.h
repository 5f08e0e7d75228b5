// Precompiled for the test programs, with the tests' own compile flags: the program's header and
// GoogleTest.
#pragma once
#include "pch.h"
#ifdef __cplusplus
#include <gtest/gtest.h>
#endif
