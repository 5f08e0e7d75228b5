// A partner's income in months and his health-contribution base, reached from the partner menu
// "Zestawienia dochodów" > "W miesiącach i dla składki ZUS" and read line by line from the
// results window.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "dormo/companies/FirmaB.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/partners/StrukturaPrzychodu.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"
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
    void StockTaking(int id, const char* day, double value, double percent, int company = 0)
    {
        Db().Exec(QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY, Numer, DATA, Kwota, Zmiana_Udzialow) values "
                                 "(:id, :firma, :id, :data, :kwota, 1)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("firma"), company ? company : Company},
                   {QStringLiteral("data"), QString::fromLatin1(day)},
                   {QStringLiteral("kwota"), value}});
        Db().Exec(QStringLiteral("insert into KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA, PROCENT, LICZNIK_UDZ, MIAN_UDZ) "
                                 "values (:r, :p, :procent, 1, 1)"),
                  {{QStringLiteral("r"), id}, {QStringLiteral("p"), Partner}, {QStringLiteral("procent"), percent}});
    }

    void Entry(int id, const char* day, int column, double amount, int company = 0)
    {
        Db().Exec(QStringLiteral("insert into KP_ZAPIS (ID, ID_FIRMY, DATA_ZAPISU, KOLUMNA, wartosc_kolumny1, "
                                 "KWOTA_ZAPISU) values (:id, :firma, :data, :kolumna, :kwota, :kwota)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("firma"), company ? company : Company},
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
        return Results(QStringLiteral("mWMiesiacach"), QStringLiteral("Zestawienie dochodu w miesiącach"), bold);
    }

    // Runs the menu command; the lines of the results window it shows with the caption, each with
    // whether it is bold, and the window's font size.
    QStringList Results(const QString& command, const QString& caption, QList<bool>* bold = nullptr, int* size = nullptr)
    {
        QStringList lines;
        bool shown = false;
        Ui->QueueForm<TFWyniki>([&](TFWyniki& window) {
            shown = true;
            EXPECT_EQ(window.windowTitle(), caption);
            lines = window.Memo->toPlainText().split(u'\n');
            if (bold)
                for (QTextBlock b = window.Memo->document()->begin(); b.isValid(); b = b.next())
                    *bold << (b.begin().atEnd() ? false : b.begin().fragment().charFormat().fontWeight() == QFont::Bold);
            if (size)
                *size = window.HeightSpin->value();
            window.reject();
        });
        RunOfferedCommand(*Window, command);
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

namespace {

const QString kIncomeCaption =
    QStringLiteral("Zestawienie dochodów i wyliczenie należnej, rocznej składki zdrowotnej");
const QString kRevenueCaption =
    QStringLiteral("Zestawienie przychodów i wyliczenie należnej, rocznej składki zdrowotnej");

// Texts each right-aligned in its width.
QString right(std::initializer_list<std::pair<QString, int>> texts)
{
    QString line;
    for (const auto& [text, width] : texts)
        line += text.rightJustified(width);
    return line;
}

// An item of the computation: its label in 80 characters and its amount right-aligned in 15.
QString item(const char* label, const char* amount)
{
    return QString::fromUtf8(label).leftJustified(80) + QString::fromUtf8(amount).rightJustified(15);
}

// A company's period of the general-rules statement.
QString incomeRow(int company, const char* from, const char* to, const char* opening, const char* closing,
                  const char* share, const char* revenue, const char* costs, const char* difference)
{
    const auto u = [](const char* text) { return QString::fromUtf8(text); };
    return right({{QString::number(company), 10},
                  {u(from), 8},
                  {u(to), 8},
                  {u(opening), 15},
                  {u(closing), 15},
                  {u(share), 10},
                  {u(revenue), 15},
                  {u(costs), 15},
                  {u(difference), 15}});
}

QString explained(const char* what, const char* text)
{
    return QString::fromUtf8(what).rightJustified(15) + QStringLiteral("  ") +
           QString::fromUtf8(text).leftJustified(70);
}

QString companyName(int company, const QString& name)
{
    return QString::number(company).rightJustified(15) + QStringLiteral("  ") + name.leftJustified(30);
}

// The first lines of a yearly statement of 2024: its title, the partner, the title of the first
// block and the heads of its columns between rules of the width.
QStringList statementHead(const QString& title, const QString& block, const QString& columns, int width)
{
    const QString eq(width, u'=');
    return {title,     QStringLiteral("Udziałowiec Kowalski Jan. Za rok : 2024"),
            QString(), eq,
            block,     QString(),
            columns,   eq};
}

// The lines after the companies' periods: the closing rule of the width, the names of the
// company and the explanation of the revenue.
QStringList explanations(int width, int company, const QString& name)
{
    return {QString(width, u'-'),
            QString(),
            QStringLiteral("OBJAŚNIENIA SKRÓTÓW I KOLUMN"),
            QStringLiteral("Firma").leftJustified(15) + QStringLiteral("  ") + QStringLiteral("Nazwa firmy").leftJustified(30),
            companyName(company, name),
            QString(),
            explained("Przychody", "Przychody firmy przypadające na udziałowca, z wyłączeniem niepodlegających ZUS")};
}

// The yearly health-contribution statement of the partner menu, read from the results window.
class YearlyHealthContribution : public IncomeInMonths
{
protected:
    // A position of one of the partner's deduction registers.
    void Position(int register_, const char* day, double amount, bool paid = false)
    {
        Db().Exec(QStringLiteral(
                      "insert into KP_POZYCJA_EWIDENCJI (ID_EWIDENCJI, ID_UDZIALOWCA, DATA, DATA_ODLICZENIA, "
                      "KWOTA, Zaplacone) values (:ewidencja, :p, :data, :data, :kwota, :zaplacone)"),
                  {{QStringLiteral("ewidencja"), register_},
                   {QStringLiteral("p"), Partner},
                   {QStringLiteral("data"), QString::fromLatin1(day)},
                   {QStringLiteral("kwota"), amount},
                   {QStringLiteral("zaplacone"), paid ? 1 : 0}});
    }

    // A revenue of the flat-rate register at its first rate, earned on the day.
    void FlatRateEntry(int id, const char* day, double amount)
    {
        Db().Exec(
            QStringLiteral(
                "insert into KP_ZAPIS (ID, ID_FIRMY, DATA_ZAPISU, Data_Uzyskania_Przychodu, RodzajDzial, "
                "KOLUMNA, wartosc_kolumny1, KWOTA_ZAPISU) values (:id, :firma, :data, :data, 300, 1, "
                ":kwota, :kwota)"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("firma"), Company},
             {QStringLiteral("data"), QString::fromLatin1(day)},
             {QStringLiteral("kwota"), amount}});
    }

    void Linear(int year)
    {
        Db().Exec(
            QStringLiteral(
                "update KP_HISTORIA_UDZIALOWCA set liniowy_PD = 1 where IDUdzialowca = :p and Rok = :rok"),
            {{QStringLiteral("p"), Partner}, {QStringLiteral("rok"), year}});
    }

    // Enters the partner again in the month, as the user does, so that the menu follows it.
    void Enter(int year, int month)
    {
        Window->SetCurrentMonth(year, month);
        Window->SwitchContext(1, Partner, true);
    }

    QString CompanyName()
    {
        return Db()
            .Scalar(QStringLiteral("select NAZWA_PELNA from FIRMA where ID_FIRMY = :id"),
                    {{QStringLiteral("id"), Company}})
            .toString();
    }
};

// Statement I of 2024 line by line: the partner's periods of each share, the names, the totals and
// the two lower bounds of the minimum pay of 1 February; the linear tax takes 4.9 % of the same
// base. The health base counts the change entered with the advance's form; only the health
// contributions marked paid are taken as paid.
TEST_F(YearlyHealthContribution, StatementIOf2024UnderTheGeneralRulesAndTheLinearTax)
{
    Fixture2024();
    Entry(9107, "2024-04-10", 7, 400000);
    Position(2022080101, "2024-05-10", 500);
    Position(2022010101, "2024-02-20", 381.78, true);
    Position(2022010101, "2024-03-20", 381.78, false);
    const QString eq(112, u'=');
    QStringList head = statementHead(
        QStringLiteral("ZESTAWIENIE DOCHODÓW I WYLICZENIE NALEŻNEJ, ROCZNEJ SKŁADKI ZDROWOTNEJ"),
        QStringLiteral("1.DOCHODY W POSZCZEGÓLNYCH FIRMACH"),
        right({{QStringLiteral("Firma"), 10},
               {QStringLiteral("Od dn."), 8},
               {QStringLiteral("Do dn."), 8},
               {QStringLiteral("Rem. pocz."), 15},
               {QStringLiteral("Rem. końc."), 15},
               {QStringLiteral("Udział %"), 10},
               {QStringLiteral("Przychody"), 15},
               {QStringLiteral("Koszty"), 15},
               {QStringLiteral("Różnica rem."), 15}}),
        112);
    head << QStringList{
        // Half of January and February; a quarter from March, April's 400 000 included.
        incomeRow(Company, "01.01", "29.02", "0,00", "0,00", "50,0000", "6 000,00", "5 000,00", "0,00"),
        incomeRow(Company, "01.03", "31.12", "0,00", "0,00", "25,0000", "102 000,00", "1 000,00", "0,00"),
    };
    head << explanations(112, Company, CompanyName());
    head << QStringList{
        explained("Koszty", "Koszty firmy przypadające na udziałowca, z wyłączeniem niepodlegających ZUS"),
        explained("Różnica rem.", "Różnica remanentów przypadająca na udziałowca"),
        QString(),
        eq,
        QStringLiteral("2. OBLICZENIE SKŁADKI ROCZNEJ UBEZPIECZENIA ZDROWOTNEGO"),
        QString(),
        item("  Pozycja", "Kwota"),
        eq,
        item("  2.1. Przychody łącznie *)", "108 500,00"),
        item("  2.2. Koszty łącznie", "6 000,00"),
        item("  2.3. Zapłacone składki na ubezpieczenie społeczne", "3 000,00"),
        item("  2.4. Różnice remanentów", "0,00"),
        item("  2.5. Podstawa ubezpieczenia zdrowotnego **): [2.1] - [2.2] - [2.3] + [2.4]", "99 500,00"),
    };
    const QStringList notes{
        QString(),
        QStringLiteral("UWAGI"),
        QStringLiteral(
            "   *) Z uwzględnieniem kwot obniżenia/podwyższenia podstawy ubezpieczenia zdrowotnego ze "
            "składników formularza zaliczki na podatek."),
        QStringLiteral(
            "  **) Nie mniej, niż liczba miesięcy podlegania ubezpieczeniu pomnożona przez miesięczne "
            "wynagrodzenie minimalne"),
        QStringLiteral("      pierwszego dnia roku składkowego , tj 12 *  4 242,00  =  50 904,00 zł."),
        QStringLiteral(" ***) Nie mniej, niż 9% minimalnej podstawy ubezpieczenia zdrowotnego tj 9% *  50 904,00 zł  =  "
                       "4 581,36 zł."),
    };
    struct
    {
        bool linear;
        const char* rate;
        const char* contribution;
        const char* toPay;
    } cases[] = {
        {false, "9,00 %", "8 955,00", "8 573,22"},
        {true, "4,90 %", "4 875,50", "4 493,72"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        if (c.linear) Linear(2024);
        Enter(2024, 11);
        QList<bool> bold;
        int size = 0;
        const QStringList lines = Results(QStringLiteral("mZUSZRoczny"), kIncomeCaption, &bold, &size);
        SCOPED_TRACE(lines.join(u'\n').toStdString());
        EXPECT_EQ(lines.mid(0, head.size()), head);
        const QStringList computed{
            item((QStringLiteral("  2.6. Roczna składka ubezpieczenia zdrowotnego ***): [2.5] * ") +
                  QString::fromUtf8(c.rate))
                     .toUtf8()
                     .constData(),
                 c.contribution),
            item("  2.7. Składki zapłacone w ciągu roku składkowego", "381,78"),
            item("  2.8. Do zapłaty [2.6] - [2.7]", c.toPay),
            item("  2.9. Do zwrotu  [2.7] - [2.6]", "0,00"),
        };
        EXPECT_EQ(lines.mid(head.size(), computed.size()), computed);
        EXPECT_EQ(lines.mid(head.size() + computed.size()), notes);
        // Bold: the title, the first block's title, the explanations' title and their heading,
        // the notes' title; the computation's title is not.
        QList<int> boldLines;
        for (int i = 0; i < bold.size(); ++i)
            if (bold[i]) boldLines << i;
        EXPECT_EQ(boldLines, (QList<int>{0, 4, 12, 13, int(head.size() + computed.size() + 1)}));
        EXPECT_EQ(size, 8);
    }
}

// Statement R of 2024: the months of insurance times the average pay of the last quarter of 2023
// times the multiplier of the revenue less the social contributions, up to 60 000 zł 0.6, up to
// 300 000 zł 1.0, above 1.8; 9 % of it, rounded to the grosz.
TEST_F(YearlyHealthContribution, StatementROf2024TakesTheMultiplierOfTheRevenueLessTheContributions)
{
    StockTaking(9001, "2024-01-01", 0, 50);
    Method(2024, 2);
    Position(2001011001, "2024-06-15", 1000);
    struct
    {
        double revenue; // the company's
        const char *partners, *less, *multiplier, *base, *contribution;
    } cases[] = {
        {100000, "50 000,00", "49 000,00", "0,60", "55 928,52", "5 033,57"},
        {122000, "61 000,00", "60 000,00", "0,60", "55 928,52", "5 033,57"},
        {122000.02, "61 000,01", "60 000,01", "1,00", "93 214,20", "8 389,28"},
        {400000, "200 000,00", "199 000,00", "1,00", "93 214,20", "8 389,28"},
        {700000, "350 000,00", "349 000,00", "1,80", "167 785,56", "15 100,70"},
    };
    const QString eq(96, u'=');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.revenue);
        Db().Exec(QStringLiteral("delete from KP_ZAPIS where ID = 9201"));
        FlatRateEntry(9201, "2024-06-10", c.revenue);
        Enter(2024, 12);
        QList<bool> bold;
        const QStringList lines = Results(QStringLiteral("mZUSRocznyRC"), kRevenueCaption, &bold);
        SCOPED_TRACE(lines.join(u'\n').toStdString());
        QStringList expected = statementHead(
            QStringLiteral("ZESTAWIENIE PRZYCHODÓW I WYLICZENIE NALEŻNEJ, ROCZNEJ SKŁADKI ZDROWOTNEJ"),
            QStringLiteral("1.PRZYCHODY W POSZCZEGÓLNYCH FIRMACH"),
            right({{QStringLiteral("Firma"), 10},
                   {QStringLiteral("Od dn."), 8},
                   {QStringLiteral("Do dn."), 8},
                   {QStringLiteral("Udział %"), 10},
                   {QStringLiteral("Przychody"), 15}}),
            96);
        expected << QStringList{
            right({{QString::number(Company), 10},
                   {QStringLiteral("01.01"), 8},
                   {QStringLiteral("31.12"), 8},
                   {QStringLiteral("50,00"), 10},
                   {QString::fromUtf8(c.partners), 15}}),
        };
        expected << explanations(96, Company, CompanyName());
        expected << QStringList{
            QString(),
            QString(),
            eq,
            QStringLiteral("2. OBLICZENIE SKŁADKI ROCZNEJ UBEZPIECZENIA ZDROWOTNEGO"),
            QString(),
            item("  Pozycja", "Kwota"),
            eq,
            item("  2.1.  Przychody łącznie", c.partners),
            item("  2.2.  Zapłacone składki na ubezpieczenie społeczne", "1 000,00"),
            item("  2.3.  Przychody minus składki [2.1] - [2.2]", c.less),
            item("  2.4.  Ilość miesięcy podlegania ubezpieczeniu", "12  "),
            item("  2.5.  Wynagrodzenie przeciętne *)", "7 767,85"),
            item("  2.6.  Mnożnik wynikający z kwoty w punkcie [2.3]", c.multiplier),
            item("  2.7.  Roczna podstawa ubezpieczenia zdrowotnego [2.4] * [2.5] * [2.6]", c.base),
            item("  2.8.  Roczna składka ubezpieczenia zdrowotnego [2.7] * 9.0% ", c.contribution),
            item("  2.9.  Suma składek zapłacona w ciągu okresu", "0,00"),
            item("  2.10. Do zapłaty [2.8] - [2.9]", c.contribution),
            item("  2.11. Do zwrotu  [2.9] - [2.8]", "0,00"),
            QString(),
            QString(),
            QStringLiteral(" *) Na podstawie obwieszczeń Prezesa Głównego Urzędu Statystycznego w sprawie "
                           "przeciętnego "),
            QStringLiteral(
                "    miesięcznego wynagrodzenia w sektorze przedsiębiorstw, włącznie z wypłatami z zysku, "),
            QStringLiteral(
                "    w czwartym kwartale 2023 roku, w związku z art. 5 pkt 31 ustawy z dnia 27.08.2004 r. "),
            QStringLiteral("    o świadczeniach opieki zdrowotnej finansowanych ze środków publicznych "
                           "(Dz.U. z 2021 r."),
            QStringLiteral("    poz. 1285, z późn. zm.1))"),
        };
        EXPECT_EQ(lines, expected);
        EXPECT_TRUE(bold.value(19)) << "the computation's title is bold in this statement";
    }
}

// The partner menu offers the statement from the first year of the yearly settlement, in the menu
// itself and, under the general rules, among the income statements as well.
TEST_F(YearlyHealthContribution, TheMenuOffersTheStatementByMethodFromTheFirstYearOfTheYearlySettlement)
{
    struct
    {
        int year, method;
        bool inStatements, inMenu;
    } cases[] = {
        {2021, 1, false, false}, {2021, 2, false, false}, {2022, 1, true, true},
        {2022, 2, false, true},  {2024, 1, true, true},   {2024, 2, false, true},
    };
    QMenu* statements = Window->Menu(QStringLiteral("mZestawienieDochodowWMiesiacach"));
    ASSERT_NE(statements, nullptr);
    QAction* inStatements = Window->Item(QStringLiteral("mZUSZRoczny"));
    QAction* inMenu = Window->Item(QStringLiteral("mZUSRocznyRC"));
    ASSERT_NE(inStatements, nullptr);
    ASSERT_NE(inMenu, nullptr);
    EXPECT_TRUE(statements->actions().contains(inStatements));
    EXPECT_TRUE(Window->Menu(QStringLiteral("mOsoba"))->actions().contains(inMenu));
    for (QAction* a : {inStatements, inMenu})
        EXPECT_EQ(a->text(), QStringLiteral("Dla rocznego rozliczenia składki zdrowotnej"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year * 10 + c.method);
        Method(c.year, c.method);
        Enter(c.year, 3);
        EXPECT_EQ(inStatements->isVisible() && statements->menuAction()->isVisible(), c.inStatements);
        EXPECT_EQ(inMenu->isVisible(), c.inMenu);
    }
}

// The year chooses the period, the preparing call, the note on 2022's stock differences and the
// factor of the minimum base in the notes; a 2022 flat rate switched to the general rules is
// settled as a flat rate for January to June and under the general rules from July, whichever
// item the user takes.
TEST_F(YearlyHealthContribution, TheYearChoosesThePeriodThePreparingCallAndTheNotes)
{
    StockTaking(9001, "2021-01-01", 0, 50);
    struct
    {
        int year;
        QString prepared;
        bool stockNote;
        const char* bounds;  // the end of the note on the minimum base
        const char* minimum; // the end of the note on the minimum contribution
    } cases[] = {
        {2022, QString(), true, "12 *  3 010,00  =  36 120,00 zł.", "*  36 120,00 zł  =  3 250,80 zł."},
        {2024, QString(), false, "12 *  4 242,00  =  50 904,00 zł.", "*  50 904,00 zł  =  4 581,36 zł."},
        {2025, QStringLiteral("2025-12-31"), false, "12 *  4 666,00 * 75% =  41 994,00 zł.",
         "*  55 992,00 zł * 75% =  3 779,46 zł."},
        {2026, QStringLiteral("2026-12-31"), false, "12 *  4 806,00  =  57 672,00 zł.", "*  57 672,00 zł  =  5 190,48 zł."},
    };
    QStringList prepared;
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_U_XRC_Update"),
         {QStringLiteral("@IDUdzialowca"), QStringLiteral("@Data"), QStringLiteral("@Tryb")},
         [&prepared](dormo::db::ProcedureCall& call) {
             prepared << call.DateArg(QStringLiteral("@Data")).Date().toString(Qt::ISODate);
         }});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        prepared.clear();
        Method(c.year, 1);
        Enter(c.year, 5);
        const QStringList lines = Results(QStringLiteral("mZUSZRoczny"), kIncomeCaption);
        SCOPED_TRACE(lines.join(u'\n').toStdString());
        EXPECT_EQ(prepared, c.prepared.isEmpty() ? QStringList() : QStringList{c.prepared});
        EXPECT_EQ(lines.value(8).mid(10, 16), QStringLiteral("   01.01   31.12"));
        EXPECT_EQ(lines.contains(
                      explained("", "W roku 2022 dodatnie różnice remanentów nie są uwzględniane w rocznej "
                                    "podstawie ZUS zdrowotnego")),
                  c.stockNote);
        EXPECT_TRUE(lines.value(lines.size() - 2).endsWith(QString::fromUtf8(c.bounds)));
        EXPECT_TRUE(lines.last().endsWith(QString::fromUtf8(c.minimum)));
    }

    // The switch of 2022: entered in June the partner is a flat-rate one.
    prepared.clear();
    Db().Exec(
        QStringLiteral("update KP_HISTORIA_UDZIALOWCA set Sposob_rozliczania_podatku = 2, RC_XS = 1 where "
                       "IDUdzialowca = :p and Rok = 2022"),
        {{QStringLiteral("p"), Partner}});
    Enter(2022, 6);
    QStringList lines = Results(QStringLiteral("mZUSRocznyRC"), kRevenueCaption);
    EXPECT_EQ(lines.value(8).mid(10, 16), QStringLiteral("   01.01   30.06"));
    EXPECT_TRUE(lines.contains(item("  2.4.  Ilość miesięcy podlegania ubezpieczeniu", "6  ")));
    EXPECT_TRUE(lines.contains(item("  2.5.  Wynagrodzenie przeciętne *)", "6 221,04")));
    // From July the same item gives the general rules' statement of the second half.
    Window->SetCurrentMonth(2022, 7);
    lines = Results(QStringLiteral("mZUSRocznyRC"), kIncomeCaption);
    EXPECT_EQ(lines.value(8).mid(10, 16), QStringLiteral("   01.07   31.12"));
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("*  18 060,00 zł  =  1 625,40 zł.")));
    EXPECT_TRUE(prepared.isEmpty());
    Dormos::RegisterIncomeStructure();
}

// Without a share in the year the user is told there is nothing to state; a partner of no
// method gets nothing; a failing computation is shown as the failure it is.
TEST_F(YearlyHealthContribution, NoDataNoMethodAndAFailureAreToldApart)
{
    Method(2023, 1);
    Enter(2023, 4);
    Ui->ExpectMessage(QStringLiteral("Brak danych do sporządzenia zestawienia"));
    RunOfferedCommand(*Window, QStringLiteral("mZUSZRoczny"));

    StockTaking(9001, "2023-01-01", 0, 50);
    Method(2023, 0);
    RunOfferedCommand(*Window, QStringLiteral("mZUSZRoczny"));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TFWyniki*>(w) && w->isVisible());

    Method(2023, 1);
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_ZUS_SkladkaRocznaZUS_Z_U"),
         {QStringLiteral("@IDUdzialowca"), QStringLiteral("@DataOd"), QStringLiteral("@DataDo"),
          QStringLiteral("@Tryb")},
         [](dormo::db::ProcedureCall&) { throw Exception(QStringLiteral("Awaria odczytu składek")); }});
    Ui->ExpectMessage(QStringLiteral("Awaria odczytu składek"));
    RunOfferedCommand(*Window, QStringLiteral("mZUSZRoczny"));
    Dormos::RegisterIncomeStructure();
}

// Three companies and a year of entries: each month's income and the yearly contribution equal
// the figures worked out by hand, to the grosz. The partner holds half of the first company (its
// stock falls by 800.00 on 1 October), 30 % of the second and 60 % from 1 July (its stock rises by
// 600.00 then) and a third of the third (33.33 %).
TEST_F(YearlyHealthContribution, ThreeCompaniesOverAYearGiveTheFiguresWorkedOutByHand)
{
    const int second = 9801, third = 9802;
    for (const auto& [id, name] : {std::pair{second, "Beta Spółka"}, std::pair{third, "Gamma Handel"}})
        Db().Exec(
            QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, NAZWA_PELNA) values (:id, :nazwa, :nazwa)"),
            {{QStringLiteral("id"), id}, {QStringLiteral("nazwa"), QString::fromUtf8(name)}});
    StockTaking(9001, "2024-01-01", 5000, 50);
    StockTaking(9002, "2024-10-01", 4200, 50);
    StockTaking(9003, "2024-01-01", 1000, 30, second);
    StockTaking(9004, "2024-07-01", 1600, 60, second);
    StockTaking(9005, "2024-01-01", 0, 33.33, third);
    int id = 9100;
    for (int m = 1; m <= 12; ++m) {
        const auto day = [m](int d) { return QDate(2024, m, d).toString(Qt::ISODate).toLatin1(); };
        Entry(++id, day(10).constData(), 7, 12000 + 100.17 * m);
        Entry(++id, day(20).constData(), 13, 7000 + 55.55 * m);
        Entry(++id, day(5).constData(), 8, 3333.33, second);
        Entry(++id, day(25).constData(), 10, 1111.11, second);
        Entry(++id, day(28).constData(), 7, 9999.99, third);
        Entry(++id, day(28).constData(), 14, 2500.05 + m, third);
        Contribution(day(15).constData(), 1600.32);
        Position(2022010101, day(20).constData(), 381.78, true);
    }
    Method(2024, 1);
    Enter(2024, 12);

    const QStringList months = Statement(2024, 12);
    SCOPED_TRACE(months.join(u'\n').toStdString());
    EXPECT_EQ(months.value(6), line7("01", "10 383,08", "4 694,71", "0,00", "1 600,32", "4 088,05", "0,00"));
    EXPECT_EQ(months.value(12),
              line7("07", "11 683,59", "5 196,69", "180,00", "1 600,32", "5 066,58", "0,00"));
    EXPECT_EQ(months.value(15),
              line7("10", "11 833,84", "5 281,02", "- 400,00", "1 600,32", "4 552,50", "0,00"));
    EXPECT_EQ(months.value(19),
              line7("RAZEM", "133 902,57", "60 191,64", "- 220,00", "19 203,84", "54 287,09", "0,00"));
    EXPECT_EQ(months.value(20), QStringLiteral("DOCHÓD - STRATA").leftJustified(75) +
                                    QStringLiteral("54 287,09").rightJustified(13));

    const QStringList lines = Results(QStringLiteral("mZUSZRoczny"), kIncomeCaption);
    SCOPED_TRACE(lines.join(u'\n').toStdString());
    const QStringList periods{
        incomeRow(Company, "01.01", "30.09", "5 000,00", "4 200,00", "50,0000", "56 253,83", "32 749,88",
                  "-   400,00"),
        incomeRow(Company, "01.10", "31.12", "4 200,00", "4 200,00", "50,0000", "19 652,81", "11 416,58",
                  "0,00"),
        incomeRow(second, "01.01", "30.06", "1 000,00", "1 600,00", "30,0000", "5 999,99", "2 000,00",
                  "180,00"),
        incomeRow(second, "01.07", "31.12", "1 600,00", "1 600,00", "60,0000", "11 999,99", "4 000,00",
                  "0,00"),
        incomeRow(third, "01.01", "31.12", "0,00", "0,00", "33,3300", "39 995,96", "10 025,20", "0,00"),
    };
    EXPECT_EQ(lines.mid(8, periods.size()), periods);
    const QStringList names{companyName(Company, CompanyName()),
                            companyName(second, QStringLiteral("Beta Spółka")),
                            companyName(third, QStringLiteral("Gamma Handel"))};
    EXPECT_EQ(lines.mid(17, names.size()), names);
    const int computation = int(lines.indexOf(item("  Pozycja", "Kwota")));
    ASSERT_GT(computation, 0);
    const QStringList totals{
        item("  2.1. Przychody łącznie *)", "133 902,58"),
        item("  2.2. Koszty łącznie", "60 191,66"),
        item("  2.3. Zapłacone składki na ubezpieczenie społeczne", "19 203,84"),
        item("  2.4. Różnice remanentów", "-   220,00"),
        item("  2.5. Podstawa ubezpieczenia zdrowotnego **): [2.1] - [2.2] - [2.3] + [2.4]", "54 287,08"),
        item("  2.6. Roczna składka ubezpieczenia zdrowotnego ***): [2.5] * 9,00 %", "4 885,84"),
        item("  2.7. Składki zapłacone w ciągu roku składkowego", "4 581,36"),
        item("  2.8. Do zapłaty [2.6] - [2.7]", "304,48"),
        item("  2.9. Do zwrotu  [2.7] - [2.6]", "0,00"),
    };
    EXPECT_EQ(lines.mid(computation + 2, totals.size()), totals);
}

} // namespace
