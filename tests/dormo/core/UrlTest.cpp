// Query parameters of the links to the maker's pages.
#include <gtest/gtest.h>

#include "dormo/core/Globals.h"
#include "dormo/core/Url.h"
#include "support/QtPrinters.h"

namespace {

struct ParamCase
{
    const char* url;
    const char* name;
    const char* value;
    const char* expected;
};

void PrintTo(const ParamCase& c, std::ostream* os)
{
    *os << c.url << " + " << c.name << "=" << c.value;
}

class AddQueryParamCases : public ::testing::TestWithParam<ParamCase>
{
};

TEST_P(AddQueryParamCases, AppendsTheEncodedPairAfterTheRightSeparator)
{
    const ParamCase& c = GetParam();
    QString url = QString::fromUtf8(c.url);
    const QString result = AddQueryParam(url, QString::fromUtf8(c.name), QString::fromUtf8(c.value));
    EXPECT_EQ(result, QString::fromUtf8(c.expected));
    EXPECT_EQ(url, result); // the argument carries the result too
}

INSTANTIATE_TEST_SUITE_P(
    Urls, AddQueryParamCases,
    ::testing::Values(ParamCase{"https://a.pl/x", "prg", "2", "https://a.pl/x?prg=2"},
                      ParamCase{"https://a.pl/x?", "prg", "2", "https://a.pl/x?prg=2"},
                      ParamCase{"https://a.pl/x?a=1", "opr", "sms", "https://a.pl/x?a=1&opr=sms"},
                      ParamCase{"https://a.pl/x?a=1&b=2", "c", "3", "https://a.pl/x?a=1&b=2&c=3"},
                      ParamCase{"u", "companyName", "Firma Test", "u?companyName=Firma%20Test"},
                      ParamCase{"u", "v", "a+b", "u?v=a%2Bb"}, ParamCase{"u", "v", "ą", "u?v=%C4%85"},
                      ParamCase{"u", "v", "Łódź & Syn/1", "u?v=%C5%81%C3%B3d%C5%BA%20%26%20Syn%2F1"},
                      ParamCase{"u", "v", "a.b_c-d*e@f", "u?v=a.b_c-d*e@f"}, ParamCase{"u", "v", "", "u?v="},
                      // The name keeps the form encoding's "+" for a blank.
                      ParamCase{"u", "a b", "c d", "u?a+b=c%20d"},
                      ParamCase{"u?x=1", "", "ignored", "u?x=1"}));

class CompanyUrl : public ::testing::Test
{
protected:
    void TearDown() override { ResetProgramState(); }
};

TEST(ProgramUrl, AddsFeatureProgramAndVersionInOrder)
{
    EXPECT_EQ(AddProgramUrlParams(QStringLiteral("https://a.pl/n"), QStringLiteral("akt")),
              QStringLiteral("https://a.pl/n?opr=akt&prg=2&nw=9.20.0"));
    EXPECT_EQ(AddProgramUrlParams(QStringLiteral("https://a.pl/n?k=1"), QString()),
              QStringLiteral("https://a.pl/n?k=1&prg=2&nw=9.20.0"));
}

TEST_F(CompanyUrl, SendsTheFullNameAlwaysAndOtherDataOnlyWhenKnown)
{
    TAktualnaFirma::NazwaPelna = QStringLiteral("Firma Test");
    TAktualnaFirma::NIP = QStringLiteral("1234567890");
    TAktualnaFirma::KodPocztowy = QStringLiteral("00-950");
    EXPECT_EQ(AddCompanyUrlParams(QStringLiteral("https://a.pl/s")),
              QStringLiteral("https://a.pl/s?companyName=Firma%20Test&vatNumber=1234567890&zipCode=00-950"));

    ResetProgramState();
    TAktualnaFirma::Miejscowosc = QStringLiteral("Kraków");
    TAktualnaFirma::Ulica = QStringLiteral("Długa 1");
    EXPECT_EQ(AddCompanyUrlParams(QStringLiteral("https://a.pl/s?x=1")),
              QStringLiteral("https://a.pl/s?x=1&companyName=&city=Krak%C3%B3w&street=D%C5%82uga%201"));
}

} // namespace
