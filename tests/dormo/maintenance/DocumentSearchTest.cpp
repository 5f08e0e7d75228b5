// "Wyszukiwanie dokumentów" as a user reaches it from the main menu: the list stays still while
// the conditions are typed and follows them when the timer fires; "Pokaż dokument" moves to the
// document's month or company as the user agrees and opens the entry's list on it; a deleted
// document says so; the printout lists the found rows and the Delete key deletes one; the commands
// are refused without their rights; the search assistant composes its line.
#include <algorithm>
#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "../ledger/LedgerBrowserFixture.h"
#include "database/procedures/SearchBase.h"
#include "dormo/access/HistoriaZapisowB.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/maintenance/AsystentWyszukiwania.h"
#include "dormo/maintenance/SzukanieZaginionychB.h"
#include "platform/base/MsgBox.h"
#include "platform/editpack/PBNumEdit.h"
#include "support/ClerkRights.h"
#include "support/FlexiblePreview.h"
#include "support/OpenedList.h"
#include "support/ScriptedUi.h"

namespace {

class DocumentSearchTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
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

    // Types the conditions and lets the timer fire.
    static void Search(TFSzukanieZaginionychB& search, const QString& conditions)
    {
        search.mWarunki->setPlainText(conditions);
        EXPECT_TRUE(search.Timer->isActive());
        search.TimerTimer();
        EXPECT_FALSE(search.Timer->isActive());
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
    Entry(9001, Current.Company, QDate(2024, 3, 5), QStringLiteral("FV 100/2024"));
    Entry(9002, Current.Company, QDate(2024, 3, 6), QStringLiteral("KP 7/2024"));
    Describe();
    const int a = RowOf(9001);
    const int b = RowOf(9002);
    TFSzukanieZaginionychB* search = OpenSearch();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->windowTitle(), QStringLiteral("Wyszukiwanie dokumentów"));
    EXPECT_EQ(Listed(*search), (QList<int>{a, b}));

    search->mWarunki->setPlainText(QStringLiteral("#FV"));
    EXPECT_EQ(search->Timer->interval(), 750);
    EXPECT_EQ(Listed(*search), (QList<int>{a, b})) << "the list moved before the timer fired";
    search->TimerTimer();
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
