// The small dialogs: the two-answer question, the list of identity-document kinds, the column
// chooser of the list windows, the one-line text and the list of verified tax numbers.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/framework/Browser.h"
#include "dormo/framework/Choose.h"
#include "dormo/framework/FmEditBox.h"
#include "dormo/framework/FmListBox.h"
#include "dormo/framework/Formatka.h"
#include "dormo/framework/Kolumny.h"
#include "dormo/framework/ListaWyboru.h"
#include "dormo/framework/UwagiB.h"
#include "dormo/core/ColumnChooser.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/IniFile.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

class SmallDialogsTest : public FreshDatabase
{
};

TEST_F(SmallDialogsTest, TheQuestionAnswersByItsButtonsAndCancelsWhenClosedOtherwise)
{
    struct Case
    {
        const char* how;
        std::function<void(TFChoose&)> press;
        int result;
    };
    const Case cases[] = {
        {"first button", [](TFChoose& f) { f.Button1->click(); }, mrYes},
        {"second button", [](TFChoose& f) { f.Button2->click(); }, mrNo},
        {"close box", [](TFChoose& f) { f.close(); }, mrCancel},
        {"Esc", [](TFChoose& f) { f.reject(); }, mrCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TFChoose question;
        question.setWindowTitle(QStringLiteral("Rozliczenie roczne"));
        question.Label1->setText(QStringLiteral("Czy rozliczyć pracownika?"));
        question.Button1->setText(QStringLiteral("Rozlicz"));
        question.Button2->setText(QStringLiteral("Pomiń"));
        Ui->QueueForm<TFChoose>(c.press);
        EXPECT_EQ(question.ShowModal(), c.result);
    }
}

TEST_F(SmallDialogsTest, TheIdentityDocumentListOpensOnItsFirstItemAndReturnsTheChosenOne)
{
    struct Case
    {
        int kind;
        int move; // rows down before the button
        bool ok;
        const char* chosen;
        int items;
    };
    const Case cases[] = {
        {1001, 0, true, "Dowód osobisty", 4},
        {1001, 2, true, "Paszport polski", 4},
        {1002, 3, true, "4.Urzędowy dokument stwierdzający tożsamość", 6},
        {1002, 1, false, "2.Nr Ubezpieczeniowy", 6}, // the text is kept on cancel too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        TFListaWyboru list;
        list.ListKind = c.kind;
        Ui->QueueForm<TFListaWyboru>([&c](TFListaWyboru& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Wybierz z listy"));
            EXPECT_EQ(form.lbPozycje->count(), c.items);
            EXPECT_EQ(form.lbPozycje->currentRow(), 0);
            form.lbPozycje->setCurrentRow(c.move);
            (c.ok ? form.BOK : form.WFBitBtn1)->click();
        });
        EXPECT_EQ(list.ShowModal(), c.ok ? mrOk : mrCancel);
        EXPECT_EQ(list.ChosenText, QString::fromUtf8(c.chosen));
    }
}

TEST_F(SmallDialogsTest, TheColumnCommandHidesUntickedColumnsOnSaveAndChangesNothingOnCancel)
{
    RegisterStandardRemarks();
    RegisterColumnWindow();
    auto* list = qobject_cast<TFBrowser*>(DataM->OpenBrowser(115));
    ASSERT_NE(list, nullptr);
    QList<TWFColumn>& columns = list->DBGrid->Columns();
    ASSERT_GE(columns.size(), 2);
    const int firstWidth = columns[0].Width;
    ASSERT_GT(firstWidth, 0);
    columns[1].StoredWidth = 77;
    columns[1].Width = -1;
    list->DBGrid->ColumnsChanged();

    Ui->QueueForm<TFKolumny>([](TFKolumny& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Konfiguracja kolumn"));
        EXPECT_EQ(form.LName->text(), QStringLiteral("Zaznacz kolumny, które mają być widoczne w tabeli"));
        EXPECT_EQ(form.ColumnsList->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(form.ColumnsList->item(1)->checkState(), Qt::Unchecked);
        form.ColumnsList->item(0)->setCheckState(Qt::Unchecked);
        form.ColumnsList->item(1)->setCheckState(Qt::Checked);
        EXPECT_EQ(form.BOK->text(), QStringLiteral("Zapisz"));
        form.BOK->click();
    });
    list->mKolumny->trigger();
    EXPECT_EQ(columns[0].Width, -1);
    const int shownAgain = columns[1].Width;
    EXPECT_GT(shownAgain, 0);

    Ui->QueueForm<TFKolumny>([](TFKolumny& form) {
        form.ColumnsList->item(0)->setCheckState(Qt::Checked);
        form.ColumnsList->item(1)->setCheckState(Qt::Unchecked);
        form.BAnuluj->click();
    });
    list->mKolumny->trigger();
    EXPECT_EQ(columns[0].Width, -1);
    EXPECT_EQ(columns[1].Width, shownAgain);
    RegisterColumnChooser({});
    delete list;
}

TEST_F(SmallDialogsTest, TheOneLineTextTakesAtMostSeventyCharacters)
{
    TFFmEditBox box;
    box.setWindowTitle(QStringLiteral("Weryfikacja statusu VAT"));
    box.lbTytul->setText(QStringLiteral("Numer zestawienia"));
    box.lbKomunikat->setText(QStringLiteral("Numer zostanie zapisany w historii weryfikacji."));
    Ui->QueueForm<TFFmEditBox>([](TFFmEditBox& form) {
        form.ebText->insert(QString(80, QLatin1Char('7')));
        form.BOK->click();
    });
    EXPECT_EQ(box.ShowModal(), mrOk);
    EXPECT_EQ(box.ebText->text(), QString(70, QLatin1Char('7')));
}

TEST_F(SmallDialogsTest, TheVerifiedNumbersListShowsDatesAsIsoAndOffersOnlyOk)
{
    TFFmListBox box;
    box.AddRow(QStringLiteral("5260250995"), QDate(2026, 3, 9), QStringLiteral("Czynny"));
    box.AddRow(QStringLiteral("1234563218"), QDate(2026, 12, 1), QStringLiteral("Niezarejestrowany"));
    EXPECT_EQ(box.lbLista->topLevelItem(1)->text(1), QStringLiteral("2026-12-01"));
    EXPECT_EQ(box.lbLista->headerItem()->text(2), QStringLiteral("Status"));
    Ui->QueueForm<TFFmListBox>([](TFFmListBox& form) {
        EXPECT_TRUE(form.BAnuluj->isHidden());
        EXPECT_EQ(form.BOK->text(), QStringLiteral("OK"));
        form.BOK->click();
    });
    EXPECT_EQ(box.ShowModal(), mrOk);
}

// An editor with a list grid of its own: the rows of the remarks.
class TFProbaSiatki : public TFFormatka
{
public:
    explicit TFProbaSiatki(TADOConnection& db) : TFFormatka(nullptr)
    {
        setObjectName(QStringLiteral("FProbaSiatki"));
        Rows.SetConnection(&db);
        Rows.SqlSource = QStringLiteral("select ID, Akronim, Tekst from KP_UWAGI");
        Rows.SqlMainID = QStringLiteral("ID");
        Rows.SqlOrder = QStringLiteral("Akronim");
        Grid = new TWFDBGrid(Client);
        Grid->IniSection = QStringLiteral("FProbaSiatki DBGrid");
        Grid->AddCol(QStringLiteral("Akronim"), QStringLiteral("Akronim"), 100);
        Grid->AddCol(QStringLiteral("Tekst"), QStringLiteral("Treść"), 200);
        Grid->SetDataSet(&Rows);
    }
    TWFADODataSet Rows;
    TWFDBGrid* Grid;
};

// A list grid inside an editor keeps the widths the user gave it when the editor closes.
TEST_F(SmallDialogsTest, AListGridInsideAnEditorKeepsItsLayoutWhenTheEditorCloses)
{
    {
        TFProbaSiatki editor(Db());
        Ui->QueueForm<TFProbaSiatki>([](TFProbaSiatki& form) {
            form.Grid->Init();
            form.Grid->horizontalHeader()->resizeSection(form.Grid->Model()->ModelColumn(1), 287);
            form.BOK->click();
        });
        EXPECT_EQ(editor.ShowModal(), mrOk);
    }
    TFProbaSiatki again(Db());
    Ui->QueueForm<TFProbaSiatki>([](TFProbaSiatki& form) {
        form.Grid->Init();
        EXPECT_EQ(form.Grid->Columns()[1].Width, 287);
        EXPECT_EQ(form.Grid->columnWidth(form.Grid->Model()->ModelColumn(1)), 287);
        form.BOK->click();
    });
    EXPECT_EQ(again.ShowModal(), mrOk);
}

// A dialog's table keeps the user's column order and widths in the user's grid-layout file, and
// the next opening of the dialog shows them.
TEST_F(SmallDialogsTest, TheVerifiedNumbersListKeepsItsColumnLayoutForTheNextOpening)
{
    ASSERT_FALSE(TWFDBGrid::IniFile.isEmpty()) << "the signed-in user's sylvo.ini";
    {
        TFFmListBox box;
        box.AddRow(QStringLiteral("5260250995"), QDate(2026, 3, 9), QStringLiteral("Czynny"));
        Ui->QueueForm<TFFmListBox>([](TFFmListBox& form) {
            QHeaderView* header = form.lbLista->header();
            header->resizeSection(0, 173);
            header->resizeSection(2, 61);
            header->moveSection(header->visualIndex(2), 0); // "Status" first
            form.BOK->click();
        });
        EXPECT_EQ(box.ShowModal(), mrOk);
    }
    const QString stored = TIniFile(TWFDBGrid::IniFile).ReadString(QStringLiteral("FFmListBox.lbLista"),
                                                                   QStringLiteral("Kolumny"), {});
    EXPECT_TRUE(stored.startsWith(QStringLiteral("2:61,0:173,"))) << stored.toStdString();

    TFFmListBox again;
    Ui->QueueForm<TFFmListBox>([](TFFmListBox& form) {
        const QHeaderView* header = form.lbLista->header();
        EXPECT_EQ(header->logicalIndex(0), 2);
        EXPECT_EQ(header->logicalIndex(1), 0);
        EXPECT_EQ(header->sectionSize(0), 173);
        EXPECT_EQ(header->sectionSize(2), 61);
        form.BOK->click();
    });
    EXPECT_EQ(again.ShowModal(), mrOk);

    // A layout that does not fit the columns (another program version) is ignored, not applied.
    TIniFile(TWFDBGrid::IniFile).WriteString(QStringLiteral("FFmListBox.lbLista"), QStringLiteral("Kolumny"),
                                             QStringLiteral("7:90,x:5,1:0"));
    TFFmListBox third;
    Ui->QueueForm<TFFmListBox>([](TFFmListBox& form) {
        EXPECT_EQ(form.lbLista->header()->logicalIndex(0), 0);
        form.BOK->click();
    });
    EXPECT_EQ(third.ShowModal(), mrOk);
}

} // namespace
