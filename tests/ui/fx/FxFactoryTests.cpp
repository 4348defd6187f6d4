/*
 * Checks that effects come out of a pool, play the configuration for their kind and go back once
 * their time is up. PlayFx takes an object from the pool and hands the return to a deferred call;
 * the fixture queues those calls against its own clock, so no real time or frames are needed.
 * Tests move that clock with Advance and compare the pool's counts. A separate test covers the
 * text effect on a small scene of its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/ContentFolder.h"
#include "content/Templates.h"
#include "platform/container/Container.h"
#include "platform/scene/SceneDocument.h"
#include "support/EngineFixture.h"
#include "ui/fx/FxFactory.h"
#include "ui/fx/FxPools.h"
#include "ui/fx/TextFx.h"

namespace fl::test {
namespace {

// The shipped effect template, its pool and the factory, with deferred calls that fall due by
// the seconds each test advances.
class FxFactoryTest : public EngineFixture {
protected:
    // The due time is absolute on the fixture's clock, not a remaining delay.
    struct Pending {
        Delegate<void()> call;
        float due;
    };

    // The templates are loaded and cached before the pool is bound to them, and the factory is
    // resolved once the install is finished. Its deferred calls are then routed into the pending
    // list, where a delay of 2 s asked for at time 1 becomes due at 3.
    FxFactoryTest() {
        templates = Templates::Load(ContentFolder::PathOf("templates"));
        templates->CacheTemplates();
        BindFxPool(container, *templates);
        container.Bind<FxFactory>().WithInterfaces<ITickableSystem>().NonLazy();
        container.FinishInstall();
        factory = &container.Resolve<FxFactory>();
        factory->SetDeferredCall([this](Delegate<void()> call, float seconds) {
            pending.push_back({std::move(call), now + seconds});
        });
    }

    // Runs the calls whose due time has been reached, an exact match included: a 1 s effect
    // returns on Advance(1.f). A call is copied out and erased before it runs, so it runs once.
    void Advance(float seconds) {
        now += seconds;
        for (auto it = pending.begin(); it != pending.end();) {
            if (it->due > now) {
                ++it;
                continue;
            }
            Delegate<void()> call = it->call;
            it = pending.erase(it);
            call();
        }
    }

    ComponentPool<UniversalFx>& Items() { return container.Resolve<UniversalFx::Pool>().Items(); }

    // Declared before the container, so it is destroyed after it; the pool bound there was given a
    // reference to these templates.
    std::unique_ptr<Templates> templates;
    Container container{&scene()};
    FxFactory* factory = nullptr;
    std::vector<Pending> pending;
    float now = 0.f;
};

TEST_F(FxFactoryTest, TwoEffectsInOneFrameUseTwoObjectsAndEachReturnsAfterItsOwnTime) {
    EXPECT_EQ(Items().NumInactive(), 10u);
    EXPECT_NE(scene().Find("UniversalFx"), nullptr);
    // The pool goes from 10 idle objects to 8, then back to 9 after one second and 10 after two.
    // The created count stays at 10, so both effects came from the objects made up front.
    UniversalFx* first = factory->PlayFx(FXType::Poof, 1.f, {1, 2, 3});
    UniversalFx* second = factory->PlayFx(FXType::Poof, 2.f, {4, 5, 6});
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_TRUE(first->Config()->ParticleSystem()->IsPlaying());
    EXPECT_TRUE(second->GetGameObject()->ActiveSelf());

    Advance(1.f);
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(second->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Items().NumInactive(), 9u);
    Advance(1.f);
    EXPECT_FALSE(second->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Items().NumInactive(), 10u);
    EXPECT_EQ(Items().NumCreated(), 10u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(FxFactoryTest, AKindWithoutConfigurationKeepsThePreviousChoice) {
    // Fresh from the pool and asked for a kind it has no configuration for: nothing to play.
    UniversalFx* fresh = factory->PlayFx(FXType::None, 0.5f, {});
    // An object is still handed out and its return is still scheduled; the missing configuration
    // leads to a warning, not a null result.
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Config(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "nothing to play for None"));
    Advance(0.5f);

    UniversalFx& fx = *fresh;
    // The object is back in the pool by now and is driven directly, to see its choice of
    // configuration without the factory.
    fx.Reset(FXType::Poof);
    ASSERT_NE(fx.Config(), nullptr);
    // None has no configuration, so the Poof chosen by Reset stays and can still be played.
    fx.ChooseFxConfig(FXType::None);
    ASSERT_NE(fx.Config(), nullptr);
    EXPECT_EQ(fx.Config()->Type(), FXType::Poof);
    EXPECT_TRUE(fx.Play());
    EXPECT_TRUE(fx.Config()->ParticleSystem()->IsPlaying());
    // Each copy plays its own particle effect, never the template's.
    EXPECT_TRUE(fx.Config()->ParticleSystem()->GetTransform().IsChildOf(fx.GetTransform()));
}

TEST_F(FxFactoryTest, WithoutDeferredCallsAnEffectIsTakenBackAtOnce) {
    // Without a deferred call nothing could return the effect later. The factory gives back null,
    // and the idle count of 10 shows that no object was lost.
    factory->SetDeferredCall(nullptr);
    EXPECT_EQ(factory->PlayFx(FXType::Poof, 1.f, {}), nullptr);
    EXPECT_EQ(Items().NumInactive(), 10u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no deferred calls"));
}

TEST(TextFxTest, InitSetsItsTextAndReturnsTheEffect) {
    Scene scene;
    const auto document = nlohmann::json::parse(R"({"name": "TextFx", "components": [
        {"type": "TextFx", "_tmp": {"path": "", "component": "TextLabel"}}, {"type": "TextLabel"}]})");
    GameObject* root = LoadObject(document, scene, nullptr, DocumentContext{"test", nullptr});
    auto* fx = root->GetComponent<TextFx>();
    // Init returns the effect it was called on, so a caller can chain on it.
    EXPECT_EQ(fx->Init("+5"), fx);
    EXPECT_EQ(root->GetComponent<TextLabel>()->Text(), "+5");
}

}  // namespace
}  // namespace fl::test
