#pragma once
// Matching typed text in SQL the same way on every engine: the user's text is bound as a value,
// "%" and "_" in it match themselves, and letters match without regard to case (Polish letters
// too) through the FOLDCASE function both engines have (see SqlFunctions).

#include <QString>

namespace dormo::db {

enum class TextMatch
{
    Contains,
    BeginsWith,
};

// The text folded as FOLDCASE folds it in SQL.
QString FoldCase(const QString& text);
// The text inside a LIKE pattern, matching itself: "%", "_" and the escape character "!" are
// escaped with "!".
QString LikeLiteral(const QString& text);
// The value to bind for FoldedLike: the folded text, escaped, with "%" after it and, for
// Contains, before it.
QString FoldedLikePattern(const QString& text, TextMatch match);
// The condition that the expression's text matches the pattern bound at the placeholder
// (":name"): "FOLDCASE(cast(expression as text)) like :name escape '!'".
QString FoldedLike(const QString& expression, const QString& placeholder);

} // namespace dormo::db
