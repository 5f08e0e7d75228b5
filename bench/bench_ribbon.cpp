// The ribbon following the menus: a full synchronisation (tabs 0-15, command ids 0-217 and the
// groups' visibility, with the ribbon on screen) against setting the same visible and enabled
// flags on as many plain actions. Every run alternates two states of the menus, so each pass
// changes about half of the flags (setting the menus' state is left out of the measure). The ratio
// is printed under the table with its goal, 1.3x.
#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "BenchCases.h"
#include "BenchProgram.h"
#include "dormo/core/Configuration.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/mainwindow/RibbonMenu.h"
#include "platform/tools/OpcjeSystemowe.h"

namespace bench_ribbon {
namespace {

constexpr int kCommands = TFMain::CommandCount;
constexpr int kTabs = TFMain::TabCount;

bool visibleIn(int state, int n)
{
    return (n + state) % 3 != 0;
}

bool enabledIn(int state, int n)
{
    return (n + state) % 2 == 0;
}

TFMain& mainWindow()
{
    static QTemporaryDir dir;
    static TFMain* window = [] {
        OpenBenchProgram(dir);
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
        ProgramOptions::NoweIkony = 2;
        auto* w = new TFMain();
        w->AssignToolbars();
        w->resize(1366, 768);
        w->show();
        QCoreApplication::processEvents();
        return w;
    }();
    return *window;
}

// The menus of the window in one of the two states (the items the ribbon follows and its tabs'
// top-level menus).
void setMenus(TFMain& window, int state)
{
    for (int id = 0; id < kCommands; ++id)
        if (QAction* item = window.MenuItemOf(id)) {
            item->setVisible(visibleIn(state, id));
            item->setEnabled(enabledIn(state, id));
            item->setProperty("ItemEnabled", enabledIn(state, id));
        }
    for (int index = 1; index < kTabs; ++index)
        if (QMenu* menu = window.TabMenuOf(index))
            menu->menuAction()->setVisible(visibleIn(state, index) || index == 1);
}

void Synchronisation_Program(benchmark::State& state)
{
    TFMain& window = mainWindow();
    int pass = 0;
    for (auto _ : state) {
        PauseMeasuring(state);
        setMenus(window, ++pass % 2);
        ResumeMeasuring(state);
        window.DetachRibbonExecute();
        window.SyncRibbon();
    }
    // The widgets have taken the last state (a page out of sight when it is shown).
    window.SelectRibbonTab(8);
    const bool followed = rbControls[76]->ToolButton()->isEnabled() == enabledIn(pass % 2, 76);
    window.SelectRibbonTab(0);
    if (!followed)
        state.SkipWithError("the ribbon did not follow the menus");
}

void Synchronisation_Plain(benchmark::State& state)
{
    QObject owner;
    QList<QAction*> actions;
    for (int n = 0; n < kCommands + kTabs; ++n)
        actions.append(new QAction(QStringLiteral("Polecenie %1").arg(n), &owner));
    int pass = 0;
    for (auto _ : state) {
        const int now = ++pass % 2;
        for (int n = 0; n < actions.size(); ++n) {
            actions[n]->setVisible(visibleIn(now, n));
            actions[n]->setEnabled(enabledIn(now, n));
        }
    }
}

} // namespace
} // namespace bench_ribbon

int RunRibbonBenchmarks(int argc, char** argv)
{
    RegisterPair("Synchronisation", bench_ribbon::Synchronisation_Plain, bench_ribbon::Synchronisation_Program, 1.3,
                 benchmark::kMicrosecond, 0.5, 100);
    return RunBenchmarks(argc, argv);
}
