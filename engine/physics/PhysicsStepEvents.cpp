#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/platform/Guard.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

// The step and its events: the scene collects this step's new contacts and trigger entries into
// one list, then a single pass hands each to the behaviours on both sides.
namespace bh {
namespace {

// Still there to be told: not destroyed, enabled on an active object, and still the same
// membership of the physics world that the contact was found for.
bool Reachable(Collider* c, uint32_t joinId, const phys::ColliderEntry* entry) {
    return c && c->isActiveAndEnabled() && entry && entry->joinId == joinId;
}

}  // namespace

void PhysicsWorld::FixedStep(float dt) {
    // A callback of this step asking for another step would run the world inside itself.
    BH_GUARD(!stepping_,
             "a physics step was asked for from inside a step's contact or trigger "
             "callback; the nested step is skipped");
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

    // The collider's own object first, then the object of the body it moves with. Entries are
    // kept for reuse, never freed while the world lives, so the caches stay valid even if the
    // collider leaves during a callback.
    GameObject* targets[2] = {self->gameObject(), nullptr};
    if (Rigidbody* body = selfBody.get(); body && body->gameObject() != targets[0]) {
        targets[1] = body->gameObject();
    }
    phys::ColliderEntry* entry = self->entry_;
    for (int k = 0; k < 2; ++k) {
        GameObject* go = targets[k];
        if (!go) continue;
        phys::BehaviourCache& cache = entry->listeners[k];
        const size_t n = go->components().size();
        for (size_t i = 0; i < n && i < go->components().size(); ++i) {
            Behaviour* b = cache.At(*go, i);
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

}  // namespace bh
