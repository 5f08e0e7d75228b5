// "Zapisy - rozliczenia" as a clerk uses it: every receivable and payable of the company with
// what is left to pay, the totals per currency of the filtered entries, how the current entry
// was paid with its exchange differences, settling the marked entries and the documents that
// paid them.
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "../ledger/LedgerBrowserFixture.h"
#include "database/procedures/Settlements.h"
#include "dormo/addresses/Addresses.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/currencies/Waluta.h"
#include "dormo/finance/DokumentFinansowy.h"
#include "dormo/finance/DokumentFinansowyB.h"
#include "dormo/finance/Finance.h"
#include "dormo/finance/RozliczZaznaczone.h"
#include "dormo/finance/ZapisRozliczeniaB.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "platform/base/MsgBox.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/reports/Printer.h"
#include "dormo/currencies/WalutaB.h"
#include "dormo/framework/Drukowanie.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/periods/Informacja.h"
#include "support/ScriptedUi.h"

void RegisterInternalDocuments();

namespace settlements_browser {

constexpr int kContractor = 711;
constexpr int kAccount = 811;

class SettlementsBrowserTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        LedgerBrowserFixture::SetUp();
        RegisterFinance();
        RegisterContractors();
        RegisterCurrencies();
        RegisterBankAccounts();
        RegisterAddresses();
        RegisterInternalDocuments();
        RegisterPrintDialog(); // as the program does: the first printout makes the dialog
        Printer().Printers = {QStringLiteral("Testowa")};
        Printer().PrinterIndex = 0;
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIPL) values "
                                 "(:id, :firma, 'Hurt', 'Hurtownia', '1234563218')"),
                  {{QStringLiteral("id"), kContractor}, {QStringLiteral("firma"), Current.Company}});
        Db().Exec(QStringLiteral("insert into RACHUNEK_KONTRAHENTA (ID_RACHUNKU, ID_KONTRAHENTA, NUMER_RACHUNKU, LK, NRB) "
                                 "values (:id, :k, '109010140000071219812874', '61', 1)"),
                  {{QStringLiteral("id"), kAccount}, {QStringLiteral("k"), kContractor}});
        Db().Exec(QStringLiteral("insert into RACHUNEK_FIRMY (ID_RACHUNKU, ID_FIRMY, NUMER_RACHUNKU, LK, NRB, "
                                 "RODZAJ_RACHUNKU) values (812, :firma, '114020040000300201355387', '27', 1, 1)"),
                  {{QStringLiteral("firma"), Current.Company}});
        Db().Exec(QStringLiteral("update FIRMA set ID_Rachunku = 812 where ID_FIRMY = :firma"),
                  {{QStringLiteral("firma"), Current.Company}});
        EnterCompany(Current.Company);
        Today = QDate::currentDate();
        Month(Today.year(), Today.month());
    }

    struct Spec
    {
        int id;
        QString number;
        double value; // in the entry's currency
        int direction = 1;
        QString currency = QStringLiteral("PLN");
        double rate = 1;
        int company = 0; // 0: the current one
        int paymentInDays = 14;
        int contractor = kContractor;
    };
    void Entry(const Spec& s)
    {
        const bool base = s.currency == QLatin1String("PLN");
        EntryBuilder::Main(s.id, s.company ? s.company : Current.Company, Today)
            .Set(QStringLiteral("NR_DOKUMENTU"), s.number)
            .Set(QStringLiteral("Wartosc"), base ? s.value : s.value * s.rate)
            .Set(QStringLiteral("WARTOSC_WAL"), base ? QVariant() : QVariant(s.value))
            .Set(QStringLiteral("KWOTA_ZAPISU"), base ? s.value : s.value * s.rate)
            .Set(QStringLiteral("KIERUNEK"), s.direction)
            .Set(QStringLiteral("KOLUMNA"), s.direction == 2 ? 10 : 7)
            .Set(QStringLiteral("SYM_WALUTY"), s.currency)
            .Set(QStringLiteral("KURS_PD"), base ? QVariant() : QVariant(s.rate))
            .Set(QStringLiteral("PRZELICZNIK_KURSU_PD"), 1)
            .Set(QStringLiteral("ID_KONTRAHENTA"), s.contractor)
            .Set(QStringLiteral("Typ_Kontrahenta"), QStringLiteral("K"))
            .Set(QStringLiteral("KONTRAHENT_NAZWA"),
                 s.contractor == kContractor ? QStringLiteral("Hurtownia") : QStringLiteral("Kontrahent %1").arg(s.contractor))
            .Set(QStringLiteral("DATA_WYSTAWIENIA_FAKTURY"), Today.toString(Qt::ISODate))
            .Set(QStringLiteral("Data_Platnosci"), Today.addDays(s.paymentInDays).toString(Qt::ISODate))
            .Write(Db());
        dormo::database::RecomputeEntries(Db(), {s.id});
    }
    // A foreign document paying part of the entry at its own rate.
    void Paid(int entry, int document, const QString& number, double amount, double rate)
    {
        Db().Exec(QStringLiteral("insert into KP_DOKUMENT_FINANSOWY (ID_Dokumentu_Finansowego, ID_Firmy, Typ_Platnika, "
                                 "ID_Platnika, Data, Kwota, Kwota_Wal, SYM_WALUTY, KURS, PRZELICZNIK_KURSU, Numer, ID_TYPU) "
                                 "values (:id, :firma, 'K', :k, :data, :kwota, :wal, 'EUR', :kurs, 1, :numer, 101)"),
                  {{QStringLiteral("id"), document},
                   {QStringLiteral("firma"), Current.Company},
                   {QStringLiteral("k"), kContractor},
                   {QStringLiteral("data"), Today.toString(Qt::ISODate)},
                   {QStringLiteral("kwota"), amount * rate},
                   {QStringLiteral("wal"), amount},
                   {QStringLiteral("kurs"), rate},
                   {QStringLiteral("numer"), number}});
        dormo::database::SettlementRow row;
        row.entryId = entry;
        row.documentId = document;
        row.amount = amount * rate;
        row.amountInCurrency = amount;
        dormo::database::AddSettlement(Db(), row);
    }

    TFZapisRozliczeniaB* Open()
    {
        RunCommand(QStringLiteral("mZapisyRozliczenia"));
        for (QWidget* window : OpenChildWindows())
            if (TBrowserProtocol* list = AsBrowser(window); list && list->Kind() == TFZapisRozliczeniaB::Kind)
                return qobject_cast<TFZapisRozliczeniaB*>(window);
        ADD_FAILURE() << "\"Zapisy - rozliczenia\" opened no list";
        return nullptr;
    }
    static QStringList Rows(QTableWidget& grid, bool shownOnly = true)
    {
        QStringList rows;
        for (int r = 0; r < grid.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid.columnCount(); ++c)
                if (!shownOnly || !grid.isColumnHidden(c)) cells << (grid.item(r, c) ? grid.item(r, c)->text() : QString());
            rows << cells.join(u'|');
        }
        return rows;
    }
    static QStringList Titles(QTableWidget& grid)
    {
        QStringList titles;
        for (int c = 0; c < grid.columnCount(); ++c)
            if (!grid.isColumnHidden(c)) titles << grid.horizontalHeaderItem(c)->text();
        return titles;
    }
    static QString Shown(TFBrowser& list, int id, const QString& field)
    {
        TWFGridModel* model = list.DBGrid->Model();
        const int row = model->RowOfKey(id);
        EXPECT_GE(row, 0) << "entry " << id << " is not listed";
        for (int i = 0; i < list.DBGrid->Columns().size(); ++i)
            if (list.DBGrid->Columns()[i].FieldName.compare(field, Qt::CaseInsensitive) == 0)
                return model->index(row, model->ModelColumn(i)).data().toString();
        ADD_FAILURE() << "no column " << field.toStdString();
        return {};
    }
    // Moves to the entry's row as a click does; the details follow at the timer's tick.
    static void Select(TFZapisRozliczeniaB& list, int id)
    {
        ASSERT_TRUE(list.DBGrid->LocateKey(id)) << "entry " << id << " is not listed";
        EXPECT_TRUE(list.DetailsTimer->isActive());
        list.DetailsTimerTimer();
        EXPECT_FALSE(list.DetailsTimer->isActive());
    }

    QDate Today;
};

// The list holds the company's main entries outside manual purchase registers, what each has
// left in its own currency and the days left to pay; the filters narrow it.
TEST_F(SettlementsBrowserTest, ListsTheCompanysEntriesWithWhatIsLeftAndFilters)
{
    Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID, ID_FIRMY, NAZWA, Struktura) values (91, :firma, 'Zakupy "
                             "ręczne', 1)"),
              {{QStringLiteral("firma"), Current.Company}});
    Entry({1, QStringLiteral("FV 1"), 1230});
    Entry({2, QStringLiteral("FZ 2"), 3690, 2, QStringLiteral("PLN"), 1, 0, -3});
    Entry({3, QStringLiteral("FV 3 EUR"), 1000, 1, QStringLiteral("EUR"), 4.3});
    Entry({4, QStringLiteral("Ręczny"), 50});
    Db().Exec(QStringLiteral("update KP_ZAPIS set ID_REJESTRU_VAT = 91 where ID = 4"));
    EntryBuilder::Child(5, 1, Current.Company, Today).Write(Db());
    const int other = Db().Scalar(QStringLiteral("select max(ID_FIRMY) from FIRMA")).toInt() + 1;
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA) values (:id, 'Inna')"), {{QStringLiteral("id"), other}});
    Entry({6, QStringLiteral("Obcy"), 10, 1, QStringLiteral("PLN"), 1, other});
    Paid(3, 901, QStringLiteral("KP 1"), 600, 4.4);

    TFZapisRozliczeniaB* list = Open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Zapisy - Rozliczenia"));
    QList<int> keys = ListedKeys(*list);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (QList<int>{1, 2, 3}));
    EXPECT_EQ(Shown(*list, 3, QStringLiteral("Pozostalo")).remove(QChar(0xa0)).remove(u' '), QStringLiteral("400,00"));
    EXPECT_EQ(Shown(*list, 1, QStringLiteral("Pozostalo")).remove(QChar(0xa0)).remove(u' '), QStringLiteral("1230,00"));
    EXPECT_EQ(Shown(*list, 1, QStringLiteral("TERMIN")), QStringLiteral("14"));
    EXPECT_EQ(Shown(*list, 2, QStringLiteral("TERMIN")), QStringLiteral("-3"));
    EXPECT_TRUE(list->BInsert->isHidden());
    EXPECT_TRUE(list->BDel->isHidden());

    // F9 keeps the year of the issue date: an invoice of last year booked now drops out.
    Db().Exec(QStringLiteral("update KP_ZAPIS set DATA_WYSTAWIENIA_FAKTURY = :dzien where ID = 2"),
              {{QStringLiteral("dzien"), Today.addYears(-1).toString(Qt::ISODate)}});
    EXPECT_EQ(list->BRokFiltruj->toolTip(), QStringLiteral("Tylko aktualny rok (data wystawienia dokumentu)   <F9>"));
    ASSERT_FALSE(list->BRokFiltruj->isHidden());
    ASSERT_FALSE(list->BRokFiltruj->isChecked());
    list->BRokFiltruj->click();
    QList<int> thisYear = ListedKeys(*list);
    std::sort(thisYear.begin(), thisYear.end());
    EXPECT_EQ(thisYear, (QList<int>{1, 3}));
    list->BRokFiltruj->click();
    EXPECT_FALSE(list->BRokFiltruj->isChecked());
    EXPECT_EQ(ListedKeys(*list).size(), 3);
    EXPECT_EQ(list->BUpdate->text(), QStringLiteral("&Rozlicz"));

    struct Case
    {
        QString component;
        QString value;
        QList<int> keys;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Stan Rozliczenia"), QStringLiteral("Nie rozliczone"), {1, 2, 3}},
        {QStringLiteral("Stan Rozliczenia"), QStringLiteral("Rozliczone"), {}},
        {QStringLiteral("Przychód-Rozchód"), QStringLiteral("Rozchód"), {2}},
        {QStringLiteral("Waluta"), QStringLiteral("EUR"), {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component.toStdString() + " " + c.value.toStdString());
        list->close();
        list = Open();
        ASSERT_NE(list, nullptr);
        ChooseAutoFilterValue(*list, c.component, c.value);
        QList<int> filtered = ListedKeys(*list);
        std::sort(filtered.begin(), filtered.end());
        EXPECT_EQ(filtered, c.keys);
    }
    list->close();
}

// Symbols typed by hand or imported come missing, blank or in lower case; the list, its filter
// and its totals read them as the settlement engine does: empty or "pln" is złoty.
TEST_F(SettlementsBrowserTest, SymbolsWrittenLooselyCountInTheirCurrency)
{
    struct Case
    {
        int id;
        QVariant symbol;
        double value;
        bool base;
        QString left; // "Pozostało" as the list shows it
    };
    const std::vector<Case> cases = {
        {1, QVariant(), 100, true, QStringLiteral("100,00")},
        {2, QStringLiteral("  "), 200, true, QStringLiteral("200,00")},
        {3, QStringLiteral("pln"), 300, true, QStringLiteral("300,00")},
        {4, QStringLiteral("PLN"), 400, true, QStringLiteral("400,00")},
        {5, QStringLiteral("eur"), 1000, false, QStringLiteral("1000,00")},
        {6, QStringLiteral("EUR"), 500, false, QStringLiteral("500,00")},
    };
    for (const Case& c : cases) {
        Entry({c.id, QStringLiteral("FV %1").arg(c.id), c.value, 1, c.base ? QStringLiteral("PLN") : QStringLiteral("EUR"),
               4.3});
        Db().Exec(QStringLiteral("update KP_ZAPIS set SYM_WALUTY = :waluta where ID = :id"),
                  {{QStringLiteral("waluta"), c.symbol}, {QStringLiteral("id"), c.id}});
        dormo::database::RecomputeEntries(Db(), {c.id});
    }
    TFZapisRozliczeniaB* list = Open();
    ASSERT_NE(list, nullptr);
    ChooseAutoFilterValue(*list, QStringLiteral("Stan Rozliczenia"), QStringLiteral("Nie rozliczone"));
    QList<int> keys = ListedKeys(*list);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (QList<int>{1, 2, 3, 4, 5, 6}));
    for (const Case& c : cases)
        EXPECT_EQ(Shown(*list, c.id, QStringLiteral("Pozostalo")).remove(QChar(0xa0)).remove(u' '), c.left)
            << "entry " << c.id;
    list->BShowSum->click();
    QStringList totals = Rows(*list->GridBS3);
    for (QString& row : totals)
        row.remove(QChar(0xa0)).remove(u' ');
    EXPECT_EQ(totals, (QStringList{QStringLiteral("EUR|1500,00"), QStringLiteral("PLN|1000,00")}));
    list->BShowSum->click();
    list->close();
}

// The totals per currency of the filtered entries are read while their panel is shown only.
TEST_F(SettlementsBrowserTest, TotalsPerCurrencyFollowTheFilterWhileShown)
{
    Entry({1, QStringLiteral("FV 1"), 1230});
    Entry({2, QStringLiteral("FV 2"), 3690});
    Entry({3, QStringLiteral("FV 3"), 1000, 1, QStringLiteral("EUR"), 4.3});
    TFZapisRozliczeniaB* list = Open();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->PSum->isHidden());
    EXPECT_EQ(list->GridBS3->rowCount(), 0);
    list->BShowSum->click();
    EXPECT_FALSE(list->PSum->isHidden());
    const auto totals = [&] {
        QStringList rows = Rows(*list->GridBS3);
        for (QString& row : rows)
            row.remove(QChar(0xa0)).remove(u' ');
        return rows;
    };
    EXPECT_EQ(totals(), (QStringList{QStringLiteral("EUR|1000,00"), QStringLiteral("PLN|4920,00")}));

    // Hidden, a reload reads no totals: the panel keeps what it had.
    list->BShowSum->click();
    EXPECT_TRUE(list->PSum->isHidden());
    Entry({4, QStringLiteral("FV 4"), 80});
    list->RefreshGrid();
    EXPECT_EQ(totals(), (QStringList{QStringLiteral("EUR|1000,00"), QStringLiteral("PLN|4920,00")}));
    list->BShowSum->click();
    EXPECT_EQ(totals(), (QStringList{QStringLiteral("EUR|1000,00"), QStringLiteral("PLN|5000,00")}));

    // The totals take the tree's filter.
    ChooseAutoFilterValue(*list, QStringLiteral("Waluta"), QStringLiteral("EUR"));
    EXPECT_EQ(totals(), (QStringList{QStringLiteral("EUR|1000,00")}));

    // Closed with the panel shown, the list opens with it again, its totals read.
    list->close();
    list = Open();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->BShowSum->isChecked());
    EXPECT_FALSE(list->PSum->isHidden());
    EXPECT_FALSE(totals().isEmpty());
    list->BShowSum->click();
    list->close();
    list = Open();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->BShowSum->isChecked());
    EXPECT_TRUE(list->PSum->isHidden());
    list->close();
}

// How the current entry was paid: each document at its rate with the exchange difference, then
// the totals; a złoty entry shows no currency columns.
TEST_F(SettlementsBrowserTest, DetailsShowThePaymentsWithTheirExchangeDifferences)
{
    Entry({1, QStringLiteral("FV 1 EUR"), 1000, 1, QStringLiteral("EUR"), 4.3});
    Paid(1, 901, QStringLiteral("KP 1"), 600, 4.4);
    Paid(1, 902, QStringLiteral("KP 2"), 400, 4.25);
    Entry({2, QStringLiteral("FV 2"), 1230});
    TFZapisRozliczeniaB* list = Open();
    ASSERT_NE(list, nullptr);
    list->BShowSum->click();

    // A złoty entry: the currency columns go.
    Select(*list, 2);
    EXPECT_EQ(Titles(*list->GridBSet), (QStringList{QStringLiteral("Rodzaj dokumentu"), QStringLiteral("Numer"),
                                                    QStringLiteral("Data dok. fin."), QStringLiteral("Kwota w PLN")}));
    EXPECT_EQ(Rows(*list->GridBSet), (QStringList{QStringLiteral("Razem|||")}));
    EXPECT_EQ(list->PageControl->tabText(0), QStringLiteral("Podsumowania dla dokumentu FV 2 [2]"));

    // The euro entry next: they come back, the amount titled in its currency.
    Select(*list, 1);
    EXPECT_EQ(list->PageControl->tabText(0), QStringLiteral("Podsumowania dla dokumentu FV 1 EUR [1]"));
    EXPECT_EQ(Titles(*list->GridBSet),
              (QStringList{QStringLiteral("Rodzaj dokumentu"), QStringLiteral("Numer"), QStringLiteral("Data dok. fin."),
                           QStringLiteral("Kwota w EUR"), QStringLiteral("Symbol waluty"), QStringLiteral("Kurs"),
                           QStringLiteral("Kwota w PLN"), QStringLiteral("Różnica kursowa brutto"),
                           QStringLiteral("Różnica kursowa netto")}));
    QStringList rows = Rows(*list->GridBSet);
    for (QString& row : rows)
        row.remove(QChar(0xa0)).remove(u' ');
    const QString day = Today.toString(Qt::ISODate);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Przelewprzychodzący|KP1|%1|600,00|EUR|4,4000|2640,00|60,00|60,00").arg(day),
                                 QStringLiteral("Przelewprzychodzący|KP2|%1|400,00|EUR|4,2500|1700,00|-20,00|-20,00").arg(day),
                                 QStringLiteral("Razem|||1000,00|||4340,00|40,00|40,00")}));
    ASSERT_FALSE(list->SummaryTotals.isEmpty());
    EXPECT_DOUBLE_EQ(list->SummaryTotals.value(6).toDouble(), 4340.0);

    // Moves within one wait show the row current at its end.
    ASSERT_TRUE(list->DBGrid->LocateKey(2));
    ASSERT_TRUE(list->DBGrid->LocateKey(1));
    ASSERT_TRUE(list->DBGrid->LocateKey(2));
    EXPECT_EQ(list->PageControl->tabText(0), QStringLiteral("Podsumowania dla dokumentu FV 1 EUR [1]"));
    list->DetailsTimerTimer();
    EXPECT_EQ(list->PageControl->tabText(0), QStringLiteral("Podsumowania dla dokumentu FV 2 [2]"));
    EXPECT_EQ(Titles(*list->GridBSet).size(), 4);
    list->close();
}

// "Rozlicz" asks for its right, then settles the marked entries with one document; the
// documents that paid an entry are shown on request.
TEST_F(SettlementsBrowserTest, SettlesMarkedEntriesAndShowsTheirDocuments)
{
    Entry({1, QStringLiteral("FV/1"), 1230});
    Entry({2, QStringLiteral("FV/2"), 615});
    TFZapisRozliczeniaB* list = Open();
    ASSERT_NE(list, nullptr);

    // Nothing paid the entry yet.
    list->DBGrid->SetMarkedKeys({QStringLiteral("1")});
    Ui->ExpectMessage(QStringLiteral("Ten dokument nie jest rozliczony"));
    list->mPokazDR->trigger();

    Db().Exec(QStringLiteral("update KP_DOSTEP set KOD = 'off:' || KOD where KOD = 'KP.Fm.Op.ZapRozl.Rozl'"));
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
    list->BUpdate->click();
    Db().Exec(QStringLiteral("update KP_DOSTEP set KOD = 'KP.Fm.Op.ZapRozl.Rozl' where KOD = 'off:KP.Fm.Op.ZapRozl.Rozl'"));

    list->DBGrid->SetMarkedKeys({QStringLiteral("1"), QStringLiteral("2")});
    Ui->QueueForm<TFRozlicz>([](TFRozlicz& d) { d.BOK->click(); });
    Ui->QueueForm<TFDokumentFinansowy>([&](TFDokumentFinansowy& form) {
        form.Odbiorca()->SetIDRachunku(kAccount);
        form.BOK->click();
    });
    Ui->QueueAnswer(QStringLiteral("Rozliczono zaznaczone dokumenty, czy zlikwidować zaznaczenie?"), IDYES);
    list->BUpdate->click();
    EXPECT_EQ(list->DBGrid->MarkedCount(), 0);
    EXPECT_EQ(Shown(*list, 1, QStringLiteral("Pozostalo")).remove(QChar(0xa0)).remove(u' '), QStringLiteral("0,00"));
    EXPECT_EQ(Shown(*list, 2, QStringLiteral("Pozostalo")).remove(QChar(0xa0)).remove(u' '), QStringLiteral("0,00"));

    // The paying document is listed.
    list->DBGrid->SetMarkedKeys({QStringLiteral("2")});
    list->mPokazDR->trigger();
    TFDokumentFinansowyB* documents = nullptr;
    for (QWidget* window : OpenChildWindows())
        if (auto* open = qobject_cast<TFDokumentFinansowyB*>(window)) documents = open;
    ASSERT_NE(documents, nullptr);
    EXPECT_EQ(ListedKeys(*documents).size(), 1);
    documents->close();
    list->close();
}

// "Wydruki rozliczeń": the statement of the chosen contractors' entries in the chosen currency.
TEST_F(SettlementsBrowserTest, TheStatementPrintsTheChosenContractorsInTheChosenCurrency)
{
    for (const int id : {712, 713})
        Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA) values (:id, "
                                 ":firma, :nazwa, :nazwa2)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("firma"), Current.Company},
                   {QStringLiteral("nazwa"), QStringLiteral("Kontrahent %1").arg(id)},
                   {QStringLiteral("nazwa2"), QStringLiteral("Kontrahent %1").arg(id)}});
    Entry({1, QStringLiteral("FV 1 EUR"), 1000, 1, QStringLiteral("EUR"), 4.3});
    Entry({2, QStringLiteral("FV 2 EUR"), 250, 2, QStringLiteral("EUR"), 4.3, 0, 14, 712});
    Entry({3, QStringLiteral("FV 3 EUR"), 77, 1, QStringLiteral("EUR"), 4.3, 0, 14, 713});
    Entry({4, QStringLiteral("FV 4 PLN"), 500});
    Paid(1, 901, QStringLiteral("KP 1"), 600, 4.4);
    TFZapisRozliczeniaB* list = Open();
    ASSERT_NE(list, nullptr);
    const auto choose = [&](const QString& printout) {
        Ui->QueueForm<TFWybierzWydruk>([printout](TFWybierzWydruk& chooser) {
            EXPECT_EQ(chooser.LName->text(), QStringLiteral("Wydruki rozliczeń"));
            for (int i = 0; i < chooser.ReportsProTree->topLevelItemCount(); ++i)
                if (QTreeWidgetItem* item = chooser.ReportsProTree->topLevelItem(i); item->text(0) == printout) {
                    chooser.ReportsProTree->setCurrentItem(item);
                    Q_EMIT chooser.ReportsProTree->itemDoubleClicked(item, 0);
                    return;
                }
            ADD_FAILURE() << "no printout " << printout.toStdString();
            chooser.BAnuluj->click();
        });
    };
    const auto answer = [&](bool yes) {
        Ui->QueueForm<TFInformacja>([yes](TFInformacja& box) {
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Decyzja"));
            EXPECT_EQ(box.Label2->text(), QStringLiteral("Czy chcesz utworzyć raport dla wybranych kotrahentów?"));
            EXPECT_EQ(box.B2->text(), QStringLiteral("Tak"));
            EXPECT_EQ(box.B1->text(), QStringLiteral("Nie"));
            (yes ? box.B2 : box.B1)->click();
        });
    };

    // "Tak" and nobody chosen: nothing is printed (a print dialog would fail the test).
    choose(QStringLiteral("Rozliczenia bez uwzględniania kategorii i klasyfikacji"));
    answer(true);
    Ui->QueueForm<TFKontrahentB>([](TFKontrahentB& chooser) { chooser.reject(); });
    list->BDrukuj->click();

    // Two contractors and EUR: only their euro entries, in euro.
    QString text;
    choose(QStringLiteral("Rozliczenia bez uwzględniania kategorii i klasyfikacji"));
    answer(true);
    Ui->QueueForm<TFKontrahentB>([](TFKontrahentB& chooser) {
        chooser.DBGrid->SetMarkedKeys({QString::number(kContractor), QStringLiteral("712")});
        chooser.BSelect->click();
    });
    Ui->QueueForm<TFWalutaB>([](TFWalutaB& chooser) {
        ASSERT_TRUE(chooser.DBGrid->LocateKey(QStringLiteral("EUR")));
        chooser.BSelect->click();
    });
    Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) { d.BPodglad->click(); });
    Ui->QueueForm<TFWyniki>([&text](TFWyniki& w) {
        text = w.Memo->toPlainText();
        w.done(1);
    });
    list->BDrukuj->click();
    text.replace(QChar(0xa0), u' ');
    for (const QString& part : {QStringLiteral("ROZRACHUNKI"), QStringLiteral("Waluta: EUR"), QStringLiteral("FV 1 EUR"),
                                QStringLiteral("FV 2 EUR"), QStringLiteral("Kontrahent 712"),
                                QStringLiteral("Należności do zapłaty: 400,00"),
                                QStringLiteral("Zobowiązania do zapłaty: 250,00")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    for (const QString& part : {QStringLiteral("FV 3 EUR"), QStringLiteral("FV 4 PLN"), QStringLiteral("4 300,00")})
        EXPECT_FALSE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();

    // With classifications, "Nie": every contractor, each entry's classification under it.
    Db().Exec(QStringLiteral("insert into KP_GRUPA_KLASYFIKACJI (ID, NAZWA, ID_FIRMY, AKTYWNA) values (61, 'Dział', "
                             ":firma, 1)"),
              {{QStringLiteral("firma"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_klasyfikacja (ID, ID_KORZENIA, ID_GRUPY_KLASYFIKACJI, NAZWA, POZIOM) values "
                             "(62, 0, 61, 'Hurt', 1)"));
    Db().Exec(QStringLiteral("insert into KP_Klasyfikacja_Zapisu (ID, ID_KLASYFIKACJI) values (3, 62)"));
    text.clear();
    choose(QStringLiteral("Rozliczenia z uwzględnianiem kategorii i klasyfikacji"));
    answer(false);
    Ui->QueueForm<TFWalutaB>([](TFWalutaB& chooser) {
        ASSERT_TRUE(chooser.DBGrid->LocateKey(QStringLiteral("EUR")));
        chooser.BSelect->click();
    });
    Ui->QueueForm<TFDrukowanie>([](TFDrukowanie& d) { d.BPodglad->click(); });
    Ui->QueueForm<TFWyniki>([&text](TFWyniki& w) {
        text = w.Memo->toPlainText();
        w.done(1);
    });
    list->BDrukuj->click();
    for (const QString& part : {QStringLiteral("ROZRACHUNKI Z KATEGORIAMI I KLASYFIKACJAMI"), QStringLiteral("FV 3 EUR"),
                                QStringLiteral("Dział: Hurt"), QStringLiteral("FV 1 EUR")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("FV 4 PLN"))) << text.toStdString();
    list->close();
}

// The properties panel shows the current entry: what is left of it, its deadline and who paid it.
TEST_F(SettlementsBrowserTest, ThePropertiesPanelShowsTheEntrysSettlementState)
{
    Entry({1, QStringLiteral("FV 1 EUR"), 1000, 1, QStringLiteral("EUR"), 4.3, 0, 0});
    Paid(1, 901, QStringLiteral("KP 1"), 750, 4.4);
    Entry({2, QStringLiteral("FV 2"), 100, 2, QStringLiteral("PLN"), 1, 0, -1});
    TFZapisRozliczeniaB* list = Open();
    ASSERT_NE(list, nullptr);
    list->BWlasciwosciObiektu->click();
    EXPECT_FALSE(list->FrWlasciwosciObiektu->isHidden());
    const auto load = [&](int id) {
        if (list->DBGrid->CurrentKey().toInt() != id) {
            ASSERT_TRUE(list->DBGrid->LocateKey(id));
            list->DetailsTimerTimer();
        }
        list->FrWlasciwosciObiektu->TimerTimer();
    };
    const auto row = [&](const QString& caption) -> QTreeWidgetItem* {
        const auto found = list->FrWlasciwosciObiektu->pgTabela->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    };
    load(1);
    EXPECT_EQ(list->FrWlasciwosciObiektu->ObjectId, 1);
    QTreeWidgetItem* settlement = row(QStringLiteral("Do rozliczenia 25%"));
    ASSERT_NE(settlement, nullptr);
    EXPECT_EQ(settlement->text(1).replace(QChar(0xa0), u' '), QStringLiteral("250,00 z1 000,00  EUR"));
    ASSERT_NE(row(QStringLiteral("Dni na zapłatę")), nullptr);
    EXPECT_EQ(row(QStringLiteral("Dni na zapłatę"))->text(1), QStringLiteral("0"));
    ASSERT_NE(row(QStringLiteral("Nr dok. fin.")), nullptr);
    EXPECT_EQ(row(QStringLiteral("Nr dok. fin."))->text(1), QStringLiteral("KP 1"));
    EXPECT_EQ(row(QStringLiteral("Dokument"))->text(1), QStringLiteral("SPRZEDAŻY"));

    load(2);
    ASSERT_NE(row(QStringLiteral("Dni po terminie")), nullptr);
    EXPECT_EQ(row(QStringLiteral("Dni po terminie"))->text(1), QStringLiteral("1"));
    EXPECT_EQ(row(QStringLiteral("Dokument"))->text(1), QStringLiteral("ZAKUPU"));
    EXPECT_EQ(row(QStringLiteral("Nr dok. fin.")), nullptr);
    list->close();
}

// As a selection the list says what it asks for and settles nothing.
TEST_F(SettlementsBrowserTest, AsASelectionItOffersNoSettling)
{
    Entry({1, QStringLiteral("FV 1"), 100});
    Ui->QueueForm<TFZapisRozliczeniaB>([](TFZapisRozliczeniaB& list) {
        EXPECT_EQ(list.windowTitle(), QStringLiteral("Wybierz dokument"));
        EXPECT_EQ(list.LBig->text(), QStringLiteral("Wybierz dokument"));
        EXPECT_FALSE(list.BUpdate->isEnabled());
        list.BSelect->click();
    });
    EXPECT_EQ(DataM->SelectFromBrowser(TFZapisRozliczeniaB::Kind, QStringLiteral("0")), QStringLiteral("1"));
}

} // namespace settlements_browser
