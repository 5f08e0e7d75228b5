#include <vector>

#include <gtest/gtest.h>

#include "dormo/vatregisters/ExchangeRateFollower.h"
#include "dormo/vatregisters/VatLineRules.h"
#include "platform/vcl/Exception.h"

namespace dormo::vat {

void PrintTo(const VatRow& row, std::ostream* os)
{
    *os << row.Netto << " / " << row.VAT << " / " << row.Brutto;
}

namespace {

struct RowCase
{
    const char* what;
    VatRow before;
    VatAmount changed;
    bool applyRate;
    double multiplier;
    bool fromGross;
    VatRow after;
};

} // namespace

TEST(VatLineRulesTest, RowFollowsTheAmountThatChanged)
{
    const std::vector<RowCase> cases = {
        {"net at 23 %", {100, 0, 0}, VatAmount::Netto, true, 1.23, false, {100, 23, 123}},
        {"negative net", {-100, 0, 0}, VatAmount::Netto, true, 1.23, false, {-100, -23, -123}},
        {"net without the rate keeps the VAT", {200, 25, 125}, VatAmount::Netto, false, 1.23, false, {200, 25, 225}},
        {"VAT typed, net leads", {100, 25, 123}, VatAmount::VAT, false, 1.23, false, {100, 25, 125}},
        {"VAT typed, gross leads", {100, 25, 123}, VatAmount::VAT, false, 1.23, true, {98, 25, 123}},
        {"gross at 23 %", {0, 0, 225}, VatAmount::Brutto, true, 1.23, false, {182.93, 42.07, 225}},
        {"gross without the rate", {0, 25, 225}, VatAmount::Brutto, false, 1.23, false, {200, 25, 225}},
        {"foreign net 10.01", {10.01, 0, 0}, VatAmount::Netto, true, 1.23, false, {10.01, 2.30, 12.31}},
        {"foreign gross 12.31", {0, 0, 12.31}, VatAmount::Brutto, true, 1.23, true, {10.01, 2.30, 12.31}},
        {"zero net", {0, 5, 5}, VatAmount::Netto, true, 1.23, false, {0, 0, 0}},
    };
    for (const RowCase& c : cases)
        EXPECT_EQ(RecomputeRow(c.before, c.changed, c.applyRate, c.multiplier, c.fromGross), c.after) << c.what;
}

TEST(VatLineRulesTest, ConsistencyAndRoundingToTheGrosz)
{
    EXPECT_TRUE(IsConsistent({100, 23, 123}, 1.23, false));
    EXPECT_FALSE(IsConsistent({200, 25, 225}, 1.23, false));
    EXPECT_TRUE(IsConsistent({182.93, 42.07, 225}, 1.23, true));
    // Net-led, a net of 182.92 gives a gross of 224.99, not 225.00.
    EXPECT_FALSE(IsConsistent({182.92, 42.08, 225}, 1.23, false));
    EXPECT_TRUE(IsConsistent({0, 0, 0}, 1.23, false));

    const std::vector<std::pair<double, double>> rounding = {
        {0.125, 0.13}, {100.005, 100.01}, {-1.005, -1.01}, {0.1 + 0.2, 0.3}, {41.041, 41.04}, {50.4792, 50.48}};
    for (const auto& [value, rounded] : rounding)
        EXPECT_EQ(Round2(value), rounded) << value;
    EXPECT_EQ(ExpectedRow(1.23, true, 0, 100.005).Brutto, 100.01);

    EXPECT_TRUE(SameExchangeRate(4.12341, 4.12344));
    EXPECT_FALSE(SameExchangeRate(4.1234, 4.1236));
    EXPECT_EQ(ToForeign(100, 0), 0);
    EXPECT_EQ(ToForeign(100, 4.1), 24.39);
    EXPECT_EQ(ToBase(10.01, 4.1), 41.04);
}

TEST(VatLineRulesTest, EmptyCurrencySymbolIsTheBaseCurrency)
{
    const std::vector<std::pair<QString, bool>> symbols = {
        {QString(), false}, {QStringLiteral("PLN"), false}, {QStringLiteral("pln"), true}, {QStringLiteral("EUR"), true}};
    for (const auto& [symbol, foreign] : symbols)
        EXPECT_EQ(IsForeignCurrency(symbol), foreign) << symbol.toStdString();
}

TEST(VatLineRulesTest, RoundingDifferencesAndTheirBox)
{
    // Foreign net 10.01 at 4.1, net-led: the base gross is computed from the base net.
    const RoundingDifferences netLed = RoundingDifferencesOf(true, {10.01, 2.30, 12.31}, {41.04, 9.44, 50.48}, 4.1);
    EXPECT_EQ(netLed.Netto, 0);
    EXPECT_EQ(netLed.Brutto, -0.01);
    EXPECT_EQ(RoundingDifferenceText(netLed), QStringLiteral(" RZB -0,01 "));
    EXPECT_EQ(RoundingDifferenceHint(netLed),
              QStringLiteral("Różnica o wartości -0,01 PLN powstała z zaokrągleń,\npodczas obliczeń kwot brutto z "
                             "kwot netto\nw walutach."));
    // Gross-led: the base net is computed from the base gross; RZN comes first.
    const RoundingDifferences grossLed = RoundingDifferencesOf(true, {10.01, 2.30, 12.31}, {41.03, 9.44, 50.47}, 4.1);
    EXPECT_EQ(grossLed.Netto, 0.01);
    EXPECT_EQ(RoundingDifferenceText(grossLed), QStringLiteral(" RZN 0,01 "));
    EXPECT_TRUE(RoundingDifferenceHint(grossLed).contains(QStringLiteral("kwot netto z kwot brutto")));
    EXPECT_EQ(RoundingDifferenceText({}), QString());
    const RoundingDifferences base = RoundingDifferencesOf(false, {1, 2, 3}, {4, 5, 6}, 4.1);
    EXPECT_EQ(base.Netto, 0);
    EXPECT_EQ(base.Brutto, 0);
}

TEST(VatLineRulesTest, TotalsValuedAtTheRate)
{
    const VatRow foreign{100, 23, 123};
    const VatRow netLed = TotalsAtRate(true, false, {}, foreign, 4.3);
    EXPECT_EQ(netLed, (VatRow{430, 98.9, 528.9}));
    EXPECT_EQ(TotalsAtRate(true, true, {}, foreign, 4.3), netLed);
    // A base-currency document gives its base row as it stands.
    EXPECT_EQ(TotalsAtRate(false, false, {1, 2, 3}, foreign, 4.3), (VatRow{1, 2, 3}));
}

namespace {

class RecordingFollower : public ExchangeRateFollower
{
public:
    ~RecordingFollower() override { LeaveRateSource(); }
    void FollowCurrency(const QString& symbol) override { Heard.push_back(symbol); }
    void FollowUnitRate(double rate) override { Heard.push_back(QString::number(rate)); }
    std::vector<QString> Heard;
};

class PlainRateFrame : public ExchangeRateSource
{
public:
    void DetachFollower(ExchangeRateFollower& follower) override { Followers.Detach(follower); }
    ExchangeRateFollowers Followers{*this};
};

} // namespace

TEST(VatLineRulesTest, FollowersOfAnExchangeRateFrame)
{
    PlainRateFrame frame;
    PlainRateFrame other;
    RecordingFollower line;
    frame.Followers.Attach(line, QStringLiteral("EUR"), 4.3);
    EXPECT_EQ(line.Heard, (std::vector<QString>{QStringLiteral("EUR"), QStringLiteral("4.3")}));
    EXPECT_EQ(line.RateSource(), &frame);
    try {
        other.Followers.Attach(line, QStringLiteral("USD"), 4);
        ADD_FAILURE() << "a follower was attached to a second frame";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Kontrolka jest już dołączona do kursu waluty!"));
    }
    EXPECT_TRUE(other.Followers.Followers().empty());
    frame.Followers.Broadcast(QStringLiteral("USD"), 3.9);
    EXPECT_EQ(line.Heard.back(), QStringLiteral("3.9"));
    {
        RecordingFollower shortLived;
        frame.Followers.Attach(shortLived, QStringLiteral("USD"), 3.9);
        EXPECT_EQ(frame.Followers.Followers().size(), 2u);
    }
    // A follower destroyed first leaves its frame.
    EXPECT_EQ(frame.Followers.Followers().size(), 1u);
    frame.Followers.Detach(line);
    EXPECT_EQ(line.RateSource(), nullptr);
    other.Followers.Attach(line, QStringLiteral("USD"), 4);
    EXPECT_EQ(line.RateSource(), &other);
}

} // namespace dormo::vat
