#include <gtest/gtest.h>

#include "camera/GameCamera.h"
#include "core/GameSystem.h"
#include "params/GameParam.h"
#include "params/GameParamFactory.h"
#include "integration/ShippedGame.h"
#include "platform/io/Format.h"
#include "platform/render/Camera.h"
#include "points/BuyPointView.h"
#include "points/PointsFactory.h"

namespace fl::test {
namespace {

// The purchasable points of the shipped levels, bought the way a player buys them: a tap on the
// screen where the point stands.
class ShippedPointsTest : public ShippedGame {
protected:
    float Soft() { return container().Resolve<GameParamFactory>().GetParam<GameSystem>(GameParamType::Soft)->Value(); }
};

TEST_F(ShippedPointsTest, TheLighthouseOfLevelFiveIsBoughtByATapAndMovesTheView) {
    StartGame(5);
    // Waits without an `until`, so the solution played afterwards still finds the boat's stop.
    ASSERT_EQ(Play("wait 3\n", "settle"), SimRunner::EXIT_DONE);
    BuyPointView* lighthouse = BuyPoint();
    ASSERT_NE(lighthouse, nullptr);
    EXPECT_FALSE(lighthouse->IsBought());
    const float price = lighthouse->Prices.front().Target;
    const float soft = Soft();
    ASSERT_GE(soft, price);

    TapOn(*lighthouse);
    EXPECT_TRUE(lighthouse->IsBought());
    EXPECT_EQ(Soft(), soft - price);
    const Transform* view = lighthouse->GetTransform().Find("CameraPoint");
    ASSERT_NE(view, nullptr);
    const GameCamera& camera = container().Resolve<GameCamera>();
    EXPECT_NEAR(Vector3::Distance(camera.SavePosition(), view->Position()), 0.f, 1e-3f);
    // The level is still played to its end with the new view.
    EXPECT_EQ(PlaySolution(5), SimRunner::EXIT_DONE);

    // Played again, the level finds its lighthouse bought: the save brings it back.
    ASSERT_EQ(Play("wait 3.5\nclick EndLevelWindow _restartButton\nwait 0.5\n", "again"), SimRunner::EXIT_DONE);
    EXPECT_EQ(CurrentLevelId(), 5);
    ASSERT_NE(BuyPoint(), nullptr);
    EXPECT_NE(BuyPoint(), lighthouse);
    EXPECT_TRUE(BuyPoint()->IsBought());
}

TEST_F(ShippedPointsTest, TheShortcutOfLevelNineMovesTheGameOnToLevelTen) {
    StartGame(9);
    ASSERT_EQ(Play("until game_event name=BoatStopped\nwait 1\n", "settle"), SimRunner::EXIT_DONE);
    BuyPointView* shortcut = BuyPoint();
    ASSERT_NE(shortcut, nullptr);
    TapOn(*shortcut);
    EXPECT_TRUE(shortcut->IsBought());
    ASSERT_EQ(Play("until level_loaded id=10 3\n", "next"), SimRunner::EXIT_DONE);
    EXPECT_EQ(CurrentLevelId(), 10);
    EXPECT_EQ(container().Resolve<GameSystem>().Level(), 10);
}

}  // namespace
}  // namespace fl::test
