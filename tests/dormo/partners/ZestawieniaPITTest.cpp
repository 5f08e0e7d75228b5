// A partner's revenue statements for the PIT/B and PIT-28/B attachments, reached from the partner
// menu ("Zestawienia dochodów" > "Dla załącznika PIT/B" and "Zestawienie przychodów dla  deklaracji
// PIT28/B") and read line by line from the results window.
#include <QSpinBox>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "dormo/core/Configuration.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/partners/ZestawieniaPIT.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"
#include "PartnerFixture.h"
#include "support/MenuCommands.h"

namespace {

constexpr int kSecond = 9700;

// Right-aligned columns of the given widths; a longer text is written whole.
QString row(std::initializer_list<std::pair<int, const char*>> cells)
{
    QString line;
    for (const auto& [width, text] : cells)
        line += width < 0 ? QString::fromUtf8(text).leftJustified(-width) : QString::fromUtf8(text).rightJustified(width);
    return line;
}

// A line of the first section of PIT/B.
QString pitBLine(const char* od, const char* to, const char* firma, const char* typ, const char* benefits,
                 const char* revenue, const char* costs, const char* share, const char* own, const char* exempt,
                 const char* taxed)
{
    return row({{6, od}, {6, to}, {6, firma}, {4, typ}, {13, benefits}, {13, revenue}, {13, costs}, {12, share},
                {13, own}, {13, exempt}, {13, taxed}});
}

class PitStatements : public PartnerWindows
{
protected:
    void SetUp() override
    {
        PartnerWindows::SetUp();
        First = Db().Scalar(QStringLiteral("select max(R.ID_FIRMY) from KP_REMANENT R join KP_UDZIALY U on "
                                           "U.ID_REMANENTU = R.ID where U.ID_UDZIALOWCA = :p"),
                            {{QStringLiteral("p"), Partner}})
                    .toInt();
        ASSERT_GT(First, 0);
        ASSERT_NE(First, kSecond);
        Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA) values (:id, 'Druga', 'Druga Spółka "
                                 "Jawna')"),
                  {{QStringLiteral("id"), kSecond}});
    }
    void TearDown() override
    {
        ProgramOptions::DokladnoscUdzialow = 10;
        // A test may stand a failing procedure in for the real one.
        Dormos::RegisterPitStatements();
        PartnerWindows::TearDown();
    }

    void StockTaking(int id, int company, const char* day, double percent)
    {
        Db().Exec(QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY, Numer, DATA, Kwota, Zmiana_Udzialow) values "
                                 "(:id, :firma, :id, :data, 0, 1)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("firma"), company}, {QStringLiteral("data"), QString::fromLatin1(day)}});
        Db().Exec(QStringLiteral("insert into KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA, PROCENT, LICZNIK_UDZ, MIAN_UDZ) "
                                 "values (:r, :p, :procent, 1, 1)"),
                  {{QStringLiteral("r"), id}, {QStringLiteral("p"), Partner}, {QStringLiteral("procent"), percent}});
    }

    // A ledger entry (kind 100) or, with a rate position, a flat-rate register entry (kind 300).
    void Entry(int id, int company, const char* day, int column, double amount, bool flatRate = false)
    {
        Db().Exec(QStringLiteral("insert into KP_ZAPIS (ID, ID_FIRMY, RodzajDzial, DATA_ZAPISU, Data_Uzyskania_Przychodu, "
                                 "KOLUMNA, wartosc_kolumny1, KWOTA_ZAPISU) values (:id, :firma, :rodzaj, :data, :data, "
                                 ":kolumna, :kwota, :kwota)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("firma"), company},
                   {QStringLiteral("rodzaj"), flatRate ? 300 : 100},
                   {QStringLiteral("data"), QString::fromLatin1(day)},
                   {QStringLiteral("kolumna"), column},
                   {QStringLiteral("kwota"), amount}});
    }

    void Benefit(const char* code, const char* from, const char* to, double amount)
    {
        Db().Exec(QStringLiteral("insert into KP_SWIADCZENIE_UDZIALOWCA (ID_UDZIALOWCA, KOD_SWIADCZENIA, OKRES_OD, "
                                 "OKRES_DO, ILOSC_DNI, KWOTA) values (:p, :kod, :od, :do, 1, :kwota)"),
                  {{QStringLiteral("p"), Partner},
                   {QStringLiteral("kod"), QString::fromLatin1(code)},
                   {QStringLiteral("od"), QString::fromLatin1(from)},
                   {QStringLiteral("do"), QString::fromLatin1(to)},
                   {QStringLiteral("kwota"), amount}});
    }

    // The partner's way of paying income tax from the year on.
    void Method(int year, int method, bool linear = false, bool leftFlatRate = false)
    {
        Db().Exec(QStringLiteral("delete from KP_HISTORIA_UDZIALOWCA where IDUdzialowca = :p and Rok >= :rok"),
                  {{QStringLiteral("p"), Partner}, {QStringLiteral("rok"), year}});
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_UDZIALOWCA (IDUdzialowca, Rok, Sposob_rozliczania_podatku, "
                                 "liniowy_PD, RC_XS) values (:p, :rok, :sposob, :liniowy, :rc)"),
                  {{QStringLiteral("p"), Partner},
                   {QStringLiteral("rok"), year},
                   {QStringLiteral("sposob"), method},
                   {QStringLiteral("liniowy"), linear ? 1 : 0},
                   {QStringLiteral("rc"), leftFlatRate ? 1 : 0}});
    }

    // 2024: 50 % of the first company until 30 June and 25 % from 1 July, all of the second.
    void TwoCompanies2024()
    {
        StockTaking(9001, First, "2024-01-01", 50);
        StockTaking(9002, First, "2024-07-01", 25);
        StockTaking(9003, kSecond, "2024-01-01", 100);
        Entry(9101, First, "2024-03-10", 7, 10000.01);
        Entry(9102, First, "2024-05-05", 13, 3000.03);
        Entry(9103, First, "2024-08-01", 8, 123456789.12);
        Entry(9104, First, "2024-09-09", 10, 4000);
        Entry(9105, kSecond, "2024-02-02", 7, 1234.56);
        Method(2024, 1);
    }

    // Runs the command in the month; the lines of the results window, each with whether it is bold.
    QStringList Statement(const char* command, int year, int month, QList<bool>* bold = nullptr)
    {
        Window->SetCurrentMonth(year, month);
        QStringList lines;
        bool shown = false;
        Ui->QueueForm<TFWyniki>([&](TFWyniki& window) {
            shown = true;
            // The window names the statement it holds; a flat-rate partner's PIT/B command gives the PIT-28/B one.
            EXPECT_TRUE(window.windowTitle() == QStringLiteral("Zestawienie przychodów dla załącznika PIT/B") ||
                        window.windowTitle() == QStringLiteral("Zestawienie przychodów dla deklaracji PIT28/B"))
                << window.windowTitle().toStdString();
            EXPECT_EQ(window.windowTitle().endsWith(QStringLiteral("PIT28/B")),
                      window.Memo->toPlainText().contains(QStringLiteral("ZAŁĄCZNIKA PIT28/B")));
            EXPECT_EQ(window.HeightSpin->value(), 8);
            lines = window.Memo->toPlainText().split(u'\n');
            if (bold)
                for (QTextBlock b = window.Memo->document()->begin(); b.isValid(); b = b.next())
                    *bold << (b.begin().atEnd() ? false : b.begin().fragment().charFormat().fontWeight() == QFont::Bold);
            window.reject();
        });
        RunOfferedCommand(*Window, QString::fromLatin1(command));
        EXPECT_TRUE(shown);
        return lines;
    }

    int First = 0;
};

TEST_F(PitStatements, PitBSplitsACompanyWhereTheShareChangesAndWritesEachFigureToTheGrosz)
{
    TwoCompanies2024();
    QList<bool> bold;
    const QStringList lines = Statement("mDlaDeklaracjiPITB", 2024, 12, &bold);
    SCOPED_TRACE(lines.join(u'\n').toStdString());
    const QString first = QString::number(First);
    const QString eq(116, u'='), dash(116, u'-');
    const QString name = Db().Scalar(QStringLiteral("select NAZWA from FIRMA where ID_FIRMY = :id"),
                                     {{QStringLiteral("id"), First}}).toString();
    const QStringList expected{
        QStringLiteral("ZESTAWIENIE PRZYCHODÓW DLA POTRZEB ZAŁĄCZNIKA PIT/B"),
        QStringLiteral("Udziałowiec Kowalski Jan. Za rok : 2024"),
        QString(),
        eq,
        QStringLiteral("1.PRZYCHODY W ROZBICIU NA ŹRÓDŁA"),
        pitBLine("Od dn.", "Do dn.", "Firma", "Typ", "Świadcz.", "Przych. F", "KUP F", "Udz.%", "Przych U", "Przych Zw",
                 "Przych Op"),
        dash,
        pitBLine("01.01", "30.06", first.toLatin1(), "X", "0,00", "10 000,01", "3 000,03", "50,0000", "5 000,01", "0,00",
                 "5 000,01"),
        // 123 456 789,12 is wider than its column: the line grows by one character.
        pitBLine("01.07", "31.12", first.toLatin1(), "X", "0,00", "123 456 789,12", "4 000,00", "25,0000",
                 "30 864 197,28", "0,00", "30 864 197,28"),
        pitBLine("01.01", "31.12", "9700", "X", "0,00", "1 234,56", "0,00", "100,0000", "1 234,56", "0,00", "1 234,56"),
        dash,
        QStringLiteral(" W zestawieniu pominięto okresy, w których przychody i koszty są jednocześnie równe zero!"),
        QString(),
        QStringLiteral("OBJAŚNIENIA SKRÓTÓW I KOLUMN"),
        row({{10, "FIRMA"}, {2, ""}, {-30, "NAZWA FIRMY"}}),
        first.rightJustified(10) + QStringLiteral("  ") + name.leftJustified(30),
        row({{10, "9700"}, {2, ""}, {-30, "Druga"}}),
    };
    ASSERT_GT(lines.size(), expected.size());
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
    EXPECT_EQ(lines[8].size(), 113);
    EXPECT_TRUE(bold.value(0));
    EXPECT_FALSE(bold.value(1));
    EXPECT_TRUE(bold.value(14));
    EXPECT_TRUE(lines.contains(row({{10, "Udz.%"}, {2, ""}, {-50, "Procent udziałów w firmie. Do obliczeń udziały brane "
                                                                   "z dokładnością do 10 cyfr znaczących."}})));

    const int b = int(lines.indexOf(QStringLiteral("2.DANE DO WYPEŁNIENIA SEKCJI B ZAŁĄCZNIKA PIT/B")));
    ASSERT_GT(b, 0);
    const QStringList sections{
        row({{-30, " "}, {13, "Przych. Op"}, {13, "KUP U"}}),
        dash,
        name.leftJustified(30) + QStringLiteral("30 869 197,29") + QStringLiteral("2 500,02").rightJustified(13),
        row({{-30, "Druga"}, {13, "1 234,56"}, {13, "0,00"}}),
        QString(),
        eq,
        QStringLiteral("3.DANE DO WYPEŁNIENIA SEKCJI C ZAŁĄCZNIKA PIT/B"),
        row({{-30, "FIRMA"}, {14, "Udział %"}, {13, "Przych. F"}, {13, "KUP F"}, {13, "Przych. Op"}, {13, "KUP U"}}),
        dash,
        name.leftJustified(30) + QStringLiteral("25,0000").rightJustified(14) + QStringLiteral("123 466 789,13") +
            QStringLiteral("7 000,03").rightJustified(13) + QStringLiteral("30 869 197,29") +
            QStringLiteral("2 500,02").rightJustified(13),
        row({{-30, "Druga"}, {14, "100,0000"}, {13, "1 234,56"}, {13, "0,00"}, {13, "1 234,56"}, {13, "0,00"}}),
        QString(),
        eq,
        QStringLiteral("4.DANE O PRZYCHODACH DO WYPEŁNIENIA PÓL W SEKCJI \"PRZYCHODY ZWOLNIONE OD PODATKU NA PODSTAWIE ART. "
                       "21\""),
        row({{32, "Działalność gospodarcza"}, {32, "Zasiłek macierzyński"}}),
        dash,
        row({{32, "0,00"}, {32, "0,00"}}),
        QString(),
        eq,
        QStringLiteral("5.DANE O PRZYCHODACH DO WYPEŁNIENIA PÓL W SEKCJI \"DOCHODY/STRATY ZE ŹRÓDEŁ PRZYCHODÓW\""),
        row({{32, "Działalność gospodarcza"}, {32, "Zasiłek macierzyński"}, {32, "Inne świadczenia"}}),
        dash,
        row({{32, "30 870 431,85"}, {32, "0,00"}, {32, "0,00"}}),
    };
    EXPECT_EQ(lines.mid(b + 1), sections);

    // A partner paying the linear tax is told where the benefits go.
    Method(2024, 1, true);
    const QStringList linear = Statement("mDlaDeklaracjiPITB", 2024, 12, &bold);
    EXPECT_EQ(linear.mid(linear.size() - 3),
              (QStringList{QString(), QString(),
                           QStringLiteral("UWAGA: dane z punktu 4 i 5 dotyczące świadczeń i zasiłków wykazuje się w "
                                          "zeznaniu PIT-37.")}));
    EXPECT_TRUE(bold.last());
}

// The share is taken at the precision of the options, and the explanation names it.
TEST_F(PitStatements, PitBTakesTheShareAtThePrecisionOfTheOptions)
{
    struct
    {
        int precision;
        const char *share, *own, *explained;
    } cases[] = {
        {10, "33,3333", "411,52", "10"},
        {2, "33,3300", "411,48", "2"},
    };
    StockTaking(9003, kSecond, "2024-01-01", 33.33333);
    Entry(9105, kSecond, "2024-02-02", 7, 1234.56);
    Method(2024, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.precision);
        ProgramOptions::DokladnoscUdzialow = c.precision;
        const QStringList lines = Statement("mDlaDeklaracjiPITB", 2024, 6);
        EXPECT_EQ(lines.value(7), pitBLine("01.01", "31.12", "9700", "X", "0,00", "1 234,56", "0,00", c.share, c.own,
                                           "0,00", c.own));
        EXPECT_TRUE(lines.contains(row({{10, "Udz.%"}, {2, ""}, {-50, ""}}).left(12) +
                                   QStringLiteral("Procent udziałów w firmie. Do obliczeń udziały brane z dokładnością do ") +
                                   QString::fromLatin1(c.explained) + QStringLiteral(" cyfr znaczących.")));
    }
}

// Revenue and the maternity allowance within a relief period are exempt up to the yearly limit of
// 85 528 zł, in the order they came; other benefits are taxed. The flat-rate statement names the
// relief.
TEST_F(PitStatements, ReliefPeriodsExemptRevenueUpToTheYearlyLimit)
{
    StockTaking(9003, kSecond, "2024-01-01", 100);
    Entry(9105, kSecond, "2024-02-02", 7, 1234.56);
    Entry(9106, kSecond, "2024-08-01", 7, 90000);
    Benefit("311", "2024-03-01", "2024-03-31", 2000);
    Benefit("311", "2024-09-01", "2024-09-30", 1000);
    Benefit("313", "2024-10-01", "2024-10-10", 500);
    Db().Exec(QStringLiteral("insert into KP_UDZIALOWIEC_OKRES_ZWOLNIENIA (ID_UDZIALOWCA, IDRodzaju, OdDnia, DoDnia) "
                             "values (:p, 3, '2024-03-01', '2024-12-31')"),
              {{QStringLiteral("p"), Partner}});
    Method(2024, 1);
    const QStringList lines = Statement("mDlaDeklaracjiPITB", 2024, 12);
    SCOPED_TRACE(lines.join(u'\n').toStdString());
    // March's allowance takes 2 000 of the limit, August's revenue the remaining 83 528.
    const QStringList periods{
        pitBLine("01.01", "31.12", "9700", "X", "0,00", "91 234,56", "0,00", "100,0000", "91 234,56", "83 528,00",
                 "7 706,56"),
        pitBLine("01.03", "31.03", "0", "ZM", "2 000,00", "0,00", "0,00", "100,0000", "2 000,00", "2 000,00", "0,00"),
        pitBLine("01.09", "30.09", "0", "ZM", "1 000,00", "0,00", "0,00", "100,0000", "1 000,00", "0,00", "1 000,00"),
        pitBLine("01.10", "10.10", "0", "ZnM", "500,00", "0,00", "0,00", "100,0000", "500,00", "0,00", "500,00"),
    };
    EXPECT_EQ(lines.mid(7, periods.size()), periods);
    EXPECT_EQ(lines.value(lines.size() - 7), row({{32, "83 528,00"}, {32, "2 000,00"}}));
    EXPECT_EQ(lines.last(), row({{32, "7 706,56"}, {32, "1 000,00"}, {32, "500,00"}}));

    // The same under the flat rate, from the flat-rate register.
    Entry(9107, kSecond, "2024-08-02", 1, 90000, true);
    Method(2023, 2);
    // The partner menu follows the way of taxation when the year changes.
    Window->SetCurrentMonth(2023, 12);
    const QStringList flat = Statement("mZestawieniePIT28B", 2024, 12);
    SCOPED_TRACE(flat.join(u'\n').toStdString());
    const int reliefs = int(flat.indexOf(QStringLiteral("2.DANE DO WYPEŁNIENIA SEKCJI C DEKLARACJI PIT-28")));
    ASSERT_GT(reliefs, 0);
    EXPECT_EQ(flat.value(reliefs + 3), QStringLiteral("PIT-0 dla osób mających 4 i więcej dzieci") +
                                           QStringLiteral("83 528,00").rightJustified(10));
    EXPECT_EQ(flat.value(reliefs + 9).mid(28, 11), QStringLiteral("6 472,00").rightJustified(11));
    EXPECT_EQ(flat.last(), row({{40, "500,00"}, {40, "1 000,00"}, {40, "2 000,00"}}));
}

// A year before 2022 is refused; with no rows the message names the period up to the end of the
// current month, and for a partner who left the flat rate in July 2022 it starts on 1 July and
// adds the stock-taking hint. Nothing is shown.
TEST_F(PitStatements, PitBWithoutRowsTellsThePeriodItSearched)
{
    struct
    {
        int year, month;
        bool leftFlatRate;
        QString message;
    } cases[] = {
        {2021, 12, false, QStringLiteral("Zestawienie można sporządzić tylko począwszy od rozliczenia za rok 2022")},
        {2024, 3, false, QStringLiteral("Brak danych do sporządzenia zestawienia w okresie od 2024-01-01 do 2024-03-31")},
        {2022, 9, true,
         QStringLiteral("Brak danych do sporządzenia zestawienia w okresie od 2022-07-01 do 2022-09-30\r\nSprawdź, czy "
                        "wszystkie firmy udziałowca mają wprowadzony remanent na dzień 1 lipca 2022")},
    };
    // Revenue before 1 July 2022 is not the general rules' revenue.
    StockTaking(9003, kSecond, "2022-01-01", 100);
    Entry(9105, kSecond, "2022-06-30", 7, 500);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        Method(c.year, c.leftFlatRate ? 2 : 1, false, c.leftFlatRate);
        Window->SetCurrentMonth(c.year, c.month);
        const qsizetype before = Ui->Messages().size();
        Ui->ExpectMessage(c.message.left(40));
        RunOfferedCommand(*Window, QStringLiteral("mDlaDeklaracjiPITB"));
        const QStringList shown = Ui->Messages().mid(before);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.front(), c.message);
    }
}

// A flat-rate partner's revenue by rate: the PIT/B command gives it too. Only the rates with
// revenue have amounts; a year without a rate leaves its header blank.
TEST_F(PitStatements, Pit28BWritesThePartnersRevenueByRate)
{
    StockTaking(9001, First, "2021-01-01", 50);
    Entry(9101, First, "2024-04-04", 1, 2000000, true); // 8,5 %
    Entry(9102, First, "2024-05-05", 7, 1000.02, true); // 12 %
    Entry(9103, First, "2021-05-05", 1, 100, true);
    // The ledger is not the flat-rate register.
    Entry(9104, First, "2024-06-06", 7, 5000);
    Method(2021, 2);
    const auto rates = [](std::initializer_list<const char*> texts) {
        QString line;
        for (const char* t : texts)
            line += QString::fromUtf8(t).rightJustified(11);
        return line;
    };
    const QString dash(127, u'-');
    const QStringList lines = Statement("mDlaDeklaracjiPITB", 2024, 5);
    SCOPED_TRACE(lines.join(u'\n').toStdString());
    const QStringList expected{
        QStringLiteral("ZESTAWIENIE PRZYCHODÓW DLA POTRZEB ZAŁĄCZNIKA PIT28/B"),
        QStringLiteral("Udziałowiec Kowalski Jan. Za rok : 2024"),
        QString(),
        QString(127, u'='),
        QStringLiteral("1.DANE DO WYPEŁNIENIA SEKCJI C1 ZAŁĄCZNIKA PIT28/B"),
        QString(),
        row({{6, "Firma"}, {10, "Udział"}, {13, "Przychody"},
             {90, "    Przychody udziałowca podlegające opodatkowaniu w poszczególnych stawkach ryczałtu"}}),
        row({{6, ""}, {10, "w %"}, {13, "firmy"}}) +
            rates({"8,50%", "5,50%", "3,00%", "17,00%", "14,00%", "10,00%", "12,00%", "12,50%", "15,00%"}),
        dash,
        // A million writes all its digits and fills its column.
        QString::number(First).rightJustified(6) + row({{10, "50,0000"}, {13, "2001 000,02"}}) +
            rates({"1000 000,00", "0,00", "0,00", "0,00", "0,00", "0,00", "500,01", "0,00", "0,00"}),
    };
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
    const int sources = int(lines.indexOf(QStringLiteral("3.DANE DO WYPEŁNIENIA SEKCJI D WIERSZ 1 i 3 DEKLARACJI PIT-28")));
    ASSERT_GT(sources, 0);
    EXPECT_EQ(lines.value(sources + 3), QStringLiteral("Jednoosobowa działalność").leftJustified(28) +
                                            rates({"1000 000,00", "0,00", "0,00", "0,00", "0,00", "0,00", "500,01",
                                                   "0,00", "0,00"}));
    EXPECT_EQ(lines.last(), row({{40, "0,00"}, {40, "0,00"}, {40, "0,00"}}));

    // 2021 has no fifth rate: its header is blank, its amount still written. The flat-rate command
    // has no year limit of its own.
    const QStringList older = Statement("mZestawieniePIT28B", 2021, 12);
    EXPECT_EQ(older.value(7), row({{6, ""}, {10, "w %"}, {13, "firmy"}}) +
                                  rates({"8,50%", "5,50%", "3,00%", "17,00%", "", "10,00%", "2,00%", "12,50%", "15,00%"}));
    EXPECT_EQ(older.value(9), QString::number(First).rightJustified(6) + row({{10, "50,0000"}, {13, "100,00"}}) +
                                  rates({"50,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}));
}

// A partner who left the flat rate in the middle of 2022 was taxed by it up to 30 June of that year
// only; in the later years the whole year counts.
TEST_F(PitStatements, Pit28BEndsOn30June2022OnlyFor2022)
{
    StockTaking(9001, First, "2022-01-01", 100);
    Entry(9101, First, "2022-06-30", 1, 100, true);
    Entry(9102, First, "2022-07-01", 1, 1000, true);
    Entry(9103, First, "2023-11-30", 1, 300, true);
    Method(2022, 2, false, true);
    struct
    {
        int year, month;
        const char* revenue;
    } cases[] = {{2022, 3, "100,00"}, {2023, 12, "300,00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        const QStringList lines = Statement("mZestawieniePIT28B", c.year, c.month);
        EXPECT_EQ(lines.value(9).mid(16, 13), QString::fromLatin1(c.revenue).rightJustified(13));
    }
}

// Without the right the user reads the refusal and nothing is read; a failing procedure shows its
// failure; no data gives the message and no window. The declaration registers beside the
// statements are not there yet and say so.
TEST_F(PitStatements, RefusalFailureAndNoData)
{
    Method(2024, 2);
    Window->SetCurrentMonth(2024, 6);
    Ui->ExpectMessage(QStringLiteral("nie jest jeszcze dostępna"));
    RunOfferedCommand(*Window, QStringLiteral("mEwidencjeDeklaracjiU"));
    Ui->ExpectMessage(QStringLiteral("Brak danych do sporządzenia zestawienia"));
    RunOfferedCommand(*Window, QStringLiteral("mZestawieniePIT28B"));

    int calls = 0;
    for (const char* name : {"KP_ED_PIT28B202301", "KP_ED_PITB_X"})
        dormo::db::RegisterProcedure({QString::fromLatin1(name),
                                      {QStringLiteral("@IDUdzialowca"), QStringLiteral("@DataOd"),
                                       QStringLiteral("@DataDo"), QStringLiteral("@Tryb")},
                                      [&](dormo::db::ProcedureCall&) {
                                          ++calls;
                                          throw Exception(QStringLiteral("Przekroczono czas oczekiwania na serwer."));
                                      }});
    Ui->ExpectMessage(QStringLiteral("Przekroczono czas oczekiwania na serwer."));
    RunOfferedCommand(*Window, QStringLiteral("mZestawieniePIT28B"));
    EXPECT_EQ(calls, 1);

    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Ud.Op.RoczStrPrzych'"));
    for (const int method : {1, 2}) {
        Method(2024, method);
        Window->SetCurrentMonth(2024, 6);
        Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
        RunOfferedCommand(*Window, QStringLiteral("mDlaDeklaracjiPITB"));
    }
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
    RunOfferedCommand(*Window, QStringLiteral("mZestawieniePIT28B"));
    EXPECT_EQ(calls, 1);
}

} // namespace
