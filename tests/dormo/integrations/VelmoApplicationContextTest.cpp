// The application-context document the companion libraries receive: its shape for a company, user
// and month, the additional parameters of one call, the value texts and the Windows-1250 text.
#include <QDateTime>
#include <QDomDocument>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include "dormo/core/Globals.h"
#include "dormo/integrations/VelmoApplicationContext.h"
#include "platform/db/ConnectionString.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"

namespace {

using Name = TAdditionalParameterName;
constexpr int kPeriod = int(TApplicationContextOption::acoAccountingPeriod);
constexpr int kSecurity = int(TApplicationContextOption::acoConnectionSecurity);

class VelmoApplicationContextTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        TAktualnaFirma::ID = 7;
        TAktualnyUzytkownik::ID = 1;
        MiesiacAktualny = {3, 2025};
    }
    // The document as a library reads it.
    static QDomDocument Read(const TVelmoApplicationContext& context)
    {
        QDomDocument document;
        const QString text = QStringDecoder("windows-1250").decode(context.GetXML());
        EXPECT_TRUE(document.setContent(text)) << text.toStdString();
        return document;
    }
    static QStringList ChildNames(const QDomElement& parent)
    {
        QStringList names;
        for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            names << child.tagName();
        return names;
    }
    static QDomElement Parameters(const QDomDocument& document)
    {
        return document.documentElement().firstChildElement(QStringLiteral("Parameters"));
    }
};

TEST_F(VelmoApplicationContextTest, ACompanyUserAndMonthMakeTheDocumentTheLibrariesRead)
{
    TVelmoApplicationContext context(kPeriod);
    const QByteArray xml = context.GetXML();
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"Windows-1250\"?>")) << xml.constData();
    const QDomDocument document = Read(context);
    const QDomElement root = document.documentElement();
    EXPECT_EQ(root.tagName(), QStringLiteral("ApplicationParameters"));
    EXPECT_EQ(ChildNames(root), (QStringList{"ProductCodeId", "ConnectionString", "Parameters"}));
    EXPECT_EQ(root.firstChildElement(QStringLiteral("ProductCodeId")).text(), QStringLiteral("2"));
    const QString connection = root.firstChildElement(QStringLiteral("ConnectionString")).text();
    EXPECT_EQ(connection, TConnectionString::GetConnectionString());
    EXPECT_FALSE(connection.contains(QStringLiteral("Password"), Qt::CaseInsensitive));
    const QDomElement parameters = Parameters(document);
    EXPECT_EQ(ChildNames(parameters),
              (QStringList{"CompanyId", "UserId", "FiscalYear", "AccountingPeriod", "AccountingDate"}));
    const QStringList values{parameters.firstChildElement(QStringLiteral("CompanyId")).text(),
                             parameters.firstChildElement(QStringLiteral("UserId")).text(),
                             parameters.firstChildElement(QStringLiteral("FiscalYear")).text(),
                             parameters.firstChildElement(QStringLiteral("AccountingPeriod")).text(),
                             parameters.firstChildElement(QStringLiteral("AccountingDate")).text()};
    EXPECT_EQ(values, (QStringList{"7", "1", "2025", "3", "2025-03-01"}));

    // The security flags come from the connection: a local file or this test server is neither
    // encrypted nor trusting a certificate.
    TVelmoApplicationContext secured(kSecurity);
    EXPECT_EQ(ChildNames(Parameters(Read(secured))), (QStringList{"CompanyId", "UserId", "Encrypt", "TrustCert"}));
    EXPECT_EQ(Parameters(Read(secured)).firstChildElement(QStringLiteral("Encrypt")).text(), QStringLiteral("0"));
    EXPECT_EQ(Parameters(Read(secured)).firstChildElement(QStringLiteral("TrustCert")).text(), QStringLiteral("0"));
}

// What the callers set: additional parameters of one call, caller-set elements, the rebuild.
TEST_F(VelmoApplicationContextTest, AdditionalParametersAndSetElementsKeepTheirOrderAndGoWithTheRebuild)
{
    TVelmoApplicationContext empty(0);
    EXPECT_EQ(ChildNames(Parameters(Read(empty))), (QStringList{"CompanyId", "UserId"}));

    TVelmoApplicationContext context(kPeriod);
    auto* parameters = context.GetParameters();
    EXPECT_EQ(parameters, context.GetParameters());
    parameters->UsunParametryDodatkowe(); // nothing to remove
    EXPECT_EQ(ChildNames(Parameters(Read(context))).size(), 5);
    parameters->DodajParametrDodatkowy(Name::Id_FX_Sprawa, 11);
    parameters->DodajParametrDodatkowy(Name::Id_FX_Sprawa, 12);
    parameters->DodajParametrDodatkowy(Name::Raport, QStringLiteral("Wiersz 1\nWiersz 2"));
    parameters->SetKseF(1);
    parameters->SetKseF(2);
    QDomDocument document = Read(context);
    EXPECT_EQ(ChildNames(Parameters(document)).mid(5), (QStringList{"AdditionalParameters", "KseF"}));
    EXPECT_EQ(Parameters(document).firstChildElement(QStringLiteral("KseF")).text(), QStringLiteral("2"));
    QStringList seen;
    for (QDomElement p = Parameters(document).firstChildElement(QStringLiteral("AdditionalParameters")).firstChildElement();
         !p.isNull(); p = p.nextSiblingElement())
        seen << p.attribute(QStringLiteral("Type")) + u'|' + p.firstChildElement(QStringLiteral("Name")).text() + u'|' +
                    p.firstChildElement(QStringLiteral("Value")).text();
    EXPECT_EQ(seen, (QStringList{"Int32|Id_FX_Sprawa|11", "Int32|Id_FX_Sprawa|12", "String|Raport|Wiersz 1\nWiersz 2"}));

    parameters->UsunParametryDodatkowe();
    EXPECT_FALSE(ChildNames(Parameters(Read(context))).contains(QStringLiteral("AdditionalParameters")));
    // A rebuild takes the new month and drops what callers set.
    MiesiacAktualny = {11, 2024};
    context.Odswiez();
    document = Read(context);
    EXPECT_EQ(ChildNames(Parameters(document)).size(), 5);
    EXPECT_EQ(Parameters(document).firstChildElement(QStringLiteral("AccountingDate")).text(), QStringLiteral("2024-11-01"));
}

TEST_F(VelmoApplicationContextTest, ValueTextsFollowTheirTypeAndAFailedConversionSaysWhy)
{
    struct Case
    {
        int type;
        QVariant value;
        QString text;
    };
    const QList<Case> cases{
        {0, 5, QString()},
        {2, QVariant(), QStringLiteral("NULL")},
        {3, true, QStringLiteral("true")},
        {4, QStringLiteral("xyz"), QStringLiteral("x")},
        {9, QStringLiteral("-42"), QStringLiteral("-42")},
        {11, 9000000000LL, QStringLiteral("9000000000")},
        {14, 0.1 + 0.2, QStringLiteral("0.3")},
        {14, 1234.5, QStringLiteral("1234.5")},
        {16, QDateTime(QDate(2024, 5, 31), QTime(13, 45)), QStringLiteral("2024-05-31T13:45:00")},
        {18, QStringLiteral("a\nb"), QStringLiteral("a\nb")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TVelmoApplicationContext::ParameterValueText(c.type, c.value), c.text) << "type " << c.type;

    const auto failure = [](int type, const QVariant& value) {
        try {
            TVelmoApplicationContext::ParameterValueText(type, value);
        } catch (const Exception& e) {
            return e.Message;
        }
        return QStringLiteral("(no failure)");
    };
    EXPECT_TRUE(failure(9, QStringLiteral("abc")).startsWith(QStringLiteral("Błąd konwersji typów! ")));
    EXPECT_EQ(failure(1, 5), QStringLiteral("Błąd konwersji typów! Typ danych nie może być skonwertowany!"));
    EXPECT_EQ(failure(17, 5), QStringLiteral("Błąd konwersji typów! Typ danych nie może być skonwertowany!"));

    // Through the document: the Parameter stays with its type and name and an empty value until
    // the caller removes the remains.
    TVelmoApplicationContext context(kPeriod);
    EXPECT_THROW(context.GetParameters()->DodajParametrDodatkowy(Name::Id_Udzialowca, QStringLiteral("abc")),
                 Exception);
    const QDomElement left =
        Parameters(Read(context)).firstChildElement(QStringLiteral("AdditionalParameters")).firstChildElement();
    EXPECT_EQ(left.attribute(QStringLiteral("Type")), QStringLiteral("Int32"));
    EXPECT_EQ(left.firstChildElement(QStringLiteral("Name")).text(), QStringLiteral("Id_Udzialowca"));
    EXPECT_TRUE(left.firstChildElement(QStringLiteral("Value")).text().isEmpty());
    EXPECT_EQ(TVelmoApplicationContext::TypeName(9), QStringLiteral("Int32"));
    EXPECT_EQ(TVelmoApplicationContext::TypeName(17), QStringLiteral("Unknown"));
}

// Polish letters go as the code page has them; a character it lacks becomes a character
// reference instead of a question mark, so the library reads the name unchanged.
TEST_F(VelmoApplicationContextTest, TheTextIsWindows1250AndKeepsWhatTheCodePageLacks)
{
    EXPECT_EQ(TVelmoApplicationContext::ToWindows1250(QStringLiteral("Żółć")), QByteArray::fromHex("aff3b3e6"));
    EXPECT_EQ(TVelmoApplicationContext::ToWindows1250(QStringLiteral("a→b")), QByteArray("a&#8594;b"));
    EXPECT_EQ(TVelmoApplicationContext::ToWindows1250(QStringLiteral("x😀")), QByteArray("x&#128512;"));

    TVelmoApplicationContext context(kPeriod);
    context.GetParameters()->DodajParametrDodatkowy(Name::Raport, QStringLiteral("Żółć → Łódź"));
    const QByteArray xml = context.GetXML();
    EXPECT_TRUE(xml.contains(QByteArray::fromHex("aff3b3e6") + " &#8594; ")) << xml.constData();
    EXPECT_FALSE(xml.contains('?' + QByteArray(" ")));
    EXPECT_EQ(Parameters(Read(context)).firstChildElement(QStringLiteral("AdditionalParameters")).text(),
              QStringLiteral("RaportŻółć → Łódź"));
}

} // namespace
