#include <gtest/gtest.h>

#include <vector>

#include "balance/GameBalanceConfigs.h"
#include "content/ProjectSettings.h"
#include "core/GameSystem.h"
#include "core/LevelSystem.h"
#include "core/LoadingSystem.h"
#include "params/GameParam.h"
#include "params/GameParamFactory.h"
#include "platform/container/Container.h"
#include "platform/container/MemoryPool.h"
#include "platform/io/Json.h"
#include "services/cheats/CheatsSystem.h"
#include "support/EngineFixture.h"
#include "tools/ITickableSystem.h"

namespace fl::test {
namespace {

// The cheats as the frame loop reaches them, keys from the engine's input, with the real game
// state and currencies behind them.
class CheatsSystemTest : public EngineFixture {
protected:
    ProjectSettings settings;
    GameBalanceConfigs balances;
    Container container{&scene()};
    GameSystem* game = nullptr;
    int softUpdates = 0;

    CheatsSystemTest() {
        container.BindInstance(settings);
        container.BindInstance(balances);
        BindMemoryPool<GameParam>(container, 100);
        container.Bind<GameParamFactory>();
        container.Bind<LoadingSystem>();
        container.Bind<LevelSystem>();
        container.Bind<GameSystem>();
        container.Bind<CheatsSystem>().WithInterfaces<ITickableSystem>().NonLazy();
        container.FinishInstall();
        game = &container.Resolve<GameSystem>();
        game->Init();
        Soft().UpdatedEvent.Add(this, [this] { ++softUpdates; });
        runtime.SetGameFrame(
            [this] {
                for (ITickableSystem* system : container.ResolveAll<ITickableSystem>())
                    system->Tick(runtime.GetTime().DeltaTime());
            },
            {});
    }

    GameParam& Soft() {
        return *container.Resolve<GameParamFactory>().GetParam<GameSystem>(GameParamType::Soft);
    }
    void Play() { container.Resolve<LoadingSystem>().OnLoadedGame.Invoke(); }
    float Scale() { return runtime.GetTime().TimeScale(); }
    // One frame with these keys gone down.
    void Press(std::vector<KeyCode> keys) {
        backend.Next([keys](Input& input) {
            for (KeyCode key : keys)
                input.QueueKeyDown(key);
        });
        backend.RunFrame();
    }
};

TEST_F(CheatsSystemTest, TimeScaleKeysToggleFromWhereTheyFindIt) {
    Play();
    struct Case {
        float start;
        std::vector<KeyCode> keys;
        float expected;
    };
    const std::vector<Case> cases = {
        {1.f, {KeyCode::P}, 0.f},
        {0.f, {KeyCode::P}, 1.f},
        {3.f, {KeyCode::P}, 0.f},
        {0.5f, {KeyCode::P}, 1.f},
        {0.f, {KeyCode::F11}, 3.f},
        {3.f, {KeyCode::F11}, 1.f},
        {1.f, {KeyCode::F11}, 3.f},
        {3.f, {KeyCode::F12}, 1.f},
        {1.f, {KeyCode::F12}, 10.f},
        {10.f, {KeyCode::F11}, 1.f},
        // Same frame: in the order P, F11, F12, each on what the one before left.
        {1.f, {KeyCode::F11, KeyCode::P}, 3.f},
        {1.f, {KeyCode::P, KeyCode::F11, KeyCode::F12}, 1.f},
        {3.f, {KeyCode::F12, KeyCode::F11}, 10.f},  // F11 first: back to 1, then F12: ten times
    };
    for (const Case& c : cases) {
        runtime.GetTime().SetTimeScale(c.start);
        Press(c.keys);
        EXPECT_EQ(Scale(), c.expected) << "from " << c.start << " with " << c.keys.size() << " keys";
        // A key counts in the frame it went down only.
        backend.RunFrame();
        EXPECT_EQ(Scale(), c.expected);
    }
}

TEST_F(CheatsSystemTest, SAddsExactlyTenMillionSoftWithOneUpdate) {
    Play();
    const float before = Soft().Value();
    Press({KeyCode::S});
    EXPECT_EQ(Soft().Value(), before + 10000000.f);
    EXPECT_EQ(softUpdates, 1);
    backend.RunFrame();
    EXPECT_EQ(softUpdates, 1);
    // Paused by its own key, the game still takes the cheat.
    Press({KeyCode::P, KeyCode::S});
    EXPECT_EQ(Scale(), 0.f);
    EXPECT_EQ(softUpdates, 2);
}

TEST_F(CheatsSystemTest, NothingHappensWhileTheGameIsLoading) {
    const float before = Soft().Value();
    Press({KeyCode::P, KeyCode::F11, KeyCode::F12, KeyCode::S});
    EXPECT_EQ(Scale(), 1.f);
    EXPECT_EQ(Soft().Value(), before);
    EXPECT_EQ(softUpdates, 0);
    Play();
    Press({KeyCode::F12});
    EXPECT_EQ(Scale(), 10.f);
}

}  // namespace
}  // namespace fl::test
