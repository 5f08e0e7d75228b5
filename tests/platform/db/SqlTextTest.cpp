// Reading statement texts: parameters, dropped table hints, writing statements, log shapes.
#include <gtest/gtest.h>

#include "platform/db/SqlText.h"
#include "support/QtPrinters.h"

using dormo::db::IsWritingStatement;
using dormo::db::NamesItsColumns;
using dormo::db::ParseSql;
using dormo::db::StatementShape;

namespace {

struct ParseCase
{
    QString sql;
    QString text;
    QStringList parameters;
};

TEST(SqlText, ParametersAndHints)
{
    const ParseCase cases[] = {
        {"select * from T where ID = :parID", "select * from T where ID = ?", {"parID"}},
        {"update T set A = :a, B = :a where C = :c", "update T set A = ?, B = ? where C = ?", {"a", "a", "c"}},
        {"select ':x', \"a:b\" from T -- :y\n", "select ':x', \"a:b\" from T -- :y\n", {}},
        {"select '12:30' || :p", "select '12:30' || ?", {"p"}},
        {"select x::int from T", "select x::int from T", {}},
        {"select 'it''s :no' , :yes", "select 'it''s :no' , ?", {"yes"}},
        {"select * from FIRMA with (nolock) where ID = 1", "select * from FIRMA   where ID = 1", {}},
        {"select * from FIRMA With(NoLock) f join X WITH (UPDLOCK) on 1=1",
         "select * from FIRMA   f join X   on 1=1", {}},
        {"select withdrawal from T", "select withdrawal from T", {}},
        {"select * from T with ( nolock ,\n rowlock ) where ID = :id", "select * from T   where ID = ?", {"id"}},
        {"select * from T WITH(READUNCOMMITTED)", "select * from T  ", {}},
        {"select * from T with (nolock", "select * from T with (nolock", {}},
        {"select * from T with (nolock, index(I))", "select * from T with (nolock, index(I))", {}},
        {"select * from T with (nolockx)", "select * from T with (nolockx)", {}},
        {"with (nolock) select 1", "  select 1", {}},
        {"select /* :c */ 1", "select /* :c */ 1", {}},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseSql(c.sql);
        EXPECT_EQ(parsed.text, c.text) << c.sql.toStdString();
        EXPECT_EQ(parsed.parameters, c.parameters) << c.sql.toStdString();
    }
}

TEST(SqlText, WritingStatements)
{
    const std::pair<QString, bool> cases[] = {
        {"select 1", false},
        {"  (select 1) union select 2", false},
        {"-- a comment\nselect 1", false},
        {"with x as (select 1) select * from x", false},
        {"with x as (select 1) insert into T select * from x", true},
        {"with x as (delete from T returning ID) select * from x", true},
        {"values (1)", false},
        {"pragma table_info(T)", false},
        {"pragma foreign_keys = on", true},
        {"insert into T values (1)", true},
        {"UPDATE T set a = 1", true},
        {"delete from T", true},
        {"create table X (a int)", true},
        {"", false},
    };
    for (const auto& [sql, writes] : cases)
        EXPECT_EQ(IsWritingStatement(sql), writes) << sql.toStdString();
}

TEST(SqlText, ShapeHidesTypedValues)
{
    EXPECT_EQ(StatementShape(QStringLiteral("select * from T2 where NAZWA = 'O''Brien' and KWOTA > 12.50 and ID=7")),
              QStringLiteral("select * from T2 where NAZWA = '?' and KWOTA > ? and ID=?"));
}

TEST(SqlText, StatementsThatNameTheirColumns)
{
    const struct
    {
        const char* sql;
        bool names;
    } cases[] = {
        {"select ID, NAZWA from T where ID = ?", true},
        {"select count(*) from T", true},
        {"select COUNT ( * ) as N, max(ID) from T", true},
        {"select * from (select ID, NAZWA from T where NAZWA <> ')') q order by q.NAZWA limit 200", true},
        {"select * from (select ID from T) q where (q.ID) > (?)", true},
        {"select * from T", false},
        {"select t.* from T t", false},
        {"select * from (select * from T) q", false},
        {"select * from (select ID from T) q join U on 1=1", false},
        {"select * from (select ID from T) q, U", false},
        // Wrappers nested in wrappers, as a list's page wraps a list source that is one itself.
        {"select * from (select * from (select ID, A from T) w where (ID = ?) and (A > ?)) q order by A, ID limit 200",
         true},
        {"select * from (select * from (select ID from T) t) q", true},
        {"select * from (select ID from T) as q where ID = ?", true},
        {"select * from (select * from (select * from T) t) q", false},
        {"select * from (select * from (select ID from T) t join U on 1=1) q", false},
        {"select * from (select * from (select ID from T) t, U) q", false},
        {"select * from (select * from (select ID from T) t where exists (select * from U)) q", false},
        {"select * from (select ID from T) where ID = ?", false},
        {"select ID * 2 from T", true},
        {"update T set A = round(coalesce(sum(B * 100), 0)) * 1.0, C = (?) * D where ID in (?)", true},
        {"select 'a * b', \"x*y\" from T -- all * of it\n where A = 1 /* select * */", true},
        {"select distinct * from T", false},
        {"select ID, * from T", false},
        {"select ID*2, t . * from T t", false},
        {"insert into T (A) values (2 * ?) returning *", false},
        {"SELECT\n*\nFROM T", false},
        {"select * from (select ID, A * 2 as B from T) q order by q.B", true},
        {"select 'it''s * here' from T", true},
        {"select 'unclosed * from T", false}, // not read: merely not kept
    };
    for (const auto& c : cases)
        EXPECT_EQ(NamesItsColumns(QString::fromUtf8(c.sql)), c.names) << c.sql;
}

} // namespace
