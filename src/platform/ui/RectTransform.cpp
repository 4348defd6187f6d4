/*
 * Sizes and places UI rectangles by walking their chain of parent rectangles up to a root, whose
 * size comes from the screen or, in world space, from its own size delta. TransformPoint carries a
 * point from a rectangle up to the root, and InverseTransformPoint comes back down; corners, hit
 * tests and world positions are built on these two. Callers pass the screen size because a
 * screen-space root depends on it. Measured sizes are cached against the layout revision, so a
 * change that affects size must bump that revision or stale sizes are returned.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cstring>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace fl {
namespace {

// Below this a scale axis has collapsed and nothing can be mapped back through it.
constexpr float MIN_SCALE = 1e-6f;

Vector2 Mul(Vector2 a, Vector2 b) { return Vector2::Scale(a, b); }

}  // namespace

// A parent object without a RectTransform ends the chain, so the rectangle below it counts as a
// root.
RectTransform* RectTransform::ParentRect() const {
    const GameObject* object = GetGameObject();
    const GameObject* parent = object ? object->Parent() : nullptr;
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

const RectTransform& RectTransform::Root() const {
    const RectTransform* node = this;
    while (const RectTransform* parent = node->ParentRect()) node = parent;
    return *node;
}

// Only a canvas on the topmost rectangle counts; one further down the chain does not set the mode
// or scale.
Canvas* RectTransform::RootCanvas() const { return Root().GetComponent<Canvas>(); }

bool RectTransform::IsWorldSpace() const {
    const Canvas* canvas = RootCanvas();
    return canvas && canvas->GetRenderMode() == RenderMode::WorldSpace;
}

Vector2 RectTransform::Size(Vector2 screenSize) const {
    const std::uint64_t revision = LayoutRevision::SizeCurrent();
    // The cache holds one screen size, compared byte for byte; asking for another size measures
    // again and replaces it.
    if (revision == _sizeRevision && std::memcmp(&screenSize, &_sizeScreen, sizeof screenSize) == 0) return _size;
    _size = MeasureSize(screenSize);
    _sizeRevision = revision;
    _sizeScreen = screenSize;
    return _size;
}

Vector2 RectTransform::MeasureSize(Vector2 screenSize) const {
    const RectTransform* parent = ParentRect();
    if (!parent) {
        const Canvas* canvas = GetComponent<Canvas>();
        if (canvas && canvas->GetRenderMode() == RenderMode::WorldSpace) return _sizeDelta;
        const float scale = canvas ? canvas->ScaleFactor(screenSize) : 1.f;
        // The root spans the whole screen in canvas units: 1200 pixels at scale 2 are 600 units.
        return screenSize / scale;
    }
    // The anchors take a share of the parent and the size delta is added: anchors 0.25 to 0.75 in
    // a parent 400 wide, with a delta of 20, give 220. When both anchors coincide, the delta is
    // the whole size.
    return Mul(_anchorMax - _anchorMin, parent->Size(screenSize)) + _sizeDelta;
}

void RectTransform::SetSize(Vector2 size, Vector2 screenSize) {
    const RectTransform* parent = ParentRect();
    // Reverses MeasureSize for a rectangle with a parent: to be 220 wide where the anchors span
    // 200, the delta becomes 20.
    const Vector2 spanned = parent ? Mul(_anchorMax - _anchorMin, parent->Size(screenSize)) : Vector2::Zero();
    SetSizeDelta(size - spanned);
}

Rect RectTransform::GetLocalRect(Vector2 screenSize) const {
    const Vector2 size = Size(screenSize);
    // The pivot is the local origin, so a width of 100 with pivot 0.25 runs from -25 to 75.
    return Rect(-Mul(_pivot, size), size);
}

Vector2 RectTransform::PositionInParent(const RectTransform& parent, Vector2 screenSize) const {
    const Vector2 parentSize = parent.Size(screenSize);
    // The point of the anchors' rectangle that sits under the pivot, measured from the parent's pivot.
    const Vector2 anchorPoint = _anchorMin + Mul(_anchorMax - _anchorMin, _pivot);
    // In a parent 400 wide with pivot 0.5, anchors at 1 give 200; an anchored position of -30 then
    // puts the pivot at 170.
    const Vector2 anchorReference = Mul(anchorPoint - parent._pivot, parentSize);
    return anchorReference + _anchoredPosition;
}

Vector3 RectTransform::TransformPoint(Vector3 localPoint, Vector2 screenSize) const {
    const RectTransform* parent = ParentRect();
    if (!parent) {
        const Canvas* canvas = GetComponent<Canvas>();
        if (canvas && canvas->GetRenderMode() == RenderMode::WorldSpace) return GetTransform().TransformPoint(localPoint);
        const float scale = canvas ? canvas->ScaleFactor(screenSize) : 1.f;
        // A screen-space root has its pivot at that fraction of the screen; local units are scaled
        // to pixels from there and depth is dropped.
        const Vector2 pivot = Mul(_pivot, screenSize);
        return {pivot.x + localPoint.x * scale, pivot.y + localPoint.y * scale, 0.f};
    }
    const Transform& transform = GetTransform();
    const Vector2 position = PositionInParent(*parent, screenSize);
    // Scale, then rotation, then offset. The offset comes from the anchors and not from the
    // Transform's local position.
    const Vector3 inParent =
        Vector3(position.x, position.y, 0.f) + transform.LocalRotation() * Vector3::Scale(transform.LocalScale(), localPoint);
    return parent->TransformPoint(inParent, screenSize);
}

std::optional<Vector3> RectTransform::InverseTransformPoint(Vector3 worldPoint, Vector2 screenSize) const {
    const RectTransform* parent = ParentRect();
    if (!parent) {
        const Canvas* canvas = GetComponent<Canvas>();
        if (canvas && canvas->GetRenderMode() == RenderMode::WorldSpace) {
            const Vector3 lossy = GetTransform().LossyScale();
            // A collapsed x or y axis would mean dividing by almost zero, so there is no answer.
            if (Mathf::Abs(lossy.x) < MIN_SCALE || Mathf::Abs(lossy.y) < MIN_SCALE) return std::nullopt;
            return GetTransform().InverseTransformPoint(worldPoint);
        }
        const float scale = canvas ? canvas->ScaleFactor(screenSize) : 1.f;
        const Vector2 pivot = Mul(_pivot, screenSize);
        return Vector3((worldPoint.x - pivot.x) / scale, (worldPoint.y - pivot.y) / scale, 0.f);
    }
    const std::optional<Vector3> inParent = parent->InverseTransformPoint(worldPoint, screenSize);
    // One collapsed ancestor leaves every rectangle below it without an inverse.
    if (!inParent) return std::nullopt;
    const Transform& transform = GetTransform();
    const Vector3 scale = transform.LocalScale();
    if (Mathf::Abs(scale.x) < MIN_SCALE || Mathf::Abs(scale.y) < MIN_SCALE) return std::nullopt;
    const Vector2 position = PositionInParent(*parent, screenSize);
    // Undoes TransformPoint in reverse order: offset, rotation, then scale.
    const Vector3 unrotated =
        Quaternion::Inverse(transform.LocalRotation()) * (*inParent - Vector3(position.x, position.y, 0.f));
    // A flat z scale is common on UI; the point then lies on the rectangle's plane.
    const float z = Mathf::Abs(scale.z) < MIN_SCALE ? 0.f : unrotated.z / scale.z;
    return Vector3(unrotated.x / scale.x, unrotated.y / scale.y, z);
}

// Corners run from minimum x and y to maximum y, then maximum x, and back to minimum y, in that
// order even when the rectangle is rotated.
std::array<Vector3, 4> RectTransform::GetWorldCorners(Vector2 screenSize) const {
    const Rect local = GetLocalRect(screenSize);
    return {TransformPoint({local.xMin(), local.yMin(), 0.f}, screenSize),
            TransformPoint({local.xMin(), local.yMax(), 0.f}, screenSize),
            TransformPoint({local.xMax(), local.yMax(), 0.f}, screenSize),
            TransformPoint({local.xMax(), local.yMin(), 0.f}, screenSize)};
}

Rect RectTransform::GetScreenRect(Vector2 screenSize) const {
    const auto corners = GetWorldCorners(screenSize);
    float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
    // A rotated rectangle gets the upright box around its corners, which is larger than the
    // rectangle itself.
    for (const Vector3& corner : corners) {
        xMin = std::min(xMin, corner.x);
        xMax = std::max(xMax, corner.x);
        yMin = std::min(yMin, corner.y);
        yMax = std::max(yMax, corner.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, Vector2 screenSize) const {
    // Testing in local space makes the hit area follow rotation and scale, unlike the box from
    // GetScreenRect. A collapsed rectangle contains no point.
    const std::optional<Vector3> local = InverseTransformPoint({screenPoint.x, screenPoint.y, 0.f}, screenSize);
    return local && GetLocalRect(screenSize).Contains({local->x, local->y});
}

Vector3 RectTransform::WorldPosition(Vector2 screenSize) const { return TransformPoint(Vector3::Zero(), screenSize); }

void RectTransform::SetWorldPosition(Vector3 worldPoint, Vector2 screenSize) {
    const RectTransform* parent = ParentRect();
    if (!parent) {
        // A screen-space root is fixed to the screen, so the request changes nothing there.
        if (IsWorldSpace()) GetTransform().SetPosition(worldPoint);
        return;
    }
    const std::optional<Vector3> inParent = parent->InverseTransformPoint(worldPoint, screenSize);
    // With a collapsed parent no offset can be worked out, so the position stays as it is.
    if (!inParent) return;
    // The anchored position is a plain offset in the parent's units, so adding the gap between
    // target and present position works for any anchors: at 170 with a target of 200, it grows by
    // 30. Depth is ignored.
    _anchoredPosition += Vector2(inParent->x, inParent->y) - PositionInParent(*parent, screenSize);
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays, Vector2 screenSize) {
    // Read before the change, because the new parent alters the chain this position is computed
    // from.
    const Vector3 world = WorldPosition(screenSize);
    GetTransform().SetParent(parent, worldPositionStays);
    // Keeping the Transform's world position is not enough, since the rectangle is placed by its
    // anchors, which now refer to the new parent.
    if (worldPositionStays) SetWorldPosition(world, screenSize);
}

}  // namespace fl
