#pragma once
// Where the directional light's shadow map lies: an orthographic box along the light around
// the slice of the camera's view that gets shadows. The box is square, its size moves in
// coarse steps and its centre in whole texels, so a camera gliding along the track (or a
// field of view easing in and out) leaves the shadow edges still instead of shimmering.
#include "engine/render/Frustum.h"
#include "engine/scene/Matrix4x4.h"
#include "engine/scene/Vector3.h"

namespace bh {

struct ShadowFit {
    Matrix4x4 viewProjection;  // world to the light's clip space
    Frustum frustum;           // the box, for culling casters
    float texel = 0;           // world units per texel
    float size = 0;            // the box's side across the light, world units
};

// `corners`: the eight world corners of the view slice to cover. `reach`: how far beyond the
// slice, toward the light, casters still throw shadows into it.
ShadowFit FitShadowMap(const Vector3 (&corners)[8], const Vector3& lightDirection, int resolution,
                       float reach);

// Size steps of the box, in world units: a box never shrinks or grows by less.
constexpr float kShadowSizeStep = 8.0f;

}  // namespace bh
