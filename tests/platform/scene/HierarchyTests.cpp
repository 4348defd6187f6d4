/*
 * Checks how a scene tree answers lookups by class, interface and path, and how transforms keep
 * world poses right while the tree changes. Lookup tests mostly share the shape built by Tree;
 * pose tests build their own chains, read a pose, change something above it and read again. Where
 * the result must be exact, FullToWorld and FullFromWorld recompute it link by link and Bits
 * compares the float patterns. Each test makes its own scene, so no objects carry over from one to
 * the next.
 */
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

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
    // Members are initialised in the order they are declared, and each line uses a reference bound
    // above it, so the order must stay as it is. The references own nothing; the objects live as
    // long as the scene.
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
    // Runs after the whole tree is built. Only a is switched off: a1 keeps its own flag on and is
    // inactive through its parent.
    Tree() { a.SetActive(false); }
};

// Has no tie to Component, so getting here from a Component pointer needs a cast across the
// object's real class, as dynamic_cast does.
class IArmor {
public:
    virtual ~IArmor() = default;
    virtual int Armor() const = 0;
};

// Shares Probe's document name and tag (it declares none of its own) yet implements more, so
// only its own class tells what it can be cast to.
class ArmoredProbe : public Probe, public IArmor {
public:
    int Armor() const override { return 5; }
};

TEST(Hierarchy, CastLookupsAnswerAlikeEveryTimeForEveryClass) {
    Scene scene;
    // Asked twice over: the second round is answered from what the first round learnt.
    for (int round = 0; round < 2; ++round) {
        GameObject& object = scene.CreateObject("o");
        Marker& marker = object.AddComponent<Marker>();
        Probe& probe = object.AddComponent<Probe>();
        SpecialProbe& special = object.AddComponent<SpecialProbe>();
        // Attach takes over the unique_ptr. The cast down is valid because the object handed in
        // was just made as an ArmoredProbe.
        auto& armored = static_cast<ArmoredProbe&>(object.Attach(std::make_unique<ArmoredProbe>()));
        probe._id = 1;
        special._id = 2;
        armored._id = 3;
        // The transform and the marker implement neither interface and are no Probe, so the list
        // covers null answers as well as hits.
        const std::vector<Component*> all = {&object.GetTransform(), &marker, &probe, &special, &armored};
        for (Component* each : all) {
            // dynamic_cast serves as the reference: pointers must be equal, so a null answer and
            // the address of the interface part are both checked.
            EXPECT_EQ(ComponentCast<IHealth>(each), dynamic_cast<IHealth*>(each)) << each->TypeName();
            EXPECT_EQ(ComponentCast<IArmor>(each), dynamic_cast<IArmor*>(each)) << each->TypeName();
            EXPECT_EQ(ComponentCast<Probe>(each), dynamic_cast<Probe*>(each)) << each->TypeName();
        }
        EXPECT_EQ(ComponentCast<IHealth>(&special)->Health(), 20);
        EXPECT_EQ(ComponentCast<IArmor>(&armored)->Armor(), 5);
        // Probe and ArmoredProbe share a tag, so an answer remembered by tag would wrongly give
        // this one the armour found on the other.
        EXPECT_EQ(ComponentCast<IArmor>(&probe), nullptr);
        EXPECT_EQ(object.GetComponent<IArmor>(), &armored);
        // The three are probe, special and armored; a derived class counts through the interface
        // it inherits.
        EXPECT_EQ(object.GetComponents<IHealth>().size(), 3u);
    }
}

TEST(Hierarchy, ActiveInHierarchyNeedsEveryParentActive) {
    Tree t;
    EXPECT_TRUE(t.a1.ActiveSelf());
    EXPECT_FALSE(t.a1.ActiveInHierarchy());
    EXPECT_TRUE(t.b1.ActiveInHierarchy());
    // Nothing is set on b1 itself; switching off the root two levels up is enough to change its
    // answer.
    t.root.SetActive(false);
    EXPECT_FALSE(t.b1.ActiveInHierarchy());
}

TEST(Hierarchy, ChildLookupsAreDepthFirstAndSkipInactiveUnlessAsked) {
    Tree t;
    // A parent comes before its children and siblings keep their order, so b precedes b1, and a1
    // comes first once inactive objects count.
    std::vector<Probe*> active = t.root.GetComponentsInChildren<Probe>();
    EXPECT_EQ(active, (std::vector<Probe*>{&t.bProbe, &t.b1Probe}));
    std::vector<Probe*> all = t.root.GetComponentsInChildren<Probe>(true);
    EXPECT_EQ(all, (std::vector<Probe*>{&t.a1Probe, &t.bProbe, &t.b1Probe}));
    EXPECT_EQ(t.root.GetComponentInChildren<Probe>(), &t.bProbe);
    EXPECT_EQ(t.root.GetComponentInChildren<Probe>(true), &t.a1Probe);
    // The search starts at a, which is itself inactive, so nothing below it counts although a1's
    // own flag is on.
    EXPECT_EQ(t.a.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(t.a.GetComponentInChildren<Probe>(true), &t.a1Probe);
}

TEST(Hierarchy, ExactTypeAndInterfaceLookups) {
    Tree t;
    EXPECT_EQ(t.b.GetComponent<Probe>(), &t.bProbe);
    // b holds a SpecialProbe: a lookup by the base class finds it, the exact one does not.
    EXPECT_EQ(t.b.GetComponentExact<Probe>(), nullptr);
    EXPECT_EQ(t.b.GetComponentExact<SpecialProbe>(), &t.bProbe);
    EXPECT_EQ(t.b1.GetComponent<IHealth>(), &t.b1Probe);
    // Called on a component, the search includes the component's own object.
    EXPECT_EQ(t.b1Marker.GetComponentInChildren<Marker>(), &t.b1Marker);
    EXPECT_EQ(t.b1.GetComponentInParent<SpecialProbe>(), &t.bProbe);
    EXPECT_EQ(t.b1.GetComponents<Component>().size(), 3u);  // transform, probe, marker
    // A final class is matched exactly: not by its base, not by another final class.
    EXPECT_EQ(t.b1.GetComponent<SpecialProbe>(), nullptr);
    EXPECT_EQ(t.b.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(t.b1.GetComponent<Marker>(), &t.b1Marker);
    // A const type finds the same component as the plain one.
    EXPECT_EQ(t.b.GetComponent<const SpecialProbe>(), &t.bProbe);
}

TEST(Hierarchy, FindByPathAndSiblingOrder) {
    Tree t;
    // A scene path starts with the name of a root, while a path given to a transform starts below
    // it. Inactive objects are found too, as a is here.
    EXPECT_EQ(t.scene.Find("root/b/b1"), &t.b1);
    EXPECT_EQ(t.scene.Find("root/missing"), nullptr);
    EXPECT_EQ(t.root.GetTransform().Find("a/a1"), &t.a1.GetTransform());
    // Moving b to the front pushes a from index 0 to 1.
    t.b.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(t.root.Children()[0].get(), &t.b);
    EXPECT_EQ(t.a.GetTransform().GetSiblingIndex(), 1u);
}

TEST(Hierarchy, SetParentKeepsWorldPoseOrLocalValues) {
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    // With a yaw of 90 degrees and a scale of 2, a parent that is both turned and scaled shows
    // errors in the order of the steps.
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = scene.CreateObject("child");
    child.GetTransform().SetPosition({10, 0, 4});

    // Keeping the world pose means new local values: the child lies (0, 0, 4) from the parent,
    // which unrotated and halved gives a local position of (-2, 0, 0), with a local scale of 0.5.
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
    // The 1 on z is scaled to 2, the yaw turns it onto x, and the parent's 10 is added: 12.
    child.GetTransform().SetLocalPosition({0, 0, 1});
    EXPECT_TRUE(ApproxEqual(child.GetTransform().Position(), {12, 0, 0}, 1e-4f));
}

// A world pose, once read, must follow every later change up the chain: each case changes one
// thing after the grandchild's pose was read, then reads it again.
TEST(Hierarchy, AWorldPoseReadOnceFollowsEveryLaterChangeAboveIt) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture and get every
        // object they change as an argument.
        void (*change)(GameObject& top, GameObject& middle, GameObject& other);
        Vector3 position;
        Vector3 lossyScale;
        Vector3 forward;
    };
    // The chain starts at (1, 0, 0), (0, 2, 0) and (0, 0, 3), so bottom is first seen at (1, 2,
    // 3). Scaling top by 2 doubles what lies below it but not its own position: (1, 0, 0) + 2 *
    // (0, 2, 3) = (1, 4, 6).
    const Case cases[] = {
        {"top moved", [](GameObject& top, GameObject&, GameObject&) { top.GetTransform().SetLocalPosition({5, 0, 0}); },
         {5, 2, 3}, {1, 1, 1}, {0, 0, 1}},
        {"middle turned", [](GameObject&, GameObject& middle, GameObject&) {
             // The turn sends bottom's (0, 0, 3) to (3, 0, 0), and adding (1, 2, 0) gives (4, 2,
             // 0).
             middle.GetTransform().SetLocalEulerAngles({0, 90, 0}); },
         {4, 2, 0}, {1, 1, 1}, {1, 0, 0}},
        {"top scaled", [](GameObject& top, GameObject&, GameObject&) { top.GetTransform().SetLocalScale({2, 2, 2}); },
         {1, 4, 6}, {2, 2, 2}, {0, 0, 1}},
        {"middle moved in the world", [](GameObject&, GameObject& middle, GameObject&) {
             middle.GetTransform().SetPosition({0, 0, 0}); },
         {0, 0, 3}, {1, 1, 1}, {0, 0, 1}},
        {"middle reparented keeping locals", [](GameObject&, GameObject& middle, GameObject& other) {
             // Middle takes its local (0, 2, 0) along to other at (0, 10, 0), hence a y of 12.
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
        // These reads are part of the test: a pose must have been worked out before the change for
        // an outdated one to show up after it.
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
    // Read while still a root, so a pose from before the move under the deck exists and must not
    // be returned later.
    EXPECT_EQ(loose.GetTransform().Position(), Vector3(0, 0, 5));
    for (int frame = 1; frame <= 4; ++frame) {
        const float x = static_cast<float>(frame);
        boat.GetTransform().SetPosition({x, 0, 0});
        boat.GetTransform().SetPosition({x, 0, 0});  // marked twice in a frame
        // Created after the boat moved and before anything below it was read in this frame, so the
        // new child joins a branch whose poses are still out of date.
        if (frame == 1) deck.CreateChild("made");  // at the deck's own place
        if (frame == 3) loose.GetTransform().SetParent(&deck.GetTransform(), false);
        // Reading in every frame works the pose out between two moves; the next move must make it
        // out of date again.
        EXPECT_EQ(deck.FindChild("made")->GetTransform().Position(), Vector3(x, 1, 0)) << frame;
        if (frame >= 3) {
            EXPECT_EQ(loose.GetTransform().Position(), Vector3(x, 1, 5)) << frame;
        }
    }
}

// The link-by-link formulas, written out in full: the transform takes shorter ways for an
// identity rotation or a unit scale and keeps inverses, and must still agree to the bit.
Vector3 FullToWorld(const Transform& node, Vector3 local) {
    // Scale first, then rotation, then position; the result is in the parent's space and is passed
    // up until a node has no parent.
    const Vector3 inParent = node.LocalRotation() * Vector3::Scale(node.LocalScale(), local) + node.LocalPosition();
    return node.Parent() ? FullToWorld(*node.Parent(), inParent) : inParent;
}

Vector3 FullFromWorld(const Transform& node, Vector3 world) {
    // The recursion climbs first, so the topmost link is undone first and this node last. Each
    // link then undoes its steps in reverse: position, rotation, scale.
    const Vector3 inParent = node.Parent() ? FullFromWorld(*node.Parent(), world) : world;
    const Vector3 unrotated = Quaternion::Inverse(node.LocalRotation()) * (inParent - node.LocalPosition());
    // A scale of 0 cannot be undone, so its inverse counts as 0 and not as infinity. Multiplying
    // by the inverse can round differently from dividing, which matters when results are compared
    // to the bit.
    const auto inverse = [](float value) { return value == 0.f ? 0.f : 1.f / value; };
    const Vector3 scale = node.LocalScale();
    return {unrotated.x * inverse(scale.x), unrotated.y * inverse(scale.y), unrotated.z * inverse(scale.z)};
}

// Comparing floats with == would take -0 for 0 and find NaN unequal to itself; the raw patterns
// tell the first pair apart and let equal NaNs match.
std::array<uint32_t, 3> Bits(Vector3 v) {
    return {std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y), std::bit_cast<uint32_t>(v.z)};
}

TEST(Hierarchy, PointsGoThroughTheChainToTheBitAsTheFullFormula) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Signed zeros, extreme sizes, infinity and NaN are where a skipped step shows: -0 + 0 is 0,
    // so leaving out the addition of a zero position would keep the minus sign.
    const Vector3 points[] = {{0.f, 0.f, 0.f},  {-0.f, -0.f, -0.f}, {-0.f, 0.f, 2.5f}, {3.1f, -0.f, -7.25f},
                              {1e-30f, -1e30f, 0.f}, {inf, 0.f, -0.f}, {nan, 1.f, -0.f}};
    struct Link {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    const Link identity{{0, 0, 0}, Quaternion::Identity(), {1, 1, 1}};
    // Equal to identity by ==, yet with other bits, so a shortcut chosen by value could give a
    // differently signed zero here.
    const Link negativeZeros{{-0.f, 0.f, -0.f}, {-0.f, -0.f, -0.f, 1.f}, {1, 1, 1}};
    const Link moved{{-3.0666666f, -0.f, 1.6f}, Quaternion::Identity(), {1, 1, 1}};
    const Link turned{{1, 2, 3}, Quaternion::Euler(10, 35, -20), {1, 1, 1}};
    // The zero scale on y goes through the special inverse, and the negative one on z flips a
    // sign.
    const Link scaled{{0.5f, 0, 0}, Quaternion::Identity(), {2, 0, -0.5f}};
    const Link everything{{-1, 4, 0.25f}, Quaternion::Euler(0, 90, 0), {3, 3, 0.1f}};
    struct Case {
        const char* name;
        std::vector<Link> links;  // top first
    };
    const std::vector<Link> deep(40, moved);  // deeper than the chain kept on the stack
    const Case cases[] = {
        {"identities", {identity, identity, negativeZeros, identity}},
        {"moved under identities", {identity, negativeZeros, moved, moved}},
        {"turned and scaled", {turned, scaled, negativeZeros, everything}},
        {"deep", deep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        GameObject* node = nullptr;
        for (const Link& link : c.links) {
            // The first link becomes a root and each later one a child of the link before, so node
            // ends at the bottom of the chain.
            node = node ? &node->CreateChild("link") : &scene.CreateObject("link");
            node->GetTransform().SetLocalPosition(link.position);
            node->GetTransform().SetLocalRotation(link.rotation);
            node->GetTransform().SetLocalScale(link.scale);
        }
        const Transform& bottom = node->GetTransform();
        for (const Vector3& point : points) {
            SCOPED_TRACE(testing::PrintToString(point));
            EXPECT_EQ(Bits(bottom.TransformPoint(point)), Bits(FullToWorld(bottom, point)));
            EXPECT_EQ(Bits(bottom.InverseTransformPoint(point)), Bits(FullFromWorld(bottom, point)));
        }
    }
}

// What a transform keeps beside its local rotation and scale follows every way they change.
TEST(Hierarchy, SetPositionFollowsEveryChangeOfRotationAndScaleAbove) {
    Scene scene;
    GameObject& top = scene.CreateObject("top");
    GameObject& middle = top.CreateChild("middle");
    GameObject& bottom = middle.CreateChild("bottom");
    GameObject& other = scene.CreateObject("other");
    other.GetTransform().SetLocalScale({2, 4, 0.5f});
    const Vector3 target{1.5f, -2, 3};
    // Setting a world position needs the inverse of everything above bottom, so an inverse left
    // over from an earlier step gives a wrong local position. After "top scaled" the target (1.5,
    // -2, 3) is halved to (0.75, -1, 1.5) and unrotated to (-1.5, -1, 0.75). Reading the world
    // position back is only approximate, as the way up rounds again.
    const auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        bottom.GetTransform().SetPosition(target);
        EXPECT_EQ(Bits(bottom.GetTransform().LocalPosition()), Bits(FullFromWorld(middle.GetTransform(), target)));
        EXPECT_TRUE(ApproxEqual(bottom.GetTransform().Position(), target, 1e-4f));
    };
    check("identities");
    middle.GetTransform().SetLocalEulerAngles({0, 90, 0});
    check("middle turned");
    top.GetTransform().SetLocalScale({2, 2, 2});
    check("top scaled");
    middle.GetTransform().SetRotation(Quaternion::Identity());
    check("middle turned back in the world");
    // To keep a world scale of 2 under (2, 4, 0.5), the local scale becomes (1, 0.5, 4).
    middle.GetTransform().SetParent(&other.GetTransform(), true);  // its scale is worked out anew
    check("middle moved under a scaled object");
}

// A value set to the bits it already has changes nothing; one that differs only in the sign of a
// zero is a change, and what was worked out from the old one must follow it.
TEST(Hierarchy, OnlyADifferentValueToTheBitMovesWhatIsBelow) {
    Scene scene;
    GameObject& top = scene.CreateObject("top");
    GameObject& below = top.CreateChild("below");
    below.GetTransform().SetLocalPosition({0.f, 1.f, 2.f});
    // Returns the bits because == would not notice the change from 0 to -0.
    const auto topX = [&] { return std::bit_cast<uint32_t>(top.GetTransform().Position().x); };
    EXPECT_EQ(topX(), std::bit_cast<uint32_t>(0.f));
    EXPECT_EQ(below.GetTransform().Position(), Vector3(0.f, 1.f, 2.f));
    top.GetTransform().SetPosition({0.f, 0.f, 0.f});  // the same bits
    top.GetTransform().SetLocalRotation(Quaternion::Identity());
    top.GetTransform().SetLocalScale({1.f, 1.f, 1.f});
    EXPECT_EQ(topX(), std::bit_cast<uint32_t>(0.f));
    // Equal to the old position by ==, so a test for changes that compares values would drop it.
    top.GetTransform().SetPosition({-0.f, 0.f, 0.f});
    EXPECT_EQ(topX(), std::bit_cast<uint32_t>(-0.f));
    // Below has 0 on x, so doubling that axis leaves it in place; the two steps after this one do
    // move it.
    top.GetTransform().SetLocalScale({2.f, 1.f, 1.f});
    EXPECT_EQ(below.GetTransform().Position(), Vector3(0.f, 1.f, 2.f));
    top.GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(ApproxEqual(below.GetTransform().Position(), {2.f, 1.f, 0.f}, 1e-5f));
    // The 2 on z is scaled to 6 before the turn sends it to x.
    top.GetTransform().SetLocalScale({1.f, 1.f, 3.f});
    EXPECT_TRUE(ApproxEqual(below.GetTransform().Position(), {6.f, 1.f, 0.f}, 1e-5f));
}

TEST(Hierarchy, RefusesParentingUnderOwnDescendant) {
    Tree t;
    LogCapture log;
    // Accepting this would close a loop in the tree. The refusal has to leave both objects'
    // parents as they were and log a single error.
    t.root.GetTransform().SetParent(&t.b1.GetTransform());
    EXPECT_EQ(t.root.Parent(), nullptr);
    EXPECT_EQ(t.b1.Parent(), &t.b);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace fl::test
