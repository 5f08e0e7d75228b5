// The entry form as a clerk fills it from the ledger list's "Dodaj" and "Popraw": a business
// event chosen with "Wybierz" or a Ctrl+keypad shortcut, a counterparty that brings its payment
// term and default event, remarks by acronym and from the dictionary, the receipt boxes kept in
// step with the JPK codes, the KSeF marker, and the tab keys.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include "LedgerBrowserFixture.h"
#include "dormo/bookkeeping/DeductionKinds.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Globals.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/events/Zdarzenie.h"
#include "dormo/events/ZdarzenieB.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/framework/UwagiB.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/vatentry/KSeFEdycja.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "dormo/vatentry/LinieVAT.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatentry/WyborVATMarza.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "platform/db/ADOConnection.h"

namespace {

class EntryPartiesTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterEntryForm();
        LedgerBrowserFixture::SetUp();
        RegisterBusinessEvents();
        RegisterContractors();
        RegisterStandardRemarks();
        m_acronyms = ProgramOptions::Akronimy;
        m_term = ProgramOptions::TerminZKontrahenta;
        // "Dodaj" starts a new entry, not a copy of the list's row.
        m_copies = UserPreferences::DodanieKopiuje;
        UserPreferences::DodanieKopiuje = false;
    }
    void TearDown() override
    {
        ProgramOptions::Akronimy = m_acronyms;
        ProgramOptions::TerminZKontrahenta = m_term;
        UserPreferences::DodanieKopiuje = m_copies;
        LedgerBrowserFixture::TearDown();
    }

    struct EventRow
    {
        int id;
        QString opis;
        int kolumna = 10;
        QString stawka = QStringLiteral("23");
        int typVat = 4;
        int przedmiotZTresci = 0;
        QString kody = QStringLiteral("");
        int skrot = 0;
    };
    void Event(const EventRow& e)
    {
        Db().Exec(QStringLiteral(
                      "insert into KP_ZDARZENIE_GOSPODARCZE (ID, ID_FIRMY, OPIS, KOLUMNA, STAWKA_VAT, typ_VAT, "
                      "KodOdliczeniaVAT, NETTOBRUTTO, Nie_Rozliczaj, Termin, RODZAJ_TRANSAKCJI_HANDLOWEJ, SYM_WALUTY, "
                      "PrzedmiotOpodatkowania, PrzedmiotZTresci, ID_SKROTU) values (:id, :firma, :opis, :kolumna, "
                      ":stawka, :typ, 400, 1, 0, 14, :kody, 'PLN', 'Przedmiot zdarzenia', :pzt, :skrot)"),
                  {{QStringLiteral("id"), e.id},
                   {QStringLiteral("firma"), Current.Company},
                   {QStringLiteral("opis"), e.opis},
                   {QStringLiteral("kolumna"), e.kolumna},
                   {QStringLiteral("stawka"), e.stawka},
                   {QStringLiteral("typ"), e.typVat},
                   {QStringLiteral("kody"), e.kody},
                   {QStringLiteral("pzt"), e.przedmiotZTresci},
                   {QStringLiteral("skrot"), e.skrot}});
    }
    void Contractor(int id, const QString& name, int payablesTerm, int defaultEvent = 0)
    {
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, TERMIN_ZOBOWIAZAN, "
                                 "TERMIN_NALEZNOSCI, KP_ID_ZDARZENIA, ODBIORCA, DOSTAWCA) values (:id, :firma, :nazwa, "
                                 ":nazwa, :termin, -1, :zdarzenie, 1, 1)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("firma"), Current.Company},
                   {QStringLiteral("nazwa"), name},
                   {QStringLiteral("termin"), payablesTerm},
                   {QStringLiteral("zdarzenie"), defaultEvent}});
    }
    // A rate the company switches on and off itself, switched off for primary documents.
    QString InactiveRate()
    {
        for (const char* candidate : {"8", "5", "23", "0"}) {
            const TStawkaVATPL* rate = StawkiVATPL.ZnajdzPoNazwie(QString::fromLatin1(candidate));
            if (rate && rate->UstawianaWFirmie) {
                Db().Exec(QStringLiteral("delete from KP_STAWKI_VAT_AKTYWNOSC where IDFirmy = :firma and IDStawki = :s"),
                          {{QStringLiteral("firma"), Current.Company}, {QStringLiteral("s"), int(rate->Indeks)}});
                Db().Exec(QStringLiteral("insert into KP_STAWKI_VAT_AKTYWNOSC (ID, IDFirmy, IDStawki, Pierwotne, "
                                         "Korygujace) values (99101, :firma, :s, 0, 0)"),
                          {{QStringLiteral("firma"), Current.Company}, {QStringLiteral("s"), int(rate->Indeks)}});
                return rate->NazwaKrotka;
            }
        }
        ADD_FAILURE() << "no rate the company sets itself";
        return {};
    }

    // "Dodaj" of the ledger list; the step works on the shown form, then "Anuluj" closes it.
    bool Add(TFZapisKPVatB& list, const std::function<void(TFZapisKPVat&)>& step)
    {
        bool shown = false;
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
            shown = true;
            step(form);
            Close(form);
        });
        list.BInsert->click();
        return shown;
    }
    bool Edit(TFZapisKPVatB& list, int id, const std::function<void(TFZapisKPVat&)>& step)
    {
        EXPECT_TRUE(list.DBGrid->LocateKey(id)) << "entry " << id << " is not listed";
        bool shown = false;
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
            shown = true;
            step(form);
            Close(form);
        });
        list.BUpdate->click();
        return shown;
    }
    // "Anuluj"; what the step typed is not saved.
    void Close(TFZapisKPVat& form)
    {
        if (!form.isVisible())
            return;
        if (form.IsTouched())
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
        form.BAnuluj->click();
    }
    void ChooseEvent(int id)
    {
        Ui->QueueForm<TFZdarzenieB>([id](TFZdarzenieB& list) {
            ASSERT_TRUE(list.DBGrid->LocateKey(id));
            list.BSelect->click();
        });
    }
    void ChooseContractor(int id)
    {
        Ui->QueueForm<TFKontrahentB>([id](TFKontrahentB& list) {
            ASSERT_TRUE(list.DBGrid->LocateKey(id));
            list.BSelect->click();
        });
    }
    static void Key(QWidget& form, int key, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(&form, &press);
    }
    static QStringList ClassificationsOf(TADOConnection& db, int entry)
    {
        QStringList ids;
        const auto rows = db.Query(
            QStringLiteral("select ID_KLASYFIKACJI from KP_Klasyfikacja_Zapisu where ID = :id order by ID_KLASYFIKACJI"),
            {{QStringLiteral("id"), entry}});
        for (; !rows->AtEnd(); rows->Next())
            ids << rows->Value(0).toString();
        return ids;
    }
    static QString Rate(TFZapisKPVat& form)
    {
        const TStawkaVATPL* rate = form.KwotaGlowna->GetVatRate();
        return rate ? rate->NazwaKrotka : QString();
    }

private:
    int m_acronyms = 0;
    int m_term = 0;
    bool m_copies = true;
};

TEST_F(EntryPartiesTest, WybierzFillsTheEntryFromTheChosenEventAndTheKeypadFindsItsShortcut)
{
    Month(2025, 3);
    Event({.id = 501, .opis = QStringLiteral("  Zakup materiałów  "), .kody = QStringLiteral("IMP"), .skrot = 16485});
    Event({.id = 502, .opis = QStringLiteral("Opis jako przedmiot"), .przedmiotZTresci = 1});
    Event({.id = 503, .opis = QStringLiteral("Przedmiot nadąża"), .przedmiotZTresci = 2});
    // Classifications: one of an active category, one of a switched-off one, and a marker.
    Db().Exec(QStringLiteral("insert into KP_GRUPA_KLASYFIKACJI (ID, NAZWA, ID_FIRMY, AKTYWNA) values (71, 'Aktywna', "
                             ":f, 1), (72, 'Wyłączona', :f2, 0)"),
              {{QStringLiteral("f"), Current.Company}, {QStringLiteral("f2"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_KLASYFIKACJA (ID, ID_GRUPY_KLASYFIKACJI, NAZWA) values (711, 71, 'A'), "
                             "(721, 72, 'B')"));
    Db().Exec(QStringLiteral("insert into KP_klasyfikacja_zdarzenia (ID, ID_KLASYFIKACJI) values (501, 711), "
                             "(501, 721), (501, -71)"));
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);

    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        ChooseEvent(501);
        form.BZdarzenie->click();
        EXPECT_EQ(form.EOpis->text(), QStringLiteral("Zakup materiałów"));
        EXPECT_EQ(form.EPrzedmiotOpodatkowania->text(), QStringLiteral("Przedmiot zdarzenia"));
        EXPECT_EQ(form.GetXRCol(), 10);
        EXPECT_EQ(Rate(form), QStringLiteral("23"));
        EXPECT_EQ(form.GetVatType(), 4);
        EXPECT_EQ(PobierzKodOdliczeniaVAT(form.COdliczenieVAT), 400);
        EXPECT_TRUE(form.BBrutto->isChecked());
        EXPECT_FALSE(form.Rozliczenie->GetNotSettled());
        EXPECT_EQ(form.Rozliczenie->GetDaysToPay(), 14);
        EXPECT_EQ(form.UstalRodzTransHandl->GetKody(), QStringLiteral("IMP"));
        EXPECT_EQ(form.State.PrefillEventId, 501);

        // The subject of taxation: 1 copies the description once, 2 keeps following it.
        struct Case
        {
            int event;
            QString subjectAfterTyping;
        };
        for (const Case& c : {Case{502, QStringLiteral("Opis jako przedmiot")}, Case{503, QStringLiteral("Nowy opis")}}) {
            ChooseEvent(c.event);
            form.BZdarzenie->click();
            form.EOpis->setText(QStringLiteral("Nowy opis"));
            EXPECT_EQ(form.EPrzedmiotOpodatkowania->text(), c.subjectAfterTyping) << c.event;
        }

        // Ctrl with keypad 5 applies the event of shortcut 16485; keypad 6 has none.
        form.EOpis->clear();
        Key(form, Qt::Key_5, Qt::ControlModifier | Qt::KeypadModifier);
        EXPECT_EQ(form.EOpis->text(), QStringLiteral("Zakup materiałów"));
        Ui->QueueAnswer(QStringLiteral("Brak przypisanego zdarzenia gospodarczego dla tego skrótu klawiaturowego."), IDOK);
        Key(form, Qt::Key_6, Qt::ControlModifier | Qt::KeypadModifier);
        EXPECT_EQ(form.EOpis->text(), QStringLiteral("Zakup materiałów"));

        // Saved, the entry takes the event's classifications.
        form.ENumerDowodu->setText(QStringLiteral("FZ 501"));
        form.KwotaGlowna->VAT->SetNettoWWalucieBazowej(100.0);
        form.KwotaGlowna->VAT->Recalculate(true);
        // The amount set through the line's API: the settlement amount follows it as typing would.
        form.CopySettlementAmount();
        // A purchase names its seller; typed by hand, he is no contractor of the list, so OK asks
        // whether a purchase that cannot be settled is saved.
        form.FrKontrahent->SetParty(0, 'K', QStringLiteral("5260250995"), QStringLiteral("Hurtownia Wiślana"),
                                    QStringLiteral("00-950 Warszawa, Prosta 1"), QStringLiteral("PL"));
        Ui->QueueAnswer(QStringLiteral("Nie wybrano kontrahenta z kartoteki kontrahentów!"), TDCBF_YES_BUTTON);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible()) << "the entry was not saved";
    }));
    const int saved = Db().Scalar(QStringLiteral("select ID from KP_ZAPIS where NR_DOKUMENTU = 'FZ 501'")).toInt();
    ASSERT_GT(saved, 0);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select OPIS_ZDARZENIA from KP_ZAPIS where ID = :id"), {{QStringLiteral("id"), saved}})
                  .toString(),
              QStringLiteral("Zakup materiałów"));
    const QStringList eventLinks{QStringLiteral("-71"), QStringLiteral("711")};
    EXPECT_EQ(ClassificationsOf(Db(), saved), eventLinks);

    // Editing: another event's classifications replace the entry's at once; "Anuluj" takes it back.
    ASSERT_TRUE(Edit(*list, saved, [&](TFZapisKPVat& form) {
        ChooseEvent(502);
        form.BZdarzenie->click();
        EXPECT_TRUE(ClassificationsOf(*form.Connection(), saved).isEmpty());
    }));
    EXPECT_EQ(ClassificationsOf(Db(), saved), eventLinks);
    // Cancel leaves nothing of this use for the next.
    ASSERT_NE(EntryForm(), nullptr);
    EXPECT_EQ(EntryForm()->State.PrefillEventId, 0);
    EXPECT_EQ(int(EntryForm()->UstalRodzTransHandl->OznaczenieKSeF), 0);
    EXPECT_FALSE(EntryForm()->Zakladki->isTabVisible(EntryForm()->Zakladki->indexOf(EntryForm()->tsZaliczka)));
}

TEST_F(EntryPartiesTest, AnEditedEntryKeepsItsRateAndAnEventWithInactiveRateChangesNothing)
{
    Month(2025, 3);
    const QString inactive = InactiveRate();
    Event({.id = 511, .opis = QStringLiteral("Dwadzieścia trzy")});
    Event({.id = 512, .opis = QStringLiteral("Wyłączona"), .stawka = inactive});
    EntryBuilder::Main(810, Current.Company, QDate(2025, 3, 3))
        .Set(QStringLiteral("KIERUNEK"), 2)
        .Set(QStringLiteral("KOLUMNA"), 10)
        .Set(QStringLiteral("wartosc1"), 100.0)
        .Set(QStringLiteral("KWOTA_ZAPISU"), 100.0)
        .Write(Db());
    Db().Exec(QStringLiteral("update KP_ZAPIS set Kod_Stawki = '8', Bez_VAT = 0, Wartosc_Netto = 100, Wartosc_Vat = 8, "
                             "n8 = 100, v8 = 8, typ_vat = 4, NR_DOKUMENTU = 'FZ 8' where ID = 810"));
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Edit(*list, 810, [&](TFZapisKPVat& form) {
        ASSERT_EQ(Rate(form), QStringLiteral("8"));
        ChooseEvent(511);
        form.BZdarzenie->click();
        EXPECT_EQ(form.EOpis->text(), QStringLiteral("Dwadzieścia trzy"));
        EXPECT_EQ(Rate(form), QStringLiteral("8"));

        form.EOpis->setText(QStringLiteral("bez zmian"));
        Ui->QueueAnswer(QStringLiteral("Wybrane zdarzenie gospodarcze dotyczy stawki VAT, która nie jest w tej firmie "
                                       "aktywna"),
                        IDOK);
        ChooseEvent(512);
        form.BZdarzenie->click();
        EXPECT_EQ(form.EOpis->text(), QStringLiteral("bez zmian"));
        EXPECT_EQ(form.State.PrefillEventId, 511);
    }));
}

TEST_F(EntryPartiesTest, TheChosenContractorBringsItsPaymentTermAndDefaultEvent)
{
    Month(2025, 3);
    ProgramOptions::TerminZKontrahenta = 1;
    const QString inactive = InactiveRate();
    Event({.id = 521, .opis = QStringLiteral("Domyślne kontrahenta")});
    Event({.id = 522, .opis = QStringLiteral("Domyślne wyłączone"), .stawka = inactive});
    Contractor(601, QStringLiteral("Czternaście Dni"), 14, 521);
    Contractor(602, QStringLiteral("Bez Terminu"), -1);
    Contractor(603, QStringLiteral("Zła Stawka"), 7, 522);
    Contractor(604, QStringLiteral("Trzydzieści Dni"), 30);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);

    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        form.SetDirection(2);
        ChooseContractor(601);
        form.FrKontrahent->BKontrahent->click();
        EXPECT_EQ(form.FrKontrahent->PartyId, 601);
        EXPECT_EQ(form.Rozliczenie->GetDaysToPay(), 14);
        EXPECT_FALSE(form.Rozliczenie->GetNotSettled());
        // The default event came with the contractor and kept it.
        EXPECT_EQ(form.EOpis->text(), QStringLiteral("Domyślne kontrahenta"));
        EXPECT_EQ(form.State.PrefillEventId, 521);
        EXPECT_EQ(form.FrKontrahent->PartyId, 601);

        form.EOpis->clear();
        ChooseContractor(602);
        form.FrKontrahent->BKontrahent->click();
        EXPECT_EQ(form.Rozliczenie->GetDaysToPay(), 0);
        EXPECT_TRUE(form.Rozliczenie->GetNotSettled());
        EXPECT_TRUE(form.EOpis->text().isEmpty());

        // A default event whose rate is off is refused once, and "Wybierz" then opens the list.
        ChooseContractor(603);
        Ui->QueueAnswer(QStringLiteral("Domyślne zdarzenie gospodarcze tego kontrahenta zawiera stawkę VAT, która nie "
                                       "jest w tej firmie aktywna"),
                        IDOK);
        form.FrKontrahent->BKontrahent->click();
        EXPECT_EQ(form.FrKontrahent->PartyId, 603);
        EXPECT_TRUE(form.EOpis->text().isEmpty());
        EXPECT_EQ(form.FrKontrahent->DefaultEventId, 0);
        bool listed = false;
        Ui->QueueForm<TFZdarzenieB>([&](TFZdarzenieB& events) {
            listed = true;
            events.BClose->click();
        });
        form.BZdarzenie->click();
        EXPECT_TRUE(listed);
        EXPECT_TRUE(form.EOpis->text().isEmpty());
    }));

    // A contractor the type-ahead puts into the frame brings its default event the same way.
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        form.FrKontrahent->LoadParty(601);
        QCoreApplication::processEvents();
        EXPECT_EQ(form.EOpis->text(), QStringLiteral("Domyślne kontrahenta"));
        form.EOpis->clear();
        Ui->QueueAnswer(QStringLiteral("Wybrane zdarzenie gospodarcze dotyczy stawki VAT, która nie jest w tej firmie "
                                       "aktywna"),
                        IDOK);
        form.FrKontrahent->LoadParty(603);
        QCoreApplication::processEvents();
        EXPECT_TRUE(form.EOpis->text().isEmpty());
        EXPECT_EQ(form.FrKontrahent->PartyId, 603);
    }));

    // With the option off the contractor's term is not taken.
    ProgramOptions::TerminZKontrahenta = 0;
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        form.SetDirection(2);
        const int days = form.Rozliczenie->GetDaysToPay();
        ChooseContractor(604);
        form.FrKontrahent->BKontrahent->click();
        EXPECT_EQ(form.FrKontrahent->PartyId, 604);
        EXPECT_EQ(form.Rozliczenie->GetDaysToPay(), days);
    }));
}

TEST_F(EntryPartiesTest, RemarksComeFromTheDictionaryByAcronymOrFromItsList)
{
    Db().Exec(QStringLiteral("insert into KP_UWAGI (ID, Akronim, Tekst) values (31, 'FV', 'Faktura VAT'), "
                             "(32, 'O''K', 'Akronim z apostrofem')"));
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ProgramOptions::Akronimy = 1;
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        struct Case
        {
            QLineEdit* field;
            QString typed;
            QString shown;
        };
        for (const Case& c : {Case{form.EUwagi, QStringLiteral("*FV*"), QStringLiteral("Faktura VAT")},
                              Case{form.EUwagiVAT, QStringLiteral("*O'K*"), QStringLiteral("Akronim z apostrofem")},
                              Case{form.EOpisUslugi, QStringLiteral("**"), QStringLiteral("**")},
                              Case{form.EPrzedmiotOpodatkowania, QStringLiteral("*FV"), QStringLiteral("*FV")}}) {
            c.field->setText(c.typed);
            EXPECT_EQ(c.field->text(), c.shown) << c.typed.toStdString();
        }
        Ui->QueueAnswer(QStringLiteral("Brak w kartotece uwagi o akronimie 'XX'"), IDOK);
        form.EUwagi->setText(QStringLiteral("*XX*"));
        EXPECT_EQ(form.EUwagi->text(), QStringLiteral("*XX*"));

        // The list's choice goes into the field of the pressed button.
        Ui->QueueForm<TFUwagiB>([](TFUwagiB& remarks) {
            ASSERT_TRUE(remarks.DBGrid->LocateKey(31));
            remarks.BSelect->click();
        });
        form.btUwagiPrzedmiotOpod->click();
        EXPECT_EQ(form.EPrzedmiotOpodatkowania->text(), QStringLiteral("Faktura VAT"));
        form.EOpis->setText(QStringLiteral("Opis zdarzenia"));
        form.btPrzepiszOpis->click();
        EXPECT_EQ(form.EOpisUslugi->text(), QStringLiteral("Opis zdarzenia"));
    }));
    ProgramOptions::Akronimy = 0;
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        form.EUwagi->setText(QStringLiteral("*XX*"));
        EXPECT_EQ(form.EUwagi->text(), QStringLiteral("*XX*"));
    }));
}

TEST_F(EntryPartiesTest, ReceiptBoxesAndCodesKeepInStepAndTheReceiptMarksKsef)
{
    Month(2025, 3);
    EntryBuilder::Main(820, Current.Company, QDate(2025, 3, 3))
        .Set(QStringLiteral("KIERUNEK"), 1)
        .Set(QStringLiteral("KOLUMNA"), 7)
        .Set(QStringLiteral("wartosc1"), 100.0)
        .Set(QStringLiteral("KWOTA_ZAPISU"), 100.0)
        .Write(Db());
    Db().Exec(QStringLiteral("update KP_ZAPIS set Fiskalny = 1, typ_vat = 1, RODZAJ_TRANSAKCJI_HANDLOWEJ = 'RO WEW' where ID = 820"));
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Edit(*list, 820, [&](TFZapisKPVat& form) {
        EXPECT_FALSE(form.wfcbParagonRO->isChecked());
        EXPECT_FALSE(form.wfcbNiefiskalny->isChecked());
        EXPECT_FALSE(form.wfcbFakturaDoParagonu->isChecked());
    }));

    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        // A sale: "Faktura do paragonu" after the notice puts FP in place of RO and zeroes the ledger amount.
        form.SetDirection(1);

        form.UstalRodzTransHandl->SetKody(QStringLiteral("RO GTU_01"));
        form.UstalRodzTransHandlAfterSelect();
        EXPECT_TRUE(form.wfcbParagonRO->isChecked());
        form.SetBookAmount(0, 250);
        Ui->QueueAnswer(QStringLiteral("zmienia kody dokumentu"), TDCBF_OK_BUTTON);
        form.wfcbFakturaDoParagonu->click();
        EXPECT_EQ(form.UstalRodzTransHandl->GetKody(), QStringLiteral("FP GTU_01"));
        EXPECT_FALSE(form.wfcbParagonRO->isChecked());
        EXPECT_TRUE(form.wfcbFakturaDoParagonuDoPodrzednych->isChecked());
        EXPECT_FALSE(form.CPobieraj->isChecked());
        EXPECT_EQ(form.KwotaDoKsiegiEdit->GetKwotaWWalucieBazowej(), 0.0);

        // Declining the notice leaves the box unticked and the codes alone.
        form.wfcbFakturaDoParagonu->click();
        EXPECT_EQ(form.UstalRodzTransHandl->GetKody(), QStringLiteral("GTU_01"));
        Ui->QueueAnswer(QStringLiteral("zmienia kody dokumentu"), TDCBF_CANCEL_BUTTON);
        form.wfcbFakturaDoParagonu->click();
        EXPECT_FALSE(form.wfcbFakturaDoParagonu->isChecked());
        EXPECT_EQ(form.UstalRodzTransHandl->GetKody(), QStringLiteral("GTU_01"));
    }));

    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        Ui->QueueAnswer(QStringLiteral("Informacja o opcjach \"Faktura do paragonu\",\"Paragon/raport okresowy\" i "
                                       "\"Niefiskalny\""),
                        IDOK);
        form.sbNiefiskalnyInfo->click();
        EXPECT_TRUE(Ui->Requests().last().text.contains(QStringLiteral("automatycznie oznaczone kodem \"WEW\".")));

        // A purchase: the boxes change, the codes stay.
        form.SetDirection(2);
        form.UstalRodzTransHandl->SetKody(QStringLiteral("MK"));
        form.wfcbParagonRO->click();
        EXPECT_TRUE(form.wfcbParagonRO->isChecked());
        EXPECT_EQ(form.UstalRodzTransHandl->GetKody(), QStringLiteral("MK"));
    }));

    // The KSeF marker of a receipt depends on the later of the issue and VAT dates.
    struct Case
    {
        QDate date;
        int marker;
    };
    for (const Case& c : {Case{QDate(2026, 2, 1), 2}, Case{QDate(2026, 1, 31), 0}}) {
        ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
            form.SetDirection(1);
            form.SetBookingDate(c.date);
            ASSERT_EQ(form.GetVatDate(), c.date);
            form.UstalRodzTransHandl->SetKody(QString());
            EXPECT_TRUE(form.wfcbNiefiskalny->isHidden());
            form.wfcbParagonRO->click();
            EXPECT_FALSE(form.wfcbNiefiskalny->isHidden());
            EXPECT_EQ(int(form.UstalRodzTransHandl->OznaczenieKSeF), c.marker) << c.date.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(form.UstalRodzTransHandl->IndeksKodu(QStringLiteral("DI")) >= 0, c.marker == 2);
            EXPECT_TRUE(form.UstalRodzTransHandl->IndeksKodu(QStringLiteral("RO")) >= 0);
        }));
    }

    // A KSeF number typed in takes the markers' place: the marker button goes with the marker,
    // and both come back when the number is emptied.
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        form.SetDirection(1);
        form.SetBookingDate(QDate(2026, 2, 1));
        form.UstalRodzTransHandl->SetKody(QString());
        form.wfcbParagonRO->click();
        ASSERT_TRUE(form.UstalRodzTransHandl->IndeksKodu(QStringLiteral("DI")) >= 0);
        const auto type = [&form](const QString& text) {
            form.KSeF->IDEdit->setText(text);
            Q_EMIT form.KSeF->IDEdit->textEdited(text);
        };
        type(QStringLiteral("5260250995-20260201-0123456789AB-A7"));
        EXPECT_TRUE(form.UstalRodzTransHandl->btOFF->isHidden());
        EXPECT_FALSE(form.UstalRodzTransHandl->IndeksKodu(QStringLiteral("DI")) >= 0);
        type(QString());
        EXPECT_FALSE(form.UstalRodzTransHandl->btOFF->isHidden());
        EXPECT_TRUE(form.UstalRodzTransHandl->IndeksKodu(QStringLiteral("DI")) >= 0);
        EXPECT_TRUE(form.UstalRodzTransHandl->IndeksKodu(QStringLiteral("RO")) >= 0);
    }));
}

// Margin codes of a company without its own margin code switch the margin off: its row holds a
// default the form does not offer (as a row of an earlier version may), read when the company is
// entered again.
TEST_F(EntryPartiesTest, MarginCodesOfACompanyWithoutItsOwnMarginCodeSwitchTheMarginOff)
{
    Month(2025, 3);
    SavedSetting(QStringLiteral("KP_IDMarzyDomyslnej"), 2);
    ASSERT_EQ(TAktualnaFirma::KodProceduryMarzy, QStringLiteral("----"));
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        form.SetDirection(1);
        form.VATMarza->SetActive(true);
        form.UstalRodzTransHandl->SetKody(QStringLiteral("MR_UZ MR_T"));
        form.UstalRodzTransHandlAfterSelect();
        EXPECT_FALSE(form.VATMarza->IsActive());
    }));
}

TEST_F(EntryPartiesTest, AltKeysSelectTabsAndNinetyDaysCountFromTheBookingDate)
{
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        Key(form, Qt::Key_R, Qt::AltModifier);
        EXPECT_EQ(form.Zakladki->currentWidget(), form.TabRejestrVAT);
        Key(form, Qt::Key_H, Qt::AltModifier);
        EXPECT_EQ(form.Zakladki->currentWidget(), form.TabHistoria);
        ASSERT_FALSE(form.Zakladki->isTabVisible(form.Zakladki->indexOf(form.TabKolumny)));
        Key(form, Qt::Key_K, Qt::AltModifier);
        EXPECT_EQ(form.Zakladki->currentWidget(), form.TabHistoria);

        // The 12 % line of years before 2007 is out of the Tab order.
        ASSERT_GE(MiesiacAktualny.Rok, 2007);
        int reachable = 0;
        int clickable = 0;
        for (QWidget* control : form.LinieVAT->Stawka12->findChildren<QWidget*>()) {
            reachable += (control->focusPolicy() & Qt::TabFocus) != 0;
            clickable += (control->focusPolicy() & Qt::ClickFocus) != 0;
        }
        EXPECT_EQ(reachable, 0);
        EXPECT_GT(clickable, 0);

        form.SetBookingDate(QDate(2024, 1, 15));
        form.B90->click();
        EXPECT_EQ(form.GetReceiptDate(), QDate(2024, 4, 14));

        // While VAT positions exist the event cannot be chosen; the information button says why.
        form.BZdarzenie->setEnabled(false);
        Ui->QueueAnswer(QStringLiteral("Wybór zdarzenia gospodarczego jest zablokowany"), IDOK);
        form.BInfoZdarzenie->click();
    }));
}

TEST_F(EntryPartiesTest, ZapisyWKsiedzeListsTheEntriesMadeFromTheMarkedEvents)
{
    Month(2025, 3);
    Event({.id = 531, .opis = QStringLiteral("Czynsz")});
    Event({.id = 532, .opis = QStringLiteral("Paliwo")});
    Event({.id = 533, .opis = QStringLiteral("Nieużywane")});
    for (const auto& [entry, description] : {std::pair{841, "Czynsz"}, std::pair{842, "Paliwo"}, std::pair{843, "Inne"}}) {
        EntryBuilder::Main(entry, Current.Company, QDate(2025, 3, 3))
            .Set(QStringLiteral("KIERUNEK"), 2)
            .Set(QStringLiteral("KOLUMNA"), 13)
            .Set(QStringLiteral("wartosc1"), 10.0)
            .Set(QStringLiteral("KWOTA_ZAPISU"), 10.0)
            .Write(Db());
        Db().Exec(QStringLiteral("update KP_ZAPIS set OPIS_ZDARZENIA = :opis where ID = :id"),
                  {{QStringLiteral("opis"), QString::fromUtf8(description)}, {QStringLiteral("id"), entry}});
    }
    RunCommand(QStringLiteral("mZdarzeniaGospodarcze"));
    TFZdarzenieB* events = nullptr;
    for (QWidget* w : OpenChildWindows())
        if (auto* list = qobject_cast<TFZdarzenieB*>(w))
            events = list;
    ASSERT_NE(events, nullptr);
    QAction* show = nullptr;
    for (QAction* action : events->mPokaz()->actions())
        if (action->text() == QStringLiteral("Zapisy w księdze"))
            show = action;
    ASSERT_NE(show, nullptr);

    events->DBGrid->SetMarkedKeys({QStringLiteral("531"), QStringLiteral("532")});
    show->trigger();
    TFZapisKPVatB* ledger = nullptr;
    for (QWidget* w : OpenChildWindows())
        if (auto* list = qobject_cast<TFZapisKPVatB*>(w))
            ledger = list;
    ASSERT_NE(ledger, nullptr);
    QList<int> keys = Keys(*ledger);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (QList<int>{841, 842}));
    delete ledger;

    events->DBGrid->SetMarkedKeys({QStringLiteral("533")});
    Ui->ExpectMessage(QStringLiteral("spełniających to kryterium"));
    show->trigger();
}

} // namespace

// Without the contractor's own term, the counterparty chosen and its kind decide "Nie podlega
// rozliczaniu" by the company's settlement defaults (bit 2: VAT entries, bit 8: no counterparty).
TEST_F(EntryPartiesTest, TheCounterpartyAndItsKindDecideTheNotSettledDefaultWithoutTheTermOption)
{
    Month(2025, 3);
    ProgramOptions::TerminZKontrahenta = 0;
    Contractor(604, QStringLiteral("Trzydzieści Dni"), 30);
    struct Case
    {
        int defaults;
        bool withoutParty;
        bool withContractor;
    };
    const Case cases[] = {{2, true, false}, {8, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defaults);
        // The defaults are the company's own setting, read on entering it.
        Db().Exec(QStringLiteral("update KP_DANE_FIRMY set Rozliczanie = :d where ID = :id"),
                  {{QStringLiteral("d"), c.defaults}, {QStringLiteral("id"), TAktualnaFirma::ID}});
        EnterCompany(TAktualnaFirma::ID);
        Month(2025, 3);
        TFZapisKPVatB* list = OpenLedger();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
            form.SetDirection(2);
            form.UpdateNotSettledDefault();
            EXPECT_EQ(form.Rozliczenie->GetNotSettled(), c.withoutParty);
            ChooseContractor(604);
            form.FrKontrahent->BKontrahent->click();
            ASSERT_EQ(form.FrKontrahent->PartyId, 604);
            EXPECT_EQ(form.Rozliczenie->GetDaysToPay(), 0) << "the term came although the option is off";
            EXPECT_EQ(form.Rozliczenie->GetNotSettled(), c.withContractor);
            // Switching to an employee drops the contractor: the default of no counterparty again.
            form.FrKontrahent->BP->click();
            EXPECT_EQ(form.FrKontrahent->PartyKind, 'P');
            EXPECT_EQ(form.Rozliczenie->GetNotSettled(), c.withoutParty);
        }));
    }
}
