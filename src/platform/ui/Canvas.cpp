/*
 * Keeps each canvas on the live list from construction to destruction, and computes the scale
 * between canvas units and screen pixels.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/render/LiveList.h"
#include "platform/scene/LayoutRevision.h"

namespace fl {

Canvas::Canvas() { LiveList<Canvas>::Add(this); }

// The default constructor does not run for a copy, so the copy must list itself.
Canvas::Canvas(const Canvas& other)
    : Component(other),
      _renderMode(other._renderMode),
      _sortOrder(other._sortOrder),
      _referenceResolution(other._referenceResolution),
      _matchWidthOrHeight(other._matchWidthOrHeight) {
    LiveList<Canvas>::Add(this);
}

Canvas::~Canvas() { LiveList<Canvas>::Remove(this); }

void Canvas::SetReferenceResolution(Vector2 resolution, float matchWidthOrHeight) {
    // Makes rectangles measure again instead of using sizes cached under the old scale.
    LayoutRevision::BumpSize();
    _referenceResolution = resolution;
    _matchWidthOrHeight = Mathf::Clamp01(matchWidthOrHeight);
}

float Canvas::ScaleFactor(Vector2 screenSize) const {
    if (_renderMode == RenderMode::WorldSpace) return 1.f;
    // Written as a negation so that NaN also gives scale 1.
    if (!(_referenceResolution.x > 0.f) || !(_referenceResolution.y > 0.f)) return 1.f;
    // Blending in log space keeps a 2x wider and 2x shorter screen at the reference scale.
    const float logWidth = std::log2(screenSize.x / _referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / _referenceResolution.y);
    const float match = Mathf::Clamp01(_matchWidthOrHeight);
    // For reference 100x200 on a 400x200 screen the logs are 2 and 0; a match of 0.5 blends them
    // to 1, so the scale is 2.
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, match));
}

}  // namespace fl
