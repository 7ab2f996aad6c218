#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WatchedFieldCodec.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"

namespace bh {

BH_REFLECT(Collider) {
    b.Field("isTrigger", &Collider::isTrigger);
    b.Field("center", &Collider::center);
}

void Collider::OnEnable() {
    world_ = PhysicsWorld::Current();
    if (world_) world_->scene_->AddCollider(this);
}

void Collider::OnDisable() {
    if (world_) world_->scene_->RemoveCollider(this);
    world_ = nullptr;
}

Collider::~Collider() {
    if (world_ && entry_) world_->scene_->RemoveCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (entry_ && !entry_->pending) return entry_->owner;
    // Not yet taken in (or re-parented since): the nearest live body above decides.
    for (const Transform* t = transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            if (&c->GetType() != &Rigidbody::StaticType()) continue;
            if (c->isActiveAndEnabled()) return static_cast<Rigidbody*>(c.get());
        }
    }
    return nullptr;
}

}  // namespace bh
