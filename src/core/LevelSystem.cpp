/*
 * Swaps levels in a fixed order: the old one is torn down first, then a level is found or
 * instantiated, made current, activated and given the camera, and only then announced. Listeners
 * can therefore read CurrentLevel while the load events run. Teardown mirrors this by announcing
 * the end while the level is still current. Destroyed levels are remembered for a while, because
 * their objects stay in the scene until the end of the frame.
 */
#include "core/LevelSystem.h"

#include <algorithm>

#include "balance/GameBalanceConfigs.h"
#include "camera/GameCamera.h"
#include "content/ProjectSettings.h"
#include "content/Templates.h"
#include "core/AppEventProvider.h"
#include "core/GameSystem.h"
#include "core/InvokeSystem.h"
#include "core/SceneData.h"
#include "platform/container/Container.h"
#include "platform/io/Format.h"
#include "platform/io/Log.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Destroy.h"
#include "ui/windows/WindowsSystem.h"
#include "ui/windows/game/GameWindow.h"

namespace fl {

void LevelSystem::Inject(Container& container) {
    _container = &container;
    _projectSettings = container.TryResolve<ProjectSettings>();
    _root = container.TryResolve<SceneData>();
    _templates = container.TryResolve<Templates>();
    _appEventProvider = container.TryResolve<AppEventProvider>();
    _windows = container.TryResolve<WindowsSystem>();
    _balance = container.TryResolve<GameBalanceConfigs>();
}

void LevelSystem::LoadNextLevel() {
    if (_projectSettings && _projectSettings->DevBuild) {
        LoadLevel(DEV_BUILD_LEVEL);
        return;
    }
    // Looked up on each call, because GameSystem is built after this system. Without it, level 1
    // is loaded.
    GameSystem* game = _container ? _container->TryResolve<GameSystem>() : nullptr;
    _level = game ? game->Level() : 1;
    LoadLevel(_level);
}

LevelView* LevelSystem::FindTemplate(int id) const {
    return Templates::LoadTemplate<LevelView>([id](const LevelView& level) { return level.Id() == id; });
}

// Returns the first level under the scene root that is not already torn down. Without the check
// against _destroyedLevels, a reload in the same frame could pick up the level that is about to
// vanish. Needs _root to be set.
LevelView* LevelSystem::FindPlacedLevel() const {
    for (LevelView* level : _root->GetGameObject()->GetComponentsInChildren<LevelView>(true)) {
        const bool destroyed = std::any_of(_destroyedLevels.begin(), _destroyedLevels.end(),
                                           [level](const Ref<LevelView>& gone) { return gone.Get() == level; });
        if (!destroyed) return level;
    }
    return nullptr;
}

void LevelSystem::LoadLevel(int id) {
    if (CurrentLevel()) DestroyLevel();

    LevelView* level = nullptr;
    const bool devBuild = _projectSettings && _projectSettings->DevBuild;
    if (devBuild && _root) {
        // A level placed in the scene by hand is played whatever its id.
        level = FindPlacedLevel();
        if (level) {
            // A placed level was not instantiated through the container, so it is bound here by
            // hand.
            _container->BindInstance(*level).NonLazy();
        }
    }
    if (!level) {
        const int maxLevels = _balance ? _balance->DefaultBalance().MaxLevels : _level;
        // Outside developer builds the number comes from _level, capped at the last level that
        // exists: with _level 12 and MaxLevels 10, template 10 is loaded.
        const int number = devBuild ? id : std::min(_level, maxLevels);
        LevelView* source = FindTemplate(number);
        // The old level is already gone here, so a failed search leaves no current level, and none
        // of the load events fire.
        if (!source) {
            Log::Warning(Format("(0001) Level with index {0} not found", id));
            return;
        }
        Transform* parent = _root ? &_root->GetTransform() : nullptr;
        GameObject& copy = _container->InstantiatePrefab(*source->GetGameObject(), parent);
        level = copy.GetComponent<LevelView>();
    }
    // Must come before the events below, whose handlers may ask for the current level.
    _currentLevel = level;
    level->GetGameObject()->SetActive(true);
    PlaceCamera(*level);

    if (_appEventProvider) _appEventProvider->TriggerEvent(GameEvents::LevelStart, {level->Id()});
    OnLoadedLevel.Invoke();
    OnStartSession.Invoke();
    if (_windows) _windows->OpenWindow<GameWindow>();
}

void LevelSystem::PlaceCamera(LevelView& level) {
    Transform* point = level.CameraPoint();
    GameCamera* camera = _container ? _container->TryResolve<GameCamera>() : nullptr;
    if (!point) {
        Log::Error("Level " + std::to_string(level.Id()) + " has no camera point");
        return;
    }
    if (!camera) return;
    camera->ChangeSaveData(point->Position(), point->EulerAngles(), true);
    if (VirtualCamera* virtualCamera = camera->GetVirtualCamera()) {
        // Hangs the virtual camera under the level's camera point, which is why DestroyLevel has
        // to move it out again.
        virtualCamera->GetTransform().SetParent(point, true);
    }
}

void LevelSystem::DestroyLevel() {
    LevelView* level = CurrentLevel();
    if (_appEventProvider && level) _appEventProvider->TriggerEvent(GameEvents::LevelFinish, {level->Id()});
    OnDestroyLevel.Invoke();
    // Drops every pending call in the game, whoever owns it, so none fires into the destroyed
    // level. It follows the event so that calls scheduled by its handlers go too.
    InvokeSystem::Clear();
    if (_container) _container->Unbind<LevelView>();
    if (level) {
        // The virtual camera sits under the level's camera point; it outlives the level.
        GameCamera* camera = _container ? _container->TryResolve<GameCamera>() : nullptr;
        VirtualCamera* virtualCamera = camera ? camera->GetVirtualCamera() : nullptr;
        // Moved only if it really sits under this level; left there, it would be destroyed along
        // with it.
        if (virtualCamera && virtualCamera->GetTransform().IsChildOf(level->GetTransform())) {
            virtualCamera->GetTransform().SetParent(&camera->GetTransform(), true);
        }
        // Entries whose object has gone are dropped first, so the list does not grow with each
        // level.
        std::erase_if(_destroyedLevels, [](const Ref<LevelView>& gone) { return !gone; });
        _destroyedLevels.emplace_back(level);
        Destroy(level->GetGameObject());
    }
    _currentLevel = nullptr;
}

// Replays the destroy and load events around a cleared call queue. The level object, the camera
// and the analytics events are left alone, and OnStartSession does not fire again.
void LevelSystem::RestartLevel() {
    OnDestroyLevel.Invoke();
    InvokeSystem::Clear();
    OnLoadedLevel.Invoke();
}

}  // namespace fl
