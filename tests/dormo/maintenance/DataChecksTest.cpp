// The data checks and repairs as a user meets them: "Kontrola i naprawa danych" from the menu,
// its tree and list, selections, check and repair runs over a company's records; and the two
// pure pieces under the runs: the plan of calls and the literals of its arguments.
#include <functional>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/maintenance/FunkcjeKontrolne.h"
#include "dormo/maintenance/KontrolaINaprawa.h"
#include "dormo/maintenance/KontrolaRun.h"
#include "dormo/maintenance/SqlTypes.h"
#include "dormo/maintenance/WykonajKontroleINaprawe.h"
#include "platform/base/HandleException.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"
#include "support/ClerkRights.h"
#include "support/EntryBuilder.h"
#include "support/ScriptedUi.h"
#include "support/SignedInCompany.h"

namespace {

const QString kNumbering = QStringLiteral("VELMO_KONTROLA_NUMERACJI_KSIEGI");
const QString kOrphans = QStringLiteral("VELMO_KONTROLA_POZYCJI_VAT_BEZ_ZAPISU");
const QString kRemaining = QStringLiteral("VELMO_KONTROLA_POZOSTALO_DO_ROZLICZENIA");
const QString kAssignment = QStringLiteral("VELMO_KONTROLA_PRZYPISANIA_DO_REJESTROW_VAT");

// The grid's row of a procedure, -1 when it is not listed.
int rowOf(const TFKontrolaINaprawa& window, const QString& procedure)
{
    for (int row = 0; row < window.DBGrid->rowCount(); ++row)
        if (window.DBGrid->item(row, TFKontrolaINaprawa::ColNazwaProcedury)->text() == procedure)
            return row;
    return -1;
}

int statusOf(const TFKontrolaINaprawa& window, const QString& procedure)
{
    const int row = rowOf(window, procedure);
    return row < 0 ? -1 : window.DBGrid->item(row, TFKontrolaINaprawa::ColStatus)->data(Qt::UserRole + 3).toInt();
}

QStringList listed(const TFKontrolaINaprawa& window)
{
    QStringList names;
    for (int row = 0; row < window.DBGrid->rowCount(); ++row)
        names << window.DBGrid->item(row, TFKontrolaINaprawa::ColNazwaProcedury)->text();
    return names;
}

QStringList treeLabels(const TFKontrolaINaprawa& window)
{
    QStringList labels;
    std::function<void(QTreeWidgetItem*, const QString&)> walk = [&](QTreeWidgetItem* node, const QString& indent) {
        labels << indent + node->text(0);
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), indent + QStringLiteral("  "));
    };
    for (int i = 0; i < window.TreeView->topLevelItemCount(); ++i)
        walk(window.TreeView->topLevelItem(i), QString());
    return labels;
}

void clickSelection(TFKontrolaINaprawa& window, const QString& procedure)
{
    const int row = rowOf(window, procedure);
    ASSERT_GE(row, 0) << procedure.toStdString();
    window.DBGridCellClicked(row, TFKontrolaINaprawa::ColZaznaczone);
}

class DataChecksTest : public SignedInCompany
{
protected:
    DataChecksTest() { FirstCompanyName = QStringLiteral("Kontrolowana"); }

    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterCheckWindow();
    }
    void TearDown() override
    {
        RegisterDataChecks(); // a test may have put a function of its own in a seed name's place
        SignedInCompany::TearDown();
    }

    // Opens the window by the tools menu's command and hands it to the step.
    void WithWindow(const std::function<void(TFKontrolaINaprawa&)>& step)
    {
        bool ran = false;
        Ui->QueueForm<TFKontrolaINaprawa>([&](TFKontrolaINaprawa& window) {
            ran = true;
            step(window);
            window.CloseButton->click();
        });
        RunCommand(QStringLiteral("mNaprawaIKontrolaDanych"));
        EXPECT_TRUE(ran);
    }

    // The company's book in March 2025 with the given numbers, one entry a day.
    void LedgerNumbers(const QList<int>& numbers)
    {
        Month(2025, 3);
        int day = 1;
        for (int number : numbers) {
            EntryBuilder::Main(900 + day, Current.Company, QDate(2025, 3, day)).LedgerNumber(number).Write(Db());
            ++day;
        }
    }

    QList<int> Numbers()
    {
        QList<int> numbers;
        const auto rows = Db().Query(QStringLiteral("select NR_ZAPISU_KSIEGI from KP_ZAPIS where ID_FIRMY = :f and "
                                                    "IDDokumentuNadrzednego = 0 order by NR_ZAPISU_KSIEGI"),
                                     {{QStringLiteral("f"), Current.Company}});
        for (; rows && !rows->AtEnd(); rows->Next())
            numbers << rows->Value(0).toInt();
        return numbers;
    }
};

TEST_F(DataChecksTest, FreshDatabaseShowsTheTreeAndEveryFunctionAndSelectionsFollowClicks)
{
    // An empty category of the context, shown only while "puste kategorie" is on.
    Db().Exec(QStringLiteral("insert into VELMO_KATEGORIA_KONTROLI (ID_KATEGORII, ID_KATEGORII_RODZIC, ID_KONTEKSTU, "
                             "PRGKOD, POZIOM, NAZWA, KOLEJNOSC, KOD_TREE) values (50, 1, 1, 3, 1, 'Pusta', '[ 9 ]', "
                             "'001009')"));
    WithWindow([&](TFKontrolaINaprawa& window) {
        EXPECT_EQ(treeLabels(window), (QStringList{QStringLiteral("0 Kontrola i naprawa danych (0/4)"),
                                                   QStringLiteral("  1 Księga przychodów i rozchodów (0/1)"),
                                                   QStringLiteral("  2 Rejestry VAT (0/2)"),
                                                   QStringLiteral("  3 Rozrachunki (0/1)"),
                                                   QStringLiteral("  9 Pusta (0/0)")}));
        EXPECT_TRUE(window.TreeView->topLevelItem(0)->isExpanded());
        EXPECT_EQ(window.CurrentCategory(), window.RootCategory());
        EXPECT_EQ(listed(window), (QStringList{kRemaining, kNumbering, kOrphans, kAssignment}));
        EXPECT_FALSE(window.FunctionDescriptionLabel->text().isEmpty());

        // Status filters before any run: every status is 0.
        window.FiltrBladyAction->setChecked(false);
        window.FiltrNieznaneAction->setChecked(false);
        EXPECT_TRUE(listed(window).isEmpty()) << "only \"Ok\"";
        window.FiltrBladyAction->setChecked(true);
        window.FiltrNieznaneAction->setChecked(true);
        EXPECT_EQ(listed(window).size(), 4);

        // Selecting in the root's list counts in the function's own category.
        clickSelection(window, kOrphans);
        QTreeWidgetItem* vat = window.CategoryNode(3);
        ASSERT_NE(vat, nullptr);
        EXPECT_EQ(vat->text(0), QStringLiteral("2 Rejestry VAT (1/2)"));
        EXPECT_EQ(Db().Scalar(QStringLiteral("select ID_ZAZ from VELMO_KONTROLA_ZAZNACZONE where UZYCIE = 4 and PRGKOD = 3 "
                                             "and ID_UZYTKOWNIKA = :u"),
                              {{QStringLiteral("u"), TAktualnyUzytkownik::ID}})
                      .toInt(),
                  4);
        window.FiltrZaznaczoneAction->setChecked(true);
        EXPECT_EQ(listed(window), QStringList{kOrphans});
        clickSelection(window, kOrphans);
        EXPECT_EQ(vat->text(0), QStringLiteral("2 Rejestry VAT (0/2)"));
        EXPECT_TRUE(listed(window).isEmpty());
        window.FiltrZaznaczoneAction->setChecked(false);

        // A sub-category lists its own functions only.
        window.TreeView->setCurrentItem(vat);
        EXPECT_EQ(listed(window), (QStringList{kOrphans, kAssignment}));

        // The list's selection buttons act on the functions listed.
        window.ZaznaczWszystkieButton->click();
        EXPECT_EQ(vat->text(0), QStringLiteral("2 Rejestry VAT (2/2)"));
        window.OdwrocZaznaczenieButton->click();
        EXPECT_EQ(vat->text(0), QStringLiteral("2 Rejestry VAT (0/2)"));

        window.PusteKategorieCheckBox->setChecked(false);
        EXPECT_EQ(window.CategoryNode(50), nullptr);
        EXPECT_EQ(treeLabels(window).size(), 4);
        window.NumerowanieCheckBox->setChecked(false);
        EXPECT_EQ(window.TreeView->topLevelItem(0)->text(0), QStringLiteral("Kontrola i naprawa danych (0/4)"));
    });
}

TEST_F(DataChecksTest, WithoutTheProgramsContextTheWindowDoesNotOpen)
{
    Db().Exec(QStringLiteral("update VELMO_KONTEKST_KONTROLI set NAZWA = 'Inny program'"));
    Ui->ExpectMessage(QStringLiteral("Nie odnaleziono kontekstu kontroli!"));
    RunCommand(QStringLiteral("mNaprawaIKontrolaDanych"));
}

TEST_F(DataChecksTest, CheckFindsNumberingGapsAndRepairRenumbersTheBook)
{
    LedgerNumbers({1, 2, 4, 4});
    WithWindow([&](TFKontrolaINaprawa& window) {
        // Only the selected function runs.
        clickSelection(window, kNumbering);
        window.KontrolaButton->click();
        EXPECT_GT(window.JournalId(), 0);
        EXPECT_EQ(statusOf(window, kNumbering), 1);
        EXPECT_EQ(statusOf(window, kRemaining), 0);
        window.FiltrOkAction->setChecked(false);
        window.FiltrNieznaneAction->setChecked(false);
        EXPECT_EQ(listed(window), QStringList{kNumbering}) << "\"Pokazuj błędy\" keeps it";
        window.FiltrOkAction->setChecked(true);
        window.FiltrNieznaneAction->setChecked(true);
        EXPECT_EQ(Numbers(), (QList<int>{1, 2, 4, 4})) << "a check changes nothing";

        Ui->QueueAnswer(QStringLiteral("Liczba funkcji, które zostaną wykonane w trybie naprawy: 1."), IDNO);
        window.NaprawaButton->click();
        EXPECT_EQ(Numbers(), (QList<int>{1, 2, 4, 4})) << "\"Nie\" repairs nothing";

        Ui->QueueAnswer(QStringLiteral("Liczba funkcji, które zostaną wykonane w trybie naprawy: 1."), IDYES);
        window.NaprawaButton->click();
        EXPECT_EQ(Numbers(), (QList<int>{1, 2, 3, 4}));
        EXPECT_EQ(statusOf(window, kNumbering), 2);
        EXPECT_EQ(Db().Scalar(QStringLiteral("select RODZAJ from VELMO_DZIENNIK_KONTROLI where ID_DZIENNIKA = :j"),
                              {{QStringLiteral("j"), window.JournalId()}})
                      .toString(),
                  QStringLiteral("N"));

        window.KontrolaButton->click();
        EXPECT_EQ(statusOf(window, kNumbering), 2);
        window.ResetButton->click();
        EXPECT_EQ(statusOf(window, kNumbering), 0);
    });
}

TEST_F(DataChecksTest, RepairNeedsTheEditRightWhileACheckDoesNot)
{
    LedgerNumbers({1, 3});
    ClerkWithout clerk(Db(), {QStringLiteral("KP.Narz.KontrNapr.Edy")});
    WithWindow([&](TFKontrolaINaprawa& window) {
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji"));
        window.NaprawaButton->click();
        EXPECT_EQ(window.JournalId(), 0);
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from VELMO_DZIENNIK_KONTROLI")).toInt(), 0);
        EXPECT_EQ(Numbers(), (QList<int>{1, 3}));
        window.KontrolaButton->click();
        EXPECT_EQ(statusOf(window, kNumbering), 1);
        EXPECT_EQ(Db().Scalar(QStringLiteral("select ID_UZYTKOWNIKA from VELMO_DZIENNIK_KONTROLI")).toInt(),
                  ClerkWithout::Clerk);
    });
}

// Each seed function against a company with the fault it looks for: a check finds it, a repair
// mends what it may and leaves the check-only ones at "errors found".
TEST_F(DataChecksTest, SeedFunctionsFindTheirFaultsAndRepairsMendTheRepairable)
{
    LedgerNumbers({1, 3});
    const int main = 901;
    // The first entry's remaining amount disagrees with its (absent) settlement rows.
    Db().Exec(QStringLiteral("update KP_ZAPIS set Pozostalo = 100, Pozostalo_WAL = 100"));
    Db().Exec(QStringLiteral("update KP_ZAPIS set Pozostalo = 40, Pozostalo_WAL = 40 where ID = :id"),
              {{QStringLiteral("id"), main}});
    // A VAT position whose main entry is gone, and a purchase of VAT type 1 in no register.
    EntryBuilder::Child(950, 777777, Current.Company, QDate(2025, 3, 2)).Write(Db());
    Db().Exec(QStringLiteral("update KP_ZAPIS set typ_vat = 1, ID_REJESTRU_VAT = 0 where ID = 902"));
    const struct
    {
        const QString& procedure;
        int afterCheck;
        int afterRepair;
    } cases[] = {{kNumbering, 1, 2}, {kRemaining, 1, 2}, {kOrphans, 1, 1}, {kAssignment, 1, 1}};
    WithWindow([&](TFKontrolaINaprawa& window) {
        window.KontrolaButton->click();
        for (const auto& c : cases)
            EXPECT_EQ(statusOf(window, c.procedure), c.afterCheck) << c.procedure.toStdString();
        Ui->QueueAnswer(QStringLiteral("w trybie naprawy: 4."), IDYES);
        window.NaprawaButton->click();
        for (const auto& c : cases)
            EXPECT_EQ(statusOf(window, c.procedure), c.afterRepair) << c.procedure.toStdString();
    });
    EXPECT_EQ(Db().Scalar(QStringLiteral("select Pozostalo from KP_ZAPIS where ID = :id"), {{QStringLiteral("id"), main}})
                  .toDouble(),
              100.0);
    EXPECT_EQ(Numbers(), (QList<int>{1, 2}));
}

TEST_F(DataChecksTest, FailingFunctionIsRolledBackAndItsErrorShownAfterTheRun)
{
    LedgerNumbers({1, 2});
    RegisterCheckFunction({kOrphans,
                           {{QStringLiteral("@IdDziennika"), SqlTypeId::Int},
                            {QStringLiteral("@ID_FUNKCJI"), SqlTypeId::Int},
                            {QStringLiteral("@id_firmy"), SqlTypeId::Int}},
                           [](TCheckCall& call) -> int {
                               call.Status(true);
                               throw Exception(QStringLiteral("Zepsuta funkcja"));
                           }});
    WithWindow([&](TFKontrolaINaprawa& window) {
        Ui->QueueAnswer(QStringLiteral("Zepsuta funkcja|VELMO_KONTROLA_POZYCJI_VAT_BEZ_ZAPISU|0"), IDOK);
        window.KontrolaButton->click();
        EXPECT_EQ(statusOf(window, kOrphans), 0) << "its status row went with its transaction";
        EXPECT_EQ(statusOf(window, kNumbering), 2) << "the others ran";
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from VELMO_ZAPIS_DZIENNIKA_KONTROLI where ID_DZIENNIKA = :j"),
                              {{QStringLiteral("j"), window.JournalId()}})
                      .toInt(),
                  3);
    });
    // Each call is written to the event log as a literal text.
    bool logged = false;
    for (const TEventLogEntry& entry : THandleException::ReadEventLog())
        logged = logged || entry.text.contains(QStringLiteral("Exec @Result=VELMO_KONTROLA_NUMERACJI_KSIEGI "
                                                              "@id_funkcji=@IDFunkcji, @id_dziennika=@IDDziennika, "
                                                              "@tryb=@Tryb, @id_firmy=%1, @aktualny_rok=2025;")
                                                   .arg(Current.Company));
    EXPECT_TRUE(logged);
}

TEST_F(DataChecksTest, SelectionClickCommitsNothingOfAnOpenTransaction)
{
    WithWindow([&](TFKontrolaINaprawa& window) {
        TADOConnection& browse = *DataM->BrowseConnection;
        browse.BeginTrans();
        browse.Exec(QStringLiteral("insert into VELMO_DZIENNIK_KONTROLI (ID_DZIENNIKA, ID_UZYTKOWNIKA, PRGKOD, RODZAJ) "
                                   "values (4242, 1, 2, 'K')"));
        clickSelection(window, kNumbering);
        EXPECT_TRUE(browse.InTransaction());
        browse.RollbackTrans();
        EXPECT_TRUE(Db().Scalar(QStringLiteral("select ID_DZIENNIKA from VELMO_DZIENNIK_KONTROLI where ID_DZIENNIKA = "
                                               "4242"))
                        .isNull());
    });
}

// The entries the event log holds beyond the first `from`.
QList<TEventLogEntry> logSince(qsizetype from)
{
    return THandleException::ReadEventLog().mid(from);
}

// A run of three functions through the runner window, as the check window starts it: a correct
// one, one that finds errors and one that raises. Each runs on the worker thread over a
// connection of its own; the window ends at 100 %, the list holds each result, the errors the
// failure, and the log the start, each function and the stop.
TEST_F(DataChecksTest, RunnerRunsEveryFunctionOnItsWorkerAndReportsInTheWindowTheListAndTheLog)
{
    bool onWorker = false;
    RegisterCheckFunction({kRemaining, {{QStringLiteral("@id_funkcji"), SqlTypeId::Int}, {QStringLiteral("@id_dziennika"), SqlTypeId::Int}},
                           [&](TCheckCall& call) {
                               onWorker = QThread::currentThread() != QCoreApplication::instance()->thread() &&
                                          &call.Connection != DataM->EditConnection;
                               call.Report(QStringLiteral("SUBCOUNT"), 2);
                               call.Report(QStringLiteral("SUBSTEP"), 2);
                               return call.Status(true);
                           }});
    RegisterCheckFunction({kNumbering, {{QStringLiteral("@id_funkcji"), SqlTypeId::Int}, {QStringLiteral("@id_dziennika"), SqlTypeId::Int}},
                           [](TCheckCall& call) { return call.Status(false); }});
    RegisterCheckFunction({kOrphans, {{QStringLiteral("@id_funkcji"), SqlTypeId::Int}, {QStringLiteral("@id_dziennika"), SqlTypeId::Int}},
                           [](TCheckCall& call) -> int {
                               call.Status(true);
                               throw Exception(QStringLiteral("Zepsuta funkcja"));
                           }});
    const qsizetype logged = THandleException::ReadEventLog().size();
    TCheckProcedures procedures;
    for (const QString& name : {kRemaining, kNumbering, kOrphans})
        procedures.Add(name);
    QStringList errors;
    int journal = -1;
    TFWykonajKontroleINaprawe runner;
    runner.Init(DataM->EditConnection, false, &procedures, &journal, &errors);
    EXPECT_EQ(journal, 0);
    runner.ShowModal();

    EXPECT_TRUE(onWorker);
    EXPECT_FALSE(runner.isVisible()) << "the window closes itself";
    ASSERT_NE(runner.Animation(), nullptr);
    EXPECT_TRUE(runner.Animation()->isValid());
    EXPECT_GT(runner.Animation()->frameCount(), 1);
    EXPECT_EQ(runner.MainProgressBar->value(), 3);
    EXPECT_EQ(runner.MainPercentLabel->text(), QStringLiteral("100.0%"));
    EXPECT_EQ(runner.OkCountLabel->text(), QStringLiteral("1"));
    EXPECT_EQ(runner.FaultCountLabel->text(), QStringLiteral("1"));
    EXPECT_EQ(runner.ErrorCountLabel->text(), QStringLiteral("1"));
    EXPECT_EQ(runner.UnknownCountLabel->text(), QStringLiteral("0"));
    EXPECT_FALSE(runner.ErrorImage->isHidden());
    const QString failure = QStringLiteral("Zepsuta funkcja|") + kOrphans + QStringLiteral("|0");
    EXPECT_EQ(procedures.Text(), kRemaining + QStringLiteral("=2\n") + kNumbering + QStringLiteral("=1\n") + kOrphans +
                                     u'=' + failure + u'\n');
    EXPECT_EQ(errors, QStringList{failure});
    ASSERT_GT(journal, 0);
    // The raising function's status row went with its transaction.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from VELMO_ZAPIS_DZIENNIKA_KONTROLI where ID_DZIENNIKA = :j"),
                          {{QStringLiteral("j"), journal}})
                  .toInt(),
              2);

    const QList<TEventLogEntry> log = logSince(logged);
    ASSERT_EQ(log.size(), 8) << "start, three starts, three ends, stop";
    EXPECT_EQ(log[0].type, EVENTLOG_INFORMATION_TYPE);
    EXPECT_EQ(log[0].text, QStringLiteral("Kontrola i naprawa danych - start\nTryb kontroli,\n3 procedur do wkonania:\n") +
                               kRemaining + QStringLiteral("=0\n") + kNumbering + QStringLiteral("=0\n") + kOrphans +
                               QStringLiteral("=0\n"));
    EXPECT_TRUE(log[1].text.startsWith(QStringLiteral("Kontrola i naprawa danych\nStart wykonywania procedury (0) ") +
                                       kRemaining + u'\n'))
        << log[1].text.toStdString();
    EXPECT_EQ(log[2].text, QStringLiteral("Kontrola i naprawa danych\nKoniec wykonywania procedury (0) ") + kRemaining +
                               QStringLiteral("\nRezultat wykonania procedury 2"));
    EXPECT_EQ(log[2].type, EVENTLOG_INFORMATION_TYPE);
    EXPECT_EQ(log[4].text, QStringLiteral("Kontrola i naprawa danych\nKoniec wykonywania procedury (1) ") + kNumbering +
                               QStringLiteral("\nRezultat wykonania procedury 1"));
    EXPECT_EQ(log[4].type, EVENTLOG_WARNING_TYPE);
    EXPECT_EQ(log[6].text, QStringLiteral("Kontrola i naprawa danych\nKoniec wykonywania procedury (2) ") + kOrphans +
                               QStringLiteral("\nBłąd wykonanai procedury: ") + failure);
    EXPECT_EQ(log[6].type, EVENTLOG_WARNING_TYPE);
    EXPECT_EQ(log[7].text, QStringLiteral("Kontrola i naprawa danych - stop\n3 procedur, w tym zakończone poprawnie 1, "
                                          "niepoprawnie 1, z błędem wykonania procedur 1:\n") +
                               procedures.Text() + QStringLiteral("Błędy wykonania procedur: ") + failure);
    EXPECT_EQ(log[7].type, EVENTLOG_ERROR_TYPE);
}

// A function the plan leaves out counts as failed: the unknown count excludes it and the main bar
// ends one step short. A name listed twice in different case runs once.
TEST_F(DataChecksTest, RunnerCountsAFunctionLeftOutAsFailedAndRunsEachNameOnce)
{
    int calls = 0;
    RegisterCheckFunction({kRemaining, {}, [&](TCheckCall&) { return ++calls, 2; }});
    RegisterCheckFunction({kNumbering, {{QStringLiteral("@nieznany"), SqlTypeId::Int}}, [](TCheckCall&) { return 2; }});
    TCheckProcedures procedures;
    for (const QString& name : {kRemaining, kNumbering, kRemaining.toLower()})
        procedures.Add(name);
    QStringList errors;
    int journal = 0;
    TFWykonajKontroleINaprawe runner;
    runner.Init(DataM->EditConnection, false, &procedures, &journal, &errors);
    runner.ShowModal();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(procedures.Count(), 2);
    const QString leftOut = QStringLiteral("Procedura \"") + kNumbering + QStringLiteral("\" posiada nieznany parametr \"@nieznany\"!");
    EXPECT_EQ(errors, QStringList{leftOut});
    EXPECT_EQ(procedures.Value(kNumbering), leftOut);
    EXPECT_EQ(runner.GetUnknownCount(), 0);
    EXPECT_EQ(runner.ErrorCountLabel->text(), QStringLiteral("1"));
    EXPECT_EQ(runner.MainProgressBar->maximum(), 2);
    EXPECT_EQ(runner.MainProgressBar->value(), 1);
    EXPECT_EQ(runner.MainPercentLabel->text(), QStringLiteral("50.0%"));
}

// The messages of a run, one after another, and what the window shows after each.
TEST_F(DataChecksTest, RunnerWindowInterpretsOnlyWellFormedMessagesWithExactKeys)
{
    TCheckProcedures procedures;
    procedures.Add(kRemaining);
    QStringList errors;
    int journal = 0;
    TFWykonajKontroleINaprawe runner;
    runner.Init(DataM->EditConnection, false, &procedures, &journal, &errors);
    const struct
    {
        const char* message;
        int journal;
        int subCount;
        int subStep;
        const char* subPercent; // nullptr: the sub bar hidden
        const char* mainTitle;
    } steps[] = {
        {"[SUBCOUNT:40]", 0, 40, -1, nullptr, ""},
        {"[SUBSTEP:10]", 0, 40, 10, "25.0%", ""},
        {"[A:1]", 0, 40, 10, "25.0%", ""},
        {"A:1", 0, 40, 10, "25.0%", ""},
        {"[A1]", 0, 40, 10, "25.0%", ""},
        {"[JOURNALID:7]", 7, 40, 10, "25.0%", ""},
        {"[JOURNALID:x]", 0, 40, 10, "25.0%", ""},
        {"[subcount:4]", 0, 40, 10, "25.0%", ""},
        {"[MAINTITLE:Księga]", 0, 40, 10, "25.0%", "Księga"},
        {"[SUBSTEP:0]", 0, 40, 0, nullptr, "Księga"},
        {"[PROCEDURENAME:X]", 0, 0, 0, nullptr, "Księga"},
    };
    for (const auto& step : steps) {
        runner.ProcessServerMessage(QString::fromUtf8(step.message));
        runner.RefreshProgress(true);
        SCOPED_TRACE(step.message);
        EXPECT_EQ(journal, step.journal);
        EXPECT_EQ(runner.SubProgressBar->maximum(), std::max(0, step.subCount));
        EXPECT_EQ(runner.SubProgressBar->value(), std::max(0, step.subStep));
        EXPECT_EQ(!runner.SubProgressBar->isHidden(), step.subPercent != nullptr);
        EXPECT_EQ(!runner.SubPercentLabel->isHidden(), step.subPercent != nullptr);
        if (step.subPercent) {
            EXPECT_EQ(runner.SubPercentLabel->text(), QString::fromUtf8(step.subPercent));
        }
        EXPECT_EQ(runner.MainTitleLabel->text(), QString::fromUtf8(step.mainTitle));
    }
    EXPECT_TRUE(errors.isEmpty());
}

// "Anuluj" while a function runs a statement that never ends on its own: the statement is
// stopped on the server, the function's writes are rolled back, the failure is shown after the
// run, and the stop entry and the close follow.
TEST_F(DataChecksTest, AnulujStopsAStatementThatRunsUntilInterruptedAndRollsTheFunctionBack)
{
    struct Seen
    {
        QString caption;
        bool enabled = true;
        QString title;
    } seen;
    const qsizetype logged = THandleException::ReadEventLog().size();
    WithWindow([&](TFKontrolaINaprawa& window) {
        RegisterCheckFunction({kNumbering, {{QStringLiteral("@id_funkcji"), SqlTypeId::Int}, {QStringLiteral("@id_dziennika"), SqlTypeId::Int}},
                               [&](TCheckCall& call) -> int {
                                   call.Status(true);
                                   // The user presses "Anuluj" while the statement below runs.
                                   QMetaObject::invokeMethod(
                                       &window,
                                       [&] {
                                           auto* runner = window.findChild<TFWykonajKontroleINaprawe*>();
                                           ASSERT_NE(runner, nullptr);
                                           runner->AnulujButton->click();
                                           seen = {runner->AnulujButton->text(), runner->AnulujButton->isEnabled(),
                                                   runner->MainTitleLabel->text()};
                                       },
                                       Qt::QueuedConnection);
                                   call.Connection.Scalar(QStringLiteral("with recursive r(n) as (select 1 union all select "
                                                                         "n + 1 from r) select count(*) from r"));
                                   return 2;
                               }});
        clickSelection(window, kNumbering);
        Ui->ExpectMessage(QStringLiteral("Wykonywanie przerwane na żądanie użytkownika."));
        window.KontrolaButton->click();
        EXPECT_EQ(window.findChild<TFWykonajKontroleINaprawe*>(), nullptr);
        ASSERT_GT(window.JournalId(), 0);
        EXPECT_EQ(statusOf(window, kNumbering), 0) << "its status row was rolled back";
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from VELMO_ZAPIS_DZIENNIKA_KONTROLI where ID_DZIENNIKA = :j"),
                              {{QStringLiteral("j"), window.JournalId()}})
                      .toInt(),
                  0);
    });
    EXPECT_EQ(seen.caption, QStringLiteral("Czekaj..."));
    EXPECT_FALSE(seen.enabled);
    EXPECT_EQ(seen.title, QStringLiteral("Proszę czekać trwa zakończenie procesu..."));
    const QList<TEventLogEntry> log = logSince(logged);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().text.startsWith(QStringLiteral("Kontrola i naprawa danych - stop\n1 procedur, w tym zakończone "
                                                          "poprawnie 0, niepoprawnie 0, z błędem wykonania procedur 0:\n")))
        << log.last().text.toStdString();
    EXPECT_TRUE(log.last().text.endsWith(QStringLiteral("Błędy wykonania procedur: Wykonywanie przerwane na żądanie użytkownika.")));
}

// A run that cannot start: nothing is written, the reason is the only error.
TEST_F(DataChecksTest, RunnerWithoutItsInputsOrBehindAnOpenWriteStartsNothing)
{
    const struct
    {
        const char* name;
        bool connection;
        bool procedures;
        bool writing; // the caller's connection holds a write transaction
        const char* error;
    } cases[] = {
        {"no procedures", true, false, false, "Niezainicjowane parametry!"},
        {"no connection", false, true, false, "Niezainicjowane parametry!"},
        {"open write", true, true, true, "Kontrola i naprawa danych nie może rozpocząć się w otwartej transakcji."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TADOConnection& edit = *DataM->EditConnection;
        if (c.writing) {
            edit.BeginTrans();
            edit.Exec(QStringLiteral("update KP_DANE_FIRMY set Rozliczanie = Rozliczanie where ID = :f"), {{QStringLiteral("f"), Current.Company}});
        }
        TCheckProcedures procedures;
        if (c.procedures)
            procedures.Add(kRemaining);
        QStringList errors;
        int journal = -1;
        TFWykonajKontroleINaprawe runner;
        runner.Init(c.connection ? &edit : nullptr, false, &procedures, &journal, &errors);
        runner.ShowModal();
        if (c.writing)
            edit.RollbackTrans();
        EXPECT_EQ(errors, QStringList{QString::fromUtf8(c.error)});
        EXPECT_EQ(journal, 0);
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from VELMO_DZIENNIK_KONTROLI")).toInt(), 0);
    }
}

// The plan of a run over functions declaring various parameters, in each context.
TEST(CheckRunPlan, ParametersMapByNameAndContext)
{
    const QString name = QStringLiteral("TEST_FUNKCJA_PLANU");
    const struct
    {
        int state;
        QList<TCheckParameter> parameters;
        const char* call;  // the planned call, or
        const char* error; // the failure that left the function out
    } cases[] = {
        {2, {}, "Exec @Result=TEST_FUNKCJA_PLANU ;", nullptr},
        {2,
         {{QStringLiteral("@ID_Firmy"), SqlTypeId::Int}, {QStringLiteral("@Tryb"), SqlTypeId::TinyInt}},
         "Exec @Result=TEST_FUNKCJA_PLANU @ID_Firmy=77, @Tryb=@Tryb;",
         nullptr},
        {1,
         {{QStringLiteral("@id_firmy"), SqlTypeId::Int}},
         nullptr,
         "Procedura \"TEST_FUNKCJA_PLANU\" oczekuje parametru \"@id_firmy\" w złym kontekście!"},
        {2,
         {{QStringLiteral("@IdUdzialowca"), SqlTypeId::Int}},
         nullptr,
         "Procedura \"TEST_FUNKCJA_PLANU\" oczekuje parametru \"@IdUdzialowca\" w złym kontekście!"},
        {1, {{QStringLiteral("@idudzialowca"), SqlTypeId::NVarChar}}, "Exec @Result=TEST_FUNKCJA_PLANU @idudzialowca='88';", nullptr},
        {0,
         {{QStringLiteral("@y"), SqlTypeId::Int}},
         nullptr,
         "Procedura \"TEST_FUNKCJA_PLANU\" posiada nieznany parametr \"@y\"!"},
        {0,
         {{QStringLiteral("@data_od"), SqlTypeId::DateTime},
          {QStringLiteral("@DATA_ZAKRES_DO"), SqlTypeId::DateTime},
          {QStringLiteral("@aktualny_miesiac"), SqlTypeId::Int},
          {QStringLiteral("@id_uzytkownika"), SqlTypeId::Int}},
         "Exec @Result=TEST_FUNKCJA_PLANU @data_od='2024-05-01 00:00:00.000', @DATA_ZAKRES_DO='2024-05-31 "
         "23:59:59.999', @aktualny_miesiac=5, @id_uzytkownika=1000001;",
         nullptr},
    };
    for (const auto& c : cases) {
        RegisterCheckFunction({name, c.parameters, [](TCheckCall&) { return 2; }});
        TCheckRunContext context;
        context.State = c.state;
        context.Uzytkownik = 1000001;
        context.Firma = 77;
        context.Udzialowiec = 88;
        context.Rok = 2024;
        context.Miesiac = 5;
        TCheckRun run(false, context);
        run.AddProcedure(name);
        run.AddProcedure(name.toLower()); // one line per name, whatever its case
        const TCheckPlan plan = run.BuildBatch();
        EXPECT_EQ(plan.ProcedureCount, 1);
        if (c.call) {
            ASSERT_EQ(plan.Calls.size(), 1u);
            EXPECT_EQ(plan.Calls[0].Text(), QString::fromUtf8(c.call));
            EXPECT_EQ(run.ErrorCount, 0);
        } else {
            EXPECT_TRUE(plan.Calls.empty());
            EXPECT_EQ(run.ErrorCount, 1);
            EXPECT_EQ(run.Errors, QStringList{QString::fromUtf8(c.error)});
            EXPECT_EQ(run.ProcedureValue(name), QString::fromUtf8(c.error));
        }
    }
    UnregisterCheckFunction(name);

    // A name no function answers to is never called.
    TCheckRun run(false);
    run.AddProcedure(QStringLiteral("NIE_MA_TAKIEJ"));
    EXPECT_TRUE(run.BuildBatch().Calls.empty());
    EXPECT_EQ(run.ErrorCount, 1);
}

TEST(CheckRunPlan, ServerMessagesDriveTheRun)
{
    TCheckRun run(false, TCheckRunContext{});
    run.AddProcedure(QStringLiteral("A"));
    run.AddProcedure(QStringLiteral("B"));
    for (const char* text : {"[A:1]", "JOURNALID:5", "[JOURNALID]", "[JOURNALID:x]", "[PROCEDURENAME:A]",
                             "[PROCEDURERESULT:1]", "[PROCEDURENAME:B]", "[PROCEDUREERROR:zle|B|3]", "[journalid:9]"})
        run.ProcessServerMessage(QString::fromUtf8(text));
    EXPECT_EQ(run.JournalId, 0);
    EXPECT_EQ(run.FaultCount, 1);
    EXPECT_EQ(run.ErrorCount, 1);
    EXPECT_EQ(run.ProcedureValue(QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_EQ(run.ProcedureValue(QStringLiteral("B")), QStringLiteral("zle|B|3"));
    EXPECT_EQ(run.Errors, QStringList{QStringLiteral("zle|B|3")});
}

TEST(SqlLiterals, ByServerType)
{
    const struct
    {
        QVariant value;
        int type;
        const char* literal;
    } cases[] = {
        {QVariant(1000001), SqlTypeId::Int, "1000001"},
        {QVariant(1000001), SqlTypeId::NVarChar, "'1000001'"},
        {QVariant(-5), SqlTypeId::BigInt, "-5"},
        {QVariant(QDate(2024, 5, 1)), SqlTypeId::DateTime, "'2024-05-01 00:00:00.000'"},
        {QVariant(QDateTime(QDate(2024, 5, 31), QTime(23, 59, 59, 999))), SqlTypeId::DateTime2,
         "'2024-05-31 23:59:59.999'"},
        {QVariant(0), SqlTypeId::Bit, "0"},
        {QVariant(7), SqlTypeId::Bit, "1"},
        {QVariant(QStringLiteral("O'Brien")), SqlTypeId::VarChar, "'O''Brien'"},
        {QVariant(), SqlTypeId::Int, "NULL"},
        {QVariant(QString()), SqlTypeId::VarChar, "NULL"},
        {QVariant(QString()), SqlTypeId::DateTime, "NULL"},
        {QVariant(12.5), SqlTypeId::Money, "'12.5'"},
        {QVariant(12.5), SqlTypeId::Numeric, "'12.5'"},
        {QVariant(12.5), SqlTypeId::SmallMoney, "'12.5'"},
        {QVariant(2.25), SqlTypeId::Float, "2.25"},
        {QVariant(QStringLiteral("ABC")), SqlTypeId::VarBinary, "0xABC"},
        {QVariant(QStringLiteral("x")), 9999, "'x'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SqlLiteral(c.value, c.type), QString::fromUtf8(c.literal)) << c.literal;
    EXPECT_EQ(SqlIntLiteral(1000001, SqlTypeId::Int), QStringLiteral("1000001"));
    EXPECT_EQ(SqlDateLiteral(SqlTypeId::DateTime, QDateTime(QDate(2024, 5, 1), QTime(0, 0))),
              QStringLiteral("'2024-05-01 00:00:00.000'"));
    EXPECT_EQ(FloatToSqlText(1234.5), QStringLiteral("1234.5"));
    EXPECT_THROW(SqlLiteral(QStringLiteral("nie data"), SqlTypeId::DateTime), EConvertError);
}

} // namespace
