// The peak memory of the printable calculation against that of the recount
// of the same quarter, in the same run: the quarter of QuarterFill with
// 100 000 and with 1 000 000 substance rows (a quarter of them of each
// kind), each command run once by tundravis-cli as a process of its own,
// whose peak resident set the system reports when it ends. Counters:
// export_peak_mb, recount_peak_mb and "ratio" = export peak / recount peak.
// The goal: the export stays within 100 MB at 1 000 000 rows, however many
// rows the quarter has.
#include "FilledQuarter.h"

#include <QByteArray>
#include <QDir>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(__linux__)
#include <fcntl.h>
#include <spawn.h>

#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace {

const std::string kCli = TUNDRAVIS_BIN_DIR "/tundravis-cli";

// The peak resident set of tundravis-cli run with the arguments, in MB;
// throws when it fails.
double PeakMegabytes(const std::vector<std::string>& arguments)
{
#if defined(__linux__)
    std::vector<std::string> all{kCli};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&pid, kCli.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + kCli);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("tundravis-cli " + arguments.front() + " failed");
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
#else
    (void)arguments;
    throw std::runtime_error("the peak memory of a process is measured on Linux only");
#endif
}

void Measure(benchmark::State& state)
{
    const FilledQuarter quarter(static_cast<int>(state.range(0)));
    const std::string folder = QDir::toNativeSeparators(quarter.Folder()).toStdString();
    const std::string id = std::to_string(QuarterFill::kQuarter);
    double exportPeak = 0;
    double recountPeak = 0;
    for (auto _ : state) {
        const double seconds = Seconds([&] {
            recountPeak = PeakMegabytes({"recount", "--dir", folder, "--quarter", id});
            exportPeak = PeakMegabytes(
                {"export", "--dir", folder, "--quarter", id, "--format", "print", "--reports", folder + "/out"});
        });
        state.SetIterationTime(seconds);
    }
    state.counters["export_peak_mb"] = benchmark::Counter(exportPeak);
    state.counters["recount_peak_mb"] = benchmark::Counter(recountPeak);
    state.counters["ratio"] = benchmark::Counter(exportPeak / recountPeak);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("BM_PrintExportPeakMemory",
                                 [](benchmark::State& state) {
                                     try {
                                         Measure(state);
                                     } catch (const std::exception& e) {
                                         state.SkipWithError(e.what());
                                     }
                                 })
        ->Arg(25000)
        ->Arg(250000)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
