#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "balance/GameBalanceConfigs.h"
#include "camera/CameraRig.h"
#include "camera/GameCamera.h"
#include "content/ProjectSettings.h"
#include "content/Templates.h"
#include "core/AppEventProvider.h"
#include "core/GameFlags.h"
#include "core/GameLayers.h"
#include "core/GameSystem.h"
#include "core/InvokeSystem.h"
#include "core/LevelSystem.h"
#include "core/LoadingSystem.h"
#include "core/SceneData.h"
#include "params/GameParam.h"
#include "params/GameParamFactory.h"
#include "params/GameProgress.h"
#include "params/GameProgressFactory.h"
#include "platform/container/Container.h"
#include "platform/container/MemoryPool.h"
#include "platform/io/MemoryPreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/scene/SceneDocument.h"
#include "points/BuyPointView.h"
#include "points/IBuyElement.h"
#include "points/InputBuySystem.h"
#include "points/NextLevelView.h"
#include "points/PointsFactory.h"
#include "save/SaveSystem.h"
#include "save/Snapshot.h"
#include "support/EngineFixture.h"
#include "tools/ITickableSystem.h"

namespace fl::test {

using nlohmann::json;

// An element under a buy point that writes down what it is told.
class RecordingBuyElement final : public Component, public IBuyElement {
    FL_COMPONENT(RecordingBuyElement)

public:
    void Buy() override { calls.push_back("Buy"); }
    void Block() override { calls.push_back("Block"); }
    void Restore() override { calls.push_back("Restore"); }
    std::vector<std::string> calls;
};

// The balance's buy point: 100 soft for level 0, 150 for level 1, nothing past it.
inline json BuyPointConfig() {
    return {{"Type", "BuyPoint"},
            {"Prices",
             {{{"Level", 0}, {"Prices", {{{"ParamType", "Soft"}, {"BaseValue", 100}}}}},
              {{"Level", 1}, {"Prices", {{{"ParamType", "Soft"}, {"BaseValue", 150}}}}}}}};
}

// A buy point as authored in a level: a box on the buy layer, a body, a price label and effects.
// Children are a vector, not a json: a braced list of one object would otherwise be that object
// with some compilers and an array holding it with others.
inline json BuyPointObject(const std::string& name, Vector3 position, json extraFields = json::object(),
                           const std::vector<json>& children = {}) {
    json point = {{"type", "BuyPointView"},
                  {"_type", "BuyPoint"},
                  {"_buyBody", {{"path", name + "/Body"}}},
                  {"_text", {{"path", name + "/Label"}, {"component", "TextMesh"}}},
                  {"_showAnimation", {{"path", name + "/Show"}, {"component", "AnimationPlayer"}}},
                  {"_notEnoughMoney", {{"path", name + "/NotEnough"}, {"component", "AnimationPlayer"}}},
                  {"_buyVfx", {{"path", name + "/Vfx"}, {"component", "ParticleEffect"}}}};
    point.update(extraFields);
    json player = {{"type", "AnimationPlayer"}};
    player["_clips"] = json::array({{{"Name", "Play"}, {"Length", 1.0}}});
    json kids = json::array();
    kids.push_back({{"name", "Body"}});
    kids.push_back({{"name", "Label"}, {"components", json::array({{{"type", "TextMesh"}}})}});
    kids.push_back({{"name", "Show"}, {"components", json::array({player})}});
    kids.push_back({{"name", "NotEnough"}, {"components", json::array({player})}});
    kids.push_back({{"name", "Vfx"}, {"components", json::array({{{"type", "ParticleEffect"}}})}});
    for (const json& child : children) kids.push_back(child);
    return {{"name", name},
            {"layer", GameLayers::BUY_LAYER},
            {"position", {position.x, position.y, position.z}},
            {"components", {point, {{"type", "BoxCollider"}, {"_size", {2, 2, 2}}}}},
            {"children", kids}};
}

// The game's points with the systems around them, bound as the installers bind them, started
// through the real loading pipeline and driven frame by frame through the game's own frame rule
// (manual tweens, the tickable systems in order, then the deferred calls).
class PointsGame : public EngineFixture {
protected:
    ~PointsGame() override {
        // The level's views unsubscribe from the systems as they go: they go first.
        scene().Clear();
        Templates::SetInstance(nullptr);
        InvokeSystem::Clear();
    }

    // One level template per entry of `levels` (its id and the objects it holds).
    void AddLevel(int id, std::vector<json> list) {
        json children = json::array();
        for (json& child : list) children.push_back(std::move(child));
        children.push_back({{"name", "CameraPoint"}, {"position", {0, 12, -10}}, {"rotation", {50, 0, 0}}});
        const json document = {{"name", "Level" + std::to_string(id)},
                               {"components", {{{"type", "LevelView"}, {"_id", id}, {"_cameraPoint", {{"path", "CameraPoint"}}}}}},
                               {"children", children}};
        GameObject* object = LoadObject(document, templates.Store(), nullptr, {"test level", {}});
        ASSERT_NE(object, nullptr);
        templates.TemplateList().push_back(object->GetComponent<LevelView>());
    }

    // Builds the game on `points` (the balance's point configs) and runs start-up.
    void Start(json pointConfigs = json::array({BuyPointConfig()}), int maxLevels = 5, float startSoft = 100.f) {
        templates.CacheTemplates();
        Templates::SetInstance(&templates);
        runtime.GetScreen().SetSize(1080, 1920);
        ASSERT_TRUE(balances.LoadFromJson(
            json{{"StartSoft", startSoft}, {"MaxLevels", maxLevels}, {"Points", pointConfigs},
                 {"ChangeCameraPointConfig", {{"CameraMoveTime", 1.0}}}},
            "points balance"));
        GameObject& root = scene().CreateObject("SceneData");
        sceneData = &root.AddComponent<SceneData>();
        GameObject& rig = LoadCameraRig(scene());
        camera = rig.GetComponent<GameCamera>();
        container.BindInstance(container);
        container.BindInstance(settings);
        container.BindInstance(balances);
        container.BindInstance(templates);
        container.BindInstance(*sceneData);
        container.BindInstance(flags);
        container.BindInstance<IPreferenceStore>(store);
        BindMemoryPool<GameParam>(container, 100);
        BindMemoryPool<GameProgress>(container, 100);
        container.Bind<AppEventProvider>().NonLazy();
        container.Bind<LoadingSystem>().NonLazy();
        container.Bind<LevelSystem>().NonLazy();
        container.Bind<GameSystem>().NonLazy();
        container.Bind<SaveSystem>().NonLazy();
        container.BindInstance(*camera).NonLazy();
        container.Bind<InputBuySystem>().WithInterfaces<ITickableSystem>().NonLazy();
        container.Bind<GameProgressFactory>().WithInterfaces<ITickableSystem>().NonLazy();
        container.Bind<GameParamFactory>().NonLazy();
        container.Bind<PointsFactory>().WithInterfaces<ITickableSystem>().NonLazy();
        container.FinishInstall([&] { container.InjectTree(rig); });
        game = &container.Resolve<GameSystem>();
        levels = &container.Resolve<LevelSystem>();
        points = &container.Resolve<PointsFactory>();
        input = &container.Resolve<InputBuySystem>();
        container.Resolve<AppEventProvider>().SetObserver(
            [this](AppEventType, GameEvents event, const EventArgs& args, bool) {
                if (event == GameEvents::BuyPoint) buyEvents.push_back(args);
            });
        runtime.SetGameFrame([this] { Frame(); }, {});
        CameraBrain::AttachTo(runtime);
        container.Resolve<LoadingSystem>().StartLoader(LoadingSystem::LoaderState::GameLoading);
        backend.RunFrame();  // the engine camera takes the level's view
    }

    void Frame() {
        if (game->GamePaused()) return;
        const float delta = runtime.GetTime().DeltaTime();
        runtime.Tweens().Update(TweenClock::Manual, delta);
        for (ITickableSystem* system : container.ResolveAll<ITickableSystem>()) system->Tick(delta);
        InvokeSystem::Tick(delta);
    }

    // A tap in one frame: press and release at the screen point of `world`.
    void TapAt(Vector3 world) { DragTo(world, world); }
    // Press over `from`, move, and release over `to` a frame later.
    void DragTo(Vector3 from, Vector3 to) {
        const Vector2 start = ScreenPoint(from);
        const Vector2 end = ScreenPoint(to);
        if (from == to) {
            backend.Next([=](Input& in) {
                in.QueuePointerDown(start);
                in.QueuePointerUp(end);
            });
            backend.RunFrame();
            return;
        }
        backend.Next([=](Input& in) { in.QueuePointerDown(start); });
        backend.RunFrame();
        backend.Next([=](Input& in) {
            in.QueuePointerMove(end);
            in.QueuePointerUp(end);
        });
        backend.RunFrame();
    }
    Vector2 ScreenPoint(Vector3 world) const {
        const Vector3 screen = camera->RenderCam()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    float Soft() { return container.Resolve<GameParamFactory>().template GetParamValue<GameSystem>(GameParamType::Soft); }
    void SetSoft(float value) {
        container.Resolve<GameParamFactory>().template GetParam<GameSystem>(GameParamType::Soft)->SetValue(value, true);
    }
    // A registered point of the current level by its object's name.
    template <class T = BasePointView>
    T* Point(const std::string& name) const {
        for (const Ref<BasePointView>& point : points->GetPoints()) {
            if (point && point->GetGameObject()->Name() == name) return dynamic_cast<T*>(point.Get());
        }
        return nullptr;
    }
    GameObject* InLevel(const std::string& path) const {
        GameObject* node = levels->CurrentLevel()->GetGameObject();
        size_t start = 0;
        while (node && start <= path.size()) {
            const size_t end = std::min(path.find('/', start), path.size());
            node = node->FindChild(path.substr(start, end - start));
            start = end + 1;
        }
        return node;
    }
    std::optional<Snapshot> Stored() const {
        std::string error;
        const auto text = store.GetString("snapshot");
        return text ? Snapshot::FromJson(*text, error) : std::nullopt;
    }
    void StoreSnapshot(int level, std::vector<PointData> stored, float soft = 500.f) {
        Snapshot snapshot;
        snapshot.GameData.Params = {{GameParamType::Level, static_cast<float>(level)}, {GameParamType::Soft, soft}};
        snapshot.PointsData.Points = std::move(stored);
        snapshot.FlagData.Flags = {GameFlag::TutorialFinished};
        snapshot.CameraData = {{0, 12, -10}, {50, 0, 0}};  // where the levels' camera points sit
        store.SetString("snapshot", snapshot.ToJson());
    }

    Templates templates;
    ProjectSettings settings;
    GameBalanceConfigs balances;
    GameFlags flags;
    MemoryPreferenceStore store;
    Container container;
    SceneData* sceneData = nullptr;
    GameCamera* camera = nullptr;
    GameSystem* game = nullptr;
    LevelSystem* levels = nullptr;
    PointsFactory* points = nullptr;
    InputBuySystem* input = nullptr;
    std::vector<EventArgs> buyEvents;
};

}  // namespace fl::test
