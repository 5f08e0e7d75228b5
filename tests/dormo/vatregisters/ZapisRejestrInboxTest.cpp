// The VAT entry form beside the document-inbox window: opened from the menu it reports itself
// shown, where it stands and usable; its dialogs make it busy; moving it reports its new place;
// a document chosen in the inbox fills it and is reported saved with the entry; "Anuluj" in the
// inbox unlinks it. The inbox is the tests' own endpoint; the messenger's tick is fired by hand.
#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "database/procedures/VatRegisters.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Messaging.h"
#include "dormo/framework/InboxLink.h"
#include "dormo/framework/UwagiB.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatregisters/ZapisRejestr.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/editpack/PBNumEdit.h"
#include "support/FakeInbox.h"
#include "support/Meanwhile.h"
#include "support/Keyboard.h"
#include "support/SignedInCompany.h"
#include "VatRegisterMenu.h"

namespace {

class ZapisRejestrInboxTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterVatRegisterWindows();
        RegisterContractors();
        RegisterStandardRemarks();
        dormo::database::RegisterVatRegisterProcedures();
        SignedInCompany::SetUp();
        Month(2025, 3);
        SetUpDone();
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        SignedInCompany::TearDown();
    }
    TMessaging* Messenger() const { return Window->Messaging(); }
    void Tick() { Messenger()->Sender()->Deliver(); }
    // "Dodaj" of the register's list; the step works the form, then it is closed by "Anuluj" when
    // the step left it open.
    void Add(const std::function<void(TFZapisRejestr&)>& step, bool changes = true)
    {
        Window->RebuildCompanyMenus();
        TFZapisRejestrB* list = OpenRegisterFromMenu(*Window, QStringLiteral("Sprzedaż"));
        ASSERT_NE(list, nullptr);
        bool shown = false;
        Ui->QueueForm<TFZapisRejestr>([&](TFZapisRejestr& form) {
            shown = true;
            step(form);
            if (form.isVisible()) {
                if (changes)
                    Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
                form.BAnuluj->click();
            }
        });
        list->BInsert->click();
        EXPECT_TRUE(shown);
    }
    static void Fill(TFZapisRejestr& form)
    {
        QComboBox* rates = form.KwotaGlowna->StawkaVATComboBox;
        const int rate = rates->findText(QStringLiteral("23"), Qt::MatchStartsWith);
        ASSERT_GE(rate, 0);
        rates->setCurrentIndex(rate);
        Q_EMIT rates->activated(rate);
        TypeNumber(&form, form.KwotaGlowna->VAT->NettoWWalucieBazowejEdit, QStringLiteral("1000"));
        form.FrKontrahent->ENazwa->setText(QStringLiteral("Jan Kowalski"));
        form.FrKontrahent->EAdres->setText(QStringLiteral("Polna 1, Kraków"));
    }
    int Saved(const QString& number)
    {
        return Db().Scalar(QStringLiteral("select ID from KP_ZAPIS where NR_DOKUMENTU = :n"), {{QStringLiteral("n"), number}})
            .toInt();
    }

    FakeInbox Inbox;
};

TEST_F(ZapisRejestrInboxTest, TheFormReportsItselfAndItsDialogsAndTakesTheChosenDocument)
{
    Inbox.Tell(Window->MessageHandle(), InboxMessage::WindowShown);
    quint32 form = 0;
    qsizetype before = 0;
    Add([&](TFZapisRejestr& entry) {
        form = TMessageEndpoints::HandleOf(&entry);
        EXPECT_TRUE(Inbox.Received.isEmpty()) << "the form's news leaves on the messenger's tick";
        Tick();
        // Shown, where it stands, usable; then the places it took while its layout settled.
        ASSERT_EQ(Inbox.Kinds().mid(0, 3), (QStringList{"shown", "rect", "active"}));
        EXPECT_EQ(Inbox.KindsFrom(3), QStringList());
        const QRect frame = entry.frameGeometry();
        EXPECT_EQ(Inbox.Fields(Inbox.Received.constLast()),
                  (QList<qint32>{qint32(form), frame.x(), frame.y(), frame.width(), frame.height()}));

        // The remarks list makes the form busy; a box over it while busy sends nothing new.
        const qsizetype start = Inbox.Received.size();
        Ui->QueueForm<TFUwagiB>([&](TFUwagiB& remarks) {
            entry.sbArt17b->click();
            remarks.reject();
        });
        entry.btUwagi->click();
        Tick();
        EXPECT_EQ(Inbox.KindsFrom(start), (QStringList{"busy", "active"}));

        // Moving reports the place the form moved to.
        entry.move(entry.pos() + QPoint(40, 30));
        Tick();
        ASSERT_EQ(Inbox.Kinds().constLast(), QStringLiteral("rect"));
        EXPECT_EQ(Inbox.Fields(Inbox.Received.constLast()).mid(1, 2),
                  (QList<qint32>{entry.frameGeometry().x(), entry.frameGeometry().y()}));

        // The chosen document: its number, the linked picture beside the inbox button.
        Inbox.Choose(Window->MessageHandle(), 77, QStringLiteral("FV 1/03/2026"), 2026, 3, 5, QStringLiteral("S-1"));
        EXPECT_EQ(entry.ENumerDowodu->text(), QStringLiteral("FV 1/03/2026"));
        EXPECT_EQ(entry.Inbox->InboxDocumentId, 77);
        EXPECT_EQ(entry.Inbox->LinkIcon(), 6);
        QLabel* picture = entry.Inbox->InBoxLinkImage;
        const QRect button = entry.ExchangeInBoxButton->geometry();
        EXPECT_TRUE(picture->isVisible());
        EXPECT_EQ(picture->geometry().right() + 1 + 10, button.left());
        EXPECT_EQ(picture->y(), button.top() + button.height() / 2 - picture->height() / 2);

        Fill(entry);
        before = Inbox.Received.size();
        entry.BOK->click();
        EXPECT_FALSE(entry.isVisible());
    });
    // Saved, the entry is told at once, before the form's last news leaves on the tick.
    ASSERT_EQ(Inbox.KindsFrom(before, true), QStringList{QStringLiteral("saved")});
    EXPECT_EQ(Inbox.Fields(Inbox.Received.at(before)),
              (QList<qint32>{qint32(form), 2, Saved(QStringLiteral("FV 1/03/2026")), 77}));
    Tick();
    EXPECT_EQ(Inbox.KindsFrom(before + 1), (QStringList{"busy", "active", "busy", "hidden"}))
        << "busy while OK's checks ran, then the hidden form reports itself busy, then hidden";
    EXPECT_EQ(TestMessages().size(), 1); // the art. 17b information
}

TEST_F(ZapisRejestrInboxTest, AnulujUnlinksTheDocumentAndARefusedReportKeepsTheEntry)
{
    Inbox.Tell(Window->MessageHandle(), InboxMessage::WindowShown);
    Add([&](TFZapisRejestr& entry) {
        Inbox.Choose(Window->MessageHandle(), 78, QStringLiteral("FV 2/03/2026"), 2026, 3, 6, QString());
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA) values "
                                 "(601, :f, 'Dostawca 601', 'Dostawca 601')"),
                  {{QStringLiteral("f"), TAktualnaFirma::ID}});
        entry.FrKontrahent->LoadParty(601);
        ASSERT_EQ(entry.FrKontrahent->ENazwa->text(), QStringLiteral("Dostawca 601"));
        Inbox.Tell(Window->MessageHandle(), InboxMessage::CancelChosen);
        EXPECT_TRUE(entry.ENumerDowodu->text().isEmpty());
        EXPECT_TRUE(entry.FrKontrahent->ENazwa->text().isEmpty());
        EXPECT_EQ(entry.Inbox->InboxDocumentId, 0);
        EXPECT_EQ(entry.Inbox->LinkIcon(), 7);

        // The inbox refuses the report of the save: the entry stays saved, the user is told.
        Inbox.Choose(Window->MessageHandle(), 79, QStringLiteral("FV 3/03/2026"), 2026, 3, 7, QString());
        Fill(entry);
        Inbox.Answer = 1;
        Ui->ExpectMessage(QStringLiteral("Nie udało się powiadomić skrzynki odbiorczej!"));
        entry.BOK->click();
        EXPECT_FALSE(entry.isVisible());
    });
    EXPECT_NE(Saved(QStringLiteral("FV 3/03/2026")), 0);
    EXPECT_EQ(CommittedScalar(QStringLiteral("select count(*) from KP_ZAPIS where NR_DOKUMENTU = 'FV 3/03/2026'")).toInt(), 1);
    EXPECT_EQ(TestMessages(), QStringList{QStringLiteral("Nie udało się powiadomić skrzynki odbiorczej!")});
}

// A document chosen in the inbox brings its contractor, found by the tax number the document
// carries in the buffer; a document without one leaves the contractor as it was.
TEST_F(ZapisRejestrInboxTest, TheChosenDocumentBringsItsContractorByTaxNumber)
{
    Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, NIPL, SYM_KRAJU) "
                             "values (603, :f, 'Dostawca 603', 'Dostawca 603', '777-123-45-67', '7771234567', 'PL')"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    Db().Exec(QStringLiteral("insert into BUF_DOKUMENT (ID_BUF_DOKUMENT, PRG_KOD, NIP_KONTRAHENTA) values (90, 2, "
                             "'7771234567'), (91, 2, null)"));
    Inbox.Tell(Window->MessageHandle(), InboxMessage::WindowShown);
    Add([&](TFZapisRejestr& entry) {
        Inbox.Choose(Window->MessageHandle(), 90, QStringLiteral("FV 9/03/2026"), 2026, 3, 9, QString());
        EXPECT_EQ(entry.ENumerDowodu->text(), QStringLiteral("FV 9/03/2026"));
        EXPECT_EQ(entry.FrKontrahent->ENazwa->text(), QStringLiteral("Dostawca 603"));
        Inbox.Choose(Window->MessageHandle(), 91, QStringLiteral("FV 10/03/2026"), 2026, 3, 10, QString());
        EXPECT_EQ(entry.ENumerDowodu->text(), QStringLiteral("FV 10/03/2026"));
        EXPECT_EQ(entry.FrKontrahent->ENazwa->text(), QStringLiteral("Dostawca 603"));
    });
}

// Every dialog of the form makes it busy; a document chosen in the inbox while the dialog is up
// is held, and the form takes it when the dialog is closed.
TEST_F(ZapisRejestrInboxTest, ADocumentChosenWhileADialogIsUpIsHeldUntilTheDialogCloses)
{
    Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP) values "
                             "(602, :f, 'Odbiorca 602', 'Odbiorca 602', '5260250995')"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    Inbox.Tell(Window->MessageHandle(), InboxMessage::WindowShown);
    Add([&](TFZapisRejestr& entry) {
        Tick();
        entry.FrKontrahent->LoadParty(602);
        struct Case
        {
            const char* name;
            QAbstractButton* button;
            std::function<void()> answer;
        };
        const auto closeChooser = [this] { Ui->QueueForm([](QDialog& chooser) { chooser.reject(); }); };
        const Case cases[] = {
            {"non-fiscal information", entry.sbNiefiskalnyInfo, [] {}},
            {"an attachment of the inbox", entry.OpenAttachmentButton,
             [this] { Ui->ExpectMessage(QStringLiteral("Ten dokument nie posiada załącznika w buforze!")); }},
            {"source document of art. 89a", entry.btWybierzZrodlowy, closeChooser},
            {"primary document", entry.BDokumentPierwotny, closeChooser},
            {"corrective notes", entry.BNotaKorygujaca, closeChooser},
            {"advanced amounts without an amount", entry.KwotaGlowna->ZaawansowaneButton, [] {}},
        };
        qint32 document = 100;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            if (c.button == entry.BDokumentPierwotny && !entry.BKorekta->isChecked())
                entry.BKorekta->click();
            ASSERT_TRUE(c.button->isEnabled());
            const QString number = QStringLiteral("FV %1/03/2025").arg(++document);
            const qsizetype start = Inbox.Received.size();
            bool busy = false;
            c.answer();
            {
                Meanwhile meanwhile([&] {
                    Tick();
                    busy = !entry.Inbox->InboxActive && Inbox.Kinds().constLast() == QStringLiteral("busy");
                    Inbox.Choose(Window->MessageHandle(), document, number, 2025, 3, 5, QString());
                    EXPECT_NE(entry.ENumerDowodu->text(), number) << "taken while the dialog is up";
                    EXPECT_NE(entry.Inbox->InboxDocumentId, document);
                });
                c.button->click();
                EXPECT_TRUE(meanwhile.Happened()) << "no dialog came up";
            }
            EXPECT_TRUE(busy);
            EXPECT_EQ(entry.ENumerDowodu->text(), number);
            EXPECT_EQ(entry.Inbox->InboxDocumentId, document);
            EXPECT_EQ(entry.Inbox->LinkIcon(), 6);
            Tick();
            EXPECT_EQ(Inbox.KindsFrom(start), (QStringList{"busy", "active"}));
        }

        // OK's refusal: busy for its box, and "Anuluj" of the inbox meanwhile unlinks the
        // document once the box is closed.
        entry.ENumerDowodu->clear();
        const qsizetype start = Inbox.Received.size();
        bool held = false;
        {
            Meanwhile meanwhile([&] {
                Inbox.Tell(Window->MessageHandle(), InboxMessage::CancelChosen);
                held = entry.Inbox->InboxDocumentId == document;
            });
            Ui->ExpectMessage(QStringLiteral("Musisz wybrać stawkę VAT!"));
            entry.BOK->click();
            EXPECT_TRUE(meanwhile.Happened());
        }
        EXPECT_TRUE(held);
        EXPECT_TRUE(entry.isVisible());
        EXPECT_EQ(entry.Inbox->InboxDocumentId, 0);
        EXPECT_EQ(entry.Inbox->LinkIcon(), 7);
        Tick();
        EXPECT_EQ(Inbox.KindsFrom(start), (QStringList{"busy", "active"}));
    });
    const QStringList shown = TestMessages();
    // The last is the question of closing the form.
    ASSERT_EQ(shown.size(), 5);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Informacja o opcjach \"Faktura do paragonu\"")));
    EXPECT_EQ(shown.mid(1, 3), (QStringList{QStringLiteral("Ten dokument nie posiada załącznika w buforze!"),
                                         QStringLiteral("Proszę wpisać kwotę."), QStringLiteral("Musisz wybrać stawkę VAT!")}));
}

// Without the companion library the preview button says so; the inbox button runs the main
// window's inbox command.
TEST_F(ZapisRejestrInboxTest, TheButtonsReachTheMainWindowsInboxAndPreview)
{
    const QString missing = QStringLiteral("Brak zainstalowanej biblioteki Qnt.Velmo.%1.ExportedAPI.\nProszę zainstalować "
                                           "aktualną wersję programu Velmo Dormo na tym komputerze.");
    Add([&](TFZapisRejestr& entry) {
        Ui->ExpectMessage(missing.arg(QStringLiteral("Dormo")));
        entry.ExchangeInBoxButton->click();
        Ui->ExpectMessage(missing.arg(QStringLiteral("Common")));
        entry.AutoPodgladZalacznikaButton->click();
    }, false);
    EXPECT_EQ(TestMessages(), (QStringList{missing.arg(QStringLiteral("Dormo")), missing.arg(QStringLiteral("Common"))}));
    EXPECT_TRUE(Window->GetAutoPreviewAttachment());
}

} // namespace
