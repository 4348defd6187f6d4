/*
 * Exercises the factory that creates, finds and removes parameters keyed by owner and type.
 * Parameters live in two lists, saved and unsaved, and both draw on one fixed pool, so the tests
 * compare object addresses and the pool's active count to tell a new parameter from a returned
 * one. Creation fills a list, lookups read the saved list before the unsaved one, and removal
 * gives unsaved objects back to the pool for reuse.
 */
#include <vector>

#include "ParamsFixture.h"

namespace fl::test {
namespace {

using GameParamFactoryTest = ParamsFixture;

TEST_F(GameParamFactoryTest, CreatingAnExistingPairReturnsTheFirstParameterUnchanged) {
    // The pool is filled when the container finishes installing, so all 100 objects exist before
    // the first CreateParam.
    EXPECT_EQ(paramsPool.NumTotal(), POOL_SIZE);
    GameParam& soft = params->CreateParam(&game, GameParamType::Soft, 100.f, true);
    // For a pair that already exists the value argument is ignored: 500 is dropped and the
    // parameter keeps its 100.
    GameParam& again = params->CreateParam(&game, GameParamType::Soft, 500.f, true);
    EXPECT_EQ(&again, &soft);
    EXPECT_EQ(soft.Value(), 100.f);
    EXPECT_EQ(soft.Owner(), &game);
    EXPECT_EQ(soft.Type(), GameParamType::Soft);

    // Another owner, another type, or the other list: each a parameter of its own.
    EXPECT_NE(&params->CreateParam(&secondGame, GameParamType::Soft, 1.f, true), &soft);
    EXPECT_NE(&params->CreateParam(&game, GameParamType::Hard, 1.f, true), &soft);
    EXPECT_NE(&params->CreateParam(&game, GameParamType::Soft, 1.f, false), &soft);
    // Five calls, four objects: the repeated game and Soft pair took nothing from the pool. One of
    // the four is unsaved, which leaves three in the saved list.
    EXPECT_EQ(paramsPool.NumActive(), 4u);
    EXPECT_EQ(params->SavedParams().size(), 3u);
}

TEST_F(GameParamFactoryTest, LookupsSearchSavedParametersFirst) {
    // The unsaved parameter is created first, so finding the saved one below cannot be a matter of
    // creation order.
    GameParam& unsaved = params->CreateParam(&game, GameParamType::Level, 7.f, false);
    GameParam& saved = params->CreateParam(&game, GameParamType::Level, 3.f, true);
    EXPECT_EQ(params->GetParam(&game, GameParamType::Level), &saved);
    // The template form matches on the owner's class instead of on one owner object.
    EXPECT_EQ(params->GetParam<GameOwner>(GameParamType::Level), &saved);
    EXPECT_EQ(params->GetParamValue(&game, GameParamType::Level), 3.f);

    // Without the saved one, the unsaved one is found.
    GameParam& otherLevel = params->CreateParam(&other, GameParamType::Level, 9.f, false);
    EXPECT_EQ(params->GetParam(&other, GameParamType::Level), &otherLevel);
    EXPECT_EQ(params->GetParamValue<OtherOwner>(GameParamType::Level), 9.f);
    EXPECT_NE(&unsaved, &otherLevel);
}

TEST_F(GameParamFactoryTest, MissingParametersAreNoneAndValueZero) {
    // One parameter does exist, so each miss below comes from a different owner, type or class and
    // not from empty lists.
    params->CreateParam(&other, GameParamType::Soft, 5.f, true);
    EXPECT_EQ(params->GetParam(&game, GameParamType::Soft), nullptr);
    EXPECT_EQ(params->GetParam(&other, GameParamType::Hard), nullptr);
    EXPECT_EQ(params->GetParam<GameOwner>(GameParamType::Soft), nullptr);
    // A missing parameter reads the same as one holding 0; a caller that must tell them apart has
    // to test GetParam for null.
    EXPECT_EQ(params->GetParamValue(&game, GameParamType::Soft), 0.f);
    EXPECT_EQ(params->GetParamValue<GameOwner>(GameParamType::Soft), 0.f);
}

TEST_F(GameParamFactoryTest, SavedParamsOfAClassComeInCreationOrder) {
    GameParam& received = params->CreateParam(&game, GameParamType::DailyQuestsRewardReceived, 0.f, true);
    params->CreateParam(&other, GameParamType::Soft, 1.f, true);
    GameParam& level = params->CreateParam(&game, GameParamType::Level, 1.f, true);
    // Being unsaved, this one must not show up in the class list below.
    params->CreateParam(&game, GameParamType::Capacity, 1.f, false);
    GameParam& soft = params->CreateParam(&secondGame, GameParamType::Soft, 200.f, true);

    EXPECT_EQ(params->GetSavedParams<GameOwner>(), (std::vector<GameParam*>{&received, &level, &soft}));
    EXPECT_EQ(params->GetSavedParams<OtherOwner>().size(), 1u);
    // First match by class in creation order.
    EXPECT_EQ(params->GetParam<GameOwner>(GameParamType::Soft), &soft);
}

TEST_F(GameParamFactoryTest, RemoveParamsTakesOnlyTheOwnersUnsavedParameters) {
    GameParam& saved = params->CreateParam(&game, GameParamType::Soft, 10.f, true);
    params->CreateParam(&game, GameParamType::Speed, 2.f, false);
    params->CreateParam(&game, GameParamType::Capacity, 3.f, false);
    GameParam& others = params->CreateParam(&other, GameParamType::Speed, 4.f, false);
    ASSERT_EQ(paramsPool.NumActive(), 4u);

    params->RemoveParams(&game);
    EXPECT_EQ(paramsPool.NumActive(), 2u);
    EXPECT_EQ(params->GetParam(&game, GameParamType::Speed), nullptr);
    EXPECT_EQ(params->GetParam(&game, GameParamType::Capacity), nullptr);
    EXPECT_EQ(params->GetParam(&game, GameParamType::Soft), &saved);
    EXPECT_EQ(params->GetParam(&other, GameParamType::Speed), &others);
    // Passing over the saved parameter is silent here, while handing it to RemoveParam logs a
    // warning.
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(GameParamFactoryTest, AReusedParameterCarriesNothingFromItsPreviousLife) {
    GameParam& old = params->CreateParam(&other, GameParamType::Speed, 4.f, false);
    int oldCalls = 0;
    old.UpdatedEvent.Add({&other, [&oldCalls] { ++oldCalls; }});
    params->RemoveParam(old);
    EXPECT_EQ(params->GetParam(&other, GameParamType::Speed), nullptr);

    GameParam& fresh = params->CreateParam(&game, GameParamType::Soft, 1.f, true);
    // An assertion that stops the test, because the checks below prove nothing about reuse if the
    // object is a different one.
    ASSERT_EQ(&fresh, &old);  // the pool handed the same object out again
    EXPECT_EQ(fresh.Owner(), &game);
    EXPECT_EQ(fresh.Value(), 1.f);
    EXPECT_TRUE(fresh.UpdatedEvent.Empty());
    // Change raises UpdatedEvent, so a handler left over from the previous owner would be counted
    // here.
    fresh.Change(1.f);
    EXPECT_EQ(oldCalls, 0);
}

TEST_F(GameParamFactoryTest, RemovingASavedOrReleasedParameterIsRefused) {
    GameParam& saved = params->CreateParam(&game, GameParamType::Soft, 10.f, true);
    params->RemoveParam(saved);
    EXPECT_EQ(params->GetParam(&game, GameParamType::Soft), &saved);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "saved parameter Soft"));

    GameParam& speed = params->CreateParam(&game, GameParamType::Speed, 2.f, false);
    params->RemoveParam(speed);
    params->RemoveParam(speed);  // a second release must not put it in the pool twice
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown parameter Speed"));
    // Had the second release been accepted, the pool would hold one object twice and both of these
    // calls could return it.
    EXPECT_NE(&params->CreateParam(&game, GameParamType::Hard, 0.f, false),
              &params->CreateParam(&game, GameParamType::Level, 0.f, false));
    // Active are the saved Soft and the new Hard and Level; Speed went back once.
    EXPECT_EQ(paramsPool.NumActive(), 3u);
}

}  // namespace
}  // namespace fl::test
