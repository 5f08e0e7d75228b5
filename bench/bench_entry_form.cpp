// The entry form opened by "Dodaj" and "Popraw" over 1,000,000 entries of five companies (200,000
// of the measured one): the data module's add and edit of kind 8 run the rights check, the
// transaction and the record lock, the form loads a new entry or the stored row and its look-ups,
// is shown and painted, and the user cancels.
//   Dodaj, Popraw            a later opening (the form made by an opening in the set-up, as a
//                            program run makes it once), against the same row and look-ups read
//                            with QSqlQuery statements prepared before the loop; goal 1.5x each.
//                            Each program side also reports the statements one opening runs.
//   FirstDodaj, FirstPopraw  the first opening after the program starts: each iteration starts
//                            this binary again as the program itself (its own main, signed in as
//                            the administrator, the main window painted) and times the opening
//                            (the form made, loaded, shown and painted) in CPU time; goal 150 ms.
// bench/count-first-opening counts a first opening's instructions.
#include <chrono>
#include <cstring>
#include <ctime>

#include <QDialog>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "app/ProgramMain.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Formatka.h"
#include "dormo/ledger/ZapisKPVat.h"
#include "dormo/mainwindow/Main.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Session.h"
#include "platform/signin/PasswordHash.h"
#include "platform/signin/VelmoAdmin.h"

namespace bench_entry_form {
namespace {

const int kEntries = BenchEntries(1000000);
constexpr int kCompanies = 5;
constexpr int kCompany = 7; // companies 3 to 7
// A purchase of company 7 (x % 5 == 4) near the end of the table, booked in 2025.
const int kEntry = kEntries - 6 - kEntries % 5;

const QString kPassword = QStringLiteral("Haslo-pomiaru-1");

// What the user sees of an opening: the form shown and painted (its whole window, synchronously),
// then closed with "Anuluj", which hides it.
void showPaintAndCancel(QDialog& form)
{
    form.show();
    QCoreApplication::sendPostedEvents();
    form.repaint();
    form.hide();
}

// The user who looks at every form and closes it with "Anuluj"; no other box is expected.
class CancellingUser final : public UiService
{
protected:
    UiAnswer Handle(const UiRequest& request) override
    {
        if (request.kind == UiKind::ModalForm && request.form) {
            ++Forms;
            showPaintAndCancel(*request.form);
            return {.result = mrCancel};
        }
        ++Boxes;
        return {.result = IDOK};
    }

public:
    int Forms = 0;
    int Boxes = 0;
};

CancellingUser& user()
{
    static CancellingUser u;
    return u;
}

// The company, user and month every opening works in.
void chooseCompany()
{
    EnterLedgerBenchCompany(kCompany);
}

// The database, in a temporary folder or (the first call naming it) in folder, kept there.
BenchProgram& program(const QString& folder = QString())
{
    static BenchProgram p([](TADOConnection& c) {
        InsertLedgerBenchCompany(c, kEntries, kCompanies);
        c.Exec(QStringLiteral("analyze"));
        // The administrator's password, for the program the first-opening benchmarks start.
        c.Exec(QStringLiteral("update KP_UZYTKOWNIK set HASLOS = :h where ID = 1000001"),
               {{QStringLiteral("h"), dormo::signin::HashPassword(kPassword)}});
        chooseCompany();
        RegisterEntryForm();
        UiService::Install(&user());
        // The form is made by the first "Dodaj" of a program run and used again by every later
        // one: the set-up makes it, so that each side counts an opening of the form in use.
        DataM->InsertRecord(8, nullptr, DataM->EditCommand, true, false);
    }, folder);
    return p;
}

// What any opening reads: the deduction kinds, the company's VAT settlement at the dates, and
// whether other rows point at the entry (positions, art. 89a sources, corrections, settlements).
// The statements are prepared when made, before the timed loop.
class PlainLookups
{
public:
    explicit PlainLookups(QSqlDatabase& db)
        : m_kinds(PlainStatement(db, QStringLiteral("select NazwaOdliczenia, ObjasnienieOdliczenia, Odliczenie_VAT, "
                                                    "Bez_Odliczenia_Typ, KodOdlVAT, KwotaDoKsiegi, DataOd, DataDo, "
                                                    "MaRodzajWspolczynnika from KP_TYPY_ODLICZEN where KodOdlVAT > 0"))),
          m_settlement(PlainStatement(db, QStringLiteral("select mp, kwartalny_vat from HistoriaMP where id_firmy = ? "
                                                         "and kp_data_od <= ? order by kp_data_od desc limit 1"))),
          m_settlements(PlainStatement(db, QStringLiteral("select 1 from KP_ROZRACHUNEK where ID_ZAPISU = ? limit 1")))
    {
        for (const char* column : {"IDDokumentuNadrzednego", "IDVAT150", "ID_Pierwotnego"})
            m_pointing.push_back(&PlainStatement(
                db, QStringLiteral("select 1 from KP_ZAPIS where %1 = ? limit 1").arg(QLatin1String(column))));
    }

    void Read(int id)
    {
        PlainRows(m_kinds);
        for (int i = 0; i < 2; ++i)
            PlainRows(m_settlement, {kCompany, QStringLiteral("2026-03-01")});
        for (QSqlQuery* pointing : m_pointing)
            PlainRows(*pointing, {id});
        PlainRows(m_settlements, {id});
    }

private:
    QSqlQuery& m_kinds;
    QSqlQuery& m_settlement;
    QSqlQuery& m_settlements;
    std::vector<QSqlQuery*> m_pointing;
};

void Dodaj_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery& top = PlainStatement(db, QStringLiteral("select max(ID) from KP_ZAPIS"));
    PlainLookups lookups(db);
    const CountedLoop counted;
    for (auto _ : state) {
        const int id = PlainRows(top) + kEntries;
        lookups.Read(id);
    }
}

void Dodaj_Program(benchmark::State& state)
{
    program();
    qint64 statements = 0;
    const CountedLoop counted;
    for (auto _ : state) {
        const qint64 before = dormo::db::Session::ExecutedStatements();
        DataM->InsertRecord(8, nullptr, DataM->EditCommand, true, false);
        statements = dormo::db::Session::ExecutedStatements() - before;
    }
    if (user().Forms == 0 || user().Boxes != 0)
        state.SkipWithError("the form did not open alone");
    state.counters["statements"] = double(statements);
}

void Popraw_Plain(benchmark::State& state)
{
    QSqlDatabase db = PlainDatabase(program());
    QSqlQuery& entry = PlainStatement(db, QStringLiteral("select * from KP_ZAPIS where ID = ?"));
    PlainLookups lookups(db);
    const CountedLoop counted;
    for (auto _ : state) {
        PlainRows(entry, {kEntry});
        lookups.Read(kEntry);
    }
}

void Popraw_Program(benchmark::State& state)
{
    program();
    qint64 statements = 0;
    const CountedLoop counted;
    for (auto _ : state) {
        const qint64 before = dormo::db::Session::ExecutedStatements();
        DataM->UpdateRecord(8, nullptr, DataM->EditCommand, true, QString::number(kEntry), false, 0);
        statements = dormo::db::Session::ExecutedStatements() - before;
    }
    if (user().Forms == 0 || user().Boxes != 0 || !EntryForm() || EntryForm()->GetObjectID() != kEntry)
        state.SkipWithError("the entry was not opened");
    state.counters["statements"] = double(statements);
}

// ---- the first opening after the program starts --------------------------------------------------

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The opening the child measures (never inlined: bench/count-first-opening counts this function).
[[gnu::noinline]] void OpenEntryFormFirst(bool edit)
{
    if (edit)
        DataM->UpdateRecord(8, nullptr, DataM->EditCommand, true, QString::number(kEntry), false, 0);
    else
        DataM->InsertRecord(8, nullptr, DataM->EditCommand, true, false);
}

// The child's user: signs in as the administrator, then looks at the entry form and cancels it.
// Any other request ends the child with a failure.
class FirstOpeningUser final : public UiService
{
public:
    int Forms = 0;

protected:
    UiAnswer Handle(const UiRequest& request) override
    {
        if (request.kind == UiKind::ModalForm && request.form) {
            if (auto* form = qobject_cast<TFLogowanie*>(request.form)) {
                form->EUzytkownik->setText(QStringLiteral("Administrator"));
                form->EHaslo->setText(kPassword);
                return {QDialog::Accepted};
            }
            if (qobject_cast<TFZapisKPVat*>(request.form)) {
                ++Forms;
                showPaintAndCancel(*request.form);
                return {.result = mrCancel};
            }
        }
        std::fprintf(stderr, "unexpected request: %s %s\n", qPrintable(request.caption), qPrintable(request.text));
        std::exit(3);
    }
};

FirstOpeningUser& firstOpeningUser()
{
    static FirstOpeningUser u;
    return u;
}

bool g_edit = false;

// Once the signed-in main window has painted: the company chosen, the one opening timed (CPU and
// wall), printed, and the program closed.
void watchForMainWindow()
{
    new FirstPaint([]() -> QWidget* { return FMain && FMain->SignedIn() ? FMain.data() : nullptr; },
                   [] {
                       chooseCompany();
                       const double cpu = cpuSeconds();
                       const auto wall = std::chrono::steady_clock::now();
                       OpenEntryFormFirst(g_edit);
                       const double wallSeconds =
                           std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
                       if (firstOpeningUser().Forms != 1) {
                           std::fprintf(stderr, "the entry form did not open\n");
                           std::exit(4);
                       }
                       std::printf("cpu %.6f wall %.6f\n", cpuSeconds() - cpu, wallSeconds);
                       std::fflush(stdout);
                       TFMain::CloseWithoutAsking = true;
                   });
}

int firstOpeningChild(int argc, char** argv, bool edit)
{
    g_edit = edit;
    UiService::Install(&firstOpeningUser());
    qAddPreRoutine(&watchForMainWindow);
    return RunProgramMain(argc, argv);
}

// Starts the program as a child on the benchmark's database for each iteration; its time is the
// opening's CPU time.
void runFirstOpening(benchmark::State& state, const char* mode)
{
    const QString folder = program().Folder();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), folder);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto _ : state) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(mode), QStringLiteral("--database"), folder + QStringLiteral("/bench.db")});
        if (!child.waitForFinished(300000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            state.SkipWithError(("child failed: " + child.readAllStandardError().toStdString()).c_str());
            break;
        }
        double cpu = -1;
        double wall = 0;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
            if (line.startsWith("cpu ")) {
                const QList<QByteArray> words = line.split(' ');
                cpu = words.value(1).toDouble();
                wall = words.value(3).toDouble();
            }
        if (cpu < 0) {
            state.SkipWithError("the child measured nothing");
            break;
        }
        state.SetIterationTime(cpu);
        state.counters["wall_ms"] = wall * 1000.0;
    }
}

void FirstDodaj(benchmark::State& state) { runFirstOpening(state, "--entry-form-child=Dodaj"); }
void FirstPopraw(benchmark::State& state) { runFirstOpening(state, "--entry-form-child=Popraw"); }

} // namespace
} // namespace bench_entry_form

int RunEntryFormBenchmarks(int argc, char** argv)
{
    using namespace bench_entry_form;
    if (argc > 1 && std::strcmp(argv[1], "--entry-form-child=Dodaj") == 0)
        return firstOpeningChild(argc, argv, false);
    if (argc > 1 && std::strcmp(argv[1], "--entry-form-child=Popraw") == 0)
        return firstOpeningChild(argc, argv, true);
    if (argc > 2 && std::strcmp(argv[1], "--entry-form-prepare") == 0) {
        // Makes the database in the folder and keeps it (for bench/count-first-opening).
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        program(QString::fromLocal8Bit(argv[2]));
        delete DataM.data();
        return 0;
    }
    RegisterPair("Dodaj", Dodaj_Plain, Dodaj_Program, 1.5, benchmark::kMicrosecond, 1.0);
    RegisterPair("Popraw", Popraw_Plain, Popraw_Program, 1.5, benchmark::kMicrosecond, 1.0);
    using Function = void (*)(benchmark::State&);
    for (const auto& [name, function] : {std::pair<const char*, Function>{"FirstDodaj", FirstDodaj},
                                         std::pair<const char*, Function>{"FirstPopraw", FirstPopraw}}) {
        TimeGoals()[name] = 150.0;
        RegisterBench(name, function, benchmark::kMillisecond, 0, 3)->UseManualTime();
    }
    return RunBenchmarks(argc, argv);
}
