/*
 * Converts points between screen pixels, viewport coordinates and world space, and builds picking
 * rays. The pixel methods only scale by the screen size and hand over to their viewport
 * counterparts, so the projection math lives in ViewDirection and its inverse,
 * WorldToViewportPoint. Screen size and aspect are read again on each call, so results follow the
 * current screen and should not be kept across a resize.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/render/LiveList.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Screen.h"

namespace fl {
namespace {

// Points on the camera's own plane have no projection; this keeps the divide finite.
constexpr float MIN_DEPTH = 1e-6f;

}  // namespace

Camera::Camera() { LiveList<Camera>::Add(this); }

// Cloning goes through this constructor. It lists the fields by hand because the copy must also
// register itself, so a new field has to be added here or clones fall back to its default.
Camera::Camera(const Camera& other)
    : Component(other),
      _fieldOfView(other._fieldOfView),
      _nearClipPlane(other._nearClipPlane),
      _farClipPlane(other._farClipPlane) {
    LiveList<Camera>::Add(this);
}

Camera::~Camera() { LiveList<Camera>::Remove(this); }

void Camera::SetFieldOfView(float degrees) {
    if (!(degrees >= MIN_FIELD_OF_VIEW))
        degrees = MIN_FIELD_OF_VIEW;  // NaN lands here too
    _fieldOfView = degrees > MAX_FIELD_OF_VIEW ? MAX_FIELD_OF_VIEW : degrees;
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
    // The near plane is settled first because the far one is checked against the clamped value:
    // (5, 2) gives near 5 and far 5.0001.
    _nearClipPlane = nearClip >= MIN_NEAR_CLIP ? nearClip : MIN_NEAR_CLIP;
    _farClipPlane = farClip > _nearClipPlane ? farClip : _nearClipPlane + MIN_NEAR_CLIP;
}

float Camera::Aspect() {
    const Screen& screen = Screen::Current();
    return screen.Width() / screen.Height();
}

Vector2 Camera::ScreenSize() {
    return Screen::Current().Size();
}

Vector3 Camera::ViewDirection(Vector2 viewportPoint) const {
    // Half the view's height at depth 1. At 60 degrees it is about 0.577, so viewport y 0, 0.5 and
    // 1 give -0.577, 0 and 0.577.
    const float tanHalf = std::tan(_fieldOfView * 0.5f * Mathf::DEG2RAD);
    return {(viewportPoint.x * 2.f - 1.f) * tanHalf * Aspect(), (viewportPoint.y * 2.f - 1.f) * tanHalf, 1.f};
}

Ray Camera::ViewportPointToRay(Vector2 viewportPoint) const {
    const Transform& transform = GetTransform();
    // Still at camera-space depth 1, not unit length, so multiplying by the near distance lands
    // exactly on the near plane. A unit vector would fall short of it away from the centre.
    const Vector3 direction = transform.Rotation() * ViewDirection(viewportPoint);
    return Ray(transform.Position() + direction * _nearClipPlane, direction);
}

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const {
    const Vector2 size = ScreenSize();
    return ViewportPointToRay({screenPoint.x / size.x, screenPoint.y / size.y});
}

Vector3 Camera::WorldToViewportPoint(Vector3 worldPoint) const {
    const Transform& transform = GetTransform();
    const Vector3 local = Quaternion::Inverse(transform.Rotation()) * (worldPoint - transform.Position());
    float depth = local.z;
    if (std::fabs(depth) < MIN_DEPTH)
        depth = depth < 0.f ? -MIN_DEPTH : MIN_DEPTH;
    const float tanHalf = std::tan(_fieldOfView * 0.5f * Mathf::DEG2RAD);
    const float ndcX = local.x / (depth * tanHalf * Aspect());
    const float ndcY = local.y / (depth * tanHalf);
    // Returns the true depth, not the one adjusted for the divide. With a 90 degree view and
    // aspect 2, local (2, 1, 4) gives 0.25 on both axes, hence (0.625, 0.625, 4).
    return {(ndcX + 1.f) * 0.5f, (ndcY + 1.f) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Vector3 viewport = WorldToViewportPoint(worldPoint);
    const Vector2 size = ScreenSize();
    return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewportPoint) const {
    const Transform& transform = GetTransform();
    return transform.Position() +
           transform.Rotation() * (ViewDirection(viewportPoint.ToVector2()) * viewportPoint.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    const Vector2 size = ScreenSize();
    return ViewportToWorldPoint({screenPoint.x / size.x, screenPoint.y / size.y, screenPoint.z});
}

void Camera::Fields(FieldVisitor& v) {
    v("_fieldOfView", _fieldOfView);
    v("_nearClipPlane", _nearClipPlane);
    v("_farClipPlane", _farClipPlane);
    // Documents may hold anything; the setters' limits apply to loaded values too.
    SetFieldOfView(_fieldOfView);
    SetClipPlanes(_nearClipPlane, _farClipPlane);
}

}  // namespace fl
