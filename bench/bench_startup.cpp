// Start-up on an existing database until the main window is painted, against a bare Qt main
// window (a menu bar, an MDI area and a status bar) shown and painted in the same binary.
//   Startup_Program  the program's context, the database checked, the main window and the data
//                    module made, the sign-in (connections, the user, settings, preferences,
//                    configuration, history clean-up, toolbars, the empty context), the window
//                    shown and painted;
//   Startup_Plain    the bare main window made, shown and painted.
// The password check (Argon2id) is left out as the issue asks: its cost, timed on its own in the
// same iteration with the same hash, is taken off the program's time.
#include <chrono>

#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>

#include "BenchProgram.h"
#include "dormo/core/Globals.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/signin/PasswordHash.h"
#include "platform/signin/VelmoAdmin.h"

namespace {

const QString kStartupPassword = QStringLiteral("Haslo-pomiaru-1");

// Answers the sign-in form as the administrator; any other request stops the benchmark.
class StartupSignIn final : public UiService
{
protected:
    UiAnswer Handle(const UiRequest& request) override
    {
        if (request.kind == UiKind::ModalForm) {
            if (auto* form = qobject_cast<TFLogowanie*>(request.form)) {
                form->EUzytkownik->setText(QStringLiteral("Administrator"));
                form->EHaslo->setText(kStartupPassword);
                return {QDialog::Accepted};
            }
        }
        qFatal("unexpected request during start-up: %s %s", qPrintable(request.caption), qPrintable(request.text));
    }
};

// An existing database: prepared once, the administrator's password set.
struct StartupDatabase
{
    StartupDatabase()
    {
        qputenv("HOME", dir.path().toUtf8());
        settings.database = dir.path() + QStringLiteral("/start.db");
        Ctx = new TContext();
        if (!dormo::PrepareDatabase(settings))
            qFatal("database not prepared");
        hash = dormo::signin::HashPassword(kStartupPassword);
        TADOConnection c;
        c.SetConnectionString(TConnectionString::GetConnectionString());
        c.Open();
        c.Exec(QStringLiteral("update KP_UZYTKOWNIK set HASLOS = :h where ID = 1000001"), {{QStringLiteral("h"), hash}});
        c.Close();
        delete Ctx;
        Ctx = nullptr;
        TConnectionString::Clear();
        ResetProgramState();
    }
    QTemporaryDir dir;
    dormo::db::ConnectionSettings settings;
    QString hash;
};

StartupDatabase& database()
{
    static StartupDatabase d;
    return d;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Startup_Plain(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto* window = new QMainWindow();
        for (const char* title : {"Plik", "Widok", "Okna", "Pomoc"})
            window->menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Zamknij"));
        window->setCentralWidget(new QMdiArea());
        window->statusBar()->showMessage(QStringLiteral("Gotowe"));
        window->resize(1024, 768);
        window->show();
        benchmark::DoNotOptimize(window->grab());
        delete window;
        state.SetIterationTime(secondsSince(start));
    }
}

void Startup_Program(benchmark::State& state)
{
    StartupDatabase& db = database();
    StartupSignIn ui;
    UiServiceScope scope(ui);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ResetProgramState();
        Ctx = new TContext();
        if (!dormo::PrepareDatabase(db.settings))
            state.SkipWithError("database not opened");
        // As the start-up makes them: the main window first, then the data module.
        auto* window = new TFMain();
        DataM = new TDataM();
        const bool signedIn = window->BConnectClick();
        window->resize(1024, 768);
        benchmark::DoNotOptimize(window->grab());
        const double elapsed = secondsSince(start);
        if (!signedIn || !window->isVisible())
            state.SkipWithError("not signed in");
        // The password check on its own, taken off.
        const auto check = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(dormo::signin::VerifyPassword(db.hash, kStartupPassword));
        state.SetIterationTime(std::max(0.0, elapsed - secondsSince(check)));
        delete window;
        delete DataM.data();
        delete Ctx;
        Ctx = nullptr;
        TConnectionString::Clear();
        ResetProgramState();
        if (!signedIn)
            break;
    }
}

BENCHMARK(Startup_Plain)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
BENCHMARK(Startup_Program)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
