// The official figures the register starts with, year by year and class by class, against the
// figures their sources publish.
#include <map>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "database/Schema.h"
#include "dormo/assets/WartoscMinST.h"
#include "platform/db/ADOConnection.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

class AssetSeedsTest : public FreshDatabase
{
protected:
    // Every class under the symbol (blanks around it ignored), as "name/rate", joined by "; ".
    QString ClassesOf(const QString& code)
    {
        QStringList found;
        for (const auto rows = Db().Query(QStringLiteral("select nazwa_krst, stawka from kp_krst where trim(kod) = :k"),
                                          {{QStringLiteral("k"), code}});
             !rows->AtEnd(); rows->Next())
            found.append(rows->Value(0).toString() + u'/' + QString::number(rows->Value(1).toDouble()));
        return found.join(QStringLiteral("; "));
    }
};

TEST_F(AssetSeedsTest, EveryYearHasItsLowestAssetValueAndTheKnownYearsTheirEuroRateAndOneOffLimit)
{
    // NBP's rate of the first working day of October of the year before, and the one-off limit
    // published for the year (50 000 €, in 2009 and 2010 100 000 €, in whole thousands of
    // złoty). A year missing here has neither.
    const std::map<int, std::pair<double, double>> published{
        {2007, {3.9745, 199000}}, {2008, {3.7680, 188000}}, {2009, {3.3775, 338000}}, {2010, {4.2228, 422000}},
        {2011, {3.9465, 197000}}, {2012, {4.4370, 222000}}, {2013, {4.1020, 205000}}, {2014, {4.2230, 211000}},
        {2015, {4.1792, 209000}}, {2016, {4.2437, 212000}}, {2017, {4.2976, 215000}},
        {2018, {4.3137, 216000}}, {2019, {4.2795, 214000}}, {2020, {4.3734, 219000}},
        {2021, {4.5153, 226000}}, {2022, {4.5941, 230000}}, {2023, {4.8272, 241000}},
        {2024, {4.6091, 230000}}, {2025, {4.2846, 214000}}, {2026, {4.2586, 213000}},
    };
    for (int year = 2000; year <= 2027; ++year) {
        SCOPED_TRACE(year);
        const auto row = Db().Query(
            QStringLiteral("select WARTOSC, KURS_EUR, AMORTYZACJA50KE from KP_ST_WARTOSC where ROK = :r"),
            {{QStringLiteral("r"), year}});
        ASSERT_TRUE(row && !row->AtEnd());
        EXPECT_EQ(row->Value(0).toDouble(), year <= 2017 ? 3500.0 : 10000.0);
        const auto known = published.find(year);
        if (known == published.end()) {
            EXPECT_TRUE(row->Value(1).isNull());
            EXPECT_TRUE(row->Value(2).isNull());
            continue;
        }
        EXPECT_EQ(row->Value(2).toDouble(), known->second.second);
        EXPECT_EQ(row->Value(1).toDouble(), known->second.first);
        EXPECT_EQ(TFWartoscMinST::LimitWPLN(year, known->second.first), known->second.second);
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ST_WARTOSC")).toInt(), 28);
}

TEST_F(AssetSeedsTest, TheClassificationHoldsTheGroupsOfTheRegulationAndTheRatedKinds)
{
    // The symbol, name and yearly rate of each class seeded, as the regulation and the list of
    // rates of the income-tax act give them (every kind of subgroup 10, non-residential
    // buildings, at 2,5 %); names run past 60 characters and stay whole.
    const std::map<QString, std::pair<QString, double>> expected{
        {QStringLiteral("0"), {QStringLiteral("GRUNTY"), 0}},
        {QStringLiteral("01"), {QStringLiteral("GRUNTY ROLNE"), 0}},
        {QStringLiteral("010"), {QStringLiteral("GRUNTY ORNE"), 0}},
        {QStringLiteral("011"), {QStringLiteral("SADY"), 0}},
        {QStringLiteral("012"), {QStringLiteral("ŁĄKI TRWAŁE"), 0}},
        {QStringLiteral("013"), {QStringLiteral("PASTWISKA TRWAŁE"), 0}},
        {QStringLiteral("02"), {QStringLiteral("GRUNTY LEŚNE"), 0}},
        {QStringLiteral("03"), {QStringLiteral("GRUNTY ZABUDOWANE I ZURBANIZOWANE"), 0}},
        {QStringLiteral("04"), {QStringLiteral("TERENY KOMUNIKACYJNE"), 0}},
        {QStringLiteral("05"), {QStringLiteral("UŻYTKI EKOLOGICZNE"), 0}},
        {QStringLiteral("06"), {QStringLiteral("GRUNTY POD WODAMI"), 0}},
        {QStringLiteral("07"), {QStringLiteral("TERENY RÓŻNE"), 0}},
        {QStringLiteral("1"),
         {QStringLiteral("BUDYNKI I LOKALE ORAZ SPÓŁDZIELCZE PRAWO DO LOKALU UŻYTKOWEGO I SPÓŁDZIELCZE WŁASNOŚCIOWE "
                         "PRAWO DO LOKALU MIESZKALNEGO"),
          0}},
        {QStringLiteral("10"), {QStringLiteral("BUDYNKI NIEMIESZKALNE"), 0}},
        {QStringLiteral("101"), {QStringLiteral("BUDYNKI PRZEMYSŁOWE"), 2.5}},
        {QStringLiteral("102"), {QStringLiteral("BUDYNKI TRANSPORTU I ŁĄCZNOŚCI"), 2.5}},
        {QStringLiteral("103"), {QStringLiteral("BUDYNKI HANDLOWO-USŁUGOWE"), 2.5}},
        {QStringLiteral("104"), {QStringLiteral("ZBIORNIKI, SILOSY I BUDYNKI MAGAZYNOWE"), 2.5}},
        {QStringLiteral("105"), {QStringLiteral("BUDYNKI BIUROWE"), 2.5}},
        {QStringLiteral("106"), {QStringLiteral("BUDYNKI SZPITALI I INNE BUDYNKI OPIEKI ZDROWOTNEJ"), 2.5}},
        {QStringLiteral("107"), {QStringLiteral("BUDYNKI OŚWIATY, NAUKI I KULTURY ORAZ BUDYNKI SPORTOWE"), 2.5}},
        {QStringLiteral("108"), {QStringLiteral("BUDYNKI PRODUKCYJNE, USŁUGOWE I GOSPODARCZE DLA ROLNICTWA"), 2.5}},
        {QStringLiteral("109"), {QStringLiteral("POZOSTAŁE BUDYNKI NIEMIESZKALNE"), 2.5}},
        {QStringLiteral("11"), {QStringLiteral("BUDYNKI MIESZKALNE"), 0}},
        {QStringLiteral("12"),
         {QStringLiteral("LOKALE, SPÓŁDZIELCZE PRAWO DO LOKALU UŻYTKOWEGO ORAZ SPÓŁDZIELCZE WŁASNOŚCIOWE PRAWO DO "
                         "LOKALU MIESZKALNEGO"),
          0}},
        {QStringLiteral("2"), {QStringLiteral("OBIEKTY INŻYNIERII LĄDOWEJ I WODNEJ"), 0}},
        {QStringLiteral("20"), {QStringLiteral("KOMPLEKSOWE BUDOWLE NA TERENACH PRZEMYSŁOWYCH"), 0}},
        {QStringLiteral("21"), {QStringLiteral("RUROCIĄGI, LINIE TELEKOMUNIKACYJNE I ELEKTROENERGETYCZNE"), 0}},
        {QStringLiteral("22"), {QStringLiteral("INFRASTRUKTURA TRANSPORTU"), 0}},
        {QStringLiteral("29"), {QStringLiteral("POZOSTAŁE OBIEKTY INŻYNIERII LĄDOWEJ I WODNEJ"), 0}},
        {QStringLiteral("3"), {QStringLiteral("KOTŁY I MASZYNY ENERGETYCZNE"), 0}},
        {QStringLiteral("31"), {QStringLiteral("KOTŁY GRZEWCZE I PAROWE"), 0}},
        {QStringLiteral("32"), {QStringLiteral("TURBINY I INNE MASZYNY NAPĘDOWE"), 0}},
        {QStringLiteral("33"), {QStringLiteral("MASZYNY ELEKTRYCZNE WIRUJĄCE"), 0}},
        {QStringLiteral("34"), {QStringLiteral("TURBOZESPOŁY I ZESPOŁY PRĄDOTWÓRCZE ORAZ REAKTORY JĄDROWE"), 0}},
        {QStringLiteral("4"), {QStringLiteral("MASZYNY, URZĄDZENIA I APARATY OGÓLNEGO ZASTOSOWANIA"), 0}},
        {QStringLiteral("41"), {QStringLiteral("OBRABIARKI DO METALI"), 0}},
        {QStringLiteral("42"), {QStringLiteral("MASZYNY DO OBRÓBKI PLASTYCZNEJ METALI I TWORZYW SZTUCZNYCH"), 0}},
        {QStringLiteral("43"),
         {QStringLiteral("MASZYNY, URZĄDZENIA I APARATY OGÓLNEGO ZASTOSOWANIA W PRZETWÓRSTWIE "
                         "ROLNO-SPOŻYWCZYM"),
          0}},
        {QStringLiteral("44"), {QStringLiteral("MASZYNY I URZĄDZENIA DO PRZETŁACZANIA I SPRĘŻANIA CIECZY I GAZÓW"), 0}},
        {QStringLiteral("45"), {QStringLiteral("PIECE PRZEMYSŁOWE"), 0}},
        {QStringLiteral("46"), {QStringLiteral("URZĄDZENIA DO WYMIANY CIEPŁA"), 0}},
        {QStringLiteral("5"), {QStringLiteral("MASZYNY, URZĄDZENIA I APARATY SPECJALISTYCZNE"), 0}},
        {QStringLiteral("50"), {QStringLiteral("MASZYNY, URZĄDZENIA I APARATY DLA PRZEMYSŁU CHEMICZNEGO"), 0}},
        {QStringLiteral("51"),
         {QStringLiteral("MASZYNY, URZĄDZENIA I APARATY WIERTNICZE, GÓRNICZE, GAZOWNICZE, ODLEWNICZE, TORFIARSKIE "
                         "ORAZ GEODEZYJNE I KARTOGRAFICZNE"),
          0}},
        {QStringLiteral("52"), {QStringLiteral("MASZYNY DLA PRZEMYSŁU SUROWCÓW MINERALNYCH"), 0}},
        {QStringLiteral("53"), {QStringLiteral("MASZYNY DO PRODUKCJI WYROBÓW Z METALI I TWORZYW SZTUCZNYCH"), 0}},
        {QStringLiteral("54"),
         {QStringLiteral("MASZYNY, URZĄDZENIA I APARATY DO OBRÓBKI I PRZEROBU DREWNA, PRODUKCJI WYROBÓW Z DREWNA "
                         "ORAZ MASZYNY, URZĄDZENIA I APARATY DLA PRZEMYSŁU PAPIERNICZEGO I POLIGRAFICZNEGO"),
          0}},
        {QStringLiteral("55"),
         {QStringLiteral("MASZYNY I URZĄDZENIA DO PRODUKCJI WYROBÓW WŁÓKIENNICZYCH I ODZIEŻOWYCH ORAZ DO OBRÓBKI "
                         "SKÓRY I PRODUKCJI WYROBÓW Z NIEJ"),
          0}},
        {QStringLiteral("56"), {QStringLiteral("MASZYNY, URZĄDZENIA I APARATY DLA PRZEMYSŁU ROLNEGO"), 0}},
        {QStringLiteral("57"), {QStringLiteral("MASZYNY, URZĄDZENIA I APARATY DLA PRZEMYSŁU SPOŻYWCZEGO"), 0}},
        {QStringLiteral("58"), {QStringLiteral("MASZYNY DO ROBÓT ZIEMNYCH, BUDOWLANYCH I DROGOWYCH"), 0}},
        {QStringLiteral("59"), {QStringLiteral("MASZYNY, URZĄDZENIA I NARZĘDZIA ROLNICZE I GOSPODARKI LEŚNEJ"), 0}},
        {QStringLiteral("6"), {QStringLiteral("URZĄDZENIA TECHNICZNE"), 0}},
        {QStringLiteral("60"), {QStringLiteral("ZBIORNIKI"), 0}},
        {QStringLiteral("61"), {QStringLiteral("URZĄDZENIA I APARATURA ENERGII ELEKTRYCZNEJ"), 0}},
        {QStringLiteral("62"),
         {QStringLiteral("URZĄDZENIA DLA RADIOFONII I TELEWIZJI, URZĄDZENIA TELEKOMUNIKACYJNE, URZĄDZENIA ALARMOWE I "
                         "SYGNALIZACYJNE"),
          0}},
        {QStringLiteral("63"), {QStringLiteral("URZĄDZENIA ELEKTROENERGETYCZNE PRZETWÓRCZE I ZASILAJĄCE"), 0}},
        {QStringLiteral("64"), {QStringLiteral("DŹWIGI I PRZENOŚNIKI"), 0}},
        {QStringLiteral("65"), {QStringLiteral("URZĄDZENIA PRZEMYSŁOWE"), 0}},
        {QStringLiteral("66"), {QStringLiteral("URZĄDZENIA NIEPRZEMYSŁOWE"), 0}},
        {QStringLiteral("68"), {QStringLiteral("POZOSTAŁE URZĄDZENIA TECHNICZNE"), 0}},
        {QStringLiteral("7"), {QStringLiteral("ŚRODKI TRANSPORTU"), 0}},
        {QStringLiteral("70"), {QStringLiteral("TABOR KOLEJOWY NAZIEMNY"), 0}},
        {QStringLiteral("71"), {QStringLiteral("TABOR KOLEJOWY PODZIEMNY"), 0}},
        {QStringLiteral("72"), {QStringLiteral("TABOR TRAMWAJOWY"), 0}},
        {QStringLiteral("73"), {QStringLiteral("POZOSTAŁY TABOR SZYNOWY NAZIEMNY"), 0}},
        {QStringLiteral("74"), {QStringLiteral("POJAZDY MECHANICZNE"), 0}},
        {QStringLiteral("740"), {QStringLiteral("MOTOCYKLE, PRZYCZEPY I WÓZKI MOTOCYKLOWE"), 20}},
        {QStringLiteral("741"), {QStringLiteral("SAMOCHODY OSOBOWE"), 20}},
        {QStringLiteral("742"), {QStringLiteral("SAMOCHODY CIĘŻAROWE"), 20}},
        {QStringLiteral("75"), {QStringLiteral("TABOR KONNY"), 0}},
        {QStringLiteral("76"), {QStringLiteral("POZOSTAŁY TABOR BEZSZYNOWY"), 0}},
        {QStringLiteral("77"), {QStringLiteral("TABOR PŁYWAJĄCY"), 0}},
        {QStringLiteral("78"), {QStringLiteral("TABOR LOTNICZY"), 0}},
        {QStringLiteral("79"), {QStringLiteral("POZOSTAŁE ŚRODKI TRANSPORTU"), 0}},
        {QStringLiteral("8"),
         {QStringLiteral("NARZĘDZIA, PRZYRZĄDY, RUCHOMOŚCI I WYPOSAŻENIE, GDZIE INDZIEJ NIESKLASYFIKOWANE"), 0}},
        {QStringLiteral("80"),
         {QStringLiteral("NARZĘDZIA, PRZYRZĄDY, RUCHOMOŚCI I WYPOSAŻENIE, GDZIE INDZIEJ NIESKLASYFIKOWANE"), 0}},
        {QStringLiteral("9"), {QStringLiteral("INWENTARZ ŻYWY"), 0}},
    };
    std::map<QString, std::pair<QString, double>> seeded;
    for (const auto rows = Db().Query(QStringLiteral("select kod, nazwa_krst, stawka from kp_krst")); !rows->AtEnd();
         rows->Next())
        seeded[rows->Value(0).toString()] = {rows->Value(1).toString(), rows->Value(2).toDouble()};
    EXPECT_EQ(seeded, expected);
}

TEST_F(AssetSeedsTest, AnOlderDatabaseGetsTheMissingClassesAndTheRateOf2010AndKeepsWhatItsUserEntered)
{
    // A database made before these classes and the rate of 2010 were shipped, and what its user
    // entered meanwhile: a class of the same symbol under a name and rate of her own (with a
    // blank after the symbol) and a class of her own.
    Db().Exec(QStringLiteral("delete from SCHEMA_VERSION where SCRIPT in ('995_krst_subgroups_and_building_kinds.sql', "
                             "'996_fixed_asset_euro_rate_2010.sql')"));
    Db().Exec(QStringLiteral("delete from kp_krst where kod in ('02', '103', '104', '11', '46')"));
    Db().Exec(QStringLiteral("insert into kp_krst (kod, nazwa_krst, stawka) values ('104 ', 'Magazyn własny', 4.5), "
                             "('XX1', 'Klasa własna', 7)"));
    Db().Exec(QStringLiteral("update KP_ST_WARTOSC set KURS_EUR = 4.3, AMORTYZACJA50KE = 430000 where ROK = 2010"));
    const int classes = Db().Scalar(QStringLiteral("select count(*) from kp_krst")).toInt();

    EXPECT_EQ(dormo::database::ApplySchema(Db()), 2);

    // The four classes missing come once each; the user's class of symbol 104 and her own stay.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from kp_krst")).toInt(), classes + 4);
    const std::map<QString, QString> rows{
        {QStringLiteral("02"), QStringLiteral("GRUNTY LEŚNE/0")},
        {QStringLiteral("103"), QStringLiteral("BUDYNKI HANDLOWO-USŁUGOWE/2.5")},
        {QStringLiteral("104"), QStringLiteral("Magazyn własny/4.5")},
        {QStringLiteral("11"), QStringLiteral("BUDYNKI MIESZKALNE/0")},
        {QStringLiteral("46"), QStringLiteral("URZĄDZENIA DO WYMIANY CIEPŁA/0")},
        {QStringLiteral("XX1"), QStringLiteral("Klasa własna/7")},
    };
    for (const auto& [code, expected] : rows)
        EXPECT_EQ(ClassesOf(code), expected) << code.toStdString();
    // The rate and limit typed for 2010 stay; the shipped row, its rate still empty, gets the
    // rate beside its limit; no year gets a second row.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select KURS_EUR from KP_ST_WARTOSC where ROK = 2010")).toDouble(), 4.3);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select AMORTYZACJA50KE from KP_ST_WARTOSC where ROK = 2010")).toDouble(),
              430000.0);
    Db().Exec(QStringLiteral("delete from SCHEMA_VERSION where SCRIPT = '996_fixed_asset_euro_rate_2010.sql'"));
    Db().Exec(QStringLiteral("update KP_ST_WARTOSC set KURS_EUR = null, AMORTYZACJA50KE = 422000 where ROK = 2010"));
    EXPECT_EQ(dormo::database::ApplySchema(Db()), 1);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select KURS_EUR from KP_ST_WARTOSC where ROK = 2010")).toDouble(), 4.2228);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select AMORTYZACJA50KE from KP_ST_WARTOSC where ROK = 2010")).toDouble(),
              422000.0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ST_WARTOSC")).toInt(), 28);
    EXPECT_EQ(dormo::database::ApplySchema(Db()), 0);
}

TEST_F(AssetSeedsTest, AnOlderDatabaseGetsTheSubgroupsOfGroups5And8AndTheRateOf2012OnlyWhereItsUserLeftThemOut)
{
    // A database made before these subgroups and the rate of 2012 were shipped: two of the
    // subgroups missing, a third entered by its user under a name and rate of her own (with a
    // blank after the symbol).
    const QString script = QStringLiteral("997_krst_group5_subgroups_and_euro_rate_2012.sql");
    Db().Exec(QStringLiteral("delete from SCHEMA_VERSION where SCRIPT = :s"), {{QStringLiteral("s"), script}});
    Db().Exec(QStringLiteral("delete from kp_krst where kod in ('50', '55', '80')"));
    Db().Exec(QStringLiteral("insert into kp_krst (kod, nazwa_krst, stawka) values ('55 ', 'Szwalnia własna', 14)"));
    Db().Exec(QStringLiteral("update KP_ST_WARTOSC set KURS_EUR = null, AMORTYZACJA50KE = null where ROK = 2012"));
    const int classes = Db().Scalar(QStringLiteral("select count(*) from kp_krst")).toInt();

    EXPECT_EQ(dormo::database::ApplySchema(Db()), 1);

    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from kp_krst")).toInt(), classes + 2);
    const std::map<QString, QString> classRows{
        {QStringLiteral("50"), QStringLiteral("MASZYNY, URZĄDZENIA I APARATY DLA PRZEMYSŁU CHEMICZNEGO/0")},
        {QStringLiteral("55"), QStringLiteral("Szwalnia własna/14")},
        {QStringLiteral("80"),
         QStringLiteral("NARZĘDZIA, PRZYRZĄDY, RUCHOMOŚCI I WYPOSAŻENIE, GDZIE INDZIEJ NIESKLASYFIKOWANE/0")},
    };
    for (const auto& [code, expected] : classRows)
        EXPECT_EQ(ClassesOf(code), expected) << code.toStdString();

    // The row of 2012 as the program shipped it gets the rate and limit; a row whose rate or
    // limit the user typed keeps what she typed, the other field still empty.
    struct Case
    {
        const char* name;
        QVariant rate, limit;
        const char* expected;
    };
    const QVariant empty;
    const Case cases[] = {
        {"shipped empty", empty, empty, "4.437/222000"},
        {"rate typed", 4.44, empty, "4.44/empty"},
        {"limit typed", empty, 221000.0, "empty/221000"},
        {"both typed", 4.5, 225000.0, "4.5/225000"},
    };
    const auto shown = [](const QVariant& value) {
        return value.isNull() ? QStringLiteral("empty") : QString::number(value.toDouble());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Db().Exec(QStringLiteral("delete from SCHEMA_VERSION where SCRIPT = :s"), {{QStringLiteral("s"), script}});
        Db().Exec(QStringLiteral("update KP_ST_WARTOSC set KURS_EUR = :r, AMORTYZACJA50KE = :l where ROK = 2012"),
                  {{QStringLiteral("r"), c.rate}, {QStringLiteral("l"), c.limit}});
        EXPECT_EQ(dormo::database::ApplySchema(Db()), 1);
        const auto row =
            Db().Query(QStringLiteral("select KURS_EUR, AMORTYZACJA50KE from KP_ST_WARTOSC where ROK = 2012"));
        ASSERT_TRUE(row && !row->AtEnd());
        EXPECT_EQ(shown(row->Value(0)) + u'/' + shown(row->Value(1)), QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ST_WARTOSC")).toInt(), 28);
    EXPECT_EQ(dormo::database::ApplySchema(Db()), 0);
}

} // namespace
