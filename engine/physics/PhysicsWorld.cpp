#include "engine/physics/PhysicsWorld.h"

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

// Still there to be told: not destroyed, enabled on an active object, and still the same
// membership of the physics world that the contact was found for.
bool Reachable(Collider* c, uint32_t joinId, const phys::ColliderEntry* entry) {
    return c && c->isActiveAndEnabled() && entry && entry->joinId == joinId;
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

void PhysicsWorld::FixedStep(float dt) {
    if (stepping_) return;
    stepping_ = true;
    scene_->Step(dt);
    // Callbacks may switch things off, destroy, query or move; the event list stays as it is
    // until the next step.
    for (const phys::PairEvent& event : scene_->tracker().events()) Dispatch(event);
    stepping_ = false;
}

void PhysicsWorld::Dispatch(const phys::PairEvent& event) {
    DispatchSide(event, 0);
    DispatchSide(event, 1);
}

void PhysicsWorld::DispatchSide(const phys::PairEvent& event, int side) {
    const Ref<Collider>& selfRef = side == 0 ? event.a : event.b;
    const Ref<Collider>& otherRef = side == 0 ? event.b : event.a;
    const uint32_t selfJoin = side == 0 ? event.joinA : event.joinB;
    const uint32_t otherJoin = side == 0 ? event.joinB : event.joinA;
    const Ref<Rigidbody>& selfBody = side == 0 ? event.bodyA : event.bodyB;
    const Ref<Rigidbody>& otherBody = side == 0 ? event.bodyB : event.bodyA;

    auto reachable = [&]() {
        Collider* self = selfRef.get();
        Collider* other = otherRef.get();
        return self && other && Reachable(self, selfJoin, self->entry_) &&
               Reachable(other, otherJoin, other->entry_);
    };
    if (!reachable()) return;
    Collider* self = selfRef.get();
    Collider* other = otherRef.get();

    Collision collision;
    if (!event.trigger) {
        const auto points = scene_->tracker().points();
        collision.gameObject = other->gameObject();
        collision.collider = other;
        collision.rigidbody = otherBody.get();
        collision.contacts =
            points.subspan(event.first + (side == 0 ? 0 : event.count), event.count);
        collision.relativeVelocity =
            side == 0 ? event.relativeVelocity : Vector3{} - event.relativeVelocity;
    }

    // The collider's own object first, then the object of the body it moves with.
    GameObject* targets[2] = {self->gameObject(), nullptr};
    if (Rigidbody* body = selfBody.get(); body && body->gameObject() != targets[0]) {
        targets[1] = body->gameObject();
    }
    for (GameObject* go : targets) {
        if (!go) continue;
        const size_t n = go->components().size();
        for (size_t i = 0; i < n && i < go->components().size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->components()[i].get());
            if (!b || !b->isActiveAndEnabled()) continue;
            // A callback may have switched either side off or taken it out of the world.
            if (!reachable()) return;
            if (event.trigger) {
                b->OnTriggerEnter(*other);
            } else {
                b->OnCollisionEnter(collision);
            }
        }
    }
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
    return c;
}

}  // namespace bh
