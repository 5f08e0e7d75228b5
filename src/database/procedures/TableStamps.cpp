#include "database/procedures/TableStamps.h"

#include <QSet>

#include "platform/db/Session.h"
#include "platform/vcl/DateTime.h"

namespace dormo::database {

namespace {

QSet<QString>& stampedTables()
{
    static QSet<QString> tables;
    return tables;
}

// A stamp never repeats: a write within the same millisecond (or on a machine whose clock is
// behind) still moves it on by a millisecond.
const QString kBump =
    QStringLiteral("insert into KP_ZMIANA_TABELI (TABELA, ZMIANA) values (:tabela, :teraz) on conflict "
                   "(TABELA) do update set "
                   "ZMIANA = case when excluded.ZMIANA > KP_ZMIANA_TABELI.ZMIANA then excluded.ZMIANA "
                   "else KP_ZMIANA_TABELI.ZMIANA + 0.0000000116 end");

void bump(db::Session& session, const db::ParsedSql& sql)
{
    const QString table = WrittenTable(sql.text);
    if (table.isEmpty() || !stampedTables().contains(table)) return;
    // The write itself already put the session where its stamp belongs: in its transaction, or
    // on its own when it ran outside any.
    session.RunOutsideTransactions(db::ParseSql(kBump), {table, TDateTime::Now().Val});
}

} // namespace

void RegisterStampedTable(const QString& table)
{
    stampedTables().insert(table.trimmed().toUpper());
}

void RegisterTableStamps()
{
    db::Session::SetWriteObserver(bump);
}

namespace {

// The statement's words read one after another, by a plain scan: a pattern compiled for it cost
// more at start-up than every statement it read.
class TableStampsWords
{
public:
    explicit TableStampsWords(const QString& sql) : m_sql(sql) {}

    // The end of the blanks at pos; -1 when at least one is required and none is there.
    qsizetype blanks(qsizetype pos, bool required) const
    {
        if (pos < 0)
            return -1;
        const qsizetype start = pos;
        while (pos < m_sql.size() && (m_sql[pos] == u' ' || (m_sql[pos] >= u'\t' && m_sql[pos] <= u'\r')))
            ++pos;
        return required && pos == start ? -1 : pos;
    }
    // The end of the keyword at pos (any case), -1 when it is not there.
    qsizetype keyword(qsizetype pos, QLatin1StringView word) const
    {
        if (pos < 0 || QStringView(m_sql).mid(pos, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return -1;
        return pos + word.size();
    }
    // The end of the name (ASCII letters, digits, underscores) at pos, -1 when none is there.
    qsizetype name(qsizetype pos) const
    {
        if (pos < 0)
            return -1;
        qsizetype end = pos;
        while (end < m_sql.size() && m_sql[end].unicode() < 128 &&
               (m_sql[end].isLetterOrNumber() || m_sql[end] == u'_'))
            ++end;
        return end > pos ? end : -1;
    }
    // The table named after the blanks at pos ("X", "\"X\"", "dbo.X"), upper case; empty when none.
    QString tableAfter(qsizetype pos) const
    {
        pos = blanks(pos, true);
        if (pos < 0)
            return {};
        if (pos < m_sql.size() && m_sql[pos] == u'"')
            ++pos;
        const qsizetype owner = keyword(pos, QLatin1StringView("dbo."));
        if (const qsizetype end = name(owner); end >= 0)
            return m_sql.mid(owner, end - owner).toUpper();
        const qsizetype end = name(pos);
        return end < 0 ? QString() : m_sql.mid(pos, end - pos).toUpper();
    }
    // The end of "or <word>" after the blanks at pos, -1 when it is not there.
    qsizetype orWord(qsizetype pos) const
    {
        return name(blanks(keyword(blanks(pos, true), QLatin1StringView("or")), true));
    }

private:
    const QString& m_sql;
};

} // namespace

QString WrittenTable(const QString& sql)
{
    const TableStampsWords words(sql);
    const qsizetype start = words.blanks(0, false);
    // Where the table's name may follow, the longer reading of each statement first.
    qsizetype after[2] = {-1, -1};
    if (const qsizetype insert = words.keyword(start, QLatin1StringView("insert")); insert >= 0) {
        after[0] = words.keyword(words.blanks(words.orWord(insert), true), QLatin1StringView("into"));
        after[1] = words.keyword(words.blanks(insert, true), QLatin1StringView("into"));
    } else if (const qsizetype replace = words.keyword(start, QLatin1StringView("replace")); replace >= 0) {
        after[0] = words.keyword(words.blanks(replace, true), QLatin1StringView("into"));
    } else if (const qsizetype update = words.keyword(start, QLatin1StringView("update")); update >= 0) {
        after[0] = words.orWord(update);
        after[1] = update;
    } else if (const qsizetype remove = words.keyword(start, QLatin1StringView("delete")); remove >= 0) {
        after[0] = words.keyword(words.blanks(remove, true), QLatin1StringView("from"));
        after[1] = remove;
    }
    for (const qsizetype pos : after) {
        if (QString table = words.tableAfter(pos); !table.isEmpty())
            return table;
    }
    return {};
}

} // namespace dormo::database
