#include "engine/render/Camera.h"

#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/render/EnumCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Mathf.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

BH_NAMED_ENUM_CODEC(bh::CameraClearFlags, "SolidColor", "Depth", "Nothing")

namespace bh {

BH_REFLECT(Camera) {
    b.Field("fieldOfView", &Camera::fieldOfView, {0.1, 179});
    b.Field("nearClipPlane", &Camera::nearClipPlane);
    b.Field("farClipPlane", &Camera::farClipPlane);
    b.Field("backgroundColor", &Camera::backgroundColor);
    b.Field("clearFlags", &Camera::clearFlags);
    b.Field("skyTopColor", &Camera::skyTopColor);
    b.Field("skyHorizonColor", &Camera::skyHorizonColor);
    b.Field("skyBottomColor", &Camera::skyBottomColor);
    b.Field("skyHorizonHeight", &Camera::skyHorizonHeight, {0, 1});
    b.Field("depth", &Camera::depth);
    b.Field("cullingMask", &Camera::cullingMask);
    b.Field("orthographic", &Camera::orthographic);
    b.Field("orthographicSize", &Camera::orthographicSize);
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

void Camera::HalfExtents(float& halfWidth, float& halfHeight) const {
    if (orthographic) {
        halfHeight = orthographicSize;
    } else {
        halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    }
    halfWidth = halfHeight * aspect();
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The inverse of the camera's rigid pose; scale on the camera object is ignored.
    const Transform* t = transform();
    const Quaternion inv = Quaternion::Inverse(t->rotation().normalized());
    const Matrix4x4 r = Matrix4x4::TRS({}, inv, {1, 1, 1});
    Matrix4x4 m = r;
    const Vector3 p = inv * t->position();
    m.at(0, 3) = -p.x;
    m.at(1, 3) = -p.y;
    m.at(2, 3) = -p.z;
    return m;
}

Matrix4x4 Camera::projectionMatrix() const {
    // The camera frame is left-handed with +Z ahead, as GL's clip space is, so no axis is
    // flipped: z = near maps to -1 and z = far to +1.
    float hw, hh;
    HalfExtents(hw, hh);
    const float n = nearClipPlane, f = farClipPlane;
    Matrix4x4 p;
    for (float& v : p.m) v = 0;
    if (orthographic) {
        p.at(0, 0) = 1.0f / hw;
        p.at(1, 1) = 1.0f / hh;
        p.at(2, 2) = 2.0f / (f - n);
        p.at(2, 3) = -(f + n) / (f - n);
        p.at(3, 3) = 1.0f;
    } else {
        p.at(0, 0) = 1.0f / hw;
        p.at(1, 1) = 1.0f / hh;
        p.at(2, 2) = (f + n) / (f - n);
        p.at(2, 3) = -2.0f * f * n / (f - n);
        p.at(3, 2) = 1.0f;
    }
    return p;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
    float hw, hh;
    HalfExtents(hw, hh);
    const float scale = orthographic ? 1.0f : (std::fabs(v.z) > 1e-6f ? v.z : 1e-6f);
    return {(v.x / (hw * scale) + 1.0f) * 0.5f, (v.y / (hh * scale) + 1.0f) * 0.5f, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
    float hw, hh;
    HalfExtents(hw, hh);
    const float scale = orthographic ? 1.0f : vp.z;
    const Vector3 local{(vp.x * 2.0f - 1.0f) * hw * scale, (vp.y * 2.0f - 1.0f) * hh * scale, vp.z};
    const Transform* t = transform();
    return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 vp = WorldToViewportPoint(world);
    return {vp.x * static_cast<float>(pixelWidth()), vp.y * static_cast<float>(pixelHeight()),
            vp.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint({screen.x / static_cast<float>(pixelWidth()),
                                 screen.y / static_cast<float>(pixelHeight()), screen.z});
}

Ray Camera::ViewportPointToRay(const Vector3& vp) const {
    const Vector3 onNear = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    if (orthographic) return Ray(onNear, transform()->forward());
    return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay({screen.x / static_cast<float>(pixelWidth()),
                               screen.y / static_cast<float>(pixelHeight()), 0});
}

CameraView Camera::BuildView() const {
    CameraView v;
    v.view = worldToCameraMatrix();
    v.viewProjection = projectionMatrix() * v.view;
    v.position = transform()->position();
    v.rotation = transform()->rotation();
    v.forward = v.rotation * Vector3::forward();
    v.cullingMask = cullingMask;
    v.pixelHeight = static_cast<float>(pixelHeight());
    v.frustum = Frustum::FromViewProjection(v.viewProjection);
    return v;
}

CameraFrame Camera::BuildFrame() const {
    CameraFrame f;
    f.view = worldToCameraMatrix();
    f.projection = projectionMatrix();
    f.viewProjection = f.projection * f.view;
    f.position = transform()->position();
    f.clearColor = clearFlags == CameraClearFlags::SolidColor;
    f.clearDepth = clearFlags != CameraClearFlags::Nothing;
    f.background = backgroundColor;
    f.sky = f.clearColor && skyTopColor.a > 0;
    f.skyHorizon = skyHorizonColor.a > 0 ? skyHorizonColor : backgroundColor;
    f.skyTop = f.sky ? skyTopColor : f.skyHorizon;
    f.skyBottom = skyBottomColor.a > 0 ? skyBottomColor : f.skyHorizon;
    if (!f.sky) f.skyBottom = f.skyHorizon;  // fog then fades toward the plain background
    f.skyHorizonHeight = Mathf::Clamp(skyHorizonHeight, 0.0f, 1.0f);
    return f;
}

void Camera::OnEnable() {
    RenderSystem::Get().Add(this);
}

void Camera::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Find()) rs->Remove(this);
}

namespace {
const std::vector<Camera*>& NoCameras() {
    static const std::vector<Camera*> none;
    return none;
}
}  // namespace

const std::vector<Camera*>& Camera::allCameras() {
    RenderSystem* rs = World::Current() ? RenderSystem::Find() : nullptr;
    return rs ? rs->cameras() : NoCameras();
}

int Camera::allCamerasCount() {
    return static_cast<int>(allCameras().size());
}

Camera* Camera::main() {
    const auto& cams = allCameras();
    for (Camera* c : cams) {
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    }
    return cams.empty() ? nullptr : cams.front();
}

}  // namespace bh
