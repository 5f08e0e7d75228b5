// The rate frame and the amount frames that follow it, as an entry form holds them: the rate
// and multiplier typed or set, the currency switched, amounts typed, valued and copied.
#include <memory>

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "dormo/currencies/KursWalutyEdycja.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatregisters/LiniaVATSuma.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/vcl/Exception.h"
#include "support/Keyboard.h"

namespace {

// A rate frame with two amounts attached, shown in a window so that focus and typing are real.
class RateHost : public QWidget
{
public:
    RateHost()
    {
        auto* layout = new QVBoxLayout(this);
        Rate = new TKursWalutyEdycja(this);
        Amount = new TKwotaWWalucie(this);
        Other = new TKwotaWWalucie(this);
        After = new QLineEdit(this);
        for (QWidget* w : {static_cast<QWidget*>(Rate), static_cast<QWidget*>(Amount), static_cast<QWidget*>(Other),
                           static_cast<QWidget*>(After)})
            layout->addWidget(w);
        Rate->AttachAmount(Amount);
        Rate->AttachAmount(Other);
        Rate->OnChange = [this](QObject*, TKursWalutyEdycja*) { ++RateChanges; };
        Amount->OnChange = [this](QObject* sender) { AmountSenders << sender; };
        resize(300, 200);
        show();
        activateWindow();
    }
    // The currency and the rate as the choice frame gives them.
    void Use(const QString& symbol, double rate, int multiplier = 1)
    {
        Rate->SetCurrency(symbol);
        Rate->SetMultiplier(multiplier);
        Rate->SetRate(rate);
    }
    // The user types into an edit and leaves it.
    void TypeInto(TPBNumEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        edit->setText(text);
        Q_EMIT edit->editingFinished();
        After->setFocus();
    }

    TKursWalutyEdycja* Rate;
    TKwotaWWalucie* Amount;
    TKwotaWWalucie* Other;
    QLineEdit* After;
    int RateChanges = 0;
    QList<QObject*> AmountSenders;
};

class CurrencyFramesTest : public ::testing::Test
{
protected:
    void SetUp() override { Host = std::make_unique<RateHost>(); }
    std::unique_ptr<RateHost> Host;
};

TEST_F(CurrencyFramesTest, TypedForeignAmountsAreValuedAtTheUnitRateToTheGrosz)
{
    struct Case
    {
        const char* what;
        const char* symbol;
        double rate;
        int multiplier;
        const char* typed;
        double base;
    };
    const Case cases[] = {
        {"euro", "EUR", 4.3, 1, "10", 43.00},
        {"forints quoted for 100", "HUF", 1.2345, 100, "10000", 123.45},
        {"half a grosz goes up", "EUR", 4.3, 1, "0,05", 0.22},
        {"four decimals of the rate count", "EUR", 4.3215, 1, "100", 432.15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host->Use(QString::fromLatin1(c.symbol), c.rate, c.multiplier);
        Host->AmountSenders.clear();
        Host->TypeInto(Host->Amount->KwotaWWalucieObcejEdit, QString::fromLatin1(c.typed));
        EXPECT_DOUBLE_EQ(Host->Amount->GetKwotaWWalucieBazowej(), c.base);
        // One change, from the edit the user typed in; the computed base raises none.
        EXPECT_EQ(Host->AmountSenders, QList<QObject*>{Host->Amount->KwotaWWalucieObcejEdit});
        Host->Amount->Clear();
    }
    // For a foreign currency the base amount cannot be typed.
    EXPECT_FALSE(Host->Amount->KwotaWWalucieBazowejEdit->isEnabled());
    EXPECT_TRUE(Host->Amount->KwotaWWalucieObcejEdit->isVisibleTo(Host->Amount));
}

TEST_F(CurrencyFramesTest, ABaseAmountTypedInForeignCurrencyTermsDividesAndAZeroRateGivesZero)
{
    // A base-currency amount drives the foreign one (base ÷ unit rate).
    TKwotaWWalucie& amount = *Host->Amount;
    Host->Rate->DetachAmount(&amount);
    amount.SetCurrency(QStringLiteral("PLN"));
    amount.SetRate(3);
    Host->TypeInto(amount.KwotaWWalucieBazowejEdit, QStringLiteral("100"));
    EXPECT_DOUBLE_EQ(amount.GetKwotaWWalucieObcej(), 33.33);
    amount.SetRate(0);
    EXPECT_DOUBLE_EQ(amount.GetKwotaWWalucieObcej(), 0.0);
    EXPECT_DOUBLE_EQ(amount.GetKwotaWWalucieBazowej(), 100.0);
}

TEST_F(CurrencyFramesTest, SwitchingCurrencyKeepsTheVisibleNumberAndARateChangeRevaluesTheBase)
{
    TKwotaWWalucie& amount = *Host->Amount;
    Host->Use(QStringLiteral("PLN"), 1);
    // Only the base amount shows and takes typing for złoty.
    EXPECT_FALSE(amount.KwotaWWalucieObcejEdit->isVisibleTo(&amount));
    EXPECT_TRUE(amount.KwotaWWalucieBazowejEdit->isEnabled());
    EXPECT_FALSE(Host->Rate->WartoscEdit->isEnabled());
    Host->TypeInto(amount.KwotaWWalucieBazowejEdit, QStringLiteral("100"));
    EXPECT_DOUBLE_EQ(amount.GetKwotaWWalucieObcej(), 100.0);

    Host->Use(QStringLiteral("EUR"), 4.30);
    EXPECT_DOUBLE_EQ(amount.GetKwotaWWalucieObcej(), 100.0);
    EXPECT_DOUBLE_EQ(amount.GetKwotaWWalucieBazowej(), 430.0);
    EXPECT_TRUE(Host->Rate->WartoscEdit->isEnabled());
    // The base stands below the foreign amount, 5 pixels apart, and the frame grows to hold it.
    EXPECT_EQ(amount.KwotaWWalucieBazowejEdit->y(), amount.KwotaWWalucieObcejEdit->geometry().bottom() + 6);
    EXPECT_EQ(amount.height(), amount.KwotaWWalucieBazowejEdit->geometry().bottom() + 2);

    amount.SetAmounts(10, 43);
    Host->Rate->SetRate(4.40);
    EXPECT_DOUBLE_EQ(amount.GetKwotaWWalucieBazowej(), 44.0);

    // Back to złoty: the unit rate 1 comes first, so both amounts keep the foreign number.
    Host->Rate->SetCurrency(QStringLiteral("PLN"));
    EXPECT_DOUBLE_EQ(amount.GetKwotaWWalucieBazowej(), 10.0);
    EXPECT_DOUBLE_EQ(amount.GetKwotaWWalucieObcej(), 10.0);
    EXPECT_DOUBLE_EQ(Host->Rate->GetRate(), 1.0);
    EXPECT_FALSE(Host->Rate->WartoscEdit->isEnabled());
    EXPECT_EQ(amount.KwotaWWalucieBazowejEdit->y(), 0);
}

TEST_F(CurrencyFramesTest, TheRateFramePassesTheUnitRateAndTellsMissingAndUnityRates)
{
    Host->Use(QStringLiteral("EUR"), 4.5);
    EXPECT_DOUBLE_EQ(Host->Amount->GetRate(), 4.5);
    Host->Rate->SetMultiplier(100);
    EXPECT_DOUBLE_EQ(Host->Amount->GetRate(), 0.045);
    EXPECT_DOUBLE_EQ(Host->Other->GetRate(), 0.045);

    // Setting the present value changes nothing and raises nothing.
    const int changes = Host->RateChanges;
    Host->Rate->SetRate(4.5);
    EXPECT_EQ(Host->RateChanges, changes);

    // The multiplier is a whole number of at least 1, whatever is typed.
    Host->TypeInto(Host->Rate->PrzelicznikEdit, QStringLiteral("0"));
    EXPECT_EQ(Host->Rate->GetMultiplier(), 1);
    Host->TypeInto(Host->Rate->PrzelicznikEdit, QStringLiteral("2,7"));
    EXPECT_EQ(Host->Rate->GetMultiplier(), 2);

    struct Case
    {
        const char* what;
        const char* symbol;
        double rate;
        bool missing;
        bool unity;
    };
    const Case cases[] = {
        {"a foreign currency left at 1", "EUR", 1, false, true},
        {"a foreign currency without a rate", "EUR", 0, true, false},
        {"złoty", "PLN", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host->Use(QString::fromLatin1(c.symbol), c.rate);
        EXPECT_EQ(Host->Rate->IsRateMissing(), c.missing);
        EXPECT_EQ(Host->Rate->IsRateUnity(), c.unity);
    }
    // No currency: rate 0, missing, the controls disabled.
    Host->Rate->SetCurrency(QString());
    EXPECT_DOUBLE_EQ(Host->Rate->GetRate(), 0.0);
    EXPECT_TRUE(Host->Rate->IsRateMissing());
    EXPECT_FALSE(Host->Rate->PrzelicznikEdit->isEnabled());
    // An empty symbol counts as foreign for an amount: it shows the foreign amount, unlabelled.
    EXPECT_TRUE(Host->Amount->KwotaWWalucieObcejEdit->isVisibleTo(Host->Amount));
    EXPECT_EQ(Host->Amount->SymbolWalutyLabel->text(), QString());
}

TEST_F(CurrencyFramesTest, CopyingKeepsBothAmountsOnlyWhenTheRatesAgreeToFourDecimals)
{
    Host->Use(QStringLiteral("EUR"), 4.30);
    TKwotaWWalucie source;
    struct Case
    {
        const char* what;
        double sourceRate;
        double sourceBase;
        double base;
    };
    const Case cases[] = {
        {"rates agree to 0.0001", 4.30001, 43.01, 43.01},
        {"rates differ, base revalued here", 4.3002, 50.00, 43.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        source.SetCurrency(QStringLiteral("EUR"));
        source.SetRate(c.sourceRate);
        source.SetAmounts(10, c.sourceBase);
        Host->Amount->Clear();
        Host->Amount->CopyFromAmount(&source);
        EXPECT_DOUBLE_EQ(Host->Amount->GetKwotaWWalucieObcej(), 10.0);
        EXPECT_DOUBLE_EQ(Host->Amount->GetKwotaWWalucieBazowej(), c.base);
    }
    // From złoty the base amount is copied and the foreign one recomputed.
    source.SetCurrency(QStringLiteral("PLN"));
    source.SetAmounts(86, 86);
    Host->Amount->CopyFromAmount(&source);
    EXPECT_DOUBLE_EQ(Host->Amount->GetKwotaWWalucieBazowej(), 86.0);
    EXPECT_DOUBLE_EQ(Host->Amount->GetKwotaWWalucieObcej(), 20.0);
}

TEST_F(CurrencyFramesTest, AHiddenAmountThatReceivesAnAmountShowsItself)
{
    Host->Other->hide();
    Host->Other->SetKwotaWWalucieBazowej(12.5);
    EXPECT_FALSE(Host->Other->isHidden());
}

TEST_F(CurrencyFramesTest, AFollowerHasOneRateFrameAndNeitherOutlivesItsLink)
{
    // A second attach is refused, also to another frame; after a detach it attaches again.
    EXPECT_THROW(
        {
            try {
                Host->Rate->AttachAmount(Host->Amount);
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message, QStringLiteral("Kontrolka jest już dołączona do kursu waluty!"));
                throw;
            }
        },
        Exception);
    TKursWalutyEdycja second;
    EXPECT_THROW(second.AttachAmount(Host->Amount), Exception);
    Host->Rate->DetachAmount(Host->Amount);
    EXPECT_EQ(Host->Amount->RateSource(), nullptr);
    second.AttachAmount(Host->Amount);
    EXPECT_EQ(Host->Amount->RateSource(), &second);
    second.DetachAmount(Host->Amount);

    // A follower freed first leaves the frame's list; a frame freed first clears its followers.
    {
        auto* line = new TLiniaVATPelna(Host.get());
        auto* sum = new TLiniaVATSuma(Host.get());
        Host->Rate->AttachVatLineFull(line);
        Host->Rate->AttachVatLineSum(sum);
        EXPECT_EQ(Host->Rate->Followers().size(), 3U);
        delete line;
        delete sum;
        EXPECT_EQ(Host->Rate->Followers().size(), 1U);
        Host->Use(QStringLiteral("EUR"), 4.2);
    }
    {
        auto frame = std::make_unique<TKursWalutyEdycja>();
        TKwotaWWalucie amount;
        frame->AttachAmount(&amount);
        frame.reset();
        EXPECT_EQ(amount.RateSource(), nullptr);
    }
    // A full VAT line follows the currency and the rate like an amount.
    TLiniaVATPelna line;
    Host->Rate->AttachVatLineFull(&line);
    Host->Use(QStringLiteral("USD"), 3.9);
    EXPECT_EQ(line.CurrencySymbol(), QStringLiteral("USD"));
    EXPECT_DOUBLE_EQ(line.ExchangeRate(), 3.9);
}

} // namespace
