// Partners of a company and the yearly histories at a date: the division of the month's end,
// the 2022 switch of the flat rate from 1 July, the histories up to a year.
#include <gtest/gtest.h>

#include "dormo/bookkeeping/PartnerLookups.h"
#include "platform/db/ADOConnection.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

class PartnerLookups : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        for (const char* sql : {
                 "insert into FIRMA (ID_FIRMY, NAZWA) values (3, 'Trzy')",
                 "insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1) values (31, 'A', 'A'), (32, 'B', 'B'), "
                 "(33, 'C', 'C')",
                 // Divisions of 1 March (one partner), 1 September (two) and 20 September (three).
                 "insert into KP_REMANENT (ID, ID_FIRMY, DATA) values (1, 3, '2024-03-01'), (2, 3, '2024-09-01'), "
                 "(3, 3, '2024-09-20')",
                 "insert into KP_UDZIALY (ID, ID_REMANENTU, ID_UDZIALOWCA, PROCENT) values (1, 1, 31, 100), "
                 "(2, 2, 32, 50), (3, 2, 31, 50), (4, 3, 31, 40), (5, 3, 32, 30), (6, 3, 33, 30)",
                 "insert into KP_HISTORIA_UDZIALOWCA (ID, IDUdzialowca, Rok, Sposob_rozliczania_podatku, RC_XS) "
                 "values (1, 31, 2022, 2, 1)",
                 "insert into KP_HISTORIA_DZIALALNOSCI (ID, IDFirmy, Rok) values (1, 3, 2021)",
                 "insert into KP_HISTORIA_NUMERACJI_KSIEGI (ID, IDFirmy, ROK, IDRejestruVAT) values (1, 3, 2021, 0)",
             })
            Db().Exec(QString::fromUtf8(sql));
    }
};

TEST_F(PartnerLookups, TheDivisionInForceAndItsFirstPartner)
{
    struct Case
    {
        QDate date;
        int count;
        int first;
    };
    const Case cases[] = {
        {QDate(2024, 2, 28), 0, 0},
        {QDate(2024, 8, 15), 1, 31},
        // The count compares the month's end, so 5 September sees the division of 20 September.
        {QDate(2024, 9, 5), 3, 32},
        {QDate(2024, 12, 31), 3, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(Dormos::LiczbaUdzialowcow(3, c.date), c.count);
        EXPECT_EQ(Dormos::UdzialowiecFirmy(3, c.date), c.first);
    }
}

TEST_F(PartnerLookups, TheFlatRateOf2022ReadsAsGeneralRulesFromJuly)
{
    struct Case
    {
        QDate date;
        int method;
    };
    const Case cases[] = {{QDate(2021, 12, 31), 0}, {QDate(2022, 6, 30), 2}, {QDate(2022, 7, 1), 1},
                          {QDate(2022, 12, 31), 1}, {QDate(2023, 1, 1), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(Dormos::SposobRozliczaniaPodatkuUdzialowca(31, c.date), c.method);
    }
    EXPECT_FALSE(Dormos::CzyJestHistoriaUdzialowca(31, 2021));
    EXPECT_TRUE(Dormos::CzyJestHistoriaUdzialowca(31, 2030));
    EXPECT_FALSE(Dormos::CzyJestHistoriaDzialalnosci(3, 2020));
    EXPECT_TRUE(Dormos::CzyJestHistoriaDzialalnosci(3, 2021));
    EXPECT_TRUE(Dormos::CzyJestHistoriaNumeracjiKsiegi(3, 2022, 0));
    EXPECT_FALSE(Dormos::CzyJestHistoriaNumeracjiKsiegi(3, 2022, 7));
}

} // namespace
