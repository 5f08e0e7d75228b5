// An employee's or a partner's address valid at a date, and the one-line text of an address row.

#include <gtest/gtest.h>

#include "dormo/addresses/PersonAddress.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "support/FreshDatabase.h"

namespace {

class PersonAddress : public FreshDatabase
{
protected:
    // An employee's address: the post office is the place, so the text ends with it alone.
    void Employee(int id, const char* type, const QDate& from, int office, const QString& street)
    {
        Db().Exec(QStringLiteral("insert into ADRESY_PRACOWNIKA (ID_PRACOWNIKA, TYP_ADRESU, KP_DATA_OD, DATA_OD, "
                                 "KP_ID_URZEDU_SKARBOWEGO, ULICA, NR_DOMU, KOD_POCZTOWY, POCZTA, MIEJSCOWOSC) "
                                 "values (:id, :typ, :od, 0, :us, :ulica, '1', '00-001', 'Warszawa', 'Warszawa')"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("typ"), QString::fromLatin1(type)},
                   {QStringLiteral("od"), from},
                   {QStringLiteral("us"), office},
                   {QStringLiteral("ulica"), street}});
    }
    void Partner(int id, const char* type, const QDate& from, const QString& street, const QString& phone)
    {
        Db().Exec(QStringLiteral("insert into KP_ADRES_UDZIALOWCA (ID_Udzialowca, TYP_ADRESU, Data_OD, MIASTO, ULICA, "
                                 "NR_DOMU, KOD_POCZTOWY, POCZTA, TELEFON, ID_Urzedu_Skarbowego) values (:id, :typ, :od, "
                                 "'Kraków', :ulica, '2', '30-001', 'Kraków', :tel, 7)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("typ"), QString::fromLatin1(type)},
                   {QStringLiteral("od"), from},
                   {QStringLiteral("ulica"), street},
                   {QStringLiteral("tel"), phone}});
    }
    void PartnerRow(int id)
    {
        Db().Exec(QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1) values (:id, 'Nowak', 'Anna')"),
                  {{QStringLiteral("id"), id}});
    }
    struct Read
    {
        QString text;
        bool found = false;
        QVariant phone;
    };
    Read Address(int id, char kind, const QString& type, const QDate& date)
    {
        Read r{QStringLiteral("poprzedni")};
        const auto rows = Dormos::PobierzAdresOsoby(Db(), id, QChar::fromLatin1(kind), r.text, type, date);
        r.found = !rows->AtEnd();
        const int phone = rows->ColumnIndex(QStringLiteral("TELEFON"));
        if (r.found && phone >= 0)
            r.phone = rows->Value(phone);
        return r;
    }
};

TEST_F(PersonAddress, AnEmployeesHomeAddressServesWhenItNamesATaxOfficeElseTheRegisteredOne)
{
    // 1: home with an office; 2: home without one, registered too; 3: home without one only;
    // 4: registered only; 5: nothing. Employee 1 moved in 2023: a 2021 date reads the 2019 home.
    Employee(1, "M", QDate(2019, 3, 1), 12, QStringLiteral("Stara"));
    Employee(1, "M", QDate(2023, 1, 1), 12, QStringLiteral("Nowa"));
    Employee(1, "Z", QDate(2019, 1, 1), 12, QStringLiteral("Meldunkowa"));
    Employee(2, "M", QDate(2020, 1, 1), 0, QStringLiteral("Domowa"));
    Employee(2, "Z", QDate(2020, 1, 1), 12, QStringLiteral("Meldunkowa"));
    Employee(3, "M", QDate(2020, 1, 1), 0, QStringLiteral("Domowa"));
    Employee(4, "Z", QDate(2020, 1, 1), 12, QStringLiteral("Meldunkowa"));
    const struct
    {
        int id;
        QDate date;
        const char* text;
        bool found;
    } cases[] = {
        {1, QDate(2021, 6, 30), "Stara 1, 00-001 Warszawa", true},
        {1, QDate(2022, 12, 31), "Stara 1, 00-001 Warszawa", true},
        {1, QDate(2023, 1, 1), "Nowa 1, 00-001 Warszawa", true},
        {1, QDate(2019, 2, 1), "Meldunkowa 1, 00-001 Warszawa", true}, // before the first home
        {2, QDate(2024, 1, 1), "Meldunkowa 1, 00-001 Warszawa", true},
        {3, QDate(2024, 1, 1), "Domowa 1, 00-001 Warszawa", false},    // the home's text, no rows
        {4, QDate(2024, 1, 1), "Meldunkowa 1, 00-001 Warszawa", true},
        {5, QDate(2024, 1, 1), "poprzedni", false},
        {1, QDate(2018, 12, 31), "poprzedni", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.date.toString(Qt::ISODate).toStdString());
        const Read r = Address(c.id, 'P', QString(), c.date);
        EXPECT_EQ(r.text, QString::fromUtf8(c.text));
        EXPECT_EQ(r.found, c.found);
    }
}

TEST_F(PersonAddress, APartnersLatestAddressOfTheTypeAskedOrOfAnyType)
{
    PartnerRow(1);
    Partner(1, "M", QDate(2019, 1, 1), QStringLiteral("Domowa"), QStringLiteral("111"));
    Partner(1, "K", QDate(2021, 5, 1), QStringLiteral("Listowa"), QStringLiteral("222"));
    Partner(1, "M", QDate(2023, 1, 1), QStringLiteral("Nowa"), QStringLiteral("333"));
    const struct
    {
        const char* type;
        QDate date;
        const char* text;
        const char* phone;
    } cases[] = {
        {"", QDate(2021, 4, 30), "Domowa 2, 30-001 Kraków", "111"},
        {"", QDate(2021, 5, 1), "Listowa 2, 30-001 Kraków", "222"},
        {"M", QDate(2022, 12, 31), "Domowa 2, 30-001 Kraków", "111"},
        {"M", QDate(2024, 1, 1), "Nowa 2, 30-001 Kraków", "333"},
        {"K", QDate(2024, 1, 1), "Listowa 2, 30-001 Kraków", "222"},
        {"K", QDate(2021, 4, 30), "poprzedni", nullptr},
        {"", QDate(2018, 12, 31), "poprzedni", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.date.toString(Qt::ISODate).toStdString());
        const Read r = Address(1, 'W', QString::fromLatin1(c.type), c.date);
        EXPECT_EQ(r.text, QString::fromUtf8(c.text));
        EXPECT_EQ(r.found, c.phone != nullptr);
        if (c.phone) {
            EXPECT_EQ(r.phone.toString(), QString::fromLatin1(c.phone));
        }
    }
    // A company or any other letter reads nothing.
    const Read other = Address(1, 'F', QString(), QDate(2024, 1, 1));
    EXPECT_EQ(other.text, QStringLiteral("poprzedni"));
    EXPECT_FALSE(other.found);
}

dormo::db::RowSetCursor Row(const QStringList& columns, const QVariantList& values)
{
    dormo::db::RowSet set;
    set.columns = columns;
    set.AddRow(values);
    return dormo::db::RowSetCursor(std::move(set));
}

TEST(AddressText, TheRowsOwnColumnsDecideTheLine)
{
    const QStringList person{QStringLiteral("ULICA"),        QStringLiteral("NR_DOMU"), QStringLiteral("NR_LOKALU"),
                             QStringLiteral("KOD_POCZTOWY"), QStringLiteral("POCZTA"),  QStringLiteral("Miejscowosc")};
    const QStringList partner{QStringLiteral("ULICA"),        QStringLiteral("NR_DOMU"), QStringLiteral("NR_LOKALU"),
                              QStringLiteral("KOD_POCZTOWY"), QStringLiteral("POCZTA"),  QStringLiteral("Miasto")};
    const QStringList joined{QStringLiteral("KOD_POCZTOWY"), QStringLiteral("MIEJSCOWOSC"),
                             QStringLiteral("ULICA_LOKAL")};
    const struct
    {
        const QStringList* columns;
        QVariantList values;
        const char* text;
    } cases[] = {
        // A village: the street, the numbers, the village, then the post office's town.
        {&person, {"Polna", "5", "2", "05-600", "Grójec", "Bikówek"}, "Polna 5 / 2 Bikówek, 05-600 Grójec"},
        // The place that is its own post office is named once.
        {&person, {"Polna", "5", "", "00-001", "Warszawa", "Warszawa"}, "Polna 5, 00-001 Warszawa"},
        // No street: the place stands first and is not repeated.
        {&person, {"", "12", "", "05-600", "Grójec", "Bikówek"}, "Bikówek 12, 05-600 Grójec"},
        // No house number: the blank before it stays.
        {&person, {"Polna", "", "", "00-001", "Warszawa", "Warszawa"}, "Polna , 00-001 Warszawa"},
        {&partner, {"Długa", "1", "3", "30-001", "Kraków", "Kraków"}, "Długa 1 / 3, 30-001 Kraków"},
        {&partner, {"Długa", "1", "", "32-020", "Wieliczka", "Grabówki"}, "Długa 1 Grabówki, 32-020 Wieliczka"},
        // A contractor's row carries its street line joined: postcode, place, street.
        {&joined, {"30-001", "Kraków", "ul. Długa 1"}, "30-001 Kraków, ul. Długa 1"},
        {&joined, {"30-001", "Kraków", ""}, "30-001 Kraków"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Dormos::TekstAdresu(Row(*c.columns, c.values)), QString::fromUtf8(c.text));
    }
}

} // namespace
