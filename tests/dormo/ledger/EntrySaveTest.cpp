// The entry form's OK as a user reaches it from the ledger list: the checks refuse in their
// order and leave the form open, a purchase is saved with its number, amounts and register,
// shown in the list, reopened as saved, and the next entry takes the next number.
#include <functional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "EntryPurchase.h"
#include "LedgerBrowserFixture.h"
#include "support/ClassificationChoice.h"
#include "support/EntryBuilder.h"
#include "database/procedures/ExchangeRates.h"
#include "support/Keyboard.h"
#include "dormo/bookkeeping/DeductionKinds.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/events/KlasyfikacjeFr.h"
#include "dormo/events/KlasyfikacjeSelect.h"
#include "dormo/events/KlasyfikacjeTreeFr.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/vatentry/LinieVAT.h"
#include "dormo/vatentry/WyborMPP.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "platform/base/MsgBox.h"
#include "platform/editpack/PBNumEdit.h"

namespace {

class EntrySaveTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterEntryForm();
        LedgerBrowserFixture::SetUp();
    }

    int Entries() { return Db().Scalar(QStringLiteral("select count(*) from KP_ZAPIS")).toInt(); }

    // A contractor of the list: entries to be settled and advances need one.
    void ListedSupplier()
    {
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA) values "
                                 "(601, :firma, 'Dostawca 601', 'Dostawca 601')"),
                  {{QStringLiteral("firma"), TAktualnaFirma::ID}});
    }
    static void FromList(TFZapisKPVat& form)
    {
        form.FrKontrahent->SetParty(601, 'K', {}, QStringLiteral("Dostawca 601"),
                                    QStringLiteral("00-950 Warszawa, Prosta 1"), QStringLiteral("PL"));
    }

    // Fills the form with a domestic purchase of goods at 23 %.
    static void Purchase(TFZapisKPVat& form, const QString& number, double net)
    {
        form.SetBookingDate(QDate(2025, 3, 10));
        form.FrKontrahent->SetParty(0, 'K', QStringLiteral("5260250995"), QStringLiteral("Hurtownia Wiślana"),
                                    QStringLiteral("00-950 Warszawa, Prosta 1"), QStringLiteral("PL"));
        FillPurchase(form, number, net);
    }

    // A purchase of 1,000.00 at 23 % and 500.00 at 8 %, typed into the rate lines.
    static void PurchaseOverTwoRates(TFZapisKPVat& form, const QString& number)
    {
        Purchase(form, number, 1000.00);
        for (auto [line, net] : {std::pair{form.LinieVAT->Stawka23, 1000.00}, std::pair{form.LinieVAT->Stawka8, 500.00}}) {
            line->SetNettoWWalucieBazowej(net);
            line->Recalculate(true);
        }
    }

    // "Dodaj" of the list; the step fills the form and presses a button. True when the form
    // closed after it.
    bool Add(TFZapisKPVatB& list, const std::function<void(TFZapisKPVat&)>& fill, bool expectClosed = true)
    {
        bool shown = false;
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
            shown = true;
            fill(form);
            if (form.isVisible()) {
                EXPECT_FALSE(expectClosed) << "the form stayed open after OK";
                Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
                form.BAnuluj->click();
            }
        });
        list.BInsert->click();
        return shown;
    }

    // An active category with one classification and an inactive one.
    void Categories()
    {
        Db().Exec(QStringLiteral("insert into KP_GRUPA_KLASYFIKACJI (ID, NAZWA, ID_FIRMY, AKTYWNA) values "
                                 "(9101, 'Działy', :f, 1), (9102, 'Dawne', :f, 0)"),
                  {{QStringLiteral("f"), TAktualnaFirma::ID}});
        Db().Exec(QStringLiteral("insert into KP_klasyfikacja (ID, ID_KORZENIA, ID_GRUPY_KLASYFIKACJI, NAZWA, POZIOM) "
                                 "values (9111, 0, 9101, 'Handel', 1), (9112, 0, 9102, 'Stary dział', 1)"));
    }
    QStringList Links(int entry)
    {
        QStringList ids;
        const auto rows = Db().Query(QStringLiteral("select ID_KLASYFIKACJI from KP_Klasyfikacja_Zapisu where ID = :z "
                                                    "order by ID_KLASYFIKACJI"),
                                     {{QStringLiteral("z"), entry}});
        for (; rows && !rows->AtEnd(); rows->Next())
            ids << rows->Value(0).toString();
        return ids;
    }
    int AllLinks() { return Db().Scalar(QStringLiteral("select count(*) from KP_Klasyfikacja_Zapisu")).toInt(); }
    // "Wybierz" of the classifications tab in category "Działy": ticks "Handel".
    void ChooseHandel(TFZapisKPVat& form) { ChooseClassification(*Ui, form, 9101, 9111); }

    QVariantMap Row(int number)
    {
        static const QStringList names{
            QStringLiteral("ID"), QStringLiteral("ID_FIRMY"), QStringLiteral("NR_ZAPISU_KSIEGI"), QStringLiteral("n23"),
            QStringLiteral("v23"), QStringLiteral("KOD_STAWKI"), QStringLiteral("KWOTA_ZAPISU"),
            QStringLiteral("NETTOBRUTTO"), QStringLiteral("Wartosc"), QStringLiteral("RodzajKwotyRozrach"),
            QStringLiteral("KOLUMNA"), QStringLiteral("KIERUNEK"), QStringLiteral("ID_REJESTRU_VAT"),
            QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("typ_vat"), QStringLiteral("wartosc_kolumny1"),
            QStringLiteral("Pozostalo")};
        auto rows = Db().Query(QStringLiteral("select ") + names.join(QStringLiteral(", ")) +
                                   QStringLiteral(" from KP_ZAPIS where NR_DOKUMENTU = :nr"),
                               {{QStringLiteral("nr"), QStringLiteral("FV %1/2025").arg(number)}});
        QVariantMap row;
        if (rows && !rows->AtEnd())
            for (int i = 0; i < names.size(); ++i)
                row.insert(names[i].toLower(), rows->Value(i));
        return row;
    }
};

TEST_F(EntrySaveTest, APurchaseIsSavedNumberedListedAndReopenedAsSaved)
{
    Month(2025, 3);
    const int purchases = Db().Scalar(QStringLiteral("select min(ID) from KP_REJESTR_VAT where ID_FIRMY = :f and "
                                                     "WARIANT_VAT7 = 2 and (RODZAJ_DOKUMENTU & 1) > 0"),
                                      {{QStringLiteral("f"), TAktualnaFirma::ID}})
                              .toInt();
    ASSERT_GT(purchases, 0) << "the company has no purchase register";
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);

    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        Purchase(form, QStringLiteral("FV 12/2025"), 1000.00);
        form.BOK->click();
    }));
    const QVariantMap saved = Row(12);
    ASSERT_FALSE(saved.isEmpty()) << "nothing was saved";
    EXPECT_EQ(saved[QStringLiteral("id_firmy")].toInt(), TAktualnaFirma::ID);
    EXPECT_EQ(saved[QStringLiteral("nr_zapisu_ksiegi")].toInt(), 1);
    EXPECT_DOUBLE_EQ(saved[QStringLiteral("n23")].toDouble(), 1000.00);
    EXPECT_DOUBLE_EQ(saved[QStringLiteral("v23")].toDouble(), 230.00);
    EXPECT_EQ(saved[QStringLiteral("kod_stawki")].toString().trimmed(), QStringLiteral("23"));
    EXPECT_DOUBLE_EQ(saved[QStringLiteral("kwota_zapisu")].toDouble(), 1000.00);
    EXPECT_DOUBLE_EQ(saved[QStringLiteral("wartosc_kolumny1")].toDouble(), 1000.00);
    EXPECT_EQ(saved[QStringLiteral("nettobrutto")].toInt(), 2);
    EXPECT_DOUBLE_EQ(saved[QStringLiteral("wartosc")].toDouble(), 1230.00);
    EXPECT_EQ(saved[QStringLiteral("rodzajkwotyrozrach")].toInt(), 1);
    EXPECT_EQ(saved[QStringLiteral("kolumna")].toInt(), 10);
    EXPECT_EQ(saved[QStringLiteral("kierunek")].toInt(), 2);
    EXPECT_EQ(saved[QStringLiteral("typ_vat")].toInt(), 4);
    EXPECT_EQ(saved[QStringLiteral("id_rejestru_vat")].toInt(), purchases);
    EXPECT_EQ(saved[QStringLiteral("kontrahent_nazwa")].toString(), QStringLiteral("Hurtownia Wiślana"));
    EXPECT_FALSE(saved[QStringLiteral("pozostalo")].isNull()) << "the remaining amount was not worked out";

    // The list shows it; "Popraw" shows it as saved, and OK keeps its number.
    const int id = saved[QStringLiteral("id")].toInt();
    ASSERT_TRUE(list->DBGrid->LocateKey(id)) << "the saved entry is not listed";
    bool shown = false;
    Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
        shown = true;
        EXPECT_EQ(form.GetObjectID(), id);
        EXPECT_EQ(form.GetBookingDate(), QDate(2025, 3, 10));
        EXPECT_EQ(form.ENumerDowodu->text(), QStringLiteral("FV 12/2025"));
        EXPECT_EQ(form.GetLedgerColumn(), 10);
        EXPECT_EQ(form.GetVatType(), 4);
        EXPECT_EQ(form.GetMainRate(), QStringLiteral("23 %"));
        EXPECT_DOUBLE_EQ(form.KwotaGlowna->VAT->GetNettoWWalucieBazowej(), 1000.00);
        EXPECT_DOUBLE_EQ(form.KwotaGlowna->VAT->GetVATWWalucieBazowej(), 230.00);
        EXPECT_EQ(form.ENumer->text(), QStringLiteral("1"));
        EXPECT_TRUE(form.CMiesiacOdliczeniaFr->cbOkreslony->isChecked()) << "the deduction month was not loaded";
        // Reopened as the user left it: OK asks nothing about the VAT date of a purchase.
        EXPECT_TRUE(form.cbDataNaliczeniaVAT->isHidden());
        EXPECT_EQ(form.FrKontrahent->ENazwa->text(), QStringLiteral("Hurtownia Wiślana"));
        form.BOK->click();
    });
    list->BUpdate->click();
    ASSERT_TRUE(shown);
    EXPECT_EQ(Row(12)[QStringLiteral("nr_zapisu_ksiegi")].toInt(), 1) << "editing renumbered the entry";
    EXPECT_EQ(Row(12)[QStringLiteral("id_rejestru_vat")].toInt(), purchases);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select MIESIAC_ODLICZENIA_VAT from KP_ZAPIS where ID = :id"),
                          {{QStringLiteral("id"), id}})
                  .toString()
                  .left(10),
              QStringLiteral("2025-03-01"))
        << "editing lost the deduction month";

    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        Purchase(form, QStringLiteral("FV 13/2025"), 200.00);
        form.BOK->click();
    }));
    EXPECT_EQ(Row(13)[QStringLiteral("nr_zapisu_ksiegi")].toInt(), 2);
    EXPECT_EQ(Entries(), 2);
}

TEST_F(EntrySaveTest, ZapiszDoBuforaSavesIntoTheBufferWithoutANumber)
{
    Month(2025, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        Purchase(form, QStringLiteral("FV 14/2025"), 100.00);
        form.btnDoBufora->click();
    }));
    const QVariantMap saved = Row(14);
    ASSERT_FALSE(saved.isEmpty()) << "nothing was saved";
    EXPECT_EQ(saved[QStringLiteral("id_firmy")].toInt(), -TAktualnaFirma::ID);
    EXPECT_EQ(saved[QStringLiteral("nr_zapisu_ksiegi")].toInt(), 0);
}

// The key shown beside "Zapisz do bufora" saves into the buffer as the button does, F10 with Ctrl
// saves nothing; moved into the books from the list, the buffered entry takes the next ledger
// number after the entry already booked.
TEST_F(EntrySaveTest, ShiftF10SavesIntoTheBufferAndTheMoveIntoTheBooksNumbersTheEntry)
{
    Month(2025, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        Purchase(form, QStringLiteral("FV 20/2025"), 100.00);
        form.BOK->click();
    }));
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        EXPECT_EQ(form.lbDoBufora->text(), QStringLiteral("Shift+F10"));
        Purchase(form, QStringLiteral("FV 21/2025"), 200.00);
        ActivateForKeys(&form);
        PressKey(&form, Qt::Key_F10, Qt::ControlModifier);
        EXPECT_TRUE(form.isVisible()) << "Ctrl+F10 closed the form";
        EXPECT_TRUE(Row(21).isEmpty()) << "Ctrl+F10 saved the entry";
        PressKey(&form, Qt::Key_F10, Qt::ShiftModifier);
    }));
    QVariantMap buffered = Row(21);
    ASSERT_FALSE(buffered.isEmpty()) << "Shift+F10 saved nothing";
    EXPECT_EQ(buffered[QStringLiteral("id_firmy")].toInt(), -TAktualnaFirma::ID);
    EXPECT_EQ(buffered[QStringLiteral("nr_zapisu_ksiegi")].toInt(), 0);

    list->DBGrid->SetMarkedKeys({buffered[QStringLiteral("id")].toString()});
    Ui->QueueAnswer(QStringLiteral("Przed wydrukiem księgi i rejestrów VAT konieczna może być renumeracja zapisów"), IDOK);
    list->PrzeniesDoKsiegi->trigger();
    const QVariantMap moved = Row(21);
    EXPECT_EQ(moved[QStringLiteral("id_firmy")].toInt(), TAktualnaFirma::ID);
    EXPECT_EQ(moved[QStringLiteral("nr_zapisu_ksiegi")].toInt(), 2);
    EXPECT_EQ(Row(20)[QStringLiteral("nr_zapisu_ksiegi")].toInt(), 1);
}

// An entry over several rates writes every rate's columns from the rate lines, and its
// split-payment marking with its amounts.
TEST_F(EntrySaveTest, EveryRateLineAndTheSplitPaymentAreWritten)
{
    Month(2025, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        PurchaseOverTwoRates(form, QStringLiteral("FV 40/2025"));
        form.MPP->SetKind(TWyborMPP::Obowiazkowy);
        form.MPP->SetVatAmount(270.00);
        form.MPP->SetMandatoryVatAmount(230.00);
        form.BOK->click();
    }));
    auto rows = Db().Query(QStringLiteral("select n23, v23, n8, v8, n5 from KP_ZAPIS where NR_DOKUMENTU = 'FV 40/2025'"));
    ASSERT_TRUE(rows && !rows->AtEnd()) << "nothing was saved";
    EXPECT_DOUBLE_EQ(rows->Value(0).toDouble(), 1000.00);
    EXPECT_DOUBLE_EQ(rows->Value(1).toDouble(), 230.00);
    EXPECT_DOUBLE_EQ(rows->Value(2).toDouble(), 500.00);
    EXPECT_DOUBLE_EQ(rows->Value(3).toDouble(), 40.00);
    EXPECT_TRUE(rows->Value(4).isNull()) << "a rate without an amount was written";
    rows = Db().Query(QStringLiteral("select MPP_Rodzaj, MPP_KwotaVAT, MPP_KwotaDobrowolna from KP_ZAPIS where "
                                     "NR_DOKUMENTU = 'FV 40/2025'"));
    ASSERT_TRUE(rows && !rows->AtEnd());
    EXPECT_EQ(rows->Value(0).toInt(), TWyborMPP::Obowiazkowy);
    EXPECT_DOUBLE_EQ(rows->Value(1).toDouble(), 270.00);
    EXPECT_DOUBLE_EQ(rows->Value(2).toDouble(), 230.00);
}

// An entry saved over several rates opens for editing with its rate lines; a date the user types
// then (the rates offered are filtered for it) leaves them, and saving it again keeps every
// rate's amounts.
TEST_F(EntrySaveTest, AnEntryOverSeveralRatesOpensWithItsRateLinesAndKeepsThemWhenSavedAgain)
{
    Month(2025, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        PurchaseOverTwoRates(form, QStringLiteral("FV 41/2025"));
        form.BOK->click();
    }));
    const int id = Db().Scalar(QStringLiteral("select ID from KP_ZAPIS where NR_DOKUMENTU = 'FV 41/2025'")).toInt();
    ASSERT_GT(id, 0) << "nothing was saved";
    list->DBGrid->RefreshIt();
    ASSERT_TRUE(list->DBGrid->LocateKey(id));
    bool shown = false;
    Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
        shown = true;
        EXPECT_DOUBLE_EQ(form.LinieVAT->Stawka23->GetNettoWWalucieBazowej(), 1000.00);
        EXPECT_DOUBLE_EQ(form.LinieVAT->Stawka8->GetNettoWWalucieBazowej(), 500.00);
        form.EDataWystawienia->setDate(QDate(2025, 3, 7));
        EXPECT_DOUBLE_EQ(form.LinieVAT->Stawka23->GetNettoWWalucieBazowej(), 1000.00) << "after the issue date";
        EXPECT_DOUBLE_EQ(form.LinieVAT->Stawka8->GetNettoWWalucieBazowej(), 500.00) << "after the issue date";
        form.BOK->click();
    });
    list->BUpdate->click();
    ASSERT_TRUE(shown);
    auto rows = Db().Query(QStringLiteral("select n23, v23, n8, v8 from KP_ZAPIS where ID = :id"), {{QStringLiteral("id"), id}});
    ASSERT_TRUE(rows && !rows->AtEnd());
    EXPECT_DOUBLE_EQ(rows->Value(0).toDouble(), 1000.00);
    EXPECT_DOUBLE_EQ(rows->Value(1).toDouble(), 230.00);
    EXPECT_DOUBLE_EQ(rows->Value(2).toDouble(), 500.00);
    EXPECT_DOUBLE_EQ(rows->Value(3).toDouble(), 40.00);
}

// Two registers fit a purchase: the user chooses; editing offers the stored one first, and
// cancelling the choice saves the entry in no register.
TEST_F(EntrySaveTest, TwoFittingRegistersAreOfferedForChoiceAndCancelSavesNone)
{
    Month(2025, 3);
    const QVariantMap firm{{QStringLiteral("f"), TAktualnaFirma::ID}};
    const int purchases = Db().Scalar(QStringLiteral("select min(ID) from KP_REJESTR_VAT where ID_FIRMY = :f and "
                                                     "WARIANT_VAT7 = 2 and (RODZAJ_DOKUMENTU & 1) > 0"),
                                      firm)
                              .toInt();
    ASSERT_GT(purchases, 0);
    const int second = Db().Scalar(QStringLiteral("select max(ID) + 1 from KP_REJESTR_VAT")).toInt();
    Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID, ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU, "
                             "PRZENIESIENIE_ZAPISU, TRYB_ODLICZENIA, Struktura, MARZA, WARIANT_WSTO) select :nowy, "
                             "ID_FIRMY, 'Zakupy - oddział', WARIANT_VAT7, RODZAJ_DOKUMENTU, PRZENIESIENIE_ZAPISU, "
                             "TRYB_ODLICZENIA, Struktura, MARZA, WARIANT_WSTO from KP_REJESTR_VAT where ID = :id"),
              {{QStringLiteral("nowy"), second}, {QStringLiteral("id"), purchases}});
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);

    // The chooser's rows: the register names, and which one is selected.
    const auto offered = [](TFWybierzWydruk& chooser) {
        QStringList rows;
        for (int i = 0; i < chooser.ReportsProTree->topLevelItemCount(); ++i)
            rows << chooser.ReportsProTree->topLevelItem(i)->text(0);
        return rows;
    };
    bool chosen = false;
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        Purchase(form, QStringLiteral("FV 30/2025"), 100.00);
        Ui->QueueForm<TFWybierzWydruk>([&](TFWybierzWydruk& chooser) {
            chosen = true;
            EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Wybierz rejestr VAT, do którego ma być przypisany zapis"));
            EXPECT_EQ(offered(chooser).size(), 2);
            EXPECT_TRUE(offered(chooser).contains(QStringLiteral("Zakupy - oddział")));
            chooser.ReportsProTree->setCurrentItem(chooser.ReportsProTree->topLevelItem(1));
            chooser.ReportsProTree->topLevelItem(1)->setSelected(true);
            chooser.BOK->click();
        });
        form.BOK->click();
    }));
    EXPECT_TRUE(chosen) << "no register was offered for choice";
    EXPECT_EQ(Row(30)[QStringLiteral("id_rejestru_vat")].toInt(), second);

    // Editing offers the stored register selected; cancelling saves the entry in none.
    const int id = Row(30)[QStringLiteral("id")].toInt();
    ASSERT_TRUE(list->DBGrid->LocateKey(id));
    chosen = false;
    Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
        form.BOK->click();
    });
    Ui->QueueForm<TFWybierzWydruk>([&](TFWybierzWydruk& chooser) {
        chosen = true;
        QTreeWidgetItem* selected = chooser.ChosenRow();
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(selected->text(0), QStringLiteral("Zakupy - oddział")) << "the stored register is not selected";
        chooser.BAnuluj->click();
    });
    list->BUpdate->click();
    EXPECT_TRUE(chosen);
    EXPECT_EQ(Row(30)[QStringLiteral("id_rejestru_vat")].toInt(), 0);
    EXPECT_EQ(Row(30)[QStringLiteral("nr_zapisu_ksiegi")].toInt(), 1) << "editing renumbered the entry";
}

// The checks in their order, each through the form a user fills from the list: a refusal or a
// question answered "Nie" keeps the form open on its tab and control with what the user typed and
// saves nothing; the cases that must pass save the entry.
TEST_F(EntrySaveTest, TheChecksRefuseInTheirOrderAndKeepTheFormOpenWhereTheUserMustLook)
{
    Month(2025, 3);
    const int company = TAktualnaFirma::ID;
    for (int id : {501, 502})
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA) values "
                                 "(:id, :firma, :nazwa, :nazwa)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("firma"), company},
                   {QStringLiteral("nazwa"), QStringLiteral("Dostawca %1").arg(id)}});
    // The purchase "FV 20/2025" of contractor 501 is already booked, with a child position.
    EntryBuilder::Main(100, company, QDate(2025, 3, 2))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV 20/2025"))
        .Set(QStringLiteral("KIERUNEK"), 2)
        .Set(QStringLiteral("ID_KONTRAHENTA"), 501)
        .Set(QStringLiteral("KodOdliczeniaVAT"), 1)
        .Write(Db());
    EntryBuilder::Child(101, 100, company, QDate(2025, 3, 2))
        .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV 20/2025"))
        .Set(QStringLiteral("KIERUNEK"), 2)
        .Set(QStringLiteral("ID_KONTRAHENTA"), 501)
        .Set(QStringLiteral("KodOdliczeniaVAT"), 1)
        .Write(Db());
    // The company kept its ledger in 2016 too.
    Db().Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) values (:f, 2016, 1)"),
              {{QStringLiteral("f"), company}});
    const auto sql = [this](const char* text, const QVariantMap& values = {}) {
        Db().Exec(QString::fromUtf8(text), values);
    };
    const QVariantMap firm{{QStringLiteral("f"), company}};
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);

    using Step = std::function<void(TFZapisKPVat&)>;
    using Place = std::function<QWidget*(TFZapisKPVat&)>;
    struct Case
    {
        const char* name;
        std::function<void()> before; // the database as the case needs it
        Step spoil;                    // what the user typed differently
        QString message;               // empty: the entry is saved without a word
        bool question;                 // answered "Nie"
        Place tab;                     // where the form stays (null: where the user was)
        Place control;
        std::function<void()> after;
    };
    const auto none = [] {};
    const auto basic = [](TFZapisKPVat& f) -> QWidget* { return f.TabPodstawowe; };
    const auto number = [](TFZapisKPVat& f) -> QWidget* { return f.ENumerDowodu; };
    const auto column = [](TFZapisKPVat& f) -> QWidget* { return f.CKolumna; };
    const auto research = [](const QDate& day) {
        return [day](TFZapisKPVat& f) {
            f.SetBookingDate(day);
            f.SetColumn(17);
            Q_EMIT f.CKolumna->activated(f.CKolumna->currentIndex());
        };
    };
    const Case cases[] = {
        {"suspended from the booking day on (1)",
         [&] { sql("insert into KP_ZAWIESZ (ID, ID_FIRMY, DataOd) values (1, :f, '2025-03-10')", firm); },
         [](TFZapisKPVat&) {}, QStringLiteral("Data dokumentu przypada na okres zawieszenia działalności."), true,
         nullptr, nullptr, [&] { sql("delete from KP_ZAWIESZ"); }},
        {"research column on 7.04.2016 (14)", none, research(QDate(2016, 4, 7)),
         QStringLiteral("Data zapisu jest wcześniejsza niż 2016.04.08"), false, basic, column, none},
        {"research column on 8.04.2016 passes 14, asks its purpose (15)", none, research(QDate(2016, 4, 8)),
         QStringLiteral("należy wskazać cel wydatków"), false, basic, nullptr, none},
        {"locked month for a holder of the right to edit locked periods is saved (24)",
         [&] { sql("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, '2025-03-01')", firm); },
         [](TFZapisKPVat&) {}, QString(), false, nullptr, nullptr, [&] { sql("delete from KP_ZAPIS where ID > 101"); }},
        {"locked month for a user without the right (24)",
         [&] { sql("delete from KP_DOSTEP where KOD = 'KP.Narz.EdyOkrZablok'"); },
         [](TFZapisKPVat&) {}, QStringLiteral("Nie można zmieniać lub przesuwać danych z okresu zablokowanego"), false,
         nullptr, nullptr, [&] { sql("delete from KP_BLOKOWANIE_OKRESOW"); }},
        {"no column (25)", none, [](TFZapisKPVat& f) { f.CKolumna->setCurrentIndex(-1); },
         QStringLiteral("Musisz wybrać kolumnę!"), false, basic, column, none},
        {"no rate (26)", none, [](TFZapisKPVat& f) { f.KwotaGlowna->SetVatRate(nullptr); },
         QStringLiteral("Musisz wybrać stawkę VAT!"), false, basic,
         [](TFZapisKPVat& f) -> QWidget* { return f.KwotaGlowna; }, none},
        {"booked outside the working month (35)", none,
         [](TFZapisKPVat& f) { f.SetBookingDate(QDate(2025, 4, 10)); },
         QStringLiteral("Dokument ma datę księgowania spoza aktualnego miesiąca!"), true, basic, nullptr, none},
        {"an id another workstation took meanwhile (36)", none,
         [this, company](TFZapisKPVat& f) {
             EntryBuilder::Main(f.GetObjectID(), company, QDate(2025, 3, 3))
                 .Set(QStringLiteral("KodOdliczeniaVAT"), 1)
                 .Write(Db());
         },
         QStringLiteral("naruszenia reguł unikalności jego identyfikatora"), false, nullptr, nullptr,
         [&] { sql("delete from KP_ZAPIS where ID > 101"); }},
        {"no document number (37)", none, [](TFZapisKPVat& f) { f.ENumerDowodu->clear(); },
         QStringLiteral("Brak numeru dokumentu."), true, basic, number, none},
        {"the same purchase number of the same contractor (39)", none,
         [](TFZapisKPVat& f) {
             f.FrKontrahent->SetParty(501, 'K', {}, QStringLiteral("Dostawca 501"),
                                         QStringLiteral("00-950 Warszawa, Prosta 1"), QStringLiteral("PL"));
             f.ENumerDowodu->setText(QStringLiteral("FV 20/2025"));
         },
         QStringLiteral("Dokument o takim numerze już istnieje w systemie !"), true, basic, number, none},
        {"the same purchase number of another contractor is saved (39)", none,
         [](TFZapisKPVat& f) {
             f.FrKontrahent->SetParty(502, 'K', {}, QStringLiteral("Dostawca 502"),
                                         QStringLiteral("00-950 Warszawa, Prosta 1"), QStringLiteral("PL"));
             f.ENumerDowodu->setText(QStringLiteral("FV 20/2025"));
         },
         QString(), false, nullptr, nullptr, [&] { sql("delete from KP_ZAPIS where ID > 101"); }},
        {"a VAT document of 1.02.2026 without KSeF number or marker (62)", none,
         [](TFZapisKPVat& f) { f.SetIssueDate(QDate(2026, 2, 1)); },
         QStringLiteral("Dokumenty z obowiązkiem VAT po 1 lutego 2026 muszą posiadać nr KSeF"), true, nullptr, nullptr,
         none},
        {"a VAT document of 31.01.2026 is saved (62)", none,
         [](TFZapisKPVat& f) { f.SetIssueDate(QDate(2026, 1, 31)); }, QString(), false, nullptr, nullptr,
         [&] { sql("delete from KP_ZAPIS where ID > 101"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        const int before = Entries();
        const bool saves = c.message.isEmpty();
        if (c.question)
            Ui->QueueAnswer(c.message, IDNO);
        else if (!saves)
            Ui->ExpectMessage(c.message);
        ASSERT_TRUE(Add(
            *list,
            [&](TFZapisKPVat& form) {
                Purchase(form, QStringLiteral("FV 15/2025"), 100.00);
                // A contractor of the list, so the purchase can be settled without a question.
                form.FrKontrahent->SetParty(502, 'K', {}, QStringLiteral("Dostawca 502"),
                                            QStringLiteral("00-950 Warszawa, Prosta 1"), QStringLiteral("PL"));
                form.Zakladki->setCurrentWidget(form.TabInne);
                c.spoil(form);
                const QDate booked = form.GetBookingDate();
                form.BOK->click();
                if (saves)
                    return;
                EXPECT_TRUE(form.isVisible());
                EXPECT_EQ(form.Zakladki->currentWidget(), c.tab ? c.tab(form) : form.TabInne);
                if (c.control) {
                    QWidget* focused = form.focusWidget();
                    EXPECT_TRUE(focused == c.control(form) || c.control(form)->isAncestorOf(focused))
                        << "the refusal left the user elsewhere";
                }
                EXPECT_EQ(form.GetBookingDate(), booked) << "the refusal lost what the user typed";
            },
            saves));
        EXPECT_EQ(Entries(), before + (saves ? 1 : 0));
        c.after();
    }
}

// The net amount takes what its column holds and what a user pastes, and refuses the rest where
// it stands, naming the field; the entry is not saved while a refused text stays there.
TEST_F(EntrySaveTest, AnAmountTheColumnCannotHoldOrThatIsNoNumberIsRefusedAndNeverReplaced)
{
    Month(2025, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        Purchase(form, QStringLiteral("FV 18/2025"), 100.00);
        TPBNumEdit* net = form.KwotaGlowna->VAT->NettoWWalucieBazowejEdit;
        const struct
        {
            const char* typed;
            const char* refusal; // empty: taken
            double value;        // the edit's value after it
        } steps[] = {
            {"99999999999999,99", "Wartość w polu \"Netto\" jest za duża: może mieć najwyżej 13 cyfr przed przecinkiem.",
             100.00},
            {"1 234,56 zł", "", 1234.56},
            {"abc", "W polu \"Netto\" wpisano \"abc\", a to nie jest liczba.", 1234.56},
            {"9999999999999,99", "", 9999999999999.99},
            {"500", "", 500.00},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.typed);
            const bool refused = *step.refusal != 0;
            if (refused)
                Ui->ExpectMessage(QString::fromUtf8(step.refusal));
            // Pasted over the whole text, then left.
            net->setFocus();
            net->selectAll();
            net->insert(QString::fromUtf8(step.typed));
            Q_EMIT net->editingFinished();
            EXPECT_DOUBLE_EQ(net->Value(), step.value);
            if (!refused)
                continue;
            // The typed text stays for the user to correct, and OK refuses again at the field.
            EXPECT_EQ(net->text(), QString::fromUtf8(step.typed));
            Ui->ExpectMessage(QString::fromUtf8(step.refusal));
            form.BOK->click();
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.focusWidget(), net);
        }
        // A net typed and not left yet is the one saved.
        net->setFocus();
        net->selectAll();
        net->insert(QStringLiteral("250,50"));
        form.BOK->click();
    }));
    EXPECT_DOUBLE_EQ(Db().Scalar(QStringLiteral("select n23 from KP_ZAPIS where NR_DOKUMENTU = 'FV 18/2025'")).toDouble(),
                     250.50);
}

// A purchase of one grosz below zero, typed into the net, keeps its VAT column: the tax of it
// rounds to nothing, which is 0,00, not an empty column beside the net.
TEST_F(EntrySaveTest, APurchaseOfMinusOneGroszIsSavedWithItsVatColumn)
{
    Month(2025, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        Purchase(form, QStringLiteral("FV 19/2025"), 100.00);
        TPBNumEdit* net = form.KwotaGlowna->VAT->NettoWWalucieBazowejEdit;
        net->setFocus();
        net->selectAll();
        net->insert(QStringLiteral("-0,01"));
        Q_EMIT net->editingFinished();
        form.BOK->click();
    }));
    const auto row = Db().Query(QStringLiteral("select n23, v23 from KP_ZAPIS where NR_DOKUMENTU = 'FV 19/2025'"));
    ASSERT_TRUE(row && !row->AtEnd());
    EXPECT_DOUBLE_EQ(row->Value(0).toDouble(), -0.01);
    EXPECT_FALSE(row->Value(1).isNull());
    EXPECT_DOUBLE_EQ(row->Value(1).toDouble(), 0.0);
}

// Two clerks add entries at once: the one who opened "Dodaj" first and saves last is not refused
// for the other's entry under a higher id; an id a stored row already holds still is.
TEST_F(EntrySaveTest, AnEntryAnotherWorkstationOpenedLaterAndSavedFirstDoesNotStopThisOne)
{
    Month(2025, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    int mine = 0;
    int other = 0;
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        Purchase(form, QStringLiteral("FV 17/2025"), 100.00);
        mine = form.GetObjectID();
        // The other workstation's "Dodaj" takes the next id from the counter on its own
        // connection, and its entry is saved first.
        auto taken = Db().ExecProc(QStringLiteral("kp_max"), {8});
        ASSERT_TRUE(taken && !taken->AtEnd());
        other = taken->Value(0).toInt() + 1;
        EntryBuilder::Main(other, TAktualnaFirma::ID, QDate(2025, 3, 3))
            .Set(QStringLiteral("KodOdliczeniaVAT"), 1)
            .Write(Db());
        form.BOK->click();
    }));
    EXPECT_GT(other, mine);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ZAPIS where ID in (:a, :b)"),
                          {{QStringLiteral("a"), mine}, {QStringLiteral("b"), other}})
                  .toInt(),
              2);
}

// A look-up of a check that fails stops the save and says why; it never reads as "nothing found".
TEST_F(EntrySaveTest, ACheckWhoseLookUpFailsStopsTheSaveWithItsCause)
{
    Month(2025, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    Db().Exec(QStringLiteral("drop table KP_ZAWIESZ"));
    Ui->ExpectMessage(QStringLiteral("Nie udało się sprawdzić zawieszenia działalności"));
    ASSERT_TRUE(Add(
        *list,
        [&](TFZapisKPVat& form) {
            Purchase(form, QStringLiteral("FV 16/2025"), 100.00);
            form.BOK->click();
            EXPECT_TRUE(form.isVisible());
        },
        false));
    EXPECT_EQ(Entries(), 0);
}

} // namespace

// "Dodaj" on a listed entry copies it ("Dodanie kopiuje" is on): the source's classifications
// of active categories, with their markers, go to the copy with its saved row; a cancelled copy
// leaves none.
TEST_F(EntrySaveTest, ACopyTakesTheSourcesClassificationsWhenSavedAndCancelLeavesNone)
{
    Month(2025, 3);
    Categories();
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    const auto restore = qScopeGuard([copies = UserPreferences::DodanieKopiuje] { UserPreferences::DodanieKopiuje = copies; });
    UserPreferences::DodanieKopiuje = true;
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        Purchase(form, QStringLiteral("FV 1/2025"), 100.00);
        form.BOK->click();
    }));
    const int source = Row(1)[QStringLiteral("id")].toInt();
    ASSERT_NE(source, 0) << "the source entry was not saved";
    Db().Exec(QStringLiteral("insert into KP_Klasyfikacja_Zapisu (ID, ID_KLASYFIKACJI) values (:z, 9111), (:z, -9101), "
                             "(:z, 9112), (:z, -9102)"),
              {{QStringLiteral("z"), source}});
    const int allLinks = AllLinks();

    ASSERT_TRUE(list->DBGrid->LocateKey(source));
    int cancelled = 0;
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        EXPECT_TRUE(form.State.CopyMode);
        cancelled = form.GetObjectID();
        if (form.IsTouched())
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
        form.BAnuluj->click();
    }));
    EXPECT_TRUE(Links(cancelled).isEmpty());
    EXPECT_EQ(AllLinks(), allLinks);

    ASSERT_TRUE(list->DBGrid->LocateKey(source));
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        EXPECT_TRUE(form.State.CopyMode);
        Purchase(form, QStringLiteral("FV 2/2025"), 200.00);
        form.BOK->click();
    }));
    const int copy = Row(2)[QStringLiteral("id")].toInt();
    ASSERT_NE(copy, 0) << "the copy was not saved";
    EXPECT_NE(copy, source);
    // Markers always go along; a classification only while its category is active.
    EXPECT_EQ(Links(copy), (QStringList{QStringLiteral("-9102"), QStringLiteral("-9101"), QStringLiteral("9111")}));
    EXPECT_EQ(Links(source).size(), 4);
}

// A new entry's classifications chosen on its tab wait for its row and are written with it; a
// cancelled entry leaves none.
TEST_F(EntrySaveTest, ClassificationsChosenOnANewEntrysTabAreSavedWithItAndCancelLeavesNone)
{
    Month(2025, 3);
    Categories();
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);

    int cancelled = 0;
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        cancelled = form.GetObjectID();
        ChooseHandel(form);
        if (form.IsTouched())
            Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
        form.BAnuluj->click();
    }));
    EXPECT_EQ(AllLinks(), 0);

    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        Purchase(form, QStringLiteral("FV 3/2025"), 300.00);
        ChooseHandel(form);
        form.BOK->click();
    }));
    const int saved = Row(3)[QStringLiteral("id")].toInt();
    ASSERT_NE(saved, 0) << "the entry was not saved";
    EXPECT_EQ(Links(saved), (QStringList{QStringLiteral("-9101"), QStringLiteral("9111")}));
    EXPECT_TRUE(Links(cancelled).isEmpty() || cancelled == saved);
    EXPECT_EQ(AllLinks(), 2);
}

// What the user gave beyond the amounts is stored as it stands: the payment term, the transaction
// codes; an entry with a term is not paid off at once, and reopened it keeps its codes.
// An answer changes the form the later checks read: "Tak" to a zero document that is to be
// settled leaves it unsettled, so the questions about a zero ledger amount and a zero settlement
// that would follow are never asked, and the entry is saved unsettled.
TEST_F(EntrySaveTest, AnAnswerThatLeavesADocumentUnsettledSparesTheLaterQuestionsAboutIt)
{
    Month(2025, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ListedSupplier();
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        Purchase(form, QStringLiteral("FV 0/2025"), 0.0);
        FromList(form);
        form.Rozliczenie->SetNotSettled(false);
        ASSERT_TRUE(form.Rozliczenie->IsSettled());
        Ui->QueueAnswer(QStringLiteral("Wartość dokumentu zerowa.\nCzy na pewno chcesz zapisać?"), IDYES);
        Ui->QueueAnswer(QStringLiteral("Wartość dokumentu zerowa - nie będzie on rozliczany\nCzy na pewno chcesz "
                                       "zapisać?"),
                        IDYES);
        form.BOK->click();
    }));
    const auto row = Db().Query(QStringLiteral("select nie_rozliczaj, KWOTA_ZAPISU from KP_ZAPIS where NR_DOKUMENTU = "
                                               "'FV 0/2025'"));
    ASSERT_TRUE(row && !row->AtEnd()) << "nothing was saved";
    EXPECT_EQ(row->Value(0).toInt(), 1);
    EXPECT_EQ(row->Value(1).toDouble(), 0.0);
    for (const QString& asked : Ui->Messages())
        EXPECT_FALSE(asked.contains(QStringLiteral("Zerowa kwota"))) << asked.toStdString();
}

TEST_F(EntrySaveTest, APurchaseWithATermIsStoredWithItsDateAndCodesAndWaitsForItsPayment)
{
    Month(2025, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ListedSupplier();
    QDate due;
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        Purchase(form, QStringLiteral("FV 40/2025"), 1000.00);
        FromList(form);
        form.Rozliczenie->SetNotSettled(false);
        form.Rozliczenie->SetDaysToPay(14);
        due = form.Rozliczenie->GetPaymentDate().Date();
        form.UstalRodzTransHandl->SetKody(QStringLiteral("TP"));
        form.UstalRodzTransHandl->Zweryfikowano = true;
        form.BOK->click();
    }));
    ASSERT_TRUE(due.isValid());
    ASSERT_GT(due, QDate(2025, 3, 10));
    const auto stored = [&] {
        return Db().Query(QStringLiteral("select ID, Data_Platnosci, RODZAJ_TRANSAKCJI_HANDLOWEJ, ZWERYF_RODZ_TRANS_HAND, "
                                         "Pozostalo from KP_ZAPIS where NR_DOKUMENTU = 'FV 40/2025'"));
    };
    auto row = stored();
    ASSERT_FALSE(row->AtEnd()) << "nothing was saved";
    const int id = row->Value(0).toInt();
    EXPECT_EQ(row->Value(1).toDate(), due);
    EXPECT_EQ(row->Value(2).toString().trimmed(), QStringLiteral("TP"));
    EXPECT_TRUE(row->Value(3).toBool());
    EXPECT_DOUBLE_EQ(row->Value(4).toDouble(), 1230.00) << "an entry due in 14 days was paid off at once";

    // Reopened and saved unchanged, it keeps its codes and term.
    ASSERT_TRUE(list->DBGrid->LocateKey(id));
    bool shown = false;
    Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
        shown = true;
        EXPECT_EQ(form.UstalRodzTransHandl->GetKody().trimmed(), QStringLiteral("TP"));
        form.BOK->click();
    });
    list->BUpdate->click();
    ASSERT_TRUE(shown);
    row = stored();
    ASSERT_FALSE(row->AtEnd());
    EXPECT_EQ(row->Value(1).toDate(), due);
    EXPECT_EQ(row->Value(2).toString().trimmed(), QStringLiteral("TP")) << "editing wiped the transaction codes";
}

// A foreign-currency entry is booked at rates the user typed for a day the rate tables lack:
// "Popraw" shows those rates with their days and check bits, and OK without a change keeps them,
// also once the tables hold other rates of those days. A row without rate days shows the
// working day before its booking date.
TEST_F(EntrySaveTest, PoprawAndOKKeepTheRatesAForeignEntryWasBookedAt)
{
    Month(2025, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(Db().Scalar(QStringLiteral("select count(*) from V_KURS_WALUTY where SYMBOL_DOCELOWEJ = 'EUR'")).toInt(), 0)
        << "the rate tables are to lack the entry's rates";
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        form.SetBookingDate(QDate(2025, 3, 10));
        form.FrKontrahent->SetParty(0, 'K', QStringLiteral("5260250995"), QStringLiteral("Hurtownia Wiślana"),
                                    QStringLiteral("00-950 Warszawa, Prosta 1"), QStringLiteral("PL"));
        QComboBox* currencies = form.KursyWalut->SymbolWalutyComboBox;
        const int euro = currencies->findText(QStringLiteral("EUR"));
        ASSERT_GE(euro, 0);
        currencies->setCurrentIndex(euro);
        Q_EMIT currencies->activated(euro);
        form.KursyWalut->KursPIT->SetRate(4.25);
        form.KursyWalut->KursVAT->SetRate(4.30);
        FillPurchase(form, QStringLiteral("FV 50/2025"), 0.0);
        // The user types the net amount in euro.
        ActivateForKeys(&form);
        TypeNumber(&form, form.KwotaGlowna->VAT->NettoWWalucieObcejEdit, QStringLiteral("200"));
        form.BOK->click();
    }));
    static const QStringList rateColumns{
        QStringLiteral("KURS_PD"),         QStringLiteral("PRZELICZNIK_KURSU_PD"),  QStringLiteral("DATA_KURSU_PD"),
        QStringLiteral("STATUS_KURSU_PD"), QStringLiteral("KURS_VAT"),              QStringLiteral("PRZELICZNIK_KURSU_VAT"),
        QStringLiteral("DATA_KURSU_VAT"),  QStringLiteral("STATUS_KURSU_VAT"),      QStringLiteral("ID")};
    const auto stored = [&] {
        QStringList values;
        const auto rows = Db().Query(QStringLiteral("select ") + rateColumns.join(QStringLiteral(", ")) +
                                     QStringLiteral(" from KP_ZAPIS where NR_DOKUMENTU = 'FV 50/2025'"));
        for (int i = 0; rows && !rows->AtEnd() && i < rateColumns.size(); ++i) {
            const QVariant value = rows->Value(i);
            // Days as days, numbers as numbers: the engines hand them back in their own types.
            values << (rateColumns[i].startsWith(QStringLiteral("DATA")) ? value.toString().left(10)
                                                                          : QString::number(value.toDouble()));
        }
        return values;
    };
    const QStringList booked = stored();
    ASSERT_EQ(booked.size(), rateColumns.size()) << "nothing was saved";
    ASSERT_EQ(booked[0], QStringLiteral("4.25"));
    ASSERT_EQ(booked[4], QStringLiteral("4.3"));
    const int id = booked.last().toInt();
    const QDate pitDay = QDate::fromString(booked[2], Qt::ISODate);
    const QDate vatDay = QDate::fromString(booked[6], Qt::ISODate);
    ASSERT_TRUE(pitDay.isValid() && vatDay.isValid()) << "the rate days were not saved";

    const auto reopen = [&](const std::function<void(TFZapisKPVat&)>& look) {
        ASSERT_TRUE(list->DBGrid->LocateKey(id));
        bool shown = false;
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
            shown = true;
            look(form);
            form.BOK->click();
            EXPECT_FALSE(form.isVisible()) << "the form stayed open after OK";
        });
        list->BUpdate->click();
        ASSERT_TRUE(shown);
    };
    reopen([&](TFZapisKPVat& form) {
        EXPECT_EQ(form.KursyWalut->GetCurrency(), QStringLiteral("EUR"));
        EXPECT_DOUBLE_EQ(form.KursyWalut->KursPIT->GetRate(), 4.25);
        EXPECT_DOUBLE_EQ(form.KursyWalut->KursVAT->GetRate(), 4.30);
        EXPECT_EQ(form.KursyWalut->KursPIT->GetRateDate().date(), pitDay);
        EXPECT_EQ(form.KursyWalut->KursVAT->GetRateDate().date(), vatDay);
        EXPECT_EQ(QString::number(form.KursyWalut->KursPIT->GetCheckMode()), booked[3]);
        EXPECT_EQ(QString::number(form.KursyWalut->KursVAT->GetCheckMode()), booked[7]);
        EXPECT_DOUBLE_EQ(form.KwotaGlowna->VAT->GetNettoWWalucieObcej(), 200.00);
        EXPECT_DOUBLE_EQ(form.KwotaGlowna->VAT->GetNettoWWalucieBazowej(), 860.00);
    });
    EXPECT_EQ(stored(), booked) << "OK without a change altered the entry's rates";

    // The tables receive other rates of those days later: the booked entry keeps its own.
    for (const QDate& day : QSet<QDate>{pitDay, vatDay}) {
        const int table = dormo::database::AddRateTable(Db(), false, 0, QDateTime(day, QTime(12, 0)));
        Db().Exec(QStringLiteral("insert into V_KURS_WALUTY (ID_DATY_KURSU, SYMBOL_ZRODLOWEJ, SYMBOL_DOCELOWEJ, "
                                 "KURS_SREDNI, PRZELICZNIK) values (:t, 'PLN', 'EUR', 4.40, 1)"),
                  {{QStringLiteral("t"), table}});
    }
    reopen([&](TFZapisKPVat& form) {
        EXPECT_DOUBLE_EQ(form.KursyWalut->KursPIT->GetRate(), 4.25);
        EXPECT_DOUBLE_EQ(form.KursyWalut->KursVAT->GetRate(), 4.30);
    });
    EXPECT_EQ(stored(), booked) << "OK took the tables' rates over the entry's";

    // A row stored without rate days: both rates dated the working day before Monday 10 March.
    Db().Exec(QStringLiteral("update KP_ZAPIS set DATA_KURSU_PD = null, DATA_KURSU_VAT = null where ID = :id"),
              {{QStringLiteral("id"), id}});
    reopen([&](TFZapisKPVat& form) {
        EXPECT_DOUBLE_EQ(form.KursyWalut->KursPIT->GetRate(), 4.25);
        EXPECT_DOUBLE_EQ(form.KursyWalut->KursVAT->GetRate(), 4.30);
        EXPECT_EQ(form.KursyWalut->KursPIT->GetRateDate().date(), QDate(2025, 3, 7));
        EXPECT_EQ(form.KursyWalut->KursVAT->GetRateDate().date(), QDate(2025, 3, 7));
    });
    const QStringList kept = stored();
    ASSERT_EQ(kept.size(), rateColumns.size());
    EXPECT_EQ(kept[0], QStringLiteral("4.25"));
    EXPECT_EQ(kept[4], QStringLiteral("4.3"));

    // An advance whose złoty amount was set apart from the rate keeps it through "Popraw" and OK.
    ListedSupplier();
    reopen([&](TFZapisKPVat& form) {
        FromList(form);
        form.cbZaliczka->click();
    });
    const QVariantMap byId{{QStringLiteral("id"), id}};
    const auto advance = [&] {
        return Db().Scalar(QStringLiteral("select ZALICZKA from KP_ZAPIS where ID = :id"), byId).toDouble();
    };
    ASSERT_GT(advance(), 0.0) << "the advance was not saved";
    const double corrected = advance() + 1.37;
    Db().Exec(QStringLiteral("update KP_ZAPIS set ZALICZKA = :z where ID = :id"),
              {{QStringLiteral("z"), corrected}, {QStringLiteral("id"), id}});
    reopen([&](TFZapisKPVat& form) {
        EXPECT_TRUE(form.cbZaliczka->isChecked());
        EXPECT_NEAR(form.ZaliczkaEdit->GetKwotaWWalucieBazowej(), corrected, 0.001);
    });
    EXPECT_NEAR(advance(), corrected, 0.001) << "OK worked the advance's złoty amount out again";
}

// An advance books nothing in the ledger and keeps its amount apart; ticked without its handler
// (as a posting module may leave it), OK fills the amount from the main amount.
TEST_F(EntrySaveTest, AnAdvanceKeepsItsAmountApartFromTheLedger)
{
    Month(2025, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    struct Case
    {
        QString number;
        bool byClick;
    };
    const Case cases[] = {{QStringLiteral("FV 41/2025"), true}, {QStringLiteral("FV 42/2025"), false}};
    ListedSupplier();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
            Purchase(form, c.number, 1000.00);
            FromList(form);
            if (c.byClick) {
                form.cbZaliczka->click();
                EXPECT_DOUBLE_EQ(form.ZaliczkaEdit->GetKwotaWWalucieBazowej(), 1000.00);
                EXPECT_FALSE(form.CPobieraj->isChecked());
            } else {
                form.cbZaliczka->setChecked(true);
            }
            form.BOK->click();
        }));
        const auto row = Db().Query(QStringLiteral("select ZALICZKA, KWOTA_ZAPISU from KP_ZAPIS where NR_DOKUMENTU = :nr"),
                                    {{QStringLiteral("nr"), c.number}});
        ASSERT_FALSE(row->AtEnd()) << "nothing was saved";
        EXPECT_DOUBLE_EQ(row->Value(0).toDouble(), 1000.00);
        EXPECT_DOUBLE_EQ(row->Value(1).toDouble(), 0.00);
    }
}

// Rental taxed at a flat rate: over the year's limit of 100 000 zł, "Tak" books the excess at
// 12.5 %; "Nie" books as typed; an entry made after the limit was passed goes wholly to 12.5 %.
TEST_F(EntrySaveTest, RentalOverTheYearsLimitIsSplitBetweenTheRatesOnTak)
{
    const TestCompany company = MakeCompany(QStringLiteral("Najem Lipowa"), 3);
    Db().Exec(QStringLiteral("update FIRMA set KP_RYCZALT_JAKO_NAJEM = 1 where ID_FIRMY = :f"),
              {{QStringLiteral("f"), company.Company}});
    Db().Exec(QStringLiteral("update KP_HISTORIA_DZIALALNOSCI set KP_RYCZALT_JAKO_NAJEM = 1 where IDFirmy = :f"),
              {{QStringLiteral("f"), company.Company}});
    EnterCompany(company.Company);
    Current = company;
    Month(2025, 3);
    Db().Exec(QStringLiteral("update KP_HISTORIA_DZIALALNOSCI set KP_RYCZALT_JAKO_NAJEM = 1 where IDFirmy = :f"),
              {{QStringLiteral("f"), company.Company}});
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);

    struct Case
    {
        QString number;
        double before;
        int answer;
        // (rate position, amount) pairs stored.
        QList<std::pair<int, double>> stored;
    };
    const Case cases[] = {
        {QStringLiteral("N 1/2025"), 90000.00, IDYES, {{1, 10000.00}, {8, 20000.00}}},
        {QStringLiteral("N 2/2025"), 90000.00, IDNO, {{1, 30000.00}}},
        {QStringLiteral("N 3/2025"), 110000.00, IDYES, {{8, 30000.00}}},
    };
    int earlier = 9500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        Db().Exec(QStringLiteral("delete from KP_ZAPIS where ID_FIRMY = :f"), {{QStringLiteral("f"), company.Company}});
        EntryBuilder::Main(++earlier, company.Company, QDate(2025, 2, 1))
            .Set(QStringLiteral("KOLUMNA"), 1)
            .Set(QStringLiteral("wartosc1"), c.before)
            .Set(QStringLiteral("KWOTA_ZAPISU"), c.before)
            .Write(Db());
        // The limit is written with the hard space of grouped thousands.
        Ui->QueueAnswer(QStringLiteral("Suma przychodów przekroczyła w tym roku 100\u00a0000,00 zł.\nCzy nadwyżkę "
                                       "przychodu ponad 100\u00a0000,00 zł opodatkować stawką 12.5%?"),
                        c.answer);
        ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
            form.SetBookingDate(QDate(2025, 3, 10));
            form.ENumerDowodu->setText(c.number);
            form.CKolumna->setCurrentIndex(0);
            Q_EMIT form.CKolumna->activated(0);
            form.TypVAT->SetVatType(0);
            form.KwotaGlowna->BezVAT->SetAmounts(0, 30000.00);
            form.CopySettlementAmount();
            form.BOK->click();
        }));
        const auto row = Db().Query(QStringLiteral("select KOLUMNA, wartosc_kolumny1, kolumna2, wartosc_kolumny2 from "
                                                   "KP_ZAPIS where NR_DOKUMENTU = :nr"),
                                    {{QStringLiteral("nr"), c.number}});
        ASSERT_FALSE(row->AtEnd()) << "nothing was saved";
        QList<std::pair<int, double>> stored{{row->Value(0).toInt(), row->Value(1).toDouble()}};
        if (!row->Value(2).isNull() && row->Value(2).toInt() != 0)
            stored.append({row->Value(2).toInt(), row->Value(3).toDouble()});
        EXPECT_EQ(stored, c.stored);
    }
}
