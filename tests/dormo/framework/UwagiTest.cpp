// Standard remarks: adding, editing and deleting through their list window, with the editor's
// checks.
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/framework/Uwagi.h"
#include "dormo/framework/UwagiB.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

class UwagiTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        RegisterStandardRemarks();
        Db().Exec(QStringLiteral("insert into KP_UWAGI (Akronim, Tekst) values ('ZAPL', 'Zapłacono gotówką'), "
                                 "('PRZ', 'Przelew')"));
        browser = qobject_cast<TFUwagiB*>(DataM->OpenBrowser(115));
        ASSERT_NE(browser, nullptr);
    }
    void TearDown() override
    {
        delete browser;
        FreshDatabase::TearDown();
    }

    QString TextOf(const QString& acronym)
    {
        return Db().Scalar(QStringLiteral("select Tekst from KP_UWAGI where Akronim = :a"), {{QStringLiteral("a"), acronym}})
            .toString();
    }
    int Count() { return Db().Scalar(QStringLiteral("select count(*) from KP_UWAGI")).toInt(); }

    static std::function<void(TFUwagi&)> Fill(const QString& acronym, const QString& text)
    {
        return [acronym, text](TFUwagi& form) {
            form.EAkronim->setText(acronym);
            form.ETekst->setText(text);
            form.BOK->click();
        };
    }

    QPointer<TFUwagiB> browser;
};

TEST_F(UwagiTest, AddingARemarkSavesItAndShowsItInTheList)
{
    Ui->QueueForm<TFUwagi>([](TFUwagi& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dodawanie Uwagi"));
        EXPECT_TRUE(form.EAkronim->text().isEmpty());
        form.EAkronim->setText(QStringLiteral("KOR"));
        EXPECT_EQ(form.LName->text(), QStringLiteral("KOR"));
        form.ETekst->setText(QStringLiteral("Korekta"));
        form.BOK->click();
    });
    browser->BInsert->click();
    EXPECT_EQ(TextOf(QStringLiteral("KOR")), QStringLiteral("Korekta"));
    EXPECT_FALSE(browser->LastEditResult.isEmpty());
    EXPECT_EQ(browser->DBGrid->CurrentValue(QStringLiteral("Akronim")).toString(), QStringLiteral("KOR"));
    EXPECT_EQ(browser->DBGrid->CurrentKey().toString(), browser->LastEditResult);
}

TEST_F(UwagiTest, RefusalsKeepTheEditorOpenWithWhatWasTyped)
{
    struct Case
    {
        const char* acronym;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"", "x", "Podaj akronim uwagi"},
        {"*A", "x", "Akronim uwagi nie może zaczynać się od znaku '*'"},
        {"A", "*x", "Tekst uwagi nie może zaczynać się od znaku '*'"},
        {"ZAPL", "inny", "Uwaga o takim akronimie została już wpisana"},
        // Letter case does not make another acronym, Polish letters included, on every engine.
        {"zapl", "inny", "Uwaga o takim akronimie została już wpisana"},
        {"gotów", "inny", "Uwaga o takim akronimie została już wpisana"},
        {"O'Brien", "", nullptr}, // an apostrophe is a value like any other; an empty text is accepted
    };
    Db().Exec(QStringLiteral("insert into KP_UWAGI (Akronim, Tekst) values ('GOTÓW', 'Gotówka')"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.acronym);
        const qsizetype before = Ui->Messages().size();
        bool stayedOpen = false;
        Ui->QueueForm<TFUwagi>(Fill(QString::fromUtf8(c.acronym), QString::fromUtf8(c.text)));
        if (c.message) {
            Ui->QueueForm<TFUwagi>([this, &stayedOpen, &c](TFUwagi& form) {
                stayedOpen = form.EAkronim->text() == QString::fromUtf8(c.acronym);
                Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO); // "Czy chcesz zapisać zmiany ?"
                form.BAnuluj->click();
            });
        }
        if (c.message)
            Ui->ExpectMessage(QString::fromUtf8(c.message));
        const int rows = Count();
        browser->BInsert->click();
        if (c.message) {
            EXPECT_TRUE(stayedOpen);
            ASSERT_GT(Ui->Messages().size(), before);
            EXPECT_EQ(Ui->Messages().at(before), QString::fromUtf8(c.message));
            EXPECT_EQ(Count(), rows);
        } else {
            EXPECT_EQ(Count(), rows + 1);
        }
    }
}

TEST_F(UwagiTest, EditingWithoutChangingTheAcronymSkipsTheDuplicateTest)
{
    ASSERT_TRUE(browser->DBGrid->LocateKey(1));
    Ui->QueueForm<TFUwagi>([](TFUwagi& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edycja Uwagi"));
        EXPECT_EQ(form.EAkronim->text(), QStringLiteral("ZAPL"));
        EXPECT_EQ(form.AcronymAtOpen, QStringLiteral("ZAPL"));
        form.ETekst->setText(QStringLiteral("Gotówka"));
        form.BOK->click();
    });
    browser->BUpdate->click();
    EXPECT_EQ(browser->LastEditResult, QStringLiteral("1"));
    EXPECT_EQ(TextOf(QStringLiteral("ZAPL")), QStringLiteral("Gotówka"));

    // Renaming it to another remark's acronym is refused.
    Ui->ExpectMessage(QStringLiteral("Uwaga o takim akronimie została już wpisana"));
    Ui->QueueForm<TFUwagi>(Fill(QStringLiteral("PRZ"), QStringLiteral("x")));
    Ui->QueueForm<TFUwagi>([this](TFUwagi& form) {
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
        form.BAnuluj->click();
    });
    browser->BUpdate->click();
    EXPECT_EQ(browser->LastEditResult, QStringLiteral("0"));
    EXPECT_EQ(TextOf(QStringLiteral("ZAPL")), QStringLiteral("Gotówka"));
}

// The duplicate look-up failing is no free acronym: the save fails with the engine's reason and
// the editor stays open; two rows of one acronym are refused by the database itself.
TEST_F(UwagiTest, AFailingDuplicateCheckFailsTheSaveAndTheDatabaseHoldsOneRowPerAcronym)
{
    Db().Exec(QStringLiteral("alter table KP_UWAGI rename to KP_UWAGI_X"));
    bool stayedOpen = false;
    Ui->ExpectMessage(QString()); // the engine's words, which differ between engines
    Ui->QueueForm<TFUwagi>(Fill(QStringLiteral("NOWA"), QStringLiteral("x")));
    Ui->QueueForm<TFUwagi>([this, &stayedOpen](TFUwagi& form) {
        stayedOpen = form.EAkronim->text() == QStringLiteral("NOWA");
        Ui->QueueAnswer(QStringLiteral("Czy chcesz zapisać zmiany ?"), IDNO);
        form.BAnuluj->click();
    });
    browser->BInsert->click();
    EXPECT_TRUE(stayedOpen);
    const QStringList shown = Ui->Messages();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.first().contains(QStringLiteral("kp_uwagi"), Qt::CaseInsensitive)) << shown.first().toStdString();
    EXPECT_NE(shown.first(), QStringLiteral("Uwaga o takim akronimie została już wpisana"));
    Db().Exec(QStringLiteral("alter table KP_UWAGI_X rename to KP_UWAGI"));
    EXPECT_EQ(Count(), 2);

    EXPECT_THROW(Db().Exec(QStringLiteral("insert into KP_UWAGI (ID, Akronim, Tekst) values (90, 'PRZ', 'drugi')")),
                 Exception);
    EXPECT_EQ(Count(), 2);
}

TEST_F(UwagiTest, DeletingAsksAndRemovesTheCurrentRemark)
{
    ASSERT_TRUE(browser->DBGrid->LocateKey(2));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranego rekordu?"), IDNO);
    browser->BDel->click();
    EXPECT_FALSE(browser->LastDeleteResult);
    EXPECT_EQ(Count(), 2);

    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranego rekordu?"), IDYES);
    browser->BDel->click();
    EXPECT_TRUE(browser->LastDeleteResult);
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(Ui->Messages().last().startsWith(QStringLiteral("Czy potwierdzasz usunięcie wybranego ")));
    EXPECT_EQ(browser->DBGrid->Model()->rowCount(), 1);
}

// The grid's context menu is made at the first right-click; its items are the list's own.
TEST_F(UwagiTest, TheGridsMenuOffersTheListsOperationsAndDeletesFromIt)
{
    ASSERT_TRUE(browser->DBGrid->LocateKey(2));
    QWidget* cells = browser->DBGrid->viewport();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), cells->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(cells, &click);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList shown;
    for (QAction* item : menu->actions()) {
        if (item->isVisible())
            shown << (item->isSeparator() ? QStringLiteral("-") : item->text());
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Dodaj"), QStringLiteral("Popraw"), QStringLiteral("Usuń"),
                                  QStringLiteral("-"), QStringLiteral("Eksportuj Widok"), QStringLiteral("Drukuj widok"),
                                  QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("Konfiguracja kolumn"),
                                  QStringLiteral("Wykonaj fotografię przegladarki")}));
    Ui->QueueAnswer(QStringLiteral("Czy potwierdzasz usunięcie wybranego rekordu?"), IDYES);
    menu->actions().at(2)->trigger();
    menu->close();
    EXPECT_TRUE(browser->LastDeleteResult);
    EXPECT_EQ(Count(), 1);
}

TEST_F(UwagiTest, AnEmptyListCannotBeEdited)
{
    Db().Exec(QStringLiteral("delete from KP_UWAGI"));
    browser->RefreshBrowser();
    EXPECT_FALSE(browser->BUpdate->isEnabled());
    EXPECT_FALSE(browser->BDel->isEnabled());
    browser->DBGridDblClick();
    EXPECT_TRUE(Ui->Requests().isEmpty());
}

TEST_F(UwagiTest, EveryOrderTheListOffersIsReadAlongAnIndex)
{
    if (TestsRunOnServer())
        GTEST_SKIP() << "the plan is read from SQLite";
    TWFADODataSet* dataSet = browser->BrowseDataSet;
    const QVariantList values = {QStringLiteral("M"), 1}; // a row of the order: the sort column, the key
    for (const TWFColumn& column : browser->DBGrid->Columns()) {
        for (const bool descending : {false, true}) {
            dataSet->SetUserSort(column.FieldName, descending);
            // The first page, the next ones and the last ones (read backwards).
            for (const bool fromRow : {false, true}) {
                for (const bool backward : {false, true}) {
                    SCOPED_TRACE(column.FieldName.toStdString() + (descending ? " desc" : " asc") +
                                 (fromRow ? " from a row" : "") + (backward ? " backward" : ""));
                    QVariantMap params = dataSet->Params();
                    ASSERT_EQ(dataSet->SortKeys().size(), values.size());
                    const QString sql = dataSet->PageSql(fromRow ? &values : nullptr, false, 200, backward, params);
                    QStringList plan;
                    auto rows = Db().Query(QStringLiteral("explain query plan ") + sql, params);
                    for (; rows && !rows->AtEnd(); rows->Next())
                        plan.append(rows->Value(rows->ColumnCount() - 1).toString());
                    const QString text = plan.join(u'\n');
                    EXPECT_FALSE(text.contains(QStringLiteral("TEMP B-TREE"))) << text.toStdString();
                    EXPECT_TRUE(text.contains(QStringLiteral("INDEX"))) << text.toStdString();
                }
            }
        }
    }
}

} // namespace
