/*
 * Drives InvokeSystem, a static queue of delayed calls, by hand with chosen frame deltas. Callers
 * append their names to one shared log, so a test can see which calls were made and in what order,
 * while PendingCount shows what is still queued. The tests cover timing, duplicate checks,
 * cancelling, changes to the queue from inside a callback, exceptions and destroyed targets.
 * Because the queue outlives a test, the fixture clears it before and after each one.
 */
#include <gtest/gtest.h>

#include "core/InvokeSystem.h"
#include "platform/scene/Destroy.h"
#include "platform/scene/Scene.h"

namespace fl::test {
namespace {

struct Caller : IInvoke {
    Caller(std::vector<std::string>* calls, std::string name) : calls(calls), name(std::move(name)) {}
    // Not owned: both fixture callers point at the same log, which has to outlive them.
    std::vector<std::string>* calls;
    std::string name;
    void Fire() { calls->push_back(name); }
    void Other() { calls->push_back(name + ".other"); }
};

// A bare component that serves only as a target that can be destroyed while its call is pending.
class Fx final : public Component {
    FL_COMPONENT(Fx)
};

class InvokeSystemTest : public ::testing::Test {
protected:
    void SetUp() override { InvokeSystem::Clear(); }
    // Queued callbacks point at this fixture's members, so none may be left for a later test to
    // fire.
    void TearDown() override { InvokeSystem::Clear(); }
    using Callback = InvokeSystem::InvokeCallback;
    std::vector<std::string> calls;
    Caller a{&calls, "a"}, b{&calls, "b"};
};

TEST_F(InvokeSystemTest, AtMostOneDueCallPerFrameInScheduleOrder) {
    InvokeSystem::StartInvoke(Callback(&a, &Caller::Fire), 0.f);
    InvokeSystem::StartInvoke(Callback(&b, &Caller::Fire), 0.f);
    // Both calls are due at once, but one tick makes only one call, so b waits for the next.
    InvokeSystem::Tick(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    InvokeSystem::Tick(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(InvokeSystem::PendingCount(), 0u);
}

TEST_F(InvokeSystemTest, EntriesBehindAFiringOneAreNotAdvancedThatFrame) {
    InvokeSystem::StartInvoke(Callback(&a, &Caller::Fire), 0.f);
    InvokeSystem::StartInvoke(Callback(&b, &Caller::Fire), 1.f);
    InvokeSystem::Tick(0.5f);  // a fires; b untouched
    InvokeSystem::Tick(0.5f);
    // The first tick never reached b, so b has now counted 0.5 + 0.4 = 0.9 of its second although
    // 1.4 seconds have been ticked.
    InvokeSystem::Tick(0.4f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    InvokeSystem::Tick(0.1f);  // one frame-delta later than 1 second
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(InvokeSystemTest, CheckExistingRefusesAnyCallOnTheSameTarget) {
    InvokeSystem::StartInvoke(Callback(&a, &Caller::Fire), 1.f, true);
    // Refused although the method differs, because a already has a pending call. The last call on
    // a passes false and is queued, which makes three with b's.
    InvokeSystem::StartInvoke(Callback(&a, &Caller::Other), 1.f, true);
    InvokeSystem::StartInvoke(Callback(&b, &Caller::Fire), 1.f, true);
    InvokeSystem::StartInvoke(Callback(&a, &Caller::Other), 1.f, false);
    EXPECT_EQ(InvokeSystem::PendingCount(), 3u);
}

TEST_F(InvokeSystemTest, CancelByMethodOrOwnerFirstOrAll) {
    for (int i = 0; i < 3; ++i) InvokeSystem::StartInvoke(Callback(&a, &Caller::Fire), 1.f, false, &b);
    InvokeSystem::StartInvoke(Callback(&a, &Caller::Other), 1.f);
    // Four calls are pending: three of Fire and one of Other. With false only one match goes,
    // leaving 3; with true the other two Fire calls go, leaving Other.
    InvokeSystem::CancelInvoke(Callback(&a, &Caller::Fire), false);
    EXPECT_EQ(InvokeSystem::PendingCount(), 3u);
    InvokeSystem::CancelInvoke(Callback(&a, &Caller::Fire), true);
    EXPECT_EQ(InvokeSystem::PendingCount(), 1u);
    InvokeSystem::CancelInvoke(&b, true);  // its calls are gone already
    InvokeSystem::CancelInvoke(Callback(&b, &Caller::Fire), true);
    EXPECT_EQ(InvokeSystem::PendingCount(), 1u);
    for (int i = 0; i < 2; ++i) InvokeSystem::StartInvoke(Callback(&b, &Caller::Fire), 1.f, false, &a);
    // One Other call and two Fire calls are pending, and false removes just one of them.
    InvokeSystem::CancelInvoke(&a, false);
    EXPECT_EQ(InvokeSystem::PendingCount(), 2u);
    InvokeSystem::Clear();
    // Clearing or cancelling on an empty queue must be harmless.
    InvokeSystem::Clear();
    InvokeSystem::CancelInvoke(&a, true);
    EXPECT_EQ(InvokeSystem::PendingCount(), 0u);
}

TEST_F(InvokeSystemTest, CallbacksMayScheduleAndClearWhileFiring) {
    InvokeSystem::StartInvoke(Callback(&a, [&] {
                                  calls.push_back("first");
                                  // Joins the queue behind the clearer. The second tick fires the
                                  // clearer, which drops this call, so the third tick finds
                                  // nothing to do.
                                  InvokeSystem::StartInvoke(Callback(&b, &Caller::Fire), 0.f);
                              }),
                              0.f);
    InvokeSystem::StartInvoke(Callback(&a, [&] {
                                  calls.push_back("clearer");
                                  InvokeSystem::Clear();
                              }),
                              0.f);
    InvokeSystem::Tick(0.f);
    InvokeSystem::Tick(0.f);
    InvokeSystem::Tick(0.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "clearer"}));
    EXPECT_EQ(InvokeSystem::PendingCount(), 0u);
}

TEST_F(InvokeSystemTest, AThrowingCallbackStaysDueAndEmptyCallbacksJustLeave) {
    int attempts = 0;
    InvokeSystem::StartInvoke(Callback(&a, [&] {
                                  if (++attempts == 1) throw std::runtime_error("boom");
                              }),
                              0.f);
    // The exception leaves Tick, but the entry stays queued, so the next tick tries it again and
    // succeeds.
    EXPECT_THROW(InvokeSystem::Tick(0.1f), std::runtime_error);
    EXPECT_EQ(InvokeSystem::PendingCount(), 1u);
    InvokeSystem::Tick(0.1f);
    EXPECT_EQ(attempts, 2);
    InvokeSystem::StartInvoke(Callback(), 0.f);
    // An empty callback is removed when due, without a call or an exception.
    InvokeSystem::Tick(0.1f);
    EXPECT_EQ(InvokeSystem::PendingCount(), 0u);
}

TEST_F(InvokeSystemTest, CallsOnDestroyedComponentsAreNotMade) {
    Scene scene;
    GameObject& object = scene.CreateObject("fx");
    Fx& fx = object.AddComponent<Fx>();
    int fired = 0;
    // The callback touches only the counter, so a call made by mistake would show up as a count
    // and not as a use of the destroyed component.
    InvokeSystem::StartInvoke(Callback(&fx, [&] { ++fired; }), 0.f);
    DestroyImmediate(&object);
    InvokeSystem::Tick(0.1f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(InvokeSystem::PendingCount(), 0u);
}

}  // namespace
}  // namespace fl::test
