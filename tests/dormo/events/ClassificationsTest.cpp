// A company's categories and classification trees as a user keeps them: the "Klasyfikacje" list
// from the main window with the category form and its tree, deleting what records use, switching
// categories on and off, importing them from another company, and the classifications tab of a
// record's form in a host placed as the entry form places it.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "dormo/companies/FirmaB.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/events/GrupaKlasyfikacji.h"
#include "dormo/events/GrupaKlasyfikacjiB.h"
#include "dormo/events/Klasyfikacja.h"
#include "dormo/events/KlasyfikacjeFr.h"
#include "dormo/events/KlasyfikacjeSelect.h"
#include "dormo/events/KlasyfikacjeTreeFr.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"
#include "support/EntryBuilder.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

using Tree = TFrKlasyfikacjeTree;

class ClassificationsTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        SignedInCompany::SetUp();
        RegisterClassifications();
        TFGrupaKlasyfikacjiB::ImportCompany = 0;
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        if (DataM && DataM->EditConnection->InTransaction()) DataM->EditConnection->RollbackTrans();
        SignedInCompany::TearDown();
    }

    TFGrupaKlasyfikacjiB* OpenList()
    {
        RunCommand(QStringLiteral("mKlasyfikacje"));
        for (QWidget* w : OpenChildWindows())
            if (auto* list = qobject_cast<TFGrupaKlasyfikacjiB*>(w)) return list;
        ADD_FAILURE() << "the categories list did not open";
        return nullptr;
    }

    void Category(int id, const QString& name, int company, int active = 1)
    {
        Db().Exec(QStringLiteral("insert into KP_GRUPA_KLASYFIKACJI (ID, NAZWA, ID_FIRMY, AKTYWNA) values (:id, :nazwa, "
                                 ":firma, :aktywna)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("nazwa"), name},
                   {QStringLiteral("firma"), company},
                   {QStringLiteral("aktywna"), active}});
    }
    void Classification(int id, int parent, int category, const QString& name, int level)
    {
        Db().Exec(QStringLiteral("insert into KP_klasyfikacja (ID, ID_KORZENIA, ID_GRUPY_KLASYFIKACJI, NAZWA, POZIOM) "
                                 "values (:id, :korzen, :grupa, :nazwa, :poziom)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("korzen"), parent},
                   {QStringLiteral("grupa"), category},
                   {QStringLiteral("nazwa"), name},
                   {QStringLiteral("poziom"), level}});
    }
    // Category 100 "Rodzaj" with the tree Usługi (201) > Doradztwo (202) > Podatkowe (203),
    // Usługi > Szkolenia (204), and Towary (205), the children written before their parents.
    void Tree100()
    {
        Category(100, QStringLiteral("Rodzaj"), Current.Company);
        Classification(203, 202, 100, QStringLiteral("Podatkowe"), 3);
        Classification(202, 201, 100, QStringLiteral("Doradztwo"), 2);
        Classification(204, 201, 100, QStringLiteral("Szkolenia"), 2);
        Classification(201, 0, 100, QStringLiteral("Usługi"), 1);
        Classification(205, 0, 100, QStringLiteral("Towary"), 1);
    }
    void Link(const QString& table, int record, int classification)
    {
        Db().Exec(QStringLiteral("insert into ") + table + QStringLiteral(" (ID, ID_KLASYFIKACJI) values (:id, :k)"),
                  {{QStringLiteral("id"), record}, {QStringLiteral("k"), classification}});
    }
    int Entry(int id)
    {
        EntryBuilder::Main(id, Current.Company, QDate(2024, 4, 10)).Write(Db());
        return id;
    }
    QString Links(const QString& table, int record)
    {
        return Joined(Db(), QStringLiteral("select ID_KLASYFIKACJI from ") + table + QStringLiteral(" where ID = ") +
                                QString::number(record) + QStringLiteral(" order by ID_KLASYFIKACJI"));
    }
    int Count(const QString& sql) { return Db().Scalar(sql).toInt(); }

    // The tree as text: every node "name/level/data", depth first.
    static QString Shape(const Tree& tree)
    {
        QStringList nodes;
        for (QTreeWidgetItem* node : tree.Nodes())
            nodes << node->text(0) + u'/' + QString::number(Tree::NodeLevel(node)) + u'/' +
                         QString::number(Tree::NodeData(node));
        return nodes.join(QStringLiteral(", "));
    }
};

TEST_F(ClassificationsTest, ACategoryIsAddedWithItsTreeOnlyWhenItHasClassificationsAndAName)
{
    TFGrupaKlasyfikacjiB* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Klasyfikacje"));

    // A cancelled add keeps nothing, also the classifications its tree stored at once.
    Ui->QueueForm<TFGrupaKlasyfikacji>([](TFGrupaKlasyfikacji& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie nowej kategorii"));
        EXPECT_EQ(Shape(*form.FrKlasyfikacjeTree), QStringLiteral("Nowa klasyfikacja/0/0"));
        EXPECT_TRUE(form.cbAktywna->isChecked());
        EXPECT_FALSE(form.BUpdate->isEnabled());
        EXPECT_FALSE(form.BDel->isEnabled());
        form.BInsert->click();
        EXPECT_EQ(form.FrKlasyfikacjeTree->ProTree->topLevelItem(0)->childCount(), 1);
        form.reject();
    });
    Ui->QueueForm<TFKlasyfikacja>([](TFKlasyfikacja& dialog) {
        dialog.ENazwa->setText(QStringLiteral("Próbna"));
        dialog.BOK->click();
    });
    list->BInsert->click();
    for (const char* table : {"KP_GRUPA_KLASYFIKACJI", "KP_klasyfikacja", "KP_klasyfikacja_zapisu"})
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ") + QLatin1String(table)), 0) << table;

    // OK is refused without a classification, then without a name; three names in one go hang
    // under the selected node, the last one with the smallest id.
    int category = 0;
    Ui->QueueForm<TFGrupaKlasyfikacji>([&](TFGrupaKlasyfikacji& form) {
        category = form.GetObjectID();
        form.ENazwa->setText(QStringLiteral("Rodzaj"));
        EXPECT_EQ(form.FrKlasyfikacjeTree->ProTree->topLevelItem(0)->text(0), QStringLiteral("Rodzaj"));
        Ui->ExpectMessage(QStringLiteral("Nie wypełniłeś klasyfikacji dla tej kategorii!"));
        form.BOK->click();
    });
    Ui->QueueForm<TFGrupaKlasyfikacji>([&](TFGrupaKlasyfikacji& form) {
        form.BInsert->click();
        form.ENazwa->clear();
        Ui->ExpectMessage(QStringLiteral("Proszę wybrać nazwę kategorii"));
        form.BOK->click();
    });
    Ui->QueueForm<TFKlasyfikacja>([](TFKlasyfikacja& dialog) {
        dialog.ENazwa->setText(QStringLiteral(" Usługi ,Towary,  Inne , , "));
        EXPECT_EQ(dialog.LName->text(), dialog.ENazwa->text());
        dialog.BOK->click();
    });
    Ui->QueueForm<TFGrupaKlasyfikacji>([&](TFGrupaKlasyfikacji& form) {
        form.ENazwa->setText(QStringLiteral("Rodzaj"));
        form.BOK->click();
    });
    list->BInsert->click();
    EXPECT_EQ(list->LastEditResult, QString::number(category));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select NAZWA || ':' || ID_KORZENIA || ':' || POZIOM from KP_klasyfikacja "
                                          "order by ID")),
              QStringLiteral("Inne:0:1,Towary:0:1,Usługi:0:1"));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select NAZWA || ':' || ID_FIRMY || ':' || AKTYWNA from KP_GRUPA_KLASYFIKACJI")),
              QStringLiteral("Rodzaj:%1:1").arg(Current.Company));
    // The preview shows the saved category.
    EXPECT_EQ(list->FrKlasyfikacjeTree->ProTree->topLevelItem(0)->text(0), QStringLiteral("Rodzaj"));
    EXPECT_EQ(list->FrKlasyfikacjeTree->ProTree->topLevelItem(0)->childCount(), 3);
}

TEST_F(ClassificationsTest, TheTreeKeepsLevelsAndParentsAndStoresNamesAsTyped)
{
    Tree100();
    TFGrupaKlasyfikacjiB* list = OpenList();
    ASSERT_NE(list, nullptr);
    // Rows written children first come back under their parents, sorted by name.
    EXPECT_EQ(Shape(*list->FrKlasyfikacjeTree),
              QStringLiteral("Rodzaj/0/0, Towary/1/205, Usługi/1/201, Doradztwo/2/202, Podatkowe/3/203, Szkolenia/2/204"));

    Ui->QueueForm<TFGrupaKlasyfikacji>([&](TFGrupaKlasyfikacji& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja kategorii"));
        EXPECT_EQ(form.ENazwa->text(), QStringLiteral("Rodzaj"));
        Tree& tree = *form.FrKlasyfikacjeTree;
        // The category node is neither renamed nor deleted.
        tree.Select(tree.ProTree->topLevelItem(0));
        EXPECT_FALSE(form.BUpdate->isEnabled());
        tree.RenameSelected();
        tree.DeleteSelected();
        // A rename keeps an apostrophe; new names go under the selected node a level deeper.
        tree.Select(tree.FindNode(201));
        EXPECT_TRUE(form.BUpdate->isEnabled());
        form.BUpdate->click();
        tree.FindNode(201)->setText(0, QStringLiteral("Usługi 'B2B'"));
        tree.Select(tree.FindNode(203));
        tree.AddClassifications(QStringLiteral("Krajowe"));
        form.BOK->click();
    });
    list->BUpdate->click();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select NAZWA from KP_klasyfikacja where ID = 201")).toString(),
              QStringLiteral("Usługi 'B2B'"));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID_KORZENIA || ':' || POZIOM from KP_klasyfikacja where NAZWA = "
                                          "'Krajowe'")),
              QStringLiteral("203:4"));
    // A commas-and-blanks text stores nothing.
    const int before = Count(QStringLiteral("select count(*) from KP_klasyfikacja"));
    list->FrKlasyfikacjeTree->Select(list->FrKlasyfikacjeTree->FindNode(205));
    list->FrKlasyfikacjeTree->AddClassifications(QStringLiteral(" , ,, "));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_klasyfikacja")), before);
}

TEST_F(ClassificationsTest, DeletingWhatRecordsUseAsksFirstAndTakesItsSubtreeLinksAndEmptyMarkers)
{
    Tree100();
    const int entry = Entry(9001);
    const int other = Entry(9002);
    const QString entries = QStringLiteral("KP_klasyfikacja_zapisu");
    const QString events = QStringLiteral("KP_klasyfikacja_zdarzenia");
    // The entry is classified Usługi > Doradztwo and Towary, the other entry Usługi > Szkolenia,
    // an event Usługi > Doradztwo.
    for (int k : {201, 202, 205, -100})
        Link(entries, entry, k);
    for (int k : {201, 204, -100})
        Link(entries, other, k);
    for (int k : {201, 202, -100})
        Link(events, 77, k);

    TFGrupaKlasyfikacjiB* list = OpenList();
    ASSERT_NE(list, nullptr);
    Tree& tree = *list->FrKlasyfikacjeTree;

    // Answered no, nothing goes.
    tree.Select(tree.FindNode(202));
    Ui->QueueAnswer(QStringLiteral("Istnieją zapisy i zdarzenia gospodarcze przypisane do tej klasyfikacji.\nJej "
                                   "usunięcie spowoduje zlikwidowanie powiązania.\n\nCzy na pewno chcesz usunąć tę "
                                   "klasyfikację?"),
                    IDNO);
    tree.DeleteSelected();
    EXPECT_NE(tree.FindNode(202), nullptr);
    EXPECT_EQ(Links(entries, entry), QStringLiteral("-100,201,202,205"));

    // Usługi with its subtree: the entry keeps Towary and its marker, the other entry and the
    // event lose their last link in the category and with it the marker.
    tree.Select(tree.FindNode(201));
    Ui->QueueAnswer(QStringLiteral("Istnieją zapisy i zdarzenia gospodarcze przypisane do tej klasyfikacji."), IDYES);
    tree.DeleteSelected();
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID from KP_klasyfikacja order by ID")), QStringLiteral("205"));
    EXPECT_EQ(Links(entries, entry), QStringLiteral("-100,205"));
    EXPECT_EQ(Links(entries, other), QString());
    EXPECT_EQ(Links(events, 77), QString());
    EXPECT_EQ(tree.FindNode(203), nullptr);

    // The category: its own question, then the list's confirmation; tree, links and marker go.
    Ui->QueueAnswer(QStringLiteral("Istnieją zapisy przypisane do tej kategorii.\nJej usunięcie spowoduje zlikwidowanie "
                                   "powiązania.\n\nCzy na pewno chcesz usunąć tę kategorię?"),
                    IDYES);
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
    list->BDel->click();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_GRUPA_KLASYFIKACJI")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_klasyfikacja")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_klasyfikacja_zapisu")), 0);
}

TEST_F(ClassificationsTest, CategoriesUsedByNothingOrOnlyByEventsAreAskedAboutAsSuch)
{
    Category(100, QStringLiteral("Alfa"), Current.Company);
    Classification(201, 0, 100, QStringLiteral("A1"), 1);
    Category(101, QStringLiteral("Beta"), Current.Company);
    Classification(202, 0, 101, QStringLiteral("B1"), 1);
    Link(QStringLiteral("KP_klasyfikacja_zdarzenia"), 5, 202);
    Link(QStringLiteral("KP_klasyfikacja_zdarzenia"), 5, -101);
    TFGrupaKlasyfikacjiB* list = OpenList();
    ASSERT_NE(list, nullptr);
    // Unused: straight to the list's own confirmation.
    ASSERT_TRUE(list->DBGrid->LocateKey(100));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
    list->BDel->click();
    ASSERT_TRUE(list->DBGrid->LocateKey(101));
    Ui->QueueAnswer(QStringLiteral("Istnieją zdarzenia gospodarcze przypisane do tej kategorii."), IDYES);
    // Answering no to the list's question keeps the category with its tree and links.
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDNO);
    list->BDel->click();
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID from KP_GRUPA_KLASYFIKACJI")), QStringLiteral("101"));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID from KP_klasyfikacja")), QStringLiteral("202"));
    EXPECT_EQ(Links(QStringLiteral("KP_klasyfikacja_zdarzenia"), 5), QStringLiteral("-101,202"));
}

TEST_F(ClassificationsTest, MarkedCategoriesAreSwitchedOffTogetherAndDrawnGrey)
{
    Category(100, QStringLiteral("Alfa"), Current.Company);
    Classification(201, 0, 100, QStringLiteral("A1"), 1);
    Category(101, QStringLiteral("Beta"), Current.Company);
    Category(102, QStringLiteral("Gamma"), Current.Company);
    TFGrupaKlasyfikacjiB* list = OpenList();
    ASSERT_NE(list, nullptr);
    list->DBGrid->SetMarkedKeys({QStringLiteral("100"), QStringLiteral("102")});
    list->mNaNieaktywn->trigger();
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID || ':' || AKTYWNA from KP_GRUPA_KLASYFIKACJI order by ID")),
              QStringLiteral("100:0,101:1,102:0"));
    // Still listed; the preview draws the inactive category and its classifications grey.
    EXPECT_EQ(list->DBGrid->Model()->rowCount(), 3);
    ASSERT_TRUE(list->DBGrid->LocateKey(100));
    list->DBGridChangeSelection();
    QTreeWidgetItem* category = list->FrKlasyfikacjeTree->ProTree->topLevelItem(0);
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(Tree::NodeImage(category), Tree::InactiveCategory);
    EXPECT_EQ(Tree::NodeImage(category->child(0)), Tree::InactiveClassification);
    EXPECT_EQ(category->child(0)->foreground(0).color(), QColor(127, 127, 127));
    // Switched on again, the current row alone.
    list->DBGrid->SetMarkedKeys({});
    list->mNaAktywn->trigger();
    EXPECT_EQ(Db().Scalar(QStringLiteral("select AKTYWNA from KP_GRUPA_KLASYFIKACJI where ID = 100")).toInt(), 1);
    EXPECT_EQ(Tree::NodeImage(list->FrKlasyfikacjeTree->ProTree->topLevelItem(0)), Tree::ActiveCategory);
}

// The entry form's classifications tab as that form will hold it: a page of its tab control,
// bound to the entry and the form's edit command inside the form's transaction.
class EntryFormHost : public QDialog
{
public:
    EntryFormHost()
    {
        auto* layout = new QVBoxLayout(this);
        Pages = new QTabWidget(this);
        Frame = new TFrKlasyfikacje(Pages);
        Pages->addTab(new QWidget(Pages), QStringLiteral("&1) Dane podstawowe"));
        Pages->addTab(Frame, QStringLiteral("&8) Klasyfikacje"));
        layout->addWidget(Pages);
    }
    // The form's PrepareForm and the tab being entered.
    void EnterTab(int entry)
    {
        Frame->SetCompanyFilter(TAktualnaFirma::ID);
        Pages->setCurrentWidget(Frame);
        Frame->BindToRecord(DataM->EditCommand, QStringLiteral("KP_klasyfikacja_zapisu"), 0, entry);
        Frame->FrKlasyfikacjeTree->tmKlasyfikacjeTimer();
    }
    QTabWidget* Pages;
    TFrKlasyfikacje* Frame;
};

TEST_F(ClassificationsTest, TheSelectionDialogTicksAncestorsUnticksSubtreesAndWritesOneLinkPerNodeAndAMarker)
{
    Tree100();
    Category(101, QStringLiteral("Zero"), Current.Company, 0);
    const int entry = Entry(9001);
    DataM->EditConnection->BeginTrans();
    EntryFormHost host;
    host.EnterTab(entry);
    TFrKlasyfikacje& frame = *host.Frame;
    // Only active categories are offered.
    EXPECT_EQ(frame.DBGrid->Model()->rowCount(), 1);
    EXPECT_TRUE(frame.BKWybierz->isEnabled());
    EXPECT_EQ(frame.FrKlasyfikacjeTree->ProTree->topLevelItemCount(), 0);

    Ui->QueueForm<TFKlasyfikacjeSelect>([](TFKlasyfikacjeSelect& dialog) {
        Tree& tree = *dialog.FrKlasyfikacjeTree;
        EXPECT_EQ(dialog.LName->text(), QStringLiteral("Rodzaj"));
        // A tick on a depth-3 node ticks its two ancestors, not the category.
        tree.FindNode(203)->setCheckState(0, Qt::Checked);
        EXPECT_EQ(tree.NodeCheckState(tree.FindNode(202)), Tree::Checked);
        EXPECT_EQ(tree.NodeCheckState(tree.FindNode(201)), Tree::Checked);
        EXPECT_EQ(tree.NodeCheckState(tree.ProTree->topLevelItem(0)), Tree::NoCheck);
        // Unticking the depth-1 node unticks its whole subtree.
        tree.FindNode(201)->setCheckState(0, Qt::Unchecked);
        for (int id : {201, 202, 203})
            EXPECT_EQ(tree.NodeCheckState(tree.FindNode(id)), Tree::Unchecked) << id;
        tree.FindNode(203)->setCheckState(0, Qt::Checked);
        // Space on the category node moves on and ticks nothing.
        tree.Select(tree.ProTree->topLevelItem(0));
        dialog.ToggleSelected(false);
        EXPECT_EQ(tree.Selected(), tree.ProTree->topLevelItem(0)->child(0));
        dialog.BOK->click();
    });
    frame.BKWybierz->click();
    // Unsaved, the links show in the tab through the form's command.
    EXPECT_EQ(Joined(*DataM->EditConnection, QStringLiteral("select ID_KLASYFIKACJI from KP_klasyfikacja_zapisu where "
                                                            "ID = 9001 order by ID_KLASYFIKACJI")),
              QStringLiteral("-100,201,202,203"));
    frame.FrKlasyfikacjeTree->tmKlasyfikacjeTimer();
    EXPECT_EQ(Shape(*frame.FrKlasyfikacjeTree),
              QStringLiteral("Rodzaj/0/0, Usługi/1/201, Doradztwo/2/202, Podatkowe/3/203"));

    // Unticking everything of the category removes its marker too.
    Ui->QueueForm<TFKlasyfikacjeSelect>([](TFKlasyfikacjeSelect& dialog) {
        Tree& tree = *dialog.FrKlasyfikacjeTree;
        EXPECT_EQ(tree.NodeCheckState(tree.FindNode(203)), Tree::Checked);
        tree.FindNode(201)->setCheckState(0, Qt::Unchecked);
        dialog.BOK->click();
    });
    frame.BKWybierz->click();
    EXPECT_EQ(Joined(*DataM->EditConnection,
                     QStringLiteral("select count(*) from KP_klasyfikacja_zapisu where ID = 9001")),
              QStringLiteral("0"));

    // Cancelled, the dialog writes nothing; a cancelled form takes back what its tab wrote.
    Ui->QueueForm<TFKlasyfikacjeSelect>([](TFKlasyfikacjeSelect& dialog) {
        dialog.FrKlasyfikacjeTree->FindNode(205)->setCheckState(0, Qt::Checked);
        dialog.BOK->click();
    });
    frame.BKWybierz->click();
    Ui->QueueForm<TFKlasyfikacjeSelect>([](TFKlasyfikacjeSelect& dialog) {
        dialog.FrKlasyfikacjeTree->FindNode(201)->setCheckState(0, Qt::Checked);
        dialog.reject();
    });
    frame.BKWybierz->click();
    EXPECT_EQ(Joined(*DataM->EditConnection, QStringLiteral("select ID_KLASYFIKACJI from KP_klasyfikacja_zapisu where "
                                                            "ID = 9001 order by ID_KLASYFIKACJI")),
              QStringLiteral("-100,205"));
    DataM->EditConnection->RollbackTrans();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_klasyfikacja_zapisu")), 0);
    (void)entry;
}

TEST_F(ClassificationsTest, ARecordsTreeShowsInactiveCategoriesGreyAndCollapsedAndCopiesFromItsParentOnce)
{
    Tree100();
    Category(101, QStringLiteral("Archiwum"), Current.Company, 0);
    Classification(301, 0, 101, QStringLiteral("Stare"), 1);
    const int parent = Entry(9001);
    const int child = Entry(9002);
    for (int k : {201, 202, -100, 301, -101})
        Link(QStringLiteral("KP_klasyfikacja_zapisu"), parent, k);
    DataM->EditConnection->BeginTrans();
    EntryFormHost host;
    TFrKlasyfikacje& frame = *host.Frame;
    frame.SetCompanyFilter(TAktualnaFirma::ID);
    frame.BindToRecord(DataM->EditCommand, QStringLiteral("KP_klasyfikacja_zapisu"), parent, child);
    frame.ShowCopyFromParent(true);
    frame.FrKlasyfikacjeTree->tmKlasyfikacjeTimer();
    EXPECT_EQ(Shape(*frame.FrKlasyfikacjeTree),
              QStringLiteral("Archiwum/0/0, Stare/1/301, Rodzaj/0/0, Usługi/1/201, Doradztwo/2/202"));
    QTreeWidgetItem* archive = frame.FrKlasyfikacjeTree->ProTree->topLevelItem(0);
    EXPECT_EQ(Tree::NodeImage(archive), Tree::InactiveCategory);
    EXPECT_FALSE(archive->isExpanded());
    EXPECT_TRUE(frame.FrKlasyfikacjeTree->ProTree->topLevelItem(1)->isExpanded());
    EXPECT_FALSE(frame.BPobierzZNadrzednego->isHidden());
    // Binding again copies nothing a second time.
    frame.BindToRecord(DataM->EditCommand, QStringLiteral("KP_klasyfikacja_zapisu"), parent, child);
    EXPECT_EQ(Joined(*DataM->EditConnection, QStringLiteral("select count(*) from KP_klasyfikacja_zapisu where ID = 9002")),
              QStringLiteral("5"));
    DataM->EditConnection->CommitTrans();
    EXPECT_EQ(Links(QStringLiteral("KP_klasyfikacja_zapisu"), child), QStringLiteral("-101,-100,201,202,301"));
}

TEST_F(ClassificationsTest, TwoRequestsWithinTheTimerLoadOnceTheLatestRecordAndEventsReadTheirOwnLinks)
{
    Tree100();
    Link(QStringLiteral("KP_klasyfikacja_zdarzenia"), 9001, 205);
    Link(QStringLiteral("KP_klasyfikacja_zdarzenia"), 9001, -100);
    Tree tree;
    tree.LoadForRecord(QStringLiteral("KP_klasyfikacja_zapisu"), 9001);
    tree.LoadForRecord(QStringLiteral("KP_klasyfikacja_zdarzenia"), 9001);
    EXPECT_TRUE(tree.tmKlasyfikacje->isActive());
    tree.tmKlasyfikacjeTimer();
    EXPECT_FALSE(tree.tmKlasyfikacje->isActive());
    EXPECT_EQ(Shape(tree), QStringLiteral("Rodzaj/0/0, Towary/1/205"));
    EXPECT_FALSE(tree.stCzekaj->isVisible());
    // A link table that is not one of the two never reaches a statement.
    tree.LoadForRecord(QStringLiteral("KP_ZAPIS; delete from KP_ZAPIS"), 9001);
    EXPECT_THROW(tree.tmKlasyfikacjeTimer(), Exception);
}

TEST_F(ClassificationsTest, TheChooserReturnsAClassificationOrMinusTheCategory)
{
    Tree100();
    Ui->QueueForm<TFGrupaKlasyfikacjiB>([](TFGrupaKlasyfikacjiB& list) {
        // Opened on the classification's category, with the classification selected.
        EXPECT_EQ(Tree::NodeData(list.FrKlasyfikacjeTree->Selected()), 202);
        list.BSelect->click();
    });
    EXPECT_EQ(DataM->SelectFromBrowser(11, QStringLiteral("202")), QStringLiteral("202"));
    Ui->QueueForm<TFGrupaKlasyfikacjiB>([](TFGrupaKlasyfikacjiB& list) { list.BSelect->click(); });
    EXPECT_EQ(DataM->SelectFromBrowser(11, QStringLiteral("-100")), QStringLiteral("-100"));
    Ui->QueueForm<TFGrupaKlasyfikacjiB>([](TFGrupaKlasyfikacjiB& list) { list.reject(); });
    EXPECT_EQ(DataM->SelectFromBrowser(11, QStringLiteral("-100")), QStringLiteral("-100"));
}

class ClassificationImportTest : public ClassificationsTest
{
protected:
    void SetUp() override
    {
        ClassificationsTest::SetUp();
        Other = MakeCompany(QStringLiteral("Druga")).Company;
        Category(500, QStringLiteral("Projekty"), Other);
        Classification(601, 0, 500, QStringLiteral("P1"), 1);
        Classification(602, 601, 500, QStringLiteral("P1a"), 2);
        Category(501, QStringLiteral("Regiony"), Other);
        Classification(603, 0, 501, QStringLiteral("Północ"), 1);
    }
    void ChooseCompany(int company)
    {
        Ui->QueueForm<TFFirmaB>([company](TFFirmaB& list) {
            ASSERT_TRUE(list.DBGrid->LocateKey(company));
            list.BSelect->click();
        });
    }
    void ChooseCategories(const QStringList& marked, int single = 0)
    {
        Ui->QueueForm<TFGrupaKlasyfikacjiB>([marked, single](TFGrupaKlasyfikacjiB& list) {
            EXPECT_FALSE(list.BInsert->isEnabled());
            EXPECT_FALSE(list.BDel->isEnabled());
            EXPECT_EQ(list.BImportuj, nullptr);
            if (single) {
                ASSERT_TRUE(list.DBGrid->LocateKey(single));
            }
            list.DBGrid->SetMarkedKeys(marked);
            list.BSelect->click();
        });
    }
    int Other = 0;
};

TEST_F(ClassificationImportTest, TheCurrentCompanyAndClashingNamesImportNothing)
{
    Category(100, QStringLiteral("Regiony"), Current.Company, 0);
    TFGrupaKlasyfikacjiB* list = OpenList();
    ASSERT_NE(list, nullptr);
    ChooseCompany(Current.Company);
    Ui->QueueAnswer(QStringLiteral("Musisz wybrać inną firmę niż aktualna!"), IDOK);
    list->BImportuj->click();
    // One name of the set exists (inactive counts too): none of the set is imported.
    ChooseCompany(Other);
    ChooseCategories({QStringLiteral("500"), QStringLiteral("501")});
    Ui->QueueAnswer(QStringLiteral("Wśród kategorii zaznaczonych do zaimportowania kategoria Regiony znajduje się już "
                                   "w bieżącej firmie"),
                    IDOK);
    list->BImportuj->click();
    // A single choice is tested the same way.
    ChooseCompany(Other);
    ChooseCategories({}, 501);
    Ui->ExpectMessage(QStringLiteral("W bieżącej firmie istnieje już kategoria o tej nazwie"));
    list->BImportuj->click();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_GRUPA_KLASYFIKACJI where ID_FIRMY = %1").arg(Current.Company)), 1);
}

TEST_F(ClassificationImportTest, ImportedCategoriesComeWithTheirTreesUnderNewIds)
{
    TFGrupaKlasyfikacjiB* list = OpenList();
    ASSERT_NE(list, nullptr);
    ChooseCompany(Other);
    ChooseCategories({QStringLiteral("500"), QStringLiteral("501")});
    list->BImportuj->click();
    EXPECT_EQ(Joined(Db(), QStringLiteral("select G.NAZWA || ':' || K.NAZWA || ':' || K.POZIOM || ':' || "
                                          "case when K.ID_KORZENIA = 0 then 'root' else P.NAZWA end from "
                                          "KP_GRUPA_KLASYFIKACJI G join KP_klasyfikacja K on K.ID_GRUPY_KLASYFIKACJI = G.ID "
                                          "left join KP_klasyfikacja P on P.ID = K.ID_KORZENIA where G.ID_FIRMY = %1 "
                                          "order by K.POZIOM, K.NAZWA")
                                .arg(Current.Company)),
              QStringLiteral("Projekty:P1:1:root,Regiony:Północ:1:root,Projekty:P1a:2:P1"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_klasyfikacja where ID_GRUPY_KLASYFIKACJI in (500, 501)")), 3);
    EXPECT_EQ(list->DBGrid->Model()->rowCount(), 2);
    // The source company is remembered for the next import.
    EXPECT_EQ(TFGrupaKlasyfikacjiB::ImportCompany, Other);
}

TEST_F(ClassificationImportTest, WithoutTheImportRightTheRefusalComesBeforeAnyDialog)
{
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Fm.KartotFirm.Klas.Imp'"));
    TFGrupaKlasyfikacjiB* list = OpenList();
    ASSERT_NE(list, nullptr);
    const qsizetype before = Ui->Requests().size();
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
    list->BImportuj->click();
    ASSERT_EQ(Ui->Requests().size(), before + 1);
    EXPECT_EQ(Ui->Requests().last().kind, UiKind::MessageBox);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KP_GRUPA_KLASYFIKACJI where ID_FIRMY = %1").arg(Current.Company)), 0);
}

} // namespace
