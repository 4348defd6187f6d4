/*
 * Builds the running game in a set order: load the content records, build the scene document, bind
 * the shared services, run both installers, inject the scene and hook the container into the
 * runtime's frame. Start does all of this and stops with false if a needed piece is missing. The
 * destructor detaches the game from the runtime again. The container holds references to objects
 * owned here, so they must stay alive as long as it does.
 */
#include "game/GameBootstrap.h"

#include "camera/GameCamera.h"
#include "content/ContentFolder.h"
#include "core/SceneData.h"
#include "game/GameInstaller.h"
#include "game/ProjectInstaller.h"
#include "platform/Runtime.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/UrlOpener.h"
#include "platform/io/IPreferenceStore.h"
#include "platform/io/Json.h"
#include "platform/io/JsonDocument.h"
#include "platform/io/Log.h"
#include "platform/net/RecordingHttpClient.h"
#include "platform/render/CameraBrain.h"
#include "platform/scene/SceneDocument.h"

namespace fl {

GameBootstrap::GameBootstrap(Runtime& runtime, IPreferenceStore& store, UrlOpener* urlOpener)
    : _runtime(runtime), _store(store), _urlOpener(urlOpener), _container(&runtime.ActiveScene()) {}

// The frame callbacks capture `this`, so they are replaced with empty ones before anything they
// use goes away.
GameBootstrap::~GameBootstrap() {
    // The scene's components hold references into the systems; they go first.
    _runtime.SetGameFrame({}, {});
    // The runtime holds a plain pointer, cleared before an owned client is destroyed with the
    // members.
    _runtime.SetHttpClient(nullptr);
    _runtime.ActiveScene().Clear();
    Templates::SetInstance(nullptr);
    GameResources::SetInstance(nullptr);
    Localization::SetInstance(nullptr);
}

// Ownership stays in _ownedHttp, while the rest of the class uses _http whichever overload set it.
void GameBootstrap::SetHttpClient(std::unique_ptr<IHttpClient> client) {
    _ownedHttp = std::move(client);
    _http = _ownedHttp.get();
}

bool GameBootstrap::LoadContent() {
    _templates = Templates::LoadShipped();
    _resources = GameResources::Load(ContentFolder::PathOf(GameResources::RESOURCE_PATH));
    // Resources and localization fall back to empty objects because Start dereferences both.
    // Missing templates or balances make the result false instead.
    if (!_resources) _resources = std::make_unique<GameResources>();
    _localization = Localization::Load(ContentFolder::PathOf(Localization::RESOURCE_PATH));
    if (!_localization) _localization = std::make_unique<Localization>();
    _services = ServicesSettings::LoadFromContent();
    return _balances.LoadFromFile(ContentFolder::PathOf(GameBalanceConfigs::RESOURCE_PATH)) && _templates;
}

bool GameBootstrap::Start(ProjectSettings& settings, const std::function<void(Container&)>& beforeStart) {
    // Content the caller has already loaded is not read again.
    if (!_templates && !LoadContent()) return false;
    const auto scenePath = ContentFolder::PathOf(SCENE_PATH);
    const auto document = ReadJsonDocumentFile(scenePath);
    if (!document) return false;
    // Templates are found by name in the loaded set, while documents the scene refers to are read
    // relative to the content folder.
    DocumentContext context{scenePath.string(),
                            [this](std::string_view name) { return _templates->FindTemplate(name); },
                            [](std::string_view path) { return ReadJsonDocumentFile(ContentFolder::PathOf(path)); }};
    GameObject* root = LoadObject(document->Root(), _runtime.ActiveScene(), nullptr, context);
    // The installer must sit on the root object itself; a document that yields no root ends in the
    // same error.
    GameInstaller* installer = root ? root->GetComponent<GameInstaller>() : nullptr;
    if (!installer) {
        Log::Error(scenePath.string() + ": the scene has no GameInstaller at its root");
        return false;
    }

    _container.BindInstance(_store).NonLazy();
    _device = std::make_unique<DeviceInfo>(_store, APPLICATION_ID, PRODUCT_NAME);
    _container.BindInstance(*_device).NonLazy();
    if (_urlOpener) _container.BindInstance(*_urlOpener).NonLazy();
    _container.BindInstance(_services).NonLazy();
    _container.BindInstance(_clock).NonLazy();
    // Runs before the binding below, which dereferences _http, so a client always exists by then.
    if (!_http) SetHttpClient(std::make_unique<RecordingHttpClient>());
    _container.BindInstance(*_http).NonLazy();
    _runtime.SetHttpClient(_http);
    // The installer is a temporary, but what it is given are members or the caller's settings,
    // which live on after it.
    ProjectInstaller(settings, *_templates, *_resources, _balances, *_localization).InstallBindings(_container);
    installer->InstallBindings(_container);
    // The whole scene tree is injected first, so `beforeStart` sees objects with their
    // dependencies in place.
    _container.FinishInstall([&] {
        _container.InjectTree(*root);
        if (beforeStart) beforeStart(_container);
    });
    // Frames are hooked up only after installation, so the early returns above leave no callbacks
    // behind.
    _runtime.SetGameFrame([this] { _container.Tick(); }, [this] { _container.LateTick(); });
    CameraBrain::AttachTo(_runtime);
    // A game camera is optional: without one the lens fitting is skipped and Start still succeeds.
    if (GameCamera* camera = _container.TryResolve<GameCamera>()) GameCamera::AttachLensFit(_runtime, *camera);
    return true;
}

}  // namespace fl
