// Narrowing the fixed assets and the equipment as a user does: the asset list's filters from
// "Filtr automatyczny" and from custom lines (the classification and the place picked in their
// lists, a saved custom filter read back in a new window), the equipment in use in a period, and
// the fixed asset in the object-properties panel.
#include <algorithm>
#include <functional>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/assets/AssetFunctions.h"
#include "dormo/assets/Assets.h"
#include "dormo/assets/KRSTB.h"
#include "dormo/assets/STMiejsceB.h"
#include "dormo/assets/SrodekTrwalyB.h"
#include "dormo/assets/WyposazenieB.h"
#include "dormo/core/Globals.h"
#include "dormo/filters/AssetFilters.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/framework/Filter.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "support/AutoFilter.h"
#include "support/OpenedList.h"
#include "support/SignedInCompany.h"

namespace {

class AssetFiltersTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterAssets();
        Month(2026, 3);
        Db().Exec(QStringLiteral("insert into kp_st_miejsce (id, id_firmy, nazwa_miejsca) values "
                                 "(1, :f, 'Magazyn'), (2, :f2, 'Biuro'), (3, :inna, 'Obce')"),
                  {{QStringLiteral("f"), Current.Company}, {QStringLiteral("f2"), Current.Company},
                   {QStringLiteral("inna"), Current.Company + 1000}});
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        SignedInCompany::TearDown();
    }

    TFSrodekTrwalyB* OpenAssets()
    {
        RunCommand(QStringLiteral("mSrodkiTrwale"));
        return OpenedList<TFSrodekTrwalyB>(AssetKinds::SrodekTrwaly);
    }
    static void Close(TFBrowserTree* list)
    {
        list->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // An asset of the company (kind 1 fixed, 2 intangible; status 1 active, 3 struck off).
    int Asset(int id, int kind, int status, const QString& document, const QVariant& reason, const QString& code,
              int place = 1)
    {
        Db().Exec(QStringLiteral("insert into KP_SRODEK_TRWALY (ID, ID_FIRMY, NAZWA, LICZBA_PORZADKOWA, RODZAJ, STATUS, "
                                 "DATA_NABYCIA, DATA_PRZYJECIA, DATA_AKTUALIZACJI, DATA_WYKRESLENIA, ID_MIEJSCA, "
                                 "RodzajDokNabycia, PRZYCZYNA_WYKRESLENIA, KOD_KST) values (:id, :f, :n, :id2, :k, :s, "
                                 "'2025-01-10', '2025-01-10', '2025-01-10', '1899-12-30', :m, :d, :p, :kod)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("id2"), id}, {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("n"), QStringLiteral("Środek %1").arg(id)}, {QStringLiteral("k"), kind},
                   {QStringLiteral("s"), status}, {QStringLiteral("m"), place}, {QStringLiteral("d"), document},
                   {QStringLiteral("p"), reason}, {QStringLiteral("kod"), code}});
        return id;
    }
    int KrstId(const QString& code)
    {
        return Db().Scalar(QStringLiteral("select id from kp_krst where kod = :k"), {{QStringLiteral("k"), code}}).toInt();
    }
    static void Select(TFBrowserTree& list, QTreeWidgetItem* node)
    {
        list.ProTree->clearSelection();
        list.ProTree->setCurrentItem(node);
        list.ProTreeChange();
    }
    // A custom filter of one line under "Wszystko"; fill sets the line's value before OK.
    void AddCustomLine(TFBrowserTree& list, const QString& column, const std::function<void(TFFilter&)>& fill)
    {
        list.ProTree->clearSelection();
        list.ProTree->setCurrentItem(list.AllNode());
        Ui->QueueForm<TFFilter>([=](TFFilter& form) {
            form.ColumnBox(0)->setCurrentText(column);
            form.ColumnBox(0)->activated(form.ColumnBox(0)->currentIndex());
            form.OperatorBox(0)->setCurrentText(QStringLiteral("="));
            fill(form);
            form.BOK->click();
        });
        list.BTreeIns->click();
        Select(list, list.AllNode()->child(list.AllNode()->childCount() - 1));
    }
    static void Choose(TFFilter& form, const QString& caption)
    {
        auto* choice = qobject_cast<QComboBox*>(form.ValueControl(0));
        ASSERT_NE(choice, nullptr);
        choice->setCurrentText(caption);
        ASSERT_EQ(choice->currentText(), caption);
    }
    static QStringList Captions(QTreeWidgetItem* head)
    {
        QStringList captions;
        for (int i = 0; head && i < head->childCount(); ++i)
            captions << head->child(i)->text(0);
        return captions;
    }
    static QList<int> Sorted(QList<int> keys)
    {
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

TEST_F(AssetFiltersTest, StatusKindDocumentAndStrikeOffReasonSelectTheirAssetsFromTheTreeAndFromCustomLines)
{
    Asset(1, 1, 1, QStringLiteral("F"), {}, QStringLiteral("101"));
    Asset(2, 2, 1, QStringLiteral("W"), {}, QStringLiteral("2"));
    Asset(3, 1, 3, QStringLiteral("F"), QStringLiteral("K"), QStringLiteral("101"));
    Asset(4, 2, 3, QStringLiteral("D"), QStringLiteral("S"), QStringLiteral("2"));
    // A theft letter on an asset that is not struck off is not a strike-off.
    Asset(5, 1, 2, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2"));
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    struct Case
    {
        const char* component;
        const char* value;
        QList<int> keys;
    };
    const Case cases[] = {
        {"Status", "Aktywny", {1, 2}},
        {"Status", "Wykreślony", {3, 4}},
        {"Status", "Wszystkie", {1, 2, 3, 4, 5}},
        {"Rodzaj", "Wartości niematerialne lub prawne", {2, 4}},
        {"Dok. nabycia", "Faktura VAT", {1, 3}},
        {"Dok. nabycia", "Umowa darowizny", {4}},
        {"Przyczyna wykreślenia", "Kradzież", {3}},
        {"Przyczyna wykreślenia", "Sprzedaż", {4}},
    };
    for (const Case& c : cases) {
        ChooseAutoFilterValue(*list, QString::fromUtf8(c.component), QString::fromUtf8(c.value));
        EXPECT_EQ(Sorted(ListedKeys(*list)), c.keys) << c.component << " " << c.value;
    }
    // The same values in custom lines, where "Wszystkie" is not offered.
    for (const Case& c : cases) {
        if (QString::fromUtf8(c.value) == QStringLiteral("Wszystkie")) continue;
        AddCustomLine(*list, QString::fromUtf8(c.component),
                      [&](TFFilter& form) { Choose(form, QString::fromUtf8(c.value)); });
        EXPECT_EQ(Sorted(ListedKeys(*list)), c.keys) << "line " << c.component << " " << c.value;
    }
    Close(list);
}

TEST_F(AssetFiltersTest, ClassificationsFollowTheCodeAsTextAndALookedUpOneFiltersAlsoInASavedCustomFilter)
{
    Asset(1, 1, 1, QStringLiteral("F"), {}, QStringLiteral("101"));
    Asset(2, 1, 1, QStringLiteral("F"), {}, QStringLiteral("2"));
    Asset(3, 1, 1, QStringLiteral("F"), {}, QStringLiteral("101"));
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);

    // The node lists the codes as text: 101 before 2.
    QTreeWidgetItem* head = AddAutoFilter(*list, QStringLiteral("Klasyfikacje ŚT"));
    ASSERT_NE(head, nullptr);
    const QStringList captions = Captions(head);
    ASSERT_FALSE(captions.isEmpty());
    EXPECT_EQ(captions.first(), QStringLiteral("Wszystkie"));
    const qsizetype at101 = captions.indexOf(QStringLiteral("101. BUDYNKI PRZEMYSŁOWE"));
    const qsizetype at2 = captions.indexOf(QStringLiteral("2. OBIEKTY INŻYNIERII LĄDOWEJ I WODNEJ"));
    ASSERT_GE(at101, 0);
    ASSERT_GE(at2, 0);
    EXPECT_LT(at101, at2);
    Select(*list, head->child(int(at2)));
    EXPECT_EQ(ListedKeys(*list), (QList<int>{2}));
    // A code changed meanwhile: the node added again filters by the new code.
    Db().Exec(QStringLiteral("update kp_krst set kod = '2X' where kod = '2'"));
    Db().Exec(QStringLiteral("update KP_SRODEK_TRWALY set KOD_KST = '2X' where ID = 2"));
    head = AddAutoFilter(*list, QStringLiteral("Klasyfikacje ŚT"));
    ASSERT_NE(head, nullptr);
    const qsizetype at2X = Captions(head).indexOf(QStringLiteral("2X. OBIEKTY INŻYNIERII LĄDOWEJ I WODNEJ"));
    ASSERT_GE(at2X, 0);
    Select(*list, head->child(int(at2X)));
    EXPECT_EQ(ListedKeys(*list), (QList<int>{2}));
    Close(list);

    // In a new window the classification is picked in its list for a custom line, its node never
    // shown; a second pick cancelled keeps the first.
    const int code101 = KrstId(QStringLiteral("101"));
    list = OpenAssets();
    ASSERT_NE(list, nullptr);
    AddCustomLine(*list, QStringLiteral("Klasyfikacje ŚT"), [&](TFFilter& form) {
        Ui->QueueForm<TFKRSTB>([&](TFKRSTB& chooser) {
            ASSERT_TRUE(chooser.DBGrid->LocateKey(code101));
            chooser.BSelect->click();
        });
        form.PickButton(0)->click();
        EXPECT_EQ(qobject_cast<QLineEdit*>(form.ValueControl(0))->text(), QStringLiteral("101. BUDYNKI PRZEMYSŁOWE"));
        Ui->QueueForm<TFKRSTB>([](TFKRSTB& chooser) { chooser.BClose->click(); });
        form.PickButton(0)->click();
        EXPECT_EQ(qobject_cast<QLineEdit*>(form.ValueControl(0))->text(), QStringLiteral("101. BUDYNKI PRZEMYSŁOWE"));
    });
    EXPECT_EQ(Sorted(ListedKeys(*list)), (QList<int>{1, 3}));

    // Saved with the list and read back in a new window, whose component never met the id.
    list->BTreeSavePos->setChecked(true);
    Close(list);
    list = OpenAssets();
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->AllNode()->childCount(), 1);
    Select(*list, list->AllNode()->child(list->AllNode()->childCount() - 1));
    EXPECT_EQ(Sorted(ListedKeys(*list)), (QList<int>{1, 3})) << list->BrowseDataSet->WhereSql().toStdString();
    Close(list);
}

TEST_F(AssetFiltersTest, EachFillOfTheClassificationsShowsTheirCodesAndNamesAsTheyAreThenAndEarlierNodesKeepTheirs)
{
    Db().Exec(QStringLiteral("insert into kp_krst (id, kod, nazwa_krst, stawka) values (900001, 'T1', 'PIERWSZA', 10)"));
    Asset(1, 1, 1, QStringLiteral("F"), {}, QStringLiteral("T1"));
    Asset(2, 1, 1, QStringLiteral("F"), {}, QStringLiteral("T2"));
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    struct Step
    {
        const char* change; // run before the node is added again; none for the first fill
        const char* caption;
        QList<int> keys;
    };
    const Step steps[] = {
        {nullptr, "T1. PIERWSZA", {1}},
        {"update kp_krst set nazwa_krst = 'DRUGA' where id = 900001", "T1. DRUGA", {1}},
        {"update kp_krst set kod = 'T2' where id = 900001", "T2. DRUGA", {2}},
        {"update kp_krst set nazwa_krst = null where id = 900001", "T2. ", {2}},
        {"update kp_krst set kod = 'T1', nazwa_krst = 'PIERWSZA' where id = 900001", "T1. PIERWSZA", {1}},
    };
    QList<QTreeWidgetItem*> shown; // the node of the classification made by each fill
    for (const Step& step : steps) {
        SCOPED_TRACE(step.caption);
        if (step.change) Db().Exec(QString::fromUtf8(step.change));
        QTreeWidgetItem* head = AddAutoFilter(*list, QStringLiteral("Klasyfikacje ŚT"));
        ASSERT_NE(head, nullptr);
        const QStringList captions = Captions(head);
        const qsizetype at = captions.indexOf(QString::fromUtf8(step.caption));
        ASSERT_GE(at, 0);
        EXPECT_EQ(captions.filter(QRegularExpression(QStringLiteral("^T[12]\\. "))).size(), 1) << captions.join(u'|').toStdString();
        QTreeWidgetItem* node = head->child(int(at));
        EXPECT_EQ(NodeData(node)->Text, QString::fromUtf8(step.caption));
        shown << node;
        Select(*list, node);
        EXPECT_EQ(ListedKeys(*list), step.keys);
    }
    // The nodes of the earlier fills still read as they were made.
    for (size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(shown[qsizetype(i)]->text(0), QString::fromUtf8(steps[i].caption)) << i;
    Close(list);
}

TEST_F(AssetFiltersTest, ThePlaceIsPickedInItsListACancelKeepsItAndAPlaceAddedMeanwhileShowsAtTheNextFill)
{
    Asset(1, 1, 1, QStringLiteral("F"), {}, QStringLiteral("101"), 1);
    Asset(2, 1, 1, QStringLiteral("F"), {}, QStringLiteral("101"), 2);
    TFSrodekTrwalyB* list = OpenAssets();
    ASSERT_NE(list, nullptr);
    QTreeWidgetItem* head = AddAutoFilter(*list, QStringLiteral("Miejsce"));
    // The company's places by name, not another company's.
    EXPECT_EQ(Captions(head), (QStringList{"Wszystkie", "Biuro", "Magazyn"}));
    Select(*list, head->child(2));
    EXPECT_EQ(ListedKeys(*list), (QList<int>{1}));

    AddCustomLine(*list, QStringLiteral("Miejsce"), [&](TFFilter& form) {
        Ui->QueueForm<TFSTMiejsceB>([](TFSTMiejsceB& chooser) {
            ASSERT_TRUE(chooser.DBGrid->LocateKey(2));
            chooser.BSelect->click();
        });
        form.PickButton(0)->click();
        EXPECT_EQ(qobject_cast<QLineEdit*>(form.ValueControl(0))->text(), QStringLiteral("Biuro"));
        Ui->QueueForm<TFSTMiejsceB>([](TFSTMiejsceB& chooser) { chooser.BClose->click(); });
        form.PickButton(0)->click();
        EXPECT_EQ(qobject_cast<QLineEdit*>(form.ValueControl(0))->text(), QStringLiteral("Biuro"));
    });
    EXPECT_EQ(ListedKeys(*list), (QList<int>{2}));

    Db().Exec(QStringLiteral("insert into kp_st_miejsce (id, id_firmy, nazwa_miejsca) values (4, :f, 'Garaż')"),
              {{QStringLiteral("f"), Current.Company}});
    head = AddAutoFilter(*list, QStringLiteral("Miejsce"));
    EXPECT_EQ(Captions(head), (QStringList{"Wszystkie", "Biuro", "Garaż", "Magazyn"}));
    Close(list);
}

// The equipment in use on 10.03.2026 (a Tuesday) with February 2026 as the accounting month, the
// conditions run on the equipment table.
TEST_F(AssetFiltersTest, EquipmentInUseKeepsItemsAcquiredByThePeriodsEndAndNotLiquidatedBeforeItsStart)
{
    struct Item
    {
        int id;
        const char* bought;
        const char* liquidated;
    };
    const Item items[] = {
        {1, "2026-03-31", nullptr},      // bought on the month's last day
        {2, "2026-04-01", nullptr},      // after the month
        {3, "2025-05-01", "2026-03-01"}, // liquidated on the month's first day
        {4, "2025-05-01", "2026-02-28"}, // liquidated in February
        {5, "", nullptr},                // no acquisition date: long ago
        {6, "2025-05-01", "2026-03-10"}, // liquidated today
        {7, "2026-02-15", "2026-03-12"}, // liquidated on Thursday
        {8, "2026-03-16", nullptr},      // bought next week
        {9, "2025-01-10", "2025-12-31"}, // gone before the year
    };
    for (const Item& i : items)
        Db().Exec(QStringLiteral("insert into KP_WYPOSAZENIE (ID, ID_FIRMY, DATA_NABYCIA, NAZWA, CENA, DATA_LIKWIDACJI) "
                                 "values (:id, :f, :d, 'x', 100, :l)"),
                  {{QStringLiteral("id"), i.id}, {QStringLiteral("f"), Current.Company},
                   {QStringLiteral("d"), QString::fromLatin1(i.bought)},
                   {QStringLiteral("l"), i.liquidated ? QVariant(QString::fromLatin1(i.liquidated)) : QVariant()}});
    const QDateTime now(QDate(2026, 3, 10), QTime(14, 30));
    const QDate february(2026, 2, 1);
    struct Case
    {
        int value;
        QList<int> ids;
    };
    const Case cases[] = {
        {5, {5, 7}},                // today: not the one liquidated today, nor a later purchase
        {10, {5, 6, 7}},            // Monday 9 to Sunday 15 March
        {20, {1, 3, 5, 6, 7, 8}},   // March
        {30, {3, 4, 5, 6, 7}},      // February, the accounting month
        {200, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SQLInfo info;
        const QString condition = TFCWUzyciu::Condition(c.value, now, february, info);
        ASSERT_FALSE(condition.isEmpty());
        QList<int> ids;
        auto rows = Db().Query(QStringLiteral("select ID from KP_WYPOSAZENIE where ID_FIRMY = :firma and (") + condition +
                                   QStringLiteral(") order by ID"),
                               [&] {
                                   QVariantMap p = info.Params;
                                   p.insert(QStringLiteral("firma"), Current.Company);
                                   return p;
                               }());
        for (; rows && !rows->AtEnd(); rows->Next())
            ids << rows->Value(0).toInt();
        EXPECT_EQ(ids, c.ids) << c.value << ": " << condition.toStdString();
    }
    SQLInfo none;
    EXPECT_TRUE(TFCWUzyciu::Condition(0, now, february, none).isEmpty());

    // Through the list: "W użyciu " "w aktualnym miesiącu" follows the accounting month.
    Month(2026, 2);
    RunCommand(QStringLiteral("mWyposazenie"));
    auto* list = OpenedList<TFWyposazenieB>(TFWyposazenieB::Kind);
    ASSERT_NE(list, nullptr);
    QTreeWidgetItem* head = AddAutoFilter(*list, QStringLiteral("W użyciu "));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(Captions(head), (QStringList{"bez względu na datę", "bieżącego dnia", "w bieżącym tygodniu",
                                           "w bieżącym miesiącu", "w aktualnym miesiącu", "w aktualnym roku"}));
    Select(*list, head->child(4));
    EXPECT_EQ(Sorted(ListedKeys(*list)), (QList<int>{3, 4, 5, 6, 7}));
    Close(list);
    Month(2025, 12);
    RunCommand(QStringLiteral("mWyposazenie"));
    list = OpenedList<TFWyposazenieB>(TFWyposazenieB::Kind);
    ASSERT_NE(list, nullptr);
    ChooseAutoFilterValue(*list, QStringLiteral("W użyciu "), QStringLiteral("w aktualnym miesiącu"));
    EXPECT_EQ(Sorted(ListedKeys(*list)), (QList<int>{3, 4, 5, 6, 9}));
    Close(list);
}

TEST_F(AssetFiltersTest, ThePanelShowsTheAssetsAccountingDataAndTheMonthsOfItsSeasonalWriteOff)
{
    Asset(1, 2, 1, QStringLiteral("F"), {}, QStringLiteral("101"), 1);
    Asset(2, 1, 1, QStringLiteral("F"), {}, QStringLiteral("101"), 99); // its place row is gone
    Db().Exec(QStringLiteral("update KP_SRODEK_TRWALY set SPOSOB_AMORTYZACJI = 8, WARTOSC_PRZYJECIA = 12345.6, "
                             "STOPIEN_ODLICZ_VAT = 50, NR_INWENTARZOWY = 'INW/1' where ID = 1"));
    TFrWlasciwosciObiektu panel;
    const auto show = [&](int id) {
        panel.ObjectType = 31;
        panel.ObjectId = id;
        panel.LoadProperties();
    };
    const auto value = [&](const QString& caption) -> QString {
        for (QTreeWidgetItem* row : std::as_const(panel.Rows))
            if (row->text(0) == caption) return row->text(1);
        ADD_FAILURE() << "no row " << caption.toStdString();
        return {};
    };
    struct Season
    {
        QVariant seasons;
        QVariant period;
        const char* periodText;
        QList<int> writtenOff; // month numbers 1..12 showing "TAK"
    };
    const Season seasons[] = {
        {1, 2, "Kwartalny", {1}},
        {2048, 0, "", {12}},
        {4095, 1, "Miesięczny", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {0, 3, "Roczny", {}},
    };
    for (const Season& s : seasons) {
        Db().Exec(QStringLiteral("update KP_SRODEK_TRWALY set SEZONY = :s, ODPIS_SEZONOWY = :p where ID = 1"),
                  {{QStringLiteral("s"), s.seasons}, {QStringLiteral("p"), s.period}});
        show(1);
        EXPECT_EQ(value(QStringLiteral("Nazwa środka")), QStringLiteral("Środek 1"));
        EXPECT_EQ(value(QStringLiteral("Numer inwentarzowy")), QStringLiteral("INW/1"));
        EXPECT_EQ(value(QStringLiteral("Miejsce przechowywania")), QStringLiteral("Magazyn"));
        EXPECT_EQ(value(QStringLiteral("Rodzaj środka")), QStringLiteral("Wartość niematerialna lub prawna"));
        EXPECT_EQ(value(QStringLiteral("Strategia amortyzacji")), QString());
        EXPECT_EQ(value(QStringLiteral("Wartość przyjęcia")), QString::fromUtf8("12\u00a0345,60 "));
        EXPECT_EQ(value(QStringLiteral("Stopień odliczenia VAT")), QStringLiteral("50,00  %"));
        EXPECT_EQ(value(QStringLiteral("Odpis ")), QString::fromUtf8(s.periodText));
        for (int month = 1; month <= 12; ++month) {
            QTreeWidgetItem* row = nullptr;
            for (QTreeWidgetItem* r : std::as_const(panel.Rows))
                if (r->text(0) == NazwyMiesiecy.at(month - 1)) row = r;
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->text(1), s.writtenOff.contains(month) ? QStringLiteral("TAK") : QStringLiteral("NIE"))
                << s.seasons.toInt() << " month " << month;
            // "NIE" here keeps the normal colour.
            EXPECT_EQ(row->foreground(1).style(), Qt::NoBrush);
        }
    }
    show(2);
    EXPECT_TRUE(panel.Rows.isEmpty());
}

} // namespace
