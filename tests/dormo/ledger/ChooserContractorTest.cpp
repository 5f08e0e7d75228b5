// A contractor added in the entry form's contractor chooser: "Dodaj" of the list the frame opens,
// the contractor's form filled and saved, then "Wybierz". The added contractor is saved as typed
// and is the one the frame shows and the entry keeps; a contractor's form cancelled there leaves
// nothing behind and takes nothing of the entry with it.
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "EntryPurchase.h"
#include "LedgerBrowserFixture.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "platform/db/ADOConnection.h"
#include "support/ContractorChooser.h"

namespace {

class ChooserContractorTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterEntryForm();
        LedgerBrowserFixture::SetUp();
        RegisterContractors();
        m_copies = UserPreferences::DodanieKopiuje;
        UserPreferences::DodanieKopiuje = false;
        Month(2025, 3);
    }
    void TearDown() override
    {
        UserPreferences::DodanieKopiuje = m_copies;
        LedgerBrowserFixture::TearDown();
    }

    int AddInChooser(TFrKontrahent& frame, const QString& name) { return AddContractorInChooser(*Ui, frame, name); }

    // The contractor's name as another workstation reads it: only what was committed.
    QString CommittedName(int id)
    {
        return CommittedScalar(QStringLiteral("select NAZWA from KONTRAHENT where ID_KONTRAHENTA = :id"),
                               {{QStringLiteral("id"), id}})
            .toString();
    }

private:
    bool m_copies = true;
};

TEST_F(ChooserContractorTest, TheContractorAddedInTheChooserIsSavedChosenAndKeptByTheEntry)
{
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    int added = 0;
    Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
        form.SetBookingDate(QDate(2025, 3, 10));
        added = AddInChooser(*form.FrKontrahent, QStringLiteral("Hurtownia Nowa"));
        EXPECT_EQ(form.FrKontrahent->PartyId, added);
        EXPECT_EQ(form.FrKontrahent->ENazwa->text(), QStringLiteral("Hurtownia Nowa sp. z o.o."));
        // As the entry's own work reads it, the row holds what its form saved.
        EXPECT_EQ(Db().Scalar(QStringLiteral("select NAZWA from KONTRAHENT where ID_KONTRAHENTA = :id"),
                              {{QStringLiteral("id"), added}})
                      .toString(),
                  QStringLiteral("Hurtownia Nowa"));
        FillPurchase(form, QStringLiteral("FV 7/2025"), 100.00);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible()) << "the entry was not saved";
    });
    list->BInsert->click();
    ASSERT_GT(added, 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select ID_KONTRAHENTA from KP_ZAPIS where NR_DOKUMENTU = 'FV 7/2025'")).toInt(),
              added);
    EXPECT_EQ(CommittedName(added), QStringLiteral("Hurtownia Nowa"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_NOWY_REKORD")).toInt(), 0);
    EXPECT_FALSE(Db().InTransaction());
}

TEST_F(ChooserContractorTest, AContractorFormCancelledInTheChooserLeavesNoRowAndTheEntryGoesOn)
{
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    int added = 0;
    Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
        form.SetBookingDate(QDate(2025, 3, 10));
        bool cancelled = false;
        Ui->QueueForm<TFKontrahentB>([&](TFKontrahentB& chooser) {
            Ui->QueueForm<TFKontrahent>([&](TFKontrahent& contractor) {
                cancelled = contractor.PlaceholderId() > 0;
                contractor.reject();
            });
            chooser.BInsert->click();
            EXPECT_EQ(chooser.LastEditResult.toInt(), 0);
            chooser.BClose->click();
        });
        form.FrKontrahent->BKontrahent->click();
        EXPECT_TRUE(cancelled);
        EXPECT_EQ(form.FrKontrahent->PartyId, 0);
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KONTRAHENT")).toInt(), 0);
        // The entry's work goes on: another contractor added and the entry saved.
        added = AddInChooser(*form.FrKontrahent, QStringLiteral("Biuro Rachmistrz"));
        FillPurchase(form, QStringLiteral("FV 8/2025"), 100.00);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible()) << "the entry was not saved";
    });
    list->BInsert->click();
    ASSERT_GT(added, 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select ID_KONTRAHENTA from KP_ZAPIS where NR_DOKUMENTU = 'FV 8/2025'")).toInt(),
              added);
    EXPECT_EQ(CommittedName(added), QStringLiteral("Biuro Rachmistrz"));
    EXPECT_EQ(CommittedScalar(QStringLiteral("select count(*) from KONTRAHENT")).toInt(), 1);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_NOWY_REKORD")).toInt(), 0);
    EXPECT_FALSE(Db().InTransaction());
}

} // namespace
