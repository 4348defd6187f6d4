#include <gtest/gtest.h>

#include "platform/container/ComponentPool.h"
#include "platform/container/Container.h"
#include "platform/scene/TestComponents.h"
#include "platform/scene/Destroy.h"
#include "support/EngineFixture.h"

namespace fl::test {
namespace {

struct Clock {
    int ticks = 0;
};

class PooledView final : public Component {
    FL_COMPONENT(PooledView)

public:
    int resets = 0;
    Clock* clock = nullptr;
    Ref<Marker> _part;
    void Inject(Container& container) override { clock = &container.Resolve<Clock>(); }
    void Reset() { ++resets; }
    void Fields(FieldVisitor& v) override { v("_part", _part); }
};

class ComponentPoolTest : public EngineFixture {
protected:
    Scene templates{"Templates"};
    PooledView* templateView = nullptr;
    Container container;

    void SetUp() override {
        GameObject& root = templates.CreateObject("People");
        templateView = &root.AddComponent<PooledView>();
        templateView->_part = &root.CreateChild("Part").AddComponent<Marker>();
        container.Bind<Clock>();
    }
    ComponentPool<PooledView>& MakePool(size_t size) {
        return BindComponentPool<PooledView>(container, [this] { return templateView; }, size, "People");
    }
};

TEST_F(ComponentPoolTest, PrefilledAtStartUnderTheGroupObjectAndInjected) {
    ComponentPool<PooledView>& pool = MakePool(3);
    EXPECT_EQ(pool.NumCreated(), 0u);
    container.FinishInstall();
    EXPECT_EQ(pool.NumInactive(), 3u);
    GameObject* group = scene().Find("People");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group, pool.Group());
    EXPECT_EQ(group->Children().size(), 3u);
    for (const auto& child : group->Children()) {
        EXPECT_FALSE(child->ActiveSelf());
        auto* view = child->GetComponent<PooledView>();
        EXPECT_EQ(view->clock, &container.Resolve<Clock>());
        EXPECT_EQ(view->_part->GetGameObject()->Parent(), child.get());  // remapped into the copy
    }
}

TEST_F(ComponentPoolTest, HandOutResetsAndActivatesReturnDeactivatesAndReparents) {
    ComponentPool<PooledView>& pool = MakePool(1);
    container.FinishInstall();
    GameObject& level = scene().CreateObject("Level");
    PooledView* view = pool.Spawn(&level.GetTransform());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
    EXPECT_EQ(view->GetGameObject()->Parent(), &level);
    EXPECT_EQ(view->resets, 1);

    PooledView* grown = pool.Spawn();  // empty pool grows
    ASSERT_NE(grown, nullptr);
    EXPECT_NE(grown, view);
    EXPECT_EQ(pool.NumCreated(), 2u);

    EXPECT_TRUE(pool.Despawn(view));
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    EXPECT_EQ(view->GetGameObject()->Parent(), pool.Group());
    EXPECT_FALSE(pool.Despawn(view));
    EXPECT_EQ(pool.Spawn(), view);
    EXPECT_EQ(view->resets, 2);
}

TEST_F(ComponentPoolTest, ThousandCyclesDoNotGrowThePool) {
    ComponentPool<PooledView>& pool = MakePool(5);
    container.FinishInstall();
    for (int i = 0; i < 1000; ++i) {
        PooledView* a = pool.Spawn();
        PooledView* b = pool.Spawn();
        pool.Despawn(a);
        pool.Despawn(b);
    }
    EXPECT_EQ(pool.NumCreated(), 5u);
    EXPECT_EQ(pool.NumInactive(), 5u);
}

// Items handed out may be destroyed with what they were parented to (a level): the pool then no
// longer counts them, and never takes a later object for one of them.
TEST_F(ComponentPoolTest, ItemsDestroyedWhileOutAreForgotten) {
    ComponentPool<PooledView>& pool = MakePool(2);
    container.FinishInstall();
    PooledView* kept = pool.Spawn();
    PooledView* lost = pool.Spawn();
    EXPECT_EQ(pool.NumOut(), 2u);
    EXPECT_EQ(pool.NumLive(), 2u);
    DestroyImmediate(lost->GetGameObject());
    EXPECT_EQ(pool.NumOut(), 1u);
    EXPECT_EQ(pool.NumLive(), 1u);
    EXPECT_TRUE(pool.Despawn(kept));
    EXPECT_EQ(pool.NumOut(), 0u);
    EXPECT_EQ(pool.NumLive(), 1u);
    EXPECT_TRUE(log.Entries().empty());
}

// A long run of a level's kind: items handed out and back, some lost with their level while out
// and replaced. The pool keeps telling out from idle, refuses what it no longer holds, and names
// the idle items in the order it hands them out.
TEST_F(ComponentPoolTest, ManyLivesWithItemsLostWhileOutKeepTheBookkeepingRight) {
    ComponentPool<PooledView>& pool = MakePool(3);
    container.FinishInstall();
    for (int round = 0; round < 200; ++round) {
        PooledView* a = pool.Spawn();
        PooledView* b = pool.Spawn();
        PooledView* c = pool.Spawn();
        ASSERT_TRUE(a && b && c);
        EXPECT_EQ(pool.NumOut(), 3u);
        EXPECT_TRUE(pool.Despawn(b));
        EXPECT_FALSE(pool.Despawn(b));  // back already
        if (round % 50 == 0) {
            DestroyImmediate(c->GetGameObject());  // gone with its level
            EXPECT_FALSE(pool.Despawn(c));
        } else {
            EXPECT_TRUE(pool.Despawn(c));
        }
        EXPECT_EQ(pool.NumOut(), 1u);
        std::vector<PooledView*> next;
        pool.ForEachNext(5, [&](PooledView& item) { next.push_back(&item); });
        ASSERT_EQ(next.size(), pool.NumInactive());  // only the live idle ones, out ones not
        std::vector<PooledView*> handed;
        for (size_t i = 0; i < next.size(); ++i) handed.push_back(pool.Spawn());
        EXPECT_EQ(handed, next);
        for (PooledView* item : handed) EXPECT_TRUE(pool.Despawn(item));
        next.clear();
        pool.ForEachNext(1, [&](PooledView& item) { next.push_back(&item); });
        EXPECT_EQ(next.size(), 1u);
        EXPECT_TRUE(pool.Despawn(a));
    }
    EXPECT_EQ(pool.NumOut(), 0u);
    EXPECT_EQ(pool.NumLive(), 3u);
    EXPECT_EQ(pool.NumCreated(), 7u);  // the three made at start and one for each item lost
    EXPECT_EQ(log.Count(LogLevel::Error), 204u);  // the refused returns: b twice each round, c lost
}

// As a level loads, the pool makes up what the last level took with it: the hand-outs that follow
// make nothing, the idle items there were go first, and without a template nothing happens until
// a hand-out reports it.
TEST_F(ComponentPoolTest, RefillReplacesItemsLostWithALevelBeforeTheyAreAskedFor) {
    ComponentPool<PooledView>& pool = MakePool(3);
    container.FinishInstall();
    GameObject& level = scene().CreateObject("Level");
    PooledView* lost = pool.Spawn(&level.GetTransform());
    PooledView* kept = pool.Spawn();
    PooledView* lostToo = pool.Spawn(&level.GetTransform());
    ASSERT_TRUE(lost && kept && lostToo);
    EXPECT_TRUE(pool.Despawn(kept));
    DestroyImmediate(&level);
    EXPECT_EQ(pool.NumLive(), 1u);

    pool.Refill(3);
    EXPECT_EQ(pool.NumCreated(), 5u);
    EXPECT_EQ(pool.NumInactive(), 3u);
    pool.Refill(2);  // enough idle already
    EXPECT_EQ(pool.NumCreated(), 5u);
    EXPECT_EQ(pool.Spawn(), kept);
    EXPECT_NE(pool.Spawn(), nullptr);
    EXPECT_NE(pool.Spawn(), nullptr);
    EXPECT_EQ(pool.NumCreated(), 5u);

    templateView = nullptr;
    pool.Refill(5);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(pool.Spawn(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(ComponentPoolTest, IdleItemsDestroyedElsewhereAreDroppedAndMissingTemplateIsReported) {
    ComponentPool<PooledView>& pool = MakePool(2);
    container.FinishInstall();
    DestroyImmediate(pool.Group()->Children()[0].get());
    EXPECT_EQ(pool.NumInactive(), 1u);
    EXPECT_NE(pool.Spawn(), nullptr);
    EXPECT_NE(pool.Spawn(), nullptr);  // grows a new one

    templateView = nullptr;
    EXPECT_EQ(pool.Spawn(), nullptr);
    EXPECT_EQ(pool.Spawn(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace fl::test
