// The EU member states' VAT rates: the seeded figures, the program-wide copy with its reload rule
// at the company switch, the country-and-rate chooser, and the read-only list of kind 161.
#include <QComboBox>
#include <QLocale>
#include <QPushButton>

#include <gtest/gtest.h>

#include "dormo/addresses/Addresses.h"
#include "dormo/addresses/Kraje.h"
#include "dormo/core/Data.h"
#include "dormo/vatrates/StawkiVATUE.h"
#include "dormo/vatrates/StawkiVATUEB.h"
#include "dormo/vatrates/WyborStawkiVATUE.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

class StawkiVATUETest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterAddresses();
        RegisterEuVatRates();
    }

    // Replaces the seeded rates with a few of the test's own.
    void UseRates(const QString& values)
    {
        Db().Exec(QStringLiteral("delete from STAWKA_VAT_UE"));
        Db().Exec(QStringLiteral("insert into STAWKA_VAT_UE (ID_VATUE, SYM_KRAJU, KOD_VAT, NAZWA, STAWKA, AKTYWNY) "
                                 "values ") + values);
        StawkiVATUE.Wczytaj(true);
    }
    static QStringList Items(const QComboBox* combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
    static QStringList Descriptions()
    {
        QStringList rates;
        for (int i = 0; i < StawkiVATUE.Count(); ++i)
            rates << StawkiVATUE.Stawka(i)->Opis;
        return rates;
    }
};

const QString kSmallTable = QStringLiteral(
    "(1, 'DE', 'STANDARD', 'podstawowa', 19, 1), (2, 'DE', 'REDUCED', 'obniżona', 7, 1), "
    "(3, 'AT', 'STANDARD', 'Podstawowa', 20, 1), (4, 'FR', 'REDUCED', 'obniżona', 5.5, 1), "
    "(5, null, 'STANDARD', 'bez kraju', 20, 1), (6, 'DE', 'STANDARD', 'podstawowa (2020)', 16, 0)");

TEST_F(StawkiVATUETest, TheActiveRatesAreThoseOfTheSourceForEveryMemberState)
{
    const std::map<QString, QList<double>> source = {
        {"AT", {20, 13, 10, 4.9}},   {"BE", {21, 12, 6}},     {"BG", {20, 9}},        {"CY", {19, 9, 5, 3}},
        {"CZ", {21, 12}},            {"DE", {19, 7}},         {"DK", {25}},           {"EE", {24, 13, 9}},
        {"EL", {24, 13, 6}},         {"ES", {21, 10, 4}},     {"FI", {25.5, 13.5, 10}}, {"FR", {20, 10, 5.5, 2.1}},
        {"HR", {25, 13, 5}},         {"HU", {27, 18, 5}},     {"IE", {23, 13.5, 9, 4.8}}, {"IT", {22, 10, 5, 4}},
        {"LT", {21, 12, 5}},         {"LU", {17, 14, 8, 3}},  {"LV", {21, 12, 5}},    {"MT", {18, 12, 7, 5}},
        {"NL", {21, 9}},             {"PL", {23, 8, 5}},      {"PT", {23, 13, 6}},    {"RO", {21, 11}},
        {"SE", {25, 12, 6}},         {"SI", {22, 9.5, 5}},    {"SK", {23, 19, 5}},
    };
    StawkiVATUE.Wczytaj(true);
    std::map<QString, QList<double>> active;
    std::map<QString, int> standard;
    for (int i = 0; i < StawkiVATUE.Count(); ++i) {
        const TStawkaVATUE* rate = StawkiVATUE.Stawka(i);
        ASSERT_NE(rate->KrajStawki, nullptr) << rate->Id;
        EXPECT_TRUE(rate->KrajStawki->KrajUE);
        if (!rate->Aktywna) continue;
        active[rate->KrajStawki->SymKraju] << rate->Procent;
        if (rate->Podstawowa) ++standard[rate->KrajStawki->SymKraju];
    }
    EXPECT_EQ(active, source);
    // One standard rate in force per member state, and it is the highest.
    for (const auto& [country, rates] : source) {
        SCOPED_TRACE(country.toStdString());
        EXPECT_EQ(standard[country], 1);
    }

    // Rates of the past since OSS began stay, inactive, for entries of past periods.
    const struct
    {
        const char* country;
        double rate;
    } past[] = {{"CZ", 15}, {"CZ", 10}, {"LU", 16}, {"LU", 13}, {"LU", 7}, {"EE", 20}, {"EE", 22},
                {"FI", 24},  {"FI", 14}, {"SK", 20}, {"SK", 10}, {"RO", 19}, {"RO", 9},  {"RO", 5},
                {"LT", 9}};
    for (const auto& p : past) {
        SCOPED_TRACE(std::string(p.country) + " " + std::to_string(p.rate));
        EXPECT_EQ(Db().Scalar(QStringLiteral("select AKTYWNY from STAWKA_VAT_UE where SYM_KRAJU = :kraj and STAWKA = :stawka"),
                              {{QStringLiteral("kraj"), QString::fromLatin1(p.country)}, {QStringLiteral("stawka"), p.rate}})
                      .toString(),
                  QStringLiteral("0"));
    }
}

TEST_F(StawkiVATUETest, TheCopyListsCountriesInSymbolOrderAndTheirRatesFromTheHighest)
{
    UseRates(kSmallTable);
    QStringList countries;
    for (const TKraj* kraj : StawkiVATUE.ListaKrajow())
        countries << kraj->SymKraju;
    EXPECT_EQ(countries, (QStringList{"AT", "DE", "FR"}));
    EXPECT_EQ(Descriptions(), (QStringList{"?? 20%", "AT 20%", "DE 19%", "DE 16%", "DE 7%", "FR 5,5%"}));

    // The shown rate keeps its decimal comma whatever the process locale.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::Polish), QLocale(QLocale::English)}) {
        QLocale::setDefault(locale);
        EXPECT_EQ(TekstStawkiUE(5.5), QStringLiteral("5,5%"));
        EXPECT_EQ(TekstStawkiUE(21), QStringLiteral("21%"));
        EXPECT_EQ(TekstStawkiUE(4.8), QStringLiteral("4,8%"));
    }
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));

    const TStawkaVATUE* de19 = StawkiVATUE.ZnajdzPoID(1);
    const TStawkaVATUE* at20 = StawkiVATUE.ZnajdzPoID(3);
    const TStawkaVATUE* none20 = StawkiVATUE.ZnajdzPoID(5);
    const TStawkaVATUE* de16 = StawkiVATUE.ZnajdzPoID(6);
    ASSERT_TRUE(de19 && at20 && none20 && de16);
    EXPECT_EQ(StawkiVATUE.ZnajdzPoID(99), nullptr);
    EXPECT_DOUBLE_EQ(de19->Mnoznik, 1.19);
    EXPECT_EQ(de19->Kolumna, QStringLiteral("ID_STAWKI_VAT_UE"));
    EXPECT_TRUE(de19->Podstawowa);
    EXPECT_TRUE(at20->Podstawowa);
    EXPECT_FALSE(StawkiVATUE.ZnajdzPoID(2)->Podstawowa);
    EXPECT_FALSE(de16->Aktywna);
    EXPECT_FALSE(de16->Pierwotne);
    EXPECT_TRUE(de16->Korygujace);

    const struct
    {
        const TStawkaVATUE* a;
        const TStawkaVATUE* b;
        bool same;
    } pairs[] = {{at20, StawkiVATUE.ZnajdzPoID(3), true}, {at20, none20, true}, {none20, at20, true},
                 {de19, at20, false},                     {de19, de16, false}, {nullptr, at20, false}};
    for (const auto& p : pairs)
        EXPECT_EQ(TStawkiVATUE::CzyTaSamaStawkaUE(p.a, p.b), p.same);
    // The same percent in two countries is not the same rate.
    UseRates(QStringLiteral("(1, 'AT', 'STANDARD', 'podstawowa', 20, 1), (2, 'DE', 'STANDARD', 'podstawowa', 20, 1)"));
    EXPECT_FALSE(TStawkiVATUE::CzyTaSamaStawkaUE(StawkiVATUE.ZnajdzPoID(1), StawkiVATUE.ZnajdzPoID(2)));
}

TEST_F(StawkiVATUETest, TheChooserShowsACountryThenItsRates)
{
    UseRates(kSmallTable);
    TWyborStawkiVATUE chooser;
    QList<QObject*> changes;
    chooser.OnZmiana = [&](QObject* sender, TWyborStawkiVATUE*) { changes << sender; };
    chooser.Init();
    EXPECT_EQ(Items(chooser.KrajComboBox), (QStringList{"AT Austria", "DE Niemcy", "FR Francja"}));
    EXPECT_EQ(chooser.GetRateId(), -1);
    EXPECT_EQ(chooser.WybranyKraj(), nullptr);

    // A German rate: the country is chosen, its rates (the inactive one too, and the one without a
    // country) are offered, the rate is selected.
    changes.clear();
    chooser.SetRate(StawkiVATUE.ZnajdzPoID(2));
    ASSERT_NE(chooser.WybranyKraj(), nullptr);
    EXPECT_EQ(chooser.WybranyKraj()->SymKraju, QStringLiteral("DE"));
    EXPECT_EQ(Items(chooser.StawkaVATComboBox), (QStringList{"20%", "19%", "16%", "7%"}));
    EXPECT_EQ(chooser.GetRateId(), 2);
    EXPECT_EQ(changes.last(), &chooser);

    // Another rate of the shown country keeps the country and selects the rate.
    const QComboBox* before = chooser.KrajComboBox;
    const int countryIndex = chooser.KrajComboBox->currentIndex();
    chooser.SetRate(StawkiVATUE.ZnajdzPoID(1));
    EXPECT_EQ(chooser.KrajComboBox, before);
    EXPECT_EQ(chooser.KrajComboBox->currentIndex(), countryIndex);
    EXPECT_EQ(chooser.GetRateId(), 1);
    EXPECT_EQ(chooser.GetRate()->Opis, QStringLiteral("DE 19%"));

    // The user picks a rate: the owner hears of it from the rate list.
    changes.clear();
    chooser.StawkaVATComboBox->setCurrentIndex(3);
    Q_EMIT chooser.StawkaVATComboBox->activated(3);
    EXPECT_EQ(changes, QList<QObject*>{chooser.StawkaVATComboBox});
    EXPECT_EQ(chooser.GetRateId(), 2);

    // The country list refilled keeps the chosen country.
    StawkiVATUE.WypelnijKraje(chooser.KrajComboBox);
    ASSERT_NE(chooser.WybranyKraj(), nullptr);
    EXPECT_EQ(chooser.WybranyKraj()->SymKraju, QStringLiteral("DE"));

    // No rate: both lists cleared, the owner told.
    changes.clear();
    chooser.SetRate(nullptr);
    EXPECT_EQ(chooser.WybranyKraj(), nullptr);
    EXPECT_EQ(chooser.StawkaVATComboBox->count(), 0);
    EXPECT_EQ(chooser.GetRateId(), -1);
    EXPECT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.last(), &chooser);
}

TEST_F(StawkiVATUETest, EnteringACompanyReadsTheRatesOnlyWhenTheyOrTheCountriesChanged)
{
    const TestCompany first = MakeCompany(QStringLiteral("Pierwsza OSS"));
    const TestCompany second = MakeCompany(QStringLiteral("Druga OSS"));
    StawkiVATUE.Wyczysc();
    const int reads = StawkiVATUE.Odczyty;
    EnterCompany(first.Company);
    EXPECT_EQ(StawkiVATUE.Odczyty, reads + 1);
    ASSERT_NE(StawkiVATUE.ZnajdzPoID(1), nullptr);
    EnterCompany(second.Company);
    EXPECT_EQ(StawkiVATUE.Odczyty, reads + 1);

    // A rate written on another connection.
    DataM->BrowseConnection->Exec(QStringLiteral("update STAWKA_VAT_UE set STAWKA = 20.5 where SYM_KRAJU = 'DK'"));
    EnterCompany(first.Company);
    EXPECT_EQ(StawkiVATUE.Odczyty, reads + 2);
    bool seen = false;
    for (int i = 0; i < StawkiVATUE.Count(); ++i)
        seen = seen || StawkiVATUE.Stawka(i)->Opis == u"DK 20,5%";
    EXPECT_TRUE(seen);

    // A country renamed on another connection: the copy follows the country cache.
    DataM->BrowseConnection->Exec(QStringLiteral("update KRAJE set NAZWA = 'Królestwo Danii' where SYM_KRAJU = 'DK'"));
    EnterCompany(second.Company);
    EXPECT_EQ(StawkiVATUE.Odczyty, reads + 3);
    TWyborStawkiVATUE chooser;
    chooser.Init();
    EXPECT_TRUE(Items(chooser.KrajComboBox).contains(QStringLiteral("DK Królestwo Danii")));
}

TEST_F(StawkiVATUETest, AFailedReadReachesTheCallerAndTheNextCallReadsAgain)
{
    // At the company switch the cause is shown and the company is entered all the same.
    const TestCompany company = MakeCompany(QStringLiteral("Bez stawek"));
    StawkiVATUE.Wyczysc();
    Db().Exec(QStringLiteral("alter table STAWKA_VAT_UE rename to STAWKA_VAT_UE_X"));
    Ui->ExpectMessage(QStringLiteral("Nie udało się wczytać stawek VAT krajów UE."));
    EnterCompany(company.Company);
    EXPECT_FALSE(StawkiVATUE.Wczytane);
    Db().Exec(QStringLiteral("alter table STAWKA_VAT_UE_X rename to STAWKA_VAT_UE"));
    EnterCompany(company.Company);
    EXPECT_TRUE(StawkiVATUE.Wczytane);

    StawkiVATUE.Wczytaj(true);
    Db().Exec(QStringLiteral("alter table STAWKA_VAT_UE rename to STAWKA_VAT_UE_X"));
    EXPECT_THROW(StawkiVATUE.Wczytaj(true), Exception);
    EXPECT_FALSE(StawkiVATUE.Wczytane);
    EXPECT_EQ(StawkiVATUE.Count(), 0);
    Db().Exec(QStringLiteral("alter table STAWKA_VAT_UE_X rename to STAWKA_VAT_UE"));
    StawkiVATUE.Wczytaj(false);
    EXPECT_TRUE(StawkiVATUE.Wczytane);
    EXPECT_NE(StawkiVATUE.ZnajdzPoID(1), nullptr);
}

TEST_F(StawkiVATUETest, TheListOfKind161ShowsTheRatesReadOnly)
{
    UseRates(kSmallTable);
    auto* list = qobject_cast<TFStawkiVATUEB*>(DataM->OpenBrowser(TFStawkiVATUEB::Kind));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Stawki VAT w krajach UE"));
    QStringList titles;
    for (const TWFColumn& column : list->DBGrid->Columns())
        titles << column.Title;
    EXPECT_EQ(titles, (QStringList{"Kraj", "Stawka", "Wartość"}));
    EXPECT_TRUE(list->BInsert->isHidden());
    EXPECT_TRUE(list->BUpdate->isHidden());
    EXPECT_TRUE(list->BDel->isHidden());
    // Ordered by the country's name, then the rate; the value with two decimals.
    TWFGridModel* model = list->DBGrid->Model();
    ASSERT_EQ(model->rowCount(), 6);
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString() + u'|' + model->index(row, 1).data().toString() + u'|' +
                    model->index(row, 2).data().toString();
    EXPECT_EQ(rows, (QStringList{"|bez kraju|20,00", "Austria|Podstawowa|20,00", "Francja|obniżona|5,50",
                                 "Niemcy|obniżona|7,00", "Niemcy|podstawowa (2020)|16,00", "Niemcy|podstawowa|19,00"}));
    delete list;
}

} // namespace
