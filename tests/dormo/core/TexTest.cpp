// The query object and the scoped helpers around database work.
#include <QGuiApplication>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/Tex.h"
#include "platform/db/ADODataSet.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/FormatSettings.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

class TexTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        Db().Exec(QStringLiteral("create table T (ID integer primary key, NAZWA varchar(40))"));
        for (int i = 1; i <= 3; ++i)
            Db().Exec(QStringLiteral("insert into T values (:id, :n)"),
                      {{QStringLiteral("id"), i}, {QStringLiteral("n"), QStringLiteral("n%1").arg(i)}});
    }
};

TEST_F(TexTest, NestedQueryGetsPrivateDataSetAndLeavesOuterRowsAlone)
{
    QStringList seen;
    {
        Tex outer(QStringLiteral("select ID, NAZWA from T order by ID"));
        EXPECT_EQ(outer.DataSet(), DataM->DMRs);
        for (; !outer.Eof(); outer.Next()) {
            Tex inner(QStringLiteral("select count(*) from T where ID <= ") + outer.Field(0)->AsString());
            EXPECT_NE(inner.DataSet(), DataM->DMRs);
            seen.append(outer.FieldByName(QStringLiteral("NAZWA"))->AsString() + u'=' + inner[0]->AsString());
        }
    }
    EXPECT_EQ(seen, QStringList({"n1=1", "n2=2", "n3=3"}));
    EXPECT_FALSE(DataM->DMRs->Active()); // free again for the next query
}

TEST_F(TexTest, EmptyStatementOpensNothingAndReadsEmpty)
{
    Tex q(QString{});
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.FirstColumnList(), nullptr);
}

TEST_F(TexTest, UpdateThroughQueryRunsAndLogsNothing)
{
    {
        Tex q(QStringLiteral("update T set NAZWA = 'x' where ID = 2"));
        EXPECT_TRUE(q.Eof());
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NAZWA from T where ID = 2")).toString(), QStringLiteral("x"));
    EXPECT_TRUE(NewLogLines().filter(QStringLiteral("Tex::Tex")).isEmpty());
}

TEST_F(TexTest, FailingStatementIsLoggedByItsShapeAndReadsEmpty)
{
    Tex q(QStringLiteral("select NIEMA from T where NAZWA = 'Kowalski' and ID = 12345"), 300);
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.FirstColumnList(), nullptr);
    const QStringList logged = NewLogLines().filter(QStringLiteral("Data:Tex::Tex"));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].contains(QStringLiteral("SQL:select NIEMA from T where NAZWA = '?' and ID = ?")))
        << logged[0].toStdString();
    EXPECT_TRUE(logged[0].contains(QStringLiteral("Timeout:300")));
    EXPECT_FALSE(logged[0].contains(QStringLiteral("Kowalski")));
    EXPECT_FALSE(logged[0].contains(QStringLiteral("12345")));
}

TEST_F(TexTest, TimeoutOfSharedDataSetIsPutBack)
{
    DataM->DMRs->CommandTimeout = 60;
    {
        Tex q(QStringLiteral("select 1"), 300);
        EXPECT_EQ(DataM->DMRs->CommandTimeout, 300);
    }
    EXPECT_EQ(DataM->DMRs->CommandTimeout, 60);
    {
        Tex q(QStringLiteral("select 1"));
        EXPECT_EQ(DataM->DMRs->CommandTimeout, 60);
    }
    EXPECT_EQ(DataM->DMRs->CommandTimeout, 60);
}

TEST_F(TexTest, FirstColumnListReadsFromTheCurrentRowToTheEnd)
{
    Tex q(QStringLiteral("select NAZWA from T order by ID"));
    q.Next();
    auto list = q.FirstColumnList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(*list, QStringList({"n2", "n3"}));
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.FirstColumnList(), nullptr);
}

TEST_F(TexTest, QueryOnAPreparedCommandAndOnAGivenConnection)
{
    DataM->EditCommand->SetCommandText(QStringLiteral("select NAZWA from T where ID = :id"));
    DataM->EditCommand->Parameters()->ParamByName(QStringLiteral("id"))->Value = 3;
    Tex byCommand(DataM->EditCommand);
    ASSERT_FALSE(byCommand.Eof());
    EXPECT_EQ(byCommand[0]->AsString(), QStringLiteral("n3"));

    Tex byConnection(DataM->BrowseConnection, QStringLiteral("select count(*) from T"));
    EXPECT_EQ(byConnection[0]->AsInteger(), 3);
}

TEST_F(TexTest, UnknownColumnRaisesToTheCaller)
{
    Tex q(QStringLiteral("select ID from T"));
    EXPECT_THROW(q.FieldByName(QStringLiteral("NAZWA")), EDatabaseError);
    EXPECT_THROW(q.Field(5), EDatabaseError);
}

TEST(ScopedHelpers, NestedWaitCursorsRestoreOnlyAtTheOuterEnd)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        TWaitCursor outer;
        {
            TWaitCursor inner;
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ScopedHelpers, DecimalDotIsRestored)
{
    ResetFormatSettings();
    {
        TDecimalDot dot;
        EXPECT_EQ(DecimalSeparator, QChar(u'.'));
    }
    EXPECT_EQ(DecimalSeparator, QChar(u','));
}

TEST(ScopedHelpers, TimeoutOnCommandDataSetAndOtherComponents)
{
    TADOConnection connection;
    connection.CommandTimeout = 30;
    TADOCommand command;
    command.SetConnection(&connection);
    command.CommandTimeout = 60;
    {
        TADOTimeout t(&command, 500);
        EXPECT_EQ(t.Kind(), 1);
        EXPECT_EQ(command.CommandTimeout, 500);
        EXPECT_EQ(connection.CommandTimeout, 500);
    }
    EXPECT_EQ(command.CommandTimeout, 60);
    EXPECT_EQ(connection.CommandTimeout, 60); // the connection receives the component's former value

    TADODataSet dataSet;
    dataSet.CommandTimeout = 45;
    {
        TADOTimeout t(&dataSet, 5);
        EXPECT_EQ(t.Kind(), 2);
        EXPECT_EQ(dataSet.CommandTimeout, 5);
    }
    EXPECT_EQ(dataSet.CommandTimeout, 45);

    QObject other;
    TADOTimeout none(&other, 5);
    EXPECT_EQ(none.Kind(), 0);
}

TEST_F(TexTest, QuickCommandUsesTheCallersCommandOrMakesItsOwn)
{
    TADOCommand* given = DataM->EditCommand;
    {
        TQuickCommand quick(given, 0);
        EXPECT_FALSE(quick.Owns());
        EXPECT_EQ(quick.Command(), DataM->EditCommand);
    }
    EXPECT_EQ(given, DataM->EditCommand);
    EXPECT_EQ(DataM->EditCommand->CommandText(), QString()); // still usable: nothing was freed

    TADOCommand* none = nullptr;
    {
        TQuickCommand quick(none, 0);
        EXPECT_TRUE(quick.Owns());
        EXPECT_EQ(none, quick.Command());
        EXPECT_TRUE(none->Connection()->Connected());
    }

    TADOCommand* unknown = nullptr;
    try {
        TQuickCommand quick(unknown, 1);
        FAIL() << "index 1 must be refused";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Nieznane polaczenie do bazy"));
    }
    EXPECT_EQ(unknown, nullptr);
}

} // namespace
