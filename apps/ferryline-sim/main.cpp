// Headless runner: plays the game without a window for tests and scripted replays.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/Runtime.h"
#include "platform/backend/HeadlessBackend.h"
#include "tools/Random.h"

namespace {

struct Options {
    float dt = 1.f / 60.f;
    float seconds = 10.f;
    uint32_t seed = 0;
    bool seeded = false;
};

void PrintUsage() {
    std::puts(
        "usage: ferryline-sim [--seconds S] [--dt SECONDS] [--seed N] [--help]\n"
        "  --seconds S   play time to run (default 10)\n"
        "  --dt SECONDS  fixed frame delta (default 1/60)\n"
        "  --seed N      seed of the game's random source (default: time-dependent)");
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

// Exit code 1 with one line on stderr for anything it cannot use.
int Fail(const std::string& message) {
    std::fprintf(stderr, "ferryline-sim: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        }
        if (i + 1 >= argc) return Fail("missing value for " + std::string(arg));
        const std::string_view value = argv[++i];
        if (arg == "--seconds") {
            if (!ParseNumber(value, options.seconds) || !(options.seconds >= 0.f))
                return Fail("bad --seconds value '" + std::string(value) + "'");
        } else if (arg == "--dt") {
            if (!ParseNumber(value, options.dt) || !(options.dt > 0.f))
                return Fail("bad --dt value '" + std::string(value) + "'");
        } else if (arg == "--seed") {
            if (!ParseNumber(value, options.seed)) return Fail("bad --seed value '" + std::string(value) + "'");
            options.seeded = true;
        } else {
            return Fail("unknown option '" + std::string(arg) + "'");
        }
    }

    if (options.seeded) fl::Random::Seed(options.seed);
    fl::Runtime runtime;
    fl::HeadlessBackend backend(runtime, options.dt, options.seed);
    const long frames = backend.RunSeconds(options.seconds);
    std::printf("ferryline-sim: ran %ld frames (%.2f s of play at dt %.4f) on an empty scene\n", frames,
                static_cast<double>(runtime.GetTime().TimeSinceStart()), static_cast<double>(options.dt));
    return 0;
}
