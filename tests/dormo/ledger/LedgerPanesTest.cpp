// The panes of the ledger list as a user switches them from "Księga": what the list remembers of
// them per company and kind of records, the per-rate strip under the grid with its Alt+M, the
// classification and properties panes following the row, and the automatic attachment preview.
#include <QApplication>
#include <QSplitter>
#include <QTableWidget>
#include <QKeyEvent>
#include <QTimer>
#include <ostream>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "LedgerBrowserFixture.h"
#include "database/procedures/EntryRates.h"
#include "dormo/dashboard/AttachmentPreview.h"
#include "dormo/events/KlasyfikacjeTreeFr.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/vatrates/FrPodsumowaniaStawek.h"
#include "platform/vcl/Exception.h"

namespace {

class LedgerPanesTest : public LedgerBrowserFixture
{
protected:
    void SetUp() override
    {
        LedgerBrowserFixture::SetUp();
        dormo::database::RegisterEntryRateProcedures();
    }
    void TearDown() override
    {
        TAttachmentPreview::SetPreviewer(nullptr);
        LedgerBrowserFixture::TearDown();
    }
    // Net 1,000.00 at 23 % (entry 1) and 200.00 at 8 % (entry 2), and a third entry.
    void ThreeEntries()
    {
        const QDate day(2026, 3, 10);
        const auto entry = [&](int id) {
            return EntryBuilder::Main(id, Current.Company, day)
                .Set(QStringLiteral("KIERUNEK"), 1)
                .Set(QStringLiteral("KOLUMNA"), 7)
                .Set(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV %1").arg(id))
                .Set(QStringLiteral("typ_vat"), 1);
        };
        entry(1).Set(QStringLiteral("N23"), 1000.0).Set(QStringLiteral("V23"), 230.0).Write(Db());
        entry(2).Set(QStringLiteral("N8"), 200.0).Set(QStringLiteral("V8"), 16.0).Write(Db());
        entry(3).Set(QStringLiteral("N23"), 10.0).Set(QStringLiteral("V23"), 2.3).Write(Db());
    }
    struct Panes
    {
        bool sum, peep, category, properties;
        bool operator==(const Panes&) const = default;
        friend void PrintTo(const Panes& p, std::ostream* out)
        {
            *out << "sum " << p.sum << ", rates " << p.peep << ", classifications " << p.category << ", properties "
                 << p.properties;
        }
    };
    static Panes Shown(TFZapisKPVatB& list)
    {
        return {list.BShowSum->isChecked() && !list.PSum->isHidden(),
                list.BPeep->isChecked() && !list.pnSzczegoly->isHidden(),
                list.BCategory->isChecked() && !list.FrKlasyfikacjeTree->isHidden() && !list.pnInfos->isHidden(),
                list.BWlasciwosciObiektu->isChecked() && !list.FrWlasciwosciObiektu->isHidden() && !list.pnInfos->isHidden()};
    }
    static bool NoneShown(TFZapisKPVatB& list)
    {
        return Shown(list) == Panes{false, false, false, false} && list.pnInfos->isHidden() && list.pnSzczegoly->isHidden();
    }
    TFZapisKPVatB* Reopen(TFZapisKPVatB* list)
    {
        EXPECT_TRUE(list->close());
        delete list;
        return OpenLedger();
    }
    // Alt+M as the keyboard gives it to the focused control: the window's shortcuts see it first.
    static void AltM(QWidget* focused)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_M, Qt::AltModifier, QStringLiteral("m"));
        QApplication::sendEvent(focused, &press);
    }
    static QString StripCell(TFZapisKPVatB& list, int row, int column)
    {
        const QTableWidgetItem* item = list.PPeep->FTV->item(row, column);
        return item ? item->text() : QString();
    }
};

TEST_F(LedgerPanesTest, ThePanesOpenAsTheyWereLeftForEachCompanyAndKindOfRecords)
{
    Month(2026, 3);
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    const QString baseSection = list->PositionSection();
    // Nothing remembered: every pane starts hidden.
    EXPECT_TRUE(NoneShown(*list));
    list->BShowSum->click();
    list->BPeep->click();
    list = Reopen(list);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Shown(*list), (Panes{true, true, false, false}));
    EXPECT_EQ(list->pnSzczegoly->height(), TFZapisKPVatB::WysokoscPodgladuStawek);
    EXPECT_TRUE(list->pnInfos->isHidden());
    list->BPeep->click();
    list->BCategory->click();
    list->BWlasciwosciObiektu->click();
    EXPECT_FALSE(list->pnInfos->isHidden());
    EXPECT_TRUE(list->pnSzczegoly->isHidden());
    EXPECT_TRUE(list->close());
    delete list;

    // Another company of the same kind of records keeps its own state.
    const TestCompany second = MakeCompany(QStringLiteral("Druga"));
    EnterCompany(second.Company);
    list = OpenLedger();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(NoneShown(*list));
    list->BPeep->click();
    EXPECT_TRUE(list->close());
    delete list;

    // A company never opened follows what the base list's section says.
    const TestCompany flatRate = MakeCompany(QStringLiteral("Ryczałtowa"), 3);
    DataM->WriteIni(baseSection, QStringLiteral("CategoryButton"), QStringLiteral("1"));
    EnterCompany(flatRate.Company);
    list = OpenLedger();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->RodzajEwidencji, 3);
    EXPECT_EQ(Shown(*list), (Panes{false, false, true, false}));
    EXPECT_TRUE(list->close());
    delete list;

    // Each company's own section stands: the first as it was left, the second with its strip.
    EnterCompany(Current.Company);
    list = OpenLedger();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Shown(*list), (Panes{true, false, true, true}));
    EXPECT_TRUE(list->close());
    delete list;
    EnterCompany(second.Company);
    list = OpenLedger();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Shown(*list), (Panes{false, true, false, false}));
}

TEST_F(LedgerPanesTest, TheStripFollowsTheRowAndAltMSumsTheMarkedEntriesOnlyFromTheGrid)
{
    Month(2026, 3);
    ThreeEntries();
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    TFrPodsumowaniaWStawkach& strip = *list->PPeep;
    // Off, a moving row costs the strip nothing.
    ASSERT_TRUE(list->DBGrid->LocateKey(1));
    ASSERT_TRUE(list->DBGrid->LocateKey(2));
    EXPECT_FALSE(strip.tmStawki->isActive());

    list->BPeep->click();
    EXPECT_FALSE(list->pnSzczegoly->isHidden());
    ASSERT_TRUE(list->DBGrid->LocateKey(1));
    EXPECT_TRUE(strip.tmStawki->isActive());
    strip.tmStawkiTimer();
    EXPECT_EQ(StripCell(*list, 1, 1), QStringLiteral("1 000,00 "));
    EXPECT_EQ(StripCell(*list, 0, 2), QStringLiteral("23 %"));

    list->DBGrid->SetMarkedKeys({QStringLiteral("1"), QStringLiteral("2")});
    list->activateWindow();
    QApplication::setActiveWindow(list->window());
    list->DBGrid->setFocus();
    ASSERT_TRUE(list->DBGrid->hasFocus());
    AltM(list->DBGrid);
    EXPECT_TRUE(strip.sbZaznaczone->isChecked());
    EXPECT_TRUE(strip.tmStawki->isActive());
    strip.tmStawkiTimer();
    EXPECT_EQ(StripCell(*list, 1, 1), QStringLiteral("1 200,00 "));
    EXPECT_EQ(StripCell(*list, 3, 1), QStringLiteral("1 446,00 "));

    // Alt+M in the filter tree leaves the strip as it is.
    list->ProTree->setFocus();
    ASSERT_TRUE(list->ProTree->hasFocus());
    AltM(list->ProTree);
    EXPECT_TRUE(strip.sbZaznaczone->isChecked());
    list->DBGrid->setFocus();
    AltM(list->DBGrid);
    EXPECT_FALSE(strip.sbZaznaczone->isChecked());
    strip.tmStawkiTimer();
    EXPECT_EQ(StripCell(*list, 1, 1), QStringLiteral("1 000,00 "));
}

TEST_F(LedgerPanesTest, TheSidePanesShowTheRowsClassificationsAndProperties)
{
    Month(2026, 3);
    ThreeEntries();
    Db().Exec(QStringLiteral("insert into KP_GRUPA_KLASYFIKACJI (ID, NAZWA, ID_FIRMY, AKTYWNA) values (100, 'Rodzaj', :f, 1)"),
              {{QStringLiteral("f"), Current.Company}});
    Db().Exec(QStringLiteral("insert into KP_klasyfikacja (ID, ID_KORZENIA, ID_GRUPY_KLASYFIKACJI, NAZWA, POZIOM) values "
                             "(201, 0, 100, 'Usługi', 1)"));
    Db().Exec(QStringLiteral("insert into KP_klasyfikacja_zapisu (ID, ID_KLASYFIKACJI) values (2, 201)"));
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->DBGrid->LocateKey(1));
    EXPECT_FALSE(list->FrKlasyfikacjeTree->tmKlasyfikacje->isActive());

    list->BCategory->click();
    list->BWlasciwosciObiektu->click();
    EXPECT_FALSE(list->pnInfos->isHidden());
    // The splitter beside the side panel stays, so the user can widen it.
    EXPECT_EQ(list->Splitter3->indexOf(list->pnInfos), 1);
    EXPECT_EQ(list->FrWlasciwosciObiektu->ObjectType, TFZapisKPVatB::Kind);
    EXPECT_EQ(list->FrWlasciwosciObiektu->ObjectId, 1);

    ASSERT_TRUE(list->DBGrid->LocateKey(2));
    EXPECT_EQ(list->FrKlasyfikacjeTree->RecordId(), 2);
    EXPECT_EQ(list->FrWlasciwosciObiektu->ObjectId, 2);
    list->FrKlasyfikacjeTree->tmKlasyfikacjeTimer();
    QStringList nodes;
    for (QTreeWidgetItem* node : list->FrKlasyfikacjeTree->Nodes())
        nodes << node->text(0);
    EXPECT_TRUE(nodes.contains(QStringLiteral("Usługi"))) << nodes.join(u',').toStdString();

    // The properties panel's category state goes with the list's layout.
    list->FrWlasciwosciObiektu->CategoryExpanded.fill(false);
    list->FrWlasciwosciObiektu->CategoryExpanded.at(3) = true;
    const QString state = list->FrWlasciwosciObiektu->GetCategoryState();
    list = Reopen(list);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->FrWlasciwosciObiektu->GetCategoryState(), state);
    EXPECT_EQ(Shown(*list), (Panes{false, false, true, true}));
}

TEST_F(LedgerPanesTest, TheAttachmentPreviewWaitsForTheRowToRestAndAFailureSwitchesItOff)
{
    Month(2026, 3);
    ThreeEntries();
    QList<int> previewed;
    bool fail = false;
    TAttachmentPreview::SetPreviewer([&](int id) {
        if (fail)
            throw Exception(QStringLiteral("Usługa załączników nie odpowiada"));
        previewed << id;
    });
    TFZapisKPVatB* list = OpenLedger();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->BAutoPodgladZalacznika->isChecked());
    ASSERT_TRUE(list->DBGrid->LocateKey(1));
    EXPECT_FALSE(Window->OpenPreviewAttachmentTimer->isActive());

    list->BAutoPodgladZalacznika->click();
    EXPECT_TRUE(Window->GetAutoPreviewAttachment());
    EXPECT_TRUE(Window->OpenPreviewAttachmentTimer->isActive());
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(list->DBGrid->LocateKey(2 + i % 2));
    Window->OpenPreviewAttachmentTimerTimer();
    EXPECT_EQ(previewed, QList<int>{3});
    EXPECT_FALSE(Window->OpenPreviewAttachmentTimer->isActive());

    // A preview that fails switches it off for the user: the next move shows the button up and
    // schedules nothing.
    fail = true;
    ASSERT_TRUE(list->DBGrid->LocateKey(3));
    Window->OpenPreviewAttachmentTimerTimer();
    EXPECT_FALSE(Window->GetAutoPreviewAttachment());
    ASSERT_TRUE(list->DBGrid->LocateKey(2));
    EXPECT_FALSE(list->BAutoPodgladZalacznika->isChecked());
    EXPECT_FALSE(Window->OpenPreviewAttachmentTimer->isActive());
}

} // namespace
