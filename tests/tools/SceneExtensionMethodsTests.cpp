/*
 * Checks the helpers for switching, copying and destroying scene objects, through either a
 * GameObject or one of its components. The engine fixture supplies the runtime, a backend whose
 * frames last 0.1 s and the captured log. Destruction depends on the mode: in play it waits for
 * frames to run, outside play it takes effect at once. Null arguments are reported in the log and
 * otherwise ignored, so those tests read the log entries.
 */
#include <gtest/gtest.h>

#include "platform/io/LogCapture.h"
#include "platform/scene/Ref.h"
#include "support/EngineFixture.h"
#include "tools/SceneExtensionMethods.h"

namespace fl::test {
namespace {

// Carries no data; it gives the component overloads something to act on.
class Badge final : public Component {
    FL_COMPONENT(Badge)
};

namespace S = SceneExtensionMethods;
using SceneExtensionMethodsTest = EngineFixture;

TEST_F(SceneExtensionMethodsTest, ActivationShortcuts) {
    GameObject& parent = scene().CreateObject("parent");
    Badge& badge = parent.CreateChild("badge").AddComponent<Badge>();
    // The argument is returned, so calls can be chained. The component stands for its object,
    // whose own flag is cleared.
    EXPECT_EQ(S::Deactivate(&badge), &badge);
    EXPECT_FALSE(badge.GetGameObject()->ActiveSelf());
    S::SetActive(&badge, true);
    EXPECT_TRUE(S::IsActivate(&badge));
    S::Deactivate(&parent);
    EXPECT_FALSE(S::IsActivate(&badge));  // active object under an inactive parent
    // The badge's own flag stayed set while the parent was off, so switching the parent back on is
    // enough.
    S::Activate(&parent);
    EXPECT_TRUE(S::IsActivate(&badge));
}

TEST_F(SceneExtensionMethodsTest, CopyPlacesByLocalPoseNamesAndActivates) {
    GameObject& holder = scene().CreateObject("holder");
    // The holder is moved off the origin so that local and world positions differ: the source is
    // at local 1 but at world 6.
    holder.GetTransform().SetPosition({5, 0, 0});
    GameObject& source = holder.CreateChild("source");
    source.GetTransform().SetLocalPosition({1, 0, 0});
    source.AddComponent<Badge>();

    GameObject* beside = S::Copy(&source, nullptr, "", false);
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(beside->Parent(), &holder);  // missing parent: next to the source
    EXPECT_EQ(beside->Name(), "source(Clone)");
    EXPECT_FALSE(beside->ActiveSelf());

    GameObject& other = scene().CreateObject("other");
    Badge* named = S::Copy(source.GetComponent<Badge>(), &other.GetTransform(), "Named", true);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->GetGameObject()->Name(), "Named");
    // The local position 1,0,0 is kept under the new parent, giving world 1. Keeping the world
    // position would give 6.
    EXPECT_TRUE(ApproxEqual(named->GetTransform().Position(), {1, 0, 0}));

    EXPECT_EQ(S::Copy(static_cast<const Badge*>(nullptr), nullptr, "x", true), nullptr);
    EXPECT_EQ(S::Copy(static_cast<const GameObject*>(nullptr), nullptr, "x", true), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("Null template"));
}

TEST_F(SceneExtensionMethodsTest, DestroyTimingInPlay) {
    runtime.SetPlaying(true);
    // A Ref turns false once its object is destroyed, so the tests below can ask about it without
    // touching a dead object.
    Ref<GameObject> now = &scene().CreateObject("now");
    Ref<GameObject> half = &scene().CreateObject("half");
    GameObject& holder = scene().CreateObject("holder");
    Ref<Badge> badge = &holder.AddComponent<Badge>();
    Ref<GameObject> viaComponent = &scene().CreateObject("viaComponent");
    Ref<Badge> carried = &viaComponent->AddComponent<Badge>();

    // A negative delay acts like none, yet the object survives until a frame has run, as the check
    // before RunFrame shows.
    S::Destroy(now.Get(), -1.f);
    S::Destroy(half.Get(), 0.5f);
    S::Destroy<Badge>(&holder, 0.3f);
    // Takes the whole object along with the component, whereas Destroy<Badge> above removes the
    // component and leaves holder in the scene.
    S::DestroyGO(carried.Get(), 0.3f);
    EXPECT_TRUE(now);
    backend.RunFrame();
    EXPECT_FALSE(now);
    backend.RunFrame();
    EXPECT_TRUE(badge);
    backend.RunFrame();  // 0.3 s
    EXPECT_FALSE(badge);
    EXPECT_FALSE(viaComponent);
    EXPECT_TRUE(half);
    // Frames four and five bring the time to 0.5 s.
    backend.RunFrames(2);
    EXPECT_FALSE(half);
    EXPECT_NE(scene().Find("holder"), nullptr);
}

TEST_F(SceneExtensionMethodsTest, OutsidePlayTemplatesKeepTheirComponents) {
    Scene store("Templates");
    // Marks the scene as a store of templates. DestroyComponent then leaves components in place,
    // while destroying a whole object still works.
    store.SetAssetStore(true);
    GameObject& stored = store.CreateObject("stored");
    stored.AddComponent<Badge>();
    S::DestroyComponent(stored.GetComponent<Badge>());
    EXPECT_NE(stored.GetComponent<Badge>(), nullptr);
    S::Destroy(&stored);
    EXPECT_TRUE(store.Roots().empty());

    GameObject& plain = scene().CreateObject("plain");
    plain.AddComponent<Badge>();
    // In an ordinary scene the component is gone as soon as the call returns; no frame is run
    // here.
    S::DestroyComponent(plain.GetComponent<Badge>());
    EXPECT_EQ(plain.GetComponent<Badge>(), nullptr);
}

TEST_F(SceneExtensionMethodsTest, MissingTargetsAreLogged) {
    S::Destroy(static_cast<GameObject*>(nullptr));
    S::DestroyComponent(nullptr);
    S::Destroy<Badge>(static_cast<GameObject*>(nullptr));
    GameObject& bare = scene().CreateObject("bare");
    // The object exists but has no Badge, which is logged with the same text as a null object.
    S::Destroy<Badge>(&bare);
    S::DestroyGO(static_cast<Badge*>(nullptr));
    // Fatal, because the lines below index the entries. Five calls make five entries, and the last
    // one, from DestroyGO, has its own wording.
    ASSERT_EQ(log.Entries().size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(log.Entries()[i].text, "Can't destroy null obj");
    EXPECT_EQ(log.Entries()[4].text, "Can't destroy null component");
}

TEST_F(SceneExtensionMethodsTest, ChildrenListAndEmptyStrings) {
    GameObject& parent = scene().CreateObject("p");
    GameObject& first = parent.CreateChild("1");
    first.CreateChild("nested");
    GameObject& second = parent.CreateChild("2");
    // Direct children in the order they were created; the nested grandchild is left out.
    EXPECT_EQ(S::GetChilds(&parent), (std::vector<GameObject*>{&first, &second}));
    EXPECT_TRUE(S::IsNullOrEmpty(static_cast<const std::string*>(nullptr)));
    EXPECT_TRUE(S::IsNullOrEmpty(""));
    EXPECT_FALSE(S::IsNullOrEmpty("x"));
}

}  // namespace
}  // namespace fl::test
