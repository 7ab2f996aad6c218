#pragma once
// Queries against the physics world of the running game: ray casts and box overlaps, plus the
// world's global settings. Every query first brings the physics world up to date with
// transforms written since the last step, so it sees the scene as it is now.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/Vector3.h"

namespace bh {

class Collider;

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction : int32_t {
    UseGlobal = 0,  // as Physics::queriesHitTriggers() says
    Ignore = 1,
    Collide = 2,
};

class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    // Layer 2, "Ignore Raycast": left out of ray casts unless a mask names it.
    static constexpr uint32_t kIgnoreRaycastLayer = 1u << 2;
    static constexpr uint32_t kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The first collider on a layer of `layerMask` that the ray from `origin` along
    // `direction` meets within `maxDistance`. Colliders that contain the origin are not hit,
    // so a ray cast from inside an object's own collider sees what lies beyond it.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders on a layer of `layerMask` that touch or lie inside the box, in the order they
    // joined the physics world.
    static std::vector<Collider*> OverlapBox(
        const Vector3& center, const Vector3& halfExtents,
        const Quaternion& orientation = Quaternion::identity(), uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same without allocating: fills `results` and answers how many it stored (the rest
    // of the colliders found are dropped when `results` is full).
    static int OverlapBoxNonAlloc(
        const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
        const Quaternion& orientation = Quaternion::identity(), uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Whether queries see triggers by default (true unless set otherwise; per world).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Pushes transforms written since the last step into the physics world now.
    static void SyncTransforms();

    // Declares how many colliders of each shape and how many bodies can be in the physics world
    // at once (counts of components, those already in included), so that it makes room for
    // them now and objects that join later, up to those counts, allocate nothing. Declarations
    // only ever add room; joining beyond them still works and allocates.
    static void Reserve(size_t boxColliders, size_t sphereColliders, size_t bodies);
};

}  // namespace bh
