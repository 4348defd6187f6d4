#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "balance/GameBalanceConfigs.h"
#include "content/ContentFolder.h"
#include "content/GameSettings.h"
#include "content/Localization.h"
#include "content/PrettyPrint.h"
#include "content/ProjectSettings.h"
#include "content/Templates.h"
#include "core/GameSystem.h"
#include "core/InvokeSystem.h"
#include "core/LevelSystem.h"
#include "core/LoadingSystem.h"
#include "core/SceneData.h"
#include "params/GameParam.h"
#include "params/GameParamFactory.h"
#include "platform/Runtime.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/container/Container.h"
#include "platform/container/MemoryPool.h"
#include "platform/device/RecordingUrlOpener.h"
#include "platform/io/Json.h"
#include "platform/io/LogCapture.h"
#include "platform/io/MemoryPreferenceStore.h"
#include "platform/net/RecordingHttpClient.h"
#include "platform/scene/SceneDocument.h"
#include "services/connectivity/ConnectionSystem.h"
#include "tools/ITickableSystem.h"
#include "ui/windows/WindowsFixture.h"
#include "ui/windows/WindowsSystem.h"
#include "ui/windows/game/EndLevelWindow.h"
#include "ui/windows/game/GameSettingsWindow.h"
#include "ui/windows/game/GameWindow.h"
#include "ui/windows/game/LoadingWindow.h"
#include "ui/windows/game/MainWindow.h"
#include "ui/windows/game/MainWindowButton.h"
#include "ui/windows/game/NoConnectionWindow.h"
#include "ui/windows/game/PrivacyPolicyWindow.h"
#include "ui/windows/game/VictoryWindow.h"

namespace fl::test {

// The shipped game UI (content/ui/GameUI.json) on a portrait 1080 x 1920 screen, with the game
// frame's own systems (game state, levels with three level templates, loading) and the platform
// services the windows use (preference store, link opener, connection check over a canned HTTP
// client). Frames run every ITickableSystem, then the engine's UI input and tweens; taps go
// through the engine's input and UI routing to the game's buttons.
class GameWindowsFixture : public ::testing::Test {
protected:
    // Length of one frame in seconds; the 0.5 s of Settle is 20 frames.
    static constexpr float DELTA = 0.025f;
    static constexpr int START_SOFT = 100;

    // Declared first because the backend and the container below are built from it, and so it is
    // also destroyed after them.
    Runtime runtime;
    HeadlessBackend backend{runtime, DELTA, 1};
    LogCapture log;
    Templates templates;
    ProjectSettings settings;
    GameBalanceConfigs balances;
    MemoryPreferenceStore store;
    RecordingUrlOpener opener;
    RecordingHttpClient http;
    GameSettings gameSettings;
    // After the engine: systems go before the scene objects that point at them.
    Container container{&runtime.ActiveScene()};

    // Null until Build has filled them. They point at objects held by the scene or the container
    // and own nothing.
    GameObject* sceneRoot = nullptr;
    GameObject* ui = nullptr;
    SceneData* sceneData = nullptr;
    ConnectionSystem* connection = nullptr;
    WindowsSystem* windows = nullptr;
    GameSystem* game = nullptr;
    LevelSystem* levels = nullptr;
    LoadingSystem* loading = nullptr;
    // "opened:Name" / "closed:Name" from the windows system's events, in order.
    std::vector<std::string> events;

    GameWindowsFixture() {
        runtime.SetPlaying(true);
        runtime.GetScreen().SetSize(1080.f, 1920.f);
        // The systems are looked up on each frame, so the ones Build binds later are ticked
        // without being registered here. No frame may run before the container is set up.
        runtime.SetGameFrame(
            [this] {
                for (ITickableSystem* system : container.ResolveAll<ITickableSystem>())
                    system->Tick(runtime.GetTime().DeltaTime());
            },
            {});
        PrettyPrint::Init(Localization::Instance());
        settings.Host = "https://ferryline.example";
        settings.TermsLink = "https://ferryline.example/terms";
        settings.PrivacyLink = "https://ferryline.example/privacy";
        settings.GooglePlayLink = "https://play.example/ferryline";
        // Must match MaxLevels in the balance below. The templates are added before
        // CacheTemplates, which works on the finished list.
        for (int id : {1, 2, 3})
            AddLevelTemplate(id);
        templates.CacheTemplates();
        // Shared through a static pointer, so the destructor has to clear it again.
        Templates::SetInstance(&templates);
        // Small known values, so tests can do their sums by hand: 100 soft currency at the start
        // and three levels.
        balances.LoadFromJson(Json{{"StartSoft", START_SOFT}, {"MaxLevels", 3}}, "test");
        balances.SetDefaultBalance();  // as the balance step of start-up does
    }
    ~GameWindowsFixture() override {
        // The instance points at a member of this fixture and would dangle in the next test. Calls
        // left in the invoke system are dropped for the same reason: they could reach objects that
        // are gone.
        Templates::SetInstance(nullptr);
        InvokeSystem::Clear();
    }

    // Builds a minimal level: a root with the LevelView and its id, plus a Camera child that the
    // view's camera point refers to by path. The object is created in the template store, not in
    // the active scene, and becomes a level when it is copied.
    void AddLevelTemplate(int id) {
        const Json document = {
            {"name", "Level" + std::to_string(id)},
            {"components", {{{"type", "LevelView"}, {"_id", id}, {"_cameraPoint", {{"path", "Camera"}}}}}},
            {"children", {{{"name", "Camera"}, {"position", {0, 10, -8}}, {"rotation", {40, 0, 0}}}}}};
        GameObject* object = LoadObject(document, templates.Store(), nullptr, {"level", {}});
        ASSERT_NE(object, nullptr);
        templates.TemplateList().push_back(object->GetComponent<LevelView>());
    }

    // A fatal failure in Build returns from Build alone, so it is checked here; otherwise InitUI
    // would go on with null system pointers.
    void Start() {
        ASSERT_NO_FATAL_FAILURE(Build());
        InitUI();
    }
    // The scene, and the container in the installer's order.
    void Build() {
        const auto path = ContentFolder::PathOf("ui/GameUI.json");
        std::optional<Json> document = ReadJsonObjectFile(path);
        ASSERT_TRUE(document) << path;
        sceneRoot = &runtime.ActiveScene().CreateObject("Scene");
        sceneData = &sceneRoot->AddComponent<SceneData>();
        // The UI is loaded under the scene root, so the one InjectTree call on that root reaches
        // its windows too.
        ui = LoadObject(*document, runtime.ActiveScene(), &sceneRoot->GetTransform(), {path.string(), {}});
        ASSERT_NE(ui, nullptr);
        // Any log entry at this point counts as a failed load, so a reference that cannot be
        // resolved shows up here and not later as a puzzling test result.
        ASSERT_TRUE(log.Entries().empty()) << log.Entries().front().text;
        // The scene data gets its references by hand, since it is created in code and not read
        // from the document. This comes before it is bound and handed to other objects.
        Assign(*sceneData, "_ui", &ui->GetTransform());
        Assign(*sceneData, "_windowsOverlay", &Find("Overlay").GetTransform());
        GameObject& installer = runtime.ActiveScene().CreateObject("Installer");
        // Under the scene root, so the connection system is injected along with the rest of the
        // tree.
        installer.GetTransform().SetParent(&sceneRoot->GetTransform(), false);
        connection = &installer.AddComponent<ConnectionSystem>();

        container.BindInstance(settings);
        container.BindInstance(balances);
        container.BindInstance(templates);
        container.BindInstance(*sceneData).NonLazy();
        // Bound under the interface as well, so the game's code gets the test double while tests
        // keep access to the concrete member.
        container.BindInstance<MemoryPreferenceStore>(store).WithInterfaces<IPreferenceStore>();
        container.BindInstance<RecordingUrlOpener>(opener).WithInterfaces<UrlOpener>();
        container.BindInstance<RecordingHttpClient>(http).WithInterfaces<IHttpClient>();
        runtime.SetHttpClient(&http);  // the engine's frame collects the answers
        container.BindInstance(gameSettings);
        BindMemoryPool<GameParam>(container, 100);
        container.Bind<GameParamFactory>().NonLazy();
        container.Bind<LoadingSystem>().NonLazy();
        // The game system unsubscribes from these two when it goes, so it goes first.
        container.Bind<LevelSystem>().NonLazy();
        container.Bind<GameSystem>().NonLazy();
        container.BindInstance(*connection).WithInterfaces<ITickableSystem>();
        container.Bind<WindowsSystem>().WithInterfaces<ITickableSystem>().NonLazy();
        game = &container.Resolve<GameSystem>();
        container.FinishInstall();
        // Comes after the install is finished, because the scene's components ask the container
        // for the systems bound above.
        container.InjectTree(*sceneRoot);
        windows = &container.Resolve<WindowsSystem>();
        levels = &container.Resolve<LevelSystem>();
        loading = &container.Resolve<LoadingSystem>();
    }
    // What the start-up's system and window steps do.
    void InitUI() {
        // The game state is initialised before the windows, which show its values.
        game->Init();
        windows->InitWindows();
        windows->InitGamePlayElements();
        windows->UpdateLocalization();
        // Subscribed last, so that anything the windows do while being initialised stays out of
        // the event list.
        windows->WindowOpenedEvent.Add(this,
                                       [this](BaseWindow* w) { events.push_back("opened:" + Name(w)); });
        windows->WindowClosedEvent.Add(this,
                                       [this](BaseWindow* w) { events.push_back("closed:" + Name(w)); });
    }

    // Sets a reference field by its serialized name: the component passes its fields to the
    // assigner, which fills in the matching one. A name that matches no field fails the test, so a
    // renamed field is noticed.
    static void Assign(Component& component, const std::string& field, Object* target) {
        ReferenceAssigner assigner(field, target);
        component.Fields(assigner);
        ASSERT_TRUE(assigner.assigned) << field;
    }
    // Screen point to tap. A rect at x = 440 with width 200 gives 540. The object needs a
    // RectTransform.
    static Vector2 CentreOf(const GameObject& object) {
        const Rect rect = object.GetComponent<fl::RectTransform>()->GetScreenRect();
        return {rect.x + rect.width / 2.f, rect.y + rect.height / 2.f};
    }
    static std::string Name(const BaseWindow* window) {
        return window ? window->GetGameObject()->Name() : "none";
    }
    template <class T>
    T& Window() {
        auto* window = dynamic_cast<T*>(windows->GetWindow<T>());
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // The path starts below the UI root, for example "GameWindow/Window/LevelText".
    GameObject& Find(const std::string& path) {
        Transform* found = ui->GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found->GetGameObject();
    }
    // Returns a reference to the label's own text, so a caller that wants to compare before and
    // after must copy it. The fallback is static because a reference to a local would not outlive
    // the call.
    const std::string& Text(const std::string& path) {
        TextLabel* label = Find(path).GetComponent<TextLabel>();
        EXPECT_NE(label, nullptr) << path;
        static const std::string none = "<no label>";
        return label ? label->Text() : none;
    }
    // Looks up the parameter in the game system's group, the same one that AddCurrency and
    // IncLevel change.
    GameParam& Param(GameParamType type) {
        return *container.Resolve<GameParamFactory>().GetParam<GameSystem>(type);
    }

    // A tap through the engine: input, UI routing, engine button, then the game's button.
    void Tap(const std::string& path) {
        // The point is worked out before the frame and captured by value. Press and release are
        // queued for the same frame, so one RunFrame makes a whole click, but a transition it
        // starts still needs Settle.
        const Vector2 point = CentreOf(Find(path));
        backend.Next([point](Input& input) {
            input.QueuePointerDown(point);
            input.QueuePointerUp(point);
        });
        backend.RunFrame();
    }
    // Long enough for every window transition to end.
    void Settle() { backend.RunSeconds(0.5f); }
    // Takes the result of an OpenWindow call, which has already started the open, and runs it to
    // its end. Buttons are tapped after this, when the window has its final size and place.
    BaseWindow* OpenSettled(BaseWindow* window) {
        EXPECT_NE(window, nullptr);
        Settle();
        EXPECT_TRUE(window && window->IsOpened());
        return window;
    }
};

}  // namespace fl::test
