// The account numbers on their own: the standard number, the tax micro-account derived from a
// NIP or a PESEL, and the micro-account condition of the lists.
#include <gtest/gtest.h>

#include "dormo/bankaccounts/IDPodmiotu.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "platform/base/Walidator.h"
#include "support/QtPrinters.h"

namespace {

TEST(AccountNumbers, StandardNumbersAreCheckedAndGroupedForReading)
{
    const QString rest = QStringLiteral("109010140000071219812874");
    const QString valid = TWalidator::NRB::CheckDigits(rest) + rest;
    EXPECT_TRUE(TWalidator::NRB::IsValid(valid));
    const struct
    {
        QString text;
        bool valid;
    } cases[] = {
        {valid, true},
        {QStringLiteral("PL") + valid, true},
        {TWalidator::NRB::ToFormatted(valid), true},
        {QString(valid).replace(5, 1, valid[5] == u'1' ? u'2' : u'1'), false}, // one digit changed
        {valid.left(25), false},
        {QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TWalidator::NRB::IsValid(c.text), c.valid) << c.text.toStdString();
    EXPECT_EQ(TWalidator::NRB::ToFormatted(QStringLiteral("61109010140000071219812874")),
              QStringLiteral("61 1090 1014 0000 0712 1981 2874"));
    EXPECT_EQ(TWalidator::DigitOnly(QStringLiteral("PL 61-1090 x")), QStringLiteral("611090"));
}

TEST(AccountNumbers, MicroAccountsCarryTheIdentifierAndItsKind)
{
    const QString nip = QStringLiteral("5260250274");
    const QString pesel = QStringLiteral("44051401359");
    const QString byNip = TWalidator::NMRB::Make(nip);
    const QString byPesel = TWalidator::NMRB::Make(QStringLiteral("440-514-013-59"));
    ASSERT_EQ(byNip.size(), 26);
    ASSERT_EQ(byPesel.size(), 26);
    EXPECT_EQ(byNip.mid(2), QStringLiteral("10100071222") + QStringLiteral("2") + nip + QStringLiteral("00"));
    EXPECT_EQ(byPesel.mid(2), QStringLiteral("10100071222") + QStringLiteral("1") + pesel + QStringLiteral("0"));
    const struct
    {
        QString number;
        TWalidator::NMRB::Kind kind;
        QString identifier;
    } cases[] = {
        {byNip, TWalidator::NMRB::Nip, nip},
        {TWalidator::NRB::ToFormatted(byPesel), TWalidator::NMRB::Pesel, pesel},
        // A valid standard number of another bank is no micro-account.
        {TWalidator::NRB::CheckDigits(QStringLiteral("109010140000071219812874")) +
             QStringLiteral("109010140000071219812874"),
         TWalidator::NMRB::None, QString()},
        // The micro-account layout with an identifier that does not hold.
        {[]() -> QString {
             const QString rest = QStringLiteral("101000712222") + QStringLiteral("526025027500");
             return TWalidator::NRB::CheckDigits(rest) + rest;
         }(),
         TWalidator::NMRB::None, QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TWalidator::NMRB::Type(c.number), c.kind) << c.number.toStdString();
        EXPECT_EQ(TWalidator::NMRB::IsValid(c.number), c.kind != TWalidator::NMRB::None);
        EXPECT_EQ(TWalidator::NMRB::Identifier(c.number), c.identifier);
        EXPECT_TRUE(TWalidator::NRB::IsValid(c.number));
    }
    EXPECT_EQ(TWalidator::NMRB::TypeStr(TWalidator::NMRB::Nip), QStringLiteral("NIP"));
    EXPECT_TRUE(TWalidator::NMRB::Make(QStringLiteral("1234567890")).isEmpty());
}

TEST(AccountNumbers, TheMicroAccountConditionAndTheKindsThatAllowIt)
{
    EXPECT_EQ(WarunekMikrorachunku(QStringLiteral("And"), 2), QStringLiteral(" And Mikrorachunek <> 1"));
    EXPECT_EQ(WarunekMikrorachunku(QString(), 1), QStringLiteral(" Mikrorachunek = 1"));
    EXPECT_EQ(WarunekMikrorachunku(QStringLiteral("Where"), 0), QStringLiteral(" "));
    for (const int kind : {41, 43, 44, 46})
        EXPECT_TRUE(DopuszczaMikrorachunki(kind)) << kind;
    EXPECT_FALSE(DopuszczaMikrorachunki(42));
    EXPECT_EQ(IkonaStatusuRachunku(QStringLiteral("254")), 3);
    EXPECT_EQ(IkonaStatusuRachunku(QStringLiteral("0")), 1);
    EXPECT_EQ(IkonaStatusuRachunku(QStringLiteral("1")), 2);
    EXPECT_EQ(IkonaStatusuRachunku(QString()), 0);
    const TIDPodmiotu nip(QStringLiteral("526-025-02-74"));
    EXPECT_TRUE(nip.IsValidNip());
    EXPECT_EQ(nip.GetNamedID(), QStringLiteral("NIP: 5260250274"));
    EXPECT_FALSE(TIDPodmiotu(QStringLiteral("5260250275")).IsValidNip());
}

} // namespace
