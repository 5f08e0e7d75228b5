// Arguments handed to a window through the named-parameter list: filed under the key of the next
// window, read by that key (or by key 0), gone when the window deletes them.
#include <QVariant>

#include <gtest/gtest.h>

#include "platform/tools/ListaParametrow.h"
#include "support/QtPrinters.h"

namespace {

class ListaParametrowTest : public ::testing::Test
{
protected:
    TListaParametrow list;
};

TEST_F(ListaParametrowTest, TheNextWindowReadsWhatItsOpenerAdded)
{
    list.AddParametr(QStringLiteral("IDRodzajuDokumentu"), 19);
    list.AddParametr(QStringLiteral("NotFromBrowser"), 1);
    const int key = list.TakeNextKey();
    EXPECT_EQ(key, 2) << "the first window of a run gets key 2";
    EXPECT_EQ(list.GetParametr(QStringLiteral("IDRodzajuDokumentu"), key), QVariant(19));
    EXPECT_EQ(list.GetParametr(QStringLiteral("idrodzajudokumentu"), key), QVariant(19));
    EXPECT_EQ(list.GetParametr(QStringLiteral("NotFromBrowser"), key), QVariant(1));
    EXPECT_FALSE(list.GetParametr(QStringLiteral("Kontekst"), key).isValid()) << "absent reads as empty";

    // A window created after it has a key of its own and none of those values.
    const int next = list.TakeNextKey();
    EXPECT_EQ(next, 3);
    EXPECT_FALSE(list.GetParametr(QStringLiteral("IDRodzajuDokumentu"), next).isValid());
}

TEST_F(ListaParametrowTest, AddingANameTwiceForOneWindowKeepsTheLaterValue)
{
    list.AddParametr(QStringLiteral("Tryb"), 1);
    list.AddParametr(QStringLiteral("TRYB"), 2);
    const int key = list.TakeNextKey();
    EXPECT_EQ(list.GetParametr(QStringLiteral("Tryb"), key), QVariant(2));
    list.DeleteParametry(key);
    EXPECT_FALSE(list.GetParametr(QStringLiteral("Tryb"), key).isValid()) << "no older copy left behind";
}

TEST_F(ListaParametrowTest, KeyZeroReadsTheLatestValueOfAWindowStillAlive)
{
    list.AddParametr(QStringLiteral("IDDokumentuNadrzednego"), 100);
    const int parent = list.TakeNextKey();
    list.AddParametr(QStringLiteral("IDDokumentuNadrzednego"), 200);
    const int child = list.TakeNextKey();

    EXPECT_EQ(list.GetParametr(QStringLiteral("IDDokumentuNadrzednego")), QVariant(200));
    EXPECT_EQ(list.GetParametr(QStringLiteral("IDDokumentuNadrzednego"), parent), QVariant(100));

    list.DeleteParametry(child);
    EXPECT_EQ(list.GetParametr(QStringLiteral("IDDokumentuNadrzednego"), 0), QVariant(100));
    list.DeleteParametry(parent);
    EXPECT_FALSE(list.GetParametr(QStringLiteral("IDDokumentuNadrzednego"), 0).isValid());
}

TEST_F(ListaParametrowTest, AFollowingPassReadsTheParametersOfTheKeyItAdopts)
{
    list.AddParametr(QStringLiteral("IDKontrahenta"), 7);
    const int first = list.TakeNextKey();
    // While the first form is open it opens a window of its own with the same name for another
    // value; that window goes.
    list.AddParametr(QStringLiteral("IDKontrahenta"), 9);
    const int inner = list.TakeNextKey();
    list.DeleteParametry(inner);
    // Saved with "add another": the next pass takes a key of its own, finds nothing under it,
    // and reads the first form's values under the key it adopts.
    const int second = list.TakeNextKey();
    EXPECT_FALSE(list.GetParametr(QStringLiteral("IDKontrahenta"), second).isValid());
    EXPECT_EQ(list.GetParametr(QStringLiteral("IDKontrahenta"), first), QVariant(7));
    // Its own key goes when it closes; the adopted values stay until the last pass is done.
    list.DeleteParametry(second);
    EXPECT_EQ(list.GetParametr(QStringLiteral("IDKontrahenta"), first), QVariant(7));
    EXPECT_EQ(list.GetParametr(QStringLiteral("IDKontrahenta")), QVariant(7));
    list.DeleteParametry(first);
    EXPECT_FALSE(list.GetParametr(QStringLiteral("IDKontrahenta")).isValid());
}

TEST_F(ListaParametrowTest, AValueListIsReadBackWhole)
{
    const QVariantList defaults{1, QStringLiteral("FV 1/2024"), 12.5};
    list.AddParametr(QStringLiteral("Defaults"), defaults);
    list.AddParametr(QStringLiteral("Tryb"), 2);
    const int key = list.TakeNextKey();
    EXPECT_EQ(list.GetParametry(QStringLiteral("Defaults"), key), defaults);
    EXPECT_FALSE(list.GetParametry(QStringLiteral("Tryb"), key).has_value());
    EXPECT_FALSE(list.GetParametry(QStringLiteral("Brak"), key).has_value());
}

TEST_F(ListaParametrowTest, ResetReturnsToTheStartOfTheProgram)
{
    list.AddParametr(QStringLiteral("A"), 1);
    list.TakeNextKey();
    list.TakeNextKey();
    list.AddParametr(QStringLiteral("B"), 2);
    list.Reset();
    EXPECT_EQ(list.Counter(), 1);
    EXPECT_FALSE(list.GetParametr(QStringLiteral("A")).isValid());
    EXPECT_FALSE(list.GetParametr(QStringLiteral("B")).isValid());
    EXPECT_EQ(list.TakeNextKey(), 2);

    ListaParametrow.AddParametr(QStringLiteral("A"), 1);
    ListaParametrow.TakeNextKey();
    ListaParametrow.Reset();
    EXPECT_EQ(ListaParametrow.Counter(), 1);
    EXPECT_FALSE(ListaParametrow.GetParametr(QStringLiteral("A")).isValid());
}

} // namespace
