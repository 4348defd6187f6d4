/*
 * Checks a captured framebuffer against what the live scene says should be on screen. The board
 * check projects passengers on completed tiles to screen points and compares colour direction,
 * after taking translucent UI off the pixel. The window check samples points inside and just
 * beside each open window's body and compares them with the tinted sprite. Both read the scene as
 * it is at the time of the call, so the picture must show that same state. Mismatches are added to
 * the problems, matches and skipped passengers to the notes.
 */
#include "ScreenCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>

#include "content/GameResources.h"
#include "frontend/SceneCollector.h"
#include "frontend/TextureStore.h"
#include "platform/Runtime.h"
#include "platform/container/Container.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "points/PointsFactory.h"
#include "puzzle/board/CollisionListener.h"
#include "puzzle/board/GridView.h"
#include "puzzle/people/BasePeopleView.h"
#include "ui/windows/BaseWindow.h"

namespace fl {
namespace {

using Rgb = std::array<float, 3>;

// How far a colour may stray from the expected one: the sun, the sky light and texture
// filtering shift it a little, a wrong picture a lot.
constexpr float CHROMA_TOLERANCE = 0.08f;
// Applies to each channel and works in both directions: points inside a body must stay within it,
// points beside the body must exceed it. 0.08 is about 20 steps of an 8-bit channel.
constexpr float WINDOW_TOLERANCE = 0.08f;

// Takes screen coordinates with y counted from the bottom, while the picture's rows start at the
// top: in a picture 960 high, y 0.5 reads row 959 and y 959.5 reads row 0. Points outside are
// clamped to the nearest edge pixel, so callers must do their own bounds test if that matters. The
// picture needs at least one pixel.
Rgb PixelAt(const ScreenCheck::Picture& picture, float x, float y) {
    const int px = std::clamp(static_cast<int>(x), 0, picture.width - 1);
    const int py = std::clamp(picture.height - 1 - static_cast<int>(y), 0, picture.height - 1);  // bottom-up
    const unsigned char* p = picture.rgba.data() + (static_cast<size_t>(py) * picture.width + px) * 4;
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
}

std::string Text(Rgb c) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", c[0], c[1], c[2]);
    return text;
}

// The colour direction of an RGB value: a lit and a shaded face of one material share it.
Rgb Chroma(Rgb c) {
    const float length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    // Near black has no direction, and dividing by its length would blow up noise. The zero vector
    // lies at distance 1 from every normalised colour, so a black pixel fails against any train
    // colour that is not itself black.
    if (length < 1e-4f)
        return {0.f, 0.f, 0.f};
    return {c[0] / length, c[1] / length, c[2] / length};
}

float Distance(Rgb a, Rgb b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

// Visits a parent before its children, and an inactive object hides its whole subtree. UnderTheUi
// depends on this order to know which image lies on top.
void Walk(const GameObject& object, const std::function<void(const GameObject&)>& visit) {
    if (!object.ActiveSelf())
        return;
    visit(object);
    for (const auto& child : object.Children())
        Walk(*child, visit);
}

// Takes the screen-space UI off a pixel: plain translucent images (window backdrops) are undone;
// false when an opaque or textured image covers the point, so the world cannot be seen there.
bool UnderTheUi(const Scene& scene, Vector2 point, Rgb& color) {
    std::vector<const Image*> covering;
    for (const auto& root : scene.Roots()) {
        Walk(*root, [&](const GameObject& object) {
            const auto* image = object.GetComponent<Image>();
            const auto* rect = object.GetComponent<RectTransform>();
            // World-space images are left out because they are part of the world picture. Images
            // that are disabled, fully transparent or unfilled cover nothing.
            if (image && image->Enabled() && rect && !rect->IsWorldSpace() && image->GetColor().a > 0.f &&
                image->FillAmount() > 0.f && rect->ContainsScreenPoint(point))
                covering.push_back(image);
        });
    }
    // Goes from the last image visited to the first, taking the topmost layer off before the ones
    // beneath it.
    for (auto it = covering.rbegin(); it != covering.rend(); ++it) {
        const Color c = (*it)->GetColor();
        // A sprite's colour at this point is not looked up, so its layer cannot be undone. Above
        // 0.9 alpha, the division below would magnify the pixel's rounding more than tenfold. The
        // colour may already be partly changed when this returns false, so the caller must discard
        // it.
        if (!(*it)->SpriteName().empty() || c.a > 0.9f)
            return false;
        for (size_t k = 0; k < 3; ++k) {
            const float over = (&c.r)[k] * c.a;
            // Reverses the usual blend, seen = c * a + below * (1 - a). A black backdrop with
            // alpha 0.5 over a value of 0.8 shows 0.4, and (0.4 - 0) / 0.5 gives 0.8 back.
            color[k] = (color[k] - over) / (1.f - c.a);
        }
    }
    return true;
}

}  // namespace

ScreenCheck::ScreenCheck(Runtime& runtime, Container& container, TextureStore& textures)
    : _runtime(runtime), _container(container), _textures(textures) {}

// Returns how many passengers were really compared. Zero without a problem is possible, when no
// target is complete or every passenger is hidden, so the count has to be read along with the
// problems.
int ScreenCheck::CheckBoard(const Picture& picture, std::vector<std::string>& problems,
                            std::vector<std::string>& notes) {
    auto* points = _container.TryResolve<PointsFactory>();
    const GridView* grid = points ? points->GetPointViewTypeOf<GridView>(PointType::Grid) : nullptr;
    const Camera* camera = SceneCollector::FindCamera(_runtime.ActiveScene());
    if (!grid || !camera) {
        problems.push_back("board: no board or no camera in the scene");
        return 0;
    }
    int checked = 0;
    for (const Ref<GridItem>& item : grid->GridItems()) {
        const GridItem* cell = item.Get();
        const CollisionListener* tile = cell && cell->Active() ? cell->GetCollisionListener() : nullptr;
        // Passengers on tiles whose target is not complete yet are passed over without a note.
        if (!tile || !tile->TargetComplete())
            continue;
        for (const Ref<BasePeopleView>& resting : tile->Peoples()) {
            const BasePeopleView* passenger = resting.Get();
            const MeshRenderer* figure =
                passenger ? passenger->GetComponentInChildren<MeshRenderer>() : nullptr;
            if (!figure)
                continue;
            const Vector3 at = camera->WorldToScreenPoint(figure->GetTransform().Position());
            const std::string name =
                "tile " + std::to_string(cell->Column()) + "," + std::to_string(cell->Row());
            Rgb seen = PixelAt(picture, at.x, at.y);
            // The order matters: a point behind the camera or off the picture is dropped before
            // the UI is examined. Until then the pixel may be a clamped one. When UnderTheUi
            // succeeds it has replaced the seen colour with the one below the backdrops.
            if (!(at.z > 0.f) || at.x < 0.f || at.y < 0.f || at.x >= picture.width ||
                at.y >= picture.height || !UnderTheUi(_runtime.ActiveScene(), {at.x, at.y}, seen)) {
                notes.push_back("board: " + name + " is hidden by the UI here; not checked");
                continue;
            }
            const Color train = passenger->GetColor();
            const Rgb expected{train.r, train.g, train.b};
            // Comparing directions ignores brightness: a train colour of (0.8, 0.2, 0.2) seen in
            // shade as (0.4, 0.1, 0.1) is at distance 0.
            const float off = Distance(Chroma(seen), Chroma(expected));
            ++checked;
            const std::string line = "board: " + name + " at (" + std::to_string(static_cast<int>(at.x)) +
                                     ", " + std::to_string(static_cast<int>(at.y)) + ") shows " + Text(seen) +
                                     ", train colour " + Text(expected);
            if (off > CHROMA_TOLERANCE) {
                problems.push_back(line);
            } else {
                notes.push_back(line);
            }
        }
    }
    return checked;
}

bool ScreenCheck::CheckWindows(const Picture& picture, std::vector<std::string>& problems,
                               std::vector<std::string>& notes) {
    const Scene& scene = _runtime.ActiveScene();
    int windows = 0;
    bool ok = true;
    for (const auto& root : scene.Roots()) {
        Walk(*root, [&](const GameObject& object) {
            const auto* window = object.GetComponent<BaseWindow>();
            // Windows that are open but do not join the opened stack are not checked.
            if (!window || !window->IsOpened() || !window->AddToOpenedStack())
                return;
            const RectTransform* body = window->WindowRect();
            const Image* image = body ? body->GetGameObject()->GetComponent<Image>() : nullptr;
            // Such a window is not counted either, so if no other window qualifies, the test at
            // the end reports it.
            if (!image)
                return;
            ++windows;
            const std::string name(window->TypeName());
            const Rect rect = body->GetScreenRect();
            const Sprite* sprite = GameResources::Instance().GetSprite(image->SpriteName());
            // Without a sprite or its texture this stays null, and the body is expected to show
            // its plain image colour.
            const TextureImage* texture =
                sprite && sprite->texture ? &_textures.Get(sprite->texture->name) : nullptr;
            int inside = 0;
            // Points near the middle of each edge and the corners' diagonals, clear of the body's children.
            // (Off the quarter lines, where the placeholder's squares meet.)
            const float fractions[][2] = {{0.45f, 0.06f}, {0.45f, 0.94f}, {0.06f, 0.45f}, {0.94f, 0.45f},
                                          {0.13f, 0.13f}, {0.87f, 0.13f}, {0.13f, 0.87f}, {0.87f, 0.87f}};
            // Keeps the expected colour of the last point that matched, for the comparison beside
            // the window. At least three points must match before it is used, so it is set by
            // then.
            Rgb panel{};
            for (const auto& wanted : fractions) {
                // The pixel holding the point, and where its centre falls in the body.
                const Vector2 point{std::floor(rect.x + rect.width * wanted[0]) + 0.5f,
                                    std::floor(rect.y + rect.height * wanted[1]) + 0.5f};
                // Worked out again from the pixel's centre so that the texel looked up belongs to
                // the pixel read. With a body at x 100 and 301 wide, 0.45 falls at 235.45, the
                // centre is 235.5 and the fraction becomes about 0.4502.
                const float f[2] = {(point.x - rect.x) / rect.width, (point.y - rect.y) / rect.height};
                bool underChild = false;
                for (const auto& child : body->GetGameObject()->Children()) {
                    Walk(*child, [&](const GameObject& inner) {
                        const auto* innerRect = inner.GetComponent<RectTransform>();
                        if (innerRect && innerRect->ContainsScreenPoint(point))
                            underChild = true;
                    });
                }
                // A covered point counts neither for nor against the window. Inactive children do
                // not cover anything, because Walk skips them.
                if (underChild)
                    continue;
                Rgb expected{image->GetColor().r, image->GetColor().g, image->GetColor().b};
                if (texture) {
                    // A missing atlas is drawn as the placeholder pattern over the whole body.
                    const Rect area = texture->placeholder
                                          ? Rect(0.f, 0.f, static_cast<float>(texture->width),
                                                 static_cast<float>(texture->height))
                                          : sprite->rect;
                    // The sprite's area is taken as stretched over the whole body. The vertical
                    // fraction is flipped because texture rows count from the top and screen y
                    // from the bottom: at 0.94 up the body, an area 100 high is read 6 rows below
                    // its top.
                    const uint8_t* texel =
                        texture->Pixel(static_cast<int>(area.x + f[0] * area.width),
                                       static_cast<int>(area.y + (1.f - f[1]) * area.height));
                    if (texel[3] < 240)
                        continue;  // a rounded corner or an edge: not the panel itself
                    for (size_t k = 0; k < 3; ++k)
                        expected[k] *= texel[k] / 255.f;
                }
                const Rgb seen = PixelAt(picture, point.x, point.y);
                // The largest difference of a single channel decides, so unlike on the board,
                // brightness counts here.
                const float off =
                    std::max({std::fabs(seen[0] - expected[0]), std::fabs(seen[1] - expected[1]),
                              std::fabs(seen[2] - expected[2])});
                const std::string line = "window " + name + ": (" +
                                         std::to_string(static_cast<int>(point.x)) + ", " +
                                         std::to_string(static_cast<int>(point.y)) + ") shows " + Text(seen) +
                                         ", its body " + Text(expected);
                if (off > WINDOW_TOLERANCE) {
                    ok = false;
                    problems.push_back(line);
                } else {
                    notes.push_back(line);
                    panel = expected;
                    ++inside;
                }
            }
            // Skipped points raise no problem, so a body nearly all covered or transparent would
            // otherwise pass unseen. If children cover six of the eight points, the two left over
            // are too few even when both match.
            if (inside < 3) {
                ok = false;
                problems.push_back("window " + name + ": fewer than 3 points of its body show it");
                return;
            }
            // Just beside the rectangle the body must not show: it ends where the game says.
            for (const float x : {rect.x - rect.width * 0.04f, rect.xMax() + rect.width * 0.04f}) {
                // The points lie 4% of the width outside each side: for a body from 100 to 400, at
                // x 88 and 412. A side that falls off the picture is not tested, so a window as
                // wide as the screen skips both.
                if (x < 0.f || x >= picture.width)
                    continue;
                const Rgb seen = PixelAt(picture, x, rect.center().y);
                const float off = std::max({std::fabs(seen[0] - panel[0]), std::fabs(seen[1] - panel[1]),
                                            std::fabs(seen[2] - panel[2])});
                const std::string line = "window " + name + ": beside it at x " +
                                         std::to_string(static_cast<int>(x)) + " shows " + Text(seen);
                // The test is turned round here: a colour close to the body's is the failure.
                if (off <= WINDOW_TOLERANCE) {
                    ok = false;
                    problems.push_back(line + ", the body's colour: the window is wider than its rectangle");
                } else {
                    notes.push_back(line);
                }
            }
        });
    }
    // Having nothing to check counts as a failure, so a script that ends with no window open
    // cannot pass this check.
    if (windows == 0) {
        problems.push_back("windows: no open stack window with a body image");
        return false;
    }
    return ok;
}

}  // namespace fl
