// The settlement choice and amount-kind frames as the entry forms embed them: taking an entry out
// of settlement, the rate of an immediate foreign settlement, the list below the term, and the
// kinds of amount with their click reactions.
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "../ledger/LedgerFixture.h"
#include "dormo/currencies/KursWalutyEdycja.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/finance/ListaDokumentowRozliczajacych.h"
#include "dormo/finance/WyborKwotyIJejRodzaju.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "support/QtPrinters.h"

namespace {

class SettlementFramesTest : public LedgerFixture
{
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        Frame = std::make_unique<TWyborRozliczeniaZLista>();
        Frame->resize(759, 405);
        Frame->show();
        Frame->Reset();
        Frame->SetBaseDate(TDateTime(QDate(2024, 3, 1)));
        Frame->OnTerminChange = [this](QObject*) { Events << QStringLiteral("termin"); };
        Frame->OnRozliczanyChange = [this](QObject*) { Events << QStringLiteral("rozliczany"); };
    }
    void TearDown() override
    {
        Frame.reset();
        LedgerFixture::TearDown();
    }
    // What the frame shows: the days edit enabled, the picker, "Zapłacono przy odbiorze", the rate.
    QString Shown() const
    {
        QString shown;
        shown += Frame->DniDoZaplatyEdit->isEnabled() ? u'E' : u'-';
        shown += Frame->DataPlatnosciEdit->isHidden() ? u'-' : u'D';
        shown += Frame->ZaplaconoPanel->isHidden() ? u'-' : u'Z';
        shown += Frame->Kurs->isHidden() ? u'-' : u'K';
        return shown;
    }

    std::unique_ptr<TWyborRozliczeniaZLista> Frame;
    QStringList Events;
};

TEST_F(SettlementFramesTest, TheChoiceOfSettlementDecidesWhatTheTermShows)
{
    // A new record is not subject to settlement.
    EXPECT_TRUE(Frame->GetNotSettled());
    EXPECT_EQ(Frame->GetDaysToPay(), 0);
    EXPECT_EQ(Shown(), QStringLiteral("----"));
    EXPECT_EQ(Frame->Kurs->GetKindCaption(), QStringLiteral("Kurs rozliczenia"));

    struct Step
    {
        const char* what;
        std::function<void()> act;
        QString shown;
        bool immediateForeign;
    };
    const QList<Step> steps = {
        {"subject to settlement, no currency yet", [&] { Frame->SetSettled(true); }, QStringLiteral("E-ZK"), true},
        {"in złoty", [&] { Frame->SetCurrency(QStringLiteral("PLN")); }, QStringLiteral("E-Z-"), false},
        {"in euro", [&] { Frame->SetCurrency(QStringLiteral("EUR")); }, QStringLiteral("E-ZK"), true},
        {"14 days", [&] { Frame->SetDaysToPay(14); }, QStringLiteral("ED--"), false},
        {"paid on receipt again", [&] { Frame->SetDaysToPay(0); }, QStringLiteral("E-ZK"), true},
        {"14 days, then out of settlement", [&] { Frame->SetDaysToPay(14); Frame->SetNotSettled(true); },
         QStringLiteral("----"), false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(Shown(), step.shown);
        EXPECT_EQ(Frame->IsImmediateForeignSettlement(), step.immediateForeign);
    }
    // Taking it out of settlement dropped the days, told of the term first and then of the choice.
    EXPECT_EQ(Frame->GetDaysToPay(), 0);
    EXPECT_EQ(Events.mid(Events.size() - 2), (QStringList{QStringLiteral("termin"), QStringLiteral("rozliczany")}));

    // A user's click is the same reaction.
    Events.clear();
    Frame->NieRozliczanyCheckbox->click();
    EXPECT_TRUE(Frame->IsSettled());
    EXPECT_EQ(Events, QStringList{QStringLiteral("rozliczany")});
    EXPECT_EQ(Frame->FocusableControl(), Frame->NieRozliczanyCheckbox);

    // Disabling a frame takes the entry out of settlement; enabling leaves it out.
    Frame->SetEnabled(false);
    EXPECT_TRUE(Frame->GetNotSettled());
    Frame->SetEnabled(true);
    EXPECT_TRUE(Frame->GetNotSettled());

    // Reset: out of settlement, 0 days, the rate back to its default.
    Frame->SetSettled(true);
    Frame->Kurs->SetRate(4.3);
    Frame->SetDaysToPay(7);
    Frame->Reset();
    EXPECT_TRUE(Frame->GetNotSettled());
    EXPECT_EQ(Frame->GetDaysToPay(), 0);
    EXPECT_EQ(Frame->Kurs->GetRate(), 0.0);
}

TEST_F(SettlementFramesTest, TheSameCurrencyLeavesTheRateAloneButRefreshesTheList)
{
    const auto rateColumnShown = [this] {
        for (const TWFColumn& column : Frame->Dokumenty->DokumentyGrid->Columns())
            if (column.FieldName == u"Kurs") return column.Width >= 0;
        return false;
    };
    Frame->SetSettled(true);
    Frame->SetCurrency(QStringLiteral("EUR"));
    Frame->Kurs->SetRate(4.3);
    EXPECT_TRUE(rateColumnShown());
    // Someone switched the list's columns off; the same currency again brings them back.
    Frame->Dokumenty->SetCurrency(QStringLiteral("PLN"));
    EXPECT_FALSE(rateColumnShown());
    Frame->SetCurrency(QStringLiteral("EUR"));
    EXPECT_TRUE(rateColumnShown());
    EXPECT_EQ(Frame->Kurs->GetRate(), 4.3);
}

TEST_F(SettlementFramesTest, AmountKindsAreSelectedByCodeAsByAClick)
{
    TWyborKwotyIJejRodzajuNBI three;
    TWyborKwotyIJejRodzajuNBIN four;
    QStringList clicks;
    for (TWyborKwotyIJejRodzajuNBI* frame : {&three, static_cast<TWyborKwotyIJejRodzajuNBI*>(&four)})
        frame->SetOnKindClick([&clicks](QObject* sender) { clicks << sender->objectName(); });

    // Reset: "Netto" and both amounts 0.
    four.Kwota->SetKwotaWWalucieBazowej(100);
    four.Reset();
    EXPECT_EQ(four.GetKind(), TWyborKwotyIJejRodzajuNBI::Netto);
    EXPECT_EQ(four.Kwota->GetKwotaWWalucieBazowej(), 0.0);
    EXPECT_EQ(clicks, QStringList{QStringLiteral("NettoRadioButton")});

    struct Case
    {
        const char* what;
        std::function<void()> act;
        int kind, amountKind;
    };
    const QList<Case> cases = {
        {"Brutto", [&] { four.SetKind(1); }, 1, 1},
        {"kind 3 is not a kind of SetKind", [&] { four.SetKind(3); }, 1, 1},
        {"the asset purchase", [&] { four.SetAmountKind(3); }, -1, 3},
        {"another value changes nothing", [&] { four.SetAmountKind(7); }, -1, 3},
        {"disabling the asset purchase clears it", [&] { four.SetAssetPurchaseEnabled(false); }, -1, -1},
        {"Inna", [&] { four.SetAmountKind(2); }, 2, 2},
        {"255 clears all", [&] { four.SetAmountKind(255); }, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_EQ(four.GetKind(), c.kind);
        EXPECT_EQ(four.GetAmountKind(), c.amountKind);
    }
    EXPECT_FALSE(four.NabycieSTRadioButton->isEnabled());
    EXPECT_EQ(clicks, (QStringList{QStringLiteral("NettoRadioButton"), QStringLiteral("BruttoRadioButton"),
                                   QStringLiteral("NabycieSTRadioButton"), QStringLiteral("InnaRadioButton")}));

    // The three-kind frame: -1 clears without a click; the kinds can be switched off together.
    three.SetKind(2);
    three.SetKind(-1);
    EXPECT_EQ(three.GetKind(), -1);
    three.SetKindEnabled(false);
    EXPECT_FALSE(three.GetKindEnabled());
    EXPECT_FALSE(three.InnaRadioButton->isEnabled());
    EXPECT_EQ(clicks.last(), QStringLiteral("InnaRadioButton"));
    four.SetKindEnabled(true);
    EXPECT_EQ(four.FocusableControl(), four.NettoRadioButton);
}

} // namespace
