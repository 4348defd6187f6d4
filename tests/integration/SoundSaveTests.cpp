#include <gtest/gtest.h>

#include "camera/GameCamera.h"
#include "core/GameSystem.h"
#include "core/LevelView.h"
#include "integration/ShippedGame.h"
#include "params/GameParam.h"
#include "params/GameParamFactory.h"

namespace fl::test {
namespace {

// Saves from an older or tampered game: start-up always reaches play, and only what cannot be
// used is lost.
class SoundSaveTest : public ShippedGame {
protected:
    // A returning player's snapshot with `game` as its parameter section and `camera` as its pose.
    void StoreSnapshot(const std::string& game,
                       const std::string& camera = R"({"Position":{"x":0,"y":12,"z":-7},"Rotation":{"x":60,"y":0,"z":0}})") {
        const std::string text = nlohmann::json{{"_gameDataStr", game},
                                                {"_pointsDataStr", R"({"Points":[]})"},
                                                {"_flagsDataStr", R"({"Flags":[1]})"},
                                                {"_cameraDataStr", camera}}
                                     .dump();
        beforeStart = [this, text](Container&) {
            store.SetString(std::string(SaveSystem::KEY), text);
            store.SetString("IsAppRated", "");
        };
    }
    float Param(GameParamType type) {
        return container().Resolve<GameParamFactory>().GetParam<GameSystem>(type)->Value();
    }
    void ExpectPlaying(int level) {
        EXPECT_FALSE(container().Resolve<GameSystem>().GamePaused());
        EXPECT_EQ(CurrentLevelId(), level);
        EXPECT_TRUE(store.HasKey("IsAppRated"));  // nothing else of the store is lost
        // The next autosave writes a save the next start reads.
        ASSERT_EQ(Play("until saved 5\n", "autosave"), SimRunner::EXIT_DONE);
        ASSERT_TRUE(Stored().has_value());
    }
};

struct LevelCase {
    const char* name;
    const char* value;
    int played;
};

class SavedLevelTest : public SoundSaveTest, public ::testing::WithParamInterface<LevelCase> {};

// A saved level that names no level is brought into 1 ... MaxLevels with one warning.
TEST_P(SavedLevelTest, StartUpReachesPlayOnALevelThatExists) {
    StoreSnapshot(std::string(R"({"Params":[{"Type":7,"Value":)") + GetParam().value + "},{\"Type\":1,\"Value\":700}]}");
    StartGame();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is not a level number")) << GetParam().name;
    EXPECT_FALSE(log.Contains("(0001)"));
    ExpectPlaying(GetParam().played);
    EXPECT_FLOAT_EQ(Param(GameParamType::Soft), 700.f);
    EXPECT_EQ(SavedLevel(), static_cast<float>(GetParam().played));
}

INSTANTIATE_TEST_SUITE_P(Levels, SavedLevelTest,
                         ::testing::Values(LevelCase{"zero", "0", 1}, LevelCase{"negative", "-3", 1},
                                           LevelCase{"half", "0.5", 1}, LevelCase{"beyond an int", "3e9", 12}));

// Another writer's save without the members that are never read, with 2.0 for a whole number.
TEST_F(SoundSaveTest, ASaveWithoutIgnoredMembersAndWithWholeNumbersAsDecimalsIsRead) {
    StoreSnapshot(R"({"Params":[{"Type":7.0,"Value":4},{"Type":1.0,"Value":640}]})");
    StartGame();
    EXPECT_FALSE(log.Contains("(0004)"));
    ExpectPlaying(4);
    EXPECT_FLOAT_EQ(Param(GameParamType::Soft), 640.f);
}

// Soft currency beyond a float: one warning, the starting soft currency, the level kept.
TEST_F(SoundSaveTest, ANumberBeyondAFloatIsReplacedByItsDefaultAndNothingElseIsLost) {
    StoreSnapshot(R"({"Params":[{"Type":7,"Value":4},{"Type":1,"Value":1e39}]})");
    StartGame();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "GameData.Params[1].Value is beyond a float's range"));
    ExpectPlaying(4);
    EXPECT_FLOAT_EQ(Param(GameParamType::Soft), 100.f);
}

// A flag beyond an int does not wrap into TutorialFinished: the save is one from before the
// tutorial ended, and the game starts as new.
TEST_F(SoundSaveTest, AFlagBeyondAnIntIsNotReadAsAnotherFlag) {
    beforeStart = [this](Container&) {
        store.SetString(std::string(SaveSystem::KEY),
                        nlohmann::json{{"CameraData", nlohmann::json::parse(R"({"Position":{"x":0,"y":0,"z":0},"Rotation":{"x":0,"y":0,"z":0}})")},
                                       {"_gameDataStr", R"({"Level":0,"Params":[{"Type":7,"Value":6}]})"},
                                       {"_pointsDataStr", R"({"Region":0,"Points":[]})"},
                                       {"_flagsDataStr", R"({"Flags":[4294967297]})"},
                                       {"_cameraDataStr", R"({"Position":{"x":0,"y":0,"z":0},"Rotation":{"x":0,"y":0,"z":0}})"}}
                            .dump());
    };
    StartGame();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "FlagData.Flags[0] is beyond a whole number's range"));
    EXPECT_EQ(CurrentLevelId(), 1);
}

struct PoseCase {
    const char* name;
    const char* camera;
};

class SavedPoseTest : public SoundSaveTest, public ::testing::WithParamInterface<PoseCase> {};

// A restored pose that does not show the level gives way to the level's camera point.
TEST_P(SavedPoseTest, APoseThatDoesNotShowTheLevelFallsBackToItsCameraPoint) {
    StoreSnapshot(R"({"Params":[{"Type":7,"Value":3}]})", GetParam().camera);
    StartGame();
    ASSERT_EQ(Play("until game_event name=BoatStopped\n", "session"), SimRunner::EXIT_DONE);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Saved camera pose does not show level 3"));
    const LevelView* level = container().Resolve<LevelSystem>().CurrentLevel();
    ASSERT_NE(level, nullptr);
    const GameCamera& camera = container().Resolve<GameCamera>();
    EXPECT_NEAR(Vector3::Distance(camera.SavePosition(), level->CameraPoint()->Position()), 0.f, 1e-3f);
    ExpectPlaying(3);
    const auto stored = Stored();
    ASSERT_TRUE(stored.has_value());
    EXPECT_NEAR(Vector3::Distance(stored->CameraData.Position, level->CameraPoint()->Position()), 0.f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Poses, SavedPoseTest,
    ::testing::Values(
        PoseCase{"far away", R"({"Position":{"x":1e30,"y":12,"z":-7},"Rotation":{"x":60,"y":0,"z":0}})"},
        PoseCase{"looking up", R"({"Position":{"x":0,"y":12,"z":-7},"Rotation":{"x":-90,"y":0,"z":0}})"},
        PoseCase{"beyond a float", R"({"Position":{"x":0,"y":1e39,"z":-7},"Rotation":{"x":60,"y":0,"z":0}})"}));

// A bought point's view is a pose the level shows: it is kept.
TEST_F(SoundSaveTest, APoseNearTheLevelIsRestored) {
    StoreSnapshot(R"({"Params":[{"Type":7,"Value":3}]})",
                  R"({"Position":{"x":1,"y":10,"z":-5},"Rotation":{"x":50,"y":10,"z":0}})");
    StartGame();
    ASSERT_EQ(Play("until game_event name=BoatStopped\n", "session"), SimRunner::EXIT_DONE);
    EXPECT_FALSE(log.Contains("Saved camera pose"));
    EXPECT_NEAR(Vector3::Distance(container().Resolve<GameCamera>().SavePosition(), Vector3(1.f, 10.f, -5.f)), 0.f, 1e-3f);
}

// A developer build plays one level; restarting it loads it again rather than keeping the one
// that is being destroyed.
TEST_F(SoundSaveTest, ADeveloperBuildRestartLoadsTheLevelAgain) {
    beforeStart = [](Container& container) { container.Resolve<ProjectSettings>().DevBuild = true; };
    StartGame(2);
    ASSERT_NE(container().Resolve<LevelSystem>().CurrentLevel(), nullptr);
    ASSERT_EQ(Play("wait 0.5\nclick GameWindow _restartButton\nwait 0.5\n", "restart"), SimRunner::EXIT_DONE);
    const LevelView* level = container().Resolve<LevelSystem>().CurrentLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Id(), 6);
    EXPECT_TRUE(level->GetGameObject()->ActiveInHierarchy());
}

}  // namespace
}  // namespace fl::test
