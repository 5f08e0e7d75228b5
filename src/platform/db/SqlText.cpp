#include "platform/db/SqlText.h"
#include "platform/db/TextVerdicts.h"

#include <QHash>
#include <QRegularExpression>

#include <span>

namespace dormo::db {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'$' || c == u'#';
}

// The blanks a statement may hold between its words (ASCII only, as the server reads them).
bool sqlTextIsBlank(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

qsizetype sqlTextSkipBlanks(const QString& sql, qsizetype pos)
{
    while (pos < sql.size() && sqlTextIsBlank(sql[pos]))
        ++pos;
    return pos;
}

// The end of one of the words at pos (letters in any case), -1 when none is there.
qsizetype sqlTextWordEnd(const QString& sql, qsizetype pos, std::span<const QLatin1StringView> words)
{
    for (const QLatin1StringView word : words) {
        if (QStringView(sql).mid(pos, word.size()).compare(word, Qt::CaseInsensitive) == 0)
            return pos + word.size();
    }
    return -1;
}

// Length of a table hint starting at pos ("with (nolock)", "With(NoLock)", "with (updlock)",
// "with (nolock, rowlock)"; "with(nolock, index(...))" is not used by the program), 0 when there
// is none. Read by a plain scan: a pattern compiled for it cost more than every statement it read.
qsizetype hintLength(const QString& sql, qsizetype pos)
{
    static constexpr QLatin1StringView with[] = {QLatin1StringView("with")};
    static constexpr QLatin1StringView hints[] = {
        QLatin1StringView("nolock"),   QLatin1StringView("updlock"),  QLatin1StringView("rowlock"),
        QLatin1StringView("readpast"), QLatin1StringView("holdlock"), QLatin1StringView("readuncommitted")};
    qsizetype i = sqlTextWordEnd(sql, pos, with);
    if (i < 0)
        return 0;
    i = sqlTextSkipBlanks(sql, i);
    if (i >= sql.size() || sql[i] != u'(')
        return 0;
    i = sqlTextSkipBlanks(sql, i + 1);
    i = sqlTextWordEnd(sql, i, hints);
    if (i < 0)
        return 0;
    for (;;) {
        i = sqlTextSkipBlanks(sql, i);
        if (i >= sql.size())
            return 0;
        if (sql[i] == u')')
            return i + 1 - pos;
        if (sql[i] != u',')
            return 0;
        i = sqlTextWordEnd(sql, sqlTextSkipBlanks(sql, i + 1), hints);
        if (i < 0)
            return 0;
    }
}

} // namespace

namespace {
ParsedSql parse(const QString& sql);
}

ParsedSql ParseSql(const QString& sql)
{
    // The program runs the same statement texts again and again (inserts in a loop, the same
    // look-up for every row): read each text once.
    thread_local QHash<QString, ParsedSql> cache;
    if (const auto it = cache.constFind(sql); it != cache.constEnd())
        return it.value();
    ParsedSql parsed = parse(sql);
    if (cache.size() >= 512)
        cache.clear();
    cache.insert(sql, parsed);
    return parsed;
}

namespace {
ParsedSql parse(const QString& sql)
{
    ParsedSql out;
    out.text.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        // Quoted text or quoted name: copied verbatim, doubled quotes included.
        if (c == u'\'' || c == u'"' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == close) {
                    if (close != u']' && j + 1 < n && sql[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const qsizetype end = std::min(j + 1, n);
            out.text += QStringView(sql).mid(i, end - i);
            i = end;
            continue;
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            qsizetype j = sql.indexOf(u'\n', i);
            if (j < 0)
                j = n;
            out.text += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out.text += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == u':') {
            if (i + 1 < n && sql[i + 1] == u':') { // a cast
                out.text += QStringLiteral("::");
                i += 2;
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                ++j;
            const bool prevIsName = i > 0 && isNameChar(sql[i - 1]);
            if (j > i + 1 && !prevIsName && !sql[i + 1].isDigit()) {
                out.parameters.append(sql.mid(i + 1, j - i - 1));
                out.text += u'?';
                i = j;
                continue;
            }
        }
        if ((c == u'w' || c == u'W') && (i == 0 || !isNameChar(sql[i - 1]))) {
            const qsizetype len = hintLength(sql, i);
            if (len > 0) {
                // Keep one blank so the neighbouring words stay apart.
                out.text += u' ';
                i += len;
                continue;
            }
        }
        out.text += c;
        ++i;
    }
    out.writes = IsWritingStatement(out.text);
    return out;
}
} // namespace

QStringList ParameterNames(const QString& sql)
{
    QStringList names;
    for (const QString& name : ParseSql(sql).parameters) {
        bool seen = false;
        for (const QString& known : names)
            seen = seen || known.compare(name, Qt::CaseInsensitive) == 0;
        if (!seen)
            names.append(name);
    }
    return names;
}

QString StatementShape(const QString& sql)
{
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'') {
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == u'\'') {
                    if (j + 1 < n && sql[j + 1] == u'\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += QStringLiteral("'?'");
            i = std::min(j + 1, n);
            continue;
        }
        if (c.isDigit() && (i == 0 || !isNameChar(sql[i - 1]))) {
            qsizetype j = i;
            while (j < n && (sql[j].isDigit() || sql[j] == u'.'))
                ++j;
            if (j >= n || !isNameChar(sql[j])) {
                out += u'?';
                i = j;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

bool IsWritingStatement(QStringView sql)
{
    qsizetype i = 0;
    const qsizetype n = sql.size();
    // Skip blanks, comments and opening parentheses before the first keyword.
    while (i < n) {
        if (sql[i].isSpace() || sql[i] == u'(') {
            ++i;
        } else if (sql[i] == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (sql[i] == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(u"*/", i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    qsizetype j = i;
    while (j < n && sql[j].isLetter())
        ++j;
    const QStringView word = sql.mid(i, j - i);
    for (const char* reading : {"select", "values", "explain", "show"}) {
        if (word.compare(QLatin1String(reading), Qt::CaseInsensitive) == 0)
            return false;
    }
    if (word.compare(QLatin1String("with"), Qt::CaseInsensitive) == 0) {
        // A common table expression reads unless it feeds a change or makes one inside
        // ("with W as (delete … returning …) select …").
        static const QRegularExpression change(QStringLiteral("\\b(insert|update|delete|merge)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
        return change.match(sql).hasMatch();
    }
    if (word.compare(QLatin1String("pragma"), Qt::CaseInsensitive) == 0)
        return sql.indexOf(u'=') >= 0;
    return !word.isEmpty();
}

namespace {
bool namesItsColumns(const QString& text);
}

bool NamesItsColumns(const QString& text)
{
    if (!text.contains(u'*'))
        return true;
    thread_local TextVerdicts verdicts;
    return verdicts.Get(text, [&] { return namesItsColumns(text); });
}

namespace {
// Whether the "*" at pos stands for columns: after "select", "distinct", "all" or "returning", after
// a comma or "t.", or opening a parenthesis (count(*) is taken out before). After an operand
// (a name, a number, a closing parenthesis or quote, a parameter) it multiplies.
bool isColumnStar(const QString& text, qsizetype pos)
{
    qsizetype end = pos;
    while (end > 0 && sqlTextIsBlank(text[end - 1]))
        --end;
    if (end == 0)
        return true;
    const QChar before = text[end - 1];
    if (before == u'.' || before == u',' || before == u'(')
        return true;
    if (!isNameChar(before))
        return false;
    qsizetype start = end;
    while (start > 0 && isNameChar(text[start - 1]))
        --start;
    const QStringView word = QStringView(text).mid(start, end - start);
    for (const char* keyword : {"select", "distinct", "all", "returning"}) {
        if (word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Whether the text takes columns with "*" anywhere outside quotes and comments.
bool takesColumnsByStar(const QString& text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype close = text.indexOf(c, i + 1);
            if (close < 0)
                return true; // unreadable: taken for a star, so merely not kept
            i = close;
        } else if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
            const qsizetype line = text.indexOf(u'\n', i);
            i = line < 0 ? n : line;
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const qsizetype close = text.indexOf(u"*/", i + 2);
            i = close < 0 ? n : close + 1;
        } else if (c == u'*' && isColumnStar(text, i)) {
            return true;
        }
    }
    return false;
}

bool namesItsColumns(const QString& text)
{
    static const QRegularExpression counts(QStringLiteral("count\\s*\\(\\s*\\*\\s*\\)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression wrapper(QStringLiteral("^\\s*select\\s+\\*\\s+from\\s*\\("),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression afterWrapper(QStringLiteral("^\\s*q(\\s+(where|order|limit)\\b|\\s*$)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    QString rest = text;
    rest.remove(counts);
    const QRegularExpressionMatch wrapped = wrapper.match(rest);
    if (wrapped.hasMatch()) {
        qsizetype i = wrapped.capturedEnd();
        int depth = 1;
        bool quoted = false;
        for (; i < rest.size() && depth > 0; ++i) {
            const QChar c = rest.at(i);
            if (c == u'\'')
                quoted = !quoted;
            else if (!quoted && c == u'(')
                ++depth;
            else if (!quoted && c == u')')
                --depth;
        }
        if (depth != 0 || !afterWrapper.match(QStringView(rest).mid(i)).hasMatch())
            return false;
        rest = rest.mid(wrapped.capturedEnd());
    }
    return !takesColumnsByStar(rest);
}
} // namespace

} // namespace dormo::db
