#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Destroy.h"
#include "platform/scene/TestComponents.h"
#include "support/EngineFixture.h"

namespace fl::test {
namespace {

using DestroyTest = EngineFixture;

// While it goes, takes the first handles to its object and to a component after it (both still in
// memory then) and tells whether they read alive.
class LateHandleTaker final : public Component {
    FL_COMPONENT(LateHandleTaker)
public:
    ~LateHandleTaker() override {
        if (!seen) return;
        seen->sibling = static_cast<bool>(Ref<Component>(sibling));
        seen->object = static_cast<bool>(Ref<GameObject>(GetGameObject()));
        seen->asked = true;
    }
    struct Seen {
        bool asked = false;
        bool sibling = true;
        bool object = true;
    };
    Component* sibling = nullptr;
    Seen* seen = nullptr;
};

TEST_F(DestroyTest, InPlayAnObjectGoesAtTheEndOfTheFrame) {
    GameObject& object = scene().CreateObject("doomed");
    Probe& probe = object.AddComponent<Probe>();
    Ref<GameObject> objectRef = &object;
    Ref<Probe> probeRef = &probe;
    Ref<IHealth> healthRef = &probe;
    int calls = 0;
    probe.onDestroy = [&](Probe&) { ++calls; };

    runtime.SetPlaying(true);
    runtime.SetGameFrame([&] { Destroy(objectRef.Get()); }, [&] {
        // Still readable for the rest of the frame it was destroyed in.
        EXPECT_TRUE(objectRef);
        EXPECT_TRUE(objectRef->IsDestroyRequested());
    });
    backend.RunFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(healthRef);
    EXPECT_EQ(objectRef.Get(), nullptr);
    EXPECT_TRUE(scene().Roots().empty());
}

TEST_F(DestroyTest, DelayedDestroyWaitsForGameTime) {
    Ref<GameObject> later = &scene().CreateObject("later");
    runtime.SetPlaying(true);
    Destroy(later.Get(), 0.5f);
    backend.RunFrames(4);  // 0.4 s
    EXPECT_TRUE(later);
    backend.RunFrame();  // 0.5 s
    EXPECT_FALSE(later);
}

TEST_F(DestroyTest, OutsidePlayDestroyIsImmediateAndRunsOnDestroyForTheSubtree) {
    GameObject& parent = scene().CreateObject("parent");
    GameObject& child = parent.CreateChild("child");
    Probe& parentProbe = parent.AddComponent<Probe>();
    Probe& childProbe = child.AddComponent<Probe>();
    std::vector<std::string> order;
    parentProbe.onDestroy = [&](Probe&) { order.push_back("parent"); };
    // The child's handler still sees its parent intact.
    childProbe.onDestroy = [&](Probe& self) {
        order.push_back("child:" + self.GetGameObject()->Parent()->Name());
    };
    Ref<Probe> childRef = &childProbe;
    Destroy(&parent);
    EXPECT_EQ(order, (std::vector<std::string>{"parent", "child:parent"}));
    EXPECT_FALSE(childRef);
}

TEST_F(DestroyTest, DestroyingAComponentKeepsTheObject) {
    GameObject& object = scene().CreateObject("keep");
    Ref<Probe> probe = &object.AddComponent<Probe>();
    Destroy(probe.Get());
    EXPECT_FALSE(probe);
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    Destroy(&object.GetTransform());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(&object.GetTransform(), object.GetComponent<Transform>());
}

// Handles are made on demand; one first asked for while its object is torn down is dead at once.
TEST_F(DestroyTest, AHandleFirstTakenDuringTeardownReadsNone) {
    LateHandleTaker::Seen seen;
    GameObject& going = scene().CreateObject("going");
    LateHandleTaker& taker = going.AddComponent<LateHandleTaker>();
    taker.sibling = &going.AddComponent<Marker>();
    taker.seen = &seen;
    Destroy(&going);
    ASSERT_TRUE(seen.asked);
    EXPECT_FALSE(seen.sibling);
    EXPECT_FALSE(seen.object);
}

// Handles' cells are reused once no handle holds them: a handle kept past its object's end keeps
// reading none while many more objects come and go, and a new object's handle reads that object.
TEST_F(DestroyTest, HandlesStayTrueWhileTheirCellsAreReused) {
    GameObject& first = scene().CreateObject("first");
    const Ref<GameObject> kept(&first);
    DestroyImmediate(&first);
    std::vector<Ref<GameObject>> live;
    for (int round = 0; round < 3; ++round) {
        std::vector<GameObject*> made;
        for (int i = 0; i < 1500; ++i) {
            made.push_back(&scene().CreateObject("item"));
            live.emplace_back(made.back());
        }
        for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(live[i].Get(), made[i]);
        for (GameObject* object : made) DestroyImmediate(object);
        for (const Ref<GameObject>& handle : live) EXPECT_EQ(handle.Get(), nullptr);
        live.clear();
        EXPECT_EQ(kept.Get(), nullptr);
    }
}

TEST_F(DestroyTest, HandlersThatDestroyMoreDuringDestroyAreSafe) {
    GameObject& first = scene().CreateObject("first");
    GameObject& second = scene().CreateObject("second");
    GameObject& child = first.CreateChild("child");
    Ref<GameObject> secondRef = &second, childRef = &child;
    // Destroys its own sibling subtree and another root while being destroyed.
    first.AddComponent<Probe>().onDestroy = [&](Probe&) {
        DestroyImmediate(childRef.Get());
        Destroy(secondRef.Get());
    };
    runtime.SetPlaying(true);
    Destroy(&first);
    Destroy(&first);  // twice in one frame is harmless
    backend.RunFrame();
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(scene().Roots().empty());
}

}  // namespace
}  // namespace fl::test
