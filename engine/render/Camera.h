#pragma once
// A camera draws the renderers on the layers of its culling mask, after clearing as its
// clear flags say, in ascending `depth` order. Screen points are pixels with the origin at the
// bottom-left and y up (the pointer's convention); their z is the distance in front of the
// camera in world units.
#include <cstdint>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Matrix4x4.h"
#include "engine/scene/Vector3.h"

namespace bh {

enum class CameraClearFlags : int { SolidColor, Depth, Nothing };

class Camera : public Component {
    BH_TYPE(Camera, Component)
public:
    // Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    // Distances from the camera in world units; 0 < near < far.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    // A gradient sky instead of the plain background (solid-colour clears only): drawn when
    // the top colour is opaque. The horizon colour fills the view from `skyHorizonHeight` (a
    // fraction of the view's height from the bottom) down; a transparent one takes the
    // background colour, a transparent bottom colour the horizon's.
    Color skyTopColor;
    Color skyHorizonColor;
    Color skyBottomColor;
    float skyHorizonHeight = 0.7f;
    // Cameras draw in ascending depth; later ones draw over earlier ones.
    float depth = 0.0f;
    // Bit n set: objects on layer n are drawn.
    uint32_t cullingMask = 0xFFFFFFFFu;
    bool orthographic = false;
    // Half the view's height in world units (orthographic).
    float orthographicSize = 5.0f;

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // World to the camera's own left-handed frame (+Z ahead).
    Matrix4x4 worldToCameraMatrix() const;
    // Camera frame to GL clip space (z from -1 at the near plane to 1 at the far plane).
    Matrix4x4 projectionMatrix() const;

    // Screen points are window pixels (origin bottom-left, y up) with z the distance from
    // the camera in world units.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // Viewport points run from (0, 0) at the bottom-left to (1, 1) at the top-right.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // The live camera on an object tagged "MainCamera", else the first live camera, else
    // nullptr.
    static Camera* main();
    static int allCamerasCount();
    static const std::vector<Camera*>& allCameras();

    // What the render system needs for one frame of this camera.
    CameraView BuildView() const;
    CameraFrame BuildFrame() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Half-extent of the view at distance 1 (perspective) or absolute (orthographic).
    void HalfExtents(float& halfWidth, float& halfHeight) const;
};

}  // namespace bh
