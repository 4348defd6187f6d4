#pragma once

#include <functional>
#include <memory>

#include "balance/GameBalanceConfigs.h"
#include "content/GameResources.h"
#include "content/Localization.h"
#include "content/ProjectSettings.h"
#include "content/Templates.h"
#include "platform/container/Container.h"

namespace fl {

class DeviceInfo;
class GameInstaller;
class IPreferenceStore;
class Runtime;
class UrlOpener;

// Assembles a running game from the content folder: the asset records, the game scene document
// ("scenes/Game.json"), both installers and the frame hook-up. One per run.
class GameBootstrap {
public:
    static constexpr const char* SCENE_PATH = "scenes/Game.json";
    static constexpr const char* APPLICATION_ID = "app.ferryline.game";
    static constexpr const char* PRODUCT_NAME = "Ferryline";

    // The store and the URL opener belong to the caller and outlive the game.
    GameBootstrap(Runtime& runtime, IPreferenceStore& store, UrlOpener* urlOpener);
    ~GameBootstrap();
    GameBootstrap(const GameBootstrap&) = delete;
    GameBootstrap& operator=(const GameBootstrap&) = delete;

    // Reads every asset record except the project settings, which the caller may have changed.
    bool LoadContent();
    // Builds the scene, installs, and starts the game (the loading pipeline runs inside). `beforeStart`
    // runs once everything is created and injected, just before start-up begins. False, after its
    // log lines, when the scene cannot be built.
    bool Start(ProjectSettings& settings, const std::function<void(Container&)>& beforeStart = {});

    Container& GetContainer() { return _container; }

private:
    Runtime& _runtime;
    IPreferenceStore& _store;
    UrlOpener* _urlOpener;
    std::unique_ptr<Templates> _templates;
    std::unique_ptr<GameResources> _resources;
    std::unique_ptr<Localization> _localization;
    GameBalanceConfigs _balances;
    std::unique_ptr<DeviceInfo> _device;
    Container _container;
};

}  // namespace fl
