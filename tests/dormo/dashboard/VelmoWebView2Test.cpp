// Help and web pages through the program-wide web-view bridge: the version put into addresses,
// the entries' answers turned into results or errors, one bridge shared by the browser window and
// help, and the program's own window around the web-view module.
#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include "dormo/core/HelpPages.h"
#include "dormo/core/HelpWeb.h"
#include "dormo/dashboard/VelmoWebView2.h"
#include "dormo/dashboard/WebView.h"
#include "platform/vcl/Exception.h"
#include "support/FreshDatabase.h"

namespace {

struct Call
{
    QString entry;
    QString address;
    QString title;
};

// Entries that answer what the test says and keep every call.
class ScriptedEntries final : public TVelmoWebView2Entries
{
public:
    ScriptedEntries(QList<Call>* calls, const int* answer) : m_calls(calls), m_answer(answer) {}
    int OtworzPomoc(const QString& address, const QString& title) override
    {
        m_calls->append({QStringLiteral("OtworzPomoc"), address, title});
        return *m_answer;
    }
    void ZamknijPomoc() override { m_calls->append({QStringLiteral("ZamknijPomoc"), {}, {}}); }
    int OtworzWebBrowser(const QString& address, const QString& title) override
    {
        m_calls->append({QStringLiteral("OtworzWebBrowser"), address, title});
        return *m_answer;
    }
    QString OstatniKomunikatBledu() override { return QStringLiteral("Błąd przeglądarki."); }
    QString OstatniOpisStosuBledu() override { return QStringLiteral("\nstos: Navigate"); }

private:
    QList<Call>* m_calls;
    const int* m_answer;
};

void helpPage(THelpWebSystem*, int contextId, QString& url)
{
    url = QStringLiteral("https://pomoc.example/{Wersja_Velmo}/temat-%1").arg(contextId);
}

class VelmoWebView2Test : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        ReleaseVelmoWebView2();
        m_helpOpener = SetHelpPageOpener({});
        m_pageOpener = SetWebPageOpener({});
        RegisterWebView2();
        m_factory = SetVelmoWebView2Entries([this] {
            ++Made;
            return std::make_unique<ScriptedEntries>(&Calls, &Answer);
        });
        m_resolver = WebHelpSystem->Resolver();
        WebHelpSystem->SetResolver(helpPage);
    }
    void TearDown() override
    {
        WebHelpSystem->SetResolver(m_resolver);
        ReleaseVelmoWebView2();
        SetVelmoWebView2Entries(m_factory);
        SetHelpPageOpener(m_helpOpener);
        SetWebPageOpener(m_pageOpener);
        FreshDatabase::TearDown();
    }

    QList<Call> Calls;
    int Answer = 1;
    int Made = 0;

private:
    THelpPageOpener m_helpOpener;
    TWebPageOpener m_pageOpener;
    TVelmoWebView2EntriesFactory m_factory;
    THelpUrlResolver m_resolver = nullptr;
};

TEST(ZamienWersje, PutsTheVersionWithoutDotsInPlaceOfEveryPlaceholder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"https://pomoc.example/{WERSJA_VELMO}/a", "https://pomoc.example/9200/a"},
        {"https://pomoc.example/{wersja_velmo}/a?v={Wersja_Velmo}", "https://pomoc.example/9200/a?v=9200"},
        {"https://pomoc.example/wersja_velmo/{wersja}", "https://pomoc.example/wersja_velmo/{wersja}"},
        {"", ""},
    };
    for (const auto& [address, expected] : cases)
        EXPECT_EQ(ZamienWersje(QString::fromUtf8(address)), QString::fromUtf8(expected)) << address;
}

TEST_F(VelmoWebView2Test, TheEntriesAnswerIsAResultOrAnErrorWithTheModulesTexts)
{
    struct Case
    {
        int answer;
        bool opened;
        bool raises;
    };
    const Case cases[] = {{1, true, false}, {0, false, false}, {5, false, false},
                          {-1, false, true}, {-2, false, true}, {-10, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Answer = c.answer;
        try {
            EXPECT_EQ(VelmoWebView2().OtworzWebBrowser(QStringLiteral("https://strona.example/{wersja_velmo}"),
                                                       BrowserWindowTitle()),
                      c.opened);
            EXPECT_FALSE(c.raises);
        } catch (const Exception& e) {
            EXPECT_TRUE(c.raises);
            EXPECT_EQ(e.Message, QStringLiteral("Błąd przeglądarki.\nstos: Navigate"));
        }
        ASSERT_FALSE(Calls.isEmpty());
        EXPECT_EQ(Calls.last().address, QStringLiteral("https://strona.example/9200"));
        EXPECT_EQ(Calls.last().title, QStringLiteral("Velmo Dormo wersja 9.20.0 - Przeglądarka internetowa"));
    }
    // No box for any of them: an error reaches its caller, a page not opened is no error.
    EXPECT_TRUE(Ui->Messages().isEmpty());
}

TEST_F(VelmoWebView2Test, APageOpenedBeforeHelpMakesTheOneBridgeThatHelpThenUses)
{
    EXPECT_EQ(FVelmoWebView2, nullptr);
    OpenWebPage(QUrl(QStringLiteral("https://producent.example/aktualizacja/")));
    ASSERT_NE(FVelmoWebView2, nullptr);
    TVelmoWebView2* first = FVelmoWebView2;
    WebHelpSystem->Viewer().DisplayHelpByContext(42);
    EXPECT_EQ(FVelmoWebView2, first);
    EXPECT_EQ(Made, 1);
    ASSERT_EQ(Calls.size(), 2);
    EXPECT_EQ(Calls.at(0).entry, QStringLiteral("OtworzWebBrowser"));
    EXPECT_EQ(Calls.at(0).address, QStringLiteral("https://producent.example/aktualizacja/"));
    EXPECT_EQ(Calls.at(1).entry, QStringLiteral("OtworzPomoc"));
    EXPECT_EQ(Calls.at(1).address, QStringLiteral("https://pomoc.example/9200/temat-42"));
    EXPECT_EQ(Calls.at(1).title, QStringLiteral("Velmo Dormo wersja 9.20.0 - Pomoc"));
    // An error of the help window reaches help's caller with the module's texts.
    Answer = -2;
    try {
        WebHelpSystem->Viewer().DisplayHelpByContext(43);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Błąd przeglądarki.\nstos: Navigate"));
    }
}

// The program's own entries around the web-view module: a window with the title, navigated to
// the page; only web addresses.
class NavigatedView final : public TQOR_WebView2
{
public:
    NavigatedView(QWidget* parent, QStringList* log) : m_widget(new QWidget(parent)), m_log(log) {}
    QWidget* Widget() override { return m_widget; }
    void Navigate2(const QString& address) override { m_log->append(address); }
    void Refresh2() override {}
    void GoBack() override {}
    void GoForward() override {}

private:
    QWidget* m_widget;
    QStringList* m_log;
};

TEST_F(VelmoWebView2Test, TheProgramsWindowShowsThePageWithItsTitle)
{
    SetVelmoWebView2Entries({});
    QStringList navigated;
    const TWebViewFactory previous = SetWebViewFactory(
        [&navigated](QWidget* parent) { return std::make_unique<NavigatedView>(parent, &navigated); });
    OtworzWebBrowser(QStringLiteral("https://strona.example/{wersja_velmo}/"));
    OtworzWebBrowser(QStringLiteral("https://strona.example/druga"));
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("FVelmoWebView2"))
            windows << widget;
    }
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows.first()->isVisible());
    EXPECT_EQ(windows.first()->windowTitle(), BrowserWindowTitle());
    EXPECT_EQ(navigated, (QStringList{QStringLiteral("https://strona.example/9200/"),
                                      QStringLiteral("https://strona.example/druga")}));
    // A file is no web page: refused with the reason, nothing opened.
    try {
        OtworzWebBrowser(QStringLiteral("file:///etc/passwd"));
        ADD_FAILURE() << "a file was opened";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Nieprawidłowy adres strony: file:///etc/passwd")))
            << e.Message.toStdString();
    }
    EXPECT_EQ(navigated.size(), 2);
    ReleaseVelmoWebView2();
    SetWebViewFactory(previous);
}

} // namespace
