// The entries of a VAT register as a user reaches them from the main window's VAT menu: the
// columns of each kind of register, the current-year view, the sums, the buffer counter, the
// chooser of a correction's primary document and the panes kept per register.
#include <algorithm>
#include <string>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include "database/procedures/VatRegisters.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/events/KlasyfikacjeTreeFr.h"
#include "dormo/ledger/IleWBuforzeFr.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatregisters/ZapisRejestrB.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"
#include "support/AutoFilter.h"
#include "support/EntryBuilder.h"
#include "support/Marking.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"
#include "VatRegisterMenu.h"

namespace {

class ZapisRejestrBTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterVatRegisterWindows();
        dormo::database::RegisterVatRegisterProcedures();
        SignedInCompany::SetUp();
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        SignedInCompany::TearDown();
    }
    int Company() const { return Current.Company; }
    int RegisterId(const QString& name)
    {
        return Db().Scalar(QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :f and NAZWA = :n"),
                           {{QStringLiteral("f"), TAktualnaFirma::ID}, {QStringLiteral("n"), name}})
            .toInt();
    }
    // The register's item of the main window's VAT menu, clicked; the list it opened.
    TFZapisRejestrB* Open(const QString& name) { return OpenRegisterFromMenu(*Window, name); }
    static QStringList Titles(TFZapisRejestrB& list)
    {
        QStringList titles;
        for (const TWFColumn& c : list.DBGrid->Columns())
            titles << c.Title;
        return titles;
    }
    static QList<int> Keys(TFZapisRejestrB& list)
    {
        QList<int> keys = ListedKeys(list);
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    // An entry of the register: its tax point and month of deduction (either may be empty).
    EntryBuilder Entry(int id, int registerId, const QDate& document, const QDate& taxPoint, const QDate& deduction = {},
                       bool buffered = false)
    {
        EntryBuilder e = buffered ? EntryBuilder::Buffered(id, TAktualnaFirma::ID, document)
                                  : EntryBuilder::Main(id, TAktualnaFirma::ID, document);
        e.InRegister(registerId, id, taxPoint, deduction);
        if (!taxPoint.isValid()) e.Set(QStringLiteral("DATA_NALICZENIA_VAT"), QVariant());
        return e;
    }
};

TEST_F(ZapisRejestrBTest, ARegistersEntriesAreMarkedAsInEveryList)
{
    Month(2025, 3);
    const int sales = RegisterId(QStringLiteral("Sprzedaż"));
    for (int id : {11, 12, 13})
        Entry(id, sales, QDate(2025, 3, id - 10), QDate(2025, 3, id - 10)).Write(Db());
    TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    ExpectListMarksItsRows(*list, {QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13")});
}

TEST_F(ZapisRejestrBTest, EachKindOfRegisterOpensWithItsCaptionColumnsAndCommands)
{
    Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU, "
                             "PRZENIESIENIE_ZAPISU, MARZA) values (:f, 'Marża', 1, 3, 1, 1)"),
              {{QStringLiteral("f"), Company()}});
    Window->RebuildCompanyMenus();
    // A year before the company's numbering of entries: the month command says so.
    Ui->ExpectMessage(QStringLiteral("Nie wprowadzono sposobu numeracji zapisów księgowych na rok 2013"));
    Month(2013, 3);
    struct Case
    {
        const char* name;
        const char* first;
        bool deductionKind;
        bool margin;
        bool toLedger;
    };
    const Case cases[] = {
        {"Sprzedaż", "nr_zapisu_rejestru", true, false, true},
        {"Marża", "nr_zapisu_rejestru", true, true, true},
        {"Zakupy", "nr_zapisu_rejestru", true, false, false},
        {"WNT środków trwałych", "NRY_ZAPISU_REJESTRU", false, false, false},
        {"Odwrotne obciążenie", "NRY_ZAPISU_REJESTRU", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFZapisRejestrB* list = Open(QString::fromUtf8(c.name));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Rejestr ") + QString::fromUtf8(c.name));
        EXPECT_EQ(list->DBGrid->Columns().front().FieldName, QString::fromLatin1(c.first));
        const QStringList titles = Titles(*list);
        EXPECT_EQ(titles.last() == QStringLiteral("Rodzaj odliczenia"), c.deductionKind);
        EXPECT_FALSE(!c.deductionKind && titles.contains(QStringLiteral("Rodzaj odliczenia")));
        const int remarks = int(titles.indexOf(QStringLiteral("Uwagi")));
        EXPECT_EQ(titles.mid(remarks + 1, 2) == (QStringList{"Zakup brutto", "Sprzedaz brutto"}), c.margin);
        EXPECT_EQ(list->BDoKsiegi->isHidden(), !c.toLedger);
        EXPECT_FALSE(list->BKasowy->isHidden());
        // Every column is one of the statement's.
        for (const TWFColumn& column : list->DBGrid->Columns())
            EXPECT_TRUE(list->BrowseDataSet->SqlSource.contains(column.FieldName, Qt::CaseInsensitive))
                << column.FieldName.toStdString();
        list->close();
        delete list;
    }
    // A purchase register in 2012 has no register for the current period.
    Ui->ExpectMessage(QStringLiteral("Nie wprowadzono sposobu numeracji zapisów księgowych na rok 2012"));
    Month(2012, 3);
    TFZapisRejestrB* purchases = Open(QStringLiteral("Zakupy"));
    ASSERT_NE(purchases, nullptr);
    EXPECT_TRUE(purchases->BKasowy->isHidden());
    delete purchases;

    // A flat-rate company's sales register posts to its register of revenue.
    const TestCompany flat = MakeCompany(QStringLiteral("Ryczałtowa"), 3);
    EnterCompany(flat.Company);
    TFZapisRejestrB* sales = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(sales, nullptr);
    EXPECT_EQ(sales->BDoKsiegi->text(), QStringLiteral("Do Ewidencji"));
    EXPECT_EQ(sales->findChild<QLabel*>(QStringLiteral("BDoKsiegiShortcut"))->text(), QStringLiteral("Ctrl+E"));
    // Its commands not built yet say so.
    Ui->ExpectMessage(QStringLiteral("nie jest jeszcze dostępna"));
    sales->BHistoria->click();
    // "Rozlicz" settles only what is marked.
    Ui->ExpectMessage(QStringLiteral("Lista dokumentów do rozliczenia jest pusta"));
    sales->BRozlicz->click();
}

TEST_F(ZapisRejestrBTest, TheCurrentYearViewReadsTheRegistersDateAndTheSumsFollowIt)
{
    const int sales = RegisterId(QStringLiteral("Sprzedaż"));
    const int unlinked = [this] {
        Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU) "
                                 "values (:f, 'Bez powiązania', 0, 3)"),
                  {{QStringLiteral("f"), Company()}});
        return RegisterId(QStringLiteral("Bez powiązania"));
    }();
    Window->RebuildCompanyMenus();
    struct Case
    {
        int id;
        int registerId;
        QDate document;
        QDate taxPoint;
        QDate deduction;
        bool inYear;
    };
    const Case cases[] = {
        {1, sales, QDate(2024, 12, 20), QDate(2024, 12, 31), {}, false},
        {2, sales, QDate(2024, 12, 28), QDate(2025, 1, 2), {}, true},
        {3, sales, QDate(2025, 1, 5), {}, {}, true},
        {4, sales, QDate(2024, 12, 30), {}, {}, false},
        {5, sales, QDate(2025, 12, 31), QDate(2026, 1, 1), {}, false},
        {6, unlinked, QDate(2024, 12, 20), {}, QDate(2025, 1, 1), true},
        {7, unlinked, QDate(2025, 2, 1), {}, {}, false},
        {8, unlinked, QDate(2025, 2, 1), {}, QDate(2024, 12, 1), false},
    };
    for (const Case& c : cases)
        Entry(c.id, c.registerId, c.document, c.taxPoint, c.deduction)
            .Set(QStringLiteral("WARTOSC_NETTO"), 10.0 * c.id)
            .Set(QStringLiteral("WARTOSC_VAT"), 1.0 * c.id)
            .Set(QStringLiteral("KOREKTA"), c.id == 3 || c.id == 6 || c.id == 1 ? 1 : 0)
            .Write(Db());
    Month(2025, 6);
    for (const auto& [name, registerId] : {std::pair{"Sprzedaż", sales}, std::pair{"Bez powiązania", unlinked}}) {
        SCOPED_TRACE(name);
        TFZapisRejestrB* list = Open(QString::fromUtf8(name));
        ASSERT_NE(list, nullptr);
        QList<int> all, year;
        qint64 net = 0;
        for (const Case& c : cases)
            if (c.registerId == registerId) {
                all << c.id;
                if (c.inYear) {
                    year << c.id;
                    net += 1000 * c.id;
                }
            }
        EXPECT_EQ(Keys(*list), all);
        list->BShowSum->click();
        list->BRokFiltruj->click();
        EXPECT_EQ(Keys(*list), year);
        const auto sums = list->Sumy();
        ASSERT_TRUE(sums.has_value());
        EXPECT_EQ(sums->first, net);
        // The tree's filter narrows the sums as it narrows the list.
        ChooseAutoFilterValue(*list, QStringLiteral("Korekta"), QStringLiteral("Tak"));
        const int correction = registerId == sales ? 3 : 6;
        EXPECT_EQ(Keys(*list), (QList<int>{correction}));
        EXPECT_EQ(list->Sumy()->first, 1000 * correction);
        list->close();
        delete list;
    }
}

TEST_F(ZapisRejestrBTest, TheSumsShowNetVatAndGrossAndTheCounterTheMonthsBufferEntries)
{
    const int sales = RegisterId(QStringLiteral("Sprzedaż"));
    const QDate march(2025, 3, 10);
    Entry(1, sales, march, march).Set(QStringLiteral("WARTOSC_NETTO"), 100.0).Set(QStringLiteral("WARTOSC_VAT"), 23.0).Write(Db());
    Entry(2, sales, march, march).Set(QStringLiteral("WARTOSC_NETTO"), 200.0).Set(QStringLiteral("WARTOSC_VAT"), 16.0).Write(Db());
    Entry(3, sales, march, march).Set(QStringLiteral("WARTOSC_NETTO"), -50.0).Set(QStringLiteral("WARTOSC_VAT"), -11.5).Write(Db());
    // In the buffer: one in March, one in May (another month, the same quarter: April to June).
    Entry(4, sales, march, march, {}, true).Write(Db());
    Entry(5, sales, QDate(2025, 5, 5), QDate(2025, 5, 5), {}, true).Write(Db());
    Month(2025, 3);
    TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    list->BShowSum->click();
    EXPECT_EQ(list->LSumNetto->text(), QStringLiteral("250,00"));
    EXPECT_EQ(list->LSumVAT->text(), QStringLiteral("27,50"));
    EXPECT_EQ(list->LSumBrutto->text(), QStringLiteral("277,50"));
    EXPECT_EQ(list->IleWBuforze->Ile(), 1);
    // Its toggle lists the register's buffer entries alone.
    list->IleWBuforze->sbBufor->click();
    EXPECT_EQ(Keys(*list), (QList<int>{4, 5}));
    list->IleWBuforze->sbBufor->click();
    // A quarterly VAT payer counts the quarter; the list follows the month as it moves.
    VatSettlement(true);
    list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    Month(2025, 4);
    EXPECT_EQ(list->IleWBuforze->Ile(), 1);
    Month(2025, 1);
    EXPECT_EQ(list->IleWBuforze->Ile(), 1);
}

// The list shows the tax number without the kind's prefix the entry stores, and marks in "R" the
// entries that have a ledger column instead of showing the column's number.
TEST_F(ZapisRejestrBTest, TheListShowsBareTaxNumbersAndMarksEntriesWithALedgerColumn)
{
    const int sales = RegisterId(QStringLiteral("Sprzedaż"));
    const QDate march(2025, 3, 10);
    const struct
    {
        int id;
        const char* stored;
        int column;
        const char* nip;
        const char* mark;
    } cases[] = {{1, "N:9543219871", 7, "9543219871", "\u2713"},
                 {2, "P:85031502341", 0, "85031502341", ""},
                 {3, "DE123456789", 10, "DE123456789", "\u2713"}};
    for (const auto& c : cases)
        Entry(c.id, sales, march, march)
            .Set(QStringLiteral("KONTRAHENT_NIP"), QString::fromLatin1(c.stored))
            .Set(QStringLiteral("KOLUMNA"), c.column)
            .Write(Db());
    Month(2025, 3);
    TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    TWFGridModel* model = list->DBGrid->Model();
    const auto shown = [&](const QString& field) {
        for (int i = 0; i < list->DBGrid->Columns().size(); ++i)
            if (list->DBGrid->Columns()[i].FieldName.compare(field, Qt::CaseInsensitive) == 0) return model->ModelColumn(i);
        ADD_FAILURE() << "no column " << field.toStdString();
        return 0;
    };
    const int nipColumn = shown(QStringLiteral("NIP_VAT"));
    const int markColumn = shown(QStringLiteral("kolumna"));
    EXPECT_EQ(model->headerData(markColumn, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("R"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(list->DBGrid->LocateKey(c.id));
        const int row = list->DBGrid->CurrentRow();
        EXPECT_EQ(model->index(row, nipColumn).data().toString(), QString::fromLatin1(c.nip));
        EXPECT_EQ(model->index(row, markColumn).data().toString(), QString::fromUtf8(c.mark));
    }
}

TEST_F(ZapisRejestrBTest, AsAChooserItListsTheContractorsEarlierEntriesOfTheSameLinkOnly)
{
    const int sales = RegisterId(QStringLiteral("Sprzedaż"));
    const int corrections = RegisterId(QStringLiteral("Sprzedaż - korekty"));
    const int purchases = RegisterId(QStringLiteral("Zakupy"));
    const QString nip = QStringLiteral("5260250274");
    struct Case
    {
        int id;
        int registerId;
        QDate booked;
        const char* nip;
    };
    const Case cases[] = {
        {1, sales, QDate(2024, 3, 31), "5260250274"},       // listed
        {2, corrections, QDate(2024, 1, 5), "5260250274"},  // listed: a register of the same link
        {3, sales, QDate(2024, 4, 1), "5260250274"},        // after the correction
        {4, sales, QDate(2024, 3, 1), "1111111111"},        // another contractor
        {5, purchases, QDate(2024, 3, 1), "5260250274"},    // another link
        {6, sales, QDate(2024, 3, 2), "5260250274"},        // the correction itself
    };
    for (const Case& c : cases)
        Entry(c.id, c.registerId, c.booked, c.booked).Set(QStringLiteral("KONTRAHENT_NIP"), QString::fromLatin1(c.nip)).Write(Db());
    ListaParametrow.AddParametr(QStringLiteral("NrRejestruVAT"), corrections);
    ListaParametrow.AddParametr(QStringLiteral("DataDokumentuKorygujacego"), QDate(2024, 3, 31));
    ListaParametrow.AddParametr(QStringLiteral("NIPKontrahenta"), nip);
    ListaParametrow.AddParametr(QStringLiteral("IDBiezacegoZapisu"), 6);
    Ui->QueueForm<TFZapisRejestrB>([](TFZapisRejestrB& chooser) {
        EXPECT_TRUE(chooser.TrybWyboru);
        EXPECT_EQ(Keys(chooser), (QList<int>{1, 2}));
        for (QPushButton* b : {chooser.BInsert, chooser.BUpdate, chooser.BDel, chooser.BSumowanie, chooser.BDoKsiegi})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        chooser.reject();
    });
    DataM->SelectFromBrowser(TFZapisRejestrB::Kind, QString());

    // With no register known there is nothing to choose from.
    Ui->QueueAnswer(QStringLiteral("Nie można w tej chwili jednoznacznie określić rejestru"), IDOK);
    EXPECT_TRUE(DataM->SelectFromBrowser(TFZapisRejestrB::Kind, QString(), nullptr, false, 0).isEmpty());
}

TEST_F(ZapisRejestrBTest, ARegisterKeepsItsPanesAndYearViewAndADeletedOneSaysSo)
{
    TFZapisRejestrB* sales = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(sales, nullptr);
    sales->show();
    sales->BShowSum->click();
    sales->BRokFiltruj->click();
    sales->close();
    delete sales;
    sales = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(sales, nullptr);
    sales->show();
    EXPECT_TRUE(sales->BShowSum->isChecked());
    EXPECT_FALSE(sales->PSum->isHidden());
    EXPECT_TRUE(sales->BRokFiltruj->isChecked());
    TFZapisRejestrB* purchases = Open(QStringLiteral("Zakupy"));
    ASSERT_NE(purchases, nullptr);
    purchases->show();
    EXPECT_FALSE(purchases->BShowSum->isChecked());
    EXPECT_FALSE(purchases->BRokFiltruj->isChecked());

    Ui->ExpectMessage(QStringLiteral("Ten rejestr został usunięty!"));
    DataM->OpenBrowser(TFZapisRejestrB::Kind, 999999, 6);
}

} // namespace

namespace {

QStringList AutoFilterCaptions(TFZapisRejestrB& list)
{
    QStringList captions;
    for (QAction* action : list.AutoFilterMenu->actions())
        captions << action->text();
    return captions;
}

class ZapisRejestrBFiltryTest : public ZapisRejestrBTest
{
};

} // namespace

TEST_F(ZapisRejestrBFiltryTest, EachRegisterNarrowsItsEntriesByTheComponentsOfItsKind)
{
    const int sales = RegisterId(QStringLiteral("Sprzedaż"));
    const int purchases = RegisterId(QStringLiteral("Zakupy"));
    const QDate march(2025, 3, 10);
    // Sales: a confirmed KSeF invoice, one without a tax point whose key failed, a receipt.
    for (int id : {1, 2, 3})
        Entry(id, sales, march, id == 2 ? QDate() : march).Write(Db());
    // Purchases: deducted in full in March, one without a month of deduction.
    Entry(11, purchases, march, {}, QDate(2025, 3, 1)).Write(Db());
    Entry(12, purchases, march, {}).Write(Db());
    const auto set = [this](int id, const char* assignments) {
        Db().Exec(QStringLiteral("update KP_ZAPIS set ") + QString::fromLatin1(assignments) + QStringLiteral(" where ID = :id"),
                  {{QStringLiteral("id"), id}});
    };
    set(1, "KSeF_Status = 2, KSeF_Status_Blad = '0', KSEF_ID = '5250000000-20250310-ABCDEF-01', "
           "KSeF_Data_Wyslania = '2025-03-11 09:15:00'");
    set(2, "KSeF_Status = 2, KSeF_Status_Blad = '1', KSeF_Tryb = 'CRITICAL FAILURE'");
    set(3, "FISKALNY = 1, KSeF_Status = 1, KSeF_Tryb = 'ONLINE'");
    set(11, "KodOdliczeniaVAT = 100");
    set(12, "KodOdliczeniaVAT = 401");
    Month(2025, 3);

    // The tree of each kind of register offers the moment that kind is settled by.
    struct Offer
    {
        const char* name;
        QStringList offered;
        QStringList absent;
    };
    const Offer offers[] = {
        {"Sprzedaż",
         {"Okresy (Data pow. ob. podatkowego)", "Moment naliczenia VAT", "Paragon", "Faktury", "Typ VAT"},
         {"Moment odliczenia VAT", "Miesiąc odliczenia VAT", "Odliczenie VAT"}},
        {"Zakupy",
         {"Moment odliczenia VAT", "Odliczenie VAT", "Miesiąc odliczenia VAT"},
         {"Okresy (Data pow. ob. podatkowego)", "Moment naliczenia VAT", "Paragon"}},
    };
    for (const Offer& o : offers) {
        SCOPED_TRACE(o.name);
        TFZapisRejestrB* list = Open(QString::fromUtf8(o.name));
        ASSERT_NE(list, nullptr);
        const QStringList captions = AutoFilterCaptions(*list);
        for (const QString& caption : o.offered)
            EXPECT_TRUE(captions.contains(caption)) << caption.toStdString();
        for (const QString& caption : o.absent)
            EXPECT_FALSE(captions.contains(caption)) << caption.toStdString();
        for (const char* common : {"Okresy (Data dokumentu)", "Licz VAT", "Stan Rozliczenia",
                                   "Waluta", "Stawka VAT", "KSeF: status", "KSeF: tryb", "Okresy (Data dodania)"})
            EXPECT_TRUE(captions.contains(QString::fromUtf8(common))) << common;
        list->close();
        delete list;
    }

    struct Case
    {
        const char* name;
        const char* component;
        const char* value;
        QList<int> listed;
    };
    const Case cases[] = {
        {"Sprzedaż", "KSeF: status", "Potwierdzony", {1}},
        {"Sprzedaż", "KSeF: status", "Niepotwierdzony (nieznany/nie dotyczy)", {3}},
        {"Sprzedaż", "KSeF: tryb", "KSeF Online", {3}},
        {"Sprzedaż", "Moment naliczenia VAT", "Nieokreślony", {2}},
        {"Sprzedaż", "Moment naliczenia VAT", "Określony", {1, 3}},
        {"Sprzedaż", "KsEF: numer", "Tak", {1}},
        {"Sprzedaż", "Paragon", "Tak", {3}},
        {"Zakupy", "Moment odliczenia VAT", "Określony", {11}},
        {"Zakupy", "Moment odliczenia VAT", "Nieokreślony", {12}},
        {"Zakupy", "Odliczenie VAT", "Całkowite", {11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.component + " / " + c.value);
        TFZapisRejestrB* list = Open(QString::fromUtf8(c.name));
        ASSERT_NE(list, nullptr);
        list->BShowSum->click();
        ChooseAutoFilterValue(*list, QString::fromUtf8(c.component), QString::fromUtf8(c.value));
        EXPECT_EQ(Keys(*list), c.listed);
        // The sums read the same rows.
        EXPECT_TRUE(list->Sumy().has_value());
        list->close();
        delete list;
    }
    // Two modes read "KSeF Awaria całkowita": the second is the code "CRITICAL FAILURE".
    TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    ChooseAutoFilterValue(*list, QStringLiteral("KSeF: tryb"), 6);
    EXPECT_EQ(Keys(*list), QList<int>{2});
    list->close();
    delete list;
}

TEST_F(ZapisRejestrBFiltryTest, TheClassificationsPaneFollowsTheCurrentEntryAndIsKeptPerRegister)
{
    const int sales = RegisterId(QStringLiteral("Sprzedaż"));
    const QDate march(2025, 3, 10);
    Entry(1, sales, march, march).Write(Db());
    Entry(2, sales, march, march).Write(Db());
    Db().Exec(QStringLiteral("insert into KP_GRUPA_KLASYFIKACJI (ID, NAZWA, ID_FIRMY, AKTYWNA) values (100, 'Rodzaj', :f, 1)"),
              {{QStringLiteral("f"), Company()}});
    Db().Exec(QStringLiteral("insert into KP_klasyfikacja (ID, ID_KORZENIA, ID_GRUPY_KLASYFIKACJI, NAZWA, POZIOM) values "
                             "(201, 0, 100, 'Usługi', 1)"));
    Db().Exec(QStringLiteral("insert into KP_klasyfikacja_zapisu (ID, ID_KLASYFIKACJI) values (2, 201)"));
    Month(2025, 3);
    TFZapisRejestrB* list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    list->show();
    EXPECT_TRUE(list->FrKlasyfikacjeTree->isHidden());
    list->BCategory->click();
    EXPECT_FALSE(list->FrKlasyfikacjeTree->isHidden());
    ASSERT_TRUE(list->DBGrid->LocateKey(2));
    EXPECT_EQ(list->FrKlasyfikacjeTree->RecordId(), 2);
    list->FrKlasyfikacjeTree->tmKlasyfikacjeTimer();
    QStringList nodes;
    for (QTreeWidgetItem* node : list->FrKlasyfikacjeTree->Nodes())
        nodes << node->text(0);
    EXPECT_TRUE(nodes.contains(QStringLiteral("Usługi"))) << nodes.join(u',').toStdString();
    EXPECT_TRUE(list->close());
    delete list;

    // Reopened, the register shows the pane again; another register starts without it.
    list = Open(QStringLiteral("Sprzedaż"));
    ASSERT_NE(list, nullptr);
    list->show();
    EXPECT_TRUE(list->BCategory->isChecked());
    EXPECT_FALSE(list->FrKlasyfikacjeTree->isHidden());
    TFZapisRejestrB* purchases = Open(QStringLiteral("Zakupy"));
    ASSERT_NE(purchases, nullptr);
    purchases->show();
    EXPECT_FALSE(purchases->BCategory->isChecked());
    EXPECT_TRUE(purchases->FrKlasyfikacjeTree->isHidden());
}

// "Samochód" of a purchase register: the company's cars as make and registration, read at every
// fill, each selecting the entries of that car.
TEST_F(ZapisRejestrBFiltryTest, TheCarsOfTheCompanySelectTheirEntriesAndANewCarShowsAtTheNextFill)
{
    const int purchases = RegisterId(QStringLiteral("Zakupy"));
    const QDate march(2025, 3, 10);
    for (int id : {11, 12, 13})
        Entry(id, purchases, march, {}, QDate(2025, 3, 1)).Write(Db());
    const auto car = [this](int id, const char* make, const char* plate, int company) {
        Db().Exec(QStringLiteral("insert into KP_SAMOCHOD (ID, ID_FIRMY, MARKA, NR_REJESTRACYJNY) values (:id, :f, :m, :n)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), company}, {QStringLiteral("m"), QString::fromUtf8(make)},
                   {QStringLiteral("n"), QString::fromUtf8(plate)}});
    };
    car(501, "Toyota", "WX 12345", Company());
    car(502, "Audi", "KR 777", Company());
    car(503, "Fiat", "PO 1", Company() + 1000); // another company's
    Db().Exec(QStringLiteral("update KP_ZAPIS set ID_SAMOCHODU = 501 where ID in (11, 13)"));
    Db().Exec(QStringLiteral("update KP_ZAPIS set ID_SAMOCHODU = 502 where ID = 12"));
    Month(2025, 3);
    TFZapisRejestrB* list = Open(QStringLiteral("Zakupy"));
    ASSERT_NE(list, nullptr);
    const auto captions = [](QTreeWidgetItem* head) {
        QStringList texts;
        for (int i = 0; head && i < head->childCount(); ++i)
            texts << head->child(i)->text(0);
        return texts;
    };
    QTreeWidgetItem* head = AddAutoFilter(*list, QStringLiteral("Samochód"));
    EXPECT_EQ(captions(head), (QStringList{QStringLiteral("Audi: KR 777"), QStringLiteral("Toyota: WX 12345")}));
    ChooseAutoFilterValue(*list, QStringLiteral("Samochód"), QStringLiteral("Toyota: WX 12345"));
    EXPECT_EQ(Keys(*list), (QList<int>{11, 13}));
    ChooseAutoFilterValue(*list, QStringLiteral("Samochód"), QStringLiteral("Audi: KR 777"));
    EXPECT_EQ(Keys(*list), QList<int>{12});
    car(504, "BMW", "GD 2", Company());
    head = AddAutoFilter(*list, QStringLiteral("Samochód"));
    EXPECT_EQ(captions(head), (QStringList{QStringLiteral("Audi: KR 777"), QStringLiteral("BMW: GD 2"),
                                           QStringLiteral("Toyota: WX 12345")}));
    list->close();
    delete list;
}
