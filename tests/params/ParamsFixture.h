#pragma once

#include <gtest/gtest.h>

#include "params/GameParamFactory.h"
#include "params/GameProgressFactory.h"
#include "platform/container/Container.h"
#include "platform/container/MemoryPool.h"
#include "platform/io/LogCapture.h"
#include "tools/ITickableSystem.h"

namespace fl::test {

// Owners of two unrelated classes, so class lookups have something to tell apart.
struct GameOwner : IGameParam, IGameProgress {};
struct OtherOwner : IGameParam, IGameProgress {};

// The factories and their pools as the composition root binds them.
class ParamsFixture : public ::testing::Test {
protected:
    static constexpr size_t POOL_SIZE = 100;

    LogCapture log;
    Container container;
    MemoryPool<GameParam>& paramsPool = BindMemoryPool<GameParam>(container, POOL_SIZE);
    MemoryPool<GameProgress>& progressPool = BindMemoryPool<GameProgress>(container, POOL_SIZE);
    GameParamFactory* params = nullptr;
    GameProgressFactory* progresses = nullptr;
    GameOwner game;
    GameOwner secondGame;
    OtherOwner other;

    void SetUp() override {
        container.Bind<GameProgressFactory>().WithInterfaces<ITickableSystem>().NonLazy();
        container.Bind<GameParamFactory>().NonLazy();
        container.FinishInstall();
        params = &container.Resolve<GameParamFactory>();
        progresses = &container.Resolve<GameProgressFactory>();
    }

    // One frame of the ticking systems, as the frame loop runs them.
    void Frame(float deltaTime) {
        for (ITickableSystem* system : container.ResolveAll<ITickableSystem>()) system->Tick(deltaTime);
    }
};

}  // namespace fl::test
