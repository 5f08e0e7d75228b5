// The configuration window as a user meets it through "Interfejs": the tree and its pages, the
// checks of "Zapisz", options that survive a new sign-in, the classic toolbars edited and put
// back, colours reaching open lists and the passwords that are never shown.
#include <memory>

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/configuration/EdytorPaska.h"
#include "dormo/configuration/Konfiguracja.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/UserPreferences.h"
#include "dormo/framework/FrSpinEdit.h"
#include "dormo/mainwindow/Main.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/signin/VelmoAdmin.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "platform/vcl/IniFile.h"
#include "support/FreshDatabase.h"
#include "support/MenuCommands.h"

namespace {

const QString kKonfiguracjaPassword = QStringLiteral("Haslo-konfiguracji-1");

class KonfiguracjaTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        qputenv("DORMO_ADMIN_PASSWORD", kKonfiguracjaPassword.toUtf8());
        Window = std::make_unique<TFMain>();
        TFMain::FirstActivation = false;
        ASSERT_TRUE(Window->BConnectClick());
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
        RegisterConfiguration();
    }
    void TearDown() override
    {
        Window.reset();
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
    }

    // Signs in again: the options and the user's settings are read anew, as after a restart.
    void Relogin()
    {
        Ui->QueueForm<TFLogowanie>([](TFLogowanie& form) {
            form.EUzytkownik->setText(QStringLiteral("Administrator"));
            form.EHaslo->setText(kKonfiguracjaPassword);
            form.accept();
        });
        Window->mPonowneWejscieClick();
        ASSERT_TRUE(Window->SignedIn());
    }
    void Store(const QString& name, const QVariant& value, bool perUser = false)
    {
        TOpcjeSystemowe::ZapiszOpcje(name, value, 1, 0, 0, perUser ? TAktualnyUzytkownik::ID : 0);
    }
    QVariant Stored(const QString& name, bool perUser = false)
    {
        return TOpcjeSystemowe::OdczytajOpcje(name, QVariant(), 1, 0, 0, perUser ? TAktualnyUzytkownik::ID : 0);
    }
    // Opens the window through "Interfejs" and hands it to the step.
    void Open(std::function<void(TFKonfiguracja&)> step)
    {
        Ui->QueueForm<TFKonfiguracja>(std::move(step));
        RunOfferedCommand(*Window, QStringLiteral("mKonfiguracjaInterfejs"));
    }
    static void Save(TFKonfiguracja& form) { form.BOK->click(); }

    std::unique_ptr<TFMain> Window;
};

TEST_F(KonfiguracjaTest, EveryNodeShowsItsPageAndTheNamedPageOpensFirst)
{
    Open([](TFKonfiguracja& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Konfiguracja"));
        EXPECT_EQ(form.CurrentPage(), 0);
        const std::pair<const char*, const char*> expected[] = {
            {"Wygląd interfejsu", "tbInterfejs"},   {"Kolory", "TabSheet2"},      {"Wygląd menu aplikacji", "TabSheet3"},
            {"Przeglądarki", "TabSheet4"},          {"Program", "TabSheet5"},     {"Wprowadzanie danych", "TabSheet6"},
            {"Aktywność użytkowników", "TabSheet7"}, {"VAT", "tbVAT"},            {"Deklaracje", "TabSheet1"},
            {"E-deklaracje", "TabSheet8"},          {"Wysyłka SMS", "TabWysylkaSMS"}, {"Archiwizacja", "tbArchiwizacja"}};
        QStringList shown;
        int nodes = 0;
        for (QTreeWidgetItemIterator it(form.ftDrzewoOpcji); *it; ++it, ++nodes) {
            form.ftDrzewoOpcji->setCurrentItem(*it);
            ASSERT_LT(nodes, 12);
            EXPECT_EQ((*it)->text(0), QString::fromUtf8(expected[nodes].first));
            EXPECT_EQ(form.PageControl->currentWidget()->objectName(), QString::fromLatin1(expected[nodes].second));
            shown << form.PageControl->currentWidget()->objectName();
        }
        EXPECT_EQ(nodes, 12);
        // The task-alert page has no node.
        EXPECT_FALSE(shown.contains(QStringLiteral("TabSheet9")));
        EXPECT_EQ(form.ftDrzewoOpcji->topLevelItemCount(), 2);
        form.reject();
    });

    // Named pages: the task alerts (no node) and the archive (its node selected).
    const struct
    {
        int page;
        const char* name;
        const char* node;
    } named[] = {{9, "TabSheet9", ""}, {12, "tbArchiwizacja", "Archiwizacja"}};
    for (const auto& n : named) {
        ListaParametrow.AddParametr(QStringLiteral("IdZakladki"), n.page);
        Open([&](TFKonfiguracja& form) {
            EXPECT_EQ(form.PageControl->currentWidget()->objectName(), QString::fromLatin1(n.name));
            QTreeWidgetItem* current = form.ftDrzewoOpcji->currentItem();
            EXPECT_EQ(current ? current->text(0) : QString(), QString::fromUtf8(n.node));
            form.reject();
        });
    }
}

TEST_F(KonfiguracjaTest, NumericFieldsShowTheirCaptionsAndUnitsAndNoPlaceholder)
{
    Open([](TFKonfiguracja& form) {
        // The texts beside the fields that have them; every other field is captioned by its row.
        const QHash<QString, std::pair<QString, QString>> captions = {
            {QStringLiteral("edInterwalOnIdle"), {QString(), QStringLiteral("s")}},
            {QStringLiteral("seTimeOutEDeklaracji"),
             {QStringLiteral("Limit czasu dla wysyłania/odbierania e-deklaracji"), QStringLiteral("s")}},
            {QStringLiteral("seUsuwajZadaniaPo"), {QString(), QStringLiteral("dni")}},
            {QStringLiteral("edSMSTimeout"), {QString(), QString()}},
        };
        const QList<TFrSpinEdit*> spins = form.findChildren<TFrSpinEdit*>();
        ASSERT_FALSE(spins.isEmpty());
        for (TFrSpinEdit* spin : spins) {
            const std::string name = spin->objectName().toStdString();
            QWidget* page = spin;
            while (page && page->parentWidget() != form.PageControl)
                page = page->parentWidget();
            ASSERT_NE(page, nullptr) << name;
            form.PageControl->setCurrentWidget(page);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            EXPECT_NE(spin->lbPreOpis->text(), QStringLiteral("Opis")) << name;
            const auto expected = captions.find(spin->objectName());
            if (expected != captions.end()) {
                EXPECT_EQ(spin->lbPreOpis->text().trimmed(), expected->first) << name;
                EXPECT_EQ(spin->lbPostOpis->text(), expected->second) << name;
            }
            for (QLabel* label : {spin->lbPreOpis, spin->lbPostOpis}) {
                if (!label->text().isEmpty()) {
                    EXPECT_GE(label->width(), label->sizeHint().width()) << name << " " << label->text().toStdString();
                }
            }
        }
        form.reject();
    });
}

TEST_F(KonfiguracjaTest, WithoutTheRightTheWindowDoesNotOpen)
{
    Db().Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA, HASLOS, AKTYWNY) values (2001, 'jkowal', '', 1)"));
    TAktualnyUzytkownik::ID = 2001;
    TAktualnyUzytkownik::Nazwa = QStringLiteral("jkowal");
    Ui->ExpectMessage(QStringLiteral("Brak uprawnień"));
    RunOfferedCommand(*Window, QStringLiteral("mKonfiguracjaInterfejs"));
    for (const ScriptedUi::Shown& shown : Ui->Requests()) EXPECT_NE(shown.kind, UiKind::ModalForm);
}

TEST_F(KonfiguracjaTest, OptionsKeepTheirRangesThroughASaveAndANewSignIn)
{
    Store(QStringLiteral("BrowserMinSzer"), 100000);
    Store(QStringLiteral("BrowserCzcionka"), 30, true);
    Store(QStringLiteral("DokladnoscUdzialow"), 10);
    Store(QStringLiteral("UsuwajZadaniaZatwierdzonePoNDniach"), 365);
    Store(QStringLiteral("Waliduj"), 2);
    Store(QStringLiteral("InterwalOnIdle"), 1, true);
    Store(QStringLiteral("InterwalOnIdleN"), 3600, true);
    Relogin();
    const int clientWidth = Window->ClientWidth();
    ASSERT_GE(clientWidth, 500);

    Open([&](TFKonfiguracja& form) {
        EXPECT_EQ(form.csBrowserMinSzer->GetValue(), clientWidth);
        EXPECT_EQ(form.csBrowserCzcionka->GetValue(), 20);
        EXPECT_EQ(form.seDokladnoscUdzialow->GetValue(), 6);
        EXPECT_TRUE(form.cbUsuwajZatwierdzonePoNDniach->isChecked());
        EXPECT_EQ(form.seUsuwajZadaniaPo->GetValue(), 365);
        EXPECT_TRUE(form.rbWalidujWlacz->isChecked());
        EXPECT_TRUE(form.cbInterwalOnIdle->isChecked());
        EXPECT_EQ(form.edInterwalOnIdle->GetValue(), 3600);
        form.cbUsuwajZatwierdzonePoNDniach->click();
        form.csBrowserCzcionka->SetValue(2);
        Save(form);
    });
    EXPECT_EQ(Window->IdleTimer->interval(), 3600000);
    const std::pair<const char*, int> saved[] = {
        {"BrowserMinSzer", clientWidth}, {"DokladnoscUdzialow", 6}, {"UsuwajZadaniaZatwierdzonePoNDniach", -365},
        {"Waliduj", 1}};
    for (const auto& [name, value] : saved) EXPECT_EQ(Stored(QString::fromLatin1(name)).toInt(), value) << name;
    EXPECT_EQ(Stored(QStringLiteral("BrowserCzcionka"), true).toInt(), 6);

    Relogin();
    Open([](TFKonfiguracja& form) {
        EXPECT_FALSE(form.cbUsuwajZatwierdzonePoNDniach->isChecked());
        EXPECT_FALSE(form.seUsuwajZadaniaPo->isEnabled());
        EXPECT_EQ(form.seUsuwajZadaniaPo->GetValue(), 365);
        EXPECT_EQ(form.csBrowserCzcionka->GetValue(), 6);
        form.cbInterwalOnIdle->click();
        Save(form);
    });
    EXPECT_EQ(Window->IdleTimer->interval(), 0);
    EXPECT_FALSE(Window->IdleTimer->isActive());
}

TEST_F(KonfiguracjaTest, BadSeparatorsKeepTheWindowOpenAndTakeNothingOver)
{
    UserPreferences::CSVListSeparator = u';';
    const struct
    {
        const char* list;
        const char* decimal;
        const char* date;
        const char* message;
    } cases[] = {
        {"", "", "-", "nie mogą być takie same"},
        {";", ";", "-", "nie mogą być takie same"},
        {"|", ",", " ", "Separator pól w dacie przy eksporcie do pliku CSV nie może być pusty!"},
        {" ", ",", "-", "Separator listy przy eksporcie do pliku CSV nie może być pusty!"},
    };
    for (const auto& c : cases) {
        Open([&](TFKonfiguracja& form) {
            form.ECSVListSeparator->setText(QString::fromLatin1(c.list));
            form.ECSVDecimalSeparator->setText(QString::fromLatin1(c.decimal));
            form.ECSVDateSeparator->setText(QString::fromLatin1(c.date));
            Ui->ExpectMessage(QString::fromUtf8(c.message));
            Save(form);
            EXPECT_TRUE(form.isVisible());
            form.reject();
        });
        EXPECT_EQ(UserPreferences::CSVListSeparator, u';') << c.message;
    }
    Open([](TFKonfiguracja& form) {
        form.ECSVListSeparator->setText(QStringLiteral("|"));
        form.ECSVDecimalSeparator->setText(QStringLiteral("."));
        form.ECSVDateSeparator->setText(QStringLiteral("/"));
        Save(form);
    });
    Relogin();
    EXPECT_EQ(UserPreferences::CSVListSeparator, u'|');
    EXPECT_EQ(UserPreferences::CSVDecimalSeparator, u'.');
    EXPECT_EQ(UserPreferences::CSVDateSeparator, u'/');
}

TEST_F(KonfiguracjaTest, OnlyAChangeBetweenRibbonAndIconBarAsksForARestart)
{
    const struct
    {
        int stored;
        bool ribbon;
        bool restart;
        int saved;
    } cases[] = {{1, true, true, 2}, {2, false, true, 1}, {0, false, false, 1}, {1, false, false, 1}};
    for (const auto& c : cases) {
        Store(QStringLiteral("NoweIkony"), c.stored, true);
        Relogin();
        const qsizetype before = Ui->Messages().size();
        Open([&](TFKonfiguracja& form) {
            EXPECT_EQ(form.rbWstazka->isChecked(), c.stored == 2);
            (c.ribbon ? form.rbWstazka : form.rbPasekIkon)->click();
            if (c.restart) Ui->ExpectMessage(QStringLiteral("Proszę niezwłocznie ponownie uruchomić program"));
            Save(form);
        });
        EXPECT_EQ(Stored(QStringLiteral("NoweIkony"), true).toInt(), c.saved) << c.stored;
        EXPECT_EQ(Ui->Messages().size() - before, c.restart ? 1 : 0) << c.stored;
    }
}

TEST_F(KonfiguracjaTest, EditedToolbarsHideButtonsAndBarsAfterSaving)
{
    Store(QStringLiteral("NoweIkony"), 1, true);
    Relogin();
    ASSERT_TRUE(Window->PanelTool());
    TToolBar* company = Window->ToolCompany();
    ASSERT_TRUE(company->Tag & 2);
    Open([](TFKonfiguracja& form) {
        TEdytorPaska* bar = form.EdToolCompany;
        ASSERT_FALSE(form.pnPoprzednieMenu->isHidden());
        ASSERT_EQ(bar->SeparatorIndex(), 11);
        EXPECT_EQ(bar->Buttons()[1]->objectName(), QStringLiteral("BKsiega"));
        // "Księga" dropped on the separator (coming from the left) lands right of it.
        bar->Drop(1, bar->SeparatorIndex());
        EXPECT_EQ(bar->SeparatorIndex(), 10);
        EXPECT_EQ(bar->Buttons().last()->objectName(), QStringLiteral("BKsiega"));
        // A drop on itself changes nothing.
        bar->Drop(3, 3);
        EXPECT_EQ(bar->SeparatorIndex(), 10);
        Save(form);
    });
    // The last button now holds the book slot, hidden; its index part stays.
    const TToolButton* last = company->Buttons.last();
    EXPECT_EQ(last->Tag, 1001);
    EXPECT_EQ(last->MenuItem, Window->Item(QStringLiteral("mZapisy")));
    EXPECT_FALSE(last->Place->isVisible());
    EXPECT_EQ(company->Buttons[1]->MenuItem, Window->Item(QStringLiteral("mKonfiguracjaRejestrowVAT")));

    Open([](TFKonfiguracja& form) {
        // The hidden button shows right of the separator when the window opens again.
        EXPECT_EQ(form.EdToolCompany->SeparatorIndex(), 10);
        form.CCompany->click();
        Save(form);
    });
    EXPECT_FALSE(company->Tag & 2);
    EXPECT_FALSE(company->Place->isVisible());

    // The layout is in the user's settings file: a new sign-in keeps it.
    Relogin();
    EXPECT_FALSE(Window->ToolCompany()->Tag & 2);
    EXPECT_EQ(Window->ToolCompany()->Buttons.last()->Tag, 1001);
}

TEST_F(KonfiguracjaTest, NewColoursReachOpenListsOnlyAfterSaving)
{
    // The first sign-in that brings the user's stored settings file puts the colours to the
    // program's defaults once; past it.
    DataM->SaveUserPreferences();
    Relogin();
    TWFDBGrid openList;
    const QColor chosen(10, 20, 30);
    const auto pick = [&](TFKonfiguracja& form) {
        Ui->QueueForm<QColorDialog>([&](QColorDialog& dialog) {
            dialog.setCurrentColor(chosen);
            dialog.accept();
        });
        form.SBrowserTlo->ChooseColour();
        EXPECT_EQ(form.SBrowserTlo->Fill, chosen);
    };
    Open([&](TFKonfiguracja& form) {
        pick(form);
        form.reject();
    });
    EXPECT_NE(openList.palette().color(QPalette::Window), chosen);
    Open([&](TFKonfiguracja& form) {
        pick(form);
        Save(form);
    });
    EXPECT_EQ(openList.palette().color(QPalette::Window), chosen);
    Relogin();
    EXPECT_EQ(UserPreferences::ToColor(UserPreferences::BrowserTlo), chosen);
}

TEST_F(KonfiguracjaTest, PasswordsAreNeverShownAndKeptWhenLeftEmpty)
{
    Open([](TFKonfiguracja& form) {
        form.edSMSLogin->setText(QStringLiteral("konto"));
        form.edSMSHaslo->setText(QStringLiteral("tajne-sms"));
        form.ArchiwizacjaHasloEdit->setText(QStringLiteral("tajne-archiwum"));
        EXPECT_TRUE(form.btnSMSPokarzHaslo->isHidden());
        Save(form);
    });
    // Sealed in the table, whole in memory.
    const QString raw = Joined(Db(), QStringLiteral("select Wartosc from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = 'SMSHaslo'"));
    EXPECT_FALSE(raw.contains(QStringLiteral("tajne")));
    Relogin();
    EXPECT_EQ(ProgramOptions::SMSHaslo, QStringLiteral("tajne-sms"));
    Open([](TFKonfiguracja& form) {
        EXPECT_TRUE(form.edSMSHaslo->text().isEmpty());
        EXPECT_TRUE(form.ArchiwizacjaHasloEdit->text().isEmpty());
        EXPECT_EQ(form.edSMSHaslo->echoMode(), QLineEdit::Password);
        form.edSMSSender->setText(QStringLiteral("Biuro"));
        Save(form);
    });
    Relogin();
    EXPECT_EQ(ProgramOptions::SMSHaslo, QStringLiteral("tajne-sms"));
    EXPECT_EQ(ProgramOptions::HasloArchiwum, QStringLiteral("tajne-archiwum"));
    EXPECT_EQ(ProgramOptions::SMSSender, QStringLiteral("Biuro"));
}

TEST_F(KonfiguracjaTest, ScreenshotFolderNeedsWriteRights)
{
    const QString writable = TempPath();
    // Nobody may create files in the process file system, whatever the user's rights.
    const QString closed = QStringLiteral("/proc");
    Open([&](TFKonfiguracja& form) {
        form.edKatalogZrzutow->setText(writable);
        Ui->QueueFile(closed);
        Ui->ExpectMessage(QStringLiteral("Brak wystarczających uprawnień do folderu /proc"));
        form.BBKDUPath->click();
        EXPECT_EQ(form.edKatalogZrzutow->text(), writable);
        // The chooser starts in the folder of the field.
        for (const ScriptedUi::Shown& shown : Ui->Requests())
            if (shown.kind == UiKind::Folder) {
                EXPECT_EQ(shown.folder, writable);
            }
        const QString chosen = QDir(writable).filePath(QStringLiteral("zrzuty"));
        QDir().mkpath(chosen);
        Ui->QueueFile(chosen);
        form.BBKDUPath->click();
        EXPECT_EQ(form.edKatalogZrzutow->text(), chosen);
        Save(form);
    });
    EXPECT_EQ(ProgramOptions::KatalogZrzutow, QDir(writable).filePath(QStringLiteral("zrzuty")));
}

TEST_F(KonfiguracjaTest, CtrlClickOnTheButtonPanelShowsTheYearLimits)
{
    Open([&](TFKonfiguracja& form) {
        form.Panel1Click();
        EXPECT_TRUE(Ui->Messages().isEmpty());
        Ui->Held = Qt::ControlModifier;
        form.Panel1Click();
        Ui->Held = {};
        ASSERT_EQ(Ui->Messages().size(), 1);
        const QStringList lines = Ui->Messages().first().split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 9);
        EXPECT_EQ(lines[3], QStringLiteral("PL20 :\t2022-07-01"));
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("PIT 36:\t")));
        EXPECT_TRUE(lines[8].startsWith(QStringLiteral("PITKasowy :\t")));
        form.reject();
    });
}

TEST_F(KonfiguracjaTest, CancelLeavesTheEDeclarationsItemAndTheOptionsAlone)
{
    QAction* item = Window->Item(QStringLiteral("mEdeklaracje"));
    ASSERT_FALSE(item->isEnabled());
    Open([](TFKonfiguracja& form) {
        form.cbUzywajEDeklaracji->click();
        EXPECT_TRUE(form.csIleProb->isEnabled());
        form.cbWylaczSprawdzanieZatwierdzanie->click();
        form.reject();
    });
    EXPECT_FALSE(item->isEnabled());
    EXPECT_EQ(ProgramOptions::UzywajEDeklaracji, 0);
    EXPECT_FALSE(Stored(QStringLiteral("UzywajEDeklaracji")).isValid());

    // Refusing the task question saves nothing either; accepting it saves everything.
    Open([&](TFKonfiguracja& form) {
        form.cbUzywajEDeklaracji->click();
        form.cbWylaczSprawdzanieZatwierdzanie->click();
        Ui->QueueAnswer(QStringLiteral("Wyłączenie opcji sprawdzania i zatwierdzania wykonanych"), IDNO);
        Save(form);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(ProgramOptions::UzywajEDeklaracji, 0);
        Ui->QueueAnswer(QStringLiteral("Wyłączenie opcji sprawdzania i zatwierdzania wykonanych"), IDYES);
        Save(form);
    });
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(Stored(QStringLiteral("UzywajEDeklaracji")).toInt(), 1);
    EXPECT_EQ(Stored(QStringLiteral("WylaczSprawdzanieIZatwierdzanie")).toInt(), 1);
}

} // namespace
