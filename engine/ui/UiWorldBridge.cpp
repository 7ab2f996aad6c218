/*
 * Connects the interface to the main camera and the physics world; without a main camera both
 * functions report failure and leave their output untouched.
 */
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

namespace bh::detail {

GameObject* DefaultWorldRaycast(Vector2 pixels, Vector3& hitPoint) {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    const Ray ray = camera->ScreenPointToRay({pixels.x, pixels.y, 0});
    RaycastHit hit;
    // The far plane bounds the ray, so objects beyond the camera's drawing range are not hit.
    if (!Physics::Raycast(ray.origin, ray.direction, hit, camera->farClipPlane)) return nullptr;
    hitPoint = hit.point;
    return hit.gameObject();
}

bool DefaultWorldCamera(Matrix4x4& viewProjection) {
    Camera* camera = Camera::main();
    if (!camera) return false;
    viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
    return true;
}

}  // namespace bh::detail
