/*
 * Works out the uniform scale at which a body fits its canvas, and brings a resting body to it.
 * RestingScale only calculates; Refresh compares its result with the last one and touches the
 * transform only on a change. The mover runs every frame, but the pass behind it goes through the
 * bodies only after a screen or layout change.
 */
#include "ui/layout/ScreenFit.h"

#include <algorithm>
#include <cmath>

#include "platform/Runtime.h"
#include "platform/render/LiveList.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LayoutRevision.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "ui/layout/PlacedComponents.h"

namespace fl {

ScreenFit::ScreenFit() {
    LiveList<ScreenFit>::Add(this);
}

// A copy has to register itself too: passes find components through the live list alone.
ScreenFit::ScreenFit(const ScreenFit& other) : Component(other), _margin(other._margin) {
    LiveList<ScreenFit>::Add(this);
}

ScreenFit::~ScreenFit() {
    LiveList<ScreenFit>::Remove(this);
}

float ScreenFit::RestingScale(Vector2 screenSize) const {
    const GameObject* object = GetGameObject();
    const RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    const Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    if (!canvas) return 1.f;
    const float factor = canvas->ScaleFactor(screenSize);
    const Vector2 body = rect->Size(screenSize);
    // The negated comparisons refuse NaN along with zero and negative sizes, ahead of the
    // divisions below.
    if (!(factor > 0.f) || !(body.x > 0.f) || !(body.y > 0.f)) return 1.f;
    const float room = std::max(0.f, _margin);
    // On a 1000 x 2000 screen with factor 2 the canvas is 500 x 1000 units. A 600 x 500 body with
    // margin 20 gets wide = 460 / 600 = 0.77 and tall = 960 / 500 = 1.92, so it rests at 0.77.
    const float wide = (screenSize.x / factor - 2.f * room) / body.x;
    const float tall = (screenSize.y / factor - 2.f * room) / body.y;
    const float fit = std::min({1.f, wide, tall});
    // A screen too small for any body keeps it at its own size rather than at nothing.
    return fit > 0.f && std::isfinite(fit) ? fit : 1.f;
}

float ScreenFit::RestingScaleOf(const RectTransform& rect) {
    const GameObject* object = rect.GetGameObject();
    const ScreenFit* fit = object ? object->GetComponent<ScreenFit>() : nullptr;
    return fit ? fit->RestingScale(Screen::Current().Size()) : 1.f;
}

void ScreenFit::Refresh(Vector2 screenSize) {
    const float resting = RestingScale(screenSize);
    if (resting == _lastResting) return;
    Transform& transform = GetTransform();
    const Vector3 scale = transform.LocalScale();
    // At rest means at the scale this fit last gave (or 1, before any): an animation elsewhere.
    if (std::abs(scale.x - _lastResting) < 1e-4f && std::abs(scale.y - _lastResting) < 1e-4f)
        transform.SetLocalScale({resting, resting, scale.z});
    _lastResting = resting;
}

void ScreenFit::RefreshAll() {
    // Inactive bodies are refitted as well, so a hidden window already has its scale when it
    // opens.
    RefreshPlacedOnLayoutChange<ScreenFit>(false);
}

void ScreenFit::DriveFrom(Runtime& runtime) {
    runtime.AddMover([](float) { RefreshAll(); });
}

}  // namespace fl
