// The entry form's links to other entries, as a user makes them from the ledger list: an advance
// names its amount in the remark, a final invoice takes free advances of its contractor from the
// ledger list and releases them, a correction chooses the entry it corrects, an art. 89a
// correction its source, and the VAT positions page refuses a position without a column.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QGroupBox>

#include <gtest/gtest.h>

#include "EntryPurchase.h"
#include "LedgerBrowserFixture.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/vatentry/KSeFEdycja.h"
#include "dormo/vatentry/StrukturaZapisuVAT.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatregisters/ZapisRejestr.h"
#include "platform/base/MsgBox.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/tools/ListaParametrow.h"
#include "support/Keyboard.h"

namespace {

constexpr int LinkSupplier = 601;
const QDate LinkDay(2025, 3, 10);

class EntryLinksTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterEntryForm();
        LedgerBrowserFixture::SetUp();
        RegisterContractors();
        // "Dodaj" starts a new entry, not a copy of the current row.
        UserPreferences::DodanieKopiuje = false;
        Month(2025, 3);
        for (int id : {LinkSupplier, LinkSupplier + 1})
            Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA) values "
                                     "(:id, :firma, :n, :n)"),
                      {{QStringLiteral("id"), id},
                       {QStringLiteral("firma"), TAktualnaFirma::ID},
                       {QStringLiteral("n"), QStringLiteral("Dostawca %1").arg(id)}});
    }

    void TearDown() override
    {
        UserPreferences::DodanieKopiuje = true;
        LedgerBrowserFixture::TearDown();
    }

    // A purchase of the supplier booked in column 10.
    EntryBuilder Purchase(int id, const QDate& date, int party = LinkSupplier)
    {
        return EntryBuilder::Main(id, TAktualnaFirma::ID, date)
            .Set(QStringLiteral("KIERUNEK"), 2)
            .Set(QStringLiteral("KOLUMNA"), 10)
            .Set(QStringLiteral("ID_KONTRAHENTA"), party);
    }
    // A free advance (status 2) of the supplier with its amount and number.
    EntryBuilder Advance(int id, const QDate& date, const QString& number, double amount = 100.0)
    {
        return Purchase(id, date)
            .Set(QStringLiteral("STATUS_ZALICZKI"), 2)
            .Set(QStringLiteral("ZALICZKA"), amount)
            .Set(QStringLiteral("ZALICZKA_WAL"), amount)
            .Set(QStringLiteral("KWOTA_ZAPISU"), 0.0)
            .Set(QStringLiteral("NR_DOKUMENTU"), number);
    }
    QVariant Value(int id, const QString& column)
    {
        return Db().Scalar(QStringLiteral("select %1 from KP_ZAPIS where ID = :id").arg(column),
                           {{QStringLiteral("id"), id}});
    }
    // Status and final invoice of each entry, as "id:status/final".
    QStringList Links(const QList<int>& ids)
    {
        QStringList links;
        for (int id : ids)
            links << QStringLiteral("%1:%2/%3")
                         .arg(id)
                         .arg(Value(id, QStringLiteral("STATUS_ZALICZKI")).toInt())
                         .arg(Value(id, QStringLiteral("IDFryKoncowej")).toInt());
        return links;
    }

    // "Dodaj" or "Popraw" of the ledger list; the step works in the form and presses a button;
    // a form left open is cancelled.
    void Open(bool add, int id, const std::function<void(TFZapisKPVat&)>& work)
    {
        TFZapisKPVatB* list = OpenLedger();
        ASSERT_NE(list, nullptr);
        if (!add) {
            ASSERT_TRUE(list->DBGrid->LocateKey(id)) << "entry " << id << " is not listed";
        }
        bool shown = false;
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
            shown = true;
            work(form);
            if (form.isVisible()) {
                Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
                form.BAnuluj->click();
            }
        });
        (add ? list->BInsert : list->BUpdate)->click();
        ASSERT_TRUE(shown);
    }
    // A purchase at 23 % of the supplier typed into the new entry's form.
    static void TypePurchase(TFZapisKPVat& form, const QString& number, double net)
    {
        form.SetBookingDate(LinkDay);
        form.FrKontrahent->SetParty(LinkSupplier, 'K', {}, QStringLiteral("Dostawca 601"),
                                    QStringLiteral("00-950 Warszawa, Prosta 1"), QStringLiteral("PL"));
        FillPurchase(form, number, net);
    }
    static bool TabShown(TFZapisKPVat& form, QWidget* page)
    {
        return form.Zakladki->isTabVisible(form.Zakladki->indexOf(page));
    }
    // The chooser the button opens: checks what it offers, then the step chooses.
    void Chooser(const QList<int>& offered, const std::function<void(TFZapisKPVatB&)>& choose)
    {
        Ui->QueueForm<TFZapisKPVatB>([=](TFZapisKPVatB& chooser) {
            EXPECT_TRUE(chooser.TrybWyboru);
            QList<int> keys = Keys(chooser);
            std::sort(keys.begin(), keys.end());
            EXPECT_EQ(keys, offered);
            choose(chooser);
        });
    }
    static void Pick(TFZapisKPVatB& chooser, int id)
    {
        ASSERT_TRUE(chooser.DBGrid->LocateKey(id));
        chooser.BSelect->click();
    }
    // What the user types into a new position: 23 % of the net, deducted in a named month.
    static void FillPosition(TFZapisRejestr& position, const QString& net)
    {
        QComboBox* rates = position.KwotaGlowna->StawkaVATComboBox;
        const int rate = rates->findText(QStringLiteral("23"), Qt::MatchStartsWith);
        ASSERT_GE(rate, 0);
        rates->setCurrentIndex(rate);
        Q_EMIT rates->activated(rate);
        TypeNumber(&position, position.KwotaGlowna->VAT->NettoWWalucieBazowejEdit, net);
        // The supplier of the list has no address yet.
        position.FrKontrahent->EAdres->setText(QStringLiteral("00-950 Warszawa, Prosta 1"));
        if (position.COdliczenieVAT->currentIndex() < 0)
            position.COdliczenieVAT->setCurrentIndex(0);
        if (!position.CMiesiacOdliczeniaFr->cbOkreslony->isChecked())
            position.CMiesiacOdliczeniaFr->cbOkreslony->click();
    }
};

TEST_F(EntryLinksTest, AnAdvanceTakesTheNetAmountAndNamesItInTheRemark)
{
    Open(true, 0, [&](TFZapisKPVat& form) {
        TypePurchase(form, QStringLiteral("Z 1"), 1000.00);
        struct Case
        {
            QString before;
            QString ticked;
        };
        const Case cases[] = {
            {QStringLiteral("Towar"), QStringLiteral("Towar. Zaliczka : 1 000,00")},
            {QString(), QStringLiteral("Zaliczka : 1 000,00")},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.before.toStdString());
            form.EUwagi->setText(c.before);
            form.cbZaliczka->click();
            EXPECT_DOUBLE_EQ(form.ZaliczkaEdit->GetKwotaWWalucieBazowej(), 1000.00);
            EXPECT_EQ(form.State.AdvanceStatus, 2);
            EXPECT_TRUE(form.LZaliczka->isEnabled());
            EXPECT_FALSE(form.CPobieraj->isChecked());
            EXPECT_EQ(form.EUwagi->text(), c.ticked);
            form.cbZaliczka->click();
            EXPECT_EQ(form.EUwagi->text(), c.before);
            EXPECT_DOUBLE_EQ(form.ZaliczkaEdit->GetKwotaWWalucieBazowej(), 0.00);
            EXPECT_TRUE(form.CPobieraj->isChecked());
        }
        // A changed amount renames the remark; a remark without the advance's part stays.
        form.EUwagi->setText(QStringLiteral("Towar"));
        form.cbZaliczka->click();
        ActivateForKeys(&form);
        TypeNumber(&form, form.KwotaGlowna->VAT->NettoWWalucieBazowejEdit, QStringLiteral("2000"));
        EXPECT_DOUBLE_EQ(form.ZaliczkaEdit->GetKwotaWWalucieBazowej(), 2000.00);
        EXPECT_EQ(form.EUwagi->text(), QStringLiteral("Towar. Zaliczka : 2 000,00"));

        // The final invoice excludes the advance and shows the list of its advances.
        form.cbKoncowa->click();
        EXPECT_FALSE(form.cbZaliczka->isChecked());
        EXPECT_DOUBLE_EQ(form.ZaliczkaEdit->GetKwotaWWalucieBazowej(), 0.00);
        EXPECT_FALSE(form.ZaliczkaEdit->isEnabled());
        EXPECT_TRUE(TabShown(form, form.tsZaliczka));
        EXPECT_EQ(form.Zakladki->tabText(form.Zakladki->indexOf(form.tsZaliczka)),
                  QStringLiteral("&2) Lista powiązanych zaliczek"));
        EXPECT_EQ(form.State.AdvanceStatus, 1);
        form.cbKoncowa->click();
        EXPECT_FALSE(TabShown(form, form.tsZaliczka));
    });
}

TEST_F(EntryLinksTest, AnAdvanceSpreadOverSeveralColumnsIsRefused)
{
    Open(true, 0, [&](TFZapisKPVat& form) {
        const int index = form.CKolumna->findText(QStringLiteral("Zakup - wiele kolumn"));
        ASSERT_GE(index, 0);
        form.CKolumna->setCurrentIndex(index);
        Q_EMIT form.CKolumna->activated(index);
        Ui->ExpectMessage(TFZapisKPVat::OneColumnOnly);
        form.cbZaliczka->click();
    });
}

// The final invoice takes the marked free advances of its contractor, direction and currency
// booked on or before its date; "&Usuń" frees one at once; OK keeps the links and books the
// advances in the ledger amount; cancelling the entry undoes what was attached in it.
TEST_F(EntryLinksTest, AFinalInvoiceAttachesAndReleasesFreeAdvancesOfItsContractor)
{
    Advance(12, QDate(2025, 3, 2), QStringLiteral("Z 1"), 100.0).Write(Db());
    Advance(15, LinkDay, QStringLiteral("Z 2"), 200.0).Write(Db());
    // Not offered: another contractor's, a later one, one already settled, one in euro, a sale,
    // and an entry that is no advance.
    Advance(13, LinkDay, QStringLiteral("Z 3")).Set(QStringLiteral("ID_KONTRAHENTA"), LinkSupplier + 1).Write(Db());
    Advance(14, QDate(2025, 3, 20), QStringLiteral("Z 4")).Write(Db());
    Advance(16, LinkDay, QStringLiteral("Z 5")).Set(QStringLiteral("STATUS_ZALICZKI"), 3).Set(QStringLiteral("IDFryKoncowej"), 99).Write(Db());
    Advance(17, LinkDay, QStringLiteral("Z 6")).Set(QStringLiteral("SYM_WALUTY"), QStringLiteral("EUR")).Write(Db());
    Advance(18, LinkDay, QStringLiteral("Z 7")).Set(QStringLiteral("KIERUNEK"), 1).Set(QStringLiteral("KOLUMNA"), 7).Write(Db());
    Purchase(19, LinkDay).Write(Db());
    const QList<int> all{12, 13, 14, 15, 16, 17, 18, 19};
    const QStringList before = Links(all);

    // Cancelled: nothing attached stays.
    Open(true, 0, [&](TFZapisKPVat& form) {
        TypePurchase(form, QStringLiteral("FK 1"), 500.00);
        form.cbKoncowa->click();
        Chooser({12, 15}, [](TFZapisKPVatB& chooser) {
            chooser.DBGrid->SetMarkedKeys({QStringLiteral("12"), QStringLiteral("15")});
            chooser.BSelect->click();
        });
        form.BInsert->click();
        EXPECT_EQ(form.dbListaZaliczek->rowCount(), 2);
    });
    EXPECT_EQ(Links(all), before);

    int finalId = 0;
    Open(true, 0, [&](TFZapisKPVat& form) {
        finalId = form.GetObjectID();
        TypePurchase(form, QStringLiteral("FK 1"), 500.00);
        form.cbKoncowa->click();
        // Nothing marked and nothing chosen changes nothing.
        Chooser({12, 15}, [](TFZapisKPVatB& chooser) { chooser.reject(); });
        form.BInsert->click();
        EXPECT_EQ(form.dbListaZaliczek->rowCount(), 0);
        Chooser({12, 15}, [](TFZapisKPVatB& chooser) {
            chooser.DBGrid->SetMarkedKeys({QStringLiteral("12"), QStringLiteral("15")});
            chooser.BSelect->click();
        });
        form.BInsert->click();
        ASSERT_EQ(form.dbListaZaliczek->rowCount(), 2);
        EXPECT_EQ(form.EUwagi->text(), QStringLiteral("Faktura końcowa dla Z 1, Z 2"));
        // Attached ones are no longer offered.
        Chooser({}, [](TFZapisKPVatB& chooser) { chooser.reject(); });
        form.BInsert->click();
        form.BOK->click();
    });
    ASSERT_GT(finalId, 0);
    EXPECT_EQ(Value(finalId, QStringLiteral("NR_DOKUMENTU")).toString(), QStringLiteral("FK 1")) << "nothing saved";
    EXPECT_EQ(Links({12, 15, finalId}),
              (QStringList{QStringLiteral("12:3/%1").arg(finalId), QStringLiteral("15:3/%1").arg(finalId),
                           QStringLiteral("%1:1/0").arg(finalId)}));
    EXPECT_DOUBLE_EQ(Value(finalId, QStringLiteral("KWOTA_ZAPISU")).toDouble(), 800.00);
    EXPECT_EQ(Value(finalId, QStringLiteral("UWAGI")).toString(), QStringLiteral("Faktura końcowa dla Z 1, Z 2"));
    EXPECT_EQ(Links({13, 14, 16, 17, 18, 19}), before.mid(1, 2) + before.mid(4));

    // "&Usuń" frees the current advance at once, without a question.
    Open(false, finalId, [&](TFZapisKPVat& form) {
        ASSERT_TRUE(TabShown(form, form.tsZaliczka));
        ASSERT_EQ(form.dbListaZaliczek->rowCount(), 2);
        form.dbListaZaliczek->setCurrentCell(0, 0);
        form.BDel->click();
        ASSERT_EQ(form.dbListaZaliczek->rowCount(), 1);
        EXPECT_EQ(form.EUwagi->text(), QStringLiteral("Faktura końcowa dla Z 2"));
        form.BOK->click();
    });
    EXPECT_EQ(Links({12, 15}), (QStringList{QStringLiteral("12:2/0"), QStringLiteral("15:3/%1").arg(finalId)}));

    // Saved as an advance, the former final invoice frees every advance it held.
    Open(false, finalId, [&](TFZapisKPVat& form) {
        form.cbZaliczka->click();
        form.BOK->click();
    });
    EXPECT_EQ(Links({12, 15}), (QStringList{QStringLiteral("12:2/0"), QStringLiteral("15:2/0")}));
}

// The primary document: without a contractor the user is sent to the contractors; with one the
// list offers the contractor's entries of the direction and currency booked on or before the
// booking date, never the entry itself; the choice fills the number and leaves the entry unsettled.
TEST_F(EntryLinksTest, ACorrectionChoosesItsPrimaryDocumentAmongTheContractorsEntries)
{
    Purchase(31, QDate(2025, 3, 2)).Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV 7/2025")).Write(Db());
    Purchase(32, QDate(2025, 3, 20)).Write(Db());
    Purchase(33, LinkDay, LinkSupplier + 1).Write(Db());
    Purchase(34, LinkDay).Set(QStringLiteral("SYM_WALUTY"), QStringLiteral("EUR")).Write(Db());
    Purchase(35, LinkDay).Set(QStringLiteral("KIERUNEK"), 1).Set(QStringLiteral("KOLUMNA"), 7).Write(Db());
    Purchase(36, LinkDay).Write(Db());

    Open(true, 0, [&](TFZapisKPVat& form) {
        form.SetBookingDate(LinkDay);
        form.SetColumn(10);
        Q_EMIT form.CKolumna->activated(form.CKolumna->currentIndex());
        form.TypVAT->SetVatType(4);
        form.BKorygujacy->click();
        EXPECT_TRUE(form.State.Correction);
        EXPECT_TRUE(form.BDokumentPierwotny->isEnabled());
        // From either tab, without a contractor: the positions page belongs to an entry of
        // several VAT positions.
        for (QToolButton* button : {form.BDokumentPierwotny, form.BDokumentPierwotnyDoPodrzednych}) {
            SCOPED_TRACE(button->objectName().toStdString());
            form.TypVAT->SetVatType(button == form.BDokumentPierwotny ? 4 : 10);
            ASSERT_TRUE(button->isEnabledTo(&form));
            Ui->ExpectMessage(QStringLiteral("Przed wyborem dokumentu pierwotnego należy wybrać kontrahenta!"));
            bool listed = false;
            Ui->QueueForm<TFKontrahentB>([&](TFKontrahentB& contractors) {
                listed = true;
                contractors.reject();
            });
            button->click();
            EXPECT_TRUE(listed) << "the contractors list did not open";
            EXPECT_EQ(form.Zakladki->currentWidget(), form.TabPodstawowe);
        }
        form.FrKontrahent->SetParty(LinkSupplier, 'K', {}, QStringLiteral("Dostawca 601"),
                                    QStringLiteral("00-950 Warszawa, Prosta 1"), QStringLiteral("PL"));
        form.TypVAT->SetVatType(4);
        form.Rozliczenie->SetNotSettled(false);
        Chooser({31, 36}, [](TFZapisKPVatB& chooser) { Pick(chooser, 31); });
        form.BDokumentPierwotny->click();
        EXPECT_EQ(form.ENumerPierwotnego->text(), QStringLiteral("FV 7/2025"));
        EXPECT_EQ(form.State.CorrectedEntryId, 31);
        EXPECT_TRUE(form.Rozliczenie->GetNotSettled());
        EXPECT_FALSE(form.ENumerPierwotnego->isEnabled());
        form.BDokumentPierwotnyCancel->click();
        EXPECT_EQ(form.State.CorrectedEntryId, 0);
        EXPECT_TRUE(form.ENumerPierwotnego->text().isEmpty());
        form.BPierwotny->click();
        EXPECT_FALSE(form.State.Correction);
    });
    // Editing entry 36: it is not offered for itself.
    Open(false, 36, [&](TFZapisKPVat& form) {
        form.TypVAT->SetVatType(4);
        form.BKorygujacy->click();
        ASSERT_TRUE(form.BDokumentPierwotny->isEnabledTo(&form));
        Chooser({31}, [](TFZapisKPVatB& chooser) { chooser.reject(); });
        form.BDokumentPierwotny->click();
        EXPECT_EQ(form.State.CorrectedEntryId, 0);
    });
}

// Art. 89a: the exclusion cannot be ticked while write-off entries name the entry; the source is
// chosen among the contractor's entries that are no art. 89a corrections themselves.
TEST_F(EntryLinksTest, AnArt89aCorrectionNamesASourceThatIsNoCorrectionItself)
{
    Purchase(41, LinkDay).Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV 41")).Write(Db());
    Purchase(42, LinkDay).Set(QStringLiteral("IDVAT150"), 41).Write(Db());
    Purchase(43, LinkDay).Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV 43")).Write(Db());

    Open(false, 41, [&](TFZapisKPVat& form) {
        form.TypVAT->SetVatType(4);
        ASSERT_FALSE(form.cbNieDotyczyArt89->isChecked());
        Ui->ExpectMessage(QStringLiteral("Nie można zmienić tego ustawienia, ponieważ w bazie znajdują się zapisy "
                                         "wyrejestrowujące"));
        form.cbNieDotyczyArt89->click();
        EXPECT_FALSE(form.cbNieDotyczyArt89->isChecked());
    });
    Open(false, 43, [&](TFZapisKPVat& form) {
        form.TypVAT->SetVatType(4);
        Chooser({41}, [](TFZapisKPVatB& chooser) { Pick(chooser, 41); });
        form.btWybierzZrodlowy->click();
        EXPECT_EQ(form.State.Vat150SourceId, 41);
        EXPECT_EQ(form.edNrZrodlowego->text(), QStringLiteral("FV 41"));
        // Ticking the exclusion drops the source.
        form.cbNieDotyczyArt89->click();
        EXPECT_TRUE(form.cbNieDotyczyArt89->isChecked());
        EXPECT_EQ(form.State.Vat150SourceId, 0);
        EXPECT_TRUE(form.edNrZrodlowego->text().isEmpty());
    });
}

TEST_F(EntryLinksTest, APositionNeedsTheEntrysColumnFirst)
{
    Open(true, 0, [&](TFZapisKPVat& form) {
        form.TypVAT->SetVatType(10);
        form.CKolumna->setCurrentIndex(-1);
        Ui->ExpectMessage(QStringLiteral("Nie wybrano kolumny zapisu"));
        form.btDodajVAT->click();
        EXPECT_EQ(form.Zakladki->currentWidget(), form.TabPodstawowe);
    });
}

// With a position the entry's column, VAT type, event and document stay as the positions were
// made for them; without one the page offers only adding.
TEST_F(EntryLinksTest, PositionsFixTheColumnOfTheLedgerEntry)
{
    Purchase(51, LinkDay).Set(QStringLiteral("typ_vat"), 10).Write(Db());
    EntryBuilder::Child(52, 51, TAktualnaFirma::ID, LinkDay).Write(Db());
    Purchase(53, LinkDay).Set(QStringLiteral("typ_vat"), 10).Write(Db());
    struct Case
    {
        int entry;
        bool positions;
    };
    for (const Case c : {Case{51, true}, Case{53, false}}) {
        SCOPED_TRACE(c.entry);
        Open(false, c.entry, [&](TFZapisKPVat& form) {
            ASSERT_TRUE(TabShown(form, form.TabPozycjeVAT));
            EXPECT_EQ(form.dbgPozycjeVAT->rowCount(), c.positions ? 1 : 0);
            EXPECT_EQ(form.CKolumna->isEnabled(), !c.positions);
            EXPECT_EQ(form.CKolumna->toolTip(),
                      c.positions ? QStringLiteral("Zmiana kolumny jest możliwa tylko przed wprowadzeniem pozycji VAT")
                                  : QString());
            EXPECT_EQ(form.BInfoKsiega->isHidden(), !c.positions);
            EXPECT_EQ(form.TypVAT->IsVatTypeEnabled(), !c.positions && TAktualnaFirma::PlatnikVAT);
            EXPECT_EQ(form.BZdarzenie->isEnabled(), !c.positions);
            EXPECT_EQ(form.GDokument2->isEnabled(), !c.positions);
            EXPECT_EQ(form.btPoprawVAT->isEnabled(), c.positions);
            EXPECT_EQ(form.btUsunVAT->isEnabled(), c.positions);
            // Nothing changed: "Anuluj" asks nothing.
            form.BAnuluj->click();
        });
    }
}

// The positions' "Paragon" box speaks for the entry: ticking it makes the entry a receipt and drops
// the positions' "Faktura do paragonu"; unticking it drops their "Niefiskalny" and hides it.
TEST_F(EntryLinksTest, ThePositionsReceiptBoxSpeaksForTheEntry)
{
    Purchase(71, LinkDay).Set(QStringLiteral("typ_vat"), 10).Write(Db());
    Open(false, 71, [&](TFZapisKPVat& form) {
        form.Zakladki->setCurrentWidget(form.TabPozycjeVAT);
        ASSERT_TRUE(form.wfcbParagonRODoPodrzednych->isEnabled());
        form.wfcbFakturaDoParagonuDoPodrzednych->setChecked(true);
        form.wfcbParagonRODoPodrzednych->click();
        EXPECT_TRUE(form.wfcbParagonRO->isChecked());
        EXPECT_FALSE(form.wfcbFakturaDoParagonuDoPodrzednych->isChecked());
        EXPECT_FALSE(form.wfcbNiefiskalnyDoPodrzednych->isHidden());
        form.wfcbNiefiskalnyDoPodrzednych->click();
        ASSERT_TRUE(form.wfcbNiefiskalny->isChecked());
        form.wfcbParagonRODoPodrzednych->click();
        EXPECT_FALSE(form.wfcbParagonRO->isChecked());
        EXPECT_FALSE(form.wfcbNiefiskalnyDoPodrzednych->isChecked());
        EXPECT_TRUE(form.wfcbNiefiskalnyDoPodrzednych->isHidden());
        // Back where it began: nothing to save, "Anuluj" asks nothing.
        form.BAnuluj->click();
    });
}

// A position is added, changed and deleted from the entry's positions page, in the entry's
// transaction: the page and the column lock follow, and "Anuluj" of the entry drops what was added.
TEST_F(EntryLinksTest, PositionsAreAddedChangedAndDeletedOnThePositionsPage)
{
    RegisterVatEntryForm();
    Purchase(61, LinkDay)
        .Set(QStringLiteral("typ_vat"), 10)
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FZ 61"))
        .Write(Db());
    auto children = [&] {
        return Db().Query(QStringLiteral("select count(*) from KP_ZAPIS where IDDokumentuNadrzednego = 61"))->Value(0).toInt();
    };
    Open(false, 61, [&](TFZapisKPVat& form) {
        form.Zakladki->setCurrentWidget(form.TabPozycjeVAT);
        ASSERT_EQ(form.dbgPozycjeVAT->rowCount(), 0);
        int added = 0;
        bool shown = false;
        Ui->QueueForm<TFZapisRejestr>([&](TFZapisRejestr& position) {
            shown = true;
            // The entry's values come down and stay fixed.
            EXPECT_EQ(position.ENumerDowodu->text(), QStringLiteral("FZ 61"));
            EXPECT_FALSE(position.ENumerDowodu->isEnabled());
            EXPECT_EQ(position.FrKontrahent->GetPartyId(), LinkSupplier);
            EXPECT_EQ(position.GetVatType(), 4) << "a purchase position of an entry of several positions";
            FillPosition(position, QStringLiteral("1000"));
            added = position.GetObjectID();
            position.BOK->click();
            EXPECT_FALSE(position.isVisible()) << "the position was not saved";
        });
        form.btDodajVAT->click();
        ASSERT_TRUE(shown);
        EXPECT_EQ(children(), 1);
        // It is filed in a purchase register of the company, so the register lists show it.
        EXPECT_EQ(Db().Scalar(QStringLiteral("select r.WARIANT_VAT7 from KP_ZAPIS z join KP_REJESTR_VAT r on r.ID = "
                                             "z.ID_REJESTRU_VAT and r.ID_FIRMY = z.ID_FIRMY where z.ID = :id"),
                              {{QStringLiteral("id"), added}})
                      .toInt(),
                  2);
        ASSERT_EQ(form.dbgPozycjeVAT->rowCount(), 1);
        EXPECT_EQ(form.dbgPozycjeVAT->item(0, 0)->data(Qt::UserRole).toInt(), added);
        EXPECT_FALSE(form.CKolumna->isEnabled());
        EXPECT_FALSE(form.BZdarzenie->isEnabled());
        EXPECT_TRUE(form.btUsunVAT->isEnabled());

        // "Popraw" opens the chosen position.
        form.dbgPozycjeVAT->selectRow(0);
        shown = false;
        Ui->QueueForm<TFZapisRejestr>([&](TFZapisRejestr& position) {
            shown = true;
            EXPECT_EQ(position.GetObjectID(), added);
            position.BAnuluj->click();
        });
        form.btPoprawVAT->click();
        EXPECT_TRUE(shown) << "Popraw did not open the position";

        // "Usuń" asks; "Nie" keeps the position, "Tak" deletes it and frees the column again.
        Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDNO);
        form.btUsunVAT->click();
        EXPECT_EQ(form.dbgPozycjeVAT->rowCount(), 1);
        Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
        form.btUsunVAT->click();
        EXPECT_EQ(children(), 0);
        EXPECT_EQ(form.dbgPozycjeVAT->rowCount(), 0);
        EXPECT_TRUE(form.CKolumna->isEnabled());
        EXPECT_TRUE(form.BZdarzenie->isEnabled());
        EXPECT_EQ(form.TypVAT->IsVatTypeEnabled(), TAktualnaFirma::PlatnikVAT);
        EXPECT_FALSE(form.btUsunVAT->isEnabled());

        // A position added and the entry cancelled: the position goes with the cancel.
        Ui->QueueForm<TFZapisRejestr>([&](TFZapisRejestr& position) {
            FillPosition(position, QStringLiteral("500"));
            position.BOK->click();
        });
        form.btDodajVAT->click();
        EXPECT_EQ(form.dbgPozycjeVAT->rowCount(), 1);
    });
    EXPECT_EQ(children(), 0) << "the cancelled entry kept its position";
}

} // namespace

namespace {

// A new position of a ledger entry belongs to no register until it is saved, and takes its party
// from the entry: its art. 89a source cannot be chosen before either is known, and no list opens.
TEST_F(EntryLinksTest, ANewPositionChoosesNoArt89aSourceBeforeItsPartyAndRegisterAreKnown)
{
    RegisterVatEntryForm();
    struct Case
    {
        int party;
        const char* box;
    };
    int entry = 91;
    for (const Case& c : {Case{0, "Przed wyborem dokumentu należy wybrać kontrahenta z poziomu dokumentu głównego!"},
                          Case{LinkSupplier, "Nie można na tym etapie jednoznacznie określić rejestru, z którego "
                                             "wskazany ma być dokument pierwotny."}}) {
        SCOPED_TRACE(c.party);
        Purchase(entry, LinkDay, c.party).Set(QStringLiteral("typ_vat"), 10).Write(Db());
        Open(false, entry++, [&](TFZapisKPVat& form) {
            form.Zakladki->setCurrentWidget(form.TabPozycjeVAT);
            bool shown = false;
            Ui->QueueForm<TFZapisRejestr>([&](TFZapisRejestr& position) {
                shown = true;
                ASSERT_EQ(position.FrKontrahent->GetPartyId(), c.party);
                Ui->ExpectMessage(QString::fromUtf8(c.box));
                position.btWybierzZrodlowy->click();
                EXPECT_EQ(position.FIDVAT150, 0);
                EXPECT_FALSE(ListaParametrow.GetParametr(QStringLiteral("ParametrWyboruZapisu")).isValid())
                    << "the choice's parameters were left for the next window";
                Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
                position.BAnuluj->click();
            });
            form.btDodajVAT->click();
            ASSERT_TRUE(shown);
            form.BAnuluj->click();
        });
    }
}

} // namespace

namespace {

const QString LinkKSeFNumber = QStringLiteral("5260250995-20250310-0123456789AB-8B");
const QString LinkUpoRef = QStringLiteral("20250310-SE-0123456789-ABCDEF0123-4F");
const QString LinkUpoUrl = QStringLiteral("https://ksef.mf.gov.pl/upo/") + LinkUpoRef;

// "&Dodaj" of the positions page hands the entry's KSeF data to the position's form, which shows
// them as its loaded values and saves them with the position: as stored, or as the user changed
// them in the entry (then marked as changed).
TEST_F(EntryLinksTest, APositionTakesTheKSeFDataOfItsEntry)
{
    RegisterVatEntryForm();
    const QDateTime sent(QDate(2025, 3, 10), QTime(14, 30, 5));
    struct Case
    {
        int entry;
        QString typed; // empty: the number as stored
    };
    for (const Case& c : {Case{81, {}}, Case{82, QStringLiteral("5260250995-20250311-0123456789AB-6E")}}) {
        SCOPED_TRACE(c.entry);
        Purchase(c.entry, LinkDay)
            .Set(QStringLiteral("typ_vat"), 10)
            .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FZ %1").arg(c.entry))
            .Set(QStringLiteral("KSeF_ID"), LinkKSeFNumber)
            .Set(QStringLiteral("KSeF_Data_Wyslania"), sent)
            .Set(QStringLiteral("KSeF_UPO_URL"), LinkUpoUrl)
            .Set(QStringLiteral("KSeF_UPO_Reference"), LinkUpoRef)
            .Set(QStringLiteral("KSeF_Zrodlo_Danych"), 1)
            .Write(Db());
        const QString number = c.typed.isEmpty() ? LinkKSeFNumber : c.typed;
        Open(false, c.entry, [&](TFZapisKPVat& form) {
            if (!c.typed.isEmpty())
                form.KSeF->IDEdit->setText(c.typed);
            form.Zakladki->setCurrentWidget(form.TabPozycjeVAT);
            int added = 0;
            Ui->QueueForm<TFZapisRejestr>([&](TFZapisRejestr& position) {
                EXPECT_EQ(position.KSeF->IDEdit->text(), number);
                EXPECT_TRUE(position.KSeF->DataWyslaniaNotNullCheckBox->isChecked());
                EXPECT_EQ(position.KSeF->GetDataWyslania(), sent);
                EXPECT_FALSE(position.KSeF->DataPotwierdzeniaNotNullCheckBox->isChecked());
                EXPECT_EQ(position.KSeF->UPOURLEdit->text(), LinkUpoUrl);
                EXPECT_EQ(position.KSeF->UPOReferenceEdit->text(), LinkUpoRef);
                EXPECT_EQ(position.KSeF->GetZrodloDanych(), 1);
                EXPECT_EQ(position.KSeF->CzyZmieniono(), !c.typed.isEmpty());
                FillPosition(position, QStringLiteral("1000"));
                added = position.GetObjectID();
                position.BOK->click();
                EXPECT_FALSE(position.isVisible()) << "the position was not saved";
            });
            form.btDodajVAT->click();
            ASSERT_GT(added, 0);
            ASSERT_EQ(form.dbgPozycjeVAT->rowCount(), 1);
            const auto column = [&](const char* name) { return Value(added, QString::fromLatin1(name)); };
            EXPECT_EQ(column("IDDokumentuNadrzednego").toInt(), c.entry);
            EXPECT_EQ(column("KSeF_ID").toString(), number);
            EXPECT_EQ(QDateTime::fromString(column("KSeF_Data_Wyslania").toString().left(19).replace(u' ', u'T'),
                                            Qt::ISODate),
                      sent);
            EXPECT_TRUE(column("KSeF_Data_Potwierdzenia").isNull());
            EXPECT_EQ(column("KSeF_UPO_URL").toString(), LinkUpoUrl);
            EXPECT_EQ(column("KSeF_UPO_Reference").toString(), LinkUpoRef);
            EXPECT_EQ(column("KSeF_Zrodlo_Danych").toInt(), 1);
            EXPECT_EQ(column("KSeF_Modyfikowany").toInt() != 0, !c.typed.isEmpty());
        });
    }
}

// A VAT position made beside the entry (the split of its main amount) takes the entry's values:
// party, document, the positions page's receipt flags and dates, VAT type, deduction, the
// settlement and tax rates with the currency, and the KSeF data. It is written in the entry's
// transaction, so cancelling the entry drops it.
TEST_F(EntryLinksTest, APositionMadeBesideTheEntryTakesTheEntrysValues)
{
    const QDateTime confirmed(QDate(2025, 3, 11), QTime(8, 5, 0));
    Purchase(85, LinkDay)
        .Set(QStringLiteral("typ_vat"), 10)
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FZ 85"))
        .Set(QStringLiteral("PrzedmiotOpodatkowania"), QStringLiteral("Serwis"))
        .Set(QStringLiteral("SYM_WALUTY"), QStringLiteral("EUR"))
        .Set(QStringLiteral("KURS_ROZLICZENIA"), 4.28)
        .Set(QStringLiteral("KSeF_ID"), LinkKSeFNumber)
        .Set(QStringLiteral("KSeF_Data_Potwierdzenia"), confirmed)
        .Set(QStringLiteral("KSeF_Zrodlo_Danych"), 3)
        .Write(Db());
    EntryBuilder::Child(86, 85, TAktualnaFirma::ID, LinkDay).Set(QStringLiteral("typ_vat"), 4).Write(Db());
    int written = 0;
    Open(false, 85, [&](TFZapisKPVat& form) {
        form.Zakladki->setCurrentWidget(form.TabPozycjeVAT);
        ASSERT_EQ(form.dbgPozycjeVAT->rowCount(), 1);
        form.dbgPozycjeVAT->selectRow(0);
        form.wfcbFakturaDoParagonuDoPodrzednych->setChecked(true);
        form.EDataWystawieniaDoPodrzednych->setDate(QDate(2025, 3, 8));
        form.EDataOtrzymaniaDoPodrzednych->setDate(QDate(2025, 3, 9));
        // The tax rates as the user gives them: a date without a table rate, then the rate.
        form.KursyWalut->KursPIT->SetRateDate(QDate(2025, 3, 7).startOfDay());
        form.KursyWalut->KursPIT->SetRate(4.25);
        form.KursyWalut->KursVAT->SetRateDate(QDate(2025, 3, 7).startOfDay());
        form.KursyWalut->KursVAT->SetRate(4.3);

        TStrukturaZapisuVAT position;
        form.PrefillVatPosition(position);
        EXPECT_EQ(form.State.AsLoaded.ChildVatType, 4) << "the type of the position stood on";
        EXPECT_EQ(position.ID_KONTRAHENTA, LinkSupplier);
        EXPECT_EQ(position.IDDokumentuNadrzednego, 85);
        EXPECT_EQ(position.NR_DOKUMENTU, QStringLiteral("FZ 85"));
        EXPECT_EQ(position.PrzedmiotOpodatkowania, QStringLiteral("Serwis"));
        EXPECT_TRUE(position.FakturaDoParagonu);
        EXPECT_FALSE(position.FISKALNY);
        EXPECT_EQ(position.DATA_WYSTAWIENIA_FAKTURY.ToQDateTime().date(), QDate(2025, 3, 8));
        EXPECT_EQ(position.DATA_ODBIORU_FAKTURY.ToQDateTime().date(), QDate(2025, 3, 9));
        EXPECT_EQ(position.DATA_ZAPISU.ToQDateTime().date(), LinkDay);
        EXPECT_EQ(position.typ_vat, 10);
        EXPECT_EQ(position.bez_odliczenia_typ, 0);
        EXPECT_EQ(position.ODLICZENIE_VAT, form.GetDeductionCode());
        EXPECT_EQ(position.SYM_WALUTY, QStringLiteral("EUR"));
        EXPECT_DOUBLE_EQ(position.KURS_PD, 4.25);
        EXPECT_DOUBLE_EQ(position.KURS_VAT, 4.3);
        EXPECT_EQ(position.DATA_KURSU_VAT.ToQDateTime().date(), QDate(2025, 3, 7));
        EXPECT_DOUBLE_EQ(position.KURS_ROZLICZENIA, 4.28);
        EXPECT_EQ(position.KSeF_ID, LinkKSeFNumber);
        EXPECT_EQ(position.KSeF_Data_Potwierdzenia.ToQDateTime(), confirmed);
        EXPECT_EQ(position.KSeF_Data_Wyslania.Val, 0.0);
        EXPECT_EQ(position.KSeF_Zrodlo_Danych, 3);

        // The caller's part: the register and the amounts.
        position.ID_REJESTRU_VAT = 1;
        position.UstawKwoty(QStringLiteral("23"), 100.0, 23.0, 23.26, 5.35);
        form.InsertVatPosition(position);
        written = position.ID;
        const auto column = [&](const char* name) { return Value(written, QString::fromLatin1(name)); };
        EXPECT_EQ(column("IDDokumentuNadrzednego").toInt(), 85);
        EXPECT_EQ(column("ID_KONTRAHENTA").toInt(), LinkSupplier);
        EXPECT_EQ(column("NR_DOKUMENTU").toString(), QStringLiteral("FZ 85"));
        EXPECT_EQ(column("SYM_WALUTY").toString(), QStringLiteral("EUR"));
        EXPECT_DOUBLE_EQ(column("KURS_VAT").toDouble(), 4.3);
        EXPECT_DOUBLE_EQ(column("WARTOSC_NETTO").toDouble(), 100.0);
        EXPECT_EQ(column("KSeF_ID").toString(), LinkKSeFNumber);
        EXPECT_EQ(column("KSeF_Zrodlo_Danych").toInt(), 3);
        EXPECT_FALSE(column("KSeF_Data_Potwierdzenia").isNull());
        EXPECT_TRUE(column("KSeF_Data_Wyslania").isNull());
        EXPECT_EQ(column("id_firmy_abs").toInt(), TAktualnaFirma::ID) << "the derived columns were not filled";
    });
    ASSERT_GT(written, 0);
    EXPECT_TRUE(Value(written, QStringLiteral("ID")).isNull()) << "the cancelled entry kept the position";
}

} // namespace
