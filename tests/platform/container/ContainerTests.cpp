/*
 * Tests the dependency container, its cached lists and its memory pool with small types that log
 * their construction and calls into one list. The fixture points g_order at its own vector before
 * a test body runs, so the constructors of Clock, Level, Game and Lazy have somewhere to write.
 * The tests bind types, create them through FinishInstall or a resolve call, then compare the log,
 * the addresses or the counts. Compositions that cannot be satisfied are checked as death tests,
 * because they end the process.
 */
#include <gtest/gtest.h>

#include "platform/container/Container.h"
#include "platform/container/MemoryPool.h"
#include "platform/io/LogCapture.h"

namespace fl::test {
namespace {

// Null outside a running fixture test. The constructors below use it unchecked, so these types may
// only be built between SetUp and TearDown.
std::vector<std::string>* g_order = nullptr;

struct ITick {
    virtual ~ITick() = default;
    virtual void Step() = 0;
};

struct Clock {
    Clock() { g_order->push_back("Clock"); }
    int now = 0;
};

struct Level : ITick {
    explicit Level(Clock& clock) : clock(clock) { g_order->push_back("Level"); }
    void Step() override { g_order->push_back("Level.Step"); }
    Clock& clock;
};

// IInitializable is the second base, so its part of a Game lies at another address than the Game
// itself. A container that reused the raw pointer without a cast would hand out a wrong interface
// pointer.
struct Game : ITick, IInitializable {
    Game(Level& level, Clock& clock) : level(level), clock(clock) { g_order->push_back("Game"); }
    void Step() override { g_order->push_back("Game.Step"); }
    void Initialize() override { g_order->push_back("Game.Initialize"); }
    Level& level;
    Clock& clock;
};

struct Lazy {
    Lazy() { g_order->push_back("Lazy"); }
};

// Collaborators arriving through an injected field, which may point back at the injector.
struct Ping;
struct Pong {
    // Only declared here, because the body resolves Ping, which is still an incomplete type at
    // this point.
    void Inject(Container& c);
    Ping* ping = nullptr;
};
struct Ping {
    void Inject(Container& c) { pong = &c.Resolve<Pong>(); }
    Pong* pong = nullptr;
};
void Pong::Inject(Container& c) { ping = &c.Resolve<Ping>(); }

class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override { g_order = &order; }
    void TearDown() override { g_order = nullptr; }
    std::vector<std::string> order;
};

TEST_F(ContainerTest, EagerInstancesAreCreatedInRegistrationOrderWithDependenciesFirst) {
    Container container;
    // Game is bound first although it needs both types bound later. Whichever of its arguments is
    // resolved first, Clock is built before Level, because Level takes a Clock too.
    container.Bind<Game>().WithInterfaces<ITick, IInitializable>().NonLazy();
    container.Bind<Lazy>();
    container.Bind<Level>().WithInterfaces<ITick>().NonLazy();
    container.Bind<Clock>().NonLazy();
    EXPECT_TRUE(order.empty());
    container.FinishInstall();
    // Lazy is missing because it was bound without NonLazy, and Initialize runs only after the
    // constructors.
    EXPECT_EQ(order, (std::vector<std::string>{"Clock", "Level", "Game", "Game.Initialize"}));

    Game& game = container.Resolve<Game>();
    EXPECT_EQ(&game.level, &container.Resolve<Level>());
    EXPECT_EQ(&game.clock, &game.level.clock);  // single instances
    // An interface found through its own cast, whatever its place in the class.
    EXPECT_EQ(container.TryResolve<IInitializable>(), static_cast<IInitializable*>(&game));

    order.clear();
    // The list follows the order of the bindings, not of construction: Game was bound before Level
    // but built after it.
    for (ITick* tick : container.ResolveAll<ITick>()) tick->Step();
    EXPECT_EQ(order, (std::vector<std::string>{"Game.Step", "Level.Step"}));
    order.clear();
    container.TryResolve<Lazy>();
    EXPECT_EQ(order, (std::vector<std::string>{"Lazy"}));
}

TEST_F(ContainerTest, InstancesInterfacesAndUnbind) {
    Container container;
    Clock external;
    order.clear();
    container.BindInstance(external);
    EXPECT_EQ(&container.Resolve<Clock>(), &external);
    // Asked for as const, a type is the same contract.
    EXPECT_EQ(container.TryResolve<const Clock>(), &external);
    EXPECT_TRUE(container.HasBinding<const Clock>());
    container.Bind<Level>().WithInterfaces<ITick>();
    EXPECT_EQ(container.ResolveAll<ITick>().size(), 1u);
    EXPECT_EQ(container.TryResolve<ITick>(), &container.Resolve<Level>());
    container.Unbind<ITick>();
    EXPECT_TRUE(container.ResolveAll<ITick>().empty());
    EXPECT_NE(container.TryResolve<Level>(), nullptr);  // the own-type binding stays
    container.Unbind<Level>();
    EXPECT_EQ(container.TryResolve<Level>(), nullptr);
    // Game was not bound in this container. TryResolve answers that with null, where Resolve stops
    // the program.
    EXPECT_EQ(container.TryResolve<Game>(), nullptr);
}

// A frame's cached list follows the bindings: one added or removed later shows in the next ask.
TEST_F(ContainerTest, AResolvedListFollowsBindingsAddedAndRemovedAfterItsFirstAsk) {
    Container container;
    Clock clock;
    container.BindInstance(clock);
    container.Bind<Level>().WithInterfaces<ITick>();
    ResolvedList<ITick> ticks;
    // Kept as an address, so that a second ask can be shown to return the same vector and not an
    // equal one.
    const std::vector<ITick*>* first = &ticks.Get(container);
    ASSERT_EQ(first->size(), 1u);
    EXPECT_EQ(first->front(), &container.Resolve<Level>());
    EXPECT_EQ(&ticks.Get(container), first);  // the same list while nothing changed

    container.Bind<Game>().WithInterfaces<ITick>();
    // Compared by content this time, since the list had to be refreshed: it now holds the Level
    // and the new Game.
    EXPECT_EQ(ticks.Get(container), container.ResolveAll<ITick>());
    EXPECT_EQ(ticks.Get(container).size(), 2u);
    container.Unbind<ITick>();
    EXPECT_TRUE(ticks.Get(container).empty());
}

struct Builder {
    explicit Builder(Container& container) : container(container) {}
    Container& container;
};

TEST_F(ContainerTest, AConstructorMayTakeTheContainerItself) {
    Container container;
    // No binding for Container is made, so the constructor argument has to be the resolving
    // container itself.
    container.Bind<Builder>();
    EXPECT_EQ(&container.Resolve<Builder>().container, &container);
}

// Neither constructor takes an argument, so each object can exist before its Inject asks for the
// other. Pong's request for Ping must yield the Ping already being injected, or the addresses
// compared below would differ.
TEST_F(ContainerTest, InjectedFieldsMayFormACycle) {
    Container container;
    container.Bind<Ping>().NonLazy();
    container.Bind<Pong>().NonLazy();
    container.FinishInstall();
    EXPECT_EQ(container.Resolve<Ping>().pong, &container.Resolve<Pong>());
    EXPECT_EQ(container.Resolve<Pong>().ping, &container.Resolve<Ping>());
}

struct Chicken;
// Egg and Chicken each need a finished reference to the other in the constructor, so neither can
// be built first.
struct Egg {
    explicit Egg(Chicken&) {}
};
struct Chicken {
    explicit Chicken(Egg&) {}
};

TEST_F(ContainerTest, ConstructorCycleIsACompositionErrorThatStops) {
    // The statement runs in a child process, and the text is matched against what that child
    // writes to stderr.
    EXPECT_DEATH(
        {
            Container container;
            container.Bind<Egg>();
            container.Bind<Chicken>();
            container.Resolve<Egg>();
        },
        "circular constructor dependency");
    EXPECT_DEATH(
        {
            Container container;
            container.Resolve<Clock>();
        },
        "nothing bound");
}

struct Pooled {
    int resets = 0;
    int value = 0;
    // The counter survives the reset while value does not, so a test can see both that Reset ran
    // and how often.
    void Reset() {
        ++resets;
        value = 0;
    }
};

TEST_F(ContainerTest, MemoryPoolIsPrefilledAtStartAndGrowsWhenEmpty) {
    Container container;
    MemoryPool<Pooled>& pool = BindMemoryPool<Pooled>(container, 3);
    EXPECT_EQ(pool.NumTotal(), 0u);
    container.FinishInstall();
    EXPECT_EQ(pool.NumInactive(), 3u);
    EXPECT_EQ(&container.Resolve<MemoryPool<Pooled>>(), &pool);

    std::vector<Pooled*> out;
    // Three objects were prefilled, so the fourth Spawn finds none inactive and the total grows
    // from 3 to 4.
    for (int i = 0; i < 4; ++i) {
        out.push_back(pool.Spawn());
        out.back()->value = 5;
    }
    EXPECT_EQ(pool.NumTotal(), 4u);
    EXPECT_EQ(pool.NumActive(), 4u);
    EXPECT_TRUE(pool.Despawn(out[0]));
    Pooled* again = pool.Spawn();
    // All four objects were out, so the one just returned is the only one Spawn can reuse.
    EXPECT_EQ(again, out[0]);
    EXPECT_EQ(again->value, 0);
    EXPECT_EQ(again->resets, 2);

    LogCapture log;
    Pooled stranger;
    EXPECT_FALSE(pool.Despawn(&stranger));
    EXPECT_TRUE(pool.Despawn(again));
    EXPECT_FALSE(pool.Despawn(again));
    // The stranger and the second return of the same object log one error each; the valid return
    // between them adds none.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

}  // namespace
}  // namespace fl::test
