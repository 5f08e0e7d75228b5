// The ledger entry form beside the document-inbox window, as the VAT entry form: shown from the
// ledger's list it reports itself, its information boxes make it busy, a document chosen in the
// inbox fills it, and the saved entry is reported at once with the document's id.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "EntryPurchase.h"
#include "LedgerBrowserFixture.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Messaging.h"
#include "dormo/framework/InboxLink.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "support/FakeInbox.h"
#include "support/Meanwhile.h"

namespace {

class EntryInboxTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterEntryForm();
        LedgerBrowserFixture::SetUp();
        Month(2025, 3);
        SetUpDone();
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        LedgerBrowserFixture::TearDown();
    }
    void Tick() { Window->Messaging()->Sender()->Deliver(); }

    FakeInbox Inbox;
};

TEST_F(EntryInboxTest, TheLedgerFormReportsItselfTakesTheDocumentAndReportsTheSave)
{
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    Inbox.Tell(Window->MessageHandle(), InboxMessage::WindowShown);
    // Document 77 of the buffer names its contractor by tax number.
    Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, NIPL, SYM_KRAJU) "
                             "values (604, :f, 'Dostawca 604', 'Dostawca 604', '777-123-45-67', '7771234567', 'PL')"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    Db().Exec(QStringLiteral("insert into BUF_DOKUMENT (ID_BUF_DOKUMENT, PRG_KOD, NIP_KONTRAHENTA) values (77, 2, '7771234567')"));
    bool shown = false;
    quint32 handle = 0;
    qsizetype before = 0;
    Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
        shown = true;
        handle = TMessageEndpoints::HandleOf(&form);
        Tick();
        ASSERT_EQ(Inbox.Kinds().mid(0, 3), (QStringList{"shown", "rect", "active"}));
        EXPECT_EQ(Inbox.KindsFrom(3), QStringList());
        // An information box makes the form busy while it is open.
        const qsizetype start = Inbox.Received.size();
        form.BInfoDataKsiegowania->click();
        Tick();
        EXPECT_EQ(Inbox.KindsFrom(start), (QStringList{"busy", "active"}));

        // A document chosen in the inbox while the box is up is held, and taken once it is closed.
        {
            Meanwhile meanwhile([&] {
                Inbox.Choose(Window->MessageHandle(), 76, QStringLiteral("FV 0/03/2026"), 2026, 3, 4, QString());
                EXPECT_TRUE(form.ENumerDowodu->text().isEmpty());
                EXPECT_EQ(form.State.Inbox->InboxDocumentId, 0);
            });
            form.BInfoDataKsiegowania->click();
            EXPECT_TRUE(meanwhile.Happened());
        }
        EXPECT_EQ(form.ENumerDowodu->text(), QStringLiteral("FV 0/03/2026"));
        EXPECT_EQ(form.State.Inbox->InboxDocumentId, 76);

        Inbox.Choose(Window->MessageHandle(), 77, QStringLiteral("FV 1/03/2026"), 2026, 3, 5, QStringLiteral("S-1"));
        EXPECT_EQ(form.ENumerDowodu->text(), QStringLiteral("FV 1/03/2026"));
        EXPECT_EQ(form.FrKontrahent->ENazwa->text(), QStringLiteral("Dostawca 604"));
        EXPECT_EQ(form.State.Inbox->LinkIcon(), 6);
        EXPECT_TRUE(form.State.Inbox->InBoxLinkImage->isVisible());

        form.SetBookingDate(QDate(2025, 3, 10));
        form.FrKontrahent->SetParty(0, 'K', QStringLiteral("5260250995"), QStringLiteral("Hurtownia Wiślana"),
                                    QStringLiteral("00-950 Warszawa, Prosta 1"), QStringLiteral("PL"));
        FillPurchase(form, QStringLiteral("FV 1/03/2026"), 1000.00);
        before = Inbox.Received.size();
        form.BOK->click();
        ASSERT_FALSE(form.isVisible());
    });
    list->BInsert->click();
    EXPECT_TRUE(shown);
    // The save is told at once, before the tick.
    ASSERT_EQ(Inbox.KindsFrom(before, true), QStringList{QStringLiteral("saved")});
    const int saved = Db().Scalar(QStringLiteral("select ID from KP_ZAPIS where NR_DOKUMENTU = 'FV 1/03/2026'")).toInt();
    EXPECT_EQ(Inbox.Fields(Inbox.Received.at(before)), (QList<qint32>{qint32(handle), 2, saved, 77}));
    EXPECT_EQ(TestMessages().size(), 2); // the booking date's information, twice
}

} // namespace
