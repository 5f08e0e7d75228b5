// The entry form opened by "Dodaj" of the ledger keeps its amounts in agreement while the user
// types: the column decides the direction, the VAT type decides which main amount is shown and
// what the settlement amount is, and the typed net amount reaches the ledger amount, the
// settlement amount and the totals.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "LedgerBrowserFixture.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/finance/WyborKwotyIJejRodzaju.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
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

    // "Dodaj" of the ledger list in March 2025; the step works in the shown form, then the user
    // presses "Anuluj".
    void Add(const std::function<void(TFZapisKPVat&)>& work)
    {
        Month(2025, 3);
        TFZapisKPVatB* list = OpenLedger();
        ASSERT_NE(list, nullptr);
        bool shown = false;
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
            shown = true;
            ActivateForKeys(&form);
            work(form);
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
            form.BAnuluj->click();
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

        // A settlement amount typed by hand stays whatever the type, while it is shown.
        form.Rozliczenie->SetNotSettled(false);
        ASSERT_FALSE(form.KwotaRozrachunku->isHidden());
        form.KwotaRozrachunku->SetKind(TWyborKwotyIJejRodzajuNBI::Inna);
        form.TypVAT->SetVatType(5);
        EXPECT_EQ(form.KwotaRozrachunku->GetKind(), TWyborKwotyIJejRodzajuNBI::Inna);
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

        // A single column hides the tab again and gives the ledger amount back.
        ChooseColumn(form, QStringLiteral("7"));
        EXPECT_EQ(form.GetDirection(), 1);
        EXPECT_FALSE(TabShown(form, form.TabKolumny));
        EXPECT_TRUE(form.KwotaDoKsiegiEdit->isEnabled());
    });
}

} // namespace
