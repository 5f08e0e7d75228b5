// A partner's reliefs in the register of advance-form components before an advance: the PIT-0
// exemption item, the middle-class relief of the first months of 2022, the questions that keep,
// recompute or delete items; and whether a partner's company is active in a month.
#include <gtest/gtest.h>

#include "dormo/bookkeeping/PartnerReliefs.h"
#include "dormo/core/Globals.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

constexpr int kRegister = Dormos::kEwidencjaSkladnikowZaliczki;
constexpr int kMiddleClass = Dormos::kEwidencjaUlgiKlasySredniej;
constexpr double kMiddleClassOfTheMonth = 123.45;

struct Item
{
    int ewidencja = 0;
    int kod = 0;
    QString opis;
    double kwota = 0.0;
    QString data;
    QString dataOdliczenia;
};

class PartnerReliefs : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        Db().Exec(QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1) values (5, 'Kowal', 'Jan'), "
                                 "(6, 'Nowak', 'Ewa'), (7, 'Lis', 'Adam'), (8, 'Wrona', 'Ola')"));
        // 5: a working pensioner with four children and the middle-class relief, general rules,
        // from 2022 on; 6: no relief; 7: the middle-class relief but the linear tax; 8: the
        // middle-class relief but the flat rate.
        Db().Exec(QStringLiteral(
            "insert into KP_HISTORIA_UDZIALOWCA (ID, IDUdzialowca, Rok, Sposob_rozliczania_podatku, liniowy_PD, "
            "PIT0OP, PIT0PE, PIT04D, UKS) values (1, 5, 2020, 1, 0, 0, 1, 0, 0), (2, 5, 2022, 1, 0, 0, 1, 1, 1), "
            "(3, 6, 2022, 1, 0, 0, 0, 0, 0), (4, 7, 2022, 1, 1, 0, 0, 0, 1), (5, 8, 2022, 2, 0, 0, 0, 0, 1)"));
        // The database's computation of the month's middle-class relief writes its item.
        dormo::db::RegisterProcedure(
            {QStringLiteral("KP_PD_UKS"), {QStringLiteral("@IDUdzialowca"), QStringLiteral("@Data")},
             [](dormo::db::ProcedureCall& call) {
                 call.Connection.Exec(
                     QStringLiteral("insert into KP_POZYCJA_EWIDENCJI (ID_EWIDENCJI, ID_UDZIALOWCA, DATA, "
                                    "DATA_ODLICZENIA, OPIS, KWOTA, InneWyrozniki) values (:e, :u, :d, :d, "
                                    "'Ulga dla klasy średniej', :k, 3)"),
                     {{QStringLiteral("e"), kMiddleClass},
                      {QStringLiteral("u"), call.IntArg(QStringLiteral("@IDUdzialowca"))},
                      {QStringLiteral("d"), call.DateArg(QStringLiteral("@Data")).ToIsoText()},
                      {QStringLiteral("k"), kMiddleClassOfTheMonth}});
                 dormo::db::RowSet rows;
                 rows.columns = {QStringLiteral("Wartosc")};
                 rows.AddRow({kMiddleClassOfTheMonth});
                 call.Results.push_back(std::move(rows));
             }});
        // The open partner and month are another partner's and year's: the decisions must not
        // follow them.
        TAktualnyUdzialowiec::ID = 6;
        MiesiacAktualny = {5, 2021};
    }

    void Add(int partner, int ewidencja, int kod, const char* dataOdliczenia, double kwota)
    {
        Db().Exec(QStringLiteral("insert into KP_POZYCJA_EWIDENCJI (ID_EWIDENCJI, ID_UDZIALOWCA, DATA, DATA_ODLICZENIA, "
                                 "OPIS, KWOTA, InneWyrozniki) values (:e, :u, '2020-01-01', :d, 'wpis', :k, :c)"),
                  {{QStringLiteral("e"), ewidencja},
                   {QStringLiteral("u"), partner},
                   {QStringLiteral("d"), QString::fromLatin1(dataOdliczenia)},
                   {QStringLiteral("k"), kwota},
                   {QStringLiteral("c"), kod}});
    }

    QList<Item> Items(int partner)
    {
        QList<Item> items;
        const auto rows =
            Db().Query(QStringLiteral("select ID_EWIDENCJI, InneWyrozniki, OPIS, KWOTA, DATA, DATA_ODLICZENIA from "
                                      "KP_POZYCJA_EWIDENCJI where ID_UDZIALOWCA = :u order by DATA_ODLICZENIA, ID"),
                       {{QStringLiteral("u"), partner}});
        for (; !rows->AtEnd(); rows->Next())
            items.append({rows->Value(0).toInt(), rows->Value(1).toInt(), rows->Value(2).toString(),
                          rows->Value(3).toDouble(), rows->Value(4).toString(), rows->Value(5).toString()});
        return items;
    }

    // "kod:kwota:period" of each item, in the order of their periods.
    QStringList Summary(int partner)
    {
        QStringList lines;
        for (const Item& item : Items(partner))
            lines << QStringLiteral("%1:%2:%3:%4")
                         .arg(item.ewidencja == kRegister ? QStringLiteral("Z") : QStringLiteral("K"))
                         .arg(item.kod)
                         .arg(item.kwota, 0, 'f', 2)
                         .arg(item.dataOdliczenia);
        return lines;
    }
};

TEST_F(PartnerReliefs, TheFirstReliefSetWritesOneItemOfTheYear)
{
    struct Case
    {
        int op, pe, d4;
        int kod;
        const char* opis;
    };
    const Case cases[] = {
        {0, 1, 1, 4, "Ulga dla pracujących emerytów"},
        {1, 1, 1, 5, "Ulga dla powracających z zagranicy"},
        {0, 0, 1, 6, "Ulga dla posiadających czwórkę dzieci"},
        {0, 0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.op << c.pe << c.d4);
        Db().Exec(QStringLiteral("delete from KP_POZYCJA_EWIDENCJI"));
        Db().Exec(QStringLiteral("update KP_HISTORIA_UDZIALOWCA set PIT0OP = :a, PIT0PE = :b, PIT04D = :c where ID = 3"),
                  {{QStringLiteral("a"), c.op}, {QStringLiteral("b"), c.pe}, {QStringLiteral("c"), c.d4}});
        // The parameters of 2022 carry over to 2023.
        Dormos::SprawdzUlgiPrzychoduZwolnionego(6, QDate(2023, 3, 31));
        const QList<Item> items = Items(6);
        if (!c.opis) {
            EXPECT_TRUE(items.isEmpty());
            continue;
        }
        ASSERT_EQ(items.size(), 1);
        EXPECT_EQ(items[0].ewidencja, kRegister);
        EXPECT_EQ(items[0].kod, c.kod);
        EXPECT_EQ(items[0].opis, QString::fromUtf8(c.opis));
        EXPECT_DOUBLE_EQ(items[0].kwota, 85528);
        EXPECT_EQ(items[0].dataOdliczenia, QStringLiteral("2023-03-31"));
        EXPECT_EQ(items[0].data, QDate::currentDate().toString(Qt::ISODate));
    }
}

TEST_F(PartnerReliefs, EntitlementIsThatOfThePartnerAndYearGiven)
{
    EXPECT_FALSE(Dormos::CzyMaUlgePrzychoduZwolnionego(2021, 5)); // pensioner since 2020, no relief before 2022
    EXPECT_TRUE(Dormos::CzyMaUlgePrzychoduZwolnionego(2022, 5));
    EXPECT_TRUE(Dormos::CzyMaUlgePrzychoduZwolnionego(2030, 5));
    EXPECT_FALSE(Dormos::CzyMaUlgePrzychoduZwolnionego(2023, 6));
    EXPECT_FALSE(Dormos::CzyMaUlgePrzychoduZwolnionego(2023, 99));

    // The open partner is 6 in 2021; the advance is partner 5's of 2023.
    Dormos::SprawdzUlgiPrzychoduZwolnionego(5, QDate(2023, 1, 31));
    EXPECT_EQ(Summary(5), QStringList{QStringLiteral("Z:4:85528.00:2023-01-31")});
    // ... and the other way round: partner 6 gets nothing while the open partner is 5 in 2023.
    TAktualnyUdzialowiec::ID = 5;
    MiesiacAktualny = {1, 2023};
    Dormos::SprawdzUlgiPrzychoduZwolnionego(6, QDate(2023, 1, 31));
    EXPECT_TRUE(Items(6).isEmpty());
}

TEST_F(PartnerReliefs, YesKeepsTheItemsNoWritesThemAnew)
{
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "TAK" : "NIE");
        Db().Exec(QStringLiteral("delete from KP_POZYCJA_EWIDENCJI"));
        Add(5, kRegister, 4, "2023-01-31", 40000);
        Add(5, kRegister, 6, "2023-12-31", 45528);
        // Not of this period or kind, or another partner's: never touched.
        Add(5, kRegister, 4, "2022-12-31", 1000);
        Add(5, kRegister, 7, "2023-02-28", 10);
        Add(5, kMiddleClass, 3, "2023-02-28", 200);
        Add(6, kRegister, 5, "2023-01-31", 500);
        Ui->QueueAnswer(QStringLiteral("W ewidencji składników formularza zaliczki znajduje się już"), keep ? IDYES : IDNO);
        Dormos::SprawdzUlgiPrzychoduZwolnionego(5, QDate(2023, 3, 31));
        ASSERT_EQ(Ui->Messages().size(), keep ? 1 : 2);
        EXPECT_EQ(Ui->Messages().last(),
                  QStringLiteral("W ewidencji składników formularza zaliczki znajduje się już kwota ulg (przychód "
                                 "wyłączony z opodatkowania) w wysokości 85 528,00 zł.\r\n\r\nKliknij\t'TAK'\tjeśli "
                                 "chcesz użyć tej wartości do obliczeń,\r\n\r\nkliknij\t'NIE'\tjeśli chcesz ponownie "
                                 "obliczyć wartość tej ulgi"));
        const QStringList others{QStringLiteral("Z:4:1000.00:2022-12-31"), QStringLiteral("Z:7:10.00:2023-02-28"),
                                 QStringLiteral("K:3:200.00:2023-02-28")};
        if (keep)
            EXPECT_EQ(Summary(5), (QStringList{others[0], QStringLiteral("Z:4:40000.00:2023-01-31"), others[1],
                                               others[2], QStringLiteral("Z:6:45528.00:2023-12-31")}));
        else
            EXPECT_EQ(Summary(5), (QStringList{others[0], others[1], others[2], QStringLiteral("Z:4:85528.00:2023-03-31")}));
        EXPECT_EQ(Summary(6), QStringList{QStringLiteral("Z:5:500.00:2023-01-31")});
    }
}

TEST_F(PartnerReliefs, ItemsOfAPartnerNotEntitledAreOfferedForDeletion)
{
    for (const bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "TAK" : "NIE");
        Db().Exec(QStringLiteral("delete from KP_POZYCJA_EWIDENCJI"));
        Add(6, kRegister, 5, "2023-01-31", 0);
        Add(6, kRegister, 4, "2023-06-30", 1234.5);
        Ui->QueueAnswer(QStringLiteral("W ewidencji składników formularza zaliczki znajduje się już"), remove ? IDYES : IDNO);
        Dormos::SprawdzUlgiPrzychoduZwolnionego(6, QDate(2023, 3, 31));
        EXPECT_EQ(Ui->Messages().last(),
                  QStringLiteral("W ewidencji składników formularza zaliczki znajduje się już kwota ulg (przychód "
                                 "wyłączony z opodatkowania) w wysokości 1 234,50 zł.\r\nKwota ta nie powinna "
                                 "znajdować się w ewidencji składników formularza zaliczki na podatek.\r\nCzy usunąć "
                                 "te wpisy?"));
        EXPECT_EQ(Items(6).size(), remove ? 0 : 2);
    }
}

TEST_F(PartnerReliefs, AFailedReadOrWriteStopsAndKeepsTheRegister)
{
    Add(5, kRegister, 4, "2023-01-31", 40000);
    // 'NIE' deletes and writes again; the write fails: the old item stays.
    RefuseWrites(Db(), QStringLiteral("KP_POZYCJA_EWIDENCJI"), QStringLiteral("insert"));
    Ui->QueueAnswer(QStringLiteral("W ewidencji składników formularza zaliczki znajduje się już"), IDNO);
    EXPECT_THROW(Dormos::SprawdzUlgiPrzychoduZwolnionego(5, QDate(2023, 3, 31)), Exception);
    EXPECT_EQ(Summary(5), QStringList{QStringLiteral("Z:4:40000.00:2023-01-31")});
    // With no item, the failing write is not taken for success either.
    EXPECT_THROW(Dormos::SprawdzUlgiPrzychoduZwolnionego(5, QDate(2024, 3, 31)), Exception);
    // A register that cannot be read is not taken for an empty one: nothing is written.
    // The registers' view depends on the table, and PostgreSQL drops neither while the other stands.
    Db().Exec(QStringLiteral("drop view if exists KP_V_POZYCJA_EWIDENCJI"));
    Db().Exec(QStringLiteral("drop table KP_POZYCJA_EWIDENCJI"));
    EXPECT_THROW(Dormos::SprawdzUlgiPrzychoduZwolnionego(5, QDate(2025, 3, 31)), Exception);
    EXPECT_THROW(Dormos::CzyJestUlgaPrzychoduZwolnionego(2023, 5, 0), Exception);
}

TEST_F(PartnerReliefs, TheMiddleClassReliefIsComputedOnlyBeforeJune2022)
{
    struct Case
    {
        int partner;
        QDate date;
        bool computed;
    };
    const Case cases[] = {
        {5, QDate(2022, 1, 31), true},  {5, QDate(2022, 5, 31), true},
        {5, QDate(2022, 6, 1), false},  {5, QDate(2021, 12, 31), false},
        {6, QDate(2022, 3, 31), false}, // no relief in the parameters
        {7, QDate(2022, 3, 31), false}, // the linear tax
        {8, QDate(2022, 3, 31), false}, // the flat rate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.partner << ' ' << c.date.toString(Qt::ISODate).toStdString());
        Db().Exec(QStringLiteral("delete from KP_POZYCJA_EWIDENCJI"));
        Dormos::SprawdzUlgeKlasySredniej(c.partner, c.date);
        EXPECT_EQ(Items(c.partner).size(), c.computed ? 1 : 0);
    }
    EXPECT_FALSE(Dormos::CzyMaUlgeKlasySredniej(2021, 5));
    EXPECT_TRUE(Dormos::CzyMaUlgeKlasySredniej(2022, 5));
}

TEST_F(PartnerReliefs, TheMiddleClassReliefsQuestions)
{
    // Before June: 'TAK' keeps the month's items, 'NIE' deletes them and computes the month again.
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "TAK" : "NIE");
        Db().Exec(QStringLiteral("delete from KP_POZYCJA_EWIDENCJI"));
        Add(5, kMiddleClass, 3, "2022-04-30", 70);
        Add(5, kMiddleClass, 3, "2022-05-01", 100);
        Add(5, kMiddleClass, 3, "2022-05-20", 50);
        Ui->QueueAnswer(QStringLiteral("W ewidencji składników formularza zaliczki znajduje się już"), keep ? IDYES : IDNO);
        Dormos::SprawdzUlgeKlasySredniej(5, QDate(2022, 5, 31));
        EXPECT_EQ(Ui->Messages().last(),
                  QStringLiteral("W ewidencji składników formularza zaliczki znajduje się już kwota ulgi dla klasy "
                                 "średniej w wysokości 150,00 zł.\r\n\r\nKliknij\t'TAK'\tjeśli chcesz użyć tej "
                                 "wartości do obliczeń,\r\n\r\nkliknij\t'NIE'\tjeśli chcesz ponownie obliczyć wartość "
                                 "tej ulgi"));
        if (keep)
            EXPECT_EQ(Summary(5), (QStringList{QStringLiteral("K:3:70.00:2022-04-30"),
                                               QStringLiteral("K:3:100.00:2022-05-01"),
                                               QStringLiteral("K:3:50.00:2022-05-20")}));
        else
            EXPECT_EQ(Summary(5), (QStringList{QStringLiteral("K:3:70.00:2022-04-30"),
                                               QStringLiteral("K:3:123.45:2022-05-31")}));
    }
    // From June the month's items are offered for deletion when their sum is positive; items
    // summing to nothing are left without a question.
    Db().Exec(QStringLiteral("delete from KP_POZYCJA_EWIDENCJI"));
    Add(5, kMiddleClass, 3, "2022-06-30", 80);
    Ui->QueueAnswer(QStringLiteral("W ewidencji składników formularza zaliczki znajduje się już"), IDYES);
    Dormos::SprawdzUlgeKlasySredniej(5, QDate(2022, 6, 1));
    EXPECT_TRUE(Ui->Messages().last().endsWith(QStringLiteral("w wysokości 80,00 zł.\r\nKwota ta nie powinna "
                                                              "znajdować się w ewidencji składników formularza "
                                                              "zaliczki na podatek.\r\nCzy usunąć te wpisy?")));
    EXPECT_TRUE(Items(5).isEmpty());
    const qsizetype asked = Ui->Messages().size();
    Add(5, kMiddleClass, 3, "2022-07-31", 0);
    Dormos::SprawdzUlgeKlasySredniej(5, QDate(2022, 7, 1));
    EXPECT_EQ(Ui->Messages().size(), asked);
    EXPECT_EQ(Items(5).size(), 1);
}

TEST_F(PartnerReliefs, ASecondExemptionItemOfTheYear)
{
    Add(5, kRegister, 4, "2023-12-31", 85528);
    const int id = Db().Scalar(QStringLiteral("select max(ID) from KP_POZYCJA_EWIDENCJI")).toInt();
    Add(5, kRegister, 7, "2024-01-31", 5);
    Add(5, kMiddleClass, 3, "2024-01-31", 5);
    struct Case
    {
        int year, partner, item;
        bool another;
    };
    const Case cases[] = {
        {2023, 5, 0, true},      // a new item: the one of 2023 is another
        {2023, 5, id, false},    // the item itself is not
        {2024, 5, 0, false},     // the items of 2024 are of other kinds
        {2023, 6, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << ' ' << c.partner << ' ' << c.item);
        EXPECT_EQ(Dormos::CzyJestUlgaPrzychoduZwolnionego(c.year, c.partner, c.item), c.another);
    }
}

TEST_F(PartnerReliefs, AmountsAsTheQuestionsShowThem)
{
    EXPECT_EQ(Dormos::KwotaUlgiTekst(85528), QStringLiteral("85 528,00 zł"));
    EXPECT_EQ(Dormos::KwotaUlgiTekst(1234567.5), QStringLiteral("1 234 567,50 zł"));
    EXPECT_EQ(Dormos::KwotaUlgiTekst(999), QStringLiteral("999,00 zł"));
    EXPECT_EQ(Dormos::KwotaUlgiTekst(0.004), QStringLiteral("0,00 zł"));
    EXPECT_EQ(Dormos::KwotaUlgiTekst(-1000.1), QStringLiteral("-1 000,10 zł"));
}

class ActiveCompanies : public PartnerReliefs
{
protected:
    void SetUp() override
    {
        PartnerReliefs::SetUp();
        // Company 10 keeps a ledger, 11 the flat-rate register from 2024 (a ledger before), 12 the
        // rental register; 13 is another program's; partner 5 holds shares in all of them.
        Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA, DORMO, KP_ID_RODZAJU) values (10, 'Dziesięć', 1, 1), "
                                 "(11, 'Jedenaście', 1, 1), (12, 'Dwanaście', 1, 2), (13, 'Trzynaście', 0, 1)"));
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (ID, IDFirmy, Rok, KP_ID_Rodzaju) values "
                                 "(1, 11, 2024, 3)"));
        Db().Exec(QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY, DATA) values (1, 10, '2020-01-01'), "
                                 "(2, 11, '2020-01-01'), (3, 12, '2020-01-01'), (4, 13, '2020-01-01')"));
        Db().Exec(QStringLiteral("insert into KP_UDZIALY (ID, ID_REMANENTU, ID_UDZIALOWCA, PROCENT) values "
                                 "(1, 1, 5, 100), (2, 2, 5, 100), (3, 3, 5, 100), (4, 4, 5, 100)"));
    }
    void Suspend(int company, const char* from, const char* to)
    {
        Db().Exec(QStringLiteral("insert into KP_ZAWIESZ (ID_FIRMY, DataOd, DataDo) values (:f, :od, :do)"),
                  {{QStringLiteral("f"), company},
                   {QStringLiteral("od"), QString::fromLatin1(from)},
                   {QStringLiteral("do"), to ? QVariant(QString::fromLatin1(to)) : QVariant(QMetaType::fromType<QString>())}});
    }
    bool Active(int month, int year)
    {
        return Dormos::CzyDzialalnoscAktywnaWMiesiacu(QStringLiteral("5"), {std::uint16_t(month), std::uint16_t(year)});
    }
};

TEST_F(ActiveCompanies, ACompanyIsActiveUnlessASuspensionCoversTheWholeMonth)
{
    // Only company 10 counts in May 2023 (11 kept a ledger then too, so it is suspended for good).
    Suspend(11, "2023-01-01", nullptr);
    struct Case
    {
        const char* from;
        const char* to;
        bool active;
    };
    const Case cases[] = {
        {nullptr, nullptr, true},
        {"2023-05-02", "2023-05-31", true},   // from the 2nd to the last day
        {"2023-05-01", "2023-05-30", true},   // to the day before the last
        {"2023-05-01", "2023-05-31", false},  // the whole month
        {"2023-04-30", "2023-06-01", false},  // across the month
        {"2023-03-01", nullptr, false},       // an open suspension runs to 9999-12-31
        {"2023-05-02", nullptr, true},
        {"2023-05-01 00:00:00", "2023-05-31 00:00:00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.from ? c.from : "-") << " .. " << (c.to ? c.to : "-"));
        Db().Exec(QStringLiteral("delete from KP_ZAWIESZ where ID_FIRMY = 10"));
        if (c.from)
            Suspend(10, c.from, c.to);
        EXPECT_EQ(Active(5, 2023), c.active);
    }
}

TEST_F(ActiveCompanies, OnlyTheLedgerAndFlatRateCompaniesOfThePartnerCount)
{
    Suspend(10, "2023-01-01", nullptr);
    // 2023: 11 keeps a ledger and is not suspended.
    EXPECT_TRUE(Active(5, 2023));
    Suspend(11, "2023-01-01", "2023-12-31");
    // The rental company 12 and the other program's 13 are never suspended and do not count.
    EXPECT_FALSE(Active(5, 2023));
    // 2024: 11 keeps the flat-rate register, no longer suspended.
    EXPECT_TRUE(Active(1, 2024));
    // Another partner holds no share; a partner id that is no number has none either.
    EXPECT_FALSE(Dormos::CzyDzialalnoscAktywnaWMiesiacu(QStringLiteral("6"), {1, 2024}));
    EXPECT_FALSE(Dormos::CzyDzialalnoscAktywnaWMiesiacu(QStringLiteral("x"), {1, 2024}));
    // A company whose activity ended before the month no longer counts; one starting in the month does.
    Db().Exec(QStringLiteral("update FIRMA set KP_DATA_ZAK_DZIAL = '2023-12-31' where ID_FIRMY = 11"));
    EXPECT_FALSE(Active(1, 2024));
    Db().Exec(QStringLiteral("update FIRMA set KP_DATA_ZAK_DZIAL = null, KP_DATA_ROZP_DZIAL = '2024-01-31' where "
                             "ID_FIRMY = 11"));
    EXPECT_TRUE(Active(1, 2024));
    EXPECT_FALSE(Active(12, 2023));
}

} // namespace
