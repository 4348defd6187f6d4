/*
 * Turns events of the assembled game into trace lines and, on request, fills a snapshot of its
 * state. The constructor looks up each system in the container and subscribes handlers that write
 * one JSON object per event; HookTutorial does the same for the tutorial. FillState subscribes to
 * nothing: it asks the container again on every call and combines the answers with the board
 * probe's tiles. A system the container doesn't have is skipped, so its events are missing from
 * the trace and its state fields get a default or are left out.
 */
#include "sim/GameTrace.h"

#include "balance/TrainConfig.h"
#include "puzzle/trains/TrainFactory.h"
#include "puzzle/trains/TrainView.h"

#include "core/AppEventProvider.h"
#include "core/GameFlags.h"
#include "core/GameSystem.h"
#include "core/LevelSystem.h"
#include "core/LoadingSystem.h"
#include "params/GameParam.h"
#include "params/GameParamFactory.h"
#include "platform/container/Container.h"
#include "save/SaveSystem.h"
#include "core/SceneData.h"
#include "tutorial/TargetArrowVariant.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialFactory.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/TutorialWindow.h"
#include "ui/windows/WindowsSystem.h"

namespace fl {
namespace {

// A null window gives an empty name, so the "window" field is present in each opened and closed
// line.
std::string WindowName(const BaseWindow* window) { return window ? window->TypeName() : ""; }

// Writes a point as a plain array in x, y, z order: (1, 2, 3) becomes [1.0,2.0,3.0].
nlohmann::json PointJson(Vector3 point) { return nlohmann::json::array({point.x, point.y, point.z}); }

}  // namespace

// Subscribes once, to the systems the container holds at this moment, so it has to run after they
// are registered. The handlers capture this, which means the object must stay at one address for
// as long as the events can fire.
GameTrace::GameTrace(Trace& trace, Container& container) : _trace(trace), _container(container), _board(container) {
    if (auto* events = container.TryResolve<AppEventProvider>()) {
        // The observer also sees events that were not delivered; the "delivered" field tells the
        // two kinds apart in the trace.
        events->SetObserver([this](AppEventType route, GameEvents event, const EventArgs& args, bool delivered) {
            // The busiest line of a run: its fields are set one by one, not through a braced list.
            nlohmann::json line = nlohmann::json::object();
            line["event"] = "game_event";
            line["route"] = std::string(EnumName(route));
            line["name"] = std::string(EnumName(event));
            line["args"] = EventArgsJson(args);
            line["delivered"] = delivered;
            _trace.Write(std::move(line));
        });
    }
    if (auto* loading = container.TryResolve<LoadingSystem>()) {
        loading->OnUpdateProgress.Add({this, [this](float value) {
                                           _trace.Write({{"event", "loading_progress"}, {"value", value}});
                                       }});
        // Loading has no state name of its own here: the end of loading is what gets written as
        // the game state "Play".
        loading->OnLoadedGame.Add({this, [this] { _trace.Write({{"event", "game_state"}, {"value", "Play"}}); }});
    }
    if (auto* levels = container.TryResolve<LevelSystem>()) {
        levels->OnLoadedLevel.Add({this, [this, levels] {
                                       const LevelView* level = levels->CurrentLevel();
                                       // The event carries no level, so the id is read from the
                                       // level system when the handler runs; 0 stands for no
                                       // current level.
                                       _trace.Write({{"event", "level_loaded"}, {"id", level ? level->Id() : 0}});
                                   }});
        levels->OnDestroyLevel.Add({this, [this] { _trace.Write({{"event", "level_destroyed"}}); }});
        levels->OnStartSession.Add({this, [this] { _trace.Write({{"event", "session_started"}}); }});
        levels->OnPlayLevel.Add({this, [this] { _trace.Write({{"event", "level_played"}}); }});
    }
    if (auto* windows = container.TryResolve<WindowsSystem>()) {
        windows->WindowOpenedEvent.Add({this, [this](BaseWindow* window) {
                                            _trace.Write({{"event", "window_opened"}, {"window", WindowName(window)}});
                                        }});
        windows->WindowClosedEvent.Add({this, [this](BaseWindow* window) {
                                            _trace.Write({{"event", "window_closed"}, {"window", WindowName(window)}});
                                        }});
    }
    if (auto* trains = container.TryResolve<TrainFactory>()) {
        // The end of each train's move, by train: scripts wait on it before the next drag.
        trains->TrainEndMove.Add({this, [this](TrainView* train) {
                                      const TrainConfig* config = train ? train->GetTrainConfig() : nullptr;
                                      // Unlike the board's tiles, which use null, a train without
                                      // a configuration is reported here as 0, so the field keeps
                                      // a numeric type for scripts that match on it.
                                      _trace.Write({{"event", "train_stopped"}, {"train", config ? config->TrainId : 0}});
                                  }});
    }
    HookTutorial();
    if (auto* save = container.TryResolve<SaveSystem>()) {
        save->Saved.Add({this, [this](size_t bytes) { _trace.Write({{"event", "saved"}, {"bytes", bytes}}); }});
    }
}

TutorialWindow* GameTrace::TipWindow() const {
    // Found in the scene: the window system registers its windows during start-up, after the
    // trace is hooked.
    auto* scene = _container.TryResolve<SceneData>();
    // The search starts at the scene's UI root, so without a scene or a UI root there is no tip
    // window to find.
    Transform* ui = scene ? scene->UI() : nullptr;
    return ui ? ui->GetGameObject()->GetComponentInChildren<TutorialWindow>(true) : nullptr;
}

// Subscribes to the tutorial's sources one by one, each on its own condition, so a missing one
// doesn't stop the others. The tip window and the pointer are looked up in the scene and must
// already exist there: they are hooked in this call only, whereas FillState searches for the tip
// window again each time.
void GameTrace::HookTutorial() {
    if (auto* tutorial = _container.TryResolve<TutorialSystem>()) {
        tutorial->OnStepStarted.Add({this, [this](int index, TutorialStepAction action) {
                                         _trace.Write({{"event", "tutorial_step_started"},
                                                       {"index", index},
                                                       {"action", std::string(EnumName(action))}});
                                     }});
        tutorial->OnStepEnded.Add(
            {this, [this](int index) { _trace.Write({{"event", "tutorial_step_ended"}, {"index", index}}); }});
        tutorial->OnTutorialFinished.Add({this, [this] { _trace.Write({{"event", "tutorial_finished"}}); }});
    }
    auto* scene = _container.TryResolve<SceneData>();
    if (TutorialWindow* tip = TipWindow()) {
        tip->TipOpened.Add({this, [this](const std::string& text) {
                                _trace.Write({{"event", "tutorial_tip_opened"}, {"text", text}});
                            }});
        tip->TipClosed.Add({this, [this] { _trace.Write({{"event", "tutorial_tip_closed"}}); }});
    }
    if (TutorialArrow* pointer = scene ? scene->Arrow() : nullptr) {
        pointer->SequenceStarted.Add({this, [this](const std::vector<Vector3>& points) {
                                          nlohmann::json path = nlohmann::json::array();
                                          // The whole path goes into a single line, its points in
                                          // the order the pointer visits them: two points give
                                          // [[x,y,z],[x,y,z]].
                                          for (const Vector3& point : points) path.push_back(PointJson(point));
                                          _trace.Write({{"event", "tutorial_pointer_started"}, {"path", std::move(path)}});
                                      }});
        pointer->SequenceStopped.Add({this, [this] { _trace.Write({{"event", "tutorial_pointer_stopped"}}); }});
    }
    if (auto* tutorial = _container.TryResolve<TutorialSystem>()) {
        tutorial->OnTargetArrowPlaced.Add({this, [this](TargetArrowVariant* arrow) {
                                               _trace.Write({{"event", "target_arrow_shown"},
                                                             {"position", PointJson(arrow->GetTransform().Position())}});
                                           }});
    }
    if (auto* factory = _container.TryResolve<TutorialFactory>()) {
        factory->ArrowRemoved.Add({this, [this](TargetArrowVariant*) { _trace.Write({{"event", "target_arrow_hidden"}}); }});
    }
}

// Writes into the object the caller passes and leaves its other fields alone. Most fields are
// written even when their system is absent, with 0, null or an empty array, so a reader can rely
// on finding them.
void GameTrace::FillState(nlohmann::json& state) const {
    auto* game = _container.TryResolve<GameSystem>();
    auto* params = _container.TryResolve<GameParamFactory>();
    // Reads a parameter owned by GameSystem; a missing factory and a missing parameter both read
    // as 0.
    const auto value = [&](GameParamType type) {
        const GameParam* param = params ? params->GetParam<GameSystem>(type) : nullptr;
        return param ? param->Value() : 0.f;
    };
    // "level" is the game system's level number, while "level_id" below is the id of the level
    // view that is loaded. The two come from different systems and needn't be equal, and only the
    // second becomes null between levels.
    state["level"] = game ? game->Level() : 0;
    state["soft"] = value(GameParamType::Soft);
    state["hard"] = value(GameParamType::Hard);
    nlohmann::json flags = nlohmann::json::array();
    if (auto* gameFlags = _container.TryResolve<GameFlags>()) {
        for (GameFlag flag : gameFlags->GetAllFlags()) flags.push_back(std::string(EnumName(flag)));
    }
    state["flags"] = std::move(flags);
    auto* levels = _container.TryResolve<LevelSystem>();
    const LevelView* level = levels ? levels->CurrentLevel() : nullptr;
    state["level_id"] = level ? nlohmann::json(level->Id()) : nlohmann::json(nullptr);
    nlohmann::json open = nlohmann::json::array();
    if (auto* windows = _container.TryResolve<WindowsSystem>()) {
        for (const BaseWindow* window : windows->All()) {
            // Windows that are registered but closed are left out, so the array is empty when
            // nothing is open.
            if (!window->IsClosed()) open.push_back(WindowName(window));
        }
    }
    state["windows_open"] = std::move(open);
    // Flat fields, so that a script's `until state` can match each one.
    if (auto* tutorial = _container.TryResolve<TutorialSystem>()) {
        // These two fields are the exception: without a tutorial system they are absent rather
        // than set to a default.
        state["tutorial_playing"] = tutorial->IsPlaying();
        state["tutorial_step"] = tutorial->CurrentStepIndex();
    }
    const TutorialWindow* tip = TipWindow();
    // The text is reported only while the tip is showing, so null means "not visible" as well as
    // "no such window".
    state["tutorial_tip"] = tip && tip->Showing() ? nlohmann::json(tip->TipText()) : nlohmann::json(nullptr);
    auto* factory = _container.TryResolve<TutorialFactory>();
    state["tutorial_target_arrows"] = factory ? factory->Arrows().size() : 0;
    state["grid"] = _board.GridState();
    size_t blocked = 0;
    // Counts from the JSON just stored, so it has to follow the "grid" assignment. Tiles with
    // Block true, false, true give 2; a null grid has nothing to iterate over and gives 0.
    for (const nlohmann::json& tile : state["grid"]) blocked += tile.value("Block", false) ? 1 : 0;
    state["blocked_tiles"] = blocked;
}

}  // namespace fl
