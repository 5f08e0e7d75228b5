// "Wyszukiwanie dokumentów" as a user reaches it from the main menu: the list stays still while
// the conditions are typed and follows them when the timer fires; "Pokaż dokument" moves to the
// document's month or company as the user agrees and opens the entry's list on it; a search that
// still runs is stopped by "Przerwij" or by the next conditions, and one that fails is logged,
// with the list left as it was; a text searched again is read as new under the locale in force;
// a deleted document says so; the printout lists the found rows and the Delete key deletes one;
// the commands are refused without their rights; the search assistant composes its line.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <semaphore>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include "../ledger/LedgerBrowserFixture.h"
#include "database/procedures/SearchBase.h"
#include "dormo/access/HistoriaZapisowB.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/DeklaracjaB.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/maintenance/AsystentWyszukiwania.h"
#include "dormo/maintenance/SzukanieZaginionychB.h"
#include "dormo/partners/EwidencjaB.h"
#include "platform/base/Context.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/db/Session.h"
#include "platform/db/SqlFunctions.h"
#include "platform/editpack/PBNumEdit.h"
#include "support/ClerkRights.h"
#include "support/FlexiblePreview.h"
#include "support/OpenedList.h"
#include "support/PartnerRecords.h"
#include "support/ScriptedUi.h"

namespace {

// Called for every row of the endless query below on SQLite: its first call on the search's own
// connection (off the window's thread) tells the test that the query runs in the engine there.
std::atomic<bool> holdSeen{false};
std::binary_semaphore holdRuns{0};
// The condition of the query below that ends on the search's own connection only: on the
// window's thread it runs on until the engine stops it.
std::atomic<bool> gateOpenedOffWindow{false};

bool offWindowThread()
{
    return QThread::currentThread() != QCoreApplication::instance()->thread();
}

class DocumentSearchTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        // Before any connection opens, so each of them (the search's own too) has it.
        dormo::db::RegisterSqlFunction({QStringLiteral("HOLD_SIGNAL"), 1,
                                        [](const QVariantList&) -> QVariant {
                                            if (offWindowThread() && !holdSeen.exchange(true)) holdRuns.release();
                                            return 0;
                                        },
                                        false, QString()});
        dormo::db::RegisterSqlFunction({QStringLiteral("GATE_OFF_WINDOW"), 1,
                                        [](const QVariantList&) -> QVariant {
                                            if (!offWindowThread()) return 0;
                                            gateOpenedOffWindow = true;
                                            return 1;
                                        },
                                        false, QString()});
        RegisterDocumentSearch();
        RegisterOperationHistory();
        RegisterPrintDialog(); // as the program does: the first printout makes the dialog
        LedgerBrowserFixture::SetUp();
    }

    // An entry of the company.
    void Entry(int id, int company, const QDate& date, const QString& number)
    {
        EntryBuilder::Main(id, company, date).Set(QStringLiteral("NR_DOKUMENTU"), number).Write(Db());
    }
    // Every entry described anew, as the update of the ledger kind does.
    void Describe()
    {
        dormo::database::DeleteKindMetrics(Db(), 8, QDate(1900, 1, 1));
        Db().ExecProc(QStringLiteral("KP_MetrykaObiektow"), {8, QStringLiteral("19000101")});
    }
    // The metric row of an entry.
    int RowOf(int entry)
    {
        return Db()
            .Scalar(QStringLiteral("select ID from KP_HISTORIA_2 where IDTypu = 8 and IDOryginalu = :id"),
                    {{QStringLiteral("id"), entry}})
            .toInt();
    }

    TFSzukanieZaginionychB* OpenSearch()
    {
        RunCommand(QStringLiteral("mSzukanieDokumentow"));
        auto* search = OpenedList<TFSzukanieZaginionychB>(TFSzukanieZaginionychB::Kind);
        EXPECT_NE(search, nullptr) << "the menu opened no document search";
        return search;
    }

    // An invoice and a cash receipt described: the invoice's and the receipt's rows, and the
    // search once it is opened.
    struct SearchOfTwo
    {
        int invoice = 0;
        int receipt = 0;
        TFSzukanieZaginionychB* search = nullptr;
    };
    SearchOfTwo TwoEntriesDescribed()
    {
        Entry(9001, Current.Company, QDate(2024, 3, 5), QStringLiteral("FV 100/2024"));
        Entry(9002, Current.Company, QDate(2024, 3, 6), QStringLiteral("KP 7/2024"));
        Describe();
        return {RowOf(9001), RowOf(9002), nullptr};
    }
    // The two entries described and the search opened from the menu.
    SearchOfTwo SearchOfTwoEntries()
    {
        SearchOfTwo two = TwoEntriesDescribed();
        two.search = OpenSearch();
        return two;
    }

    // Types the conditions and lets the timer fire.
    static void Search(TFSzukanieZaginionychB& search, const QString& conditions)
    {
        search.mWarunki->setPlainText(conditions);
        EXPECT_TRUE(search.Timer->isActive());
        search.TimerTimer();
        EXPECT_FALSE(search.Timer->isActive());
        search.WaitForSearch();
    }

    // The search base read through a view that ends at once while TEST_HOLD is empty; a row 1
    // there holds every read until it is stopped (the engine waits: an endless query, or the
    // server's sleep), a row 2 makes every read fail; on SQLite a row 3 makes a read endless on
    // the window's own connection and brief on the search's.
    void HoldableSearchBase()
    {
        const bool sqlite = Db().dialect().engine() == dormo::db::Engine::SQLite;
        const QString hold = sqlite ? QStringLiteral("(with recursive r(n) as (select 1 union all select n + 1 from r) "
                                                     "select count(*) from r where HOLD_SIGNAL(n) < 0)")
                                    : QStringLiteral("(select count(*) from pg_sleep(3600))");
        const QString offWindow = sqlite ? QStringLiteral("(with recursive r(n) as (select 1 union all select n + 1 "
                                                          "from r where GATE_OFF_WINDOW(n) = 0) select -count(*) from r)")
                                         : QStringLiteral("0");
        Db().Exec(QStringLiteral("alter table KP_HISTORIA_2 rename to KP_HISTORIA_2_DANE"));
        Db().Exec(QStringLiteral("create table TEST_HOLD (N integer)"));
        Db().Exec(QStringLiteral("create view KP_HISTORIA_2 as select h.* from KP_HISTORIA_2_DANE h where not exists "
                                 "(select 1 from TEST_HOLD w where case w.N when 1 then ") +
                  hold + QStringLiteral(" when 2 then abs(w.N - 9223372036854775807 - 3) when 3 then ") + offWindow +
                  QStringLiteral(" + 1 else 0 end < 0)"));
    }
    // The two entries described, the search base made holdable and the search opened from the
    // menu.
    SearchOfTwo HoldableSearchOfTwoEntries()
    {
        SearchOfTwo held = TwoEntriesDescribed();
        HoldableSearchBase();
        held.search = OpenSearch();
        return held;
    }
    void Hold(int how)
    {
        Db().Exec(QStringLiteral("delete from TEST_HOLD"));
        if (how) Db().Exec(QStringLiteral("insert into TEST_HOLD (N) values (:n)"), {{QStringLiteral("n"), how}});
        holdSeen = false;
        gateOpenedOffWindow = false;
    }
    // Returns once the search's query runs in the engine, held there.
    void WaitUntilHeld()
    {
        if (Db().dialect().engine() == dormo::db::Engine::SQLite) {
            ASSERT_TRUE(holdRuns.try_acquire_for(std::chrono::minutes(1))) << "the search's query never ran";
            return;
        }
        // The server tells when a session sleeps.
        const QDeadlineTimer bound(std::chrono::minutes(1));
        while (Db().Scalar(QStringLiteral("select count(*) from pg_stat_activity where datname = current_database() "
                                          "and wait_event = 'PgSleep'"))
                   .toInt() == 0)
            ASSERT_FALSE(bound.hasExpired()) << "the search's query never ran";
    }

    // The Delete key pressed in the list.
    static void PressDelete(TFSzukanieZaginionychB& search)
    {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(search.DBGrid, &key);
    }

    static QList<int> Listed(TFSzukanieZaginionychB& search)
    {
        QList<int> ids;
        for (int row = 0; row < search.DBGrid->Model()->rowCount(); ++row)
            ids << search.DBGrid->Model()->Key(row).toInt();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(DocumentSearchTest, TheListFollowsTheConditionsOnlyWhenTheTimerFires)
{
    const auto [a, b, search] = SearchOfTwoEntries();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->windowTitle(), QStringLiteral("Wyszukiwanie dokumentów"));
    EXPECT_EQ(Listed(*search), (QList<int>{a, b}));

    search->mWarunki->setPlainText(QStringLiteral("#FV"));
    EXPECT_EQ(search->Timer->interval(), 750);
    EXPECT_EQ(Listed(*search), (QList<int>{a, b})) << "the list moved before the timer fired";
    search->TimerTimer();
    search->WaitForSearch();
    EXPECT_EQ(Listed(*search), QList<int>{a});
    EXPECT_EQ(search->Warunki(), QStringLiteral("( Numer like 'FV%' and  1=1) or  1=0 "));

    // A pasted quote is a part of the word and breaks nothing.
    Search(*search, QStringLiteral("O'Brien\""));
    EXPECT_TRUE(Listed(*search).isEmpty());
    Search(*search, QStringLiteral("#FV\n#KP"));
    EXPECT_EQ(Listed(*search), (QList<int>{a, b}));
    Search(*search, QString());
    EXPECT_TRUE(Listed(*search).isEmpty());
}

// A document described since the substring index took its last batch is found by every kind of
// word: one the index matches makes the search let the index take the batch first, and the
// others read the table's own columns, which leaves the batch waiting.
TEST_F(DocumentSearchTest, ADocumentDescribedSinceTheIndexsLastBatchIsFoundByEveryKindOfWord)
{
    const auto [a, b, search] = SearchOfTwoEntries();
    ASSERT_NE(search, nullptr);
    Entry(9003, Current.Company, QDate(2024, 3, 7), QStringLiteral("FV 300/2024"));
    dormo::database::WriteDocumentMetric(Db(), 8, 9003, TAktualnyUzytkownik::ID);
    const int c = RowOf(9003);
    ASSERT_GT(c, 0);
    // Only SQLite's index takes its changes in batches; the server's keeps itself current.
    const bool batched = Db().dialect().engine() == dormo::db::Engine::SQLite;
    const auto waiting = [&] { return Db().Scalar(QStringLiteral("select count(*) from IX_Metryka_ZMIANY")).toInt(); };
    if (batched) {
        EXPECT_EQ(waiting(), 1);
    }

    Search(*search, QStringLiteral("!storno"));
    EXPECT_EQ(Listed(*search), (QList<int>{a, b, c}));
    Search(*search, QStringLiteral("#FV"));
    EXPECT_EQ(Listed(*search), (QList<int>{a, c}));
    if (batched) {
        EXPECT_EQ(waiting(), 1) << "a search of the table's columns took the index's batch";
    }

    Search(*search, QStringLiteral("300/2024"));
    EXPECT_EQ(Listed(*search), QList<int>{c});
    if (batched) {
        EXPECT_EQ(waiting(), 0);
    }
    Search(*search, QStringLiteral("!storno 100/2024"));
    EXPECT_EQ(Listed(*search), QList<int>{a});
}

// A text searched again finds what it found the first time, whichever text came between, and is
// read by the locale in force when it is searched: a point is the decimal separator of an amount
// in English, and in Polish only a part of a word.
TEST_F(DocumentSearchTest, ATextSearchedAgainIsReadAsNewUnderTheLocaleInForce)
{
    const auto [a, b, search] = SearchOfTwoEntries();
    ASSERT_NE(search, nullptr);
    const struct
    {
        QString text;
        QList<int> rows;
    } searches[] = {{QStringLiteral("#FV"), {a}}, {QStringLiteral("#KP"), {b}}, {QStringLiteral("#FV"), {a}},
                    {QStringLiteral("#FV\n#KP"), {a, b}}, {QStringLiteral("#KP"), {b}}, {QStringLiteral("#FV"), {a}}};
    for (const auto& typed : searches) {
        Search(*search, typed.text);
        EXPECT_EQ(Listed(*search), typed.rows) << typed.text.toStdString();
    }

    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Search(*search, QStringLiteral("N1.5"));
    const QString english = search->Warunki();
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    Search(*search, QStringLiteral("N1.5"));
    const QString polish = search->Warunki();
    QLocale::setDefault(before);
    EXPECT_TRUE(english.contains(QStringLiteral("KwotaN"))) << english.toStdString();
    EXPECT_FALSE(polish.contains(QStringLiteral("KwotaN"))) << polish.toStdString();
}

// The query of new conditions runs on a connection of its own while the window goes on: "Przerwij"
// stops it in the engine with no message and leaves the list, its rows and its conditions as they
// were; the next search works; a query still running when the next conditions come is stopped
// for them.
TEST_F(DocumentSearchTest, ARunningSearchIsStoppedByPrzerwijOrByTheNextConditions)
{
    const auto [a, b, search] = HoldableSearchOfTwoEntries();
    ASSERT_NE(search, nullptr);
    Search(*search, QStringLiteral("#FV"));
    ASSERT_EQ(Listed(*search), QList<int>{a});
    EXPECT_FALSE(search->btPrzerwij->isVisibleTo(search));
    const qsizetype logged = THandleException::ReadEventLog().size();

    Hold(1);
    search->mWarunki->setPlainText(QStringLiteral("#KP"));
    search->TimerTimer();
    WaitUntilHeld();
    EXPECT_TRUE(search->Searching());
    EXPECT_TRUE(search->btPrzerwij->isVisibleTo(search));
    EXPECT_EQ(Listed(*search), QList<int>{a}) << "the list changed before its rows came";
    search->btPrzerwij->click();
    search->WaitForSearch();
    EXPECT_FALSE(search->Searching());
    EXPECT_FALSE(search->btPrzerwij->isVisibleTo(search));
    EXPECT_EQ(Listed(*search), QList<int>{a});
    for (const TEventLogEntry& entry : THandleException::ReadEventLog().mid(logged))
        EXPECT_FALSE(entry.text.contains(dormo::db::SessionInterrupt::Text())) << "a stop was logged as a failure";
    Hold(0);
    search->RefreshGrid();
    EXPECT_EQ(Listed(*search), QList<int>{a}) << "the list reads under other conditions than it shows";
    Search(*search, QStringLiteral("#KP"));
    EXPECT_EQ(Listed(*search), QList<int>{b}) << "no search after a stopped one";

    // Overtaken: the held query is stopped, the rows of the next conditions are shown.
    Hold(1);
    search->mWarunki->setPlainText(QStringLiteral("#FV"));
    search->TimerTimer();
    WaitUntilHeld();
    Hold(0);
    search->mWarunki->setPlainText(QStringLiteral("#FV\n#KP"));
    search->TimerTimer();
    search->WaitForSearch();
    EXPECT_EQ(Listed(*search), (QList<int>{a, b}));
    EXPECT_FALSE(search->btPrzerwij->isVisibleTo(search));
}

// A query that the window's own connection does not end at once goes on, from the start, on the
// search's connection, and its rows are shown; the window's connection runs its statements to
// their end again afterwards, a quick search after it is shown at once, and the search's
// connection sees rows saved since its last read.
TEST_F(DocumentSearchTest, ASearchTooLongForTheWindowEndsOnItsOwnConnection)
{
    const auto [a, b, search] = HoldableSearchOfTwoEntries();
    ASSERT_NE(search, nullptr);
    Search(*search, QStringLiteral("#KP"));
    ASSERT_EQ(Listed(*search), QList<int>{b});
    const qsizetype logged = THandleException::ReadEventLog().size();

    Hold(3);
    Search(*search, QStringLiteral("#FV"));
    EXPECT_EQ(Listed(*search), QList<int>{a});
    EXPECT_FALSE(search->Searching());
    EXPECT_FALSE(search->btPrzerwij->isVisibleTo(search));
    EXPECT_EQ(THandleException::ReadEventLog().size(), logged) << "the move to the search's connection was logged";
    if (Db().dialect().engine() == dormo::db::Engine::SQLite) {
        EXPECT_TRUE(gateOpenedOffWindow.load()) << "the rows were not read on the search's own connection";
    }

    // No deadline stays behind on the window's connection: a statement longer than the try runs on.
    Hold(0);
    EXPECT_EQ(search->BrowseDataSet->Connection()
                  ->Scalar(QStringLiteral("with recursive r(n) as (select 1 union all select n + 1 from r where n < "
                                          "300000) select count(*) from r"))
                  .toInt(),
              300000);
    Search(*search, QStringLiteral("#KP"));
    EXPECT_EQ(Listed(*search), QList<int>{b});

    // The search's connection, kept from the read before, sees what was saved since.
    Db().Exec(QStringLiteral("update KP_HISTORIA_2_DANE set Numer = 'KP 100/2024' where ID = :id"),
              {{QStringLiteral("id"), a}});
    Hold(3);
    Search(*search, QStringLiteral("#KP"));
    EXPECT_EQ(Listed(*search), (QList<int>{a, b}));
    if (Db().dialect().engine() == dormo::db::Engine::SQLite) {
        EXPECT_TRUE(gateOpenedOffWindow.load()) << "the rows were not read on the search's own connection";
    }
}

// A query that fails shows no box: its cause goes to the event log and the list keeps its rows.
TEST_F(DocumentSearchTest, AFailingSearchLogsItsCauseAndKeepsTheList)
{
    const auto [a, b, search] = HoldableSearchOfTwoEntries();
    ASSERT_NE(search, nullptr);
    Search(*search, QStringLiteral("#FV"));
    ASSERT_EQ(Listed(*search), QList<int>{a});
    const qsizetype logged = THandleException::ReadEventLog().size();
    Hold(2);
    Search(*search, QStringLiteral("#KP"));
    EXPECT_EQ(Listed(*search), QList<int>{a});
    EXPECT_FALSE(search->btPrzerwij->isVisibleTo(search));
    const QList<TEventLogEntry> log = THandleException::ReadEventLog().mid(logged);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].text.contains(QRegularExpression(QStringLiteral("overflow|out of range")))) << log[0].text.toStdString();
    EXPECT_FALSE(log[0].text.contains(dormo::db::SessionInterrupt::Text()));
}

TEST_F(DocumentSearchTest, PokazDokumentMovesToTheMonthOrCompanyTheUserAgreesTo)
{
    Month(2025, 5);
    Entry(9001, Current.Company, QDate(2025, 5, 10), QStringLiteral("FV 5/2025"));
    Entry(9002, Current.Company, QDate(2025, 3, 10), QStringLiteral("FV 3/2025"));
    const TestCompany other = MakeCompany(QStringLiteral("Druga"));
    Entry(9003, other.Company, QDate(2025, 3, 12), QStringLiteral("FV 1/2025"));
    Describe();
    const int may = RowOf(9001);
    const int march = RowOf(9002);
    const int elsewhere = RowOf(9003);
    TFSzukanieZaginionychB* search = OpenSearch();
    ASSERT_NE(search, nullptr);
    const auto show = [&](int row) {
        ASSERT_TRUE(search->DBGrid->LocateKey(row));
        search->mPokazZaginiony->trigger();
    };
    const auto ledgerShows = [&](int entry) {
        auto* ledger = OpenedList<TFZapisKPVatB>(TFZapisKPVatB::Kind);
        ASSERT_NE(ledger, nullptr) << "no list of entries opened";
        EXPECT_TRUE(ledger->DBGrid->LocateKey(entry));
        delete ledger;
    };

    // The open company's month: nothing asked.
    const qsizetype before = Ui->Requests().size();
    show(may);
    EXPECT_EQ(Ui->Requests().size(), before) << "something was asked";
    ledgerShows(9001);

    // Another month of the open company.
    Ui->QueueAnswer(QStringLiteral("Uwaga, aktualna data w firmie zostanie zmieniona na marzec 2025.\nCzy kontynuować?"), IDYES);
    show(march);
    EXPECT_EQ(MiesiacAktualny.Rok, 2025);
    EXPECT_EQ(MiesiacAktualny.Miesiac, 3);
    ledgerShows(9002);

    // Another company: "Nie" changes nothing, "Tak" moves its month and switches.
    Ui->QueueAnswer(QStringLiteral("Nastąpi przeniesienie do firmy Druga.\nCzy kontynuować?"), IDNO);
    show(elsewhere);
    EXPECT_EQ(TAktualnaFirma::ID, Current.Company);
    Ui->QueueAnswer(QStringLiteral("Nastąpi przeniesienie do firmy Druga.\nCzy kontynuować?"), IDYES);
    // Entering the company in a year without its opening stock-taking reminds of it.
    Ui->QueueAnswer(QStringLiteral("Nie znaleziono remanentu początkowego na dzień 1 stycznia 2025."), IDNO);
    show(elsewhere);
    EXPECT_EQ(TAktualnaFirma::ID, other.Company);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select KP_MIESIAC_AKTUALNY from FIRMA where ID_FIRMY = :f"),
                          {{QStringLiteral("f"), other.Company}})
                  .toString()
                  .left(10),
              QStringLiteral("2025-03-01"));
    EXPECT_EQ(MiesiacAktualny.Miesiac, 3);
    ledgerShows(9003);
}

// A partner's declaration: "Pokaż dokument" asks to move to the partner, moves the partner's month
// to the declaration's, switches to the partner and opens the declarations on it. An item of the
// partner's deduction register then opens in its register, listed alone.
TEST_F(DocumentSearchTest, PokazDokumentOfAPartnersDocumentsSwitchesToThePartner)
{
    RegisterDeclarations();
    RegisterDeductionRegisters();
    GivePartnerRow(7001, QStringLiteral("Szukany"));
    AddRegisterItem(Db(), 8201, 2001010036, 7001, QDate(2024, 3, 20), 150);
    AddRegisterItem(Db(), 8202, 2001010036, 7001, QDate(2024, 3, 21), 250);
    Db().ExecProc(QStringLiteral("KP_MetrykaObiektow"), {28, QStringLiteral("19000101")});
    Db().Exec(QStringLiteral("insert into KP_WZORZEC_DEKLARACJI (ID, TYP, NAZWA_TYPU, Nazwa, NazwaWzorca, CzyEDeklaracja, "
                             "UdzialowiecProgramFirma) values (3005, 5, 'PIT-5', 'PIT-5', 'PIT5_T', 0, -1)"));
    Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, MIESIAC_ROK, "
                             "WLASCIWA, Data, Wzorzec, Nazwa, Podatnik, STATUS_KOD) values (8101, 3005, 7001, -1, "
                             "'2024-03-01', 1, '2024-03-01', 'X', 'PIT partnera', 'P', 0)"));
    Db().ExecProc(QStringLiteral("KP_MetrykaObiektow"), {30, QStringLiteral("19000101")});
    const int row = Db().Scalar(QStringLiteral("select ID from KP_HISTORIA_2 where IDTypu = 30 and IDOryginalu = 8101")).toInt();
    const QString owner =
        Db().Scalar(QStringLiteral("select NazwaWlasciciela from KP_HISTORIA_2 where ID = :id"), {{QStringLiteral("id"), row}})
            .toString();
    ASSERT_FALSE(owner.isEmpty());
    TFSzukanieZaginionychB* search = OpenSearch();
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(search->DBGrid->LocateKey(row));

    Ui->QueueAnswer(QStringLiteral("Nastąpi przeniesienie do udziałowca ") + owner + QStringLiteral(".\nCzy kontynuować?"),
                    IDNO);
    search->mPokazZaginiony->trigger();
    EXPECT_NE(TAktualnyUdzialowiec::ID, 7001);
    EXPECT_EQ(OpenedList<TFDeklaracjaB>(DeclarationKinds::Deklaracja), nullptr);

    Ui->QueueAnswer(QStringLiteral("Nastąpi przeniesienie do udziałowca ") + owner + QStringLiteral(".\nCzy kontynuować?"),
                    IDYES);
    search->mPokazZaginiony->trigger();
    EXPECT_EQ(Ctx->GetState(), TContext::Partner);
    EXPECT_EQ(TAktualnyUdzialowiec::ID, 7001);
    EXPECT_EQ(MiesiacAktualny.Rok, 2024);
    EXPECT_EQ(MiesiacAktualny.Miesiac, 3);
    auto* declarations = OpenedList<TFDeklaracjaB>(DeclarationKinds::Deklaracja);
    ASSERT_NE(declarations, nullptr) << "no list of declarations opened";
    EXPECT_TRUE(declarations->DBGrid->LocateKey(8101));

    const int item = Db().Scalar(QStringLiteral("select ID from KP_HISTORIA_2 where IDTypu = 28 and IDOryginalu = 8201")).toInt();
    search->mWarunki->clear();
    Search(*search, QStringLiteral("(PE)"));
    ASSERT_TRUE(search->DBGrid->LocateKey(item));
    const qsizetype asked = Ui->Requests().size();
    search->mPokazZaginiony->trigger();
    EXPECT_EQ(Ui->Requests().size(), asked) << "something was asked in the partner's month";
    auto* items = OpenedList<TFEwidencjaB>(TFEwidencjaB::Kind);
    ASSERT_NE(items, nullptr) << "no register opened";
    ASSERT_EQ(items->DBGrid->Model()->rowCount(), 1);
    EXPECT_EQ(items->DBGrid->Model()->Key(0).toInt(), 8201);
}

// The properties panel beside the list shows the object of the current row: a fixed asset's card.
TEST_F(DocumentSearchTest, ThePanelShowsTheFixedAssetOfTheCurrentRow)
{
    Db().Exec(QStringLiteral("insert into kp_st_miejsce (id, id_firmy, nazwa_miejsca) values (1, :f, 'Hala')"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, NR_INWENTARZOWY, RODZAJ, STATUS, "
                             "DATA_PRZYJECIA, DATA_NABYCIA, ID_MIEJSCA, SPOSOB_AMORTYZACJI, WARTOSC_PRZYJECIA) values "
                             "(900, :f, 'Tokarka', 'INW/9', 1, 1, '2024-02-01', '2024-02-01', 1, 1, 12000)"),
              {{QStringLiteral("f"), Current.Company}});
    Db().ExecProc(QStringLiteral("KP_MetrykaObiektow"), {31, QStringLiteral("19000101")});
    TFSzukanieZaginionychB* search = OpenSearch();
    ASSERT_NE(search, nullptr);
    Search(*search, QStringLiteral("(ST)"));
    ASSERT_EQ(search->DBGrid->Model()->rowCount(), 1);
    ASSERT_EQ(search->DBGrid->CurrentRow(), 0);
    search->FrWlasciwosciObiektu->TimerTimer();
    QStringList shown;
    for (const QTreeWidgetItem* row : search->FrWlasciwosciObiektu->Rows)
        shown << QString(row->text(0) + u'=' + row->text(1)).replace(QChar(0xA0), u' ');
    EXPECT_TRUE(shown.contains(QStringLiteral("Środek trwały="))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Nazwa środka=Tokarka"))) << shown.join(u'|').toStdString();
}

TEST_F(DocumentSearchTest, ADeletedDocumentSaysSoTwice)
{
    Month(2025, 3);
    Entry(9001, Current.Company, QDate(2025, 3, 10), QStringLiteral("FV 3/2025"));
    Describe();
    const int row = RowOf(9001);
    Db().Exec(QStringLiteral("delete from KP_ZAPIS where ID = 9001"));
    TFSzukanieZaginionychB* search = OpenSearch();
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(search->DBGrid->LocateKey(row));
    Ui->ExpectMessage(QStringLiteral("Ten dokument został już usunięty"));
    Ui->ExpectMessage(QStringLiteral("Ten zapis został usunięty z bazy"));
    search->mPokazZaginiony->trigger();
    const QList<ScriptedUi::Shown> shown = Ui->Requests().mid(Ui->Requests().size() - 2);
    for (const ScriptedUi::Shown& box : shown)
        EXPECT_EQ(box.caption, QStringLiteral("Informacja"));
    EXPECT_EQ(OpenedList<TFZapisKPVatB>(TFZapisKPVatB::Kind), nullptr);
}

TEST_F(DocumentSearchTest, PrintDeleteAndUpdateAreRefusedWithoutTheirRights)
{
    Entry(9001, Current.Company, QDate(2024, 3, 5), QStringLiteral("FV 100/2024"));
    Describe();
    TFSzukanieZaginionychB* search = OpenSearch();
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(search->DBGrid->LocateKey(RowOf(9001)));
    const struct
    {
        const char* right;
        QPushButton* button;
        const char* text;
    } cases[] = {
        {"KP.Admin.HistZapis.DrZestOper", search->BDrukuj, "Druk zestawienia operacji"},
        {"KP.Admin.Wyszuk.Aktualizacja.AktBazyWysz", search->btOperacje, "Aktualizacja bazy wyszukiwania"},
        {"KP.Admin.HistZapis.Usu", nullptr, "Usuwanie"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.right);
        ClerkWithout clerk(Db(), {QString::fromLatin1(c.right)});
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji:"));
        if (c.button)
            c.button->click();
        else
            PressDelete(*search);
        EXPECT_TRUE(Ui->Requests().last().text.contains(QString::fromUtf8(c.text)))
            << Ui->Requests().last().text.toStdString();
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_HISTORIA_2 where IDOryginalu = 9001")).toInt(), 1);
}

TEST_F(DocumentSearchTest, PrintListsTheFoundRowsAndDeleteRemovesTheCurrentOne)
{
    Entry(9001, Current.Company, QDate(2024, 3, 5), QStringLiteral("FV 100/2024"));
    Entry(9002, Current.Company, QDate(2024, 3, 6), QStringLiteral("KP 7/2024"));
    Entry(9003, Current.Company, QDate(2024, 3, 7), QStringLiteral("FV 200/2024"));
    Describe();
    TFSzukanieZaginionychB* search = OpenSearch();
    ASSERT_NE(search, nullptr);
    Search(*search, QStringLiteral("#FV"));
    ASSERT_EQ(Listed(*search), (QList<int>{RowOf(9001), RowOf(9003)}));

    // The printout: today's date first, then the found rows in the list's columns.
    const ReportRecord record = search->ReportParameters();
    EXPECT_EQ(record.value(0).value<TDateTime>().Date(), QDate::currentDate());
    const QString shown = FlexiblePreviewOf(*Ui, [search] { search->BDrukuj->click(); });
    for (const char* expected : {"Wyszukiwanie dokumentów", "Rodzaj obiektu", "Numer", "FV 100/2024", "FV 200/2024"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(expected))) << expected << "\n" << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("KP 7/2024"))) << shown.toStdString();

    // The Delete key of the list deletes the current metric row after the question; "Nie" keeps it.
    ASSERT_TRUE(search->DBGrid->LocateKey(RowOf(9003)));
    const int deleted = RowOf(9003);
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDNO);
    PressDelete(*search);
    EXPECT_EQ(Listed(*search), (QList<int>{RowOf(9001), deleted}));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
    PressDelete(*search);
    EXPECT_EQ(Listed(*search), QList<int>{RowOf(9001)});
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_HISTORIA_2 where ID = :id"),
                          {{QStringLiteral("id"), deleted}})
                  .toInt(),
              0);
    // The document itself stays.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ZAPIS where ID = 9003")).toInt(), 1);
}

TEST_F(DocumentSearchTest, TheAssistantComposesTheLineThatReplacesTheCaretsLine)
{
    TFSzukanieZaginionychB* search = OpenSearch();
    ASSERT_NE(search, nullptr);
    const auto choose = [](TFAsystenWyszukiwania& form, const QString& item) {
        const int at = form.lcRodzajeZapisow->findText(item, Qt::MatchStartsWith);
        ASSERT_GE(at, 0);
        form.lcRodzajeZapisow->setCurrentIndex(at);
        Q_EMIT form.lcRodzajeZapisow->activated(at);
    };
    const struct
    {
        const char* name;
        std::function<void(TFAsystenWyszukiwania&)> fill;
        const char* line;
    } cases[] = {
        {"number of an internal document",
         [&](TFAsystenWyszukiwania& f) {
             choose(f, QStringLiteral("Dowód wewnętrzny (DW)"));
             f.edNrDokumentu->setText(QStringLiteral("12"));
         },
         "(DW) #12 "},
        {"nothing changed", [](TFAsystenWyszukiwania&) {}, ""},
        {"an amount then a declaration",
         [&](TFAsystenWyszukiwania& f) {
             f.neNetto->setText(QStringLiteral("100"));
             EXPECT_EQ(f.edParametry->text(), QStringLiteral("(XR) N100,00 "));
             choose(f, QStringLiteral("Deklaracja podatkowa (DE)"));
         },
         "(DE) "},
        {"a phrase of two words",
         [](TFAsystenWyszukiwania& f) { f.mInneCechy->setPlainText(QStringLiteral("faktura korygująca\nstorno")); },
         "(XR) \"faktura korygująca\" storno"},
        {"a contract", [&](TFAsystenWyszukiwania& f) { choose(f, QStringLiteral("Umowa zlecenie (UZ)")); }, "(UM) "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        search->mWarunki->setPlainText(QStringLiteral("pierwsza\nzastąpiona"));
        QTextCursor cursor = search->mWarunki->textCursor();
        cursor.movePosition(QTextCursor::End);
        search->mWarunki->setTextCursor(cursor);
        Ui->QueueForm<TFAsystenWyszukiwania>([&](TFAsystenWyszukiwania& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Asystent wyszukiwania"));
            c.fill(form);
            form.BOK->click();
            EXPECT_FALSE(form.isVisible()) << "OK left the assistant open: "
                                           << Ui->Requests().last().text.toStdString();
        });
        search->BInsert->click();
        EXPECT_EQ(search->mWarunki->toPlainText(), QStringLiteral("pierwsza\n") + QString::fromUtf8(c.line));
    }
    // The symbol menu puts the symbol before the caret's line.
    search->mWarunki->setPlainText(QStringLiteral("N100"));
    search->pmSkrotySymboli->actions().at(7)->trigger();
    EXPECT_EQ(search->mWarunki->toPlainText(), QStringLiteral("(XR) N100"));
}

} // namespace
