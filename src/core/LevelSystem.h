#pragma once

#include <vector>

#include "core/LevelView.h"
#include "platform/events/Event.h"
#include "platform/scene/Ref.h"

namespace fl {

class AppEventProvider;
class Container;
class GameBalanceConfigs;
class GameCamera;
class GameSystem;
class ProjectSettings;
class SceneData;
class Templates;
class WindowsSystem;

// Owns the one current level: picks the template by number, instantiates it with injection, points
// the camera at it and announces each phase of its life.
class LevelSystem {
public:
    // Developer builds always start here.
    static constexpr int DEV_BUILD_LEVEL = 6;

    Event<> OnLoadedLevel;
    Event<> OnPlayLevel;
    Event<> OnDestroyLevel;
    Event<> OnGameStart;
    Event<> OnStartSession;

    LevelSystem() = default;
    LevelSystem(const LevelSystem&) = delete;
    LevelSystem& operator=(const LevelSystem&) = delete;
    // Collaborators from the container; GameSystem and GameCamera are looked up when first needed,
    // since they are built after this system.
    void Inject(Container& container);

    void LoadNextLevel();
    void LoadLevel(int id);
    void DestroyLevel();
    void PlayLevel() { OnPlayLevel.Invoke(); }
    void GameStart() { OnGameStart.Invoke(); }
    // Back to the just-loaded state without touching the level's scene.
    void RestartLevel();

    LevelView* CurrentLevel() const { return _currentLevel.Get(); }
    void SetCurrentLevel(LevelView* level) { _currentLevel = level; }

private:
    LevelView* FindPlacedLevel() const;
    LevelView* FindTemplate(int id) const;
    void PlaceCamera(LevelView& level);

    Container* _container = nullptr;
    ProjectSettings* _projectSettings = nullptr;
    SceneData* _root = nullptr;
    Templates* _templates = nullptr;
    AppEventProvider* _appEventProvider = nullptr;
    WindowsSystem* _windows = nullptr;
    GameBalanceConfigs* _balance = nullptr;
    Ref<LevelView> _currentLevel;
    // Levels torn down whose objects go at the end of the frame: no load may pick them up again.
    std::vector<Ref<LevelView>> _destroyedLevels;
    int _level = 0;
};

}  // namespace fl
