// The properties of the entry behind an internal document's item, in a window of their own that
// a clerk opens from the items' popup ("Pokaz wlasciwosci zapisu") on the document's form; and,
// through that window, the workings of the properties panel it shares with the lists: when it
// loads, which categories it opens, how it formats values, its verbs and the rows a filling hides.
#include <memory>
#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "../ledger/LedgerBrowserFixture.h"
#include "database/procedures/EntryRates.h"
#include "dormo/events/Zdarzenie.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/filters/WlasciwosciObiektuOkno.h"
#include "dormo/finance/DowodWewnetrzny.h"
#include "dormo/finance/DowodWewnetrznyB.h"
#include "dormo/finance/Finance.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "platform/grid/WFDBGrid.h"
#include "support/ScriptedUi.h"

namespace properties_window {

constexpr int kEntry = 6601;
constexpr int kDeletedEntry = 6699;
// A document of kind "Opis pozycji" with an item of the entry, one typed by hand and one of an
// entry deleted since; one of kind "Ilość x Cena" whose item still names the entry.
constexpr int kDescribed = 660001;
constexpr int kPriced = 660002;
constexpr int kItemOfEntry = 660101;
constexpr int kItemByHand = 660102;
constexpr int kItemOfDeleted = 660103;
constexpr int kPricedItem = 660201;

// A filling or a verb handler of the test in the panel's registry for the test's life; the one it
// replaced comes back after.
template <class Handler, Handler (*Register)(int, Handler)> class Registered
{
public:
    Registered(int key, Handler handler) : m_key(key), m_previous(Register(key, std::move(handler))) {}
    ~Registered() { Register(m_key, m_previous); }
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;

private:
    int m_key;
    Handler m_previous;
};
using RegisteredFilling = Registered<TFrWlasciwosciObiektu::Filling, &TFrWlasciwosciObiektu::RegisterFilling>;
using RegisteredVerb = Registered<TFrWlasciwosciObiektu::VerbHandler, &TFrWlasciwosciObiektu::RegisterVerb>;

class PropertiesWindowTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        RegisterEntryForm();
        RegisterInternalDocuments();
        RegisterBusinessEvents();
        LedgerBrowserFixture::SetUp();
        // As the program starts: the entry fillings of the panel come with finance.
        RegisterFinance();
        dormo::database::RegisterEntryRateProcedures();
        Month(2025, 3);
        WriteDocuments();
        RunCommand(QStringLiteral("mDowodyWewnetrzne"));
        for (QWidget* window : OpenChildWindows())
            if (auto* list = qobject_cast<TFDowodWewnetrznyB*>(window)) List = list;
        ASSERT_NE(List, nullptr);
        // The list keeps every category of its own panel open; the window keeps no state, so this
        // reaches none of its categories.
        DataM->WriteIni(List->PositionSection(), QStringLiteral("ExpandedState"), QString(27, u'1'));
    }

    // A purchase of March in the register "Zakupy", 100,00 of it still to pay in two months.
    void WriteDocuments()
    {
        const QDate day(2025, 3, 10);
        const int purchases =
            Db().Scalar(QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :f and NAZWA = "
                                       "'Zakupy'"),
                        {{QStringLiteral("f"), Current.Company}})
                .toInt();
        ASSERT_NE(purchases, 0);
        EntryBuilder::Main(kEntry, Current.Company, day)
            .LedgerNumber(1)
            .InRegister(purchases, 1, day, day)
            .Set(QStringLiteral("KIERUNEK"), 2)
            .Set(QStringLiteral("N23"), 100.0)
            .Set(QStringLiteral("V23"), 23.0)
            .Write(Db());
        Db().Exec(
            QStringLiteral(
                "update KP_ZAPIS set WARTOSC = 123, POZOSTALO = 100, DATA_PLATNOSCI = :due where ID = :id"),
            {{QStringLiteral("due"), QDate::currentDate().addDays(60).toString(Qt::ISODate)},
             {QStringLiteral("id"), kEntry}});
        const auto document = [&](int id, int kind) {
            Db().Exec(
                QStringLiteral(
                    "insert into KP_DOWOD_WEWNETRZNY (ID, ID_FIRMY, NUMER, DATA, KWOTA, ID_ZRODLA, RODZAJ) "
                    "values (:id, :firma, :numer, '2025-03-10', 30, 1, :rodzaj)"),
                {{QStringLiteral("id"), id},
                 {QStringLiteral("firma"), Current.Company},
                 {QStringLiteral("numer"), QStringLiteral("DW %1").arg(id)},
                 {QStringLiteral("rodzaj"), kind}});
        };
        const auto item = [&](int id, int documentId, const QString& text, int entry) {
            Db().Exec(
                QStringLiteral(
                    "insert into KP_POZYCJA_DOWODU_WEWNETRZNEGO (ID, ID_DOWODU_WEWNETRZNEGO, TEKST, KWOTA, "
                    "WARTOSC, ID_ZAPISU) values (:id, :dw, :tekst, 10, 10, :zapis)"),
                {{QStringLiteral("id"), id},
                 {QStringLiteral("dw"), documentId},
                 {QStringLiteral("tekst"), text},
                 {QStringLiteral("zapis"), entry}});
        };
        document(kDescribed, 2);
        item(kItemOfEntry, kDescribed, QStringLiteral("Faktura zakupu"), kEntry);
        item(kItemByHand, kDescribed, QStringLiteral("Opis ręczny"), 0);
        item(kItemOfDeleted, kDescribed, QStringLiteral("Faktura usunięta"), kDeletedEntry);
        document(kPriced, 1);
        item(kPricedItem, kPriced, QStringLiteral("Papier"), kEntry);
    }

    // "Popraw" on the document, its items tab shown to the step; closed after it unchanged.
    void Edit(int document, const std::function<void(TFDowodWewnetrzny&)>& step)
    {
        List->RefreshGrid();
        ASSERT_TRUE(List->DBGrid->LocateKey(document));
        bool opened = false;
        Ui->QueueForm<TFDowodWewnetrzny>([&](TFDowodWewnetrzny& form) {
            opened = true;
            form.PageControl->setCurrentIndex(1);
            step(form);
            form.BAnuluj->click();
        });
        List->BUpdate->click();
        EXPECT_TRUE(opened);
    }

    // The popup opened on the item, as a right click opens it: whether it offers the properties.
    static bool Offered(TFDowodWewnetrzny& form, int item)
    {
        EXPECT_TRUE(form.DBGrid->LocateKey(item)) << item;
        Q_EMIT form.pmWlasciwosciObiektu->aboutToShow();
        EXPECT_EQ(form.miPokazWlasciwosciDokumentu->text(), QStringLiteral("Pokaz wlasciwosci zapisu"));
        return form.miPokazWlasciwosciDokumentu->isEnabled();
    }

    // "Pokaz wlasciwosci zapisu" on the item: the window it opens is handed to the step, which
    // closes it; the window is gone after.
    static void ShowProperties(ScriptedUi& ui, TFDowodWewnetrzny& form, int item,
                               const std::function<void(TFWlasciwosciObiektuOkno&)>& step)
    {
        ASSERT_TRUE(Offered(form, item));
        bool opened = false;
        ui.QueueForm<TFWlasciwosciObiektuOkno>([&](TFWlasciwosciObiektuOkno& window) {
            opened = true;
            step(window);
            if (window.isVisible()) window.BAnuluj->click();
        });
        form.miPokazWlasciwosciDokumentu->trigger();
        EXPECT_TRUE(opened);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(FWlasciwosciObiektuOkno.isNull());
        EXPECT_TRUE(form.findChildren<TFrWlasciwosciObiektu*>().isEmpty());
    }

    // The panel's timer fires, as it does 350 ms after the load was asked for.
    static void Fire(TFrWlasciwosciObiektu& panel)
    {
        if (panel.Timer->isActive()) panel.TimerTimer();
    }

    static QTreeWidgetItem* Row(TFrWlasciwosciObiektu& panel, const QString& caption)
    {
        for (QTreeWidgetItem* row : panel.Rows)
            if (row->text(0) == caption) return row;
        return nullptr;
    }

    TFDowodWewnetrznyB* List = nullptr;
};

TEST_F(PropertiesWindowTest, TheItemsPopupShowsTheEntryOfAnItemInAWindowOfItsOwn)
{
    Edit(kDescribed, [&](TFDowodWewnetrzny& form) {
        EXPECT_TRUE(form.BOpisPozycji->isChecked());
        EXPECT_FALSE(Offered(form, kItemByHand));

        ShowProperties(*Ui, form, kItemOfEntry, [&](TFWlasciwosciObiektuOkno& window) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Właściwości obiektu"));
            EXPECT_TRUE(window.BOK->isHidden());
            EXPECT_TRUE(window.WFLZapisz->isHidden());
            EXPECT_FALSE(window.BAnuluj->isHidden());
            EXPECT_EQ(window.BAnuluj->text(), QStringLiteral("Zamknij"));
            TFrWlasciwosciObiektu& panel = *window.FrWlasciwosciObiektu;
            EXPECT_EQ(FWlasciwosciObiektuOkno.data(), &window);
            // Empty until the timer fires.
            EXPECT_EQ(panel.pgTabela->topLevelItemCount(), 0);
            ASSERT_TRUE(panel.Timer->isActive());
            Fire(panel);
            ASSERT_GE(panel.pgTabela->topLevelItemCount(), 1);
            EXPECT_EQ(panel.pgTabela->topLevelItem(0)->text(0), QStringLiteral("ZAPIS PIERWOTNY [6601]"));
            // The entry's own category and its KSeF category open, the others closed, whatever the
            // list keeps for its own panel.
            QStringList categories;
            for (QTreeWidgetItem* row : panel.Rows)
                if (const int category = TFrWlasciwosciObiektu::CategoryOf(row); category != 0)
                    categories << QStringLiteral("%1%2").arg(category).arg(
                        row->isExpanded() ? QStringLiteral("+") : QStringLiteral("-"));
            EXPECT_EQ(categories.join(u' '), QStringLiteral("9+ 26+ 3- 10- 17-"));
            // Escape closes it.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &escape);
            EXPECT_FALSE(window.isVisible());
        });

        // An entry deleted since the item was made.
        ShowProperties(*Ui, form, kItemOfDeleted, [&](TFWlasciwosciObiektuOkno& window) {
            TFrWlasciwosciObiektu& panel = *window.FrWlasciwosciObiektu;
            Fire(panel);
            ASSERT_EQ(panel.pgTabela->topLevelItemCount(), 1);
            QTreeWidgetItem* gone = panel.pgTabela->topLevelItem(0);
            EXPECT_EQ(gone->text(0), QStringLiteral("ZAPIS KSIĘGOWY"));
            ASSERT_EQ(gone->childCount(), 1);
            EXPECT_EQ(gone->child(0)->text(0) + u'=' + gone->child(0)->text(1),
                      QStringLiteral("Zapis=USUNIĘTY"));
            window.BAnuluj->click();
        });

        // Closed before the timer fired: no window and no load waits behind.
        ShowProperties(*Ui, form, kItemOfEntry,
                       [&](TFWlasciwosciObiektuOkno& window) { window.BAnuluj->click(); });
    });

    Edit(kPriced, [&](TFDowodWewnetrzny& form) {
        EXPECT_TRUE(form.BIloscCena->isChecked());
        EXPECT_FALSE(Offered(form, kPricedItem));
    });
}

// The panel's rules, each case on the panel of a window just opened from the popup and loaded
// with the entry. Objects of types 30, 31, 49 and 121 have fillings of their areas; the test's own
// stand in for them, logging each load. A case's log: "+" a ShowObject that left a load waiting,
// "=" one that did not, "L" a load with the fillings it ran ("-" none) and the top rows it left.
TEST_F(PropertiesWindowTest, ThePanelLoadsFormatsAndRemembersCategoriesAsItsRulesSay)
{
    QStringList filled;
    std::vector<std::unique_ptr<RegisteredFilling>> fillings;
    for (const int type : {30, 31, 49, 121})
        fillings.push_back(
            std::make_unique<RegisteredFilling>(type, [&filled, type](TFrWlasciwosciObiektu& panel, int id) {
                filled << QStringLiteral("%1/%2").arg(type).arg(id);
                panel.AddTopCategory(QString::number(type));
            }));
    QString log;
    const auto show = [&log](TFrWlasciwosciObiektu& panel, int type, int id, bool force = false) {
        panel.ShowObject(type, id, force);
        log += panel.Timer->isActive() ? QStringLiteral("+ ") : QStringLiteral("= ");
    };
    const auto fire = [&log, &filled](TFrWlasciwosciObiektu& panel) {
        if (!panel.Timer->isActive()) return;
        filled.clear();
        panel.TimerTimer();
        log += QStringLiteral("L%1(%2) ")
                   .arg(filled.isEmpty() ? QStringLiteral("-") : filled.join(u','))
                   .arg(panel.pgTabela->topLevelItemCount());
    };
    const auto plain = [](QString text) { return text.replace(QChar(0xa0), u' '); };
    // One row of a query's values, for the formats and rows read from a query.
    const auto query = [this](const char* sql) { return Db().Query(QString::fromUtf8(sql)); };
    const auto format = [&](const char* sql, int kind) {
        auto row = query(sql);
        return plain(TFrWlasciwosciObiektu::FormatField(*row, QStringLiteral("V"), kind));
    };
    const QString allClosed(27, u'0');

    const struct
    {
        const char* what;
        std::function<QString(TFrWlasciwosciObiektu&)> act;
        QString expected;
    } cases[] = {
        {"the same object again loads nothing",
         [&](TFrWlasciwosciObiektu& p) {
             show(p, 30, 5);
             fire(p);
             show(p, 30, 5);
             fire(p);
             return log;
         },
         QStringLiteral("+ L30/5(1) = ")},
        {"the same object forced loads again",
         [&](TFrWlasciwosciObiektu& p) {
             show(p, 30, 5);
             fire(p);
             show(p, 30, 5, true);
             fire(p);
             return log;
         },
         QStringLiteral("+ L30/5(1) + L30/5(1) ")},
        {"a burst loads the last object once",
         [&](TFrWlasciwosciObiektu& p) {
             show(p, 31, 5);
             show(p, 49, 6);
             show(p, 121, 7);
             fire(p);
             return log;
         },
         QStringLiteral("+ + + L121/7(1) ")},
        {"id 0 always loads",
         [&](TFrWlasciwosciObiektu& p) {
             show(p, 30, 0);
             fire(p);
             show(p, 30, 0);
             fire(p);
             return log;
         },
         QStringLiteral("+ L30/0(1) + L30/0(1) ")},
        {"type 0 always loads and shows nothing",
         [&](TFrWlasciwosciObiektu& p) {
             show(p, 0, 5);
             fire(p);
             show(p, 0, 5);
             fire(p);
             return log;
         },
         QStringLiteral("+ L-(0) + L-(0) ")},
        {"a type without a filling shows nothing",
         [&](TFrWlasciwosciObiektu& p) {
             show(p, 77, 5);
             fire(p);
             return log;
         },
         QStringLiteral("+ L-(0) ")},
        {"the text \"1\" sets only flag 0",
         [&](TFrWlasciwosciObiektu& p) {
             p.SetCategoryState(QStringLiteral("1"));
             return p.GetCategoryState();
         },
         QStringLiteral("100000000100000000000000001")},
        {"a text of 30 characters sets flags 0 to 26",
         [&](TFrWlasciwosciObiektu& p) {
             p.SetCategoryState(QStringLiteral("010101010101010101010101011111"));
             return p.GetCategoryState();
         },
         QStringLiteral("010101010101010101010101011")},
        {"a load opens the categories 9 and 26",
         [&](TFrWlasciwosciObiektu& p) {
             p.SetCategoryState(allClosed);
             show(p, 30, 5);
             fire(p);
             return p.GetCategoryState();
         },
         QStringLiteral("000000000100000000000000001")},
        {"only \"NIE\" of a row without a colour is grey",
         [&](TFrWlasciwosciObiektu& p) {
             auto row = query("select 'NIE' as A, 'Nie' as B, 'NIE ' as C, 'NIE' as D");
             QTreeWidgetItem* top = p.AddTopCategory(QStringLiteral("Wartości"));
             QStringList grey;
             for (const QString& column : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
                 if (p.AddFieldRow(top, *row, column, 1, {})->data(1, Qt::ForegroundRole).isValid())
                     grey << column;
             const QColor blue(Qt::blue);
             if (p.AddFieldRow(top, *row, QStringLiteral("D"), 1, {}, {}, 0, 0, blue)
                     ->foreground(1)
                     .color() == blue)
                 grey << QStringLiteral("D in its own colour");
             return grey.join(u',');
         },
         QStringLiteral("A,D in its own colour")},
        {"a category number adds one menu item, captioned by its first row",
         [&](TFrWlasciwosciObiektu& p) {
             auto row = query("select 12.5 as KWOTA");
             QTreeWidgetItem* top = p.AddTopCategory(QStringLiteral("Dokument"));
             p.AddCategoryRow(top, QStringLiteral("Pierwszy"), 7);
             p.AddCategoryRow(top, QStringLiteral("Drugi"), 7);
             p.AddFieldRow(top, *row, QStringLiteral("KWOTA"), 8, QStringLiteral("Kwota"), {}, 0, 0, {}, 19);
             QStringList items;
             for (QAction* item : p.ppMenu->actions())
                 if (item->data().toInt() == 7 || item->data().toInt() == 19)
                     items << item->text() + u'=' + item->data().toString();
             return items.join(u',');
         },
         QStringLiteral("Pierwszy=7,KWOTA=19")},
        {"money without a currency column", [&](auto&) { return format("select 1234.5 as V", 8); },
         QStringLiteral("1 234,50 ")},
        {"money in PLN", [&](auto&) { return format("select 1234.5 as V, 'PLN' as SYM_WALUTY", 8); },
         QStringLiteral("1 234,50 ")},
        {"money of an empty currency",
         [&](auto&) { return format("select 1234.5 as V, '' as SYM_WALUTY", 8); },
         QStringLiteral("1 234,50  ")},
        {"money in EUR", [&](auto&) { return format("select 1234.5 as V, 'EUR' as SYM_WALUTY", 8); },
         QStringLiteral("1 234,50  EUR")},
        {"kind 12 of NULL", [&](auto&) { return format("select null as V", 12); }, QStringLiteral("NIE")},
        {"kind 13 of NULL", [&](auto&) { return format("select null as V", 13); }, QStringLiteral("TAK")},
    };
    Edit(kDescribed, [&](TFDowodWewnetrzny& form) {
        for (const auto& c : cases)
            ShowProperties(*Ui, form, kItemOfEntry, [&](TFWlasciwosciObiektuOkno& window) {
                TFrWlasciwosciObiektu& panel = *window.FrWlasciwosciObiektu;
                Fire(panel);
                log.clear();
                EXPECT_EQ(c.act(panel), c.expected) << c.what;
            });
    });
}

// A filling may add verbs under the tree and hide rows: a verb runs its handler with the object
// the tree shows, also while the next object waits for its load; a verb nobody handles does
// nothing; an object without verbs shows none.
TEST_F(PropertiesWindowTest, AVerbActsOnTheObjectTheTreeShowsAndAHiddenRowIsNotShown)
{
    const QString verb = QStringLiteral("Pokaż deklarację w postaci XML");
    RegisteredFilling declarations(30, [&](TFrWlasciwosciObiektu& panel, int id) {
        QTreeWidgetItem* top = panel.AddTopCategory(QStringLiteral("Deklaracja %1").arg(id));
        panel.AddGroupRow(top, QStringLiteral("Okres"), QStringLiteral("marzec 2025"), 0);
        panel.HideRow(panel.AddGroupRow(top, QStringLiteral("Szczegóły"), QString(), 0));
        panel.AddVerb(verb, 98);
        panel.AddVerb(QStringLiteral("Nikt nie obsługuje"), 97);
    });
    QList<int> acted;
    RegisteredVerb xml(98, [&acted](TFrWlasciwosciObiektu&, int id) { acted << id; });
    RegisteredVerb none(97, {});

    Edit(kDescribed, [&](TFDowodWewnetrzny& form) {
        ShowProperties(*Ui, form, kItemOfEntry, [&](TFWlasciwosciObiektuOkno& window) {
            TFrWlasciwosciObiektu& panel = *window.FrWlasciwosciObiektu;
            Fire(panel);
            EXPECT_TRUE(panel.Verbs->isHidden());
            panel.ShowObject(30, 5, false);
            Fire(panel);
            EXPECT_FALSE(panel.Verbs->isHidden());
            EXPECT_TRUE(panel.Verbs->text().contains(verb.toHtmlEscaped()))
                << panel.Verbs->text().toStdString();
            EXPECT_FALSE(Row(panel, QStringLiteral("Okres"))->isHidden());
            ASSERT_NE(Row(panel, QStringLiteral("Szczegóły")), nullptr);
            EXPECT_TRUE(Row(panel, QStringLiteral("Szczegóły"))->isHidden());

            Q_EMIT panel.Verbs->linkActivated(QStringLiteral("98"));
            // The next declaration asked for, not loaded yet: the verb still acts on the one shown.
            panel.ShowObject(30, 6, false);
            Q_EMIT panel.Verbs->linkActivated(QStringLiteral("98"));
            Fire(panel);
            Q_EMIT panel.Verbs->linkActivated(QStringLiteral("98"));
            Q_EMIT panel.Verbs->linkActivated(QStringLiteral("97"));
            EXPECT_EQ(acted, (QList<int>{5, 5, 6}));

            panel.ShowObject(8, kEntry, false);
            Fire(panel);
            EXPECT_TRUE(panel.Verbs->isHidden());
        });
    });
}

} // namespace properties_window
