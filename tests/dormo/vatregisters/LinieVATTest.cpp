#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "dormo/vatrates/StawkiVATPL.h"
#include "dormo/vatregisters/ExchangeRateFollower.h"
#include "dormo/vatregisters/LiniaVATNetto.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatregisters/LiniaVATSuma.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/Keyboard.h"

namespace vat_lines_test {

namespace {

// An entry's VAT lines as the VAT lines tab lays them out: ten full lines and four net-only
// lines attached to one sum, and an edit after them where the user goes on.
class VatLinesHost : public QWidget
{
public:
    VatLinesHost()
    {
        setObjectName(QStringLiteral("VatLinesHost"));
        resize(460, 900);
        Panel = new QWidget(this);
        Panel->setGeometry(0, 0, 460, 760);
        Suma = new TLiniaVATSuma(this);
        Suma->move(0, 760);
        After = new QLineEdit(this);
        After->setObjectName(QStringLiteral("After"));
        After->setGeometry(0, 860, 100, 20);
        for (const char* name : {"23 %", "22 %", "12 %", "8  %", "7  %", "6.5%", "6  %", "5  %", "4  %", "3  %"}) {
            auto* line = new TLiniaVATPelna(Panel);
            line->StawkaLabel->setText(QString::fromLatin1(name));
            line->resize(433, line->height());
            Suma->AttachFullLine(line);
            Full[NormalizujNazweStawki(QString::fromLatin1(name))] = line;
        }
        for (const char* name : {"0  %", "ZW ", "NP ", "OO "}) {
            auto* line = new TLiniaVATNetto(Panel);
            line->StawkaLabel->setText(QString::fromLatin1(name));
            Suma->AttachNetLine(line);
            Net[NormalizujNazweStawki(QString::fromLatin1(name))] = line;
        }
        Suma->OnChange = [this](QObject*) { ++SumChanges; };
    }

    TLiniaVATPelna* F(const char* rate) { return Full.at(QString::fromLatin1(rate)); }
    TLiniaVATNetto* N(const char* rate) { return Net.at(QString::fromLatin1(rate)); }

    QWidget* Panel;
    TLiniaVATSuma* Suma;
    QLineEdit* After;
    std::map<QString, TLiniaVATPelna*> Full;
    std::map<QString, TLiniaVATNetto*> Net;
    int SumChanges = 0;
};

// One full line on its own, as the main amount of an entry.
class SingleLineHost : public QWidget
{
public:
    SingleLineHost()
    {
        setObjectName(QStringLiteral("SingleLineHost"));
        resize(460, 120);
        Line = new TLiniaVATPelna(this);
        After = new QLineEdit(this);
        After->setObjectName(QStringLiteral("After"));
        After->setGeometry(0, 80, 100, 20);
    }
    TLiniaVATPelna* Line;
    QLineEdit* After;
};

// Types the text into the edit a key at a time and confirms it with Enter.
void Type(QWidget* window, TPBNumEdit* edit, const QString& text)
{
    ASSERT_TRUE(edit->isEnabled()) << edit->objectName().toStdString() << " cannot be typed into";
    TypeNumber(window, edit, text);
}

// The six amounts of a line: base net, VAT, gross, then foreign net, VAT, gross.
std::vector<double> Amounts(TLiniaVATPelna* line)
{
    return {line->GetNettoWWalucieBazowej(), line->GetVATWWalucieBazowej(), line->GetBruttoWWalucieBazowej(),
            line->GetNettoWWalucieObcej(),   line->GetVATWWalucieObcej(),   line->GetBruttoWWalucieObcej()};
}

class LinieVATTest : public ::testing::Test
{
protected:
    ScriptedUi Ui;
};

struct TypedCase
{
    const char* what;
    QString currency;
    double rate;
    bool fromGross;
    // Edits typed into, in order ("NettoWWalucieBazowejEdit" ...), with the text typed.
    std::vector<std::pair<const char*, const char*>> typing;
    std::vector<double> amounts;
    bool ticked;
    double rzn;
    double rzb;
    QString roundingBox;
};

} // namespace

TEST_F(LinieVATTest, TypedAmountsFollowTheRateAndTheExchangeRate)
{
    const std::vector<TypedCase> cases = {
        {"base net", "PLN", 1, false, {{"NettoWWalucieBazowejEdit", "100"}}, {100, 23, 123, 100, 23, 123}, true, 0, 0, {}},
        {"VAT typed by hand",
         "PLN", 1, false,
         {{"NettoWWalucieBazowejEdit", "100"}, {"VATWWalucieBazowejEdit", "25"}},
         {100, 25, 125, 100, 25, 125}, false, 0, 0, {}},
        {"net typed after a VAT typed by hand",
         "PLN", 1, false,
         {{"NettoWWalucieBazowejEdit", "100"}, {"VATWWalucieBazowejEdit", "25"}, {"NettoWWalucieBazowejEdit", "200"}},
         {200, 25, 225, 200, 25, 225}, false, 0, 0, {}},
        {"foreign net", "EUR", 4.1, false, {{"NettoWWalucieObcejEdit", "10.01"}},
         {41.04, 9.44, 50.48, 10.01, 2.30, 12.31}, true, 0, -0.01, QStringLiteral(" RZB -0,01 ")},
        {"foreign gross, gross leads", "EUR", 4.1, true, {{"BruttoWWalucieObcejEdit", "12,31"}},
         {41.03, 9.44, 50.47, 10.01, 2.30, 12.31}, true, 0.01, 0, QStringLiteral(" RZN 0,01 ")},
        {"net of zero", "PLN", 1, false, {{"NettoWWalucieBazowejEdit", "0.00"}}, {0, 0, 0, 0, 0, 0}, true, 0, 0, {}},
        {"a correction", "PLN", 1, false, {{"NettoWWalucieBazowejEdit", "-100.00"}},
         {-100, -23, -123, -100, -23, -123}, true, 0, 0, {}},
        {"gross led in the base currency", "PLN", 1, true, {{"BruttoWWalucieBazowejEdit", "225"}},
         {182.93, 42.07, 225, 182.93, 42.07, 225}, true, 0, 0, {}},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.what);
        SingleLineHost host;
        TLiniaVATPelna* line = host.Line;
        line->SetCurrency(c.currency);
        line->SetExchangeRate(c.rate);
        line->SetFromGross(c.fromGross);
        int changes = 0;
        line->OnChange = [&changes](QObject*) { ++changes; };
        ActivateForKeys(&host);
        for (const auto& [edit, text] : c.typing)
            Type(&host, line->findChild<TPBNumEdit*>(QString::fromLatin1(edit)), QString::fromLatin1(text));
        EXPECT_EQ(Amounts(line), c.amounts);
        EXPECT_EQ(line->GetCalcVat(), c.ticked);
        EXPECT_EQ(line->RoznicaZZaokraglenNetto(), c.rzn);
        EXPECT_EQ(line->RoznicaZZaokraglenBrutto(), c.rzb);
        EXPECT_EQ(line->RoznicaZZaokraglenLabel->text(), c.roundingBox);
        EXPECT_EQ(!line->RoznicaZZaokraglenPanel->isHidden(), !c.roundingBox.isEmpty());
        EXPECT_EQ(line->RoznicaZZaokraglenLabel->toolTip(), c.roundingBox);
        EXPECT_EQ(line->RoznicaZZaokraglenPanel->toolTip().isEmpty(), c.roundingBox.isEmpty());
        // The owner hears each typed change once (a typed zero over a zero changes nothing).
        const int changed = c.amounts[0] == 0 ? 0 : int(c.typing.size());
        EXPECT_EQ(changes, changed);
        // A cleared line shows no difference and offers no tip on one.
        line->Clear();
        EXPECT_TRUE(line->RoznicaZZaokraglenLabel->text().isEmpty());
        EXPECT_TRUE(line->RoznicaZZaokraglenLabel->toolTip().isEmpty());
        EXPECT_TRUE(line->RoznicaZZaokraglenPanel->toolTip().isEmpty());
        EXPECT_TRUE(line->RoznicaZZaokraglenPanel->isHidden());
    }
    EXPECT_TRUE(Ui.Requests().isEmpty());
}

TEST_F(LinieVATTest, TickingCalcVatAgainAsksWhichAmountToCountFrom)
{
    struct Answer
    {
        int answer;
        std::vector<double> amounts;
    };
    const std::vector<Answer> answers = {
        {IDIGNORE, {200, 46, 246, 200, 46, 246}},
        {IDRETRY, {182.93, 42.07, 225, 182.93, 42.07, 225}},
        {IDABORT, {200, 25, 225, 200, 25, 225}},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.answer);
        ScriptedUi ui;
        SingleLineHost host;
        TLiniaVATPelna* line = host.Line;
        line->SetCurrency(QStringLiteral("PLN"));
        ActivateForKeys(&host);
        Type(&host, line->NettoWWalucieBazowejEdit, QStringLiteral("200"));
        Type(&host, line->VATWWalucieBazowejEdit, QStringLiteral("25"));
        ASSERT_FALSE(line->GetCalcVat());
        ui.QueueAnswer(QStringLiteral("Ustawiono automatyczne liczenie VAT"), a.answer);
        line->PrzeliczajCheckbox->setFocus();
        PressKey(&host, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        ASSERT_EQ(ui.Requests().size(), 1);
        const ScriptedUi::Shown& box = ui.Requests().first();
        EXPECT_EQ(box.caption, QStringLiteral("Decyzja [23 %]"));
        EXPECT_EQ(box.text, QStringLiteral("Ustawiono automatyczne liczenie VAT\nOblicz VAT na podstawie kwoty :"));
        ASSERT_EQ(box.buttons.size(), 3);
        EXPECT_EQ(box.buttons[0].caption, QStringLiteral("Nie &przeliczaj"));
        EXPECT_EQ(box.buttons[1].caption, QStringLiteral("&Brutto"));
        EXPECT_EQ(box.buttons[2].caption, QStringLiteral("&Netto"));
        EXPECT_EQ(BoxDefaultAnswer(box.flags), box.buttons[2].answer);
        // Closing the box keeps the amounts, as its first button does.
        EXPECT_EQ(BoxEscapeAnswer(box.flags), box.buttons[0].answer);
        EXPECT_EQ(Amounts(line), a.amounts);
        EXPECT_TRUE(line->GetCalcVat());
    }
}

TEST_F(LinieVATTest, CalcVatAsksNothingOnAnEmptyLineNorWhenCodeTicksIt)
{
    SingleLineHost host;
    TLiniaVATPelna* line = host.Line;
    ActivateForKeys(&host);
    line->PrzeliczajCheckbox->setFocus();
    PressKey(&host, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_FALSE(line->GetCalcVat());
    PressKey(&host, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_TRUE(line->GetCalcVat());
    Type(&host, line->NettoWWalucieBazowejEdit, QStringLiteral("200"));
    Type(&host, line->VATWWalucieBazowejEdit, QStringLiteral("25"));
    ASSERT_FALSE(line->GetCalcVat());
    line->SetCalcVat(true, true);
    EXPECT_TRUE(line->GetCalcVat());
    EXPECT_EQ(Amounts(line), (std::vector<double>{200, 25, 225, 200, 25, 225}));
    // A flag held for a load comes back, also after the question of a later click.
    EXPECT_TRUE(line->RecalcOnTyping);
    EXPECT_FALSE(line->RecalcOnAnyChange);
    EXPECT_TRUE(Ui.Requests().isEmpty());
}

TEST_F(LinieVATTest, FlagsHeldForALoadComeBackWhenItFails)
{
    VatLinesHost host;
    TLiniaVATPelna* line = host.F("23");
    line->OnChange = [](QObject*) { throw Exception(QStringLiteral("owner refused")); };
    EXPECT_THROW(line->SetAmounts(100, 23, 100, 23), Exception);
    EXPECT_TRUE(line->RecalcOnTyping);
    EXPECT_FALSE(line->RecalcOnAnyChange);
    EXPECT_THROW(line->AssignFromLine(host.F("22")), Exception);
    EXPECT_TRUE(line->RecalcOnTyping);
    EXPECT_FALSE(line->RecalcOnAnyChange);
    // The sum's hold on its totals comes back too.
    EXPECT_THROW(host.Suma->ClearLines(), Exception);
    EXPECT_TRUE(host.Suma->RecalcEnabled());
    line->OnChange = nullptr;
    line->SetVatRate(StawkiVATPL.ZnajdzPoIndeksie(2));
    line->Clear();
    // Typing works as before afterwards.
    ActivateForKeys(&host);
    Type(&host, line->NettoWWalucieBazowejEdit, QStringLiteral("10"));
    EXPECT_EQ(Amounts(line), (std::vector<double>{10, 2.3, 12.3, 10, 2.3, 12.3}));
}

TEST_F(LinieVATTest, CurrencyAndExchangeRateMoveTheTypedAmounts)
{
    SingleLineHost host;
    TLiniaVATPelna* line = host.Line;
    line->SetCurrency(QStringLiteral("PLN"));
    ActivateForKeys(&host);
    Type(&host, line->NettoWWalucieBazowejEdit, QStringLiteral("100"));
    line->SetCurrency(QStringLiteral("EUR"));
    EXPECT_TRUE(line->Foreign());
    // The typed numbers stay in the row that can now be typed into.
    EXPECT_EQ(Amounts(line), (std::vector<double>{100, 23, 123, 100, 23, 123}));
    EXPECT_TRUE(line->NettoWWalucieObcejEdit->isEnabled());
    EXPECT_FALSE(line->NettoWWalucieBazowejEdit->isEnabled());
    line->SetExchangeRate(4.1);
    EXPECT_EQ(Amounts(line), (std::vector<double>{410, 94.3, 504.3, 100, 23, 123}));

    // A VAT typed by hand is carried at the new rate.
    Type(&host, line->VATWWalucieObcejEdit, QStringLiteral("25"));
    ASSERT_FALSE(line->GetCalcVat());
    EXPECT_EQ(Amounts(line), (std::vector<double>{410, 102.5, 512.5, 100, 25, 125}));
    line->SetExchangeRate(4.2);
    EXPECT_EQ(Amounts(line), (std::vector<double>{420, 105, 525, 100, 25, 125}));
    EXPECT_FALSE(line->GetCalcVat());

    // The same symbol or rate again changes nothing.
    int changes = 0;
    line->OnChange = [&changes](QObject*) { ++changes; };
    line->SetCurrency(QStringLiteral("EUR"));
    line->SetExchangeRate(4.2);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Amounts(line), (std::vector<double>{420, 105, 525, 100, 25, 125}));

    line->SetCurrency(QStringLiteral("PLN"));
    EXPECT_FALSE(line->Foreign());
    EXPECT_EQ(line->GetNettoWWalucieBazowej(), 100);
    EXPECT_EQ(line->GetVATWWalucieBazowej(), 25);
    EXPECT_EQ(line->GetBruttoWWalucieBazowej(), 125);
    EXPECT_TRUE(line->NettoWWalucieBazowejEdit->isEnabled());
    EXPECT_TRUE(line->NettoWWalucieObcejEdit->isHidden());

    // An entry stored without a currency is a base-currency entry: no foreign row.
    line->SetCurrency(QString());
    EXPECT_FALSE(line->Foreign());
    EXPECT_TRUE(line->NettoWWalucieObcejEdit->isHidden());
    // A lower-case symbol is not the base currency's.
    line->SetCurrency(QStringLiteral("pln"));
    EXPECT_TRUE(line->Foreign());
    EXPECT_TRUE(Ui.Requests().isEmpty());
}

namespace {

class TestRateFrame : public dormo::vat::ExchangeRateSource
{
public:
    void DetachFollower(dormo::vat::ExchangeRateFollower& follower) override { Followers.Detach(follower); }
    dormo::vat::ExchangeRateFollowers Followers{*this};
};

class TestAmount : public dormo::vat::CurrencyAmountSource
{
public:
    bool InForeignCurrency() const override { return true; }
    double UnitRate() const override { return 4.1; }
    double BaseAmount() const override { return 41.04; }
    double ForeignAmount() const override { return 10.01; }
};

} // namespace

TEST_F(LinieVATTest, ExchangeRateFrameDrivesItsLinesAndSum)
{
    TestRateFrame frame;
    VatLinesHost host;
    TLiniaVATPelna* line23 = host.F("23");
    frame.Followers.Attach(*host.Suma, QStringLiteral("PLN"), 1);
    ActivateForKeys(&host);
    Type(&host, line23->NettoWWalucieBazowejEdit, QStringLiteral("100"));
    frame.Followers.Broadcast(QStringLiteral("EUR"), 4.3);
    EXPECT_TRUE(line23->Foreign());
    EXPECT_EQ(Amounts(line23), (std::vector<double>{430, 98.9, 528.9, 100, 23, 123}));
    EXPECT_EQ(host.Suma->GetBruttoWWalucieBazowej(), 528.9);

    // A line has one frame; a second attach is refused.
    SingleLineHost single;
    frame.Followers.Attach(*single.Line, QStringLiteral("EUR"), 4.1);
    TestRateFrame other;
    try {
        other.Followers.Attach(*single.Line, QStringLiteral("USD"), 4);
        ADD_FAILURE() << "the line was attached twice";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Kontrolka jest już dołączona do kursu waluty!"));
    }

    // A currency amount taken as net amounts (VAT and gross 0), then counted at the rate.
    *single.Line = TestAmount();
    EXPECT_EQ(Amounts(single.Line), (std::vector<double>{41.04, 0, 0, 10.01, 0, 0}));
    EXPECT_FALSE(single.Line->GetCalcVat());
    single.Line->Recalculate(true);
    EXPECT_EQ(Amounts(single.Line), (std::vector<double>{41.04, 9.44, 50.48, 10.01, 2.30, 12.31}));
    EXPECT_EQ(frame.Followers.Followers().size(), 2u);
    {
        TLiniaVATPelna shortLived;
        frame.Followers.Attach(shortLived, QStringLiteral("EUR"), 4.1);
    }
    EXPECT_EQ(frame.Followers.Followers().size(), 2u);
}

TEST_F(LinieVATTest, NetOnlyLineCarriesItsNet)
{
    VatLinesHost host;
    TLiniaVATNetto* zero = host.N("0");
    ActivateForKeys(&host);
    Type(&host, zero->NettoWWalucieBazowejEdit, QStringLiteral("100"));
    EXPECT_EQ(zero->GetNettoWWalucieObcej(), 100);
    EXPECT_EQ(zero->GetVATWWalucieBazowej(), 0);
    EXPECT_EQ(zero->GetVATWWalucieObcej(), 0);
    EXPECT_EQ(zero->GetBruttoWWalucieBazowej(), 100);
    EXPECT_EQ(zero->GetBruttoWWalucieObcej(), 100);
    zero->SetVATWWalucieBazowej(5);
    EXPECT_EQ(zero->GetBruttoWWalucieBazowej(), 100);

    host.Suma->SetCurrency(QStringLiteral("EUR"));
    EXPECT_EQ(zero->GetNettoWWalucieObcej(), 100);
    host.Suma->SetRate(4.1);
    Type(&host, zero->NettoWWalucieObcejEdit, QStringLiteral("10.01"));
    EXPECT_EQ(zero->GetNettoWWalucieBazowej(), 41.04);
    host.Suma->SetCurrency(QStringLiteral("PLN"));
    EXPECT_EQ(zero->GetNettoWWalucieBazowej(), 10.01);

    // From a full line only the net is taken.
    SingleLineHost single;
    ActivateForKeys(&single);
    Type(&single, single.Line->NettoWWalucieBazowejEdit, QStringLiteral("100"));
    TLiniaVATNetto taker;
    taker.AssignFromLine(single.Line);
    EXPECT_EQ(taker.GetNettoWWalucieBazowej(), 100);
    EXPECT_EQ(taker.GetBruttoWWalucieBazowej(), 100);

    // Exchange rates equal to 0.0001 copy both nets as they are.
    TLiniaVATNetto source;
    source.SetCurrency(QStringLiteral("EUR"));
    source.SetExchangeRate(4.12341);
    source.SetAmounts(41.25, 10);
    TLiniaVATNetto target;
    target.SetCurrency(QStringLiteral("EUR"));
    target.SetExchangeRate(4.12344);
    target.AssignFromNetLine(&source);
    EXPECT_EQ(target.GetNettoWWalucieBazowej(), 41.25);
    EXPECT_EQ(target.GetNettoWWalucieObcej(), 10);
    // At a rate that differs the base net is valued again.
    TLiniaVATNetto elsewhere;
    elsewhere.SetCurrency(QStringLiteral("EUR"));
    elsewhere.SetExchangeRate(4.2);
    elsewhere.AssignFromNetLine(&source);
    EXPECT_EQ(elsewhere.GetNettoWWalucieBazowej(), 42);
    EXPECT_EQ(elsewhere.GetNettoWWalucieObcej(), 10);
}

TEST_F(LinieVATTest, SumTotalsItsLinesOncePerChange)
{
    VatLinesHost host;
    TLiniaVATSuma* suma = host.Suma;
    ActivateForKeys(&host);

    host.SumChanges = 0;
    suma->RecalculateTotals();
    EXPECT_EQ(host.SumChanges, 1);
    EXPECT_EQ(suma->GetBruttoWWalucieBazowej(), 0);
    EXPECT_EQ(suma->sumRate, nullptr);

    suma->SetCurrency(QStringLiteral("EUR"));
    suma->SetRate(4.3);
    host.SumChanges = 0;
    Type(&host, host.F("23")->NettoWWalucieObcejEdit, QStringLiteral("100"));
    EXPECT_EQ(host.SumChanges, 1);
    EXPECT_EQ(suma->GetVATWWalucieObcej(), 23);
    EXPECT_EQ(suma->GetNettoWWalucieBazowej(), 430);
    EXPECT_EQ(suma->GetVATWWalucieBazowej(), 98.9);
    EXPECT_EQ(suma->GetBruttoWWalucieBazowej(), 528.9);
    EXPECT_EQ(suma->sumRate, host.F("23")->GetVatRate());
    suma->SetFromGross(true);
    EXPECT_EQ(suma->GetBruttoWWalucieBazowej(), 528.9);
    EXPECT_EQ(suma->GetNettoWWalucieBazowej(), 430);
    EXPECT_EQ(suma->GetVATWWalucieBazowej(), 98.9);
    suma->SetFromGross(false);

    // Enter in a net edit goes on to the next shown line.
    host.F("23")->NettoWWalucieObcejEdit->setFocus();
    PressKey(&host, Qt::Key_Return);
    EXPECT_TRUE(host.F("22")->NettoWWalucieObcejEdit->hasFocus());
    Type(&host, host.F("8")->NettoWWalucieObcejEdit, QStringLiteral("10"));
    EXPECT_EQ(suma->sumRate, StawkiVATPL.ZnajdzPoIndeksie(1));
    EXPECT_EQ(suma->sumRate->Nazwa, QStringLiteral("*"));

    // Setting the same currency or rate again recalculates nothing.
    host.SumChanges = 0;
    suma->SetCurrency(QStringLiteral("EUR"));
    suma->SetRate(4.3);
    EXPECT_EQ(host.SumChanges, 0);

    // A line changed while totals are held back is counted once when they are let go.
    suma->SetRecalcEnabled(false);
    host.F("8")->SetAmounts(0, 0, 0, 0);
    EXPECT_EQ(host.SumChanges, 0);
    suma->SetRecalcEnabled(true);
    EXPECT_EQ(host.SumChanges, 0);
    suma->RecalculateTotals();
    EXPECT_EQ(host.SumChanges, 1);
    EXPECT_EQ(suma->sumRate, host.F("23")->GetVatRate());
}

TEST_F(LinieVATTest, SumCopiesShowsAndEnablesLinesByTheirRate)
{
    VatLinesHost host;
    auto* second23 = new TLiniaVATPelna(host.Panel);
    second23->StawkaLabel->setText(QStringLiteral("23 %"));
    host.Suma->AttachFullLine(second23);
    SingleLineHost main;
    ActivateForKeys(&main);
    Type(&main, main.Line->NettoWWalucieBazowejEdit, QStringLiteral("100"));

    // Every line of the main line's rate takes its amounts, and the sum totals once.
    host.SumChanges = 0;
    host.Suma->CopyToRateLine(main.Line);
    const std::vector<double> copied{100, 23, 123, 100, 23, 123};
    EXPECT_EQ(Amounts(host.F("23")), copied);
    EXPECT_EQ(Amounts(second23), copied);
    EXPECT_TRUE(second23->GetCalcVat());
    EXPECT_FALSE(host.F("22")->HasAnyAmount());
    EXPECT_EQ(host.SumChanges, 1);
    EXPECT_EQ(host.Suma->GetBruttoWWalucieBazowej(), 246);

    host.Suma->ShowOnlyFilledLines();
    for (const auto& [name, line] : host.Full)
        EXPECT_EQ(line->isHidden(), name != QStringLiteral("23")) << name.toStdString();
    for (const auto& [name, line] : host.Net)
        EXPECT_TRUE(line->isHidden()) << name.toStdString();
    EXPECT_EQ(host.F("23")->y(), 0);
    EXPECT_EQ(second23->y(), host.F("23")->height());

    // A hidden line whose amount is set by code is shown.
    host.F("8")->SetAmounts(10, 0.8, 10, 0.8);
    EXPECT_FALSE(host.F("8")->isHidden());

    // Only the standard rates are enabled again after a change of the VAT type.
    host.Suma->FilterLines(1, false, true);
    for (const auto& [name, line] : host.Full)
        line->setEnabled(false);
    host.Suma->EnableStandardRateLines();
    for (const auto& [name, line] : host.Full)
        EXPECT_EQ(line->isEnabled(), name == QStringLiteral("23") || name == QStringLiteral("22")) << name.toStdString();

    // A rate of 0 percent fixes the VAT at zero.
    TLiniaVATPelna* line = host.F("23");
    line->SetNoVat(true);
    EXPECT_EQ(line->GetVATWWalucieBazowej(), 0);
    EXPECT_EQ(line->GetVATWWalucieObcej(), 0);
    EXPECT_TRUE(line->NettoWWalucieBazowejEdit->isEnabled());
    EXPECT_FALSE(line->VATWWalucieBazowejEdit->isEnabled());
    EXPECT_FALSE(line->BruttoWWalucieBazowejEdit->isEnabled());
    EXPECT_TRUE(line->PrzeliczajCheckbox->isHidden());
}

TEST_F(LinieVATTest, LineTakingOverASumTakesTheLinesOwnBaseVat)
{
    VatLinesHost host;
    host.Suma->SetCurrency(QStringLiteral("EUR"));
    host.Suma->SetRate(4.1);
    ActivateForKeys(&host);
    Type(&host, host.F("23")->NettoWWalucieObcejEdit, QStringLiteral("10.01"));
    // The line's base VAT comes from its base net (9.44); the foreign VAT valued at the rate is 9.43.
    EXPECT_EQ(host.F("23")->GetVATWWalucieBazowej(), 9.44);
    EXPECT_EQ(host.Suma->GetVATWWalucieBazowej(), 9.43);

    SingleLineHost main;
    main.Line->SetCurrency(QStringLiteral("EUR"));
    main.Line->SetExchangeRate(4.1);
    *main.Line = *host.Suma;
    EXPECT_EQ(Amounts(main.Line), Amounts(host.F("23")));
    EXPECT_EQ(main.Line->GetVatRate(), host.F("23")->GetVatRate());
    EXPECT_EQ(main.Line->RoznicaZZaokraglenBrutto(), -0.01);
    EXPECT_TRUE(main.Line->GetCalcVat());
}

TEST_F(LinieVATTest, LinesShownByTheSideAndKindOfDocument)
{
    VatLinesHost host;
    TLiniaVATSuma* suma = host.Suma;
    ActivateForKeys(&host);
    struct FilterCase
    {
        int side;
        bool corrective;
        std::vector<const char*> hidden;
    };
    const std::vector<FilterCase> cases = {
        {1, false, {"6", "12"}},
        {2, false, {"OO", "12"}},
        {1, true, {"6", "12"}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.side);
        suma->FilterLines(c.side, c.corrective, true);
        for (const auto& [rateName, line] : host.Full) {
            const QString name = rateName;
            const bool hidden = std::find_if(c.hidden.begin(), c.hidden.end(), [&name](const char* h) {
                                    return name == QString::fromLatin1(h);
                                }) != c.hidden.end();
            EXPECT_EQ(line->isHidden(), hidden) << name.toStdString();
        }
        for (const auto& [name, line] : host.Net) {
            const bool hidden = name == QStringLiteral("OO") && c.side == 2;
            EXPECT_EQ(line->isHidden(), hidden) << name.toStdString();
        }
    }
    // The shown lines are stacked top-down in their order.
    suma->FilterLines(1, false, true);
    EXPECT_EQ(host.F("23")->y(), 0);
    EXPECT_EQ(host.F("22")->y(), host.F("23")->height());

    QComboBox combo;
    combo.addItem(QStringLiteral("8 %"));
    combo.setCurrentIndex(0);
    suma->FillRateCombo(&combo, true);
    EXPECT_EQ(combo.currentText(), QStringLiteral("8 %"));
    EXPECT_EQ(combo.findText(QStringLiteral("6 %")), -1);
    suma->FilterLines(2, false, true);
    combo.setCurrentIndex(combo.findText(QStringLiteral("OO")));
    suma->FillRateCombo(&combo, true);
    EXPECT_EQ(combo.currentIndex(), -1);

    Type(&host, host.F("23")->NettoWWalucieBazowejEdit, QStringLiteral("100"));
    suma->FilterLines(3, false, true);
    for (const auto& [name, line] : host.Full) {
        EXPECT_TRUE(line->isHidden()) << name.toStdString();
        EXPECT_FALSE(line->HasAnyAmount()) << name.toStdString();
    }
    EXPECT_EQ(suma->GetBruttoWWalucieBazowej(), 0);

    try {
        suma->AttachFullLine(host.F("23"));
        ADD_FAILURE() << "a line was attached twice";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Linia VAT jest już dołączona do lini sumy!"));
    }
    EXPECT_EQ(suma->Lines().size(), 14u);
    TLiniaVATSuma otherSum;
    EXPECT_THROW(otherSum.AttachNetLine(host.N("OO")), Exception);
    EXPECT_TRUE(otherSum.Lines().empty());
}

namespace {

const char* const kColumnCodes[] = {"23", "22", "12", "8", "7", "65", "5", "5n", "4", "3", "0", "0E", "ZW", "NP", "DK"};
bool hasVatColumn(const QString& code)
{
    return !QStringList{"0", "0E", "ZW", "NP", "DK"}.contains(code);
}

QStringList columnNames()
{
    QStringList names;
    for (const char* code : kColumnCodes) {
        const QString c = QString::fromLatin1(code).toLower();
        names << QStringLiteral("n") + c << QStringLiteral("n") + c + QStringLiteral("_wal");
        if (hasVatColumn(QString::fromLatin1(code))) names << QStringLiteral("v") + c << QStringLiteral("v") + c + QStringLiteral("_wal");
    }
    return names;
}

class LinieVATColumnsTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        QStringList columns;
        for (const QString& name : columnNames())
            columns << name + QStringLiteral(" numeric(15,2)");
        Db().Execute(QStringLiteral("create table vat_line_columns (id integer primary key, ") +
                     columns.join(QStringLiteral(", ")) + u')');
    }

    // The insert as an entry form prepares it: every per-rate column a parameter.
    QString InsertText() const
    {
        const QStringList names = columnNames();
        return QStringLiteral("insert into vat_line_columns (id, ") + names.join(QStringLiteral(", ")) +
               QStringLiteral(") values (:id, :") + names.join(QStringLiteral(", :")) + u')';
    }
};

} // namespace

TEST_F(LinieVATColumnsTest, EachRateWritesItsOwnColumns)
{
    struct ColumnCase
    {
        const char* rate;
        const char* net;
        const char* vat; // nullptr: a net-only line
        QStringList written;
    };
    const std::vector<ColumnCase> cases = {
        {"23", "100", "23", {"n23", "v23", "n23_wal", "v23_wal"}},
        {"6", "100", "6", {"n5", "v5", "n5_wal", "v5_wal"}},
        {"5", "100", "5", {"n5n", "v5n", "n5n_wal", "v5n_wal"}},
        {"6.5", "100", "6.5", {"n65", "v65", "n65_wal", "v65_wal"}},
        {"0", "50", nullptr, {"n0", "n0_wal"}},
        {"OO", "70", nullptr, {"ndk", "ndk_wal"}},
        {"23", "0", nullptr, {}},
    };
    int id = 0;
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.rate);
        VatLinesHost host;
        ActivateForKeys(&host);
        const QString rate = QString::fromLatin1(c.rate);
        TPBNumEdit* netEdit = host.Full.count(rate) ? host.Full.at(rate)->NettoWWalucieBazowejEdit
                                                    : host.Net.at(rate)->NettoWWalucieBazowejEdit;
        Type(&host, netEdit, QString::fromLatin1(c.net));
        if (c.vat) Type(&host, host.Full.at(rate)->VATWWalucieBazowejEdit, QString::fromLatin1(c.vat));

        TADOCommand insert;
        insert.SetConnection(&Db());
        insert.SetCommandText(InsertText());
        insert.Parameters()->ParamByName(QStringLiteral("id"))->Value = ++id;
        host.Suma->WriteToParameters(*insert.Parameters());
        QStringList written;
        for (const QString& name : columnNames())
            if (!insert.Parameters()->ParamByName(name)->Value.isNull()) written << name;
        QStringList expected = c.written;
        expected.sort();
        written.sort();
        EXPECT_EQ(written, expected);
        insert.Execute();

        TADODataSet row;
        row.SetConnection(&Db());
        row.SetCommandText(QStringLiteral("select * from vat_line_columns where id = :id"));
        row.Parameters()->ParamByName(QStringLiteral("id"))->Value = id;
        row.Open();
        VatLinesHost loaded;
        loaded.SumChanges = 0;
        loaded.Suma->ReadFromFields(row);
        EXPECT_EQ(loaded.SumChanges, 1);
        for (const auto& [name, line] : loaded.Full) {
            EXPECT_EQ(Amounts(line), Amounts(host.Full.at(name))) << name.toStdString();
            EXPECT_EQ(line->isHidden(), !line->HasAnyAmount()) << name.toStdString();
        }
        for (const auto& [name, line] : loaded.Net)
            EXPECT_EQ(line->GetNettoWWalucieBazowej(), host.Net.at(name)->GetNettoWWalucieBazowej()) << name.toStdString();
        EXPECT_EQ(loaded.Suma->GetBruttoWWalucieBazowej(), host.Suma->GetBruttoWWalucieBazowej());
        // Amounts loaded as stored keep "Licz VAT" as their agreement with the rate says.
        if (c.vat) {
            EXPECT_TRUE(loaded.Full.at(rate)->GetCalcVat());
        }
    }
}

TEST_F(LinieVATColumnsTest, RateWithoutColumnsIsRefused)
{
    VatLinesHost host;
    TStawkaVATBazowa noColumn(QStringLiteral("9 %"), 9, true, false, false, true, true, true, true, QString());
    host.F("23")->SetVatRate(&noColumn);
    host.F("23")->SetAmounts(100, 9, 100, 9);
    TADOCommand insert;
    insert.SetConnection(&Db());
    insert.SetCommandText(InsertText());
    try {
        host.Suma->WriteToParameters(*insert.Parameters());
        ADD_FAILURE() << "a rate without columns was written";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Stawka VAT '9 %' nie posiada kolumny w tabeli"));
    }
    // The totals come back after the failure.
    EXPECT_TRUE(host.Suma->RecalcEnabled());

    TADODataSet row;
    row.SetConnection(&Db());
    row.SetCommandText(QStringLiteral("select * from vat_line_columns"));
    row.Open();
    try {
        host.Suma->ReadFromFields(row);
        ADD_FAILURE() << "a rate without columns was read";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Stawka VAT '9 %' nie posiada ustalonej kolumny w tabeli"));
    }
    EXPECT_TRUE(host.Suma->RecalcEnabled());
    host.F("23")->SetVatRate(StawkiVATPL.ZnajdzPoIndeksie(2));
}

} // namespace vat_lines_test
