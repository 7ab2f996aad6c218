// The light's box around a slice of the view: it holds the slice, and it moves by whole
// texels and grows in steps, so shadow edges stay still while the camera glides.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ShadowFit.h"

namespace bh::test {
namespace {

constexpr int kResolution = 2048;
const Vector3 kSun = Vector3{-0.3f, -0.8f, 0.5f}.normalized();

// A slice of a view looking down +Z from `eye`: a small near rectangle, a wide far one.
void Slice(const Vector3& eye, float spread, Vector3 (&out)[8]) {
    for (int i = 0; i < 8; ++i) {
        const float d = (i & 4) ? 150.0f : 1.0f;
        const float w = d * 0.3f * spread, h = d * 0.5f * spread;
        out[i] = eye + Vector3{(i & 1) ? w : -w, (i & 2) ? h : -h, d};
    }
}

float TexelOf(const ShadowFit& fit, const Vector3& p, int axis) {
    const Vector3 c = fit.viewProjection.MultiplyPoint(p);
    return ((axis == 0 ? c.x : c.y) * 0.5f + 0.5f) * kResolution;
}

}  // namespace

TEST(ShadowFitTest, TheBoxHoldsTheSliceWithRoomTowardTheLight) {
    Vector3 corners[8];
    Slice({0, 40, -60}, 1.0f, corners);
    const ShadowFit fit = FitShadowMap(corners, kSun, kResolution, 50.0f);
    for (const Vector3& c : corners) {
        const Vector3 p = fit.viewProjection.MultiplyPoint(c);
        EXPECT_LE(std::fabs(p.x), 1.0f);
        EXPECT_LE(std::fabs(p.y), 1.0f);
        EXPECT_LE(std::fabs(p.z), 1.0f);
    }
    // A caster 40 units up the beam from the slice's middle is still inside.
    const Vector3 middle = (corners[0] + corners[7]) * 0.5f;
    EXPECT_LE(std::fabs(fit.viewProjection.MultiplyPoint(middle - kSun * 40.0f).z), 1.0f);
    EXPECT_GT(std::fabs(fit.viewProjection.MultiplyPoint(middle - kSun * 500.0f).z), 1.0f);
    EXPECT_NEAR(fit.texel * kResolution, fit.size, 1e-3f);
    EXPECT_EQ(std::fmod(fit.size, kShadowSizeStep), 0.0f);
}

TEST(ShadowFitTest, AGlidingCameraMovesTheMapByWholeTexels) {
    const Vector3 fixedPoint{3.3f, 0.0f, 40.7f};
    Vector3 corners[8];
    Slice({0, 40, -60}, 1.0f, corners);
    const ShadowFit first = FitShadowMap(corners, kSun, kResolution, 50.0f);
    for (float step : {0.013f, 0.29f, 1.7f, 23.0f}) {
        SCOPED_TRACE(step);
        Slice({0.4f * step, 40, -60 + step}, 1.0f, corners);
        const ShadowFit moved = FitShadowMap(corners, kSun, kResolution, 50.0f);
        EXPECT_EQ(moved.size, first.size);
        for (int axis = 0; axis < 2; ++axis) {
            const float shift = TexelOf(moved, fixedPoint, axis) - TexelOf(first, fixedPoint, axis);
            EXPECT_NEAR(shift, std::round(shift), 0.02f) << "axis " << axis;
        }
    }
}

TEST(ShadowFitTest, TheBoxGrowsInStepsAsTheViewWidens) {
    Vector3 corners[8];
    Slice({0, 40, -60}, 1.0f, corners);
    const float base = FitShadowMap(corners, kSun, kResolution, 50.0f).size;
    // A field of view easing wider by a hair keeps the box (and its texels) as they were.
    Slice({0, 40, -60}, 1.0005f, corners);
    EXPECT_EQ(FitShadowMap(corners, kSun, kResolution, 50.0f).size, base);
    Slice({0, 40, -60}, 1.5f, corners);
    EXPECT_GE(FitShadowMap(corners, kSun, kResolution, 50.0f).size, base + kShadowSizeStep);
}

}  // namespace bh::test
