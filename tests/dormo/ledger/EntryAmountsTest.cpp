// The entry form opened by "Dodaj" of the ledger keeps its amounts in agreement while the user
// types: the column decides the direction, the VAT type decides which main amount is shown and
// what the settlement amount is, and the typed net amount reaches the ledger amount, the
// settlement amount and the totals.
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "LedgerBrowserFixture.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/finance/WyborKwotyIJejRodzaju.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/finance/WyborTerminuPlatnosci.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/vatentry/LinieVAT.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatentry/WyborVATMarza.h"
#include "dormo/bookkeeping/DeductionKinds.h"
#include "dormo/framework/MonthYearCombo.h"
#include "platform/base/MsgBox.h"
#include "platform/quenta/EQuenta.h"
#include <QScopeGuard>
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "platform/editpack/PBNumEdit.h"
#include "support/Keyboard.h"

namespace {

constexpr int MainRate23 = 2;

class EntryAmountsTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterEntryForm();
        LedgerBrowserFixture::SetUp();
    }

    // "Dodaj" of the ledger list in the month (March 2025 unless given); the step works in the
    // shown form, then the user presses "Anuluj" unless the step closed it.
    void Add(const std::function<void(TFZapisKPVat&)>& work, int year = 2025, int month = 3)
    {
        Month(year, month);
        ASSERT_EQ(MiesiacAktualny.Rok, year);
        TFZapisKPVatB* list = OpenLedger();
        ASSERT_NE(list, nullptr);
        bool shown = false;
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
            shown = true;
            ActivateForKeys(&form);
            work(form);
            if (form.isVisible()) {
                Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
                form.BAnuluj->click();
            }
        });
        list->BInsert->click();
        ASSERT_TRUE(shown);
    }
    // The user picks an item of the column chooser.
    static void ChooseColumn(TFZapisKPVat& form, const QString& text)
    {
        const int index = form.CKolumna->findText(text, Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << text.toStdString() << " is not offered";
        form.CKolumna->setCurrentIndex(index);
        Q_EMIT form.CKolumna->activated(index);
    }
    static void ChooseRate(TFZapisKPVat& form, int number)
    {
        QComboBox* list = form.KwotaGlowna->StawkaVATComboBox;
        const int index = list->findData(number);
        ASSERT_GE(index, 0);
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }
    static double Book(TFZapisKPVat& form) { return form.KwotaDoKsiegiEdit->GetKwotaWWalucieBazowej(); }
    static double Settlement(TFZapisKPVat& form) { return form.KwotaRozrachunku->Kwota->GetKwotaWWalucieBazowej(); }
    static bool TabShown(TFZapisKPVat& form, QWidget* page)
    {
        return form.Zakladki->isTabVisible(form.Zakladki->indexOf(page));
    }
};

TEST_F(EntryAmountsTest, APurchaseBooksItsNetOrGrossAndSettlesTheGross)
{
    Add([&](TFZapisKPVat& form) {
        ChooseColumn(form, QStringLiteral("10"));
        EXPECT_EQ(form.GetDirection(), 2);
        EXPECT_TRUE(form.BBrutto->isEnabled());
        form.TypVAT->SetVatType(4);
        ChooseRate(form, MainRate23);
        TypeNumber(&form, form.KwotaGlowna->VAT->NettoWWalucieBazowejEdit, QStringLiteral("1000"));
        EXPECT_DOUBLE_EQ(form.KwotaGlowna->VAT->GetVATWWalucieBazowej(), 230.00);
        EXPECT_DOUBLE_EQ(form.KwotaGlowna->VAT->GetBruttoWWalucieBazowej(), 1230.00);

        // "Pobieraj" with "Netto" books the net amount; "Brutto" the gross.
        ASSERT_TRUE(form.CPobieraj->isChecked());
        ASSERT_TRUE(form.BNetto->isChecked());
        EXPECT_DOUBLE_EQ(Book(form), 1000.00);
        form.BBrutto->click();
        EXPECT_DOUBLE_EQ(Book(form), 1230.00);

        // A purchase of type 4 is settled by its gross amount.
        EXPECT_EQ(form.KwotaRozrachunku->GetKind(), TWyborKwotyIJejRodzajuNBI::Brutto);
        EXPECT_DOUBLE_EQ(Settlement(form), 1230.00);
        EXPECT_DOUBLE_EQ(form.ENettoRazem1->Value(), 1000.00);
        EXPECT_DOUBLE_EQ(form.EVATRazem1->Value(), 230.00);
        EXPECT_DOUBLE_EQ(form.EBruttoRazem1->Value(), 1230.00);
        EXPECT_FALSE(form.B90->isHidden()) << "\"+ 90 dni\" belongs to type 4";

        // An amount typed into the ledger amount is the user's: "Pobieraj" lets go of it.
        TypeNumber(&form, form.KwotaDoKsiegiEdit->KwotaWWalucieBazowejEdit, QStringLiteral("900"));
        EXPECT_FALSE(form.CPobieraj->isChecked());
        EXPECT_DOUBLE_EQ(Book(form), 900.00);

        // A settlement amount typed by hand stays whatever the type, while it is shown. The user
        // settles the entry: the company's default no longer decides it.
        QCheckBox* notSettled = form.Rozliczenie->NieRozliczanyCheckbox;
        notSettled->setFocus();
        if (notSettled->isChecked())
            notSettled->click();
        ASSERT_FALSE(form.KwotaRozrachunku->isHidden());
        form.KwotaRozrachunku->SetKind(TWyborKwotyIJejRodzajuNBI::Inna);
        form.TypVAT->SetVatType(5);
        EXPECT_EQ(form.KwotaRozrachunku->GetKind(), TWyborKwotyIJejRodzajuNBI::Inna);
    });
}

// The net typed and left with Tab computes the VAT and "Licz VAT" stays ticked, so a corrected net
// computes it again; only a VAT amount the user types unticks it.
TEST_F(EntryAmountsTest, TabAfterTheNetKeepsLiczVatAndOnlyATypedVatUnticksIt)
{
    Add([&](TFZapisKPVat& form) {
        ChooseColumn(form, QStringLiteral("10"));
        form.TypVAT->SetVatType(4);
        ChooseRate(form, MainRate23);
        TLiniaVATPelna* line = form.KwotaGlowna->VAT;
        const auto typeThenTab = [&](TPBNumEdit* edit, const QString& digits) {
            edit->setFocus();
            edit->selectAll();
            for (const QChar c : digits)
                PressKey(&form, Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
            PressKey(&form, Qt::Key_Tab);
        };
        ASSERT_TRUE(line->GetCalcVat());
        typeThenTab(line->NettoWWalucieBazowejEdit, QStringLiteral("1000"));
        EXPECT_DOUBLE_EQ(line->GetVATWWalucieBazowej(), 230.00);
        EXPECT_TRUE(line->GetCalcVat()) << "Tab after the net unticked \"Licz VAT\"";
        typeThenTab(line->NettoWWalucieBazowejEdit, QStringLiteral("2000"));
        EXPECT_DOUBLE_EQ(line->GetVATWWalucieBazowej(), 460.00) << "the corrected net kept the old VAT";
        EXPECT_TRUE(line->GetCalcVat());

        typeThenTab(line->VATWWalucieBazowejEdit, QStringLiteral("450"));
        EXPECT_FALSE(line->GetCalcVat());
        EXPECT_DOUBLE_EQ(line->GetVATWWalucieBazowej(), 450.00);
        EXPECT_DOUBLE_EQ(line->GetBruttoWWalucieBazowej(), 2450.00);
    });
}

// The wheel passing over the currency, the column or a date the user is not in changes nothing and
// never puts the user there; in the box the wheel is the box's.
TEST_F(EntryAmountsTest, TheWheelOverABoxTheUserIsNotInChangesNothing)
{
    Add([&](TFZapisKPVat& form) {
        ChooseColumn(form, QStringLiteral("10"));
        form.ENumerDowodu->setFocus();
        QApplication::processEvents();
        QComboBox* currency = form.KursyWalut->SymbolWalutyComboBox;
        const auto wheelDown = [](QWidget* box, int delta = -120) {
            const QPointF at = QPointF(box->rect().center());
            QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &wheel);
        };
        const QString currencyBefore = currency->currentText();
        const QString columnBefore = form.CKolumna->currentText();
        const QDate dateBefore = form.EDataKsiegowania->date();
        for (QWidget* box : std::initializer_list<QWidget*>{currency, form.CKolumna, form.EDataKsiegowania}) {
            SCOPED_TRACE(box->objectName().toStdString());
            wheelDown(box);
            EXPECT_FALSE(box->hasFocus());
            EXPECT_NE(box->focusPolicy() & Qt::WheelFocus, Qt::WheelFocus) << "the wheel would put the user there";
        }
        EXPECT_EQ(currency->currentText(), currencyBefore);
        EXPECT_EQ(form.CKolumna->currentText(), columnBefore);
        EXPECT_EQ(form.EDataKsiegowania->date(), dateBefore);

        currency->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(currency->hasFocus());
        wheelDown(currency, currency->currentIndex() + 1 < currency->count() ? -120 : 120);
        EXPECT_NE(currency->currentText(), currencyBefore);
    });
}

TEST_F(EntryAmountsTest, ASaleOffersTheRatesInForceOnItsDate)
{
    // 22 %, 7 % and 3 % gave way to 23 %, 8 % and 5 % on 1 January 2011; 7 % stayed only as the
    // farmers' refund, on purchases, and the taxi lump sum went from 3 % to 4 %.
    const struct
    {
        QDate date;
        QStringList offered;
        QStringList gone;
    } cases[] = {
        {QDate(2010, 12, 31), {"22 %", "7 %", "3 %", "0 %", "ZW"}, {"23 %", "8 %", "5 %"}},
        {QDate(2013, 12, 31), {"23 %", "8 %", "5 %", "4 %"}, {"22 %", "7 %", "3 %"}},
        {QDate(2026, 3, 10), {"23 %", "8 %", "5 %", "4 %", "0 %", "ZW", "NP"}, {"22 %", "7 %", "6.5%", "3 %"}},
    };
    Add([&](TFZapisKPVat& form) {
        ChooseColumn(form, QStringLiteral("7"));
        QComboBox* rates = form.KwotaGlowna->StawkaVATComboBox;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
            // With 0 % shown (a rate of every day) the list holds the rates of the day only.
            form.EDataKsiegowania->setDate(c.date);
            ChooseRate(form, 10);
            form.EDataKsiegowania->setDate(c.date.addDays(-1));
            for (const QString& rate : c.offered)
                EXPECT_GE(rates->findText(rate), 0) << rate.toStdString();
            for (const QString& rate : c.gone)
                EXPECT_LT(rates->findText(rate), 0) << rate.toStdString();
        }
        // The lines of the rates out of force are not offered either.
        EXPECT_TRUE(form.LinieVAT->Stawka22->isHidden());
        EXPECT_TRUE(form.LinieVAT->Stawka3->isHidden());
        EXPECT_FALSE(form.LinieVAT->Stawka23->isHidden());
        // A rate shown stays offered when the date moves past it: an entry keeps the rate it has.
        form.EDataKsiegowania->setDate(QDate(2010, 6, 30));
        ChooseRate(form, 3);
        form.EDataKsiegowania->setDate(QDate(2026, 3, 10));
        EXPECT_EQ(rates->currentText(), QStringLiteral("22 %"));
    });
}

TEST_F(EntryAmountsTest, TheVatTypeChoosesTheMainAmountItsDescriptionAndTheSettlementKind)
{
    Add([&](TFZapisKPVat& form) {
        ChooseColumn(form, QStringLiteral("7"));
        EXPECT_EQ(form.GetDirection(), 1);
        EXPECT_FALSE(form.BBrutto->isEnabled()) << "a sale books its net amount";

        struct Case
        {
            int type;
            TWyborKwotGlownych::Group group;
            QString description;
            int kind;
        };
        using G = TWyborKwotGlownych::Group;
        const Case cases[] = {
            {1, G::Vat, {}, TWyborKwotyIJejRodzajuNBI::Brutto},
            {2, G::Other, QStringLiteral("Stawka VAT 0% - Sprzedaż WDT"), TWyborKwotyIJejRodzajuNBI::Netto},
            {3, G::Other, QStringLiteral("Stawka VAT 0% - Eksport poza UE"), TWyborKwotyIJejRodzajuNBI::Netto},
            {8, G::Other, QStringLiteral("Stawka VAT 0% - Sprzedaż Poza Terytorium Kraju"),
             TWyborKwotyIJejRodzajuNBI::Netto},
            {0, G::WithoutVat, QStringLiteral("Kwota"), TWyborKwotyIJejRodzajuNBI::Netto},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.type);
            form.TypVAT->SetVatType(c.type);
            EXPECT_EQ(form.KwotaGlowna->IsVatGroup(), c.group == G::Vat);
            EXPECT_EQ(form.KwotaGlowna->IsOtherGroup(), c.group == G::Other);
            EXPECT_EQ(form.KwotaGlowna->IsWithoutVatGroup(), c.group == G::WithoutVat);
            if (c.group == G::Other) {
                EXPECT_EQ(form.KwotaGlowna->InnaOpisLabel->text(), c.description);
            } else if (c.group == G::WithoutVat) {
                EXPECT_EQ(form.KwotaGlowna->BezVATOpisLabel->text(), c.description);
            }
            EXPECT_EQ(form.KwotaRozrachunku->GetKind(), c.kind);
            EXPECT_EQ(TabShown(form, form.TabVAT), c.group == G::Vat);
            EXPECT_EQ(TabShown(form, form.TabRejestrVAT), c.group != G::WithoutVat);
            EXPECT_EQ(form.gbVAT150->isHidden(), c.type == 0);
        }

        // "Tax free" of an export only with an amount: typing 100 enables it, type 2 disables it.
        form.TypVAT->SetVatType(3);
        EXPECT_FALSE(form.KwotaGlowna->TaxFreeCheckBox->isEnabled());
        TypeNumber(&form, form.KwotaGlowna->Inna->KwotaWWalucieBazowejEdit, QStringLiteral("100"));
        EXPECT_TRUE(form.KwotaGlowna->TaxFreeCheckBox->isEnabled());
        EXPECT_DOUBLE_EQ(Settlement(form), 100.00);
        form.TypVAT->SetVatType(2);
        EXPECT_FALSE(form.KwotaGlowna->TaxFreeCheckBox->isEnabled());
        EXPECT_DOUBLE_EQ(form.KwotaGlowna->Inna->GetKwotaWWalucieBazowej(), 100.00) << "the amount moved away";
    });
}

TEST_F(EntryAmountsTest, AMultiColumnPurchaseSumsOnlyTheColumnsItMayUse)
{
    Add([&](TFZapisKPVat& form) {
        ChooseColumn(form, QStringLiteral("Zakup - wiele kolumn"));
        EXPECT_EQ(form.GetDirection(), 2);
        EXPECT_TRUE(TabShown(form, form.TabKolumny));
        EXPECT_FALSE(form.KwotaDoKsiegiEdit->isEnabled());
        EXPECT_TRUE(form.EK10->isEnabled());
        EXPECT_FALSE(form.EK7->isEnabled());
        form.EK10->SetValue(100);
        form.EK7->SetValue(50);
        EXPECT_DOUBLE_EQ(form.EKwotySuma->Value(), 100.00);
        form.EWartoscZVAT->SetValue(130);
        form.EK10->SetValue(100.01);
        EXPECT_DOUBLE_EQ(form.EPozostalo2->Value(), 29.99);

        // Taken from the VAT part, the amount to spread shows on the tab with what is left of it.
        form.TypVAT->SetVatType(4);
        ChooseRate(form, MainRate23);
        TypeNumber(&form, form.KwotaGlowna->VAT->NettoWWalucieBazowejEdit, QStringLiteral("200"));
        form.Zakladki->setCurrentWidget(form.TabKolumny);
        EXPECT_FALSE(form.EWartoscZVAT->isHidden());
        EXPECT_DOUBLE_EQ(form.EWartoscZVAT->Value(), 200.00);
        EXPECT_DOUBLE_EQ(form.EPozostalo2->Value(), 99.99);
        EXPECT_DOUBLE_EQ(form.GetLedgerAmount(false), 100.01) << "the columns' sum is booked";
        form.Zakladki->setCurrentWidget(form.TabPodstawowe);

        // A single column hides the tab again and gives the ledger amount back.
        ChooseColumn(form, QStringLiteral("7"));
        EXPECT_EQ(form.GetDirection(), 1);
        EXPECT_FALSE(TabShown(form, form.TabKolumny));
        EXPECT_TRUE(form.KwotaDoKsiegiEdit->isEnabled());
    });
}

TEST_F(EntryAmountsTest, AEuroPurchaseBooksItsGrossInEuroAndInZlotyAtTheIncomeTaxRate)
{
    Add([&](TFZapisKPVat& form) {
        ChooseColumn(form, QStringLiteral("10"));
        form.TypVAT->SetVatType(4);
        QComboBox* currencies = form.KursyWalut->SymbolWalutyComboBox;
        const int euro = currencies->findText(QStringLiteral("EUR"));
        ASSERT_GE(euro, 0);
        currencies->setCurrentIndex(euro);
        Q_EMIT currencies->activated(euro);
        ASSERT_TRUE(form.IsForeignCurrency());
        form.KursyWalut->KursPIT->SetRate(4.30);
        ChooseRate(form, MainRate23);
        TypeNumber(&form, form.KwotaGlowna->VAT->NettoWWalucieObcejEdit, QStringLiteral("100"));
        form.BBrutto->click();

        EXPECT_DOUBLE_EQ(form.KwotaDoKsiegiEdit->GetKwotaWWalucieObcej(), 123.00);
        EXPECT_DOUBLE_EQ(Book(form), 528.90);
        EXPECT_DOUBLE_EQ(form.GetLedgerAmount(true), 123.00);
        EXPECT_DOUBLE_EQ(form.GetLedgerAmount(false), 528.90);
        EXPECT_DOUBLE_EQ(form.EBruttoRazem1->Value(), 528.90);
        EXPECT_DOUBLE_EQ(form.ENettoRazem1->Value(), 430.00);

        // An advance books nothing, whatever the amounts.
        form.cbZaliczka->setChecked(true);
        EXPECT_DOUBLE_EQ(form.GetLedgerAmount(false), 0.0);
        form.cbZaliczka->setChecked(false);

        // A new rate moves the złoty amount with it.
        form.KursyWalut->KursPIT->SetRate(4.00);
        EXPECT_DOUBLE_EQ(form.GetLedgerAmount(false), 492.00);
        EXPECT_DOUBLE_EQ(form.GetLedgerAmount(true), 123.00);
    });
}

TEST_F(EntryAmountsTest, AMarginSaleSplitsTheMarginIntoNetAndVatAndBooksWhatTheUserChose)
{
    Add([&](TFZapisKPVat& form) {
        ChooseColumn(form, QStringLiteral("7"));
        form.TypVAT->SetVatType(1);
        ChooseRate(form, MainRate23);
        form.VATMarza->AktywnaCheckBox->click();
        ASSERT_TRUE(form.VATMarza->IsMarginSale());
        EXPECT_FALSE(form.CPobieraj->isChecked()) << "a margin sale books the margin, not the VAT line";
        EXPECT_FALSE(TabShown(form, form.TabVAT));
        EXPECT_FALSE(form.KwotaGlowna->VAT->isEnabled());
        form.VATMarza->KsiegujZNettoRadioButton->click();

        TypeNumber(&form, form.VATMarza->Sprzedaz->KwotaWWalucieBazowejEdit, QStringLiteral("1000"));
        TypeNumber(&form, form.VATMarza->Zakup->KwotaWWalucieBazowejEdit, QStringLiteral("877"));
        TLiniaVATPelna* line = form.KwotaGlowna->VAT;
        EXPECT_DOUBLE_EQ(line->GetNettoWWalucieBazowej(), 100.00);
        EXPECT_DOUBLE_EQ(line->GetVATWWalucieBazowej(), 23.00);
        EXPECT_DOUBLE_EQ(line->GetBruttoWWalucieBazowej(), 123.00);
        EXPECT_DOUBLE_EQ(Book(form), 100.00);
        EXPECT_DOUBLE_EQ(form.GetLedgerAmount(false), 100.00);
        // The buyer pays the whole sale.
        EXPECT_EQ(form.KwotaRozrachunku->GetKind(), TWyborKwotyIJejRodzajuNBI::Brutto);
        EXPECT_DOUBLE_EQ(Settlement(form), 1000.00);

        TypeNumber(&form, form.VATMarza->Zakup->KwotaWWalucieBazowejEdit, QStringLiteral("900"));
        EXPECT_DOUBLE_EQ(line->GetNettoWWalucieBazowej(), 81.30);
        EXPECT_DOUBLE_EQ(line->GetVATWWalucieBazowej(), 18.70);
        EXPECT_DOUBLE_EQ(Book(form), 81.30);

        // "Brutto" books the sale less the margin's VAT.
        form.VATMarza->KsiegujZBruttoRadioButton->click();
        EXPECT_DOUBLE_EQ(Book(form), 981.30);

        // Switching the scheme off gives the VAT line back to the user.
        form.VATMarza->AktywnaCheckBox->click();
        EXPECT_TRUE(form.CPobieraj->isChecked());
        EXPECT_TRUE(form.KwotaGlowna->VAT->isEnabled());
        EXPECT_FALSE(form.KwotaGlowna->VAT->FromGross());
    });
}

TEST_F(EntryAmountsTest, TheDeductionPanelAndTheArt26iBoxFollowTheEntry)
{
    Add([&](TFZapisKPVat& form) {
        ChooseColumn(form, QStringLiteral("10"));
        form.TypVAT->SetVatType(4);
        ASSERT_FALSE(form.State.SmallTaxpayer);
        EXPECT_FALSE(form.COdliczenieVAT->isHidden());
        EXPECT_FALSE(form.CMiesiacOdliczeniaFr->isHidden()) << "a purchase without cash VAT has its month";
        EXPECT_TRUE(form.pnOdliczenieWgRozrach->isHidden());
        form.CMP->click();
        EXPECT_TRUE(form.CMiesiacOdliczeniaFr->isHidden());
        EXPECT_FALSE(form.pnOdliczenieWgRozrach->isHidden()) << "cash VAT deducts after the settlement";
        EXPECT_TRUE(form.EDataNaliczeniaVAT->isHidden()) << "a domestic purchase has no VAT date";
        EXPECT_FALSE(form.LDataPowstania->isHidden()) << "cash VAT: the tax point follows the settlement";
        EXPECT_EQ(form.LDataPowstania->text(),
                  QStringLiteral("Powstania obowiązku podatkowego  :       zależna od rozliczenia dokumentu "));

        WybierzKodOdliczeniaVAT(form.COdliczenieVAT, 401);
        EXPECT_TRUE(form.CMiesiacOdliczeniaFr->isHidden());
        EXPECT_TRUE(form.pnOdliczenieWgRozrach->isHidden()) << "a kind without deduction has no date";
        EXPECT_EQ(form.GetDeductionCode(), PobierzOdliczenieVAT(form.COdliczenieVAT));

        // A sale hides the deduction.
        ChooseColumn(form, QStringLiteral("7"));
        form.TypVAT->SetVatType(1);
        EXPECT_TRUE(form.COdliczenieVAT->isHidden());
        EXPECT_EQ(form.GetDeductionCode(), 0);

        // Art. 26i: a settled entry paid from 2020 with a domestic counterparty.
        form.Rozliczenie->SetNotSettled(false);
        struct Case
        {
            QDate payment;
            QString country;
            bool shown;
        };
        const Case cases[] = {{QDate(2019, 12, 31), QStringLiteral("PL"), false},
                              {QDate(2020, 1, 1), QStringLiteral("PL"), true},
                              {QDate(2020, 1, 1), QString(), true},
                              {QDate(2020, 1, 1), QStringLiteral("pl"), false},
                              {QDate(2025, 3, 1), QStringLiteral("DE"), false}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.payment.toString(Qt::ISODate).toStdString() + " " + c.country.toStdString());
            form.cbNiePodlega26i->setChecked(true);
            form.FrKontrahent->EKodKraju->setText(c.country);
            form.Rozliczenie->DataPlatnosciEdit->setDate(c.payment);
            EXPECT_EQ(!form.cbNiePodlega26i->isHidden(), c.shown);
            EXPECT_EQ(!form.BInfor26i->isHidden(), c.shown);
            EXPECT_EQ(form.cbNiePodlega26i->isChecked(), c.shown) << "a hidden box is unticked";
        }
        form.Rozliczenie->SetNotSettled(true);
        EXPECT_TRUE(form.cbNiePodlega26i->isHidden()) << "an entry not settled has no art. 26i relief";
    });
}

// The rental register's limit of flat-rate rental: the validation on OK asks the form.
TEST_F(EntryAmountsTest, RentalTaxedByTheFlatRateKeepsToItsRatesAndTheYearsLimit)
{
    // 150 000.00 of rental booked earlier in the year.
    EntryBuilder::Main(901, TAktualnaFirma::ID, QDate(2025, 2, 1)).Set(QStringLiteral("KWOTA_ZAPISU"), 150000.00).Write(Db());
    const auto rates = TStawkiRyczaltu::Stawki;
    const auto restore = qScopeGuard([&] { TStawkiRyczaltu::Stawki = rates; });

    // 2010 to 2017 had no such limit: nothing is asked of a form opened in a month of 2015, to
    // which the company's books are taken back.
    BooksFrom(2015);
    ASSERT_TRUE(Window->CanChangeYear(2015, 6));
    Add(
        [&](TFZapisKPVat& form) {
            double limit = 0;
            double sum = 0;
            form.EK7->SetValue(100);
            EXPECT_FALSE(form.CheckRentalFlatRate(limit, sum));
            EXPECT_EQ(sum, 0.0);
        },
        2015, 6);

    Add([&](TFZapisKPVat& form) {
        TStawkiRyczaltu::Stawki[0].Wartosc = 17;
        TStawkiRyczaltu::Stawki[0].Zdefiniowana = true;
        TStawkiRyczaltu::Stawki[1].Wartosc = 8.5;
        TStawkiRyczaltu::Stawki[1].Zdefiniowana = true;
        double limit = 0;
        double sum = 0;
        form.EK7->SetValue(100);

        // A company that keeps no flat-rate rental has no such limit.
        EXPECT_FALSE(form.CheckRentalFlatRate(limit, sum)) << "a ledger company was held to the rental limit";
        EXPECT_EQ(sum, 0.0);
        // Rental taxed at a flat rate is the flat-rate register kept as rental.
        Db().Exec(QStringLiteral("update KP_HISTORIA_DZIALALNOSCI set KP_ID_Rodzaju = 3, KP_RYCZALT_JAKO_NAJEM = 1 where "
                                 "IDFirmy = :f and Rok = 2025"),
                  {{QStringLiteral("f"), TAktualnaFirma::ID}});
        try {
            form.CheckRentalFlatRate(limit, sum);
            ADD_FAILURE() << "a rate of 17 % was let through";
        } catch (const EQuenta& e) {
            EXPECT_EQ(e.Message,
                      QStringLiteral("Najem opodatkowany ryczałtem może mieć zapisy wyłącznie w stawkach 8.5% lub 12.5%"));
        }
        form.EK7->SetValue(0);
        form.EK8->SetValue(100);
        EXPECT_TRUE(form.CheckRentalFlatRate(limit, sum));
        EXPECT_DOUBLE_EQ(limit, 100000.00);
        EXPECT_DOUBLE_EQ(sum, 150000.00);

        Db().Exec(QStringLiteral("update KP_HISTORIA_DZIALALNOSCI set PodwojnyLimit85 = 1 where IDFirmy = :f and Rok = 2025"),
                  {{QStringLiteral("f"), TAktualnaFirma::ID}});
        limit = 0;
        sum = 0;
        EXPECT_FALSE(form.CheckRentalFlatRate(limit, sum)) << "the double limit of a married couple";
        EXPECT_DOUBLE_EQ(limit, 200000.00);
    });
}

TEST_F(EntryAmountsTest, OKSavesTheLedgerAmountInEuroAndInZloty)
{
    Add([&](TFZapisKPVat& form) {
        form.SetBookingDate(QDate(2025, 3, 10));
        form.FrKontrahent->SetParty(0, 'K', QStringLiteral("5260250995"), QStringLiteral("Hurtownia Wiślana"),
                                    QStringLiteral("00-950 Warszawa, Prosta 1"), QStringLiteral("PL"));
        form.ENumerDowodu->setText(QStringLiteral("FV 7/EUR"));
        ChooseColumn(form, QStringLiteral("10"));
        form.TypVAT->SetVatType(4);
        QComboBox* currencies = form.KursyWalut->SymbolWalutyComboBox;
        const int euro = currencies->findText(QStringLiteral("EUR"));
        ASSERT_GE(euro, 0);
        currencies->setCurrentIndex(euro);
        Q_EMIT currencies->activated(euro);
        form.KursyWalut->KursPIT->SetRate(4.30);
        form.KursyWalut->KursVAT->SetRate(4.30);
        ChooseRate(form, MainRate23);
        TypeNumber(&form, form.KwotaGlowna->VAT->NettoWWalucieObcejEdit, QStringLiteral("100"));
        form.BBrutto->click();
        // No deduction month chosen: the optional notice says when VAT is deducted.
        Ui->QueueAnswer(QStringLiteral("Nie zaznaczono miesiąca odliczenia podatku VAT"), IDOK);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible()) << "the form stayed open after OK";
    });
    const auto rows = Db().Query(
        QStringLiteral("select KWOTA_ZAPISU, KWOTA_ZAPISU_WAL from KP_ZAPIS where NR_DOKUMENTU = 'FV 7/EUR'"));
    ASSERT_TRUE(rows && !rows->AtEnd()) << "nothing was saved";
    EXPECT_DOUBLE_EQ(rows->Value(0).toDouble(), 528.90);
    EXPECT_DOUBLE_EQ(rows->Value(1).toDouble(), 123.00);
}

} // namespace

TEST_F(EntryAmountsTest, TheMainRateListFollowsTheSideOnOpeningAndAtOnceAfterAColumnOrADateOfTheUser)
{
    // The rates the list offers for a side, as a fresh list of that side is filled.
    const auto offered = [](int side) {
        QComboBox fresh;
        StawkiVATPL.WypelnijListe(&fresh, side, false, QDate(2025, 3, 1));
        QList<int> rates;
        for (int i = 0; i < fresh.count(); ++i)
            rates << fresh.itemData(i).toInt();
        return rates;
    };
    const auto listed = [](TFZapisKPVat& form) {
        QList<int> rates;
        for (int i = 0; i < form.KwotaGlowna->StawkaVATComboBox->count(); ++i)
            rates << form.KwotaGlowna->StawkaVATComboBox->itemData(i).toInt();
        return rates;
    };
    ASSERT_NE(offered(TStawkiVATPL::Sprzedaz), offered(TStawkiVATPL::Zakup)) << "the sides must differ to tell them";
    // The entry turned into a purchase, then the user types a day of March 2025 into one of its dates.
    const auto typedOnAPurchase = [](QDateEdit* TFZapisKPVat::*picker, int day) {
        return std::function<void(TFZapisKPVat&)>([picker, day](TFZapisKPVat& form) {
            form.SetDirection(2);
            (form.*picker)->setDate(QDate(2025, 3, day));
        });
    };
    const struct
    {
        const char* step;
        std::function<void(TFZapisKPVat&)> work;
        int side;
    } cases[] = {
        {"opened", [](TFZapisKPVat&) {}, TStawkiVATPL::Sprzedaz},
        {"purchase column chosen", [](TFZapisKPVat& form) { ChooseColumn(form, QStringLiteral("10")); },
         TStawkiVATPL::Zakup},
        {"purchase column, then sale column", [](TFZapisKPVat& form) {
             ChooseColumn(form, QStringLiteral("10"));
             ChooseColumn(form, QStringLiteral("7"));
         }, TStawkiVATPL::Sprzedaz},
        {"booking date typed on a purchase", typedOnAPurchase(&TFZapisKPVat::EDataKsiegowania, 5), TStawkiVATPL::Zakup},
        {"issue date typed on a purchase", typedOnAPurchase(&TFZapisKPVat::EDataWystawienia, 4), TStawkiVATPL::Zakup},
        {"receipt date typed on a purchase", typedOnAPurchase(&TFZapisKPVat::EDataOtrzymania, 3), TStawkiVATPL::Zakup},
        {"VAT date typed on a purchase", typedOnAPurchase(&TFZapisKPVat::EDataNaliczeniaVAT, 6), TStawkiVATPL::Zakup},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        Add([&](TFZapisKPVat& form) {
            c.work(form);
            EXPECT_EQ(listed(form), offered(c.side));
            // The chosen rate is kept when the list is filled again for the same side.
            ChooseRate(form, MainRate23);
            form.EDataWystawienia->setDate(form.GetIssueDate().addDays(1));
            EXPECT_EQ(listed(form), offered(c.side));
            EXPECT_EQ(form.KwotaGlowna->StawkaVATComboBox->currentData().toInt(), MainRate23);
        });
    }
}
