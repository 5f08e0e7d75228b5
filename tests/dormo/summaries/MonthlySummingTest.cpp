// The monthly summing as a user reaches it: "Sumowanie" of the ledger list, its right, its menu,
// the cash-basis question, the range dialog and the report in the results window, read back
// line by line; the refusals, the summing declarations of later years and the sums themselves.

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>

#include "database/procedures/LedgerSums.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/companies/ContextLookups.h"
#include "dormo/summaries/OtwarcieDeklaracji.h"
#include "dormo/summaries/ZapisyKonfiguracjaSum.h"
#include "dormo/summaries/ZapisyKonfiguracjaSumKK.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"
#include "support/ClerkRights.h"
#include "LedgerSummingFixture.h"
#include "SummingReport.h"

namespace {

class MonthlySummingTest : public LedgerSummingFixture
{
protected:
    void TearDown() override
    {
        for (int type : {501, 504, 506, 507})
            RegisterEDeclarationForm(type, {});
        // A test may have put a failing procedure in a real one's place.
        Dormos::RegisterContextLookupProcedures();
        dormo::database::RegisterLedgerSumProcedures();
        LedgerSummingFixture::TearDown();
    }

    using Report = SummingReport;

    // "Sumowanie" → "Sumowanie zwykłe" on the open list; the dialog's caption and proposed
    // range are checked, the range given is summed ("Oblicz") and the report is read.
    Report Sum(TFZapisKPVatB& list, const QString& dialogCaption, const QDate& from, const QDate& to,
               bool reportShown = true)
    {
        Report report;
        Ui->QueueForm<TFZapisyKonfiguracjaSum>([&](TFZapisyKonfiguracjaSum& dialog) {
            EXPECT_EQ(dialog.windowTitle(), dialogCaption);
            EXPECT_EQ(dialog.BOK->text(), QStringLiteral("Oblicz"));
            EXPECT_EQ(dialog.BAnuluj->text(), QStringLiteral("Zamknij"));
            EXPECT_TRUE(dialog.GVAT->isHidden());
            dialog.EDataOd->setDate(from);
            dialog.EDataDo->setDate(to);
            dialog.BOK->click();
        });
        if (reportShown)
            Ui->QueueForm<TFWyniki>([&](TFWyniki& window) {
                report = ReadSummingReport(window);
                EXPECT_TRUE(window.Panel1->isVisible());
                window.BZamknij->click();
            });
        Open(list);
        return report;
    }

    // "Sumowanie" and "Sumowanie zwykłe" as the user clicks them.
    void Open(TFZapisKPVatB& list)
    {
        list.BSumowanie->click();
        ASSERT_TRUE(list.SumowaniaMenu->isVisible()) << "\"Sumowanie\" showed no menu";
        EXPECT_EQ(list.Sumowaniezwyke1->text(), QStringLiteral("Sumowanie zwykłe"));
        list.SumowaniaMenu->hide();
        list.Sumowaniezwyke1->trigger();
    }

    // The range the dialog proposes as it opens from the list; closed with "Zamknij".
    std::pair<QDate, QDate> Proposed(TFZapisKPVatB& list)
    {
        std::pair<QDate, QDate> range;
        Ui->QueueForm<TFZapisyKonfiguracjaSum>([&](TFZapisyKonfiguracjaSum& dialog) {
            range = {dialog.EDataOd->date(), dialog.EDataDo->date()};
            dialog.BAnuluj->click();
        });
        Open(list);
        return range;
    }
};

const QString kLedgerCaption = QStringLiteral("Sumowanie miesięczne Księgi");

// A 2015 range sums in the template of 15 March 2007: no column 12, the columns after it one less.
TEST_F(MonthlySummingTest, ALedgerRangeOfTheNewTemplateIsSummedForTheRangeAndTheYearWithoutColumn12)
{
    Activity(2015, 1);
    Month(2015, 3);
    Entry(1, QDate(2015, 1, 20), 7, 1000.00);
    Entry(2, QDate(2015, 3, 2), 7, 2500.50);
    Entry(3, QDate(2015, 3, 3), 8, 100.00);
    Entry(4, QDate(2015, 3, 4), 10, 1200.00);
    Entry(5, QDate(2015, 3, 5), 11, 30.00);
    Entry(6, QDate(2015, 3, 6), 13, 400.00);
    Entry(7, QDate(2015, 2, 6), 14, 70.00);
    Entry(8, QDate(2015, 3, 7), 14, 250.25);
    Entry(9, QDate(2015, 3, 8), 16, 9.99);
    Entry(10, QDate(2015, 4, 1), 7, 5000.00); // after the range
    Entry(11, QDate(2015, 3, 9), 7, 777.00, true); // in the buffer
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);

    const Report report = Sum(*list, kLedgerCaption, QDate(2015, 3, 1), QDate(2015, 3, 31));
    EXPECT_EQ(report.caption, QStringLiteral("Sumowanie Księgi"));
    const QString rule = QStringLiteral(" ") + QString(75, u'=');
    EXPECT_EQ(report.lines,
              (QStringList{QStringLiteral(" Pierwsza"),
                           QStringLiteral(" SUMOWANIE KSIĘGI. "),
                           QStringLiteral(" Rok 2015."),
                           QStringLiteral(" Dokumenty zaksięgowane"),
                           QString(),
                           QStringLiteral("  Kol              Określenie                01.03 - 31.03     01.01 - 31.03"),
                           rule,
                           QStringLiteral("   7  Przychód ze sprzedaży towarów               2 500,50         3 500,50"),
                           QStringLiteral("   8  Pozostałe przychody                           100,00           100,00"),
                           QStringLiteral("   9  Razem przychody                             2 600,50         3 600,50"),
                           QStringLiteral("  10  Zakup towarów handlowych                    1 200,00         1 200,00"),
                           QStringLiteral("  11  Koszty uboczne zakupu                          30,00            30,00"),
                           QStringLiteral("  12  Koszty wynagrodzenia w gotówce                400,00           400,00"),
                           QStringLiteral("  13  Pozostałe wydatki                             250,25           320,25"),
                           QStringLiteral("  14  Razem wydatki (12 - 13)                       650,25           720,25"),
                           QStringLiteral("      Razem koszty (10 - 13)                      1 880,25         1 950,25"),
                           QStringLiteral("      DOCHÓD                                        720,25         1 650,25"),
                           QStringLiteral("  15  Inne                                            9,99             9,99"),
                           QStringLiteral("      Ilość dokumentów                                   7                9"),
                           rule}));
    EXPECT_EQ(report.bold, (QStringList{QStringLiteral(" SUMOWANIE KSIĘGI. "), QStringLiteral(" Rok 2015."),
                                        QStringLiteral(" Dokumenty zaksięgowane"),
                                        QStringLiteral("  Kol              Określenie                01.03 - 31.03     "
                                                       "01.01 - 31.03"),
                                        rule, rule}));
}

// Up to 2006 column 12 held representation and advertising within a limit of 0,25 % of the
// revenue; a range reaching into 2007 still counts it, without the limit.
TEST_F(MonthlySummingTest, TheOldTemplatePrintsColumn12WithItsLimitOnlyWhenTheWholeRangeIsBefore2007)
{
    Activity(2005, 1);
    Month(2024, 4);
    Entry(1, QDate(2005, 1, 10), 7, 10000.00);
    Entry(2, QDate(2005, 3, 10), 7, 10000.00);
    for (int i = 0; i < 12; ++i) // twelve documents of representation costs in December 2006
        Entry(100 + i, QDate(2006, 12, 1 + i), 12, 1.00);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);

    const struct
    {
        double january, march; // column 12
        const char *limit, *over, *under;
    } cases[] = {
        // range: 25,00 limit of 10 000,00; the year: 50,00 of 20 000,00
        {0.00, 30.00, "25,00            50,00", "5,00             0,00", "0,00            20,00"},
        {40.00, 20.00, "25,00            50,00", "0,00            10,00", "5,00             0,00"},
    };
    int id = 10;
    for (const auto& c : cases) {
        Db().Exec(QStringLiteral("delete from KP_ZAPIS where ID between 10 and 99"));
        Entry(++id, QDate(2005, 1, 15), 12, c.january);
        Entry(++id, QDate(2005, 3, 15), 12, c.march);
        const Report report = Sum(*list, kLedgerCaption, QDate(2005, 3, 1), QDate(2005, 3, 31));
        const QStringList lines = report.lines.mid(7, 13);
        SCOPED_TRACE(lines.join(u'\n').toStdString());
        ASSERT_EQ(lines.size(), 13);
        EXPECT_TRUE(lines[5].startsWith(QStringLiteral("  12  Koszty reprezentacji i reklamy")));
        EXPECT_EQ(lines[6], QStringLiteral("      Limit 0.25% sumy z kolumny 9                   ") + QLatin1String(c.limit));
        EXPECT_EQ(lines[7], QStringLiteral("      Kwota przekroczenia limitu                      ") + QLatin1String(c.over));
        EXPECT_EQ(lines[8], QStringLiteral("      Kwota niewykorzystania limitu                   ") + QLatin1String(c.under));
        EXPECT_TRUE(lines[11].startsWith(QStringLiteral("  15  Razem wydatki (12 - 14)")));
        EXPECT_TRUE(lines[12].startsWith(QStringLiteral("      Razem koszty (10 - 14)")));
    }

    // December 2006 to January 2007: "Koszty reklamy" without the limit, still in the costs.
    const Report report = Sum(*list, kLedgerCaption, QDate(2006, 12, 1), QDate(2007, 1, 31));
    EXPECT_EQ(report.lines.mid(12, 6),
              (QStringList{QStringLiteral("  12  Koszty reklamy                                 12,00            12,00"),
                           QStringLiteral("  13  Koszty wynagrodzenia w gotówce                  0,00             0,00"),
                           QStringLiteral("  14  Pozostałe wydatki                               0,00             0,00"),
                           QStringLiteral("  15  Razem wydatki (12 - 14)                        12,00            12,00"),
                           QStringLiteral("      Razem koszty (10 - 14)                         12,00            12,00"),
                           QStringLiteral("      DOCHÓD                                        -12,00           -12,00")}));
    EXPECT_EQ(report.lines.at(19), QStringLiteral("      Ilość dokumentów                                  12               12"));
    EXPECT_EQ(report.lines.at(2), QStringLiteral(" Rok 2006."));
}

TEST_F(MonthlySummingTest, TheFlatRateRegisterIsSummedByTheRatesOfTheWorkingYearWithItsTaxes)
{
    const TestCompany flat = MakeCompany(QStringLiteral("Ryczałtowa"), 3);
    Db().Exec(QStringLiteral("update KP_Stawka_Ryczaltu set Stawka1 = 17, Stawka2 = 15, Stawka3 = 8.5, Stawka4 = 5.5, "
                             "Stawka5 = 3, Stawka6 = 10 where Rok = 2016"));
    EnterCompany(flat.Company);
    Activity(2016, 3);
    Month(2016, 3);
    EnterCompany(flat.Company); // the rates of the working year are read as a company is entered
    // The positions in the order the summing gives them, 100 … 600; one more in February.
    int id = 0;
    for (int position : {5, 4, 1, 2, 3, 6}) {
        ++id;
        Entry(id, QDate(2016, 3, id), position, 100.0 * id);
    }
    Entry(20, QDate(2016, 2, 10), 1, 1000.00);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);

    const Report report = Sum(*list, QStringLiteral("Sumowanie miesięczne Ewidencji Przychodów"), QDate(2016, 3, 1),
                              QDate(2016, 3, 31));
    EXPECT_EQ(report.caption, QStringLiteral("Sumowanie Ewidencji przychodów"));
    const QString rule = QStringLiteral(" ") + QString(60, u'=');
    EXPECT_EQ(report.lines,
              (QStringList{QStringLiteral(" Ryczałtowa"),
                           QStringLiteral("  SUMOWANIE EWIDENCJI PRZYCHODÓW. "),
                           QStringLiteral(" Rok 2016."),
                           QStringLiteral(" Dokumenty zaksięgowane"),
                           QString(),
                           QStringLiteral("      Określenie               01.03 % 31.03    01.01 % 31.03"),
                           rule,
                           QStringLiteral(" Przychód opodatkowany  3,0 %         100,00           100,00"),
                           QStringLiteral(" Przychód opodatkowany  5,5 %         200,00           200,00"),
                           QStringLiteral(" Przychód opodatkowany 17,0 %         300,00         1 300,00"),
                           QStringLiteral(" Przychód opodatkowany 15,0 %         400,00           400,00"),
                           QStringLiteral(" Przychód opodatkowany  8,5 %         500,00           500,00"),
                           QStringLiteral(" Przychód ogółem                    1 500,00         2 500,00"),
                           QStringLiteral(" Przychód 10 %                        600,00           600,00"),
                           rule,
                           QStringLiteral(" Podatek w stawce       3,0 %           3,00             3,00"),
                           QStringLiteral(" Podatek w stawce       5,5 %          11,00            11,00"),
                           QStringLiteral(" Podatek w stawce      17,0 %          51,00           221,00"),
                           QStringLiteral(" Podatek w stawce      15,0 %          60,00            60,00"),
                           QStringLiteral(" Podatek w stawce       8,5 %          42,50            42,50"),
                           QStringLiteral(" Podatek w stawce      10,0 %          60,00            60,00"),
                           QStringLiteral(" Podatek ogółem                       227,50           397,50"),
                           rule}));
}

// The report reads the rows the summing gives by their place: a row it lacks counts as zero,
// never as the row before it.
TEST_F(MonthlySummingTest, RowsTheSummingDoesNotGivePrintAsZero)
{
    const TestCompany flat = MakeCompany(QStringLiteral("Ryczałtowa"), 3);
    EnterCompany(flat.Company);
    Activity(2016, 3);
    Month(2016, 3);
    dormo::db::RegisterProcedure({QStringLiteral("KP_KsiegaSumowanie"),
                                  {QStringLiteral("@IDFirmy"), QStringLiteral("@DataOd"), QStringLiteral("@DataDo"),
                                   QStringLiteral("@Rodzaj")},
                                  [](dormo::db::ProcedureCall& call) {
                                      dormo::db::RowSet rows;
                                      rows.columns = {QStringLiteral("KOLUMNA"), QStringLiteral("KWOTA"),
                                                      QStringLiteral("KWOTA_ROK")};
                                      rows.AddRow({5, 100.0, 200.0});
                                      call.Results.push_back(std::move(rows));
                                  }});
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    const Report report = Sum(*list, QStringLiteral("Sumowanie miesięczne Ewidencji Przychodów"), QDate(2016, 3, 1),
                              QDate(2016, 3, 31));
    ASSERT_EQ(report.lines.size(), 23);
    EXPECT_TRUE(report.lines[7].endsWith(QStringLiteral("100,00           200,00")));
    for (int line : {8, 9, 10, 11, 13, 16, 17, 18, 19, 20})
        EXPECT_TRUE(report.lines[line].endsWith(QStringLiteral("  0,00             0,00"))) << report.lines[line].toStdString();
    EXPECT_TRUE(report.lines[12].endsWith(QStringLiteral("100,00           200,00")));
}

TEST_F(MonthlySummingTest, TheRentalRegisterGivesTheIncomeOrTheLossOfTheRange)
{
    const TestCompany rental = MakeCompany(QStringLiteral("Najem"), 2);
    EnterCompany(rental.Company);
    Month(2024, 5);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    const struct
    {
        double revenue, expense;
        const char* income;
    } cases[] = {
        {1000.00, 400.00, "       600,00           600,00"},
        {400.00, 1000.00, "      -600,00          -600,00"},
    };
    for (const auto& c : cases) {
        Db().Exec(QStringLiteral("delete from KP_ZAPIS"));
        Entry(1, QDate(2024, 5, 2), 1, c.revenue);
        Entry(2, QDate(2024, 5, 3), 2, c.expense);
        const Report report =
            Sum(*list, QStringLiteral("Sumowanie miesięczne Ewidencji PiR"), QDate(2024, 5, 1), QDate(2024, 5, 31));
        EXPECT_EQ(report.caption, QStringLiteral("Sumowanie Ewidencji Przychodów i Rozchodów"));
        ASSERT_EQ(report.lines.size(), 11);
        EXPECT_EQ(report.lines[1], QStringLiteral(" SUMOWANIE EWIDENCJI PRZYCHODÓW I ROZCHODÓW. "));
        EXPECT_EQ(report.lines[5], QStringLiteral("      Określenie               01.05 % 31.05    01.01 % 31.05"));
        EXPECT_TRUE(report.lines[7].startsWith(QStringLiteral(" Przychód                      ")));
        EXPECT_TRUE(report.lines[8].startsWith(QStringLiteral(" Rozchód                       ")));
        EXPECT_EQ(report.lines[9], QStringLiteral(" Dochód                        ") + QLatin1String(c.income));
    }
}

// Refusals of the range: nothing is summed and no results window shows (none is queued).
TEST_F(MonthlySummingTest, ARangeAcrossAChangeOfActivityOrWithoutActivityDataIsRefused)
{
    Activity(2015, 1);
    Activity(2016, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    const struct
    {
        QDate from, to;
        const char* message;
    } cases[] = {
        {QDate(2015, 12, 1), QDate(2016, 1, 31),
         "W podanym okresie nastąpiła zmiana charakteru działalności.\nNie można dokonać sumowania w takim przedziale dat."},
        {QDate(2010, 1, 1), QDate(2010, 1, 31),
         "Brak jest dokładnych informacji odnośnie charakteru działalności w zadanym okresie.\nNależy je uzupełnić w "
         "formatce firmy. Nie można dokonać sumowania w takim przedziale dat."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Ui->ExpectMessage(QString::fromUtf8(c.message));
        Sum(*list, kLedgerCaption, c.from, c.to, false);
    }

    // A check that fails shows its error and sums nothing, rather than reading as "no change".
    dormo::db::RegisterProcedure({QStringLiteral("KP_CzyZmianaDzialalnosci"),
                                  {QStringLiteral("@IDFirmy"), QStringLiteral("@RokOd"), QStringLiteral("@RokDo")},
                                  [](dormo::db::ProcedureCall&) {
                                      throw Exception(QStringLiteral("Historia działalności jest niedostępna"));
                                  }});
    Ui->ExpectMessage(QStringLiteral("Historia działalności jest niedostępna"));
    Sum(*list, kLedgerCaption, QDate(2024, 4, 1), QDate(2024, 4, 30), false);
}

// Later years sum through the summing declarations, each opened through the declarations; until
// a declaration's form exists the user is told so and no report shows.
TEST_F(MonthlySummingTest, RangesOfLaterYearsOpenTheirSummingDeclarationInsteadOfAReport)
{
    const TestCompany flat = MakeCompany(QStringLiteral("Ryczałtowa"), 3);
    const struct
    {
        int company;
        int year, month;
        bool cashBasis;
        QDate from, to;
        int type;
        const char* name;
    } cases[] = {
        {Current.Company, 2026, 3, false, QDate(2026, 3, 1), QDate(2026, 3, 31), 501, "Sumowanie księgi za wskazany okres"},
        // the 2017 template, summed in a month after 8 April 2016
        {Current.Company, 2024, 4, false, QDate(2018, 2, 1), QDate(2018, 2, 28), 501, "Sumowanie księgi za wskazany okres"},
        {flat.Company, 2016, 5, false, QDate(2016, 5, 1), QDate(2016, 5, 31), 504,
         "Sumowanie ewidencji przychodów za wskazany okres"},
        {flat.Company, 2026, 2, true, QDate(2026, 2, 1), QDate(2026, 2, 28), 507,
         "Sumowanie ewidencji przychodów za wskazany okres"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EnterCompany(c.company);
        Activity(c.from.year(), c.company == flat.Company ? 3 : 1, c.cashBasis);
        Activity(c.year, c.company == flat.Company ? 3 : 1, c.cashBasis);
        Month(c.year, c.month);
        TFZapisKPVatB* list = OpenLedger();
        ASSERT_NE(list, nullptr);
        const QString caption =
            c.company == flat.Company ? QStringLiteral("Sumowanie miesięczne Ewidencji Przychodów") : kLedgerCaption;
        if (c.cashBasis)
            Ui->QueueAnswer(QStringLiteral("Można używać sumowań z wersji niekasowej"), IDYES);
        Ui->ExpectMessage(QStringLiteral("Funkcja „%1” nie jest jeszcze dostępna w tej wersji programu.")
                              .arg(QString::fromUtf8(c.name)));
        Sum(*list, caption, c.from, c.to, false);

        // Once the declaration's form exists, it opens with the range and the summed entries.
        TOtwarcieDeklaracji opened;
        RegisterEDeclarationForm(c.type, [&opened](const TOtwarcieDeklaracji& d) {
            opened = d;
            return 1;
        });
        if (c.cashBasis)
            Ui->QueueAnswer(QStringLiteral("Można używać sumowań z wersji niekasowej"), IDYES);
        Sum(*list, caption, c.from, c.to, false);
        EXPECT_EQ(opened.Typ, c.type);
        EXPECT_EQ(opened.IdDeklaracji, -1);
        EXPECT_EQ(opened.Osoba, 0);
        EXPECT_EQ(opened.OkresOd, c.from);
        EXPECT_EQ(opened.OkresDo, c.to);
        RegisterEDeclarationForm(c.type, {});
        list->close();
    }

    // A cash-basis list sums the ledger of the cash-basis years through its own declaration.
    EnterCompany(Current.Company);
    Month(2026, 3);
    int type = 0;
    RegisterEDeclarationForm(506, [&type](const TOtwarcieDeklaracji& d) { return type = d.Typ; });
    Ui->QueueForm<TFZapisyKonfiguracjaSum>([](TFZapisyKonfiguracjaSum& dialog) { dialog.BOK->click(); });
    TFZapisyKonfiguracjaSum dialog;
    EXPECT_EQ(dialog.SumujZapisy(QStringLiteral("Sumowanie miesięczne Księgi (kasowe)"), 0, true), 0);
    EXPECT_EQ(type, 506);
}

TEST_F(MonthlySummingTest, TheRangeStartsAsTheWorkingMonthUnlessTheCallerNamesTheDays)
{
    Month(2024, 5);
    VatSettlement(true);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    // A quarterly VAT payer still sums the ledger by the month.
    EXPECT_EQ(Proposed(*list), std::make_pair(QDate(2024, 5, 1), QDate(2024, 5, 31)));

    ListaParametrow.AddParametr(QStringLiteral("KsiegaDataOd"), QDate(2024, 4, 1));
    ListaParametrow.AddParametr(QStringLiteral("KsiegaDataDo"), QDate(2024, 4, 30));
    EXPECT_EQ(Proposed(*list), std::make_pair(QDate(2024, 4, 1), QDate(2024, 4, 30)));
}

TEST_F(MonthlySummingTest, ACashBasisCompanyIsAskedFirstAndTheRightGuardsTheMenu)
{
    Month(2025, 3);
    Activity(2025, 1, true);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    // "Nie" opens nothing (no dialog is queued).
    Ui->QueueAnswer(QStringLiteral("W bieżącej firmie zastosowano kasową metodę księgowania dokumentów.\r\nMożna używać "
                                   "sumowań z wersji niekasowej"),
                    IDNO);
    Open(*list);

    ClerkWithout clerk(Db(), {QStringLiteral("KP.Fm.Op.KPiR.SumMiesKs")});
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji:\n\"Firma / Operacje / Księga przychodów i "
                                     "rozchodów / Sumy miesięczne księgi\""));
    list->BSumowanie->click();
    EXPECT_FALSE(list->SumowaniaMenu->isVisible());

    // The summing by categories and classifications asks nothing: its window opens at once.
    bool opened = false;
    Ui->QueueForm<TFZapisyKonfiguracjaSumKK>([&](TFZapisyKonfiguracjaSumKK& window) {
        opened = true;
        EXPECT_EQ(window.windowTitle(), kLedgerCaption);
        window.BAnuluj->click();
    });
    list->Sumowaniezuwzgldnieniemkategoriiiklasyfikacji1->trigger();
    EXPECT_TRUE(opened);
}

// What the summing procedure adds up: the posted entries or the buffer, every pair of an entry,
// main entries only, the range and the year to date.
TEST_F(MonthlySummingTest, TheSummingProcedureAddsEveryPairOfTheOwnersMainEntries)
{
    const int company = TAktualnaFirma::ID;
    EntryBuilder::Main(1, company, QDate(2024, 3, 5))
        .Set(QStringLiteral("KOLUMNA"), 10)
        .Set(QStringLiteral("wartosc1"), 100.0)
        .Set(QStringLiteral("kolumna2"), 11)
        .Set(QStringLiteral("wartosc2"), 20.0)
        .Set(QStringLiteral("kolumna3"), 10)
        .Set(QStringLiteral("wartosc3"), 0.01)
        .Write(Db());
    EntryBuilder::Child(2, 1, company, QDate(2024, 3, 5)).Write(Db());
    Entry(3, QDate(2024, 1, 31), 10, 1.00);
    Entry(4, QDate(2024, 3, 31), 14, 2.00, true);
    Entry(5, QDate(2023, 12, 31), 10, 1000.00);
    const auto sums = [this](int owner) {
        QMap<int, std::pair<double, double>> got;
        for (auto rows = Db().ExecProc(QStringLiteral("KP_KsiegaSumowanie"), {owner, QDate(2024, 3, 1), QDate(2024, 4, 1), 1});
             rows && !rows->AtEnd(); rows->Next())
            got.insert(rows->Value(0).toInt(), {rows->Value(1).toDouble(), rows->Value(2).toDouble()});
        return got;
    };
    const auto posted = sums(company);
    EXPECT_EQ(posted.keys(), (QList<int>{7, 8, 10, 11, 12, 13, 14, 16, 17}));
    EXPECT_EQ(posted.value(10), std::make_pair(100.01, 101.01));
    EXPECT_EQ(posted.value(11), std::make_pair(20.0, 20.0));
    EXPECT_EQ(posted.value(14), std::make_pair(0.0, 0.0));
    EXPECT_EQ(posted.value(17), std::make_pair(1.0, 2.0));
    const auto buffer = sums(-company);
    EXPECT_EQ(buffer.value(14), std::make_pair(2.0, 2.0));
    EXPECT_EQ(buffer.value(10), std::make_pair(0.0, 0.0));
    EXPECT_EQ(buffer.value(17), std::make_pair(1.0, 1.0));
}

} // namespace
