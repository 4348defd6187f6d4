/*
 * Runs the tutorial as a list of steps built from the balance table. A level starting to play
 * leads to StartTutorial, which turns the matching rows into callables; StartStep calls one, and
 * the StepEnd it returns says what must happen before the next. Game events, button clicks and
 * window changes are compared with that condition, and a match moves the index on. Past the last
 * step FinishTutorial clears the screen, sets the finished flag and saves. StopAids is the common
 * reset, used on a new start, on a level load during play and at the end.
 */
#include "tutorial/TutorialSystem.h"

#include <optional>
#include <string>

#include "balance/GameBalanceConfigs.h"
#include "camera/GameCamera.h"
#include "content/ISnapshotSaver.h"
#include "content/PrettyPrint.h"
#include "content/ProjectSettings.h"
#include "core/GameFlags.h"
#include "core/GameSystem.h"
#include "core/LevelSystem.h"
#include "core/LevelView.h"
#include "core/SceneData.h"
#include "platform/container/Container.h"
#include "platform/io/Format.h"
#include "platform/io/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "puzzle/board/CollisionListener.h"
#include "tutorial/CustomTutorialTarget.h"
#include "tutorial/TargetArrow.h"
#include "tutorial/TargetArrowVariant.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialFactory.h"
#include "tutorial/TutorialWindow.h"
#include "ui/windows/BaseButton.h"
#include "ui/windows/WindowsSystem.h"

namespace fl {
namespace {

using Condition = TutorialSystem::TutorialNextStepCondition;

// Builds the end condition for a step that waits for one game event, which OnAction later
// compares.
TutorialSystem::StepEnd OnEvent(GameEvents gameEvent) {
    TutorialSystem::StepEnd end;
    end.Condition = Condition::Action;
    end.GameEvent = gameEvent;
    return end;
}

// Where a target arrow stands, how it is turned and how big it is.
const Vector3 ARROW_LIFT{0.f, 1.f, 0.f};
const Vector3 ARROW_EULER{0.f, 90.f, 0.f};
const Vector3 ARROW_SCALE{2.f, 2.f, 2.f};

}  // namespace

TutorialSystem::~TutorialSystem() {
    // The click event outlives every game; the window system, made after this system, is gone
    // by now and took its events with it.
    BaseButton::AnyButtonClickedEvent.Remove(this, &TutorialSystem::OnButtonPressed);
    if (_levels) {
        _levels->OnLoadedLevel.Remove(this, &TutorialSystem::OnLevelLoaded);
        _levels->OnPlayLevel.Remove(this, &TutorialSystem::OnPlayLevel);
    }
}

void TutorialSystem::Resolve() {
    // Without a container the pointers keep their present values. A service that is not registered
    // may be null, so the code below checks each pointer before using it.
    if (!_container)
        return;
    _projectSettings = _container->TryResolve<ProjectSettings>();
    _sceneData = _container->TryResolve<SceneData>();
    _windows = _container->TryResolve<WindowsSystem>();
    _balance = _container->TryResolve<GameBalanceConfigs>();
    _levels = _container->TryResolve<LevelSystem>();
    _targetArrow = _container->TryResolve<TargetArrow>();
    _flags = _container->TryResolve<GameFlags>();
    _camera = _container->TryResolve<GameCamera>();
    _factory = _container->TryResolve<TutorialFactory>();
    _game = _container->TryResolve<GameSystem>();
    _saver = _container->TryResolve<ISnapshotSaver>();
}

void TutorialSystem::Init() {
    if (_initialised)
        return;
    // Set before the work, so a second call can't add the level handlers twice.
    _initialised = true;
    Resolve();
    if (_windows)
        _tutorial = dynamic_cast<TutorialWindow*>(_windows->GetWindow<TutorialWindow>());
    _arrow = _sceneData ? _sceneData->Arrow() : nullptr;
    // The pointer notes its present parent here, so this has to come before anything pins it to
    // another element.
    if (_arrow)
        _arrow->Init();
    if (_levels) {
        // Only level events are followed from the start; clicks and windows wait for
        // SubscribeHandlers.
        _levels->OnLoadedLevel.Add(this, &TutorialSystem::OnLevelLoaded);
        _levels->OnPlayLevel.Add(this, &TutorialSystem::OnPlayLevel);
    }
    if (_targetArrow)
        _targetArrow->Hide();
}

void TutorialSystem::SubscribeHandlers() {
    // Both a level load and a tutorial start call this. The flag keeps one subscription, since a
    // handler added twice could finish two steps on one click.
    if (_subscribed)
        return;
    _subscribed = true;
    BaseButton::AnyButtonClickedEvent.Add(this, &TutorialSystem::OnButtonPressed);
    if (_windows) {
        _windows->WindowOpenedEvent.Add(this, &TutorialSystem::OnWindowOpened);
        _windows->WindowClosedEvent.Add(this, &TutorialSystem::OnWindowClosed);
    }
}

void TutorialSystem::UnsubscribeHandlers() {
    if (!_subscribed)
        return;
    _subscribed = false;
    BaseButton::AnyButtonClickedEvent.Remove(this, &TutorialSystem::OnButtonPressed);
    if (_windows) {
        _windows->WindowOpenedEvent.Remove(this, &TutorialSystem::OnWindowOpened);
        _windows->WindowClosedEvent.Remove(this, &TutorialSystem::OnWindowClosed);
    }
}

void TutorialSystem::OnLevelLoaded() {
    SubscribeHandlers();
    // The level a running tutorial was showing things on is gone or back at its start.
    if (_isPlaying) {
        // The run is dropped without setting the finished flag, so the tutorial can start again
        // from its first step when the level is played.
        StopAids();
        _isPlaying = false;
    }
    const LevelView* level = _levels ? _levels->CurrentLevel() : nullptr;
    const bool devBuild = _projectSettings && _projectSettings->DevBuild;
    // Level 1 starts playing as soon as it is loaded; a development build does so on every level.
    if (_levels && ((level && level->Id() == 1) || devBuild))
        _levels->PlayLevel();
}

void TutorialSystem::OnPlayLevel() {
    const bool skip = _projectSettings && _projectSettings->SkipTutorial;
    const bool finished = _flags && _flags->Has(GameFlag::TutorialFinished);
    if (!skip && !finished) {
        // Set before the start, because a tutorial without usable rows finishes inside
        // StartTutorial and clears the flag. Set afterwards, it would stay true with no step to
        // play.
        _isPlaying = true;
        StartTutorial(_game ? _game->Level() : 1, 1);
        return;
    }
    _isPlaying = false;
    // Reached with `finished` false only when the settings skip the tutorial: it is then recorded
    // as done and saved. When it was finished earlier, nothing is written.
    if (_flags && !finished) {
        _flags->Set(GameFlag::TutorialFinished);
        if (_saver)
            _saver->Save();
    }
}

void TutorialSystem::StartTutorial(int tutorialId, int stepId) {
    SubscribeHandlers();
    // A second start replaces the steps of the first instead of playing them twice.
    StopAids();
    _currentTutorialId = tutorialId;
    if (_balance) {
        for (const TutorialConfig& row : _balance->DefaultBalance().Tutorial) {
            // Rows are kept in table order, not sorted by StepId. The step index counts kept rows
            // from 0: for rows 1 to 4 and a stepId of 3, index 0 is row 3 and index 1 is row 4.
            if (row.Region != tutorialId || row.StepId < stepId)
                continue;
            // A row whose action is None gives an empty callable and is dropped. The two lists
            // grow together, so one index serves both.
            if (Step step = MakeStep(row)) {
                _steps.push_back(std::move(step));
                _stepActions.push_back(row.StepAction);
            }
        }
    }
    // With no steps collected this finishes the tutorial at once, flag and save included.
    StartStep(0);
}

// Wraps a table row in a callable that does its work only when StartStep reaches it. Steps that
// need the row capture it by value, so they don't depend on the table staying in place.
TutorialSystem::Step TutorialSystem::MakeStep(const TutorialConfig& row) {
    switch (row.StepAction) {
        case TutorialStepAction::StartTutorial:
            return [this, row] { return RunStartTutorial(row); };
        case TutorialStepAction::WaitBoat:
            return [] { return OnEvent(GameEvents::PeopleStopped); };
        case TutorialStepAction::WaitBoat2:
            return [this] { return RunWaitBoat2(); };
        case TutorialStepAction::RemovePeople:
            return [this, row] { return RunRemovePeople(row); };
        case TutorialStepAction::None:
            break;
    }
    return {};
}

void TutorialSystem::StartStep(size_t index) {
    // Running past the end is the normal way to finish: with 4 steps, index 4 lands here.
    if (index >= _steps.size()) {
        FinishTutorial();
        return;
    }
    _currentStepIndex = static_cast<int>(index);
    // The step does its work here, so its tip and arrows are already up when OnStepStarted is
    // raised.
    _nextStep = _steps[index]();
    Log::Info(Format("tutorial step {0}", _currentStepIndex));
    OnStepStarted.Invoke(_currentStepIndex, _stepActions[index]);
    // A step that waits for nothing is ended at once and the next one starts from within this
    // call.
    if (_nextStep.Condition == Condition::GoToNextStep) {
        OnStepEnded.Invoke(_currentStepIndex);
        StartStep(index + 1);
    }
}

void TutorialSystem::OnAction(GameEvents eventType, const EventArgs&) {
    // An event counts only while the current step waits for it. One that arrives early is not
    // remembered: a BoatStopped raised during a step waiting for TaskCompleted has no effect on
    // the later step.
    if (!_isPlaying || _nextStep.Condition != Condition::Action || _nextStep.GameEvent != eventType)
        return;
    OnStepEnded.Invoke(_currentStepIndex);
    StartStep(static_cast<size_t>(_currentStepIndex + 1));
}

void TutorialSystem::OnButtonPressed() {
    if (_isPlaying && _nextStep.Condition == Condition::PressedButton)
        FinishStep();
}

void TutorialSystem::OnWindowOpened(BaseWindow* window) {
    // Compares the exact runtime type, so a window derived from the awaited one does not match.
    // The null check must come first, as typeid on a null pointer's target throws.
    if (_isPlaying && window && _nextStep.Condition == Condition::UIOpened && _nextStep.WindowType &&
        *_nextStep.WindowType == typeid(*window))
        FinishStep();
}

void TutorialSystem::OnWindowClosed(BaseWindow* window) {
    if (_isPlaying && window && _nextStep.Condition == Condition::UIClosed && _nextStep.WindowType &&
        *_nextStep.WindowType == typeid(*window))
        FinishStep();
}

void TutorialSystem::FinishStep() {
    if (_targetArrow)
        _targetArrow->Hide();
    OnStepEnded.Invoke(_currentStepIndex);
    StartStep(static_cast<size_t>(_currentStepIndex + 1));
}

void TutorialSystem::FinishTutorial() {
    // Comes first because it unblocks tiles and empties the step list; the ids are reset to -1
    // only after that.
    StopAids();
    _isPlaying = false;
    _currentTutorialId = -1;
    _currentStepIndex = -1;
    UnsubscribeHandlers();
    // The flag is set before saving so that the snapshot can include it.
    if (_flags)
        _flags->Set(GameFlag::TutorialFinished);
    // Saved at once: a player who quits right after the tutorial keeps the level it earned.
    if (_saver)
        _saver->Save();
    // Raised last, so listeners find the tutorial stopped, the flag set and the save already
    // requested.
    OnTutorialFinished.Invoke();
}

void TutorialSystem::StopAids() {
    // The only place where tiles are unblocked, so those blocked by the first step stay blocked
    // through the later ones. It looks at the current level's targets alone.
    SetTilesBlocked(false);
    if (_targetArrow)
        _targetArrow->Hide();
    PutAwayTipAndArrows();
    _steps.clear();
    _stepActions.clear();
    // Clears the awaited condition together with the steps, so nothing of the old run is left to
    // match an event.
    _nextStep = {};
}

void TutorialSystem::PutAwayTipAndArrows() {
    if (_tutorial)
        _tutorial->Close();
    if (_arrow)
        _arrow->StopSequence();
    // The arrows stand outside the level: left out, they would stay on screen on the next one.
    if (_factory)
        _factory->Clear();
}

// Blocks the marked tiles, stands an arrow over each marked place, then shows the tip and pointer.
// The step lasts until TaskCompleted.
TutorialSystem::StepEnd TutorialSystem::RunStartTutorial(const TutorialConfig& row) {
    SetTilesBlocked(true);
    if (_factory) {
        for (CustomTutorialTarget* target : Targets()) {
            if (target->Target() != TutorialTarget::TargetArrow)
                continue;
            TargetArrowVariant* arrow = _factory->SpawnArrow();
            // An empty answer means the pool can't supply arrows, so the remaining targets are not
            // tried. The step still goes on with its tip and pointer.
            if (!arrow)
                break;
            // The arrow is placed once from the target's world position: a target at (2, 0, 3)
            // gets its arrow at (2, 1, 3). It won't follow if the target moves later.
            arrow->SetPosition(target->GetTransform().Position() + ARROW_LIFT);
            arrow->GetTransform().SetEulerAngles(ARROW_EULER);
            arrow->GetTransform().SetLocalScale(ARROW_SCALE);
            OnTargetArrowPlaced.Invoke(arrow);
        }
    }
    ShowTipAndPointer(row);
    return OnEvent(GameEvents::TaskCompleted);
}

TutorialSystem::StepEnd TutorialSystem::RunRemovePeople(const TutorialConfig& row) {
    ShowTipAndPointer(row);
    return OnEvent(GameEvents::TaskCompleted);
}

TutorialSystem::StepEnd TutorialSystem::RunWaitBoat2() {
    // Clears the view while the boat is awaited, but leaves tiles blocked and the step list
    // intact, which StopAids would not.
    PutAwayTipAndArrows();
    return OnEvent(GameEvents::BoatStopped);
}

void TutorialSystem::ShowTipAndPointer(const TutorialConfig& row) {
    std::vector<Vector3> path = PointerPath(row.StepActionParam1);
    // An empty name is a row that wants no pointer and passes silently. A name yielding one point
    // is reported, yet the pointer is still shown, standing still.
    if (path.size() < 2 && !row.StepActionParam1.empty())
        Log::Warning(
            Format("Tutorial (region {0}, step {1}): the pointer path '{2}' names {3} target(s); it needs "
                   "two to move",
                   row.Region, row.StepId, row.StepActionParam1, path.size()));
    // The table holds a text token; the tip shows it in the player's language.
    if (_tutorial)
        _tutorial->Open(PrettyPrint::ToLocalized(row.StepActionParam2));
    if (!_arrow)
        return;
    // With a camera the world points go along too, so the pointer can be projected again while it
    // moves.
    if (const Camera* camera = _camera ? _camera->RenderCam() : nullptr)
        _arrow->MoveBySequence(std::move(path), *camera);
    else
        _arrow->MoveBySequence(std::move(path));
}

std::vector<Vector3> TutorialSystem::PointerPath(const std::string& prefix) const {
    std::vector<Vector3> path;
    if (prefix.empty())
        return path;
    // Numbers start at 1 and the first gap ends the path: if targets 1, 2 and 4 are in the scene,
    // only the first two become points. The loop ends by itself, as the enum has a finite set of
    // names.
    for (int n = 1;; ++n) {
        const std::optional<TutorialTarget> target = EnumFromName<TutorialTarget>(prefix + std::to_string(n));
        if (!target)
            break;
        const CustomTutorialTarget* found = FirstTarget(*target);
        if (!found)
            break;
        path.push_back(found->GetTransform().Position());
    }
    return path;
}

void TutorialSystem::SetTilesBlocked(bool blocked) {
    for (CustomTutorialTarget* target : Targets()) {
        // Other kinds of target share the list, and a marked object without a CollisionListener is
        // passed over.
        if (target->Target() != TutorialTarget::BlockTile1)
            continue;
        CollisionListener* tile = target->GetGameObject()->GetComponent<CollisionListener>();
        if (!tile)
            continue;
        if (blocked)
            tile->BlockTile();
        else
            tile->UnblockTile();
    }
}

std::vector<CustomTutorialTarget*> TutorialSystem::Targets() const {
    std::vector<CustomTutorialTarget*> targets;
    if (!_sceneData)
        return targets;
    // With no current level, only targets that belong to no level at all pass the test below.
    const LevelView* current = _levels ? _levels->CurrentLevel() : nullptr;
    for (CustomTutorialTarget* target :
         _sceneData->GetGameObject()->GetComponentsInChildren<CustomTutorialTarget>(true)) {
        // A level replaced in this frame is still in the scene until the frame ends.
        const LevelView* level = target->GetGameObject()->GetComponentInParent<LevelView>();
        if (!level || level == current)
            targets.push_back(target);
    }
    return targets;
}

// Gives the first match in the order of Targets(), so of two objects with the same mark the later
// one is never used. Null when none matches, which ends a pointer path.
CustomTutorialTarget* TutorialSystem::FirstTarget(TutorialTarget target) const {
    for (CustomTutorialTarget* candidate : Targets()) {
        if (candidate->Target() == target)
            return candidate;
    }
    return nullptr;
}

}  // namespace fl
