// The backup box of the closing dialog while archiving is not configured: the user is led to
// the archive page of the configuration window, or told that the configuration is required, and
// the program keeps running.
#include <memory>

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/configuration/Konfiguracja.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/mainwindow/Closing.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/FreshDatabase.h"

namespace {

const QString kClosingBackupPassword = QStringLiteral("Haslo-zamykania-1");
const QString kClosingBackupQuestion = QStringLiteral(
    "Aby możliwe było wykonanie kopii zapasowej, konieczna jest jej konfiguracja\nCzy chcesz przejść do konfiguracji?");

class ClosingBackupTest : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        qputenv("DORMO_ADMIN_PASSWORD", kClosingBackupPassword.toUtf8());
        Window = std::make_unique<TFMain>();
        TFMain::FirstActivation = false;
        ASSERT_TRUE(Window->BConnectClick());
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
        RegisterConfiguration();
        ASSERT_TRUE(Folder.isValid());
    }
    void TearDown() override
    {
        Window.reset();
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
    }
    QString HostProcess()
    {
        return Db().Scalar(QStringLiteral("select HOSTPROCESS from KP_UZYTKOWNIK where ID = :id"),
                           {{QStringLiteral("id"), TAktualnyUzytkownik::ID}})
            .toString();
    }

    QTemporaryDir Folder;
    std::unique_ptr<TFMain> Window;
};

TEST_F(ClosingBackupTest, ABackupNotConfiguredLeadsToTheArchivePageAndTheProgramKeepsRunning)
{
    const QString missing = Folder.path() + QStringLiteral("/brak");
    struct Case
    {
        const char* name;
        QString folder;
        int compression;
        bool configured;
    };
    const Case cases[] = {
        {"missing folder", missing, 7, false},
        {"no folder", QString(), 7, false},
        {"compression 10", Folder.path(), 10, false},
        {"compression -1", Folder.path(), -1, false},
        {"configured", Folder.path(), 9, true},
    };
    const QString host = HostProcess();
    ASSERT_FALSE(host.isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramOptions::KatalogArchiwum = c.folder;
        ProgramOptions::Kompresja = c.compression;
        ProgramOptions::AutoArchiwum = 1;
        Ui->QueueForm<TFClosing>([&](TFClosing& closing) {
            EXPECT_TRUE(closing.BackupCheckBox->isVisibleTo(&closing));
            EXPECT_FALSE(closing.BackupCheckBox->isChecked());
            EXPECT_TRUE(closing.BackupCheckBox->isEnabled());
            if (c.configured) {
                // A configured backup is simply ticked: no question.
                closing.BackupCheckBox->click();
                EXPECT_TRUE(closing.BackupCheckBox->isChecked());
                EXPECT_FALSE(closing.ConfigurationAsked());
                closing.NoButton->click();
                return;
            }
            // "Nie" keeps the dialog, the box unticked.
            Ui->QueueAnswer(QStringLiteral("Aby możliwe było wykonanie kopii zapasowej, konieczna jest"), IDNO);
            closing.BackupCheckBox->click();
            EXPECT_EQ(Ui->Messages().constLast(), kClosingBackupQuestion);
            EXPECT_FALSE(closing.BackupCheckBox->isChecked());
            EXPECT_FALSE(closing.ConfigurationAsked());
            // "Tak" closes it for the configuration.
            Ui->QueueAnswer(QStringLiteral("Aby możliwe było wykonanie kopii zapasowej, konieczna jest"), IDYES);
            closing.BackupCheckBox->click();
            EXPECT_EQ(Ui->Messages().constLast(), kClosingBackupQuestion);
        });
        if (!c.configured)
            Ui->QueueForm<TFKonfiguracja>([](TFKonfiguracja& form) {
                EXPECT_EQ(form.PageControl->currentWidget()->objectName(), QStringLiteral("tbArchiwizacja"));
                QTreeWidgetItem* node = form.ftDrzewoOpcji->currentItem();
                EXPECT_EQ(node ? node->text(0) : QString(), QStringLiteral("Archiwizacja"));
                form.reject();
            });
        EXPECT_FALSE(Window->close());
        EXPECT_FALSE(Window->Closing());
        // The user row keeps the connection: the program did not end.
        EXPECT_EQ(HostProcess(), host);
    }
}

TEST_F(ClosingBackupTest, WithoutTheConfigurationRightTheUserIsToldTheConfigurationIsRequired)
{
    Db().Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA, HASLOS, AKTYWNY) values (2002, 'anowak', '', 1)"));
    TAktualnyUzytkownik::ID = 2002;
    TAktualnyUzytkownik::Nazwa = QStringLiteral("anowak");
    ProgramOptions::KatalogArchiwum.clear();
    Ui->QueueForm<TFClosing>([this](TFClosing& closing) {
        closing.BackupCheckBox->click();
        const ScriptedUi::Shown told = Ui->Requests().constLast();
        EXPECT_EQ(told.text, QStringLiteral("Wymagana jest prawidłowa konfiguracja archiwizacji!"));
        EXPECT_EQ(told.caption, QStringLiteral("Informacja"));
        EXPECT_FALSE(closing.BackupCheckBox->isChecked());
        EXPECT_FALSE(closing.ConfigurationAsked());
        closing.NoButton->click();
    });
    EXPECT_FALSE(Window->close());
    // The closing dialog was the only window.
    for (const ScriptedUi::Shown& shown : Ui->Requests()) {
        if (shown.kind == UiKind::ModalForm) {
            EXPECT_EQ(shown.formName, QStringLiteral("FClosing"));
        }
    }
}

} // namespace
