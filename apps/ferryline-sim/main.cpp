// Headless runner: plays the game without a window, for tests and scripted replays, and writes a
// JSON Lines trace of what happened.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "content/ContentFolder.h"
#include "game/GameBootstrap.h"
#include "platform/device/RecordingUrlOpener.h"
#include "sim/GameTrace.h"
#include "content/ProjectSettings.h"
#include "platform/Runtime.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/io/FilePreferenceStore.h"
#include "platform/io/Json.h"
#include "platform/io/Log.h"
#include "platform/net/RecordingHttpClient.h"
#include "platform/time/SteadyClock.h"
#include "services/sdk/SdkCallFile.h"
#include "services/sdk/SdkCallLog.h"
#include "sim/ReturningPlayerSave.h"
#include "sim/SettingOverrides.h"
#include "sim/SimOptions.h"
#include "sim/SimRunner.h"
#include "sim/SimScript.h"
#include "tools/Random.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "ferryline-sim: %s\n", message.c_str());
    return fl::SimRunner::EXIT_BAD_INPUT;
}

// A store folder of its own for a run without --prefs, removed when the run ends.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ferryline-sim-XXXXXX").string();
        if (::mkdtemp(pattern.data())) _path = pattern;
    }
    ~TemporaryFolder() { Remove(); }
    void Remove() {
        std::error_code error;
        if (!_path.empty()) std::filesystem::remove_all(_path, error);
        _path.clear();
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

std::optional<std::string> ReadScript(const std::string& source) {
    if (source == "-") {
        return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    }
    return fl::ReadTextFile(source);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = fl::SimOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) return Fail(error);
    if (options->help) {
        std::puts(fl::SimOptions::Usage());
        return fl::SimRunner::EXIT_DONE;
    }

    if (!options->content.empty()) {
        if (!std::filesystem::is_directory(options->content)) return Fail("no content folder '" + options->content + "'");
        fl::ContentFolder::SetRoot(options->content);
    }
    std::vector<fl::SimCommand> commands;
    if (!options->script.empty()) {
        const auto text = ReadScript(options->script);
        if (!text) return Fail("cannot read script '" + options->script + "'");
        auto parsed = fl::SimScript::Parse(*text, options->script, error);
        if (!parsed || !fl::SimScript::CheckFrames(*parsed, options->dt, options->script, error)) return Fail(error);
        commands = std::move(*parsed);
    }
    std::FILE* traceFile = stdout;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> ownedTrace(nullptr, &std::fclose);
    if (!options->trace.empty()) {
        ownedTrace.reset(std::fopen(options->trace.c_str(), "w"));
        if (!ownedTrace) return Fail("cannot write trace '" + options->trace + "'");
        traceFile = ownedTrace.get();
    }

    std::optional<TemporaryFolder> temporary;
    if (options->prefs.empty()) temporary.emplace();
    const std::filesystem::path prefsPath =
        temporary ? temporary->Path() / "prefs.json" : std::filesystem::path(options->prefs);
    const bool existed = std::filesystem::exists(prefsPath);
    fl::FilePreferenceStore prefs(prefsPath);
    if (!existed && !prefs.Save()) return Fail("cannot create the store '" + prefsPath.string() + "'");

    if (options->seed) fl::Random::Seed(*options->seed);
    fl::Runtime runtime;
    runtime.GetScreen().SetSize(static_cast<float>(options->screenWidth), static_cast<float>(options->screenHeight));
    fl::HeadlessBackend backend(runtime, options->dt, options->seed.value_or(0));
    fl::Trace trace(traceFile, [&] {
        // Play time to the microsecond, so traces read 0.1 rather than 0.10000000149.
        const double time = std::round(runtime.GetTime().UnscaledTimeSinceStart() * 1e6) / 1e6;
        return std::pair<long, double>{backend.FramesRun(), time};
    });
    std::unique_ptr<fl::GameTrace> gameTrace;
    fl::SimRunner::Hooks hooks;
    hooks.fillState = [&](nlohmann::json& state) {
        if (gameTrace) gameTrace->FillState(state);
    };
    hooks.tileCenter = [&](int column, int row) -> std::optional<fl::Vector3> {
        return gameTrace ? gameTrace->Board().TileCenter(column, row) : std::nullopt;
    };
    // The runner writes every log line to the trace from here on, so nothing read from the
    // content folder below can report a problem that reaches no one.
    fl::SimRunner runner(runtime, backend, trace, &prefs, hooks);
    fl::Log::SetStderrEnabled(false);

    auto settings = fl::ProjectSettings::LoadFromContent();
    if (!settings) return Fail("cannot read the project settings under '" + fl::ContentFolder::Root().string() + "'");
    if (!fl::ApplySettingOverrides(*settings, options->settings, error)) return Fail(error);
    if (options->level) {
        error = fl::ReturningPlayerSave::Check(*options->level, *settings);
        if (!error.empty()) return Fail(error);
    }
    // The game, assembled from the content folder.
    fl::RecordingUrlOpener urlOpener;
    fl::GameBootstrap game(runtime, prefs, &urlOpener);
    // Off the network: a check gets no answer, as on a device without one.
    fl::RecordingHttpClient offline;
    game.SetHttpClient(&offline);
    // Level times on the run's own clock, so a trace is the same on every machine and build.
    game.SetClock(fl::SteadyClock([&backend] {
        return std::chrono::nanoseconds(std::llround(static_cast<double>(backend.FramesRun()) * backend.FixedDelta() * 1e9));
    }));
    if (!game.LoadContent())
        return Fail("cannot read the content under '" + fl::ContentFolder::Root().string() + "' (see the trace)");
    // Outgoing SDK calls: a trace line each, and a JSON Lines file beside the store.
    fl::SdkCallFile sdkCalls(prefsPath.parent_path() / "sdk_calls.jsonl");
    const int sdkSink = fl::SdkCallLog::AddSink([&](const fl::SdkCall& call) {
        nlohmann::json line = fl::SdkCallJson(call);
        line["event"] = "sdk";
        trace.Write(std::move(line));
    });

    bool levelSaved = true;
    if (!game.Start(*settings, [&](fl::Container& container) {
            gameTrace = std::make_unique<fl::GameTrace>(trace, container);
            // Written once the catalogue and the scene exist (the level parent places the saved
            // camera pose) and before start-up reads the store. A level the content lacks ends
            // the run below, before any frame.
            // The save is in the store for the game to read now; the file gets it with the game's
            // first save, or at the end of the run if none comes, so the run pays one flush less.
            if (options->level) {
                levelSaved = fl::ReturningPlayerSave::Place(prefs, *options->level, container, error);
                if (levelSaved) prefs.DeferSave();
            }
        })) {
        runner.WriteState();
        if (!prefs.FlushDeferred()) return Fail(fl::ReturningPlayerSave::NotWritten(*options->level));
        return Fail("the game scene could not be built (see the trace)");
    }
    if (!levelSaved) {
        runner.WriteState();
        fl::SdkCallLog::RemoveSink(sdkSink);
        return Fail(error);
    }

    int code = commands.empty() ? runner.RunSeconds(options->seconds) : runner.Run(commands);
    runner.WriteState();
    fl::SdkCallLog::RemoveSink(sdkSink);
    if (!prefs.FlushDeferred()) {
        std::fprintf(stderr, "ferryline-sim: %s\n", fl::ReturningPlayerSave::NotWritten(*options->level).c_str());
        code = fl::SimRunner::EXIT_BAD_INPUT;
    }
    // A run whose trace did not reach its file has not done its job, whatever else happened.
    if (trace.Failed()) code = fl::SimRunner::EXIT_BAD_INPUT;
    // Everything the run leaves behind is written by now: the store at each save, the SDK call
    // file line by line, the trace once its file is closed. Taking the scene and the systems
    // apart object by object would only cost time (a sixth of a short run), so the process ends here.
    ownedTrace.reset();
    std::fflush(stdout);
    if (temporary) temporary->Remove();
    std::_Exit(code);
}
