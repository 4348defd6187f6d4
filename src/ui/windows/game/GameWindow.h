#pragma once

#include <memory>
#include <vector>

#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/ui/TextLabel.h"
#include "ui/widgets/ResourceItem.h"
#include "ui/windows/BaseButton.h"
#include "ui/windows/BaseWindow.h"

namespace fl {

class AppEventProvider;
class BoardHint;
class GameCamera;
class ITutorialEvents;
class InputDragSystem;
class GameBalanceConfigs;
class GameParam;
class GameParamFactory;
class GameSystem;
class LevelSystem;
class UIFactory;
struct LevelConfig;
struct TaskConfig;
struct TrainConfig;

// The in-level HUD: the two currency counters, the level caption and the level's task targets. It closes itself when a
// level is torn down and is opened again by the next load, so it must be a plain window (neither
// stacked nor over the stack): opening it then closes the end-of-level window.
class GameWindow final : public BaseWindow {
    FL_COMPONENT(GameWindow)

public:
    // Gap between two task target widgets in the row, in reference pixels.
    static constexpr float TASK_SPACING = 24.f;
    // A restart within this long (unscaled seconds) of the level's load is the same tap again.
    static constexpr float RESTART_GUARD = 0.3f;

    GameWindow();
    GameWindow(const GameWindow& other);
    ~GameWindow() override;

    void Inject(Container& container) override;
    void Init() override;
    void Open(const EventArgs& list) override;
    void Close() override;
    void UpdateLocalization() override;
    // The HUD's way out of a stuck or botched level: loads it again, as the end-of-level Restart.
    void Restart();
    // For a stuck player: the tutorial's pointer runs along the next drag of a shortest solution
    // from the board as it stands, until the next press. Nothing while the tutorial plays (the
    // pointer is its own) or while the board is not at rest.
    void ShowHint();
    void HideHint();

    void OnStartSession();
    void OnDestroyLevel();
    void OnUpdateSoft();
    void OnUpdateHard();
    void UpdateCurrency();
    // One task target widget per task of the level, in order, under the task container.
    void ShowTargets(const LevelConfig& levelConfig);
    // Ticks the step's icon on the widget of its task (both the balance's own records).
    void CompleteTarget(const TaskConfig& taskConfig, const TrainConfig& trainConfig);

    void Fields(FieldVisitor& v) override;

private:
    void Unbind();

    Ref<TextLabel> _softText;
    Ref<TextLabel> _hardText;
    Ref<TextLabel> _levelText;
    Ref<BaseButton> _restartButton;
    Ref<BaseButton> _hintButton;
    Ref<fl::RectTransform> _taskContainer;
    Ref<Transform> _resourcesContainer;
    std::vector<Ref<ResourceItem>> _resourceItems;

    GameParamFactory* _params = nullptr;
    LevelSystem* _levelSystem = nullptr;
    AppEventProvider* _appEventProvider = nullptr;
    GameBalanceConfigs* _balance = nullptr;
    UIFactory* _uiFactory = nullptr;
    GameSystem* _gameSystem = nullptr;
    ITutorialEvents* _tutorial = nullptr;
    InputDragSystem* _inputDrag = nullptr;
    GameCamera* _gameCamera = nullptr;
    std::unique_ptr<BoardHint> _hint;
    bool _hintShown = false;
    GameParam* _soft = nullptr;
    GameParam* _hard = nullptr;
    float _openedAt = 0.f;
};

}  // namespace fl
