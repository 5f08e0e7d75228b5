// The advanced booking of a car's expense from the entry form's "Zaawansowane": the split the
// calculation gives by the car's use, the two VAT positions a mixed-use car's purchase becomes,
// the single amount of a car used only in the business, and what is left when the dialog or the
// entry is cancelled or the numbering of a position fails.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "CarLedgerFixture.h"
#include "dormo/cars/Cars.h"
#include "dormo/cars/KsiegowaniaRozszerzone.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/ledger/CarExpenseSplit.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "platform/base/MsgBox.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int kCar = 11;

TEST(CarExpenseSplit, EachRateSplitsByTheDeductibleShareWithinTheLimit)
{
    struct Case
    {
        const char* what;
        std::vector<Dormos::TKwotyStawkiVAT> rates;
        double mainVat, percent, limit;
        double effective;
        std::vector<Dormos::TKwotyStawkiVAT> deducted, other;
    };
    const Case cases[] = {
        {"half of a 23 % purchase",
         {{QStringLiteral("23"), 10000.00, 2300.00}}, 2300.00, 50, 0, 50,
         {{QStringLiteral("23"), 5000.00, 1150.00}}, {{QStringLiteral("23"), 5000.00, 1150.00}}},
        {"the odd grosz stays with the part not deducted",
         {{QStringLiteral("23"), 0.03, 0.01}}, 0.01, 50, 0, 50,
         {{QStringLiteral("23"), 0.01, 0.00}}, {{QStringLiteral("23"), 0.02, 0.01}}},
        {"a limit passed lowers the share",
         {{QStringLiteral("23"), 86956.52, 20000.00}}, 20000.00, 60, 6000.00, 30,
         {{QStringLiteral("23"), 26086.96, 6000.00}}, {{QStringLiteral("23"), 60869.56, 14000.00}}},
        {"a limit not passed keeps it",
         {{QStringLiteral("23"), 43478.26, 10000.00}}, 10000.00, 60, 6000.00, 60,
         {{QStringLiteral("23"), 26086.96, 6000.00}}, {{QStringLiteral("23"), 17391.30, 4000.00}}},
        {"a share the limit leaves uneven deducts the limit to the grosz",
         {{QStringLiteral("23"), 30434.78, 7000.00}}, 7000.00, 100, 6000.00, 6000.0 / 7000.0 * 100,
         {{QStringLiteral("23"), 26086.95, 6000.00}}, {{QStringLiteral("23"), 4347.83, 1000.00}}},
        {"\"np\" goes to its own net column",
         {{QStringLiteral("23"), 100.00, 23.00}, {QStringLiteral("np"), 40.00, 0}}, 23.00, 50, 0, 50,
         {{QStringLiteral("23"), 50.00, 11.50}, {QStringLiteral("np"), 20.00, 0}},
         {{QStringLiteral("23"), 50.00, 11.50}, {QStringLiteral("np"), 20.00, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Dormos::TPodzialWydatkuSamochodu split = Dormos::PodzielWydatekSamochodu(c.rates, c.mainVat, c.percent, c.limit);
        EXPECT_DOUBLE_EQ(split.Procent, c.effective);
        ASSERT_EQ(split.Odliczany.size(), c.deducted.size());
        ASSERT_EQ(split.Nieodliczany.size(), c.other.size());
        for (size_t i = 0; i < c.rates.size(); ++i) {
            EXPECT_EQ(split.Odliczany[i].Sufiks, c.rates[i].Sufiks);
            EXPECT_DOUBLE_EQ(split.Odliczany[i].Netto, c.deducted[i].Netto);
            EXPECT_DOUBLE_EQ(split.Odliczany[i].VAT, c.deducted[i].VAT);
            EXPECT_DOUBLE_EQ(split.Nieodliczany[i].Netto, c.other[i].Netto);
            EXPECT_DOUBLE_EQ(split.Nieodliczany[i].VAT, c.other[i].VAT);
            EXPECT_DOUBLE_EQ(TAlgoTools::Round(split.Odliczany[i].Netto + split.Nieodliczany[i].Netto, 0.01),
                             c.rates[i].Netto);
        }
    }
}

// A car of the company with its uses from their dates.
void StoreCar(TADOConnection& db, int id, int company, const QList<std::pair<QDate, int>>& uses)
{
    db.Exec(QStringLiteral("insert into KP_SAMOCHOD (ID, ID_FIRMY, MARKA, NR_REJESTRACYJNY) values (:id, :f, "
                           "'Toyota Corolla', 'WX 12345')"),
            {{QStringLiteral("id"), id}, {QStringLiteral("f"), company}});
    int row = id * 10;
    for (const auto& [from, use] : uses)
        db.Exec(QStringLiteral("insert into KP_POJAZD_HISTORIA (ID_KP_POJAZD_HISTORIA, ID_SAMOCHODU, DATA_OD, "
                               "PRZEZNACZENIE) values (:h, :id, :od, :p)"),
                {{QStringLiteral("h"), ++row},
                 {QStringLiteral("id"), id},
                 {QStringLiteral("od"), from.toString(Qt::ISODate)},
                 {QStringLiteral("p"), use}});
}

class CarCostsTest : public CarLedgerFixture
{
protected:
    void SetUp() override
    {
        CarLedgerFixture::SetUp();
        Purchases = Db().Scalar(QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :f and NAZWA = 'Zakupy'"),
                                {{QStringLiteral("f"), TAktualnaFirma::ID}})
                        .toInt();
        ASSERT_GT(Purchases, 0);
    }

    // A fuel invoice of contractor 501 in column 10 with the VAT type, net at 23 % (no rate with
    // an empty one) typed into the main amounts as a user does.
    static void Entry(TFZapisKPVat& form, const QString& number, double net, int vatType = 4,
                      const QString& rate = QStringLiteral("23 %"))
    {
        form.SetBookingDate(QDate(2025, 3, 10));
        form.FrKontrahent->SetParty(501, 'K', QStringLiteral("5260250995"), QStringLiteral("Dostawca 501"),
                                    QStringLiteral("00-950 Warszawa, Prosta 1"), QStringLiteral("PL"));
        form.ENumerDowodu->setText(number);
        form.SetColumn(10);
        Q_EMIT form.CKolumna->activated(form.CKolumna->currentIndex());
        form.TypVAT->SetVatType(vatType);
        form.SetMainRate(rate);
        if (form.KwotaGlowna->IsVatGroup()) {
            form.KwotaGlowna->VAT->SetNettoWWalucieBazowej(net);
            form.KwotaGlowna->VAT->Recalculate(true);
            form.CopyMainLineToLines();
        } else {
            form.KwotaGlowna->BezVAT->SetKwotaWWalucieBazowej(net);
        }
        form.CopySettlementAmount();
    }
    // "Zaawansowane" with a step on the dialog (the step presses OK or cancels).
    static void Advanced(ScriptedUi& ui, TFZapisKPVat& form, const std::function<void(TFKsiegowaniaRozszerzone&)>& step)
    {
        bool shown = false;
        ui.QueueForm<TFKsiegowaniaRozszerzone>([&](TFKsiegowaniaRozszerzone& dialog) {
            shown = true;
            step(dialog);
        });
        EXPECT_FALSE(form.KwotaGlowna->ZaawansowaneButton->isHidden());
        form.KwotaGlowna->ZaawansowaneButton->click();
        EXPECT_TRUE(shown) << "the dialog did not open";
    }
    // "Dodaj" of the list with a step on the form; a form the step left open is cancelled.
    void Add(const std::function<void(TFZapisKPVat&)>& step)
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
        List->BInsert->click();
        EXPECT_TRUE(shown) << "the entry form did not open";
    }
    static QStringList GridRow(const QTableWidget& grid, int row)
    {
        QStringList texts;
        for (int c = 0; c < grid.columnCount(); ++c)
            texts << (grid.item(row, c) ? grid.item(row, c)->text() : QString());
        return texts;
    }
    // The rows of the document, parent first, then its positions by id, with the columns.
    QList<QVariantList> Rows(const QString& number, const QString& columns)
    {
        QList<QVariantList> rows;
        const auto found = Db().Query(QStringLiteral("select ") + columns +
                                          QStringLiteral(" from KP_ZAPIS where NR_DOKUMENTU = :nr order by "
                                                         "IDDokumentuNadrzednego, ID"),
                                      {{QStringLiteral("nr"), number}});
        for (; found && !found->AtEnd(); found->Next()) {
            QVariantList row;
            for (int c = 0; c < found->ColumnCount(); ++c)
                row << found->Value(c);
            rows << row;
        }
        return rows;
    }

    int Purchases = 0;
};

TEST_F(CarCostsTest, TheCalculationCountsTheCostByTheCarsUseAndTheLimit)
{
    struct Case
    {
        const char* what;
        QVariant percent;
        int art23, use;
        QList<QVariantList> rows; // symbol, netto, vat, brutto, kup, nkup
    };
    const QString odl = QStringLiteral("VATODL"), nodl = QStringLiteral("VATNODL");
    const Case cases[] = {
        {"mixed use under the limit", 50, 1, 1,
         {{odl, 500.00, 115.00, 615.00, 375.00, 125.00}, {nodl, 500.00, 115.00, 615.00, 461.25, 153.75}}},
        {"mixed use outside it", 50, 0, 1,
         {{odl, 500.00, 115.00, 615.00, 500.00, 0.00}, {nodl, 500.00, 115.00, 615.00, 615.00, 0.00}}},
        {"a use not known counts as mixed", QVariant(), 1, 0,
         {{odl, 500.00, 115.00, 615.00, 375.00, 125.00}, {nodl, 500.00, 115.00, 615.00, 461.25, 153.75}}},
        {"business only deducts the whole VAT", QVariant(), 1, 2, {{odl, 1000.00, 230.00, 1230.00, 1000.00, 0.00}}},
        {"a vehicle built for business", QVariant(), 0, 4, {{odl, 1000.00, 230.00, 1230.00, 1000.00, 0.00}}},
        {"a share typed by the user", 60, 1, 1,
         {{odl, 600.00, 138.00, 738.00, 450.00, 150.00}, {nodl, 400.00, 92.00, 492.00, 369.00, 123.00}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<QVariantList> rows;
        for (auto r = Db().ExecProc(QStringLiteral("KP_POJAZD_EKSP_KUP_OBLICZ"), {1000.00, 230.00, c.percent, c.art23, c.use});
             r && !r->AtEnd(); r->Next()) {
            QVariantList row{r->Value(r->ColumnIndex(QStringLiteral("symbol"))).toString()};
            for (const char* column : {"netto", "vat", "brutto", "kup", "nkup"})
                row << r->Value(r->ColumnIndex(QString::fromLatin1(column))).toDouble();
            rows << row;
        }
        EXPECT_EQ(rows, c.rows);
    }
    EXPECT_THROW(Db().ExecProc(QStringLiteral("KP_POJAZD_EKSP_KUP_OBLICZ"), {1000.00, 230.00, 101, 1, 1}), Exception);

    // The shares as the acts give them: art. 86a ust. 1 and 3 of the VAT act (50 % of the VAT of
    // mixed use, the whole otherwise) and art. 23 ust. 1 pkt 46a of the PIT act (75 % of the cost).
    QList<QVariantList> shares;
    for (auto r = Db().Query(QStringLiteral("select ID, PROCENT_ODLICZENIA_VAT, PROCENT_KUP from "
                                            "KP_POJAZD_PRZEZNACZENIE order by ID"));
         r && !r->AtEnd(); r->Next())
        shares << QVariantList{r->Value(0).toInt(), r->Value(1).toDouble(), r->Value(2).toDouble()};
    EXPECT_EQ(shares, (QList<QVariantList>{{1, 50.0, 75.0}, {2, 100.0, 100.0}, {3, 100.0, 100.0}, {4, 100.0, 100.0}}));
}

TEST_F(CarCostsTest, AFuelInvoiceOfAMixedUseCarBecomesTwoPositionsAndCountsThreeQuartersOfItsCost)
{
    StoreCar(Db(), kCar, TAktualnaFirma::ID, {{QDate(2024, 1, 1), 1}});
    Add([&](TFZapisKPVat& form) {
        Entry(form, QStringLiteral("FZ 1/2025"), 1000.00);
        Advanced(*Ui, form, [&](TFKsiegowaniaRozszerzone& dialog) {
            EXPECT_EQ(dialog.Strony->currentWidget(), dialog.tsKosztySamochodu);
            EXPECT_EQ(dialog.WybierzSamochodKoszty->currentText(), QStringLiteral("Toyota Corolla WX 12345"));
            EXPECT_EQ(dialog.lbPrzeznaczenie->text(), QStringLiteral("Samochód osobowy - użytek mieszany"));
            EXPECT_EQ(dialog.CRejestrVAT->currentText(), QStringLiteral("Zakupy"));
            EXPECT_EQ(dialog.CMiesiacOdliczenia->GetDate().Date(), QDate(2025, 3, 1));
            EXPECT_DOUBLE_EQ(dialog.edVATDoOdliczeniaKoszty->Value(), 50);
            EXPECT_EQ(dialog.rgArt23->title(), QStringLiteral("Zapis podlega przepisom art. 23 pkt 1 ustawy o PDOF "));
            EXPECT_TRUE(dialog.rbArt23Tak->isChecked());
            ASSERT_EQ(dialog.dbgWyliczenie->rowCount(), 2);
            EXPECT_EQ(GridRow(*dialog.dbgWyliczenie, 0),
                      (QStringList{QStringLiteral("1"), QStringLiteral("VAT podlegający odliczeniu"),
                                   QStringLiteral("500,00"), QStringLiteral("115,00"), QStringLiteral("615,00"),
                                   QStringLiteral("375,00"), QStringLiteral("125,00")}));
            EXPECT_EQ(GridRow(*dialog.dbgWyliczenie, 1),
                      (QStringList{QStringLiteral("2"), QStringLiteral("VAT niepodlegający odliczeniu"),
                                   QStringLiteral("500,00"), QStringLiteral("115,00"), QStringLiteral("615,00"),
                                   QStringLiteral("461,25"), QStringLiteral("153,75")}));
            dialog.BOK->click();
        });
        EXPECT_EQ(form.GetVatType(), 10);
        EXPECT_FALSE(form.IsVatTypeEnabled());
        EXPECT_EQ(form.GetLedgerColumn(), 14);
        EXPECT_FALSE(form.KwotaGlowna->ZaawansowaneButton->isEnabled());
        EXPECT_EQ(form.dbgPozycjeVAT->rowCount(), 2);
        EXPECT_EQ(form.State.CarId, kCar);
        EXPECT_TRUE(form.gbKosztySamochodu->isVisibleTo(&form));
        EXPECT_EQ(form.lbOpisSamochodu->text(), QStringLiteral("Toyota Corolla WX 12345"));
        form.BOK->click();
        EXPECT_FALSE(form.isVisible()) << "the entry was not saved";
    });

    const QList<QVariantList> rows =
        Rows(QStringLiteral("FZ 1/2025"),
             QStringLiteral("IDDokumentuNadrzednego, KOLUMNA, typ_vat, KWOTA_ZAPISU, ID_Samochodu, N23, V23, "
                            "KodOdliczeniaVAT, ODLICZENIE_VAT, bez_odliczenia_typ, NR_ZAPISU_REJESTRU, ID_REJESTRU_VAT, "
                            "KwotaDoNadrzednego, KIERUNEK, ID_KONTRAHENTA, TYP_KONTRAHENTA, MIESIAC_ODLICZENIA_VAT"));
    ASSERT_EQ(rows.size(), 3);
    const int parent = Db().Scalar(QStringLiteral("select ID from KP_ZAPIS where NR_DOKUMENTU = 'FZ 1/2025' and "
                                                  "IDDokumentuNadrzednego = 0"))
                           .toInt();
    // The parent in column 14 with the cost part of both positions.
    EXPECT_EQ(rows[0][1].toInt(), 14);
    EXPECT_EQ(rows[0][2].toInt(), 10);
    EXPECT_DOUBLE_EQ(rows[0][3].toDouble(), 836.25);
    EXPECT_EQ(rows[0][4].toInt(), kCar);
    struct Position
    {
        double net, vat;
        int code, deduction, without, number;
        double cost;
    };
    const Position positions[] = {{500.00, 115.00, 1, 1, 0, 1, 375.00}, {500.00, 115.00, 402, 4, 2, 2, 461.25}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QVariantList& row = rows[i + 1];
        EXPECT_EQ(row[0].toInt(), parent);
        EXPECT_EQ(row[2].toInt(), 4);
        EXPECT_EQ(row[4].toInt(), kCar);
        EXPECT_DOUBLE_EQ(row[5].toDouble(), positions[i].net);
        EXPECT_DOUBLE_EQ(row[6].toDouble(), positions[i].vat);
        EXPECT_EQ(row[7].toInt() == 402, positions[i].code == 402);
        EXPECT_EQ(row[8].toInt(), positions[i].deduction);
        EXPECT_EQ(row[9].toInt(), positions[i].without);
        EXPECT_EQ(row[10].toInt(), positions[i].number);
        EXPECT_EQ(row[11].toInt(), Purchases);
        EXPECT_DOUBLE_EQ(row[12].toDouble(), positions[i].cost);
        EXPECT_EQ(row[13].toInt(), 2);
        EXPECT_EQ(row[14].toInt(), 501);
        EXPECT_EQ(row[15].toString().trimmed(), QStringLiteral("K"));
        EXPECT_EQ(row[16].toString().left(10), QStringLiteral("2025-03-01"));
    }
    // The ledger lists the parent; the register deducts the VAT of one position only.
    List->RefreshGrid();
    EXPECT_TRUE(ListedKeys(*List).contains(parent));
    EXPECT_DOUBLE_EQ(Db().Scalar(QStringLiteral("select sum(V23) from KP_ZAPIS where ID_REJESTRU_VAT = :r and "
                                                "coalesce(KodOdliczeniaVAT, 0) <> 402 and MIESIAC_ODLICZENIA_VAT "
                                                "is not null"),
                                 {{QStringLiteral("r"), Purchases}})
                         .toDouble(),
                     115.00);
}

TEST_F(CarCostsTest, TheBookingAsksForAColumnAndAnAmountAndTakesTwentyThreePerCentWithoutARate)
{
    StoreCar(Db(), kCar, TAktualnaFirma::ID, {{QDate(2024, 1, 1), 1}});
    Add([&](TFZapisKPVat& form) {
        Entry(form, QStringLiteral("FZ 2/2025"), 0.00);
        // No amount: the main amounts get the focus on the basic tab.
        form.Zakladki->setCurrentWidget(form.TabVAT);
        Ui->QueueAnswer(QStringLiteral("Proszę wpisać kwotę."), IDOK);
        form.KwotaGlowna->ZaawansowaneButton->click();
        EXPECT_EQ(form.Zakladki->currentWidget(), form.TabPodstawowe);
        // No column: the user is sent to the column.
        form.CKolumna->setCurrentIndex(-1);
        form.Zakladki->setCurrentWidget(form.TabVAT);
        Ui->QueueAnswer(QStringLiteral("Nie wybrano kolumny zapisu"), IDOK);
        form.KwotaGlowna->ZaawansowaneButton->click();
        EXPECT_EQ(form.Zakladki->currentWidget(), form.TabPodstawowe);
        EXPECT_TRUE(form.KwotaGlowna->ZaawansowaneButton->isEnabled());
        QStringList boxes;
        for (const ScriptedUi::Shown& box : TestRequests())
            if (box.kind == UiKind::MessageBox)
                boxes << box.caption + QStringLiteral(": ") + box.text;
        EXPECT_EQ(boxes, (QStringList{QStringLiteral("Informacja: Proszę wpisać kwotę."),
                                      QStringLiteral("Informacja: Nie wybrano kolumny zapisu")}));
    });

    // Without a rate the 23 % rate is taken before the dialog opens; cancelling the dialog then
    // changes nothing else.
    Add([&](TFZapisKPVat& form) {
        Entry(form, QStringLiteral("FZ 3/2025"), 0.00, 4, QString());
        form.KwotaGlowna->BezVAT->SetKwotaWWalucieBazowej(0);
        form.KwotaGlowna->VAT->SetNettoWWalucieBazowej(100.00);
        ASSERT_TRUE(form.GetMainRate().isEmpty());
        Advanced(*Ui, form, [](TFKsiegowaniaRozszerzone& dialog) { dialog.BAnuluj->click(); });
        EXPECT_EQ(form.GetMainRate(), QStringLiteral("23 %"));
        EXPECT_TRUE(form.KwotaGlowna->ZaawansowaneButton->isEnabled());
        EXPECT_EQ(form.GetVatType(), 4);
        EXPECT_EQ(form.GetLedgerColumn(), 10);
        EXPECT_EQ(form.State.CarId, 0);
        EXPECT_EQ(form.dbgPozycjeVAT->rowCount(), 0);
    });
}

TEST_F(CarCostsTest, ACarUsedOnlyInTheBusinessFromTheEntrysMonthBooksItsWholeCostInOneRow)
{
    StoreCar(Db(), kCar, TAktualnaFirma::ID, {{QDate(2024, 1, 1), 1}, {QDate(2025, 3, 1), 2}});
    Add([&](TFZapisKPVat& form) {
        Entry(form, QStringLiteral("FZ 4/2025"), 1000.00);
        Advanced(*Ui, form, [](TFKsiegowaniaRozszerzone& dialog) {
            EXPECT_EQ(dialog.lbPrzeznaczenie->text(),
                      QStringLiteral("Samochód osobowy - wyłącznie działalność gospodarcza (zgłoszony na VAT-26)"));
            EXPECT_DOUBLE_EQ(dialog.edVATDoOdliczeniaKoszty->Value(), 100);
            EXPECT_TRUE(dialog.rbArt23Nie->isChecked());
            EXPECT_EQ(dialog.dbgWyliczenie->rowCount(), 1);
            dialog.BOK->click();
        });
        EXPECT_EQ(form.GetLedgerColumn(), 14);
        EXPECT_FALSE(form.CPobieraj->isChecked());
        EXPECT_DOUBLE_EQ(form.KwotaDoKsiegiEdit->GetKwotaWWalucieBazowej(), 1000.00);
        EXPECT_EQ(form.GetVatType(), 4);
        EXPECT_EQ(form.dbgPozycjeVAT->rowCount(), 0);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    const QList<QVariantList> rows =
        Rows(QStringLiteral("FZ 4/2025"), QStringLiteral("KOLUMNA, KWOTA_ZAPISU, ID_Samochodu, V23"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toInt(), 14);
    EXPECT_DOUBLE_EQ(rows[0][1].toDouble(), 1000.00);
    EXPECT_EQ(rows[0][2].toInt(), kCar);
    EXPECT_DOUBLE_EQ(rows[0][3].toDouble(), 230.00);
}

TEST_F(CarCostsTest, WithoutVatOnlyTheCarAndTheDialogsValuesAreTaken)
{
    StoreCar(Db(), kCar, TAktualnaFirma::ID, {{QDate(2024, 1, 1), 1}});
    const auto booked = [&](const QString& number, int vatType) {
        Add([&](TFZapisKPVat& form) {
            Entry(form, number, 1000.00, vatType);
            const double ledgerAmount = form.KwotaDoKsiegiEdit->GetKwotaWWalucieBazowej();
            Advanced(*Ui, form, [](TFKsiegowaniaRozszerzone& dialog) { dialog.BOK->click(); });
            EXPECT_EQ(form.State.CarId, kCar);
            EXPECT_FALSE(form.KwotaGlowna->ZaawansowaneButton->isEnabled());
            EXPECT_EQ(form.GetLedgerColumn(), 10);
            EXPECT_EQ(form.GetVatType(), vatType);
            EXPECT_DOUBLE_EQ(form.KwotaDoKsiegiEdit->GetKwotaWWalucieBazowej(), ledgerAmount);
            EXPECT_EQ(form.dbgPozycjeVAT->rowCount(), 0);
        });
    };
    {
        SCOPED_TRACE("VAT type 0");
        booked(QStringLiteral("FZ 5/2025"), 0);
    }
    {
        SCOPED_TRACE("a company that is no VAT payer");
        const int company = TAktualnaFirma::ID;
        Db().Exec(QStringLiteral("update FIRMA set Platnik_VAT = 0 where ID_FIRMY = :id"), {{QStringLiteral("id"), company}});
        EnterCompany(company);
        Month(2025, 3);
        ASSERT_FALSE(TAktualnaFirma::PlatnikVAT);
        List = OpenLedger();
        ASSERT_NE(List, nullptr);
        booked(QStringLiteral("FZ 6/2025"), 4);
    }
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_ZAPIS where NR_DOKUMENTU like 'FZ %'")).toInt(), 0);
}

TEST_F(CarCostsTest, OutsideTheLimitTheParentIsSavedWithoutTheCarItsPositionsKeep)
{
    StoreCar(Db(), kCar, TAktualnaFirma::ID, {{QDate(2024, 1, 1), 1}});
    Add([&](TFZapisKPVat& form) {
        Entry(form, QStringLiteral("FZ 7/2025"), 1000.00);
        Advanced(*Ui, form, [](TFKsiegowaniaRozszerzone& dialog) {
            dialog.rbArt23Nie->setChecked(true);
            // Outside the limit the whole cost counts.
            ASSERT_EQ(dialog.dbgWyliczenie->rowCount(), 2);
            EXPECT_EQ(dialog.dbgWyliczenie->item(0, 5)->text(), QStringLiteral("500,00"));
            EXPECT_EQ(dialog.dbgWyliczenie->item(1, 5)->text(), QStringLiteral("615,00"));
            dialog.BOK->click();
        });
        EXPECT_EQ(form.State.CarId, 0);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    const QList<QVariantList> rows =
        Rows(QStringLiteral("FZ 7/2025"), QStringLiteral("coalesce(ID_Samochodu, 0), KWOTA_ZAPISU"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0][0].toInt(), 0);
    EXPECT_DOUBLE_EQ(rows[0][1].toDouble(), 1115.00);
    EXPECT_EQ(rows[1][0].toInt(), kCar);
    EXPECT_EQ(rows[2][0].toInt(), kCar);
}

TEST_F(CarCostsTest, CancellingTheEntryAfterASplitLeavesNoPosition)
{
    StoreCar(Db(), kCar, TAktualnaFirma::ID, {{QDate(2024, 1, 1), 1}});
    Add([&](TFZapisKPVat& form) {
        Entry(form, QStringLiteral("FZ 8/2025"), 1000.00);
        Advanced(*Ui, form, [](TFKsiegowaniaRozszerzone& dialog) { dialog.BOK->click(); });
        ASSERT_EQ(form.dbgPozycjeVAT->rowCount(), 2);
    });
    EXPECT_TRUE(Rows(QStringLiteral("FZ 8/2025"), QStringLiteral("ID")).isEmpty());
}

TEST_F(CarCostsTest, ARegisterGoneBeforeTheNumberingStopsTheSplitAndTheEntryStaysWhole)
{
    StoreCar(Db(), kCar, TAktualnaFirma::ID, {{QDate(2024, 1, 1), 1}});
    constexpr int fuel = 900;
    Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID, ID_FIRMY, NAZWA, WARIANT_VAT7) values (:id, :f, 'Zakupy "
                             "paliwa', 2)"),
              {{QStringLiteral("id"), fuel}, {QStringLiteral("f"), TAktualnaFirma::ID}});
    Add([&](TFZapisKPVat& form) {
        Entry(form, QStringLiteral("FZ 9/2025"), 1000.00);
        Ui->ExpectMessage(QStringLiteral("Nie udało się ustalić numeru zapisu w rejestrze VAT dla pozycji z kosztami "
                                         "samochodu; zapis nie został podzielony."));
        Advanced(*Ui, form, [&](TFKsiegowaniaRozszerzone& dialog) {
            // Another workstation removes the register while the dialog is open.
            dialog.CRejestrVAT->setCurrentIndex(dialog.CRejestrVAT->findData(fuel));
            Db().Exec(QStringLiteral("delete from KP_REJESTR_VAT where ID = :id"), {{QStringLiteral("id"), fuel}});
            dialog.BOK->click();
        });
        EXPECT_EQ(form.GetVatType(), 4);
        EXPECT_EQ(form.GetLedgerColumn(), 10);
        EXPECT_EQ(form.dbgPozycjeVAT->rowCount(), 0);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    const QList<QVariantList> rows = Rows(QStringLiteral("FZ 9/2025"), QStringLiteral("typ_vat, V23, ID_REJESTRU_VAT"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toInt(), 4);
    EXPECT_DOUBLE_EQ(rows[0][1].toDouble(), 230.00);
    EXPECT_EQ(rows[0][2].toInt(), Purchases);
}

TEST_F(CarCostsTest, ThePurchasePageGivesTheCarTheShareAndTheLimit)
{
    // The page belongs to the VAT entry form's split of a purchase, which opens it this way.
    StoreCar(Db(), kCar, TAktualnaFirma::ID, {{QDate(2024, 1, 1), 1}});
    TFKsiegowaniaRozszerzone dialog(Window.get());
    dialog.PrepareVatPurchase(Purchases, QDate(2025, 3, 10), QDate(2025, 3, 20));
    EXPECT_EQ(dialog.Strony->currentWidget(), dialog.tsZakupVAT);
    EXPECT_EQ(dialog.lbRejestrZakup->text(), QStringLiteral("Zakupy"));
    EXPECT_EQ(dialog.SamochodZakupKey(), QString());
    Ui->QueueForm<TFKsiegowaniaRozszerzone>([this](TFKsiegowaniaRozszerzone& shown) {
        shown.WybierzUsunSamochodZakup->setCurrentIndex(shown.WybierzUsunSamochodZakup->findData(kCar));
        shown.edVATDoOdliczeniaZakup->SetValue(120);
        Ui->QueueAnswer(QStringLiteral("Procent VAT do odliczenia musi mieścić się w przedziale od 0 do 100."), IDOK);
        shown.BOK->click();
        ASSERT_TRUE(shown.isVisible());
        shown.edVATDoOdliczeniaZakup->SetValue(60);
        shown.edLimitOdliczenia->SetValue(6000);
        shown.BOK->click();
    });
    ASSERT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(dialog.SamochodZakupKey(), QString::number(kCar));
    EXPECT_EQ(dialog.IdSamochodu, kCar);
    EXPECT_EQ(dialog.IdRejestruVAT, Purchases);
    EXPECT_EQ(dialog.MiesiacOdliczenia, QDate(2025, 3, 1));
    EXPECT_DOUBLE_EQ(dialog.ProcentVATDoOdliczenia, 60);
    EXPECT_DOUBLE_EQ(dialog.LimitOdliczeniaVAT, 6000);
}

} // namespace
