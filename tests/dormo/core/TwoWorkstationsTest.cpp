// Two workstations on one PostgreSQL database: two program processes, one of them this test,
// the other the same test program answering commands on its standard input.
#include <iostream>
#include <optional>
#include <string>

#include <QProcess>

#include <gtest/gtest.h>

#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/DatabaseSetup.h"
#include "dormo/core/Globals.h"
#include "platform/base/Context.h"
#include "platform/base/Folders.h"
#include "platform/base/UiService.h"
#include "platform/db/Session.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/tools/SecretBox.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/IniFile.h"
#include "support/FreshDatabase.h"
#include "support/HelperProcess.h"
#include "support/QtPrinters.h"

namespace {

using dormo::db::RowLockState;
using dormo::db::RowLockTarget;

const char* const kHelperTest = "WorkstationHelper.DISABLED_AnswersForTheOtherWorkstation";

// The other workstation: a second program process on the same database.
class OtherWorkstation
{
public:
    explicit OtherWorkstation(const QString& database)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_ready = StartHelperTest(m_process, kHelperTest, {{QStringLiteral("DORMO_WORKSTATION_DB"), database}}) &&
                  readLine("DORMO-READY").has_value();
    }
    ~OtherWorkstation()
    {
        if (m_process.state() == QProcess::Running) {
            m_process.write("quit\n");
            m_process.waitForFinished(-1);
        }
    }
    bool Ready() const { return m_ready; }

    // Sends one command and waits for its answer.
    QString Ask(const QString& command)
    {
        m_process.write((command + u'\n').toUtf8());
        m_process.waitForBytesWritten(-1);
        return readLine("DORMO-ANSWER").value_or(QStringLiteral("(no answer)"));
    }

private:
    std::optional<QString> readLine(const QByteArray& tag)
    {
        for (;;) {
            const qsizetype end = m_buffer.indexOf('\n');
            if (end >= 0) {
                const QByteArray line = m_buffer.left(end).trimmed();
                m_buffer.remove(0, end + 1);
                if (line.startsWith(tag))
                    return QString::fromUtf8(line.mid(tag.size()).trimmed());
                continue;
            }
            if (!m_process.waitForReadyRead(-1))
                return std::nullopt;
            m_buffer += m_process.readAllStandardOutput();
        }
    }

    QProcess m_process;
    QByteArray m_buffer;
    bool m_ready = false;
};

RowLockTarget user(int id)
{
    return {QStringLiteral("KP_UZYTKOWNIK"), QStringLiteral("ID"), id};
}

using TwoWorkstationsTest = FreshDatabase;

TEST_F(TwoWorkstationsTest, EditorsOfTwoWorkstationsShareOneDatabase)
{
    if (!TestsRunOnServer())
        GTEST_SKIP() << "SQLite serves one workstation: another process's writes wait for an open editor's";
    Db().Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA) values (100, 'anna')"));
    Db().Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA) values (101, 'beata')"));
    OtherWorkstation other(DatabasePath());
    ASSERT_TRUE(other.Ready());

    // This workstation opens the editor of user 100: its transaction holds the row.
    TADOConnection& edit = *DataM->EditConnection;
    const auto& dialect = edit.dialect();
    edit.BeginTrans();
    ASSERT_TRUE(dialect.LockRowForEdit(*edit.session(), user(100)));
    EXPECT_EQ(dialect.RowLockStateOf(*edit.session(), user(100)), RowLockState::HeldHere);
    // The editor writes a child row; its own lists see it before the save, the other's do not.
    edit.Exec(QStringLiteral("insert into KP_DSA_STATUS (IDUzytkownika, IDOpcji) values (100, 1)"));
    EXPECT_EQ(DataM->BrowseConnection->Scalar(QStringLiteral("select count(*) from KP_DSA_STATUS where IDUzytkownika = 100"))
                  .toInt(),
              1);
    EXPECT_EQ(other.Ask(QStringLiteral("children 100")), QStringLiteral("0"));

    // The other workstation's editor of the same record is refused at once; another record is
    // free; rows referring to the locked record can still be added meanwhile.
    EXPECT_EQ(other.Ask(QStringLiteral("lock 100")), QStringLiteral("refused"));
    EXPECT_EQ(other.Ask(QStringLiteral("state 100")), QStringLiteral("elsewhere"));
    EXPECT_EQ(other.Ask(QStringLiteral("add-child 100 2")), QStringLiteral("added"));
    EXPECT_EQ(other.Ask(QStringLiteral("lock 101")), QStringLiteral("taken"));
    EXPECT_EQ(dialect.RowLockStateOf(*edit.session(), user(101)), RowLockState::HeldElsewhere);
    EXPECT_EQ(other.Ask(QStringLiteral("release")), QStringLiteral("released"));

    // Identifiers taken inside the editor's write transaction never make the other wait and
    // never repeat.
    auto taken = edit.ExecProc(QStringLiteral("kp_max"), {8});
    ASSERT_TRUE(taken && !taken->AtEnd());
    const int mine = taken->Value(0).toInt();
    EXPECT_EQ(other.Ask(QStringLiteral("id")), QString::number(mine + 1));
    EXPECT_EQ(DataM->NextMaxID(8), mine + 2);

    // The save: the other workstation sees it once it reads again.
    edit.Exec(QStringLiteral("update KP_UZYTKOWNIK set NAZWISKO = 'Nowak' where ID = 100"));
    EXPECT_EQ(other.Ask(QStringLiteral("name 100")), QString());
    edit.CommitTrans();
    EXPECT_EQ(other.Ask(QStringLiteral("name 100")), QStringLiteral("Nowak"));
    EXPECT_EQ(other.Ask(QStringLiteral("children 100")), QStringLiteral("2"));
    EXPECT_EQ(dialect.RowLockStateOf(*edit.session(), user(100)), RowLockState::Free);
    EXPECT_EQ(other.Ask(QStringLiteral("lock 100")), QStringLiteral("taken"));
    EXPECT_EQ(other.Ask(QStringLiteral("release")), QStringLiteral("released"));
}

TEST_F(TwoWorkstationsTest, TwoWorkstationsAddingRecordsAtOnceTakeDifferentIdsWithoutWaiting)
{
    if (!TestsRunOnServer())
        GTEST_SKIP() << "SQLite serves one workstation: another process's writes wait for an open editor's";
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Alfa')"));
    Db().Exec(QStringLiteral("insert into KP_Remanent (ID, ID_FIRMY) values (5, 1)"));
    OtherWorkstation other(DatabasePath());
    ASSERT_TRUE(other.Ready());

    // Both open a new stock-taking in their editors' transactions, neither has saved yet: the
    // other workstation neither waits for this one's row nor takes its id.
    TADOConnection& edit = *DataM->EditConnection;
    edit.BeginTrans();
    auto created = edit.ExecProc(QStringLiteral("KP_RemanentDodaj"), {1, 7});
    ASSERT_TRUE(created && !created->AtEnd());
    const int mine = created->Value(0).toInt();
    created.reset();
    EXPECT_EQ(mine, 6);
    const QString theirs = other.Ask(QStringLiteral("stocktaking"));
    EXPECT_EQ(theirs, QStringLiteral("7"));
    edit.CommitTrans();
    EXPECT_EQ(other.Ask(QStringLiteral("release-commit")), QStringLiteral("committed"));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID from KP_Remanent order by ID")), QStringLiteral("5,6,7"));
}

TEST_F(TwoWorkstationsTest, TwoWorkstationsWithTheDatabasesKeyReadTheSameSecrets)
{
    // This workstation sets the secrets up; the other starts without the key.
    ProgramOptions::SMSHaslo = QStringLiteral("wspolne-sms");
    ProgramOptions::HasloArchiwum = QStringLiteral("wspolne-archiwum");
    DataM->SaveConfiguration();
    auto stored = [this](const char* name) {
        return Db().Scalar(QStringLiteral("select Wartosc from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = :n"),
                           {{QStringLiteral("n"), QString::fromLatin1(name)}})
            .toString();
    };
    const QString sealedSms = stored("SMSHaslo");
    OtherWorkstation other(DatabasePath());
    ASSERT_TRUE(other.Ready());

    // Without the key it says so, keeps the sealed values through a save and saves the rest.
    EXPECT_EQ(other.Ask(QStringLiteral("load")), QStringLiteral("told-missing"));
    EXPECT_EQ(other.Ask(QStringLiteral("save 6")), QStringLiteral("saved told-missing"));
    EXPECT_EQ(stored("SMSHaslo"), sealedSms);
    EXPECT_EQ(stored("Kompresja"), QStringLiteral("6"));

    // login.ini names where the database's key lies: both read the same secrets.
    const QString exported = TempPath() + QStringLiteral("/klucz-biura");
    dormo::SecretBox::ExportKey(exported);
    EXPECT_EQ(other.Ask(QStringLiteral("key-from-ini ") + exported), QStringLiteral("set"));
    EXPECT_EQ(other.Ask(QStringLiteral("load")), QStringLiteral("|wspolne-sms|wspolne-archiwum"));

    // A password changed there is the one read here.
    EXPECT_EQ(other.Ask(QStringLiteral("change-sms nowe-sms")), QStringLiteral("saved"));
    DataM->LoadConfiguration();
    EXPECT_EQ(ProgramOptions::SMSHaslo, QStringLiteral("nowe-sms"));
    EXPECT_EQ(ProgramOptions::HasloArchiwum, QStringLiteral("wspolne-archiwum"));
}

// The other workstation of the test above.
TEST(WorkstationHelper, DISABLED_AnswersForTheOtherWorkstation)
{
    const QString database = qEnvironmentVariable("DORMO_WORKSTATION_DB");
    if (database.isEmpty())
        GTEST_SKIP() << "run by EditorsOfTwoWorkstationsShareOneDatabase";
    ScriptedUi ui;
    ASSERT_TRUE(OpenTestProgram(database));
    TADOConnection& edit = *DataM->EditConnection;
    TADOConnection& browse = *DataM->BrowseConnection;
    std::cout << "DORMO-READY" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList words = QString::fromStdString(line).split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty() || words[0] == u"quit")
            break;
        const QVariantMap id{{QStringLiteral("id"), words.value(1).toInt()}};
        QString answer;
        try {
            if (words[0] == u"lock") {
                if (!edit.InTransaction())
                    edit.BeginTrans();
                answer = edit.dialect().LockRowForEdit(*edit.session(), user(words[1].toInt())) ? QStringLiteral("taken")
                                                                                                 : QStringLiteral("refused");
            } else if (words[0] == u"state") {
                const RowLockState state = edit.dialect().RowLockStateOf(*edit.session(), user(words[1].toInt()));
                answer = state == RowLockState::Free       ? QStringLiteral("free")
                         : state == RowLockState::HeldHere ? QStringLiteral("here")
                                                           : QStringLiteral("elsewhere");
            } else if (words[0] == u"release") {
                while (edit.InTransaction())
                    edit.RollbackTrans();
                answer = QStringLiteral("released");
            } else if (words[0] == u"children") {
                answer = browse.Scalar(QStringLiteral("select count(*) from KP_DSA_STATUS where IDUzytkownika = :id"), id)
                             .toString();
            } else if (words[0] == u"add-child") {
                DataM->MaxValuesConnection->Exec(
                    QStringLiteral("insert into KP_DSA_STATUS (IDUzytkownika, IDOpcji) values (:id, :o)"),
                    {{QStringLiteral("id"), words[1].toInt()}, {QStringLiteral("o"), words.value(2).toInt()}});
                answer = QStringLiteral("added");
            } else if (words[0] == u"name") {
                answer = browse.Scalar(QStringLiteral("select NAZWISKO from KP_UZYTKOWNIK where ID = :id"), id).toString();
            } else if (words[0] == u"stocktaking") {
                if (!edit.InTransaction())
                    edit.BeginTrans();
                // A wait for the other workstation's row would be the fault: fail instead of hanging.
                edit.Exec(QStringLiteral("set lock_timeout = 5000"));
                auto created = edit.ExecProc(QStringLiteral("KP_RemanentDodaj"), {1, 8});
                answer = created && !created->AtEnd() ? created->Value(0).toString() : QStringLiteral("none");
            } else if (words[0] == u"release-commit") {
                edit.CommitTrans();
                answer = QStringLiteral("committed");
            } else if (words[0] == u"load" || words[0] == u"save" || words[0] == u"change-sms") {
                // A box about the key is expected exactly when the key is not the database's.
                const bool missing = !TOpcjeSystemowe::SecretKeyProblem().isEmpty();
                const qsizetype before = ui.Requests().size();
                if (missing)
                    ui.QueueAnswer(QStringLiteral("Na tym stanowisku brak klucza szyfrującego tej bazy danych"), IDOK);
                if (words[0] == u"load") {
                    DataM->LoadConfiguration();
                    answer = ProgramOptions::SMSLogin + u'|' + ProgramOptions::SMSHaslo + u'|' +
                             ProgramOptions::HasloArchiwum;
                } else {
                    DataM->LoadConfiguration();
                    if (missing)
                        ui.QueueAnswer(QStringLiteral("Na tym stanowisku brak klucza szyfrującego tej bazy danych"), IDOK);
                    if (words[0] == u"save")
                        ProgramOptions::Kompresja = words.value(1).toInt();
                    else
                        ProgramOptions::SMSHaslo = words.value(1);
                    DataM->SaveConfiguration();
                    answer = QStringLiteral("saved");
                }
                if (missing) {
                    const bool told = ui.Requests().size() > before &&
                                      ui.Requests().last().text.contains(QStringLiteral("--importuj-klucz"));
                    const QString said = told ? QStringLiteral("told-missing") : QStringLiteral("silent");
                    answer = words[0] == u"load" ? said : answer + u' ' + said;
                }
            } else if (words[0] == u"key-from-ini") {
                TIniFile login(Ctx->Folders().GetKonfiguracjiInstancjiUzytkownika() + QStringLiteral("/login.ini"));
                login.WriteString(QStringLiteral("Klucz"), QStringLiteral("Plik"), words.value(1));
                dormo::ApplyKeyLocation();
                answer = QStringLiteral("set");
            } else if (words[0] == u"id") {
                answer = QString::number(DataM->NextMaxID(8));
            }
        } catch (const Exception& e) {
            answer = QStringLiteral("error ") + e.Message;
        }
        std::cout << "DORMO-ANSWER " << answer.toStdString() << std::endl;
    }
    StopTestProgram();
}

} // namespace
