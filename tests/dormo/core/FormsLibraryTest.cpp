// The forms engine binding against real shared libraries: one with every entry, one without
// getXML, a file that is no library and a path where nothing is.
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "dormo/core/FormsLibrary.h"
#include "dormo/core/Globals.h"
#include "platform/vcl/Exception.h"
#include "support/QtPrinters.h"

namespace {

class FormsLibrary : public ::testing::Test
{
protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }

    // The raised message, or an empty text when the load succeeded.
    static QString loadError(QWidget* parent)
    {
        try {
            LoadFormsLibrary(parent);
        } catch (const Exception& e) {
            return e.Message;
        }
        return QString();
    }

    // formsInit calls of the whole engine so far (the library stays loaded between tests).
    static int initCalls(quintptr* parent = nullptr, quintptr* application = nullptr)
    {
        using Probe = int (*)(quintptr*, quintptr*);
        quintptr p = 0;
        quintptr a = 0;
        const auto probe =
            reinterpret_cast<Probe>(QLibrary::resolve(QStringLiteral(TEST_FORMS_ENGINE), "testInitCalls"));
        const int calls = probe ? probe(&p, &a) : -1;
        if (parent)
            *parent = p;
        if (application)
            *application = a;
        return calls;
    }
};

struct FailureCase
{
    const char* label;
    QString library; // empty: a file that is no library
    QString message;
};

TEST_F(FormsLibrary, FailuresRaiseTheTextOfTheStepThatFailedFollowedByTheSystemText)
{
    QTemporaryDir dir;
    const QString notALibrary = dir.filePath(QStringLiteral("libTabulon.so"));
    {
        QFile f(notALibrary);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a shared object");
    }
    const FailureCase cases[] = {
        {"no library", dir.filePath(QStringLiteral("missing/Tabulon")),
         QStringLiteral("Wystąpił błąd podczas ładowania biblioteki Tabulon.dll.\n")},
        {"not a library", notALibrary,
         QStringLiteral("Wystąpił błąd podczas ładowania biblioteki Tabulon.dll.\n")},
        {"entry missing", QStringLiteral(TEST_FORMS_ENGINE_WITHOUT_GETXML),
         QStringLiteral("Nie można dokonać mapowania funkcji getXML.\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ResetProgramState();
        SetFormsLibraryName(c.library);
        const QString error = loadError(nullptr);
        EXPECT_TRUE(error.startsWith(c.message)) << error.toStdString();
        EXPECT_GT(error.size(), c.message.size()) << "the system's text is missing";
    }
}

TEST_F(FormsLibrary, EntriesBeforeAMissingOneStaySetAndNoneAfterIt)
{
    SetFormsLibraryName(QStringLiteral(TEST_FORMS_ENGINE_WITHOUT_GETXML));
    ASSERT_FALSE(loadError(nullptr).isEmpty());
    const bool before[] = {formsInit != nullptr,
                           formsFinish != nullptr,
                           formsAddModule != nullptr,
                           formsAddValue != nullptr,
                           formsSetConnectionType != nullptr,
                           formsSetCountProcedureName != nullptr,
                           formsSetStoreConfigProcedureName != nullptr,
                           formsRunForms != nullptr,
                           formsGetValue != nullptr,
                           formsRunPrint != nullptr};
    for (bool set : before)
        EXPECT_TRUE(set);
    EXPECT_EQ(getXML, nullptr);
    EXPECT_EQ(formsAddMessage, nullptr);
    EXPECT_EQ(formsSetBCBExternalProcedure, nullptr);
}

TEST_F(FormsLibrary, LoadsOnceAndInitialisesWithTheParentsWindowsOnEveryCall)
{
    QWidget window;
    auto* parent = new QWidget(&window);
    SetFormsLibraryName(QStringLiteral(TEST_FORMS_ENGINE));
    const int before = initCalls();
    ASSERT_EQ(loadError(parent), QString());
    ASSERT_NE(formsSetBCBExternalProcedure, nullptr);

    // The engine is not looked for again: a name that leads nowhere no longer matters.
    SetFormsLibraryName(QStringLiteral("/nonexistent/Tabulon"));
    ASSERT_EQ(loadError(parent), QString());
    quintptr parentHandle = 0;
    quintptr applicationHandle = 0;
    EXPECT_EQ(initCalls(&parentHandle, &applicationHandle), before + 2);
    EXPECT_EQ(parentHandle, parent->winId());
    EXPECT_EQ(applicationHandle, window.winId());
    EXPECT_EQ(formsGetValue(nullptr, nullptr), 4);
}

TEST_F(FormsLibrary, AFailedLoadIsTriedAgainOnTheNextCall)
{
    SetFormsLibraryName(QStringLiteral("/nonexistent/Tabulon"));
    ASSERT_FALSE(loadError(nullptr).isEmpty());
    SetFormsLibraryName(QStringLiteral(TEST_FORMS_ENGINE));
    EXPECT_EQ(loadError(nullptr), QString());
}

} // namespace
