/*
 * Builds the camera's object tree from JSON, fills a balance for it and compares poses with a
 * readable failure text. The rig goes through the scene document loader, so a test gets its camera
 * from document data instead of wiring components by hand. The functions are inline so that
 * several test sources can include this header.
 */
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "balance/GameBalanceConfigs.h"
#include "camera/GameCamera.h"
#include "platform/Runtime.h"
#include "platform/container/Container.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneDocument.h"

namespace fl::test {

// The game scene's camera object as authored: the GameCamera, its virtual camera and the engine
// camera with its brain.
inline GameObject& LoadCameraRig(Scene& scene, Vector3 position = {0, 10, -10}, Vector3 euler = {30, 10, 0},
                                 float fov = 60.f) {
    // The GameCamera finds its virtual camera by child path and component type, so the path
    // "Virtual" and the child's name must change together.
    const nlohmann::json document = {
        {"name", "GameCamera"},
        {"components",
         {{{"type", "GameCamera"},
           {"_virtualCamera", {{"path", "Virtual"}, {"component", "VirtualCamera"}}}}}},
        {"children",
         {{{"name", "Virtual"},
           {"position", {position.x, position.y, position.z}},
           {"rotation", {euler.x, euler.y, euler.z}},
           {"components", {{{"type", "VirtualCamera"}, {"_fieldOfView", fov}}}}},
          {{"name", "Main Camera"}, {"components", {{{"type", "Camera"}}, {{"type", "CameraBrain"}}}}}}}};
    GameObject* root = LoadObject(document, scene, nullptr, {"camera rig", nullptr});
    EXPECT_NE(root, nullptr);
    return *root;
}

// A balance holding only what the camera reads.
inline void LoadCameraBalance(GameBalanceConfigs& balance, const nlohmann::json& document) {
    // On a failed load the assertion returns from this helper only: no default balance is set and
    // the caller carries on.
    ASSERT_TRUE(balance.LoadFromJson(document, "camera balance"));
    balance.SetDefaultBalance();
}

// Position is checked first, so when both parts differ only the position is reported. The one
// tolerance serves as a distance for the position and as the quaternion comparison's limit for the
// rotation.
inline ::testing::AssertionResult SamePose(const Transform& pose, Vector3 position, Vector3 euler,
                                           float tolerance = 1e-3f) {
    const Vector3 at = pose.Position();
    if ((at - position).Magnitude() > tolerance)
        return ::testing::AssertionFailure()
               << "position (" << at.x << ", " << at.y << ", " << at.z << "), expected (" << position.x
               << ", " << position.y << ", " << position.z << ")";
    // Rotations are compared as quaternions because one turn has several Euler spellings, such as
    // yaw 340 and yaw -20.
    if (!ApproxEqual(pose.Rotation(), Quaternion::Euler(euler), tolerance)) {
        const Vector3 angles = pose.EulerAngles();
        return ::testing::AssertionFailure()
               << "rotation (" << angles.x << ", " << angles.y << ", " << angles.z << "), expected ("
               << euler.x << ", " << euler.y << ", " << euler.z << ")";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace fl::test
