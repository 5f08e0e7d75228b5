// Start-up as a user meets it: from starting the program to its main window painted, on an
// existing database, against a bare Qt main window (menus, an MDI area, a status bar) started
// and painted by the same binary, in two baselines. Each iteration starts this binary again as a
// child process, and each child ends when the message loop has painted its main window for the
// first time:
//   Startup_Bare     the child makes the application and the bare window and shows it, never
//                    opening the database;
//   Startup_Plain    the child makes the application, opens the same database file and reads
//                    the user the sign-in reads (one plain QSqlQuery; like any program reading
//                    that file, it pays for SQLite reading the file's schema on the first
//                    statement), then makes the bare window and shows it;
//   Startup_Program  the child runs the program's own main (every window it registers, then
//                    WinMain: the context, the long-lived windows, the sign-in with its
//                    connections, user, settings, preferences, configuration, history clean-up
//                    and toolbars) until the main window is signed in, shown and painted.
// The password check (Argon2id) is left out: the child times it once more on its own, with the same
// hash, after the window is painted, and the parent takes that time off twice (once for the
// sign-in's check, once for the timing run itself, which also falls inside the child's life).
// The pair Startup_Plain and Startup_Program prints its ratio and goal, 1.3x; the program over the
// bare window is printed too, without a goal. bench/count-startup counts the three children's
// instructions instead of timing them, and prints the same ratios.
#include <chrono>
#include <cstring>
#include <functional>

#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStatusBar>
#include <QEvent>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "app/ProgramMain.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Startup.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ConnectionString.h"
#include "platform/signin/PasswordHash.h"
#include "platform/signin/VelmoAdmin.h"

namespace bench_startup {
namespace {

const QString kStartupPassword = QStringLiteral("Haslo-pomiaru-1");
const char* const kHashVariable = "DORMO_BENCH_HASH";

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// ---- the children -------------------------------------------------------------------------------

// The plain side's sign-in read: the administrator's row of the users table, by name (the
// column's own collation is the program's, so the plain statement compares its bytes).
void plainReadUser(const QString& path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
    db.setDatabaseName(path);
    QSqlQuery user(db);
    if (!db.open() ||
        !user.prepare(QStringLiteral("select NAZWA, HASLOS, AKTYWNY, ID, CZY_HASLO_ZMIEN from KP_UZYTKOWNIK "
                                     "where NAZWA = ? collate BINARY")))
        qFatal("plain database not read: %s", qPrintable(user.lastError().text()));
    user.addBindValue(QStringLiteral("Administrator"));
    if (!user.exec() || !user.next())
        qFatal("plain user not read: %s", qPrintable(user.lastError().text()));
    benchmark::DoNotOptimize(user.value(1));
}

// The plain child: with readUser, the database's user read first (Startup_Plain); without, the
// bare window alone (Startup_Bare).
int plainChild(int argc, char** argv, bool readUser)
{
    QApplication app(argc, argv);
    if (readUser) {
        const QStringList arguments = QApplication::arguments();
        const qsizetype database = arguments.indexOf(QStringLiteral("--database"));
        if (database < 0 || database + 1 >= arguments.size())
            qFatal("plain child without --database");
        plainReadUser(arguments.at(database + 1));
    }
    QMainWindow window;
    for (const char* title : {"Plik", "Widok", "Okna", "Pomoc"})
        window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Zamknij"));
    window.setCentralWidget(new QMdiArea());
    window.statusBar()->showMessage(QStringLiteral("Gotowe"));
    window.resize(1024, 768);
    FirstPaint painted([&window] { return &window; }, [] { std::printf("password 0\n"); });
    window.show();
    return QApplication::exec();
}

// Answers the sign-in form as the administrator; any other request ends the child with a failure.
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
        std::fprintf(stderr, "unexpected request during start-up: %s %s\n", qPrintable(request.caption),
                     qPrintable(request.text));
        std::exit(3);
    }
};

// Runs as soon as the program's application exists: waits for the signed-in main window's first
// paint, then times the password check on its own and leaves the message loop.
void watchForMainWindow()
{
    new FirstPaint(
        []() -> QWidget* { return FMain && FMain->SignedIn() ? FMain.data() : nullptr; },
        [] {
            const auto check = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(
                dormo::signin::VerifyPassword(qEnvironmentVariable(kHashVariable), kStartupPassword));
            std::printf("password %.6f\n", secondsSince(check));
            std::fflush(stdout);
            TFMain::CloseWithoutAsking = true;
        });
}

int programChild(int argc, char** argv)
{
    StartupSignIn ui;
    UiService::Install(&ui);
    qAddPreRoutine(&watchForMainWindow);
    // The program's own start, the same function its main runs.
    return RunProgramMain(argc, argv);
}

// ---- the parent ---------------------------------------------------------------------------------

// An existing database: prepared once, the administrator's password set. With a folder given,
// the database is made there and kept (for counting instructions of one child, see count-startup).
struct StartupDatabase
{
    explicit StartupDatabase(const QString& folder = QString())
    {
        const QString home = folder.isEmpty() ? dir.path() : folder;
        qputenv("HOME", home.toUtf8());
        path = home + QStringLiteral("/start.db");
        dormo::db::ConnectionSettings settings;
        settings.database = path;
        Ctx = new TContext();
        if (!dormo::PrepareDatabase(settings))
            qFatal("database not prepared");
        const QString hash = dormo::signin::HashPassword(kStartupPassword);
        TADOConnection c;
        c.SetConnectionString(TConnectionString::GetConnectionString());
        c.Open();
        c.Exec(QStringLiteral("update KP_UZYTKOWNIK set HASLOS = :h where ID = 1000001"), {{QStringLiteral("h"), hash}});
        c.Close();
        delete Ctx;
        Ctx = nullptr;
        TConnectionString::Clear();
        ResetProgramState();
        qputenv(kHashVariable, hash.toUtf8());
    }
    QTemporaryDir dir;
    QString path;
};

StartupDatabase& database()
{
    static StartupDatabase d;
    return d;
}

// Starts this binary as a child in the mode and records its time, less its password check.
void runChild(benchmark::State& state, const QStringList& arguments)
{
    for (auto _ : state) {
        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        const auto start = std::chrono::steady_clock::now();
        child.start(QCoreApplication::applicationFilePath(), arguments);
        if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            state.SkipWithError(("child failed: " + child.readAllStandardError().toStdString()).c_str());
            break;
        }
        const double elapsed = secondsSince(start);
        double password = 0;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
            if (line.startsWith("password "))
                password = line.mid(9).toDouble();
        state.SetIterationTime(std::max(0.0, elapsed - 2 * password));
        state.counters["password_ms"] = password * 1000.0;
    }
}

void Startup_Plain(benchmark::State& state)
{
    const StartupDatabase& db = database();
    runChild(state, {QStringLiteral("--startup-child=plain"), QStringLiteral("--database"), db.path});
}

void Startup_Bare(benchmark::State& state)
{
    const StartupDatabase& db = database();
    runChild(state, {QStringLiteral("--startup-child=bare"), QStringLiteral("--database"), db.path});
}

void Startup_Program(benchmark::State& state)
{
    const StartupDatabase& db = database();
    runChild(state, {QStringLiteral("--startup-child=program"), QStringLiteral("--database"), db.path});
}

} // namespace
} // namespace bench_startup

int RunStartupBenchmarks(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--startup-child=plain") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return bench_startup::plainChild(argc, argv, true);
    }
    if (argc > 1 && std::strcmp(argv[1], "--startup-child=bare") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return bench_startup::plainChild(argc, argv, false);
    }
    if (argc > 1 && std::strcmp(argv[1], "--startup-child=program") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return bench_startup::programChild(argc, argv);
    }
    if (argc > 2 && std::strcmp(argv[1], "--startup-prepare") == 0) {
        // Makes the database in the folder and prints the password's hash.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        const bench_startup::StartupDatabase db(QString::fromLocal8Bit(argv[2]));
        std::printf("%s\n", qgetenv(bench_startup::kHashVariable).constData());
        return 0;
    }
    PairGoals()["Startup"] = 1.3;
    RegisterBench("Startup_Bare", bench_startup::Startup_Bare, benchmark::kMillisecond, 2.0, 3)->UseManualTime();
    RegisterBench("Startup_Plain", bench_startup::Startup_Plain, benchmark::kMillisecond, 2.0, 3)->UseManualTime();
    RegisterBench("Startup_Program", bench_startup::Startup_Program, benchmark::kMillisecond, 2.0, 3)->UseManualTime();
    return RunBenchmarks(argc, argv);
}
