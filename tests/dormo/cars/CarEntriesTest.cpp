// What the entries see of the company's cars: the entry form's OK names a car moved to the
// archive and saves all the same, the ledger offers "Zaawansowane" for purchases once the company
// has a car, and a VAT register's list narrows its entries to one car of the company.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "CarLedgerFixture.h"
#include "../vatregisters/VatRegisterMenu.h"
#include "database/procedures/VatRegisters.h"
#include "dormo/cars/Cars.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "platform/base/MsgBox.h"
#include "support/AutoFilter.h"

namespace {

// A car of a company as its card saves it.
void StoreCar(TADOConnection& db, int id, int company, const QString& make, const QString& registration,
              bool archived = false)
{
    db.Exec(QStringLiteral("insert into KP_SAMOCHOD (ID, ID_FIRMY, MARKA, NR_REJESTRACYJNY, ARCHIWUM) values (:id, :f, "
                           ":m, :n, :a)"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("f"), company},
             {QStringLiteral("m"), make},
             {QStringLiteral("n"), registration},
             {QStringLiteral("a"), archived ? 1 : 0}});
}

class CarEntriesTest : public CarLedgerFixture
{
protected:

    // A domestic entry at 23 % with contractor 501 in the column with the VAT type.
    static void Entry(TFZapisKPVat& form, const QString& number, int column, int vatType)
    {
        form.SetBookingDate(QDate(2025, 3, 10));
        form.FrKontrahent->SetParty(501, 'K', QStringLiteral("5260250995"), QStringLiteral("Dostawca 501"),
                                    QStringLiteral("00-950 Warszawa, Prosta 1"), QStringLiteral("PL"));
        form.ENumerDowodu->setText(number);
        form.SetColumn(column);
        Q_EMIT form.CKolumna->activated(form.CKolumna->currentIndex());
        form.TypVAT->SetVatType(vatType);
        form.SetMainRate(QStringLiteral("23 %"));
        form.KwotaGlowna->VAT->SetNettoWWalucieBazowej(100.00);
        form.KwotaGlowna->VAT->Recalculate(true);
        form.CopySettlementAmount();
    }
    // "Dodaj" or "Popraw" of the list with a step on the form; the form is cancelled when the
    // step left it open.
    void Open(int entry, const std::function<void(TFZapisKPVat&)>& step)
    {
        bool shown = false;
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
            shown = true;
            step(form);
            if (form.isVisible()) {
                Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
                form.BAnuluj->click();
            }
        });
        if (entry == 0) {
            List->BInsert->click();
        } else {
            List->RefreshGrid();
            ASSERT_TRUE(List->DBGrid->LocateKey(entry));
            List->BUpdate->click();
        }
        EXPECT_TRUE(shown) << "the entry form did not open";
    }
    QVariant EntryValue(const QString& column, const QString& number)
    {
        return Db().Scalar(QStringLiteral("select ") + column + QStringLiteral(" from KP_ZAPIS where NR_DOKUMENTU = :nr"),
                           {{QStringLiteral("nr"), number}});
    }
};

TEST_F(CarEntriesTest, AnEntryOfAnArchivedCarNamesItAndIsSavedAllTheSame)
{
    StoreCar(Db(), 11, TAktualnaFirma::ID, QStringLiteral("Toyota Corolla"), QStringLiteral("WX 12345"), true);
    StoreCar(Db(), 12, TAktualnaFirma::ID, QStringLiteral("Opel Astra"), QStringLiteral("WX 2"), true);
    StoreCar(Db(), 13, TAktualnaFirma::ID, QStringLiteral("Kia Ceed"), QStringLiteral("WX 3"));
    // A purchase of fuel, its VAT deducted in March.
    Open(0, [](TFZapisKPVat& form) {
        Entry(form, QStringLiteral("FZ 1/2025"), 10, 4);
        form.CMiesiacOdliczeniaFr->cbOkreslony->setChecked(true);
        form.CMiesiacOdliczeniaFr->SetDate(TDateTime(QDate(2025, 3, 1)));
        form.BOK->click();
    });
    const int entry = EntryValue(QStringLiteral("ID"), QStringLiteral("FZ 1/2025")).toInt();
    ASSERT_GT(entry, 0);
    // The car the advanced booking gave the entry.
    Db().Exec(QStringLiteral("update KP_ZAPIS set ID_Samochodu = 11 where ID = :id"), {{QStringLiteral("id"), entry}});

    // The entry's car, then its positions' where they name another; a car in use is not named.
    struct Case
    {
        int child;
        QStringList named;
    };
    const QString corolla = QStringLiteral("Samochód Toyota Corolla WX 12345 jest przeniesiony do archiwum!");
    const Case cases[] = {
        {0, {corolla}},
        {11, {corolla}},
        {12, {corolla, QStringLiteral("Samochód Opel Astra WX 2 jest przeniesiony do archiwum!")}},
        {13, {corolla}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        for (const QString& text : c.named)
            Ui->ExpectMessage(text);
        Open(entry, [&](TFZapisKPVat& form) {
            EXPECT_EQ(form.State.CarId, 11);
            form.SetChildCarId(c.child);
            form.ENumerDowodu->setText(QStringLiteral("FZ 1/2025/%1").arg(c.child));
            form.BOK->click();
            EXPECT_FALSE(form.isVisible());
        });
        EXPECT_EQ(EntryValue(QStringLiteral("ID_Samochodu"), QStringLiteral("FZ 1/2025/%1").arg(c.child)).toInt(), 11);
    }
    // Back in use, the car is named no more.
    Db().Exec(QStringLiteral("update KP_SAMOCHOD set ARCHIWUM = 0 where ID = 11"));
    Open(entry, [](TFZapisKPVat& form) {
        form.ENumerDowodu->setText(QStringLiteral("FZ 1/2025/x"));
        form.BOK->click();
    });
    EXPECT_EQ(EntryValue(QStringLiteral("ID_Samochodu"), QStringLiteral("FZ 1/2025/x")).toInt(), 11);
}

TEST_F(CarEntriesTest, APurchaseOffersTheAdvancedBookingOnceTheCompanyHasACar)
{
    const auto advancedShown = [this] {
        bool shown = false;
        Open(0, [&](TFZapisKPVat& form) {
            Entry(form, QStringLiteral("FZ 1/2025"), 10, 4);
            shown = !form.KwotaGlowna->ZaawansowaneButton->isHidden();
        });
        return shown;
    };
    EXPECT_FALSE(advancedShown());
    // Another company's car gives this one none.
    StoreCar(Db(), 21, TAktualnaFirma::ID + 1000, QStringLiteral("Fiat Panda"), QStringLiteral("KR 1"));
    EXPECT_FALSE(advancedShown());
    StoreCar(Db(), 22, TAktualnaFirma::ID, QStringLiteral("Toyota Corolla"), QStringLiteral("WX 12345"));
    EXPECT_TRUE(advancedShown());
    // A sale has none.
    bool saleShown = true;
    Open(0, [&](TFZapisKPVat& form) {
        Entry(form, QStringLiteral("FS 2/2025"), 7, 1);
        saleShown = !form.KwotaGlowna->ZaawansowaneButton->isHidden();
    });
    EXPECT_FALSE(saleShown);
}

class CarRegisterTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterVatRegisterWindows();
        dormo::database::RegisterVatRegisterProcedures();
        RegisterCars();
        SignedInCompany::SetUp();
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        SignedInCompany::TearDown();
    }
};

TEST_F(CarRegisterTest, APurchaseRegisterNarrowsItsEntriesToACarOfTheCompany)
{
    const int purchases = Db().Scalar(QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :f and NAZWA = "
                                                     "'Zakupy'"),
                                      {{QStringLiteral("f"), TAktualnaFirma::ID}})
                              .toInt();
    ASSERT_GT(purchases, 0);
    StoreCar(Db(), 31, TAktualnaFirma::ID, QStringLiteral("Toyota Corolla"), QStringLiteral("WX 12345"));
    StoreCar(Db(), 32, TAktualnaFirma::ID, QStringLiteral("Kia Ceed"), QStringLiteral("WX 3"));
    StoreCar(Db(), 33, TAktualnaFirma::ID + 1000, QStringLiteral("Fiat Panda"), QStringLiteral("KR 1"));
    const QDate march(2025, 3, 10);
    for (const auto& [id, car] : {std::pair{41, 31}, std::pair{42, 32}, std::pair{43, 0}})
        EntryBuilder::Main(id, TAktualnaFirma::ID, march).InRegister(purchases, id, {}, QDate(2025, 3, 1)).Car(car).Write(Db());
    Month(2025, 3);
    TFZapisRejestrB* list = OpenRegisterFromMenu(*Window, QStringLiteral("Zakupy"));
    ASSERT_NE(list, nullptr);
    QTreeWidgetItem* head = AddAutoFilter(*list, QStringLiteral("Samochód"));
    ASSERT_NE(head, nullptr);
    QStringList offered;
    for (int i = 0; i < head->childCount(); ++i)
        offered << head->child(i)->text(0);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Kia Ceed: WX 3"), QStringLiteral("Toyota Corolla: WX 12345")}));
    ASSERT_TRUE(SelectAutoFilterValue(*list, head, [](QTreeWidgetItem* node) {
        return node->text(0) == QStringLiteral("Toyota Corolla: WX 12345");
    }));
    EXPECT_EQ(ListedKeys(*list), QList<int>{41});
}

} // namespace
