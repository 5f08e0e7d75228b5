// The low-value equipment as a user keeps it from "Wyposażenie": items added and edited with their
// purchase entry, liquidated or not, narrowed to the year with F9, guarded by the period locks,
// and printed as the list shows them.
#include <functional>

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include "dormo/assets/Assets.h"
#include "dormo/assets/Wyposazenie.h"
#include "dormo/assets/WyposazenieB.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/ledger/ZapisKPVatB.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/reports/Printer.h"
#include "support/ClerkRights.h"
#include "support/EntryBuilder.h"
#include "support/GridTexts.h"
#include "support/OpenedList.h"
#include "support/PdfPrintout.h"
#include "support/PdfText.h"
#include "support/SignedInCompany.h"

namespace {

const QString kSaveChanges = QStringLiteral("Czy chcesz zapisać zmiany");
const QString kLocked = QStringLiteral("Nie można zmieniać lub przesuwać danych z okresu zablokowanego");

class EquipmentTest : public SignedInCompany
{
public:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterAssets();
        RegisterPrintDialog();
        RegisterLedgerBrowser();
        Month(2024, 2);
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        SignedInCompany::TearDown();
    }

    TFWyposazenieB* OpenEquipment()
    {
        RunCommand(QStringLiteral("mWyposazenie"));
        return OpenedList<TFWyposazenieB>(TFWyposazenieB::Kind);
    }
    // A ledger entry of the company: a purchase (direction 2) or a sale (1).
    void Entry(int id, const QDate& date, const QString& number, int ledgerNumber, int direction = 2)
    {
        EntryBuilder::Main(id, Current.Company, date)
            .Set(QStringLiteral("NR_DOKUMENTU"), number)
            .Set(QStringLiteral("KIERUNEK"), direction)
            .Set(QStringLiteral("KOLUMNA"), direction == 2 ? 13 : 7)
            .LedgerNumber(ledgerNumber)
            .Write(Db());
    }
    int Item(const QString& name, const QString& bought, const QVariant& liquidated = {}, double price = 500)
    {
        return Db()
            .Scalar(QStringLiteral("insert into KP_WYPOSAZENIE (ID_FIRMY, DATA_NABYCIA, NAZWA, CENA, DATA_LIKWIDACJI, "
                                   "PRZYCZYNA_LIKWIDACJI, NUMER_RACHUNKU) values (:f, :d, :n, :c, :l, :p, 'R/1') "
                                   "returning ID"),
                    {{QStringLiteral("f"), Current.Company}, {QStringLiteral("d"), bought}, {QStringLiteral("n"), name},
                     {QStringLiteral("c"), price}, {QStringLiteral("l"), liquidated},
                     {QStringLiteral("p"), liquidated.isNull() ? QVariant() : QVariant(QStringLiteral("Zużycie"))}})
            .toInt();
    }
    QVariant Stored(int id, const QString& column)
    {
        return Db().Scalar(QStringLiteral("select ") + column + QStringLiteral(" from KP_WYPOSAZENIE where ID = :id"),
                           {{QStringLiteral("id"), id}});
    }
    // The form of "Dodaj" (id 0) or of "Popraw" on the item; the step works in it and presses a
    // button; a form left open is cancelled.
    void OnForm(TFWyposazenieB& list, int id, const std::function<void(TFWyposazenie&)>& step)
    {
        if (id != 0) {
            list.RefreshBrowser();
            ASSERT_TRUE(list.DBGrid->LocateKey(id));
        }
        bool shown = false;
        Ui->QueueForm<TFWyposazenie>([&](TFWyposazenie& form) {
            shown = true;
            step(form);
            if (form.isVisible()) {
                if (form.IsTouched())
                    Ui->QueueAnswer(kSaveChanges, IDNO);
                form.BAnuluj->click();
            }
        });
        (id == 0 ? list.BInsert : list.BUpdate)->click();
        ASSERT_TRUE(shown);
    }
    static QList<int> Offered(TFZapisKPVatB& chooser)
    {
        QList<int> keys;
        TWFGridModel* model = chooser.DBGrid->Model();
        while (model->canFetchMore({}))
            model->fetchMore({});
        for (int row = 0; row < model->rowCount(); ++row)
            keys << model->Key(row).toInt();
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

TEST_F(EquipmentTest, ADeskLinkedToItsPurchaseEntryShowsTheEntrysDocumentNumber)
{
    Entry(15, QDate(2024, 2, 10), QStringLiteral("FV 15/2024"), 15);
    Entry(16, QDate(2024, 2, 5), QStringLiteral("FV 16/2024"), 16);
    Entry(17, QDate(2024, 2, 20), QStringLiteral("FV 17/2024"), 17); // after the purchase
    Entry(18, QDate(2024, 2, 8), QStringLiteral("S 18/2024"), 18, 1);  // a sale
    TFWyposazenieB* list = OpenEquipment();
    ASSERT_NE(list, nullptr);
    OnForm(*list, 0, [&](TFWyposazenie& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie wyposażenia"));
        EXPECT_EQ(form.LNumer->text(), QStringLiteral("Pozycja w księdze"));
        EXPECT_EQ(form.EData_Nabycia->date(), QDate(2024, 2, 1));
        EXPECT_FALSE(form.EData_Likwidacji->isEnabled());
        form.EData_Nabycia->setDate(QDate(2024, 2, 10));
        form.ENazwa->setText(QStringLiteral("Biurko"));
        form.ECena->SetValue(2400);
        form.ENumer_Rachunku->setText(QStringLiteral("typed/1"));
        // Purchases on or before the acquisition day are offered.
        Ui->QueueForm<TFZapisKPVatB>([](TFZapisKPVatB& chooser) {
            EXPECT_EQ(Offered(chooser), (QList<int>{15, 16}));
            ASSERT_TRUE(chooser.DBGrid->LocateKey(15));
            chooser.BSelect->click();
        });
        form.BDokumentPierwotny->click();
        EXPECT_EQ(form.EPozycja_W_Ksiedze->text(), QStringLiteral("15"));
        EXPECT_EQ(form.ENumer_Rachunku->text(), QStringLiteral("FV 15/2024"));
        // Cancelling the picker keeps the link.
        Ui->QueueForm<TFZapisKPVatB>([](TFZapisKPVatB& chooser) { chooser.reject(); });
        form.BDokumentPierwotny->click();
        EXPECT_EQ(form.EPozycja_W_Ksiedze->text(), QStringLiteral("15"));
        form.BOK->click();
    });
    const int desk = Db().Scalar(QStringLiteral("select ID from KP_WYPOSAZENIE where NAZWA = 'Biurko'")).toInt();
    ASSERT_GT(desk, 0);
    EXPECT_EQ(Stored(desk, QStringLiteral("Pozycja_W_Ksiedze")).toInt(), 15);
    EXPECT_DOUBLE_EQ(Stored(desk, QStringLiteral("CENA")).toDouble(), 2400.0);
    EXPECT_EQ(Stored(desk, QStringLiteral("DATA_NABYCIA")).toString().left(10), QStringLiteral("2024-02-10"));
    EXPECT_TRUE(Stored(desk, QStringLiteral("DATA_LIKWIDACJI")).isNull());
    EXPECT_EQ(Stored(desk, QStringLiteral("ID_FIRMY")).toInt(), Current.Company);

    // The entry's number changes: the list and the form show the entry's, not the one stored.
    Db().Exec(QStringLiteral("update KP_ZAPIS set NR_DOKUMENTU = 'FV 15/2024/K' where ID = 15"));
    list->RefreshBrowser();
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Nr dokumentu")), QStringList{QStringLiteral("FV 15/2024/K")});
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Pozycja w księdze")), QStringList{QStringLiteral("15")});
    OnForm(*list, desk, [&](TFWyposazenie& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja wyposażenia"));
        EXPECT_EQ(form.ENumer_Rachunku->text(), QStringLiteral("FV 15/2024/K"));
        EXPECT_EQ(form.EPozycja_W_Ksiedze->text(), QStringLiteral("15"));
        // Picking another entry replaces the position and the number; clearing unlinks.
        Ui->QueueForm<TFZapisKPVatB>([](TFZapisKPVatB& chooser) {
            ASSERT_TRUE(chooser.DBGrid->LocateKey(16));
            chooser.BSelect->click();
        });
        form.BDokumentPierwotny->click();
        EXPECT_EQ(form.EPozycja_W_Ksiedze->text(), QStringLiteral("16"));
        EXPECT_EQ(form.ENumer_Rachunku->text(), QStringLiteral("FV 16/2024"));
        form.wffUsunUzytkownika->click();
        EXPECT_TRUE(form.ENumer_Rachunku->text().isEmpty());
        form.ENumer_Rachunku->setText(QStringLiteral("R/9"));
        form.BOK->click();
    });
    EXPECT_TRUE(Stored(desk, QStringLiteral("Pozycja_W_Ksiedze")).isNull());
    EXPECT_EQ(Stored(desk, QStringLiteral("NUMER_RACHUNKU")).toString(), QStringLiteral("R/9"));
    list->RefreshBrowser();
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Nr dokumentu")), QStringList{QStringLiteral("R/9")});
}

TEST_F(EquipmentTest, TheLiquidationDateIsStoredOnlyWhenTickedAndNotBeforeThePurchase)
{
    struct Case
    {
        const char* name;
        bool ticked;
        QDate liquidated;
        const char* message; // empty: saved
        const char* stored;  // the stored date, empty: null
    };
    const Case cases[] = {
        {"on the purchase day", true, QDate(2024, 2, 10), "", "2024-02-10"},
        {"a day before the purchase", true, QDate(2024, 2, 9), "Data nabycia nie może poprzedzac daty likwidacji", ""},
        {"unticked with a date shown", false, QDate(2024, 2, 20), "", ""},
    };
    TFWyposazenieB* list = OpenEquipment();
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnForm(*list, 0, [&](TFWyposazenie& form) {
            form.EData_Nabycia->setDate(QDate(2024, 2, 10));
            form.ENazwa->setText(QString::fromUtf8(c.name));
            form.ECena->SetValue(300);
            form.CZlikwidowano->click();
            EXPECT_TRUE(form.EData_Likwidacji->isEnabled());
            form.EData_Likwidacji->setDate(c.liquidated);
            form.EPrzyczyna_Likwidacji->setText(QStringLiteral("Zniszczenie"));
            if (!c.ticked) {
                form.CZlikwidowano->click();
                EXPECT_FALSE(form.EData_Likwidacji->isEnabled());
            }
            if (*c.message)
                Ui->ExpectMessage(QString::fromUtf8(c.message));
            form.BOK->click();
            EXPECT_EQ(form.isVisible(), *c.message != 0);
        });
        const QVariant stored = Db().Scalar(QStringLiteral("select coalesce(DATA_LIKWIDACJI, 'null') from KP_WYPOSAZENIE "
                                                           "where NAZWA = :n"),
                                            {{QStringLiteral("n"), QString::fromUtf8(c.name)}});
        if (*c.message) {
            EXPECT_FALSE(stored.isValid() && !stored.isNull()) << "a refused item was saved";
        } else {
            EXPECT_EQ(stored.toString().left(10), *c.stored ? QString::fromUtf8(c.stored) : QStringLiteral("null"));
        }
    }
}

TEST_F(EquipmentTest, TheYearViewAndThePrintoutListWhatWasInUseThatYear)
{
    Month(2024, 6);
    Item(QStringLiteral("Krzesło"), QStringLiteral("2023-05-01"), QStringLiteral("2024-03-01"));
    Item(QStringLiteral("Lampa"), QStringLiteral("2023-01-10"), QStringLiteral("2023-12-31"));
    Item(QStringLiteral("Regał"), QStringLiteral("2025-01-05"));
    Item(QStringLiteral("Szafa"), QStringLiteral("2022-09-09"));
    TFWyposazenieB* list = OpenEquipment();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->BRokFiltruj->toolTip(), QStringLiteral("Pokaż tylko używane w aktualnym roku   <F9>"));
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Nazwa")),
              (QStringList{QStringLiteral("Szafa"), QStringLiteral("Lampa"), QStringLiteral("Krzesło"),
                           QStringLiteral("Regał")}));
    list->BRokFiltruj->click();
    EXPECT_EQ(GridColumnTexts(list->DBGrid, QStringLiteral("Nazwa")),
              (QStringList{QStringLiteral("Szafa"), QStringLiteral("Krzesło")}));

    const QString pdf = QueueStandardPdf(*Ui, TempPath(), QStringLiteral("wyposazenie"));
    list->BDrukuj->click();
    const PdfText text = PdfText::Read(pdf);
    ASSERT_TRUE(text.Error.isEmpty()) << text.Error.toStdString();
    const QString all = text.All();
    for (const QString& part : {QStringLiteral("Ewidencja wyposażenia"), QStringLiteral("Szafa"), QStringLiteral("Krzesło"),
                                QStringLiteral("01.03.2024"), QStringLiteral("Zużycie"), QStringLiteral("500,00"),
                                QStringLiteral("Nr dokumentu"), QStringLiteral("Przyczyna likwidacji"),
                                QStringLiteral("Pozycja w księdze")})
        EXPECT_TRUE(all.contains(part)) << part.toStdString() << '\n' << all.toStdString();
    for (const QString& part : {QStringLiteral("Lampa"), QStringLiteral("Regał")})
        EXPECT_FALSE(all.contains(part)) << part.toStdString();

    // The same rows in the preview.
    Printer().Printers = {QStringLiteral("Testowa")};
    Printer().PrinterIndex = 0;
    Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) { d.BPodglad->click(); });
    QString shown;
    Ui->QueueForm<TFWyniki>([&](TFWyniki& w) {
        shown = w.Memo->toPlainText();
        w.done(1);
    });
    list->BDrukuj->click();
    EXPECT_TRUE(shown.contains(QStringLiteral("Szafa")) && shown.contains(QStringLiteral("01.03.2024"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Lampa"))) << shown.toStdString();
}

TEST_F(EquipmentTest, ALockedMonthRefusesMovingInOrOutDeletingAndPrintingNeedsItsRight)
{
    Month(2024, 3);
    const int february = Item(QStringLiteral("Biurko"), QStringLiteral("2024-02-12"));
    const int march = Item(QStringLiteral("Fotel"), QStringLiteral("2024-03-10"));
    ClerkWithout clerk(Db(), {QString::fromLatin1(kLiftLocksRight), QStringLiteral("KP.Rap.Inne.Wypos")});
    Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, '2024-02-01')"),
              {{QStringLiteral("f"), Current.Company}});
    TFWyposazenieB* list = OpenEquipment();
    ASSERT_NE(list, nullptr);
    struct Case
    {
        const char* name;
        int item;
        QDate moved;
    };
    const Case cases[] = {
        {"out of the locked month", february, QDate(2024, 3, 1)},
        {"into the locked month", march, QDate(2024, 2, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = Stored(c.item, QStringLiteral("DATA_NABYCIA")).toString();
        OnForm(*list, c.item, [&](TFWyposazenie& form) {
            form.EData_Nabycia->setDate(c.moved);
            Ui->ExpectMessage(kLocked);
            form.BOK->click();
            EXPECT_TRUE(form.isVisible());
        });
        EXPECT_EQ(Stored(c.item, QStringLiteral("DATA_NABYCIA")).toString(), before);
    }
    // Within an open month the same edit is saved.
    OnForm(*list, march, [](TFWyposazenie& form) {
        form.EData_Nabycia->setDate(QDate(2024, 3, 20));
        form.BOK->click();
    });
    EXPECT_EQ(Stored(march, QStringLiteral("DATA_NABYCIA")).toString().left(10), QStringLiteral("2024-03-20"));

    list->RefreshBrowser();
    ASSERT_TRUE(list->DBGrid->LocateKey(february));
    Ui->ExpectMessage(QStringLiteral("Wybrany zapis (zapisy) znajduje się w okresie zablokowanym"));
    list->BDel->click();
    EXPECT_EQ(Stored(february, QStringLiteral("count(*)")).toInt(), 1);

    Ui->ExpectMessage(QStringLiteral("Brak uprawnień do wykonania operacji"));
    list->BDrukuj->click();
}

} // namespace
