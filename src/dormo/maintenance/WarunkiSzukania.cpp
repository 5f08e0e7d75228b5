#include "dormo/maintenance/WarunkiSzukania.h"

#include <QLocale>

#include "database/procedures/SearchBase.h"

namespace {

struct SearchSymbol
{
    const char* text;
    const char* condition;
};

// The condition of each kind symbol (case-sensitive), our own constants.
constexpr SearchSymbol kSearchSymbols[] = {
    {"(DW)", " IDTypu = 23 and "}, {"(PE)", " IDTypu = 28 and "},     {"(ST)", " IDTypu = 31 and "},
    {"(DE)", " IDTypu = 30 and "}, {"(DF)", " IDTypu = 36 and "},     {"(UM)", " IDTypu = 49 and "},
    {"(RU)", " IDTypu = 121 and "}, {"(XR)", " IDTypu in (6,8) and "},
};

QString nextSearchValue(const TWarunekSzukania& condition)
{
    return QStringLiteral(":sw%1").arg(condition.Values.size());
}

// The metric holds (or lacks) the word: the text as the language spells it, the value matched
// normalised against MetrykaNorm.
void metricWordCondition(TWarunekSzukania& condition, const QString& word, bool holds, const QString& trigramMatch)
{
    const QString name = nextSearchValue(condition);
    const QVariantMap value{{name.mid(1), u'%' + dormo::database::NormalizeMetric(word) + u'%'}};
    if (holds) {
        condition.Append(QStringLiteral(" Metryka like '%") + word + QStringLiteral("%' and"),
                         u' ' + trigramMatch.arg(name) + QStringLiteral(" and"), value);
        condition.ReadsSubstringIndex = true;
    } else {
        condition.Append(QStringLiteral(" Metryka not like '%") + word + QStringLiteral("%' and "),
                         QStringLiteral(" MetrykaNorm not like ") + name + QStringLiteral(" and "), value);
    }
}

// A LIKE of a column with a pattern: text and SQL alike but for the bound value.
void columnLikeCondition(TWarunekSzukania& condition, const QString& column, const QString& pattern, const QString& sqlColumn = {})
{
    const QString name = nextSearchValue(condition);
    condition.Append(u' ' + column + QStringLiteral(" like '") + pattern + QStringLiteral("' and "),
                     u' ' + (sqlColumn.isEmpty() ? column : sqlColumn) + QStringLiteral(" like ") + name +
                         QStringLiteral(" and "),
                     {{name.mid(1), pattern}});
}

} // namespace

void TWarunekSzukania::Append(const QString& text, const QString& sql, const QVariantMap& values)
{
    Text += text;
    Sql += sql;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        Values.insert(it.key(), it.value());
}

const QStringList& SymboleRodzajow()
{
    static const QStringList symbols = [] {
        QStringList list;
        for (const SearchSymbol& s : kSearchSymbols)
            list << QString::fromLatin1(s.text);
        return list;
    }();
    return symbols;
}

QStringList SlowaWarunku(const QString& line)
{
    QStringList words;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n) {
        if (line[i] <= u' ') {
            ++i;
            continue;
        }
        QString word;
        if (line[i] == u'"') {
            ++i;
            while (i < n) {
                if (line[i] == u'"') {
                    if (i + 1 < n && line[i + 1] == u'"') {
                        word += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                word += line[i++];
            }
        } else {
            while (i < n && line[i] > u' ')
                word += line[i++];
        }
        if (!word.isEmpty()) words << word;
    }
    return words;
}

void WarunekKwoty(TWarunekSzukania& condition, QChar letter, const QString& word, const QLocale& locale,
                  const QString& trigramMatch)
{
    const QString separator = locale.decimalPoint();
    QString text = word.mid(1);
    text.replace(QStringLiteral(","), separator);
    QLocale reader = locale;
    reader.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    reader.toDouble(text, &ok);
    if (!ok) {
        metricWordCondition(condition, word, true, trigramMatch);
        return;
    }
    text.replace(separator, QStringLiteral("."));
    columnLikeCondition(condition, QStringLiteral("Kwota") + letter, text + u'%',
               QStringLiteral("KP_KwotaTekst(Kwota") + letter + u')');
}

TWarunekSzukania BudujWarunki(const QStringList& lines, const QLocale& locale, const QString& trigramMatch)
{
    TWarunekSzukania result;
    for (const QString& line : lines) {
        TWarunekSzukania part;
        // The line's placeholders go on from the ones before.
        part.Values = result.Values;
        const QStringList words = SlowaWarunku(line);
        for (const QString& word : words) {
            const QString trimmed = word.trimmed();
            if (const qsizetype at = SymboleRodzajow().indexOf(trimmed); at >= 0) {
                const QString sql = QString::fromLatin1(kSearchSymbols[at].condition);
                part.Append(sql, sql);
            } else if (word.size() > 1 && (word[0] == u'N' || word[0] == u'V' || word[0] == u'Z')) {
                WarunekKwoty(part, word[0], word, locale, trigramMatch);
            } else if (word.startsWith(u'<')) {
                if (!word.endsWith(u'>'))
                    columnLikeCondition(part, QStringLiteral("DataOd_Txt"), word.mid(1) + u'%');
                else if (word.size() == 10)
                    columnLikeCondition(part, QStringLiteral("DataOd_Txt"), word.mid(1, 8));
                else
                    columnLikeCondition(part, QStringLiteral("DataOd_Txt"), word.mid(1, word.size() - 2) + u'%');
            } else if (word.size() > 1 && word.indexOf(u'>') == word.size() - 1) {
                columnLikeCondition(part, QStringLiteral("DataOd_Txt"), u'%' + word.chopped(1));
            } else if (word.size() > 1 && word.startsWith(u'#')) {
                columnLikeCondition(part, QStringLiteral("Numer"), word.mid(1) + u'%');
            } else if (word.size() > 1 && word.indexOf(u'#') == word.size() - 1) {
                columnLikeCondition(part, QStringLiteral("Numer"), u'%' + word.chopped(1));
            } else if (word.size() > 1 && word.startsWith(u'*')) {
                columnLikeCondition(part, QStringLiteral("Uzytkownik"), u'%' + word.mid(1) + u'%');
            } else if (word.startsWith(u'!')) {
                metricWordCondition(part, word.mid(1), false, trigramMatch);
            } else {
                metricWordCondition(part, word, true, trigramMatch);
            }
        }
        if (words.isEmpty()) continue;
        part.Append(QStringLiteral(" 1=1"), QStringLiteral(" 1=1"));
        result.Values = part.Values;
        result.ReadsSubstringIndex = result.ReadsSubstringIndex || part.ReadsSubstringIndex;
        result.Text += u'(' + part.Text + QStringLiteral(") or ");
        result.Sql += u'(' + part.Sql + QStringLiteral(") or ");
    }
    result.Text += QStringLiteral(" 1=0 ");
    result.Sql += QStringLiteral(" 1=0 ");
    return result;
}
