/*
 * Drives the game camera through a headless runtime and checks its pose, lens, saved pose and
 * events at chosen moments. The base fixture loads and injects the rig, then tests start a move,
 * play frames up to an absolute time and compare the virtual camera with values worked out from
 * the test balance. The derived fixture adds level templates, a save system and an in-memory
 * store, so that loading a level moves the same camera. Time only reaches the moves through the
 * Manual tween clock, which the fixture's game frame advances.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "camera/CameraRig.h"
#include "content/ProjectSettings.h"
#include "content/Templates.h"
#include "core/AppEventProvider.h"
#include "core/ITutorialEvents.h"
#include "core/LevelSystem.h"
#include "core/LevelView.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/io/LogCapture.h"
#include "platform/io/MemoryPreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/Ease.h"
#include "save/SaveSystem.h"
#include "save/Snapshot.h"

namespace fl::test {
namespace {

// Plays a tutorial that is always running and keeps the events in order of arrival, so a test can
// check which ones came and also that none did.
struct TutorialSpy : ITutorialEvents {
    bool IsPlaying() const override { return true; }
    void OnAction(GameEvents gameEvent, const EventArgs&) override { actions.push_back(gameEvent); }
    std::vector<GameEvents> actions;
};

const Vector3 START_POSITION{0, 10, -10};
const Vector3 START_EULER{30, 10, 0};
constexpr float START_FOV = 60.f;

// The camera in a running game: frames of 1/16 s (exact in binary, so phase ends land on frames)
// whose game frame advances the Manual tween clock, as the frame loop does.
class GameCameraTest : public ::testing::Test {
protected:
    static constexpr float DELTA = 1.f / 16.f;

    GameCameraTest() {
        runtime.SetPlaying(true);
        CameraBrain::AttachTo(runtime);
        // This callback is what moves the Manual clock. Without it a smooth move would stay at its
        // first pose however many frames run.
        runtime.SetGameFrame(
            [this] { runtime.Tweens().Update(TweenClock::Manual, runtime.GetTime().DeltaTime()); }, [] {});
        // Each kind of move gets its own time and lens (2 s and 50, 1 s and 40, 1 s and 30), so a
        // move that reads the wrong config misses the expected numbers.
        LoadCameraBalance(
            balance,
            {{"YRotation", 30},
             {"ChangeCameraPointConfig", {{"Ease", "Linear"}, {"CameraMoveTime", 2}, {"CameraFOV", 50}}},
             {"CameraMoveConfig", {{"Ease", "Linear"}, {"CameraMoveTime", 1}, {"CameraFOV", 40}}},
             {"TutorialCameraMoveConfig", {{"Ease", "InQuad"}, {"CameraMoveTime", 1}, {"CameraFOV", 30}}}});
        // Injection takes the camera's dependencies from the container, so these bindings have to
        // come before InjectTree.
        container.BindInstance(balance);
        container.BindInstance(levels);
        container.BindInstance(events);
        events.SetTargets(nullptr, &tutorial);
        rig = &LoadCameraRig(runtime.ActiveScene(), START_POSITION, START_EULER, START_FOV);
        camera = rig->GetComponent<GameCamera>();
        container.InjectTree(*rig);
        // The tests watch the virtual camera, which changes as soon as a move is applied. The
        // engine camera takes over that pose only when a frame runs.
        lens = camera->GetVirtualCamera();
        pose = &lens->GetTransform();
        camera->CameraMoved.Add(this, [this] { ++moved; });
    }

    // Frames until `seconds` of play have passed since the test began.
    void PlayUntil(float seconds) {
        // The time is counted from the first frame ever run, not from the last call: PlayUntil(1)
        // after PlayUntil(0.5) runs 8 more frames. A time between two frames goes on to the next
        // one, and the small margin keeps float rounding from adding a frame.
        while (static_cast<float>(backend.FramesRun()) * DELTA < seconds - 1e-6f)
            backend.RunFrame();
    }

    GameObject& Point(Vector3 position, Vector3 euler) {
        GameObject& point = runtime.ActiveScene().CreateObject("Point");
        point.GetTransform().SetPosition(position);
        point.GetTransform().SetEulerAngles(euler);
        return point;
    }

    LogCapture log;
    Runtime runtime;
    // The backend is constructed from the runtime, so it must stay declared after it.
    HeadlessBackend backend{runtime, DELTA, 1};
    Container container;
    GameBalanceConfigs balance;
    LevelSystem levels;
    AppEventProvider events;
    TutorialSpy tutorial;
    GameObject* rig = nullptr;
    GameCamera* camera = nullptr;
    VirtualCamera* lens = nullptr;
    Transform* pose = nullptr;
    int moved = 0;
};

TEST_F(GameCameraTest, ConstructTakesTheAuthoredPoseAndTheEngineCamera) {
    ASSERT_NE(camera->RenderCam(), nullptr);
    EXPECT_EQ(camera->RenderCam()->GetGameObject()->Name(), "Main Camera");
    // No frame has run yet: the saved pose is already there once injection is done.
    EXPECT_TRUE(SamePose(*pose, camera->SavePosition(), camera->SaveRotation()));
    EXPECT_TRUE(SamePose(*pose, START_POSITION, camera->SaveRotation()));
    EXPECT_NEAR(camera->SaveRotation().y, 10.f, 1e-3f);

    // The engine camera shows the virtual camera's pose and lens from the first frame on.
    backend.RunFrame();
    EXPECT_TRUE(SamePose(camera->RenderCam()->GetTransform(), START_POSITION, START_EULER));
    EXPECT_FLOAT_EQ(camera->RenderCam()->FieldOfView(), START_FOV);
}

// The expected zooms match the square root of aspect / 0.5625, never less than 1. For 1536x2048
// that is sqrt(0.75 / 0.5625) = 1.1547, and the two narrowest screens stay at 1. The widest case
// expects the upper limit itself.
TEST_F(GameCameraTest, WiderScreensNarrowTheDrawnLensOnlyAndNeverCompound) {
    struct Case {
        float width, height, zoom;
    } cases[] = {{1080.f, 1920.f, 1.f},
                 {1080.f, 2400.f, 1.f},
                 {1536.f, 2048.f, 1.1547f},
                 {1920.f, 1080.f, 1.7778f},
                 {3000.f, 1000.f, GameCamera::MAX_SCREEN_ZOOM}};
    GameCamera::AttachLensFit(runtime, *camera);
    for (const Case& c : cases) {
        runtime.GetScreen().SetSize(c.width, c.height);
        EXPECT_NEAR(GameCamera::ScreenZoom(c.width / c.height), c.zoom, 1e-3f) << c.width << "x" << c.height;
        // Several frames run for each size, because a fit that started from the lens it had
        // already narrowed would shrink it again on each frame.
        backend.RunFrames(3);
        // Image scale follows the tangent of half the angle, not the angle. At zoom 1.7778 a 60
        // degree lens becomes about 36 degrees, as tan(30) / 1.7778 = 0.325, and not 60 / 1.7778 =
        // 33.75.
        const float drawn = std::tan(camera->RenderCam()->FieldOfView() * 0.5f * Mathf::DEG2RAD);
        EXPECT_NEAR(drawn * c.zoom, std::tan(START_FOV * 0.5f * Mathf::DEG2RAD), 1e-4f)
            << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(lens->FieldOfView(), START_FOV);
    }
}

TEST_F(GameCameraTest, ForcedChangeJumpsAndSmoothChangeMovesThenTurns) {
    camera->ChangeSaveData({5, 5, 5}, {45, 90, 0}, true);
    // A forced change is complete when the call returns, with no frame needed.
    EXPECT_TRUE(SamePose(*pose, {5, 5, 5}, {45, 90, 0}));

    // CameraMoveTime 2: one second of moving, then one second of turning.
    camera->ChangeSaveData({9, 5, 1}, {45, 180, 0}, false);
    // The saved pose is the destination from the start, while the visible pose is still on its
    // way.
    EXPECT_EQ(camera->SavePosition(), Vector3(9, 5, 1));
    EXPECT_EQ(camera->SaveRotation(), Vector3(45, 180, 0));
    PlayUntil(0.5f);
    // Halfway from (5, 5, 5) to (9, 5, 1), with the yaw still at 90 because turning waits for the
    // move to end.
    EXPECT_TRUE(SamePose(*pose, {7, 5, 3}, {45, 90, 0}));
    PlayUntil(1.f);
    EXPECT_TRUE(SamePose(*pose, {9, 5, 1}, {45, 90, 0}));
    PlayUntil(1.5f);
    // Half of the turning second has passed: yaw 90 + (180 - 90) / 2 = 135.
    EXPECT_TRUE(SamePose(*pose, {9, 5, 1}, {45, 135, 0}));
    PlayUntil(2.5f);
    EXPECT_TRUE(SamePose(*pose, {9, 5, 1}, {45, 180, 0}));
    // Changing the saved pose does not raise CameraMoved, whether it jumps or moves.
    EXPECT_EQ(moved, 0);
}

TEST_F(GameCameraTest, TweensWaitForTheManualClock) {
    // Replaces the fixture's game frame with one that leaves the tweens alone.
    runtime.SetGameFrame([] {}, [] {});
    camera->ChangeSaveData({9, 5, 1}, {45, 180, 0}, false);
    // 64 frames are 4 s, twice the length of the move, so a tween on another clock would have
    // finished by now.
    backend.RunFrames(64);  // scaled and unscaled clocks run; the manual one does not
    EXPECT_TRUE(SamePose(*pose, START_POSITION, START_EULER));
    // One step spans both one-second phases, so the time left over from the move has to carry into
    // the turn.
    runtime.Tweens().Update(TweenClock::Manual, 2.5f);
    EXPECT_TRUE(SamePose(*pose, {9, 5, 1}, {45, 180, 0}));
}

TEST_F(GameCameraTest, MoveToTurnsAsideThenFliesAndZoomsAndReturnCameraUndoesIt) {
    const Vector3 target{4, 6, 2};
    GameObject& point = Point(target, {60, 200, 0});

    // CameraMoveTime 1, YRotation 30: 0.3 s turning by -30 degrees around Y (the short way,
    // through 0), then 0.7 s of moving, turning and zooming together.
    camera->MoveTo(point.GetTransform());
    // Four frames, just short of the end of the first turn: yaw 10 - 30 * 0.25 / 0.3 = -15.
    PlayUntil(0.25f);
    EXPECT_TRUE(SamePose(*pose, START_POSITION, {30, 10 - 30 * (0.25f / 0.3f), 0}));
    EXPECT_FLOAT_EQ(lens->FieldOfView(), START_FOV);
    // 0.325 s into the 0.7 s flight, a share of about 0.464, which puts the lens near 60 - 20 *
    // 0.464 = 50.7.
    PlayUntil(0.625f);
    const float along = 0.325f / 0.7f;
    // The pose's own angles are passed as the expected ones, so this line checks the position
    // only.
    EXPECT_TRUE(SamePose(*pose, START_POSITION + (target - START_POSITION) * along, pose->EulerAngles()));
    EXPECT_NEAR(lens->FieldOfView(), START_FOV + (40.f - START_FOV) * along, 1e-3f);
    EXPECT_EQ(moved, 0);
    PlayUntil(1.f);
    EXPECT_TRUE(SamePose(*pose, target, {60, 200, 0}));
    EXPECT_FLOAT_EQ(lens->FieldOfView(), 40.f);
    EXPECT_EQ(moved, 1);
    // The saved pose is untouched by a visit.
    EXPECT_EQ(camera->SavePosition(), START_POSITION);

    // Back: 0.7 s to the pose after the first turn (yaw 340), then 0.3 s turning back to 10.
    camera->ReturnCamera();
    // The return began at 1 s, so 0.625 s of its flight have passed and the lens is near 57.9.
    PlayUntil(1.625f);
    EXPECT_NEAR(lens->FieldOfView(), 40.f + (START_FOV - 40.f) * (0.625f / 0.7f), 1e-3f);
    PlayUntil(1.75f);
    // The flight back ended at 1.7 s and 0.05 s of the turn have passed: yaw 340 + 5 = 345.
    EXPECT_TRUE(SamePose(*pose, START_POSITION, {30, 340 + 30 * (0.05f / 0.3f), 0}));
    EXPECT_FLOAT_EQ(lens->FieldOfView(), START_FOV);
    EXPECT_EQ(moved, 1);
    PlayUntil(2.f);
    EXPECT_TRUE(SamePose(*pose, START_POSITION, START_EULER));
    EXPECT_EQ(moved, 2);
    // Only tutorial moves talk to the tutorial.
    EXPECT_TRUE(tutorial.actions.empty());
}

TEST_F(GameCameraTest, TutorialMovesUseTheirEaseRotateLinearlyAndTellTheTutorial) {
    GameObject& point = Point({8, 2, 6}, {10, 70, 0});
    camera->TutorialMoveTo(point.GetTransform(), true, true);
    // Halfway in time InQuad gives 0.25, so x is 2 and the lens 52.5, while the linear turn is at
    // one half.
    PlayUntil(0.5f);
    // Position and lens follow the config's InQuad; the turn is linear.
    const float eased = EvaluateEase(Ease::InQuad, 0.5f);
    EXPECT_NEAR(pose->Position().x, 8.f * eased, 1e-3f);
    EXPECT_NEAR(lens->FieldOfView(), START_FOV + (30.f - START_FOV) * eased, 1e-3f);
    EXPECT_TRUE(ApproxEqual(
        pose->Rotation(),
        Quaternion::Slerp(Quaternion::Euler(START_EULER), Quaternion::Euler({10, 70, 0}), 0.5f), 1e-3f));
    // The tutorial hears of the move when it ends, not when it starts.
    EXPECT_TRUE(tutorial.actions.empty());
    PlayUntil(1.f);
    EXPECT_TRUE(SamePose(*pose, {8, 2, 6}, {10, 70, 0}));
    EXPECT_FLOAT_EQ(lens->FieldOfView(), 30.f);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(tutorial.actions, std::vector<GameEvents>{GameEvents::CameraMoved});

    // A turn on its own: half a second, linear, no event.
    GameObject& look = Point({0, 0, 0}, {10, 130, 0});
    camera->TutorialRotateTo(look.GetTransform());
    // The turn began at 1 s and takes 0.5 s, so it is half done here: yaw 70 + 60 / 2 = 100.
    PlayUntil(1.25f);
    EXPECT_TRUE(SamePose(*pose, {8, 2, 6}, {10, 100, 0}));
    PlayUntil(1.5f);
    EXPECT_TRUE(SamePose(*pose, {8, 2, 6}, {10, 130, 0}));
    EXPECT_EQ(moved, 1);

    camera->TutorialReturnCamera();
    PlayUntil(2.5f);
    // The way back leads to the pose from before the move. The separate turn in between did not
    // replace it.
    EXPECT_TRUE(SamePose(*pose, START_POSITION, START_EULER));
    EXPECT_FLOAT_EQ(lens->FieldOfView(), START_FOV);
    EXPECT_EQ(moved, 2);
    // The return reports CameraMoved to the tutorial as well, so there is one event for each move
    // and none for the turn.
    EXPECT_EQ(tutorial.actions, (std::vector<GameEvents>{GameEvents::CameraMoved, GameEvents::CameraMoved}));
}

TEST_F(GameCameraTest, TutorialMoveKeepsTheRecordedPoseAndRotationWhenAskedTo) {
    GameObject& first = Point({8, 2, 6}, {10, 70, 0});
    GameObject& second = Point({1, 1, 1}, {0, 0, 0});
    camera->TutorialMoveTo(first.GetTransform(), true, true);
    PlayUntil(1.f);
    // Neither rotating nor recording: the turn stays, and the way back still leads to the start.
    camera->TutorialMoveTo(second.GetTransform(), false, false);
    PlayUntil(2.f);
    // The position is the second point's, while the rotation is still the one the first move ended
    // with.
    EXPECT_TRUE(SamePose(*pose, {1, 1, 1}, {10, 70, 0}));
    camera->TutorialReturnCamera();
    PlayUntil(3.f);
    EXPECT_TRUE(SamePose(*pose, START_POSITION, START_EULER));
    // The lens goes back to what it was when the last move began.
    EXPECT_FLOAT_EQ(lens->FieldOfView(), 30.f);
}

TEST_F(GameCameraTest, FollowAndLookAtSetTheVirtualCameraTargets) {
    GameObject& target = Point({3, 0, 3}, {0, 0, 0});
    camera->Follow(&target.GetTransform(), false);
    EXPECT_EQ(lens->FollowTarget(), &target.GetTransform());
    // With false, following leaves the look-at target unset. With true, the same transform serves
    // as both targets.
    EXPECT_EQ(lens->LookAtTarget(), nullptr);
    camera->Follow(&target.GetTransform(), true);
    EXPECT_EQ(lens->LookAtTarget(), &target.GetTransform());
    camera->LookAt(nullptr);
    EXPECT_EQ(lens->LookAtTarget(), nullptr);
}

// The level system, the save and the camera together, as start-up and a second level run them.
class GameCameraLevelTest : public GameCameraTest {
protected:
    GameCameraLevelTest() {
        // Developer build: levels load by the asked id (no saved level to read here).
        settings.DevBuild = true;
        container.BindInstance(settings);
        container.BindInstance<MemoryPreferenceStore>(store).WithInterfaces<IPreferenceStore>();
        container.Bind<SaveSystem>();
        // The base constructor has already injected the camera, so binding it here only offers it
        // to what is injected later, such as the level system on the next line.
        container.BindInstance(*camera);
        levels.Inject(container);

        // The instance is shared by the whole process and points at a member of this fixture, so
        // the destructor has to clear it.
        Templates::SetInstance(&templates);
        AddLevel(1, {0, 20, -20}, {40, 0, 0});
        AddLevel(2, {50, 20, -20}, {40, 90, 0});
        templates.CacheTemplates();
    }
    // Empties the list, refreshes the cache and clears the shared instance while the templates
    // member still exists. Otherwise a later test could reach levels of a fixture that is gone.
    ~GameCameraLevelTest() override {
        templates.TemplateList().clear();
        templates.CacheTemplates();
        Templates::SetInstance(nullptr);
    }

    // Builds a level in the template store with a camera point as its child and lists its
    // LevelView. The cache is refreshed separately, so CacheTemplates must run after the last
    // level is added.
    void AddLevel(int id, Vector3 cameraPoint, Vector3 euler) {
        const nlohmann::json document = {
            {"name", "Level" + std::to_string(id)},
            {"components",
             {{{"type", "LevelView"}, {"_id", id}, {"_cameraPoint", {{"path", "CameraPoint"}}}}}},
            {"children",
             {{{"name", "CameraPoint"},
               {"position", {cameraPoint.x, cameraPoint.y, cameraPoint.z}},
               {"rotation", {euler.x, euler.y, euler.z}}}}}};
        GameObject* level = LoadObject(document, templates.Store(), nullptr, {"level", nullptr});
        ASSERT_NE(level, nullptr);
        templates.TemplateList().push_back(level->GetComponent<LevelView>());
    }

    // Writes a whole snapshot under the save system's key, replacing the one before. It must be
    // called ahead of the first level load to have an effect on the camera.
    void StoreCameraPose(Vector3 position, Vector3 euler) {
        Snapshot snapshot;
        snapshot.FlagData.Flags = {GameFlag::TutorialFinished};
        snapshot.CameraData = {position, euler};
        store.SetString(std::string(SaveSystem::KEY), snapshot.ToJson());
    }

    ProjectSettings settings;
    MemoryPreferenceStore store;
    Templates templates;
};

TEST_F(GameCameraLevelTest, FirstLevelLoadEndsOnTheStoredPoseAndLaterLoadsOnTheirCameraPoint) {
    StoreCameraPose({7, 8, 9}, {20, 250, 0});
    levels.LoadLevel(1);
    ASSERT_NE(levels.CurrentLevel(), nullptr);
    // Within the same load: first the level's point, then the stored pose over it.
    EXPECT_TRUE(SamePose(*pose, {7, 8, 9}, {20, 250, 0}));
    EXPECT_EQ(camera->SavePosition(), Vector3(7, 8, 9));
    // The stored pose is applied on top of the level's camera point, and the virtual camera still
    // ends up below that point in the hierarchy.
    EXPECT_TRUE(pose->IsChildOf(*levels.CurrentLevel()->CameraPoint()));

    // Later loads do not read the store again, whatever it holds by then.
    StoreCameraPose({-1, -1, -1}, {0, 0, 0});
    levels.LoadLevel(2);
    backend.RunFrame();
    EXPECT_TRUE(SamePose(*pose, {50, 20, -20}, {40, 90, 0}));
    // The saved pose follows the second level's point too, so nothing of the restored (7, 8, 9)
    // remains.
    EXPECT_EQ(camera->SavePosition(), Vector3(50, 20, -20));
}

TEST_F(GameCameraLevelTest, WithoutAStoredPoseTheCameraStaysAtTheLevelsPoint) {
    levels.LoadLevel(1);
    EXPECT_TRUE(SamePose(*pose, {0, 20, -20}, {40, 0, 0}));
    EXPECT_EQ(camera->SavePosition(), Vector3(0, 20, -20));
    // The angle may come back from a rotation with rounding, so it is compared with a margin.
    EXPECT_NEAR(camera->SaveRotation().x, 40.f, 1e-3f);
}

}  // namespace
}  // namespace fl::test
