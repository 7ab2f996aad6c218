#pragma once
#include <cstdint>

#include "engine/render/Frustum.h"
#include "engine/scene/Matrix4x4.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/Vector3.h"

namespace bh {

// What a renderer needs to know about the camera it is being drawn for.
struct CameraView {
    Matrix4x4 view;
    Matrix4x4 viewProjection;
    Vector3 position;
    Vector3 forward{0, 0, 1};
    Quaternion rotation;  // camera-facing quads take this rotation
    uint32_t cullingMask = 0xFFFFFFFFu;
    // Height of what the camera draws into, in window pixels: sizes given on screen (a 3D
    // text's outline) are measured against it.
    float pixelHeight = 0;
    Frustum frustum;

    // Distance in front of the camera along its view axis, for back-to-front sorting.
    float Depth(const Vector3& p) const { return Vector3::Dot(p - position, forward); }
};

}  // namespace bh
