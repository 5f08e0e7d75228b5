// The register's answers turned into statuses, records and the sentences the buttons and the
// history show.
#include <QDate>

#include <gtest/gtest.h>

#include "dormo/whitelist/HistoriaWeryfikacji.h"
#include "dormo/whitelist/NIPDataProvider.h"
#include "dormo/whitelist/WPVAT.h"
#include "support/QtPrinters.h"
#include "WhiteListServer.h"

namespace {

const QDate kWordingDay(2026, 12, 14);
const QString kWordingNip = QStringLiteral("5260250274");

TEST(WhiteListWordingTest, EntityStatusesHaveTheirNamesSentencesAndStoredCodes)
{
    const struct
    {
        const char* answer; // statusVat of the register
        int code;
        const char* name;
        const char* sentence;
        int stored;
        int historyPicture;
    } cases[] = {
        {"Czynny", 1, "Czynny",
         "Podmiot o numerze NIP 5260250274 jest zarejestrowany jako czynny podatnik VAT na dzień 14.12.2026.", 1, 2},
        {"Zwolniony", 0, "Zwolniony",
         "Podmiot o numerze NIP 5260250274 jest zarejestrowany jako zwolniony podatnik VAT na dzień 14.12.2026.", 2, 1},
        {"Niezarejestrowany", 255, "Niezarejestrowany",
         "Podmiot o numerze NIP 5260250274 nie jest zarejestrowany na dzień 14.12.2026.", 0, 3},
        {"BrakWRejestrze", 254, "Brak w rejestrze", "Brak w rejestrze podmiotu o numerze NIP 5260250274 na dzień 14.12.2026.",
         0, 3},
        {"czynny", 246, "", "Nieznany status podmiotu o numerze NIP 5260250274 na dzień 14.12.2026.", 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const auto komunikat = TVelmoWPVAT::KomunikatZJson(
            whitelisttest::Subject(QString::fromUtf8(c.answer), QStringLiteral("X"), QString(), {}));
        ASSERT_NE(komunikat, nullptr);
        EXPECT_EQ(komunikat->Podmiot->StatusVAT, c.code);
        EXPECT_EQ(ActiveVatPayerStatusText(c.code), QString::fromUtf8(c.name));
        EXPECT_EQ(ActiveVatPayerStatusMessage(c.code, kWordingNip, kWordingDay), QString::fromUtf8(c.sentence));
        EXPECT_EQ(wpvat::KodZapisany(c.code), c.stored);
        EXPECT_EQ(TFHistoriaWeryfikacjiPodatnika::IkonaStatusu(0, QString::number(c.code)), c.historyPicture);
    }
    // No NIP and no date leave their parts out.
    EXPECT_EQ(ActiveVatPayerStatusMessage(1, QString(), QDate()),
              QStringLiteral("Podmiot jest zarejestrowany jako czynny podatnik VAT."));
    // A number the register does not know answers without a subject.
    EXPECT_EQ(TVelmoWPVAT::KomunikatZJson(whitelisttest::NoSubject())->Podmiot->StatusVAT, 254);
    EXPECT_EQ(TVelmoWPVAT::KomunikatZJson("<html>"), nullptr);
}

TEST(WhiteListWordingTest, AccountStatusesHaveTheirNamesAndSentences)
{
    const QString account = QStringLiteral("61109010140000071219812874");
    const struct
    {
        const char* answer;
        int code;
        const char* name;
        const char* sentence;
        int historyPicture;
    } cases[] = {
        {"TAK", 1, "Jest na liście",
         "Konto bankowe o numerze 61 1090 1014 0000 0712 1981 2874 podmiotu o numerze NIP 5260250274 jest na liście na "
         "dzień 14.12.2026.",
         2},
        {"NIE", 0, "Nie jest na liście",
         "Konto bankowe o numerze 61 1090 1014 0000 0712 1981 2874 podmiotu o numerze NIP 5260250274 nie jest na liście "
         "na dzień 14.12.2026.",
         1},
        {"BrakWRejestrze", 254, "Brak w rejestrze",
         "Brak w rejestrze konta bankowego o numerze 61 1090 1014 0000 0712 1981 2874 dla podmiotu o numerze NIP "
         "5260250274 na dzień 14.12.2026.",
         3},
        {"?", 246, "",
         "Nieznany status konta bankowego o numerze 61 1090 1014 0000 0712 1981 2874 dla podmiotu o numerze NIP "
         "5260250274 na dzień 14.12.2026.",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const int code = TVelmoWPVAT::StatusRachunkuZTekstu(QString::fromUtf8(c.answer));
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(BankAccountStatusText(code), QString::fromUtf8(c.name));
        EXPECT_EQ(BankAccountStatusMessage(code, kWordingNip, account, kWordingDay), QString::fromUtf8(c.sentence));
        EXPECT_EQ(TFHistoriaWeryfikacjiPodatnika::IkonaStatusu(1, QString::number(code)), c.historyPicture);
    }
    // A kind-0 picture of 255 is the warning one; for accounts 255 is no known status.
    EXPECT_EQ(TFHistoriaWeryfikacjiPodatnika::IkonaStatusu(1, QStringLiteral("255")), 0);
    EXPECT_EQ(TFHistoriaWeryfikacjiPodatnika::IkonaStatusu(0, QStringLiteral("abc")), 0);
}

TEST(WhiteListWordingTest, AddressesSplitAtTheirFirstPostcode)
{
    const struct
    {
        const char* text;
        const char* street;
        const char* postcode;
        const char* town;
        const char* streetOnly;
        const char* house;
        const char* flat;
    } cases[] = {
        {"ul. Długa 5 m. 2, 00-950 Warszawa", "ul. Długa 5 m. 2", "00-950", "Warszawa", "ul. Długa", "5", "2"},
        {"RYNEK 10/4, 31-042 KRAKÓW, 31-043 KRAKÓW", "RYNEK 10/4", "31-042", "KRAKÓW, 31-043 KRAKÓW", "RYNEK", "10", "4"},
        {"Brzozowa 7A, 62-200 Gniezno", "Brzozowa 7A", "62-200", "Gniezno", "Brzozowa", "7A", ""},
        {"WARSZAWA 00-950", "", "", "", "", "", ""},
        {"Dworcowa, 44-100", "", "", "", "", "", ""},
        {"ul. Polna, 11-300 Biskupiec", "ul. Polna", "11-300", "Biskupiec", "ul. Polna", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TVelmoWPVAT::TAdres address{QString::fromUtf8(c.text)};
        EXPECT_EQ(address.Tekst, QString::fromUtf8(c.text));
        EXPECT_EQ(address.Ulica, QString::fromUtf8(c.street));
        EXPECT_EQ(address.KodPocztowy, QString::fromUtf8(c.postcode));
        EXPECT_EQ(address.Miejscowosc, QString::fromUtf8(c.town));
        QString street, house, flat;
        RozdzielAdres(address.Ulica, street, house, flat);
        EXPECT_EQ(street, QString::fromUtf8(c.streetOnly));
        EXPECT_EQ(house, QString::fromUtf8(c.house));
        EXPECT_EQ(flat, QString::fromUtf8(c.flat));
    }
}

TEST(WhiteListWordingTest, TheAddedAccountsAreCountedInTheirGrammaticalForm)
{
    const struct
    {
        int added;
        const char* text;
    } cases[] = {
        {0, "Nie dodano żadnego nowego numeru rachunku bankowego."},
        {1, "Dodano 1 nowy numer rachunku bankowego."},
        {2, "Dodano 2 nowe numery rachunków bankowych."},
        {5, "Dodano 5 nowych numerów rachunków bankowych."},
        {12, "Dodano 12 nowych numerów rachunków bankowych."},
        {22, "Dodano 22 nowe numery rachunków bankowych."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KomunikatDodanychRachunkow(c.added), QString::fromUtf8(c.text));
}

TEST(WhiteListWordingTest, TheEntityRecordCarriesWhatTheRegisterSaid)
{
    const auto komunikat = TVelmoWPVAT::KomunikatZJson(whitelisttest::Subject(
        QStringLiteral("Zwolniony"), QStringLiteral("Długa Firma"), QStringLiteral("ul. Długa 5 m. 2, 00-950 Warszawa"),
        {QStringLiteral("61109010140000071219812874"), QStringLiteral("27114020040000300201355387")}, QStringLiteral("R-1")));
    ASSERT_NE(komunikat, nullptr);
    EXPECT_EQ(komunikat->RequestID, QStringLiteral("R-1"));
    const TVelmoWPVAT::TPodmiot& p = *komunikat->Podmiot;
    EXPECT_EQ(p.Nazwa, QStringLiteral("Długa Firma"));
    EXPECT_EQ(p.REGON, QStringLiteral("012345675"));
    EXPECT_TRUE(p.PESEL.isEmpty());
    EXPECT_EQ(p.DataRejestracjiVAT, QDate(2010, 5, 4));
    EXPECT_EQ(p.AdresDzialalnosci.Miejscowosc, QStringLiteral("Warszawa"));
    EXPECT_TRUE(p.AdresSiedziby.Tekst.isEmpty());
    ASSERT_EQ(p.RachunkiBankowe.size(), 2u);
    EXPECT_EQ(p.RachunkiBankowe[1].IBAN, QStringLiteral("27114020040000300201355387"));
    EXPECT_EQ(p.RachunkiBankowe[1].Status, wpvat::JestNaLiscie);
}

} // namespace
