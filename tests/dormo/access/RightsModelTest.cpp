// The rights tree of a group, branch changes in it, and the companies and partners a user may see.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "RightsFixture.h"
#include "dormo/access/RightsModel.h"
#include "support/QtPrinters.h"

namespace {

class RightsTreeTest : public RightsFixture
{
protected:
    TRightNode* Find(const QString& code)
    {
        for (QTreeWidgetItemIterator it(&m_tree); *it; ++it) {
            TRightNode* node = RightNode(*it);
            if (node && node->Dane.KOD == code) return node;
        }
        return nullptr;
    }

    QTreeWidget m_tree;
};

TEST_F(RightsTreeTest, EachCodeLoadsUnderItsParentWithTheGroupsAccess)
{
    Grant(GroupA, QStringLiteral("KP.Fm.Op.RejVAT"), 1);
    Grant(GroupA, QStringLiteral("KP.Fm.Op.RejVAT.VAT7"), 2, {5, -1});
    Grant(GroupB, QStringLiteral("KP.Fm.Op.RejVAT.VAT7.Zap"), 1); // another group's row
    LoadRightsTree(&m_tree, GroupA);

    EXPECT_EQ(m_tree.topLevelItemCount(), 10);
    TRightNode* registers = Find(QStringLiteral("KP.Fm.Op.RejVAT"));
    TRightNode* vat7 = Find(QStringLiteral("KP.Fm.Op.RejVAT.VAT7"));
    TRightNode* save = Find(QStringLiteral("KP.Fm.Op.RejVAT.VAT7.Zap"));
    ASSERT_TRUE(registers && vat7 && save);
    EXPECT_EQ(RightNode(vat7->parent()), registers);
    EXPECT_EQ(RightNode(save->parent()), vat7);
    EXPECT_EQ(RightNode(registers->parent())->Dane.KOD, QStringLiteral("KP.Fm.Op"));

    EXPECT_EQ(registers->Dane.RODZAJ_DOSTEPU, 1);
    EXPECT_EQ(registers->ImageIndex, 0);
    EXPECT_EQ(registers->Dane.ID_GRUPY, GroupA);
    EXPECT_EQ(vat7->Dane.RODZAJ_DOSTEPU, 2);
    EXPECT_EQ(vat7->ImageIndex, 6);
    QStringList ids = vat7->Dane.ObjectIds;
    ids.sort();
    EXPECT_EQ(ids, (QStringList{QStringLiteral("-1"), QStringLiteral("5")}));
    EXPECT_EQ(save->Dane.RODZAJ_DOSTEPU, 0);
    EXPECT_EQ(save->Dane.ID_GRUPY, 0);
    EXPECT_EQ(save->ImageIndex, 5);
    EXPECT_TRUE(save->Dane.ObjectIds.isEmpty());
}

TEST_F(RightsTreeTest, CaptionsMarkMonitoredRightsAndObjectIdsNeedAConditionalKind)
{
    Db().Exec(
        QStringLiteral("update KP_UPRAWNIENIE set RODO = 1, RODO_Eksport = 1 where KOD = 'KP.Narz.OLAP'"));
    Db().Exec(QStringLiteral("update KP_UPRAWNIENIE set RODO = 1 where KOD = 'KP.Narz.DefrKomp'"));
    Grant(GroupA, QStringLiteral("KP.Narz.OLAP"), 2, {5}); // RODZAJ of KP.Narz has no W
    LoadRightsTree(&m_tree, GroupA);

    TRightNode* olap = Find(QStringLiteral("KP.Narz.OLAP"));
    ASSERT_TRUE(olap);
    EXPECT_EQ(olap->text(0), olap->Dane.OPIS + QStringLiteral("**"));
    EXPECT_TRUE(olap->Dane.ObjectIds.isEmpty());
    EXPECT_EQ(Find(QStringLiteral("KP.Narz.DefrKomp"))->text(0),
              Find(QStringLiteral("KP.Narz.DefrKomp"))->Dane.OPIS + "*");
}

TEST_F(RightsTreeTest, AnOrphanIsNotShownAndAFailingReadGivesAnEmptyTree)
{
    Db().Exec(QStringLiteral("insert into KP_UPRAWNIENIE (KOD, OPIS, KODTREE, POZIOMTREE, TEKST) "
                             "values ('KP.Sierota', 'Sierota', '999001', 2, 'Sierota')"));
    LoadRightsTree(&m_tree, GroupA);
    EXPECT_EQ(Find(QStringLiteral("KP.Sierota")), nullptr);

    QTreeWidget other;
    Db().Exec(QStringLiteral("drop table KP_DOSTEP"));
    LoadRightsTree(&other, GroupA);
    EXPECT_EQ(other.topLevelItemCount(), 0);
    EXPECT_FALSE(NewLogLines().filter(QStringLiteral("LoadRightsTree")).isEmpty());
}

TEST_F(RightsTreeTest, ABranchChangeReachesDescendantsAndLaterSiblingsOnly)
{
    LoadRightsTree(&m_tree, GroupA);
    TRightNode* vat7 = Find(QStringLiteral("KP.Fm.Op.RejVAT.VAT7"));
    ASSERT_TRUE(vat7 && vat7->parent());
    QTreeWidgetItem* parent = vat7->parent();
    const int index = parent->indexOfChild(vat7);
    ASSERT_GT(index, 0);
    ASSERT_LT(index + 1, parent->childCount());

    SetSubtreeAccess(vat7, GroupA, 1, 1, 0);
    auto access = [](QTreeWidgetItem* item) { return RightNode(item)->Dane.RODZAJ_DOSTEPU; };
    EXPECT_EQ(access(vat7), 1);
    EXPECT_EQ(access(vat7->child(0)), 1);
    EXPECT_EQ(RightNode(vat7->child(0))->ImageIndex, 0);
    EXPECT_EQ(RightNode(vat7->child(0))->Dane.ID_FIRMY, 1);
    EXPECT_EQ(access(parent->child(index + 1)), 1);
    EXPECT_EQ(access(parent->child(index - 1)), 0);
    EXPECT_EQ(access(parent), 0);
}

class ObjectVisibilityTest : public RightsFixture
{
protected:
    QStringList Rows()
    {
        QStringList rows;
        auto q = Db().Query(QStringLiteral("select IDUzytkownika, IDObiektu, TypObiektu from KP_TB_DOSTEPU "
                                           "order by IDUzytkownika, TypObiektu, IDObiektu"));
        for (; !q->AtEnd(); q->Next())
            rows.append(QStringLiteral("%1/%2/%3")
                            .arg(q->Value(0).toInt())
                            .arg(q->Value(1).toInt())
                            .arg(q->Value(2).toInt()));
        return rows;
    }
};

TEST_F(ObjectVisibilityTest, AGrantGivesOneRowPerUserAndObjectAlsoWhenRepeated)
{
    GrantObjectAccess(3, 5, User, true);
    GrantObjectAccess(3, 5, User, true);
    GrantObjectAccess(1, 5, User, false);
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("2001/5/1"), QStringLiteral("2001/5/3"),
                                   QStringLiteral("1000001/5/3")}));

    GrantObjectAccess(3, 6, 1000001, true);
    EXPECT_EQ(Rows().filter(QStringLiteral("/6/")), QStringList{QStringLiteral("1000001/6/3")});
}

TEST_F(ObjectVisibilityTest, AFailingGrantRaises)
{
    Db().Exec(QStringLiteral("drop table KP_TB_DOSTEPU"));
    EXPECT_ANY_THROW(GrantObjectAccess(3, 5, User, true));
}

TEST_F(ObjectVisibilityTest, ThePartnersOfACompanysStockTakingsBecomeVisible)
{
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA) values (5, 'Alfa'), (6, 'Beta')"));
    Db().Exec(QStringLiteral("insert into KP_UDZIALOWIEC (ID, NAZWISKO, IMIE_1) values "
                             "(70, 'A', 'A'), (71, 'B', 'B'), (72, 'C', 'C')"));
    Db().Exec(QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY) values (1, 5), (2, 5), (3, 6)"));
    Db().Exec(QStringLiteral("insert into KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA) values "
                             "(1, 70), (2, 70), (2, 71), (3, 72)"));
    GrantAccessToCompanyPartners(5);
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("2001/70/1"), QStringLiteral("2001/71/1"),
                                   QStringLiteral("1000001/70/1"), QStringLiteral("1000001/71/1")}));
}

TEST_F(ObjectVisibilityTest, ARefusalNamesTheUserAndTheObject)
{
    Db().Exec(QStringLiteral("insert into FIRMA (id_firmy, NAZWA) values (5, 'Alfa sp. z o.o.')"));
    Db().Exec(QStringLiteral("insert into KP_udzialowiec (id, NAZWISKO, IMIE_1) values (70, 'Nowak', 'Anna')"));
    GrantObjectAccess(3, 6, User, false);
    GrantObjectAccess(3, 5, 1000001, false);

    EXPECT_EQ(CheckObjectAccess(3, 6), QString());
    EXPECT_EQ(CheckObjectAccess(3, 5),
              QStringLiteral("Zalogowany użytkownik jkowal nie ma praw dostępu do firmy Alfa sp. z o.o."));
    EXPECT_EQ(CheckObjectAccess(1, 70),
              QStringLiteral("Zalogowany użytkownik jkowal nie ma praw dostępu do udziałowca Nowak Anna"));
    EXPECT_EQ(CheckObjectAccess(5, 6),
              QStringLiteral("Zalogowany użytkownik jkowal nie ma praw dostępu do "));
}

} // namespace
