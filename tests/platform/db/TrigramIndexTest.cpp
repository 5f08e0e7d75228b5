// The substring index over an SQLite file: the rows changed since the index last took them wait in
// its table of changes and go in as one batch.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/db/TrigramIndex.h"
#include "support/QtPrinters.h"

namespace {

class TrigramIndexTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        c.SetConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + m_dir.path() + QStringLiteral("/t.db"));
        c.Exec(QStringLiteral("create table T (ID integer primary key, K integer unique, M varchar(200))"));
        c.Exec(QStringLiteral("insert into T values (1, 1, 'alfa beta'), (2, 2, 'gamma delta')"));
    }

    void create()
    {
        for (const QString& sql : dormo::db::CreateTrigramIndexSql(c.dialect(), name, table, column, key))
            c.Exec(sql);
    }

    bool catchUp(int waiting) { return dormo::db::CatchUpTrigramIndex(c, name, table, column, key, waiting); }

    QList<int> ids(const QString& sql, const QString& word)
    {
        QList<int> found;
        for (auto rows = c.Query(sql, {{QStringLiteral("w"), u'%' + word + u'%'}}); rows && !rows->AtEnd(); rows->Next())
            found << rows->Value(0).toInt();
        return found;
    }
    QList<int> byIndex(const QString& word)
    {
        return ids(QStringLiteral("select ID from T where ") +
                       dormo::db::TrigramMatchSql(c.dialect(), name, column, key, QStringLiteral(":w")) +
                       QStringLiteral(" order by ID"),
                   word);
    }
    QList<int> byScan(const QString& word) { return ids(QStringLiteral("select ID from T where M like :w order by ID"), word); }

    // The index holds exactly the table's texts: the engine's own check, and every word found by the
    // index where a plain scan finds it.
    void expectCurrent()
    {
        EXPECT_NO_THROW(c.Exec(QStringLiteral("insert into IX(IX, rank) values ('integrity-check', 1)")));
        for (const char* word : {"alfa", "beta", "gamma", "delta", "zeta", "omega", "epsilon", "sigma", "kappa", "lambda"})
            EXPECT_EQ(byIndex(QString::fromLatin1(word)), byScan(QString::fromLatin1(word))) << word;
    }

    QTemporaryDir m_dir;
    TADOConnection c;
    const QString name = QStringLiteral("IX");
    const QString table = QStringLiteral("T");
    const QString column = QStringLiteral("M");
    const QString key = QStringLiteral("ID");
};

TEST_F(TrigramIndexTest, ChangedRowsWaitForTheBatchAndGoInAsTheyStandThen)
{
    create();
    EXPECT_EQ(byIndex(QStringLiteral("gamma")), QList<int>{2}) << "rows there before the index are in it";
    EXPECT_FALSE(catchUp(1)) << "nothing waits";

    c.Exec(QStringLiteral("insert into T values (3, 3, 'epsilon')"));
    c.Exec(QStringLiteral("update T set M = 'alfa zeta' where ID = 1"));
    c.Exec(QStringLiteral("update T set M = 'omega' where ID = 1")); // changed twice: the index holds the first text
    c.Exec(QStringLiteral("delete from T where ID = 2"));
    c.Exec(QStringLiteral("insert into T values (4, 4, 'kappa')"));
    c.Exec(QStringLiteral("delete from T where ID = 4")); // came and went between two batches
    c.Exec(QStringLiteral("update T set M = 'sigma' where ID = 3"));
    c.Exec(QStringLiteral("update T set K = 50 where ID = 3")); // another column: nothing to note
    // An upsert's own conflict clause must not turn the notes into failures.
    c.Exec(QStringLiteral("insert into T (ID, K, M) values (5, 50, 'lambda') on conflict (K) do update set M = 'lambda'"));
    c.Exec(QStringLiteral("insert into T (ID, K, M) values (6, 6, 'beta') on conflict (K) do update set M = excluded.M"));

    // Until the batch the index misses the new texts; a removed row is gone from it at once.
    EXPECT_TRUE(byIndex(QStringLiteral("omega")).isEmpty());
    EXPECT_TRUE(byIndex(QStringLiteral("gamma")).isEmpty());
    EXPECT_FALSE(catchUp(4)) << "three rows wait, fewer than asked";
    EXPECT_TRUE(catchUp(3));
    expectCurrent();
    EXPECT_EQ(c.Scalar(QStringLiteral("select count(*) from IX_ZMIANY")).toInt(), 0);
}

TEST_F(TrigramIndexTest, AnIndexThatWroteItselfAtEveryChangeMovesToBatchesKeepingWhatItHolds)
{
    // The way an earlier version kept the index: triggers writing to it at once.
    c.Exec(QStringLiteral("create virtual table IX using fts5(M, content='T', content_rowid='ID', tokenize='trigram')"));
    c.Exec(QStringLiteral("create trigger IX_ai after insert on T begin insert into IX(rowid, M) values (new.ID, new.M); end"));
    c.Exec(QStringLiteral("create trigger IX_ad after delete on T begin "
                          "insert into IX(IX, rowid, M) values ('delete', old.ID, old.M); end"));
    c.Exec(QStringLiteral("insert into IX(IX) values ('rebuild')"));
    c.Exec(QStringLiteral("insert into T values (3, 3, 'epsilon')"));

    for (const QString& sql : dormo::db::RefreshTrigramIndexSql(c.dialect(), name, table, column, key))
        c.Exec(sql);
    c.Exec(QStringLiteral("delete from T where ID = 3"));
    c.Exec(QStringLiteral("update T set M = 'omega' where ID = 1"));
    EXPECT_TRUE(catchUp(1));
    expectCurrent();

    // Dropped, the index notes nothing; made again, it holds the table.
    for (const QString& sql : dormo::db::DropTrigramIndexSql(c.dialect(), name, table))
        c.Exec(sql);
    c.Exec(QStringLiteral("insert into T values (7, 7, 'sigma')"));
    EXPECT_FALSE(catchUp(1));
    create();
    expectCurrent();
}

TEST_F(TrigramIndexTest, NotesTakenByTheEarlierNotingTriggersGoInAfterTheirRefresh)
{
    create();
    // The noting triggers as an earlier version made them: the note written by an insert that
    // selects from the table of changes.
    c.Exec(QStringLiteral("drop trigger IX_ai"));
    c.Exec(QStringLiteral("drop trigger IX_au"));
    c.Exec(QStringLiteral("create trigger IX_ai after insert on T begin insert into IX_ZMIANY (ID, Indeksowany, Stary) "
                          "select new.ID, 0, null where not exists (select 1 from IX_ZMIANY where ID = new.ID); end"));
    c.Exec(QStringLiteral("create trigger IX_au after update of M on T when old.M is not new.M begin "
                          "insert into IX_ZMIANY (ID, Indeksowany, Stary) select old.ID, 1, old.M "
                          "where not exists (select 1 from IX_ZMIANY where ID = old.ID); end"));
    c.Exec(QStringLiteral("insert into T values (3, 3, 'epsilon')"));
    c.Exec(QStringLiteral("update T set M = 'zeta' where ID = 1"));

    for (const QString& sql : dormo::db::RefreshTrigramIndexSql(c.dialect(), name, table, column, key))
        c.Exec(sql);
    // Noted before the refresh and changed again after it: the first note, with the text the index
    // holds, is the one kept.
    c.Exec(QStringLiteral("update T set M = 'omega' where ID = 1"));
    c.Exec(QStringLiteral("update T set M = 'sigma' where ID = 3"));
    c.Exec(QStringLiteral("update T set M = 'kappa' where ID = 2"));
    c.Exec(QStringLiteral("insert into T (ID, K, M) values (8, 2, 'lambda') on conflict (K) do update set M = excluded.M"));
    EXPECT_EQ(c.Scalar(QStringLiteral("select count(*) from IX_ZMIANY")).toInt(), 3);
    EXPECT_TRUE(catchUp(3));
    expectCurrent();
}

// Many rows at once, more trigrams than the index gathers in memory by default: made over a full
// table, then taking a batch of many waiting rows, then so many that it is built anew, the index
// holds the table's texts each time, and the saves' small batches after go in as well.
TEST_F(TrigramIndexTest, AnIndexMadeOverManyRowsAndTakingManyWaitingRowsAnswersAsAScan)
{
    const auto fill = [this](int from, int to) {
        c.Exec(QStringLiteral("with recursive n(x) as (select :od union all select x + 1 from n where x < :do) "
                              "insert into T (ID, K, M) select x, x, 'wiersz ' || x || ' kontrahent ' || (x * 7919 % 100003) "
                              "|| ' opis ' || (x % 97) || ' kwota ' || (x * 31 % 9973) || '.00' from n"),
               {{QStringLiteral("od"), from}, {QStringLiteral("do"), to}});
    };
    const auto waiting = [this] { return c.Scalar(QStringLiteral("select count(*) from IX_ZMIANY")).toInt(); };
    const QStringList words{QStringLiteral("kontrahent 4"), QStringLiteral("wiersz 1234"), QStringLiteral("kwota 99"),
                            QStringLiteral("opis 96 kwota"), QStringLiteral("korekta"), QStringLiteral("omega"),
                            QStringLiteral("5.00 kor"), QStringLiteral("wiersz 10999")};
    const auto expectFound = [&] {
        expectCurrent();
        for (const QString& word : words)
            EXPECT_EQ(byIndex(word), byScan(word)) << qPrintable(word);
    };

    fill(3, 20000);
    create();
    fill(20001, 40000);
    c.Exec(QStringLiteral("update T set M = M || ' korekta' where ID % 10 = 0"));
    EXPECT_EQ(waiting(), 22000);
    EXPECT_TRUE(catchUp(1));
    c.Exec(QStringLiteral("insert into T values (40001, 40001, 'kontrahent omega')"));
    c.Exec(QStringLiteral("delete from T where ID = 1234"));
    EXPECT_TRUE(catchUp(1));
    expectFound();

    // More rows wait than the table held before: the index is built anew, and holds them all.
    fill(40002, 110000);
    c.Exec(QStringLiteral("update T set M = M || ' korekta' where ID % 10 = 1 and ID < 40000"));
    c.Exec(QStringLiteral("delete from T where ID = 10999"));
    EXPECT_TRUE(catchUp(1));
    EXPECT_EQ(waiting(), 0);
    expectFound();
    c.Exec(QStringLiteral("update T set M = 'omega' where ID = 50000"));
    c.Exec(QStringLiteral("insert into T values (110001, 110001, 'wiersz 10999 omega')"));
    EXPECT_TRUE(catchUp(2));
    expectFound();
}

} // namespace
