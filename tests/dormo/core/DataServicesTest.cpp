// The data module's mail entry points and statement-parameter helpers.
#include <QFile>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/MailHooks.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/Parameters.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

// Records what reached the registered senders; a sender may be told to fail as the mail
// module does.
class MailTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        m_builtIn =
            RegisterBuiltInMailSender([this](const QStringList& to, const QString& subject, const QString& body,
                                             const QStringList& paths) {
                sent.append(QStringList{QStringLiteral("built-in"), to.join(u'|'), subject, body, paths.join(u'|')});
                if (!failWith.isEmpty()) throw Exception(failWith);
            });
        m_system =
            RegisterSystemMailSender([this](const QString& to, const QString& subject, const QString& body,
                                            const QString& path, const QString& name) {
                sent.append(QStringList{QStringLiteral("system"), to, subject, body, path, name});
                if (!failWith.isEmpty()) throw Exception(failWith);
            });
    }
    void TearDown() override
    {
        RegisterBuiltInMailSender(m_builtIn);
        RegisterSystemMailSender(m_system);
        FreshDatabase::TearDown();
    }

    QString Attachment() const
    {
        const QString path = TempPath() + QStringLiteral("/wyniki.txt");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("raport");
        return path;
    }

    QList<QStringList> sent;
    QString failWith;

private:
    BuiltInMailSender m_builtIn;
    SystemMailSender m_system;
};

TEST_F(MailTest, TheOptionChoosesTheMailAndBothGetTheBody)
{
    EXPECT_FALSE(KlientPocztyWbudowany); // the system mail client unless the option says otherwise
    DataM->SendMail(QStringLiteral("a@b.pl"), QStringLiteral("Temat"), QStringLiteral("Treść"));
    KlientPocztyWbudowany = true;
    DataM->SendMail(QStringLiteral("a@b.pl"), QStringLiteral("Temat"), QStringLiteral("Treść"));
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0], QStringList({"system", "a@b.pl", "Temat", "Treść", "", ""}));
    EXPECT_EQ(sent[1], QStringList({"built-in", "a@b.pl", "Temat", "Treść", ""}));
}

TEST_F(MailTest, TheHandedOverAttachmentIsDeletedOnceTheMessageIsHandedOn)
{
    const QString path = Attachment();
    DataM->SendMailWithAttachments(QStringLiteral("a@b.pl"), QStringLiteral("T"), QStringLiteral("B"), path,
                                   QStringLiteral("Wyniki.txt"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0], QStringList({"system", "a@b.pl", "T", "B", path, "Wyniki.txt"}));
    EXPECT_FALSE(QFile::exists(path));

    KlientPocztyWbudowany = true;
    const QString second = Attachment();
    DataM->SendMailWithAttachments(QStringLiteral("a@b.pl"), QStringLiteral("T"), QStringLiteral("B"), second,
                                   QStringLiteral("Wyniki.txt"));
    EXPECT_EQ(sent[1], QStringList({"built-in", "a@b.pl", "T", "B", second}));
    EXPECT_FALSE(QFile::exists(second));
}

TEST_F(MailTest, AFailedSendPassesTheErrorOnAndKeepsTheFile)
{
    const QString path = Attachment();
    KlientPocztyWbudowany = true;
    failWith = QStringLiteral("Plik załącznika ") + path + QStringLiteral(" nie istnieje");
    try {
        DataM->SendMailWithAttachments(QStringLiteral("a@b.pl"), QStringLiteral("T"), QString(), path,
                                       QString());
        FAIL() << "the module's exception must reach the caller";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, failWith);
    }
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(MailTest, WithoutARegisteredMailTheUserIsToldItIsNotAvailable)
{
    RegisterSystemMailSender({});
    RegisterBuiltInMailSender({});
    try {
        DataM->SendMail(QStringLiteral("a@b.pl"), QStringLiteral("T"), QString());
        FAIL() << "no mail client is registered";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Domyślna poczta systemu nie jest dostępna."));
    }
    KlientPocztyWbudowany = true;
    try {
        DataM->SendMail(QStringLiteral("a@b.pl"), QStringLiteral("T"), QString());
        FAIL() << "no mail module is registered";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Poczta wbudowana nie jest dostępna."));
    }
}

TEST(DateParameters, TheDayNumberProviderGetsSqlDaysAsIntegersOthersTheDate)
{
    const TDateTime third = TDateTime::FromDate(1900, 1, 3) + 0.75; // the time of day is cut off
    TParameter dayNumber;
    TDataM::SetDateParameterFor(TDataM::DayNumberProvider, &dayNumber, third);
    EXPECT_EQ(dayNumber.DataType, ftInteger);
    EXPECT_EQ(dayNumber.Value, QVariant(2));

    TParameter date;
    date.DataType = ftDateTime;
    TDataM::SetDateParameterFor(1, &date, third);
    EXPECT_EQ(date.DataType, ftDateTime);
    EXPECT_EQ(date.Value.value<TDateTime>(), third);
}

TEST(DateParameters, AZeroOptionalDateLeavesTheParameterTypedIntegerWithoutAValue)
{
    TParameter parameter;
    parameter.Value = QVariant::fromValue(TDateTime::FromDate(2024, 1, 1)); // left from an earlier run
    TDataM::SetOptionalDateParameter(&parameter, TDateTime());
    EXPECT_EQ(parameter.DataType, ftInteger);
    EXPECT_TRUE(parameter.Value.isNull());

    TDataM::SetOptionalDateParameter(&parameter, TDateTime::FromDate(2024, 2, 29));
    EXPECT_EQ(parameter.Value.value<TDateTime>(), TDateTime::FromDate(2024, 2, 29));
}

class ParameterStatements : public FreshDatabase
{
};

TEST_F(ParameterStatements, DatesAndEmptyDatesReachTheDatabase)
{
    Db().Exec(QStringLiteral("create table T (ID integer, D date)"));
    TADOCommand command;
    command.SetConnection(&Db());
    command.SetCommandText(QStringLiteral("insert into T (ID, D) values (:id, :d)"));
    command.Parameters()->ParamByName(QStringLiteral("id"))->Value = 1;
    TDataM::SetOptionalDateParameter(command.Parameters()->ParamByName(QStringLiteral("d")),
                                     TDateTime::FromDate(2024, 3, 5));
    command.Execute();
    // The command is run again for a row without a date: the earlier date must not stay.
    command.Parameters()->ParamByName(QStringLiteral("id"))->Value = 2;
    TDataM::SetOptionalDateParameter(command.Parameters()->ParamByName(QStringLiteral("d")), TDateTime());
    command.Execute();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select D from T where ID = 1")).toString(),
              QStringLiteral("2024-03-05"));
    EXPECT_TRUE(Db().Scalar(QStringLiteral("select D from T where ID = 2")).isNull());
}

// Parameters added one by one reach the procedure the command calls, and an output parameter
// comes back with what the procedure set.
TEST_F(ParameterStatements, AddedParametersReachTheCalledProcedureAndOutputsComeBack)
{
    QVariant year;
    QVariant name;
    dormo::db::RegisterProcedure({QStringLiteral("TEST_DODAJ_PARAMETR"),
                                  {QStringLiteral("@Rok"), QStringLiteral("@Nazwa")},
                                  [&](dormo::db::ProcedureCall& call) {
                                      year = call.Arg(QStringLiteral("@Rok"));
                                      name = call.Arg(QStringLiteral("@Nazwa"));
                                      const QString numbered =
                                          name.toString() + QString::number(call.IntArg(QStringLiteral("@Rok")));
                                      call.SetOutput(QStringLiteral("@Nazwa"), numbered);
                                  }});
    TADOCommand command;
    command.SetConnection(&Db());
    command.CommandType = cmdStoredProc;
    command.SetCommandText(QStringLiteral("TEST_DODAJ_PARAMETR"));
    TDataM::AddParameter(&command, ftInteger, pdInput, 2024, QStringLiteral("@Rok"));
    TDataM::AddParameter(&command, ftString, pdInputOutput, QStringLiteral("FV "), QStringLiteral("@Nazwa"));
    command.Execute();
    EXPECT_EQ(year.toInt(), 2024);
    EXPECT_EQ(name, QVariant(QStringLiteral("FV ")));
    EXPECT_EQ(command.Parameters()->ParamByName(QStringLiteral("@Nazwa"))->Value, QVariant(QStringLiteral("FV 2024")));

    // Without a command there is nothing to add to: nothing happens.
    TDataM::AddParameter(nullptr, ftInteger, pdInput, 5, QStringLiteral("@Rok"));
}

} // namespace
