// An employee as the counterparty of a ledger entry: chosen through "Pracownik" from the
// employees list, shown with his address valid at the booking date, saved with the employee's
// kind and opened again with him.
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/addresses/Addresses.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/ledger/EntryPurchase.h"
#include "dormo/ledger/LedgerBrowserFixture.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/ledger/ZapisKPVatB.h"
#include "dormo/staff/PracownikB.h"
#include "dormo/staff/Staff.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"

namespace {

class StaffEntryTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterEntryForm();
        RegisterAddresses();
        RegisterBankAccounts();
        RegisterStaff();
        LedgerBrowserFixture::SetUp();
    }
};

TEST_F(StaffEntryTest, APurchaseFromAnEmployeeIsSavedWithHisKindAndReopensWithHim)
{
    Month(2025, 3);
    constexpr int kEmployee = 801;
    Db().Exec(QStringLiteral("insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1, PESEL, KP_TYP_EWIDENCJI) "
                             "values (:id, :f, 'Kowalska', 'Anna', '02270803624', 1)"),
              {{QStringLiteral("id"), kEmployee}, {QStringLiteral("f"), TAktualnaFirma::ID}});
    for (const auto& [key, from, street] : {std::tuple{1, "2020-01-01", "Stara"}, std::tuple{2, "2025-04-01", "Nowa"}})
        Db().Exec(QStringLiteral("insert into ADRESY_PRACOWNIKA (ID_ADRESY_PRAC, ID_PRACOWNIKA, TYP_ADRESU, KP_DATA_OD, "
                                 "MIEJSCOWOSC, ULICA, NR_DOMU, KOD_POCZTOWY, POCZTA) values (:k, :id, 'Z', :od, 'Kraków', "
                                 ":ulica, '3', '30-001', 'Kraków')"),
                  {{QStringLiteral("k"), key}, {QStringLiteral("id"), kEmployee}, {QStringLiteral("od"), QString::fromLatin1(from)},
                   {QStringLiteral("ulica"), QString::fromLatin1(street)}});
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);

    Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
        form.SetBookingDate(QDate(2025, 3, 10));
        form.FrKontrahent->BP->click();
        Ui->QueueForm<TFPracownikB>([](TFPracownikB& chooser) {
            ASSERT_TRUE(chooser.DBGrid->LocateKey(kEmployee));
            chooser.BSelect->click();
        });
        form.FrKontrahent->BKontrahent->click();
        EXPECT_EQ(form.FrKontrahent->PartyKind, 'P');
        EXPECT_EQ(form.FrKontrahent->PartyId, kEmployee);
        EXPECT_EQ(form.FrKontrahent->ENazwa->text(), QStringLiteral("Kowalska Anna"));
        EXPECT_EQ(form.FrKontrahent->ENip->text(), QStringLiteral("P:02270803624"));
        EXPECT_EQ(form.FrKontrahent->EAdres->text(), QStringLiteral("Stara 3, 30-001 Kraków"));
        FillPurchase(form, QStringLiteral("FV 7/2025"), 100.00);
        form.BOK->click();
        if (form.isVisible()) {
            ADD_FAILURE() << "the form stayed open after OK";
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
            form.BAnuluj->click();
        }
    });
    list->BInsert->click();
    const auto rows = Db().Query(QStringLiteral("select ID, TYP_KONTRAHENTA, ID_KONTRAHENTA, KONTRAHENT_NAZWA from KP_ZAPIS "
                                                "where NR_DOKUMENTU = 'FV 7/2025'"));
    ASSERT_TRUE(rows && !rows->AtEnd()) << "nothing was saved";
    const int entry = rows->Value(0).toInt();
    EXPECT_EQ(rows->Value(1).toString().trimmed(), QStringLiteral("P"));
    EXPECT_EQ(rows->Value(2).toInt(), kEmployee);
    EXPECT_EQ(rows->Value(3).toString(), QStringLiteral("Kowalska Anna"));

    ASSERT_TRUE(list->DBGrid->LocateKey(entry));
    bool shown = false;
    Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
        shown = true;
        EXPECT_EQ(form.FrKontrahent->PartyKind, 'P');
        EXPECT_EQ(form.FrKontrahent->PartyId, kEmployee);
        EXPECT_EQ(form.FrKontrahent->ENazwa->text(), QStringLiteral("Kowalska Anna"));
        form.BAnuluj->click();
    });
    list->BUpdate->click();
    EXPECT_TRUE(shown);
}

} // namespace
