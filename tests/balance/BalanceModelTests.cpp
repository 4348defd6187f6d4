/*
 * Checks how balance data is looked up, named, stored and loaded. The tests cover parameter
 * fallbacks, the enumerations' numbers and names, a round trip through JSON text, and the handling
 * of bad values and unreadable files. Document tests share one pattern: a load fills a holder,
 * SetDefaultBalance puts the result into play, and only then is DefaultBalance compared. A log
 * capture alongside shows that faulty input reports exactly one error and good input none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "balance/BalanceConfig.h"
#include "balance/ByteFloatPair.h"
#include "balance/GameBalanceConfigs.h"
#include "balance/Language.h"
#include "balance/PointType.h"
#include "balance/Reward.h"
#include "balance/TutorialTarget.h"
#include "platform/io/LogCapture.h"
#include "platform/io/TempFolder.h"
#include "platform/scene/SceneDocument.h"

namespace fl {
namespace {

using test::TempFolder;

// Levels 1..5 with Speed = 10 x level; only level 3 has a Timer.
BasePointConfig FivePointLevels() {
    BasePointConfig config;
    config.Type = PointType::BuyPoint;
    for (int level = 1; level <= 5; ++level) {
        PointLevelConfig entry{level, {{GameParamType::Speed, 10.0f * level}}};
        // Level 3 alone gets a second parameter, which lets the tests tell a missing parameter
        // from a missing level.
        if (level == 3)
            entry.Params.push_back({GameParamType::Timer, 7.0f});
        config.Levels.push_back(entry);
    }
    return config;
}

// Two fallbacks are at work: an unknown level uses the last entry, and a parameter the chosen
// entry lacks counts as 1. Speed at level 7 is taken from level 5 and gives 50; Timer at level 7
// also lands on level 5, which has none, and gives 1.
TEST(BasePointConfigTest, GetParamFallsBackToLastLevelAndToOne) {
    const BasePointConfig config = FivePointLevels();
    struct Case {
        int level;
        GameParamType type;
        float expected;
    };
    const Case cases[] = {
        {1, GameParamType::Speed, 10.0f}, {5, GameParamType::Speed, 50.0f},
        {7, GameParamType::Speed, 50.0f},  // beyond the authored levels: the last one
        {0, GameParamType::Speed, 50.0f}, {3, GameParamType::Timer, 7.0f},
        {2, GameParamType::Timer, 1.0f},  // level 3 having one does not matter
        {7, GameParamType::Timer, 1.0f},
    };
    for (const Case& c : cases) {
        const ParamConfig param = config.GetParam(c.level, c.type);
        // The result carries the requested type even when the value is only the fallback.
        EXPECT_EQ(param.ParamType, c.type) << c.level;
        EXPECT_FLOAT_EQ(param.BaseValue, c.expected) << c.level << " " << EnumName(c.type);
    }
    // The fallback is not stored in the config.
    EXPECT_EQ(config.Levels[1].Params.size(), 1u);
}

// Duplicates resolve to the earliest one, both among levels and among parameters. Level 2 is
// listed twice and its first entry has two Speeds, so 1.5 wins over 9 and 4. Level 9 is unknown
// and takes the last entry in the list, which is level 1 with 3, not the entry with the highest
// number.
TEST(BasePointConfigTest, GetParamTakesFirstMatchInAuthoredOrder) {
    BasePointConfig config;
    config.Levels = {{2, {{GameParamType::Speed, 1.5f}, {GameParamType::Speed, 9.0f}}},
                     {2, {{GameParamType::Speed, 4.0f}}},
                     {1, {{GameParamType::Speed, 3.0f}}}};
    EXPECT_FLOAT_EQ(config.GetParam(2, GameParamType::Speed).BaseValue, 1.5f);
    EXPECT_FLOAT_EQ(config.GetParam(9, GameParamType::Speed).BaseValue, 3.0f);
}

// With no level to fall back on, the lookup still returns a usable 1 but logs one error that names
// the point type.
TEST(BasePointConfigTest, GetParamWithoutLevelsLogsAndCountsAsOne) {
    LogCapture log;
    BasePointConfig config;
    config.Type = PointType::Boat;
    const ParamConfig param = config.GetParam(1, GameParamType::Capacity);
    EXPECT_EQ(param.ParamType, GameParamType::Capacity);
    EXPECT_FLOAT_EQ(param.BaseValue, 1.0f);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Boat"));
}

// Checks an enumeration's table in both directions, number to name and name to number. The size is
// compared first, so an entry added to the enumeration but not listed in the test fails too.
template <class E>
void ExpectNames(const std::vector<EnumEntry>& expected) {
    ASSERT_EQ(EnumNames<E>::Entries().size(), expected.size());
    for (const EnumEntry& entry : expected) {
        EXPECT_EQ(EnumName(static_cast<E>(entry.value)), entry.name);
        EXPECT_EQ(EnumFromName<E>(entry.name), static_cast<E>(entry.value)) << entry.name;
    }
}

// Pins the numbers and names that saved data depends on. The balance stores enumerations by name,
// so renaming an entry would make existing assets fail to read it.
TEST(BalanceEnumsTest, ValuesAndNamesAreTheStoredOnes) {
    ExpectNames<TaskType>({{0, "None"}, {1, "SetTrain"}, {2, "RemoveTrain"}});
    ExpectNames<TrainMoveType>(
        {{0, "None"}, {1, "BySequenceNavmesh"}, {2, "TogetherNavmesh"}, {3, "TogetherMoveTowards"}});
    ExpectNames<UnitType>({{0, "Player"}, {1, "AIUnit"}, {2, "Waiter"}});
    ExpectNames<TutorialStepAction>(
        {{0, "None"}, {1, "StartTutorial"}, {2, "WaitBoat"}, {3, "WaitBoat2"}, {4, "RemovePeople"}});
    ExpectNames<TutorialTarget>({{0, "None"},
                                 {1, "GridSpawnPoint"},
                                 {2, "PlaceItemPoint"},
                                 {3, "TutorialHouse"},
                                 {4, "Deactivate"},
                                 {5, "SpawnGrid"},
                                 {6, "SetPeoplePoint1"},
                                 {7, "SetPeoplePoint2"},
                                 {8, "SetPeoplePoint3"},
                                 {9, "SetPeoplePoint4"},
                                 {10, "RemovePeoplePoint1"},
                                 {11, "RemovePeoplePoint2"},
                                 {12, "RemovePeoplePoint3"},
                                 {13, "BlockTile1"},
                                 {14, "BlockTile2"},
                                 {15, "TargetArrow"}});
    // None is -1 here, unlike in the other enumerations with a None, so a zero value means Ru.
    ExpectNames<Language>({{-1, "None"}, {0, "Ru"}, {1, "En"}});
    ExpectNames<PointType>({{0, "None"},
                            {1, "Grid"},
                            {2, "SpawnGridView"},
                            {3, "CarSpawner"},
                            {4, "BuyPoint"},
                            {5, "NextLevelPoint"},
                            {6, "PropsMovement"},
                            {7, "Boat"}});
    ExpectNames<GameParamType>({{0, "None"},
                                {1, "Soft"},
                                {2, "Hard"},
                                {3, "Res1"},
                                {4, "Res2"},
                                {5, "DailyQuestsRewardReceived"},
                                {6, "DailyQuestsRewardCounter"},
                                {7, "Level"},
                                {8, "Speed"},
                                {9, "Timer"},
                                {10, "Capacity"},
                                {11, "CapacityLevel"},
                                {12, "Skin"},
                                {13, "Eyes"},
                                {14, "Hair"},
                                {15, "Milk"},
                                {16, "Diaper"},
                                {17, "FreeMergeDelay"},
                                {18, "RespawnTimer"}});
}

// Fills plain numbers, eases, colours, nested lists and text, so the round trip has to carry each
// of these shapes.
BalanceConfig FullBalance() {
    BalanceConfig balance;
    balance.StartSoft = 150.5f;
    balance.MaxLevels = 12;
    balance.CollectDelay = 0.25f;
    balance.YRotation = -45.0f;
    balance.TrainMoveType = TrainMoveType::TogetherNavmesh;
    balance.PeopleSpawnDistance = 0.8f;
    balance.PeopleStartSpeed = 3.5f;
    balance.PeopleDefaultSpeed = 2.0f;
    balance.BoatSpeed = 4.0f;
    balance.TimeToShowLadder = 1.2f;
    balance.ChangeCameraPointConfig = {Ease::InOutSine, 0.6f, 40.0f};
    balance.CameraMoveConfig = {Ease::OutBack, 1.5f, 35.0f};
    balance.TutorialCameraMoveConfig = {Ease::Linear, 2.0f, 50.0f};
    TrainConfig set{TaskType::SetTrain, 1, 4, 3, Color{0.2f, 0.4f, 0.6f, 1.0f}};
    TrainConfig remove{TaskType::RemoveTrain, 1, 0, 0, Color::Clear()};
    // Level 1 has task 10 with both train steps and task 11 with one; level 2 has no tasks, so an
    // empty list must survive as well.
    balance.Levels = {{1, {{10, {set, remove}}, {11, {set}}}}, {2, {}}};
    balance.Units = {{UnitType::Waiter, {{GameParamType::Speed, 2.5f}}}};
    balance.Points = {{PointType::BuyPoint,
                       {{1, {{GameParamType::Soft, 100.0f}, {GameParamType::Hard, 2.0f}}}},
                       {{1, {{GameParamType::Capacity, 3.0f}}}}}};
    balance.Skills = {{GameParamType::Capacity, 25.0f, 1.0f}};
    balance.Tutorial = {{1, 2, TutorialStepAction::WaitBoat, "SetPeoplePoint1", "tutor_step_2", "0.5"}};
    return balance;
}

// Sends a full balance from record to JSON, to text and back, and expects an equal record with
// nothing logged.
TEST(BalanceDocumentTest, RoundTripsThroughJsonText) {
    BalanceConfig original = FullBalance();
    const Json dumped = DumpRecord(original);
    // Enumerations and eases are stored by name, so the asset stays readable.
    EXPECT_EQ(dumped["TrainMoveType"], "TogetherNavmesh");
    EXPECT_EQ(dumped["CameraMoveConfig"]["Ease"], "OutBack");
    EXPECT_EQ(dumped["Points"][0]["Type"], "BuyPoint");
    EXPECT_EQ(dumped["Levels"][0]["TaskConfig"][0]["TrainConfigs"][1]["Type"], "RemoveTrain");

    LogCapture log;
    // Parsing the dumped text, not reusing the JSON object, brings the writing and reading of
    // numbers and names into the test.
    const auto reparsed = ParseJson(dumped.dump(2), "Balance.json");
    ASSERT_TRUE(reparsed.has_value());
    GameBalanceConfigs configs;
    ASSERT_TRUE(configs.LoadFromJson(*reparsed, "Balance.json"));
    EXPECT_EQ(configs.DefaultBalance(), BalanceConfig{}) << "only the loading step puts it into play";
    // Loading alone leaves the default balance as it was; this call is what makes the loaded
    // values visible.
    configs.SetDefaultBalance();
    EXPECT_EQ(configs.DefaultBalance(), original);
    EXPECT_TRUE(log.Entries().empty());
}

// An ease may be given as a number instead of a name: 27 reads as OutBack and logs nothing.
TEST(BalanceDocumentTest, EaseReadsByNumberToo) {
    LogCapture log;
    GameBalanceConfigs configs;
    ASSERT_TRUE(configs.LoadFromJson(Json::parse(R"({"CameraMoveConfig": {"Ease": 27}})"), "inline"));
    configs.SetDefaultBalance();
    EXPECT_EQ(configs.DefaultBalance().CameraMoveConfig.Ease, Ease::OutBack);
    EXPECT_TRUE(log.Entries().empty());
}

// One bad value must not cost the rest of the document. Each case loads successfully, logs a
// single error with the value's path, and ends up equal to the same document with that value left
// out.
TEST(BalanceDocumentTest, EachBadValueIsOneLineAndKeepsItsDefault) {
    struct Case {
        const char* document;
        const char* place;
        const char* withoutBadValue;  // what the bad value must load like
    };
    // The cases cover a wrong JSON type, a fraction for a whole number, an unknown name, an
    // unknown number and an object in place of a list. Nested cases check that the path carries
    // list indexes. A list element with a bad field stays in the list with that field at its
    // default, as the level whose Id is "one" shows.
    const Case cases[] = {
        {R"({"StartSoft": "lots"})", "Balance.StartSoft", "{}"},
        {R"({"MaxLevels": 2.5})", "Balance.MaxLevels", "{}"},
        {R"({"TrainMoveType": "Sideways"})", "Balance.TrainMoveType", "{}"},
        {R"({"TrainMoveType": 9})", "Balance.TrainMoveType", "{}"},
        {R"({"Levels": {"Id": 1}})", "Balance.Levels", "{}"},
        {R"({"Levels": [{"Id": "one"}]})", "Balance.Levels[0].Id", R"({"Levels": [{}]})"},
        {R"({"CameraMoveConfig": {"Ease": "Wobbly", "CameraFOV": 30}})", "Balance.CameraMoveConfig.Ease",
         R"({"CameraMoveConfig": {"CameraFOV": 30}})"},
        {R"({"Levels": [{"TaskConfig": [{"TrainConfigs": [{"Color": "red", "TrainId": 4}]}]}]})",
         "Balance.Levels[0].TaskConfig[0].TrainConfigs[0].Color",
         R"({"Levels": [{"TaskConfig": [{"TrainConfigs": [{"TrainId": 4}]}]}]})"},
        {R"({"Points": [{"Levels": [{"Params": [{"ParamType": "Gold", "BaseValue": 2}]}]}]})",
         "Balance.Points[0].Levels[0].Params[0].ParamType",
         R"({"Points": [{"Levels": [{"Params": [{"BaseValue": 2}]}]}]})"},
    };
    for (const Case& c : cases) {
        Json document = Json::parse(c.document);
        document["BoatSpeed"] = 6.5;  // a good value next to the bad one still loads
        // Created anew for each case, so the count of one belongs to this document alone.
        LogCapture log;
        GameBalanceConfigs configs;
        EXPECT_TRUE(configs.LoadFromJson(document, "content/balance/Balance.json"));
        ASSERT_EQ(log.Entries().size(), 1u) << c.document;
        const std::string& line = log.Entries()[0].text;
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        // The line starts with the source name, then the path, as in
        // "content/balance/Balance.json: Balance.MaxLevels: ".
        EXPECT_TRUE(line.starts_with(std::string("content/balance/Balance.json: ") + c.place + ": ")) << line;
        configs.SetDefaultBalance();

        Json clean = Json::parse(c.withoutBadValue);
        clean["BoatSpeed"] = 6.5;
        GameBalanceConfigs reference;
        ASSERT_TRUE(reference.LoadFromJson(clean, "clean"));
        reference.SetDefaultBalance();
        // Still one line: the reference document loaded without an error, so it is a fair thing to
        // compare with.
        EXPECT_EQ(log.Entries().size(), 1u);
        EXPECT_FLOAT_EQ(configs.DefaultBalance().BoatSpeed, 6.5f);
        EXPECT_EQ(configs.DefaultBalance(), reference.DefaultBalance()) << c.document;
    }
}

// Covers cut-off JSON, a list where an object is expected, and a file that does not exist. Each
// load fails with one error naming the file, and the asset loaded earlier stays.
TEST(BalanceDocumentTest, BrokenDocumentsAreOneLineAndKeepTheLoadedAsset) {
    TempFolder temp;
    TempFolder::WriteFile(temp / "Balance.json", R"({"MaxLevels": 9})");
    TempFolder::WriteFile(temp / "Broken.json", R"({"MaxLevels": )");
    TempFolder::WriteFile(temp / "List.json", R"([1, 2])");

    LogCapture log;
    GameBalanceConfigs configs;
    ASSERT_TRUE(configs.LoadFromFile(temp / "Balance.json"));
    EXPECT_TRUE(log.Entries().empty());

    for (const char* name : {"Broken.json", "List.json", "Missing.json"}) {
        // Emptied for each file, so the single error counted below comes from that load.
        log.Clear();
        EXPECT_FALSE(configs.LoadFromFile(temp / name)) << name;
        ASSERT_EQ(log.Entries().size(), 1u) << name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, (temp / name).string() + ": ")) << log.Entries()[0].text;
    }
    // Called only after the three failed loads, so the 9 proves that they left the first file's
    // values waiting.
    configs.SetDefaultBalance();
    EXPECT_EQ(configs.DefaultBalance().MaxLevels, 9);
}

// A second load does not merge with the first. MaxLevels and Levels are missing from the second
// document, so they return to 0 and empty instead of keeping 9 and one level.
TEST(BalanceDocumentTest, ReloadReplacesTheWholeAsset) {
    LogCapture log;
    GameBalanceConfigs configs;
    ASSERT_TRUE(configs.LoadFromJson(Json::parse(R"({"MaxLevels": 9, "Levels": [{"Id": 1}]})"), "first"));
    ASSERT_TRUE(configs.LoadFromJson(Json::parse(R"({"StartSoft": 5})"), "second"));
    configs.SetDefaultBalance();
    EXPECT_EQ(configs.DefaultBalance().MaxLevels, 0);
    EXPECT_TRUE(configs.DefaultBalance().Levels.empty());
    EXPECT_FLOAT_EQ(configs.DefaultBalance().StartSoft, 5.0f);
}

// A new holder takes over the instance, and destroying it clears the instance without handing it
// back: once the second is gone the result is null, although the first is still alive.
TEST(GameBalanceConfigsTest, InstanceIsTheLastCreatedHolderWhileItLives) {
    // Holds only if no holder is alive at this point, so the other tests must keep theirs local.
    EXPECT_EQ(GameBalanceConfigs::Instance(), nullptr);
    {
        GameBalanceConfigs first;
        EXPECT_EQ(GameBalanceConfigs::Instance(), &first);
        {
            GameBalanceConfigs second;
            EXPECT_EQ(GameBalanceConfigs::Instance(), &second);
        }
        // Never left pointing at a destroyed holder.
        EXPECT_EQ(GameBalanceConfigs::Instance(), nullptr);
    }
    EXPECT_EQ(GameBalanceConfigs::Instance(), nullptr);
}

// Starts empty, then returns the entries in the order they were set; index 1 must be the second
// one given.
TEST(GameBalanceConfigsTest, TableInfosKeepTheirOrder) {
    GameBalanceConfigs configs;
    EXPECT_TRUE(configs.TableInfos().empty());
    configs.SetTableInfos({{"Balance", "https://sheets/one"}, {"Localization", "https://sheets/two"}});
    ASSERT_EQ(configs.TableInfos().size(), 2u);
    EXPECT_EQ(configs.TableInfos()[1].Name, "Localization");
    EXPECT_EQ(configs.TableInfos()[1].SpreadSheetLink, "https://sheets/two");
}

TEST(TableLayoutTest, BalanceIsReadFromTheConstantsSheet) {
    const TableLayout balance = TableLayoutOf<BalanceConfig>();
    ASSERT_TRUE(balance.TableSheetName.has_value());
    EXPECT_EQ(balance.TableSheetName->TableName, "Constants");
    EXPECT_FALSE(balance.SkipTable.has_value());
    // Levels has no entry of its own in this layout, and the lookup answers null for it.
    EXPECT_EQ(balance.FindField("Levels"), nullptr);
    // A record without a layout imports with the defaults.
    EXPECT_FALSE(TableLayoutOf<LevelConfig>().TableSheetName.has_value());
}

// 200 is accepted, so the key covers the unsigned byte range. 300 does not fit and is rejected
// with an error, leaving the earlier 200 in place.
TEST(ValuePairTest, ByteKeyOutsideItsRangeIsLoggedAndKept) {
    LogCapture log;
    const DocumentContext context{"pairs", {}};
    ByteFloatPair pair;
    ReadRecord(Json::parse(R"({"key": 200, "value": 1.5})"), pair, context, "pair");
    EXPECT_EQ(pair.key, 200);
    EXPECT_FLOAT_EQ(pair.value, 1.5f);
    ReadRecord(Json::parse(R"({"key": 300})"), pair, context, "pair");
    EXPECT_EQ(pair.key, 200) << "300 must not wrap to 44";
    // Counts both reads together: the one error comes from 300, and 200 logged nothing.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(DumpRecord(pair)["key"], 200);
}

}  // namespace
}  // namespace fl
