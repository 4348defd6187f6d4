#include <gtest/gtest.h>

#include "balance/GameBalanceConfigs.h"
#include "camera/GameCamera.h"
#include "content/ContentFolder.h"
#include "core/GameSystem.h"
#include "integration/ShippedGame.h"
#include "params/GameParam.h"
#include "params/GameParamFactory.h"
#include "platform/io/Format.h"
#include "platform/render/Camera.h"
#include "points/BuyPointView.h"
#include "points/PointsFactory.h"

namespace fl::test {
namespace {

// Money and purchases, whatever the player presses next and whenever the game is closed: nothing
// paid for is lost, nothing is taken without the thing it paid for.
class SoundPurchaseTest : public ShippedGame {
protected:
    float Currency(GameParamType type) {
        return container().Resolve<GameParamFactory>().GetParam<GameSystem>(type)->Value();
    }
    std::optional<PointData> StoredPoint(PointType type) {
        const auto snapshot = Stored();
        if (!snapshot) return std::nullopt;
        for (const PointData& point : snapshot->PointsData.Points) {
            if (point.Type == type) return point;
        }
        return std::nullopt;
    }
};

// Level 5's lighthouse bought, then the level restarted at once from the HUD: it comes back bought
// and the price is spent once.
TEST_F(SoundPurchaseTest, APurchaseRestartedAtOnceComesBackBoughtAndIsPaidOnce) {
    StartGame(5);
    ASSERT_EQ(Play("wait 3.5\n", "settle"), SimRunner::EXIT_DONE);  // past the first autosave
    BuyPointView* lighthouse = BuyPoint();
    ASSERT_NE(lighthouse, nullptr);
    const float soft = Currency(GameParamType::Soft);
    const float price = lighthouse->Prices.front().Target;
    TapOn(*lighthouse);
    ASSERT_TRUE(lighthouse->IsBought());
    // Stored with its payment, before any autosave.
    const auto stored = StoredPoint(PointType::BuyPoint);
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->IsBought);

    ASSERT_EQ(Play("frames 30\nclick GameWindow _restartButton\nwait 0.5\n", "restart"), SimRunner::EXIT_DONE);
    ASSERT_NE(BuyPoint(), nullptr);
    EXPECT_NE(BuyPoint(), lighthouse);
    EXPECT_TRUE(BuyPoint()->IsBought());
    EXPECT_EQ(Currency(GameParamType::Soft), soft - price);
}

// Level 9's shortcut: the payment moves the saved level on at once, so a game closed during the
// delay starts on level 10.
TEST_F(SoundPurchaseTest, TheShortcutSavesTheNextLevelWithItsPayment) {
    StartGame(9);
    ASSERT_EQ(Play("until game_event name=BoatStopped\nwait 1\n", "settle"), SimRunner::EXIT_DONE);
    BuyPointView* shortcut = BuyPoint();
    ASSERT_NE(shortcut, nullptr);
    TapOn(*shortcut);
    ASSERT_TRUE(shortcut->IsBought());
    EXPECT_EQ(CurrentLevelId(), 9);
    EXPECT_EQ(SavedLevel(), 10.f);
    ASSERT_EQ(Play("until level_loaded id=10 3\nwait 1\n", "next"), SimRunner::EXIT_DONE);
    EXPECT_EQ(container().Resolve<GameSystem>().Level(), 10);
}

// A save of an older game: the shortcut of level 9 bought, the level number still 9. The game
// moves on to level 10 instead of staying on level 9 for good.
TEST_F(SoundPurchaseTest, AShortcutBoughtInAStaleSaveStillMovesTheGameOn) {
    beforeStart = [this](Container&) {
        Snapshot snapshot;
        snapshot.GameData.Params = {{GameParamType::Level, 9.f}, {GameParamType::Soft, 500.f}};
        snapshot.FlagData.Flags = {GameFlag::TutorialFinished};
        // Whichever id the shortcut has among the level's points.
        for (int id = 0; id < 10; ++id) snapshot.PointsData.Points.push_back({9, id, 2, PointType::BuyPoint, 0, true});
        store.SetString(std::string(SaveSystem::KEY), snapshot.ToJson());
    };
    StartGame();
    ASSERT_EQ(CurrentLevelId(), 9);
    ASSERT_NE(BuyPoint(), nullptr);
    ASSERT_TRUE(BuyPoint()->IsBought());
    ASSERT_EQ(Play("until level_loaded id=10 5\n", "next"), SimRunner::EXIT_DONE);
    EXPECT_EQ(SavedLevel(), 10.f);
    EXPECT_EQ(container().Resolve<GameSystem>().Level(), 10);
}

// A buy point priced in two currencies takes both when the player has both, and nothing before.
TEST_F(SoundPurchaseTest, APriceInTwoCurrenciesTakesExactlyWhatItAsksWhenThePurchaseHappens) {
    beforeStart = [](Container& container) {
        auto document = ReadJsonFile(ContentFolder::PathOf(std::string(GameBalanceConfigs::RESOURCE_PATH)));
        ASSERT_TRUE(document.has_value());
        for (auto& point : (*document)["Points"]) {
            if (point["Type"] != "BuyPoint") continue;
            point["Prices"][0]["Prices"] =
                nlohmann::json::array({{{"BaseValue", 30.0}, {"ParamType", "Soft"}}, {{"BaseValue", 20.0}, {"ParamType", "Hard"}}});
        }
        ASSERT_TRUE(container.Resolve<GameBalanceConfigs>().LoadFromJson(*document, "two currencies"));
    };
    StartGame(5);
    ASSERT_EQ(Play("wait 3\n", "settle"), SimRunner::EXIT_DONE);
    BuyPointView* lighthouse = BuyPoint();
    ASSERT_NE(lighthouse, nullptr);
    const float soft = Currency(GameParamType::Soft);
    ASSERT_GE(soft, 30.f);
    ASSERT_EQ(Currency(GameParamType::Hard), 0.f);

    TapOn(*lighthouse);
    EXPECT_FALSE(lighthouse->IsBought());
    EXPECT_EQ(Currency(GameParamType::Soft), soft);

    container().Resolve<GameSystem>().AddCurrency(GameParamType::Hard, 25.f);
    TapOn(*lighthouse);
    EXPECT_TRUE(lighthouse->IsBought());
    EXPECT_EQ(Currency(GameParamType::Soft), soft - 30.f);
    EXPECT_EQ(Currency(GameParamType::Hard), 5.f);
}

}  // namespace
}  // namespace fl::test
