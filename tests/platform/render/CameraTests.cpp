/*
 * Checks the camera's mapping between world space and screen pixels in both directions, through
 * real scene objects and the fixture's screen size. Known points fix the scale, aspect and axis
 * directions, and round trips then show that the projection and its inverse agree for turned and
 * rolled cameras. The screen size has to be set before a camera is queried, since the expected
 * pixels depend on it. The last test covers lens values outside the usable range.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/math/MathPrinters.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

namespace fl::test {
namespace {

using ::testing::PrintToString;

// Where a test camera stands; the Euler angles are in degrees.
struct Pose {
    Vector3 position;
    Vector3 euler;
};

class CameraTest : public EngineFixture {
protected:
    // Adds a new camera to the scene on each call. Earlier ones stay there, which does not matter
    // here because the tests query the returned camera directly.
    Camera& MakeCamera(Pose pose, float fov = 60.f) {
        GameObject& object = scene().CreateObject("Camera");
        object.GetTransform().SetPosition(pose.position);
        object.GetTransform().SetEulerAngles(pose.euler);
        Camera& camera = object.AddComponent<Camera>();
        camera.SetFieldOfView(fov);
        return camera;
    }

    // Removes the part of the offset that runs along the ray and measures the rest. This needs a
    // unit-length direction, and it measures to the endless line, so a point behind the origin can
    // also give 0.
    static float DistanceToRay(Vector3 point, const Ray& ray) {
        const Vector3 offset = point - ray.origin;
        return (offset - ray.direction * Vector3::Dot(offset, ray.direction)).Magnitude();
    }
};

const Pose POSES[] = {
    {{0, 0, 0}, {0, 0, 0}},
    {{3, 12, -8}, {45, 30, 0}},   // looking down at a board, as the game does
    {{-2, 5, 4}, {10, 200, 15}},  // with some roll
};
// Portrait and landscape, so that swapping width and height, or inverting the aspect, shows up.
const Vector2 SCREENS[] = {{1080, 1920}, {1920, 1080}};

TEST_F(CameraTest, ScreenCentreCastsTheForwardRayFromTheNearPlane) {
    for (Vector2 size : SCREENS) {
        runtime.GetScreen().SetSize(size.x, size.y);
        for (const Pose& pose : POSES) {
            Camera& camera = MakeCamera(pose);
            const Transform& transform = camera.GetTransform();
            // Half the size in pixels is the screen's centre, where the ray has no sideways part
            // whatever the field of view or aspect.
            const Ray ray = camera.ScreenPointToRay(size * 0.5f);
            EXPECT_TRUE(ApproxEqual(ray.direction, transform.Forward(), 1e-5f))
                << PrintToString(ray.direction);
            EXPECT_TRUE(ApproxEqual(
                ray.origin, transform.Position() + transform.Forward() * camera.NearClipPlane(), 1e-4f));
        }
    }
}

// Round trips alone would pass with a wrong aspect or a flipped axis, so pin the edges down:
// with a 90 degree view a point one unit off-axis at depth one sits on the screen's edge.
TEST_F(CameraTest, KnownPointsLandOnTheScreenEdgesWithYUpAndXRight) {
    struct Case {
        Vector2 screen;
        Vector3 local;  // camera at the origin looking along +Z
        Vector3 expected;
    };
    // The field of view is vertical: at 90 degrees the half height at depth 1 is tan 45 = 1 and
    // the half width is the aspect, 0.5625 in portrait. The point (0.28125, 0.5, 1) is thus
    // halfway to both edges: x = 540 + 270 = 810, y = 960 + 480 = 1440.
    const float portraitAspect = 1080.f / 1920.f;
    const float landscapeAspect = 1920.f / 1080.f;
    const Case cases[] = {
        {{1080, 1920}, {0, 1, 1}, {540, 1920, 1}},
        {{1080, 1920}, {0, -2, 2}, {540, 0, 2}},
        {{1080, 1920}, {portraitAspect, 0, 1}, {1080, 960, 1}},
        {{1080, 1920}, {-portraitAspect * 3, 0, 3}, {0, 960, 3}},
        {{1080, 1920}, {portraitAspect * 0.5f, 0.5f, 1}, {810, 1440, 1}},
        {{1920, 1080}, {landscapeAspect, 1, 1}, {1920, 1080, 1}},
        {{1920, 1080}, {-landscapeAspect * 0.5f, -0.25f, 1}, {480, 405, 1}},
    };
    for (const Case& c : cases) {
        runtime.GetScreen().SetSize(c.screen.x, c.screen.y);
        Camera& camera = MakeCamera({}, 90.f);
        EXPECT_TRUE(ApproxEqual(camera.WorldToScreenPoint(c.local), c.expected, 1e-2f))
            << PrintToString(c.local) << " on " << c.screen.x << "x" << c.screen.y << " gave "
            << PrintToString(camera.WorldToScreenPoint(c.local));
    }
}

TEST_F(CameraTest, ProjectedPointsCastBackThroughThemselves) {
    // Given in the camera's own axes, so the same set suits every pose. The last one lies behind
    // the camera.
    const Vector3 points[] = {{0, 0, 10}, {4, -3, 25}, {-7, 9, 3}, {0.5f, 0.2f, 0.9f}, {20, 1, -40}};
    for (Vector2 size : SCREENS) {
        runtime.GetScreen().SetSize(size.x, size.y);
        for (const Pose& pose : POSES) {
            Camera& camera = MakeCamera(pose, 50.f);
            const Transform& transform = camera.GetTransform();
            for (Vector3 local : points) {
                const Vector3 world = transform.Position() + transform.Rotation() * local;
                const Vector3 screen = camera.WorldToScreenPoint(world);
                // The z of a screen point is the depth along the forward axis, not the distance to
                // the camera: local (4, -3, 25) gives 25.
                EXPECT_NEAR(screen.z, Vector3::Dot(world - transform.Position(), transform.Forward()), 1e-3f);
                EXPECT_TRUE(ApproxEqual(camera.ScreenToWorldPoint(screen), world, 1e-3f))
                    << PrintToString(world);
                if (screen.z <= 0.f)
                    continue;  // behind the camera: no ray reaches it
                const Ray ray = camera.ScreenPointToRay(screen.ToVector2());
                EXPECT_LT(DistanceToRay(world, ray), 1e-3f)
                    << PrintToString(world) << " via " << PrintToString(screen);
                // DistanceToRay would also accept a ray pointing the opposite way, so the
                // direction is checked separately.
                EXPECT_GT(Vector3::Dot(world - ray.origin, ray.direction), 0.f);
            }
        }
    }
}

TEST_F(CameraTest, NarrowerFieldOfViewPushesOffCentrePointsOutwards) {
    runtime.GetScreen().SetSize(1080, 1920);
    Camera& camera = MakeCamera({});
    const Vector3 point{1, 2, 20};
    const Vector2 centre{540, 960};
    // Measured from the centre because zooming scales offsets about that point; the ratio of raw
    // pixel positions would not be the zoom.
    const Vector2 wide = camera.WorldToScreenPoint(point).ToVector2() - centre;
    camera.SetFieldOfView(30.f);
    const Vector2 narrow = camera.WorldToScreenPoint(point).ToVector2() - centre;
    // Offsets grow with 1 / tan(half the angle), so going from 60 to 30 degrees gives 0.5774 /
    // 0.2679, about 2.155. The y offset of the point goes from about 166 to 358 pixels.
    const float expectedZoom = std::tan(30.f * Mathf::DEG2RAD) / std::tan(15.f * Mathf::DEG2RAD);
    EXPECT_NEAR(narrow.x / wide.x, expectedZoom, 1e-4f);
    EXPECT_NEAR(narrow.y / wide.y, expectedZoom, 1e-4f);
    // And the ray through a fixed pixel turns towards the forward axis.
    const Vector2 corner{1080, 1920};
    // The camera has no rotation here, so the world's forward axis is also its own.
    const float narrowAngle = Vector3::Angle(camera.ScreenPointToRay(corner).direction, Vector3::Forward());
    camera.SetFieldOfView(60.f);
    EXPECT_LT(narrowAngle, Vector3::Angle(camera.ScreenPointToRay(corner).direction, Vector3::Forward()));
}

TEST_F(CameraTest, LensValuesStayUsable) {
    Camera& camera = MakeCamera({});
    camera.SetFieldOfView(0.f);
    EXPECT_GT(camera.FieldOfView(), 0.f);
    camera.SetFieldOfView(400.f);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), Camera::MAX_FIELD_OF_VIEW);
    // NaN compares false with both limits, so an ordinary clamp would let it through and spoil the
    // projection; the minimum is expected instead.
    camera.SetFieldOfView(std::nanf(""));
    EXPECT_FLOAT_EQ(camera.FieldOfView(), Camera::MIN_FIELD_OF_VIEW);
    // Both values are negative and in the wrong order, so correcting the near plane alone would
    // not put the far plane beyond it.
    camera.SetClipPlanes(-1.f, -5.f);
    EXPECT_GT(camera.NearClipPlane(), 0.f);
    EXPECT_GT(camera.FarClipPlane(), camera.NearClipPlane());
}

}  // namespace
}  // namespace fl::test
