// The program's windows in one process, as start-up builds them, on the
// built stores: the first click of each toolbar button to its window
// painted (the slot's store not yet opened, as on a button's first use in a
// run), the statistics panel's counts, and the resident memory at rest and
// after every window has been opened once.
// Build the stores with `cxtool build-stores`; CX_DAT_DIR names their folder
// (default dat/ of the source tree). Runs offscreen unless a display is set.

#include "app/application.h"
#include "app/boxes.h"
#include "app/forms.h"
#include "data/runquery.h"
#include "support/programwindows.h"
#include "support/residentmemory.h"
#include "widgets/lumobutton.h"
#include "windows/form2.h"
#include "windows/form7.h"
#include "windows/form8.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

QString datDir()
{
    const char *dir = std::getenv("CX_DAT_DIR");
    return QDir(dir ? QString::fromLocal8Bit(dir) : QStringLiteral(CX_SOURCE_DIR "/dat")).absolutePath();
}

double residentMiB() { return double(cx::test::residentKiB()) / 1024.0; }

void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The window set, for the benchmarks to reach its slots.
cx::test::ProgramWindows *program = nullptr;

void hideAll()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != Form7 && w->isVisible())
            w->hide();
    QCoreApplication::processEvents();
}

struct Button {
    const char *name;
    void (TForm7::*click)();
    const char *window;
};

const Button kButtons[] = {
    {"characters", &TForm7::LumoButton2Click, "TForm5"}, {"words", &TForm7::LumoButton1Click, "TForm1"},
    {"idioms", &TForm7::LumoButton4Click, "TForm4"},     {"sayings", &TForm7::LumoButton5Click, "TForm4"},
    {"riddles", &TForm7::LumoButton3Click, "TForm4"},    {"classical", &TForm7::LumoButton6Click, "TForm6"},
    {"antonyms", &TForm7::LumoButton7Click, "TForm6"},   {"strokes", &TForm7::LumoButton10Click, "TForm10"},
    {"online", &TForm7::LumoButton9Click, "TForm9"},
};

void BM_ResidentMemoryAtRest(benchmark::State &state)
{
    double mib = 0;
    for (auto _ : state) {
        settle(2000);
        mib = residentMiB();
    }
    state.counters["RSS_MiB"] = mib;
}

void BM_FirstClickToWindowPainted(benchmark::State &state, const Button &b)
{
    QWidget *window = cx::app::window(QString::fromLatin1(b.window));
    for (auto _ : state) {
        state.PauseTiming();
        hideAll();
        program->forgetStores();
        state.ResumeTiming();
        (Form7->*b.click)();
        window->repaint();
    }
}

void BM_StatisticsPanel(benchmark::State &state, bool storesOpen)
{
    for (auto _ : state) {
        state.PauseTiming();
        hideAll();
        if (storesOpen)
            for (const Button &b : kButtons)
                (Form7->*b.click)();
        else
            program->forgetStores();
        hideAll();
        Form8->show();
        state.ResumeTiming();
        Form8->refreshCounts();
        Form8->repaint();
    }
}

void BM_ResidentMemoryAfterEveryWindow(benchmark::State &state)
{
    double mib = 0;
    for (auto _ : state) {
        for (const Button &b : kButtons)
            (Form7->*b.click)();
        Form7->smgpnl1Click();
        settle(3000);
        mib = residentMiB();
    }
    state.counters["RSS_MiB"] = mib;
}

} // namespace

int main(int argc, char **argv)
{
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (!std::getenv("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    cx::app::Application app(argc, argv);
    const QString dat = datDir();
    if (!QFileInfo::exists(dat + QStringLiteral("/lxwd.dat"))) {
        std::fprintf(stderr, "no built stores in %s: build them with cxtool build-stores or set CX_DAT_DIR\n",
                     qPrintable(dat));
        return 1;
    }
    cx::app::ScopedScriptedBoxes boxes; // a box would wait for a user
    // The stores are opened relative to the working directory, as in the program.
    cx::test::ProgramWindows windows(QFileInfo(dat).absolutePath());
    if (!windows.created())
        return 1;
    program = &windows;
    cx::data::setBusySplash(Form2);
    windows.forgetStores();
    Form7->show();

    benchmark::RegisterBenchmark("BM_ResidentMemoryAtRest", BM_ResidentMemoryAtRest)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    for (const Button &b : kButtons)
        benchmark::RegisterBenchmark((std::string("BM_FirstClickToWindowPainted/") + b.name).c_str(),
                                     BM_FirstClickToWindowPainted, b)
            ->Iterations(5)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_StatisticsPanel/storesNotYetOpened", BM_StatisticsPanel, false)
        ->Iterations(5)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_StatisticsPanel/storesOpen", BM_StatisticsPanel, true)
        ->Iterations(5)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ResidentMemoryAfterEveryWindow", BM_ResidentMemoryAfterEveryWindow)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
