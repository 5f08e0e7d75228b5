// Narrowing the civil-law contracts and their bills: contracts with bills in a period, the kind
// of contract in the contracts list and in the bills' view, and the contractors and contracts
// read anew at every fill.
#include <algorithm>

#include <QComboBox>
#include <QCoreApplication>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/filters/ContractFilters.h"
#include "dormo/framework/Filter.h"
#include "support/AutoFilter.h"
#include "support/ScriptedUi.h"
#include "dormo/framework/FilterTestComponents.h"
#include "ContractsFixture.h"

namespace {

class ContractFiltersTest : public ContractsFixture
{
protected:
    void SetUp() override
    {
        ContractsFixture::SetUp();
        Month(2026, 3);
        m_kowalski = Employee(QStringLiteral("Kowalski"), QStringLiteral("Jan"));
        m_nowak = Employee(QStringLiteral("Nowak"), QStringLiteral("Anna"));
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        ContractsFixture::TearDown();
    }
    // A contract of the company: kind 1 mandate, 2 specific work.
    void Contract(int id, const QString& number, int kind, int employee)
    {
        Db().Exec(QStringLiteral("insert into KP_UMOWA (ID, ID_FIRMY, NUMER, DATA_UMOWY, RODZAJ_UMOWY, ID_PRACOWNIKA) "
                                 "values (:id, :f, :n, '2026-01-05', :k, :p)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), Current.Company}, {QStringLiteral("n"), number},
                   {QStringLiteral("k"), kind}, {QStringLiteral("p"), employee}});
    }
    void Bill(int id, int contract, const QVariant& date)
    {
        Db().Exec(QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, "
                                 "RACHUNEK_NUMER, RACHUNEK_DATA) values (:id, :p, :u, 2, :n, :d)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("p"), m_kowalski}, {QStringLiteral("u"), contract},
                   {QStringLiteral("n"), QStringLiteral("R/%1").arg(id)}, {QStringLiteral("d"), date}});
    }
    QList<int> Ids(const QString& table, const QString& condition, const QVariantMap& params)
    {
        QList<int> ids;
        QVariantMap p = params;
        p.insert(QStringLiteral("firma"), Current.Company);
        auto rows = Db().Query(QStringLiteral("select ID from ") + table + QStringLiteral(" where ID_FIRMY = :firma and (") +
                                   condition + QStringLiteral(") order by ID"),
                               p);
        for (; rows && !rows->AtEnd(); rows->Next())
            ids << rows->Value(0).toInt();
        return ids;
    }
    static QList<int> Sorted(QList<int> keys)
    {
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    static QStringList Captions(QTreeWidgetItem* head)
    {
        QStringList captions;
        for (int i = 0; head && i < head->childCount(); ++i)
            captions << head->child(i)->text(0);
        return captions;
    }
    static void Close(TFBrowserTree* list)
    {
        list->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    int m_kowalski = 0;
    int m_nowak = 0;
};

// Bills of 2026 and 2025 around Sunday 15.03.2026, with February 2026 the accounting month.
TEST_F(ContractFiltersTest, ContractsWithBillsInAPeriodFollowTheWeekTheMonthOfAnyYearAndTheAccountingYear)
{
    Contract(1, QStringLiteral("U/1"), 1, m_kowalski);
    Contract(2, QStringLiteral("U/2"), 1, m_kowalski);
    Contract(3, QStringLiteral("U/3"), 2, m_nowak);
    Contract(4, QStringLiteral("U/4"), 2, m_nowak);
    Contract(5, QStringLiteral("U/5"), 1, m_nowak); // a bill without a date
    Contract(6, QStringLiteral("U/6"), 1, m_nowak); // no bill
    Bill(11, 1, QStringLiteral("2026-03-15")); // the Sunday itself: the week before
    Bill(12, 2, QStringLiteral("2026-03-16")); // Monday
    Bill(13, 3, QStringLiteral("2026-03-22")); // the next Sunday
    Bill(14, 4, QStringLiteral("2025-03-20")); // March of the year before
    Bill(15, 4, QStringLiteral("2026-02-10"));
    Bill(16, 5, QVariant());
    const QDateTime sunday(QDate(2026, 3, 15), QTime(9, 0));
    const QDate february(2026, 2, 1);
    struct Case
    {
        int value;
        QList<int> ids;
    };
    const Case cases[] = {
        {0, {1, 2, 3, 4}},      // "Wszystkie": contracts with a dated bill
        {10, {2, 3}},           // 16 to 22 March
        {20, {1, 2, 3, 4}},     // March of every year
        {30, {4}},              // February
        {200, {1, 2, 3, 4}},    // 2026
        {103, {1, 2, 3, 4}},    // "Marzec"
        {102, {4}},             // "Luty"
        {112, {}},
    };
    for (const Case& c : cases) {
        SQLInfo info;
        const QString condition = TFCUmowyZRachunkami::Condition(c.value, sunday, february, info);
        EXPECT_EQ(Ids(QStringLiteral("KP_UMOWA"), condition, info.Params), c.ids) << c.value;
    }
    SQLInfo none;
    EXPECT_TRUE(TFCUmowyZRachunkami::Condition(7, sunday, february, none).isEmpty());

    // Through the list: "Wszystkie" and "Aktualny rok" of the company's accounting year.
    Month(2025, 6);
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    ChooseAutoFilterValue(*list, QStringLiteral("Umowy z rachunkami w okresie"), QStringLiteral("Wszystkie"));
    EXPECT_EQ(Sorted(ListedKeys(*list)), (QList<int>{1, 2, 3, 4}));
    ChooseAutoFilterValue(*list, QStringLiteral("Umowy z rachunkami w okresie"), QStringLiteral("Aktualny rok"));
    EXPECT_EQ(Sorted(ListedKeys(*list)), (QList<int>{4}));
    // A month below "Dowolny miesiąc" continues above the component: nothing of "Dowolny miesiąc"
    // joins it.
    QTreeWidgetItem* head = AddAutoFilter(*list, QStringLiteral("Umowy z rachunkami w okresie"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(Captions(head), (QStringList{"Wszystkie", "Bieżący tydzień", "Bieżący miesiąc", "Aktualny miesiąc",
                                           "Aktualny rok", "Dowolny miesiąc"}));
    QTreeWidgetItem* february2 = head->child(5)->child(1);
    SQLInfo info;
    auto* component = list->FindFilterComponent(710);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->BuildCondition(february2, 102, info), list->AllNode());
    Close(list);
}

TEST_F(ContractFiltersTest, KindsOfContractAndTheContractorsAndContractsReadAtEveryFill)
{
    Contract(1, QStringLiteral("U/1"), 1, m_kowalski);
    Contract(2, QStringLiteral("U/2"), 2, m_nowak);
    Bill(11, 1, QStringLiteral("2026-03-02"));
    Bill(12, 2, QStringLiteral("2026-03-03"));
    TFUmowaB* list = OpenContracts();
    ASSERT_NE(list, nullptr);
    struct Case
    {
        const char* value;
        QList<int> contracts;
    };
    // The contracts list knows mandates and specific work only: author's rights are specific work.
    for (const Case& c : {Case{"Zlecenie", {1}}, Case{"O dzieło", {2}}, Case{"Prawa autorskie", {2}}}) {
        ChooseAutoFilterValue(*list, QStringLiteral("Rodzaj umowy"), QString::fromUtf8(c.value));
        EXPECT_EQ(Sorted(ListedKeys(*list)), c.contracts) << c.value;
    }
    QTreeWidgetItem* head = AddAutoFilter(*list, QStringLiteral("Pracownicy"));
    EXPECT_EQ(Captions(head), (QStringList{"Kowalski Jan", "Nowak Anna"}));
    SelectAutoFilterValue(*list, head, [](QTreeWidgetItem* node) { return node->text(0) == QStringLiteral("Nowak Anna"); });
    EXPECT_EQ(ListedKeys(*list), (QList<int>{2}));
    // A contractor's contract added meanwhile shows at the next fill.
    const int wisniewski = Employee(QStringLiteral("Wiśniewski"), QStringLiteral("Piotr"));
    Contract(3, QStringLiteral("U/3"), 1, wisniewski);
    head = AddAutoFilter(*list, QStringLiteral("Pracownicy"));
    EXPECT_EQ(Captions(head), (QStringList{"Kowalski Jan", "Nowak Anna", "Wiśniewski Piotr"}));
    Close(list);

    // The bills keep the kind as a letter: author's rights select only the bills marked A.
    filtertest::Host host;
    TFCDRodzajUmowy bills(&host, 121);
    TFCDRodzajUmowy other(&host, 36);
    for (const Case& c : {Case{"Zlecenie", {11}}, Case{"O dzieło", {12}}, Case{"Prawa autorskie", {}}}) {
        const int value = QString::fromUtf8(c.value) == QStringLiteral("Zlecenie") ? 0
                          : QString::fromUtf8(c.value) == QStringLiteral("O dzieło") ? 1
                                                                                      : 2;
        SQLInfo info;
        bills.BuildCondition(nullptr, value, info);
        EXPECT_EQ(Ids(QStringLiteral("KP_V_RACHUNKI_UMOWY_Z"), info.Condition, info.Params), c.contracts) << c.value;
        SQLInfo nothing;
        other.BuildCondition(nullptr, value, nothing);
        EXPECT_TRUE(nothing.Condition.isEmpty());
    }
    // The bills' contracts, read at every fill; one added meanwhile shows.
    TFCDUmowy contracts(&host);
    TFilterNode* node = contracts.AddFlaggedValueNode(host.All, contracts.Caption, 0);
    contracts.FillTree(&host, node, 0);
    EXPECT_EQ(Captions(node), (QStringList{"U/1", "U/2"}));
    Bill(13, 3, QStringLiteral("2026-03-04"));
    TFilterNode* again = contracts.AddFlaggedValueNode(host.All, contracts.Caption, 0);
    contracts.FillTree(&host, again, 0);
    EXPECT_EQ(Captions(again), (QStringList{"U/1", "U/2", "U/3"}));
    SQLInfo info;
    contracts.BuildCondition(again->child(2), NodeData(again->child(2))->Value, info);
    EXPECT_EQ(Ids(QStringLiteral("KP_V_RACHUNKI_UMOWY_Z"), info.Condition, info.Params), (QList<int>{13}));
}

// "Pracownicy" of the bills list: the employees having bills of the company, read at every fill,
// each selecting his bills.
TEST_F(ContractFiltersTest, TheBillsListOffersTheEmployeesWithBills)
{
    const int wisniewski = Employee(QStringLiteral("Wiśniewski"), QStringLiteral("Piotr"));
    Contract(1, QStringLiteral("U/1"), 1, m_kowalski);
    Contract(2, QStringLiteral("U/2"), 2, m_nowak);
    Contract(3, QStringLiteral("U/3"), 1, wisniewski); // no bill yet
    Bill(11, 1, QStringLiteral("2026-03-02"));
    Bill(12, 1, QStringLiteral("2026-03-09"));
    Db().Exec(QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, "
                             "RACHUNEK_NUMER, RACHUNEK_DATA) values (13, :p, 2, 2, 'R/13', '2026-03-03')"),
              {{QStringLiteral("p"), m_nowak}});
    RunCommand(QStringLiteral("mRachunkiUmowyZlecenia"));
    auto* list = OpenedList<TFBrowserTree>(121);
    ASSERT_NE(list, nullptr);
    QTreeWidgetItem* head = AddAutoFilter(*list, QStringLiteral("Pracownicy"));
    EXPECT_EQ(Captions(head), (QStringList{"Kowalski Jan", "Nowak Anna"}));
    struct Case
    {
        const char* employee;
        QList<int> bills;
    };
    for (const Case& c : {Case{"Kowalski Jan", {11, 12}}, Case{"Nowak Anna", {13}}}) {
        SelectAutoFilterValue(*list, head, [&](QTreeWidgetItem* node) { return node->text(0) == QString::fromUtf8(c.employee); });
        EXPECT_EQ(Sorted(ListedKeys(*list)), c.bills) << c.employee;
    }
    auto* component = list->FindFilterComponent(706);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->Caption, QStringLiteral("Pracownicy"));
    // A bill added meanwhile brings its employee at the next fill.
    Db().Exec(QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID, ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, "
                             "RACHUNEK_NUMER, RACHUNEK_DATA) values (14, :p, 3, 2, 'R/14', '2026-03-04')"),
              {{QStringLiteral("p"), wisniewski}});
    head = AddAutoFilter(*list, QStringLiteral("Pracownicy"));
    EXPECT_EQ(Captions(head), (QStringList{"Kowalski Jan", "Nowak Anna", "Wiśniewski Piotr"}));
    Close(list);
}

// The bills list as "Rachunki umów zleceń" opens it: its contracts and the kind of contract from
// "Filtr automatyczny" and from a custom line, the contracts read anew at every fill.
TEST_F(ContractFiltersTest, TheBillsListNarrowsToAContractAndToAKindOfContract)
{
    Contract(1, QStringLiteral("U/1"), 1, m_kowalski);
    Contract(2, QStringLiteral("U/2"), 2, m_nowak);
    Contract(3, QStringLiteral("U/3"), 1, m_nowak); // no bill yet
    Bill(11, 1, QStringLiteral("2026-03-02"));
    Bill(12, 1, QStringLiteral("2026-03-09"));
    Bill(13, 2, QStringLiteral("2026-03-03"));
    RunCommand(QStringLiteral("mRachunkiUmowyZlecenia"));
    auto* list = OpenedList<TFBrowserTree>(121);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->FindFilterComponent(707), nullptr);
    ASSERT_NE(list->FindFilterComponent(708), nullptr);

    QTreeWidgetItem* head = AddAutoFilter(*list, QStringLiteral("Umowy"));
    EXPECT_EQ(Captions(head), (QStringList{"U/1", "U/2"}));
    struct Case
    {
        const char* component;
        const char* value;
        QList<int> bills;
    };
    const Case cases[] = {
        {"Umowy", "U/1", {11, 12}},
        {"Umowy", "U/2", {13}},
        {"Rodzaj umowy", "Zlecenie", {11, 12}},
        {"Rodzaj umowy", "O dzieło", {13}},
        // The bills know author's rights as a kind of their own: none of these is one.
        {"Rodzaj umowy", "Prawa autorskie", {}},
    };
    for (const Case& c : cases) {
        ChooseAutoFilterValue(*list, QString::fromUtf8(c.component), QString::fromUtf8(c.value));
        EXPECT_EQ(Sorted(ListedKeys(*list)), c.bills) << c.component << " " << c.value;
    }

    // A custom line offers the same choices: "Rodzaj umowy" <> "Zlecenie".
    list->ProTree->clearSelection();
    list->ProTree->setCurrentItem(list->AllNode());
    Ui->QueueForm<TFFilter>([](TFFilter& form) {
        form.ColumnBox(0)->setCurrentText(QStringLiteral("Rodzaj umowy"));
        form.ColumnBox(0)->activated(form.ColumnBox(0)->currentIndex());
        form.OperatorBox(0)->setCurrentText(QStringLiteral("<>"));
        auto* choice = qobject_cast<QComboBox*>(form.ValueControl(0));
        ASSERT_NE(choice, nullptr);
        choice->setCurrentText(QStringLiteral("Zlecenie"));
        ASSERT_EQ(choice->currentText(), QStringLiteral("Zlecenie"));
        form.BOK->click();
    });
    list->BTreeIns->click();
    QTreeWidgetItem* line = list->AllNode()->child(list->AllNode()->childCount() - 1);
    list->ProTree->clearSelection();
    list->ProTree->setCurrentItem(line);
    list->ProTreeChange();
    EXPECT_EQ(Sorted(ListedKeys(*list)), (QList<int>{13}));

    // A contract billed meanwhile shows at the next fill and selects its bill.
    Bill(14, 3, QStringLiteral("2026-03-04"));
    head = AddAutoFilter(*list, QStringLiteral("Umowy"));
    EXPECT_EQ(Captions(head), (QStringList{"U/1", "U/2", "U/3"}));
    SelectAutoFilterValue(*list, head, [](QTreeWidgetItem* node) { return node->text(0) == QStringLiteral("U/3"); });
    EXPECT_EQ(ListedKeys(*list), (QList<int>{14}));
    Close(list);
}

} // namespace
