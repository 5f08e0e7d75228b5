// Sales statements as a shop books them: "Dodaj zest. faktur" of the ledger list opens the
// statement window, the invoices are added in their own window, the save books one ledger and
// VAT entry with the sums of the invoices, and "Popraw" reopens it with its invoices.
#include <tuple>

#include <QAction>
#include <QMenu>
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/core/Globals.h"
#include "dormo/core/Browsers.h"
#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/events/KlasyfikacjeFr.h"
#include "dormo/events/KlasyfikacjeSelect.h"
#include "dormo/events/KlasyfikacjeTreeFr.h"
#include "dormo/events/Zdarzenie.h"
#include "dormo/events/ZdarzenieB.h"
#include "dormo/framework/FrHistoriaDokumentu.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/vatentry/LinieVAT.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatregisters/LiniaVATSuma.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "dormo/finance/PozycjeZestawieniaB.h"
#include "dormo/finance/ZestawienieSprzedazy.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/periods/Informacja.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/ledger/ZapisKPVatB.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFDBGrid.h"
#include "support/EntryBuilder.h"
#include "support/MenuCommands.h"
#include "../ledger/LedgerBrowserFixture.h"

namespace {

using Dormos::TFakturaZestawienia;

class SalesStatementsTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterEntryForm();
        RegisterSalesStatements();
        RegisterVatRegisterWindows();
        RegisterBusinessEvents();
        LedgerBrowserFixture::SetUp();
        Month(2025, 3);
        List = OpenLedger();
        ASSERT_NE(List, nullptr);
    }

    QVariant Value(const QString& sql, const QVariantMap& params = {}) { return Db().Scalar(sql, params); }

    // "&Dodaj" of the items tab with the invoice window filled: net amounts by rate code.
    void AddInvoice(TFZestawienieSprzedazy& form, const QString& number, const QList<std::pair<QString, double>>& nets,
                    const QString& nip = {})
    {
        Ui->QueueForm<TFFakturaSprzedazy>([=](TFFakturaSprzedazy& invoice) {
            EXPECT_EQ(invoice.windowTitle(), QStringLiteral("Dodawanie faktury sprzedaży"));
            if (invoice.ENumerFaktury->isEnabled()) invoice.ENumerFaktury->setText(number);
            invoice.ENIP->setText(nip);
            for (const auto& [code, net] : nets) {
                TPBNumEdit* edit = invoice.NettoStawki(code);
                EXPECT_NE(edit, nullptr) << code.toStdString();
                if (edit) edit->SetValue(net);
            }
            invoice.BOK->click();
        });
        form.BFakturyInsert->click();
    }

    // Adds a statement through the list's command; the step fills it and saves. Its entry id.
    int AddStatement(const std::function<void(TFZestawienieSprzedazy&)>& step)
    {
        int id = 0;
        Ui->QueueForm<TFZestawienieSprzedazy>([&](TFZestawienieSprzedazy& form) {
            id = form.GetObjectID();
            step(form);
        });
        List->BZestawienieFaktur->click();
        return id;
    }

    void TypicalInvoices(TFZestawienieSprzedazy& form)
    {
        AddInvoice(form, QStringLiteral("PF 1/2025"), {{QStringLiteral("23"), 1000.00}});
        AddInvoice(form, QStringLiteral("PF 2/2025"), {{QStringLiteral("8"), 100.00}});
    }

    // The company's sale registers: only the given one is left fitting.
    int SaleRegister()
    {
        return Value(QStringLiteral("select min(ID) from KP_REJESTR_VAT where ID_FIRMY = :f and WARIANT_VAT7 = 1 and "
                                    "STRUKTURA <> 1 and (RODZAJ_DOKUMENTU & 1) > 0 and (PRZENIESIENIE_ZAPISU & 1) > 0 "
                                    "and coalesce(MARZA, 0) = 0 and coalesce(WARIANT_WSTO, 0) = 0"),
                     {{QStringLiteral("f"), Current.Company}})
            .toInt();
    }
    int FittingRegisters()
    {
        return Value(QStringLiteral("select count(*) from KP_REJESTR_VAT where ID_FIRMY = :f and WARIANT_VAT7 = 1 and "
                                    "STRUKTURA <> 1 and (RODZAJ_DOKUMENTU & 1) > 0 and (PRZENIESIENIE_ZAPISU & 1) > 0 "
                                    "and coalesce(MARZA, 0) = 0 and coalesce(WARIANT_WSTO, 0) = 0"),
                     {{QStringLiteral("f"), Current.Company}})
            .toInt();
    }

    QVariant Column(int id, const QString& column)
    {
        return Value(QStringLiteral("select %1 from KP_ZAPIS where ID = :id").arg(column), {{QStringLiteral("id"), id}});
    }

    // A sale entry of the company booked outside any statement.
    void Sale(int id, const QDate& date, const QString& number)
    {
        EntryBuilder::Main(id, Current.Company, date)
            .Set(QStringLiteral("KIERUNEK"), 1)
            .Set(QStringLiteral("NR_DOKUMENTU"), number)
            .Set(QStringLiteral("KOLUMNA"), 7)
            .Write(Db());
    }

    void NumberStatementsAutomatically()
    {
        Db().Exec(QStringLiteral("insert into KP_DANE_FIRMY (ID) select :f where not exists (select 1 from KP_DANE_FIRMY "
                                 "where ID = :g)"),
                  {{QStringLiteral("f"), Current.Company}, {QStringLiteral("g"), Current.Company}});
        Db().Exec(QStringLiteral("update KP_DANE_FIRMY set ZF_AUTO = 1, ZF_SZABLON = 'ZF #/$$$$' where ID = :f"),
                  {{QStringLiteral("f"), Current.Company}});
    }

    // A list's choice as a user makes it: the item chosen, then the list's own signal.
    static void Choose(QComboBox* list, int index)
    {
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }

    // The ledger list of a flat-rate company made and entered as a user does.
    void EnterFlatRateCompany()
    {
        Current = MakeCompany(QStringLiteral("Ryczałtowiec"), 3);
        EnterCompany(Current.Company);
        Month(2025, 3);
        List = OpenLedger();
        ASSERT_NE(List, nullptr);
    }

    QVariant InvoiceColumn(const QString& number, const QString& column)
    {
        return Value(QStringLiteral("select %1 from KP_FAKTURY where NR_DOKUMENTU = :n").arg(column),
                     {{QStringLiteral("n"), number}});
    }

    TFZapisKPVatB* List = nullptr;
};

TEST_F(SalesStatementsTest, TwoInvoicesAreBookedAsOneLedgerAndVatEntryThatReopensWithThem)
{
    NumberStatementsAutomatically();
    ASSERT_EQ(FittingRegisters(), 1) << "a new company has one register for domestic sales";
    const int id = AddStatement([this](TFZestawienieSprzedazy& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie zestawienia faktur sprzedaży"));
        EXPECT_EQ(form.ENumerDowodu->text(), QStringLiteral("<Auto>"));
        EXPECT_FALSE(form.ENumerDowodu->isEnabled());
        EXPECT_EQ(form.EDataKsiegowania->date(), QDate(2025, 3, 31));
        EXPECT_TRUE(form.CNieRozliczaj->isChecked());
        TypicalInvoices(form);
        ASSERT_EQ(form.DBGFaktury->rowCount(), 2);
        EXPECT_EQ(form.DBGFaktury->item(0, 1)->text(), QStringLiteral("PF 1/2025"));
        EXPECT_EQ(form.DBGFaktury->item(0, 5)->text(), QStringLiteral("1230,00"));
        EXPECT_DOUBLE_EQ(form.ENettoSuma->Value(), 1100.00);
        EXPECT_DOUBLE_EQ(form.EVatSuma->Value(), 238.00);
        EXPECT_DOUBLE_EQ(form.EBruttoSuma->Value(), 1338.00);
        EXPECT_DOUBLE_EQ(form.KwotaDoKsiegiEdit->Value(), 1100.00);
        form.BBrutto->click();
        EXPECT_DOUBLE_EQ(form.KwotaDoKsiegiEdit->Value(), 1338.00);
        form.BNetto->click();
        EXPECT_DOUBLE_EQ(form.KwotaDoKsiegiEdit->Value(), 1100.00);
        form.BGeneruj->click();
        EXPECT_EQ(form.EOpis->text(), QStringLiteral("Zest. f-r VAT od PF 1/2025 nr PF 2/2025"));
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(Column(id, QStringLiteral("NR_DOKUMENTU")).toString(), QStringLiteral("ZF 1/2025"));
    EXPECT_EQ(Column(id, QStringLiteral("ZEST_SPRZED")).toInt(), 1);
    EXPECT_EQ(Column(id, QStringLiteral("KOLUMNA")).toInt(), 7);
    EXPECT_EQ(Column(id, QStringLiteral("KIERUNEK")).toInt(), 1);
    EXPECT_EQ(Column(id, QStringLiteral("ID_FIRMY")).toInt(), Current.Company);
    EXPECT_EQ(Column(id, QStringLiteral("ID_REJESTRU_VAT")).toInt(), SaleRegister());
    EXPECT_GT(Column(id, QStringLiteral("NR_ZAPISU_KSIEGI")).toInt(), 0);
    EXPECT_GT(Column(id, QStringLiteral("NR_ZAPISU_REJESTRU")).toInt(), 0);
    EXPECT_EQ(Column(id, QStringLiteral("KONTRAHENT_NAZWA")).toString(), QStringLiteral("Zestawienie faktur sprzedaży"));
    EXPECT_EQ(Column(id, QStringLiteral("NETTOBRUTTO")).toInt(), 2);
    for (const auto& [column, amount] : {std::pair{"N23", 1000.00}, std::pair{"V23", 230.00}, std::pair{"N8", 100.00},
                                         std::pair{"V8", 8.00}, std::pair{"WARTOSC_NETTO", 1100.00},
                                         std::pair{"WARTOSC_VAT", 238.00}, std::pair{"Wartosc", 1338.00},
                                         std::pair{"KWOTA_ZAPISU", 1100.00}, std::pair{"wartosc_kolumny1", 1100.00}})
        EXPECT_DOUBLE_EQ(Column(id, QLatin1String(column)).toDouble(), amount) << column;
    EXPECT_TRUE(Column(id, QStringLiteral("N5n")).isNull());
    // The invoices with their totals.
    auto rows = Db().Query(QStringLiteral("select NR_DOKUMENTU, WARTOSC_NETTO, WARTOSC_VAT, WARTOSC_BRUTTO, ID_FIRMY, "
                                          "POCZATEK_KONIEC from KP_FAKTURY where ID_ZAPISU = :id order by ID"),
                           {{QStringLiteral("id"), id}});
    QStringList invoices;
    for (; !rows->AtEnd(); rows->Next())
        invoices << QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(rows->Value(0).toString())
                        .arg(rows->Value(1).toDouble(), 0, 'f', 2)
                        .arg(rows->Value(2).toDouble(), 0, 'f', 2)
                        .arg(rows->Value(3).toDouble(), 0, 'f', 2)
                        .arg(rows->Value(4).toInt() == Current.Company)
                        .arg(rows->Value(5).toInt());
    EXPECT_EQ(invoices, (QStringList{QStringLiteral("PF 1/2025 1000.00 230.00 1230.00 1 0"),
                                     QStringLiteral("PF 2/2025 100.00 8.00 108.00 1 0")}));

    // Listed in the ledger; "Popraw" opens the statement with its invoices. Edited: the second
    // invoice goes, the first is marked first, and the entry follows.
    List->RefreshGrid();
    ASSERT_TRUE(List->DBGrid->LocateKey(id));
    Ui->QueueForm<TFZestawienieSprzedazy>([&](TFZestawienieSprzedazy& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja zestawienia faktur sprzedaży"));
        EXPECT_EQ(form.ENumerDowodu->text(), QStringLiteral("ZF 1/2025"));
        ASSERT_EQ(form.DBGFaktury->rowCount(), 2);
        EXPECT_DOUBLE_EQ(form.EBruttoSuma->Value(), 1338.00);
        EXPECT_TRUE(form.CPobieraj->isChecked());
        form.DBGFaktury->setCurrentCell(1, 1);
        Ui->QueueAnswer(QStringLiteral("Czy usunąć fakturę PF 2/2025?"), IDYES);
        form.BFakturyUsun->click();
        form.DBGFaktury->setCurrentCell(0, 1);
        form.BPierwsza->click();
        EXPECT_EQ(form.DBGFaktury->item(0, 0)->text(), QStringLiteral("P"));
        form.BOK->click();
    });
    List->BUpdate->click();
    EXPECT_DOUBLE_EQ(Column(id, QStringLiteral("Wartosc")).toDouble(), 1230.00);
    EXPECT_DOUBLE_EQ(Column(id, QStringLiteral("KWOTA_ZAPISU")).toDouble(), 1000.00);
    EXPECT_TRUE(Column(id, QStringLiteral("N8")).isNull());
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_FAKTURY where ID_ZAPISU = :id"), {{QStringLiteral("id"), id}}).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("select POCZATEK_KONIEC from KP_FAKTURY where ID_ZAPISU = :id"), {{QStringLiteral("id"), id}})
                  .toInt(),
              -1);
    // Listed in its VAT register, whose "Popraw" opens the statement window too.
    const QString registerName =
        Value(QStringLiteral("select NAZWA from KP_REJESTR_VAT where ID = :id"), {{QStringLiteral("id"), SaleRegister()}})
            .toString();
    TFZapisRejestrB* vat = nullptr;
    for (QAction* item : Window->Menu(QStringLiteral("mZdefiniowaneRejestryVAT"))->actions())
        if (item->text() == registerName) {
            RunOfferedCommand(*Window, item);
            for (QWidget* window : OpenChildWindows())
                if (auto* list = qobject_cast<TFZapisRejestrB*>(window); list && list->NazwaRejestru == registerName)
                    vat = list;
        }
    ASSERT_NE(vat, nullptr) << registerName.toStdString();
    ASSERT_TRUE(vat->DBGrid->LocateKey(id));
    bool reopened = false;
    Ui->QueueForm<TFZestawienieSprzedazy>([&](TFZestawienieSprzedazy& form) {
        reopened = true;
        EXPECT_EQ(form.ENumerDowodu->text(), QStringLiteral("ZF 1/2025"));
        form.BAnuluj->click();
    });
    vat->BUpdate->click();
    EXPECT_TRUE(reopened);

    // The view of all statement items shows it with its statement.
    EXPECT_EQ(Value(QStringLiteral("select NR_DOKUMENTU || ' ' || NR_POZYCJI_ZESTAWIENIA from KP_V_POZYCJE_ZESTAWIENIA "
                                   "where ID_ZAPISU = :id"),
                    {{QStringLiteral("id"), id}})
                  .toString(),
              QStringLiteral("ZF 1/2025 PF 1/2025"));
}

TEST_F(SalesStatementsTest, OkRefusesInOrderAndACancelledStatementLeavesNoInvoice)
{
    // Another statement of the year already carries "ZF 9"; a sale entry carries "FS 5".
    const int other = AddStatement([this](TFZestawienieSprzedazy& form) {
        AddInvoice(form, QStringLiteral("A 1"), {{QStringLiteral("23"), 10.00}});
        form.ENumerDowodu->setText(QStringLiteral("ZF 9"));
        form.BOK->click();
    });
    ASSERT_GT(other, 0);
    Sale(other + 100, QDate(2025, 3, 2), QStringLiteral("FS 5"));

    // March is locked for a user who may not lift locks: that refusal comes first.
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Narz.EdyOkrZablok'"));
    Db().Exec(QStringLiteral("insert into KP_BLOKOWANIE_OKRESOW (IDFirmy, CzyFirma, Data) values (:f, 1, '2025-03-01')"),
              {{QStringLiteral("f"), Current.Company}});
    const int id = AddStatement([this](TFZestawienieSprzedazy& form) {
        Ui->ExpectMessage(QStringLiteral("Nie można zmieniać lub przesuwać danych z okresu zablokowanego"));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        Db().Exec(QStringLiteral("delete from KP_BLOKOWANIE_OKRESOW"));

        Ui->ExpectMessage(QStringLiteral("Zestawienie musi zawierać przynajmniej jedną fakturę VAT."));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.PageControl->currentWidget(), form.TabPozycje);

        AddInvoice(form, QStringLiteral("B 1"), {{QStringLiteral("23"), 20.00}});
        Ui->ExpectMessage(QStringLiteral("Wpisz numer zestawienia faktur."));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.PageControl->currentWidget(), form.TabPodstawowe);

        form.ENumerDowodu->setText(QStringLiteral("ZF 9"));
        Ui->ExpectMessage(QStringLiteral("Dokument o takim numerze został już wprowadzony."));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());

        form.ENumerDowodu->setText(QStringLiteral("FS 5"));
        Ui->QueueAnswer(QStringLiteral("W systemie już istnieje zestawienie o tym numerze.\nCzy chcesz zapisać mimo to?"), IDNO);
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());

        // Cancelled: neither the entry nor its invoice stays.
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
        form.BAnuluj->click();
    });
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_ZAPIS where ID = :id"), {{QStringLiteral("id"), id}}).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_FAKTURY where NR_DOKUMENTU = 'B 1'")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_FAKTURY")).toInt(), 1);
}

TEST_F(SalesStatementsTest, TheInvoiceAsksAboutATakenNumberAndABadNipAndANoKeepsItOpen)
{
    // "PF 7" is a sales entry of the year; "PF 8" an invoice of another statement.
    Sale(90001, QDate(2025, 2, 2), QStringLiteral("PF 7"));
    const int id = AddStatement([this](TFZestawienieSprzedazy& form) {
        Ui->QueueForm<TFFakturaSprzedazy>([this](TFFakturaSprzedazy& invoice) {
            invoice.NettoStawki(QStringLiteral("23"))->SetValue(100.00);
            EXPECT_DOUBLE_EQ(invoice.VatStawki(QStringLiteral("23"))->Value(), 23.00);
            EXPECT_DOUBLE_EQ(invoice.EBruttoSuma->Value(), 123.00);
            Ui->ExpectMessage(QStringLiteral("Wpisz numer faktury VAT!"));
            invoice.BOK->click();
            EXPECT_TRUE(invoice.isVisible());

            // A "Nie" ends the OK at once: the NIP is not asked about.
            invoice.ENumerFaktury->setText(QStringLiteral("PF 7"));
            invoice.ENIP->setText(QStringLiteral("123-456-78-90"));
            Ui->QueueAnswer(QStringLiteral("Faktura o takim numerze została już wprowadzona. Czy na pewno chcesz zapisać?"), IDNO);
            invoice.BOK->click();
            EXPECT_TRUE(invoice.isVisible());

            Ui->QueueAnswer(QStringLiteral("Faktura o takim numerze została już wprowadzona."), IDYES);
            Ui->QueueAnswer(QStringLiteral("Numer NIP jest niepoprawny. Czy zapisać?"), IDNO);
            invoice.BOK->click();
            EXPECT_TRUE(invoice.isVisible());

            invoice.ENumerFaktury->setText(QStringLiteral("PF 10"));
            invoice.ENIP->setText(QStringLiteral("526-000-12-46"));
            invoice.BOK->click();
            EXPECT_FALSE(invoice.isVisible());
        });
        form.BFakturyInsert->click();
        ASSERT_EQ(form.DBGFaktury->rowCount(), 1);
        // The statement's own invoices count too.
        Ui->QueueForm<TFFakturaSprzedazy>([this](TFFakturaSprzedazy& invoice) {
            invoice.ENumerFaktury->setText(QStringLiteral("PF 10"));
            invoice.NettoStawki(QStringLiteral("ZW"))->SetValue(5.00);
            EXPECT_EQ(invoice.VatStawki(QStringLiteral("ZW")), nullptr);
            Ui->QueueAnswer(QStringLiteral("Faktura o takim numerze została już wprowadzona."), IDNO);
            invoice.BOK->click();
            EXPECT_TRUE(invoice.isVisible());
            invoice.BAnuluj->click();
        });
        form.BFakturyInsert->click();
        EXPECT_EQ(form.DBGFaktury->rowCount(), 1);
        form.ENumerDowodu->setText(QStringLiteral("ZF 2"));
        form.BOK->click();
    });
    EXPECT_EQ(Value(QStringLiteral("select KONTRAHENT_NIP from KP_FAKTURY where ID_ZAPISU = :id"), {{QStringLiteral("id"), id}})
                  .toString(),
              QStringLiteral("526-000-12-46"));
    // An invoice number of another statement in the same year: the numbering asks first.
    AddStatement([this](TFZestawienieSprzedazy& form) {
        Ui->QueueForm<TFFakturaSprzedazy>([this](TFFakturaSprzedazy& invoice) {
            invoice.ENumerFaktury->setText(QStringLiteral("PF 10"));
            invoice.NettoStawki(QStringLiteral("0"))->SetValue(5.00);
            Ui->QueueAnswer(QStringLiteral("W systemie już istnieje zestawienie o tym numerze."), IDNO);
            invoice.BOK->click();
            EXPECT_TRUE(invoice.isVisible());
            Ui->QueueAnswer(QStringLiteral("W systemie już istnieje zestawienie o tym numerze."), IDYES);
            Ui->QueueAnswer(QStringLiteral("Faktura o takim numerze została już wprowadzona."), IDYES);
            invoice.BOK->click();
        });
        form.BFakturyInsert->click();
        EXPECT_EQ(form.DBGFaktury->rowCount(), 1);
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
        form.BAnuluj->click();
    });
}

TEST_F(SalesStatementsTest, TheRegisterIsTheOnlyFittingOneAChosenOneOrNoneAfterAnAlert)
{
    const int sale = SaleRegister();
    ASSERT_GT(sale, 0);
    // A second fitting register: the user chooses at the save.
    const int second = Value(QStringLiteral("select max(ID) + 1 from KP_REJESTR_VAT")).toInt();
    Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID, ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU, "
                             "PRZENIESIENIE_ZAPISU, TRYB_ODLICZENIA, Struktura, MARZA, WARIANT_WSTO, TRYB_NUMERACJI, NR_STARTOWY) "
                             "select :nowy, ID_FIRMY, 'Sprzedaż - sklep', WARIANT_VAT7, RODZAJ_DOKUMENTU, PRZENIESIENIE_ZAPISU, "
                             "TRYB_ODLICZENIA, Struktura, MARZA, WARIANT_WSTO, TRYB_NUMERACJI, NR_STARTOWY from KP_REJESTR_VAT "
                             "where ID = :id"),
              {{QStringLiteral("nowy"), second}, {QStringLiteral("id"), sale}});
    const int chosen = AddStatement([this, second](TFZestawienieSprzedazy& form) {
        AddInvoice(form, QStringLiteral("C 1"), {{QStringLiteral("8"), 50.00}});
        form.ENumerDowodu->setText(QStringLiteral("ZF 3"));
        Ui->QueueForm<TFWybierzWydruk>([second](TFWybierzWydruk& chooser) {
            EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Wybierz rejestr VAT, do którego ma być przypisany zapis"));
            EXPECT_EQ(chooser.ReportsProTree->topLevelItemCount(), 2);
            for (int i = 0; i < chooser.ReportsProTree->topLevelItemCount(); ++i)
                if (chooser.ReportsProTree->topLevelItem(i)->text(0) == QStringLiteral("Sprzedaż - sklep"))
                    chooser.ReportsProTree->setCurrentItem(chooser.ReportsProTree->topLevelItem(i));
            chooser.BOK->click();
            Q_UNUSED(second);
        });
        form.BOK->click();
    });
    EXPECT_EQ(Column(chosen, QStringLiteral("ID_REJESTRU_VAT")).toInt(), second);

    // No fitting register: the alert, and the statement is kept outside the registers.
    Db().Exec(QStringLiteral("update KP_REJESTR_VAT set WARIANT_VAT7 = 9 where ID_FIRMY = :f and WARIANT_VAT7 = 1"),
              {{QStringLiteral("f"), Current.Company}});
    const int none = AddStatement([this](TFZestawienieSprzedazy& form) {
        AddInvoice(form, QStringLiteral("D 1"), {{QStringLiteral("23"), 10.00}});
        form.ENumerDowodu->setText(QStringLiteral("ZF 4"));
        Ui->ExpectMessage(QStringLiteral("Nie zdefiniowano Rejestru do którego mógłby być przypisany aktualny zapis."));
        form.BOK->click();
    });
    EXPECT_EQ(Column(none, QStringLiteral("ID_REJESTRU_VAT")).toInt(), 0);
    EXPECT_EQ(Column(none, QStringLiteral("NR_ZAPISU_REJESTRU")).toInt(), 0);
    EXPECT_EQ(Column(none, QStringLiteral("ZEST_SPRZED")).toInt(), 1);
}

TEST_F(SalesStatementsTest, TheDescriptionNamesTheMarkedOrElseTheOuterInvoices)
{
    const auto invoice = [](const char* number, int mark = 0) {
        TFakturaZestawienia i;
        i.Numer = QLatin1String(number);
        i.Znacznik = mark;
        return i;
    };
    struct Case
    {
        QList<TFakturaZestawienia> invoices;
        QString text;
    };
    const Case cases[] = {
        {{invoice("A"), invoice("B"), invoice("C")}, QStringLiteral("Zest. f-r VAT od A nr C")},
        {{invoice("A"), invoice("B", -1), invoice("C", 1), invoice("D")}, QStringLiteral("Zest. f-r VAT od B nr C")},
        {{invoice("A"), invoice("B"), invoice("C", 1)}, QStringLiteral("Zest. f-r VAT od A nr C")},
        {{invoice("A")}, QString()},
        {{invoice("A'1"), invoice("B'2")}, QStringLiteral("Zest. f-r VAT od A'1 nr B'2")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Dormos::OpisZestawienia(c.invoices), c.text) << c.text.toStdString();
}

TEST_F(SalesStatementsTest, ZeroDaysSettleTheStatementAtOnce)
{
    const int id = AddStatement([this](TFZestawienieSprzedazy& form) {
        AddInvoice(form, QStringLiteral("E 1"), {{QStringLiteral("23"), 100.00}});
        form.ENumerDowodu->setText(QStringLiteral("ZF 5"));
        form.PageControl->setCurrentWidget(form.TabPlatnosci);
        form.CNieRozliczaj->setChecked(false);
        form.ETermin->setValue(0);
        form.BOK->click();
    });
    EXPECT_DOUBLE_EQ(Column(id, QStringLiteral("Pozostalo")).toDouble(), 0.0);
    EXPECT_EQ(Column(id, QStringLiteral("NIE_ROZLICZAJ")).toInt(), 0);
    EXPECT_GT(Value(QStringLiteral("select count(*) from KP_ROZRACHUNEK where ID_ZAPISU = :id"), {{QStringLiteral("id"), id}})
                  .toInt(),
              0);
    const auto settled = [this, id] {
        return Value(QStringLiteral("select sum(KWOTA) from KP_ROZRACHUNEK where ID_ZAPISU = :id"), {{QStringLiteral("id"), id}})
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(settled(), 123.00);

    // Its gross changed: "Aktualizacja rozliczenia", and "Aktualizuj" settles the new gross.
    List->RefreshGrid();
    ASSERT_TRUE(List->DBGrid->LocateKey(id));
    QString heading;
    Ui->QueueForm<TFZestawienieSprzedazy>([&](TFZestawienieSprzedazy& form) {
        AddInvoice(form, QStringLiteral("E 2"), {{QStringLiteral("ZW"), 7.00}});
        Ui->QueueForm<TFInformacja>([&](TFInformacja& dialog) {
            heading = dialog.LName->text();
            dialog.B3->click();
        });
        form.BOK->click();
    });
    List->BUpdate->click();
    EXPECT_EQ(heading, QStringLiteral("Aktualizacja rozliczenia"));
    EXPECT_DOUBLE_EQ(settled(), 130.00);
    EXPECT_DOUBLE_EQ(Column(id, QStringLiteral("Pozostalo")).toDouble(), 0.0);
}

TEST_F(SalesStatementsTest, AStatementSettledUnderATermKeepsItsTermAndGross)
{
    const int id = AddStatement([this](TFZestawienieSprzedazy& form) {
        AddInvoice(form, QStringLiteral("G 1"), {{QStringLiteral("23"), 100.00}});
        form.ENumerDowodu->setText(QStringLiteral("ZF 6"));
        form.CNieRozliczaj->setChecked(false);
        form.ETermin->setValue(14);
        form.BOK->click();
    });
    ASSERT_GT(id, 0);
    // A payment settles it.
    Db().Exec(QStringLiteral("insert into KP_ROZRACHUNEK (ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA) values (:id, 4242, 50)"),
              {{QStringLiteral("id"), id}});
    List->RefreshGrid();
    ASSERT_TRUE(List->DBGrid->LocateKey(id));
    Ui->QueueForm<TFZestawienieSprzedazy>([&](TFZestawienieSprzedazy& form) {
        EXPECT_EQ(form.ETermin->value(), 14);
        form.ETermin->setValue(0);
        Ui->ExpectMessage(QStringLiteral("Ten dokument został rozliczony i nie można ustawić terminu płatności na 0 dni"));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.PageControl->currentWidget(), form.TabPlatnosci);
        form.ETermin->setValue(14);
        AddInvoice(form, QStringLiteral("G 2"), {{QStringLiteral("ZW"), 1.00}});
        Ui->ExpectMessage(QStringLiteral("Ten dokument został rozliczony i nie można zmienić jego wartości"));
        form.BOK->click();
        EXPECT_TRUE(form.isVisible());
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
        form.BAnuluj->click();
    });
    List->BUpdate->click();
    EXPECT_DOUBLE_EQ(Column(id, QStringLiteral("Wartosc")).toDouble(), 123.00);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_FAKTURY where ID_ZAPISU = :id"), {{QStringLiteral("id"), id}}).toInt(), 1);
}

TEST_F(SalesStatementsTest, TheItemsListShowsEveryInvoiceAndLeadsToItsStatement)
{
    const int posted = AddStatement([this](TFZestawienieSprzedazy& form) {
        TypicalInvoices(form);
        form.ENumerDowodu->setText(QStringLiteral("ZF 1"));
        form.BOK->click();
    });
    // A statement saved into the buffer is listed too.
    const int buffered = AddStatement([this](TFZestawienieSprzedazy& form) {
        AddInvoice(form, QStringLiteral("PF 3/2025"), {{QStringLiteral("5n"), 10.00}});
        form.ENumerDowodu->setText(QStringLiteral("ZF 2"));
        EXPECT_TRUE(form.btnDoBufora->isVisibleTo(&form));
        form.btnDoBufora->click();
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(Column(buffered, QStringLiteral("ID_FIRMY")).toInt(), -Current.Company);
    EXPECT_EQ(Column(posted, QStringLiteral("ID_FIRMY")).toInt(), Current.Company);

    RunCommand(QStringLiteral("mSkladnikiZestawienSprzedazy"));
    TFPozycjeZestawieniaB* items = nullptr;
    for (QWidget* window : OpenChildWindows())
        if (TBrowserProtocol* list = AsBrowser(window); list && list->Kind() == TFPozycjeZestawieniaB::Kind)
            items = qobject_cast<TFPozycjeZestawieniaB*>(window);
    ASSERT_NE(items, nullptr);
    EXPECT_FALSE(items->BInsert->isVisibleTo(items));
    EXPECT_FALSE(items->BUpdate->isVisibleTo(items));
    const QList<int> keys = ListedKeys(*items);
    ASSERT_EQ(keys.size(), 3);
    QStringList shown;
    TWFGridModel* model = items->DBGrid->Model();
    for (int key : keys) {
        const int row = model->RowOfKey(key);
        shown << model->Value(row, QStringLiteral("NR_POZYCJI_ZESTAWIENIA")).toString() + u' ' +
                     model->Value(row, QStringLiteral("NR_DOKUMENTU")).toString() + u' ' +
                     QString::number(model->Value(row, QStringLiteral("WARTOSC_BRUTTO")).toDouble(), 'f', 2);
    }
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("PF 1/2025 ZF 1 1230.00"), QStringLiteral("PF 2/2025 ZF 1 108.00"),
                                  QStringLiteral("PF 3/2025 ZF 2 10.50")}));

    // "Pokaż" → "Zestawienie sprzedaży " opens the ledger on the item's statement.
    const int item = Value(QStringLiteral("select min(ID) from KP_FAKTURY where ID_ZAPISU = :id"), {{QStringLiteral("id"), posted}}).toInt();
    ASSERT_TRUE(items->DBGrid->LocateKey(item));
    items->mPokazZestawienie->trigger();
    TFZapisKPVatB* ledger = nullptr;
    for (QWidget* window : OpenChildWindows())
        if (TBrowserProtocol* list = AsBrowser(window); list && list->Kind() == TFZapisKPVatB::Kind && window != List)
            ledger = qobject_cast<TFZapisKPVatB*>(window);
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ListedKeys(*ledger), QList<int>{posted});
}

} // namespace

TEST_F(SalesStatementsTest, AFlatRateCompanySplitsEachInvoiceToTheGroszAndBooksTheRatesInSlots)
{
    EnterFlatRateCompany();
    const int id = AddStatement([this](TFZestawienieSprzedazy& form) {
        EXPECT_FALSE(form.CKolumna->isVisibleTo(&form));
        EXPECT_FALSE(form.BZdarzenie->isVisibleTo(&form));
        // One rate takes the whole net.
        Ui->QueueForm<TFFakturaSprzedazy>([](TFFakturaSprzedazy& invoice) {
            EXPECT_EQ(invoice.LKolumna->text(), QStringLiteral("Rodzaj przychodu"));
            ASSERT_EQ(invoice.CKolumna->count(), 10);
            EXPECT_EQ(invoice.CKolumna->itemText(TFFakturaSprzedazy::WieleStawek), QStringLiteral("Wiele stawek"));
            EXPECT_FALSE(invoice.PageControl->isTabVisible(invoice.PageControl->indexOf(invoice.tbStawkiRyczaltu)));
            invoice.ENumerFaktury->setText(QStringLiteral("R 1"));
            Choose(invoice.CKolumna, 2);
            invoice.NettoStawki(QStringLiteral("23"))->SetValue(500.00);
            EXPECT_DOUBLE_EQ(invoice.EStawki[2]->Value(), 500.00);
            EXPECT_DOUBLE_EQ(invoice.EStawki[0]->Value(), 0.00);
            invoice.BOK->click();
            EXPECT_FALSE(invoice.isVisible());
        });
        form.BFakturyInsert->click();
        // "Wiele stawek": a split a grosz short is refused with both amounts, one to the grosz
        // passes.
        Ui->QueueForm<TFFakturaSprzedazy>([this](TFFakturaSprzedazy& invoice) {
            invoice.ENumerFaktury->setText(QStringLiteral("R 2"));
            invoice.NettoStawki(QStringLiteral("23"))->SetValue(1000.00);
            Choose(invoice.CKolumna, TFFakturaSprzedazy::WieleStawek);
            EXPECT_TRUE(invoice.PageControl->isTabVisible(invoice.PageControl->indexOf(invoice.tbStawkiRyczaltu)));
            EXPECT_DOUBLE_EQ(invoice.EWartoscZVAT->Value(), 1000.00);
            EXPECT_DOUBLE_EQ(invoice.EPozostalo2->Value(), 1000.00);
            const struct
            {
                double uslugi, handel, wolnyZawod;
                const char* refusal; // null: accepted
            } cases[] = {{333.33, 333.33, 333.33,
                          "Niewłaściwie rozdzielona kwota VAT (1 000,00 zł) pomiędzy stawki podatku zryczałtowanego "
                          "( 999,99 zł)!"},
                         {333.33, 333.33, 333.34, nullptr}};
            for (const auto& c : cases) {
                invoice.EStawki[0]->SetValue(c.uslugi);
                invoice.EStawki[2]->SetValue(c.handel);
                invoice.EStawki[4]->SetValue(c.wolnyZawod);
                if (c.refusal) Ui->ExpectMessage(QString::fromUtf8(c.refusal));
                invoice.BOK->click();
                EXPECT_EQ(invoice.isVisible(), c.refusal != nullptr);
                if (c.refusal) {
                    EXPECT_EQ(invoice.PageControl->currentWidget(), invoice.tbStawkiRyczaltu);
                }
            }
        });
        form.BFakturyInsert->click();
        form.ENumerDowodu->setText(QStringLiteral("ZF R"));
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    ASSERT_GT(id, 0);
    for (const auto& [number, column, amount] :
         {std::tuple{"R 1", "Handel", 500.00}, std::tuple{"R 1", "Uslugi", 0.00}, std::tuple{"R 2", "Uslugi", 333.33},
          std::tuple{"R 2", "Handel", 333.33}, std::tuple{"R 2", "WolnyZawod", 333.34}, std::tuple{"R 2", "Produkcja", 0.00}})
        EXPECT_DOUBLE_EQ(InvoiceColumn(QLatin1String(number), QLatin1String(column)).toDouble(), amount)
            << number << " " << column;
    // Every rate with a sum takes the next slot, in the fixed order of the rates.
    for (const auto& [column, value] :
         {std::pair{"KOLUMNA", 1.0}, std::pair{"wartosc_kolumny1", 333.33}, std::pair{"kolumna2", 3.0},
          std::pair{"wartosc_kolumny2", 833.33}, std::pair{"kolumna3", 5.0}, std::pair{"wartosc_kolumny3", 333.34}})
        EXPECT_DOUBLE_EQ(Column(id, QLatin1String(column)).toDouble(), value) << column;
    EXPECT_TRUE(Column(id, QStringLiteral("kolumna4")).isNull());

    // Reopened, each invoice shows its rate again: the single one chosen, the split as split.
    List->RefreshGrid();
    ASSERT_TRUE(List->DBGrid->LocateKey(id));
    Ui->QueueForm<TFZestawienieSprzedazy>([this](TFZestawienieSprzedazy& form) {
        ASSERT_EQ(form.DBGFaktury->rowCount(), 2);
        for (const auto& [row, item] : {std::pair{0, 2}, std::pair{1, int(TFFakturaSprzedazy::WieleStawek)}}) {
            form.DBGFaktury->setCurrentCell(row, 1);
            Ui->QueueForm<TFFakturaSprzedazy>([item = item](TFFakturaSprzedazy& invoice) {
                EXPECT_EQ(invoice.CKolumna->currentIndex(), item);
                EXPECT_EQ(invoice.PageControl->isTabVisible(invoice.PageControl->indexOf(invoice.tbStawkiRyczaltu)),
                          item == TFFakturaSprzedazy::WieleStawek);
                EXPECT_DOUBLE_EQ(invoice.EPozostalo2->Value(), 0.00);
                invoice.BAnuluj->click();
            });
            form.BFakturyUpdate->click();
        }
        form.BAnuluj->click();
    });
    List->BUpdate->click();
}

TEST_F(SalesStatementsTest, AForeignInvoiceNeedsItsVatRateAndIsValuedAtIt)
{
    const int id = AddStatement([this](TFZestawienieSprzedazy& form) {
        Ui->QueueForm<TFFakturaSprzedazy>([this](TFFakturaSprzedazy& invoice) {
            invoice.ENumerFaktury->setText(QStringLiteral("EX 1"));
            QComboBox* symbols = invoice.WyborKursu->SymbolWalutyComboBox;
            Choose(symbols, symbols->findText(QStringLiteral("EUR")));
            ASSERT_EQ(invoice.WyborKursu->GetCurrency(), QStringLiteral("EUR"));
            invoice.NettoStawki(QStringLiteral("23"))->SetValue(100.00);
            // No rate of the day in the rate file: the rate stays 0 and OK refuses.
            invoice.WyborKursu->Kurs->WartoscEdit->SetValue(0.0);
            Ui->ExpectMessage(QStringLiteral("Wartość kursu waluty dla podatku VAT jest zerowa!"));
            invoice.BOK->click();
            EXPECT_TRUE(invoice.isVisible());
            invoice.WyborKursu->Kurs->WartoscEdit->SetValue(4.30);
            EXPECT_DOUBLE_EQ(invoice.ENettoSuma->Value(), 430.00);
            EXPECT_DOUBLE_EQ(invoice.EVatSuma->Value(), 98.90);
            EXPECT_DOUBLE_EQ(invoice.EBruttoWal->Value(), 123.00);
            invoice.BOK->click();
            EXPECT_FALSE(invoice.isVisible());
        });
        form.BFakturyInsert->click();
        EXPECT_DOUBLE_EQ(form.EBruttoSuma->Value(), 528.90);
        form.ENumerDowodu->setText(QStringLiteral("ZF W"));
        form.BOK->click();
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(InvoiceColumn(QStringLiteral("EX 1"), QStringLiteral("SYM_WALUTY")).toString(), QStringLiteral("EUR"));
    for (const auto& [column, amount] : {std::pair{"KURS_VAT", 4.30}, std::pair{"PRZELICZNIK_KURSU_VAT", 1.0},
                                         std::pair{"N23", 430.00}, std::pair{"V23", 98.90}, std::pair{"N23_WAL", 100.00},
                                         std::pair{"V23_WAL", 23.00}, std::pair{"WARTOSC_BRUTTO", 528.90}})
        EXPECT_DOUBLE_EQ(InvoiceColumn(QStringLiteral("EX 1"), QLatin1String(column)).toDouble(), amount) << column;
    for (const auto& [column, amount] : {std::pair{"N23", 430.00}, std::pair{"V23", 98.90}, std::pair{"N23_WAL", 100.00},
                                         std::pair{"V23_WAL", 23.00}, std::pair{"Wartosc", 528.90}})
        EXPECT_DOUBLE_EQ(Column(id, QLatin1String(column)).toDouble(), amount) << column;

    // Reopened, the invoice keeps its currency, rate and amounts in euro.
    List->RefreshGrid();
    ASSERT_TRUE(List->DBGrid->LocateKey(id));
    Ui->QueueForm<TFZestawienieSprzedazy>([this](TFZestawienieSprzedazy& form) {
        form.DBGFaktury->setCurrentCell(0, 1);
        Ui->QueueForm<TFFakturaSprzedazy>([](TFFakturaSprzedazy& invoice) {
            EXPECT_EQ(invoice.WyborKursu->GetCurrency(), QStringLiteral("EUR"));
            EXPECT_DOUBLE_EQ(invoice.WyborKursu->Kurs->GetRate(), 4.30);
            EXPECT_DOUBLE_EQ(invoice.NettoStawki(QStringLiteral("23"))->Value(), 100.00);
            EXPECT_DOUBLE_EQ(invoice.ENettoSuma->Value(), 430.00);
            invoice.BAnuluj->click();
        });
        form.BFakturyUpdate->click();
        form.BAnuluj->click();
    });
    List->BUpdate->click();
}

TEST_F(SalesStatementsTest, TheLedgerColumnsAreNumberedAsTheLedgerOfTheBookingYearNumbersThem)
{
    // The 2026 ledger numbers sales 9 and goods 12; up to 2025 they are 7 and 10.
    const struct
    {
        QDate booking;
        const char* sale;
        const char* purchase;
    } cases[] = {{QDate(2025, 3, 31), "7   - sprzedaż towarów i usług", "10 - zakup towarów"},
                 {QDate(2026, 1, 31), "9   - sprzedaż towarów i usług", "12 - zakup towarów"},
                 {QDate(2025, 12, 31), "7   - sprzedaż towarów i usług", "10 - zakup towarów"}};
    AddStatement([&](TFZestawienieSprzedazy& form) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.booking.toString(Qt::ISODate).toStdString());
            form.EDataKsiegowania->setDate(c.booking);
            EXPECT_EQ(form.CKolumna->itemText(0), QString::fromUtf8(c.sale));
            EXPECT_EQ(form.CKolumna->itemText(1), QString::fromUtf8(c.purchase));
            // The statement's invoice names its column as the statement does.
            Ui->QueueForm<TFFakturaSprzedazy>([&](TFFakturaSprzedazy& invoice) {
                EXPECT_EQ(invoice.CKolumna->currentText(), QString::fromUtf8(c.sale));
                invoice.BAnuluj->click();
            });
            form.BFakturyInsert->click();
        }
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
        form.BAnuluj->click();
    });
}

TEST_F(SalesStatementsTest, TheColumnSetsTheVatTypeAndAnEventFillsTheStatementTriangularIncluded)
{
    Db().Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, Wartosc) values ('MonitorujZmiany8', '1')"));
    Db().Exec(QStringLiteral("insert into KP_ZDARZENIE_GOSPODARCZE (ID, ID_FIRMY, OPIS, KOLUMNA, typ_VAT, KOREKTA, "
                             "NETTOBRUTTO, Nie_Rozliczaj, Termin, TROJSTRONNA) values (7001, :f, 'Sprzedaż w sklepie', 7, 1, "
                             "0, 1, 1, 14, 1)"),
              {{QStringLiteral("f"), Current.Company}});
    const int id = AddStatement([this](TFZestawienieSprzedazy& form) {
        EXPECT_EQ(form.TypVAT->GetVatType(), 1);
        EXPECT_FALSE(form.TypVAT->IsVatTypeEnabled());
        EXPECT_TRUE(form.CMiesiacOdliczeniaFr->isHidden());
        // Column 10 is a purchase of goods: its VAT type by the booking date, a deduction month.
        const struct
        {
            QDate booking;
            int column;
            int type;
        } cases[] = {{QDate(2015, 6, 30), 1, 7}, {QDate(2015, 7, 1), 1, 11}, {QDate(2025, 3, 31), 0, 1}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.booking.toString(Qt::ISODate).toStdString());
            form.EDataKsiegowania->setDate(c.booking);
            Choose(form.CKolumna, c.column);
            EXPECT_EQ(form.TypVAT->GetVatType(), c.type);
            EXPECT_EQ(form.TypVAT->IsVatTypeEnabled(), c.column == 1);
            EXPECT_EQ(!form.CMiesiacOdliczeniaFr->isHidden(), c.column == 1);
        }
        // The event fills the description, gross, settlement and the triangular transaction,
        // after the notice about what an event changes.
        Ui->QueueAnswer(QStringLiteral("Zmiana zdarzenia gospodarczego zmienia sposób zaksięgowania zestawienia."), IDOK);
        Ui->QueueForm<TFZdarzenieB>([](TFZdarzenieB& list) {
            ASSERT_TRUE(list.DBGrid->LocateKey(7001));
            list.BSelect->click();
        });
        form.BZdarzenie->click();
        EXPECT_EQ(form.EOpis->text(), QStringLiteral("Sprzedaż w sklepie"));
        EXPECT_TRUE(form.BBrutto->isChecked());
        EXPECT_TRUE(form.CNieRozliczaj->isChecked());
        EXPECT_EQ(form.ETermin->value(), 14);
        EXPECT_TRUE(form.TypVAT->GetTriangular());
        TypicalInvoices(form);
        form.ENumerDowodu->setText(QStringLiteral("ZF T"));
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(Column(id, QStringLiteral("TROJSTRONNA")).toInt(), 1);
    EXPECT_EQ(Column(id, QStringLiteral("TYP_VAT")).toInt(), 1);
    EXPECT_EQ(Column(id, QStringLiteral("NETTOBRUTTO")).toInt(), 3);
    EXPECT_DOUBLE_EQ(Column(id, QStringLiteral("KWOTA_ZAPISU")).toDouble(), 1338.00);
    EXPECT_TRUE(Column(id, QStringLiteral("MIESIAC_ODLICZENIA_VAT")).isNull());

    // Reopened: the option comes back, the history tab lists the save, the VAT tab the sums.
    List->RefreshGrid();
    ASSERT_TRUE(List->DBGrid->LocateKey(id));
    Ui->QueueForm<TFZestawienieSprzedazy>([](TFZestawienieSprzedazy& form) {
        EXPECT_TRUE(form.TypVAT->GetTriangular());
        form.PageControl->setCurrentWidget(form.TabHistoria);
        EXPECT_EQ(form.FrHistoriaDokumentu1->DBGrid->Model()->rowCount(), 1);
        form.PageControl->setCurrentWidget(form.TabKwotyVAT);
        EXPECT_DOUBLE_EQ(form.LinieVAT->Suma->GetBruttoWWalucieBazowej(), 1338.00);
        form.BAnuluj->click();
    });
    List->BUpdate->click();
}

TEST_F(SalesStatementsTest, APurchaseOfGoodsKeepsItsDeductionMonthAndTheClassificationsChosenBeforeItsSave)
{
    Db().Exec(QStringLiteral("insert into KP_GRUPA_KLASYFIKACJI (ID, NAZWA, ID_FIRMY, AKTYWNA) values (100, 'Rodzaj', :f, 1)"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_klasyfikacja (ID, ID_KORZENIA, ID_GRUPY_KLASYFIKACJI, NAZWA, POZIOM) values "
                             "(201, 0, 100, 'Towary', 1)"));
    const int id = AddStatement([this](TFZestawienieSprzedazy& form) {
        Choose(form.CKolumna, 1);
        form.CMiesiacOdliczeniaFr->SetDate(TDateTime(QDate(2025, 4, 1)));
        // Chosen while the statement has no row yet: the choice waits for the save.
        form.PageControl->setCurrentWidget(form.TabKlasyfikacje);
        Ui->QueueForm<TFKlasyfikacjeSelect>([](TFKlasyfikacjeSelect& dialog) {
            dialog.FrKlasyfikacjeTree->FindNode(201)->setCheckState(0, Qt::Checked);
            dialog.BOK->click();
        });
        form.FrKlasyfikacje->BKWybierz->click();
        TypicalInvoices(form);
        form.ENumerDowodu->setText(QStringLiteral("ZF Z"));
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(Column(id, QStringLiteral("KOLUMNA")).toInt(), 10);
    EXPECT_EQ(Column(id, QStringLiteral("TYP_VAT")).toInt(), 11);
    EXPECT_EQ(Column(id, QStringLiteral("KIERUNEK")).toInt(), 2);
    EXPECT_EQ(Column(id, QStringLiteral("MIESIAC_ODLICZENIA_VAT")).toString().left(10), QStringLiteral("2025-04-01"));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from KP_klasyfikacja_zapisu where ID = :id and ID_KLASYFIKACJI = 201"),
                    {{QStringLiteral("id"), id}})
                  .toInt(),
              1);

    // Reopened: column 10 with its type and month.
    List->RefreshGrid();
    ASSERT_TRUE(List->DBGrid->LocateKey(id));
    Ui->QueueForm<TFZestawienieSprzedazy>([](TFZestawienieSprzedazy& form) {
        EXPECT_EQ(form.CKolumna->currentIndex(), 1);
        EXPECT_EQ(form.TypVAT->GetVatType(), 11);
        EXPECT_EQ(form.CMiesiacOdliczeniaFr->GetDate().Date(), QDate(2025, 4, 1));
        form.BAnuluj->click();
    });
    List->BUpdate->click();
}
