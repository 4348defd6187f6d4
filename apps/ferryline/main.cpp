// The desktop game: a GLFW window with OpenGL ES 3, played with the mouse. The headless runner's
// options and scripts work here too; a script's pointer goes through the window's own input.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DesktopOptions.h"
#include "ScreenCheck.h"
#include "content/ContentFolder.h"
#include "content/GameResources.h"
#include "content/ProjectSettings.h"
#include "frontend/App.h"
#include "frontend/GlfwWindow.h"
#include "frontend/PngFile.h"
#include "frontend/Renderer.h"
#include "frontend/WindowBackend.h"
#include "game/GameBootstrap.h"
#include "platform/net/PlatformHttpClient.h"
#include "platform/Runtime.h"
#include "platform/device/DesktopUrlOpener.h"
#include "platform/io/FilePreferenceStore.h"
#include "platform/io/Json.h"
#include "platform/io/UserDataFolder.h"
#include "save/SaveSystem.h"
#include "services/sdk/SdkCallFile.h"
#include "sim/GameTrace.h"
#include "sim/ReturningPlayerSave.h"
#include "sim/SettingOverrides.h"
#include "sim/SimRunner.h"
#include "sim/SimScript.h"
#include "sim/Trace.h"
#include "tools/Random.h"

namespace {

// Turns command-line options into a running game: content root, settings and preference store come
// first, then the window and renderer, then the game built on them. A script with commands is run
// through SimRunner, with its pointer, key and resize steps sent to the window, and can end in a
// screenshot and a check of the drawn frames. Without one, or after a clean script that asked for
// neither, the frame loop runs until the window closes or a signal arrives. Setup failures return
// at once; later outcomes reach the final save. START is set before main runs, so timings count
// from there.
const auto START = std::chrono::steady_clock::now();

// Ctrl-C or a polite kill closes the window the normal way, so the game is saved.
volatile std::sig_atomic_t g_stopRequested = 0;
// Does nothing but set the flag, since little else is allowed inside a signal handler. The frame
// loop reads it between frames, so the current frame is finished first.
void OnStopSignal(int) {
    g_stopRequested = 1;
}

double MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - START).count();
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "ferryline: %s\n", message.c_str());
    return 1;
}

// Gives the window's pointer codes: 0 for down, 1 for move, 2 for up. The return after the switch
// makes a value outside the enumerators a move.
int WindowAction(fl::SimPointerStep::Action action) {
    switch (action) {
        case fl::SimPointerStep::Action::Down:
            return 0;
        case fl::SimPointerStep::Action::Move:
            return 1;
        case fl::SimPointerStep::Action::Up:
            return 2;
    }
    return 1;
}

// The board as drawn on every frame in which a train stopped: that is when its passengers stand
// on their targets, before a window may cover them. Every passenger seen must show its colour,
// and at least one must have been seen.
struct BoardCheck {
    // How much of the trace earlier frames have searched, so one stop does not trigger a check
    // again on the next frame.
    size_t traceSeen = 0;
    // Summed over the checked frames, so a passenger in view at two stops counts twice.
    int checked = 0;
    std::vector<std::string> problems, notes;

    void AfterDraw(fl::GlfwWindow& window, fl::ScreenCheck& check, const fl::Trace& trace) {
        // Only lines added since the last draw are searched: with 40 seen and 3 new, the search
        // starts at 40 and the next one at 43. The mark moves on even when no train stopped.
        const bool stopped = trace.Find("train_stopped", {}, traceSeen) >= 0;
        traceSeen = trace.Count();
        if (!stopped)
            return;
        std::vector<unsigned char> rgba;
        int width = 0, height = 0;
        if (!window.ReadPixels(rgba, width, height))
            return;
        // The picture only refers to rgba, so the buffer has to outlive this call.
        checked += check.CheckBoard({rgba, width, height}, problems, notes);
    }
};

void Print(const std::vector<std::string>& notes, const std::vector<std::string>& problems) {
    for (const auto& line : notes)
        std::printf("ok   %s\n", line.c_str());
    for (const auto& line : problems)
        std::printf("FAIL %s\n", line.c_str());
}

// The picture as it stands: written as PNG and/or checked against the game.
int Finish(fl::App& app, fl::ScreenCheck& check, const BoardCheck& board, const fl::DesktopOptions& options) {
    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
    // Failing to read or write the picture gives 1, while a picture that fails its check gives 2,
    // so a caller can tell them apart.
    if (!app.Capture(rgba, width, height))
        return Fail("cannot read the framebuffer back");
    if (!options.screenshot.empty() && !fl::WritePng(options.screenshot, rgba, width, height))
        return Fail("cannot write the screenshot '" + options.screenshot + "'");
    if (!options.check)
        return 0;
    Print(board.notes, board.problems);
    // Without this line a run in which no train stopped would end in failure with no reason
    // printed, as the problem list would be empty.
    if (board.checked == 0)
        std::printf("FAIL board: no passenger on a completed target was in view when a train stopped\n");
    std::vector<std::string> problems, notes;
    const bool windows = check.CheckWindows({rgba, width, height}, problems, notes);
    Print(notes, problems);
    // The whole conjunction picks the code: 3 passengers checked, no problems and good windows
    // give 0; no passengers checked gives 2 even if the windows are good.
    return board.checked > 0 && board.problems.empty() && windows ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = fl::DesktopOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options)
        return Fail(error);
    const fl::SimOptions& sim = options->sim;
    if (sim.help) {
        std::puts(fl::DesktopOptions::Usage().c_str());
        return 0;
    }
    if (!sim.content.empty()) {
        if (!std::filesystem::is_directory(sim.content))
            return Fail("no content folder '" + sim.content + "'");
        // Has to precede the settings, sprites and game content, which are all found through this
        // root.
        fl::ContentFolder::SetRoot(sim.content);
    }
    std::vector<fl::SimCommand> commands;
    if (!sim.script.empty()) {
        const auto text = fl::ReadTextFile(sim.script);
        if (!text)
            return Fail("cannot read script '" + sim.script + "'");
        auto parsed = fl::SimScript::Parse(*text, sim.script, error);
        if (!parsed)
            return Fail(error);
        commands = std::move(*parsed);
    }
    auto settings = fl::ProjectSettings::LoadFromContent();
    if (!settings)
        return Fail("cannot read the project settings under '" + fl::ContentFolder::Root().string() + "'");
    if (!fl::ApplySettingOverrides(*settings, sim.settings, error))
        return Fail(error);
    // Runs after the overrides so the level is judged against the settings in force. An empty
    // string means it is acceptable; writing it waits until the game has a container.
    if (sim.level) {
        error = fl::ReturningPlayerSave::Check(*sim.level, *settings);
        if (!error.empty())
            return Fail(error);
    }

    // The player's store lives at the documented per-user place unless --prefs names another.
    const std::filesystem::path prefsPath =
        sim.prefs.empty() ? fl::UserDataFolder::PreferencesFile() : std::filesystem::path(sim.prefs);
    // An error here is not final: if the folder really is missing, the first save of a new store
    // below fails and reports it.
    std::error_code ignored;
    std::filesystem::create_directories(prefsPath.parent_path(), ignored);
    // Read before the save, which would create the file. Only a new store is written here, so an
    // unwritable place stops the program before a window opens.
    const bool existed = std::filesystem::exists(prefsPath);
    fl::FilePreferenceStore prefs(prefsPath);
    if (!existed && !prefs.Save())
        return Fail("cannot create the store '" + prefsPath.string() + "'");
    if (sim.seed)
        fl::Random::Seed(*sim.seed);

    fl::Runtime runtime;
    // A script that parses to no commands counts as none, and the game is played by hand.
    const bool scripted = !commands.empty();
    auto window = fl::GlfwWindow::Open(
        {options->width, options->height, "Ferryline", !scripted, options->samples}, error);
    if (!window)
        return Fail(error);
    fl::Renderer renderer(fl::ContentFolder::Root() / "sprites", [](std::string_view name) {
        return fl::GameResources::Instance().GetSprite(name);
    });
    if (!renderer.Init(error))
        return Fail("no usable OpenGL ES 3.0 context: " + error);
    fl::App app(runtime, *window, renderer);
    const double windowReady = MillisecondsSinceStart();

    // The deleter is not called for a null pointer, so running without a trace closes nothing.
    // Declared before the trace that writes to it, the file is closed after that trace is gone.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> traceFile(nullptr, &std::fclose);
    if (!sim.trace.empty()) {
        traceFile.reset(std::fopen(sim.trace.c_str(), "w"));
        if (!traceFile)
            return Fail("cannot write trace '" + sim.trace + "'");
    }
    // Frames counted by the engine's clock: every frame the window runs, script or not.
    fl::Trace trace(traceFile.get(), [&] {
        return std::pair<long, double>{runtime.GetTime().FrameCount(), runtime.GetTime().UnscaledTimeSinceStart()};
    });

    fl::DesktopUrlOpener urlOpener;
    // Keeps company with the runtime, store and URL opener declared above it; being declared
    // later, it is destroyed before them.
    fl::GameBootstrap game(runtime, prefs, &urlOpener);
    game.SetHttpClient(fl::MakePlatformHttpClient());
    if (!game.LoadContent())
        return Fail("cannot read the content under '" + fl::ContentFolder::Root().string() + "'");
    fl::SdkCallFile sdkCalls(prefsPath.parent_path() / "sdk_calls.jsonl");
    std::unique_ptr<fl::GameTrace> gameTrace;
    // Carries the result out of the callback, which returns nothing to Start. It stays true when
    // no level was asked for.
    bool levelSaved = true;
    if (!game.Start(*settings, [&](fl::Container& container) {
            gameTrace = std::make_unique<fl::GameTrace>(trace, container);
            if (sim.level)
                levelSaved = fl::ReturningPlayerSave::Write(prefs, *sim.level, container, error);
        }))
        return Fail("the game scene could not be built (see the log)");
    if (!levelSaved)
        return Fail(error);

    const double started = MillisecondsSinceStart();
    fl::WindowBackend backend(runtime, app, sim.dt);
    backend.RunFrame();
    // All three figures count from START, not from each other: 120, 300 and 350 would mean the
    // first frame took about 50 ms after the game had started.
    if (options->timing) {
        std::fprintf(stderr,
                     "ferryline: window and renderer ready %.1f ms, game started %.1f ms, first frame drawn "
                     "%.1f ms after start\n",
                     windowReady, started, MillisecondsSinceStart());
    }

    int code = 0;
    if (scripted) {
        fl::SimRunner::Hooks hooks;
        hooks.fillState = [&](nlohmann::json& state) { gameTrace->FillState(state); };
        hooks.tileCenter = [&](int column, int row) { return gameTrace->Board().TileCenter(column, row); };
        // The runner's Input argument is left unused on purpose: the step enters through the
        // window, as a real mouse event does.
        hooks.pointer = [&](fl::Input&, fl::SimPointerStep::Action action, fl::Vector2 at) {
            window->InjectPointer(WindowAction(action), at);
        };
        hooks.key = [&](fl::Input&, fl::KeyCode key) { window->InjectKey(key); };
        hooks.resize = [&](fl::Vector2 size) {
            if (!window->ResizeFramebuffer(static_cast<int>(size.x), static_cast<int>(size.y)))
                std::fprintf(stderr, "ferryline: the window did not take %gx%g pixels\n",
                             static_cast<double>(size.x), static_cast<double>(size.y));
        };
        fl::SimRunner runner(runtime, backend, trace, &prefs, hooks);
        fl::ScreenCheck check(runtime, game.GetContainer(), renderer.Textures());
        BoardCheck board;
        // The callback holds references to the board and check of this block, while the backend
        // outlives them, which is why it is cleared after the run.
        if (options->check) {
            runner.KeepTraceForLaterScripts();  // the check looks for every train's stop
            backend.SetAfterDraw([&] { board.AfterDraw(*window, check, trace); });
        }
        // Keeps the real mouse and keyboard from mixing with the script's steps. It is undone
        // afterwards because the same window may be handed to the player.
        window->SetDevicesIgnored(true);
        code = runner.Run(commands);
        window->SetDevicesIgnored(false);
        backend.SetAfterDraw({});
        // A script that ended any other way keeps the runner's code and gets no picture or check.
        if (code == fl::SimRunner::EXIT_DONE && (!options->screenshot.empty() || options->check))
            code = Finish(app, check, board, *options);
    }
    if (!scripted || (code == 0 && options->screenshot.empty() && !options->check)) {
        // Installed just before the loop that reads the flag; while a script runs, these signals
        // keep their earlier effect.
        std::signal(SIGINT, OnStopSignal);
        std::signal(SIGTERM, OnStopSignal);
        while (!window->ShouldClose() && !g_stopRequested)
            app.Frame(fl::GlfwWindow::Time());
    }
    // Whatever happened, the player keeps their progress.
    if (auto* save = game.GetContainer().TryResolve<fl::SaveSystem>())
        save->Save();
    // Comes after the save system, so whatever that put into the store is written too.
    prefs.Save();
    return code;
}
