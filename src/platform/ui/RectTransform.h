#pragma once

#include <array>
#include <optional>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/LayoutRevision.h"
#include "platform/ui/Screen.h"

namespace fl {

class Canvas;

// The UI rectangle of a scene object. Anchors (fractions of the parent rectangle), pivot (fraction
// of this rectangle), size delta and anchored position live here; local scale and rotation stay on
// the object's Transform and apply around the pivot. The rectangle is resolved on demand for a
// given screen size, so one layout serves portrait and landscape alike.
//
// Spaces: "local" is this rectangle's own units with the origin at its pivot. "World" is screen
// pixels (z = 0) for a tree under a screen-space root, and world units through the root's transform
// for a world-space canvas. The root is the topmost rectangle of the unbroken chain of parents that
// carry one; a screen-space root (with or without a Canvas) always covers the whole screen and
// ignores its own anchors and transform, as the display drives it.
class RectTransform final : public Component {
    FL_COMPONENT(RectTransform)

public:
    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, _anchorMax); }
    void SetAnchorMax(Vector2 anchor) { SetAnchors(_anchorMin, anchor); }
    void SetAnchors(Vector2 min, Vector2 max) {
        if (min != _anchorMin || max != _anchorMax) LayoutRevision::BumpSize();
        _anchorMin = min;
        _anchorMax = max;
    }
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot) { _pivot = pivot; }
    // The size beyond what the anchors span: the whole size when both anchors coincide.
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 sizeDelta) {
        if (sizeDelta != _sizeDelta) LayoutRevision::BumpSize();
        _sizeDelta = sizeDelta;
    }
    // The pivot's offset from the anchors' reference point (the anchors' rectangle at the pivot).
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position) { _anchoredPosition = position; }

    // The rectangle on the parent object, none at a root.
    RectTransform* ParentRect() const;
    const RectTransform& Root() const;
    // The canvas on the root, if it has one.
    Canvas* RootCanvas() const;
    bool IsWorldSpace() const;

    // Width and height in local units.
    Vector2 Size(Vector2 screenSize = Screen::Current().Size()) const;
    // Sets the size delta so that the rectangle ends up `size` large under its current anchors.
    void SetSize(Vector2 size, Vector2 screenSize = Screen::Current().Size());
    // This rectangle in local units: the pivot at the origin.
    Rect GetLocalRect(Vector2 screenSize = Screen::Current().Size()) const;

    Vector3 TransformPoint(Vector3 localPoint, Vector2 screenSize = Screen::Current().Size()) const;
    // None when a zero scale on the way makes the point unreachable.
    std::optional<Vector3> InverseTransformPoint(Vector3 worldPoint,
                                                 Vector2 screenSize = Screen::Current().Size()) const;
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Vector3, 4> GetWorldCorners(Vector2 screenSize = Screen::Current().Size()) const;
    // Bounds of the world corners in screen pixels (exact for unrotated rectangles). Under a
    // world-space canvas this is the corners' x and y in world units: no camera projects them yet.
    Rect GetScreenRect(Vector2 screenSize = Screen::Current().Size()) const;
    // Point-in-rectangle in the rectangle's own space, so rotated and scaled buttons hit-test
    // exactly. Min edges inclusive, max edges exclusive, as Rect::Contains.
    bool ContainsScreenPoint(Vector2 screenPoint, Vector2 screenSize = Screen::Current().Size()) const;

    // The pivot in world space.
    Vector3 WorldPosition(Vector2 screenSize = Screen::Current().Size()) const;
    // Moves the anchored position (or a world-space root's transform) so the pivot lands there.
    // A screen-space root cannot move: the screen drives it.
    void SetWorldPosition(Vector3 worldPoint, Vector2 screenSize = Screen::Current().Size());
    // Re-parents the object; with worldPositionStays the pivot keeps its world position (and the
    // transform keeps its world rotation and scale).
    void SetParent(Transform* parent, bool worldPositionStays, Vector2 screenSize = Screen::Current().Size());

    void Fields(FieldVisitor& v) override {
        v("_anchorMin", _anchorMin);
        v("_anchorMax", _anchorMax);
        v("_pivot", _pivot);
        v("_sizeDelta", _sizeDelta);
        v("_anchoredPosition", _anchoredPosition);
        // Loading or cloning sets the fields behind the setters' backs.
        LayoutRevision::BumpSize();
    }

private:
    Vector2 MeasureSize(Vector2 screenSize) const;
    // The pivot's position in the parent's local space.
    Vector2 PositionInParent(const RectTransform& parent, Vector2 screenSize) const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.f, 100.f};
    Vector2 _anchoredPosition{};
    // The last size worked out, for the size count and screen size it was worked out at: every
    // label fit, hit test and placement asks for the sizes up the chain again.
    mutable std::uint64_t _sizeRevision = ~std::uint64_t{0};
    mutable Vector2 _sizeScreen{-1.f, -1.f};
    mutable Vector2 _size{};
};

}  // namespace fl
