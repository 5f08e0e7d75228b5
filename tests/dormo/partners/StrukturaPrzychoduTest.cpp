// A partner's income in months and his health-contribution base, reached from the partner menu
// "Zestawienia dochodów" > "W miesiącach i dla składki ZUS" and read line by line from the
// results window.
#include <QSpinBox>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "dormo/companies/FirmaB.h"
#include "dormo/framework/Wyniki.h"
#include "platform/db/ProcedureRegistry.h"
#include "PartnerFixture.h"
#include "support/MenuCommands.h"

namespace {

class IncomeInMonths : public PartnerWindows
{
protected:
    void SetUp() override
    {
        PartnerWindows::SetUp();
        Company = Db().Scalar(QStringLiteral("select max(R.ID_FIRMY) from KP_REMANENT R join KP_UDZIALY U on "
                                             "U.ID_REMANENTU = R.ID where U.ID_UDZIALOWCA = :p"),
                              {{QStringLiteral("p"), Partner}})
                      .toInt();
        ASSERT_GT(Company, 0);
    }

    // A stock-taking of the company on the day with its value and the partner's percent.
    void StockTaking(int id, const char* day, double value, double percent)
    {
        Db().Exec(QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY, Numer, DATA, Kwota, Zmiana_Udzialow) values "
                                 "(:id, :firma, :id, :data, :kwota, 1)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("firma"), Company},
                   {QStringLiteral("data"), QString::fromLatin1(day)},
                   {QStringLiteral("kwota"), value}});
        Db().Exec(QStringLiteral("insert into KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA, PROCENT, LICZNIK_UDZ, MIAN_UDZ) "
                                 "values (:r, :p, :procent, 1, 1)"),
                  {{QStringLiteral("r"), id}, {QStringLiteral("p"), Partner}, {QStringLiteral("procent"), percent}});
    }

    void Entry(int id, const char* day, int column, double amount)
    {
        Db().Exec(QStringLiteral("insert into KP_ZAPIS (ID, ID_FIRMY, DATA_ZAPISU, KOLUMNA, wartosc_kolumny1, "
                                 "KWOTA_ZAPISU) values (:id, :firma, :data, :kolumna, :kwota, :kwota)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("firma"), Company},
                   {QStringLiteral("data"), QString::fromLatin1(day)},
                   {QStringLiteral("kolumna"), column},
                   {QStringLiteral("kwota"), amount}});
    }

    // The partner's own social contributions deducted in the day's month.
    void Contribution(const char* day, double amount)
    {
        Db().Exec(QStringLiteral("insert into KP_POZYCJA_EWIDENCJI (ID_EWIDENCJI, ID_UDZIALOWCA, DATA, DATA_ODLICZENIA, "
                                 "KWOTA) values (2001010035, :p, :data, :data, :kwota)"),
                  {{QStringLiteral("p"), Partner}, {QStringLiteral("data"), QString::fromLatin1(day)},
                   {QStringLiteral("kwota"), amount}});
    }

    void Method(int year, int method)
    {
        Db().Exec(QStringLiteral("delete from KP_HISTORIA_UDZIALOWCA where IDUdzialowca = :p and Rok = :rok"),
                  {{QStringLiteral("p"), Partner}, {QStringLiteral("rok"), year}});
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_UDZIALOWCA (IDUdzialowca, Rok, Sposob_rozliczania_podatku) "
                                 "values (:p, :rok, :sposob)"),
                  {{QStringLiteral("p"), Partner}, {QStringLiteral("rok"), year}, {QStringLiteral("sposob"), method}});
    }

    // The 2024 fixture: a 50 % partner, from 1 March 25 %.
    void Fixture2024()
    {
        StockTaking(9001, "2024-01-01", 0, 50);
        StockTaking(9002, "2024-03-01", 0, 25);
        Entry(9101, "2024-01-10", 7, 10000);
        Entry(9102, "2024-01-20", 13, 4000);
        Entry(9103, "2024-02-05", 7, 2000);
        Entry(9104, "2024-02-25", 10, 6000);
        Entry(9105, "2024-03-03", 8, 8000);
        Entry(9106, "2024-03-31", 14, 4000);
        Contribution("2024-01-15", 1000);
        Contribution("2024-02-15", 1000);
        Contribution("2024-03-15", 1000);
        Method(2024, 1);
    }

    // Runs the command in the month; the lines of the results window, each with whether it is bold.
    QStringList Statement(int year, int month, QList<bool>* bold = nullptr)
    {
        Window->SetCurrentMonth(year, month);
        QStringList lines;
        bool shown = false;
        Ui->QueueForm<TFWyniki>([&](TFWyniki& window) {
            shown = true;
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Zestawienie dochodu w miesiącach"));
            lines = window.Memo->toPlainText().split(u'\n');
            if (bold)
                for (QTextBlock b = window.Memo->document()->begin(); b.isValid(); b = b.next())
                    *bold << (b.begin().atEnd() ? false : b.begin().fragment().charFormat().fontWeight() == QFont::Bold);
            window.reject();
        });
        RunOfferedCommand(*Window, QStringLiteral("mWMiesiacach"));
        EXPECT_TRUE(shown);
        return lines;
    }

    int Company = 0;
};

// A line of columns: the first left-aligned in 10 characters, the others right-aligned in 13.
QString columns(std::initializer_list<const char*> texts)
{
    QString line;
    for (const char* text : texts)
        line += line.isEmpty() ? QString::fromUtf8(text).leftJustified(10) : QString::fromUtf8(text).rightJustified(13);
    return line;
}

QString line7(const char* a, const char* b, const char* c, const char* d, const char* e, const char* f, const char* g)
{
    return columns({a, b, c, d, e, f, g});
}

TEST_F(IncomeInMonths, The2024StatementTakesEachMonthAtTheShareInForceAndTheBaseNeverBelowTheMinimumPay)
{
    Fixture2024();
    QList<bool> bold;
    const QStringList lines = Statement(2024, 3, &bold);
    const QString eq(91, u'='), dash(91, u'-');
    const QStringList block1{
        QStringLiteral("ZESTAWIENIE DOCHODU W MIESIĄCACH"),
        QStringLiteral("Udziałowiec Kowalski Jan"),
        QStringLiteral("Nr NIP: 5260250274"),
        QStringLiteral("Za rok : 2024"),
        line7("M-c", "Przychód", "Koszty", "Różn. rem.", "ZUS S", "Dochód", "Strata"),
        eq,
        line7("01", "5 000,00", "2 000,00", "0,00", "1 000,00", "2 000,00", "0,00"),
        line7("02", "1 000,00", "3 000,00", "0,00", "1 000,00", "0,00", "3 000,00"),
        // From 1 March a quarter: the ledger's 8 000 and 4 000 count as 2 000 and 1 000; his own
        // contributions stay whole.
        line7("03", "2 000,00", "1 000,00", "0,00", "1 000,00", "0,00", "0,00"),
        line7("04", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"),
    };
    ASSERT_GE(lines.size(), 60) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.mid(0, block1.size()), block1) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(bold.value(0));
    EXPECT_FALSE(bold.value(1));
    const QStringList totals{
        line7("12", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"),
        dash,
        line7("RAZEM", "8 000,00", "6 000,00", "0,00", "3 000,00", "0,00", "1 000,00"),
        QStringLiteral("DOCHÓD - STRATA").leftJustified(75) + QStringLiteral("-1 000,00").rightJustified(13),
        eq,
        QStringLiteral("Dochód     = Przychód - Koszty + Różn. rem. - ZUS S"),
        QStringLiteral("Strata     = Koszty - Różn. rem. + ZUS S - Przychód"),
        QStringLiteral("Różn. rem. = Remanent końcowy  - Remanent początkowy"),
        QString(), QString(), QString(),
        QStringLiteral("ZESTAWIENIE DOCHODÓW DLA WYZNACZENIA PODSTAWY UBEZPIECZENIA ZDROWOTNEGO (bez ewtl. przychodów z najmu)"),
        QStringLiteral("Udziałowiec Kowalski Jan"),
        QStringLiteral("Za rok : 2024"),
    };
    EXPECT_EQ(lines.mid(17, totals.size()), totals) << lines.join(u'\n').toStdString();

    const int health = int(lines.indexOf(QStringLiteral("WYLICZENIE PODSTAWY SKŁADKI ZDROWOTNEJ ")));
    ASSERT_GT(health, 0);
    EXPECT_TRUE(bold.value(health));
    const auto line8 = [](const char* a, const char* b, const char* c, const char* d, const char* e, const char* f,
                          const char* g, const char* h) {
        return columns({a, b, c, d, e, f, g, h});
    };
    const QStringList block3{
        line8("ZUS za m-c", "Przychód N", "Koszty N", "Różn. rem.", "ZUS SN", "Dochód NP", "Dochód", "Podst ZUS Z"),
        QString(106, u'='),
        // January's income sets February's contribution; below the minimum pay the base is the pay.
        line8("02", "5 000,00", "2 000,00", "0,00", "1 000,00", "0,00", "2 000,00", "4 242,00"),
        line8("03", "6 000,00", "5 000,00", "0,00", "2 000,00", "2 000,00", "0,00", "4 242,00"),
        line8("04", "8 000,00", "6 000,00", "0,00", "3 000,00", "2 000,00", "0,00", "4 242,00"),
    };
    EXPECT_EQ(lines.mid(health + 1, block3.size()), block3) << lines.join(u'\n').toStdString();
    // December's income sets January's contribution.
    EXPECT_EQ(lines.value(health + 3 + 11),
              line8("01", "8 000,00", "6 000,00", "0,00", "3 000,00", "2 000,00", "0,00", "4 242,00"));
    EXPECT_EQ(lines.value(health + 3 + 12), QString(106, u'='));
    EXPECT_EQ(lines.value(health + 3 + 19),
              QStringLiteral("Podst ZUS Z - podstawa składki na ubezpieczenie zdrowotne, nie mniej niż  4 242,00 zł "));
    EXPECT_EQ(lines.last(), QStringLiteral("*           - w tym miesiącu wszystkie działalności udziałowca były "
                                           "zawieszone, podstawa ZUS Z za ten miesiąc wynosi zero"));
}

} // namespace

namespace {

// The year chooses the blocks, the preparing call and the minimum base: 2021 has the income
// table only; from 2025 the preparing call comes first, with the last day of the current month;
// 2025 alone takes three quarters of the minimum pay.
TEST_F(IncomeInMonths, TheYearChoosesTheBlocksThePreparingCallAndTheMinimumBase)
{
    struct
    {
        int year, month;
        bool health;
        QString prepared; // the day the preparing call received, empty: not run
        QString minimum;
    } cases[] = {
        {2021, 5, false, QString(), QString()},
        {2024, 2, true, QString(), QStringLiteral("4 242,00")},
        {2025, 2, true, QStringLiteral("2025-02-28"), QStringLiteral("3 499,50")},
        {2026, 4, true, QStringLiteral("2026-04-30"), QStringLiteral("4 806,00")},
    };
    StockTaking(9001, "2021-01-01", 0, 50);
    for (const auto& c : cases)
        Method(c.year, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        QStringList prepared;
        dormo::db::RegisterProcedure({QStringLiteral("KP_U_XRC_Update"),
                                      {QStringLiteral("@IDUdzialowca"), QStringLiteral("@Data"), QStringLiteral("@Tryb")},
                                      [&](dormo::db::ProcedureCall& call) {
                                          EXPECT_EQ(call.IntArg(QStringLiteral("@IDUdzialowca")), Partner);
                                          EXPECT_EQ(call.IntArg(QStringLiteral("@Tryb")), 0);
                                          prepared << call.DateArg(QStringLiteral("@Data")).Date().toString(Qt::ISODate);
                                      }});
        const QStringList lines = Statement(c.year, c.month);
        EXPECT_EQ(lines.value(3), QStringLiteral("Za rok : %1").arg(c.year));
        EXPECT_EQ(prepared, c.prepared.isEmpty() ? QStringList() : QStringList{c.prepared});
        const bool health = lines.contains(QStringLiteral("WYLICZENIE PODSTAWY SKŁADKI ZDROWOTNEJ "));
        EXPECT_EQ(health, c.health);
        EXPECT_EQ(lines.contains(QStringLiteral("ZESTAWIENIE DOCHODÓW DLA WYZNACZENIA PODSTAWY UBEZPIECZENIA ZDROWOTNEGO "
                                                "(bez ewtl. przychodów z najmu)")),
                  c.health);
        if (c.health) {
            EXPECT_EQ(lines.value(lines.size() - 3),
                      QStringLiteral("Podst ZUS Z - podstawa składki na ubezpieczenie zdrowotne, nie mniej niż  ") +
                          c.minimum + QStringLiteral(" zł "));
        } else {
            EXPECT_EQ(lines.last(), QStringLiteral("Różn. rem. = Remanent końcowy  - Remanent początkowy"));
        }
    }
}

// A flat-rate partner is told why there is no statement, before any right is asked; a user
// without the right reads the refusal; neither gets the window.
TEST_F(IncomeInMonths, AFlatRatePartnerIsToldWhyAndAUserWithoutTheRightIsRefused)
{
    Method(2024, 2);
    Window->SetCurrentMonth(2024, 6);
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Ud.Op.RoczStrPrzych'"));
    Ui->ExpectMessage(QStringLiteral("Zestawienie można sporządzić tylko dla udziałowca opodatkowanego wg zasad ogólnych "
                                     "lub podatkiem liniowym"));
    RunOfferedCommand(*Window, QStringLiteral("mWMiesiacach"));

    Db().Exec(QStringLiteral("update KP_HISTORIA_UDZIALOWCA set Sposob_rozliczania_podatku = 1 where IDUdzialowca = :p "
                             "and Rok = 2024"),
              {{QStringLiteral("p"), Partner}});
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
    RunOfferedCommand(*Window, QStringLiteral("mWMiesiacach"));
}

// The stock difference of a stock-taking goes to its month at the share of the period it closes;
// for the health base of 2022 only a fall of the stock counts. A month in which every business
// of the partner was suspended has no base and is marked.
TEST_F(IncomeInMonths, StockDifferencesAndSuspendedMonthsOf2022)
{
    Method(2022, 1);
    StockTaking(9001, "2022-01-01", 1000, 50);
    StockTaking(9002, "2022-06-30", 200, 50);
    StockTaking(9003, "2022-12-31", 3000, 50);
    Db().Exec(QStringLiteral("insert into KP_ZAWIESZ (ID, ID_FIRMY, DataOd, DataDo, IloscDni) values "
                             "(9501, :firma, '2022-03-01', '2022-04-10', 41)"),
              {{QStringLiteral("firma"), Company}});
    const QStringList lines = Statement(2022, 12);
    SCOPED_TRACE(lines.join(u'\n').toStdString());
    EXPECT_EQ(lines.value(11), line7("06", "0,00", "0,00", "- 400,00", "0,00", "0,00", "400,00"));
    EXPECT_EQ(lines.value(17), line7("12", "0,00", "0,00", "1 400,00", "0,00", "1 400,00", "0,00"));
    EXPECT_EQ(lines.value(19), line7("RAZEM", "0,00", "0,00", "1 000,00", "0,00", "1 000,00", "0,00"));
    const int health = int(lines.indexOf(QStringLiteral("ZESTAWIENIE DOCHODÓW DLA WYZNACZENIA PODSTAWY UBEZPIECZENIA "
                                                        "ZDROWOTNEGO (bez ewtl. przychodów z najmu)")));
    ASSERT_GT(health, 0);
    EXPECT_EQ(lines.value(health + 10), line7("06", "0,00", "0,00", "- 400,00", "0,00", "0,00", "400,00"));
    EXPECT_EQ(lines.value(health + 16), line7("12", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"));
    const int base = int(lines.indexOf(QStringLiteral("WYLICZENIE PODSTAWY SKŁADKI ZDROWOTNEJ ")));
    ASSERT_GT(base, 0);
    // March was suspended throughout (its row sets April's contribution); April only in part.
    EXPECT_EQ(lines.value(base + 5), columns({"04*", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(lines.value(base + 6), columns({"05", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "3 010,00"}));
}

} // namespace
