#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "balance/GameBalanceConfigs.h"
#include "balance/TrainConfig.h"
#include "camera/CameraRig.h"
#include "camera/GameCamera.h"
#include "core/AppEventProvider.h"
#include "core/GameLayers.h"
#include "core/GameSystem.h"
#include "core/InvokeSystem.h"
#include "core/LevelSystem.h"
#include "core/LevelView.h"
#include "core/LoadingSystem.h"
#include "platform/container/ComponentPool.h"
#include "platform/container/Container.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/scene/SceneDocument.h"
#include "points/PointsFactory.h"
#include "puzzle/PuzzlePools.h"
#include "puzzle/board/BaseLineView.h"
#include "puzzle/board/CollisionListener.h"
#include "puzzle/board/GridItem.h"
#include "puzzle/board/GridView.h"
#include "puzzle/input/InputDragSystem.h"
#include "puzzle/people/BasePeopleView.h"
#include "puzzle/people/PeopleFactory.h"
#include "puzzle/trains/TrainFactory.h"
#include "puzzle/trains/TrainView.h"
#include "support/EngineFixture.h"
#include "tools/ITickableSystem.h"

namespace fl::test {

using nlohmann::json;

// Cells sit this far apart: inside the neighbour radius, diagonals outside it.
inline constexpr float CELL_SPACING = 0.8f;

// One cell as the level files author it: the cell and its tile on one object on the tiles' layer,
// with outline, target mark, escape arrow and the four line pieces. Every direction set turns a
// piece to its own angle so a test can read which set it was given.
inline json CellDocument(const std::string& name, Vector3 position, int column, int row,
                         json tileFields = json::object()) {
    const auto piece = [](const std::string& kind, const std::string& type, json rotations) {
        json component = {{"type", type},
                          {"_body", {{"path", "Lines/" + kind + "/Body"}}},
                          {"_meshRenderers", {{{"path", "Lines/" + kind + "/Body"}, {"component", "MeshRenderer"}}}},
                          {"_lineRotationConfigs", rotations}};
        if (type == "BaseLineView") component["_lineType"] = kind;
        return json{{"name", kind},
                    {"active", false},
                    {"components", {component}},
                    {"children", {{{"name", "Body"}, {"components", {{{"type", "MeshRenderer"}}}}}}}};
    };
    const auto one = [](const char* direction, float yaw) {
        return json{{"_neighborAlignments", {direction}}, {"_yRotation", yaw}};
    };
    const auto two = [](const char* a, const char* b, float yaw) {
        return json{{"_neighborAlignments", {a, b}}, {"_yRotation", yaw}};
    };
    const json single = {one("Forward", 0), one("Right", 90), one("Backward", 180), one("Left", 270)};
    json tile = {{"type", "CollisionListener"},
                 {"_outlineRenderer", {{"path", "Outline"}, {"component", "MeshRenderer"}}},
                 {"_defaultColor", "#E8E2D4"},
                 {"_color", "#E8E2D4"},
                 {"_outline", {{"path", "Outline"}}},
                 {"_baseLineViews",
                  {{{"path", "Lines/Point"}, {"component", "BaseLineView"}},
                   {{"path", "Lines/PointLine"}, {"component", "PointLine"}},
                   {{"path", "Lines/SimpleLine"}, {"component", "SimpleLine"}},
                   {{"path", "Lines/RotationLine"}, {"component", "RotationLine"}}}},
                 {"_target", {{"path", "Target"}, {"component", "SpriteRenderer"}}},
                 {"_targetArrow", {{"path", "TargetArrow"}}}};
    tile.update(tileFields);
    return {{"name", name},
            {"layer", GameLayers::COLLISION_LISTENER_LAYER},
            {"position", {position.x, position.y, position.z}},
            {"components",
             {{{"type", "GridItem"},
               {"_collisionListener", {{"path", ""}, {"component", "CollisionListener"}}},
               {"_column", column},
               {"_row", row}},
              tile,
              {{"type", "BoxCollider"}, {"_size", {0.78, 0.1, 0.78}}}}},
            {"children",
             {{{"name", "Outline"}, {"components", {{{"type", "MeshRenderer"}, {"_colors", {"#E8E2D4"}}}}}},
              {{"name", "Target"}, {"active", false}, {"components", {{{"type", "SpriteRenderer"}}}}},
              {{"name", "TargetArrow"}, {"active", false}},
              {{"name", "Lines"},
               {"children",
                {piece("Point", "BaseLineView", json::array()), piece("PointLine", "PointLine", single),
                 piece("SimpleLine", "SimpleLine", single),
                 piece("RotationLine", "RotationLine",
                       {two("Forward", "Right", 0), two("Right", "Backward", 90), two("Backward", "Left", 180),
                        two("Left", "Forward", 270)})}}}}}};
}

// What a player can see of a tile, for comparing a board before and after something.
struct TileState {
    bool canDrawLine = false;
    bool block = false;
    bool escapePoint = false;
    bool targetComplete = false;
    const TrainConfig* awaitTrain = nullptr;
    Color color;
    std::vector<const BasePeopleView*> peoples;
    std::vector<bool> piecesShown;
    bool operator==(const TileState&) const = default;
};

// The part of the game that path drawing lives in, bound in the scene installer's order (drawing
// input, points registry, trains and passengers with their pools made from small templates), a
// level holding one board laid out in a grid of cells, and an engine camera looking straight down
// at it. Systems the board never reaches (session, boat, windows) are left out. Frames run the game's frame rule
// (manual tweens, then the tickable systems in order) and then the engine's navigation step, so
// pointer events go through the camera projection and the ray cast, and passengers really walk.
class BoardGame : public EngineFixture {
protected:
    BoardGame() {
        runtime.GetScreen().SetSize(1080, 1920);
        LoadBalance(TrainMoveType::TogetherNavmesh);
        LoadTemplates();
        GameObject& rig = LoadCameraRig(scene());
        camera = rig.GetComponent<GameCamera>();
        container.BindInstance(balances);
        container.BindInstance(*camera).NonLazy();
        container.Bind<AppEventProvider>().NonLazy();
        container.Bind<LoadingSystem>().NonLazy();
        container.Bind<LevelSystem>().NonLazy();
        container.Bind<GameSystem>().NonLazy();
        container.Bind<InputDragSystem>().WithInterfaces<ITickableSystem>().NonLazy();
        container.Bind<PointsFactory>().WithInterfaces<ITickableSystem>().NonLazy();
        container.Bind<TrainFactory>().WithInterfaces<ITickableSystem>().NonLazy();
        container.Bind<PeopleFactory>().WithInterfaces<ITickableSystem>().NonLazy();
        BindPuzzlePools(container, [this] { return peopleTemplate; }, [this] { return trainTemplate; });
        container.FinishInstall([&] { container.InjectTree(rig); });
        levels = &container.Resolve<LevelSystem>();
        input = &container.Resolve<InputDragSystem>();
        trains = &container.Resolve<TrainFactory>();
        peoples = &container.Resolve<PeopleFactory>();
        input->PointDown.Add({this, [this] { ++pointDowns; }});
        input->PointUp.Add({this, [this] { ++pointUps; }});
        runtime.SetGameFrame([this] { Frame(); }, {});
        CameraBrain::AttachTo(runtime);
    }

    ~BoardGame() override {
        // The scene's views talk to the systems as they go: they go first.
        scene().Clear();
        InvokeSystem::Clear();
    }

    void LoadBalance(TrainMoveType moveType) {
        ASSERT_TRUE(balances.LoadFromJson(json{{"TrainMoveType", EnumName(moveType)},
                                               {"PeopleSpawnDistance", CELL_SPACING},
                                               {"PeopleStartSpeed", 4.0},
                                               {"Points", {{{"Type", "Grid"}}}}},
                                          "board balance"));
        balances.SetDefaultBalance();
    }

    void LoadTemplates() {
        const json people = {{"name", "BasePeopleView"},
                             {"layer", GameLayers::PEOPLE_LAYER},
                             {"components",
                              {{{"type", "BasePeopleView"},
                                {"_agent", {{"path", ""}, {"component", "NavMeshAgent"}}},
                                {"_meshRenderer", {{"path", "Figure"}, {"component", "MeshRenderer"}}},
                                {"_materialIds", {0}}},
                               {{"type", "NavMeshAgent"}}}},
                             {"children", {{{"name", "Figure"}, {"components", {{{"type", "MeshRenderer"}}}}}}}};
        const json train = {{"name", "TrainView"},
                            {"components", {{{"type", "TrainView"}, {"_peopleSpawnPoint", {{"path", "Spawn"}}}}}},
                            {"children", {{{"name", "Spawn"}}}}};
        peopleTemplate = LoadObject(people, templateStore, nullptr, {"people template", {}})->GetComponent<BasePeopleView>();
        trainTemplate = LoadObject(train, templateStore, nullptr, {"train template", {}})->GetComponent<TrainView>();
    }

    // A level with a board of columns × rows cells (column along +x, row along +z), the start tile
    // on cell (0, 0), laid out and registered as the level's Grid point, which initialises it.
    // `tileFields(column, row)` adds authored tile fields to a cell.
    void BuildBoard(int columns, int rows, const std::function<json(int, int)>& tileFields = {}) {
        const json level = {
            {"name", "Level"},
            {"components", {{{"type", "LevelView"}, {"_id", 1}, {"_trainSpawnPoint", {{"path", "TrainSpawn"}}}}}},
            {"children",
             {{{"name", "TrainSpawn"}, {"position", {-3, 0, 0}}},
              {{"name", "Board"},
               {"components", {{{"type", "GridView"}, {"_type", "Grid"}, {"_itemsCount", columns * rows}}}}}}}};
        GameObject* levelObject = LoadObject(level, scene(), nullptr, {"board level", {}});
        ASSERT_NE(levelObject, nullptr);
        GameObject* boardObject = levelObject->FindChild("Board");
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                json fields = tileFields ? tileFields(column, row) : json::object();
                if (column == 0 && row == 0) fields["_startPoint"] = true;
                const Vector3 at(CELL_SPACING * static_cast<float>(column), 0.f, CELL_SPACING * static_cast<float>(row));
                const std::string name = "Cell_" + std::to_string(column) + "_" + std::to_string(row);
                ASSERT_NE(LoadObject(CellDocument(name, at, column, row, fields), scene(), &boardObject->GetTransform(),
                                     {name, {}}),
                          nullptr);
            }
        }
        grid = boardObject->GetComponent<GridView>();
        grid->RecalculateCount();
        grid->CalculateNeighbors();
        container.InjectTree(*levelObject);
        levels->SetCurrentLevel(levelObject->GetComponent<LevelView>());
        levels->OnLoadedLevel.Invoke();  // the points registry gathers the board and initialises it
        LookDownAt(Vector3(CELL_SPACING * (columns - 1) / 2.f, 0.f, CELL_SPACING * (rows - 1) / 2.f));
    }

    void LookDownAt(Vector3 centre) {
        Transform& pose = camera->GetVirtualCamera()->GetTransform();
        pose.SetPosition(centre + Vector3(0.f, 8.f, 0.f));
        pose.SetEulerAngles({90.f, 0.f, 0.f});
        CameraBrain::ApplyAll(scene());
    }

    void Frame() {
        const float delta = runtime.GetTime().DeltaTime();
        runtime.Tweens().Update(TweenClock::Manual, delta);
        for (ITickableSystem* system : container.ResolveAll<ITickableSystem>()) system->Tick(delta);
    }

    // Step configs live as long as the test, at fixed addresses, as the balance's records do.
    const TrainConfig& Config(int trainId, int peopleCount, Color color, int patternId = 0) {
        return configs.emplace_back(
            TrainConfig{TaskType::SetTrain, trainId, peopleCount, patternId, color});
    }

    // A train from the pool with its passengers in a row at the level's train spawn point.
    TrainView& SpawnTrain(const TrainConfig& config) {
        TrainView* train = trains->SpawnTrain();
        EXPECT_NE(train, nullptr);
        train->SetPosition(levels->CurrentLevel()->TrainSpawnPoint()->Position());
        train->SetTrainConfig(&config);
        return *train;
    }

    // The same train led onto the start tile, frames run until every passenger stands still.
    TrainView& BringTrain(const TrainConfig& config) {
        TrainView& train = SpawnTrain(config);
        train.MoveTrainIntoGrid(grid->GetStartCollisionListener());
        EXPECT_TRUE(RunUntilSettled());
        return train;
    }

    std::vector<BasePeopleView*> Passengers(const TrainView& train) const { return peoples->GetPeopleByOwner(&train); }

    bool RunUntilSettled(int maxFrames = 400) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            backend.RunFrame();
            bool settled = true;
            for (const Ref<BasePeopleView>& people : peoples->Peoples()) {
                if (people && people->State() != PeopleState::Idle) settled = false;
            }
            if (settled) return true;
        }
        return false;
    }

    CollisionListener* Tile(int column, int row) const {
        GridItem* cell = grid->FindItem(column, row);
        return cell ? cell->GetCollisionListener() : nullptr;
    }

    Vector2 ScreenPoint(Vector3 world) const {
        const Vector3 screen = camera->RenderCam()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    Vector2 ScreenPoint(const CollisionListener* tile) const { return ScreenPoint(tile->GetTransform().Position()); }

    // Pointer events for the next frame, then that frame; at a screen point or over a tile.
    void PointerDown(Vector2 at) {
        backend.Next([at](Input& in) { in.QueuePointerDown(at); });
        backend.RunFrame();
    }
    void PointerMove(Vector2 at) {
        backend.Next([at](Input& in) { in.QueuePointerMove(at); });
        backend.RunFrame();
    }
    void PointerUp(Vector2 at) {
        backend.Next([at](Input& in) { in.QueuePointerUp(at); });
        backend.RunFrame();
    }
    // Down and up within one frame.
    void Tap(Vector2 at) {
        backend.Next([at](Input& in) {
            in.QueuePointerDown(at);
            in.QueuePointerUp(at);
        });
        backend.RunFrame();
    }
    void PointerDown(const CollisionListener* tile) { PointerDown(ScreenPoint(tile)); }
    void PointerMove(const CollisionListener* tile) { PointerMove(ScreenPoint(tile)); }
    void PointerUp(const CollisionListener* tile) { PointerUp(ScreenPoint(tile)); }
    void Tap(const CollisionListener* tile) { Tap(ScreenPoint(tile)); }
    // Press on the first tile and move over the others, one frame each; the pointer stays down.
    void Drag(const std::vector<CollisionListener*>& tiles) {
        PointerDown(tiles.front());
        for (size_t i = 1; i < tiles.size(); ++i) PointerMove(tiles[i]);
    }

    // The kind of the one piece shown on the tile (None when none is; a second shown piece fails).
    static LineType Shown(const CollisionListener* tile) {
        LineType shown = LineType::None;
        for (const Ref<BaseLineView>& piece : tile->BaseLineViews()) {
            if (!piece->GetGameObject()->ActiveSelf()) continue;
            EXPECT_EQ(shown, LineType::None) << "two pieces shown on " << tile->GetGameObject()->Name();
            shown = piece->GetLineType();
        }
        return shown;
    }
    std::vector<CollisionListener*> PathTiles() const {
        std::vector<CollisionListener*> tiles;
        for (const Ref<CollisionListener>& tile : input->Path()) tiles.push_back(tile.Get());
        return tiles;
    }
    // The path colour on the tile's current piece.
    static Color PieceColor(const CollisionListener* tile) {
        const BaseLineView* piece = tile->CurrentLineView();
        return piece ? piece->GetGameObject()->FindChild("Body")->GetComponent<MeshRenderer>()->GetColor()
                     : Color::Clear();
    }
    // How far the current piece's body is turned about the vertical axis, in degrees.
    static float Yaw(const CollisionListener* tile) {
        const BaseLineView* piece = tile->CurrentLineView();
        if (!piece) return -1.f;
        const Vector3 euler = piece->GetGameObject()->FindChild("Body")->GetTransform().LocalEulerAngles();
        return std::round(euler.y);
    }
    static bool Visible(const CollisionListener* tile, const char* child) {
        return tile->GetGameObject()->FindChild(child)->ActiveSelf();
    }
    static Color OutlineColor(const CollisionListener* tile) {
        return tile->GetGameObject()->FindChild("Outline")->GetComponent<MeshRenderer>()->GetColor();
    }
    static Color TargetColor(const CollisionListener* tile) {
        return tile->GetGameObject()->FindChild("Target")->GetComponent<SpriteRenderer>()->GetColor();
    }

    static TileState StateOf(const CollisionListener* tile) {
        TileState state{tile->CanDrawLine(), tile->Block(),     tile->EscapePoint(), tile->TargetComplete(),
                        tile->AwaitTrain(),  tile->GetColor(), {},                  {}};
        for (const Ref<BasePeopleView>& people : tile->Peoples()) state.peoples.push_back(people.Get());
        for (const Ref<BaseLineView>& piece : tile->BaseLineViews())
            state.piecesShown.push_back(piece->GetGameObject()->ActiveSelf());
        return state;
    }
    std::vector<TileState> BoardState() const {
        std::vector<TileState> states;
        for (const Ref<GridItem>& cell : grid->GridItems()) states.push_back(StateOf(cell->GetCollisionListener()));
        return states;
    }

    // Whether the passenger stands on `tile`: rests in its list and is at its centre.
    static bool StandsOn(const BasePeopleView* people, const CollisionListener* tile) {
        const Vector3 offset = people->GetTransform().Position() - tile->GetTransform().Position();
        bool listed = false;
        for (const Ref<BasePeopleView>& resting : tile->Peoples()) listed = listed || resting.Get() == people;
        return listed && people->GetCollisionListener() == tile && offset.Magnitude() < 1e-3f;
    }

    Scene templateStore{"Templates"};
    BasePeopleView* peopleTemplate = nullptr;
    TrainView* trainTemplate = nullptr;
    GameBalanceConfigs balances;
    std::deque<TrainConfig> configs;
    Container container;
    GameCamera* camera = nullptr;
    LevelSystem* levels = nullptr;
    InputDragSystem* input = nullptr;
    TrainFactory* trains = nullptr;
    PeopleFactory* peoples = nullptr;
    GridView* grid = nullptr;
    int pointDowns = 0;
    int pointUps = 0;
};

}  // namespace fl::test
