#include <gtest/gtest.h>

#include "platform/io/LogCapture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TestComponents.h"

namespace fl::test {
namespace {

// root
//   a (inactive)
//     a1 [Probe]
//   b [SpecialProbe]
//     b1 [Probe, Marker]
struct Tree {
    Scene scene;
    GameObject& root = scene.CreateObject("root");
    GameObject& a = root.CreateChild("a");
    GameObject& a1 = a.CreateChild("a1");
    GameObject& b = root.CreateChild("b");
    GameObject& b1 = b.CreateChild("b1");
    Probe& a1Probe = a1.AddComponent<Probe>();
    SpecialProbe& bProbe = b.AddComponent<SpecialProbe>();
    Probe& b1Probe = b1.AddComponent<Probe>();
    Marker& b1Marker = b1.AddComponent<Marker>();
    Tree() { a.SetActive(false); }
};

TEST(Hierarchy, ActiveInHierarchyNeedsEveryParentActive) {
    Tree t;
    EXPECT_TRUE(t.a1.ActiveSelf());
    EXPECT_FALSE(t.a1.ActiveInHierarchy());
    EXPECT_TRUE(t.b1.ActiveInHierarchy());
    t.root.SetActive(false);
    EXPECT_FALSE(t.b1.ActiveInHierarchy());
}

TEST(Hierarchy, ChildLookupsAreDepthFirstAndSkipInactiveUnlessAsked) {
    Tree t;
    std::vector<Probe*> active = t.root.GetComponentsInChildren<Probe>();
    EXPECT_EQ(active, (std::vector<Probe*>{&t.bProbe, &t.b1Probe}));
    std::vector<Probe*> all = t.root.GetComponentsInChildren<Probe>(true);
    EXPECT_EQ(all, (std::vector<Probe*>{&t.a1Probe, &t.bProbe, &t.b1Probe}));
    EXPECT_EQ(t.root.GetComponentInChildren<Probe>(), &t.bProbe);
    EXPECT_EQ(t.root.GetComponentInChildren<Probe>(true), &t.a1Probe);
    EXPECT_EQ(t.a.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(t.a.GetComponentInChildren<Probe>(true), &t.a1Probe);
}

TEST(Hierarchy, ExactTypeAndInterfaceLookups) {
    Tree t;
    EXPECT_EQ(t.b.GetComponent<Probe>(), &t.bProbe);
    EXPECT_EQ(t.b.GetComponentExact<Probe>(), nullptr);
    EXPECT_EQ(t.b.GetComponentExact<SpecialProbe>(), &t.bProbe);
    EXPECT_EQ(t.b1.GetComponent<IHealth>(), &t.b1Probe);
    EXPECT_EQ(t.b1Marker.GetComponentInChildren<Marker>(), &t.b1Marker);
    EXPECT_EQ(t.b1.GetComponentInParent<SpecialProbe>(), &t.bProbe);
    EXPECT_EQ(t.b1.GetComponents<Component>().size(), 3u);  // transform, probe, marker
    // A final class is matched exactly: not by its base, not by another final class.
    EXPECT_EQ(t.b1.GetComponent<SpecialProbe>(), nullptr);
    EXPECT_EQ(t.b.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(t.b1.GetComponent<Marker>(), &t.b1Marker);
    EXPECT_EQ(t.b.GetComponent<const SpecialProbe>(), &t.bProbe);
}

TEST(Hierarchy, FindByPathAndSiblingOrder) {
    Tree t;
    EXPECT_EQ(t.scene.Find("root/b/b1"), &t.b1);
    EXPECT_EQ(t.scene.Find("root/missing"), nullptr);
    EXPECT_EQ(t.root.GetTransform().Find("a/a1"), &t.a1.GetTransform());
    t.b.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(t.root.Children()[0].get(), &t.b);
    EXPECT_EQ(t.a.GetTransform().GetSiblingIndex(), 1u);
}

TEST(Hierarchy, SetParentKeepsWorldPoseOrLocalValues) {
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = scene.CreateObject("child");
    child.GetTransform().SetPosition({10, 0, 4});

    child.GetTransform().SetParent(&parent.GetTransform(), true);
    EXPECT_TRUE(ApproxEqual(child.GetTransform().Position(), {10, 0, 4}, 1e-4f));
    EXPECT_TRUE(ApproxEqual(child.GetTransform().LossyScale(), {1, 1, 1}, 1e-4f));
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_EQ(scene.Roots().size(), 1u);

    child.GetTransform().SetParent(nullptr, false);
    EXPECT_EQ(child.Parent(), nullptr);
    EXPECT_EQ(scene.Roots().size(), 2u);
    // Local values were kept, so the world pose is now the old local one.
    EXPECT_TRUE(ApproxEqual(child.GetTransform().Position(), child.GetTransform().LocalPosition()));

    // Forward follows rotation; a point 1 ahead of a yawed parent lands on +x.
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    child.GetTransform().SetLocalPosition({0, 0, 1});
    EXPECT_TRUE(ApproxEqual(child.GetTransform().Position(), {12, 0, 0}, 1e-4f));
}

// A world pose, once read, must follow every later change up the chain: each case changes one
// thing after the grandchild's pose was read, then reads it again.
TEST(Hierarchy, AWorldPoseReadOnceFollowsEveryLaterChangeAboveIt) {
    struct Case {
        const char* name;
        void (*change)(GameObject& top, GameObject& middle, GameObject& other);
        Vector3 position;
        Vector3 lossyScale;
        Vector3 forward;
    };
    const Case cases[] = {
        {"top moved", [](GameObject& top, GameObject&, GameObject&) { top.GetTransform().SetLocalPosition({5, 0, 0}); },
         {5, 2, 3}, {1, 1, 1}, {0, 0, 1}},
        {"middle turned", [](GameObject&, GameObject& middle, GameObject&) {
             middle.GetTransform().SetLocalEulerAngles({0, 90, 0}); },
         {4, 2, 0}, {1, 1, 1}, {1, 0, 0}},
        {"top scaled", [](GameObject& top, GameObject&, GameObject&) { top.GetTransform().SetLocalScale({2, 2, 2}); },
         {1, 4, 6}, {2, 2, 2}, {0, 0, 1}},
        {"middle moved in the world", [](GameObject&, GameObject& middle, GameObject&) {
             middle.GetTransform().SetPosition({0, 0, 0}); },
         {0, 0, 3}, {1, 1, 1}, {0, 0, 1}},
        {"middle reparented keeping locals", [](GameObject&, GameObject& middle, GameObject& other) {
             middle.GetTransform().SetParent(&other.GetTransform(), false); },
         {0, 12, 3}, {1, 1, 1}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        GameObject& top = scene.CreateObject("top");
        top.GetTransform().SetLocalPosition({1, 0, 0});
        GameObject& middle = top.CreateChild("middle");
        middle.GetTransform().SetLocalPosition({0, 2, 0});
        GameObject& bottom = middle.CreateChild("bottom");
        bottom.GetTransform().SetLocalPosition({0, 0, 3});
        GameObject& other = scene.CreateObject("other");
        other.GetTransform().SetLocalPosition({0, 10, 0});
        Transform& seen = bottom.GetTransform();
        ASSERT_TRUE(ApproxEqual(seen.Position(), {1, 2, 3}));
        ASSERT_TRUE(ApproxEqual(seen.Forward(), {0, 0, 1}));
        ASSERT_TRUE(ApproxEqual(seen.LossyScale(), {1, 1, 1}));

        c.change(top, middle, other);
        EXPECT_TRUE(ApproxEqual(seen.Position(), c.position, 1e-4f)) << testing::PrintToString(seen.Position());
        EXPECT_TRUE(ApproxEqual(seen.LossyScale(), c.lossyScale, 1e-4f));
        EXPECT_TRUE(ApproxEqual(seen.Forward(), c.forward, 1e-4f)) << testing::PrintToString(seen.Forward());
        // The same as working it out link by link, to the bit.
        EXPECT_EQ(seen.Position(), seen.Parent()->TransformPoint(seen.LocalPosition()));
    }
}

// An object that moves every frame is marked once with all it carries; what is put under it
// after a mark, or read in between, must still follow its next move.
TEST(Hierarchy, WhatIsPutUnderAMarkedObjectFollowsItsNextMove) {
    Scene scene;
    GameObject& boat = scene.CreateObject("boat");
    GameObject& deck = boat.CreateChild("deck");
    deck.GetTransform().SetLocalPosition({0, 1, 0});
    GameObject& loose = scene.CreateObject("loose");
    loose.GetTransform().SetLocalPosition({0, 0, 5});
    EXPECT_EQ(loose.GetTransform().Position(), Vector3(0, 0, 5));
    for (int frame = 1; frame <= 4; ++frame) {
        const float x = static_cast<float>(frame);
        boat.GetTransform().SetPosition({x, 0, 0});
        boat.GetTransform().SetPosition({x, 0, 0});  // marked twice in a frame
        if (frame == 1) deck.CreateChild("made");  // at the deck's own place
        if (frame == 3) loose.GetTransform().SetParent(&deck.GetTransform(), false);
        EXPECT_EQ(deck.FindChild("made")->GetTransform().Position(), Vector3(x, 1, 0)) << frame;
        if (frame >= 3) {
            EXPECT_EQ(loose.GetTransform().Position(), Vector3(x, 1, 5)) << frame;
        }
    }
}

TEST(Hierarchy, RefusesParentingUnderOwnDescendant) {
    Tree t;
    LogCapture log;
    t.root.GetTransform().SetParent(&t.b1.GetTransform());
    EXPECT_EQ(t.root.Parent(), nullptr);
    EXPECT_EQ(t.b1.Parent(), &t.b);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace fl::test
