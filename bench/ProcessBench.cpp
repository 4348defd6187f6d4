// The runner as a player of scripts meets it: whole processes of ferryline-sim, timed from the
// spawn to the exit, start-up and the store's writes included.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "LevelReplay.h"

extern char** environ;

namespace {

using fl::bench::BUSIEST_LEVEL;

// A folder of its own for the stores of these runs, removed at the end.
class StoreFolder {
public:
    explicit StoreFolder(const std::filesystem::path& under)
        : _path(under / ("fl-bench-store-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_path);
    }
    ~StoreFolder() { std::filesystem::remove_all(_path); }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Runs the runner once; the wall time from the spawn to the exit, or a negative value when it
// could not be started or did not exit with 0.
double RunSim(const std::vector<std::string>& arguments) {
    std::vector<std::string> all{FL_SIM_PATH};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1.0;
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1.0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

// Keeps this thread, and the processes it spawns, on the CPU it runs on while it lives; the
// affinity it had comes back at the end. On a virtual machine a process that starts or ends on
// another, idle CPU waits for that CPU to wake, which can cost more than the run itself: pinned
// runs show the runner's own cost, unpinned ones what a caller meets.
class PinnedToThisCpu {
public:
    explicit PinnedToThisCpu(bool pin) {
        if (!pin || ::sched_getaffinity(0, sizeof _before, &_before) != 0) return;
        const int cpu = ::sched_getcpu();
        if (cpu < 0) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        _pinned = ::sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~PinnedToThisCpu() {
        if (_pinned) ::sched_setaffinity(0, sizeof _before, &_before);
    }
    PinnedToThisCpu(const PinnedToThisCpu&) = delete;
    PinnedToThisCpu& operator=(const PinnedToThisCpu&) = delete;

private:
    cpu_set_t _before{};
    bool _pinned = false;
};

void TimeRuns(benchmark::State& state, const std::vector<std::string>& arguments, double playedSeconds,
              bool pinned = false) {
    const PinnedToThisCpu pin(pinned);
    double total = 0.0;
    for (auto _ : state) {
        const double seconds = RunSim(arguments);
        if (seconds < 0.0) return state.SkipWithError("ferryline-sim did not run to its end");
        state.SetIterationTime(seconds);
        total += seconds;
    }
    if (playedSeconds > 0.0 && total > 0.0)
        state.counters["x_real_time"] = playedSeconds * static_cast<double>(state.iterations()) / total;
}

std::string Content() { return FL_CONTENT_DIR_DEFAULT; }

// The seconds of play the busiest level's solution takes, read once from an in-process replay.
double BusiestLevelPlaySeconds() {
    static const double seconds = [] {
        fl::bench::LevelReplay replay(BUSIEST_LEVEL);
        return replay.Ok() && replay.Play() ? replay.PlayedSeconds() : 0.0;
    }();
    return seconds;
}

// The busiest level's solution as CI plays it, with its store on a memory file system (arg 0)
// or on the disk the build sits on (arg 1).
void BM_ProcessReplayBusiestLevel(benchmark::State& state) {
    StoreFolder store(state.range(0) == 0 ? std::filesystem::path("/dev/shm") : std::filesystem::path(FL_BENCH_DISK_DIR));
    const std::string level = std::to_string(BUSIEST_LEVEL);
    TimeRuns(state,
             {"--seed", "1", "--level", level, "--script", Content() + "/levels/solutions/" + level + ".txt", "--trace",
              "/dev/null", "--prefs", (store.Path() / "prefs.json").string()},
             BusiestLevelPlaySeconds(), state.range(1) != 0);
}
BENCHMARK(BM_ProcessReplayBusiestLevel)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"disk", "pinned"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Start-up alone: the process reads the content, builds the game and loads the level, then exits.
void BM_ProcessStartUp(benchmark::State& state) {
    StoreFolder store("/dev/shm");
    TimeRuns(state,
             {"--seed", "1", "--level", std::to_string(BUSIEST_LEVEL), "--seconds", "0", "--trace", "/dev/null", "--prefs",
              (store.Path() / "prefs.json").string()},
             0.0, state.range(0) != 0);
}
BENCHMARK(BM_ProcessStartUp)->Arg(0)->Arg(1)->ArgName("pinned")->UseManualTime()->Unit(benchmark::kMillisecond);

// From the process start to the end of the first frame of play.
void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    StoreFolder store("/dev/shm");
    const std::filesystem::path script = store.Path() / "first-frame.txt";
    std::ofstream(script) << "frames 1\n";
    TimeRuns(state,
             {"--seed", "1", "--level", std::to_string(BUSIEST_LEVEL), "--script", script.string(), "--trace", "/dev/null",
              "--prefs", (store.Path() / "prefs.json").string()},
             0.0, state.range(0) != 0);
}
BENCHMARK(BM_ProcessStartToFirstFrame)->Arg(0)->Arg(1)->ArgName("pinned")->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
