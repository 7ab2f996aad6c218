/*
 * Builds the orthographic view and projection that cover eight corners as seen along the light.
 * The corners are turned into light space and boxed, then the box is sized in steps, snapped to
 * texels and stretched toward the light before the matrices and the culling frustum are made from
 * it.
 */
#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Quaternion.h"

namespace bh {

ShadowFit FitShadowMap(const Vector3 (&corners)[8], const Vector3& lightDirection, int resolution,
                       float reach) {
    const Vector3 forward = lightDirection.normalized();
    // Any up that is not the light's own axis; straight-down light takes +Z.
    const Vector3 up = std::fabs(forward.y) < 0.99f ? Vector3::up() : Vector3::forward();
    // The light's frame is built like a camera's, so faces wind the same way in both passes.
    const Quaternion inv = Quaternion::Inverse(Quaternion::LookRotation(forward, up).normalized());
    const Matrix4x4 view = Matrix4x4::TRS({}, inv, {1, 1, 1});

    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const Vector3& c : corners) {
        const Vector3 p = view.MultiplyPoint3x4(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    ShadowFit fit;
    const float span = std::max({hi.x - lo.x, hi.y - lo.y, 1.0f});
    // Rounds up to the step: a span of 19 gives a box of 24, and at 2048 texels a side each texel
    // is 24 / 2048, about 0.0117 units.
    fit.size = std::ceil(span / kShadowSizeStep) * kShadowSizeStep;
    fit.texel = fit.size / static_cast<float>(std::max(resolution, 1));
    const float cx = std::floor((lo.x + hi.x) * 0.5f / fit.texel) * fit.texel;
    const float cy = std::floor((lo.y + hi.y) * 0.5f / fit.texel) * fit.texel;
    // Light-space z grows along the light, so lowering the near plane takes in casters between the
    // light and the slice. The far plane stays at least one unit beyond it, which keeps the depth
    // divisions below finite.
    const float zNear = lo.z - std::max(reach, 0.0f);
    const float zFar = std::max(hi.z, zNear + 1.0f);

    Matrix4x4 proj;
    for (float& v : proj.m) v = 0;
    const float half = fit.size * 0.5f;
    proj.at(0, 0) = 1.0f / half;
    proj.at(0, 3) = -cx / half;
    proj.at(1, 1) = 1.0f / half;
    proj.at(1, 3) = -cy / half;
    // Maps zNear to -1 and zFar to +1.
    proj.at(2, 2) = 2.0f / (zFar - zNear);
    proj.at(2, 3) = -(zFar + zNear) / (zFar - zNear);
    proj.at(3, 3) = 1.0f;
    fit.viewProjection = proj * view;
    fit.frustum = Frustum::FromViewProjection(fit.viewProjection);
    return fit;
}

}  // namespace bh
