#pragma once

#include <functional>
#include <memory>

#include "balance/GameBalanceConfigs.h"
#include "content/GameResources.h"
#include "content/Localization.h"
#include "content/ProjectSettings.h"
#include "content/Templates.h"
#include "platform/container/Container.h"
#include "platform/time/SteadyClock.h"
#include "services/sdk/ServicesSettings.h"

namespace fl {

class DeviceInfo;
class GameInstaller;
class IHttpClient;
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

    // Before Start: the HTTP client the game talks through, and the clock that level times are
    // measured on instead of the machine's steady clock (a headless run passes its simulated
    // time). A front end gives the platform's real client (MakePlatformHttpClient); without one the
    // game runs offline, as on a device without a network: every request fails unanswered. The
    // first form does not own the client, the second does.
    void SetHttpClient(IHttpClient* client) { _http = client; }
    void SetHttpClient(std::unique_ptr<IHttpClient> client);
    void SetClock(SteadyClock clock) { _clock = std::move(clock); }

    // Reads every asset record except the project settings, which the caller may have changed;
    // the services settings once, for every service that needs them.
    bool LoadContent();
    // Builds the scene, installs, and starts the game (the loading pipeline runs inside). `beforeStart`
    // runs once everything is created and injected, just before start-up begins. False, after its
    // log lines, when the scene cannot be built. The game keeps reading `settings` while it runs:
    // they must outlive this bootstrap.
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
    ServicesSettings _services;
    SteadyClock _clock;
    // Declared before the container so that it outlives every system holding it.
    std::unique_ptr<IHttpClient> _ownedHttp;
    IHttpClient* _http = nullptr;
    Container _container;
};

}  // namespace fl
