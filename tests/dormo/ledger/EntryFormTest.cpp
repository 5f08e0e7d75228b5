// The entry form as a user reaches it from the ledger list: "Dodaj" with a new entry's
// defaults, "Popraw" with the stored entry as it was saved, adding as a copy of the list's row,
// the form set up for each kind of records, the refusals on opening, the date handlers, and a
// form reused for the next entry with nothing of the last one left.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include "LedgerBrowserFixture.h"
#include "dormo/bookkeeping/DeductionKinds.h"
#include "dormo/bookkeeping/FlatRates.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/currencies/KursWalutyZDataEdycja.h"
#include "dormo/currencies/KwotaWWalucie.h"
#include "dormo/currencies/Waluta.h"
#include "dormo/currencies/WalutaB.h"
#include "platform/base/UiService.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/finance/WyborRozliczenia.h"
#include "dormo/framework/MonthYearCombo.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/vatentry/LinieVAT.h"
#include "dormo/vatentry/WyborKwotGlownych.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatregisters/LiniaVATPelna.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "dormo/vatentry/KSeFEdycja.h"
#include "platform/editpack/PBNumEdit.h"
#include "support/QtPrinters.h"

namespace {

class EntryFormTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterEntryForm();
        LedgerBrowserFixture::SetUp();
    }
    void TearDown() override
    {
        UserPreferences::DodanieKopiuje = true;
        UserPreferences::DodanieKopiujeNrDokSprzedazy = true;
        UserPreferences::DodanieKopiujeNrDokZakupu = false;
        LedgerBrowserFixture::TearDown();
    }

    int Company() const { return Current.Company; }
    EntryBuilder Entry(int id, const QDate& date, int direction = 2)
    {
        return EntryBuilder::Main(id, Company(), date)
            .Set(QStringLiteral("KIERUNEK"), direction)
            .Set(QStringLiteral("KOLUMNA"), direction == 1 ? 7 : 10)
            .Set(QStringLiteral("wartosc1"), 100.0)
            .Set(QStringLiteral("KWOTA_ZAPISU"), 100.0);
    }
    void Update(int id, const QString& assignments, const QVariantMap& values = {})
    {
        QVariantMap bound = values;
        bound.insert(QStringLiteral("id"), id);
        Db().Exec(QStringLiteral("update KP_ZAPIS set ") + assignments + QStringLiteral(" where ID = :id"), bound);
    }
    int Entries() { return Db().Scalar(QStringLiteral("select count(*) from KP_ZAPIS")).toInt(); }

    // "Dodaj" of the ledger list; the step looks at the form while it is shown, then the user
    // presses "Anuluj". False when no form was shown.
    bool Add(TFZapisKPVatB& list, const std::function<void(TFZapisKPVat&)>& look)
    {
        bool shown = false;
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
            shown = true;
            look(form);
            form.BAnuluj->click();
        });
        list.BInsert->click();
        return shown;
    }
    bool Edit(TFZapisKPVatB& list, int id, const std::function<void(TFZapisKPVat&)>& look)
    {
        EXPECT_TRUE(list.DBGrid->LocateKey(id)) << "entry " << id << " is not listed";
        bool shown = false;
        Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
            shown = true;
            look(form);
            form.BAnuluj->click();
        });
        list.BUpdate->click();
        return shown;
    }
    static QStringList Items(const QComboBox* combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
    static bool TabShown(TFZapisKPVat& form, QWidget* page)
    {
        return form.Zakladki->isTabVisible(form.Zakladki->indexOf(page));
    }
};

TEST_F(EntryFormTest, DodajOpensANewEntryOfTheWorkingDateWithTheDefaultsOfAVatPayer)
{
    Month(2025, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    const QDate working(2025, 3, 1);
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie nowego zapisu"));
        EXPECT_EQ(form.GetBookingDate(), working);
        EXPECT_EQ(form.GetIssueDate(), working);
        EXPECT_EQ(form.GetReceiptDate(), working);
        EXPECT_EQ(form.GetVatDate(), working);
        EXPECT_TRUE(form.cbDataNaliczeniaVAT->isChecked());
        EXPECT_EQ(form.GetVatType(), 1);
        EXPECT_TRUE(form.IsVatTypeEnabled());
        EXPECT_TRUE(form.BNetto->isChecked());
        EXPECT_TRUE(form.CPobieraj->isChecked());
        EXPECT_TRUE(form.Rozliczenie->GetNotSettled());
        const QStringList columns = Items(form.CKolumna);
        ASSERT_EQ(columns.size(), 10);
        EXPECT_EQ(columns[8], QStringLiteral("Sprzedaż - wiele kolumn"));
        EXPECT_EQ(columns[9], QStringLiteral("Zakup - wiele kolumn"));
        EXPECT_EQ(form.CKolumna->currentIndex(), 0);
        EXPECT_EQ(form.GetXRCol(), 7);
        // The administrator posts directly: the buffer is a choice.
        EXPECT_FALSE(form.btnDoBufora->isHidden());
        EXPECT_TRUE(form.imBuforowana->isHidden());
        EXPECT_TRUE(form.BOK->isEnabled());
        EXPECT_GT(form.GetObjectID(), 0);
        EXPECT_TRUE(TabShown(form, form.TabListaKluczWartosc));
        EXPECT_TRUE(TabShown(form, form.TabKlasyfikacje));
        EXPECT_FALSE(TabShown(form, form.tsZaliczka));
        EXPECT_FALSE(TabShown(form, form.TabKolumny));
    }));
    EXPECT_EQ(Entries(), 0) << "opening and cancelling wrote an entry";

    // A user who may not post directly books into the buffer only.
    TAktualnyUzytkownik::OperacjeBezposrednie = false;
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        EXPECT_TRUE(form.btnDoBufora->isHidden());
        EXPECT_FALSE(form.imBuforowana->isHidden());
    }));
}

// The tax rates frame places its two rows by hand: the form must give it room for both, or the VAT
// rate (the second row) is cut off under the PIT rate and the rate dates at the frame's right edge.
TEST_F(EntryFormTest, TheTaxRatesFrameShowsBothRateRowsWhole)
{
    Month(2025, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        QApplication::processEvents();
        for (const QWidget* rate : {static_cast<const QWidget*>(form.KursyWalut->KursPIT),
                                    static_cast<const QWidget*>(form.KursyWalut->KursVAT)}) {
            const QRect row(rate->mapTo(form.KursyWalut, QPoint(0, 0)), rate->size());
            EXPECT_TRUE(form.KursyWalut->rect().contains(row))
                << rate->objectName().toStdString() << ": frame " << form.KursyWalut->width() << "x"
                << form.KursyWalut->height() << ", row ends at " << row.right() << "," << row.bottom();
        }
        EXPECT_FALSE(form.KursyWalut->KursyDlaPodatkuLabel->geometry().intersects(form.KursyWalut->KursVAT->geometry()))
            << "the caption runs under the VAT rate";
        // Nothing of the first tab is cut at its right edge: the form opens as wide as its widest row.
        EXPECT_EQ(form.sbKwoty->horizontalScrollBar()->maximum(), 0)
            << "form " << form.width() << " wide, tab content " << form.sbKwoty->widget()->width();
    }));
}

TEST_F(EntryFormTest, ATemplateWithoutColumnTwelveHasTheMultiColumnItemsOnePlaceEarlier)
{
    Db().Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) values (:f, 2015, 1)"),
              {{QStringLiteral("f"), Company()}});
    Ui->ExpectMessage(QStringLiteral("Nie wprowadzono sposobu numeracji zapisów księgowych na rok 2015."));
    Month(2015, 6);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        const QStringList columns = Items(form.CKolumna);
        ASSERT_EQ(columns.size(), 9);
        EXPECT_EQ(columns[7], QStringLiteral("Sprzedaż - wiele kolumn"));
        EXPECT_EQ(columns[8], QStringLiteral("Zakup - wiele kolumn"));
        EXPECT_EQ(form.State.ColumnIndexShift, -1);
        EXPECT_FALSE(form.EK12->isEnabled());
        EXPECT_EQ(form.LK12->text(), QStringLiteral("!12! - ze wzoru KPiR do 03.2007"));
    }));
}

TEST_F(EntryFormTest, ACompanyThatIsNoVatPayerGetsVatTypeZeroThatCannotBeChanged)
{
    Month(2025, 3);
    Db().Exec(QStringLiteral("update FIRMA set Platnik_VAT = 0 where ID_FIRMY = :f"), {{QStringLiteral("f"), Company()}});
    EnterCompany(Company());
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        EXPECT_EQ(form.GetVatType(), 0);
        EXPECT_FALSE(form.IsVatTypeEnabled());
        EXPECT_TRUE(form.BZdarzenie->isEnabled());
    }));
}

TEST_F(EntryFormTest, EachKindOfRecordsSetsUpItsColumnChooserCaptionsAndRevenueDate)
{
    struct Case
    {
        int kind;
        QString columnLabel;
        QString numberLabel;
        QString amountGroup;
    };
    const Case cases[] = {
        {2, QStringLiteral("Rodzaj zapisu"), QStringLiteral("Nr w Ew."), QStringLiteral(" Kwota w Ewidencji najmu ")},
        {3, QStringLiteral("Rodzaj przychodu"), QStringLiteral("Nr w Ew."),
         QStringLiteral(" Kwota w Ewidencji Ryczałtowej ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The year's flat rates with two of the nine left undefined.
        Db().Exec(QStringLiteral("update KP_Stawka_Ryczaltu set Stawka8 = null, Stawka9 = null where Rok = (select "
                                 "max(Rok) from KP_Stawka_Ryczaltu where Rok <= 2025)"));
        const TestCompany company = MakeCompany(QStringLiteral("Rodzaj %1").arg(c.kind), c.kind);
        EnterCompany(company.Company);
        Current = company;
        Month(2025, 3);
        TFZapisKPVatB* list = OpenLedger();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
            EXPECT_EQ(form.LKolumna->text(), c.columnLabel);
            EXPECT_EQ(form.LNumer->text(), c.numberLabel);
            EXPECT_EQ(form.GKwota->title(), c.amountGroup);
            const QStringList items = Items(form.CKolumna);
            if (c.kind == 2) {
                EXPECT_EQ(items, (QStringList{QStringLiteral("Przychód"), QStringLiteral("Rozchód")}));
                EXPECT_TRUE(form.EDataUzyskaniaPrzychodu->isHidden());
                EXPECT_FALSE(form.GZdarzenie->isHidden());
            } else {
                ASSERT_EQ(items.size(), 8);
                EXPECT_EQ(items[7], TFZapisKPVat::WieleStawek);
                EXPECT_EQ(form.LK7->text(), items[0]);
                EXPECT_EQ(form.LK17->text(), items[6]);
                EXPECT_EQ(form.LK18->text(), QString());
                EXPECT_EQ(form.LK19->text(), QString());
                EXPECT_EQ(form.Zakladki->tabText(form.Zakladki->indexOf(form.TabKolumny)), QStringLiteral("&6) Stawki"));
                EXPECT_FALSE(form.EDataUzyskaniaPrzychodu->isHidden());
                EXPECT_FALSE(form.Label4->isHidden());
                EXPECT_TRUE(form.GZdarzenie->isHidden());
            }
        }));
        list->close();
    }
}

TEST_F(EntryFormTest, PoprawShowsTheStoredEntryAsItWasSaved)
{
    Month(2025, 3);
    const QDate day(2025, 3, 10);
    Entry(1, day).Set(QStringLiteral("KOLUMNA"), 14).Set(QStringLiteral("Kolumna2"), 10)
        .Set(QStringLiteral("wartosc1"), 40.0).Set(QStringLiteral("wartosc2"), 60.0).Write(Db());
    Entry(2, day, 1).Set(QStringLiteral("KOLUMNA"), 7).Set(QStringLiteral("Kolumna2"), 8)
        .Set(QStringLiteral("wartosc1"), 70.0).Set(QStringLiteral("wartosc2"), 30.0).Write(Db());
    Entry(3, day).Write(Db());
    Update(3, QStringLiteral("Kod_Stawki = '5', Bez_VAT = 0, DATA_WYSTAWIENIA_FAKTURY = '2009-06-01', Data_Naliczenia_VAT = "
                             "'2009-06-01', NR_DOKUMENTU = 'FZ 1/2009', Wartosc_Netto = 100, Wartosc_Vat = 6, n5 = 100, "
                             "v5 = 6, typ_vat = 4"));
    Entry(4, day).Write(Db());
    Update(4, QStringLiteral("Kod_Stawki = '5', Bez_VAT = 0, DATA_WYSTAWIENIA_FAKTURY = '2011-01-01'"));
    Entry(5, day, 1).Write(Db());
    Update(5, QStringLiteral("NR_DOKUMENTU = 'FK 3'"));
    Entry(6, day, 1).Write(Db());
    Update(6, QStringLiteral("STATUS_ZALICZKI = 3, IDFryKoncowej = 5, NR_DOKUMENTU = 'FZAL 1'"));
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);

    ASSERT_TRUE(Edit(*list, 1, [&](TFZapisKPVat& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja zapisu"));
        EXPECT_EQ(form.GetObjectID(), 1);
        EXPECT_EQ(form.CKolumna->currentText(), QStringLiteral("Zakup - wiele kolumn"));
        EXPECT_TRUE(TabShown(form, form.TabKolumny));
        EXPECT_EQ(form.EK14->Value(), 40.0);
        EXPECT_EQ(form.EK10->Value(), 60.0);
        EXPECT_EQ(form.GetLedgerColumn(), 10);
        EXPECT_EQ(form.GetDirection(), 2);
        EXPECT_EQ(form.GetBookingDate(), day);
        EXPECT_EQ(form.State.AsLoaded.BookingDate, day);
    }));
    ASSERT_TRUE(Edit(*list, 2, [&](TFZapisKPVat& form) {
        EXPECT_EQ(form.CKolumna->currentText(), QStringLiteral("Sprzedaż - wiele kolumn"));
        EXPECT_EQ(form.EK7->Value(), 70.0);
        EXPECT_EQ(form.EK8->Value(), 30.0);
        EXPECT_EQ(form.GetLedgerColumn(), 7);
    }));
    // The rate code 5 stood for 6 % from May 2008 to the end of 2010.
    ASSERT_TRUE(Edit(*list, 3, [&](TFZapisKPVat& form) {
        EXPECT_EQ(form.GetMainRate(), QStringLiteral("6  %"));
        EXPECT_EQ(form.GetVatType(), 4);
        EXPECT_TRUE(form.KwotaGlowna->IsVatGroup());
        EXPECT_EQ(form.KwotaGlowna->VAT->GetNettoWWalucieBazowej(), 100.0);
        EXPECT_EQ(form.KwotaGlowna->VAT->GetVATWWalucieBazowej(), 6.0);
        EXPECT_EQ(form.LinieVAT->Stawka6->GetNettoWWalucieBazowej(), 100.0);
        EXPECT_EQ(form.ENumerDowodu->text(), QStringLiteral("FZ 1/2009"));
        EXPECT_EQ(form.LName->text(), QStringLiteral("FZ 1/2009"));
        // The VAT date is the issue date: it still follows it.
        EXPECT_EQ(TagOf(form.EDataNaliczeniaVAT), 0);
        EXPECT_TRUE(form.cbDataNaliczeniaVAT->isHidden());
        EXPECT_TRUE(form.cbDataNaliczeniaVAT->isChecked());
    }));
    ASSERT_TRUE(Edit(*list, 4, [&](TFZapisKPVat& form) { EXPECT_EQ(form.GetMainRate(), QStringLiteral("5  %")); }));
    ASSERT_TRUE(Edit(*list, 6, [&](TFZapisKPVat& form) {
        EXPECT_TRUE(form.cbZaliczka->isChecked());
        EXPECT_EQ(form.cbZaliczka->text(), QStringLiteral("Zal. rozliczona-dok. końc. nr FK 3"));
        EXPECT_TRUE(form.cbKoncowa->isHidden());
    }));
    EXPECT_EQ(Entries(), 6);
}

TEST_F(EntryFormTest, AFinalInvoiceListsItsAdvancesAndNamesThemInTheRemark)
{
    Month(2025, 3);
    const QDate day(2025, 3, 10);
    Entry(1, day, 1).Write(Db());
    Update(1, QStringLiteral("STATUS_ZALICZKI = 1, NR_DOKUMENTU = 'FK 1'"));
    for (int id : {2, 3}) {
        Entry(id, day, 1).Write(Db());
        Update(id, QStringLiteral("STATUS_ZALICZKI = 3, IDFryKoncowej = 1, ZALICZKA = 123.45, NR_DOKUMENTU = :nr"),
               {{QStringLiteral("nr"), QStringLiteral("FZAL %1").arg(id)}});
    }
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Edit(*list, 1, [&](TFZapisKPVat& form) {
        EXPECT_TRUE(form.cbKoncowa->isChecked());
        EXPECT_TRUE(TabShown(form, form.tsZaliczka));
        ASSERT_EQ(form.dbListaZaliczek->rowCount(), 2);
        EXPECT_EQ(form.dbListaZaliczek->item(0, 2)->text(), QStringLiteral("123,45"));
        EXPECT_EQ(form.EUwagi->text(), QStringLiteral("Faktura końcowa dla FZAL 2, FZAL 3"));
    }));
}

TEST_F(EntryFormTest, AnArt24dEntryOpensOnlyWhenTheUserGoesOn)
{
    Month(2025, 3);
    Entry(1, QDate(2025, 3, 10)).Write(Db());
    Update(1, QStringLiteral("STATUS = 16"));
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(1));
    Ui->QueueAnswer(QStringLiteral("art 24d"), TDCBF_NO_BUTTON);
    Ui->ExpectMessage(QStringLiteral("Zaniechano edycji"));
    list->BUpdate->click();
    const auto& shown = Ui->Requests();
    bool warned = false;
    for (const auto& r : shown)
        if (r.caption == QStringLiteral("Uwaga!"))
            warned = true;
    EXPECT_TRUE(warned) << "the warning was not titled \"Uwaga!\"";

    // "Tak" opens the entry.
    bool shownForm = false;
    Ui->QueueAnswer(QStringLiteral("art 24d"), TDCBF_YES_BUTTON);
    Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
        shownForm = true;
        form.BAnuluj->click();
    });
    list->BUpdate->click();
    EXPECT_TRUE(shownForm);
}

TEST_F(EntryFormTest, AFlatRateEntryFromTheOtherSideOf2020IsOpenedOnlyAfterTheNotice)
{
    const TestCompany company = MakeCompany(QStringLiteral("Ryczałtowa"), 3);
    Db().Exec(QStringLiteral("insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju) values (:f, 2020, 3)"),
              {{QStringLiteral("f"), company.Company}});
    EnterCompany(company.Company);
    Current = company;
    Ui->ExpectMessage(QStringLiteral("Nie wprowadzono sposobu numeracji zapisów księgowych na rok 2021."));
    Month(2021, 2);
    EntryBuilder::Main(1, company.Company, QDate(2020, 12, 31)).Set(QStringLiteral("KOLUMNA"), 1)
        .Set(QStringLiteral("wartosc1"), 10.0).Set(QStringLiteral("KWOTA_ZAPISU"), 10.0).Write(Db());
    Update(1, QStringLiteral("Data_Uzyskania_Przychodu = '2020-12-31'"));
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(1));
    Ui->QueueAnswer(QStringLiteral("końca 2020"), 8);
    list->BUpdate->click();
    // Nothing was queued for a form: a form shown would have failed the test.
    bool shownForm = false;
    Ui->QueueAnswer(QStringLiteral("końca 2020"), 1);
    Ui->QueueForm<TFZapisKPVat>([&](TFZapisKPVat& form) {
        shownForm = true;
        EXPECT_EQ(form.EDataUzyskaniaPrzychodu->date(), QDate(2020, 12, 31));
        form.BAnuluj->click();
    });
    list->BUpdate->click();
    EXPECT_TRUE(shownForm);
}

TEST_F(EntryFormTest, ACopyTakesTheRowsValuesButNotItsNumberStatusOrSettlingDocument)
{
    Month(2025, 3);
    const QDate day(2025, 3, 10);
    Entry(1, day, 2).Write(Db());
    Update(1, QStringLiteral("NR_DOKUMENTU = 'FZ 7', Opis_Zdarzenia = 'Zakup papieru', STATUS = 64, "
                             "IDDWRozliczajacego = 9, NR_ZAPISU_KSIEGI = 12"));
    Entry(2, day, 1).Write(Db());
    Update(2, QStringLiteral("NR_DOKUMENTU = 'FS 8', Opis_Zdarzenia = 'Sprzedaż usług'"));
    Entry(3, day, 2).Write(Db());
    Update(3, QStringLiteral("NR_DOKUMENTU = 'BO', Opis_Zdarzenia = 'Bilans otwarcia', RENUMERUJ = 0"));
    UserPreferences::DodanieKopiujeNrDokZakupu = true;
    UserPreferences::DodanieKopiujeNrDokSprzedazy = false;
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);

    struct Case
    {
        int id;
        QString number;
        QString description;
    };
    const Case cases[] = {
        {1, QStringLiteral("FZ 7"), QStringLiteral("Zakup papieru")},
        {2, QString(), QStringLiteral("Sprzedaż usług")},
        // The carried-forward summary gives a copy nothing of its own.
        {3, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(list->DBGrid->LocateKey(c.id));
        ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
            EXPECT_TRUE(form.State.CopyMode);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie nowego zapisu"));
            EXPECT_NE(form.GetObjectID(), c.id);
            EXPECT_EQ(form.ENumerDowodu->text(), c.number);
            EXPECT_EQ(form.EOpis->text(), c.description);
            EXPECT_EQ(form.ENumer->text(), QStringLiteral("0"));
            EXPECT_EQ(form.State.Status, 0);
            EXPECT_EQ(form.State.SettlingInternalDocId, 0);
            EXPECT_TRUE(form.BOK->isEnabled());
        }));
    }
    EXPECT_EQ(Entries(), 3);
}

TEST_F(EntryFormTest, ANewEntryIsMarkedForKsefFromFebruary2026)
{
    struct Case
    {
        int month;
        bool marked;
    };
    for (const Case c : {Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.month);
        Month(2026, c.month);
        TFZapisKPVatB* list = OpenLedger();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
            EXPECT_EQ(form.UstalRodzTransHandl->OznaczenieKSeF, c.marked ? 1 : 0);
            EXPECT_EQ(form.UstalRodzTransHandl->GetKody().contains(QStringLiteral("BFK")), c.marked);
        }));
        list->close();
    }
}

TEST_F(EntryFormTest, DatesFollowTheBookingDateUntilTheUserSetsThem)
{
    Month(2025, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        form.EDataKsiegowania->setDate(QDate(2025, 3, 5));
        EXPECT_EQ(form.GetIssueDate(), QDate(2025, 3, 5));
        EXPECT_EQ(form.GetReceiptDate(), QDate(2025, 3, 5));
        EXPECT_EQ(form.GetVatDate(), QDate(2025, 3, 5));
        form.EDataOtrzymania->setDate(QDate(2025, 3, 2));
        form.EDataKsiegowania->setDate(QDate(2025, 3, 7));
        EXPECT_EQ(form.GetIssueDate(), QDate(2025, 3, 7));
        EXPECT_EQ(form.GetReceiptDate(), QDate(2025, 3, 2)) << "the date the user set moved";

        // The VAT date box: before 2014 the VAT date is the issue date, hidden and ticked.
        form.EDataWystawienia->setDate(QDate(2013, 12, 31));
        EXPECT_EQ(form.GetVatDate(), QDate(2013, 12, 31));
        EXPECT_TRUE(form.cbDataNaliczeniaVAT->isHidden());
        EXPECT_TRUE(form.cbDataNaliczeniaVAT->isChecked());
        // A new entry starts as a sale: from 2014 the box shows.
        form.EDataWystawienia->setDate(QDate(2014, 1, 1));
        EXPECT_FALSE(form.cbDataNaliczeniaVAT->isHidden());
        EXPECT_EQ(form.GetVatDate(), QDate(2014, 1, 1));
        form.SetDirection(2);
        form.EDataWystawienia->setDate(QDate(2014, 1, 2));
        EXPECT_TRUE(form.cbDataNaliczeniaVAT->isHidden());
        EXPECT_EQ(form.GetVatDate(), QDate(2014, 1, 2));

        form.cbDataNaliczeniaVAT->setChecked(false);
        form.cbDataNaliczeniaVATClick();
        EXPECT_EQ(form.EDataNaliczeniaVAT->text(), QStringLiteral("nie określono"));
        form.cbDataNaliczeniaVAT->setChecked(true);
        form.cbDataNaliczeniaVATClick();
        EXPECT_EQ(form.EDataNaliczeniaVAT->text(), QStringLiteral("02.01.2014"));
    }));
}

TEST_F(EntryFormTest, ASmallTaxpayersSaleIsBookedWithTheCashMethod)
{
    Db().Exec(QStringLiteral("insert into HistoriaMP (id_firmy, kp_data_od, mp, kwartalny_vat) values (:f, "
                             "'2025-01-01', 1, 0)"),
              {{QStringLiteral("f"), Company()}});
    Month(2025, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        EXPECT_EQ(form.GetDirection(), 1);
        EXPECT_TRUE(form.State.SmallTaxpayer);
        EXPECT_TRUE(form.CMP->isChecked());
        // Under the cash method the tax point follows the settlement: no VAT date to give.
        EXPECT_TRUE(form.EDataNaliczeniaVAT->isHidden());
        EXPECT_TRUE(form.cbDataNaliczeniaVAT->isHidden());
    }));
}

TEST_F(EntryFormTest, TheReusedFormKeepsNothingOfTheLastEntry)
{
    Month(2025, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    TFZapisKPVat* first = nullptr;
    int firstId = 0;
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        first = &form;
        firstId = form.GetObjectID();
        // What a user's work on the last entry may leave behind.
        form.State.PendingEventId = 12;
        form.State.CarId = 3;
        form.State.EventApplied = true;
        form.State.Status = 16;
        form.BOK->setEnabled(false);
        form.EDataOtrzymania->setDate(QDate(2025, 3, 20));
        form.EUwagi->setText(QStringLiteral("stara uwaga"));
    }));
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        EXPECT_EQ(&form, first) << "the form was made anew";
        EXPECT_NE(form.GetObjectID(), firstId);
        EXPECT_EQ(form.State.PendingEventId, 0);
        EXPECT_EQ(form.State.CarId, 0);
        EXPECT_FALSE(form.State.EventApplied);
        EXPECT_EQ(form.State.Status, 0);
        EXPECT_TRUE(form.BOK->isEnabled());
        EXPECT_EQ(TagOf(form.EDataOtrzymania), 0);
        EXPECT_EQ(form.GetReceiptDate(), QDate(2025, 3, 1));
        EXPECT_EQ(form.EUwagi->text(), QString());
    }));
    EXPECT_EQ(Entries(), 0);
}

TEST_F(EntryFormTest, TheReusedFormsCurrencyListFollowsTheCurrenciesFileAndTheCompany)
{
    RegisterCurrencies();
    Month(2025, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    const auto currencies = [&] {
        QStringList shown;
        EXPECT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
            shown = Items(form.KursyWalut->SymbolWalutyComboBox);
            EXPECT_EQ(form.KursyWalut->GetCurrency(), QStringLiteral("PLN"));
        }));
        return shown;
    };
    const QStringList seeded = currencies();
    ASSERT_TRUE(seeded.contains(QStringLiteral("EUR")));
    ASSERT_FALSE(seeded.contains(QStringLiteral("XTS")));
    EXPECT_EQ(currencies(), seeded);

    // "Lista walut": a currency added, then deleted, shows in the next entry's list and goes again.
    RunCommand(QStringLiteral("mWaluta"));
    TFWalutaB* file = nullptr;
    for (QWidget* window : OpenChildWindows())
        if (TBrowserProtocol* browser = AsBrowser(window); browser && browser->Kind() == TFWalutaB::CurrenciesKind)
            file = qobject_cast<TFWalutaB*>(window);
    ASSERT_NE(file, nullptr);
    Ui->QueueForm<TFWaluta>([](TFWaluta& form) {
        form.SymbolWalutyEdit->setText(QStringLiteral("XTS"));
        form.NazwaWalutyEdit->setText(QStringLiteral("testowa"));
        form.BOK->click();
    });
    file->BInsert->click();
    QStringList added = seeded;
    added.append(QStringLiteral("XTS"));
    added.sort();
    EXPECT_EQ(currencies(), added);
    ASSERT_TRUE(file->DBGrid->LocateKey(QStringLiteral("XTS")));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranej waluty?"), IDYES);
    file->BDel->click();
    EXPECT_EQ(currencies(), seeded);

    // A currency another workstation writes moves the file's stamp: the next entry lists it.
    Db().Exec(QStringLiteral("insert into WALUTY (SYM_WALUTY, NAZWA, SYM_KRAJU, MNOZNIK_WALUTY, NUMER) values "
                             "('XTT', 'obca', 'PL', 1, 0)"));
    EXPECT_TRUE(currencies().contains(QStringLiteral("XTT")));
    // Another company reads the file again too.
    EnterCompany(MakeCompany(QStringLiteral("Druga")).Company);
    Month(2025, 3);
    list = OpenLedger();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(currencies().contains(QStringLiteral("XTT")));
}

TEST_F(EntryFormTest, TheReusedFormsDeductionKindsFollowTheirTableAndTheCompany)
{
    Month(2025, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    const auto kinds = [&] {
        QStringList shown;
        EXPECT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
            shown = Items(form.COdliczenieVAT);
            EXPECT_EQ(form.COdliczenieVAT->currentIndex(), 0);
        }));
        return shown;
    };
    const QStringList seeded = kinds();
    ASSERT_FALSE(seeded.isEmpty());
    ASSERT_FALSE(seeded.contains(QStringLiteral("Testowe")));
    EXPECT_EQ(kinds(), seeded);

    // A kind written (on any workstation) moves the table's stamp: the next entry lists it, and a
    // renamed kind shows its new name though the list keeps its length.
    Db().Exec(QStringLiteral("insert into KP_TYPY_ODLICZEN (KodOdlVAT, NazwaOdliczenia, Odliczenie_VAT, DataOd, "
                             "DataDo) values (999, 'Testowe', 1, '2004-05-01', '9999-12-31')"));
    QStringList added = seeded;
    added.append(QStringLiteral("Testowe"));
    EXPECT_EQ(kinds(), added);
    Db().Exec(QStringLiteral("update KP_TYPY_ODLICZEN set NazwaOdliczenia = 'Zmienione' where KodOdlVAT = 999"));
    added.last() = QStringLiteral("Zmienione");
    EXPECT_EQ(kinds(), added);

    // A write that left the stamp as it was (a tool outside the program) shows once another
    // company is entered.
    const QVariant stamp = Db().Scalar(QStringLiteral("select ZMIANA from KP_ZMIANA_TABELI where TABELA = "
                                                      "'KP_TYPY_ODLICZEN'"));
    Db().Exec(QStringLiteral("delete from KP_TYPY_ODLICZEN where KodOdlVAT = 999"));
    Db().Exec(QStringLiteral("update KP_ZMIANA_TABELI set ZMIANA = :z where TABELA = 'KP_TYPY_ODLICZEN'"),
              {{QStringLiteral("z"), stamp}});
    EXPECT_EQ(kinds(), added);
    EnterCompany(MakeCompany(QStringLiteral("Druga")).Company);
    Month(2025, 3);
    list = OpenLedger();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(kinds(), seeded);
}

TEST_F(EntryFormTest, TheReusedFormReadsTheCompanysVatSettlementAgainForEachEntry)
{
    Month(2025, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        EXPECT_FALSE(form.State.SmallTaxpayer);
        EXPECT_FALSE(form.EDataNaliczeniaVAT->isHidden());
    }));
    // The company became a small taxpayer meanwhile (the company form, another workstation).
    Db().Exec(QStringLiteral("insert into HistoriaMP (id_firmy, kp_data_od, mp, kwartalny_vat) values (:f, "
                             "'2025-01-01', 1, 0)"),
              {{QStringLiteral("f"), Company()}});
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        EXPECT_TRUE(form.State.SmallTaxpayer);
        EXPECT_TRUE(form.EDataNaliczeniaVAT->isHidden());
    }));
}

TEST_F(EntryFormTest, ChildPositionsAreReadByTheirParentAndAFailedReadKeepsTheFormClosed)
{
    Month(2025, 3);
    const QDate day(2025, 3, 10);
    Entry(1, day).Write(Db());
    Update(1, QStringLiteral("typ_vat = 10, SYM_WALUTY = 'PLN'"));
    for (int id : {2, 3}) {
        EntryBuilder::Child(id, 1, Company(), day).Write(Db());
        Update(id, QStringLiteral("KwotaDoNadrzednego = :k, WARTOSC = :w, WARTOSC_NETTO = :k, KodOdliczeniaVAT = 400"),
               {{QStringLiteral("k"), id * 10.0}, {QStringLiteral("w"), id * 12.3}});
    }
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Edit(*list, 1, [&](TFZapisKPVat& form) {
        EXPECT_EQ(form.EKwotaZalezne->GetKwotaWWalucieBazowej(), 50.0);
        EXPECT_DOUBLE_EQ(form.EKwotaRozrachunkow->GetKwotaWWalucieBazowej(), 61.5);
        ASSERT_EQ(form.dbgPozycjeVAT->rowCount(), 2);
        // Ten columns of a base-currency entry; a foreign one adds the four in its currency.
        EXPECT_EQ(form.dbgPozycjeVAT->columnCount(), 10);
        EXPECT_EQ(form.dbgPozycjeVAT->horizontalHeaderItem(6)->text(), QStringLiteral("Odliczenie"));
        EXPECT_EQ(form.dbgPozycjeVAT->item(0, 6)->text(), QStringLiteral("Bez odliczenia"));
        EXPECT_EQ(form.dbgPozycjeVAT->item(1, 8)->text(), QStringLiteral("30,00"));
        EXPECT_FALSE(form.CKolumna->isEnabled());
        EXPECT_FALSE(form.KursyWalut->GetCurrencyEnabled());
    }));

    // A sum that cannot be read is no sum of zero: the form does not open.
    Db().Exec(QStringLiteral("drop view KP_V_DOKUMENTY_PODRZEDNE"));
    ASSERT_TRUE(list->DBGrid->LocateKey(1));
    Ui->JudgeMessagesAfterwards();
    list->BUpdate->click();
    const QStringList messages = Ui->Messages();
    ASSERT_FALSE(messages.isEmpty()) << "the failed read was not shown";
    EXPECT_TRUE(messages.last().contains(QStringLiteral("KP_V_DOKUMENTY_PODRZEDNE"), Qt::CaseInsensitive))
        << messages.last().toStdString();
}

// What other rows say of a stored entry fixes its currency, and an entry naming it as its art. 89a
// source keeps its own source chooser shut; each case is read on "Popraw" of its own entry.
TEST_F(EntryFormTest, RowsPointingAtAStoredEntryFixItsCurrencyOrItsArt89aSource)
{
    Month(2025, 3);
    const QDate day(2025, 3, 10);
    struct Case
    {
        const char* name;
        std::function<void(int entry, int other)> link; // "other" is a spare entry id of the case
        bool currencyFixed;
        bool sourceFree;
    };
    const auto settle = [this](int entry, int mp90) {
        Db().Exec(QStringLiteral("insert into KP_ROZRACHUNEK (ID_ZAPISU, ID_DOKUMENTU_FINANSOWEGO, KWOTA, MP90) values "
                                 "(:z, 0, 10, :mp90)"),
                  {{QStringLiteral("z"), entry}, {QStringLiteral("mp90"), mp90}});
    };
    const std::vector<Case> cases = {
        {"nothing points at it", [](int, int) {}, false, true},
        {"a correction of it", [&](int entry, int other) {
             Update(other, QStringLiteral("ID_PIERWOTNEGO = :p, KOREKTA = 1"), {{QStringLiteral("p"), entry}});
         }, true, true},
        {"it corrects a stored entry", [&](int entry, int other) {
             Update(entry, QStringLiteral("ID_PIERWOTNEGO = :p"), {{QStringLiteral("p"), other}});
         }, true, true},
        {"an advance settled by it as the final invoice", [&](int entry, int other) {
             Update(other, QStringLiteral("STATUS_ZALICZKI = 3, IDFryKoncowej = :f"), {{QStringLiteral("f"), entry}});
         }, true, true},
        {"a settlement", [&](int entry, int) { settle(entry, 0); }, true, true},
        {"a settlement marked MP90 settles nothing", [&](int entry, int) { settle(entry, 1); }, false, true},
        {"an art. 89a entry names it as its source", [&](int entry, int other) {
             Update(other, QStringLiteral("IDVAT150 = :s"), {{QStringLiteral("s"), entry}});
         }, false, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const int entry = int(10 * i + 1);
        Entry(entry, day).Write(Db());
        Entry(entry + 1, day).Write(Db());
        cases[i].link(entry, entry + 1);
    }
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_TRUE(Edit(*list, int(10 * i + 1), [&](TFZapisKPVat& form) {
            EXPECT_EQ(form.KursyWalut->GetCurrencyEnabled(), !cases[i].currencyFixed);
            // Disabled by the form itself, whatever its group's state.
            EXPECT_EQ(!form.btWybierzZrodlowy->testAttribute(Qt::WA_ForceDisabled), cases[i].sourceFree);
            EXPECT_EQ(!form.edNrZrodlowego->testAttribute(Qt::WA_ForceDisabled), cases[i].sourceFree);
        }));
    }
}

TEST_F(EntryFormTest, TheDeductionKindDecidesTheLedgerAmountAndExplainsItself)
{
    Month(2025, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        EXPECT_EQ(Items(form.COdliczenieVAT),
                  (QStringList{"Całkowite", "Proporcjonalne", "Bez odliczenia", "Bez odliczenia - paliwo",
                               "Bez odliczenia - pojazdy"}));
        // A domestic purchase: the month of deduction belongs to it.
        form.TypVAT->SetVatType(4);
        struct Case
        {
            int code;
            bool gross;
            bool monthShown;
        };
        for (const Case c : {Case{400, true, false}, Case{1, false, true}, Case{401, true, false}, Case{2, false, true}}) {
            SCOPED_TRACE(c.code);
            WybierzKodOdliczeniaVAT(form.COdliczenieVAT, qint16(c.code));
            EXPECT_EQ(PobierzKodOdliczeniaVAT(form.COdliczenieVAT), c.code);
            EXPECT_EQ(form.BBrutto->isChecked(), c.gross);
            EXPECT_EQ(form.BNetto->isChecked(), !c.gross);
            EXPECT_EQ(!form.CMiesiacOdliczeniaFr->isHidden(), c.monthShown);
            EXPECT_FALSE(form.xlInformacja->isHidden());
        }
        // The event's codes: 2 proportional, 5 fuel, anything unknown the first kind.
        form.SelectDeductionKind(2, false);
        EXPECT_EQ(PobierzKodOdliczeniaVAT(form.COdliczenieVAT), 2);
        form.SelectDeductionKind(5, false);
        EXPECT_EQ(PobierzKodOdliczeniaVAT(form.COdliczenieVAT), 401);
        form.SelectDeductionKind(9, false);
        EXPECT_EQ(PobierzKodOdliczeniaVAT(form.COdliczenieVAT), 1);
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
    }));
}

TEST_F(EntryFormTest, DeductionKindsOfferOnlyPositiveCodesAndAnswerMinusOneWithoutAChoice)
{
    Db().Exec(QStringLiteral("insert into KP_TYPY_ODLICZEN (KodOdlVAT, NazwaOdliczenia, Odliczenie_VAT, "
                             "Bez_Odliczenia_Typ, KwotaDoKsiegi, DataOd, DataDo) values (0, 'Żadne', 0, 0, 0, "
                             "'2000-01-01', '9999-12-31'), (500, 'Drugie całkowite', 1, 0, 0, '2000-01-01', "
                             "'9999-12-31')"));
    QComboBox combo;
    WczytajTypyOdliczenVAT(&combo, &Db());
    const QStringList items = Items(&combo);
    EXPECT_FALSE(items.contains(QStringLiteral("Żadne")));
    EXPECT_TRUE(items.contains(QStringLiteral("Drugie całkowite")));
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(PobierzKodOdliczeniaVAT(&combo), -1);
    EXPECT_EQ(PobierzOdliczenieVAT(&combo), -1);
    EXPECT_EQ(PobierzKwotaDoKsiegi(&combo), -1);
    EXPECT_EQ(PobierzObjasnienieOdliczeniaVAT(&combo), QString());
    // Two kinds with the same values: the first is chosen.
    WybierzOdliczenieVAT(&combo, 1, 0);
    EXPECT_EQ(PobierzKodOdliczeniaVAT(&combo), 1);
    WybierzOdliczenieVAT(&combo, 4, 2);
    EXPECT_EQ(PobierzKodOdliczeniaVAT(&combo), 402);
    WybierzKodOdliczeniaVAT(&combo, 77);
    EXPECT_EQ(combo.currentIndex(), -1);
    // Validity: the vehicle limit applies from April 2014.
    EXPECT_FALSE(CzyKodOdliczeniaVATWazny(Db(), 402, QDate(2014, 3, 31)));
    EXPECT_TRUE(CzyKodOdliczeniaVATWazny(Db(), 402, QDate(2014, 4, 1)));
}

} // namespace

// Income tax by the cash method: a new entry of a company that uses it is ticked; a copy is
// ticked at its booking date unless its contractor is related to the company.
TEST_F(EntryFormTest, TheCashMethodOfIncomeTaxIsTickedUnlessTheCopiedContractorIsRelated)
{
    Month(2025, 3);
    Db().Exec(QStringLiteral("update KP_HISTORIA_DZIALALNOSCI set PITKasowy = 1 where IDFirmy = :f and Rok = 2025"),
              {{QStringLiteral("f"), Company()}});
    Db().Exec(QStringLiteral("insert into KP_PIT_KASOWY_KRYTERIA (ID_FIRMY, Rok, Kryterium) values (:f, 2025, 1)"),
              {{QStringLiteral("f"), Company()}});
    for (int contractor : {701, 702})
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA) values (:id, :f, "
                                 ":nazwa, 'Kontrahent')"),
                  {{QStringLiteral("id"), contractor},
                   {QStringLiteral("f"), Company()},
                   {QStringLiteral("nazwa"), QStringLiteral("K%1").arg(contractor)}});
    Db().Exec(QStringLiteral("insert into KP_PIT_KASOWY_POWIAZANIA (ID, id_kontrahenta, OdDnia, Powiazany) values "
                             "(1, 702, '2025-01-01', 1)"));
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Add(*list, [&](TFZapisKPVat& form) {
        EXPECT_FALSE(form.State.CopyMode);
        EXPECT_TRUE(form.cbPITKasowy->isChecked()) << "a new entry of a cash-method company";
    }));

    const QDate day(2025, 3, 10);
    for (int id : {1, 2}) {
        Entry(id, day).Write(Db());
        Update(id, QStringLiteral("ID_KONTRAHENTA = :k, Typ_Kontrahenta = 'K', PITKasowy = 0"),
               {{QStringLiteral("k"), 700 + id}});
    }
    list->RefreshGrid();
    const std::pair<int, bool> cases[] = {{1, true}, {2, false}};
    for (const auto& [id, ticked] : cases) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(list->DBGrid->LocateKey(id));
        ASSERT_TRUE(Add(*list, [ticked = ticked](TFZapisKPVat& form) {
            EXPECT_TRUE(form.State.CopyMode);
            EXPECT_EQ(form.cbPITKasowy->isChecked(), ticked);
        }));
    }
}

// A form used for entry after entry shows every amount of the entry it opens as its value, in
// whatever state the last one left its edits: PLN and euro entries with and without the days of
// their rates, a purchase with one rate, a sale with several, one without VAT. Before each opening
// every amount edit holds its text retyped (undo and the modified mark on, the text unchanged); an
// edit whose value went through another text while the entry loaded ends as a text set last leaves
// it (no undo, not modified, the cursor at the end), and the euro rates show the stored values and
// days, or the working day before the booking date.
TEST_F(EntryFormTest, PoprawShowsEveryAmountAsItsValueWhateverTheLastEntryLeftInTheEdits)
{
    Month(2025, 3);
    const QDate day(2025, 3, 10);
    const QString purchase23 = QStringLiteral(
        "Kod_Stawki = '23', Bez_VAT = 0, typ_vat = 4, Wartosc_Netto = :n, Wartosc_Vat = :v, n23 = :n, v23 = :v, "
        "KWOTA_ZAPISU = :n, wartosc_kolumny1 = :n");
    Entry(1, day).Write(Db());
    Update(1, purchase23, {{QStringLiteral("n"), 100.0}, {QStringLiteral("v"), 23.0}});
    Entry(2, day, 1).Write(Db());
    Update(2, QStringLiteral("Kod_Stawki = '*', Bez_VAT = 0, typ_vat = 1, Wartosc_Netto = 150, Wartosc_Vat = 27, "
                             "n23 = 100, v23 = 23, n8 = 50, v8 = 4, KWOTA_ZAPISU = 150, wartosc_kolumny1 = 150"));
    const QString euro = QStringLiteral(
        "SYM_WALUTY = 'EUR', Kod_Stawki = '23', Bez_VAT = 0, typ_vat = 4, Wartosc_Netto = 425, Wartosc_Vat = 97.75, "
        "Wartosc_Netto_Wal = 100, Wartosc_Vat_Wal = 23, n23 = 425, v23 = 97.75, KWOTA_ZAPISU = 425, "
        "KWOTA_ZAPISU_WAL = 100, wartosc_kolumny1 = 425, KURS_PD = 4.25, PRZELICZNIK_KURSU_PD = 1, STATUS_KURSU_PD = 4, "
        "KURS_VAT = 4.3, PRZELICZNIK_KURSU_VAT = 1, STATUS_KURSU_VAT = 4, ");
    Entry(3, day).Write(Db());
    Update(3, euro + QStringLiteral("DATA_KURSU_PD = '2025-03-05', DATA_KURSU_VAT = '2025-03-06'"));
    Entry(4, day).Write(Db());
    Update(4, euro + QStringLiteral("DATA_KURSU_PD = null, DATA_KURSU_VAT = null"));
    Entry(5, day).Write(Db());
    Update(5, euro + QStringLiteral("DATA_KURSU_PD = '2025-03-05', DATA_KURSU_VAT = null"));
    Entry(6, day, 1).Write(Db());
    Update(6, QStringLiteral("Kod_Stawki = null, Bez_VAT = 1, typ_vat = 0, KWOTA_ZAPISU = 80, wartosc_kolumny1 = 80"));
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);

    struct Rates
    {
        QDate pit;
        QDate vat;
    };
    const QDate previousWorkingDay(2025, 3, 7);
    const std::map<int, Rates> euroEntries{{3, {QDate(2025, 3, 5), QDate(2025, 3, 6)}},
                                           {4, {previousWorkingDay, previousWorkingDay}},
                                           {5, {QDate(2025, 3, 5), previousWorkingDay}}};
    TFZapisKPVat* used = nullptr;
    ASSERT_TRUE(Edit(*list, 1, [&](TFZapisKPVat& form) { used = &form; }));
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    for (int id : {3, 1, 2, 4, 6, 5, 3, 2, 1}) {
        SCOPED_TRACE("entry " + std::to_string(id));
        // What the last entry left: each edit's text retyped, and the values each edit takes now.
        std::map<TPBNumEdit*, QString> textBefore;
        std::map<TPBNumEdit*, std::vector<double>> valuesTaken;
        auto watch = std::make_unique<QObject>();
        for (TPBNumEdit* edit : used->findChildren<TPBNumEdit*>()) {
            textBefore[edit] = edit->text();
            edit->selectAll();
            edit->insert(edit->text());
            QObject::connect(edit, &TPBNumEdit::ValueChanged, watch.get(),
                             [&valuesTaken, edit](double value) { valuesTaken[edit].push_back(value); });
        }
        ASSERT_TRUE(Edit(*list, id, [&](TFZapisKPVat& form) {
            ASSERT_EQ(&form, used) << "the form was not used again";
            for (TPBNumEdit* edit : form.findChildren<TPBNumEdit*>()) {
                SCOPED_TRACE(edit->objectName().toStdString() + " in " + edit->parent()->objectName().toStdString());
                const auto shows = [&](double value) { return polish.toString(value, 'f', edit->Decimals()); };
                EXPECT_EQ(edit->text(), shows(edit->Value()));
                bool textSet = false;
                for (double value : valuesTaken[edit])
                    textSet = textSet || shows(value) != textBefore[edit];
                if (textSet) {
                    EXPECT_FALSE(edit->isUndoAvailable());
                    EXPECT_FALSE(edit->isModified());
                    EXPECT_FALSE(edit->hasSelectedText());
                    EXPECT_EQ(edit->cursorPosition(), edit->text().size());
                }
            }
            const auto rates = euroEntries.find(id);
            if (rates == euroEntries.end()) {
                EXPECT_EQ(form.KursyWalut->GetCurrency(), QStringLiteral("PLN"));
                return;
            }
            EXPECT_EQ(form.KursyWalut->GetCurrency(), QStringLiteral("EUR"));
            EXPECT_DOUBLE_EQ(form.KursyWalut->KursPIT->GetRate(), 4.25);
            EXPECT_DOUBLE_EQ(form.KursyWalut->KursVAT->GetRate(), 4.30);
            EXPECT_EQ(form.KursyWalut->KursPIT->GetRateDate().date(), rates->second.pit);
            EXPECT_EQ(form.KursyWalut->KursVAT->GetRateDate().date(), rates->second.vat);
            EXPECT_EQ(form.KursyWalut->KursPIT->WartoscEdit->text(), QStringLiteral("4,2500"));
            EXPECT_EQ(form.KwotaGlowna->VAT->NettoWWalucieObcejEdit->text(), QStringLiteral("100,00"));
        }));
    }
}

// "Anuluj" asks whether to save only when the user changed what the form showed: a text, a tick,
// a list's choice, a date and a time each count, a text typed and taken back does not; the form
// used again starts untouched after a changed one was cancelled, for "Dodaj" and for "Popraw".
TEST_F(EntryFormTest, AnulujAsksToSaveOnlyWhenTheUserChangedAControl)
{
    Month(2025, 3);
    Entry(1, QDate(2025, 3, 10)).Write(Db());
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    struct Case
    {
        const char* what;
        std::function<void(TFZapisKPVat&)> change;
        bool asks;
    };
    const std::vector<Case> cases = {
        {"nothing", [](TFZapisKPVat&) {}, false},
        {"the document number", [](TFZapisKPVat& f) { f.ENumerDowodu->setText(QStringLiteral("FV 7/2025")); }, true},
        {"the remark's print tick", [](TFZapisKPVat& f) { f.cbNieDrukujUwagi->setChecked(true); }, true},
        {"the column", [](TFZapisKPVat& f) { f.CKolumna->setCurrentIndex(f.CKolumna->currentIndex() + 1); }, true},
        {"the receipt date", [](TFZapisKPVat& f) { f.EDataOtrzymania->setDate(QDate(2025, 3, 20)); }, true},
        {"the KSeF sending time",
         [](TFZapisKPVat& f) { f.KSeF->CzasWyslaniaEdit->setTime(f.KSeF->CzasWyslaniaEdit->time().addSecs(3600)); },
         true},
        {"a description typed and taken back",
         [](TFZapisKPVat& f) {
             const QString shown = f.EOpis->text();
             f.EOpis->setText(QStringLiteral("zakup"));
             f.EOpis->setText(shown);
         },
         false},
        {"nothing after a changed entry", [](TFZapisKPVat&) {}, false},
    };
    for (const bool edit : {false, true}) {
        for (const Case& c : cases) {
            const qsizetype before = Ui->Messages().size();
            const auto look = [&](TFZapisKPVat& form) {
                c.change(form);
                if (c.asks)
                    Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany"), IDNO);
            };
            ASSERT_TRUE(edit ? Edit(*list, 1, look) : Add(*list, look)) << c.what;
            const QStringList shown = Ui->Messages().mid(before);
            EXPECT_EQ(shown.size(), c.asks ? 1 : 0)
                << (edit ? "Popraw, " : "Dodaj, ") << c.what << ": " << shown.join(u'|').toStdString();
        }
    }
    EXPECT_EQ(Entries(), 1);
}
