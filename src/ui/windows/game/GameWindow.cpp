/*
 * Runs the HUD of a level: currency counters, level label, task row, hint and restart. From Init
 * on, level events drive it: a session start fills the label and the tasks, and a level's
 * destruction clears the hint and the tasks and closes the window. The counters follow their
 * parameters from Open until Close. While a hint shows, the window also listens for the next
 * pointer press, and _hintShown keeps that subscription paired with its removal.
 */
#include "ui/windows/game/GameWindow.h"

#include "balance/GameBalanceConfigs.h"
#include "content/PrettyPrint.h"
#include "core/AppEventProvider.h"
#include "core/GameSystem.h"
#include "core/LevelSystem.h"
#include "camera/GameCamera.h"
#include "core/ITutorialEvents.h"
#include "core/LevelView.h"
#include "platform/render/Camera.h"
#include "puzzle/hint/BoardHint.h"
#include "puzzle/input/InputDragSystem.h"
#include "tutorial/TutorialArrow.h"
#include "params/GameParam.h"
#include "params/GameParamFactory.h"
#include "platform/Runtime.h"
#include "platform/container/Container.h"
#include "platform/io/Format.h"
#include "ui/widgets/TargetUIElement.h"
#include "ui/widgets/UIFactory.h"
#include "ui/windows/game/GameTexts.h"

namespace fl {

GameWindow::GameWindow() {
    // With both flags off this is a plain window: opening it through WindowsSystem first closes
    // the window on the stack.
    _addToOpenedStack = false;
    _toOpenedOverStack = false;
}

// Only scene references are copied. Services, the hint and the counter bindings are left to the
// copy's own Inject and Open.
GameWindow::GameWindow(const GameWindow& other)
    : BaseWindow(other),
      _softText(other._softText),
      _hardText(other._hardText),
      _levelText(other._levelText),
      _restartButton(other._restartButton),
      _hintButton(other._hintButton),
      _taskContainer(other._taskContainer),
      _resourcesContainer(other._resourcesContainer),
      _resourceItems(other._resourceItems) {}

void GameWindow::Inject(Container& container) {
    BaseWindow::Inject(container);
    _params = container.TryResolve<GameParamFactory>();
    _levelSystem = container.TryResolve<LevelSystem>();
    _appEventProvider = container.TryResolve<AppEventProvider>();
    _balance = container.TryResolve<GameBalanceConfigs>();
    _uiFactory = container.TryResolve<UIFactory>();
    _gameSystem = container.TryResolve<GameSystem>();
    _tutorial = container.TryResolve<ITutorialEvents>();
    _inputDrag = container.TryResolve<InputDragSystem>();
    _gameCamera = container.TryResolve<GameCamera>();
    _hint = std::make_unique<BoardHint>(container);
}

GameWindow::~GameWindow() {
    // A hint still on screen has a live subscription, which would otherwise call into a destroyed
    // window.
    if (_hintShown && _inputDrag) _inputDrag->PointDown.Remove(this, &GameWindow::HideHint);
}

void GameWindow::Init() {
    if (_levelSystem) {
        // For the window's whole life; a second Init must not subscribe twice.
        _levelSystem->OnStartSession.Remove(this, &GameWindow::OnStartSession);
        _levelSystem->OnDestroyLevel.Remove(this, &GameWindow::OnDestroyLevel);
        _levelSystem->OnStartSession.Add(this, &GameWindow::OnStartSession);
        _levelSystem->OnDestroyLevel.Add(this, &GameWindow::OnDestroyLevel);
    }
    if (BaseButton* button = _restartButton.Get())
        button->SetCallback({this, &GameWindow::Restart});
    if (BaseButton* button = _hintButton.Get())
        button->SetCallback({this, &GameWindow::ShowHint});
    BaseWindow::Init();
}

void GameWindow::UpdateLocalization() {
    if (BaseButton* button = _restartButton.Get())
        button->SetText(PrettyPrint::ToLocalized("RESTART_LEVEL_BUTTON_TEXT"));
    if (BaseButton* button = _hintButton.Get())
        button->SetText(PrettyPrint::ToLocalized("HINT_BUTTON_TEXT"));
}

void GameWindow::ShowHint() {
    if (!_hint || (_tutorial && _tutorial->IsPlaying())) return;
    TutorialArrow* arrow = SceneData.Get() ? SceneData.Get()->Arrow() : nullptr;
    const Camera* camera = _gameCamera ? _gameCamera->RenderCam() : nullptr;
    const auto positions = _hint->NextDragPositions();
    // Everything is checked before the arrow is touched, so when no hint can be given the arrow
    // stays as it was.
    if (!arrow || !camera || !positions) return;
    arrow->ShowWorldSpace();
    arrow->MoveBySequence(*positions, *camera);
    // A second press during a hint restarts the arrow's sequence but must not subscribe again.
    if (!_hintShown && _inputDrag) _inputDrag->PointDown.Add(this, &GameWindow::HideHint);
    _hintShown = true;
}

void GameWindow::HideHint() {
    // Without this check, a level ending with no hint on screen would stop an arrow sequence that
    // the hint did not start.
    if (!_hintShown) return;
    _hintShown = false;
    if (_inputDrag) _inputDrag->PointDown.Remove(this, &GameWindow::HideHint);
    if (TutorialArrow* arrow = SceneData.Get() ? SceneData.Get()->Arrow() : nullptr) arrow->StopSequence();
}

void GameWindow::Restart() {
    // The window closes and opens again within the load, so a quick second tap would find it open:
    // the time since it opened tells the two apart.
    Runtime* runtime = Runtime::Current();
    // Open stamps _openedAt from the same clock. Unscaled time keeps the guard equally long
    // whatever the game's time scale; with no runtime there is no guard.
    if (runtime && runtime->GetTime().UnscaledTimeSinceStart() - _openedAt < RESTART_GUARD)
        return;
    if (_levelSystem && _levelSystem->CurrentLevel())
        _levelSystem->LoadNextLevel();
}

void GameWindow::OnStartSession() {
    if (TextLabel* label = _levelText.Get())
        label->SetText(Format(PrettyPrint::ToLocalized("LEVEL_TEXT"), _gameSystem ? _gameSystem->Level() : 0));
    // A player wants to see what the level asks: its tasks go up as the level starts.
    const LevelView* level = _levelSystem ? _levelSystem->CurrentLevel() : nullptr;
    if (!level || !_balance)
        return;
    // The first config with the level's id supplies the tasks; if none matches, no tasks are
    // added.
    for (const LevelConfig& config : _balance->DefaultBalance().Levels) {
        if (config.Id == level->Id()) {
            ShowTargets(config);
            return;
        }
    }
}

void GameWindow::ShowTargets(const LevelConfig& levelConfig) {
    if (!_uiFactory)
        return;
    const size_t count = levelConfig.TaskConfig.size();
    for (size_t i = 0; i < count; ++i) {
        TargetUIElement* element = _uiFactory->SpawnTargetUI();
        if (!element)
            return;  // the pool has said why
        if (fl::RectTransform* container = _taskContainer.Get())
            element->GetTransform().SetParent(&container->GetTransform(), true);
        element->SetTask(levelConfig.TaskConfig[i]);
        // Set after the change of parent, so the element ends at scale one whatever scale it
        // arrived with.
        element->GetTransform().SetLocalScale(Vector3::One());
        // The container has no layout of its own: the tasks stand in a centred row, in order.
        if (fl::RectTransform* rect = element->RectTransform()) {
            const float step = rect->SizeDelta().x + TASK_SPACING;
            // Three tasks give offsets of -step, 0 and +step; two give -step / 2 and +step / 2,
            // which is why the division is done in floats. The step comes from each element's own
            // width, so the spacing is even only if the widths are equal.
            const float offset = (static_cast<float>(i) - static_cast<float>(count - 1) / 2.f) * step;
            rect->SetAnchoredPosition(Vector2(offset, 0.f));
        }
    }
}

void GameWindow::CompleteTarget(const TaskConfig& taskConfig, const TrainConfig& trainConfig) {
    if (!_uiFactory)
        return;
    for (TargetUIElement* element : _uiFactory->GetTargetUIElements()) {
        // Compared by address, not by content: two tasks with equal settings stay distinct, and a
        // copy of a config matches no element. Callers must pass the same object that the element
        // refers to.
        if (element && element->Config() == &taskConfig)
            element->Complete(trainConfig);
    }
}

void GameWindow::Open(const EventArgs& list) {
    // An open that replays over a running one binds the counters once, not twice.
    Unbind();
    if (_params) {
        // Fetched after Unbind, which needs the old pointers to detach from the parameters bound
        // last time.
        _soft = _params->GetParam<GameSystem>(GameParamType::Soft);
        _hard = _params->GetParam<GameSystem>(GameParamType::Hard);
    }
    if (_soft)
        _soft->UpdatedEvent.Add(this, &GameWindow::OnUpdateSoft);
    if (_hard)
        _hard->UpdatedEvent.Add(this, &GameWindow::OnUpdateHard);
    // The events report only updates made after subscribing, so the present values are written
    // here.
    UpdateCurrency();
    // Starts the restart guard; a replayed open starts it afresh.
    if (Runtime* runtime = Runtime::Current())
        _openedAt = runtime->GetTime().UnscaledTimeSinceStart();
    BaseWindow::Open(list);
}

void GameWindow::Close() {
    Unbind();
    BaseWindow::Close();
}

// May run with nothing bound, for example on a second Close. The pointers stay set, so like Init
// it relies on Remove accepting a handler that is not attached.
void GameWindow::Unbind() {
    if (_soft)
        _soft->UpdatedEvent.Remove(this, &GameWindow::OnUpdateSoft);
    if (_hard)
        _hard->UpdatedEvent.Remove(this, &GameWindow::OnUpdateHard);
}

void GameWindow::OnUpdateSoft() {
    // Cut toward zero, so 99.9 shows as 99; the hard counter goes through ToText instead. Without
    // a parameter both show the text for zero.
    if (TextLabel* label = _softText.Get())
        label->SetText(WholeNumberText(_soft ? _soft->Value() : 0.f));
}

void GameWindow::OnUpdateHard() {
    if (TextLabel* label = _hardText.Get())
        label->SetText(ToText(_hard ? _hard->Value() : 0.f));
}

void GameWindow::UpdateCurrency() {
    OnUpdateSoft();
    OnUpdateHard();
}

void GameWindow::OnDestroyLevel() {
    // Otherwise the arrow would go on showing a move on a level that is gone.
    HideHint();
    if (_uiFactory) {
        // A copy: removing shrinks the factory's list.
        const std::vector<TargetUIElement*> targets = _uiFactory->GetTargetUIElements();
        for (TargetUIElement* target : targets)
            _uiFactory->RemoveTargetUI(target);
    }
    // Closes directly instead of through WindowsSystem::CloseWindow, so the system learns of it
    // from the Closed event.
    Close();
}

void GameWindow::Fields(FieldVisitor& v) {
    BaseWindow::Fields(v);
    v("_softText", _softText);
    v("_hardText", _hardText);
    v("_levelText", _levelText);
    v("_restartButton", _restartButton);
    v("_hintButton", _hintButton);
    v("_taskContainer", _taskContainer);
    v("_resourcesContainer", _resourcesContainer);
    v("_resourceItems", _resourceItems);
}

}  // namespace fl
