// The user's display and behaviour preferences and the print-after-save options in dormo.ini.
#include <QFile>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/core/PrintOptions.h"
#include "dormo/core/UserPreferences.h"
#include "platform/vcl/FormatSettings.h"
#include "platform/vcl/IniFile.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

class UserPreferencesTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        QFile::remove(DataM->Ini()->FileName());
    }
    TIniFile& Ini() { return *DataM->Ini(); }
    void Write(const QString& section, const QString& key, const QString& value)
    {
        Ini().WriteString(section, key, value);
    }
};

using U = UserPreferences;

TEST_F(UserPreferencesTest, AFileWithoutColoursGivesEveryDefault)
{
    U::BrowserLiniaNieparzysta = 1;
    U::DodanieKopiuje = false;
    U::Wheel = 9;
    PrintOptions::OLAPOtworz = false;
    Write(QStringLiteral("Inne"), QStringLiteral("Cokolwiek"), QStringLiteral("1"));
    DataM->LoadUserPreferences();

    const struct
    {
        const char* key;
        int value;
        int expected;
    } ints[] = {
        {"Skroty", U::Skroty, 32768},
        {"AktywneTlo", U::AktywneTlo, 16711679},
        {"BrowserLiniaNieparzysta", U::BrowserLiniaNieparzysta, 13828073},
        {"BrowserLiniaParzysta", U::BrowserLiniaParzysta, 16317178},
        {"BrowserLiniaNieparzysta2", U::BrowserLiniaNieparzysta2, 16773864},
        {"BrowserLiniaParzysta2", U::BrowserLiniaParzysta2, 14286847},
        {"BrowserTlo", U::BrowserTlo, 16711679},
        {"BrowserAktywneZaznaczenie", U::BrowserAktywneZaznaczenie, 0},
        {"BrowserNieaktywneZaznaczenie", U::BrowserNieaktywneZaznaczenie, 8421504},
        {"BrowserZnacznik", U::BrowserZnacznik, 10},
        {"BrowserSortowanie", U::BrowserSortowanie, 0},
        {"BrowserSortowanieWGore", U::BrowserSortowanieWGore, 1},
        {"Belka", U::Belka, 13164957},
        {"DrzewkoTlo", U::DrzewkoTlo, 16711679},
        {"KontoFirmyWgDaty", U::KontoFirmyWgDaty, 0},
        {"OpcjeUruchamianiaAlertu", U::OpcjeUruchamianiaAlertu, 2},
        {"Wheel", U::Wheel, 1},
        {"PasekNarzedziWzorek", U::PasekNarzedziWzorek, 0},
        {"DodanieKopiuje", U::DodanieKopiuje, 1},
        {"DodanieKopiujeDaty", U::DodanieKopiujeDaty, 0},
        {"DodanieKopiujeNrDokSprzedazy", U::DodanieKopiujeNrDokSprzedazy, 1},
        {"DodanieKopiujeNrDokZakupu", U::DodanieKopiujeNrDokZakupu, 0},
        {"KorelacjaDatWZapisie", U::KorelacjaDatWZapisie, 0},
        {"AdresSiedzibyNaPIT5", U::AdresSiedzibyNaPIT5, 0},
        {"CSVOtworz", U::CSVOtworz, 1},
        {"NumerujRecznie", U::NumerujRecznie, 0},
        {"TylkoWlasneFirmy", U::TylkoWlasneFirmy, 0},
        {"JednoOknoWatku", DataM->SingleWindowPerKind, 1},
        {"DF_DrukujPoDodaniu", PrintOptions::DF_DrukujPoDodaniu, 0},
        {"DF_DrukujPoAktualizacji", PrintOptions::DF_DrukujPoAktualizacji, 0},
        {"OLAPOtworz", PrintOptions::OLAPOtworz, 1},
    };
    for (const auto& c : ints)
        EXPECT_EQ(c.value, c.expected) << c.key;
    EXPECT_EQ(U::CSVListSeparator, ListSeparator);
    EXPECT_EQ(U::CSVDecimalSeparator, DecimalSeparator);
    EXPECT_EQ(U::CSVDateSeparator, DateSeparator);
    EXPECT_EQ(U::ToColor(U::BrowserLiniaNieparzysta), QColor(0xE9, 0xFF, 0xD2));
    EXPECT_EQ(U::FromColor(QColor(0xE9, 0xFF, 0xD2)), 13828073);
}

TEST_F(UserPreferencesTest, SeparatorsTakeTheFirstCharacterOrTheRegionalOne)
{
    const struct
    {
        QString stored;
        QChar expected;
    } cases[] = {
        // The settings file trims a value's surrounding blanks, as the system's INI files do.
        {QStringLiteral(" "), ListSeparator}, {QString(), ListSeparator}, {QStringLiteral(" x"), QLatin1Char('x')},
        {QStringLiteral("ab"), QLatin1Char('a')}, {QStringLiteral("\t"), ListSeparator},
    };
    for (const auto& c : cases) {
        Write(QStringLiteral("Kolory"), QStringLiteral("CSVListSeparator"), c.stored);
        DataM->LoadUserPreferences();
        EXPECT_EQ(U::CSVListSeparator, c.expected) << c.stored.toStdString();
    }
}

TEST_F(UserPreferencesTest, KeysThatDependOnOthersFollowThem)
{
    Write(QStringLiteral("Kolory"), QStringLiteral("BrowserSortowanie"), QStringLiteral("5"));
    Write(QStringLiteral("Kolory"), QStringLiteral("DodanieKopiuje"), QStringLiteral("0"));
    Write(QStringLiteral("Kolory"), QStringLiteral("TylkoWlasneFirmy"), QStringLiteral("7"));
    Write(QStringLiteral("Kolory"), QStringLiteral("Wheel"), QStringLiteral("trzy"));
    DataM->LoadUserPreferences();
    EXPECT_EQ(U::BrowserSortowanie, 5);
    EXPECT_EQ(U::BrowserSortowanieWGore, 6);
    // A file with only "DodanieKopiuje" drives the sales-number copy too.
    EXPECT_FALSE(U::DodanieKopiuje);
    EXPECT_FALSE(U::DodanieKopiujeNrDokSprzedazy);
    EXPECT_TRUE(U::TylkoWlasneFirmy);
    EXPECT_EQ(U::Wheel, 1); // not a number: the default

    DataM->SaveUserPreferences();
    EXPECT_EQ(Ini().ReadString(QStringLiteral("Kolory"), QStringLiteral("TylkoWlasneFirmy"), {}), QStringLiteral("1"));
    EXPECT_FALSE(Ini().ValueExists(QStringLiteral("Kolory"), QStringLiteral("BrowserSortowanieWGore")));
}

namespace {

class ToolbarHooks : public TMainFormHooks
{
public:
    void SetDatabasePanelText(const QString&, const QString&) override {}
    void SetDatabasePanelIcon(int) override {}
    void LoadToolbars(TIniFile& ini) override { loaded = ini.FileName(); }
    void SaveToolbars(TIniFile& ini) override { ini.WriteString(QStringLiteral("Pasek"), QStringLiteral("A"), "1"); }
    QString loaded;
};

} // namespace

TEST_F(UserPreferencesTest, EveryPreferenceSavedReadsBackAtTheNextLoad)
{
    U::Skroty = 255;
    U::BrowserTlo = 65280;
    U::BrowserSortowanie = 3;
    U::DodanieKopiuje = false;
    U::DodanieKopiujeNrDokSprzedazy = true;
    U::DodanieKopiujeNrDokZakupu = true;
    U::KontoFirmyWgDaty = 2;
    U::CSVListSeparator = QLatin1Char('|');
    U::CSVDecimalSeparator = QLatin1Char('.');
    U::CSVDateSeparator = QLatin1Char('/');
    U::CSVOtworz = false;
    U::NumerujRecznie = true;
    U::OpcjeUruchamianiaAlertu = 0;
    U::Wheel = 3;
    DataM->SingleWindowPerKind = false;
    // Changed in the financial-document form while the program runs, absent from the file.
    PrintOptions::DF_DrukujPoDodaniu = true;
    PrintOptions::OLAPOtworz = false;
    ToolbarHooks hooks;
    MainFormHooks = &hooks;
    DataM->SaveUserPreferences();
    MainFormHooks = nullptr;
    EXPECT_EQ(Ini().ReadString(QStringLiteral("Inne"), QStringLiteral("JednoOknoWatku"), {}), QStringLiteral("0"));
    EXPECT_EQ(Ini().ReadString(QStringLiteral("Pasek"), QStringLiteral("A"), {}), QStringLiteral("1"));

    UserPreferences::Reset();
    PrintOptions::Reset();
    DataM->SingleWindowPerKind = true;
    MainFormHooks = &hooks;
    DataM->LoadUserPreferences();
    MainFormHooks = nullptr;
    EXPECT_EQ(hooks.loaded, Ini().FileName());
    EXPECT_EQ(U::Skroty, 255);
    EXPECT_EQ(U::BrowserTlo, 65280);
    EXPECT_EQ(U::BrowserSortowanieWGore, 4);
    EXPECT_FALSE(U::DodanieKopiuje);
    EXPECT_TRUE(U::DodanieKopiujeNrDokSprzedazy);
    EXPECT_TRUE(U::DodanieKopiujeNrDokZakupu);
    EXPECT_EQ(U::KontoFirmyWgDaty, 2);
    EXPECT_EQ(U::CSVListSeparator, QLatin1Char('|'));
    EXPECT_EQ(U::CSVDecimalSeparator, QLatin1Char('.'));
    EXPECT_EQ(U::CSVDateSeparator, QLatin1Char('/'));
    EXPECT_FALSE(U::CSVOtworz);
    EXPECT_TRUE(U::NumerujRecznie);
    EXPECT_EQ(U::OpcjeUruchamianiaAlertu, 0);
    EXPECT_EQ(U::Wheel, 3);
    EXPECT_FALSE(DataM->SingleWindowPerKind);
    EXPECT_TRUE(PrintOptions::DF_DrukujPoDodaniu);
    EXPECT_FALSE(PrintOptions::DF_DrukujPoAktualizacji);
    EXPECT_FALSE(PrintOptions::OLAPOtworz);
}

TEST_F(UserPreferencesTest, PrintOptionsMissingFromTheFileKeepTheirCurrentValues)
{
    PrintOptions::DF_DrukujPoDodaniu = true;
    PrintOptions::DF_DrukujPoAktualizacji = true;
    PrintOptions::OLAPOtworz = false;
    LoadPrintOptions(Ini());
    EXPECT_TRUE(PrintOptions::DF_DrukujPoDodaniu);
    EXPECT_TRUE(PrintOptions::DF_DrukujPoAktualizacji);
    EXPECT_TRUE(PrintOptions::OLAPOtworz); // its own default, not the current value
}

} // namespace
