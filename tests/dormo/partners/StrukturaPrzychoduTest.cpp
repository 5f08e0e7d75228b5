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
