// The message's travelling form: encoded words of headers, quoted-printable text, base64 lines.
#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "dormo/mail/MimeMessage.h"
#include "dormo/mail/SmtpSender.h"
#include "dormo/mail/ePoczta.h"
#include "support/LocalSmtpServer.h"

namespace {

using namespace dormo::mail;

QString DecodeWords(const QByteArray& header)
{
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?="));
    QByteArray bytes;
    for (const auto& m : word.globalMatch(QString::fromLatin1(header))) bytes += QByteArray::fromBase64(m.captured(1).toLatin1());
    return QString::fromUtf8(bytes);
}

QByteArray DecodeQuotedPrintable(const QByteArray& text)
{
    QByteArray out;
    QByteArray joined = text;
    joined.replace("=\r\n", "");
    for (qsizetype i = 0; i < joined.size(); ++i) {
        if (joined[i] == '=' && i + 2 < joined.size()) {
            out += char(joined.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            out += joined[i];
        }
    }
    return out;
}

TEST(MimeMessageTest, HeaderTextsAreEncodedWordsOfWholeCharactersWithinTheirLength)
{
    const QString cases[] = {
        QStringLiteral("Zobowiązanie – łódź"),
        QStringLiteral("Zażółć gęślą jaźń ") + QString(40, u'ą') + QStringLiteral(" 😀 koniec"),
        QStringLiteral("Temat\r\nBcc: obcy@zly.pl"),
    };
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        const QByteArray header = EncodeHeaderText(text);
        for (const QByteArray& line : header.split('\n')) EXPECT_LE(line.trimmed().size(), 75);
        EXPECT_FALSE(header.contains("\r\nBcc")) << "a line break starts no header";
        QString expected = text;
        expected.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        EXPECT_EQ(header.startsWith("=?") ? DecodeWords(header) : QString::fromLatin1(header), expected);
    }
    EXPECT_EQ(EncodeHeaderText(QStringLiteral("Wyniki kontroli")), "Wyniki kontroli");
}

TEST(MimeMessageTest, QuotedPrintableKeepsLinesAndEncodesWhatMailCouldChange)
{
    struct Case
    {
        QByteArray text;
        QByteArray encoded;
    };
    const Case cases[] = {
        {"Dzień\n.\nkoniec", "Dzie=C5=84\r\n.\r\nkoniec"},
        {"a = b", "a =3D b"},
        {"spacja na końcu \nx", "spacja na ko=C5=84cu=20\r\nx"},
        {QByteArray(100, 'x'), QByteArray(75, 'x') + "=\r\n" + QByteArray(25, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QByteArray encoded = QuotedPrintable(c.text);
        EXPECT_EQ(encoded, c.encoded);
        EXPECT_EQ(DecodeQuotedPrintable(encoded).replace("\r\n", "\n"), c.text);
    }
}

TEST(MimeMessageTest, AddressesAreSplitAndCheckedAsTyped)
{
    EXPECT_EQ(PodzielAdresy(QStringLiteral("\"Nowak, Anna\" <anna@klient.pl>, jan@klient.pl; ;ewa@x.pl")),
              (QStringList{QStringLiteral("\"Nowak, Anna\" <anna@klient.pl>"), QStringLiteral("jan@klient.pl"),
                           QStringLiteral("ewa@x.pl")}));
    struct Case
    {
        const char* text;
        bool valid;
        const char* name;
        const char* address;
    };
    const Case cases[] = {
        {"Anna Nowak <anna@klient.pl>", true, "Anna Nowak", "anna@klient.pl"},
        {"\"Nowak, Anna\" <anna@klient.pl>", true, "Nowak, Anna", "anna@klient.pl"},
        {"jan.kowalski+faktury@biuro-rachunkowe.com.pl", true, "", "jan.kowalski+faktury@biuro-rachunkowe.com.pl"},
        {"jan@", false, "", "jan@"},
        {"@klient.pl", false, "", "@klient.pl"},
        {"jan..x@klient.pl", false, "", "jan..x@klient.pl"},
        {"jan@klient.pl\nBcc: x@y.pl", false, "", ""},
        {"Anna <anna@klient.pl", false, "", ""},
        {"jan kowalski@klient.pl", false, "", "jan kowalski@klient.pl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TeAdres a = TeAdres::Z(QString::fromUtf8(c.text));
        EXPECT_EQ(a.Poprawny, c.valid);
        if (c.valid) {
            EXPECT_EQ(a.Nazwa, QString::fromUtf8(c.name));
            EXPECT_EQ(a.Adres, QString::fromUtf8(c.address));
        }
    }
}

TEST(MimeMessageTest, BlindCopiesHaveNoHeaderAndAttachmentsArePartsOfBase64Lines)
{
    TMimeContent content;
    content.From = {QStringLiteral("Biuro Łódź"), QStringLiteral("biuro@firma.pl")};
    content.To = {{QStringLiteral("Nowak, Anna"), QStringLiteral("anna@klient.pl")}};
    content.Subject = QStringLiteral("Temat");
    content.Body = QStringLiteral("Treść");
    const QByteArray pdf(200, '\x01');
    content.Attachments = {{QStringLiteral("Deklaracja VAT-7.pdf"), pdf}};
    const QByteArray m = BuildMime(content, QDateTime(QDate(2026, 3, 1), QTime(10, 0), QTimeZone::utc()), "seed");
    EXPECT_TRUE(m.contains("\r\nTo: \"Nowak, Anna\" <anna@klient.pl>\r\n"));
    EXPECT_TRUE(m.startsWith("From: =?UTF-8?B?"));
    EXPECT_EQ(m.count("Content-Transfer-Encoding: base64"), 1);
    EXPECT_TRUE(m.contains(Base64Lines(pdf)));
    for (const QByteArray& line : Base64Lines(pdf).split('\n')) EXPECT_LE(line.trimmed().size(), 76);
    EXPECT_EQ(m, BuildMime(content, QDateTime(QDate(2026, 3, 1), QTime(10, 0), QTimeZone::utc()), "seed"));
    EXPECT_TRUE(m.endsWith("--\r\n"));
}

TEST(MimeMessageTest, ClearConnectionsGoOnlyToThisMachineAndNeverAuthenticate)
{
    TSmtpServer remote{QStringLiteral("smtp.firma.pl"), 25, 0, QStringLiteral("PLAIN"), QStringLiteral("biuro"),
                       QStringLiteral("tajne")};
    const TSmtpResult refused = SendSmtp(remote, QStringLiteral("biuro@firma.pl"), {QStringLiteral("anna@klient.pl")}, "x");
    EXPECT_FALSE(refused.Ok);
    EXPECT_TRUE(refused.Error.contains(QStringLiteral("tylko z tym komputerem"))) << refused.Error.toStdString();

    TLocalSmtpServer server(TLocalSmtpServer::TTls::None);
    ASSERT_TRUE(server.Begin());
    TSmtpServer local = remote;
    local.Host = QStringLiteral("127.0.0.1");
    local.Port = server.Port();
    const TSmtpResult sent =
        SendSmtp(local, QStringLiteral("biuro@firma.pl"), {QStringLiteral("anna@klient.pl")}, "Subject: x\r\n\r\nx\r\n");
    EXPECT_TRUE(sent.Ok) << sent.Error.toStdString();
    ASSERT_EQ(server.Sessions().size(), 1);
    EXPECT_TRUE(server.Sessions()[0].Login.isEmpty()) << "a password went in clear";
    EXPECT_EQ(server.Messages().size(), 1);
}

} // namespace
