// The filter tree of the list of entries as a clerk uses it from "Księga": the ledger column of
// the year's template, the settlement state, the VAT type, art. 26i, renumbering, suspension,
// the transaction codes, the categories, custom lines on the amount, the contractor and the
// description, and a saved tree that reopens with the same rows.
#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

#include "LedgerBrowserFixture.h"
#include "dormo/contractors/KontrahentB.h"
#include "dormo/filters/EntryFilters.h"
#include "dormo/framework/Filter.h"
#include "support/AutoFilter.h"
#include "support/QtPrinters.h"

namespace {

class LedgerFiltersTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterContractors();
        LedgerBrowserFixture::SetUp();
    }

    int Company() const { return Current.Company; }

    EntryBuilder Entry(int id, const QDate& date, double amount = 100, int direction = 1, int column = 7)
    {
        return EntryBuilder::Main(id, Company(), date)
            .Set(QStringLiteral("KIERUNEK"), direction)
            .Set(QStringLiteral("KOLUMNA"), column)
            .Set(QStringLiteral("wartosc1"), amount)
            .Set(QStringLiteral("KWOTA_ZAPISU"), amount);
    }
    void Update(int id, const QString& assignments, QVariantMap values = {})
    {
        values.insert(QStringLiteral("id"), id);
        Db().Exec(QStringLiteral("update KP_ZAPIS set ") + assignments + QStringLiteral(" where ID = :id"), values);
    }

    // Closes the list for good, so the next "Księga" makes a new window.
    static void Close(TFZapisKPVatB* list)
    {
        list->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QAction* MenuItem(TFZapisKPVatB& list, const QString& caption)
    {
        for (QAction* action : list.AutoFilterMenu->actions())
            if (action->text() == caption)
                return action;
        return nullptr;
    }
    // The component's node added under "Wszystko" from the menu, as a user adds it.
    static QTreeWidgetItem* AddComponent(TFZapisKPVatB& list, const QString& caption)
    {
        QAction* item = MenuItem(list, caption);
        EXPECT_NE(item, nullptr) << "no automatic filter " << caption.toStdString();
        if (!item)
            return nullptr;
        list.ProTree->clearSelection();
        list.ProTree->setCurrentItem(list.AllNode());
        list.AutoFilterItemClick(item);
        return list.AllNode()->child(list.AllNode()->childCount() - 1);
    }
    static QStringList Captions(QTreeWidgetItem* head)
    {
        QStringList captions;
        for (int i = 0; head && i < head->childCount(); ++i)
            captions << head->child(i)->text(0);
        return captions;
    }
    static void Select(TFZapisKPVatB& list, QTreeWidgetItem* node)
    {
        list.ProTree->clearSelection();
        list.ProTree->setCurrentItem(node);
        list.ProTreeChange();
    }
    static QTreeWidgetItem* Find(QTreeWidgetItem* head, const QString& caption)
    {
        QList<QTreeWidgetItem*> nodes{head};
        while (!nodes.isEmpty()) {
            QTreeWidgetItem* node = nodes.takeFirst();
            for (int i = 0; i < node->childCount(); ++i) {
                if (node->child(i)->text(0) == caption)
                    return node->child(i);
                nodes << node->child(i);
            }
        }
        ADD_FAILURE() << "no node " << caption.toStdString();
        return nullptr;
    }
    // A custom filter of one line under "Wszystko"; pick runs with the dialog before OK.
    void AddCustomLine(TFZapisKPVatB& list, const QString& column, const QString& op, const QString& value,
                       const std::function<void(TFFilter&)>& pick = {})
    {
        list.ProTree->clearSelection();
        list.ProTree->setCurrentItem(list.AllNode());
        Ui->QueueForm<TFFilter>([=](TFFilter& form) {
            form.ColumnBox(0)->setCurrentText(column);
            form.ColumnBox(0)->activated(form.ColumnBox(0)->currentIndex());
            form.OperatorBox(0)->setCurrentText(op);
            if (pick)
                pick(form);
            else
                qobject_cast<QLineEdit*>(form.ValueControl(0))->setText(value);
            form.BOK->click();
        });
        list.BTreeIns->click();
        Select(list, list.AllNode()->child(list.AllNode()->childCount() - 1));
    }
};

TEST_F(LedgerFiltersTest, TheColumnFollowsTheYearsTemplateAndFindsAnEntryByAnyOfItsColumns)
{
    Month(2026, 3);
    Entry(1, QDate(2026, 3, 2)).Write(Db());
    Entry(2, QDate(2026, 3, 3), 100, 2, 10).Write(Db());
    Entry(3, QDate(2026, 3, 4), 100, 2, 10).Write(Db());
    Update(2, QStringLiteral("kolumna3 = 7"));
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    QTreeWidgetItem* head = AddComponent(*list, QStringLiteral("Kolumna"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(Captions(head), (QStringList{"Wszystkie", "09   - sprzedaż towarów i usług", "10   - inne przychody",
                                           "12 - zakup towarów", "13 - koszty uboczne zakupu", "14 - wynagrodzenia",
                                           "15 - pozostałe koszty", "17 - inne", "18 - działalność badaw.-rozwoj."}));
    EXPECT_EQ(NodeData(head->child(1))->Value, 7);
    Select(*list, head->child(1));
    EXPECT_EQ(Keys(*list), (QList<int>{1, 2}));
    Select(*list, Find(head, QStringLiteral("12 - zakup towarów")));
    EXPECT_EQ(Keys(*list), (QList<int>{2, 3}));
    Select(*list, head->child(0)); // "Wszystkie"
    EXPECT_EQ(Keys(*list), (QList<int>{1, 2, 3}));
    Close(list);

    // 2025 keeps the 2017 template: its research column, and the old column among the choices only.
    Month(2025, 6);
    list = OpenLedger();
    ASSERT_NE(list, nullptr);
    head = AddComponent(*list, QStringLiteral("Kolumna"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->child(head->childCount() - 1)->text(0), QStringLiteral("16 - działalność badaw.-rozwoj."));
    EXPECT_EQ(NodeData(head->child(head->childCount() - 1))->Value, 17);
    EXPECT_FALSE(Captions(head).contains(QStringLiteral("!12! - ze starego wzoru księgi")));
    auto* column = dynamic_cast<TFCZapisKolumna*>(list->FindFilterComponent(102));
    ASSERT_NE(column, nullptr);
    const auto choices = column->Choices();
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices.front(), std::make_pair(QStringLiteral(" 7 - sprzedaż towarów i usług"), 7));
    EXPECT_EQ(choices.back(), std::make_pair(QStringLiteral("!12! - ze starego wzoru księgi"), 12));
    Close(list);

    // A flat-rate company chooses the kind of revenue: the rows with an amount at that rate.
    const TestCompany flat = MakeCompany(QStringLiteral("Ryczałt"), 3);
    EnterCompany(flat.Company);
    Month(2026, 3);
    EntryBuilder::Main(11, flat.Company, QDate(2026, 3, 2)).Set(QStringLiteral("KOLUMNA"), 7)
        .Set(QStringLiteral("wartosc1"), 100.0).Set(QStringLiteral("KWOTA_ZAPISU"), 100.0).Write(Db());
    EntryBuilder::Main(12, flat.Company, QDate(2026, 3, 3)).Set(QStringLiteral("KOLUMNA"), 3)
        .Set(QStringLiteral("wartosc1"), 100.0).Set(QStringLiteral("KWOTA_ZAPISU"), 100.0).Write(Db());
    list = OpenLedger();
    ASSERT_NE(list, nullptr);
    head = AddComponent(*list, QStringLiteral("Rodzaj przychodu"));
    ASSERT_NE(head, nullptr);
    ASSERT_EQ(head->childCount(), 10);
    Select(*list, head->child(7));
    EXPECT_EQ(Keys(*list), (QList<int>{11}));
    Select(*list, head->child(3));
    EXPECT_EQ(Keys(*list), (QList<int>{12}));
    Close(list);
}

TEST_F(LedgerFiltersTest, TheSettlementStateJudgesTheRemainderInTheEntrysCurrencyAndTheDueDayIsNotOverdue)
{
    Month(2026, 3);
    const QDate today = QDate::currentDate();
    const QString due = today.toString(Qt::ISODate);
    const QString yesterday = today.addDays(-1).toString(Qt::ISODate);
    for (int id = 1; id <= 6; ++id)
        Entry(id, QDate(2026, 3, id)).Write(Db());
    const QString set = QStringLiteral("SYM_WALUTY = :waluta, Pozostalo = :pln, Pozostalo_WAL = :wal, "
                                       "Data_Platnosci = :termin, nie_rozliczaj = :nie");
    auto settle = [&](int id, const QString& currency, double pln, double foreign, const QString& term, int notSettled) {
        Update(id, set,
               {{QStringLiteral("waluta"), currency},
                {QStringLiteral("pln"), pln},
                {QStringLiteral("wal"), foreign},
                {QStringLiteral("termin"), term},
                {QStringLiteral("nie"), notSettled}});
    };
    settle(1, QStringLiteral("PLN"), 100, 0, due, 0);        // due today
    settle(2, QStringLiteral("PLN"), 100, 0, yesterday, 0);  // due yesterday
    settle(3, QStringLiteral("EUR"), 0, 50, yesterday, 0);   // 50 euro left, no złoty left
    settle(4, QStringLiteral("EUR"), 40, 0, yesterday, 0);   // every euro paid
    settle(5, QStringLiteral("PLN"), 100, 0, yesterday, 1);  // not settled at all
    settle(6, QString(), 0, 0, yesterday, 0);                // paid, in złoty without a symbol
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    struct Case
    {
        QString value;
        QList<int> expected;
    };
    const Case cases[] = {
        {QStringLiteral("Przeterminowane"), {2, 3}},
        {QStringLiteral("Nie przeterminowane"), {1}},
        {QStringLiteral("Nie rozliczone"), {1, 2, 3}},
        {QStringLiteral("Rozliczone"), {4, 6}},
        {QStringLiteral("Nie podlegające"), {5}},
        {QStringLiteral("Wszystkie"), {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        ChooseAutoFilterValue(*list, QStringLiteral("Stan Rozliczenia"), c.value);
        EXPECT_EQ(Keys(*list), c.expected) << c.value.toStdString();
    }
    Close(list);
}

TEST_F(LedgerFiltersTest, VatTypeArt26iRenumberingSuspensionAndTransactionCodesSelectTheirEntries)
{
    Month(2026, 3);
    Entry(1, QDate(2026, 3, 2)).Write(Db());              // revenue without a VAT type
    Entry(2, QDate(2026, 3, 6)).Write(Db());              // domestic sale
    Entry(3, QDate(2026, 3, 8), 100, 2, 10).Write(Db());  // expense without a type
    Entry(4, QDate(2026, 3, 12), 100, 2, 10).Write(Db()); // no VAT
    Entry(5, QDate(2026, 3, 14), 100, 2, 10).Write(Db()); // import of services, art. 28b
    Entry(6, QDate(2026, 3, 16), 100, 2, 10).Write(Db()); // import of services
    Update(1, QStringLiteral("typ_vat = null, bez_vat = 0, RODZAJ_TRANSAKCJI_HANDLOWEJ = 'B_SPV'"));
    Update(2, QStringLiteral("typ_vat = 1, bez_vat = 0, RODZAJ_TRANSAKCJI_HANDLOWEJ = 'GTU_01 B_SPV_DOSTAWA WSTO_EE'"));
    Update(3, QStringLiteral("typ_vat = null, bez_vat = 0, RENUMERUJ = 0"));
    Update(4, QStringLiteral("typ_vat = 4, bez_vat = 1, RODZAJ_TRANSAKCJI_HANDLOWEJ = 'B_SPV'"));
    Update(5, QStringLiteral("typ_vat = 6, Art28Art100 = 1, bez_vat = 0"));
    Update(6, QStringLiteral("typ_vat = 6, Art28Art100 = 0, bez_vat = 0"));
    Db().Exec(QStringLiteral("insert into KP_26i_ZAPIS (ID, NiePodlega26i) values (1, 0), (2, 1)"));
    // The company suspended from 5 to 10 March; another company's suspension covers everything.
    const TestCompany other = MakeCompany(QStringLiteral("Inna"), 1);
    Db().Exec(QStringLiteral("insert into KP_ZAWIESZ (ID, ID_FIRMY, DataOd, DataDo) values (1, :firma, "
                             "'2026-03-05 00:00:00', '2026-03-10 00:00:00'), (2, :inna, '2000-01-01', null)"),
              {{QStringLiteral("firma"), Company()}, {QStringLiteral("inna"), other.Company}});
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    struct Case
    {
        QString component, value;
        QList<int> expected;
    };
    const Case cases[] = {
        {QStringLiteral("Typ VAT"), QStringLiteral("Brak"), {4}},
        {QStringLiteral("Typ VAT"), QStringLiteral("Sprzedaż krajowa"), {1, 2}},
        {QStringLiteral("Typ VAT"), QStringLiteral("Zakup krajowy"), {3, 4}},
        {QStringLiteral("Typ VAT"), QStringLiteral("Import Usług"), {5, 6}},
        {QStringLiteral("Typ VAT"), QStringLiteral("w tym art.28b"), {5}},
        {QStringLiteral("Art 26i"), QStringLiteral("Nie dotyczy"), {3, 4, 5, 6}},
        {QStringLiteral("Art 26i"), QStringLiteral("Podlega"), {1}},
        {QStringLiteral("Art 26i"), QStringLiteral("Nie podlega"), {2}},
        {QStringLiteral("Z przeniesienia"), QStringLiteral("Tak"), {3}},
        {QStringLiteral("Z przeniesienia"), QStringLiteral("Nie"), {1, 2, 4, 5, 6}},
        {QStringLiteral("Zawieszenie działalności"), QStringLiteral("Tak"), {2, 3}},
        {QStringLiteral("Zawieszenie działalności"), QStringLiteral("Nie"), {1, 4, 5, 6}},
        {QStringLiteral("Rodzaj trans.handl."), QStringLiteral("Sprzedaż - B_SPV"), {1}},
        {QStringLiteral("Rodzaj trans.handl."), QStringLiteral("Sprzedaż - B_SPV_DOSTAWA"), {2}},
        {QStringLiteral("Rodzaj trans.handl."), QStringLiteral("Sprzedaż - EE"), {}},
        {QStringLiteral("Przychód-Rozchód"), QStringLiteral("Rozchód"), {3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        ChooseAutoFilterValue(*list, c.component, c.value);
        EXPECT_EQ(Keys(*list), c.expected) << c.component.toStdString() << ": " << c.value.toStdString();
    }
    Close(list);
}

TEST_F(LedgerFiltersTest, ACategoryOffersItsClassificationsAndItsOwnNodeFindsEveryEntryClassifiedInIt)
{
    Month(2026, 3);
    for (int id = 1; id <= 4; ++id)
        Entry(id, QDate(2026, 3, id)).Write(Db());
    // An inactive category, and one of another company: nothing to offer.
    Db().Exec(QStringLiteral("insert into KP_GRUPA_KLASYFIKACJI (ID, NAZWA, ID_FIRMY, AKTYWNA) values "
                             "(1, 'Stara', :firma, 0), (2, 'Obca', :inna, 1)"),
              {{QStringLiteral("firma"), Company()}, {QStringLiteral("inna"), Company() + 1000}});
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    QAction* item = MenuItem(*list, QStringLiteral("Kategoria"));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isEnabled());
    Close(list);

    Db().Exec(QStringLiteral("insert into KP_GRUPA_KLASYFIKACJI (ID, NAZWA, ID_FIRMY, AKTYWNA) values "
                             "(3, 'Projekty', :firma, 1)"),
              {{QStringLiteral("firma"), Company()}});
    // Read by name, "Alfa" comes before its parent "Zakład"; "Inna" belongs to the inactive category.
    Db().Exec(QStringLiteral("insert into KP_klasyfikacja (ID, ID_KORZENIA, ID_GRUPY_KLASYFIKACJI, NAZWA) values "
                             "(10, 0, 3, 'Zakład'), (11, 10, 3, 'Alfa'), (12, 0, 3, 'Biuro'), (13, 0, 1, 'Inna')"));
    Db().Exec(QStringLiteral("insert into KP_Klasyfikacja_Zapisu (ID, ID_KLASYFIKACJI) values (1, 10), (2, 11), (3, 12), "
                             "(4, 13)"));
    list = OpenLedger();
    ASSERT_NE(list, nullptr);
    item = MenuItem(*list, QStringLiteral("Kategoria"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    ASSERT_NE(item->menu(), nullptr);
    ASSERT_EQ(item->menu()->actions().size(), 1);
    list->ProTree->setCurrentItem(list->AllNode());
    list->AutoFilterItemClick(item->menu()->actions().first());
    QTreeWidgetItem* head = list->AllNode()->child(list->AllNode()->childCount() - 1);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->text(0), QStringLiteral("Kategoria Projekty"));
    EXPECT_EQ(NodeData(head)->Value, -3);
    EXPECT_EQ(Captions(head), (QStringList{"Biuro", "Zakład"}));
    Select(*list, head);
    EXPECT_EQ(Keys(*list), (QList<int>{1, 2, 3}));
    Select(*list, Find(head, QStringLiteral("Zakład")));
    EXPECT_EQ(Keys(*list), (QList<int>{1}));
    Select(*list, Find(head, QStringLiteral("Alfa")));
    EXPECT_EQ(Keys(*list), (QList<int>{2}));

    // Saved with the list, the tree comes back in a new window with the same rows.
    list->BTreeSavePos->setChecked(true);
    Close(list);
    list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->AllNode()->childCount(), 1);
    head = list->AllNode()->child(0);
    EXPECT_EQ(head->text(0), QStringLiteral("Kategoria Projekty"));
    EXPECT_EQ(list->ProTree->currentItem()->text(0), QStringLiteral("Alfa"));
    EXPECT_EQ(Keys(*list), (QList<int>{2}));
    Close(list);
}

TEST_F(LedgerFiltersTest, CustomLinesFilterByTheAmountAsTypedTheChosenContractorAndTheDescriptionLiterally)
{
    Month(2026, 3);
    Entry(1, QDate(2026, 3, 2), 1000.50).Write(Db());
    Entry(2, QDate(2026, 3, 3), 1000.51).Write(Db());
    Entry(3, QDate(2026, 3, 4), 2000).Write(Db());
    Entry(4, QDate(2026, 3, 5), 10).Write(Db());
    Update(1, QStringLiteral("OPIS_ZDARZENIA = :o"), {{QStringLiteral("o"), QStringLiteral("Rabat 50%_O'Brien")}});
    Update(2, QStringLiteral("OPIS_ZDARZENIA = :o"), {{QStringLiteral("o"), QStringLiteral("Rabat 50xxO'Brien")}});
    Update(3, QStringLiteral("OPIS_ZDARZENIA = :o"), {{QStringLiteral("o"), QStringLiteral("Rabat 50%_OBrien")}});
    Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA) values "
                             "(501, :firma, 'Hurt', 'Hurtownia A'), (502, :firma2, 'Sklep', 'Sklep B')"),
              {{QStringLiteral("firma"), Company()}, {QStringLiteral("firma2"), Company()}});
    Update(3, QStringLiteral("ID_KONTRAHENTA = 501, Typ_Kontrahenta = 'k'"));
    Update(4, QStringLiteral("ID_KONTRAHENTA = 502, Typ_Kontrahenta = 'k'"));
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);

    AddCustomLine(*list, QStringLiteral("Kwota zapisu"), QStringLiteral(">"), QStringLiteral("1000.50"));
    EXPECT_EQ(Keys(*list), (QList<int>{2, 3}));
    AddCustomLine(*list, QStringLiteral("Kwota zapisu"), QStringLiteral("="), QStringLiteral("1 000,50"));
    EXPECT_EQ(Keys(*list), (QList<int>{1}));
    AddCustomLine(*list, QStringLiteral("Opis zdarzenia"), QStringLiteral("jest postaci"), QStringLiteral("50%_O'"));
    EXPECT_EQ(Keys(*list), (QList<int>{1})) << list->BrowseDataSet->WhereSql().toStdString();

    // The contractor is chosen in the contractors list; a second pick cancelled keeps the first.
    AddCustomLine(*list, QStringLiteral("Kontrahent"), QStringLiteral("="), QString(), [this](TFFilter& form) {
        Ui->QueueForm<TFKontrahentB>([](TFKontrahentB& chooser) {
            ASSERT_TRUE(chooser.DBGrid->LocateKey(501));
            chooser.BSelect->click();
        });
        form.PickButton(0)->click();
        EXPECT_EQ(qobject_cast<QLineEdit*>(form.ValueControl(0))->text(), QStringLiteral("Hurtownia A"));
        Ui->QueueForm<TFKontrahentB>([](TFKontrahentB& chooser) { chooser.BClose->click(); });
        form.PickButton(0)->click();
        EXPECT_EQ(qobject_cast<QLineEdit*>(form.ValueControl(0))->text(), QStringLiteral("Hurtownia A"));
    });
    EXPECT_EQ(Keys(*list), (QList<int>{3}));
    Close(list);
}

// The contractor node of a saved tree lists the contractors picked into it, not the company's
// whole file: those kept with the tree and those other saved filters hang under. Any other is
// reached through the contractors list, and what is picked stays with the tree.
TEST_F(LedgerFiltersTest, TheContractorNodeListsThePickedContractorsAndTheLookUpReachesAndKeepsOthers)
{
    Month(2026, 3);
    for (int id = 1; id <= 4; ++id)
        Entry(id, QDate(2026, 3, id)).Write(Db());
    Db().Exec(QStringLiteral("insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA) values "
                             "(501, :firma, 'Hurt', 'Hurtownia A'), (502, :firma2, 'Sklep', 'Sklep B'), "
                             "(503, :firma3, 'Apteka', 'Apteka C'), (504, :inna, 'Obcy', 'Obcy D')"),
              {{QStringLiteral("firma"), Company()},
               {QStringLiteral("firma2"), Company()},
               {QStringLiteral("firma3"), Company()},
               {QStringLiteral("inna"), Company() + 1000}});
    Update(2, QStringLiteral("ID_KONTRAHENTA = 501, Typ_Kontrahenta = 'k'"));
    Update(3, QStringLiteral("ID_KONTRAHENTA = 502, Typ_Kontrahenta = 'k'"));
    Update(4, QStringLiteral("ID_KONTRAHENTA = 503, Typ_Kontrahenta = 'k'"));

    // The list's saved tree names the component (the menu does not offer it): it keeps 501, a
    // contractor of another company and one since deleted, and a custom filter hangs under 502.
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    const int number = list->FilterTreeNumber();
    Close(list);
    const int tree = Db().Scalar(QStringLiteral("select id from KP_drzewo_filtrow where id_browsera = :n and typ = 1"),
                                 {{QStringLiteral("n"), number}})
                         .toInt();
    ASSERT_GT(tree, 0);
    auto storeRow = [&](int component, const QString& name, int kind, int value, int root, int rootValue) {
        const int id = DataM->NextMaxID(26) + 1;
        Db().Exec(QStringLiteral("insert into KP_filtr (ID, ID_DRZEWA_FILTROW, ID_KOMPONENTU, NAZWA, TYP, WARTOSC, "
                                 "ID_KORZENIA, WARTOSC_AUTOKORZENIA) values (:id, :tree, :component, :name, :kind, "
                                 ":value, :root, :rootValue)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("tree"), tree},
                   {QStringLiteral("component"), component},
                   {QStringLiteral("name"), name},
                   {QStringLiteral("kind"), kind},
                   {QStringLiteral("value"), value},
                   {QStringLiteral("root"), root},
                   {QStringLiteral("rootValue"), rootValue}});
        return id;
    };
    const int header = storeRow(103, QStringLiteral("Kontrahent"), 2, 0, 0, 0);
    for (const int kept : {501, 504, 999})
        storeRow(103, QStringLiteral("dawna nazwa"), 0, kept, header, 0);
    storeRow(0, QStringLiteral("Duże"), 3, 0, header, 502);

    list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->AllNode()->childCount(), 1);
    QTreeWidgetItem* head = list->AllNode()->child(0);
    EXPECT_EQ(Captions(head), (QStringList{"Wszyscy", "Hurtownia A", "Sklep B"}));
    EXPECT_EQ(Captions(Find(head, QStringLiteral("Sklep B"))), (QStringList{"Duże"}));
    Select(*list, Find(head, QStringLiteral("Hurtownia A")));
    EXPECT_EQ(Keys(*list), (QList<int>{2}));

    // The look-up of the node ("…"): a pick in the contractors list. A contractor not listed gets
    // its node in name order and is selected; one listed is selected; a cancel changes nothing.
    struct Pick
    {
        const char* standingOn;
        int chosen; // 0: the contractors list closed without a choice
        QStringList captions;
        const char* selected;
        QList<int> keys;
    };
    const Pick picks[] = {
        {"Kontrahent", 503, {"Wszyscy", "Apteka C", "Hurtownia A", "Sklep B"}, "Apteka C", {4}},
        {"Apteka C", 502, {"Wszyscy", "Apteka C", "Hurtownia A", "Sklep B"}, "Sklep B", {3}},
        {"Sklep B", 0, {"Wszyscy", "Apteka C", "Hurtownia A", "Sklep B"}, "Sklep B", {3}},
    };
    for (const Pick& p : picks) {
        SCOPED_TRACE(p.standingOn);
        QTreeWidgetItem* from = QString::fromUtf8(p.standingOn) == head->text(0) ? head : Find(head, QString::fromUtf8(p.standingOn));
        Select(*list, from);
        ASSERT_TRUE(list->BTree->isEnabled());
        const int current = NodeData(from)->Value;
        Ui->QueueForm<TFKontrahentB>([p, current](TFKontrahentB& chooser) {
            if (current > 0) {
                EXPECT_EQ(chooser.DBGrid->CurrentKey().toInt(), current);
            }
            if (p.chosen == 0) {
                chooser.BClose->click();
                return;
            }
            ASSERT_TRUE(chooser.DBGrid->LocateKey(p.chosen));
            chooser.BSelect->click();
        });
        list->BTree->click();
        EXPECT_EQ(Captions(head), p.captions);
        EXPECT_EQ(list->ProTree->currentItem()->text(0), QString::fromUtf8(p.selected));
        EXPECT_EQ(Keys(*list), p.keys);
    }

    // Saved with the list, the picked contractors come back in a new window, the choice with them.
    list->BTreeSavePos->setChecked(true);
    Close(list);
    list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->AllNode()->childCount(), 1);
    head = list->AllNode()->child(0);
    EXPECT_EQ(Captions(head), (QStringList{"Wszyscy", "Apteka C", "Hurtownia A", "Sklep B"}));
    EXPECT_EQ(Captions(Find(head, QStringLiteral("Sklep B"))), (QStringList{"Duże"}));
    EXPECT_EQ(list->ProTree->currentItem()->text(0), QStringLiteral("Sklep B"));
    EXPECT_EQ(Keys(*list), (QList<int>{3}));
    Select(*list, head->child(0)); // "Wszyscy"
    EXPECT_EQ(Keys(*list), (QList<int>{1, 2, 3, 4}));
    Close(list);
}

// "Import dokumentów": a node per import of the company, oldest first, captioned by its moment and
// description, each selecting the entries it brought. "Licz VAT": every rate's VAT against its
// net amount at the rate, rounded as the VAT lines round it (13,50 at 23 % is 3,11).
TEST_F(LedgerFiltersTest, ImportsSelectTheirEntriesAndVatAtTheRateChecksEveryRate)
{
    Month(2026, 3);
    for (int id = 1; id <= 6; ++id)
        Entry(id, QDate(2026, 3, id + 1), 100, 2, 10).Write(Db());
    const TestCompany other = MakeCompany(QStringLiteral("Inna"), 1);
    Db().Exec(QStringLiteral("insert into KP_IMPORT_INFORMACJA_O_TRANSAKCJI (ID_TRANSAKCJI, ID_FIRMY, DATA_IMPORTU, OPIS) "
                             "values (31, :f, '2026-03-05 14:20:00', 'Faktury z marca'), (32, :f, "
                             "'2026-02-01 08:00:00', 'Luty'), (33, :inna, '2026-01-01 00:00:00', 'Obca'), "
                             "(34, :f, '2026-03-06 09:00:00', null)"),
              {{QStringLiteral("f"), Company()}, {QStringLiteral("inna"), other.Company}});
    Update(1, QStringLiteral("ID_TRANSAKCJI = 31, n23 = 1000, v23 = 229"));
    Update(2, QStringLiteral("ID_TRANSAKCJI = 31, n23 = 1000, v23 = 230"));
    Update(3, QStringLiteral("ID_TRANSAKCJI = 32, n8 = 100.5, v8 = 8.04"));
    Update(4, QStringLiteral("n23 = 13.5, v23 = 3.11, n5n = 0.1, v5n = 0.01"));
    Update(5, QStringLiteral("n22 = 10, v22 = 2.2, n8 = 10, v8 = 0.79"));
    Update(6, QStringLiteral("n23 = 13.5, v23 = 3.10"));
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    QTreeWidgetItem* imports = AddComponent(*list, QStringLiteral("Import dokumentów"));
    EXPECT_EQ(Captions(imports), (QStringList{QStringLiteral("01-02-2026 08:00:00 Luty"),
                                              QStringLiteral("05-03-2026 14:20:00 Faktury z marca"),
                                              QStringLiteral("06-03-2026 09:00:00 ")}));
    struct Case
    {
        QString component, value;
        QList<int> expected;
    };
    const Case cases[] = {
        {QStringLiteral("Import dokumentów"), QStringLiteral("05-03-2026 14:20:00 Faktury z marca"), {1, 2}},
        {QStringLiteral("Import dokumentów"), QStringLiteral("01-02-2026 08:00:00 Luty"), {3}},
        {QStringLiteral("Import dokumentów"), QStringLiteral("06-03-2026 09:00:00 "), {}},
        {QStringLiteral("Licz VAT"), QStringLiteral("Tak"), {2, 3, 4}},
        {QStringLiteral("Licz VAT"), QStringLiteral("Nie"), {1, 5, 6}},
    };
    for (const Case& c : cases) {
        ChooseAutoFilterValue(*list, c.component, c.value);
        EXPECT_EQ(Keys(*list), c.expected) << c.component.toStdString() << ": " << c.value.toStdString();
    }
    Close(list);
}

} // namespace
