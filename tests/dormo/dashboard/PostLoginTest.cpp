// The main window's tasks after the sign-in: the 2008 template check and its window, the two
// one-off repairs (once per database), "Co nowego" once per user.
#include <QLineEdit>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/HelpWeb.h"
#include "dormo/core/SystemSettings.h"
#include "dormo/dashboard/PulpitInfoWV2.h"
#include "dormo/dashboard/WebView.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

const QString kPostLoginPassword = QStringLiteral("Haslo-po-logowaniu-1");

class NoView final : public TQOR_WebView2
{
public:
    explicit NoView(QWidget* parent) : m_widget(new QWidget(parent)) {}
    QWidget* Widget() override { return m_widget; }
    void Navigate2(const QString&) override {}
    void Refresh2() override {}
    void GoBack() override {}
    void GoForward() override {}

private:
    QWidget* m_widget;
};

class PostLoginTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        qputenv("DORMO_ADMIN_PASSWORD", kPostLoginPassword.toUtf8());
        m_factory = SetWebViewFactory([](QWidget* parent) { return std::make_unique<NoView>(parent); });
        m_probe = TFPulpitInformacyjnyWV2::SetConnectionProbe(
            [](QObject*, TFPulpitInformacyjnyWV2::TProbeAnswer done) { done(false); });
        Window = std::make_unique<TFMain>();
        TFMain::FirstActivation = false;
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
    }
    void TearDown() override
    {
        Window.reset();
        SetWebViewFactory(m_factory);
        TFPulpitInformacyjnyWV2::SetConnectionProbe(m_probe);
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
    }

    int ProgramOption(const char* name)
    {
        return TOpcjeSystemowe::OdczytajOpcje(QString::fromLatin1(name), -1, 1, 0, 0, 0).toInt();
    }

    std::unique_ptr<TFMain> Window;

private:
    TWebViewFactory m_factory;
    TFPulpitInformacyjnyWV2::TConnectionProbe m_probe;
};

// On a fresh database nothing shows and the declaration repair finds nothing to mend: it runs
// and counts as done, while the receipt rebuild waits for its procedure. A help without the news
// page's address does not stop the sign-in; the news wait for a sign-in that can show them. None
// of it is an error: the sign-in to a fresh database leaves no error and no warning in the event
// log, and no task waits for a table.
TEST_F(PostLoginTest, OnAFreshDatabaseNothingShowsTheDeclarationRepairRunsAndTheReceiptsWait)
{
    const qsizetype logged = THandleException::ReadEventLog().size();
    WebHelpSystem->SetResolver(&ResolveHelpUrl);
    const bool signedIn = Window->BConnectClick();
    WebHelpSystem->SetResolver(nullptr);
    ASSERT_TRUE(signedIn);
    EXPECT_EQ(ProgramOption("TriggerDeklaracji"), 1);
    EXPECT_EQ(ProgramOption("RebuiltUPOS"), -1);
    EXPECT_FALSE(Dormos::SystemSettingExists(QStringLiteral("PrzeczytaneCoNowego"), kAdministrator));
    const QString log = NewLogLines().join(u'\n');
    EXPECT_TRUE(log.contains(QStringLiteral("Uruchamianie Velmo Update...")));
    EXPECT_TRUE(log.contains(QStringLiteral("'Co nowego': pomoc nie zawiera jeszcze tej strony")));
    EXPECT_TRUE(log.contains(QStringLiteral("Uruchamianie OdpalTriggeraDeklaracji...")));
    EXPECT_FALSE(log.contains(QStringLiteral("brak tabeli"))) << log.toStdString();
    const QList<TEventLogEntry> entries = THandleException::ReadEventLog();
    for (qsizetype i = logged; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].type, EVENTLOG_INFORMATION_TYPE) << entries[i].text.toStdString();
}

// Only employees with a 2008 PIT-40 on the old template: the window holds only their block.
TEST_F(PostLoginTest, OnlyEmployeesAffectedShowOnlyTheEmployeeBlock)
{
    Db().Exec(QStringLiteral("insert into FIRMA (ID_FIRMY, NAZWA) values (501, 'Piekarnia')"));
    Db().Exec(QStringLiteral("insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1) values (7, 501, 'Żak', 'Ewa')"));
    Db().Exec(QStringLiteral("insert into PRACOWNIK (ID_PRACOWNIKA, ID_FIRMY, NAZWISKO, IMIE_1) values (8, 501, 'Nowak', 'Jan')"));
    Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_UDZIALOWCA, ID_WZORCA, MIESIAC_ROK) values "
                             "(1, 7, 71, '2008-12-01'), (2, 8, 71, '2009-01-01'), (3, 7, 69, '2008-12-01')"));
    QString text;
    QString caption;
    Ui->QueueForm<TFWyniki>([&](TFWyniki& window) {
        text = window.Memo->toPlainText();
        caption = window.windowTitle();
        window.reject();
    });
    ASSERT_TRUE(Window->BConnectClick());
    EXPECT_EQ(caption, QStringLiteral("UWAGA! "));
    EXPECT_TRUE(text.contains(QStringLiteral("Program wykrył deklaracje podatkowe PIT-40 za rok 2008")));
    EXPECT_TRUE(text.contains(QStringLiteral("Proszę usunąć te deklaracje i sporządzić je ponownie.")));
    EXPECT_TRUE(text.contains(QStringLiteral("  -  w firmie Piekarnia pracownik Żak Ewa")));
    EXPECT_FALSE(text.contains(QStringLiteral("Nowak")));
    EXPECT_FALSE(text.contains(QStringLiteral("PIT-36")));
    EXPECT_FALSE(text.contains(QStringLiteral("udziałowców")));
    EXPECT_EQ(ResultsWindow().windowTitle(), QString());
}

// The declaration repair runs once per database, whoever signs in first; the receipt rebuild
// waits while its procedure is not part of the program. "Co nowego" runs once per user.
TEST_F(PostLoginTest, TheRepairRunsOncePerDatabaseAndTheNewsOncePerUser)
{
    Db().Exec(QStringLiteral("insert into KP_WZORZEC_DEKLARACJI (ID, TYP, CzyEDeklaracja) values (60, 23, 1)"));
    const auto declaration = [this](int id) {
        Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, DATA, STATUS_KOD, EXTRA) "
                                 "values (:id, 60, '2010-03-01', 200, 'x')"),
                  {{QStringLiteral("id"), id}});
        Db().Exec(QStringLiteral("insert into KP_ZAPIS_DEKLARACJI (ID_DEKLARACJI, ID_POLA) values (:id, 'PUID'), (:id2, 'PUID')"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("id2"), id}});
    };
    declaration(1);
    Window->RepairDeclarationExtra();
    Window->RebuildReceipts();
    EXPECT_EQ(Joined(Db(), QStringLiteral("select EXTRA from KP_DEKLARACJA")), QString());
    EXPECT_EQ(ProgramOption("TriggerDeklaracji"), 1);
    EXPECT_EQ(ProgramOption("RebuiltUPOS"), -1);

    declaration(2);
    TAktualnyUzytkownik::ID = kAdministrator + 1;
    Window->RepairDeclarationExtra();
    EXPECT_EQ(Joined(Db(), QStringLiteral("select EXTRA from KP_DEKLARACJA order by ID")), QStringLiteral(",x"));

    const auto newsShown = [this] {
        return NewLogLines().filter(QStringLiteral("Uruchamianie 'Co nowego'...")).size();
    };
    Window->ShowNewsPage();
    Window->ShowNewsPage();
    TAktualnyUzytkownik::ID = kAdministrator;
    Window->ShowNewsPage();
    EXPECT_EQ(newsShown(), 2);
}

} // namespace
