#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/events/Event.h"
#include "platform/scene/Destroy.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TestComponents.h"

namespace fl::test {
namespace {

struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void OnA() { calls->push_back(name + ".A"); }
    void OnB() { calls->push_back(name + ".B"); }
};

TEST(Event, RaisesInSubscriptionOrderAndRemovesByTargetAndMethod) {
    std::vector<std::string> calls;
    Listener x{&calls, "x"}, y{&calls, "y"};
    Event<> event;
    event.Invoke();  // empty: nothing happens
    event.Add(&x, &Listener::OnA);
    event.Add(&y, &Listener::OnA);
    event.Add(&x, &Listener::OnB);
    event.Add(&x, &Listener::OnA);
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"x.A", "y.A", "x.B", "x.A"}));

    calls.clear();
    event.Remove(&x, &Listener::OnA);  // the last one added goes
    event.Remove(&y, &Listener::OnB);  // no such handler: nothing
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"x.A", "y.A", "x.B"}));

    calls.clear();
    event.RemoveAll(&x);
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"y.A"}));
}

TEST(Event, TheLiveSubscriptionCountFollowsEveryWayOfLeaving) {
    std::vector<std::string> calls;
    Listener x{&calls, "x"}, y{&calls, "y"};
    const long before = EventSubscriptions::Live();
    {
        Event<> event;
        event.Add(&x, &Listener::OnA);
        event.Add(&x, &Listener::OnB);
        event.Add(&y, &Listener::OnA);
        event.Add(&y, &Listener::OnB);
        const Event<> copy = event;  // a copy has no subscriptions of its own
        EXPECT_EQ(EventSubscriptions::Live(), before + 4);
        event.Remove(&y, &Listener::OnB);
        event.Remove(&y, &Listener::OnB);  // gone already: no change
        EXPECT_EQ(EventSubscriptions::Live(), before + 3);
        event.RemoveAll(&x);
        EXPECT_EQ(EventSubscriptions::Live(), before + 1);
        event.Clear();
        EXPECT_EQ(EventSubscriptions::Live(), before);
        event.Add(&x, &Listener::OnA);
    }
    EXPECT_EQ(EventSubscriptions::Live(), before);  // the destroyed event let its handler go
}

TEST(Event, ARaiseUsesTheHandlersAsTheyWereWhenItStarted) {
    Event<int> event;
    std::vector<std::string> calls;
    int owner = 0;
    auto late = [&](int v) { calls.push_back("late" + std::to_string(v)); };
    auto second = [&](int v) { calls.push_back("second" + std::to_string(v)); };
    event.Add({&owner, [&](int v) {
                   calls.push_back("first" + std::to_string(v));
                   event.Add({&owner, late});
                   event.RemoveAll(&calls);  // removes "second" during the raise
               }});
    event.Add({&calls, second});
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first2", "late2"}));
}

// Handlers that leave during a raise: the raise under way still calls them, a raise begun after
// does not, and the event's count, lookups and later additions see them gone at once.
TEST(Event, HandlersRemovedDuringARaiseRunInItButNotInARaiseBegunAfter) {
    Event<int> event;
    std::vector<std::string> calls;
    int a = 0, b = 0, c = 0;
    const long before = EventSubscriptions::Live();
    event.Add({&a, [&](int depth) {
                   calls.push_back("a" + std::to_string(depth));
                   if (depth > 0) return;
                   event.RemoveAll(&a);  // itself
                   event.RemoveAll(&c);  // one still to come in this raise
                   EXPECT_EQ(event.Count(), 1u);
                   EXPECT_FALSE(event.Contains({&c, [](int) {}}));
                   event.Invoke(1);  // begun after: neither runs
               }});
    event.Add({&b, [&](int depth) { calls.push_back("b" + std::to_string(depth)); }});
    event.Add({&c, [&](int depth) { calls.push_back("c" + std::to_string(depth)); }});
    event.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "b1", "b0", "c0"}));
    EXPECT_EQ(EventSubscriptions::Live(), before + 1);
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b2"}));
}

TEST(Event, RemovalsAndAdditionsMixedInOneRaiseLeaveTheRightHandlers) {
    std::vector<std::string> calls;
    Listener x{&calls, "x"}, y{&calls, "y"};
    Event<> event;
    int owner = 0;
    event.Add(&x, &Listener::OnA);
    event.Add({&owner, [&] {
                   event.Remove(&x, &Listener::OnA);  // the later of the two x.A goes first
                   event.Remove(&x, &Listener::OnA);
                   event.Remove(&x, &Listener::OnA);  // none left: nothing
                   event.Add(&y, &Listener::OnB);     // waits for the next raise
                   event.RemoveAll(&owner);
               }});
    event.Add(&x, &Listener::OnA);
    event.Add(&y, &Listener::OnA);
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"x.A", "x.A", "y.A"}));
    EXPECT_EQ(event.Count(), 2u);
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"y.A", "y.B"}));
}

// A handler may destroy what owns the event: the raise goes on with the handlers it began with.
TEST(Event, ARaiseOutlivesItsEventWhenAHandlerDestroysIt) {
    std::vector<std::string> calls;
    auto event = std::make_unique<Event<>>();
    int owner = 0;
    const long before = EventSubscriptions::Live();
    event->Add({&owner, [&] {
                    calls.push_back("first");
                    event->RemoveAll(&owner);
                    event.reset();
                }});
    event->Add({&calls, [&] { calls.push_back("second"); }});
    event->Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(EventSubscriptions::Live(), before);
}

TEST(Event, HandlersOfDestroyedComponentsAreSkipped) {
    Scene scene;
    GameObject& object = scene.CreateObject("listener");
    Probe& probe = object.AddComponent<Probe>();
    Event<> event;
    int called = 0;
    event.Add({&probe, [&] { ++called; }});
    event.Invoke();
    DestroyImmediate(&object);
    event.Invoke();
    EXPECT_EQ(called, 1);
}

TEST(Event, AHandlerMeantToRunOnceRemovesItselfFirst) {
    Event<> event;
    int owner = 0, runs = 0;
    std::function<void()> once;
    event.Add({&owner, [&] {
                   event.RemoveAll(&owner);
                   ++runs;
               }});
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(runs, 1);
}

// A handler that hands its place to a successor while it runs (a pooled passenger given to the
// next train as its escape is heard), and a raise begun inside it: the same calls whether the
// successor goes to the end of a list with room or to a copy of a full one.
TEST(Event, AHandlerThatSubscribesItsSuccessorMidRaiseGivesTheSameCallsWithOrWithoutRoom) {
    for (const size_t room : {size_t{0}, size_t{3}}) {
        SCOPED_TRACE("room for " + std::to_string(room));
        Event<int> event;
        std::vector<std::string> calls;
        int first = 0, next = 0, last = 0;
        const long before = EventSubscriptions::Live();
        event.Reserve(room);
        EXPECT_TRUE(event.Empty());
        EXPECT_EQ(EventSubscriptions::Live(), before);
        event.Invoke(9);  // room alone: nothing is called
        event.Add({&first, [&](int depth) {
                       calls.push_back("first" + std::to_string(depth));
                       event.RemoveAll(&first);
                       event.Add({&next, [&](int d) { calls.push_back("next" + std::to_string(d)); }});
                       event.Invoke(1);  // begun after the addition: the successor runs in it
                   }});
        event.Add({&last, [&](int depth) { calls.push_back("last" + std::to_string(depth)); }});
        event.Invoke(0);
        EXPECT_EQ(calls, (std::vector<std::string>{"first0", "last1", "next1", "last0"}));
        EXPECT_EQ(event.Count(), 2u);
        EXPECT_EQ(EventSubscriptions::Live(), before + 2);
        calls.clear();
        event.Invoke(2);
        EXPECT_EQ(calls, (std::vector<std::string>{"last2", "next2"}));
    }
}

TEST(Delegate, IdentityIsTargetPlusMethod) {
    std::vector<std::string> calls;
    Listener x{&calls, "x"}, y{&calls, "y"};
    using D = Delegate<void()>;
    EXPECT_EQ(D(&x, &Listener::OnA), D(&x, &Listener::OnA));
    EXPECT_FALSE(D(&x, &Listener::OnA) == D(&x, &Listener::OnB));
    EXPECT_TRUE(D(&x, &Listener::OnA).SameTarget(D(&x, &Listener::OnB)));
    EXPECT_FALSE(D(&x, &Listener::OnA).SameTarget(D(&y, &Listener::OnA)));
    auto lambda = [] {};
    EXPECT_EQ(D(&x, lambda), D(&x, lambda));
    EXPECT_FALSE(D(&x, lambda) == D(&x, [] {}));
    EXPECT_FALSE(static_cast<bool>(D()));
    D()();  // an empty delegate does nothing
}

struct Counter {
    int total = 0;
    int Add(int amount) { return total += amount; }
    void Take(std::unique_ptr<int> value, const std::string& name, std::string& out) {
        out = name + std::to_string(*value);
    }
};
struct Named {
    virtual ~Named() = default;
    virtual std::string Name() const { return "named"; }
};
// The method of a second base is reached through the whole object.
struct Labelled : Counter, Named {
    std::string Name() const override { return "labelled " + std::to_string(total); }
};

TEST(Delegate, AMemberFunctionRunsOnItsTargetWithItsArgumentsAndReturnsItsResult) {
    Counter counter;
    Delegate<int(int)> add(&counter, &Counter::Add);
    EXPECT_EQ(add(2), 2);
    const Delegate<int(int)> copy = add;  // a copy calls the same method on the same target
    EXPECT_EQ(copy(3), 5);
    EXPECT_EQ(counter.total, 5);

    std::string out;
    Delegate<void(std::unique_ptr<int>, const std::string&, std::string&)> take(&counter, &Counter::Take);
    take(std::make_unique<int>(7), "seven ", out);
    EXPECT_EQ(out, "seven 7");

    Labelled labelled;
    labelled.total = 4;
    EXPECT_EQ(Delegate<std::string()>(&labelled, &Named::Name)(), "labelled 4");
    EXPECT_EQ(Delegate<int(int)>(&labelled, &Counter::Add)(1), 5);
    Named& base = labelled;
    EXPECT_EQ(Delegate<std::string()>(&base, &Named::Name)(), "labelled 5");
}

}  // namespace
}  // namespace fl::test
