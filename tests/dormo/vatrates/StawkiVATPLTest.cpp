// The Polish VAT rates: look-ups by name and number, the rate of an entry row, the lists offered
// for sales and purchases, and a company's availability of rates read from its settings rows.
#include <QComboBox>

#include <gtest/gtest.h>

#include "dormo/vatrates/StawkiVATPL.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

class StawkiVATPLTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        for (int i = 0; i < StawkiVATPL.Count(); ++i)
            m_saved.push_back({StawkiVATPL.Stawka(i)->Pierwotne, StawkiVATPL.Stawka(i)->Korygujace});
    }
    // The availability is program-wide: every test leaves it as the program starts.
    void TearDown() override
    {
        for (int i = 0; i < StawkiVATPL.Count(); ++i) {
            StawkiVATPL.Stawka(i)->Pierwotne = m_saved[std::size_t(i)].first;
            StawkiVATPL.Stawka(i)->Korygujace = m_saved[std::size_t(i)].second;
        }
        FreshDatabase::TearDown();
    }

    static QStringList Items(const QComboBox& combo)
    {
        QStringList items;
        for (int i = 0; i < combo.count(); ++i)
            items << combo.itemText(i);
        return items;
    }

    void AddCompany(int id)
    {
        Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA) values (:id, :nazwa)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("nazwa"), QStringLiteral("Stawki %1").arg(id)}});
    }

    std::vector<std::pair<bool, bool>> m_saved;
};

TEST_F(StawkiVATPLTest, NamesFindTheirRateWhateverTheSpacingAndCase)
{
    const std::pair<const char*, int> cases[] = {{"23%", 2}, {" 23 % ", 2}, {"23", 2},    {"oo", 15},
                                                 {"zw", 12}, {"6.5%", 16},  {"8%", 5},    {"?", 0},
                                                 {"", -1},   {"%", -1},     {"6,5%", -1}, {"24 %", -1}};
    for (const auto& [name, index] : cases) {
        SCOPED_TRACE(name);
        const TStawkaVATPL* rate = StawkiVATPL.ZnajdzPoNazwie(QString::fromLatin1(name));
        EXPECT_EQ(rate ? int(rate->Indeks) : -1, index);
    }
    EXPECT_EQ(StawkiVATPL.ZnajdzPoNazwie(QStringLiteral("oo"))->Kolumna, QStringLiteral("DK"));
    EXPECT_EQ(StawkiVATPL.Count(), 18);
    // The table as callers rely on it: the 6 % rate keeps its amounts under 5, the 5 % one under
    // 5n; short names lose the percent sign; the multiplier is 1 + rate.
    EXPECT_EQ(StawkiVATPL.ZnajdzPoIndeksie(7)->Kolumna, QStringLiteral("5"));
    EXPECT_EQ(StawkiVATPL.ZnajdzPoIndeksie(8)->Kolumna, QStringLiteral("5n"));
    EXPECT_EQ(StawkiVATPL.ZnajdzPoIndeksie(16)->NazwaKrotka, QStringLiteral("6.5"));
    EXPECT_DOUBLE_EQ(StawkiVATPL.ZnajdzPoIndeksie(2)->Mnoznik, 1.23);
    EXPECT_EQ(StawkiVATPL.ZnajdzPoIndeksie(18), nullptr);

    const TStawkaVATBazowa eight(QStringLiteral("8  %"), 8, 1, 0, 1, 1, 1, 1, 1, QStringLiteral("8"));
    EXPECT_TRUE(
        CzyTaSamaStawka(eight, TStawkaVATBazowa(QStringLiteral("8%"), 8, 1, 0, 1, 1, 1, 1, 1, QString())));
    EXPECT_FALSE(CzyTaSamaStawka(
        eight, TStawkaVATBazowa(QStringLiteral("8  %"), 8.0001, 1, 0, 1, 1, 1, 1, 1, QString())));
    EXPECT_EQ(NormalizujNazweStawki(QStringLiteral(" zw ")), QStringLiteral("ZW"));
}

TEST_F(StawkiVATPLTest, AnEntryRowsRateIsItsFirstNetColumnThatHoldsAValue)
{
    const char* const columns[] = {"N23", "N22", "N12", "N8",  "N7",  "N65", "N5", "N5n",
                                   "N4",  "N3",  "N0",  "N0E", "NZW", "NNP", "NDK"};
    // The columns holding a value (a zero is a value) and the rate the row reports.
    const std::pair<QStringList, int> cases[] = {
        {{}, 2},
        {{QStringLiteral("N12")}, 4},
        {{QStringLiteral("N23"), QStringLiteral("N22")}, 2},
        {{QStringLiteral("N65"), QStringLiteral("N5")}, 16},
        {{QStringLiteral("N5")}, 7},
        {{QStringLiteral("N0E")}, 11},
        {{QStringLiteral("NDK")}, 15},
        {{QStringLiteral("NNP"), QStringLiteral("NDK")}, 13},
    };
    for (const auto& [filled, index] : cases) {
        SCOPED_TRACE(filled.join(u',').toStdString());
        QStringList select;
        for (const char* column : columns) {
            const QString name = QString::fromLatin1(column);
            select << (filled.contains(name) ? QStringLiteral("0") : QStringLiteral("null")) +
                          QStringLiteral(" as ") + name;
        }
        TADODataSet row;
        row.SetConnection(&Db());
        row.SetCommandText(QStringLiteral("select ") + select.join(QStringLiteral(", ")));
        row.Open();
        EXPECT_EQ(int(StawkiVATPL.StawkaZKolumn(row)->Indeks), index);
    }
    TADODataSet partial;
    partial.SetConnection(&Db());
    partial.SetCommandText(QStringLiteral("select null as N23"));
    partial.Open();
    EXPECT_THROW(StawkiVATPL.StawkaZKolumn(partial), Exception);
}

TEST_F(StawkiVATPLTest, ListsOfferTheRatesOfTheDirectionAndKindOfDocument)
{
    QComboBox combo;
    const struct
    {
        int direction;
        bool corrective;
        QStringList items;
    } cases[] = {
        {1,
         false,
         {"23 %", "22 %", "8 %", "7 %", "6.5%", "5 %", "4 %", "3 %", "0 %", "0E", "ZW", "NP",
          "OO"}},
        {2,
         false,
         {"23 %", "22 %", "8 %", "7 %", "6.5%", "6 %", "5 %", "4 %", "3 %", "0 %", "0E", "ZW",
          "NP"}},
        {255,
         false,
         {"?", "*", "23 %", "22 %", "8 %", "7 %", "6.5%", "6 %", "5 %", "4 %", "3 %", "0 %", "0E",
          "ZW", "NP", "OO", "?"}},
        {255,
         true,
         {"?", "*", "23 %", "22 %", "8 %", "7 %", "6.5%", "6 %", "5 %", "4 %", "3 %", "0 %", "ZW",
          "NP", "OO", "?"}},
        {3, false, {}},
    };
    // Without a date every rate the side and the kind of document allow is offered, each by its
    // name without the blanks that align the table's names.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        StawkiVATPL.WypelnijListe(&combo, c.direction, c.corrective, QDate());
        EXPECT_EQ(Items(combo), c.items);
    }
    // The rate shown before stays chosen when it is offered again; otherwise nothing is.
    StawkiVATPL.WypelnijListe(&combo, 1, false, QDate());
    int fired = 0;
    QObject::connect(&combo, &QComboBox::activated, &combo, [&fired] { ++fired; });
    TStawkiVATPL::WybierzPoNazwie(&combo, QStringLiteral("8%"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("8 %"));
    EXPECT_EQ(fired, 0);
    StawkiVATPL.WypelnijListe(&combo, 2, false, QDate());
    EXPECT_EQ(combo.currentText(), QStringLiteral("8 %"));
    EXPECT_EQ(fired, 1);
    StawkiVATPL.WypelnijListe(&combo, 3, false, QDate());
    EXPECT_EQ(combo.currentIndex(), -1);
    combo.addItem(QStringLiteral("ZW "));
    TStawkiVATPL::WybierzPoNazwie(&combo, QString());
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(StawkiVATPLTest, EachRateIsOfferedOnTheDaysTheLawAllowsIt)
{
    // The act of 26 November 2010 (Dz. U. Nr 238, poz. 1578): 23 %, 8 % and 5 % from 1 January
    // 2011 in place of 22 %, 7 % and 3 %; the farmers' refund 7 % (was 6 %) and the taxi lump sum
    // 4 % (was 3 %) from then on, so the refund's own 6,5 % is offered on no day.
    QComboBox combo;
    const struct
    {
        QDate day;
        QStringList offered;
        QStringList gone;
    } cases[] = {
        {QDate(2010, 12, 31), {"22 %", "7 %", "6 %", "3 %", "0 %", "ZW"}, {"23 %", "8 %", "5 %", "4 %", "6.5%"}},
        {QDate(2011, 1, 1), {"23 %", "8 %", "7 %", "5 %", "4 %", "0 %"}, {"22 %", "6 %", "3 %", "6.5%"}},
        {QDate(2014, 1, 1), {"23 %", "8 %", "7 %", "5 %", "4 %", "0 %", "ZW", "NP", "OO"}, {"22 %", "6.5%", "6 %", "3 %"}},
        {QDate(2026, 6, 30), {"23 %", "8 %", "7 %", "5 %", "4 %", "0 %"}, {"22 %", "6.5%", "6 %", "3 %"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        combo.clear();
        StawkiVATPL.WypelnijListe(&combo, TStawkiVATPL::Wszystkie, false, c.day);
        const QStringList items = Items(combo);
        for (const QString& rate : c.offered)
            EXPECT_TRUE(items.contains(rate)) << rate.toStdString();
        for (const QString& rate : c.gone)
            EXPECT_FALSE(items.contains(rate)) << rate.toStdString();
    }
    // Since 2011 the 7 % is the refund on purchases from farmers; a sale no longer takes it.
    const struct
    {
        int side;
        QDate day;
        bool offered;
    } sevenPercent[] = {
        {TStawkiVATPL::Sprzedaz, QDate(2010, 12, 31), true},
        {TStawkiVATPL::Sprzedaz, QDate(2011, 1, 1), false},
        {TStawkiVATPL::Zakup, QDate(2011, 1, 1), true},
        {TStawkiVATPL::Zakup, QDate(2026, 6, 30), true},
    };
    for (const auto& c : sevenPercent) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString() + (c.side == TStawkiVATPL::Zakup ? " purchase" : " sale"));
        combo.clear();
        StawkiVATPL.WypelnijListe(&combo, c.side, false, c.day);
        EXPECT_EQ(Items(combo).contains(QStringLiteral("7 %")), c.offered);
    }
    // The rate shown stays offered on any day, so an entry keeps the rate it was saved with.
    combo.clear();
    StawkiVATPL.WypelnijListe(&combo, TStawkiVATPL::Wszystkie, false, QDate(2010, 6, 1));
    TStawkiVATPL::WybierzPoNazwie(&combo, QStringLiteral("22 %"));
    StawkiVATPL.WypelnijListe(&combo, TStawkiVATPL::Wszystkie, false, QDate(2026, 1, 1));
    EXPECT_EQ(combo.currentText(), QStringLiteral("22 %"));
    EXPECT_FALSE(Items(combo).contains(QStringLiteral("3 %")));
}

TEST_F(StawkiVATPLTest, ACompanysRowsDecideItsAvailabilityAndTheMissingOnesAreAdded)
{
    // A company read before that switched 8 % and 6.5 % off.
    AddCompany(40);
    Db().Exec(QStringLiteral("insert into KP_STAWKI_VAT_AKTYWNOSC (IDFirmy, IDStawki, Pierwotne, Korygujace) values "
                             "(40, 5, 0, 0), (40, 16, 0, 0)"));
    StawkiVATPL.WczytajAktywnosc(40, &Db());
    ASSERT_FALSE(StawkiVATPL.ZnajdzPoIndeksie(5)->Pierwotne);
    AddCompany(41);
    // 12 % made available for primary documents only, 23 % for corrections only; the rate "0E "
    // is no real rate and stays available whatever its row says.
    Db().Exec(QStringLiteral(
        "insert into KP_STAWKI_VAT_AKTYWNOSC (IDFirmy, IDStawki, Pierwotne, Korygujace) values "
        "(41, 4, 1, 0), (41, 2, 0, 1), (41, 11, 0, 0), (41, 99, 1, 1)"));
    StawkiVATPL.WczytajAktywnosc(41, &Db());
    const auto flags = [](int index) {
        const TStawkaVATPL* rate = StawkiVATPL.ZnajdzPoIndeksie(index);
        return std::pair{rate->Pierwotne, rate->Korygujace};
    };
    EXPECT_EQ(flags(4), std::pair(true, false));
    EXPECT_EQ(flags(2), std::pair(false, true));
    EXPECT_EQ(flags(11), std::pair(true, true));
    // A rate without a row has the table's own availability, whatever the company before had.
    EXPECT_EQ(flags(5), std::pair(true, true));
    EXPECT_EQ(flags(16), std::pair(true, true));
    QComboBox combo;
    StawkiVATPL.WypelnijListe(&combo, 1, false, QDate::currentDate());
    EXPECT_TRUE(Items(combo).contains(QStringLiteral("12 %")));
    EXPECT_FALSE(Items(combo).contains(QStringLiteral("23 %")));

    // Completing the company's rows adds those of the rates chosen per company that it lacks,
    // with their availability for a new company, and leaves its own rows as they are.
    KP_UzupelnijStawkiVAT(Db(), 41);
    KP_UzupelnijStawkiVAT(Db(), 41);
    EXPECT_EQ(
        Joined(Db(), QStringLiteral(
                         "select IDStawki || ':' || Pierwotne || Korygujace from KP_STAWKI_VAT_AKTYWNOSC "
                         "where IDFirmy = 41 order by IDStawki")),
        QStringLiteral("2:01,3:11,4:10,5:11,6:11,7:11,8:11,9:11,11:00,14:11,16:00,99:11"));
}

} // namespace
