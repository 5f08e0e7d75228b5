// The entry form's OK on what the counterparty, the currency and the settlement allow, as a user
// reaches it from the ledger list: a settled document keeps what its settlement rests on or has
// its settlement brought up to date or removed as the user decides, and OK refuses what the tax
// rules forbid, leaving the form open where the user must look.
#include <utility>

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QTimeEdit>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "LedgerBrowserFixture.h"
#include "support/Keyboard.h"
#include "database/procedures/Settlements.h"
#include "database/procedures/VatGroups.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/currencies/KursWalutyEdycja.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/ledger/Links.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/periods/Informacja.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "dormo/vatentry/KSeFEdycja.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "platform/base/MsgBox.h"
#include "platform/editpack/PBNumEdit.h"

namespace {

class EntryChecksTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterEntryForm();
        RegisterContractors();
        LedgerBrowserFixture::SetUp();
        Month(2025, 3);
        for (int id : {501, 502})
            Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA) values "
                                     "(:id, :firma, :nazwa, :nazwa)"),
                      {{QStringLiteral("id"), id},
                       {QStringLiteral("firma"), TAktualnaFirma::ID},
                       {QStringLiteral("nazwa"), QStringLiteral("Dostawca %1").arg(id)}});
        List = OpenLedger();
        ASSERT_NE(List, nullptr);
    }

    static void Party(TFZapisKPVat& form, int id)
    {
        form.FrKontrahent->SetParty(id, 'K', QStringLiteral("5260250995"), QStringLiteral("Dostawca %1").arg(id),
                                    QStringLiteral("00-950 Warszawa, Prosta 1"), QStringLiteral("PL"));
    }
    static void Net(TFZapisKPVat& form, double net)
    {
        form.KwotaGlowna->VAT->SetNettoWWalucieBazowej(net);
        form.KwotaGlowna->VAT->Recalculate(true);
        // What the amount's handler does after the user's typing: the gross is to be settled.
        form.CopySettlementAmount();
    }
    // A domestic entry at 23 % with contractor 501, to be settled, booked in the column with the
    // VAT type.
    static void Entry(TFZapisKPVat& form, const QString& number, double net, int column, int vatType)
    {
        form.SetBookingDate(QDate(2025, 3, 10));
        Party(form, 501);
        form.ENumerDowodu->setText(number);
        form.SetColumn(column);
        Q_EMIT form.CKolumna->activated(form.CKolumna->currentIndex());
        form.TypVAT->SetVatType(vatType);
        form.SetMainRate(QStringLiteral("23 %"));
        Net(form, net);
        // A new entry starts with "Nie podlega rozliczaniu" ticked: this one is to be settled.
        form.Rozliczenie->SetNotSettled(false);
    }
    // A purchase of goods, VAT deducted in March.
    static void Purchase(TFZapisKPVat& form, const QString& number, double net)
    {
        Entry(form, number, net, 10, 4);
        form.CMiesiacOdliczeniaFr->cbOkreslony->setChecked(true);
        form.CMiesiacOdliczeniaFr->SetDate(TDateTime(QDate(2025, 3, 1)));
    }
    static void Sale(TFZapisKPVat& form, const QString& number, double net) { Entry(form, number, net, 7, 1); }

    // "Dodaj" (or "Popraw" of the entry) of the list; the step fills the form and presses OK.
    // An open form is cancelled afterwards. True when the form closed after the step.
    bool Open(int entry, const std::function<void(TFZapisKPVat&)>& step)
    {
        bool closed = false;
        bool shown = false;
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
            shown = true;
            step(form);
            closed = !form.isVisible();
            if (!closed) {
                Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
                form.BAnuluj->click();
            }
        });
        if (entry == 0) {
            List->BInsert->click();
        } else {
            List->RefreshGrid();
            EXPECT_TRUE(List->DBGrid->LocateKey(entry)) << "entry " << entry << " is not listed";
            List->BUpdate->click();
        }
        EXPECT_TRUE(shown) << "the entry form did not open";
        return closed;
    }
    // Saves a new entry and answers its id.
    int Saved(const QString& number, const std::function<void(TFZapisKPVat&)>& fill)
    {
        EXPECT_TRUE(Open(0, [&](TFZapisKPVat& form) {
            fill(form);
            form.BOK->click();
        })) << "the form stayed open after OK";
        return Db().Scalar(QStringLiteral("select ID from KP_ZAPIS where NR_DOKUMENTU = :nr"),
                           {{QStringLiteral("nr"), number}})
            .toInt();
    }
    // A purchase of 1000.00 net left out of settlement, saved as "FV <number>/2025": its id.
    int UnsettledPurchase(int number)
    {
        const QString doc = QStringLiteral("FV %1/2025").arg(number);
        return Saved(doc, [&](TFZapisKPVat& form) {
            Purchase(form, doc, 1000.00);
            form.Rozliczenie->SetNotSettled(true);
        });
    }
    // The edit form shows the VAT-date box of a purchase unticked, so OK asks its optional notice.
    void AnswerVatDateNotice()
    {
        Ui->QueueAnswer(QStringLiteral("Nie zaznaczono daty powstania obowiązku podatkowego"), IDOK);
    }
    QVariant Value(const QString& sql, int entry)
    {
        return Db().Scalar(sql, {{QStringLiteral("id"), entry}});
    }
    int Settlements(int entry)
    {
        return Value(QStringLiteral("select count(*) from KP_ROZRACHUNEK where ID_ZAPISU = :id"), entry).toInt();
    }
    double Gross(int entry) { return Value(QStringLiteral("select WARTOSC from KP_ZAPIS where ID = :id"), entry).toDouble(); }
    void Document(int id, double amount)
    {
        Db().Exec(QStringLiteral("insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, Typ_Platnika, "
                                 "ID_Platnika, Nazwa_Platnika, Data, Kwota, SYM_WALUTY, ID_TYPU, Tytulem) values (:id, "
                                 ":firma, 'K', 501, 'Dostawca 501', '2025-03-20', :kwota, 'PLN', 1, 'T')"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("firma"), TAktualnaFirma::ID}, {QStringLiteral("kwota"), amount}});
    }

    // A well-formed KSeF number, and a sale of 100.00 carrying it.
    static inline const QString KSeFNumber = QStringLiteral("5260250995-20250310-0123456789AB-CD");
    static void KSeFSale(TFZapisKPVat& form, const QString& document, const QString& number)
    {
        Sale(form, document, 100.00);
        form.KSeF->IDEdit->setText(number);
    }
    // Saves such a sale as a new entry and answers its id.
    int SavedKSeFSale(const QString& document, const QString& number = KSeFNumber)
    {
        return Saved(document, [&](TFZapisKPVat& form) { KSeFSale(form, document, number); });
    }
    // A column of the entry's row.
    QVariant EntryColumn(int entry, const char* name)
    {
        return Value(QStringLiteral("select %1 from KP_ZAPIS where ID = :id").arg(QString::fromLatin1(name)), entry);
    }

    TFZapisKPVatB* List = nullptr;
};

// A purchase with 14 days to pay and one payment: what its settlement rests on cannot change;
// a description can, and leaving it out of settlement removes the payment's settlement.
TEST_F(EntryChecksTest, ASettledPurchaseWithATermKeepsWhatItsSettlementRestsOn)
{
    const int entry = Saved(QStringLiteral("FV 1/2025"), [](TFZapisKPVat& form) {
        Purchase(form, QStringLiteral("FV 1/2025"), 1000.00);
        form.Rozliczenie->SetDaysToPay(14);
    });
    ASSERT_GT(entry, 0);
    ASSERT_EQ(Settlements(entry), 0) << "a purchase with a term was settled at once";
    EXPECT_EQ(Value(QStringLiteral("select Data_Platnosci from KP_ZAPIS where ID = :id"), entry).toString().left(10),
              QStringLiteral("2025-03-24"))
        << "the payment term was not kept";
    EXPECT_TRUE(Open(entry, [](TFZapisKPVat& form) {
        EXPECT_EQ(form.Rozliczenie->GetDaysToPay(), 14) << "the payment term was not loaded";
        form.BOK->click();
    }));
    Document(77, 500);
    dormo::database::AddSettlement(Db(), {.entryId = entry, .documentId = 77, .amount = 500.0});

    using Step = std::function<void(TFZapisKPVat&)>;
    const auto basic = [](TFZapisKPVat& f) -> QWidget* { return f.TabPodstawowe; };
    const auto days = [](TFZapisKPVat& f) -> QWidget* { return f.Rozliczenie->DniDoZaplatyEdit; };
    struct Case
    {
        const char* name;
        Step change;
        QString refusal; // empty: saved
        bool basicTab;   // the refusal brings "Podstawowe" forward
        std::function<QWidget*(TFZapisKPVat&)> control;
    };
    const Case cases[] = {
        {"another contractor", [](TFZapisKPVat& f) { Party(f, 502); },
         QStringLiteral("Ten dokument został rozliczony i nie można zmienić kontrahenta"), false, nullptr},
        {"another amount", [](TFZapisKPVat& f) { Net(f, 900.00); },
         QStringLiteral("Ten dokument został rozliczony i nie można zmieniać jego kwot"), true, nullptr},
        {"paid at once", [](TFZapisKPVat& f) { f.Rozliczenie->SetDaysToPay(0); },
         QStringLiteral("Ten dokument został rozliczony i nie można ustawić terminu płatności na 0 dni"), true, days},
        {"another VAT type", [](TFZapisKPVat& f) { f.TypVAT->SetVatType(5); },
         QStringLiteral("Ten dokument został rozliczony i nie można zmienić jego charakteru"), true, nullptr},
        {"only the description", [](TFZapisKPVat& f) { f.EOpis->setText(QStringLiteral("Towar do odsprzedaży")); },
         QString(), false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A reopened purchase asks nothing about its VAT date; a new VAT type shows the date again.
        if (QLatin1StringView(c.name) == QLatin1StringView("another VAT type"))
            AnswerVatDateNotice();
        const bool saves = c.refusal.isEmpty();
        if (!saves)
            Ui->ExpectMessage(c.refusal);
        const bool closed = Open(entry, [&](TFZapisKPVat& form) {
            form.Zakladki->setCurrentWidget(form.TabInne);
            c.change(form);
            form.BOK->click();
            if (saves)
                return;
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.Zakladki->currentWidget(), c.basicTab ? basic(form) : form.TabInne)
                << "the refusal left the user elsewhere";
            if (c.control) {
                QWidget* focused = form.focusWidget();
                EXPECT_TRUE(focused == c.control(form) || c.control(form)->isAncestorOf(focused))
                    << "the refusal did not focus what must change";
            }
        });
        EXPECT_EQ(closed, saves);
        EXPECT_DOUBLE_EQ(Gross(entry), 1230.00);
        EXPECT_EQ(Value(QStringLiteral("select ID_KONTRAHENTA from KP_ZAPIS where ID = :id"), entry).toInt(), 501);
        EXPECT_EQ(Settlements(entry), 1) << "the payment's settlement was lost";
    }
    EXPECT_EQ(Value(QStringLiteral("select OPIS_ZDARZENIA from KP_ZAPIS where ID = :id"), entry).toString(),
              QStringLiteral("Towar do odsprzedaży"));

    // "Nie podlega rozliczaniu" on the settled purchase: "Anuluj" keeps all, "Usuń" saves it and
    // removes its settlement.
    for (const bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "Usuń" : "Anuluj");
        bool asked = false;
        EXPECT_EQ(Open(entry,
                       [&](TFZapisKPVat& form) {
                           Ui->QueueForm<TFInformacja>([&](TFInformacja& dialog) {
                               asked = true;
                               EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Decyzja"));
                               EXPECT_EQ(dialog.LName->text(), QStringLiteral("Użycie opcji 'Nie podlega rozliczaniu'"));
                               EXPECT_TRUE(dialog.P3->isHidden()) << "only \"Anuluj\" and \"Usuń\" are offered";
                               EXPECT_EQ(dialog.focusWidget(), dialog.B2) << "\"Usuń\" is not the default";
                               (remove ? dialog.B2 : dialog.B1)->click();
                           });
                           form.Rozliczenie->SetNotSettled(true);
                           form.BOK->click();
                       }),
                  remove);
        EXPECT_TRUE(asked);
        EXPECT_EQ(Settlements(entry), remove ? 0 : 1);
    }
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS where ID = :id and NIE_ROZLICZAJ = 1"), entry).toInt(), 1);
}

// A purchase paid at once by one document: a changed amount asks what becomes of the settlement.
TEST_F(EntryChecksTest, AnAmountChangedOnADocumentPaidAtOnceUpdatesOrRemovesItsSettlementAsTheUserDecides)
{
    struct Case
    {
        const char* name;
        int button; // of the decision: 1 "Anuluj", 2 "Usuń", 3 "Aktualizuj"
        bool saved;
        int settlements;
    };
    const Case cases[] = {
        {"Anuluj saves nothing", 1, false, 1},
        {"Aktualizuj brings the settlement up to the new amount", 3, true, 1},
        {"Usuń removes the settlement", 2, true, 0},
    };
    int number = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString doc = QStringLiteral("FV %1/2025").arg(++number);
        const int entry = Saved(doc, [&](TFZapisKPVat& form) { Purchase(form, doc, 1000.00); });
        ASSERT_GT(entry, 0);
        ASSERT_EQ(dormo::database::SettlingDocumentsOf(Db(), {entry}).size(), 1) << "not paid at once";
        bool asked = false;
        EXPECT_EQ(Open(entry,
                       [&](TFZapisKPVat& form) {
                           Ui->QueueForm<TFInformacja>([&](TFInformacja& dialog) {
                               asked = true;
                               EXPECT_EQ(dialog.LName->text(), QStringLiteral("Aktualizacja rozliczenia"));
                               EXPECT_EQ(dialog.B1->text(), QStringLiteral(" &Anuluj "));
                               EXPECT_EQ(dialog.B2->text(), QStringLiteral("  &Usuń  "));
                               EXPECT_EQ(dialog.B3->text(), QStringLiteral(" A&ktualizuj "));
                               EXPECT_EQ(dialog.focusWidget(), dialog.B3) << "\"Aktualizuj\" is not the default";
                               QPushButton* buttons[] = {dialog.B1, dialog.B2, dialog.B3};
                               buttons[c.button - 1]->click();
                           });
                           Net(form, 500.00);
                           form.BOK->click();
                       }),
                  c.saved);
        EXPECT_TRUE(asked);
        EXPECT_DOUBLE_EQ(Gross(entry), c.saved ? 615.00 : 1230.00);
        EXPECT_EQ(Settlements(entry), c.settlements);
        if (c.settlements == 1) {
            EXPECT_DOUBLE_EQ(Value(QStringLiteral("select KWOTA from KP_ROZRACHUNEK where ID_ZAPISU = :id"), entry)
                                 .toDouble(),
                             c.saved ? 615.00 : 1230.00);
        }
    }

    // With a second settling document neither the decision nor a refusal applies.
    const int entry = Saved(QStringLiteral("FV 20/2025"),
                            [](TFZapisKPVat& form) { Purchase(form, QStringLiteral("FV 20/2025"), 1000.00); });
    Document(78, 10);
    dormo::database::AddSettlement(Db(), {.entryId = entry, .documentId = 78, .amount = 10.0});
    EXPECT_TRUE(Open(entry, [](TFZapisKPVat& form) {
        Net(form, 500.00);
        form.BOK->click();
    }));
    EXPECT_DOUBLE_EQ(Gross(entry), 615.00);
    EXPECT_EQ(dormo::database::SettlingDocumentsOf(Db(), {entry}).size(), 2);
}

// OK refuses a new entry the counterparty, currency and tax rules forbid, keeps the form open and
// the typed values, and saves nothing.
TEST_F(EntryChecksTest, OKRefusesWhatTheCounterpartyCurrencyAndTaxRulesForbid)
{
    using Step = std::function<void(TFZapisKPVat&)>;
    const auto euro = [](double settlementRate, int multiplier, double pitRate) {
        return [=](TFZapisKPVat& f) {
            QComboBox* currencies = f.KursyWalut->SymbolWalutyComboBox;
            const int index = currencies->findText(QStringLiteral("EUR"));
            ASSERT_GE(index, 0);
            currencies->setCurrentIndex(index);
            Q_EMIT currencies->activated(index);
            f.KursyWalut->KursPIT->SetRate(pitRate);
            f.KursyWalut->KursVAT->SetRate(4.30);
            // The amount typed in euro, as the user types it after choosing the currency.
            TypeNumber(&f, f.KwotaGlowna->VAT->NettoWWalucieObcejEdit, QStringLiteral("100"));
            f.BBrutto->click();
            f.Rozliczenie->SetNotSettled(false);
            f.Rozliczenie->Kurs->SetRate(settlementRate);
            f.Rozliczenie->Kurs->SetMultiplier(multiplier);
        };
    };
    enum class Says
    {
        Refusal,
        Question, // answered "Nie"
        Alert,
    };
    struct Case
    {
        const char* name;
        bool sale;
        Step change;
        Says says;
        QString text;
        std::function<void(TFZapisKPVat&)> after; // what the form shows after the refusal
    };
    const Case cases[] = {
        {"euro paid at once at a rate of 0", false, euro(0, 1, 4.30), Says::Refusal,
         QStringLiteral("Wartość kursu rozliczenia przy odbiorze nie może być zerowa!"), nullptr},
        {"euro paid at once at a rate of 1 for 1", false, euro(1, 1, 4.30), Says::Question,
         QStringLiteral("Wartość kursu rozliczenia oraz przelicznik są równe jeden!"), nullptr},
        {"euro without the income-tax rate", false, euro(4.30, 1, 0), Says::Refusal,
         QStringLiteral("Wartość kursu waluty dla podatku PIT jest zerowa!"), nullptr},
        {"an advance without a contractor", true,
         [](TFZapisKPVat& f) {
             f.FrKontrahent->SetParty(0, 'K', {}, QStringLiteral("Klient"), QStringLiteral("Prosta 1"),
                                      QStringLiteral("PL"));
             f.cbZaliczka->setChecked(true);
         },
         Says::Refusal,
         QStringLiteral("Faktury zaliczkowe i końcowe muszą mieć przypisanych kontrahentów z kartoteki kontrahentów"),
         nullptr},
        {"a purchase without the seller's address", false,
         [](TFZapisKPVat& f) { f.FrKontrahent->EAdres->clear(); }, Says::Alert,
         QStringLiteral("Dokument zakupu musi mieć wskazanego sprzedawcę"), nullptr},
        {"an intra-community supply to a contractor outside the EU", true,
         [](TFZapisKPVat& f) {
             f.TypVAT->SetVatType(2);
             f.FrKontrahent->EuContractor = false;
         },
         Says::Refusal, QStringLiteral("Kontrahent musi być kontrahentem UE, żeby dokonać transakcji wewnątrzunijnej!"),
         [](TFZapisKPVat& f) {
             QWidget* focused = f.focusWidget();
             EXPECT_TRUE(focused == f.FrKontrahent || f.FrKontrahent->isAncestorOf(focused));
         }},
        {"an MP invoice of a company that is no small taxpayer", true, [](TFZapisKPVat& f) { f.CMP->setChecked(true); },
         Says::Refusal, QStringLiteral("Firma nie jest małym podatnikiem i dokument nie może być fakturą MP"),
         [](TFZapisKPVat& f) {
             EXPECT_TRUE(f.CMP->isChecked()) << "the box must stay as the user left it";
         }},
    };
    int number = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString doc = QStringLiteral("FV %1/2025").arg(++number);
        if (c.says == Says::Question)
            Ui->QueueAnswer(c.text, IDNO);
        else
            Ui->ExpectMessage(c.text);
        EXPECT_FALSE(Open(0, [&](TFZapisKPVat& form) {
            if (c.sale)
                Sale(form, doc, 100.00);
            else
                Purchase(form, doc, 100.00);
            c.change(form);
            form.BOK->click();
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.ENumerDowodu->text(), doc) << "the refusal lost what the user typed";
            if (c.after)
                c.after(form);
        }));
        EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS where ID > :id"), 0).toInt(), 0);
    }
}

// A small taxpayer's sale is an MP invoice: OK ticks "VAT kasowy" for the user and refuses once;
// a sale's contractor's codes are offered and "Tak" adds them, kept after a later refusal.
TEST_F(EntryChecksTest, ASmallTaxpayersSaleIsMadeAnMPInvoiceAndTheContractorsCodesAreAdded)
{
    Db().Exec(QStringLiteral("insert into HistoriaMP (id_historiamp, id_firmy, kp_data_od, mp, kwartalny_vat) values "
                             "(9001, :f, '2025-01-01', 1, 0)"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    Ui->QueueAnswer(QStringLiteral("Nie wszystkie kody transakcji handlowych przypisane do kontrahenta"), IDYES);
    Ui->ExpectMessage(QStringLiteral("Firma jest małym podatnikiem i dokument musi być fakturą MP"));
    EXPECT_TRUE(Open(0, [](TFZapisKPVat& form) {
        Sale(form, QStringLiteral("FS 1/2025"), 100.00);
        // The chosen contractor's codes, as the frame keeps them.
        form.FrKontrahent->TransactionCodes = QStringLiteral("TP WSTO_EE");
        form.UstalRodzTransHandl->SetKody(QStringLiteral("WSTO_EE"));
        form.CMP->setChecked(false);
        form.BOK->click();
        ASSERT_TRUE(form.isVisible());
        EXPECT_TRUE(form.CMP->isChecked()) << "OK did not tick \"VAT kasowy\"";
        const QStringList codes = form.UstalRodzTransHandl->GetKody().split(u' ', Qt::SkipEmptyParts);
        EXPECT_TRUE(codes.contains(QStringLiteral("TP")) && codes.contains(QStringLiteral("WSTO_EE")))
            << form.UstalRodzTransHandl->GetKody().toStdString();
        // The codes are all there now and the box is ticked: the second OK saves.
        form.BOK->click();
    }));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select MP from KP_ZAPIS where NR_DOKUMENTU = 'FS 1/2025'")).toInt(), 1);
}

// Codes that the code list does not offer for the document's side on its date (ended, not yet in
// force, of the other side) are named and "Tak" removes them; "Nie" keeps them; a contractor's
// code suits every document. Either answer saves.
TEST_F(EntryChecksTest, CodesThatDoNotSuitTheDocumentAreNamedAndRemovedOnTak)
{
    struct Case
    {
        const char* name;
        bool sale;
        QString codes;
        QString foreign; // "" when nothing is asked
        int answer;
        QString stored;
    };
    const Case cases[] = {
        {"a sale with an ended code and a purchase code", true, QStringLiteral("GTU_12 SW IMP"),
         QStringLiteral("SW IMP"), IDYES, QStringLiteral("GTU_12")},
        {"a purchase with a code that ended in 2021, kept", false, QStringLiteral("IMP MPP"), QStringLiteral("MPP"),
         IDNO, QStringLiteral("IMP MPP")},
        {"a sale with a KSeF marker not yet in force", true, QStringLiteral("BFK GTU_01"), QStringLiteral("BFK"),
         IDYES, QStringLiteral("GTU_01")},
        {"a purchase with the contractor's code and one of its side", false, QStringLiteral("TP IMP"), QString(), 0,
         QStringLiteral("TP IMP")},
    };
    int number = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString doc = QStringLiteral("FK %1/2025").arg(++number);
        if (!c.foreign.isEmpty())
            Ui->QueueAnswer(QStringLiteral("mogą nie być właściwe dla rodzaju tego dokumentu i daty księgowania (") +
                                c.foreign + QStringLiteral(")"),
                            c.answer);
        const int id = Saved(doc, [&](TFZapisKPVat& form) {
            if (c.sale)
                Sale(form, doc, 100.00);
            else
                Purchase(form, doc, 100.00);
            form.UstalRodzTransHandl->SetKody(c.codes);
        });
        ASSERT_GT(id, 0);
        EXPECT_EQ(Value(QStringLiteral("select RODZAJ_TRANSAKCJI_HANDLOWEJ from KP_ZAPIS where ID = :id"), id)
                      .toString()
                      .trimmed(),
                  c.stored);
    }
}

// Cash-basis income tax: a related contractor's document is not under it, an unrelated one's is
// when the company is on it, only such a company marks documents, and they are settled.
TEST_F(EntryChecksTest, CashBasisIncomeTaxFollowsTheCompanyAndTheContractorsRelation)
{
    const auto onCash = [this](bool cash) {
        Db().Exec(QStringLiteral("update KP_HISTORIA_DZIALALNOSCI set PITKasowy = :pit where IDFirmy = :f and Rok = 2025"),
                  {{QStringLiteral("pit"), cash ? 1 : 0}, {QStringLiteral("f"), TAktualnaFirma::ID}});
    };
    Db().Exec(QStringLiteral("insert into KP_PIT_KASOWY_KRYTERIA (ID_FIRMY, Rok, Kryterium) values (:f, 2025, 1)"),
              {{QStringLiteral("f"), TAktualnaFirma::ID}});
    // Contractor 501 is related from 2025, 502 is not.
    Db().Exec(QStringLiteral("insert into KP_PIT_KASOWY_POWIAZANIA (ID, id_kontrahenta, OdDnia, Powiazany) values "
                             "(1, 501, '2024-06-01', 0), (2, 501, '2025-01-01', 1)"));
    struct Case
    {
        const char* name;
        bool companyOnCash;
        int contractor;
        bool box;
        bool notSettled;
        QString text;
        QWidget* (*focus)(TFZapisKPVat&);
        bool boxAfter;
    };
    const auto box = [](TFZapisKPVat& f) -> QWidget* { return f.cbPITKasowy; };
    const auto notSettled = [](TFZapisKPVat& f) -> QWidget* { return f.Rozliczenie->NieRozliczanyCheckbox; };
    const Case cases[] = {
        {"a related contractor's document marked (55)", true, 501, true, false,
         QStringLiteral("Kontrahent w dacie dokumentu ma status powiązanego z firmą"), box, true},
        {"an unrelated contractor's document unmarked (56)", true, 502, false, false,
         QStringLiteral("Kontrahent w dacie dokumentu nie ma statusu powiązanego z firmą"), box, false},
        {"a mark in a company not on the cash basis (57)", false, 502, true, false,
         QStringLiteral("Firma nie rozlicza podatku dochodowego kasowo, znacznik \"PIT Kasowy\" nie może być "
                        "zaznaczony"),
         nullptr, false},
        {"a marked document not settled (58)", true, 502, true, true,
         QStringLiteral("Dokument podlegający PIT Kasowemu nie może mieć zaznaczonej opcji \"Nie podlega "
                        "rozliczaniu\""),
         notSettled, true},
    };
    int number = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onCash(c.companyOnCash);
        const QString doc = QStringLiteral("FV %1/2025").arg(++number);
        Ui->ExpectMessage(c.text);
        EXPECT_FALSE(Open(0, [&](TFZapisKPVat& form) {
            Purchase(form, doc, 100.00);
            Party(form, c.contractor);
            form.cbPITKasowy->setChecked(c.box);
            form.Rozliczenie->SetNotSettled(c.notSettled);
            form.Zakladki->setCurrentWidget(form.TabInne);
            form.BOK->click();
            ASSERT_TRUE(form.isVisible());
            EXPECT_EQ(form.Zakladki->currentWidget(), form.TabPodstawowe);
            if (c.focus) {
                EXPECT_EQ(form.focusWidget(), c.focus(form));
            }
            EXPECT_EQ(form.cbPITKasowy->isChecked(), c.boxAfter);
        }));
    }
    // The mark taken off by OK, the second OK passes.
    onCash(false);
    EXPECT_TRUE(Saved(QStringLiteral("FV 60/2025"), [this](TFZapisKPVat& form) {
        Purchase(form, QStringLiteral("FV 60/2025"), 100.00);
        Party(form, 502);
        form.cbPITKasowy->setChecked(true);
        Ui->ExpectMessage(QStringLiteral("Firma nie rozlicza podatku dochodowego kasowo"));
        form.BOK->click();
        EXPECT_FALSE(form.cbPITKasowy->isChecked());
    }) > 0);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS where ID > :id"), 0).toInt(), 1);
}

// A purchase to be settled without a contractor of the list asks from 2013 on; "Nie" opens the
// contractors' list and the chosen one is the entry's.
TEST_F(EntryChecksTest, APurchaseWithoutAContractorOfTheListAsksAndNieOpensTheList)
{
    Ui->QueueAnswer(QStringLiteral("Nie wybrano kontrahenta z kartoteki kontrahentów!"), TDCBF_NO_BUTTON);
    EXPECT_FALSE(Open(0, [this](TFZapisKPVat& form) {
        Ui->QueueForm<TFKontrahentB>([](TFKontrahentB& list) {
            ASSERT_TRUE(list.DBGrid->LocateKey(502));
            list.BSelect->click();
        });
        Purchase(form, QStringLiteral("FV 40/2025"), 100.00);
        form.FrKontrahent->SetParty(0, 'K', {}, QStringLiteral("Sklep"), QStringLiteral("Prosta 1"), QStringLiteral("PL"));
        form.Zakladki->setCurrentWidget(form.TabInne);
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.Zakladki->currentWidget(), form.TabPodstawowe);
        EXPECT_EQ(form.FrKontrahent->GetPartyId(), 502) << "the chosen contractor is not the entry's";
    }));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS where ID > :id"), 0).toInt(), 0);

    // "Tak" saves it as it is.
    Ui->QueueAnswer(QStringLiteral("Nie wybrano kontrahenta z kartoteki kontrahentów!"), TDCBF_YES_BUTTON);
    EXPECT_TRUE(Open(0, [](TFZapisKPVat& form) {
        Purchase(form, QStringLiteral("FV 41/2025"), 100.00);
        form.FrKontrahent->SetParty(0, 'K', {}, QStringLiteral("Sklep"), QStringLiteral("Prosta 1"), QStringLiteral("PL"));
        form.BOK->click();
    }));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS where ID > :id"), 0).toInt(), 1);
}

} // namespace

// An entry booked by an art. 24d internal document: its amount may change only when the user
// confirms the warning, as the internal document is not corrected with it.
TEST_F(EntryChecksTest, ChangingTheAmountOfAnEntryBookedByAWriteOffAsksFirst)
{
    struct Case
    {
        const char* name;
        double net;
        int answer; // 0: no warning may come
        bool saved;
    };
    const Case cases[] = {
        {"the amount kept saves without a warning", 1000.00, 0, true},
        {"Nie keeps the form open and the entry as it was", 500.00, TDCBF_NO_BUTTON, false},
        {"Tak saves the new amount", 500.00, TDCBF_YES_BUTTON, true},
    };
    int number = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int entry = UnsettledPurchase(++number);
        ASSERT_GT(entry, 0);
        const int internal = 900 + number;
        Db().Exec(QStringLiteral("insert into KP_DOWOD_WEWNETRZNY (ID, ID_Firmy, Numer, Data, Kwota, Zaksiegowany) "
                                 "values (:id, :firma, 'DW 1', '2025-03-31', 1000, 1)"),
                  {{QStringLiteral("id"), internal}, {QStringLiteral("firma"), TAktualnaFirma::ID}});
        Db().Exec(QStringLiteral("update KP_ZAPIS set IDDWRozliczajacego = :dw, STATUS = 16 where ID = :id"),
                  {{QStringLiteral("dw"), internal}, {QStringLiteral("id"), entry}});
        // Opening such an entry warns first.
        Ui->QueueAnswer(QStringLiteral("Ten zapis powstał jako konsekwencja wprowadzenia zmian w ustawie o PDOF"),
                        TDCBF_YES_BUTTON);
        EXPECT_EQ(Open(entry,
                       [&](TFZapisKPVat& form) {
                           if (c.answer != 0)
                               Ui->QueueAnswer(QStringLiteral("w związku z obowiązywaniem art 24d. ustawy PDOF nie "
                                                              "powinno się zmieniać !"),
                                               c.answer);
                           Net(form, c.net);
                           // The amount to the ledger, as the user types it.
                           form.KwotaDoKsiegiEdit->SetKwotaWWalucieBazowej(c.net);
                           form.BOK->click();
                       }),
                  c.saved);
        EXPECT_DOUBLE_EQ(Gross(entry), c.saved ? c.net * 1.23 : 1230.00);
    }
}

// A document with art. 24d records of its unpaid part (or depreciation booked on an asset it is
// linked to) keeps its value: a changed amount is refused on the first page; another change, or
// a document without such a record, saves.
TEST_F(EntryChecksTest, TheValueOfADocumentWithWriteOffRecordsCannotChange)
{
    // The records as their subsystem keeps them: rows of a type per entry, type 23 being these.
    Db().Execute(QStringLiteral("create table T_ZAPISY_24D (ID integer primary key, ID_ZAPISU integer, TYP integer)"));
    Dormos::RejestrujPowiazanie(
        9, QStringLiteral("select ID from T_ZAPISY_24D where TYP = 23 and ID_ZAPISU = :id order by ID limit 1"), {});
    const auto unregister = qScopeGuard([] { Dormos::RejestrujPowiazanie(9, {}, {}); });
    const QString refusal = QStringLiteral(
        "Do tego dokumentu utworzono zapisy usuwające z kosztów niezapłaconą jego część, bądź też jest on powiązany "
        "ze środkiem trwałym, posiadającym już zaksięgowane raty amortyzacyjne wobec czego nie można zmieniać jego "
        "wartości. ");
    struct Case
    {
        const char* name;
        int recordType; // 0: none
        double net;
        bool saved;
    };
    const Case cases[] = {
        {"an amount changed is refused", 23, 900.00, false},
        {"the amount kept saves", 23, 1000.00, true},
        {"without a record the amount changes", 0, 900.00, true},
    };
    int number = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int entry = UnsettledPurchase(++number);
        ASSERT_GT(entry, 0);
        if (c.recordType != 0)
            Db().Exec(QStringLiteral("insert into T_ZAPISY_24D (ID, ID_ZAPISU, TYP) values (:id, :id, :typ)"),
                      {{QStringLiteral("id"), entry}, {QStringLiteral("typ"), c.recordType}});
        if (!c.saved)
            Ui->ExpectMessage(refusal);
        EXPECT_EQ(Open(entry,
                       [&](TFZapisKPVat& form) {
                           form.Zakladki->setCurrentWidget(form.TabInne);
                           form.EOpis->setText(QStringLiteral("Zmieniony opis"));
                           Net(form, c.net);
                           form.KwotaDoKsiegiEdit->SetKwotaWWalucieBazowej(c.net);
                           form.BOK->click();
                           if (!c.saved) {
                               EXPECT_EQ(form.Zakladki->currentWidget(), form.TabPodstawowe)
                                   << "the refusal left the user elsewhere";
                           }
                       }),
                  c.saved);
        EXPECT_DOUBLE_EQ(Gross(entry), (c.saved ? c.net : 1000.00) * 1.23);
    }
    const QStringList shown = Ui->Messages().filter(QStringLiteral("Do tego dokumentu"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first(), refusal) << "the text must end with its blank";
}

// A taxed sale to a contractor that shares a VAT group with the company at the VAT date asks
// first: "Nie" keeps the form open on its first page, "Tak" saves. A sale outside the group's
// period, or at the "NP" rate, saves without the question.
TEST_F(EntryChecksTest, ATaxedSaleWithinTheCompanysVatGroupAsksFirst)
{
    Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, GRUPA_VAT) values "
                             "(700, :firma, 'Grupa', 'Grupa', 1)"),
              {{QStringLiteral("firma"), TAktualnaFirma::ID}});
    for (const auto& [type, member] : {std::pair{QChar(u'f'), TAktualnaFirma::ID}, std::pair{QChar(u'k'), 501}}) {
        dormo::database::VatGroupMembership m;
        m.type = type;
        m.member = member;
        m.group = 700;
        m.start = QDate(2025, 3, 1);
        m.end = QDate(2025, 3, 31);
        dormo::database::KP_DodajLubZmienWGrupieVAT(Db(), m);
    }
    const QString question = QStringLiteral("Firma wspólnie z wybranym kontrahentem jest w grupie VAT");
    const auto sale = [](const QString& number, const QDate& vatDate, const QString& rate) {
        return [=](TFZapisKPVat& form) {
            Sale(form, number, 100.00);
            form.SetMainRate(rate);
            form.cbDataNaliczeniaVAT->setChecked(true);
            form.SetVatDate(vatDate);
        };
    };
    Ui->QueueAnswer(question, IDNO);
    Ui->QueueAnswer(question, IDYES);
    EXPECT_TRUE(Open(0, [&](TFZapisKPVat& form) {
        sale(QStringLiteral("FS 53/1"), QDate(2025, 3, 10), QStringLiteral("23 %"))(form);
        form.Zakladki->setCurrentIndex(form.Zakladki->count() - 1);
        form.BOK->click();
        ASSERT_TRUE(form.isVisible());
        EXPECT_EQ(form.Zakladki->currentWidget(), form.TabPodstawowe);
        form.BOK->click();
    }));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS where NR_DOKUMENTU = 'FS 53/1'"), 0).toInt(), 1);
    // After the group's period, and at "NP", nothing is asked.
    EXPECT_NE(Saved(QStringLiteral("FS 53/2"), sale(QStringLiteral("FS 53/2"), QDate(2025, 4, 1), QStringLiteral("23 %"))), 0);
    EXPECT_NE(Saved(QStringLiteral("FS 53/3"), sale(QStringLiteral("FS 53/3"), QDate(2025, 3, 10), QStringLiteral("NP"))), 0);
}

namespace {

// The KSeF data typed on a new ledger entry are saved with it and shown again by "Popraw"; a
// second save keeps them, and one that clears the sending date writes NULL.
TEST_F(EntryChecksTest, TheKSeFDataOfAnEntryAreSavedAndShownAgain)
{
    const QString& number = KSeFNumber;
    const QString ref = QStringLiteral("20250310-SE-0123456789-ABCDEF0123-4F");
    const QString url = QStringLiteral("https://ksef.mf.gov.pl/upo/") + ref;
    const QDateTime sent(QDate(2025, 3, 10), QTime(14, 30, 5));
    const int entry = Saved(QStringLiteral("FV 9/2025"), [&](TFZapisKPVat& form) {
        KSeFSale(form, QStringLiteral("FV 9/2025"), number);
        form.KSeF->DataWyslaniaNotNullCheckBox->click();
        form.KSeF->DataWyslaniaEdit->setDate(sent.date());
        form.KSeF->CzasWyslaniaEdit->setTime(sent.time());
        form.KSeF->UPOURLEdit->setText(url);
        Q_EMIT form.KSeF->UPOURLEdit->editingFinished();
    });
    ASSERT_GT(entry, 0);
    const auto column = [&](const char* name) { return EntryColumn(entry, name); };
    EXPECT_EQ(column("KSeF_ID").toString(), number);
    EXPECT_EQ(column("KSeF_UPO_URL").toString(), url);
    EXPECT_EQ(column("KSeF_UPO_Reference").toString(), ref);
    EXPECT_EQ(column("KSeF_Zrodlo_Danych").toInt(), 0);
    EXPECT_TRUE(column("KSeF_Data_Potwierdzenia").isNull());
    EXPECT_TRUE(column("KSeF_Modyfikowany").toBool()) << "a number typed by hand is a change of the data";

    EXPECT_TRUE(Open(entry, [&](TFZapisKPVat& form) {
        EXPECT_EQ(form.KSeF->GetKSeFID(), number);
        EXPECT_EQ(form.KSeF->GetDataWyslania(), sent);
        EXPECT_TRUE(form.KSeF->GetDataPotwierdzenia().isNull());
        EXPECT_EQ(form.KSeF->GetUPOReference(), ref);
        EXPECT_TRUE(form.KSeF->CzyZmieniono()) << "the stored mark was not loaded";
        form.KSeF->DataWyslaniaNotNullCheckBox->click();
        form.BOK->click();
    }));
    EXPECT_EQ(column("KSeF_ID").toString(), number);
    EXPECT_TRUE(column("KSeF_Data_Wyslania").isNull());
    EXPECT_TRUE(column("KSeF_Modyfikowany").toBool());
}

// OK with KSeF data: a malformed number asks, a number held by another entry asks naming it, a
// number beside a marker saying there is none refuses; "Nie" (or the refusal) keeps the form open
// and nothing is saved, "Tak" saves.
TEST_F(EntryChecksTest, OKAsksOrRefusesWhatTheKSeFDataForbid)
{
    const QString& held = KSeFNumber;
    const int holder = SavedKSeFSale(QStringLiteral("FV 20/2025"));
    ASSERT_GT(holder, 0);

    struct Case
    {
        const char* name;
        QString number;
        QString codes;
        QString box;  // the box OK shows
        bool yesSaves; // a question: "Tak" goes on
    };
    const Case cases[] = {
        {"a malformed number", QStringLiteral("5260250995-2025"), QString(),
         QStringLiteral("Co najmniej jeden identyfikator KSeF jest niepoprawny!\nCzy na pewno chcesz zapisać?"), true},
        {"a number held by another entry", held, QString(),
         QStringLiteral("Ten numer KSeF (") + held + QStringLiteral(") jest już przypisany do zapisu nr FV 20/2025 z "
                                                                    "dnia 10.03.2025\r\n Czy kontynuować?"),
         true},
        {"a number with the marker BFK", QStringLiteral("5260250995-20250311-0123456789AB-CD"), QStringLiteral("BFK"),
         QStringLiteral("Dokument posiadający numer KsEF nie może być oznaczony żadnym z symboli transakcji "
                        "handlowych BFK, OFF ani DI."),
         false},
    };
    int n = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString document = QStringLiteral("FV %1/2025").arg(++n);
        const auto fill = [&](TFZapisKPVat& form) {
            KSeFSale(form, document, c.number);
            if (!c.codes.isEmpty())
                form.UstalRodzTransHandl->SetKody(c.codes);
        };
        // Before February 2026 a marker does not suit the document: it is kept on purpose.
        if (!c.codes.isEmpty())
            Ui->QueueAnswer(QStringLiteral("Czy usunąć te kody z listy?"), IDNO);
        Ui->QueueAnswer(c.box, c.yesSaves ? IDNO : IDOK);
        EXPECT_FALSE(Open(0, [&](TFZapisKPVat& form) {
            fill(form);
            form.BOK->click();
        })) << "the form closed";
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ZAPIS where NR_DOKUMENTU = :nr"),
                              {{QStringLiteral("nr"), document}})
                      .toInt(),
                  0);
        if (!c.yesSaves)
            continue;
        Ui->QueueAnswer(c.box, IDYES);
        EXPECT_GT(Saved(document, fill), 0) << "\"Tak\" did not save";
    }
}

// An entry imported from KSeF asks before its key data change; "Nie" keeps the form open, "Tak"
// saves; an unchanged one asks nothing.
TEST_F(EntryChecksTest, ChangingTheKeyDataOfAnImportedEntryAsksFirst)
{
    const int entry = SavedKSeFSale(QStringLiteral("FV 40/2025"));
    ASSERT_GT(entry, 0);
    Db().Exec(QStringLiteral("update KP_ZAPIS set KSeF_Zrodlo_Danych = 3, KSeF_Modyfikowany = 0 where ID = :id"),
              {{QStringLiteral("id"), entry}});
    const QString question =
        QStringLiteral("Ten dokument został zaimportowany, a teraz zmieniono jego kluczowe dane!\nCzy na pewno chcesz "
                       "zapisać?");
    EXPECT_TRUE(Open(entry, [](TFZapisKPVat& form) { form.BOK->click(); })) << "an unchanged entry did not save";
    const QString retyped = QStringLiteral("5260250995-20250310-0123456789AB-CE");
    const auto retype = [&](TFZapisKPVat& form) {
        form.KSeF->IDEdit->setText(retyped);
        form.BOK->click();
    };
    Ui->QueueAnswer(question, IDNO);
    EXPECT_FALSE(Open(entry, retype)) << "\"Nie\" closed the form";
    Ui->QueueAnswer(question, IDYES);
    EXPECT_TRUE(Open(entry, retype)) << "\"Tak\" did not save";
    EXPECT_EQ(EntryColumn(entry, "KSeF_ID").toString(), retyped);
    EXPECT_TRUE(EntryColumn(entry, "KSeF_Modyfikowany").toBool());
}

} // namespace
