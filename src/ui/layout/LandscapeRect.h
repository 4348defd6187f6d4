#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"

namespace fl {

class Runtime;
class RectTransform;

// A second placement of a UI rectangle for wide screens: where a portrait layout would cover the
// board in landscape (a tip stretched along the bottom, say), this one puts the rectangle
// elsewhere. The rectangle's own values are the portrait placement, taken at the first refresh;
// each placement is applied when the screen turns to its orientation. A screen counts as wide
// when its width is over `_fromAspect` times its height: by default wider than tall, lower for a
// rectangle whose portrait placement stops fitting before that (on a nearly square window).
class LandscapeRect final : public Component {
    FL_COMPONENT(LandscapeRect)

public:
    LandscapeRect();
    LandscapeRect(const LandscapeRect& other);
    ~LandscapeRect() override;

    static bool IsLandscape(Vector2 screenSize, float fromAspect = 1.f) {
        return screenSize.x > screenSize.y * fromAspect;
    }

    // Applies the placement for the given screen when its orientation differs from the last one.
    void Refresh(Vector2 screenSize);

    static void RefreshAll();
    // Runs RefreshAll once per frame of `runtime` (after the game's tick). Call once per runtime.
    static void DriveFrom(Runtime& runtime);

    void Fields(FieldVisitor& v) override {
        v("_anchorMin", _landscape.anchorMin);
        v("_anchorMax", _landscape.anchorMax);
        v("_pivot", _landscape.pivot);
        v("_sizeDelta", _landscape.sizeDelta);
        v("_anchoredPosition", _landscape.anchoredPosition);
        v("_fromAspect", _fromAspect);
    }

private:
    struct Placement {
        Vector2 anchorMin{0.5f, 0.5f};
        Vector2 anchorMax{0.5f, 0.5f};
        Vector2 pivot{0.5f, 0.5f};
        Vector2 sizeDelta{100.f, 100.f};
        Vector2 anchoredPosition{};
    };
    static Placement Read(const RectTransform& rect);
    static void Apply(const Placement& placement, RectTransform& rect);

    Placement _landscape;
    float _fromAspect = 1.f;
    Placement _portrait;
    bool _portraitTaken = false;
    // -1 before the first refresh, then 0 portrait, 1 landscape.
    int _applied = -1;
};

}  // namespace fl
