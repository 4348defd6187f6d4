// Plays every shipped level's solution in a row, round after round, in one process, and checks
// that nothing piles up: after each level the counts of scene objects, pooled items and event
// subscriptions are those of the same level in the second round, and so is the allocated memory
// at the end of a round (the first round is the warm-up: pools grow to what the levels need).
//   ferryline-soak [--rounds N] [--content DIR]      (3 or more rounds, default 3; exit 0 when all held)
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define FL_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FL_SOAK_ASAN 1
#endif
#endif
#ifdef FL_SOAK_ASAN
// The sanitizer runtime's own count (GCC installs no header for it); malloc's is not used under it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "content/ContentFolder.h"
#include "content/ProjectSettings.h"
#include "game/GameBootstrap.h"
#include "core/LevelSystem.h"
#include "core/GameSystem.h"
#include "balance/GameBalanceConfigs.h"
#include "params/GameParamFactory.h"
#include "platform/Runtime.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/container/ContainerInterfaces.h"
#include "platform/device/RecordingUrlOpener.h"
#include "platform/events/Event.h"
#include "platform/io/Json.h"
#include "platform/io/Log.h"
#include "platform/io/MemoryPreferenceStore.h"
#include "sim/GameTrace.h"
#include "sim/ReturningPlayerSave.h"
#include "sim/SimRunner.h"
#include "sim/SimScript.h"
#include "tools/Random.h"

namespace {

using namespace fl;

struct Counts {
    size_t objects = 0;
    size_t poolsLive = 0;
    size_t poolsOut = 0;
    long subscriptions = 0;
    bool operator==(const Counts&) const = default;
};

size_t CountObjects(const GameObject& node) {
    size_t count = 1;
    for (const auto& child : node.Children()) count += CountObjects(*child);
    return count;
}

Counts Take(Runtime& runtime, Container& container) {
    Counts counts;
    for (const auto& root : runtime.ActiveScene().Roots()) counts.objects += CountObjects(*root);
    for (const IPrefillable* pool : container.ResolveAll<IPrefillable>()) {
        counts.poolsLive += pool->NumLive();
        counts.poolsOut += pool->NumOut();
    }
    counts.subscriptions = EventSubscriptions::Live();
    return counts;
}

std::string Describe(const Counts& counts) {
    return std::to_string(counts.objects) + " objects, pools " + std::to_string(counts.poolsLive) + " live / " +
           std::to_string(counts.poolsOut) + " out, " + std::to_string(counts.subscriptions) + " subscriptions";
}

size_t AllocatedBytes() {
#ifdef FL_SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "ferryline-soak: %s\n", message.c_str());
    return 1;
}

// A soak is only worth its time if its game runs exactly like the runner's.
class SoakGame {
public:
    bool Start(std::string& error) {
        runtime.GetScreen().SetSize(1080.f, 1920.f);
        _settings = ProjectSettings::LoadFromContent();
        if (!_settings) {
            error = "cannot read the project settings";
            return false;
        }
        _game = std::make_unique<GameBootstrap>(runtime, _store, &_urls);
        if (!_game->LoadContent()) {
            error = "cannot read the content";
            return false;
        }
        bool saved = true;
        const bool started = _game->Start(*_settings, [&](Container& container) {
            _gameTrace = std::make_unique<GameTrace>(_trace, container);
            saved = ReturningPlayerSave::Write(_store, 1, container, error);
        });
        if (!started || !saved) {
            if (error.empty()) error = "the game did not start";
            return false;
        }
        SimRunner::Hooks hooks;
        hooks.fillState = [this](nlohmann::json& state) { _gameTrace->FillState(state); };
        hooks.tileCenter = [this](int column, int row) { return _gameTrace->Board().TileCenter(column, row); };
        _runner = std::make_unique<SimRunner>(runtime, backend, _trace, &_store, hooks);
        return true;
    }

    int Play(const std::string& text, const std::string& source, std::string& error) {
        auto commands = SimScript::Parse(text, source, error);
        return commands ? _runner->Run(*commands) : SimRunner::EXIT_BAD_INPUT;
    }

    // Back to level 1, as a Continue past the last level would be if the game wrapped around.
    void LoadFirstLevel() {
        Container& container = Game().GetContainer();
        if (GameParam* level = container.Resolve<GameParamFactory>().GetParam<GameSystem>(GameParamType::Level)) {
            level->SetValue(1.f, true);
        }
        container.Resolve<LevelSystem>().LoadNextLevel();
    }

    int CurrentLevel() {
        const LevelView* level = Game().GetContainer().Resolve<LevelSystem>().CurrentLevel();
        return level ? level->Id() : 0;
    }
    int MaxLevels() { return Game().GetContainer().Resolve<GameBalanceConfigs>().DefaultBalance().MaxLevels; }
    GameBootstrap& Game() { return *_game; }

    // Before the game, so that it is destroyed after it.
    Runtime runtime;
    HeadlessBackend backend{runtime, 1.f / 60.f, 1};

private:
    MemoryPreferenceStore _store;
    RecordingUrlOpener _urls;
    Trace _trace{nullptr, [this] { return std::pair<long, double>{backend.FramesRun(), 0.0}; }};
    std::unique_ptr<ProjectSettings> _settings;
    std::unique_ptr<GameBootstrap> _game;
    std::unique_ptr<GameTrace> _gameTrace;
    std::unique_ptr<SimRunner> _runner;
};

}  // namespace

int main(int argc, char** argv) {
    int rounds = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc) {
            const std::string value = argv[++i];
            auto [end, problem] = std::from_chars(value.data(), value.data() + value.size(), rounds);
            if (problem != std::errc{} || end != value.data() + value.size() || rounds < 3)
                return Fail("bad --rounds value '" + value + "' (3 or more)");
        } else if (arg == "--content" && i + 1 < argc) {
            ContentFolder::SetRoot(argv[++i]);
        } else {
            return Fail("usage: ferryline-soak [--rounds N] [--content DIR]");
        }
    }
    Log::SetStderrEnabled(false);
    Random::Seed(1);
    SoakGame soak;
    std::string error;
    if (!soak.Start(error)) return Fail(error);
    const int levels = soak.MaxLevels();
    std::vector<std::string> solutions;
    for (int level = 1; level <= levels; ++level) {
        const auto path = ContentFolder::PathOf("levels/solutions/" + std::to_string(level) + ".txt");
        const auto text = ReadTextFile(path);
        if (!text) return Fail("no solution " + path.string());
        solutions.push_back(*text);
    }

    Counts last;
    std::vector<Counts> warm;  // after each level of the second round
    size_t secondRoundBytes = 0;
    for (int round = 1; round <= rounds; ++round) {
        for (int level = 1; level <= levels; ++level) {
            const std::string where = "round " + std::to_string(round) + ", level " + std::to_string(level);
            if (soak.CurrentLevel() != level) return Fail(where + ": the game is on level " + std::to_string(soak.CurrentLevel()));
            const std::string source = "levels/solutions/" + std::to_string(level) + ".txt";
            if (soak.Play(solutions[level - 1], source, error) != SimRunner::EXIT_DONE) {
                return Fail(where + ": the solution did not reach the end of the level " + error);
            }
            if (level < levels) {
                if (soak.Play("click EndLevelWindow _continueButton\n", "continue", error) != SimRunner::EXIT_DONE)
                    return Fail(where + ": no Continue");
            } else {
                soak.LoadFirstLevel();
            }
            // Past the window's closing and the next level's first frames: a quiet point.
            soak.backend.RunSeconds(1.f);
            const Counts counts = Take(soak.runtime, soak.Game().GetContainer());
            if (round == 2) {
                warm.push_back(counts);
            } else if (round > 2 && !(counts == warm[level - 1])) {
                return Fail("after " + where + ": " + Describe(counts) + "; in round 2: " + Describe(warm[level - 1]));
            }
            last = counts;
        }
        const size_t bytes = AllocatedBytes();
        if (round == 2) secondRoundBytes = bytes;
        std::printf("round %d: %d levels, %s, %.2f MiB allocated\n", round, levels, Describe(last).c_str(),
                    static_cast<double>(bytes) / (1024.0 * 1024.0));
        std::fflush(stdout);
        // Flat means flat: a few containers may still reach their next capacity step, no more.
        constexpr size_t SLACK = 256 * 1024;
        if (round > 2 && bytes > secondRoundBytes + SLACK) {
            return Fail("memory grew from " + std::to_string(secondRoundBytes) + " bytes after round 2 to " +
                        std::to_string(bytes) + " after round " + std::to_string(round));
        }
    }
    std::printf("soak passed: %d rounds of %d levels\n", rounds, levels);
    return 0;
}
