#include "platform/db/TextMatch.h"

namespace dormo::db {

namespace {
constexpr QChar LikeEscape = u'!';
}

QString FoldCase(const QString& text)
{
    return text.toLower();
}

QString LikeLiteral(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == LikeEscape)
            escaped += LikeEscape;
        escaped += c;
    }
    return escaped;
}

QString FoldedLikePattern(const QString& text, TextMatch match)
{
    const QString literal = LikeLiteral(FoldCase(text)) + u'%';
    return match == TextMatch::Contains ? QString(u'%' + literal) : literal;
}

QString FoldedLike(const QString& expression, const QString& placeholder)
{
    return QStringLiteral("FOLDCASE(cast(") + expression + QStringLiteral(" as text)) like ") + placeholder +
           QStringLiteral(" escape '!'");
}

} // namespace dormo::db
