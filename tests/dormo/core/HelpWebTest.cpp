// Context help: F1 and the help commands open the page of KP_POMOC for a window's help context,
// through a recording URL opener instead of a browser.
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QUrl>

#include <gtest/gtest.h>

#include "dormo/core/Globals.h"
#include "dormo/core/HelpWeb.h"
#include "platform/base/UrlOpener.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"
#include "support/QtPrinters.h"

namespace {

class HelpWeb : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        WebHelpSystem->SetResolver(&ResolveHelpUrl);
        m_previousOpener = InstallUrlOpener([this](const QUrl& url) {
            Opened << url.toString();
            return BrowserOpens;
        });
    }
    void TearDown() override
    {
        InstallUrlOpener(m_previousOpener);
        FreshDatabase::TearDown();
    }

    void addPage(int context, const QVariant& url)
    {
        Db().Exec(QStringLiteral("insert into KP_POMOC (ID, URL) values (:id, :url)"),
                  {{QStringLiteral("id"), context}, {QStringLiteral("url"), url}});
    }

    // Whether some handler took the key.
    static bool pressF1(QWidget* widget, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, modifiers);
        QApplication::sendEvent(widget, &press);
        return press.isAccepted();
    }

    // Whether F1 is kept from the window's shortcuts.
    static bool overridesShortcuts(QWidget* widget)
    {
        QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_F1, Qt::NoModifier);
        override.ignore();
        QApplication::sendEvent(widget, &override);
        return override.isAccepted();
    }

    static QString displayError(int context)
    {
        try {
            WebHelpSystem->Viewer().DisplayHelpByContext(context);
        } catch (const Exception& e) {
            return e.Message;
        }
        return QString();
    }

    QStringList Opened;
    bool BrowserOpens = true;

private:
    UrlOpener m_previousOpener;
};

TEST_F(HelpWeb, F1InADialogOpensTheTrimmedPageOfItsContext)
{
    addPage(1304, QStringLiteral(" \t https://pomoc.example.pl/kontrahenci \r\n"));
    QDialog dialog;
    auto* edit = new QLineEdit(&dialog);
    SetHelpContext(&dialog, 1304);

    EXPECT_TRUE(overridesShortcuts(edit));
    EXPECT_TRUE(pressF1(edit));
    EXPECT_EQ(Opened, QStringList({"https://pomoc.example.pl/kontrahenci"}));
    EXPECT_TRUE(Ui->Requests().isEmpty());
}

TEST_F(HelpWeb, TheNearestContextAnswersAndAWindowWithoutOneLeavesF1Alone)
{
    addPage(1207, QStringLiteral("https://pomoc.example.pl/udzialowiec"));
    addPage(1402, QStringLiteral("https://pomoc.example.pl/zapis"));
    QWidget window;
    auto* page = new QWidget(&window);
    auto* field = new QLineEdit(page);
    auto* other = new QLineEdit(&window);
    SetHelpContext(&window, 1207);
    SetHelpContext(page, 1402);
    QWidget unrelated;
    auto* unrelatedField = new QLineEdit(&unrelated);

    pressF1(field);
    pressF1(other);
    EXPECT_EQ(Opened,
              QStringList({"https://pomoc.example.pl/zapis", "https://pomoc.example.pl/udzialowiec"}));

    Opened.clear();
    EXPECT_FALSE(overridesShortcuts(unrelatedField));
    EXPECT_FALSE(pressF1(unrelatedField));
    EXPECT_FALSE(pressF1(field, Qt::ShiftModifier));
    EXPECT_TRUE(Opened.isEmpty());
}

TEST_F(HelpWeb, AContextWithoutAPageIsShownAsAWarningAndOpensNothing)
{
    addPage(4243, QStringLiteral("  \t"));
    addPage(4244, QVariant());
    for (int context : {4242, 4243, 4244}) {
        Ui->ExpectMessage(QStringLiteral("Nie znaleziono treści pomocy dla identyfikatora %1!").arg(context));
        QDialog dialog;
        SetHelpContext(&dialog, context);
        pressF1(&dialog);
    }
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_EQ(Ui->Messages(), QStringList({"Nie znaleziono treści pomocy dla identyfikatora 4242!",
                                           "Nie znaleziono treści pomocy dla identyfikatora 4243!",
                                           "Nie znaleziono treści pomocy dla identyfikatora 4244!"}));
}

TEST_F(HelpWeb, BeforeStartUpInstallsTheResolverHelpDoesNothing)
{
    WebHelpSystem->SetResolver(nullptr);
    EXPECT_EQ(displayError(4242), QString());
    EXPECT_TRUE(Opened.isEmpty());
}

TEST_F(HelpWeb, WinHelpCommandsFiveEightAndNineShowTheContextInData)
{
    addPage(1000, QStringLiteral("https://pomoc.example.pl/"));
    const struct
    {
        int command;
        qsizetype opened;
    } cases[] = {{5, 1}, {8, 1}, {9, 1}, {1, 0}, {2, 0}, {3, 0}, {11, 0}, {513, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Opened.clear();
        EXPECT_TRUE(WebHelpSystem->Viewer().WinHelp(c.command, 1000, QStringLiteral("dormo.hlp")));
        EXPECT_EQ(Opened.size(), c.opened);
    }
}

TEST_F(HelpWeb, TheVersionPlaceholderBecomesTheVersionWithoutDotsInAnyCase)
{
    addPage(1003, QStringLiteral("https://pomoc.example.pl/{Wersja_Velmo}/co-nowego?v={WERSJA_VELMO}"));
    EXPECT_EQ(displayError(1003), QString());
    EXPECT_EQ(Opened, QStringList({"https://pomoc.example.pl/9200/co-nowego?v=9200"}));
}

TEST_F(HelpWeb, OnlyWebAddressesAreHandedToTheBrowser)
{
    const QString addresses[] = {"file:///usr/bin/xterm", "javascript:alert(1)", "smb://serwer/pomoc",
                                 "pomoc/kontrahenci"};
    int context = 2000;
    for (const auto& address : addresses) {
        SCOPED_TRACE(address.toStdString());
        addPage(++context, address);
        EXPECT_EQ(displayError(context), QStringLiteral("Nieprawidłowy adres strony pomocy: ") + address);
    }
    EXPECT_TRUE(Opened.isEmpty());
}

TEST_F(HelpWeb, ABrowserThatCannotOpenThePageIsReported)
{
    addPage(1000, QStringLiteral("https://pomoc.example.pl/"));
    BrowserOpens = false;
    EXPECT_EQ(
        displayError(1000),
        QStringLiteral("Nie udało się otworzyć strony pomocy https://pomoc.example.pl/ w przeglądarce."));
}

TEST(BrowserHelpContext, KindsGiveTheirContextsAndLedgerEntriesFollowTheRecordKind)
{
    const struct
    {
        int kind;
        int recordKind;
        int context;
    } cases[] = {
        {1, 0, 1207},   {4, 0, 1304},   {5, 0, 1311},   {97, 0, 1311},  {8, 1, 1401},  {8, 2, 2301},
        {8, 3, 2201},   {8, 0, 1300},   {12, 0, 1302},  {134, 0, 1302}, {142, 0, 1314}, {182, 0, 2800},
        {7, 0, 1300},   {999, 0, 1300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", record kind " << c.recordKind);
        TAktualnaFirma::IdRodzaju = c.recordKind;
        EXPECT_EQ(GetBrowserHelpContext(c.kind), c.context);
    }
    ResetProgramState();
}

} // namespace
