/*
 * Builds template objects in one scene, copies them into another with Instantiate and compares the
 * copy with its source. The rule under test is that a reference to something inside the copied
 * subtree must point to its counterpart in the copy, while one to anything outside keeps its
 * target. The first test goes through each kind of reference on a small tree; the second checks
 * the same remapping on a hundred objects.
 */
#include <gtest/gtest.h>

#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TestComponents.h"

namespace fl::test {
namespace {

TEST(Instantiate, CopiesValuesRemapsInternalReferencesAndKeepsExternalOnes) {
    Scene templates("Templates");
    Scene game("Game");
    GameObject& outside = templates.CreateObject("Outside");
    Probe& outsideProbe = outside.AddComponent<Probe>();

    GameObject& root = templates.CreateObject("Train");
    root.SetLayer(13);
    root.GetTransform().SetLocalPosition({1, 2, 3});
    GameObject& head = root.CreateChild("Head");
    head.SetActive(false);
    Probe& rootProbe = root.AddComponent<Probe>();
    Probe& headProbe = head.AddComponent<Probe>();
    rootProbe._id = 7;
    rootProbe._label = "train";
    rootProbe._numbers = {1, 2, 3};
    rootProbe._target = &head;
    rootProbe._peer = &headProbe;
    rootProbe._health = &headProbe;
    rootProbe._anchor = &head.GetTransform();
    // One entry inside the subtree, one outside and one null: the list must keep its length and
    // order, and the null must stay null.
    rootProbe._others = {&headProbe, &outsideProbe, nullptr};
    rootProbe._stops = {{"first", 1.f, &head}, {"far", 2.f, &outside}};
    // Listeners are not copied; the copy's event is expected to be empty further down.
    rootProbe.Changed.Add(&rootProbe, [] {});
    headProbe._peer = &outsideProbe;
    // A derived component reached through its base class and through an interface it implements.
    SpecialProbe& tailProbe = head.CreateChild("Tail").AddComponent<SpecialProbe>();
    tailProbe._id = 4;
    headProbe._others = {&tailProbe};
    headProbe._health = &tailProbe;

    GameObject& parent = game.CreateObject("Level");
    parent.GetTransform().SetPosition({100, 0, 0});
    // No scene is passed, so the copy lands in the scene of its new parent. It keeps its local (1,
    // 2, 3), which under the parent at x = 100 reads (101, 2, 3) in the world.
    GameObject& copy = Instantiate(root, &parent.GetTransform());

    EXPECT_EQ(copy.Name(), "Train(Clone)");
    EXPECT_EQ(copy.GetScene(), &game);
    EXPECT_EQ(copy.Layer(), 13);
    EXPECT_TRUE(ApproxEqual(copy.GetTransform().Position(), {101, 2, 3}));
    GameObject* copyHead = copy.FindChild("Head");
    ASSERT_NE(copyHead, nullptr);
    EXPECT_FALSE(copyHead->ActiveSelf());

    auto* copyProbe = copy.GetComponent<Probe>();
    auto* copyHeadProbe = copyHead->GetComponent<Probe>();
    ASSERT_TRUE(copyProbe && copyHeadProbe);
    EXPECT_NE(copyProbe, &rootProbe);
    EXPECT_EQ(copyProbe->_id, 7);
    EXPECT_EQ(copyProbe->_label, "train");
    EXPECT_EQ(copyProbe->_numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(copyProbe->_target.Get(), copyHead);
    EXPECT_EQ(copyProbe->_peer.Get(), copyHeadProbe);
    EXPECT_EQ(copyProbe->_health.Get(), copyHeadProbe);
    EXPECT_EQ(copyProbe->_anchor.Get(), &copyHead->GetTransform());
    EXPECT_EQ(copyProbe->_others[0].Get(), copyHeadProbe);
    EXPECT_EQ(copyProbe->_others[1].Get(), &outsideProbe);
    EXPECT_EQ(copyProbe->_others[2].Get(), nullptr);
    EXPECT_EQ(copyProbe->_stops[0].marker.Get(), copyHead);
    EXPECT_EQ(copyProbe->_stops[1].marker.Get(), &outside);
    EXPECT_EQ(copyHeadProbe->_peer.Get(), &outsideProbe);
    GameObject* copyTail = copyHead->FindChild("Tail");
    ASSERT_NE(copyTail, nullptr);
    auto* copyTailProbe = copyTail->GetComponent<SpecialProbe>();
    ASSERT_NE(copyTailProbe, nullptr);
    ASSERT_EQ(copyHeadProbe->_others.size(), 1u);
    EXPECT_EQ(copyHeadProbe->_others[0].Get(), copyTailProbe);
    EXPECT_EQ(copyHeadProbe->_health.Get(), static_cast<IHealth*>(copyTailProbe));
    // Calls through the remapped interface reference, so it must point at the right part of the
    // copied object; the _id of 4 gives 40.
    EXPECT_EQ(copyHeadProbe->_health->Health(), 40);
    EXPECT_TRUE(copyProbe->Changed.Empty());
    EXPECT_EQ(copyProbe->GetGameObject(), &copy);
    // The template is untouched.
    EXPECT_EQ(rootProbe._peer.Get(), &headProbe);
}

TEST(Instantiate, HundredObjectTemplateRemapsEveryReference) {
    Scene templates("Templates");
    GameObject& root = templates.CreateObject("Big");
    std::vector<Probe*> probes;
    GameObject* parent = &root;
    // Every third node hangs under the root and the next two under the node before: 0, 1 and 2
    // form one chain, 3 starts another. That makes 33 chains of three, 100 objects with the root.
    for (int i = 0; i < 99; ++i) {
        // Alternate deep chains and wide fans.
        GameObject& node = (i % 3 == 0 ? root : *parent).CreateChild("n" + std::to_string(i));
        probes.push_back(&node.AddComponent<Probe>());
        parent = &node;
    }
    for (size_t i = 0; i < probes.size(); ++i) {
        probes[i]->_id = static_cast<int>(i);
        // 37 and 99 share no factor, so each probe is the peer of exactly one other: 0 points to
        // 11, 1 to 48, 3 to 23. References run both forwards and backwards in creation order.
        probes[i]->_peer = probes[(i * 37 + 11) % probes.size()];
        // The last probe wraps round to the first.
        probes[i]->_target = probes[(i + 1) % probes.size()]->GetGameObject();
    }

    Scene game("Game");
    GameObject& copy = Instantiate(root, nullptr, &game);
    std::vector<Probe*> copies = copy.GetComponentsInChildren<Probe>(true);
    ASSERT_EQ(copies.size(), probes.size());
    // Copies are matched by _id, so the check does not depend on the order in which the lookup
    // returns them.
    std::map<int, Probe*> byId;
    for (Probe* probe : copies) byId[probe->_id] = probe;
    for (size_t i = 0; i < probes.size(); ++i) {
        Probe* clone = byId.at(static_cast<int>(i));
        EXPECT_EQ(clone->_peer->_id, probes[i]->_peer->_id);
        EXPECT_EQ(clone->_peer.Get(), byId.at(probes[i]->_peer->_id));
        EXPECT_EQ(clone->_target.Get(), byId.at(static_cast<int>((i + 1) % probes.size()))->GetGameObject());
        EXPECT_EQ(clone->_target->GetScene(), &game);
    }
}

}  // namespace
}  // namespace fl::test
