#pragma once

#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"

namespace fl {

// The engine camera: a perspective view from its object's Transform (+Z forward, Y up, left-handed)
// onto the current screen. Screen points are pixels with the origin at the bottom-left and y up, as
// the Screen and pointer input report them; viewport points are the same space scaled to 0..1.
// The pose comes from position and rotation only: scale on the camera's chain does not stretch the view.
class Camera final : public Component {
    FL_COMPONENT(Camera)

public:
    static constexpr float MIN_FIELD_OF_VIEW = 1e-3f;
    static constexpr float MAX_FIELD_OF_VIEW = 179.f;
    static constexpr float MIN_NEAR_CLIP = 1e-4f;

    // Every camera is on LiveList<Camera>, so finding the one that draws walks cameras, not the scene.
    Camera();
    Camera(const Camera& other);
    ~Camera() override;

    // Vertical field of view in degrees, kept inside (0, 179].
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return _nearClipPlane; }
    float FarClipPlane() const { return _farClipPlane; }
    // The far plane always stays beyond the near one.
    void SetClipPlanes(float nearClip, float farClip);

    // Width over height of the current screen.
    static float Aspect();
    static Vector2 ScreenSize();

    // A ray from the near plane through the screen point; its direction is unit length.
    Ray ScreenPointToRay(Vector2 screenPoint) const;
    Ray ViewportPointToRay(Vector2 viewportPoint) const;
    // x, y in pixels; z is the distance in front of the camera along its forward direction
    // (negative behind it, where x and y are mirrored and mean nothing on screen).
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    Vector3 WorldToViewportPoint(Vector3 worldPoint) const;
    // The inverses: z of the argument is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;

    void Fields(FieldVisitor& v) override;

private:
    // Direction in camera space through a viewport point, scaled so that its z is 1.
    Vector3 ViewDirection(Vector2 viewportPoint) const;

    float _fieldOfView = 60.f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.f;
};

}  // namespace fl
