#pragma once

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "balance/TutorialConfig.h"
#include "balance/TutorialStepAction.h"
#include "balance/TutorialTarget.h"
#include "core/GameEvents.h"
#include "core/ITutorialEvents.h"
#include "platform/events/Event.h"
#include "platform/math/Vector3.h"
#include "platform/scene/EnumNames.h"

namespace fl {

class BaseWindow;
class Container;
class CustomTutorialTarget;
class GameBalanceConfigs;
class GameCamera;
class GameFlags;
class GameSystem;
class ISnapshotSaver;
class LevelSystem;
class ProjectSettings;
class SceneData;
class TargetArrow;
class TargetArrowVariant;
class TutorialArrow;
class TutorialFactory;
class TutorialWindow;
class WindowsSystem;

// Plays the scripted tutorial the first time the player plays: the tutorial table's rows for the
// level being played, one step a row. Each step shows something (blocked tiles, target arrows,
// the tip, the screen pointer along a path) and names what ends it, usually a game event of the
// puzzle arriving on the tutorial route. When the rows run out the tutorial finishes for good:
// tiles unblocked, aids put away, TutorialFinished set and saved.
//
// Handlers are subscribed at most once however many levels load, restart or continue; a level
// loaded while a tutorial plays puts that run away, so replaying level 1 starts it from the top.
class TutorialSystem final : public ITutorialEvents {
public:
    enum class TutorialNextStepCondition {
        None = 0,
        Tap = 1,
        PressedButton = 2,
        Action = 3,
        UIOpened = 4,
        UIClosed = 5,
        GoToNextStep = 6
    };

    // What ends a step: the condition and its parameter (a game event for Action, a window class
    // for UIOpened and UIClosed).
    struct StepEnd {
        TutorialNextStepCondition Condition = TutorialNextStepCondition::None;
        GameEvents GameEvent = GameEvents::RewardRequest;
        const std::type_info* WindowType = nullptr;
    };
    using Step = std::function<StepEnd()>;

    TutorialSystem() = default;
    ~TutorialSystem() override;
    TutorialSystem(const TutorialSystem&) = delete;
    TutorialSystem& operator=(const TutorialSystem&) = delete;

    // Step index and its row's action, when a step starts; the index when its condition is met;
    // the end of the whole tutorial. For the runner's trace.
    Event<int, TutorialStepAction> OnStepStarted;
    Event<int> OnStepEnded;
    Event<> OnTutorialFinished;
    // Each target arrow a step has put in its place.
    Event<TargetArrowVariant*> OnTargetArrowPlaced;

    // Collaborators come from the container at Init, when every system exists.
    void Inject(Container& container) { _container = &container; }
    void Init();

    void OnLevelLoaded();
    void OnPlayLevel();
    void StartTutorial(int tutorialId, int stepId);
    void OnButtonPressed();
    void OnWindowOpened(BaseWindow* window);
    void OnWindowClosed(BaseWindow* window);
    void OnAction(GameEvents eventType, const EventArgs& parameters) override;
    bool IsPlaying() const override { return _isPlaying; }

    int CurrentTutorialId() const { return _currentTutorialId; }
    int CurrentStepIndex() const { return _currentStepIndex; }
    size_t StepCount() const { return _steps.size(); }
    StepEnd NextStepCondition() const { return _nextStep; }

    // The world points of the pointer path named by `prefix` (prefix1, prefix2, ... while each
    // names a target the level has).
    std::vector<Vector3> PointerPath(const std::string& prefix) const;

private:
    void Resolve();
    void SubscribeHandlers();
    void UnsubscribeHandlers();
    Step MakeStep(const TutorialConfig& row);
    void StartStep(size_t index);
    void FinishStep();
    void FinishTutorial();
    // Puts away everything a running tutorial shows and forgets its steps.
    void StopAids();
    // The target arrows back to their pool, the tip closed, the pointer stopped.
    void PutAwayTipAndArrows();
    void SetTilesBlocked(bool blocked);
    // Every tutorial target of the scene, inactive ones included, skipping levels on their way out.
    std::vector<CustomTutorialTarget*> Targets() const;
    CustomTutorialTarget* FirstTarget(TutorialTarget target) const;

    StepEnd RunStartTutorial(const TutorialConfig& row);
    StepEnd RunRemovePeople(const TutorialConfig& row);
    StepEnd RunWaitBoat2();
    void ShowTipAndPointer(const TutorialConfig& row);

    int _currentTutorialId = 1;
    int _currentStepIndex = 1;
    std::vector<Step> _steps;
    std::vector<TutorialStepAction> _stepActions;
    StepEnd _nextStep;
    bool _isPlaying = false;
    bool _subscribed = false;
    bool _initialised = false;

    Container* _container = nullptr;
    ProjectSettings* _projectSettings = nullptr;
    SceneData* _sceneData = nullptr;
    WindowsSystem* _windows = nullptr;
    GameBalanceConfigs* _balance = nullptr;
    LevelSystem* _levels = nullptr;
    TargetArrow* _targetArrow = nullptr;
    GameFlags* _flags = nullptr;
    GameCamera* _camera = nullptr;
    TutorialFactory* _factory = nullptr;
    GameSystem* _game = nullptr;
    ISnapshotSaver* _saver = nullptr;
    TutorialWindow* _tutorial = nullptr;
    TutorialArrow* _arrow = nullptr;
};

}  // namespace fl

FL_ENUM_NAMES(fl::TutorialSystem::TutorialNextStepCondition, {0, "None"}, {1, "Tap"}, {2, "PressedButton"},
              {3, "Action"}, {4, "UIOpened"}, {5, "UIClosed"}, {6, "GoToNextStep"});
