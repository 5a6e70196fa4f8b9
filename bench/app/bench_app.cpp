// Launch of the real program to its main window shown and painted, with
// every window of the window set created, side by side with the floor (a
// bare window holding a web view created at start-up) in the same run; and
// the program's resident memory once it is at rest. On the built stores when
// there are some (CX_DAT_DIR, default dat/ of the source tree), else on
// fixture stores. The programs report their steps through CX_TRACE into a
// FIFO this benchmark reads. Runs offscreen unless a display is set.

#include "support/fixturestores.h"
#include "support/residentmemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Install {
    QTemporaryDir dir;
    std::string exe, fifo;
    Install()
    {
        exe = dir.filePath(QStringLiteral("chengxin")).toStdString();
        QFile::copy(QStringLiteral(CX_APP_EXE), QString::fromStdString(exe));
        const char *built = std::getenv("CX_DAT_DIR");
        const QString dat =
            QDir(built ? QString::fromLocal8Bit(built) : QStringLiteral(CX_SOURCE_DIR "/dat")).absolutePath();
        if (QFileInfo::exists(dat + QStringLiteral("/lxwd.dat")))
            QFile::link(dat, dir.filePath(QStringLiteral("dat")));
        else
            cx::test::writeFixtureStores(dir.path());
        fifo = dir.filePath(QStringLiteral("trace.fifo")).toStdString();
        ::mkfifo(fifo.c_str(), 0600);
    }
};

Install &install()
{
    static Install i;
    return i;
}

// Starts exe (the program unless given) and returns its pid once it has
// traced a line starting with `until`; -1 when it ended before.
pid_t launch(const Install &in, const char *until = "shown TForm7", const std::string &exe = {})
{
    const std::string program = exe.empty() ? in.exe : exe;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::chdir(QFileInfo(QString::fromStdString(in.exe)).absolutePath().toLocal8Bit().constData());
        ::setenv("CX_TRACE", in.fifo.c_str(), 1);
        if (!std::getenv("DISPLAY"))
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        const int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 2);
        ::execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    FILE *trace = std::fopen(in.fifo.c_str(), "r");
    char line[512];
    bool shown = false;
    while (trace && std::fgets(line, sizeof line, trace))
        if (std::strncmp(line, until, std::strlen(until)) == 0) {
            shown = true;
            break;
        }
    if (trace)
        std::fclose(trace);
    if (!shown) {
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

void stop(pid_t pid)
{
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

void BM_LaunchToMainWindowShown(benchmark::State &state)
{
    Install &in = install();
    for (auto _ : state) {
        const pid_t pid = launch(in);
        state.PauseTiming();
        if (pid < 0) {
            state.SkipWithError("the program did not show its main window");
            break;
        }
        stop(pid);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaunchToMainWindowShown)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Launch to the main window painted against the floor's launch to its window
// painted, alternating so that both see the same machine; the time is the
// program's, the counters give both medians and their ratio.
void BM_LaunchToPaintedAgainstFloor(benchmark::State &state)
{
    Install &in = install();
    std::vector<double> program, floor;
    auto timed = [&](const char *until, const std::string &exe) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = launch(in, until, exe);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (pid > 0)
            stop(pid);
        return pid > 0 ? ms : -1.0;
    };
    for (auto _ : state) {
        const double f = timed("painted", CX_FLOOR_EXE);
        const double p = timed("painted TForm7", in.exe);
        if (f < 0 || p < 0) {
            state.SkipWithError("a program did not paint its window");
            break;
        }
        floor.push_back(f);
        program.push_back(p);
        state.SetIterationTime(p / 1000.0);
    }
    state.counters["program_ms"] = median(program);
    state.counters["floor_ms"] = median(floor);
    state.counters["ratio"] = median(floor) > 0 ? median(program) / median(floor) : 0;
}
BENCHMARK(BM_LaunchToPaintedAgainstFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);

void BM_ResidentMemoryAtRest(benchmark::State &state)
{
    Install &in = install();
    long kib = -1;
    for (auto _ : state) {
        const pid_t pid = launch(in);
        if (pid < 0) {
            state.SkipWithError("the program did not show its main window");
            break;
        }
        std::this_thread::sleep_for(std::chrono::seconds(2));
        kib = cx::test::residentKiB(pid);
        stop(pid);
    }
    state.counters["RSS_MiB"] = double(kib) / 1024.0;
}
BENCHMARK(BM_ResidentMemoryAtRest)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
