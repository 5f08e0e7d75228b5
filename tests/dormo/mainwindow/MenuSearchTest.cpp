// The command search as a new user tries it with the ribbon up: what typing finds and how it is
// marked, the hint keys, and running a command that needs a company or partner that is not
// current (the chooser first; a cancelled chooser runs nothing).
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/access/RightsModel.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/companies/Firma.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Browser.h"
#include "dormo/mainwindow/ContextPartners.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/mainwindow/MenuSearch.h"
#include "dormo/mainwindow/RibbonMenu.h"
#include "platform/base/Context.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "dormo/mainwindow/WizardCompany.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

const QString kSearchPassword = QStringLiteral("Haslo-szukania-1");
constexpr int kSearchCommand = 165;

class MenuSearch : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        RegisterCompanies();
        RegisterContextCommands();
        RegisterMenuSearch();
        qputenv("DORMO_ADMIN_PASSWORD", kSearchPassword.toUtf8());
        Window = std::make_unique<TFMain>();
        TFMain::FirstActivation = false;
        ASSERT_TRUE(Window->BConnectClick());
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
        ASSERT_TRUE(Window->Ribbon());
    }
    void TearDown() override
    {
        Window.reset();
        RegisterCompanyProcedures();
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
    }

    std::pair<int, int> Company(const QString& name) { return MakeWizardCompany(name); }

    // Opens the search by its command (Ctrl+Space on the ribbon) and lets the step use it.
    void Search(std::function<void(TFSzukanieMenu&)> step)
    {
        Ui->QueueForm<TFSzukanieMenu>(std::move(step));
        Window->RibbonExecute(kSearchCommand);
    }

    static void Type(TFSzukanieMenu& window, const QString& text)
    {
        window.DynamicSearch->edSzukaj->setText(text);
    }

    static void Press(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(target, &press);
    }

    static QStringList Captions(const TFSzukanieMenu& window)
    {
        QStringList captions;
        for (const QTreeWidgetItem* row : window.DynamicSearch->VisibleRows())
            captions << TFDynamicSearch::Caption(row);
        return captions;
    }

    std::unique_ptr<TFMain> Window;
};

TEST_F(MenuSearch, TypingFindsCaptionsAndKeywordsMarkedWithHints)
{
    Search([](TFSzukanieMenu& window) {
        // Shown, every position is there with its plain caption.
        const QList<QTreeWidgetItem*> all = window.DynamicSearch->VisibleRows();
        ASSERT_EQ(all.size(), window.PositionCount());
        EXPECT_EQ(TFDynamicSearch::DisplayText(all[0]), TFDynamicSearch::Caption(all[0]));

        // "zus": the captions that hold it, in id order, the letters in red; hints from 1.
        Type(window, QStringLiteral("zus"));
        const QList<QTreeWidgetItem*> zus = window.DynamicSearch->VisibleRows();
        ASSERT_GE(zus.size(), 3);
        EXPECT_EQ(TFDynamicSearch::Caption(zus[0]), QStringLiteral("Mały ZUS Plus udziałowca"));
        EXPECT_EQ(TFDynamicSearch::DisplayText(zus[0]),
                  QStringLiteral("Alt+<b><u>1</u></b>. Mały <color=clRed>ZUS</color> Plus udziałowca"));
        EXPECT_EQ(TFDynamicSearch::Caption(zus[1]), QStringLiteral("Mały ZUS Plus udziałowców"));
        int previous = -1;
        for (const QTreeWidgetItem* row : zus) {
            EXPECT_TRUE(TFDynamicSearch::Caption(row).contains(QStringLiteral("ZUS"))) << TFDynamicSearch::Caption(row).toStdString();
            EXPECT_TRUE(TFDynamicSearch::DisplayText(row).contains(QStringLiteral("<color=clRed>ZUS</color>")));
            EXPECT_GE(TFDynamicSearch::Position(row)->Id, previous);
            previous = TFDynamicSearch::Position(row)->Id;
        }
        EXPECT_EQ(window.DynamicSearch->FTV->currentItem(), zus[0]);

        // "faktura": only keywords match: four green rows with the hints 1 to 4.
        Type(window, QStringLiteral("faktura"));
        EXPECT_EQ(Captions(window), QStringList({QStringLiteral("Księga przychodów i rozchodów"),
                                                 QStringLiteral("Ewidencja przychodów (ryczałt)"),
                                                 QStringLiteral("Ewidencja przychodów i rozchodów (najem)"),
                                                 QStringLiteral("Rejestry VAT")}));
        const QList<QTreeWidgetItem*> invoices = window.DynamicSearch->VisibleRows();
        for (int i = 0; i < invoices.size(); ++i)
            EXPECT_TRUE(TFDynamicSearch::DisplayText(invoices[i])
                            .startsWith(QStringLiteral("Alt+<b><u>%1</u></b>.<color=clGreen> ").arg(i + 1)))
                << TFDynamicSearch::DisplayText(invoices[i]).toStdString();

        // Several words must all be among the keywords.
        const std::pair<QString, QStringList> words[] = {
            {QStringLiteral("ustawienia firma"), {QStringLiteral("Dane firmy")}},
            {QStringLiteral("ustawienia firma monitoring"), {}},
        };
        for (const auto& [text, expected] : words) {
            Type(window, text);
            EXPECT_EQ(Captions(window), expected) << text.toStdString();
        }
        // Letters with diacritics stay apart from those without.
        Type(window, QStringLiteral("pł"));
        EXPECT_TRUE(Captions(window).contains(QStringLiteral("Płace minimalne")));
        Type(window, QStringLiteral("pl"));
        EXPECT_FALSE(Captions(window).isEmpty());
        EXPECT_FALSE(Captions(window).contains(QStringLiteral("Płace minimalne")));

        // The minus sign cannot be typed; other characters can.
        Type(window, QStringLiteral("vat"));
        Press(window.DynamicSearch->edSzukaj, Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"));
        EXPECT_EQ(window.DynamicSearch->edSzukaj->text(), QStringLiteral("vat"));
        Press(window.DynamicSearch->edSzukaj, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        EXPECT_EQ(window.DynamicSearch->edSzukaj->text(), QStringLiteral("vat7"));

        // An empty text shows every row again, the first 17 with hints, and no more.
        Type(window, QString());
        const QList<QTreeWidgetItem*> again = window.DynamicSearch->VisibleRows();
        ASSERT_EQ(again.size(), window.PositionCount());
        EXPECT_TRUE(TFDynamicSearch::DisplayText(again[16]).startsWith(QStringLiteral("Alt+<b><u>H</u></b>")));
        EXPECT_FALSE(TFDynamicSearch::DisplayText(again[17]).contains(QStringLiteral("Alt+")));
        Press(window.DynamicSearch->edSzukaj, Qt::Key_Escape, Qt::NoModifier);
    });
    EXPECT_EQ(Ctx->GetState(), TContext::Empty);
}

TEST_F(MenuSearch, AHintKeyRunsItsCommandAfterTheChooser)
{
    const int partner = Company(QStringLiteral("Szukana")).second;
    bool chosen = false;
    Search([&](TFSzukanieMenu& window) {
        Type(window, QStringLiteral("zus"));
        // "Mały ZUS Plus udziałowca" needs a partner: the chooser comes first.
        Ui->QueueForm<TFContextWyborUdzialowca>([&](TFContextWyborUdzialowca& chooser) {
            ASSERT_TRUE(chooser.Ustaw(partner));
            chosen = true;
            chooser.BWybierz->click();
        });
        Ui->ExpectMessage(QStringLiteral("Mały ZUS Plus udziałowca"));
        Press(window.DynamicSearch->edSzukaj, Qt::Key_1, Qt::AltModifier);
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(Ctx->GetState(), TContext::Partner);
    EXPECT_EQ(TAktualnyUdzialowiec::ID, partner);
}

TEST_F(MenuSearch, ACommandOfACompanyRunsTheCompanyChooserFirst)
{
    const int ledger = Company(QStringLiteral("Ksiegowa")).first;
    // The flat-rate ledger position asks for companies of that record kind; cancelled, nothing runs.
    QString filter;
    Search([&](TFSzukanieMenu& window) {
        Type(window, QStringLiteral("(ryczałt)"));
        ASSERT_EQ(Captions(window), QStringList({QStringLiteral("Ewidencja przychodów (ryczałt)")}));
        Ui->QueueForm<TFFirmaB>([&](TFFirmaB& list) {
            filter = list.BrowseDataSet->SqlMainFilter;
            list.reject();
        });
        Press(window.DynamicSearch->edSzukaj, Qt::Key_Return, Qt::NoModifier);
    });
    EXPECT_TRUE(filter.contains(QStringLiteral("KP_ID_RODZAJU = 3"))) << filter.toStdString();
    EXPECT_EQ(Ctx->GetState(), TContext::Empty);
    EXPECT_TRUE(Window->RegisteredWindows().isEmpty());

    // "Dane firmy" in the empty context: the chooser, then the command in the chosen company.
    Search([&](TFSzukanieMenu& window) {
        Type(window, QStringLiteral("ustawienia firma"));
        Ui->QueueForm<TFFirmaB>([&](TFFirmaB& list) {
            ASSERT_EQ(list.DBGrid->CurrentKey().toInt(), ledger);
            list.BSelect->click();
        });
        // Then the command itself: the chosen company's data form.
        Ui->QueueForm<TFFirma>([&](TFFirma& form) {
            EXPECT_EQ(TAktualnaFirma::ID, ledger);
            form.ResetTouched();
            form.BAnuluj->click();
        });
        Press(window.DynamicSearch->FTV, Qt::Key_Return, Qt::NoModifier);
    });
    EXPECT_EQ(Ctx->GetState(), TContext::Company);
    EXPECT_EQ(TAktualnaFirma::ID, ledger);

    // Ctrl forces the chooser while a company is current; the same company again runs nothing.
    bool chooserShown = false;
    Search([&](TFSzukanieMenu& window) {
        Type(window, QStringLiteral("ustawienia firma"));
        Ui->QueueForm<TFFirmaB>([&](TFFirmaB& list) {
            chooserShown = true;
            list.BSelect->click();
        });
        Press(window.DynamicSearch->edSzukaj, Qt::Key_1, Qt::ControlModifier);
        // Nothing ran: the window is still open.
        EXPECT_TRUE(window.isVisible());
        Press(window.DynamicSearch->edSzukaj, Qt::Key_Escape, Qt::NoModifier);
    });
    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(TAktualnaFirma::ID, ledger);
}

TEST_F(MenuSearch, AHiddenCommandWarnsAndRunsNothing)
{
    Search([this](TFSzukanieMenu& window) {
        Type(window, QStringLiteral("płace min"));
        ASSERT_EQ(Captions(window), QStringList({QStringLiteral("Płace minimalne")}));
        Ui->ExpectMessage(QStringLiteral("Nie można uruchomić polecenia\n\"Płace minimalne\"\ndla tego podmiotu"));
        Press(window.DynamicSearch->FTV, Qt::Key_1, Qt::AltModifier);
        Press(window.DynamicSearch->FTV, Qt::Key_Escape, Qt::NoModifier);
    });
    EXPECT_EQ(Ctx->GetState(), TContext::Empty);
}

TEST_F(MenuSearch, ThePositionsAreBuiltAnewAtEveryOpening)
{
    // A caption changed after the first opening (the ledger's follows the company's record kind).
    Search([](TFSzukanieMenu& window) {
        Type(window, QStringLiteral("faktura"));
        EXPECT_EQ(Captions(window).value(0), QStringLiteral("Księga przychodów i rozchodów"));
        Press(window.DynamicSearch->edSzukaj, Qt::Key_Escape, Qt::NoModifier);
    });
    rbControls[64]->SetCaption(QStringLiteral("&Ewidencja przychodów"));
    Search([](TFSzukanieMenu& window) {
        // The text of the last showing was cleared after it closed.
        EXPECT_TRUE(window.DynamicSearch->edSzukaj->text().isEmpty());
        Type(window, QStringLiteral("faktura"));
        EXPECT_EQ(Captions(window).value(0), QStringLiteral("Ewidencja przychodów"));
        Press(window.DynamicSearch->edSzukaj, Qt::Key_Escape, Qt::NoModifier);
    });
}

} // namespace
