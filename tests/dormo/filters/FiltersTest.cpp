// The filter components of the companies list and the generic yes/no filter: the nodes they put
// in the tree, the conditions of the nodes and where the walk goes on, and the rows those
// conditions select from the companies list's view on both engines.
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include "dormo/filters/CompanyFilters.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/framework/FilterTestComponents.h"
#include "platform/db/ADOConnection.h"
#include "support/FreshDatabase.h"

namespace {

class FiltersTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        // 1 a VAT payer keeping the ledger; 2 inactive, flat rate from 2023 with the rental at
        // the flat rate from 2024 (its current month is in 2024); 3 rental, its history verified;
        // 4 flat rate in 2023, but its current month is in 2022 when it kept the ledger.
        Db().Exec(QStringLiteral(
            "insert into FIRMA (ID_FIRMY, NAZWA, Platnik_VAT, KP_Aktywna, KP_HISTORIA, KP_ID_RODZAJU, "
            "KP_Miesiac_Aktualny, ER) values "
            "(1, 'Alfa', 1, 1, 0, 1, '2024-04-01', 1), (2, 'Beta', 0, 0, null, 1, '2024-04-01', 0), "
            "(3, 'Gamma', 0, 1, 1, 2, '2024-04-01', 0), (4, 'Delta', 1, 1, 0, 1, '2022-05-01', 0)"));
        Db().Exec(QStringLiteral(
            "insert into KP_HISTORIA_DZIALALNOSCI (IDFirmy, Rok, KP_ID_Rodzaju, KP_RYCZALT_JAKO_NAJEM) values "
            "(2, 2023, 3, 0), (2, 2024, 3, 1), (4, 2021, 1, 0), (4, 2023, 3, 0)"));
    }

    // The names of the companies the condition selects, in name order.
    QString Selected(const SQLInfo& info)
    {
        return Joined(Db(), QStringLiteral("select nazwa from KP_V_FIRMA where id_firmy <> 0 and (") +
                                info.Condition + QStringLiteral(") order by nazwa"));
    }

    filtertest::Host Host;
};

TEST_F(FiltersTest, YesNoFilterTreatsNullAsNo)
{
    auto* component = new TFCBool(&Host, QStringLiteral("KP_HISTORIA"), QStringLiteral("Zweryfikowano historię"), 702);
    Host.Components.append(component);
    EXPECT_EQ(component->ValueKind, 3);
    TFilterNode* header = component->AddFlaggedValueNode(Host.All, component->Caption, 0);
    component->FillTree(&Host, header, 0);
    ASSERT_EQ(header->childCount(), 2);
    struct Case
    {
        int row;
        const char* caption;
        int value;
        const char* condition;
        const char* names;
    };
    const Case cases[] = {
        {0, "Tak", 1, "KP_HISTORIA=1", "Gamma"},
        {1, "Nie", 0, "coalesce(KP_HISTORIA,0)=0", "Alfa,Beta,Delta"},
    };
    for (const Case& c : cases) {
        QTreeWidgetItem* node = header->child(c.row);
        EXPECT_EQ(node->text(0), QString::fromUtf8(c.caption));
        EXPECT_EQ(NodeData(node)->Value, c.value);
        SQLInfo info;
        // The walk goes on above the component's own node.
        EXPECT_EQ(component->BuildCondition(node, c.value, info), Host.All);
        EXPECT_EQ(info.Condition, QString::fromUtf8(c.condition));
        EXPECT_EQ(Selected(info), QString::fromUtf8(c.names));
    }
    // Another mode writes nothing.
    TFCBool other(&Host, QStringLiteral("ER"), QStringLiteral("Synchronizacja z e-Orvik"), 791, 2);
    SQLInfo info;
    other.BuildCondition(nullptr, 1, info);
    EXPECT_TRUE(info.Condition.isEmpty());
}

TEST_F(FiltersTest, CompanyFlagFilters)
{
    TFCFirmaPlatnikVAT vat(&Host);
    TFCFirmaAktywna active(&Host);
    EXPECT_EQ(vat.Id, 601);
    EXPECT_EQ(vat.Caption, QStringLiteral("Płatnik VAT"));
    EXPECT_EQ(active.Id, 602);
    EXPECT_EQ(active.Caption, QStringLiteral("Aktywna"));
    struct Case
    {
        TFilterComponent* component;
        int value;
        const char* names;
    };
    const Case cases[] = {{&vat, 1, "Alfa,Delta"}, {&vat, 0, "Beta,Gamma"}, {&active, 1, "Alfa,Delta,Gamma"},
                          {&active, 0, "Beta"}};
    for (const Case& c : cases) {
        SQLInfo info;
        c.component->BuildCondition(nullptr, c.value, info);
        EXPECT_EQ(Selected(info), QString::fromUtf8(c.names)) << info.Condition.toStdString();
    }
    // A value the component does not list adds no condition.
    SQLInfo none;
    vat.BuildCondition(nullptr, -1, none);
    EXPECT_TRUE(none.Condition.isEmpty());
}

TEST_F(FiltersTest, RecordKindOfTheCurrentMonthWithRentalNestedUnderFlatRate)
{
    auto* component = new TFCFirmaTyp(&Host);
    Host.Components.append(component);
    EXPECT_EQ(component->Id, 603);
    TFilterNode* header = component->AddFlaggedValueNode(Host.All, component->Caption, 0);
    component->FillTree(&Host, header, 0);
    ASSERT_EQ(header->childCount(), 3);
    QTreeWidgetItem* flatRate = header->child(2);
    ASSERT_EQ(flatRate->childCount(), 1);
    QTreeWidgetItem* rental = flatRate->child(0);
    EXPECT_EQ(flatRate->text(0), QStringLiteral("Ryczałt [RC]"));
    EXPECT_EQ(rental->text(0), QStringLiteral("Najem na ryczałcie [RCN]"));
    struct Case
    {
        QTreeWidgetItem* node;
        QTreeWidgetItem* continuesAt;
        const char* names;
    };
    // Delta's current month is in 2022, when it kept the ledger: the later flat rate is not its
    // kind yet. The nested node's walk goes on at the component's own node, so the flat rate's
    // condition does not join it.
    const Case cases[] = {{header->child(0), Host.All, "Alfa,Delta"},
                          {header->child(1), Host.All, "Gamma"},
                          {flatRate, Host.All, "Beta"},
                          {rental, header, "Beta"}};
    for (const Case& c : cases) {
        SQLInfo info;
        EXPECT_EQ(component->BuildCondition(c.node, NodeData(c.node)->Value, info), c.continuesAt);
        EXPECT_EQ(Selected(info), QString::fromUtf8(c.names)) << info.Condition.toStdString();
    }
    // Beta keeps the flat rate without the rental in 2023 only.
    Db().Exec(QStringLiteral("update FIRMA set KP_Miesiac_Aktualny = '2023-02-01' where ID_FIRMY = 2"));
    SQLInfo rentalOnly;
    component->BuildCondition(rental, 4, rentalOnly);
    EXPECT_EQ(Selected(rentalOnly), QString());
}

} // namespace
