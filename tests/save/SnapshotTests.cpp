/*
 * Pins down the stored text of a Snapshot and what reading it accepts. Writing is compared
 * character by character, first with a hand-written document and then with one the JSON library
 * builds from the same values. Reading goes through Snapshot::FromJson, which gives no value and
 * fills an error string when the text cannot be used. The game, points, flags and camera sections
 * are JSON texts held as strings in an outer object, so trouble can sit at either level. Broken
 * structure rejects the whole save, whereas a number its member cannot hold costs much less.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/io/Json.h"
#include "platform/io/LogCapture.h"
#include "save/Snapshot.h"

namespace fl::test {
namespace {

// Fractions such as 1200.5 and 1.5 are exact in binary, so their text is short and predictable.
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

// Fixes member order, number format and escaping at once. Enums are stored by number, for example
// Level as 7, Soft as 1 and BuyPoint as 4, so renumbering one would change what existing saves
// mean. Floats keep a decimal part even when whole (5.0), integers have none (30). The camera is
// written twice, as an object and as escaped text.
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

// The stored text is exactly what the JSON library writes for the same values, digit for digit,
// whatever the numbers: the text is compared by later saves and read by other writers.
TEST(Snapshot, TheTextIsTheOneTheJsonLibraryWritesForAwkwardNumbersToo) {
    using Ordered = nlohmann::ordered_json;
    const float inf = std::numeric_limits<float>::infinity();
    // Covers negative zero, values with no exact binary form, both ends of the float range, the
    // smallest subnormal (1e-45) and the non-finite values. 123456789 has too many digits for a
    // float and becomes 123456792, so the text must show the rounded number.
    const float awkward[] = {0.f, -0.f, 0.1f, -7.55f, 1e-7f, 3.4028235e38f, 1e20f, 1.17549435e-38f, 1e-45f,
                             123456789.f, std::nanf(""), inf, -inf, 0.3f, 15.848f};
    Snapshot snapshot;
    for (const float value : awkward) snapshot.GameData.Params.push_back({GameParamType::Soft, value});
    // Puts Id and Level at the two ends of int. The lower end is spelled as a subtraction because
    // 2147483648 does not fit an int, so a plain minus sign would act on a wider type.
    snapshot.PointsData.Points = {{-3, 2147483647, -2147483647 - 1, PointType::BuyPoint, -5, false}};
    // Repeats the hardest values in the camera, which is written both nested and as text: the
    // largest float, negative zero, NaN and the smallest subnormal.
    snapshot.CameraData = {{awkward[5], awkward[1], awkward[10]}, {awkward[8], 359.99f, awkward[3]}};

    const auto number = [](float value) { return JsonFloat(value); };
    const auto vector = [&](Vector3 v) { return Ordered{{"x", number(v.x)}, {"y", number(v.y)}, {"z", number(v.z)}}; };
    // Compact output on one line, with non-ASCII characters left as they are; the replace handler
    // substitutes invalid UTF-8 where the default would throw.
    const auto text = [](const Ordered& json) { return json.dump(-1, ' ', false, Ordered::error_handler_t::replace); };
    // The ordered type keeps members as inserted. The library's default object type sorts its
    // keys, which would break a comparison by text.
    Ordered params = Ordered::array();
    for (const auto& param : snapshot.GameData.Params)
        params.push_back(Ordered{{"Type", static_cast<int>(param.Type)}, {"Value", number(param.Value)}});
    const PointData& point = snapshot.PointsData.Points[0];
    const Ordered points{{"Region", 0},
                         {"Points", Ordered::array({Ordered{{"Region", point.Region},
                                                            {"Id", point.Id},
                                                            {"Level", point.Level},
                                                            {"Type", static_cast<int>(point.Type)},
                                                            {"RemainingMoney", point.RemainingMoney},
                                                            {"IsBought", point.IsBought}}})}};
    const Ordered camera{{"Position", vector(snapshot.CameraData.Position)},
                         {"Rotation", vector(snapshot.CameraData.Rotation)}};
    // Each section is dumped first and then stored as a string, so the final dump escapes its
    // quotes. Passing the JSON value itself would nest an object, as is wanted for CameraData
    // alone.
    const Ordered document{{"CameraData", camera},
                           {"_gameDataStr", text(Ordered{{"Level", 0}, {"Params", params}})},
                           {"_pointsDataStr", text(points)},
                           {"_flagsDataStr", text(Ordered{{"Flags", Ordered::array()}})},
                           {"_cameraDataStr", text(camera)}};
    EXPECT_EQ(snapshot.ToJson(), text(document));
}

// A member no one reads may hold anything another writer put there, nested however deep.
TEST(Snapshot, DeepNestingInAMemberNoOneReadsStillReads) {
    // Balanced brackets 5000 levels deep: valid JSON, but too much for a reader with a low depth
    // limit or one that uses much stack per level.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    Snapshot sample = Sample();
    std::string text = sample.ToJson();
    // Position 1 is just behind the opening brace, so the extra member comes first and its
    // trailing comma joins it to the rest.
    text.insert(1, R"("Extra":)" + deep + ",");
    std::string error;
    const auto loaded = Snapshot::FromJson(text, error);
    ASSERT_TRUE(loaded.has_value()) << error;
    EXPECT_EQ(loaded->GameData.Params.size(), 4u);
    EXPECT_EQ(loaded->GameDataStr(), sample.GameDataStr());
}

TEST(Snapshot, RoundTripAndTheCameraTextWins) {
    Snapshot saved = Sample();
    std::string text = saved.ToJson();
    // Someone edited the nested object by hand; the text section is what counts.
    const auto at = text.find(R"("x":1.5)");
    ASSERT_NE(at, std::string::npos);
    // The pattern is 7 characters long and matches the nested object alone, because in the text
    // section a backslash stands before the second quote. The object now says 99 and the text
    // still 1.5, which is the value expected back.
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

// The cases go from the outside in: text that is no JSON, a wrong outer type, a section whose
// inner text is broken, and a member of the wrong type inside a readable section. From the second
// on, the message must name the place, down to the array index.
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
        // Searches for a part of the message, so wording around it may change.
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
}


// A stored document with the four sections given as their own JSON texts.
std::string Document(const std::string& game, const std::string& points, const std::string& flags,
                     const std::string& camera = R"({"Position":{"x":1,"y":2,"z":3},"Rotation":{"x":40,"y":0,"z":0}})") {
    // Dumping escapes the section texts, so callers can write them as plain JSON. The nested
    // CameraData object is left out, which the reader has to accept.
    return nlohmann::json{{"_gameDataStr", game}, {"_pointsDataStr", points}, {"_flagsDataStr", flags}, {"_cameraDataStr", camera}}
        .dump();
}

// Another writer's save: the members that are never read left out, whole numbers written as 2.0.
TEST(Snapshot, MembersNeverReadAreOptionalAndNumbersCountByValue) {
    // Absent here are Level in the game section, Region beside Points, and CameraData. Type 1.0
    // has to read as 1, which is Soft, and 250 as a float, because the way a number is written
    // must not matter.
    std::string error;
    const auto loaded = Snapshot::FromJson(
        Document(R"({"Params":[{"Type":1.0,"Value":250}]})",
                 R"({"Points":[{"Region":5.0,"Id":0,"Level":2.0,"Type":4,"RemainingMoney":0.0,"IsBought":true}]})",
                 R"({"Flags":[1.0]})"),
        error);
    ASSERT_TRUE(loaded.has_value()) << error;
    ASSERT_EQ(loaded->GameData.Params.size(), 1u);
    EXPECT_EQ(loaded->GameData.Params[0].Type, GameParamType::Soft);
    EXPECT_FLOAT_EQ(loaded->GameData.Params[0].Value, 250.f);
    ASSERT_EQ(loaded->PointsData.Points.size(), 1u);
    EXPECT_EQ(loaded->PointsData.Points[0].Region, 5);
    EXPECT_EQ(loaded->PointsData.Points[0].Level, 2);
    EXPECT_EQ(loaded->FlagData.Flags, (std::vector<GameFlag>{GameFlag::TutorialFinished}));
}

// A value its member cannot hold is one warning and is not restored; the rest of the save is.
TEST(Snapshot, ValuesBeyondTheirTypeAreDroppedWithAWarningAndNothingElseIsLost) {
    // Holds the three section texts and how many parameters, points and flags should survive
    // reading them.
    struct Case {
        const char* name;
        std::string game, points, flags;
        size_t params, pointCount, flagCount;
    };
    const std::string params = R"({"Params":[{"Type":7,"Value":5},{"Type":1,"Value":300}]})";
    const std::string point = R"({"Points":[{"Region":5,"Id":0,"Level":1,"Type":4,"RemainingMoney":0,"IsBought":true}]})";
    const std::string flags = R"({"Flags":[1]})";
    // Each case spoils one value. 1e39 is above the float limit of about 3.4e38. 4294967297 is
    // 2^32 + 1 and would become 1 if cut to 32 bits, a valid Soft or TutorialFinished, so the
    // range has to be checked before converting. Likewise 2^64 - 1 would turn into -1, and
    // -2147483649 into 2147483647. A bad member drops its whole parameter or point, which is why
    // the point cases expect 0 points but keep 2 parameters and 1 flag.
    const Case cases[] = {
        {"soft beyond a float", R"({"Params":[{"Type":7,"Value":5},{"Type":1,"Value":1e39}]})", point, flags, 1, 1, 1},
        {"soft below a float", R"({"Params":[{"Type":7,"Value":5},{"Type":1,"Value":-1e39}]})", point, flags, 1, 1, 1},
        {"a type beyond an int", R"({"Params":[{"Type":4294967297,"Value":5},{"Type":1,"Value":300}]})", point, flags, 1,
         1, 1},
        {"a flag that wraps to TutorialFinished", params, point, R"({"Flags":[4294967297,1]})", 2, 1, 1},
        {"an id of 2^64-1", params, R"({"Points":[{"Region":5,"Id":18446744073709551615,"Level":1,"Type":4,)"
                                     R"("RemainingMoney":0,"IsBought":true}]})",
         flags, 2, 0, 1},
        {"a region below an int", params, R"({"Points":[{"Region":-2147483649,"Id":0,"Level":1,"Type":4,)"
                                         R"("RemainingMoney":0,"IsBought":true}]})",
         flags, 2, 0, 1},
        {"a level that is not whole", params, R"({"Points":[{"Region":5,"Id":0,"Level":1.5,"Type":4,)"
                                             R"("RemainingMoney":0,"IsBought":true}]})",
         flags, 2, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the single entry expected below cannot come from an
        // earlier one.
        LogCapture log;
        std::string error;
        const auto loaded = Snapshot::FromJson(Document(c.game, c.points, c.flags), error);
        ASSERT_TRUE(loaded.has_value()) << error;
        EXPECT_EQ(loaded->GameData.Params.size(), c.params);
        EXPECT_EQ(loaded->PointsData.Points.size(), c.pointCount);
        EXPECT_EQ(loaded->FlagData.Flags.size(), c.flagCount);
        // In the wrapping case a cut-down value would pass this check too; there it is the count
        // of 1 that tells the difference.
        for (const GameFlag flag : loaded->FlagData.Flags) EXPECT_EQ(flag, GameFlag::TutorialFinished);
        EXPECT_EQ(log.Entries().size(), 1u);
    }
    // A camera member beyond a float reads as no number, which no pose check accepts.
    std::string error;
    // Unlike a parameter or point, the camera is not dropped: x becomes NaN and y keeps its 2.
    const auto far = Snapshot::FromJson(
        Document(params, point, flags, R"({"Position":{"x":1e39,"y":2,"z":3},"Rotation":{"x":40,"y":0,"z":0}})"), error);
    ASSERT_TRUE(far.has_value()) << error;
    // NaN is unequal even to itself, so it needs isnan and not a comparison.
    EXPECT_TRUE(std::isnan(far->CameraData.Position.x));
    EXPECT_FLOAT_EQ(far->CameraData.Position.y, 2.f);
}

}  // namespace
}  // namespace fl::test
