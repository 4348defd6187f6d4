/*
 * Carries out a script, or a plain stretch of play, by feeding input to the frame backend and
 * running frames, and reports the outcome as an exit code. Run passes each command to Execute;
 * pointer commands become steps whose tiles are projected through the scene's camera, and `until`
 * searches the trace for a line. Everything that depends on the game or the platform goes through
 * the hooks, for which the constructor supplies defaults. Log lines and state dumps go to the same
 * trace, and a failed trace write ends the run as bad input.
 */
#include "sim/SimRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "platform/io/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/LiveList.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/ui/RectTransform.h"

namespace fl {
namespace {

// Finds the target of one named reference field.
class ReferenceFinder final : public FieldVisitorBase {
public:
    explicit ReferenceFinder(std::string field) : _field(std::move(field)) {}
    Object* target = nullptr;
    // Takes the first non-empty reference of that name: once a target is set, later fields are
    // ignored. The target stays null when the field is unknown or refers to nothing.
    void Reference(const char* name, RefSlot& slot) override {
        if (name && _field == name && !target) target = slot.Target();
    }

private:
    std::string _field;
};

std::string TileName(int column, int row) { return "tile " + std::to_string(column) + "," + std::to_string(row); }

// One decimal place is for messages only: (12.34, 5) reads "(12.3, 5.0)". An overlong text is cut
// to the buffer by snprintf.
std::string PointText(Vector2 point) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(point.x), static_cast<double>(point.y));
    return text;
}

bool OnScreen(Vector2 point, Vector2 size) {
    // Written so that NaN counts as off the screen.
    return point.x >= 0.f && point.x < size.x && point.y >= 0.f && point.y < size.y;
}

void QueuePointer(Input& input, SimPointerStep::Action action, Vector2 at) {
    switch (action) {
        case SimPointerStep::Action::Down:
            input.QueuePointerDown(at);
            break;
        case SimPointerStep::Action::Move:
            input.QueuePointerMove(at);
            break;
        case SimPointerStep::Action::Up:
            input.QueuePointerUp(at);
            break;
    }
}

// Searches depth first, a node's own components before its children, for an exact type name. An
// inactive node ends the search of its whole branch, so hidden windows are not found.
Component* FindComponentNamed(const GameObject& node, const std::string& type) {
    if (!node.ActiveInHierarchy()) return nullptr;
    for (const auto& component : node.Components()) {
        if (type == component->TypeName()) return component.get();
    }
    for (const auto& child : node.Children()) {
        if (Component* found = FindComponentNamed(*child, type)) return found;
    }
    return nullptr;
}

}  // namespace

// Connects the log to the trace and fills each empty hook with a default, so the rest of the class
// can call them without a test. fillState is the exception: it has no default and is tested where
// it is used.
SimRunner::SimRunner(Runtime& runtime, FrameBackend& backend, Trace& trace, const MemoryPreferenceStore* prefs,
                     Hooks hooks)
    : _runtime(runtime), _backend(backend), _trace(trace), _prefs(prefs), _hooks(std::move(hooks)) {
    _logSink = Log::AddSink([this](LogLevel level, std::string_view text) {
        // The text arrives as a view, so it is copied into the line.
        _trace.Write({{"event", "log"}, {"level", std::string(Log::LevelName(level))}, {"text", std::string(text)}});
    });
    if (!_hooks.findButton) {
        _hooks.findButton = [this](const std::string& window, const std::string& field) {
            return FindButton(_runtime.ActiveScene(), window, field);
        };
    }
    if (!_hooks.tileCenter) {
        // With this default no tile exists, so commands that name a tile end with
        // EXIT_NOT_REACHED.
        _hooks.tileCenter = [](int, int) { return std::optional<Vector3>{}; };
    }
    if (!_hooks.pointer) _hooks.pointer = QueuePointer;
    if (!_hooks.key) _hooks.key = [](Input& input, KeyCode key) { input.QueueKeyDown(key); };
    if (!_hooks.resize) {
        _hooks.resize = [this](Vector2 size) { _runtime.GetScreen().SetSize(size.x, size.y); };
    }
}

// The sink captures this and must be gone before the runner is.
SimRunner::~SimRunner() { Log::RemoveSink(_logSink); }

long SimRunner::FramesFor(float seconds) const {
    // Scripts and options are checked against the frame delta before a run; this only guards.
    return SimScript::FramesFor(seconds, _backend.FixedDelta()).value_or(SimScript::MAX_FRAMES);
}

// Plays without a script. No `until` will search the trace, so unless later scripts are expected,
// no event name is kept for searching.
int SimRunner::RunSeconds(float seconds) {
    if (!_keepForLaterScripts) _trace.KeepEvents(std::set<std::string>{});
    _backend.RunFrames(FramesFor(seconds));
    return _trace.Failed() ? EXIT_BAD_INPUT : EXIT_DONE;
}

// Runs the commands in order and stops at the first that doesn't succeed.
int SimRunner::Run(const std::vector<SimCommand>& commands) {
    for (size_t i = 0; i < commands.size(); ++i) {
        // The trace keeps only what a later `until` may still look for.
        if (!_keepForLaterScripts) {
            std::set<std::string> awaited;
            // Starts at the current command, which may itself be an `until`. For the script "until
            // A, wait, until B" the kept names are A and B at first, then only B.
            for (size_t later = i; later < commands.size(); ++later) {
                if (commands[later].kind == SimCommand::Kind::Until) awaited.insert(commands[later].name);
            }
            _trace.KeepEvents(std::move(awaited));
        }
        const int code = Execute(commands[i]);
        // Tested before the command's own code, so a trace that can't be written is reported even
        // when the command failed as well.
        if (_trace.Failed()) return EXIT_BAD_INPUT;
        if (code != EXIT_DONE) return code;
    }
    return EXIT_DONE;
}

int SimRunner::Execute(const SimCommand& command) {
    switch (command.kind) {
        case SimCommand::Kind::Wait:
            _backend.RunFrames(FramesFor(command.seconds));
            return EXIT_DONE;
        case SimCommand::Kind::Frames:
            _backend.RunFrames(command.frames);
            return EXIT_DONE;
        // Looks first and runs a frame after, so a line that is already there matches without any
        // frame passing. A limit of 30 frames gives up to 31 looks, and a limit of 0 gives exactly
        // one.
        case SimCommand::Kind::Until: {
            const long limit = FramesFor(command.seconds);
            // Lines already looked at did not match and never change: each frame looks only at
            // what was written since.
            size_t searchFrom = _untilFrom;
            for (long frame = 0;; ++frame) {
                const long found = _trace.Find(command.name, command.match, searchFrom);
                // Takes the larger of the two so the start never moves back, even if the count is
                // lower than the stored position.
                searchFrom = std::max(searchFrom, _trace.Count());
                if (found >= 0) {
                    // The next `until` looks at what came after this line, so a script can follow
                    // events that happened within one frame, in the order they happened.
                    _untilFrom = static_cast<size_t>(found) + 1;
                    // Lines up to the match can't be asked for again, as every later search starts
                    // at _untilFrom.
                    _trace.ForgetBefore(_untilFrom);
                    return EXIT_DONE;
                }
                if (frame >= limit) break;
                _backend.RunFrame();
            }
            std::fprintf(stderr, "ferryline-sim: line %d: until %s timed out after %g s\n", command.line,
                         command.name.c_str(), static_cast<double>(command.seconds));
            return EXIT_NOT_REACHED;
        }
        case SimCommand::Kind::Key: {
            const KeyCode key = *KeyCodeFromName(command.name);
            // The input is handed over before the frame runs, so the key press belongs to that
            // frame.
            _backend.Next([this, key](Input& input) { _hooks.key(input, key); });
            _backend.RunFrame();
            return EXIT_DONE;
        }
        case SimCommand::Kind::Click: {
            // The button is found before any input is queued, so a failed click changes nothing in
            // the game.
            const auto point = _hooks.findButton(command.name, command.field);
            if (!point) {
                std::fprintf(stderr, "ferryline-sim: line %d: no visible button %s.%s\n", command.line,
                             command.name.c_str(), command.field.c_str());
                return EXIT_NOT_REACHED;
            }
            Tap(*point);
            return EXIT_DONE;
        }
        case SimCommand::Kind::Press:
        case SimCommand::Kind::Move:
        case SimCommand::Kind::Release:
        case SimCommand::Kind::Drag:
            return ExecutePointerSteps(command);
        case SimCommand::Kind::Tap: {
            const Vector2 at = command.point;
            const Vector2 size = _runtime.GetScreen().Size();
            // The size is read when the command runs, so a tap after `screen` is checked against
            // the new size.
            if (!OnScreen(at, size)) {
                std::fprintf(stderr, "ferryline-sim: line %d: tap %s is off the %gx%g screen\n", command.line,
                             PointText(at).c_str(), static_cast<double>(size.x), static_cast<double>(size.y));
                return EXIT_NOT_REACHED;
            }
            Tap(at);
            return EXIT_DONE;
        }
        case SimCommand::Kind::Screen:
            _hooks.resize(command.point);
            _backend.RunFrame();
            return EXIT_DONE;
        // Runs no frame: the state is written as the previous command left it.
        case SimCommand::Kind::Dump:
            WriteState();
            return EXIT_DONE;
        case SimCommand::Kind::Focus:
            _runtime.SetFocused(command.focused);
            _backend.RunFrame();
            return EXIT_DONE;
    }
    return EXIT_DONE;
}

// Down and up go into separate frames, so the game sees the pointer held for one frame. Both use
// the same point, even if the target moves in between.
void SimRunner::Tap(Vector2 at) {
    _backend.Next([this, at](Input& input) { _hooks.pointer(input, SimPointerStep::Action::Down, at); });
    _backend.RunFrame();
    _backend.Next([this, at](Input& input) { _hooks.pointer(input, SimPointerStep::Action::Up, at); });
    _backend.RunFrame();
}

// Expands press, move, release and drag into one list of steps and plays them in two passes: a
// check of all tiles, then the input itself.
int SimRunner::ExecutePointerSteps(const SimCommand& command) {
    const std::vector<SimPointerStep> steps = SimScript::PointerSteps(command);
    const auto fail = [&](const std::string& problem) {
        std::fprintf(stderr, "ferryline-sim: line %d: %s\n", command.line, problem.c_str());
        return EXIT_NOT_REACHED;
    };
    // Every tile is checked before any input goes in, so a drag over a missing tile never
    // leaves the pointer held.
    std::string problem;
    for (const SimPointerStep& step : steps) {
        if (step.tile && !TileScreenPoint(step.tile->column, step.tile->row, problem)) return fail(problem);
    }
    for (const SimPointerStep& step : steps) {
        // Each point is projected just before it is used, with the camera as it stands then.
        Vector2 at = _runtime.GetInput().PointerPosition();
        if (step.tile) {
            // Looked up again although the first pass found it, because the frames run for earlier
            // steps may have moved the camera or changed the board.
            const auto point = TileScreenPoint(step.tile->column, step.tile->row, problem);
            if (!point) return fail(problem);
            at = *point;
        }
        // The action and the point are captured by value, since the lambda is handed over to be
        // called with the frame's input.
        _backend.Next([this, action = step.action, at](Input& input) { _hooks.pointer(input, action, at); });
        _backend.RunFrames(step.frames);
    }
    return EXIT_DONE;
}

// Finds the pixel over a tile's centre. On failure it returns nothing and describes in `problem`
// which condition failed: no such tile, no camera, behind the near plane or off the screen.
std::optional<Vector2> SimRunner::TileScreenPoint(int column, int row, std::string& problem) {
    const std::optional<Vector3> center = _hooks.tileCenter(column, row);
    if (!center) {
        problem = "the level has no " + TileName(column, row);
        return std::nullopt;
    }
    const Camera* camera = RenderCamera(_runtime.ActiveScene());
    if (!camera) {
        problem = "no active camera to find " + TileName(column, row) + " on the screen";
        return std::nullopt;
    }
    const Vector3 projected = camera->WorldToScreenPoint(*center);
    // A point behind the camera can still project to plausible x and y values, so depth is tested
    // first. The negated form also refuses a NaN depth.
    if (!(projected.z >= camera->NearClipPlane())) {
        problem = TileName(column, row) + " is not in front of the camera";
        return std::nullopt;
    }
    const Vector2 point{projected.x, projected.y};
    const Vector2 size = _runtime.GetScreen().Size();
    if (!OnScreen(point, size)) {
        problem = TileName(column, row) + " is off the screen, at " + PointText(point);
        return std::nullopt;
    }
    return point;
}

Camera* SimRunner::RenderCamera(Scene& scene) {
    // The first enabled camera on an active object, in hierarchy order.
    Camera* first = nullptr;
    // The list covers live cameras of any scene in no order this code relies on, so each is
    // filtered and then compared by hierarchy position.
    for (Camera* camera : LiveList<Camera>::Items()) {
        const GameObject* object = camera->GetGameObject();
        if (!object || object->GetScene() != &scene || !camera->Enabled() || !object->ActiveInHierarchy()) continue;
        if (!first || object->ComesBefore(*first->GetGameObject())) first = camera;
    }
    return first;
}

void SimRunner::WriteState() {
    nlohmann::json state = {{"event", "state"}};
    // The hook runs before "prefs" is set, so a field of that name written by the hook would be
    // replaced.
    if (_hooks.fillState) _hooks.fillState(state);
    nlohmann::json prefs = nlohmann::json::object();
    // Without an in-memory store the field is still written, as an empty object.
    if (_prefs) {
        for (const auto& [key, value] : _prefs->All()) prefs[key] = value;
    }
    state["prefs"] = std::move(prefs);
    _trace.Write(std::move(state));
}

// Finds a button through the window that refers to it: the first active component of the window's
// type is asked for its reference field, and the centre of the referenced object's screen
// rectangle is the point to click.
std::optional<Vector2> SimRunner::FindButton(Scene& scene, const std::string& window, const std::string& field) {
    for (const auto& root : scene.Roots()) {
        Component* owner = FindComponentNamed(*root, window);
        if (!owner) continue;
        ReferenceFinder finder(field);
        owner->Fields(finder);
        // The field may refer to a component or directly to a game object, so both casts are
        // tried; a null target fails both.
        auto* component = dynamic_cast<Component*>(finder.target);
        GameObject* object = component ? component->GetGameObject() : dynamic_cast<GameObject*>(finder.target);
        // The search ends with the first window found: if its button is missing or inactive, the
        // remaining roots are not tried.
        if (!object || !object->ActiveInHierarchy()) return std::nullopt;
        const auto* rect = object->GetComponent<RectTransform>();
        if (!rect) return std::nullopt;
        return rect->GetScreenRect().center();
    }
    return std::nullopt;
}

}  // namespace fl
