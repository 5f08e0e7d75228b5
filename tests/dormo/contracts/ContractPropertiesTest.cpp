// The properties panel beside the contracts and the bills lists: a contract with its contractor,
// contributions and every bill (the posted first, their numbers in red), and a bill with its own
// data followed by its whole contract.
#include <QAbstractButton>
#include <QAction>
#include <QColor>
#include <QCoreApplication>
#include <QMenu>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include "dormo/contracts/RachunekUZB.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "platform/grid/WFDBGrid.h"
#include "ContractsFixture.h"

namespace {

class ContractPropertiesTest : public ContractsFixture
{
protected:
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        ContractsFixture::TearDown();
    }
    void Contract(int id, const QString& number, int kind, int employee, int noFP)
    {
        Db().Exec(QStringLiteral("insert into KP_UMOWA (ID, ID_FIRMY, NUMER, DATA_UMOWY, RODZAJ_UMOWY, RODZAJ_DOCHODU, "
                                 "ID_PRACOWNIKA, KWOTA, EMERYTALNE, BRAK_FP) values (:id, :f, :n, '2026-01-05', :k, :k, "
                                 ":p, 7500, 1, :fp)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), Current.Company}, {QStringLiteral("n"), number},
                   {QStringLiteral("k"), kind}, {QStringLiteral("p"), employee}, {QStringLiteral("fp"), noFP}});
    }
    // A row of the positions table: a bill (header kind 2) or a payroll list's position (1).
    void Position(int id, int header, int headerKind, const QString& number, const QString& date, double gross,
                  int posted)
    {
        Db().Exec(QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, "
                                 "RACHUNEK_NUMER, RACHUNEK_DATA, PLACA_ZASADNICZA, RACHUNEK_ZAKSIEGOWANY) values (:id, :p, "
                                 ":h, :t, :n, :d, :b, :z)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("p"), m_nowak}, {QStringLiteral("h"), header},
                   {QStringLiteral("t"), headerKind}, {QStringLiteral("n"), number}, {QStringLiteral("d"), date},
                   {QStringLiteral("b"), gross}, {QStringLiteral("z"), posted}});
    }
    TFRachunekUZB* OpenBills()
    {
        RunCommand(QStringLiteral("mRachunkiUmowyZlecenia"));
        auto* list = OpenedList<TFRachunekUZB>(TFRachunekUZB::Kind);
        EXPECT_NE(list, nullptr) << "the bills list did not open";
        return list;
    }
    // The panel of the list showing the object under the row of key.
    static TFrWlasciwosciObiektu* Panel(TFBrowser* list, TFrWlasciwosciObiektu* panel, QAbstractButton* button, int key)
    {
        EXPECT_TRUE(list->DBGrid->LocateKey(key)) << key;
        if (!button->isChecked()) button->click();
        panel->TimerTimer();
        return panel;
    }
    // The first row of that caption under parent (the whole tree for null).
    static QTreeWidgetItem* Row(TFrWlasciwosciObiektu* panel, QTreeWidgetItem* parent, const QString& caption)
    {
        for (QTreeWidgetItemIterator it(panel->pgTabela); *it; ++it) {
            bool below = !parent;
            for (QTreeWidgetItem* up = (*it)->parent(); up && !below; up = up->parent())
                below = up == parent;
            if (below && (*it)->text(0) == caption) return *it;
        }
        ADD_FAILURE() << "no row " << caption.toStdString();
        return nullptr;
    }
    static QString Value(TFrWlasciwosciObiektu* panel, QTreeWidgetItem* parent, const QString& caption)
    {
        QTreeWidgetItem* row = Row(panel, parent, caption);
        return row ? row->text(1) : QString();
    }
    static QStringList TopCaptions(TFrWlasciwosciObiektu* panel)
    {
        QStringList captions;
        for (int i = 0; i < panel->pgTabela->topLevelItemCount(); ++i)
            captions << panel->pgTabela->topLevelItem(i)->text(0);
        return captions;
    }

    void SetUp() override
    {
        ContractsFixture::SetUp();
        Month(2026, 3);
        m_nowak = Employee(QStringLiteral("Nowak"), QStringLiteral("Anna"));
        // Three bills, two posted; a payroll list's position under a list numbered as the contract.
        Contract(1, QStringLiteral("U/1"), 1, m_nowak, 1);
        Position(11, 1, 2, QStringLiteral("R/11"), QStringLiteral("2026-03-10"), 1000, 1);
        Position(12, 1, 2, QStringLiteral("R/12"), QStringLiteral("2026-01-05"), 800, 0);
        Position(13, 1, 2, QStringLiteral("R/13"), QStringLiteral("2026-02-01"), 2500, 1);
        Position(14, 1, 1, QString(), QStringLiteral("2026-02-28"), 4000, 1);
        // An unknown kind, an employee row that is gone, no bills.
        Contract(2, QStringLiteral("U/2"), 7, 99999, 0);
    }

    int m_nowak = 0;
};

TEST_F(ContractPropertiesTest, AContractListsItsBillsPostedFirstWithItsContributionsAndKinds)
{
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    TFrWlasciwosciObiektu* panel = Panel(list, list->FrWlasciwosciObiektu, list->BWlasciwosciObiektu, 1);
    EXPECT_EQ(TopCaptions(panel), QStringList{QStringLiteral("Umowa cywilnoprawna")});
    QTreeWidgetItem* top = panel->pgTabela->topLevelItem(0);
    struct Field
    {
        const char* caption;
        const char* value;
    };
    const Field fields[] = {
        {"Numer umowy", "U/1"},       {"Rodzaj umowy", "zlecenie"},     {"Rodzaj dochodu", "umowa-zlecenie"},
        {"Data umowy", "2026-01-05"}, {"Nazwisko", "Nowak"},            {"Pierwsze imię", "Anna"},
        {"Kwota umowy", "7\u00a0500,00 "},
        {"Emerytalne", "TAK"},        {"Chorobowe", "NIE"},
        // The flag says the contribution is not paid.
        {"Składka na FP i FS", "NIE"}, {"Składka na FGŚP", "TAK"},
        {"Rachunki : ", "zaksięgowane 2 z 3"},
    };
    for (const Field& f : fields)
        EXPECT_EQ(Value(panel, top, QString::fromUtf8(f.caption)), QString::fromUtf8(f.value)) << f.caption;

    // The bills only (not the payroll list's position), the posted first by date, their numbers red;
    // made when their list opens.
    QTreeWidgetItem* bills = Row(panel, top, QStringLiteral("Rachunki : "));
    ASSERT_NE(bills, nullptr);
    EXPECT_FALSE(bills->isExpanded());
    EXPECT_EQ(bills->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    bills->setExpanded(true);
    ASSERT_EQ(bills->childCount(), 3);
    struct Bill
    {
        const char* number;
        bool red;
        const char* gross;
    };
    const Bill order[] = {{"R/13", true, "2\u00a0500,00 "}, {"R/11", true, "1\u00a0000,00 "}, {"R/12", false, "800,00 "}};
    for (int i = 0; i < 3; ++i) {
        QTreeWidgetItem* bill = bills->child(i);
        EXPECT_EQ(bill->text(0), QStringLiteral("Nr rachunku"));
        EXPECT_EQ(bill->text(1), QString::fromUtf8(order[i].number));
        EXPECT_EQ(bill->foreground(1).color() == QColor(255, 0, 0), order[i].red) << order[i].number;
        EXPECT_EQ(Value(panel, bill, QStringLiteral("Brutto")), QString::fromUtf8(order[i].gross));
        EXPECT_EQ(Value(panel, bill, QStringLiteral("Zaksięgowany")), order[i].red ? QStringLiteral("TAK") : QStringLiteral("NIE"));
        EXPECT_NE(Row(panel, bill, QStringLiteral("Uczestnik")), nullptr);
        EXPECT_EQ(Value(panel, bill, QStringLiteral("Dla młodych")), QStringLiteral("NIE"));
    }

    // An unknown kind and a missing employee row: the contract still shows, without bills.
    panel = Panel(list, list->FrWlasciwosciObiektu, list->BWlasciwosciObiektu, 2);
    ASSERT_EQ(TopCaptions(panel), QStringList{QStringLiteral("Umowa cywilnoprawna")});
    top = panel->pgTabela->topLevelItem(0);
    EXPECT_EQ(Value(panel, top, QStringLiteral("Numer umowy")), QStringLiteral("U/2"));
    EXPECT_EQ(Value(panel, top, QStringLiteral("Rodzaj umowy")), QStringLiteral("\?\?\?"));
    EXPECT_EQ(Value(panel, top, QStringLiteral("Rodzaj dochodu")), QStringLiteral("\?\?\?"));
    EXPECT_EQ(Value(panel, top, QStringLiteral("Nazwisko")), QString());
    for (QTreeWidgetItemIterator it(panel->pgTabela); *it; ++it)
        EXPECT_NE((*it)->text(0), QStringLiteral("Rachunki : "));
}

TEST_F(ContractPropertiesTest, ABillShowsItselfThenItsWholeContract)
{
    TFRachunekUZB* list = OpenBills();
    ASSERT_NE(list, nullptr);
    TFrWlasciwosciObiektu* panel = Panel(list, list->FrWlasciwosciObiektu, list->BWlasciwosciObiektu, 13);
    ASSERT_EQ(TopCaptions(panel), (QStringList{QStringLiteral("Rachunek umowy"), QStringLiteral("Umowa cywilnoprawna")}));
    QTreeWidgetItem* own = panel->pgTabela->topLevelItem(0);
    // The block lies side by side under the bill's category; posted, its "Zaksięgowany" is red.
    QTreeWidgetItem* number = Row(panel, own, QStringLiteral("Nr rachunku"));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text(1), QStringLiteral("R/13"));
    EXPECT_EQ(number->parent(), own);
    EXPECT_EQ(number->childCount(), 0);
    EXPECT_EQ(Value(panel, own, QStringLiteral("Kwota brutto")), QStringLiteral("2\u00a0500,00 "));
    QTreeWidgetItem* posted = Row(panel, own, QStringLiteral("Zaksięgowany"));
    ASSERT_NE(posted, nullptr);
    EXPECT_EQ(posted->text(1), QStringLiteral("TAK"));
    EXPECT_EQ(posted->foreground(1).color(), QColor(255, 0, 0));
    // The contract repeats the bill in its list.
    QTreeWidgetItem* contract = panel->pgTabela->topLevelItem(1);
    EXPECT_EQ(Value(panel, contract, QStringLiteral("Numer umowy")), QStringLiteral("U/1"));
    QTreeWidgetItem* bills = Row(panel, contract, QStringLiteral("Rachunki : "));
    ASSERT_NE(bills, nullptr);
    bills->setExpanded(true);
    ASSERT_EQ(bills->childCount(), 3);
    EXPECT_EQ(bills->child(0)->text(1), QStringLiteral("R/13"));
}

// The bills' rows come when they are first wanted, once: the list opened (again), a category of
// theirs ticked in the menu, or open already when the contract loads. Each time the rows are in
// the panel's rows once, after the list's row, and the categories' state holds for them.
TEST_F(ContractPropertiesTest, TheBillsAreMadeOnceWhenFirstWanted)
{
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    TFrWlasciwosciObiektu* panel = Panel(list, list->FrWlasciwosciObiektu, list->BWlasciwosciObiektu, 1);
    const auto billsRow = [panel] { return Row(panel, panel->pgTabela->topLevelItem(0), QStringLiteral("Rachunki : ")); };
    const auto menuItem = [panel](const QString& caption) -> QAction* {
        for (QAction* item : panel->ppMenu->actions())
            if (item->text() == caption) return item;
        ADD_FAILURE() << "no menu item " << caption.toStdString();
        return nullptr;
    };
    // Every row once, each below the row it hangs from.
    const auto checkRows = [panel](int expectedBillRows) {
        int numbers = 0;
        for (qsizetype i = 0; i < panel->Rows.size(); ++i) {
            QTreeWidgetItem* row = panel->Rows.at(i);
            EXPECT_EQ(panel->Rows.count(row), 1) << row->text(0).toStdString();
            if (row->parent()) {
                EXPECT_LT(panel->Rows.indexOf(row->parent()), i) << row->text(0).toStdString();
            }
            numbers += row->text(0) == QStringLiteral("Nr rachunku") ? 1 : 0;
        }
        EXPECT_EQ(numbers, expectedBillRows);
        int shown = 0;
        for (QTreeWidgetItemIterator it(panel->pgTabela); *it; ++it)
            ++shown;
        EXPECT_EQ(shown, panel->Rows.size());
    };
    // The bills' categories are in the menu before any bill is made.
    for (const char* caption : {"PPK - Kwoty/stawki", "PIT-0", "Wniosek"})
        EXPECT_NE(menuItem(QString::fromUtf8(caption)), nullptr) << caption;
    checkRows(0);

    QTreeWidgetItem* bills = billsRow();
    ASSERT_NE(bills, nullptr);
    bills->setExpanded(true);
    checkRows(3);
    bills->setExpanded(false);
    bills->setExpanded(true);
    EXPECT_EQ(bills->childCount(), 3);
    checkRows(3);

    // Loaded again, the bills wait; "PIT-0" ticked opens the list with every bill's PIT-0 rows.
    panel->LoadProperties();
    bills = billsRow();
    ASSERT_NE(bills, nullptr);
    EXPECT_EQ(bills->childCount(), 0);
    QAction* pit0 = menuItem(QStringLiteral("PIT-0"));
    ASSERT_NE(pit0, nullptr);
    pit0->trigger();
    EXPECT_TRUE(pit0->isChecked());
    EXPECT_TRUE(bills->isExpanded());
    ASSERT_EQ(bills->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        QTreeWidgetItem* pit0Row = Row(panel, bills->child(i), QStringLiteral("PIT-0"));
        ASSERT_NE(pit0Row, nullptr);
        EXPECT_TRUE(pit0Row->isExpanded()) << i;
        EXPECT_TRUE(bills->child(i)->isExpanded()) << i;
    }
    checkRows(3);

    // With "PIT-0" open, the next load makes the bills at once and opens them.
    panel->LoadProperties();
    bills = billsRow();
    ASSERT_NE(bills, nullptr);
    EXPECT_TRUE(bills->isExpanded());
    ASSERT_EQ(bills->childCount(), 3);
    EXPECT_TRUE(Row(panel, bills->child(0), QStringLiteral("PIT-0"))->isExpanded());
    EXPECT_FALSE(Row(panel, bills->child(0), QStringLiteral("Wniosek"))->isExpanded());
    checkRows(3);
    pit0 = menuItem(QStringLiteral("PIT-0"));
    ASSERT_NE(pit0, nullptr);
    EXPECT_TRUE(pit0->isChecked());
}

} // namespace
