#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Runtime.h"
#include "platform/backend/FrameBackend.h"
#include "platform/input/KeyCode.h"
#include "platform/io/MemoryPreferenceStore.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "sim/SimScript.h"
#include "sim/Trace.h"

namespace fl {

class Camera;

// Plays scripts against a running game and writes the trace: on the headless backend, or in a window
// whose hooks send the script's pointer and keys through the window's own input.
class SimRunner {
public:
    static constexpr int EXIT_DONE = 0;
    static constexpr int EXIT_BAD_INPUT = 1;
    static constexpr int EXIT_NOT_REACHED = 2;

    struct Hooks {
        // Adds the game's part of a "state" line (level, currencies, windows, ...).
        std::function<void(nlohmann::json& state)> fillState;
        // Screen point of the button that `field` of window `window` holds, when it is visible.
        // Default: FindButton over the runtime's scene.
        std::function<std::optional<Vector2>(const std::string& window, const std::string& field)> findButton;
        // World position of the centre of the board tile at grid coordinates (column, row); none
        // when the level has no such tile. Default: none for every tile (no board).
        // Set by the game trace once the board can be asked.
        std::function<std::optional<Vector3>(int column, int row)> tileCenter;
        // Pointer and key input of the frame about to run, in screen pixels. Default: queued on
        // the runtime's Input as they are.
        std::function<void(Input& input, SimPointerStep::Action action, Vector2 at)> pointer;
        std::function<void(Input& input, KeyCode key)> key;
        // A new screen size, in pixels. Default: the runtime's Screen takes it.
        std::function<void(Vector2 size)> resize;
    };

    SimRunner(Runtime& runtime, FrameBackend& backend, Trace& trace, const MemoryPreferenceStore* prefs,
              Hooks hooks = {});
    ~SimRunner();
    SimRunner(const SimRunner&) = delete;
    SimRunner& operator=(const SimRunner&) = delete;

    // Runs every command; stops at the first that cannot be carried out (exit code 2), or when the
    // trace cannot be written (exit code 1). The trace keeps in memory only the lines that a later
    // `until` of these commands may look for.
    int Run(const std::vector<SimCommand>& commands);
    // For a caller that plays several scripts in turn, whose `until` may match what happened
    // during an earlier one: the trace then keeps every line since the last match.
    void KeepTraceForLaterScripts() { _keepForLaterScripts = true; }
    int RunSeconds(float seconds);
    void WriteState();

    // The screen centre of the button that `field` (a reference field) of the first active
    // component named `window` points at, when that button's object is active.
    static std::optional<Vector2> FindButton(Scene& scene, const std::string& window, const std::string& field);
    // The camera the game renders and casts rays with: the first enabled Camera on an active
    // object, depth-first in hierarchy order over the scene's roots.
    static Camera* RenderCamera(Scene& scene);
    // Where the centre of tile (column, row) shows on the screen now, in pixels; none, with
    // `problem` saying why, when the hook does not know the tile, there is no camera, or the
    // tile lies behind the camera or off the screen.
    std::optional<Vector2> TileScreenPoint(int column, int row, std::string& problem);

private:
    int Execute(const SimCommand& command);
    int ExecutePointerSteps(const SimCommand& command);
    // Pointer down at `at` for a frame, then up there for a frame.
    void Tap(Vector2 at);
    long FramesFor(float seconds) const;

    Runtime& _runtime;
    FrameBackend& _backend;
    Trace& _trace;
    const MemoryPreferenceStore* _prefs;
    Hooks _hooks;
    size_t _untilFrom = 0;
    bool _keepForLaterScripts = false;
    int _logSink = 0;
};

}  // namespace fl
