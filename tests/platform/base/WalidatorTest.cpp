#include "platform/base/Walidator.h"

#include <gtest/gtest.h>

namespace {

struct NumberCase
{
    const char* text;
    bool valid;
};

TEST(WalidatorTest, NipChecksItsDigitIgnoringDashesAndBlanks)
{
    const NumberCase cases[] = {
        {"5260250274", true},     {"526-025-02-74", true}, {"526 025 02 74", true}, {"5260250275", false},
        {"526025027", false},     {"52602502741", false},  {"52602502a4", false},  {"", false},
        // A weighted sum giving 10 has no check digit: never valid.
        {"1234567890", false},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(TWalidator::NIP::IsValid(QString::fromLatin1(c.text)), c.valid) << c.text;
}

TEST(WalidatorTest, PeselChecksItsDigitAndDateAndTellsTheSex)
{
    struct Case
    {
        const char* text;
        bool valid;
        int sex;
    };
    const Case cases[] = {
        {"44051401359", true, 1},  // a man born in 1944
        {"02070803628", true, 2},  // a woman born in 1902
        {"02270803624", true, 2},  // a woman born in 2002 (month + 20)
        {"44051401358", false, 0}, // wrong check digit
        {"44053201356", false, 0}, // 32 May
        {"4405140135", false, 0},  {"", false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TWalidator::PESEL::IsValid(QString::fromLatin1(c.text)), c.valid) << c.text;
        EXPECT_EQ(TWalidator::PESEL::GetSex(QString::fromLatin1(c.text)), c.sex) << c.text;
    }
}

TEST(WalidatorTest, PeselGivesItsBirthDateAndIsMadeFromADate)
{
    struct Case
    {
        const char* text;
        QDate born; // invalid: the number is not valid
    };
    const Case cases[] = {
        {"44051401359", QDate(1944, 5, 14)},
        {"02070803628", QDate(1902, 7, 8)},
        {"02270803624", QDate(2002, 7, 8)},
        {"44051401358", QDate()}, // wrong check digit
        {"4405140135", QDate()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TWalidator::PESEL::GetBirthday(QString::fromLatin1(c.text)), c.born) << c.text;

    struct MakeCase
    {
        QDate born;
        const char* serial;
        const char* pesel; // empty: nothing can be made
    };
    const MakeCase made[] = {
        {QDate(1944, 5, 14), "0135", "44051401359"},
        {QDate(2002, 7, 8), "0362", "02270803624"},
        {QDate(1890, 1, 2), "0000", "90810200000"}, // 1800s: month + 80
        {QDate(2150, 12, 31), "0000", "50523100006"}, // 2100s: month + 40
        {QDate(1799, 12, 31), "0000", ""},
        {QDate(1980, 1, 1), "00a0", ""},
        {QDate(1980, 1, 1), "000", ""},
    };
    for (const MakeCase& c : made) {
        const QString pesel = TWalidator::PESEL::Make(c.born, QString::fromLatin1(c.serial));
        EXPECT_EQ(pesel, QString::fromLatin1(c.pesel)) << c.born.toString(Qt::ISODate).toStdString();
        if (!pesel.isEmpty()) {
            EXPECT_EQ(TWalidator::PESEL::GetBirthday(pesel), c.born) << pesel.toStdString();
        }
    }
}

TEST(WalidatorTest, RegonOfNineAndFourteenDigits)
{
    const NumberCase cases[] = {
        {"123456785", true},       {"732065814", true},       {"123456786", false},
        {"12345678512347", true},  {"12345678512348", false},
        // Fourteen digits whose first nine are not a valid number.
        {"12345678612347", false}, {"1234567851234", false},  {"", false},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(TWalidator::REGON::IsValid(QString::fromLatin1(c.text)), c.valid) << c.text;
}

TEST(WalidatorTest, BankAccountNumberAndEMail)
{
    EXPECT_TRUE(TWalidator::NRB::IsValid(QStringLiteral("61109010140000071219812874")));
    EXPECT_TRUE(TWalidator::NRB::IsValid(QStringLiteral("PL 61 1090 1014 0000 0712 1981 2874")));
    EXPECT_FALSE(TWalidator::NRB::IsValid(QStringLiteral("61109010140000071219812875")));
    EXPECT_FALSE(TWalidator::NRB::IsValid(QStringLiteral("6110901014000007121981287")));

    const NumberCase mails[] = {
        {"jan.rzetelny@example.pl", true}, {"a+b@sub.example.com", true}, {"jan@", false},
        {"jan@example", false},           {"jan rzetelny@example.pl", false}, {"jan..r@example.pl", false},
        {"", false},
    };
    for (const NumberCase& c : mails)
        EXPECT_EQ(TWalidator::EMail::IsValid(QString::fromLatin1(c.text)), c.valid) << c.text;
}

TEST(WalidatorTest, RandomNumbersAreValid)
{
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(TWalidator::NIP::IsValid(TWalidator::NIP::Random()));
        const QString man = TWalidator::PESEL::Random(1);
        const QString woman = TWalidator::PESEL::Random(2);
        EXPECT_EQ(TWalidator::PESEL::GetSex(man), 1) << man.toStdString();
        EXPECT_EQ(TWalidator::PESEL::GetSex(woman), 2) << woman.toStdString();
        EXPECT_TRUE(TWalidator::PESEL::IsValid(TWalidator::PESEL::Random()));
        const QString regon9 = TWalidator::REGON::Random(255);
        const QString regon14 = TWalidator::REGON::Random(14);
        EXPECT_EQ(regon9.size(), 9);
        EXPECT_EQ(regon14.size(), 14);
        EXPECT_TRUE(TWalidator::REGON::IsValid(regon9)) << regon9.toStdString();
        EXPECT_TRUE(TWalidator::REGON::IsValid(regon14)) << regon14.toStdString();
    }
}

} // namespace

namespace {

const QString kKsefRef = QStringLiteral("20250310-SE-0123456789-ABCDEF0123-4F");

// The receipt systems of a test, put back to the single default system at its end.
struct UpoSystems
{
    explicit UpoSystems(const QList<TWalidator::KSeF::UPO::System>& systems)
    {
        TWalidator::KSeF::UPO::SetSystems(systems);
    }
    ~UpoSystems() { TWalidator::KSeF::UPO::SetSystems({TWalidator::KSeF::UPO::DefaultSystem()}); }
};

} // namespace

TEST(WalidatorTest, KsefNumbersCheckTheirFormDateAndCheckCharacters)
{
    const NumberCase cases[] = {
        {"5265877635-20250826-0100001AF629-AF", true},
        {"5265877635-20250826-0100001AF629-AE", false},  // a check of another number
        {"5265877635-20250230-0100001AF629-AF", false},  // no such day
        {"5265877635-20250826-0100001af629-AF", false},  // lower case
        {"5265877635-20250826-0100001AF629-af", false},
        {"526587763-20250826-0100001AF629-AF", false},
        {"5265877635-20250826-0100001AF629-AF0", false},
        {" 5265877635-20250826-0100001AF629-AF", false},
        // The older form: two groups of six, accepted by form and date.
        {"5265877635-20230501-0A1B2C-3D4E5F-AB", true},
        {"5265877635-20230231-0A1B2C-3D4E5F-AB", false},
        {"5265877635-20230501-0A1B2C-3D4E5G-AB", false},
        {"", false},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(TWalidator::KSeF::ID::IsValid(QString::fromLatin1(c.text)), c.valid) << c.text;
    EXPECT_EQ(TWalidator::KSeF::ID::Check(QStringLiteral("5265877635-20250826-0100001AF629")), QStringLiteral("AF"));
    // A check below 0x10 keeps its leading zero.
    EXPECT_EQ(TWalidator::KSeF::ID::Check(QString()), QStringLiteral("00"));
}

TEST(WalidatorTest, KsefReceiptReferencesAndTheAddressesOfTheirSystems)
{
    const NumberCase refs[] = {{"20250310-SE-0123456789-ABCDEF0123-4F", true},
                               {"20251310-SE-0123456789-ABCDEF0123-4F", false},
                               {"20250310-S1-0123456789-ABCDEF0123-4F", false},
                               {"20250310-SE-0123456789-ABCDEF0123-4f", false},
                               {"", false}};
    for (const NumberCase& c : refs)
        EXPECT_EQ(TWalidator::KSeF::UPO::Ref::IsValid(QString::fromLatin1(c.text)), c.valid) << c.text;

    using URL = TWalidator::KSeF::UPO::URL;
    const QString publicUrl = QStringLiteral("https://ksef.mf.gov.pl/upo/") + kKsefRef;
    // Until systems are configured the public KSeF is the one system.
    EXPECT_EQ(URL::Make(1, kKsefRef), publicUrl);
    EXPECT_EQ(URL::GetSystem(publicUrl), 1);

    const UpoSystems systems({TWalidator::KSeF::UPO::DefaultSystem(),
                              {4, QStringLiteral("Usługa"), QStringLiteral("https://upo.example.test/api/upo?ref={ref}"), true},
                              {5, QStringLiteral("Bez adresu"), QString(), true}});
    struct UrlCase
    {
        QString url;
        QString ref; // empty: not valid
        int system;
    };
    const UrlCase cases[] = {
        {publicUrl, kKsefRef, 1},
        {publicUrl + u'/', kKsefRef, 1},
        {QStringLiteral("https://upo.example.test/api/upo?ref=") + kKsefRef, kKsefRef, 4},
        // Another https address ending with a reference is valid but belongs to no system.
        {QStringLiteral("https://portal.example.test/faktury/") + kKsefRef, kKsefRef, 0},
        {QStringLiteral("http://ksef.mf.gov.pl/upo/") + kKsefRef, QString(), 0},
        {QStringLiteral("https://user:secret@ksef.mf.gov.pl/upo/") + kKsefRef, QString(), 0},
        {publicUrl + QStringLiteral("#x"), QString(), 0},
        {QStringLiteral("https://ksef.mf.gov.pl/upo/20250310-SE-zle"), QString(), 0},
        {QStringLiteral("data:text/xml;base64,PGE+PC9hPg=="), QString(), 0},
        {QString(), QString(), 0},
    };
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        EXPECT_EQ(URL::IsValid(c.url), !c.ref.isEmpty());
        EXPECT_EQ(URL::GetRef(c.url), c.ref);
        EXPECT_EQ(URL::GetSystem(c.url), c.system);
    }
    EXPECT_EQ(URL::Make(4, kKsefRef), QStringLiteral("https://upo.example.test/api/upo?ref=") + kKsefRef);
    EXPECT_EQ(URL::Make(5, kKsefRef), QString()) << "a system without an address";
    EXPECT_EQ(URL::Make(2, kKsefRef), QString()) << "an unknown system";
    EXPECT_EQ(URL::Make(1, QStringLiteral("x")), QString()) << "a reference that is not valid";
}
