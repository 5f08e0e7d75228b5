// Document numbering: settings of a kind, counters per company, kind, year and month, the
// uniqueness look-ups of each kind on tables of their shape, the decision when a number is
// taken, and two programs taking numbers from one counter at once.
#include <iostream>
#include <set>
#include <string>

#include <QDate>
#include <QProcess>
#include <QPushButton>
#include <QSet>

#include <gtest/gtest.h>

#include "PeriodsFixture.h"
#include "dormo/periods/Informacja.h"
#include "dormo/periods/Numeracja.h"
#include "support/HelperProcess.h"
#include "support/QtPrinters.h"

using namespace Dormos;

namespace {

constexpr int kCompany = 5;

TDateTime numberDate(int year, int month, int dayOfMonth = 15)
{
    return TDateTime(QDate(year, month, dayOfMonth));
}

// Tables of the documents' shape, as their own subsystems keep them.
void createDocumentTables(TADOConnection& db)
{
    for (const char* sql : {
             "create table if not exists kp_dowod_wewnetrzny (ID integer primary key, id_firmy integer, numer varchar(30), data varchar(10))"})
        db.Exec(QString::fromLatin1(sql));
}

class NumeracjaTest : public PeriodsFixture
{
protected:
    void SetUp() override
    {
        PeriodsFixture::SetUp();
        AddCompany(kCompany, QStringLiteral("Firma numerowana"));
        AddCompany(6, QStringLiteral("Firma druga"));
        EnterCompany(kCompany);
        createDocumentTables(Db());
    }
    QString Counters()
    {
        return Joined(Db(), QStringLiteral("select ID_FIRMY || '/' || TYP || '/' || ROK || '/' || MIESIAC || '=' || NUMER "
                                           "from kp_numeracja order by ID_FIRMY, TYP, ROK, MIESIAC"));
    }
    void Internal(int id, const QString& number, const QString& date = QStringLiteral("2024-03-01"), int company = kCompany)
    {
        Db().Exec(QStringLiteral("insert into kp_dowod_wewnetrzny (ID, id_firmy, numer, data) values (:id, :f, :n, :d)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), company}, {QStringLiteral("n"), number},
                   {QStringLiteral("d"), date}});
    }
    // Answers the decision dialog with the button (1 to 4) and records the text it showed.
    void Decide(int button, QStringList* texts = nullptr)
    {
        Ui->QueueForm<TFInformacja>([button, texts](TFInformacja& dialog) {
            if (texts) *texts << dialog.Label2->text();
            EXPECT_EQ(dialog.LName->text(), QStringLiteral("Problem z nadaniem numeru"));
            EXPECT_EQ(dialog.B4->text(), QStringLiteral("Weź &pierwszy wolny"));
            EXPECT_EQ(dialog.focusWidget(), dialog.B1);
            QPushButton* buttons[] = {dialog.B1, dialog.B2, dialog.B3, dialog.B4};
            buttons[button - 1]->click();
        });
    }
};

TEST_F(NumeracjaTest, SettingsComeFromTheCompanyOrTheInternalDocumentsSource)
{
    Db().Exec(QStringLiteral("insert into KP_DANE_FIRMY (ID, LP_AUTO, LP_SZABLON, UZ_AUTO, UZ_SZABLON, RE_AUTO, RE_SZABLON, "
                             "SK_AUTO, SK_SZABLON) values (5, 1, 'LP #/$$$$', 0, 'UZ #', 1, 'DW #/@/$$$$', 0, 'ZUS #')"));
    // A company's own source keeps its settings in its row; a shared source of a type without a
    // pair (none such is seeded, so one is added) has nothing to read.
    Db().Exec(QStringLiteral("insert into KP_ZRODLO_DW (ID, ID_FIRMY, NAZWA, TYP, SZABLON, AUTO) values "
                             "(50, 5, 'Własne', null, 'W''1 #', 1), (51, 0, 'Bez typu', 0, 'X #', 1)"));
    const struct
    {
        int kind;
        int source;
        bool automatic;
        const char* templateText;
    } cases[] = {{-1, 0, true, "LP #/$$$$"},
                 {-2, 0, false, "UZ #"},
                 {-7, 0, false, ""},
                 // The shared sources of types 1 and 4 read the RE and SK pairs.
                 {1, 1, true, "DW #/@/$$$$"},
                 {4, 4, false, "ZUS #"},
                 {50, 50, true, "W'1 #"},
                 {51, 51, true, "X #"},
                 {99, 99, false, "(bez zmian)"}};
    for (const auto& c : cases) {
        QString templateText = QStringLiteral("(bez zmian)");
        EXPECT_EQ(PobierzUstawieniaNumeracji(c.kind, templateText, c.source), c.automatic) << c.kind;
        EXPECT_EQ(templateText, QString::fromUtf8(c.templateText)) << c.kind;
    }
    // Sources and their types, 1 where none is found.
    EXPECT_EQ(PobierzIdZrodlaDW(4), 4);
    EXPECT_EQ(PobierzIdZrodlaDW(14), 11);
    EXPECT_EQ(PobierzIdZrodlaDW(77), 1);
    EXPECT_EQ(PobierzTypZrodlaDW(7), 10);
    EXPECT_EQ(PobierzTypZrodlaDW(50), 0);
    EXPECT_EQ(PobierzTypZrodlaDW(99), 1);
    // Another company without a settings row numbers by hand, its template untouched.
    EnterCompany(6);
    QString templateText = QStringLiteral("X");
    EXPECT_FALSE(PobierzUstawieniaNumeracji(-1, templateText, 0));
    EXPECT_FALSE(PobierzUstawieniaNumeracji(1, templateText, 1));
    EXPECT_EQ(templateText, QStringLiteral("X"));
    // A settings read that fails is told, and the number is typed by hand.
    Db().Exec(QStringLiteral("drop table KP_ZRODLO_DW"));
    Ui->ExpectMessage(QStringLiteral("Nie udało się odczytać ustawień numeracji dokumentów"));
    EXPECT_FALSE(PobierzUstawieniaNumeracji(3, templateText, 3));
}

TEST_F(NumeracjaTest, CountersAreKeptPerCompanyKindYearAndMonthWhenTheTemplateSaysSo)
{
    EXPECT_EQ(PobierzKolejnyNumer(-1, QStringLiteral("LP #/$$$$"), numberDate(2024, 3)), QStringLiteral("LP 1/2024"));
    EXPECT_EQ(Counters(), QStringLiteral("5/-1/2024/0=2"));
    // A yearly template shares one counter across the months.
    EXPECT_EQ(PobierzKolejnyNumer(-1, QStringLiteral("LP #/$$$$"), numberDate(2024, 11)), QStringLiteral("LP 2/2024"));
    // "@" keeps a counter per month.
    EXPECT_EQ(PobierzKolejnyNumer(-2, QStringLiteral("UZ ##/@@/$$"), numberDate(2024, 3)), QStringLiteral("UZ 01/03/24"));
    EXPECT_EQ(PobierzKolejnyNumer(-2, QStringLiteral("UZ ##/@@/$$"), numberDate(2024, 4)), QStringLiteral("UZ 01/04/24"));
    EXPECT_EQ(PobierzKolejnyNumer(-2, QStringLiteral("UZ ##/@@/$$"), numberDate(2024, 3)), QStringLiteral("UZ 02/03/24"));
    // Another year, another company: counters of their own.
    EXPECT_EQ(PobierzKolejnyNumer(-1, QStringLiteral("#"), numberDate(2025, 1)), QStringLiteral("1"));
    EnterCompany(6);
    EXPECT_EQ(PobierzKolejnyNumer(-1, QStringLiteral("#"), numberDate(2024, 3)), QStringLiteral("1"));
    EXPECT_EQ(Counters(), QStringLiteral("5/-2/2024/3=3,5/-2/2024/4=2,5/-1/2024/0=3,5/-1/2025/0=2,6/-1/2024/0=2"));
}

TEST_F(NumeracjaTest, ANumberIsTakenOnlyByAnotherDocumentOfTheKindCompanyAndYear)
{
    Db().Exec(QStringLiteral("insert into kp_lista_plac (ID, ID_FIRMY, NUMER, DATA_LISTY) values (1, 5, 'A/1', '2024-12-31')"));
    Db().Exec(QStringLiteral("insert into kp_umowa (ID, ID_FIRMY, NUMER, DATA_UMOWY) values (1, 5, 'A/1', '2024-01-01')"));
    Db().Exec(QStringLiteral("insert into kp_zapis (ID, ID_FIRMY, NR_DOKUMENTU, DATA_ZAPISU, KIERUNEK) values "
                             "(1, 5, 'A/1', '2024-06-30', 1), (2, 6, 'B/1', '2024-06-30', 1)"));
    Db().Exec(QStringLiteral("insert into KP_FAKTURY (ID, ID_ZAPISU, NR_DOKUMENTU) values (1, 1, 'F/1')"));
    Db().Exec(QStringLiteral("insert into KP_NOTY_KORYGUJACE (ID, ID_ZAPISU, NUMER, DATA_WYSTAWIENIA) values (1, 1, 'A/1', '2024-06-30')"));
    Db().Exec(QStringLiteral("insert into KP_VAT_WERYFIKACJE (ID, ID_Firmy, Numer, DataSprawdzenia, OkresOd, OkresDo) "
                             "values (1, 5, 'A/1', '2024-02-01', '2024-01-01', '2024-01-31')"));
    Internal(1, QStringLiteral("A/1"), QStringLiteral("2024-03-01"));
    const struct
    {
        int kind;
        const char* number;
    } kinds[] = {{-1, "A/1"}, {-2, "A/1"}, {-7, "A/1"}, {-8, "F/1"}, {-9, "A/1"}, {-10, "A/1"}, {0, "A/1"}, {12, "A/1"}};
    for (const auto& k : kinds) {
        const QString number = QString::fromLatin1(k.number);
        EXPECT_FALSE(CzyNumerWolny(0, k.kind, number, numberDate(2024, 8))) << k.kind;
        EXPECT_TRUE(CzyNumerWolny(1, k.kind, number, numberDate(2024, 8))) << k.kind << ": the document itself";
        EXPECT_TRUE(CzyNumerWolny(0, k.kind, number, numberDate(2023, 12, 31))) << k.kind << ": another year";
        EXPECT_TRUE(CzyNumerWolny(0, k.kind, number, numberDate(2025, 1, 1))) << k.kind << ": another year";
        EXPECT_TRUE(CzyNumerWolny(0, k.kind, QStringLiteral("A/2"), numberDate(2024, 8))) << k.kind;
    }
    // A sales statement's invoice is tested against the invoices, not the internal documents.
    EXPECT_TRUE(CzyNumerWolny(0, -8, QStringLiteral("A/1"), numberDate(2024, 8)));
    // Another company's document takes nothing of this one's; a typed quote is just a character.
    EXPECT_TRUE(CzyNumerWolny(0, -7, QStringLiteral("B/1"), numberDate(2024, 8)));
    EXPECT_TRUE(CzyNumerWolny(0, -7, QStringLiteral("x' or '1'='1"), numberDate(2024, 8)));
}

TEST_F(NumeracjaTest, FirstFreeSkipsTakenNumbersAfterOneQuestion)
{
    for (int n : {5, 6, 7})
        Internal(n, QString::number(n));
    Db().Exec(QStringLiteral("insert into kp_numeracja (ROK, MIESIAC, NUMER, TYP, ID_FIRMY) values (2024, 0, 5, 3, 5)"));
    QStringList asked;
    Decide(4, &asked);
    QString number;
    EXPECT_TRUE(NadajNumerDokumentu(0, 3, QStringLiteral("#"), number, numberDate(2024, 3)));
    EXPECT_EQ(number, QStringLiteral("8"));
    EXPECT_EQ(asked, QStringList{QStringLiteral("Dokument o numerze : 5 już istnieje w systemie.")});
    EXPECT_EQ(Counters(), QStringLiteral("5/3/2024/0=9"));
}

TEST_F(NumeracjaTest, TheUserDecidesWhatBecomesOfATakenNumber)
{
    for (int n : {1, 2, 3, 4})
        Internal(n, QString::number(n));
    QString number;
    // "&Weź następny numer" asks again for every taken number.
    QStringList asked;
    Decide(3, &asked);
    Decide(3, &asked);
    Decide(2, &asked); // "&Zapisz" keeps the taken 3
    EXPECT_TRUE(NadajNumerDokumentu(0, 3, QStringLiteral("#"), number, numberDate(2024, 3)));
    EXPECT_EQ(number, QStringLiteral("3"));
    EXPECT_EQ(asked.size(), 3);
    // "&Nie zapisuj" gives the number back with false.
    Decide(1);
    EXPECT_FALSE(NadajNumerDokumentu(0, 3, QStringLiteral("#"), number, numberDate(2024, 3)));
    EXPECT_EQ(number, QStringLiteral("4"));
    // The next one is free: no question.
    EXPECT_TRUE(NadajNumerDokumentu(0, 3, QStringLiteral("#"), number, numberDate(2024, 3)));
    EXPECT_EQ(number, QStringLiteral("5"));
}

TEST_F(NumeracjaTest, ATemplateThatRepeatsItsNumberHandsTheChoiceBackInsteadOfLoopingForEver)
{
    // Without "#" every request makes the same (empty) number; one is taken already.
    Internal(1, QStringLiteral(""));
    QStringList asked;
    Decide(4, &asked); // first free: the next number is the same one, so the user is asked again
    Decide(1, &asked);
    QString number = QStringLiteral("x");
    EXPECT_FALSE(NadajNumerDokumentu(0, 3, QStringLiteral("DW/$$$$"), number, numberDate(2024, 3)));
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(number, QString());
}

TEST_F(NumeracjaTest, RepeatedSalesNumbersOfTheLedgerAndTheVatRegister)
{
    Db().Exec(QStringLiteral("insert into kp_zapis (ID, ID_FIRMY, NR_DOKUMENTU, DATA_ZAPISU, KIERUNEK, "
                             "IDDokumentuNadrzednego) values "
                             "(1, 5, 'S/1', '2024-03-01', 1, 0), "
                             "(2, 5, 'S/1', '2024-03-05', 1, 1), "  // a sub-entry of 1
                             "(3, 5, 'S/1', '2024-04-01', 1, 0), "
                             "(4, 5, 'Z/1', '2024-04-01', 2, 0), "
                             "(5, 5, 'P/1', '2023-04-01', 1, 0)"));
    Db().Exec(QStringLiteral("insert into KP_FAKTURY (ID, ID_ZAPISU, NR_DOKUMENTU) values (1, 4, 'F/9')"));
    const struct
    {
        int mode;
        int entry;
        const char* number;
        int year;
        bool repeated;
    } cases[] = {
        {0, 3, "S/1", 2024, true},  // entries 1 and 2
        {0, 9, "Z/1", 2024, false}, // purchases do not count
        {0, 9, "F/9", 2024, true},  // the program's own invoice posted in 2024
        {0, 9, "F/9", 2023, false},
        {0, 9, "P/1", 2024, false},
        {1, 2, "S/1", 2024, true},  // entry 3, outside its family
        {1, 3, "S/1", 2024, true},  // entry 1, which has no parent, counts
        {1, 4, "P/1", 2023, true},
        {2, 9, "S/1", 2024, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SprawdzPowtorzonyNumerDokumentu(c.mode, c.entry, kCompany, numberDate(c.year, 6),
                                                  QString::fromLatin1(c.number)),
                  c.repeated)
            << c.mode << " " << c.entry << " " << c.number;
    // The entry's own family never counts: 1 and its sub-entry 2 alone.
    Db().Exec(QStringLiteral("delete from kp_zapis where ID = 3"));
    EXPECT_FALSE(SprawdzPowtorzonyNumerDokumentu(1, 2, kCompany, numberDate(2024, 6), QStringLiteral("S/1")));
}

const char* const kNumberHelper = "NumberHelper.DISABLED_TakesNumbersForTheOtherProgram";
constexpr int kNumbersEach = 60;

TEST_F(NumeracjaTest, TwoProgramsOnOneDatabaseNeverGetTheSameNumber)
{
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ASSERT_TRUE(StartHelperTest(helper, kNumberHelper, {{QStringLiteral("DORMO_NUMBER_DB"), DatabasePath()}}));
    QByteArray output;
    ASSERT_TRUE(ReadHelperOutputUntil(helper, output, "DORMO-READY"));
    helper.write("go\n");
    helper.waitForBytesWritten(-1);
    std::set<int> mine;
    for (int i = 0; i < kNumbersEach; ++i)
        mine.insert(PobierzKolejnyNumer(-1, QStringLiteral("#"), numberDate(2024, 5)).toInt());
    ASSERT_TRUE(ReadHelperOutputUntil(helper, output, "DORMO-DONE"));
    helper.waitForFinished(-1);
    const qsizetype start = output.indexOf("DORMO-NUMBERS ");
    ASSERT_GE(start, 0);
    const QByteArray list = output.mid(start + 14, output.indexOf('\n', start) - start - 14).trimmed();
    std::set<int> all = mine;
    for (const QByteArray& number : list.split(','))
        all.insert(number.toInt());
    EXPECT_EQ(mine.size(), std::size_t(kNumbersEach));
    EXPECT_EQ(all.size(), std::size_t(2 * kNumbersEach)) << list.toStdString();
    EXPECT_EQ(*all.rbegin(), 2 * kNumbersEach);
    EXPECT_EQ(Counters(), QStringLiteral("5/-1/2024/0=%1").arg(2 * kNumbersEach + 1));
}

// The other program of the test above.
TEST(NumberHelper, DISABLED_TakesNumbersForTheOtherProgram)
{
    const QString database = qEnvironmentVariable("DORMO_NUMBER_DB");
    if (database.isEmpty())
        GTEST_SKIP() << "run by TwoProgramsOnOneDatabaseNeverGetTheSameNumber";
    ScriptedUi ui;
    ASSERT_TRUE(OpenTestProgram(database));
    TAktualnaFirma::ID = kCompany;
    std::cout << "DORMO-READY" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    QStringList numbers;
    for (int i = 0; i < kNumbersEach; ++i)
        numbers << PobierzKolejnyNumer(-1, QStringLiteral("#"), numberDate(2024, 5));
    std::cout << "DORMO-NUMBERS " << numbers.join(u',').toStdString() << std::endl;
    std::cout << "DORMO-DONE" << std::endl;
    StopTestProgram();
}

} // namespace
