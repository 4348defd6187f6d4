/*
 * Runs whole frames over a scene that holds one engine camera and several rigs, then compares the
 * camera's pose and lens with what the chosen rig should give. The fixture starts play, attaches
 * the brain to the runtime and builds the camera object; a test then adds rigs, changes something
 * and calls backend.RunFrame(). No test calls the brain itself, so a change shows on the camera
 * only after a frame has run. The last test needs no frames: it loads a JSON document and reads
 * the components back.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/math/MathPrinters.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Destroy.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneDocument.h"
#include "support/EngineFixture.h"

namespace fl::test {
namespace {

using ::testing::PrintToString;

// An engine camera with a brain wired into the frame, the way the game scene runs it.
class VirtualCameraTest : public EngineFixture {
protected:
    VirtualCameraTest() {
        runtime.SetPlaying(true);
        CameraBrain::AttachTo(runtime);
        GameObject& object = scene().CreateObject("Main Camera");
        // A borrowed pointer: the object made in the scene holds the component. It stays good for
        // a whole test because no test destroys Main Camera.
        camera = &object.AddComponent<Camera>();
        object.AddComponent<CameraBrain>();
    }

    // Adds a rig at a world pose. Tests that leave the priority out get 10, the number to beat
    // when another rig is to win.
    VirtualCamera& AddVirtualCamera(std::string name, Vector3 position, Vector3 euler, float fov,
                                    int priority = 10) {
        GameObject& object = scene().CreateObject(std::move(name));
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        auto& virtualCamera = object.AddComponent<VirtualCamera>();
        virtualCamera.SetFieldOfView(fov);
        virtualCamera.SetPriority(priority);
        return virtualCamera;
    }

    Transform& CameraTransform() { return camera->GetTransform(); }

    Camera* camera = nullptr;
};

TEST_F(VirtualCameraTest, EngineCameraTakesThePoseAndLensMovedByThisFramesTweens) {
    VirtualCamera& rig = AddVirtualCamera("Rig", {0, 10, -10}, {40, 0, 0}, 45.f);
    // A frame lasts 0.1 s, so the single frame below covers a tenth of this one-second move and
    // the ten after it carry the tween past its end.
    runtime.Tweens().Move(rig.GetTransform(), {0, 10, 0}, 1.f);

    backend.RunFrame();
    // The tween moved the rig this frame; the brain runs after tweens, so the camera is already there.
    EXPECT_TRUE(ApproxEqual(CameraTransform().Position(), rig.GetTransform().Position(), 1e-5f));
    // Without this, the match above would also hold if neither the rig nor the camera had moved.
    EXPECT_GT(rig.GetTransform().Position().z, -10.f);
    EXPECT_TRUE(ApproxEqual(CameraTransform().Rotation(), Quaternion::Euler(40, 0, 0), 1e-5f));
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 45.f);

    // Changed between frames while the tween still runs, so lens and pose both have to be picked
    // up again, not just once at the start.
    rig.SetFieldOfView(25.f);
    backend.RunFrames(10);
    EXPECT_TRUE(ApproxEqual(CameraTransform().Position(), {0, 10, 0}, 1e-4f))
        << PrintToString(CameraTransform().Position());
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 25.f);
    // Rays come from the followed pose.
    EXPECT_TRUE(
        ApproxEqual(camera->ScreenPointToRay({540, 960}).direction, rig.GetTransform().Forward(), 1e-5f));
}

// The rig stays still until the last step, so copying its pose only when the rig changes would
// leave the camera wherever each step put it.
TEST_F(VirtualCameraTest, CameraAtRestIsPutBackWhenItOrItsParentIsMoved) {
    VirtualCamera& rig = AddVirtualCamera("Rig", {0, 10, -10}, {40, 0, 0}, 45.f);
    GameObject& mount = scene().CreateObject("Mount");
    mount.GetTransform().SetPosition({3, 0, 0});
    // Local values are kept, so the mount's offset of 3 on x carries the camera along. To stand at
    // the rig's (0, 10, -10) its local position has to become (-3, 10, -10).
    CameraTransform().SetParent(&mount.GetTransform(), false);
    // Compares with fixed numbers instead of the rig's own transform, so a rig moved by mistake
    // fails as well.
    const auto expectRigPose = [&](const char* after) {
        EXPECT_TRUE(ApproxEqual(CameraTransform().Position(), {0, 10, -10}, 1e-4f))
            << after << ": " << PrintToString(CameraTransform().Position());
        EXPECT_TRUE(ApproxEqual(CameraTransform().Rotation(), Quaternion::Euler(40, 0, 0), 1e-5f)) << after;
    };
    backend.RunFrames(3);
    expectRigPose("a still rig");

    // Under the mount at (3, 0, 0) this puts the camera at (4, 1, 1) in the world until the next
    // frame.
    CameraTransform().SetLocalPosition({1, 1, 1});
    backend.RunFrame();
    expectRigPose("the camera moved");
    CameraTransform().SetLocalEulerAngles({0, 90, 0});
    backend.RunFrame();
    expectRigPose("the camera turned");
    // Here the camera's local values do not change at all; only its world pose shows that it was
    // displaced.
    mount.GetTransform().SetPosition({-4, 2, 7});
    backend.RunFrame();
    expectRigPose("its parent moved");
    mount.GetTransform().SetEulerAngles({0, 30, 10});
    backend.RunFrame();
    expectRigPose("its parent turned");
    // Keeping local values while leaving the mount turns the old local pose into the world pose,
    // which is again not the rig's.
    CameraTransform().SetParent(nullptr, false);
    backend.RunFrame();
    expectRigPose("it left its parent");

    rig.GetTransform().SetPosition({1, 2, 3});
    backend.RunFrame();
    EXPECT_TRUE(ApproxEqual(CameraTransform().Position(), {1, 2, 3}, 1e-5f));
}

TEST_F(VirtualCameraTest, HighestPriorityLiveRigWins) {
    VirtualCamera& low = AddVirtualCamera("Low", {1, 0, 0}, {}, 50.f, 5);
    // Both this rig and the next have priority 20; the one created first is expected to win.
    VirtualCamera& high = AddVirtualCamera("High", {2, 0, 0}, {}, 30.f, 20);
    VirtualCamera& tie = AddVirtualCamera("LaterTie", {3, 0, 0}, {}, 35.f, 20);
    EXPECT_EQ(VirtualCamera::Active(scene()), &high);
    backend.RunFrame();
    EXPECT_FLOAT_EQ(CameraTransform().Position().x, 2.f);

    // Each step takes the current winner out in another way: inactive object, disabled component,
    // destroyed object. The x position tells which rig the camera follows.
    high.GetGameObject()->SetActive(false);
    backend.RunFrame();
    EXPECT_FLOAT_EQ(CameraTransform().Position().x, 3.f);

    tie.SetEnabled(false);
    backend.RunFrame();
    EXPECT_FLOAT_EQ(CameraTransform().Position().x, 1.f);

    // In play an object goes at the end of the frame, so one frame must pass before Active returns
    // null. The frame after that is the first to start with no rig.
    Destroy(low.GetGameObject());
    backend.RunFrame();
    EXPECT_EQ(VirtualCamera::Active(scene()), nullptr);
    // With nothing to follow the camera keeps its last pose.
    backend.RunFrame();
    EXPECT_FLOAT_EQ(CameraTransform().Position().x, 1.f);
}

TEST_F(VirtualCameraTest, RigsOutsideTheRunningSceneAreIgnored) {
    Scene templates{"Templates"};
    templates.SetAssetStore(true);
    GameObject& stored = templates.CreateObject("StoredRig");
    // 100 beats the 10 of the rig below, so this one would win if priority alone decided and its
    // scene were not considered.
    stored.AddComponent<VirtualCamera>().SetPriority(100);
    stored.GetTransform().SetPosition({9, 9, 9});
    AddVirtualCamera("Rig", {1, 2, 3}, {}, 60.f);

    backend.RunFrame();
    EXPECT_TRUE(ApproxEqual(CameraTransform().Position(), {1, 2, 3}));

    // An instantiated copy is live in the scene and outranks the authored rig.
    Instantiate(stored, nullptr, &scene());
    // The copy keeps the template's position and its priority of 100, so the camera jumps to (9,
    // 9, 9).
    backend.RunFrame();
    EXPECT_TRUE(ApproxEqual(CameraTransform().Position(), {9, 9, 9}));
}

TEST_F(VirtualCameraTest, FollowsAndLooksAtTargetsUntilTheyAreGone) {
    VirtualCamera& rig = AddVirtualCamera("Rig", {0, 0, 0}, {}, 60.f);
    GameObject& boat = scene().CreateObject("Boat");
    boat.GetTransform().SetPosition({5, 0, 5});
    GameObject& tower = scene().CreateObject("Tower");
    tower.GetTransform().SetPosition({5, 0, 20});
    rig.SetFollowTarget(&boat.GetTransform());
    rig.SetFollowOffset({0, 8, -6});
    rig.SetLookAtTarget(&tower.GetTransform());

    // Moved after the targets were set, so the offset must be applied to where the boat is now:
    // (6, 0, 7) + (0, 8, -6) = (6, 8, 1).
    boat.GetTransform().SetPosition({6, 0, 7});
    backend.RunFrame();
    const Vector3 expected{6, 8, 1};
    EXPECT_TRUE(ApproxEqual(rig.GetTransform().Position(), expected, 1e-5f));
    EXPECT_TRUE(ApproxEqual(CameraTransform().Position(), expected, 1e-5f));
    // Before normalising this is (-1, -8, 19), from the rig's new place to the tower.
    const Vector3 toTower = (Vector3{5, 0, 20} - expected).Normalized();
    EXPECT_TRUE(ApproxEqual(CameraTransform().Forward(), toTower, 1e-5f))
        << PrintToString(CameraTransform().Forward());
    // The look-at keeps world up: no roll.
    EXPECT_NEAR(CameraTransform().Right().y, 0.f, 1e-5f);

    Destroy(&boat);
    Destroy(&tower);
    // The targets go at the end of this frame. Only then can a position set by hand on the rig
    // hold, as following would otherwise overwrite it.
    backend.RunFrame();
    rig.GetTransform().SetPosition({0, 1, 0});
    backend.RunFrame();
    EXPECT_EQ(rig.FollowTarget(), nullptr);
    EXPECT_TRUE(ApproxEqual(CameraTransform().Position(), {0, 1, 0}));
    EXPECT_TRUE(ApproxEqual(CameraTransform().Forward(), toTower, 1e-5f));
}

TEST(VirtualCameraDocument, LensTargetsAndBrainLoadFromADocument) {
    Scene scene{"Game"};
    // Has to exist before the load so that it catches whatever the load logs.
    LogCapture log;
    // Target is listed after the rig that names it, so its path can be resolved only once the
    // later sibling exists. The lens value of 500 is out of range on purpose.
    const auto document = nlohmann::json::parse(R"({
      "name": "CameraRoot",
      "children": [
        {"name": "Main Camera", "components": [
          {"type": "Camera", "_fieldOfView": 40, "_nearClipPlane": 0.5, "_farClipPlane": 300},
          {"type": "CameraBrain"}]},
        {"name": "Rig", "components": [
          {"type": "VirtualCamera", "_fieldOfView": 500, "_priority": 3, "_follow": {"path": "Target"},
           "_lookAt": {"path": "Target"}, "_followOffset": [0, 4, -2]}]},
        {"name": "Target"}
      ]})");
    GameObject* root = LoadObject(document, scene, nullptr, {"camera.json", nullptr});
    ASSERT_NE(root, nullptr);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;

    auto* camera = root->FindChild("Main Camera")->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.f);
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 300.f);
    EXPECT_NE(root->FindChild("Main Camera")->GetComponent<CameraBrain>(), nullptr);

    auto* rig = root->FindChild("Rig")->GetComponent<VirtualCamera>();
    ASSERT_NE(rig, nullptr);
    // The 500 in the document is clamped to the upper limit, and the empty log above shows that
    // this happens without a message.
    EXPECT_FLOAT_EQ(rig->FieldOfView(), Camera::MAX_FIELD_OF_VIEW);
    EXPECT_EQ(rig->Priority(), 3);
    Transform* target = &root->FindChild("Target")->GetTransform();
    EXPECT_EQ(rig->FollowTarget(), target);
    EXPECT_EQ(rig->LookAtTarget(), target);
    EXPECT_TRUE(ApproxEqual(rig->FollowOffset(), {0, 4, -2}));
}

}  // namespace
}  // namespace fl::test
