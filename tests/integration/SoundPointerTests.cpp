#include <gtest/gtest.h>

#include "camera/GameCamera.h"
#include "core/GameSystem.h"
#include "integration/ShippedGame.h"
#include "params/GameParam.h"
#include "params/GameParamFactory.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "points/BuyPointView.h"
#include "points/PointsFactory.h"
#include "puzzle/input/InputDragSystem.h"
#include "save/SaveSystem.h"
#include "ui/windows/WindowsSystem.h"
#include "ui/windows/game/GameWindow.h"

namespace fl::test {
namespace {

// One pointer shared by the UI and the board: a press the UI takes is the UI's alone.
class SoundPointerTest : public ShippedGame {
protected:
    nlohmann::json TileAt(int column, int row) {
        EXPECT_EQ(Play("dump\n", "dump"), SimRunner::EXIT_DONE);
        const auto lines = TraceLines();
        for (const auto& tile : lines.back()["grid"]) {
            if (tile["col"] == column && tile["row"] == row)
                return tile["peoples"];
        }
        return nullptr;
    }
    // The HUD's hint button, stretched over the whole screen: a button lying above every tile.
    void HintButtonOverTheBoard() {
        BaseWindow* hud = container().Resolve<WindowsSystem>().GetWindow<GameWindow>();
        ASSERT_NE(hud, nullptr);
        GameObject* window = hud->GetGameObject()->FindChild("Window");
        GameObject* hint = window ? window->FindChild("HintButton") : nullptr;
        ASSERT_NE(hint, nullptr);
        auto* rect = hint->GetComponent<RectTransform>();
        rect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
        rect->SetSizeDelta({0.f, 0.f});
        rect->SetAnchoredPosition({0.f, 0.f});
    }
    Vector2 OnScreen(const Vector3& world) {
        const Camera* camera = container().Resolve<GameCamera>().RenderCam();
        EXPECT_NE(camera, nullptr);
        const Vector3 screen = camera ? camera->WorldToScreenPoint(world) : Vector3{};
        return {screen.x, screen.y};
    }
    void Pointer(void (Input::*queue)(Vector2), Vector2 at) {
        frames.Next([queue, at](Input& input) { (input.*queue)(at); });
        frames.RunFrames(1);
    }
    float Soft() {
        return container().Resolve<GameParamFactory>().GetParam<GameSystem>(GameParamType::Soft)->Value();
    }
    static constexpr const char* TRAIN_ONE_ABOARD =
        "until game_event name=BoatStopped\nuntil train_stopped train=1\n";
};

// A press on a HUD button that lies over a train's end starts no path, and the drag that follows
// leads no train.
TEST_F(SoundPointerTest, APressOnAHudButtonOverATileStartsNoPath) {
    StartGame(8);
    ASSERT_EQ(Play(TRAIN_ONE_ABOARD, "aboard"), SimRunner::EXIT_DONE);
    const nlohmann::json before = TileAt(0, 0);
    ASSERT_FALSE(before.empty());
    HintButtonOverTheBoard();
    ASSERT_EQ(Play("press 0 0\n", "press"), SimRunner::EXIT_DONE);
    EXPECT_FALSE(container().Resolve<InputDragSystem>().Dragging());
    ASSERT_EQ(Play("move 1 0\nmove 2 0\nmove 3 0\nrelease\nwait 1\n", "drag"), SimRunner::EXIT_DONE);
    EXPECT_EQ(TileAt(0, 0), before);
    EXPECT_EQ(TileAt(3, 0), nlohmann::json::array());
}

// A press on an open window over the board is the window's: the skills window's panel covers
// train 1's end.
TEST_F(SoundPointerTest, APressOnAnOpenWindowOverATileStartsNoPath) {
    StartGame(8);
    ASSERT_EQ(Play(std::string(TRAIN_ONE_ABOARD) + "click MainWindowButton _button\nwait 0.5\npress 0 0\n",
                   "press"),
              SimRunner::EXIT_DONE);
    EXPECT_FALSE(container().Resolve<InputDragSystem>().Dragging());
    EXPECT_TRUE(container().Resolve<InputDragSystem>().Path().empty());
    ASSERT_EQ(Play("release\n", "release"), SimRunner::EXIT_DONE);
}

// A tap the UI took buys nothing behind it, whether the UI took its press (pressed on a button,
// released over the point) or its release; a tap on the point itself still buys it.
TEST_F(SoundPointerTest, ATapTheUiTookBuysNoPointBehindIt) {
    StartGame(5);
    ASSERT_EQ(Play("wait 3.5\n", "settle"), SimRunner::EXIT_DONE);
    BuyPointView* lighthouse =
        container().Resolve<PointsFactory>().GetPointViewTypeOf<BuyPointView>(PointType::BuyPoint);
    ASSERT_NE(lighthouse, nullptr);
    const Vector2 point = OnScreen(lighthouse->GetTransform().Position() + Vector3(0.f, 0.8f, 0.f));
    const float soft = Soft();

    // Pressed on the HUD's restart button, slid off it and released over the point.
    BaseWindow* hud = container().Resolve<WindowsSystem>().GetWindow<GameWindow>();
    ASSERT_NE(hud, nullptr);
    const auto* restart =
        hud->GetGameObject()->FindChild("Window")->FindChild("RestartButton")->GetComponent<RectTransform>();
    Pointer(&Input::QueuePointerDown, restart->GetScreenRect().center());
    Pointer(&Input::QueuePointerMove, point);
    Pointer(&Input::QueuePointerUp, point);
    EXPECT_FALSE(lighthouse->IsBought());
    EXPECT_EQ(Soft(), soft);

    // The skills window's panel over the point.
    ASSERT_EQ(Play("click MainWindowButton _button\nwait 0.5\n", "skills"), SimRunner::EXIT_DONE);
    Pointer(&Input::QueuePointerDown, point);
    Pointer(&Input::QueuePointerUp, point);
    EXPECT_FALSE(lighthouse->IsBought());
    EXPECT_EQ(Soft(), soft);

    ASSERT_EQ(Play("tap 540 100\nwait 0.5\n", "close"), SimRunner::EXIT_DONE);  // the backdrop closes it
    Pointer(&Input::QueuePointerDown, point);
    Pointer(&Input::QueuePointerUp, point);
    EXPECT_TRUE(lighthouse->IsBought());
}

// The app goes to the background while the pointer is held: the game saves at once and lets go
// of the pointer as a cancel, so the held path leads no train and the held tap buys nothing.
TEST_F(SoundPointerTest, FocusLostWhileThePointerIsHeldSavesAndLetsGoWithoutActing) {
    StartGame(8);
    ASSERT_EQ(Play(std::string(TRAIN_ONE_ABOARD) + "press 0 0\nmove 1 0\nmove 2 0\n", "hold"),
              SimRunner::EXIT_DONE);
    const nlohmann::json before = TileAt(0, 0);
    ASSERT_TRUE(container().Resolve<InputDragSystem>().Dragging());
    store.SetString(std::string(SaveSystem::KEY), "");
    ASSERT_EQ(Play("focus off\n", "away"), SimRunner::EXIT_DONE);
    EXPECT_NE(store.GetString(std::string(SaveSystem::KEY)), std::optional<std::string>(""));
    EXPECT_FALSE(container().Resolve<InputDragSystem>().Dragging());
    EXPECT_TRUE(container().Resolve<InputDragSystem>().Path().empty());
    ASSERT_EQ(Play("wait 1\nfocus on\nrelease\nwait 1\n", "back"), SimRunner::EXIT_DONE);
    EXPECT_EQ(TileAt(0, 0), before);
    EXPECT_EQ(TileAt(2, 0), nlohmann::json::array());
}

TEST_F(SoundPointerTest, FocusLostWhileAPointIsPressedBuysNothing) {
    StartGame(5);
    ASSERT_EQ(Play("wait 3.5\n", "settle"), SimRunner::EXIT_DONE);
    BuyPointView* lighthouse =
        container().Resolve<PointsFactory>().GetPointViewTypeOf<BuyPointView>(PointType::BuyPoint);
    ASSERT_NE(lighthouse, nullptr);
    const float soft = Soft();
    Pointer(&Input::QueuePointerDown,
            OnScreen(lighthouse->GetTransform().Position() + Vector3(0.f, 0.8f, 0.f)));
    ASSERT_EQ(Play("focus off\nfocus on\n", "away"), SimRunner::EXIT_DONE);
    EXPECT_FALSE(lighthouse->IsBought());
    EXPECT_EQ(Soft(), soft);
}

}  // namespace
}  // namespace fl::test
