#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/LayoutRevision.h"

namespace fl {

class Runtime;
class RectTransform;

// Keeps a window body on the screen: where its canvas is shorter or narrower than the body and
// a margin on each side, the body rests at the uniform scale that fits, never above 1. The
// window's scale animation grows the body to this resting scale instead of 1, and a screen that
// changes while the body rests refits it.
class ScreenFit final : public Component {
    FL_COMPONENT(ScreenFit)

public:
    static constexpr float DEFAULT_MARGIN = 20.f;

    ScreenFit();
    ScreenFit(const ScreenFit& other);
    ~ScreenFit() override;

    // The scale the body rests at on a screen of `screenSize` pixels; 1 without a rectangle or
    // a canvas above it.
    float RestingScale(Vector2 screenSize) const;
    // The resting scale of `rect`'s own ScreenFit, 1 when it has none.
    static float RestingScaleOf(const RectTransform& rect);

    // Refits a resting body whose screen changed: a body in the middle of an animation is left to
    // it (the animation ends at the resting scale it began with).
    void Refresh(Vector2 screenSize);
    static void RefreshAll();
    // Runs RefreshAll once per frame of `runtime`. Call once per runtime.
    static void DriveFrom(Runtime& runtime);

    void Fields(FieldVisitor& v) override {
        v("_margin", _margin);
        // A new or loaded fit is fitted at the next pass.
        LayoutRevision::BumpSize();
    }

private:
    float _margin = DEFAULT_MARGIN;  // canvas units kept free on each side
    float _lastResting = 1.f;
};

}  // namespace fl
