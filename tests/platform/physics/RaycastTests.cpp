#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/io/Json.h"
#include "platform/math/MathPrinters.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Destroy.h"
#include "platform/scene/SceneDocument.h"
#include "support/EngineFixture.h"

namespace fl::test {
namespace {

constexpr int TILE_LAYER = 11;
constexpr int TILE_MASK = 1 << TILE_LAYER;

class RaycastTest : public EngineFixture {
protected:
    BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size = Vector3::One(), int layer = 0,
                     Transform* parent = nullptr) {
        GameObject& object = parent ? parent->GetGameObject()->CreateChild(name) : scene().CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }

    // Straight down the +z axis from the origin.
    static Ray Forward() { return Ray(Vector3::Zero(), Vector3::Forward()); }
};

TEST_F(RaycastTest, HitsTheNearestBoxWhateverTheSceneOrder) {
    Box("Far", {0, 0, 15});
    BoxCollider& nearBox = Box("Near", {0, 0, 5}, {1, 1, 2});
    Box("Middle", {0, 0, 10});
    Box("Aside", {3, 0, 2});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward(), 100.f, Physics::ALL_LAYERS, hit));
    EXPECT_EQ(hit.collider.Get(), &nearBox);
    EXPECT_EQ(hit.GetGameObject(), nearBox.GetGameObject());
    EXPECT_FLOAT_EQ(hit.distance, 4.f);
    EXPECT_TRUE(ApproxEqual(hit.point, {0, 0, 4})) << ::testing::PrintToString(hit.point);
    EXPECT_TRUE(ApproxEqual(hit.normal, Vector3::Back())) << ::testing::PrintToString(hit.normal);

    const std::vector<RaycastHit> all = Physics::RaycastAll(Forward(), 100.f, Physics::ALL_LAYERS);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].GetGameObject()->Name(), "Near");
    EXPECT_EQ(all[1].GetGameObject()->Name(), "Middle");
    EXPECT_EQ(all[2].GetGameObject()->Name(), "Far");
}

// The list of colliders is kept in creation order; ties still go by the scene's hierarchy order,
// and a box outside the active scene (a stored template) is never hit.
TEST_F(RaycastTest, TiesGoToTheFirstBoxInHierarchyOrderAndOtherScenesAreNotCast) {
    Scene store("Templates");
    GameObject& stored = store.CreateObject("Stored");
    stored.GetTransform().SetPosition({0, 0, 2});
    stored.AddComponent<BoxCollider>();

    BoxCollider& first = Box("First", {0, 0, 5});
    BoxCollider& second = Box("Second", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward(), 100.f, Physics::ALL_LAYERS, hit));
    EXPECT_EQ(hit.collider.Get(), &first);

    second.GetTransform().SetSiblingIndex(0);
    ASSERT_TRUE(Physics::Raycast(Forward(), 100.f, Physics::ALL_LAYERS, hit));
    EXPECT_EQ(hit.collider.Get(), &second);
    const std::vector<RaycastHit> all = Physics::RaycastAll(Forward(), 100.f, Physics::ALL_LAYERS);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider.Get(), &second);

    // Moved under a later root, the first box's twin comes after it again.
    GameObject& later = scene().CreateObject("Later");
    second.GetTransform().SetParent(&later.GetTransform());
    ASSERT_TRUE(Physics::Raycast(Forward(), 100.f, Physics::ALL_LAYERS, hit));
    EXPECT_EQ(hit.collider.Get(), &first);
}

// Each case spoils the near box in one way; the cast must then report the far one.
TEST_F(RaycastTest, SkipsBoxesThatDoNotTakePart) {
    struct Case {
        const char* name;
        std::function<void(BoxCollider& nearBox, Runtime& runtime)> spoil;
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide;
        float maxDistance = 100.f;
    };
    const Case cases[] = {
        {"layer outside the mask", [](BoxCollider& box, Runtime&) { box.GetGameObject()->SetLayer(3); }},
        {"object inactive", [](BoxCollider& box, Runtime&) { box.GetGameObject()->SetActive(false); }},
        {"parent inactive",
         [](BoxCollider& box, Runtime& runtime) {
             GameObject& holder = runtime.ActiveScene().CreateObject("Holder");
             holder.SetActive(false);
             box.GetTransform().SetParent(&holder.GetTransform());
         }},
        {"collider disabled", [](BoxCollider& box, Runtime&) { box.SetEnabled(false); }},
        {"object destroyed this frame",
         [](BoxCollider& box, Runtime& runtime) {
             runtime.SetPlaying(true);
             Destroy(box.GetGameObject());
         }},
        {"collider destroyed this frame",
         [](BoxCollider& box, Runtime& runtime) {
             runtime.SetPlaying(true);
             Destroy(&box);
         }},
        {"trigger while triggers are ignored", [](BoxCollider& box, Runtime&) { box.SetTrigger(true); },
         QueryTriggerInteraction::Ignore},
        {"behind the ray",
         [](BoxCollider& box, Runtime&) {
             box.GetTransform().SetPosition({0, 0, -5});
         }},
        {"around the ray's origin",
         [](BoxCollider& box, Runtime&) {
             box.GetTransform().SetPosition({0, 0, 0.2f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene().Clear();
        BoxCollider& nearBox = Box("Near", {0, 0, 5}, Vector3::One(), TILE_LAYER);
        Box("Far", {0, 0, 10}, Vector3::One(), TILE_LAYER);
        c.spoil(nearBox, runtime);

        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Forward(), c.maxDistance, TILE_MASK, hit, c.triggers));
        EXPECT_EQ(hit.GetGameObject()->Name(), "Far");
        runtime.SetPlaying(false);
    }
}

TEST_F(RaycastTest, MaximumDistanceAndTriggersByDefault) {
    Box("Trigger", {0, 0, 5}).SetTrigger(true);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Forward(), 4.4f, Physics::ALL_LAYERS, hit));
    EXPECT_FALSE(hit.collider);
    // The face at exactly the maximum distance still counts.
    ASSERT_TRUE(Physics::Raycast(Forward(), 4.5f, Physics::ALL_LAYERS, hit));
    EXPECT_EQ(hit.GetGameObject()->Name(), "Trigger");
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3::Zero(), Vector3::Zero()), 100.f, Physics::ALL_LAYERS, hit));
    ASSERT_TRUE(Physics::Raycast(Forward(), 4.5f, Physics::ALL_LAYERS, hit));
    EXPECT_FALSE(Physics::Raycast(Forward(), -1.f, Physics::ALL_LAYERS, hit));
    EXPECT_FALSE(hit.collider);
}

TEST_F(RaycastTest, BoxesFollowTheirObjectsRotationAndScale) {
    // A unit cube stretched 8 along its parent's x, then turned so that x runs along z: it now
    // reaches from z = 6 to z = 14. Ignoring either the turn or the stretch gives 9.5.
    GameObject& holder = scene().CreateObject("Holder");
    holder.GetTransform().SetLocalScale({8, 1, 1});
    BoxCollider& longBox = Box("Long", Vector3::Zero(), Vector3::One(), 0, &holder.GetTransform());
    holder.GetTransform().SetPosition({0, 0, 10});
    holder.GetTransform().SetEulerAngles({0, 90, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward(), 100.f, Physics::ALL_LAYERS, hit));
    EXPECT_EQ(hit.collider.Get(), &longBox);
    EXPECT_NEAR(hit.distance, 6.f, 1e-4f);
    EXPECT_TRUE(ApproxEqual(hit.normal, Vector3::Back(), 1e-4f)) << ::testing::PrintToString(hit.normal);

    // A cube turned 45 degrees about y shows an edge to the ray; just right of it the ray meets the
    // face whose outward normal points right and back, on the plane z = x + 10 - sqrt(1/2). The
    // centre offset moves the box by its local (rotated) axes.
    scene().Clear();
    BoxCollider& turned = Box("Turned", {0, 0, 10});
    turned.GetTransform().SetEulerAngles({0, 45, 0});
    Ray offset(Vector3{0.2f, 0, 0}, Vector3::Forward());
    ASSERT_TRUE(Physics::Raycast(offset, 100.f, Physics::ALL_LAYERS, hit));
    EXPECT_NEAR(hit.distance, 0.2f + 10.f - std::sqrt(0.5f), 1e-4f);
    EXPECT_TRUE(ApproxEqual(hit.normal, {std::sqrt(0.5f), 0, -std::sqrt(0.5f)}, 1e-4f))
        << ::testing::PrintToString(hit.normal);

    turned.SetCenter({0, 0, -2});  // local -z after a 45 degree turn: world (-sqrt 2, 0, -sqrt 2)
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3{-std::sqrt(2.f), 0, 0}, Vector3::Forward()), 100.f,
                                 Physics::ALL_LAYERS, hit));
    EXPECT_NEAR(hit.distance, 10.f - std::sqrt(2.f) - std::sqrt(0.5f), 1e-4f);
}

// Rays are first tested against a sphere round the box: one that only just touches a corner of a
// turned, stretched box, under a turned and scaled parent, must still hit it there.
TEST_F(RaycastTest, ARayThatGrazesACornerOfATurnedStretchedBoxHitsIt) {
    GameObject& holder = scene().CreateObject("holder");
    holder.GetTransform().SetLocalEulerAngles({10, 35, -20});
    holder.GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});
    BoxCollider& box = Box("box", {2, 1, 3}, {0.78f, 0.1f, 0.78f}, 0, &holder.GetTransform());
    box.GetTransform().SetLocalEulerAngles({-30, 60, 15});
    box.GetTransform().SetLocalScale({2, 0.5f, 3});
    const Transform& transform = box.GetTransform();
    const Vector3 scaled = Vector3::Scale(box.Size(), transform.LossyScale()) * 0.5f;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 local{corner & 1 ? scaled.x : -scaled.x, corner & 2 ? scaled.y : -scaled.y,
                            corner & 4 ? scaled.z : -scaled.z};
        // A point just inside the corner: a ray from outside towards it enters the box.
        const Vector3 target = transform.Position() + transform.Rotation() * (local * 0.995f);
        for (const Vector3 from : {Vector3{0, 20, -15}, Vector3{-12, -9, 4}, Vector3{25, 3, 30}}) {
            RaycastHit hit;
            EXPECT_TRUE(box.Raycast(Ray(from, target - from), 100.f, hit))
                << "corner " << corner << " from " << testing::PrintToString(from);
        }
    }
}

TEST_F(RaycastTest, AHitOnAPartOfARigidbodyNamesTheBody) {
    GameObject& train = scene().CreateObject("Train");
    train.AddComponent<Rigidbody>();
    BoxCollider& car = Box("Car", {0, 0, 5}, Vector3::One(), 0, &train.GetTransform());
    GameObject& wagon = car.GetGameObject()->CreateChild("Wagon");
    wagon.AddComponent<Rigidbody>();
    BoxCollider& wagonBox = wagon.AddComponent<BoxCollider>();
    wagon.GetTransform().SetPosition({3, 0, 5});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward(), 100.f, Physics::ALL_LAYERS, hit));
    EXPECT_EQ(hit.collider.Get(), &car);
    EXPECT_EQ(hit.rigidbody.Get(), train.GetComponent<Rigidbody>());
    EXPECT_EQ(hit.GetGameObject(), &train);

    // A deeper rigidbody takes its own subtree.
    ASSERT_TRUE(Physics::Raycast(Ray({3, 0, 0}, Vector3::Forward()), 100.f, Physics::ALL_LAYERS, hit));
    EXPECT_EQ(hit.collider.Get(), &wagonBox);
    EXPECT_EQ(hit.GetGameObject(), &wagon);

    // Without a rigidbody above it, the collider's own object.
    BoxCollider& loose = Box("Loose", {0, 5, 5});
    ASSERT_TRUE(Physics::Raycast(Ray({0, 5, 0}, Vector3::Forward()), 100.f, Physics::ALL_LAYERS, hit));
    EXPECT_EQ(hit.GetGameObject(), loose.GetGameObject());
    EXPECT_FALSE(hit.rigidbody);

    // Once the bodies are gone, each part names itself.
    DestroyImmediate(wagon.GetComponent<Rigidbody>());
    DestroyImmediate(train.GetComponent<Rigidbody>());
    ASSERT_TRUE(Physics::Raycast(Forward(), 100.f, Physics::ALL_LAYERS, hit));
    EXPECT_EQ(hit.GetGameObject(), car.GetGameObject());
    EXPECT_FALSE(hit.rigidbody);
}

TEST_F(RaycastTest, HitsKeptPastADestroyReadAsNone) {
    runtime.SetPlaying(true);
    BoxCollider& box = Box("Tile", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Forward(), 100.f, Physics::ALL_LAYERS, hit));
    Destroy(box.GetGameObject());
    backend.RunFrame();

    EXPECT_FALSE(hit.collider);
    EXPECT_FALSE(hit.transform);
    EXPECT_EQ(hit.GetGameObject(), nullptr);
    EXPECT_FALSE(Physics::Raycast(Forward(), 100.f, Physics::ALL_LAYERS, hit));
}

TEST_F(RaycastTest, AuthoredTileIsHitFromAbove) {
    const std::optional<Json> document = ParseJson(R"({
        "name": "Tile", "layer": 11, "position": [2, 0, 3],
        "components": [{"type": "Rigidbody"}],
        "children": [{"name": "Body", "layer": 11,
                      "components": [{"type": "BoxCollider", "_center": [0, -0.25, 0], "_size": [1, 0.5, 1],
                                      "_isTrigger": true}]}]
    })",
                                                   "tile");
    ASSERT_TRUE(document);
    GameObject* tile = LoadObject(*document, scene(), nullptr, {"tile", {}});
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    const auto* collider = tile->FindChild("Body")->GetComponent<BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->IsTrigger());

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({2.3f, 10, 3.4f}, Vector3::Down()), 100.f, TILE_MASK, hit));
    EXPECT_EQ(hit.GetGameObject(), tile);
    EXPECT_NEAR(hit.distance, 10.f, 1e-5f);
    EXPECT_TRUE(ApproxEqual(hit.normal, Vector3::Up()));
    EXPECT_FALSE(Physics::Raycast(Ray({2.3f, 10, 3.6f}, Vector3::Down()), 100.f, TILE_MASK, hit));
}

}  // namespace
}  // namespace fl::test
