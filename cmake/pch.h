// Precompiled for every target: the standard library and whichever of the Qt modules the
// target links (their include folders are only visible to targets that use them).
#pragma once
#ifdef __cplusplus
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <QtCore>
#if __has_include(<QtGui>)
#include <QtGui>
#endif
#if __has_include(<QtWidgets>)
#include <QtWidgets>
#endif
#if __has_include(<QtSql>)
#include <QtSql>
#endif
#endif
