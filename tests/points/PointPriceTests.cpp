/*
 * Checks how a point turns payments into completed entries, levels and purchases, and how a point
 * that depends on another appears once that one is bought. Each test adds a level template, calls
 * Start to load it through the real start-up, then finds its points by object name. AddLevel has
 * to come first, because Start caches the templates and loads the level. Most payments go straight
 * to Buy on the point; one test goes through a tap.
 */
#include "points/PointsFixture.h"

namespace fl::test {
namespace {

// A point whose prices are edited on the point itself (two currencies at level 0).
// Prices are a vector: a braced list of one json entry would be that entry, not a list, with some
// compilers.
json LocalPricePoint(const std::string& name, int startLevel, const std::vector<json>& prices) {
    // With _overrideConfig set, the point takes the prices of _localConfig and not those of the
    // balance's BuyPoint entry. json(prices) turns the vector into one array, whatever its length.
    return {{"name", name},
            {"components",
             {{{"type", "BuyPointView"},
               {"_type", "BuyPoint"},
               {"_startLevel", startLevel},
               {"_overrideConfig", true},
               {"_localConfig", {{"Type", "BuyPoint"}, {"Prices", json(prices)}}}}}}};
}

json PriceLevel(int level, std::vector<std::pair<std::string, float>> prices) {
    // Starting from an explicit array keeps a level without prices as an empty list; a default
    // json value would stay null.
    json list = json::array();
    for (const auto& [type, value] : prices) list.push_back({{"ParamType", type}, {"BaseValue", value}});
    return {{"Level", level}, {"Prices", list}};
}

using PointPriceTest = PointsGame;

TEST_F(PointPriceTest, PaymentsCompleteEntriesAndTheLastEntryOfALevelCompletesTheLevel) {
    AddLevel(1, {LocalPricePoint("Shop", 0, {PriceLevel(0, {{"Soft", 100}, {"Hard", 5}}), PriceLevel(1, {{"Soft", 150}})})});
    Start();
    BasePointView* point = Point("Shop");
    ASSERT_NE(point, nullptr);
    int bought = 0;
    // A call for another point would add 100, so the count also proves which point was passed.
    point->OnBought.Add(this, [&](BasePointView* which) { bought += which == point ? 1 : 100; });
    EXPECT_EQ(point->GetPriceText(), "Buy\n100<sprite name=Soft>\n5<sprite name=Hard>\n150<sprite name=Soft>");

    EXPECT_FALSE(point->Buy(GameParamType::Res1, 5.f));  // no entry for that currency
    EXPECT_FALSE(point->Buy(GameParamType::Soft, 12.5f));
    // 12.5 of 100 is paid, so 87.5 is left on the first line; passing a level leaves out the
    // entries of other levels.
    EXPECT_EQ(point->GetPriceText(0), "Buy\n87.5<sprite name=Soft>\n5<sprite name=Hard>");
    EXPECT_FALSE(point->Buy(GameParamType::Soft, 137.5f));  // 150 paid toward 100
    EXPECT_FLOAT_EQ(point->Prices[0].Current, 150.f);
    EXPECT_TRUE(point->Prices[0].IsCompleted);
    EXPECT_FALSE(point->PriceReached(0));
    EXPECT_EQ(point->Level(), 0);
    EXPECT_EQ(bought, 0);
    // This is the amount paid so far toward the current level, 12.5 + 137.5, not what is still
    // owed.
    EXPECT_EQ(point->GetRemainingMoney(), 150);

    EXPECT_TRUE(point->Buy(GameParamType::Hard, 5.f));
    EXPECT_EQ(point->Level(), 1);
    EXPECT_TRUE(point->IsBought());
    EXPECT_EQ(bought, 1);
    ASSERT_EQ(buyEvents.size(), 1u);
    EXPECT_EQ(buyEvents[0], (EventArgs{static_cast<int>(PointType::BuyPoint), point->ID(), 1}));
    EXPECT_EQ(point->GetRemainingMoney(), 0);  // nothing paid toward level 1 yet
    // The 50 soft paid beyond level 0's price does not carry over: level 1 still asks for its full
    // 150.
    EXPECT_EQ(point->GetPriceText(), "Buy\n150<sprite name=Soft>");
    EXPECT_EQ(point->GetPriceText(0), "Buy");
    EXPECT_EQ(point->GetPriceText(1), "Upgrade\n150<sprite name=Soft>");
    EXPECT_EQ(point->GetPriceText(2), "MAX");

    // Completing a further level is another purchase; the point stays bought.
    EXPECT_TRUE(point->Buy(GameParamType::Soft, 150.f));
    EXPECT_EQ(bought, 2);
    EXPECT_EQ(buyEvents.size(), 2u);
    EXPECT_TRUE(point->PriceReached());
    // Past its last priced level nothing can be paid.
    EXPECT_FALSE(point->Buy(GameParamType::Soft, 1.f));
    EXPECT_EQ(point->GetRemainingMoney(), 0);
    EXPECT_EQ(point->GetPriceText(), "Buy");
}

TEST_F(PointPriceTest, TheStartLevelDropsLowerEntriesAndTheLevelCapShowsMax) {
    AddLevel(1, {LocalPricePoint("Late", 2,
                                 {PriceLevel(0, {{"Soft", 1}}), PriceLevel(1, {{"Soft", 2}}), PriceLevel(2, {{"Soft", 3}}),
                                  PriceLevel(3, {{"Soft", 4}})})});
    Start();
    BasePointView* point = Point("Late");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->Level(), 2);
    // The index in Prices is not the level: with the start level at 2, index 0 holds level 2.
    ASSERT_EQ(point->Prices.size(), 2u);
    EXPECT_EQ(point->Prices[0].Level, 2);
    EXPECT_EQ(point->Prices[1].Level, 3);
    // A single entry at level 2 is fewer than the level number; level 0 is never the cap.
    EXPECT_EQ(point->GetPriceText(2), "MAX");
    EXPECT_TRUE(point->IsCap(2));
    EXPECT_EQ(point->GetPriceText(0), "Buy");
    EXPECT_FALSE(point->IsCap(0));
}

TEST_F(PointPriceTest, APointWaitsForItsDependenciesOnlyWhenAskedToListen) {
    // Gate takes the balance's prices, so the 100 soft given by Start exactly covers its level 0.
    // The others stand 4 units away, clear of its box.
    AddLevel(1, {BuyPointObject("Gate", {0, 0, 0}),
                 BuyPointObject("Listening", {-4, 0, 0}, {{"_dependency", true}, {"_dependencyList", {{{"path", "Gate"}}}}}),
                 BuyPointObject("Deaf", {4, 0, 0}, {{"_dependencyList", {{{"path", "Gate"}}}}}),
                 BuyPointObject("Free", {0, 0, 4})});
    Start();
    ASSERT_NE(Point("Gate"), nullptr);
    EXPECT_TRUE(Point("Free")->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Point("Listening")->GetGameObject()->ActiveSelf());
    // A dependency list alone hides the point; _dependency decides whether it shows itself when
    // Gate is bought.
    EXPECT_FALSE(Point("Deaf")->GetGameObject()->ActiveSelf());

    TapAt({0, 0, 0});
    ASSERT_TRUE(Point("Gate")->IsBought());
    EXPECT_TRUE(Point("Listening")->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Point("Deaf")->GetGameObject()->ActiveSelf());
}

TEST_F(PointPriceTest, ATornDownPointNoLongerListensToItsDependencies) {
    AddLevel(1, {LocalPricePoint("Gate", 0, {PriceLevel(0, {{"Soft", 10}})}),
                 BuyPointObject("Listening", {-4, 0, 0}, {{"_dependency", true}, {"_dependencyList", json::array({{{"path", "Gate"}}})}})});
    Start();
    BasePointView* gate = Point("Gate");
    BasePointView* listening = Point("Listening");
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(listening, nullptr);
    // Calling OnDestroy directly leaves the object in place, so its active state can still be read
    // below.
    listening->OnDestroy();
    gate->Buy(GameParamType::Soft, 10.f);
    ASSERT_TRUE(gate->IsBought());
    EXPECT_FALSE(listening->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace fl::test
