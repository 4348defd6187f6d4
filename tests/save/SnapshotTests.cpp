#include <gtest/gtest.h>

#include "save/Snapshot.h"

namespace fl::test {
namespace {

Snapshot Sample() {
    Snapshot snapshot;
    snapshot.GameData.Params = {{GameParamType::DailyQuestsRewardReceived, 0.f},
                                {GameParamType::Level, 5.f},
                                {GameParamType::Soft, 1200.5f},
                                {GameParamType::Hard, 0.f}};
    snapshot.PointsData.Points = {{5, 0, 1, PointType::BuyPoint, 30, true}};
    snapshot.FlagData.Flags = {GameFlag::TutorialFinished};
    snapshot.CameraData = {{1.5f, 10.f, -4.f}, {35.f, 180.f, 0.f}};
    return snapshot;
}

TEST(Snapshot, StoredTextHasTheExactLayout) {
    Snapshot snapshot = Sample();
    const std::string camera = R"({"Position":{"x":1.5,"y":10.0,"z":-4.0},"Rotation":{"x":35.0,"y":180.0,"z":0.0}})";
    const std::string expected =
        R"({"CameraData":)" + camera +
        R"(,"_gameDataStr":"{\"Level\":0,\"Params\":[{\"Type\":5,\"Value\":0.0},{\"Type\":7,\"Value\":5.0},)"
        R"({\"Type\":1,\"Value\":1200.5},{\"Type\":2,\"Value\":0.0}]}",)"
        R"("_pointsDataStr":"{\"Region\":0,\"Points\":[{\"Region\":5,\"Id\":0,\"Level\":1,\"Type\":4,)"
        R"(\"RemainingMoney\":30,\"IsBought\":true}]}",)"
        R"("_flagsDataStr":"{\"Flags\":[1]}",)"
        R"("_cameraDataStr":")" +
        std::string(R"({\"Position\":{\"x\":1.5,\"y\":10.0,\"z\":-4.0},\"Rotation\":{\"x\":35.0,\"y\":180.0,\"z\":0.0}})") +
        R"("})";
    EXPECT_EQ(snapshot.ToJson(), expected);
}

TEST(Snapshot, RoundTripAndTheCameraTextWins) {
    Snapshot saved = Sample();
    std::string text = saved.ToJson();
    // Someone edited the nested object by hand; the text section is what counts.
    const auto at = text.find(R"("x":1.5)");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 7, R"("x":99.0)");
    std::string error;
    auto loaded = Snapshot::FromJson(text, error);
    ASSERT_TRUE(loaded.has_value()) << error;
    EXPECT_FLOAT_EQ(loaded->CameraData.Position.x, 1.5f);
    ASSERT_EQ(loaded->GameData.Params.size(), 4u);
    EXPECT_EQ(loaded->GameData.Params[2].Type, GameParamType::Soft);
    EXPECT_FLOAT_EQ(loaded->GameData.Params[2].Value, 1200.5f);
    ASSERT_EQ(loaded->PointsData.Points.size(), 1u);
    EXPECT_TRUE(loaded->PointsData.Points[0].IsBought);
    EXPECT_EQ(loaded->PointsData.Points[0].Type, PointType::BuyPoint);
    EXPECT_EQ(loaded->FlagData.Flags, (std::vector<GameFlag>{GameFlag::TutorialFinished}));
}

TEST(Snapshot, UnreadableTextSaysWhyAndGivesNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "not valid JSON"},
        {"[]", "snapshot: expected an object"},
        {R"({"CameraData":{"Position":{"x":0,"y":0,"z":0},"Rotation":{"x":0,"y":0,"z":0}},"_gameDataStr":"{broken"})",
         "snapshot._gameDataStr: not valid JSON"},
        {R"({"CameraData":{"Position":{"x":0,"y":0,"z":0},"Rotation":{"x":0,"y":0,"z":0}},)"
         R"("_gameDataStr":"{\"Level\":0,\"Params\":[{\"Type\":\"Soft\",\"Value\":1}]}"})",
         "GameData.Params[0].Type: expected a whole number"},
    };
    for (const auto& [text, why] : cases) {
        std::string error;
        EXPECT_FALSE(Snapshot::FromJson(text, error).has_value()) << text;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace fl::test
