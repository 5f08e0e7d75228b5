// The main of every test program: widgets render offscreen, standard paths point into a
// throw-away test area, and one QApplication lives for the whole run.
#include <cstdio>

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/base/NumericLocale.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/net/HttpClient.h"
#include "platform/signin/PasswordHash.h"

int main(int argc, char** argv)
{
    // The users' locale, so that what depends on it is tested as they meet it (another one may
    // be given in DORMO_TEST_LOCALE).
    const QByteArray locale = qEnvironmentVariableIsEmpty("DORMO_TEST_LOCALE") ? QByteArray("pl_PL.UTF-8")
                                                                               : qgetenv("DORMO_TEST_LOCALE");
    qputenv("LANG", locale);
    qputenv("LC_ALL", locale);
    // Each test program gets its own home, so user folders never touch the real ones and
    // parallel test programs never share files.
    QTemporaryDir home;
    // One screen of 1366 x 768, the smallest the program is made for: a window that does not
    // fit it shows in the tests too.
    const QString screens = home.filePath(QStringLiteral("screens.json"));
    QFile config(screens);
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(R"({"screens": [{"name": "Ekran", "x": 0, "y": 0, "width": 1366, "height": 768,
                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0) {
        fprintf(stderr, "Cannot write %s\n", qPrintable(screens));
        return 1;
    }
    config.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).toUtf8());
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_STATE_HOME", (home.path() + "/state").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
    qputenv("TMPDIR", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);

    QApplication app(argc, argv);
    // As the program does: the user's locale for texts, "C" for the numbers written to files.
    KeepNumbersInCLocale();
    QApplication::setApplicationName(QStringLiteral("dormo"));
    QApplication::setOrganizationName(QStringLiteral("velmo"));
    // The tests sign users in and add them by the hundred: their password hashes cost the least
    // the library allows (the program's own cost is tested where it matters).
    dormo::signin::SetHashCostForTests(dormo::signin::THashCost::Cheapest);
    // No answer of the tests' local servers is taken as late because the machine is slow: the
    // servers end the waits of the calls themselves.
    THttpClient::SetWaitsForTests(THttpClient::TWaits::ByTheTest);
    ::testing::InitGoogleTest(&argc, argv);
    // The program's callers of a procedure may only log a failed call; a call of one that is not
    // registered at all is a fault of the program, so it fails the test that made it.
    dormo::db::SetMissingProcedureHook([](const QString& name) {
        ADD_FAILURE() << "Procedure " << name.toStdString() << " is called but not registered";
    });
    return RUN_ALL_TESTS();
}
