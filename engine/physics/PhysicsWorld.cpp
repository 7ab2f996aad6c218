#include "engine/physics/PhysicsWorld.h"

#include <utility>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/physics/detail/SceneQueries.h"
#include "engine/platform/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace bh {
namespace {

bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : scene_(std::make_unique<phys::PhysicsScene>()),
      queries_(std::make_unique<phys::SceneQueries>(*scene_)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Current() {
    World* w = World::Current();
    return w ? w->GetOrAddSystem<PhysicsWorld>() : nullptr;
}

Vector3 PhysicsWorld::gravity() const {
    return phys::FromBt(scene_->gravity());
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    scene_->SetGravity(phys::ToBt(g));
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Warning("IgnoreLayerCollision: layers must be 0..31, got ", layerA, " and ", layerB);
        return;
    }
    scene_->SetLayerIgnored(layerA, layerB, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return ValidLayer(layerA) && ValidLayer(layerB) && scene_->LayerIgnored(layerA, layerB);
}

void PhysicsWorld::SyncTransforms() {
    scene_->PrepareQuery();
}

void PhysicsWorld::Reserve(size_t boxColliders, size_t sphereColliders, size_t bodies) {
    scene_->Reserve(boxColliders, sphereColliders, bodies);
}

void PhysicsWorld::SetResting(bool on) {
    scene_->SetResting(on);
}

bool PhysicsWorld::resting() const {
    return scene_->resting();
}

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore:
            return false;
        case QueryTriggerInteraction::Collide:
            return true;
        case QueryTriggerInteraction::UseGlobal:
            break;
    }
    return queriesHitTriggers_;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                           float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
    return queries_->Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers),
                             hit);
}

int PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                             const Quaternion& orientation, uint32_t layerMask,
                             QueryTriggerInteraction triggers, std::span<Collider*> results) {
    const auto& found =
        queries_->OverlapBox(center, halfExtents, orientation, layerMask, HitsTriggers(triggers));
    const size_t n = std::min(found.size(), results.size());
    for (size_t i = 0; i < n; ++i) results[i] = found[i]->collider;
    return static_cast<int>(n);
}

void PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                              const Quaternion& orientation, uint32_t layerMask,
                              QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
    const auto& found =
        queries_->OverlapBox(center, halfExtents, orientation, layerMask, HitsTriggers(triggers));
    for (const phys::ColliderEntry* e : found) out.push_back(e->collider);
}

PhysicsWorld::Counts PhysicsWorld::counts() const {
    Counts c;
    for (const auto& a : scene_->actors()) {
        if (!a) continue;
        switch (a->kind) {
            case phys::ActorKind::Body:
                ++c.bodies;
                break;
            case phys::ActorKind::Static:
                ++c.staticColliders;
                break;
            case phys::ActorKind::Trigger:
                ++c.triggers;
                break;
        }
    }
    c.contactPairs = scene_->tracker().touchingPairs();
    c.resting = static_cast<int>(scene_->restingCount());
    return c;
}

std::vector<uint64_t> PhysicsWorld::BulletOrder() const {
    auto key = [](const btCollisionObject* a, const btCollisionObject* b) -> uint64_t {
        const phys::Actor* x = phys::ActorOf(a);
        const phys::Actor* y = phys::ActorOf(b);
        uint64_t i = x ? x->serial : 0, j = y ? y->serial : 0;
        if (i > j) std::swap(i, j);
        return i << 32 | j;
    };
    std::vector<uint64_t> out;
    const btBroadphasePairArray& pairs = scene_->pairCache().getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        out.push_back(
            key(static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject),
                static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject)));
    }
    out.push_back(0);
    btDispatcher* dispatcher = scene_->world().getDispatcher();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        out.push_back(key(m->getBody0(), m->getBody1()));
    }
    return out;
}

}  // namespace bh
