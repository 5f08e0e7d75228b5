// Saved filter trees: the stored format, the automatic tree, named trees through the dialog,
// rename and delete, and that a failed or partial tree never replaces a stored one.
#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "dormo/access/Administrators.h"
#include "dormo/access/RightsModel.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/FilterTreeLoadSave.h"
#include "dormo/framework/FilterTreeStore.h"
#include "dormo/framework/FilterTreeUpdate.h"
#include "platform/vcl/Exception.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"
#include "FilterTestComponents.h"

namespace {

using namespace filtertest;

constexpr int ListNumber = 12;

// The tree as text: one line per node, indented by level, with kind, value and custom lines.
QString Dump(const QTreeWidgetItem* node, int level = 0)
{
    QString text = QString(level * 2, u' ') + node->text(0);
    if (const TFilterNodeData* data = NodeData(node)) {
        text += QStringLiteral(" [%1,%2,%3]").arg(data->Kind).arg(data->Value).arg(int(data->HeadsFilter()));
        for (const FilterData& line : data->Lines)
            text += QStringLiteral(" {%1,%2,%3,%4,%5}").arg(line.Log).arg(line.ComponentId).arg(line.Operator).arg(line.Value).arg(line.RecordId);
    }
    text += u'\n';
    for (int i = 0; i < node->childCount(); ++i)
        text += Dump(node->child(i), level + 1);
    return text;
}

const QString kFirstPassword = QStringLiteral("Pierwsze-haslo-1");
const QString kSecondPassword = QStringLiteral("Drugie-haslo-2");

class FilterTreeStoreTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        FirstCompanyName.clear();
        SignedInCompany::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // Two users of the administrators' group, whose trees the tests tell apart, added by the
        // administrator; the first one makes two companies and gives them to the second.
        First = AddUser(QStringLiteral("PIERWSZY"), kFirstPassword, {dormo::users::AdministratorsGroup});
        Second = AddUser(QStringLiteral("DRUGI"), kSecondPassword, {dormo::users::AdministratorsGroup});
        As(First, -1);
        Companies = {MakeCompany(QStringLiteral("Dziesiąta")).Company, MakeCompany(QStringLiteral("Jedenasta")).Company};
        for (int company : Companies)
            GrantObjectAccess(3, company, Second, false);
        EnterCompany(Companies[0]);
        SetUpDone();
    }

    // Signs in as the user (First or Second) through "Ponowne wejście" and enters the company
    // of the index through the context switch; -1 stays in the empty context.
    void As(int user, int company)
    {
        if (user == First)
            SignInAs(QStringLiteral("PIERWSZY"), kFirstPassword);
        else
            SignInAs(QStringLiteral("DRUGI"), kSecondPassword);
        ASSERT_EQ(TAktualnyUzytkownik::ID, user);
        if (company >= 0)
            EnterCompany(Companies[company]);
    }

    int First = 0;
    int Second = 0;
    QList<int> Companies;

    // Status with a custom filter and a year filter under "Zamknięte", and a custom filter
    // directly under "Wszystko".
    static void Build(Host& host)
    {
        auto* status = host.Add<Status>();
        auto* year = host.Add<Year>();
        host.Add<Name>();
        TFilterNode* head = status->AddFlaggedValueNode(host.All, QStringLiteral("Status"), 0);
        status->FillTree(&host, head, 0);
        QTreeWidgetItem* closed = head->child(1);
        TFilterNode* mine = TFilterComponent::AddCustomFilterNode(&host.Holder, closed, QStringLiteral("Moje"), QStringLiteral("Moje"));
        mine->Data()->Lines = {{0, 2, 6, QStringLiteral("kot"), 0}, {1, 1, 0, QStringLiteral("1"), 0}};
        TFilterNode* years = year->AddFlaggedValueNode(closed, QStringLiteral("Rok"), 0);
        year->FillTree(&host, years, 2024);
        TFilterNode* big = TFilterComponent::AddCustomFilterNode(&host.Holder, host.All, QStringLiteral("O'Brien"), QStringLiteral("O'Brien"));
        big->Data()->Lines = {{0, 2, 0, QStringLiteral("x'); delete from KP_filtr; --"), 0}};
    }

    int Count(const QString& table, const QString& where = QStringLiteral("1=1"))
    {
        return Db().Scalar(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + where).toInt();
    }
    int Load(Host& host, int mode, int& position)
    {
        return LoadFilterTreeRows(&host, host.Holder, host.All, ListNumber, mode, position);
    }
};

TEST_F(FilterTreeStoreTest, AutomaticTreeIsWrittenInItsFormatAndReadBackWhole)
{
    Host saved;
    Build(saved);
    const int id = SaveFilterTreeRows(saved.Holder, ListNumber, ftSaveAuto, 5);
    ASSERT_GT(id, 0);
    EXPECT_EQ(saved.Holder.SavedTreeId, id);
    auto tree = Db().Query(QStringLiteral("select ID_UZYTKOWNIKA, ID_BROWSERA, NAZWA, TYP, ID_FIRMY, POZYCJA from KP_drzewo_filtrow"));
    ASSERT_TRUE(tree && !tree->AtEnd());
    EXPECT_EQ((QVariantList{tree->Value(0).toInt(), tree->Value(1).toInt(), tree->Value(2).toString(), tree->Value(3).toInt(),
                            tree->Value(4).toInt(), tree->Value(5).toInt()}),
              (QVariantList{First, ListNumber, QStringLiteral("Auto"), 1, Companies[0], 5}));

    // Value nodes are not written; the rest in tree order with its anchors.
    auto rows = Db().Query(QStringLiteral("select ID, ID_KOMPONENTU, NAZWA, TYP, WARTOSC, ID_KORZENIA, WARTOSC_AUTOKORZENIA "
                                          "from KP_filtr where ID_DRZEWA_FILTROW = :id order by ID"),
                           {{"id", id}});
    QStringList written;
    QList<int> ids;
    for (; rows && !rows->AtEnd(); rows->Next()) {
        ids.append(rows->Value(0).toInt());
        const int root = rows->Value(5).toInt();
        written.append(QStringLiteral("%1 %2 %3 %4 root%5 %6")
                           .arg(rows->Value(1).toInt())
                           .arg(rows->Value(2).toString())
                           .arg(rows->Value(3).toInt())
                           .arg(rows->Value(4).toInt())
                           .arg(root == 0 ? 0 : int(ids.indexOf(root)) + 1)
                           .arg(rows->Value(6).toInt()));
    }
    EXPECT_EQ(written, (QStringList{"1 Status 2 0 root0 0", "0 Moje 3 0 root1 2", "5 Rok 2 2024 root1 2",
                                    "0 O'Brien 3 0 root0 0"}));
    EXPECT_EQ(Count("KP_pozycja_filtra"), 3);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select WARTOSC from KP_pozycja_filtra where ID_FILTRA = :f"), {{"f", ids[3]}}),
              QVariant(QStringLiteral("x'); delete from KP_filtr; --")));

    Host loaded;
    loaded.Add<Status>();
    loaded.Add<Year>();
    loaded.Add<Name>();
    int position = 0;
    EXPECT_EQ(Load(loaded, ftLoadAuto, position), id);
    EXPECT_EQ(position, 5);
    EXPECT_FALSE(loaded.Holder.LoadIncomplete);
    EXPECT_EQ(Dump(loaded.All), Dump(saved.All));
    EXPECT_EQ(loaded.Holder.SavedTreeId, id);
}

TEST_F(FilterTreeStoreTest, AutomaticTreeIsReplacedPerUserListAndCompany)
{
    Host host;
    Build(host);
    const int first = SaveFilterTreeRows(host.Holder, ListNumber, ftSaveAuto, 0);
    const int second = SaveFilterTreeRows(host.Holder, ListNumber, ftSaveAuto, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(Count("KP_drzewo_filtrow", "TYP = 1"), 1);
    // The rows of the replaced tree went with it.
    EXPECT_EQ(Count("KP_filtr"), 4);
    EXPECT_EQ(Count("KP_pozycja_filtra"), 3);

    // Another company and another user have trees of their own.
    int position = 0;
    EnterCompany(Companies[1]);
    Host other;
    other.Add<Status>();
    EXPECT_EQ(Load(other, ftLoadAuto, position), -1);
    As(Second, 0);
    EXPECT_EQ(Load(other, ftLoadAuto, position), -1);
    EXPECT_EQ(other.All->childCount(), 0);

    // The companies list finds its tree in whichever company is current.
    As(First, 0);
    const int companies = SaveFilterTreeRows(host.Holder, CompaniesTreeNumber, ftSaveAuto, 0);
    EnterCompany(Companies[1]);
    EXPECT_EQ(FindAutoFilterTree(CompaniesTreeNumber, -1, ftLoadAuto, position), companies);
    EXPECT_NE(SaveFilterTreeRows(host.Holder, CompaniesTreeNumber, ftSaveAuto, 0), companies);
    EXPECT_EQ(Count("KP_drzewo_filtrow", "ID_BROWSERA = 3"), 1);
}

TEST_F(FilterTreeStoreTest, SharedNamedTreeIsListedForEveryUserInEveryCompany)
{
    Host host;
    Build(host);
    Ui->QueueForm<TFFilterTreeLoadSave>([](TFFilterTreeLoadSave& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Zapisz drzewo filtrów"));
        EXPECT_EQ(form.BOK->text(), QStringLiteral("Zapisz"));
        EXPECT_EQ(form.EName->text(), QStringLiteral("Drzewo filtrow"));
        EXPECT_EQ(form.DBGrid->rowCount(), 0);
        EXPECT_TRUE(form.BOK->isEnabled());
        EXPECT_FALSE(form.BUsun->isEnabled());
        form.EName->setText(QStringLiteral("Wspólne"));
        form.CAllUsers->setChecked(true);
        form.CAllCompanies->setChecked(true);
        form.BOK->click();
    });
    const int id = SaveFilterTreeRows(host.Holder, ListNumber, ftSaveNamed, 0);
    ASSERT_GT(id, 0);
    EXPECT_EQ(Count("KP_drzewo_filtrow", "ID_UZYTKOWNIKA = 0 and ID_FIRMY = 0 and TYP = 0 and NAZWA = 'Wspólne'"), 1);

    As(Second, 1);
    Host other;
    other.Add<Status>();
    other.Add<Year>();
    other.Add<Name>();
    Ui->QueueForm<TFFilterTreeLoadSave>([](TFFilterTreeLoadSave& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Odczytaj drzewo filtrów"));
        EXPECT_FALSE(form.EName->isEnabled());
        ASSERT_EQ(form.DBGrid->rowCount(), 1);
        EXPECT_EQ(form.EName->text(), QStringLiteral("Wspólne"));
        EXPECT_TRUE(form.CAllUsers->isChecked());
        EXPECT_TRUE(form.CAllCompanies->isChecked());
        form.BOK->click();
    });
    int position = 0;
    EXPECT_EQ(Load(other, ftLoadNamed, position), id);
    EXPECT_EQ(Dump(other.All), Dump(host.All));

    // Saved again under its name, it is replaced by a new row.
    Ui->QueueForm<TFFilterTreeLoadSave>([](TFFilterTreeLoadSave& form) {
        EXPECT_EQ(form.EName->text(), QStringLiteral("Wspólne")); // the current tree's row
        form.BOK->click();
    });
    const int again = SaveFilterTreeRows(other.Holder, ListNumber, ftSaveNamed, 0);
    EXPECT_NE(again, id);
    EXPECT_EQ(Count("KP_drzewo_filtrow"), 1);
    EXPECT_EQ(Count("KP_filtr"), 4);
}

TEST_F(FilterTreeStoreTest, ChooserTellsSharedTreesFromOwnOnesInCellsThatCanBeRead)
{
    // The administrator, whose id is as long as ids of a real database are.
    SignInAs(QStringLiteral("Administrator"), AdministratorPassword());
    ASSERT_GT(TAktualnyUzytkownik::ID, 99999);
    EnterCompanyRow(1000010, QStringLiteral("Administrowana"));
    const QString longName = QStringLiteral("Kontrahenci z województwa łódz");
    struct Saved { QString Name; bool AllUsers; bool AllCompanies; };
    const QList<Saved> trees = {{QStringLiteral("Moje"), false, false},
                                {QStringLiteral("Wspólne"), true, true},
                                {longName, false, true}};
    for (const Saved& tree : trees) {
        Host host;
        Build(host);
        Ui->QueueForm<TFFilterTreeLoadSave>([tree](TFFilterTreeLoadSave& form) {
            form.EName->setText(tree.Name);
            form.CAllUsers->setChecked(tree.AllUsers);
            form.CAllCompanies->setChecked(tree.AllCompanies);
            form.BOK->click();
        });
        ASSERT_GT(SaveFilterTreeRows(host.Holder, ListNumber, ftSaveNamed, 0), 0);
    }

    Host host;
    Build(host);
    Ui->QueueForm<TFFilterTreeLoadSave>([&](TFFilterTreeLoadSave& form) {
        form.show();
        ASSERT_EQ(form.DBGrid->rowCount(), 3);
        const QFontMetrics metrics(form.DBGrid->font());
        // Ordered by name: the long one, "Moje", "Wspólne".
        const QStringList expected = {QStringLiteral("|\u2713"), QStringLiteral("|"), QStringLiteral("\u2713|\u2713")};
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(form.DBGrid->item(row, 2)->text() + u'|' + form.DBGrid->item(row, 3)->text(), expected[row]) << row;
            for (int column = 1; column < 4; ++column)
                EXPECT_LT(metrics.horizontalAdvance(form.DBGrid->item(row, column)->text()), form.DBGrid->columnWidth(column))
                    << row << "," << column;
        }
        // The checkboxes follow the chosen row.
        form.DBGrid->setCurrentCell(0, 1);
        EXPECT_EQ(form.EName->text(), longName);
        EXPECT_FALSE(form.CAllUsers->isChecked());
        EXPECT_TRUE(form.CAllCompanies->isChecked());
        form.DBGrid->setCurrentCell(2, 1);
        EXPECT_TRUE(form.CAllUsers->isChecked());
        form.BOK->click();
    });
    int position = 0;
    EXPECT_GT(Load(host, ftLoadNamed, position), 0);
}

TEST_F(FilterTreeStoreTest, LoadingWithNoNamedTreeOffersNoOkAndCancelChangesNothing)
{
    Ui->ExpectMessage(QStringLiteral("Nie podano nazwy"));
    Host host;
    Build(host);
    SaveFilterTreeRows(host.Holder, ListNumber, ftSaveAuto, 0); // not a named tree
    const QString before = Dump(host.All);
    Ui->QueueForm<TFFilterTreeLoadSave>([](TFFilterTreeLoadSave& form) {
        EXPECT_EQ(form.DBGrid->rowCount(), 0);
        EXPECT_FALSE(form.BOK->isEnabled());
        EXPECT_FALSE(form.BPopraw->isEnabled());
        EXPECT_FALSE(form.BUsun->isEnabled());
        form.BAnuluj->click();
    });
    int position = 0;
    EXPECT_EQ(Load(host, ftLoadNamed, position), -1);
    EXPECT_EQ(Dump(host.All), before);

    Ui->QueueForm<TFFilterTreeLoadSave>([this](TFFilterTreeLoadSave& form) {
        form.EName->clear();
        form.BOK->click();
        EXPECT_EQ(TestMessages(), QStringList{QStringLiteral("Nie podano nazwy")});
        form.BAnuluj->click();
    });
    EXPECT_EQ(SaveFilterTreeRows(host.Holder, ListNumber, ftSaveNamed, 0), -1);
    EXPECT_EQ(Count("KP_drzewo_filtrow"), 1);
}

TEST_F(FilterTreeStoreTest, DeletingANamedTreeTakesItsFiltersAndLinesWithIt)
{
    Host host;
    Build(host);
    Ui->QueueForm<TFFilterTreeLoadSave>([](TFFilterTreeLoadSave& form) {
        form.EName->setText(QStringLiteral("Do usunięcia"));
        form.BOK->click();
    });
    const int doomed = SaveFilterTreeRows(host.Holder, ListNumber, ftSaveNamed, 0);
    const int kept = SaveFilterTreeRows(host.Holder, ListNumber, ftSaveAuto, 0);
    ASSERT_EQ(Count("KP_filtr"), 8);

    Ui->QueueForm<TFFilterTreeLoadSave>([this](TFFilterTreeLoadSave& form) {
        ASSERT_EQ(form.DBGrid->rowCount(), 1);
        Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranego drzewa filtrów?"), IDNO);
        form.BUsun->click();
        EXPECT_EQ(form.DBGrid->rowCount(), 1);
        Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranego drzewa filtrów?"), IDYES);
        form.BUsun->click();
        EXPECT_EQ(form.DBGrid->rowCount(), 0);
        EXPECT_FALSE(form.BOK->isEnabled());
        form.BAnuluj->click();
    });
    int position = 0;
    EXPECT_EQ(Load(host, ftLoadNamed, position), -1);
    EXPECT_EQ(TestMessages().first(), QStringLiteral("Czy potwierdzasz usunięcie wybranego drzewa filtrów?"));
    EXPECT_EQ(Count("KP_drzewo_filtrow", QStringLiteral("ID = %1").arg(doomed)), 0);
    EXPECT_EQ(Count("KP_filtr", QStringLiteral("ID_DRZEWA_FILTROW = %1").arg(doomed)), 0);
    EXPECT_EQ(Count("KP_filtr", QStringLiteral("ID_DRZEWA_FILTROW = %1").arg(kept)), 4);
    EXPECT_EQ(Count("KP_pozycja_filtra"), 3);
}

TEST_F(FilterTreeStoreTest, RenamingANamedTree)
{
    Host host;
    Build(host);
    Ui->QueueForm<TFFilterTreeLoadSave>([](TFFilterTreeLoadSave& form) {
        form.EName->setText(QStringLiteral("Stara"));
        form.BOK->click();
    });
    const int id = SaveFilterTreeRows(host.Holder, ListNumber, ftSaveNamed, 0);
    Ui->QueueForm<TFFilterTreeLoadSave>([this](TFFilterTreeLoadSave& form) {
        Ui->QueueForm<TFFilterTreeUpdate>([](TFFilterTreeUpdate& rename) {
            EXPECT_EQ(rename.windowTitle(), QStringLiteral("Zmień nazwę"));
            EXPECT_EQ(rename.EName->text(), QStringLiteral("Stara"));
            rename.EName->setText(QStringLiteral("Nowa 'nazwa'"));
            rename.BOK->click();
        });
        form.BPopraw->click();
        EXPECT_EQ(form.DBGrid->item(0, 1)->text(), QStringLiteral("Nowa 'nazwa'"));
        form.BAnuluj->click();
    });
    int position = 0;
    EXPECT_EQ(Load(host, ftLoadNamed, position), -1);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NAZWA from KP_drzewo_filtrow where ID = :id"), {{"id", id}}),
              QVariant(QStringLiteral("Nowa 'nazwa'")));
}

TEST_F(FilterTreeStoreTest, FailedSaveKeepsTheStoredTree)
{
    Host host;
    Build(host);
    const int stored = SaveFilterTreeRows(host.Holder, ListNumber, ftSaveAuto, 0);
    Db().Exec(QStringLiteral("drop table KP_pozycja_filtra"));
    EXPECT_THROW(SaveFilterTreeRows(host.Holder, ListNumber, ftSaveAuto, 0), Exception);
    EXPECT_EQ(host.Holder.SavedTreeId, stored);
    EXPECT_EQ(Db().Scalar(QStringLiteral("select ID from KP_drzewo_filtrow where TYP = 1")).toInt(), stored);
    EXPECT_EQ(Count("KP_drzewo_filtrow"), 1);
    EXPECT_EQ(Count("KP_filtr"), 4);
}

TEST_F(FilterTreeStoreTest, PartialLoadIsNotSavedOverTheStoredTree)
{
    Host host;
    Build(host);
    const int stored = SaveFilterTreeRows(host.Holder, ListNumber, ftSaveAuto, 0);

    // The year component is gone: loading stops at its row, what came before stays.
    Host fewer;
    fewer.Add<Status>();
    fewer.Add<Name>();
    int position = 0;
    EXPECT_EQ(Load(fewer, ftLoadAuto, position), stored);
    EXPECT_TRUE(fewer.Holder.LoadIncomplete);
    EXPECT_EQ(Dump(fewer.All), QStringLiteral("Wszystko\n"
                                              "  Status [2,0,1]\n"
                                              "    Otwarte [0,1,0]\n"
                                              "    Zamknięte [0,2,0]\n"
                                              "      Moje [3,0,1] {0,2,6,kot,0} {1,1,0,1,0}\n"));

    // Closing the list does not throw the rest of the stored tree away.
    EXPECT_EQ(SaveFilterTreeRows(fewer.Holder, ListNumber, ftSaveAuto, 0), stored);
    EXPECT_EQ(Count("KP_filtr"), 4);
    Host again;
    again.Add<Status>();
    again.Add<Year>();
    again.Add<Name>();
    EXPECT_EQ(Load(again, ftLoadAuto, position), stored);
    EXPECT_EQ(Dump(again.All), Dump(host.All));
}

} // namespace
