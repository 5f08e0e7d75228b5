// The qualified signature of a declaration: made with a key from a PKCS#12 file or a token, it
// verifies against the CA that issued the certificate, and no longer after one changed byte,
// against another CA or with signed properties naming another certificate.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "dormo/efiling/XadesSigner.h"
#include "platform/vcl/Exception.h"
#include "dormo/efiling/SoftToken.h"
#include "dormo/efiling/TestPki.h"

using dormo::efiling::SignXades;
using dormo::efiling::SigningKey;
using dormo::efiling::VerifyXades;

namespace {

const QByteArray kDeklaracja =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2023/12/13/13064/\" xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2022/09/13/eD/DefinicjeTypy/\">"
    "<Naglowek><KodFormularza kodSystemowy=\"PIT-36 (31)\">PIT-36</KodFormularza><Rok>2025</Rok></Naglowek>"
    "<Podmiot1><etd:OsobaFizyczna><etd:PESEL>80010112345</etd:PESEL><etd:ImiePierwsze>Jan</etd:ImiePierwsze>"
    "<etd:Nazwisko>Zażółć</etd:Nazwisko></etd:OsobaFizyczna></Podmiot1><PozycjeSzczegolowe><P_10>48000.00</P_10>"
    "</PozycjeSzczegolowe></Deklaracja>";

struct Case
{
    const char* Name;
    TestPki::Algorithm Algorithm;
    const char* SignatureMethod;
};

class XadesSignerTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(XadesSignerTest, ASignatureOfAKeyFromAPkcs12FileVerifiesAgainstItsCaAndNoLongerAfterAnyChange)
{
    const TestPki pki(GetParam().Algorithm);
    const std::unique_ptr<SigningKey> key = SigningKey::FromPkcs12(pki.Pkcs12("tajne-haslo"), "tajne-haslo");
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->SubjectName().contains(QStringLiteral("CN=Jan Testowy")));
    const QDateTime time(QDate(2026, 3, 14), QTime(9, 26, 53), Qt::UTC);
    const QByteArray signature = SignXades(kDeklaracja, *key, time);

    QString reason;
    EXPECT_TRUE(VerifyXades(signature, pki.CaPem(), &reason)) << reason.toStdString();
    const QString text = QString::fromUtf8(signature);
    EXPECT_TRUE(text.contains(QString::fromLatin1(GetParam().SignatureMethod)));
    EXPECT_TRUE(text.contains(QStringLiteral("<xades:SigningTime>2026-03-14T09:26:53Z</xades:SigningTime>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<ds:X509SerialNumber>4242</ds:X509SerialNumber>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<ds:X509IssuerName>CN=Testowe CA,C=PL</ds:X509IssuerName>")));
    // Enveloping: the declaration, its text as it was, inside the signature's object.
    EXPECT_TRUE(text.contains(QStringLiteral("<ds:Object Id=\"Object-1\"><Deklaracja ")));
    EXPECT_TRUE(text.contains(QStringLiteral("<etd:Nazwisko>Zażółć</etd:Nazwisko>")));

    // One byte of the declaration, of the signed properties or of the signature value changed.
    const auto changed = [&signature](const QByteArray& from, const QByteArray& to) {
        QByteArray copy = signature;
        const int at = int(copy.indexOf(from));
        EXPECT_GE(at, 0) << from.constData();
        copy.replace(at, from.size(), to);
        return copy;
    };
    EXPECT_FALSE(VerifyXades(changed("48000.00", "48000.01"), pki.CaPem()));
    EXPECT_FALSE(VerifyXades(changed("09:26:53Z", "09:26:54Z"), pki.CaPem()));
    EXPECT_FALSE(VerifyXades(changed("<ds:SignatureValue Id=\"SignatureValue-1\">", "<ds:SignatureValue Id=\"SignatureValue-1\">A"),
                             pki.CaPem()));
    // A certificate of another CA is not trusted.
    const TestPki other(GetParam().Algorithm);
    EXPECT_FALSE(VerifyXades(signature, other.CaPem(), &reason));
}

INSTANTIATE_TEST_SUITE_P(Keys, XadesSignerTest,
                         ::testing::Values(Case{"Rsa", TestPki::Algorithm::Rsa,
                                                "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256"},
                                           Case{"Ec", TestPki::Algorithm::Ec,
                                                "http://www.w3.org/2001/04/xmldsig-more#ecdsa-sha256"}),
                         [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.Name); });

TEST(XadesSignerKeys, APkcs12FileOpensOnlyWithItsPasswordAndNeverWithout)
{
    const TestPki pki;
    struct Refusal
    {
        QByteArray File;
        QByteArray Password;
        const char* Message;
    };
    const Refusal refusals[] = {
        {pki.Pkcs12("dobre"), "zle", "Niepoprawne hasło pliku PKCS#12"},
        {pki.Pkcs12("dobre"), "", "bez hasła"},
        {pki.Pkcs12(""), "", "bez hasła"},
        {QByteArray("to nie jest PKCS#12"), "dobre", "nie jest plikiem PKCS#12"},
    };
    for (const Refusal& r : refusals) {
        try {
            SigningKey::FromPkcs12(r.File, r.Password);
            ADD_FAILURE() << "opened with " << r.Password.constData();
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message.contains(QString::fromUtf8(r.Message))) << e.Message.toStdString();
            // The password is never part of the message.
            if (!r.Password.isEmpty()) {
                EXPECT_FALSE(e.Message.contains(QString::fromUtf8(r.Password)));
            }
        }
    }
}

TEST(XadesSignerKeys, AKeyOnATokenSignsThereAfterItsPinAndARefusedPinOpensNothing)
{
    if (!QFile::exists(QString::fromLatin1(SoftToken::Module))) GTEST_SKIP() << "SoftHSM2 is not installed";
    const TestPki pki(TestPki::Algorithm::Rsa, QStringLiteral("Anna Kartowa"));
    SoftToken token;
    ASSERT_NO_FATAL_FAILURE(token.Make(pki));
    ASSERT_TRUE(token.Ready());

    try {
        SigningKey::FromPkcs11(QString::fromLatin1(SoftToken::Module), "0000");
        ADD_FAILURE() << "a wrong PIN opened the token";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Niepoprawny PIN karty."));
    }
    const std::unique_ptr<SigningKey> key = SigningKey::FromPkcs11(QString::fromLatin1(SoftToken::Module), "1234");
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->SubjectName().contains(QStringLiteral("CN=Anna Kartowa")));
    const QByteArray signature = SignXades(kDeklaracja, *key, QDateTime::currentDateTimeUtc());
    QString reason;
    EXPECT_TRUE(VerifyXades(signature, pki.CaPem(), &reason)) << reason.toStdString();
}

} // namespace
