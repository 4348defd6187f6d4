#include <cmath>

#include <gtest/gtest.h>

#include "frontend/FrameClock.h"
#include "frontend/PrimitiveMeshes.h"

namespace fl::test {
namespace {

// Each shape fills the unit box on the axes it has extent on, with outward unit normals, so a
// MeshRenderer's size is exactly its extent and the sun lights the side that faces it.
TEST(PrimitiveMeshes, EveryShapeFillsTheUnitBoxWithOutwardNormals) {
    struct Case {
        PrimitiveType shape;
        Vector3 extent;  // half-size per axis
    };
    const Case cases[] = {
        {PrimitiveType::Cube, {0.5f, 0.5f, 0.5f}},     {PrimitiveType::Sphere, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Cylinder, {0.5f, 0.5f, 0.5f}}, {PrimitiveType::Capsule, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Plane, {0.5f, 0.f, 0.5f}},     {PrimitiveType::Quad, {0.5f, 0.5f, 0.f}}};
    for (const auto& [shape, extent] : cases) {
        SCOPED_TRACE(static_cast<int>(shape));
        const MeshData mesh = PrimitiveMeshes::Build(shape);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        Vector3 low{1, 1, 1}, high{-1, -1, -1};
        for (const MeshVertex& v : mesh.vertices) {
            low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y),
                   std::min(low.z, v.position.z)};
            high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y),
                    std::max(high.z, v.position.z)};
            EXPECT_NEAR(v.normal.Magnitude(), 1.f, 1e-4f);
            if (shape != PrimitiveType::Plane && shape != PrimitiveType::Quad) {
                EXPECT_GE(Vector3::Dot(v.normal, v.position), -1e-4f);  // points away from the centre
            }
        }
        EXPECT_NEAR(high.x, extent.x, 1e-4f);
        EXPECT_NEAR(high.y, extent.y, 1e-4f);
        EXPECT_NEAR(high.z, extent.z, 1e-4f);
        EXPECT_NEAR(low.x, -extent.x, 1e-4f);
        EXPECT_NEAR(low.y, -extent.y, 1e-4f);
        EXPECT_NEAR(low.z, -extent.z, 1e-4f);
        for (uint32_t index : mesh.indices)
            EXPECT_LT(index, mesh.vertices.size());
    }
    EXPECT_EQ(PrimitiveMeshes::Build(PrimitiveType::Plane).vertices[0].normal, Vector3::Up());
    EXPECT_EQ(PrimitiveMeshes::Build(PrimitiveType::Quad).vertices[0].normal,
              Vector3::Back());  // faces the camera
}

TEST(FrameClock, DeltasFollowTheClockAndAStallAdvancesAtMostTheCap) {
    FrameClock clock;
    EXPECT_EQ(clock.Tick(100.0), 0.f);
    const std::pair<double, float> ticks[] = {
        {100.016, 0.016f},               // a normal frame
        {103.0, FrameClock::MAX_DELTA},  // a three-second stall
        {102.0, 0.f},                    // a clock that stepped back
        {102.05, 0.05f},
    };
    for (const auto& [now, delta] : ticks)
        EXPECT_NEAR(clock.Tick(now), delta, 1e-4f) << now;
}

}  // namespace
}  // namespace fl::test
