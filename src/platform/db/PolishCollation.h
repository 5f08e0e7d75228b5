#pragma once
// The Polish order of texts used by the POLISH collation of SQLite connections: letters in the
// Polish alphabet (a, ą, b, c, ć …), case ignored, and texts equal but for case ordered by their
// characters' codes, so that the order is total and stable.

#include <string_view>

#include <QString>

namespace dormo::db {

// Compares two texts (negative, zero, positive), decoding them as Qt does.
int ComparePolishText(const QString& a, const QString& b);

// The same order on UTF-8 bytes as SQLite stores them. Texts made of printable ASCII and the
// Polish letters are compared byte by byte without being decoded or copied; anything else is
// decoded and compared by ComparePolishText.
int ComparePolishUtf8(std::string_view a, std::string_view b);

} // namespace dormo::db
