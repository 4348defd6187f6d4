/*
 * Starts the game in a range of screen sizes and in two languages, then measures the live scene:
 * texts against their boxes, buttons against the screen, and the tutorial tip against the HUD
 * buttons and the board. The measuring helpers return a list of offenders as text, so an empty
 * string means a pass and a failure prints what is wrong and by how much. The size and language
 * are set before the game starts, and measuring waits until the tip has opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <vector>
#include <string>

#include "content/Localization.h"
#include "content/PrettyPrint.h"
#include "integration/ShippedGame.h"
#include "platform/math/Rect.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "ui/windows/WindowsSystem.h"
#include "tutorial/TutorialWindow.h"
#include "ui/windows/game/EndLevelWindow.h"
#include "ui/windows/game/GameSettingsWindow.h"
#include "ui/windows/game/PrivacyPolicyWindow.h"
#include "ui/windows/game/GameWindow.h"
#include "ui/windows/game/SkillsWindow.h"

namespace fl::test {
namespace {

struct Layout {
    // Becomes part of the test's name, so it must be unique and made only of letters, digits and
    // underscores.
    const char* name;
    Language language;
    float width, height;
};

class UILayoutTest : public ShippedGame, public ::testing::WithParamInterface<Layout> {
protected:
    // A new player in the layout's language and screen, the tutorial's tip open on level 1.
    void Start() {
        // Set before the start, so the windows are built for this screen from the beginning and
        // not resized later.
        runtime.GetScreen().SetSize(GetParam().width, GetParam().height);
        beforeStart = [](Container& container) {
            // GetParam is static, so the lambda needs no capture. The language is set first and
            // PrettyPrint updated after it, so that it picks up the new one.
            container.Resolve<Localization>().SetLanguage(GetParam().language);
            PrettyPrint::UpdateLocalization();
        };
        StartGame();
        // A failure here returns from Start only; the test that called it goes on.
        ASSERT_EQ(Play("until tutorial_tip_opened\nwait 0.5\n", "layout"), 0);
    }

    // Every shown label whose text does not fit its rectangle, one line each.
    std::string Overflowing() {
        const Vector2 screen = runtime.GetScreen().Size();
        std::ostringstream out;
        for (const auto& root : runtime.ActiveScene().Roots()) {
            for (TextLabel* label : root->GetComponentsInChildren<TextLabel>(false)) {
                const auto* rect = label->GetComponent<RectTransform>();
                if (!rect || label->Text().empty() || !label->Enabled())
                    continue;
                const Vector2 box = rect->Size(screen);
                // A wrapping label is measured within the width of its box, so a long text shows
                // up as too tall. A label that does not wrap is given 0, which sets no width
                // limit, and shows up as too wide.
                const Vector2 text = label->PreferredSize(label->WordWrap() ? box.x : 0.f);
                // One unit of slack absorbs rounding: in a box 200 wide, a text of 200.8 passes
                // and one of 201.5 is reported.
                if (text.x > box.x + 1.f || text.y > box.y + 1.f) {
                    out << label->GetGameObject()->Name() << " '" << label->Text() << "' at "
                        << label->FontSize() << ": " << text.x << " x " << text.y << " in " << box.x << " x "
                        << box.y << "\n";
                }
            }
        }
        return out.str();
    }

    // The screen rectangle of the object at `path` under the first object carrying T.
    template <class T>
    std::optional<Rect> ScreenRectUnder(std::initializer_list<std::string_view> path) {
        GameObject* node = nullptr;
        for (const auto& root : runtime.ActiveScene().Roots()) {
            // The first match is kept although the loop runs on, because later matches are ignored
            // once node is set.
            if (auto* found = root->GetComponentInChildren<T>(true); found && !node) node = found->GetGameObject();
        }
        // A name that is not found turns node into null and the rest of the path leaves it so. The
        // caller then gets nullopt rather than the rectangle of some parent.
        for (std::string_view name : path) node = node ? node->FindChild(name) : nullptr;
        const auto* rect = node ? node->GetComponent<RectTransform>() : nullptr;
        if (!rect) return std::nullopt;
        return rect->GetScreenRect(runtime.GetScreen().Size());
    }

    // Every shown button that is not wholly on the screen, one line each.
    std::string OutOfView() {
        const Vector2 screen = runtime.GetScreen().Size();
        const Rect whole(0.f, 0.f, screen.x, screen.y);
        std::ostringstream out;
        for (const auto& root : runtime.ActiveScene().Roots()) {
            for (Button* button : root->GetComponentsInChildren<Button>(false)) {
                const auto* rect = button->GetComponent<RectTransform>();
                if (!rect || !button->GetGameObject()->ActiveInHierarchy())
                    continue;
                const Rect at = rect->GetScreenRect(screen);
                // The same slack of one unit applies on all four sides: on a screen 1080 wide, a
                // right edge at 1080.6 passes and one at 1081.5 is listed.
                if (at.xMin() < whole.xMin() - 1.f || at.yMin() < whole.yMin() - 1.f || at.xMax() > whole.xMax() + 1.f ||
                    at.yMax() > whole.yMax() + 1.f)
                    out << button->GetGameObject()->Name() << " at " << at.xMin() << ", " << at.yMin() << " - "
                        << at.xMax() << ", " << at.yMax() << "\n";
            }
        }
        return out.str();
    }
};

TEST_P(UILayoutTest, EveryShownTextFitsItsBoxAndEveryShownButtonIsOnTheScreen) {
    Start();
    // Both lists are compared with an empty string, so a failure prints every offender, and the
    // label tells which window had just been opened.
    const auto check = [this](const char* what) {
        EXPECT_EQ(Overflowing(), "") << what;
        EXPECT_EQ(OutOfView(), "") << what;
    };
    check("HUD and tip");
    auto& windows = container().Resolve<WindowsSystem>();
    // No window is closed between the checks, and each check scans the whole scene, so anything
    // still shown underneath is measured again. The frames after each opening let the window reach
    // its resting size and place.
    windows.OpenWindow<SkillsWindow>();
    frames.RunFrames(30);
    check("skills");
    windows.OpenWindow<EndLevelWindow>();
    frames.RunFrames(30);
    check("end of level");
    // Taller than a landscape screen: they rest smaller there.
    windows.OpenWindow<GameSettingsWindow>();
    frames.RunFrames(30);
    check("settings");
    windows.OpenWindow<PrivacyPolicyWindow>();
    frames.RunFrames(30);
    check("privacy");
}

TEST_P(UILayoutTest, TheTipLeavesTheHudButtonsAndTheBoardFree) {
    Start();
    const auto tip = ScreenRectUnder<TutorialWindow>({"Window"});
    ASSERT_TRUE(tip);
    for (const char* button : {"HintButton", "RestartButton", "SkillsButton"}) {
        // The buttons are looked up by object name below the game window, so renaming one in the
        // scene fails the next line instead of skipping the check.
        const auto rect = ScreenRectUnder<GameWindow>({"Window", button});
        ASSERT_TRUE(rect) << button;
        EXPECT_FALSE(tip->Overlaps(*rect)) << button;
    }

    // Every corner of every tile, as the game camera shows it, lies outside the tip.
    const Camera& camera = *container().Resolve<GameCamera>().RenderCam();
    std::vector<Vector3> centers;
    for (const auto& tile : gameTrace->Board().GridState())
        centers.push_back(gameTrace->Board().TileCenter(tile["col"].get<int>(), tile["row"].get<int>()).value());
    // The spacing below needs at least one pair of tiles.
    ASSERT_GE(centers.size(), 2u);
    float spacing = Vector3::Distance(centers[0], centers[1]);
    // The first two tiles need not be neighbours, so the smallest distance over all pairs is taken
    // as the width of a tile. Centers at 0, 2 and 3 on a line give distances 2, 3 and 1, so the
    // spacing is 1 and half of it 0.5.
    for (size_t i = 0; i < centers.size(); ++i)
        for (size_t j = i + 1; j < centers.size(); ++j) spacing = std::min(spacing, Vector3::Distance(centers[i], centers[j]));
    const float half = spacing / 2.f;
    std::string covered;
    for (const Vector3& center : centers) {
        // The corners lie flat around the center, offset in x and z only. With a half of 0.5, a
        // center at x 2, z 3 has its corners at x 1.5 or 2.5 and z 2.5 or 3.5.
        for (const Vector3 corner : {Vector3{-half, 0, -half}, Vector3{half, 0, -half}, Vector3{-half, 0, half},
                                     Vector3{half, 0, half}}) {
            const Vector3 at = camera.WorldToScreenPoint(center + corner);
            // Hits are collected rather than ending the loop, so a failure lists the screen
            // position of every covered corner.
            if (tip->Contains({at.x, at.y})) covered += " (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
        }
    }
    EXPECT_EQ(covered, "") << "tile corners under the tip";
}

// Both tests run once for each layout. The ratio of width to height goes from 0.56 (1080 x 1920)
// to 2.37 (2560 x 1080). Some layouts share a ratio but not a size, such as 1080 x 1920 and 540 x
// 960, which shows whether the layout scales.
INSTANTIATE_TEST_SUITE_P(Shipped, UILayoutTest,
                         ::testing::Values(Layout{"EnglishPortrait", Language::En, 1080.f, 1920.f},
                                           Layout{"RussianPortrait", Language::Ru, 1080.f, 1920.f},
                                           Layout{"RussianSmallPortrait", Language::Ru, 540.f, 960.f},
                                           Layout{"EnglishTabletPortrait", Language::En, 1536.f, 2048.f},
                                           Layout{"EnglishSquare", Language::En, 1000.f, 1000.f},
                                           Layout{"RussianNearlySquare", Language::Ru, 800.f, 1000.f},
                                           Layout{"EnglishLandscape", Language::En, 1920.f, 1080.f},
                                           Layout{"RussianTabletLandscape", Language::Ru, 1024.f, 768.f},
                                           Layout{"EnglishUltraWide", Language::En, 2560.f, 1080.f},
                                           Layout{"RussianLandscape", Language::Ru, 960.f, 540.f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fl::test
