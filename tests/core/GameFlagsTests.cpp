/*
 * Pins the set-once behaviour of GameFlags, and the numbers, names and count of GameEvents, so
 * that renumbering or renaming an event fails here.
 */
#include <gtest/gtest.h>

#include "core/GameEvents.h"
#include "core/GameFlags.h"

namespace fl::test {
namespace {

TEST(GameFlags, SetOnceInFirstSetOrder) {
    GameFlags flags;
    EXPECT_FALSE(flags.Has(GameFlag::TutorialFinished));
    flags.Set(GameFlag::TutorialFinished);
    flags.Set(GameFlag::None);
    // Setting a held flag again neither adds a second entry nor moves it behind None.
    flags.Set(GameFlag::TutorialFinished);
    EXPECT_TRUE(flags.Has(GameFlag::TutorialFinished));
    EXPECT_EQ(flags.GetAllFlags(), (std::vector<GameFlag>{GameFlag::TutorialFinished, GameFlag::None}));
}

TEST(GameEvents, ValuesAndNamesAreWhatAnalyticsSees) {
    EXPECT_EQ(static_cast<int>(GameEvents::LevelStart), 14);
    EXPECT_EQ(static_cast<int>(GameEvents::PeopleStopped), 23);
    EXPECT_EQ(EnumName(GameEvents::BuyPoint), "BuyPoint");
    EXPECT_EQ(EnumFromName<GameEvents>("SaveLoaded"), GameEvents::SaveLoaded);
    // Adding or removing an event needs this count changed as well.
    EXPECT_EQ(EnumNames<GameEvents>::Entries().size(), 24u);
}

}  // namespace
}  // namespace fl::test
