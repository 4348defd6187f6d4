#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "balance/GameBalanceConfigs.h"
#include "balance/TrainConfig.h"
#include "content/ProjectSettings.h"
#include "content/Templates.h"
#include "core/AppEventProvider.h"
#include "core/GameSystem.h"
#include "core/InvokeSystem.h"
#include "core/LevelSystem.h"
#include "core/LevelView.h"
#include "core/LoadingSystem.h"
#include "core/SceneData.h"
#include "params/GameParam.h"
#include "params/GameParamFactory.h"
#include "platform/container/ComponentPool.h"
#include "platform/container/Container.h"
#include "platform/container/MemoryPool.h"
#include "platform/scene/SceneDocument.h"
#include "points/PointsFactory.h"
#include "puzzle/PuzzlePools.h"
#include "puzzle/board/CollisionListener.h"
#include "puzzle/board/GridItem.h"
#include "puzzle/board/GridView.h"
#include "puzzle/boat/BoatView.h"
#include "puzzle/people/BasePeopleView.h"
#include "puzzle/people/PeopleFactory.h"
#include "puzzle/session/SessionSystem.h"
#include "puzzle/trains/TrainFactory.h"
#include "puzzle/trains/TrainView.h"
#include "support/EngineFixture.h"
#include "tools/ITickableSystem.h"
#include "ui/widgets/Bubble.h"
#include "ui/widgets/BubbleView.h"
#include "ui/widgets/MessageUI.h"
#include "ui/widgets/ProgressBarView.h"
#include "ui/widgets/ResourceBubbleUI.h"
#include "ui/widgets/TargetUIElement.h"
#include "ui/widgets/TargetUIPool.h"
#include "ui/widgets/UIFactory.h"
#include "ui/widgets/UIPools.h"
#include "ui/windows/WindowsSystem.h"
#include "ui/windows/game/EndLevelWindow.h"
#include "ui/windows/game/GameWindow.h"

namespace fl::test::flow {

using nlohmann::json;

// The board is COLUMNS x ROWS cells, CELL apart, column along +x and row along +z from the start
// tile (0, 0). It sits on the boat, so tests read positions from the scene rather than assume them.
inline constexpr int COLUMNS = 5;
inline constexpr int ROWS = 3;
inline constexpr float CELL = 0.8f;
inline constexpr float SPAWN_DISTANCE = 0.5f;
inline constexpr float START_SPEED = 5.f;
inline constexpr float BOAT_SPEED = 10.f;
inline constexpr float LADDER_TIME = 0.5f;

// What a test's level leaves out or changes; content problems are made this way.
struct LevelLayout {
    bool grid = true;
    bool startTile = true;
    bool boat = true;
    // World positions; the boat starts at (0, 0, -4).
    std::vector<Vector3> stops = {{0.f, 0.f, 0.f}, {0.f, 0.f, 5.f}};
};

inline std::string CellName(int column, int row) {
    return "C" + std::to_string(column) + std::to_string(row);
}

// Level `id`: the stop points, and the boat carrying the board and the train spawn point. The
// board's target patterns, by id and cells (column, row): 1 (2,0); 2 (0,2); 3 (1,1); 4 (3,0) (4,0).
inline json LevelDocument(int id, const LevelLayout& layout) {
    const auto cellPath = [](int column, int row) { return "Boat/Grid/" + CellName(column, row); };
    json cells = json::array();
    json items = json::array();
    for (int column = 0; column < COLUMNS; ++column) {
        for (int row = 0; row < ROWS; ++row) {
            const std::string path = cellPath(column, row);
            json item = {{"type", "GridItem"},
                         {"_collisionListener", {{"path", path}, {"component", "CollisionListener"}}},
                         {"_column", column},
                         {"_row", row}};
            json tile = {{"type", "CollisionListener"},
                         {"_startPoint", layout.startTile && column == 0 && row == 0},
                         {"_defaultColor", "#E0E0E0"},
                         {"_color", "#E0E0E0"}};
            cells.push_back({{"name", CellName(column, row)},
                             {"position", {column * CELL, 0, row * CELL}},
                             {"components", json::array({item, tile})}});
            items.push_back({{"path", path}, {"component", "GridItem"}});
        }
    }
    const auto pattern = [&](int patternId, std::vector<std::pair<int, int>> tiles) {
        json listeners = json::array();
        for (auto [column, row] : tiles)
            listeners.push_back({{"path", cellPath(column, row)}, {"component", "CollisionListener"}});
        return json{{"Id", patternId}, {"CollisionListeners", listeners}};
    };
    json grid = {{"name", "Grid"}, {"children", cells}};
    if (layout.grid) {
        grid["components"] = json::array(
            {{{"type", "GridView"},
              {"_type", "Grid"},
              {"_gridItems", items},
              {"_patternConfigs", json::array({pattern(1, {{2, 0}}), pattern(2, {{0, 2}}),
                                               pattern(3, {{1, 1}}), pattern(4, {{3, 0}, {4, 0}})})}}});
    }
    json stops = json::array();
    json stopRefs = json::array();
    for (size_t i = 0; i < layout.stops.size(); ++i) {
        const Vector3 at = layout.stops[i];
        stops.push_back({{"name", "Stop" + std::to_string(i)}, {"position", {at.x, at.y, at.z}}});
        stopRefs.push_back({{"path", "Stops/Stop" + std::to_string(i)}});
    }
    // The board and the trains' spawn point ride on the boat.
    json boat = {{"name", "Boat"},
                 {"position", {0, 0, -4}},
                 {"children", json::array({grid, {{"name", "TrainSpawnPoint"}, {"position", {-3, 0, 0}}}})}};
    if (layout.boat) {
        boat["components"] =
            json::array({{{"type", "BoatView"},
                          {"_type", "Boat"},
                          {"_animation", {{"path", "Boat"}, {"component", "AnimationPlayer"}}},
                          {"_stopPoints", stopRefs}},
                         {{"type", "AnimationPlayer"},
                          {"_clips", json::array({{{"Name", "LadderShow"}, {"Length", 0.3}},
                                                  {{"Name", "LadderHide"}, {"Length", 0.3}}})}}});
    }
    return {{"name", "Level" + std::to_string(id)},
            {"components", json::array({{{"type", "LevelView"},
                                         {"_id", id},
                                         {"_cameraPoint", {{"path", "CameraPoint"}}},
                                         {"_trainSpawnPoint", {{"path", "Boat/TrainSpawnPoint"}}}}})},
            {"children",
             json::array({{{"name", "CameraPoint"}, {"position", {0, 12, -10}}, {"rotation", {50, 0, 0}}},
                          {{"name", "Stops"}, {"children", stops}},
                          boat})}};
}

// One step of a level's task, as the balance holds it.
inline json Step(TaskType type, int trainId, int peopleCount, int patternId, const std::string& color) {
    return {{"Type", static_cast<int>(type)},
            {"TrainId", trainId},
            {"PeopleCount", peopleCount},
            {"PatternId", patternId},
            {"Color", color}};
}
inline json SetTrain(int trainId, int peopleCount, int patternId, const std::string& color = "#D03030") {
    return Step(TaskType::SetTrain, trainId, peopleCount, patternId, color);
}
inline json RemoveTrain(int trainId, const std::string& color = "#D03030") {
    return Step(TaskType::RemoveTrain, trainId, 0, 0, color);
}
// A level config: one entry of `tasks` per task, each a list of steps.
inline json LevelConfigDocument(int id, std::vector<json> tasks) {
    json taskList = json::array();
    for (size_t i = 0; i < tasks.size(); ++i)
        taskList.push_back({{"TaskId", i}, {"TrainConfigs", tasks[i]}});
    return {{"Id", id}, {"TaskConfig", taskList}};
}

// A level of the train puzzle with the game's systems around it, bound in the game installer's
// order: the board of COLUMNS x ROWS cells on a boat with stop points, the level's train spawn
// point on the boat too, the passenger and train pools made from small templates, the windows the
// session opens (the game window with its task display, the end-of-level window) and the UI
// factory behind the display. Frames follow the game's frame rule (manual tweens, the ticking
// systems in order, deferred calls); passengers walk in the runtime's navigation step.
class PuzzleLevel : public EngineFixture {
protected:
    ~PuzzleLevel() override {
        // The level's views unsubscribe from the systems as they go: they go first.
        scene().Clear();
        Templates::SetInstance(nullptr);
        InvokeSystem::Clear();
    }

    // Builds everything; `levels` are the balance's level configs, level 1 uses `layout`.
    void Start(json levels = json::array(), TrainMoveType moveType = TrainMoveType::TogetherNavmesh,
               const LevelLayout& layout = {}) {
        AddTemplates(layout);
        ASSERT_TRUE(
            balances.LoadFromJson(json{{"MaxLevels", 2},
                                       {"TrainMoveType", static_cast<int>(moveType)},
                                       {"PeopleSpawnDistance", SPAWN_DISTANCE},
                                       {"PeopleStartSpeed", START_SPEED},
                                       {"BoatSpeed", BOAT_SPEED},
                                       {"TimeToShowLadder", LADDER_TIME},
                                       {"Points", json::array({{{"Type", "Grid"}}, {{"Type", "Boat"}}})},
                                       {"Levels", levels}},
                                  "puzzle balance"));
        balances.SetDefaultBalance();
        BuildScene();
        Bind();
        game->Init();
        windows->InitWindows();
        container.Resolve<AppEventProvider>().SetObserver(
            [this](AppEventType route, GameEvents event, const EventArgs&, bool) {
                if (route == AppEventType::Tutorial)
                    tutorialEvents.push_back(event);
            });
        windows->WindowOpenedEvent.Add(
            this, [this](BaseWindow* window) { opened.push_back(window->GetGameObject()->Name()); });
        runtime.SetGameFrame([this] { Frame(); }, {});
        ASSERT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    }

    // Loads a level as the game does: its points register and its session starts.
    void Load(int level = 1) {
        container.Resolve<GameParamFactory>()
            .GetParam<GameSystem>(GameParamType::Level)
            ->SetValue(static_cast<float>(level), true);
        levels->LoadNextLevel();
    }
    // Places level 1 with its points registered but no session started, for tests that move
    // passengers, trains and the boat by hand.
    void Stage() {
        LevelView* source =
            Templates::LoadTemplate<LevelView>([](const LevelView& level) { return level.Id() == 1; });
        ASSERT_NE(source, nullptr);
        GameObject& copy = container.InstantiatePrefab(*source->GetGameObject(), &sceneData->GetTransform());
        levels->SetCurrentLevel(copy.GetComponent<LevelView>());
        levels->OnLoadedLevel.Invoke();
    }

    void Frame() {
        const float delta = runtime.GetTime().DeltaTime();
        runtime.Tweens().Update(TweenClock::Manual, delta);
        for (ITickableSystem* system : container.ResolveAll<ITickableSystem>())
            system->Tick(delta);
        InvokeSystem::Tick(delta);
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i)
            backend.RunFrame();
    }
    // Runs frames until `done` holds (checked before each frame); false when it never did.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 400) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            backend.RunFrame();
        }
        return done();
    }

    GridView* Grid() const { return points->GetPointViewTypeOf<GridView>(PointType::Grid); }
    BoatView* Boat() const { return points->GetPointViewTypeOf<BoatView>(PointType::Boat); }
    CollisionListener* Tile(int column, int row) const {
        GridItem* item = Grid() ? Grid()->FindItem(column, row) : nullptr;
        return item ? item->GetCollisionListener() : nullptr;
    }
    Vector3 At(int column, int row) const { return Tile(column, row)->GetTransform().Position(); }
    // A released path as the input hands it over: far end first, pressed tile last.
    std::vector<CollisionListener*> Path(std::initializer_list<std::pair<int, int>> cells) const {
        std::vector<CollisionListener*> path;
        for (auto [column, row] : cells)
            path.push_back(Tile(column, row));
        return path;
    }
    Vector3 TrainSpawn() const { return levels->CurrentLevel()->TrainSpawnPoint()->Position(); }

    // A step config that lives as long as the test, for trains brought in by hand.
    const TrainConfig& Config(int trainId, int peopleCount, int patternId = 0,
                              TaskType type = TaskType::SetTrain,
                              Color color = Color(0.8f, 0.2f, 0.2f, 1.f)) {
        configs.push_back({type, trainId, peopleCount, patternId, color});
        return configs.back();
    }
    // The step config the balance holds for level 1.
    const TrainConfig& BalanceStep(int task, int step) const {
        return balances.DefaultBalance()
            .Levels.front()
            .TaskConfig[static_cast<size_t>(task)]
            .TrainConfigs[static_cast<size_t>(step)];
    }

    // What the session does for a step: a train at the level's spawn point, on the boat, its head
    // walked onto the start tile. Returns once every passenger stands still.
    TrainView* BringTrain(const TrainConfig& config) {
        TrainView* train = trains->SpawnTrain();
        EXPECT_NE(train, nullptr);
        if (!train)
            return nullptr;
        train->SetPosition(TrainSpawn());
        train->SetTrainConfig(&config);
        train->GetTransform().SetParent(&Boat()->GetTransform(), true);
        train->MoveTrainIntoGrid(Grid()->GetStartCollisionListener());
        EXPECT_TRUE(RunUntil([&] { return Settled(train); }));
        return train;
    }
    std::vector<BasePeopleView*> PeopleOf(const TrainView* train) const {
        return peoples->GetPeopleByOwner(train);
    }
    bool Settled(const TrainView* train) const {
        for (BasePeopleView* people : PeopleOf(train)) {
            if (people->State() != PeopleState::Idle)
                return false;
        }
        return true;
    }
    // Moves the train along `path` and waits until its passengers stand still.
    bool MoveAndSettle(TrainView* train, const std::vector<CollisionListener*>& path,
                       PeopleAlignment from = PeopleAlignment::First) {
        const bool accepted = train->MovePeople(path, from);
        EXPECT_TRUE(RunUntil([&] { return Settled(train); }));
        return accepted;
    }
    // The tile each passenger of the train stands on, in ID order.
    std::vector<CollisionListener*> TilesOf(const TrainView* train) const {
        std::vector<CollisionListener*> tiles;
        for (BasePeopleView* people : PeopleOf(train))
            tiles.push_back(people->GetCollisionListener());
        return tiles;
    }

    int Count(GameEvents event) const {
        return static_cast<int>(std::count(tutorialEvents.begin(), tutorialEvents.end(), event));
    }
    bool Opened(const std::string& window) const {
        return std::find(opened.begin(), opened.end(), window) != opened.end();
    }
    ComponentPool<BasePeopleView>& PeoplePool() { return container.Resolve<ComponentPool<BasePeopleView>>(); }
    ComponentPool<TrainView>& TrainPool() { return container.Resolve<ComponentPool<TrainView>>(); }

    Templates templates;
    ProjectSettings settings;
    GameBalanceConfigs balances;
    Container container{&scene()};
    SceneData* sceneData = nullptr;
    GameSystem* game = nullptr;
    LevelSystem* levels = nullptr;
    SessionSystem* session = nullptr;
    WindowsSystem* windows = nullptr;
    UIFactory* uiFactory = nullptr;
    PointsFactory* points = nullptr;
    TrainFactory* trains = nullptr;
    PeopleFactory* peoples = nullptr;
    std::deque<TrainConfig> configs;
    std::vector<GameEvents> tutorialEvents;
    std::vector<std::string> opened;

private:
    template <class T>
    T& AddTemplate(const json& document) {
        GameObject* object = LoadObject(document, templates.Store(), nullptr, {"puzzle template", {}});
        EXPECT_NE(object, nullptr);
        T* entry = object->GetComponent<T>();
        templates.TemplateList().emplace_back(entry);
        return *entry;
    }
    template <class T>
    void AddBareTemplate(const char* name) {
        templates.TemplateList().emplace_back(&templates.Store().CreateObject(name).AddComponent<T>());
    }

    void AddTemplates(const LevelLayout& layout) {
        // Materials 0 and 2 take the train colour; 1 (the outline) keeps its own.
        AddTemplate<BasePeopleView>(json::parse(R"({"name": "People", "components": [
            {"type": "BasePeopleView", "_agent": {"path": "", "component": "NavMeshAgent"},
             "_meshRenderer": {"path": "Figure", "component": "MeshRenderer"}, "_materialIds": [0, 2],
             "_animation": {"path": "", "component": "AnimationPlayer"}},
            {"type": "NavMeshAgent"},
            {"type": "AnimationPlayer", "_defaultClip": "Arrive", "_clips": [{"Name": "Arrive", "Length": 0.3}]}],
          "children": [{"name": "Figure", "components": [{"type": "MeshRenderer", "_colors": ["#FFFFFF", "#202020", "#FFFFFF"]}]}]})"));
        AddTemplate<TrainView>(json::parse(R"({"name": "Train",
          "components": [{"type": "TrainView", "_peopleSpawnPoint": {"path": "PeopleSpawnPoint"}}],
          "children": [{"name": "PeopleSpawnPoint", "position": [0.25, 0, 0]}]})"));
        AddTemplate<TargetUIElement>(json::parse(R"({"name": "TargetUIElement",
          "components": [{"type": "TargetUIElement", "_trainTaskUis": [
              {"path": "Set0", "component": "TrainTaskUI"}, {"path": "Set1", "component": "TrainTaskUI"},
              {"path": "Set2", "component": "TrainTaskUI"}, {"path": "Remove0", "component": "TrainTaskUI"}]},
            {"type": "RectTransform"}],
          "children": [
            {"name": "Set0", "components": [{"type": "RectTransform"}, {"type": "TrainTaskUI", "_taskType": "SetTrain", "_completeObject": {"path": "Set0/Done"}}], "children": [{"name": "Done"}]},
            {"name": "Set1", "components": [{"type": "RectTransform"}, {"type": "TrainTaskUI", "_taskType": "SetTrain", "_completeObject": {"path": "Set1/Done"}}], "children": [{"name": "Done"}]},
            {"name": "Set2", "components": [{"type": "RectTransform"}, {"type": "TrainTaskUI", "_taskType": "SetTrain", "_completeObject": {"path": "Set2/Done"}}], "children": [{"name": "Done"}]},
            {"name": "Remove0", "components": [{"type": "RectTransform"}, {"type": "TrainTaskUI", "_taskType": "RemoveTrain", "_completeObject": {"path": "Remove0/Done"}}], "children": [{"name": "Done"}]}]})"));
        // The factory's other widgets are never shown here; bare ones fill their pools.
        AddBareTemplate<MessageUI>("MessageUI");
        AddBareTemplate<ResourceBubbleUI>("ResourceBubbleUI");
        AddBareTemplate<Bubble>("Bubble");
        AddBareTemplate<ProgressBarView>("ProgressBarView");
        AddBareTemplate<BubbleView>("BubbleView");
        AddTemplate<LevelView>(LevelDocument(1, layout));
        AddTemplate<LevelView>(LevelDocument(2, {}));
        templates.CacheTemplates();
        Templates::SetInstance(&templates);
    }

    void BuildScene() {
        GameObject* root = LoadObject(json::parse(R"({"name": "Scene",
          "components": [{"type": "SceneData", "_ui": {"path": "UI"}, "_windowsOverlay": {"path": "UI/Overlay"}}],
          "children": [{"name": "UI", "components": [{"type": "RectTransform"}], "children": [
            {"name": "GameWindow", "components": [{"type": "RectTransform"},
               {"type": "GameWindow", "_ignoreAnimations": true, "_taskContainer": {"path": "UI/GameWindow/Tasks", "component": "RectTransform"}}],
             "children": [{"name": "Tasks", "components": [{"type": "RectTransform"}]}]},
            {"name": "EndLevelWindow", "components": [{"type": "RectTransform"}, {"type": "EndLevelWindow", "_ignoreAnimations": true}]},
            {"name": "Overlay", "components": [{"type": "RectTransform"}]}]}]})"),
                                      scene(), nullptr, {"puzzle scene", {}});
        ASSERT_NE(root, nullptr);
        sceneData = root->GetComponent<SceneData>();
    }

    // As the game installer binds them, in its order (which is also the tick order).
    void Bind() {
        container.BindInstance(settings);
        container.BindInstance(balances);
        container.BindInstance(templates);
        container.BindInstance(*sceneData).NonLazy();
        container.Bind<AppEventProvider>().NonLazy();
        container.Bind<LoadingSystem>().NonLazy();
        container.Bind<GameSystem>().NonLazy();
        container.Bind<LevelSystem>().NonLazy();
        container.Bind<SessionSystem>().NonLazy();
        container.Bind<WindowsSystem>().WithInterfaces<ITickableSystem>().NonLazy();
        container.Bind<GameParamFactory>().NonLazy();
        container.Bind<UIFactory>().NonLazy();
        container.Bind<PointsFactory>().WithInterfaces<ITickableSystem>().NonLazy();
        container.Bind<TrainFactory>().WithInterfaces<ITickableSystem>().NonLazy();
        container.Bind<PeopleFactory>().WithInterfaces<ITickableSystem>().NonLazy();
        BindMemoryPool<GameParam>(container, 100);
        BindPuzzlePools(container, [] { return Templates::LoadTemplate<BasePeopleView>(); },
                        [] { return Templates::LoadTemplate<TrainView>(); });
        BindUIPools(container, templates);
        BindTargetUIPool<TargetUIElement>(container, templates);
        container.FinishInstall([&] { container.InjectTree(*sceneData->GetGameObject()); });
        game = &container.Resolve<GameSystem>();
        levels = &container.Resolve<LevelSystem>();
        session = &container.Resolve<SessionSystem>();
        windows = &container.Resolve<WindowsSystem>();
        uiFactory = &container.Resolve<UIFactory>();
        points = &container.Resolve<PointsFactory>();
        trains = &container.Resolve<TrainFactory>();
        peoples = &container.Resolve<PeopleFactory>();
    }
};

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace fl::test::flow
