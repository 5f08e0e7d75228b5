// The amount frames of a VAT entry in an entry form as the ledger and VAT-register entry forms
// hold them: the main amount moving between its four shapes, the margin scheme, the split
// payment and the VAT lines tab, typed into as the user types.

#include <memory>
#include <vector>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "EntryFramesHost.h"
#include "dormo/addresses/Kraje.h"
#include "dormo/currencies/KursWalutyEdycja.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/vatentry/LinieVAT.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborMPP.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatentry/WyborVATMarza.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "dormo/vatrates/StawkiVATUE.h"
#include "dormo/vatrates/WyborStawkiVATUE.h"
#include "dormo/vatregisters/LiniaVATNetto.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatregisters/LiniaVATSuma.h"
#include "platform/editpack/PBNumEdit.h"
#include "support/Keyboard.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace entry_amount_frames_test {

namespace {

constexpr int Rate23 = 2; // the number of the 23 % rate
constexpr int AllRates = 1;

// Net, VAT and gross of a line in złoty.
std::vector<double> Base(TLiniaVATPelna* line)
{
    return {line->GetNettoWWalucieBazowej(), line->GetVATWWalucieBazowej(), line->GetBruttoWWalucieBazowej()};
}

} // namespace

class EntryAmountFramesTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        OpenForm();
    }
    void TearDown() override
    {
        Form.reset();
        SignedInCompany::TearDown();
    }
    void OpenForm()
    {
        Form = std::make_unique<TFTestZapisVAT>();
        ActivateForKeys(Form.get());
        Form->NowyZapis(TWyborTypuVATIOpcji::FormLedger);
    }
    // The user picks the rate in the main amount's list.
    void ChooseRate(int number)
    {
        QComboBox* list = Form->KwotyGlowne->StawkaVATComboBox;
        const int index = list->findData(number);
        ASSERT_GE(index, 0) << "rate " << number << " is not offered";
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }

    std::unique_ptr<TFTestZapisVAT> Form;
};

TEST_F(EntryAmountFramesTest, TheMainAmountMovesIntoTheShapeShownNext)
{
    TWyborKwotGlownych* k = Form->KwotyGlowne;
    EXPECT_FALSE(k->IsAnyGroup());
    k->ShowVatGroup(true);
    ChooseRate(Rate23);
    TypeNumber(Form.get(), k->VAT->NettoWWalucieBazowejEdit, QStringLiteral("100"));
    ASSERT_EQ(Base(k->VAT), (std::vector<double>{100.00, 23.00, 123.00}));

    // A VAT type without VAT: the net amount moves, the line is cleared.
    k->ShowWithoutVatGroup(true);
    EXPECT_TRUE(k->IsWithoutVatGroup());
    EXPECT_FALSE(k->IsVatGroup());
    EXPECT_EQ(k->BezVAT->GetKwotaWWalucieBazowej(), 100.00);
    EXPECT_EQ(Base(k->VAT), (std::vector<double>{0, 0, 0}));
    // Back to VAT: the line takes the amount and computes the VAT at its rate again.
    k->ShowVatGroup(true);
    EXPECT_EQ(Base(k->VAT), (std::vector<double>{100.00, 23.00, 123.00}));
    EXPECT_TRUE(k->VAT->GetCalcVat());
    EXPECT_EQ(k->BezVAT->GetKwotaWWalucieBazowej(), 0);
    // Showing the shown group moves nothing.
    k->ShowVatGroup(true);
    EXPECT_EQ(Base(k->VAT), (std::vector<double>{100.00, 23.00, 123.00}));
    // Hidden first, then another shape shown: the amount still moves there.
    k->ShowVatGroup(false);
    EXPECT_FALSE(k->IsAnyGroup());
    EXPECT_EQ(k->VAT->GetNettoWWalucieBazowej(), 100.00) << "a hidden group keeps its amount";
    k->ShowOtherGroup(true);
    EXPECT_EQ(k->Inna->GetKwotaWWalucieBazowej(), 100.00);
    EXPECT_EQ(Base(k->VAT), (std::vector<double>{0, 0, 0}));
    // Descriptions belong to the two amounts without a rate.
    k->SetGroupDescription(QStringLiteral("Eksport towarów"));
    EXPECT_EQ(k->InnaOpisLabel->text(), QStringLiteral("Eksport towarów"));
    k->ShowVatGroup(true);
    k->SetGroupDescription(QStringLiteral("inny opis"));
    EXPECT_EQ(k->InnaOpisLabel->text(), QStringLiteral("Eksport towarów"));
    EXPECT_EQ(k->BezVATOpisLabel->text(), QString());

    // The register form collects what hidden holders keep: the last of them wins.
    k->Init();
    k->Inna->SetKwotaWWalucieBazowej(40.00);
    k->BezVAT->SetKwotaWWalucieBazowej(60.00);
    k->ShowVatGroup(true);
    k->MoveAmountsToShownGroup();
    EXPECT_EQ(k->VAT->GetNettoWWalucieBazowej(), 60.00);
    EXPECT_FALSE(k->Inna->IsNonZero());
    EXPECT_FALSE(k->BezVAT->IsNonZero());
    EXPECT_EQ(k->GetVatRate(), nullptr);
}

TEST_F(EntryAmountFramesTest, TheRateListTheAsteriskRateAndTheOptionsAroundTheAmount)
{
    TWyborKwotGlownych* k = Form->KwotyGlowne;
    k->ShowVatGroup(true);
    std::vector<QObject*> rateChanges;
    k->OnRateChange = [&](QObject* sender) { rateChanges.push_back(sender); };
    ChooseRate(Rate23);
    EXPECT_EQ(k->GetVatRate(), StawkiVATPL.ZnajdzPoIndeksie(Rate23));
    EXPECT_EQ(k->VAT->GetVatRate(), StawkiVATPL.ZnajdzPoIndeksie(Rate23));
    EXPECT_FALSE(rateChanges.empty());
    EXPECT_EQ(k->FocusableControl(), k->StawkaVATComboBox);
    // The caption of the column being typed in stands out.
    k->VAT->VATWWalucieBazowejEdit->setFocus();
    EXPECT_TRUE(k->VATVATStaticText->font().bold());
    EXPECT_FALSE(k->VATNettoStaticText->font().bold());
    k->StawkaVATComboBox->setFocus();
    EXPECT_FALSE(k->VATVATStaticText->font().bold());

    // The asterisk rate stands for all rates: "Wszystkie" in place of the list.
    k->SetVatRate(StawkiVATPL.ZnajdzPoIndeksie(AllRates));
    EXPECT_TRUE(k->StawkaVATComboBox->isHidden());
    EXPECT_FALSE(k->StawkaVATPanel->isHidden());
    EXPECT_EQ(k->StawkaVATPanel->text(), QStringLiteral("Wszystkie"));
    EXPECT_EQ(k->GetVatRate(), StawkiVATPL.ZnajdzPoIndeksie(AllRates));
    EXPECT_EQ(k->FocusableControl(), k->VAT->GetFocusControl());
    k->SetVatRate(StawkiVATPL.ZnajdzPoIndeksie(Rate23));
    EXPECT_FALSE(k->StawkaVATComboBox->isHidden());
    EXPECT_TRUE(k->StawkaVATPanel->isHidden());

    // A rate the list does not offer leaves the line without a rate.
    Form->NowyZapis(TWyborTypuVATIOpcji::FormLedger, -1, TStawkiVATPL::Sprzedaz);
    TStawkaVATPL* notOffered = nullptr;
    for (int i = 0; i < StawkiVATPL.Count() && !notOffered; ++i)
        if (TStawkaVATPL* rate = StawkiVATPL.Stawka(i);
            rate && rate->Indeks != AllRates && k->StawkaVATComboBox->findData(int(rate->Indeks)) < 0)
            notOffered = rate;
    ASSERT_NE(notOffered, nullptr);
    k->ShowVatGroup(true);
    k->SetVatRate(notOffered);
    EXPECT_EQ(k->VAT->GetVatRate(), nullptr);
    EXPECT_EQ(k->GetVatRate(), nullptr);

    // Art. 17: hiding the group unticks both kinds.
    std::vector<QObject*> art17;
    k->OnArt17Change = [&](QObject* sender) { art17.push_back(sender); };
    k->ShowArt17Group(true);
    k->UslugaRadioButton->click();
    EXPECT_TRUE(k->IsArt17Services());
    EXPECT_EQ(art17, std::vector<QObject*>{k->UslugaRadioButton});
    k->ShowArt17Group(false);
    EXPECT_FALSE(k->IsArt17Services());
    EXPECT_FALSE(k->TowarRadioButton->isChecked());

    // "Zaawansowane" asks the form for the advanced split.
    int advanced = 0;
    k->OnAdvanced = [&](QObject*) { ++advanced; };
    k->ShowAdvancedButton(true);
    k->ZaawansowaneButton->click();
    EXPECT_EQ(advanced, 1);

    // The country of dispatch: a known symbol is selected, an unknown one keeps the selection.
    ASSERT_GT(k->KrajRozpWysComboBox->count(), 0);
    const TKraj* germany = Kraje.ZnajdzKraj(QStringLiteral("DE"));
    ASSERT_NE(germany, nullptr);
    EXPECT_TRUE(k->SetDispatchCountry(germany));
    EXPECT_EQ(k->GetDispatchCountry()->SymKraju, QStringLiteral("DE"));
    const TKraj nowhere(QStringLiteral("QQ"), QStringLiteral("Nigdzie"), false);
    EXPECT_FALSE(k->SetDispatchCountry(&nowhere));
    EXPECT_FALSE(k->SetDispatchCountry(nullptr));
    EXPECT_EQ(k->GetDispatchCountry()->SymKraju, QStringLiteral("DE"));

    // A new record starts with nothing shown.
    Form->NowyZapis(TWyborTypuVATIOpcji::FormLedger);
    EXPECT_FALSE(k->IsAnyGroup());
    EXPECT_TRUE(k->ZaawansowaneButton->isHidden());
    EXPECT_EQ(k->FocusableControl(), nullptr);
}

TEST_F(EntryAmountFramesTest, AnOssSaleTakesAMemberStatesRateAndGivesItsAmountBack)
{
    TWyborKwotGlownych* k = Form->KwotyGlowne;
    TStawkaVATUE* germany19 = nullptr;
    for (int i = 0; i < StawkiVATUE.Count() && !germany19; ++i)
        if (TStawkaVATUE* rate = StawkiVATUE.Stawka(i); rate && rate->Aktywna && rate->Opis == QStringLiteral("DE 19%"))
            germany19 = rate;
    ASSERT_NE(germany19, nullptr);
    std::vector<QObject*> rateChanges;
    k->OnRateChange = [&](QObject* sender) { rateChanges.push_back(sender); };
    k->ShowWstoGroup(true);
    k->SetWstoRate(germany19);
    EXPECT_EQ(k->GetWstoRate(), germany19);
    EXPECT_EQ(k->WSTO->GetVatRate(), germany19);
    EXPECT_EQ(k->WyborStawkiVATUE->WybranyKraj()->SymKraju, QStringLiteral("DE"));
    EXPECT_FALSE(rateChanges.empty());
    TypeNumber(Form.get(), k->WSTO->NettoWWalucieBazowejEdit, QStringLiteral("100"));
    EXPECT_EQ(Base(k->WSTO), (std::vector<double>{100.00, 19.00, 119.00}));

    // Not an OSS sale after all: the net amount goes to the amount without VAT.
    k->ShowWithoutVatGroup(true);
    EXPECT_EQ(k->BezVAT->GetKwotaWWalucieBazowej(), 100.00);
    EXPECT_FALSE(k->WSTO->HasAnyAmount());
    // And back: the line takes it at the member state's rate it kept.
    k->ShowWstoGroup(true);
    EXPECT_EQ(Base(k->WSTO), (std::vector<double>{100.00, 19.00, 119.00}));
    EXPECT_FALSE(k->BezVAT->IsNonZero());
    k->SetWstoRate(nullptr);
    EXPECT_EQ(k->GetWstoRate(), nullptr);
    EXPECT_EQ(k->WSTO->GetVatRate(), nullptr);
}

TEST_F(EntryAmountFramesTest, TheMarginIsTheSaleLessThePurchaseUnlessThePurchaseIsDearer)
{
    TWyborVATMarza* m = Form->Marza;
    Form->PageControl->setCurrentIndex(1);
    m->SetDirection(1);
    m->SetActive(true);
    ASSERT_TRUE(m->IsMarginSale());
    struct Case
    {
        const char* sale;
        const char* purchase;
        double margin;
    };
    const std::vector<Case> cases = {
        {"1230", "1000", 230.00},
        {"800", "1000", 0.00},     // both positive, the purchase dearer: no margin
        {"-500", "200", -700.00},  // a correction keeps its negative margin
        {"12,31", "10,01", 2.30},
    };
    for (const Case& c : cases) {
        TypeNumber(Form.get(), m->Sprzedaz->KwotaWWalucieBazowejEdit, QString::fromUtf8(c.sale));
        TypeNumber(Form.get(), m->Zakup->KwotaWWalucieBazowejEdit, QString::fromUtf8(c.purchase));
        EXPECT_EQ(m->Wynik->GetKwotaWWalucieBazowej(), c.margin) << c.sale << " - " << c.purchase;
    }

    EXPECT_EQ(m->FocusableControl(), m->Sprzedaz->FocusableControl());
    m->Sprzedaz->KwotaWWalucieBazowejEdit->setFocus();
    EXPECT_TRUE(m->SprzedazLabel->font().bold());
    EXPECT_FALSE(m->ZakupLabel->font().bold());
    m->Zakup->KwotaWWalucieBazowejEdit->setFocus();
    EXPECT_FALSE(m->SprzedazLabel->font().bold());
    EXPECT_TRUE(m->ZakupLabel->font().bold());

    // In a foreign currency the margin is kept in both, at the entry's rate.
    Form->Kurs->SetCurrency(QStringLiteral("EUR"));
    Form->Kurs->SetRate(4.30);
    TypeNumber(Form.get(), m->Sprzedaz->KwotaWWalucieObcejEdit, QStringLiteral("100"));
    TypeNumber(Form.get(), m->Zakup->KwotaWWalucieObcejEdit, QStringLiteral("80"));
    EXPECT_EQ(m->Wynik->GetKwotaWWalucieObcej(), 20.00);
    EXPECT_EQ(m->Wynik->GetKwotaWWalucieBazowej(), 86.00);

    // The booking choice shows before it is made and hides when the form says none.
    EXPECT_EQ(m->KsiegujZ, 255);
    EXPECT_FALSE(m->KsiegujGroupBox->isHidden());
    m->KsiegujZBruttoRadioButton->click();
    EXPECT_EQ(m->KsiegujZ, 2);
    m->SetBookFrom(1);
    EXPECT_TRUE(m->KsiegujZNettoRadioButton->isChecked());
    EXPECT_EQ(m->KsiegujZ, 1);
    m->SetBookFrom(0);
    EXPECT_TRUE(m->KsiegujGroupBox->isHidden());
    EXPECT_EQ(m->KsiegujZ, 0);

    // Off: the amounts go.
    m->AktywnaCheckBox->click();
    EXPECT_FALSE(m->IsActive());
    EXPECT_FALSE(m->Sprzedaz->IsNonZero());
    EXPECT_FALSE(m->Zakup->IsNonZero());
    EXPECT_FALSE(m->Wynik->IsNonZero());
    EXPECT_FALSE(m->Sprzedaz->isEnabled());
    // A purchase under the margin scheme has no calculation.
    m->SetActive(true);
    m->SetDirection(2);
    EXPECT_TRUE(m->IsMarginPurchase());
    EXPECT_TRUE(m->Sprzedaz->isHidden());
    EXPECT_TRUE(m->KsiegujGroupBox->isHidden());
}

TEST_F(EntryAmountFramesTest, SplitPaymentShowsTheMandatoryAmountOnlyForTheMandatoryKind)
{
    TWyborMPP* mpp = Form->MPP;
    Form->PageControl->setCurrentIndex(1);
    std::vector<QObject*> changes;
    mpp->OnZmiana = [&](QObject* control, TWyborMPP*) { changes.push_back(control); };
    struct Case
    {
        int kind;
        bool mandatoryShown;
        bool mandatoryEnabled;
    };
    for (const Case& c : {Case{1, true, true}, Case{2, false, true}, Case{0, false, false}}) {
        mpp->RodzajButtons->button(c.kind)->click();
        EXPECT_EQ(mpp->GetKind(), c.kind);
        EXPECT_EQ(!mpp->KwotaDobrowolnaEdit->isHidden(), c.mandatoryShown) << c.kind;
        EXPECT_EQ(!mpp->KwotaDobrowolnaLabel->isHidden(), c.mandatoryShown) << c.kind;
        EXPECT_EQ(mpp->KwotaDobrowolnaEdit->isEnabled(), c.mandatoryEnabled) << c.kind;
    }
    EXPECT_EQ(mpp->KwotaDobrowolnaLabel->text(), QStringLiteral("Kwota VAT(obowiązkowa MPP)"));
    EXPECT_EQ(mpp->KwotaVATLabel->text(), QStringLiteral("Kwota VAT (całkowita)"));
    // A ledger company does not type the total VAT: the form keeps it equal to the entry's.
    EXPECT_FALSE(mpp->KwotaVATEdit->isEnabled());
    changes.clear();
    mpp->SetVatAmount(23.00);
    EXPECT_EQ(changes, std::vector<QObject*>{mpp->KwotaVATEdit});
    mpp->SetVatAmount(23.00);
    EXPECT_EQ(changes.size(), 1u) << "the same amount is no change";
    EXPECT_EQ(mpp->GetVatAmount(), 23.00);

    // A disabled frame hides the mandatory amount whatever the kind.
    mpp->SetKind(TWyborMPP::Obowiazkowy);
    mpp->setEnabled(false);
    EXPECT_TRUE(mpp->KwotaDobrowolnaEdit->isHidden());
    mpp->setEnabled(true);
    EXPECT_FALSE(mpp->KwotaDobrowolnaEdit->isHidden());
    mpp->Init();
    EXPECT_EQ(mpp->GetKind(), TWyborMPP::Brak);
    EXPECT_EQ(mpp->GetVatAmount(), 0);

    // A flat-rate company types the total VAT itself, for the life of the form.
    const TestCompany flatRate = MakeCompany(QStringLiteral("Ryczałtowa"), 3);
    EnterCompany(flatRate.Company);
    OpenForm();
    Form->PageControl->setCurrentIndex(1);
    EXPECT_TRUE(Form->MPP->KwotaVATWpisywana);
    EXPECT_TRUE(Form->MPP->KwotaVATEdit->isEnabled());
    TypeNumber(Form.get(), Form->MPP->KwotaVATEdit, QStringLiteral("46,5"));
    EXPECT_EQ(Form->MPP->GetVatAmount(), 46.50);
    EnterCompany(Current.Company);
    EXPECT_TRUE(Form->MPP->KwotaVATEdit->isEnabled());
}

TEST_F(EntryAmountFramesTest, TheVatLinesTabTotalsItsLinesAndActsOnAllAtOnce)
{
    TLinieVAT* tab = Form->LinieVAT;
    Form->PageControl->setCurrentWidget(tab);
    ASSERT_EQ(tab->FullLines().size(), 10u);
    ASSERT_EQ(tab->NetLines().size(), 4u);
    // Stacked from the top in the order of the rates, one under the other.
    int top = 0;
    for (QWidget* line : {static_cast<QWidget*>(tab->Stawka23), static_cast<QWidget*>(tab->Stawka22),
                          static_cast<QWidget*>(tab->Stawka3), static_cast<QWidget*>(tab->Stawka0),
                          static_cast<QWidget*>(tab->StawkaOO)}) {
        EXPECT_GE(line->y(), top) << line->objectName().toStdString();
        top = line->y();
    }
    EXPECT_EQ(tab->StawkaOO->OpisLabel->text(), QStringLiteral("Odwrotne obciążenie"));

    TypeNumber(Form.get(), tab->Stawka23->NettoWWalucieBazowejEdit, QStringLiteral("100"));
    TypeNumber(Form.get(), tab->Stawka0->NettoWWalucieBazowejEdit, QStringLiteral("50"));
    EXPECT_EQ(tab->Stawka23->GetVATWWalucieBazowej(), 23.00);
    EXPECT_EQ(tab->Suma->GetNettoWWalucieBazowej(), 150.00);
    EXPECT_EQ(tab->Suma->GetVATWWalucieBazowej(), 23.00);
    EXPECT_EQ(tab->Suma->GetBruttoWWalucieBazowej(), 173.00);
    // Only the filled lines: they stand at the top and the scrolled area ends under them.
    tab->Suma->ShowOnlyFilledLines();
    EXPECT_TRUE(tab->Stawka22->isHidden());
    EXPECT_EQ(tab->Stawka23->y(), 0);
    EXPECT_EQ(tab->Stawka0->y(), tab->Stawka23->height());
    EXPECT_EQ(tab->Stawki->widget()->height(), tab->Stawka23->height() + tab->Stawka0->height());

    tab->SetInfo(QStringLiteral("Pozycje z faktury"));
    EXPECT_FALSE(tab->InfoLabel->isHidden());
    EXPECT_GT(tab->InfoLabel->x(), tab->Naglowek->findChild<QLabel*>(QStringLiteral("BruttoLabel"))->x());
    tab->SetInfo(QString());
    EXPECT_TRUE(tab->InfoLabel->isHidden());

    // The flag goes to every line only when it changes.
    tab->Stawka8->RecalcOnAnyChange = true;
    tab->SetRecalcOnAnyChange(false);
    EXPECT_TRUE(tab->Stawka8->RecalcOnAnyChange);
    tab->SetRecalcOnAnyChange(true);
    for (TLiniaVATPelna* line : tab->FullLines())
        EXPECT_TRUE(line->RecalcOnAnyChange);
    for (TLiniaVATNetto* line : tab->NetLines())
        EXPECT_TRUE(line->RecalcOnAnyChange);

    tab->SetLinesEnabled(false);
    EXPECT_FALSE(tab->Stawka23->isEnabled());
    EXPECT_FALSE(tab->StawkaZW->isEnabled());
    EXPECT_TRUE(tab->Suma->isEnabled());
    tab->SetLinesEnabled(true);

    tab->Clear();
    EXPECT_EQ(tab->Stawka23->GetNettoWWalucieBazowej(), 0);
    EXPECT_EQ(tab->Stawka0->GetNettoWWalucieBazowej(), 0);
    EXPECT_EQ(tab->Suma->GetBruttoWWalucieBazowej(), 0);
}

// Each line's VAT in złoty is rounded to the grosz on its own, at its rate and at the exchange
// rate, and the lines' total adds the rounded amounts: here rounding the exact total instead would
// lose a grosz.
TEST_F(EntryAmountFramesTest, EachLinesVatInZlotyIsRoundedToTheGroszBeforeTheLinesAreTotalled)
{
    struct Case
    {
        const char* currency;
        double exchangeRate;
        const char* net23; // typed in the line's own currency
        const char* net5;
        double base23, vat23, base5, vat5, vatTotal;
    };
    for (const Case& c : {
             // 19,50 × 23 % = 4,485 and 20,10 × 5 % = 1,005: 4,49 + 1,01, where 5,49 would be the exact total.
             Case{"PLN", 1.0, "19,50", "20,10", 19.50, 4.49, 20.10, 1.01, 5.50},
             // The same net amounts in złoty from euro at 4,0031, each rounded to the grosz first:
             // 4,87 € = 19,495097 zł, 5,02 € = 20,095562 zł.
             Case{"EUR", 4.0031, "4,87", "5,02", 19.50, 4.49, 20.10, 1.01, 5.50},
         }) {
        SCOPED_TRACE(c.currency);
        OpenForm();
        TLinieVAT* tab = Form->LinieVAT;
        Form->PageControl->setCurrentWidget(tab);
        Form->Kurs->SetCurrency(QString::fromLatin1(c.currency));
        Form->Kurs->SetRate(c.exchangeRate);
        const bool foreign = QString::fromLatin1(c.currency) != QStringLiteral("PLN");
        TypeNumber(Form.get(),
                   foreign ? tab->Stawka23->NettoWWalucieObcejEdit : tab->Stawka23->NettoWWalucieBazowejEdit,
                   QString::fromLatin1(c.net23));
        TypeNumber(Form.get(), foreign ? tab->Stawka5->NettoWWalucieObcejEdit : tab->Stawka5->NettoWWalucieBazowejEdit,
                   QString::fromLatin1(c.net5));
        EXPECT_EQ(tab->Stawka23->GetNettoWWalucieBazowej(), c.base23);
        EXPECT_EQ(tab->Stawka23->GetVATWWalucieBazowej(), c.vat23);
        EXPECT_EQ(tab->Stawka5->GetNettoWWalucieBazowej(), c.base5);
        EXPECT_EQ(tab->Stawka5->GetVATWWalucieBazowej(), c.vat5);
        EXPECT_EQ(tab->Suma->VATWWalucieBazowejEdit->Value(), c.vatTotal);
    }
}

} // namespace entry_amount_frames_test
