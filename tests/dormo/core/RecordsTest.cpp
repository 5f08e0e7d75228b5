// Adding, editing and deleting records by kind: copies of the current row, repeated passes,
// editors' record locks (also of holders that are gone), placeholders of new master records,
// reservations, the delete's question, semaphore, links and company removal.
#include <functional>

#include <QSysInfo>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "dormo/access/Administrators.h"
#include "dormo/core/Data.h"
#include "dormo/core/EditForms.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/core/UserPreferences.h"
#include "platform/base/Context.h"
#include "platform/db/EditLocks.h"
#include "platform/db/Session.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/SignedInCompany.h"
#include "support/QtPrinters.h"

namespace {

// The list of a fixture table, on its first row or the row with the key.
class RecordsList
{
public:
    RecordsList(const QString& table, const QString& key, const QString& current = {})
    {
        m_dataSet.SetConnection(DataM->BrowseConnection);
        m_dataSet.SqlSource = QStringLiteral("select ") + key + QStringLiteral(", NAZWA from ") + table;
        m_dataSet.SqlMainID = key;
        m_dataSet.SqlOrder = key;
        Grid.AddCol(key, key, 60);
        Grid.AddCol(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 120);
        Grid.SetDataSet(&m_dataSet);
        Grid.Init(current);
    }
    TWFDBGrid Grid;

private:
    TWFADODataSet m_dataSet;
};

// What an editor saw when the factory ran it, and what it answers.
struct EditorRun
{
    int mode = 0;
    bool recordActive = false;
    QString name; // NAZWA of the record it was given
    int type = 0;
    int car = 0;
};

class RecordsTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        FirstCompanyName.clear();
        SignedInCompany::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // A user of the administrators' group of their own, so the rows they reserve are told
        // from the administrator's; their company "Czwarta".
        const QString password = QStringLiteral("Tester-haslo-5");
        Tester = AddUser(QStringLiteral("TESTER"), password, {dormo::users::AdministratorsGroup});
        SignInAs(QStringLiteral("TESTER"), password);
        GiveCompanyRow(4, QStringLiteral("Czwarta"));
        for (const char* sql : {
                 "alter table BANKI add column flaga_stanu integer",
                 "alter table FIRMA add column flaga_stanu integer",
                 "alter table KP_zdarzenie_gospodarcze add column NAZWA varchar(100)",
                 "delete from STAWKA_VAT_UE",
                 "delete from Kraje",
                 "alter table KP_Remanent add column NAZWA varchar(20)",
                 "insert into KONTRAHENT (id_kontrahenta, id_firmy, NAZWA, flaga_stanu) values (1, 1, 'Alfa', 0), "
                 "(2, 1, 'Beta', 0), (3, 1, 'Gamma', 0)",
                 "insert into KP_zdarzenie_gospodarcze (id, id_firmy, NAZWA) values (5, 4, 'Sprzedaż'), (6, 4, 'Zakup')",
                 "insert into Kraje (sym_kraju, NAZWA) values ('PL', 'Polska'), ('DE', 'Niemcy'), ('A''B', "
                 "'Apostrof')",
             })
            Db().Exec(QString::fromUtf8(sql));
        UserPreferences::DodanieKopiuje = true;
        SetUpDone();
    }

    void TearDown() override
    {
        for (const QString& name : m_registered)
            RegisterEditForm(name, {});
        SetObjectOperationCheck({});
        UserPreferences::Reset();
        SignedInCompany::TearDown();
    }

    // The editor of a class: records each run and answers with the step.
    void Editor(const QString& className, std::function<QString(TEditFormCall&)> step = {})
    {
        m_registered.append(className);
        RegisterEditForm(className, [this, step](TEditFormCall& call) {
            EditorRun run{call.mode, DataM->ActiveRecord->Active() && !DataM->ActiveRecord->IsEmpty(), {},
                          call.type, call.car};
            if (run.recordActive && DataM->ActiveRecord->FindField(QStringLiteral("NAZWA")))
                run.name = DataM->ActiveRecord->FieldByName(QStringLiteral("NAZWA"))->AsString();
            Runs.append(run);
            return step ? step(call) : QString();
        });
    }

    QVariant Value(const QString& sql) { return Db().Scalar(sql); }

    // The record's lock as a session of this program sees it (the editing connection's by default).
    dormo::db::RowLockState LockOf(const QString& table, const QVariant& key, TADOConnection* connection = nullptr)
    {
        TADOConnection& on = connection ? *connection : Db();
        return on.dialect().RowLockStateOf(*on.session(), {table, {}, key});
    }

    // A lock row of another holder.
    void ForeignLock(const QString& table, const QString& id, const QString& host, qint64 pid, int minutesAgo)
    {
        Db().Exec(QStringLiteral("insert into KP_BLOKADA_REKORDU (TABELA, ID_REKORDU, WLASCICIEL, HOST, PROCES, ZYWY) "
                                 "values (:t, :id, 'obcy', :host, :pid, :zywy)"),
                  {{QStringLiteral("t"), table},
                   {QStringLiteral("id"), id},
                   {QStringLiteral("host"), host},
                   {QStringLiteral("pid"), pid},
                   {QStringLiteral("zywy"),
                    QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo).toString(Qt::ISODate)}});
    }

    QList<EditorRun> Runs;
    int Tester = 0;

private:
    QStringList m_registered;
};

TEST_F(RecordsTest, AddingCopiesTheCurrentRowAsTheOptionAndShiftSay)
{
    Editor(QStringLiteral("TFZdarzenie"));
    Editor(QStringLiteral("TFKontrahent"));
    struct Case
    {
        int kind;
        int copyFlag; // 1 Shift up, 0 held
        bool option;
        bool copies;
    };
    const Case cases[] = {{12, 1, true, true},  {12, 0, true, false}, {12, 1, false, false},
                          {12, 0, false, true}, {4, 1, true, false},  {4, 0, false, false}};
    RecordsList events(QStringLiteral("KP_zdarzenie_gospodarcze"), QStringLiteral("id"), QStringLiteral("6"));
    RecordsList contractors(QStringLiteral("KONTRAHENT"), QStringLiteral("id_kontrahenta"), QStringLiteral("2"));
    for (const Case& c : cases) {
        Runs.clear();
        UserPreferences::DodanieKopiuje = c.option;
        TWFDBGrid& grid = c.kind == 12 ? events.Grid : contractors.Grid;
        grid.setProperty(kGridCopyFlag, c.copyFlag);
        EXPECT_EQ(DataM->InsertRecord(c.kind, &grid, DataM->EditCommand, true, false), QString());
        ASSERT_EQ(Runs.size(), 1);
        EXPECT_EQ(Runs[0].mode, 1);
        EXPECT_EQ(Runs[0].recordActive, c.copies) << c.kind << ' ' << c.copyFlag << ' ' << c.option;
        if (c.copies) {
            EXPECT_EQ(Runs[0].name, QStringLiteral("Zakup"));
        }
    }
}

TEST_F(RecordsTest, ARepeatedAddSavesEachPassInItsOwnTransactionAndChecksTheRightEachTime)
{
    int checks = 0;
    SetObjectOperationCheck([&](int type, const QString& suffix, int) {
        EXPECT_EQ(type, 12);
        EXPECT_EQ(suffix, QStringLiteral(".Dod"));
        ++checks;
    });
    int pass = 0;
    Editor(QStringLiteral("TFZdarzenie"), [&](TEditFormCall& call) {
        ++pass;
        const int id = 100 + pass;
        call.command->Connection()->Exec(QStringLiteral("insert into KP_zdarzenie_gospodarcze (id, id_firmy, NAZWA) values (:id, 4, 'x')"),
                                         {{QStringLiteral("id"), id}});
        call.recall = pass == 1 ? id : 0; // "add another" after the first
        // The third pass would be cancelled: the second stops the operation.
        return QString::number(id);
    });
    RecordsList events(QStringLiteral("KP_zdarzenie_gospodarcze"), QStringLiteral("id"));
    EXPECT_EQ(DataM->InsertRecord(12, &events.Grid, nullptr, true, false), QStringLiteral("102"));
    EXPECT_EQ(pass, 2);
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_zdarzenie_gospodarcze where id in (101, 102)")).toInt(),
              2);
    EXPECT_FALSE(Db().session()->WriteTransactionOpen());
    // The list shows the last record saved.
    EXPECT_EQ(GridCurrentKey(&events.Grid), QStringLiteral("102"));
}

TEST_F(RecordsTest, ACancelledEditLeavesNothingOfWhatTheFormWrote)
{
    Editor(QStringLiteral("TFKontrahent"), [](TEditFormCall& call) {
        call.command->Connection()->Exec(QStringLiteral("update KONTRAHENT set NAZWA = 'zmiana' where id_kontrahenta = 2"));
        return QString();
    });
    EXPECT_EQ(DataM->UpdateRecord(4, nullptr, DataM->EditCommand, true, QStringLiteral("2"), false, 0), 0);
    EXPECT_EQ(Value(QStringLiteral("select NAZWA from KONTRAHENT where id_kontrahenta = 2")), QVariant("Beta"));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_BLOKADA_REKORDU")).toInt(), 0);
    EXPECT_FALSE(DataM->ActiveRecord->Active());
}

TEST_F(RecordsTest, AnEditHoldsTheRecordLockWhileItsFormIsOpen)
{
    dormo::db::RowLockState heldDuring = dormo::db::RowLockState::Free;
    Editor(QStringLiteral("TFKontrahent"), [&](TEditFormCall& call) {
        heldDuring = LockOf(QStringLiteral("KONTRAHENT"), 2, call.command->Connection());
        call.command->Connection()->Exec(QStringLiteral("update KONTRAHENT set NAZWA = 'Beta 2' where id_kontrahenta = 2"));
        return QStringLiteral("2");
    });
    RecordsList contractors(QStringLiteral("KONTRAHENT"), QStringLiteral("id_kontrahenta"), QStringLiteral("2"));
    EXPECT_EQ(DataM->UpdateRecord(4, &contractors.Grid, nullptr, true, QStringLiteral("0"), false, 0), 1);
    EXPECT_EQ(heldDuring, dormo::db::RowLockState::HeldHere);
    ASSERT_EQ(Runs.size(), 1);
    EXPECT_EQ(Runs[0].name, QStringLiteral("Beta"));
    EXPECT_EQ(Value(QStringLiteral("select NAZWA from KONTRAHENT where id_kontrahenta = 2")), QVariant("Beta 2"));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_BLOKADA_REKORDU")).toInt(), 0);
}

// The locks' heartbeat runs only while this program holds a lock, and a beat never waits for a
// database file another program is writing: it skips that beat and keeps its busy time-out.
TEST_F(RecordsTest, TheLockHeartbeatRunsOnlyWhileALockIsHeldAndSkipsABusyFile)
{
    if (TestsRunOnServer()) GTEST_SKIP() << "the server keeps its row locks itself";
    namespace locks = dormo::db::editlocks;
    EXPECT_FALSE(locks::HeartbeatRunning());
    const dormo::db::RowLockTarget row{QStringLiteral("KONTRAHENT"), {}, 2};
    ASSERT_TRUE(Db().dialect().LockRowForEdit(*Db().session(), row));
    EXPECT_TRUE(locks::HeartbeatRunning());
    const QString old = QStringLiteral("2001-01-01T00:00:00Z");
    Db().Exec(QStringLiteral("update KP_BLOKADA_REKORDU set ZYWY = :z"), {{QStringLiteral("z"), old}});
    const auto beat = [this] { return Value(QStringLiteral("select ZYWY from KP_BLOKADA_REKORDU")).toString(); };

    // Another program writes: the beat passes over the file and the busy time-out stays.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DatabasePath().toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const int timeout = Value(QStringLiteral("pragma busy_timeout")).toInt();
    locks::RefreshHeartbeats();
    EXPECT_EQ(Value(QStringLiteral("pragma busy_timeout")).toInt(), timeout);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(beat(), old);

    locks::RefreshHeartbeats();
    EXPECT_NE(beat(), old);
    Db().dialect().UnlockRowForEdit(*Db().session(), row);
    EXPECT_FALSE(locks::HeartbeatRunning());
    EXPECT_GT(timeout, 0);
}

TEST_F(RecordsTest, CountriesAreEditedWithoutALockAndTheirKeysAreBound)
{
    QVariant locks;
    Editor(QStringLiteral("TFKraj"), [&](TEditFormCall&) {
        locks = Value(QStringLiteral("select count(*) from KP_BLOKADA_REKORDU"));
        return QStringLiteral("A'B");
    });
    EXPECT_EQ(DataM->UpdateRecord(39, nullptr, DataM->EditCommand, true, QStringLiteral("A'B"), false, 0), 1);
    ASSERT_EQ(Runs.size(), 1);
    EXPECT_EQ(Runs[0].name, QStringLiteral("Apostrof"));
    EXPECT_EQ(locks.toInt(), 0);
}

TEST_F(RecordsTest, ARecordDeletedMeanwhileIsReportedAndOpensNoForm)
{
    Editor(QStringLiteral("TFKontrahent"));
    Ui->QueueAnswer(QStringLiteral("Ten rekord został skasowany!"), 1);
    EXPECT_EQ(DataM->UpdateRecord(4, nullptr, DataM->EditCommand, true, QStringLiteral("77"), false, 0), 0);
    EXPECT_TRUE(Runs.isEmpty());
    ASSERT_EQ(TestRequests().size(), 1);
    EXPECT_EQ(TestRequests()[0].text, QStringLiteral("Ten rekord został skasowany!\r\n(Browser: 4; ID = 77)"));
    EXPECT_EQ(TestRequests()[0].expanderCaption, QStringLiteral("Informacje techniczne"));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_BLOKADA_REKORDU")).toInt(), 0);
}

TEST_F(RecordsTest, ARecordHeldByAnotherLiveEditorIsRefused)
{
    Editor(QStringLiteral("TFKontrahent"));
    Editor(QStringLiteral("TFZdarzenie"));
    ForeignLock(QStringLiteral("KONTRAHENT"), QStringLiteral("2"), QStringLiteral("inny-komputer"), 4242, 1);
    ForeignLock(QStringLiteral("KP_ZDARZENIE_GOSPODARCZE"), QStringLiteral("5"), QStringLiteral("inny-komputer"), 4242,
                1);
    // A master record: the semaphore refuses before anything is read.
    try {
        DataM->UpdateRecord(4, nullptr, DataM->EditCommand, true, QStringLiteral("2"), false, 0);
        ADD_FAILURE() << "the semaphore let the edit through";
    } catch (const EADOError& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Rekord jest aktualnie zablokowany!"));
    }
    // Any other record: the lock refuses and says so.
    Ui->QueueAnswer(QStringLiteral("Rekord jest aktualnie zablokowany!"), 1);
    EXPECT_EQ(DataM->UpdateRecord(12, nullptr, DataM->EditCommand, true, QStringLiteral("5"), false, 0), 0);
    EXPECT_EQ(TestMessages().join(u'|'), QStringLiteral("Rekord jest aktualnie zablokowany!"));
    EXPECT_TRUE(Runs.isEmpty());
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_BLOKADA_REKORDU where WLASCICIEL = 'obcy'")).toInt(), 2);
    EXPECT_FALSE(Db().InTransaction());
}

TEST_F(RecordsTest, ALockWhoseHolderIsGoneIsTakenOver)
{
    Editor(QStringLiteral("TFZdarzenie"), [](TEditFormCall&) { return QStringLiteral("5"); });
    struct Case
    {
        const char* what;
        QString host;
        qint64 pid;
        int minutesAgo;
        bool takenOver;
    };
    const QString here = dormo::db::editlocks::HostName();
    const Case cases[] = {
        {"another host, heartbeat stale", QStringLiteral("inny-komputer"), 4242, 11, true},
        {"another host, heartbeat fresh", QStringLiteral("inny-komputer"), 4242, 2, false},
        {"this host, process gone", here, 999999999, 0, true},
        {"this host, process running (old heartbeat)", here, 1, 60, false},
    };
    for (const Case& c : cases) {
        Runs.clear();
        Db().Exec(QStringLiteral("delete from KP_BLOKADA_REKORDU"));
        ForeignLock(QStringLiteral("KP_ZDARZENIE_GOSPODARCZE"), QStringLiteral("5"), c.host, c.pid, c.minutesAgo);
        if (!c.takenOver) Ui->QueueAnswer(QStringLiteral("Rekord jest aktualnie zablokowany!"), 1);
        EXPECT_EQ(DataM->UpdateRecord(12, nullptr, DataM->EditCommand, true, QStringLiteral("5"), false, 0),
                  c.takenOver ? 1 : 0)
            << c.what;
        EXPECT_EQ(Runs.size(), c.takenOver ? 1 : 0) << c.what;
    }
}

TEST_F(RecordsTest, SelectForUpdateHoldsTheRecordUntilTheRowIsFreed)
{
    TADODataSet* row = DataM->SelectForUpdate(4, QStringLiteral("3"), true, DataM->EditCommand);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->FieldByName(QStringLiteral("NAZWA"))->AsString(), QStringLiteral("Gamma"));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_BLOKADA_REKORDU where ID_REKORDU = '3'")).toInt(), 1);
    delete row;
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_BLOKADA_REKORDU")).toInt(), 0);
    // A missing row: silent without the report flag, a warning with it.
    EXPECT_EQ(DataM->SelectForUpdate(4, QStringLiteral("99"), false, DataM->EditCommand), nullptr);
    Ui->QueueAnswer(QStringLiteral("Ten rekord został skasowany!"), 1);
    EXPECT_EQ(DataM->SelectForUpdate(4, QStringLiteral("99"), true, DataM->EditCommand), nullptr);
    EXPECT_EQ(TestMessages().join(u'|'), QStringLiteral("Ten rekord został skasowany!"));
}

TEST_F(RecordsTest, ReservedRecordsAreEditedUnderTheEditRightAndGivenBackWhenCancelled)
{
    Db().Exec(QStringLiteral("insert into KP_Remanent (ID, ID_FIRMY, Flaga, ID_Uzytkownika, NAZWA) values (15, 4, 0, 0, 'R1')"));
    Editor(QStringLiteral("TFRemanent"));
    // The edit right is checked as in every other edit.
    SetObjectOperationCheck([](int, const QString& suffix, int) {
        if (suffix == QStringLiteral(".Edy")) throw Exception(QStringLiteral("Brak uprawnień"));
    });
    EXPECT_THROW(DataM->UpdateRecordInTransaction(9, nullptr, DataM->EditCommand, QStringLiteral("15"), true), Exception);
    EXPECT_TRUE(Runs.isEmpty());
    SetObjectOperationCheck({});

    // Cancelled: the reservation is given back.
    EXPECT_FALSE(DataM->UpdateRecordInTransaction(9, nullptr, DataM->EditCommand, QStringLiteral("15"), true));
    ASSERT_EQ(Runs.size(), 1);
    EXPECT_EQ(Runs[0].name, QStringLiteral("R1"));
    EXPECT_EQ(Value(QStringLiteral("select Flaga + ID_Uzytkownika from KP_Remanent where ID = 15")).toInt(), 0);

    // Held by a live editor of another workstation: refused before the form.
    Db().Exec(QStringLiteral("update KP_Remanent set Flaga = 1, ID_Uzytkownika = 8 where ID = 15"));
    ForeignLock(QStringLiteral("KP_REMANENT"), QStringLiteral("15"), QStringLiteral("inny-komputer"), 4242, 0);
    Ui->ExpectMessage(QStringLiteral("Rekord jest w trakcie edycji!"));
    EXPECT_FALSE(DataM->UpdateRecordInTransaction(9, nullptr, DataM->EditCommand, QStringLiteral("15"), true));
    EXPECT_EQ(Runs.size(), 1);
    EXPECT_EQ(TestMessages().join(u'|'), QStringLiteral("Rekord jest w trakcie edycji!"));

    // The holder's program died (its process is gone): the reservation it left is taken over,
    // and while the form is open the record is this editor's.
    Db().Exec(QStringLiteral("delete from KP_BLOKADA_REKORDU"));
    ForeignLock(QStringLiteral("KP_REMANENT"), QStringLiteral("15"), dormo::db::editlocks::HostName(), 999999999, 0);
    Editor(QStringLiteral("TFRemanent"), [this](TEditFormCall&) {
        EXPECT_EQ(LockOf(QStringLiteral("KP_remanent"), 15), dormo::db::RowLockState::HeldHere);
        EXPECT_EQ(Value(QStringLiteral("select Flaga || '/' || ID_Uzytkownika from KP_Remanent where ID = 15")),
                  QVariant(QStringLiteral("1/%1").arg(TAktualnyUzytkownik::ID)));
        return QString();
    });
    EXPECT_FALSE(DataM->UpdateRecordInTransaction(9, nullptr, DataM->EditCommand, QStringLiteral("15"), true));
    EXPECT_EQ(Runs.size(), 2);
    EXPECT_EQ(Value(QStringLiteral("select Flaga + ID_Uzytkownika from KP_Remanent where ID = 15")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_BLOKADA_REKORDU")).toInt(), 0);
}

TEST_F(RecordsTest, ANewStockTakingIsCreatedReservedForTheUser)
{
    EnterCompany(4);
    Db().Exec(QStringLiteral("insert into KP_Remanent (ID, ID_FIRMY, Flaga, ID_Uzytkownika, NAZWA) values (15, 4, 0, 0, 'R1')"));
    ASSERT_TRUE(CreateRecordByProcedure(9, 0, DataM->EditCommand, nullptr));
    EXPECT_EQ(NewRecordHandOver(9).Id, 16);
    EXPECT_TRUE(NewRecordHandOver(9).Created);
    EXPECT_EQ(Value(QStringLiteral("select ID_FIRMY || '/' || Flaga || '/' || ID_Uzytkownika from KP_Remanent "
                                   "where ID = 16")),
              QVariant(QStringLiteral("4/1/%1").arg(Tester)));
}

TEST_F(RecordsTest, APlaceholderTakesAnIdAboveTheHistoryWithoutCommittingTheCaller)
{
    for (int id : {12, 40})
        Db().Exec(QStringLiteral("insert into KP_HISTORIA (IDTypu, TypOperacji, IDOryginalu, DataModyfikacji) "
                                 "values (2, 1, :id, '2024-01-01')"),
                  {{QStringLiteral("id"), id}});
    TADOConnection& edit = Db();
    edit.BeginTrans();
    edit.Exec(QStringLiteral("insert into KONTRAHENT (id_kontrahenta, id_firmy, NAZWA, flaga_stanu) values (50, 1, 'przed', 0)"));
    int id = 0;
    {
        TEditLockScope locks;
        id = InsertPlaceholderRecord(DataM->EditCommand, 2);
        EXPECT_EQ(id, 41);
        EXPECT_EQ(Value(QStringLiteral("select nazwa || '/' || numer_banku from banki where id_banku = 41")),
                  QVariant("Nowy Bank (41)/140"));
        EXPECT_EQ(LockOf(QStringLiteral("BANKI"), 41), dormo::db::RowLockState::HeldHere);
        // The form saves the placeholder and ends its transaction.
        edit.Exec(QStringLiteral("update banki set nazwa = 'Bank Testowy' where id_banku = 41"));
        ForgetPlaceholder(DataM->EditCommand, 2, QString::number(id));
        edit.CommitTrans();
    }
    // The caller's transaction was not committed by the placeholder.
    ASSERT_TRUE(edit.InTransaction());
    edit.RollbackTrans();
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KONTRAHENT where id_kontrahenta = 50")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_BLOKADA_REKORDU")).toInt(), 0);
}

TEST_F(RecordsTest, PlaceholdersLeftByAStoppedProgramAreRemovedButSavedRecordsStay)
{
    Db().Exec(QStringLiteral("insert into banki (id_banku, nazwa, numer_banku, flaga_stanu) values (3, 'Nowy Bank (3)', "
                             "'102', 0), (4, 'Bank Zapisany', '103', 0), (5, 'Nowy Bank (5)', '104', 0)"));
    Db().Exec(QStringLiteral("insert into KP_NOWY_REKORD values (2, 3, 'Nowy Bank (3)'), (2, 4, 'Nowy Bank (4)'), "
                             "(2, 5, 'Nowy Bank (5)')"));
    // Bank 3's editor stopped with its program; bank 5's is still open elsewhere.
    ForeignLock(QStringLiteral("BANKI"), QStringLiteral("3"), dormo::db::editlocks::HostName(), 999999999, 0);
    ForeignLock(QStringLiteral("BANKI"), QStringLiteral("5"), QStringLiteral("inny-komputer"), 4242, 0);
    RemoveAbandonedPlaceholders(DataM->EditCommand);
    auto rows = Db().Query(QStringLiteral("select id_banku from banki where id_banku > 2 order by id_banku"));
    QList<int> ids;
    for (; rows && !rows->AtEnd(); rows->Next())
        ids.append(rows->Value(0).toInt());
    EXPECT_EQ(ids, (QList<int>{4, 5}));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_NOWY_REKORD")).toInt(), 1);
}

TEST_F(RecordsTest, FiveFailedPlaceholderInsertsTellTheUserAndAbort)
{
    RefuseWrites(Db(), QStringLiteral("banki"), QStringLiteral("insert"));
    Ui->ExpectMessage(QStringLiteral("Nie można dodać banku"));
    EXPECT_THROW(InsertPlaceholderRecord(DataM->EditCommand, 2), EAbort);
    EXPECT_EQ(TestMessages().join(u'|'), QStringLiteral("Nie można dodać banku"));
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_NOWY_REKORD")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_BLOKADA_REKORDU")).toInt(), 0);
}

// Another program writing the database file is no clash of ids: the new record stops at the
// first time-out and the user is told why, instead of waiting for it five times over and then
// hearing only that the record cannot be added; a failure that is retried is logged.
TEST_F(RecordsTest, APlaceholderInABusyDatabaseStopsAtOnceAndSaysWhy)
{
    if (TestsRunOnServer()) GTEST_SKIP() << "a server keeps its locks per row, not per database";
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DatabasePath().toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const int timeout = Value(QStringLiteral("pragma busy_timeout")).toInt();
    Db().Exec(QStringLiteral("pragma busy_timeout = 20"));
    try {
        InsertPlaceholderRecord(DataM->EditCommand, 2);
        ADD_FAILURE() << "a placeholder was written into a database another program holds";
    } catch (const EADOError& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Timeout expired"))) << e.Message.toStdString();
    }
    Db().Exec(QStringLiteral("pragma busy_timeout = %1").arg(timeout));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(TestMessages().isEmpty()) << TestMessages().join(u'|').toStdString();
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_BLOKADA_REKORDU")).toInt(), 0);

    RefuseWrites(Db(), QStringLiteral("banki"), QStringLiteral("insert"));
    Ui->ExpectMessage(QStringLiteral("Nie można dodać banku"));
    EXPECT_THROW(InsertPlaceholderRecord(DataM->EditCommand, 2), EAbort);
    EXPECT_TRUE(NewLogLines().join(u'\n').contains(QStringLiteral("odmowa"))) << NewLogLines().join(u'\n').toStdString();
}

TEST_F(RecordsTest, TheDeleteQuestionNamesTheRecordsInTheRightForm)
{
    struct Case
    {
        int kind;
        int marked;
        QString question;
    };
    const Case cases[] = {
        {4, 0, QStringLiteral("Czy potwierdzasz usunięcie wybranego kontrahenta?")},
        {3, 0, QStringLiteral("Czy potwierdzasz usunięcie wybranej firmy?")},
        {4, 1, QStringLiteral("Czy potwierdzasz usunięcie ZAZNACZONEGO kontrahenta?")},
        {3, 1, QStringLiteral("Czy potwierdzasz usunięcie ZAZNACZONEJ firmy?")},
        {36, 3, QStringLiteral("Czy potwierdzasz usunięcie (3) ZAZNACZONYCH dokumentów finansowych?")},
        {115, 0, QStringLiteral("Czy potwierdzasz usunięcie wybranego rekordu?")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeleteQuestion(c.kind, c.marked), c.question);
}

TEST_F(RecordsTest, DeletingMarkedRecordsSparesOneOpenInAnotherEditorAndRemovesOnlyTheirLinks)
{
    Db().Exec(QStringLiteral("insert into KP_DOKUMENT_POWIAZANY (IDTabeli, IDZapisu) values (4, 1), (4, 2), (4, 3), "
                             "(8, 1)"));
    RecordsList contractors(QStringLiteral("KONTRAHENT"), QStringLiteral("id_kontrahenta"));
    contractors.Grid.SetMarkedKeys({QStringLiteral("1"), QStringLiteral("3")});
    ForeignLock(QStringLiteral("KONTRAHENT"), QStringLiteral("3"), QStringLiteral("inny-komputer"), 4242, 0);
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie (2) ZAZNACZONYCH kontrahentów?"), IDYES);
    EXPECT_THROW(DataM->DeleteRecord(4, &contractors.Grid, DataM->EditCommand, false), EADOError);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KONTRAHENT")).toInt(), 3);
    EXPECT_EQ(contractors.Grid.MarkedKeys().size(), 2);

    Db().Exec(QStringLiteral("delete from KP_BLOKADA_REKORDU"));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie (2) ZAZNACZONYCH kontrahentów?"), IDYES);
    EXPECT_EQ(DataM->DeleteRecord(4, &contractors.Grid, DataM->EditCommand, false), 1);
    EXPECT_EQ(Joined(Db(), QStringLiteral("select id_kontrahenta from KONTRAHENT")), QStringLiteral("2"));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select IDTabeli || ':' || IDZapisu from KP_DOKUMENT_POWIAZANY "
                                          "order by IDTabeli, IDZapisu")),
              QStringLiteral("4:2,8:1"));
    EXPECT_TRUE(contractors.Grid.MarkedKeys().isEmpty());

    // "Nie" leaves everything.
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranego kontrahenta?"), IDNO);
    EXPECT_EQ(DataM->DeleteRecord(4, &contractors.Grid, DataM->EditCommand, false), 0);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KONTRAHENT")).toInt(), 1);
}

TEST_F(RecordsTest, TextKeysOfADeleteAreBoundNotPastedIntoTheStatement)
{
    RecordsList countries(QStringLiteral("Kraje"), QStringLiteral("sym_kraju"));
    countries.Grid.SetMarkedKeys({QStringLiteral("A'B"), QStringLiteral("x') or ('1'='1")});
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie (2) ZAZNACZONYCH krajów?"), IDYES);
    EXPECT_EQ(DataM->DeleteRecord(39, &countries.Grid, DataM->EditCommand, false), 1);
    EXPECT_EQ(Joined(Db(), QStringLiteral("select sym_kraju from Kraje order by 1")), QStringLiteral("DE,PL"));
}

class CompanyDeletionTest : public RecordsTest
{
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        Db().Exec(QStringLiteral("insert into FIRMA (id_firmy, NAZWA, dormo, brol, zunda, kestu, flaga_stanu) "
                                 "values (1, 'Pierwsza', 1, 0, 0, 0, 0), (2, 'Druga', 1, 0, 0, 0, 0)"));
        // The third is kept by a sibling product too; the user may enter it.
        GiveCompanyRow(3, QStringLiteral("Trzecia"));
        Db().Exec(QStringLiteral("update FIRMA set brol = 1, zunda = 0, kestu = 0, flaga_stanu = 0 where id_firmy = 3"));
        Db().Exec(QStringLiteral("insert into KP_DOKUMENT_POWIAZANY (IDTabeli, IDZapisu) values (3, 1), (3, 2), (3, 3)"));
    }

    QString Companies()
    {
        return Joined(Db(), QStringLiteral("select id_firmy || ':' || dormo from FIRMA where id_firmy between 1 and 3 order by id_firmy"));
    }
    QString Links()
    {
        return Joined(Db(), QStringLiteral("select IDZapisu from KP_DOKUMENT_POWIAZANY where IDTabeli = 3 order by 1"));
    }
};

TEST_F(CompanyDeletionTest, EachMarkedCompanyIsRemovedInTurnAndOthersKeepTheirLinks)
{
    RecordsList companies(QStringLiteral("FIRMA"), QStringLiteral("id_firmy"));
    companies.Grid.SetMarkedKeys({QStringLiteral("1"), QStringLiteral("3")});
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie (2) ZAZNACZONYCH firm?"), IDYES);
    EXPECT_EQ(DataM->DeleteRecord(3, &companies.Grid, DataM->EditCommand, false), 1);
    // Company 3 is kept by a sibling product: only marked as removed here.
    EXPECT_EQ(Companies(), QStringLiteral("2:1,3:2"));
    EXPECT_EQ(Links(), QStringLiteral("2"));
    EXPECT_EQ(TestMessages().count(QStringLiteral("Operacja usuwania firmy przeprowadzona poprawnie.")), 2);
}

TEST_F(CompanyDeletionTest, AFailedRemovalLeavesTheCompanyAsItWas)
{
    RefuseWrites(Db(), QStringLiteral("KP_DOKUMENT_POWIAZANY"), QStringLiteral("delete"));
    RecordsList companies(QStringLiteral("FIRMA"), QStringLiteral("id_firmy"), QStringLiteral("2"));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranej firmy?"), IDYES);
    try {
        DataM->DeleteRecord(3, &companies.Grid, DataM->EditCommand, false);
        ADD_FAILURE() << "the removal did not fail";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.startsWith(
            QStringLiteral("Wystąpił błąd podczas usuwania firmy. Firma nie została usunięta .      \n")))
            << e.Message.toStdString();
    }
    EXPECT_EQ(Companies(), QStringLiteral("1:1,2:1,3:1"));
    EXPECT_EQ(Links(), QStringLiteral("1,2,3"));
    EXPECT_FALSE(Db().InTransaction());
    // Before the removal the user was told it takes long; no success was reported.
    const QStringList shown = TestMessages();
    EXPECT_TRUE(shown.last().startsWith(QStringLiteral("Operacja usuwania firmy jest długotrwała"))) << shown.join(u'|').toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Operacja usuwania firmy przeprowadzona poprawnie.")));
}

TEST_F(CompanyDeletionTest, TheOpenCompanyIsNotRemovedWhateverElseIsMarked)
{
    EnterCompany(3);
    RecordsList companies(QStringLiteral("FIRMA"), QStringLiteral("id_firmy"));
    companies.Grid.SetMarkedKeys({QStringLiteral("1"), QStringLiteral("3")});
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie (2) ZAZNACZONYCH firm?"), IDYES);
    Ui->ExpectMessage(QStringLiteral("Nie można usunąć firmy będąc w jej kontekście!"));
    EXPECT_EQ(DataM->DeleteRecord(3, &companies.Grid, DataM->EditCommand, false), 0);
    EXPECT_EQ(TestMessages().last(), QStringLiteral("Nie można usunąć firmy będąc w jej kontekście!"));
    EXPECT_EQ(Companies(), QStringLiteral("1:1,2:1,3:1"));
}

// The context the main window is in decides which record may not be deleted: the open company
// in a company's context, the open partner in a partner's; in the empty context neither.
TEST_F(RecordsTest, TheOpenContextKeepsItsOwnRecordFromDeletion)
{
    struct Case
    {
        TContext::TState state;
        int kind;
        const char* refusal; // nullptr: the delete goes on
    };
    const char* const company = "Nie można usunąć firmy będąc w jej kontekście!";
    const char* const partner = "Nie można usunąć udziałowca będąc w jego kontekście!";
    const Case cases[] = {
        {TContext::Company, 3, company}, {TContext::Company, 1, nullptr}, {TContext::Partner, 1, partner},
        {TContext::Partner, 3, nullptr}, {TContext::Empty, 3, nullptr},   {TContext::Empty, 1, nullptr},
    };
    GiveCompanyRow(3, QStringLiteral("Trzecia"));
    GivePartnerRow(3, QStringLiteral("Trzeci"));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << int(c.state) << ", kind " << c.kind);
        if (c.state == TContext::Company)
            EnterCompany(3);
        else if (c.state == TContext::Partner)
            EnterPartner(3);
        else
            LeaveContext();
        const qsizetype shown = TestMessages().size();
        if (c.refusal) Ui->ExpectMessage(QString::fromUtf8(c.refusal));
        const int result = CheckBeforeDelete(c.kind, DataM->EditCommand, nullptr, nullptr,
                                             {QStringLiteral("1"), QStringLiteral(" 3 ")});
        EXPECT_EQ(result < 0, c.refusal != nullptr) << result;
        EXPECT_EQ(TestMessages().size() - shown, c.refusal ? 1 : 0);
    }
}

TEST_F(RecordsTest, TheFactoryChoosesTheEditorByTypeAndItsSpecialCases)
{
    for (int type : {0, 10, 195}) {
        int navigation = 0;
        int recall = -1;
        EXPECT_EQ(ShowEditForm(nullptr, type, 1, DataM->EditCommand, false, navigation, recall), QString());
        EXPECT_EQ(ListaParametrow.GetParametr(QStringLiteral("IDRodzajuDokumentu")).toInt(), type);
    }
    Editor(QStringLiteral("FZapisKPVat"));
    int navigation = 0;
    int recall = -1;
    // An entry with the opening sums is not edited; adding never asks.
    DataM->ActiveRecord->SetRecordset(Db().Query(QStringLiteral("select 0 RENUMERUJ, 0 ZEST_SPRZED")));
    Ui->QueueAnswer(QStringLiteral("Dokument zawiera sumaryczne kwoty obejmujące okres przed"), IDOK);
    EXPECT_EQ(ShowEditForm(nullptr, 8, 2, DataM->EditCommand, false, navigation, recall), QString());
    EXPECT_TRUE(Runs.isEmpty());
    EXPECT_EQ(TestRequests().last().caption, QStringLiteral("Informacja"));
    ShowEditForm(nullptr, 8, 1, DataM->EditCommand, false, navigation, recall);
    // A car-cost entry takes its car from the browser mode, a ledger entry none.
    BrowserMode = 17;
    ShowEditForm(nullptr, 103, 1, DataM->EditCommand, false, navigation, recall);
    ShowEditForm(nullptr, 143, 1, DataM->EditCommand, false, navigation, recall);
    ASSERT_EQ(Runs.size(), 3);
    EXPECT_EQ(Runs[1].car, 17);
    EXPECT_EQ(Runs[2].car, 0);
    // An editor not in this build says so instead of doing nothing.
    Ui->ExpectMessage(QStringLiteral("Rekordów tego rodzaju (31)"));
    ShowEditForm(nullptr, 31, 1, DataM->EditCommand, false, navigation, recall);
    EXPECT_TRUE(TestMessages().last().startsWith(QStringLiteral("Rekordów tego rodzaju (31)")));
}

} // namespace
