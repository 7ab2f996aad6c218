#include "engine/physics/detail/PhysicsScene.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/ScenePoses.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

// Bringing Bullet up to date with the scene: the lists the components push to, drained.
namespace bh::phys {
namespace {

// Appends `item` to `list` unless it is on it already, remembering where.
template <class T>
void Enlist(std::vector<T*>& list, T* item, uint32_t& slot) {
    if (slot != kNoSlot) return;
    slot = static_cast<uint32_t>(list.size());
    list.push_back(item);
}

template <class T>
void Delist(std::vector<T*>& list, uint32_t& slot) {
    if (slot == kNoSlot) return;
    list[slot] = nullptr;
    slot = kNoSlot;
}

// The list's items in the order given, its empty slots gone, every slot forgotten.
template <class T, class Before>
void Settle(std::vector<T*>& list, uint32_t T::*slot, Before before) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    for (T* item : list) item->*slot = kNoSlot;
    std::sort(list.begin(), list.end(), before);
}

}  // namespace

void ColliderEntry::TransformChanged(uint8_t what) {
    scene->EntryMoved(*this, what);
}

void Actor::TransformChanged(uint8_t what) {
    scene->ActorMoved(*this, what);
}

void PhysicsScene::EntryMoved(ColliderEntry& e, uint8_t what) {
    if (quiet_ && e.collider->transform() == quiet_) return;
    e.moved = true;
    e.reshaped = e.reshaped || (what & TransformWatcher::kReshaped) != 0;
    e.reparented = e.reparented || (what & TransformWatcher::kReparented) != 0;
    Enlist(movedEntries_, &e, e.movedSlot);
}

void PhysicsScene::ActorMoved(Actor& a, uint8_t what) {
    if (a.transform == quiet_) return;
    if (what & (TransformWatcher::kReshaped | TransformWatcher::kReparented)) a.frameKept = false;
    a.moved = true;
    a.reparented = a.reparented || (what & TransformWatcher::kReparented) != 0;
    Enlist(movedActors_, &a, a.movedSlot);
}

void PhysicsScene::MarkPending(ColliderEntry& e) {
    e.pending = true;
    Enlist(pendingEntries_, &e, e.pendingSlot);
}

void PhysicsScene::QueueOwnerCheck(ColliderEntry& e) {
    // Marked pending only in the next flush, so that until then the collider still reports the
    // owner it was given.
    Enlist(pendingEntries_, &e, e.pendingSlot);
}

void PhysicsScene::MarkDirty(Actor& a) {
    a.dirty = true;
    Enlist(dirtyActors_, &a, a.dirtySlot);
}

void PhysicsScene::Unqueue(ColliderEntry& e) {
    Delist(movedEntries_, e.movedSlot);
    Delist(pendingEntries_, e.pendingSlot);
    e.moved = e.reshaped = e.reparented = false;
}

void PhysicsScene::Unqueue(Actor& a) {
    Delist(movedActors_, a.movedSlot);
    Delist(dirtyActors_, a.dirtySlot);
    a.moved = a.reparented = false;
}

void PhysicsScene::Flush() {
    // Both lists are worked through in joining order, the order a full pass over every entry
    // and actor would take, so Bullet sees the same adds in the same order.
    if (!pendingEntries_.empty()) {
        Settle(
            pendingEntries_, &ColliderEntry::pendingSlot,
            [](const ColliderEntry* x, const ColliderEntry* y) { return x->joinId < y->joinId; });
        for (ColliderEntry* e : pendingEntries_) e->pending = true;
        // Assign adds no entry to the list; it may add actors to the dirty list.
        for (ColliderEntry* e : pendingEntries_) {
            if (e->pending) Assign(*e);
        }
        pendingEntries_.clear();
    }
    if (!dirtyActors_.empty()) {
        Settle(dirtyActors_, &Actor::dirtySlot,
               [](const Actor* x, const Actor* y) { return x->serial < y->serial; });
        for (Actor* a : dirtyActors_) {
            if (a->dirty) Rebuild(*a);
        }
        dirtyActors_.clear();
    }
    CloseGaps();
    if (orderDirty_) {
        std::vector<Actor*>& order = writeOrder_.items();
        std::sort(order.begin(), order.end(), [](const Actor* x, const Actor* y) {
            return x->depth != y->depth ? x->depth < y->depth : x->serial < y->serial;
        });
        writeOrder_.Renumber();
        writeListStale_ = true;
        orderDirty_ = false;
    }
}

bool PhysicsScene::RefreshEntry(ColliderEntry& e, bool transformChanged) {
    const Collider* c = e.collider;
    const Vector3 dims = DimsOf(c);
    const Vector3 scale = transformChanged ? c->transform()->lossyScale() : e.scale;
    const bool shapeDiffers = dims != e.dims || scale != e.scale;
    const bool centerDiffers = c->center != e.center;
    if (!shapeDiffers && !centerDiffers) return false;
    e.dims = dims;
    e.scale = scale;
    e.center = c->center;
    if (shapeDiffers) ApplyEntryShape(e);
    if (Actor* a = e.actor) {
        a->shapeChanged = true;
        // A body that used the shape directly needs a compound once the shape is off-centre.
        if (a->kind == ActorKind::Body && !a->compound && e.center != Vector3{}) MarkDirty(*a);
    }
    return true;
}

bool PhysicsScene::ApplyBodySettings(Actor& a) {
    Rigidbody& rb = *a.body;
    btRigidBody* body = a.rigid();
    bool readd = false;
    if (rb.isKinematic != a.kinematic) {
        a.kinematic = rb.isKinematic;
        a.frameKept = false;
        writeListStale_ = true;
        a.mass = rb.mass;
        ApplyMass(a);
        ApplyDetection(a);
        // A body that turns kinematic starts from rest where it is.
        if (a.kinematic) body->setInterpolationWorldTransform(body->getWorldTransform());
        readd = true;
    } else if (!a.kinematic && rb.mass != a.mass) {
        a.mass = rb.mass;
        ApplyMass(a);
    }
    if (rb.constraints != a.constraints) ApplyConstraints(a);
    if (rb.collisionDetectionMode != a.detection) ApplyDetection(a);
    a.useGravity = rb.useGravity;
    const btVector3 g = (a.useGravity && !a.kinematic) ? gravity_ : btVector3(0, 0, 0);
    if (g != a.gravityApplied) {
        a.gravityApplied = g;
        body->setGravity(g);
    }
    if (readd && a.inWorld) {
        RemoveFromWorld(a);
        AddToWorld(a);
    }
    return readd;
}

void PhysicsScene::PlaceFromTransform(Actor& a) {
    // Only the body's own transform places it: its children move when it writes back.
    btRigidBody* rb = a.rigid();
    if (a.kinematic && a.frameKept) {
        // Moved without a turn: the basis Bullet holds is the one this rotation gave.
        btTransform pose = rb->getWorldTransform();
        pose.setOrigin(ToBt(a.transform->position()));
        rb->setWorldTransform(pose);
    } else {
        PlaceBody(a, PoseOfTransform(a.transform), !a.kinematic);
        a.frameKept = a.kinematic;
    }
}

bool PhysicsScene::StepQuietly(Actor& a) {
    // What most actors need in a step with no field or layer written: a still static or loose
    // trigger nothing, a kinematic body of one plain shape at most its new place.
    if (a.kind != ActorKind::Body) return !a.body && !a.shapeChanged && !a.members[0]->moved;
    if (!a.kinematic || a.compound || a.shapeChanged || a.reparented || a.hasMove || a.hasTurn) {
        return false;
    }
    if (a.moved) PlaceFromTransform(a);
    return true;
}

void PhysicsScene::SyncActor(Actor& a, bool stepping, float dt, bool fieldsWritten,
                             bool layersWritten) {
    Transform* t = a.transform;
    if (layersWritten && t->gameObject()->layer() != a.layer && a.inWorld) {
        RemoveFromWorld(a);
        AddToWorld(a);
    }
    if (a.resting) {
        if (!UnrestNeeded(a, fieldsWritten)) return;
        Unrest(a);
    }
    if (a.kind != ActorKind::Body) {
        // A trigger that moves with a body follows it every step.
        if (a.body || a.members[0]->moved || a.shapeChanged) {
            const btTransform pose = ShapeWorldPose(*a.members[0]);
            a.object->setWorldTransform(pose);
            a.object->setInterpolationWorldTransform(pose);
            a.placedAt = steps_;
            // Bullet bounds the moving ones itself at the start of its step.
            if (a.inWorld && !(stepping && a.body)) world_->updateSingleAabb(a.object.get());
        }
        a.shapeChanged = false;
        return;
    }

    btRigidBody* rb = a.rigid();
    // The settings are the fields and the world's gravity, whose writes are all noticed.
    if (fieldsWritten) ApplyBodySettings(a);
    bool membersMoved = a.shapeChanged;
    if (a.compound) {
        for (const ColliderEntry* m : a.members) {
            if (m->moved) membersMoved = true;
        }
        if (membersMoved) UpdateCompoundChildren(a);
    }
    if (a.shapeChanged) {
        if (!a.kinematic) ApplyMass(a);
        ApplyDetection(a);
        a.shapeChanged = false;
    }
    if (a.reparented) {
        const int depth = DepthOf(t);
        if (depth != a.depth) {
            a.depth = depth;
            orderDirty_ = true;
        }
    }

    bool placed = false;
    if (stepping && (a.hasMove || a.hasTurn)) {
        const btTransform pose(ToBt(a.hasTurn ? a.moveRotation : t->rotation()),
                               ToBt(a.hasMove ? a.movePosition : t->position()));
        PlaceBody(a, pose, !a.kinematic);
        a.hasMove = a.hasTurn = false;
        a.movedThisStep = true;
        movesToWrite_ = true;
        placed = true;
    } else if (a.moved) {
        PlaceFromTransform(a);
        placed = true;
    }
    if ((placed || membersMoved) && a.inWorld && !stepping) world_->updateSingleAabb(rb);

    if (!stepping) return;
    // A kinematic body's velocity of the step is worked out by Bullet as the step begins, from
    // where it was to where it is placed; contacts read it there.
    if (a.kinematic) return;
    const float drag = a.body->drag;
    if (drag > 0.0f) rb->setLinearVelocity(rb->getLinearVelocity() * (1.0f / (1.0f + dt * drag)));
    const float angularDrag = a.body->angularDrag;
    if (angularDrag > 0.0f) {
        rb->setAngularVelocity(rb->getAngularVelocity() * (1.0f / (1.0f + dt * angularDrag)));
    }
    a.preLinear = rb->getLinearVelocity();
    a.preAngular = rb->getAngularVelocity();
}

void PhysicsScene::CheckEntry(ColliderEntry& e) {
    const Collider* c = e.collider;
    if (c->isTrigger != e.trigger) {
        MarkPending(e);
    } else if (e.reparented && !e.pending &&
               !(e.owner && e.owner->gameObject() == c->gameObject())) {
        // A new parent above may mean a new owner: look for it again.
        if (FindOwner(c) != e.owner) MarkPending(e);
    }
    // Only a turn, a scale or a new parent changes the world scale; a move keeps it exactly.
    RefreshEntry(e, e.reshaped);
}

void PhysicsScene::Touch(Actor* a) {
    if (!a || a->touched) return;
    a->touched = true;
    touched_.push_back(a);
}

void PhysicsScene::ClearMoves() {
    for (ColliderEntry* e : movedEntries_) {
        if (!e) continue;
        e->moved = e->reshaped = e->reparented = false;
        e->movedSlot = kNoSlot;
    }
    movedEntries_.clear();
    for (Actor* a : movedActors_) {
        if (!a) continue;
        a->moved = a->reparented = false;
        a->movedSlot = kNoSlot;
    }
    movedActors_.clear();
}

void PhysicsScene::CloseGaps() {
    entries_.Compact();
    actors_.Compact();
    writeOrder_.Compact();
}

void PhysicsScene::Sync(bool stepping, float dt) {
    CloseGaps();
    // A field written anywhere since the last look, or the world's gravity: every component is
    // looked at, as nothing says which one changed.
    const bool everything = settingsChanged_ || FieldWrites::Count() != seenFieldWrites_;
    seenFieldWrites_ = FieldWrites::Count();
    settingsChanged_ = false;
    if (everything) {
        for (auto& e : entries_.items()) {
            if (e) CheckEntry(*e);
        }
    } else {
        // A move alone keeps an entry's scale and owner, and its fields were not written.
        for (size_t i = 0; i < movedEntries_.size(); ++i) {
            ColliderEntry* e = movedEntries_[i];
            if (e && (e->reshaped || e->reparented)) CheckEntry(*e);
        }
    }
    Flush();
    if (stepping || everything) {
        // Every actor, in joining order: moves, drag and velocities of the step, and layers
        // when one was written.
        const bool layers = everything || GameObject::LayerWrites() != seenLayerWrites_;
        const bool quiet = stepping && !layers;
        for (auto& a : actors_.items()) {
            if (!a || (quiet && StepQuietly(*a))) continue;
            SyncActor(*a, stepping, dt, everything, layers);
        }
        seenLayerWrites_ = GameObject::LayerWrites();
    } else {
        // Between steps only what moved, and the triggers that follow a body, in joining order.
        for (ColliderEntry* e : movedEntries_) {
            if (e) Touch(e->actor);
        }
        for (Actor* a : movedActors_) Touch(a);
        for (Actor* a : riders_) Touch(a);
        // In joining order. A group's cubes come in that order already; a big unordered crowd
        // is taken from the list of actors, which is in that order, rather than sorted.
        auto bySerial = [](const Actor* x, const Actor* y) { return x->serial < y->serial; };
        if (!std::is_sorted(touched_.begin(), touched_.end(), bySerial)) {
            if (touched_.size() * 8 > actors_.items().size()) {
                touched_.clear();
                for (auto& a : actors_.items()) {
                    if (a && a->touched) touched_.push_back(a.get());
                }
            } else {
                std::sort(touched_.begin(), touched_.end(), bySerial);
            }
        }
        for (Actor* a : touched_) {
            a->touched = false;
            SyncActor(*a, false, 0.0f, false, true);
        }
        touched_.clear();
    }
    if (orderDirty_) Flush();
    ClearMoves();
}

}  // namespace bh::phys
