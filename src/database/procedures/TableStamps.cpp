#include "database/procedures/TableStamps.h"

#include <QRegularExpression>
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

QString WrittenTable(const QString& sql)
{
    static const QRegularExpression statement(
        QStringLiteral("^\\s*(?:insert\\s+(?:or\\s+\\w+\\s+)?into|replace\\s+into|update(?:\\s+or\\s+\\w+)?|"
                       "delete(?:\\s+from)?)\\s+\"?(?:dbo\\.)?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = statement.match(sql);
    return match.hasMatch() ? match.captured(1).toUpper() : QString();
}

} // namespace dormo::database
