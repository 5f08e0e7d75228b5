// The VAT registers of a company as a user reaches them from "Rejestry VAT": the template a new
// company gets, the register form and its dependent boxes, the delete refusal, merge and split,
// and the register tree; the main window's VAT menu follows every change at once.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "database/Schema.h"
#include "database/procedures/VatRegisters.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/vatregisters/RejestrVAT.h"
#include "dormo/vatregisters/RejestrVATB.h"
#include "dormo/vatregisters/RejestryTree.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatverification/WeryfikacjaStatusowVAT.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Cursor.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"
#include "support/EntryBuilder.h"
#include "support/Marking.h"
#include "support/QtPrinters.h"
#include "support/SignedInCompany.h"

namespace {

class RejestryVATTest : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterVatRegisterWindows();
        dormo::database::RegisterVatRegisterProcedures();
        SignedInCompany::SetUp();
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        dormo::database::RegisterVatRegisterProcedures();
        SignedInCompany::TearDown();
    }

    int Company() const { return Current.Company; }

    // "Rejestry VAT" of the main window; the list it opened.
    TFRejestrVATB* OpenList()
    {
        RunCommand(QStringLiteral("mKonfiguracjaRejestrowVAT"));
        for (QWidget* window : OpenChildWindows())
            if (auto* list = qobject_cast<TFRejestrVATB*>(window)) return list;
        ADD_FAILURE() << "\"Rejestry VAT\" opened no list of registers";
        return nullptr;
    }
    // The names the list shows, in its order.
    static QStringList Listed(TFRejestrVATB& list)
    {
        TWFGridModel* model = list.DBGrid->Model();
        while (model->canFetchMore({}))
            model->fetchMore({});
        QStringList names;
        for (int r = 0; r < model->rowCount(); ++r)
            names << model->index(r, model->ModelColumn(0)).data().toString().trimmed();
        return names;
    }
    int RegisterId(const QString& name)
    {
        return Db().Scalar(QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :f and NAZWA = :n"),
                           {{QStringLiteral("f"), Company()}, {QStringLiteral("n"), name}})
            .toInt();
    }
    QString Row(int id, const QString& columns)
    {
        return Joined(Db(), QStringLiteral("select ") + columns + QStringLiteral(" from KP_REJESTR_VAT where ID = ") +
                                QString::number(id));
    }
    // The names of the company's VAT menu, before its separator.
    QStringList VatMenu()
    {
        QStringList names;
        for (QAction* item : Window->Menu(QStringLiteral("mZdefiniowaneRejestryVAT"))->actions()) {
            if (item->isSeparator()) break;
            names << item->text();
        }
        return names;
    }
    // The tree as text: one line per node, indented by depth, with its marks.
    static void Dump(QTreeWidgetItem* item, int depth, QStringList& lines)
    {
        const int mark = item->data(0, Qt::UserRole).toInt();
        lines << QString(depth * 2, u' ') + item->text(0) + (mark == 1 ? QStringLiteral(" *several") : QString()) +
                     (item->font(0).bold() ? QStringLiteral(" (b)") : QString());
        for (int i = 0; i < item->childCount(); ++i)
            Dump(item->child(i), depth + 1, lines);
    }
    static QStringList TreeLines(TFRejestryTree& tree)
    {
        QStringList lines;
        for (int i = 0; i < tree.FT->topLevelItemCount(); ++i)
            Dump(tree.FT->topLevelItem(i), 0, lines);
        return lines;
    }
    TFRejestryTree* ShowTree(TFRejestrVATB& list)
    {
        list.BShowTree->click();
        EXPECT_TRUE(list.Tree) << "\"Pokaż drzewo\" showed no tree";
        return list.Tree;
    }
    // Replaces the company's registers by the given ones (name, variant, documents, link, deduction).
    struct Def
    {
        const char* name;
        int variant;
        int documents;
        int link;
        int deduction;
        int structure = 0;
    };
    void Registers(const std::vector<Def>& defs)
    {
        Db().Exec(QStringLiteral("delete from KP_REJESTR_VAT where ID_FIRMY = :f"), {{QStringLiteral("f"), Company()}});
        for (const Def& d : defs)
            Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU, "
                                     "PRZENIESIENIE_ZAPISU, TRYB_ODLICZENIA, Struktura) values (:f, :n, :v, :r, :p, :o, :s)"),
                      {{QStringLiteral("f"), Company()},
                       {QStringLiteral("n"), QString::fromUtf8(d.name)},
                       {QStringLiteral("v"), d.variant},
                       {QStringLiteral("r"), d.documents},
                       {QStringLiteral("p"), d.link},
                       {QStringLiteral("o"), d.deduction},
                       {QStringLiteral("s"), d.structure}});
    }
};

TEST_F(RejestryVATTest, ANewCompanyHoldsTheTemplateAndItsTreeHasOneRegisterPerGroup)
{
    for (int kind : {1, 2, 3}) {
        SCOPED_TRACE(kind);
        if (kind != 1) EnterCompany(MakeCompany(QStringLiteral("Rodzaj %1").arg(kind), kind).Company);
        TFRejestrVATB* list = OpenList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Rejestry VAT"));
        const QStringList listed = Listed(*list);
        // Ten of the VAT-7 and the OSS and IOSS sales registers.
        EXPECT_EQ(listed.size(), 12);
        EXPECT_TRUE(listed.contains(QStringLiteral("Sprzedaż - korekty")));
        EXPECT_TRUE(listed.contains(QStringLiteral("Sprzedaż OSS")));
        EXPECT_TRUE(listed.contains(QStringLiteral("Sprzedaż IOSS")));
        // The menu lists the same registers.
        QStringList menu = VatMenu();
        std::sort(menu.begin(), menu.end());
        QStringList sorted = listed;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(menu, sorted);
        // The stored texts are those the form writes for the codes.
        const auto rows = Db().Query(QStringLiteral("select WARIANT_VAT7, WARIANT_VAT7_TEKST, RODZAJ_DOKUMENTU, "
                                                    "RODZAJ_DOKUMENTU_TEKST, PRZENIESIENIE_ZAPISU, "
                                                    "PRZENIESIENIE_ZAPISU_TEKST, TRYB_ODLICZENIA, WARIANT_WSTO from KP_REJESTR_VAT "
                                                    "where ID_FIRMY = :f"),
                                     {{QStringLiteral("f"), TAktualnaFirma::ID}});
        for (; !rows->AtEnd(); rows->Next()) {
            EXPECT_EQ(rows->Value(1).toString(), dormo::database::WariantVAT7Tekst(rows->Value(0).toInt()));
            EXPECT_EQ(rows->Value(3).toString(), dormo::database::RodzajDokumentuTekst(rows->Value(2).toInt()));
            EXPECT_EQ(rows->Value(5).toString(), dormo::database::PrzeniesienieZapisuTekst(rows->Value(4).toInt()));
            // Sales registers deduct nothing, the OSS and IOSS ones (linked to no VAT-7) neither.
            EXPECT_EQ(rows->Value(6).toInt(), rows->Value(0).toInt() == 1 || rows->Value(7).toInt() > 0 ? 0 : 7);
        }
        TFRejestryTree* tree = ShowTree(*list);
        ASSERT_NE(tree, nullptr);
        const QStringList lines = TreeLines(*tree);
        EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("Uzupełnij!"))) << lines.join(u'\n').toStdString();
        EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("*several"))) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(RegisterTreeComplete(BuildRegisterTree(tree->Rejestry, kind)));
        // Each register is one leaf (a register of both kinds would be two).
        int leaves = 0;
        for (const QString& line : lines)
            leaves += listed.contains(line.trimmed().chopped(4)) ? 1 : 0;
        EXPECT_EQ(leaves, 10) << lines.join(u'\n').toStdString();
        delete tree;
        delete list;
    }
}

TEST_F(RejestryVATTest, TheRegistersAreMarkedForTheStatusCheckAsInEveryList)
{
    RegisterVatVerificationDialog();
    TFRejestrVATB* list = OpenList();
    ASSERT_NE(list, nullptr);
    QStringList ids;
    for (auto rows = Db().Query(QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :f"),
                                {{QStringLiteral("f"), Company()}});
         rows && !rows->AtEnd(); rows->Next())
        ids << rows->Value(0).toString();
    ExpectListMarksItsRows(*list, ids);
    // "Sprawdź status w VAT" checks the contractors of the registers marked.
    const QStringList chosen{QString::number(RegisterId(QStringLiteral("Sprzedaż"))),
                             QString::number(RegisterId(QStringLiteral("Zakupy")))};
    list->DBGrid->SetMarkedKeys(chosen);
    QStringList checked;
    Ui->QueueForm<TFVATWeryfikacje>([&](TFVATWeryfikacje& dialog) {
        checked = dialog.RegisterIds;
        dialog.reject();
    });
    list->btWeryfikacjaNIP->click();
    EXPECT_EQ(checked, chosen);
}

// A database kept before the OSS and IOSS registers existed gets them for every company that lacks
// one; a register of a procedure the company made itself stays the only one of its procedure.
TEST_F(RejestryVATTest, AnOlderDatabaseGivesEachCompanyTheOssAndIossRegistersItLacks)
{
    const int first = Company();
    const int second = MakeCompany(QStringLiteral("Druga")).Company;
    Db().Exec(QStringLiteral("delete from KP_REJESTR_VAT where ID_FIRMY = :f and WARIANT_WSTO > 0"), {{QStringLiteral("f"), first}});
    Db().Exec(QStringLiteral("delete from KP_REJESTR_VAT where ID_FIRMY = :f and WARIANT_WSTO = 1"), {{QStringLiteral("f"), second}});
    Db().Exec(QStringLiteral("update KP_REJESTR_VAT set NAZWA = 'Moja OSS' where ID_FIRMY = :f and WARIANT_WSTO = 2"),
              {{QStringLiteral("f"), second}});
    // The template and the version as they were before.
    Db().Exec(QStringLiteral("delete from KP_REJESTR_VAT_WZOR where WARIANT_WSTO > 0"));
    Db().Exec(QStringLiteral("alter table KP_REJESTR_VAT_WZOR drop column WARIANT_WSTO"));
    Db().Exec(QStringLiteral("delete from SCHEMA_VERSION where SCRIPT = '200_oss_ioss_registers.sql'"));
    EXPECT_EQ(dormo::database::ApplySchema(Db()), 1);
    const auto procedures = [this](int company) {
        return Joined(Db(), QStringLiteral("select WARIANT_WSTO || ':' || NAZWA from KP_REJESTR_VAT where ID_FIRMY = ") +
                                QString::number(company) + QStringLiteral(" and WARIANT_WSTO > 0 order by WARIANT_WSTO, ID"));
    };
    EXPECT_EQ(procedures(first), QStringLiteral("1:Sprzedaż IOSS,2:Sprzedaż OSS"));
    EXPECT_EQ(procedures(second), QStringLiteral("1:Sprzedaż IOSS,2:Moja OSS"));
    // The VAT-7 registers stay as they were.
    EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_REJESTR_VAT where ID_FIRMY = :f and WARIANT_WSTO = 0"),
                          {{QStringLiteral("f"), first}})
                  .toInt(),
              10);
}

TEST_F(RejestryVATTest, ARegisterSavesWhatItsDependentBoxesLeave)
{
    TFRejestrVATB* list = OpenList();
    ASSERT_NE(list, nullptr);
    // An open tree follows every add and edit.
    TFRejestryTree* tree = ShowTree(*list);
    ASSERT_NE(tree, nullptr);
    struct Case
    {
        const char* name;
        std::function<void(TFRejestrVAT&)> change;
        const char* stored;
    };
    const char* const columns = "WARIANT_VAT7 || '|' || WARIANT_VAT7_TEKST || '|' || RODZAJ_DOKUMENTU || '|' || "
                                "RODZAJ_DOKUMENTU_TEKST || '|' || PRZENIESIENIE_ZAPISU || '|' || "
                                "coalesce(PRZENIESIENIE_ZAPISU_TEKST, '') || '|' || TRYB_NUMERACJI || '|' || NR_STARTOWY "
                                "|| '|' || coalesce(NR_KONCOWY, -9) || '|' || TRYB_ODLICZENIA || '|' || "
                                "WYDRUK_KONTRAHENTA || WYDRUK_SUMY_BRUTTO || WYDRUK_SUMY_NETTO || WYDRUK_SUMY_VAT || "
                                "WYDRUK_PUSTYCH_STAWEK_VAT || WYDRUK_NUMERU_ZAPISU || '|' || Struktura || MARZA || '|' || "
                                "WARIANT_WSTO || '|' || POZA_PROPORCJA";
    const Case cases[] = {
        {"Bez zmian", [](TFRejestrVAT&) {},
         "1|Dostawa towarów/usług|3|pierwotne i korygujące|0||2|1|-9|0|110000|00|0|0"},
        {"Poza proporcją",
         [](TFRejestrVAT& f) {
             EXPECT_TRUE(f.CPozaProporcja->isEnabled());
             f.CPozaProporcja->setChecked(true);
         },
         "1|Dostawa towarów/usług|3|pierwotne i korygujące|0||2|1|-9|0|110000|00|0|1"},
        {"Wariant 2",
         [](TFRejestrVAT& f) {
             // Only a sales register stays out of the proportion.
             f.CPozaProporcja->setChecked(true);
             f.CBSprzedaz->setChecked(true);
             f.CWariantVAT7->setCurrentIndex(2);
             f.CWariantVAT7Change();
             EXPECT_FALSE(f.CBSprzedaz->isEnabled());
             EXPECT_FALSE(f.CBSprzedaz->isChecked());
             EXPECT_FALSE(f.CPozaProporcja->isEnabled());
             EXPECT_FALSE(f.CPozaProporcja->isChecked());
         },
         "2|Nabycie - pozostałe|3|pierwotne i korygujące|0||2|1|-9|7|110001|00|0|0"},
        {"Towary i koszty",
         [](TFRejestrVAT& f) {
             // Variant 0 leaves the boxes as variant 1 left them: disabled.
             f.CWariantVAT7->setCurrentIndex(0);
             f.CWariantVAT7Change();
             EXPECT_FALSE(f.CBKoszty->isEnabled());
             f.CWariantVAT7->setCurrentIndex(2);
             f.CWariantVAT7Change();
             f.CBTowary->setChecked(true);
             f.CBKoszty->setChecked(true);
             f.CWariantVAT7->setCurrentIndex(0);
             f.CWariantVAT7Change();
             EXPECT_TRUE(f.CBKoszty->isEnabled());
         },
         "0|Brak|3|pierwotne i korygujące|6|towary i koszty|2|1|-9|7|110001|00|0|0"},
        {"Marża",
         [](TFRejestrVAT& f) {
             f.cbMarza->setChecked(true);
             EXPECT_TRUE(f.CBSprzedaz->isChecked());
             f.CBSprzedaz->setChecked(false);
             EXPECT_FALSE(f.cbMarza->isChecked());
             f.cbMarza->setChecked(true);
         },
         "1|Dostawa towarów/usług|3|pierwotne i korygujące|1|sprzedaż|2|1|-9|0|110001|01|0|0"},
        {"OSS",
         [](TFRejestrVAT& f) {
             f.CWariantVAT7->setCurrentIndex(0);
             f.CWariantVAT7Change();
             EXPECT_TRUE(f.CWariantWSTO->isEnabled());
             f.CWariantWSTO->setCurrentIndex(2);
             f.CWariantVAT7->setCurrentIndex(3);
             f.CWariantVAT7Change();
             EXPECT_FALSE(f.CWariantWSTO->isEnabled());
             EXPECT_EQ(f.CWariantWSTO->currentText(), QStringLiteral("Brak"));
             f.BMiesieczna->setChecked(true);
             EXPECT_FALSE(f.ENumerStartowy->isEnabled());
             f.CBKorygujace->setChecked(false);
         },
         "3|Nabycie ŚT - krajowy|1|pierwotne|0||1|1|-9|7|110000|00|0|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ui->QueueForm<TFRejestrVAT>([&c](TFRejestrVAT& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie nowego rejestru "));
            EXPECT_TRUE(form.BOK->isEnabled());
            form.ENazwa->setText(QString::fromUtf8(c.name));
            c.change(form);
            form.BOK->click();
        });
        Ui->QueueAnswer(QStringLiteral("Nieprzemyślane zmiany konfiguracji"), IDYES);
        list->BInsert->click();
        const int id = RegisterId(QString::fromUtf8(c.name));
        ASSERT_NE(id, 0);
        EXPECT_EQ(Row(id, QString::fromLatin1(columns)), QString::fromUtf8(c.stored));
        // The main window's VAT menu shows the new register at once.
        EXPECT_TRUE(VatMenu().contains(QString::fromUtf8(c.name)));
    }
    EXPECT_TRUE(TreeLines(*tree).join(u'\n').contains(QStringLiteral("    OSS "))) << TreeLines(*tree).join(u'\n').toStdString();

    // A register kept out of the proportion opens so and stays so.
    const int outside = RegisterId(QStringLiteral("Poza proporcją"));
    ASSERT_TRUE(list->DBGrid->LocateKey(outside));
    Ui->QueueForm<TFRejestrVAT>([](TFRejestrVAT& form) {
        EXPECT_TRUE(form.CPozaProporcja->isChecked());
        EXPECT_TRUE(form.CPozaProporcja->isEnabled());
        form.ESkrotNazwy->setText(QStringLiteral("ST"));
        form.BOK->click();
    });
    Ui->QueueAnswer(QStringLiteral("Nieprzemyślane zmiany konfiguracji"), IDYES);
    list->BUpdate->click();
    EXPECT_EQ(Row(outside, QStringLiteral("SkrotNazwy || '|' || POZA_PROPORCJA")), QStringLiteral("ST|1"));

    // An existing register opens as stored: NR_STARTOWY 0 as 1, numbering 5 as neither button.
    const int id = RegisterId(QStringLiteral("Towary i koszty"));
    Db().Exec(QStringLiteral("update KP_REJESTR_VAT set NR_STARTOWY = 0, TRYB_NUMERACJI = 5 where ID = :id"),
              {{QStringLiteral("id"), id}});
    list->ApplyFilter(false);
    ASSERT_TRUE(list->DBGrid->LocateKey(id));
    Ui->QueueForm<TFRejestrVAT>([](TFRejestrVAT& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja danych rejestru Towary i koszty"));
        EXPECT_EQ(form.ENumerStartowy->value(), 1);
        EXPECT_FALSE(form.BMiesieczna->isChecked());
        EXPECT_FALSE(form.BRoczna->isChecked());
        EXPECT_TRUE(form.CBTowary->isChecked());
        EXPECT_TRUE(form.CBKoszty->isChecked());
        form.ENazwa->setText(QStringLiteral("Koszty i towary"));
        form.BOK->click();
    });
    Ui->QueueAnswer(QStringLiteral("Nieprzemyślane zmiany konfiguracji"), IDYES);
    list->BUpdate->click();
    EXPECT_EQ(Row(id, QStringLiteral("NAZWA || '|' || TRYB_NUMERACJI || '|' || NR_STARTOWY")),
              QStringLiteral("Koszty i towary|-1|1"));
    EXPECT_TRUE(VatMenu().contains(QStringLiteral("Koszty i towary")));
    EXPECT_FALSE(VatMenu().contains(QStringLiteral("Towary i koszty")));
}

TEST_F(RejestryVATTest, OkAsksForTheKindOfDocumentsThenConfirmsAndKeepsTheFormOnNo)
{
    TFRejestrVATB* list = OpenList();
    ASSERT_NE(list, nullptr);
    int steps = 0;
    Ui->QueueForm<TFRejestrVAT>([&steps](TFRejestrVAT& form) {
        ++steps;
        form.ENazwa->setText(QStringLiteral("Nowy"));
        form.CBPierwotne->setChecked(false);
        form.CBKorygujace->setChecked(false);
        form.BOK->click();
    });
    Ui->QueueForm<TFRejestrVAT>([&steps](TFRejestrVAT& form) {
        ++steps;
        // Refused: the form is open with its data.
        EXPECT_EQ(form.ENazwa->text(), QStringLiteral("Nowy"));
        form.CBKorygujace->setChecked(true);
        form.BOK->click();
    });
    Ui->QueueForm<TFRejestrVAT>([&steps](TFRejestrVAT& form) {
        ++steps;
        // "Nie" kept it as it was.
        EXPECT_EQ(form.ENazwa->text(), QStringLiteral("Nowy"));
        EXPECT_TRUE(form.CBKorygujace->isChecked());
        form.BOK->click();
    });
    Ui->QueueAnswer(QStringLiteral("Podaj rodzaj dokumentów"), IDOK);
    Ui->QueueAnswer(QString::fromUtf8(TFRejestrVAT::ConfirmText), IDNO);
    Ui->QueueAnswer(QString::fromUtf8(TFRejestrVAT::ConfirmText), IDYES);
    list->BInsert->click();
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(Row(RegisterId(QStringLiteral("Nowy")), QStringLiteral("RODZAJ_DOKUMENTU || RODZAJ_DOKUMENTU_TEKST")),
              QStringLiteral("2korygujące"));

    // Without the right of the registers' configuration the form saves nothing.
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Konf.RejVAT'"));
    TFRejestrVAT form;
    form.Mode = 1;
    form.show();
    EXPECT_FALSE(form.BOK->isEnabled());
}

TEST_F(RejestryVATTest, ARegisterThatHoldsAnEntryIsNotDeleted)
{
    TFRejestrVATB* list = OpenList();
    ASSERT_NE(list, nullptr);
    struct Case
    {
        const char* name;
        std::function<void(int registerId)> entry;
        bool deleted;
    };
    const int company = Company();
    const Case cases[] = {
        {"Zakupy", [this, company](int r) { EntryBuilder::Main(1, company, QDate(2019, 5, 6)).InRegister(r, 1, QDate(2019, 5, 6)).Write(Db()); }, false},
        {"Zakupy - korekty", [this, company](int r) { EntryBuilder::Buffered(2, company, QDate(2030, 1, 2)).Set(QStringLiteral("ID_REJESTRU_VAT"), r).Write(Db()); }, false},
        {"Zakup ŚT - korekty", [](int) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = RegisterId(QString::fromUtf8(c.name));
        ASSERT_NE(id, 0);
        c.entry(id);
        // The numbering rows of the register go with it.
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_NUMERACJI_KSIEGI (IDFirmy, ROK, IDRejestruVAT) values (:f, 2024, :r)"),
                  {{QStringLiteral("f"), company}, {QStringLiteral("r"), id}});
        ASSERT_TRUE(list->DBGrid->LocateKey(id));
        if (c.deleted) {
            Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie"), IDYES);
        } else {
            Ui->ExpectMessage(QStringLiteral("Rejestr nie może być usunięty, gdyż znajdują się w nim dokumenty"));
        }
        list->BDel->click();
        EXPECT_EQ(RegisterId(QString::fromUtf8(c.name)) != 0, !c.deleted);
        EXPECT_EQ(VatMenu().contains(QString::fromUtf8(c.name)), !c.deleted);
        EXPECT_EQ(Db().Scalar(QStringLiteral("select count(*) from KP_HISTORIA_NUMERACJI_KSIEGI where IDRejestruVAT = :r"),
                              {{QStringLiteral("r"), id}})
                      .toInt(),
                  c.deleted ? 0 : 1);
        if (!c.deleted) {
            const auto& shown = Ui->Requests().constLast();
            EXPECT_EQ(shown.caption, QStringLiteral("Błąd"));
            EXPECT_EQ(shown.kind, UiKind::TaskDialog);
        }
    }
}

TEST_F(RejestryVATTest, MergeAndSplitMoveEntriesAndNumberingOrSayWhyNot)
{
    TFRejestrVATB* list = OpenList();
    ASSERT_NE(list, nullptr);
    const int company = Company();
    const int sales = RegisterId(QStringLiteral("Sprzedaż"));
    const int corrections = RegisterId(QStringLiteral("Sprzedaż - korekty"));
    const int purchases = RegisterId(QStringLiteral("Zakupy"));
    EntryBuilder::Main(11, company, QDate(2024, 3, 1)).InRegister(sales, 1, QDate(2024, 3, 1)).Write(Db());
    EntryBuilder::Main(12, company, QDate(2024, 3, 2)).InRegister(corrections, 1, QDate(2024, 3, 2)).Set(QStringLiteral("KOREKTA"), 1).Write(Db());
    EntryBuilder::Buffered(13, company, QDate(2024, 3, 3)).Set(QStringLiteral("ID_REJESTRU_VAT"), corrections).Set(QStringLiteral("KOREKTA"), 1).Write(Db());
    Db().Exec(QStringLiteral("insert into KP_HISTORIA_NUMERACJI_KSIEGI (IDFirmy, ROK, NUMER_STARTOWY, IDRejestruVAT) "
                             "values (:f, 2024, 5, :a), (:f, 2024, 7, :b), (:f, 2025, 9, :b)"),
              {{QStringLiteral("f"), company}, {QStringLiteral("a"), sales}, {QStringLiteral("b"), corrections}});
    const auto key = [](int id) { return QString::number(id); };
    // Two registers that differ in the VAT-7 link and the purchase structure only.
    for (const auto& [name, variant, structure] : {std::tuple{"Ręczny", 2, 1}, std::tuple{"ŚT ręczny", 3, 0}})
        Db().Exec(QStringLiteral("insert into KP_REJESTR_VAT (ID_FIRMY, NAZWA, WARIANT_VAT7, RODZAJ_DOKUMENTU, "
                                 "PRZENIESIENIE_ZAPISU, TRYB_ODLICZENIA, Struktura) values (:f, :n, :v, 3, 0, 7, :s)"),
                  {{QStringLiteral("f"), company},
                   {QStringLiteral("n"), QString::fromUtf8(name)},
                   {QStringLiteral("v"), variant},
                   {QStringLiteral("s"), structure}});
    const int manual = RegisterId(QStringLiteral("Ręczny"));
    const int assets = RegisterId(QStringLiteral("ŚT ręczny"));
    list->ApplyFilter(false);

    struct Refusal
    {
        QStringList marked;
        int current;
        const char* message;
    };
    const Refusal refusals[] = {
        {{key(sales)}, 0, "Można scalić jednorazowo dwa rejestry VAT!"},
        {{key(sales), key(corrections), key(purchases)}, 0, "Można scalić jednorazowo dwa rejestry VAT!"},
        {{key(manual), key(assets)}, 0,
         "Wybrane rejestry VAT nie mogą zostać scalone, gdyż posiadają :\nróżne warianty VAT-7\ninną konfigrację "
         "względem struktury zakupów"},
        {{}, sales, "Tego rejestru nie można rozdzielić na rejestry dokumentów pierwotnych i korekt"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.message);
        list->DBGrid->SetMarkedKeys(r.marked);
        if (r.current) {
            ASSERT_TRUE(list->DBGrid->LocateKey(r.current));
        }
        Ui->QueueAnswer(QString::fromUtf8(r.message), IDOK);
        list->BKombinuj->click();
    }
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID_REJESTRU_VAT from KP_ZAPIS order by ID")),
              QStringLiteral("%1,%2,%2").arg(sales).arg(corrections));

    // Kinds differing only: the first marked takes the other's kinds, entries and numbering.
    list->DBGrid->SetMarkedKeys({key(sales), key(corrections)});
    Ui->QueueAnswer(QStringLiteral("Wybrane rejestry za chwilę zostaną scalone"), IDYES);
    Ui->QueueAnswer(QStringLiteral("Scalanie rejestrów zostało zakończone."), IDOK);
    list->BKombinuj->click();
    EXPECT_EQ(Row(sales, QStringLiteral("RODZAJ_DOKUMENTU || ' ' || RODZAJ_DOKUMENTU_TEKST")),
              QStringLiteral("3 pierwotne i korygujące"));
    EXPECT_EQ(RegisterId(QStringLiteral("Sprzedaż - korekty")), 0);
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID_REJESTRU_VAT from KP_ZAPIS order by ID")),
              QStringLiteral("%1,%1,%1").arg(sales));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ROK || ':' || NUMER_STARTOWY || ':' || IDRejestruVAT from "
                                          "KP_HISTORIA_NUMERACJI_KSIEGI where IDRejestruVAT <> 0 order by ROK")),
              QStringLiteral("2024:5:%1,2025:9:%1").arg(sales));
    EXPECT_FALSE(VatMenu().contains(QStringLiteral("Sprzedaż - korekty")));
    EXPECT_TRUE(list->DBGrid->MarkedKeys().isEmpty());

    // Split: exactly the corrections move to a new register, which asks for renumbering.
    list->DBGrid->SetMarkedKeys({});
    ASSERT_TRUE(list->DBGrid->LocateKey(sales));
    Ui->QueueAnswer(QStringLiteral("Ten rejestr za chwilę zostanie rozdzielony"), IDYES);
    Ui->QueueAnswer(QStringLiteral("Rozdzielanie rejestru zostało zakończone.\nDokonaj renumeracji rejestrów VAT!"), IDOK);
    list->BKombinuj->click();
    const int split = RegisterId(QStringLiteral("Sprzedaż - korekty"));
    ASSERT_NE(split, 0);
    EXPECT_EQ(Row(sales, QStringLiteral("RODZAJ_DOKUMENTU")), QStringLiteral("1"));
    EXPECT_EQ(Row(split, QStringLiteral("RODZAJ_DOKUMENTU || '' || WARIANT_VAT7 || '' || PRZENIESIENIE_ZAPISU")), QStringLiteral("211"));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID_REJESTRU_VAT from KP_ZAPIS order by ID")),
              QStringLiteral("%1,%2,%2").arg(sales).arg(split));
    EXPECT_TRUE(VatMenu().contains(QStringLiteral("Sprzedaż - korekty")));
}

TEST_F(RejestryVATTest, AFailedMergeChangesNothingAndSaysWhy)
{
    TFRejestrVATB* list = OpenList();
    ASSERT_NE(list, nullptr);
    const int sales = RegisterId(QStringLiteral("Sprzedaż"));
    const int corrections = RegisterId(QStringLiteral("Sprzedaż - korekty"));
    EntryBuilder::Main(21, Company(), QDate(2024, 3, 2)).InRegister(corrections, 1, QDate(2024, 3, 2)).Write(Db());
    RefuseWrites(Db(), QStringLiteral("KP_REJESTR_VAT"), QStringLiteral("delete"));
    list->DBGrid->SetMarkedKeys({QString::number(sales), QString::number(corrections)});
    Ui->QueueAnswer(QStringLiteral("Wybrane rejestry za chwilę zostaną scalone"), IDYES);
    Ui->JudgeMessagesAfterwards();
    list->BKombinuj->click();
    const QStringList messages = Ui->Messages();
    EXPECT_FALSE(messages.join(u'\n').contains(QStringLiteral("zostało zakończone"))) << messages.join(u'\n').toStdString();
    ASSERT_FALSE(Ui->Requests().isEmpty());
    EXPECT_EQ(Ui->Requests().constLast().caption, QStringLiteral("Uwaga!"));
    EXPECT_EQ(Joined(Db(), QStringLiteral("select ID_REJESTRU_VAT from KP_ZAPIS")), QString::number(corrections));
    EXPECT_EQ(Row(sales, QStringLiteral("RODZAJ_DOKUMENTU")), QStringLiteral("1"));
}

TEST_F(RejestryVATTest, TheTreeShowsEachFinalGroupWithItsRegistersOrWhatIsMissing)
{
    struct Case
    {
        const char* name;
        std::vector<Def> registers;
        QStringList expected;
    };
    const QStringList others{"[V]Nabycie - pozostałe", "  Uzupełnij! (b)", "[V]Nabycie ŚT - krajowy", "  Uzupełnij! (b)",
                             "[V]Nabycie ŚT - WNT",    "  Uzupełnij! (b)", "[V]Nabycie - odwrotne obciążenie",
                             "  Uzupełnij! (b)"};
    const Case cases[] = {
        {"one sales register",
         {{"Sprzedaż", 1, 3, 1, 0}, {"Bez VAT-7", 0, 3, 0, 7}},
         QStringList{"[V]Dostawa towarów/usług", "  Sprzedaż (b)"} + others},
        {"two costs registers",
         {{"Koszty A", 2, 3, 4, 7}, {"Koszty B", 2, 3, 4, 7}},
         QStringList{"[V]Dostawa towarów/usług", "  Uzupełnij! (b)", "[V]Nabycie - pozostałe", "  [P] Towary",
                     "    Uzupełnij! (b)", "  [P] Koszty", "    Koszty A *several (b)", "    Koszty B *several (b)",
                     "[V]Nabycie ŚT - krajowy", "  Uzupełnij! (b)", "[V]Nabycie ŚT - WNT", "  Uzupełnij! (b)",
                     "[V]Nabycie - odwrotne obciążenie", "  Uzupełnij! (b)"}},
        {"primary and corrective apart",
         {{"Sprzedaż", 1, 1, 1, 0}, {"Korekty", 1, 2, 1, 0}, {"Zakupy P", 2, 1, 0, 1}},
         QStringList{"[V]Dostawa towarów/usług", "  [R] Pierwotne", "    Sprzedaż (b)", "  [R] Korygujące",
                     "    Korekty (b)", "[V]Nabycie - pozostałe", "  [R] Pierwotne", "    [O] Całkowite",
                     "      [P] Towary", "        Uzupełnij! (b)", "      [P] Koszty", "        Uzupełnij! (b)",
                     "      [P] Brak", "        Zakupy P (b)", "    [O] Proporcjonalne", "      Uzupełnij! (b)",
                     "    [O] Bez odliczenia", "      Uzupełnij! (b)", "  [R] Korygujące", "    Uzupełnij! (b)",
                     "[V]Nabycie ŚT - krajowy", "  Uzupełnij! (b)", "[V]Nabycie ŚT - WNT", "  Uzupełnij! (b)",
                     "[V]Nabycie - odwrotne obciążenie", "  Uzupełnij! (b)"}},
    };
    TFRejestrVATB* list = OpenList();
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Registers(c.registers);
        TFRejestryTree* tree = ShowTree(*list);
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(TreeLines(*tree), c.expected);
        EXPECT_FALSE(RegisterTreeComplete(BuildRegisterTree(tree->Rejestry, 1)));
    }
    // Without the right the tree does not open.
    delete list->Tree.data();
    Db().Exec(QStringLiteral("delete from KP_DOSTEP where KOD = 'KP.Konf.RejVAT.WidDrz'"));
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
    list->BShowTree->click();
    EXPECT_FALSE(list->Tree);
}

} // namespace
