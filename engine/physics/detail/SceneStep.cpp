#include "engine/physics/detail/PhysicsScene.h"

#include "engine/physics/detail/BulletMath.h"
#include "engine/scene/Transform.h"

// One step: sync, Bullet's step, dynamic poses written back, contacts collected.
namespace bh::phys {

void PhysicsScene::WriteBack() {
    writeOrder_.Compact();
    if (writeListStale_) {
        dynamicWrites_.clear();
        for (Actor* a : writeOrder_.items()) {
            if (!a->kinematic && !a->resting) dynamicWrites_.push_back(a);
        }
        writeListStale_ = false;
    }
    // Without a move of a step left to write, every kinematic body would be passed over.
    const std::vector<Actor*>& list = movesToWrite_ ? writeOrder_.items() : dynamicWrites_;
    bool left = false;
    for (Actor* a : list) {
        if (!a->inWorld) {
            left = left || a->movedThisStep;
            continue;
        }
        if (a->resting || (a->kinematic && !a->movedThisStep)) continue;
        a->movedThisStep = false;
        a->frameKept = false;
        const btTransform& x = a->rigid()->getWorldTransform();
        // The body's own watchers (it and its colliders) already have this pose; whatever hangs
        // below it has moved and hears of it.
        quiet_ = a->transform;
        a->transform->SetPositionAndRotation(FromBt(x.getOrigin()), FromBt(x.getRotation()));
        quiet_ = nullptr;
    }
    movesToWrite_ = left;
}

void PhysicsScene::Step(float dt) {
    Sync(true, dt);
    world_->stepSimulation(dt, 0);
    WriteBack();
    aabbsStale_ = true;
    // While some body rests, the pairs the step left untested are known to be as they were.
    tracker_.Collect(*dispatcher_, world_->predictiveManifolds(),
                     dispatcher_->judging ? &PhysicsScene::StillPair : nullptr);
    Rest();
    ++steps_;
}

void PhysicsScene::PrepareQuery() {
    Sync(false);
    // The step moved its dynamic bodies after Bullet last bounded them; kinematic ones were
    // placed and bounded as it began, and static ones do not move. They are bounded again in
    // Bullet's own order, as its updateAabbs would. A resting body did not move: its bounds
    // stand, and the next step's updateAabbs puts it where this would in the broadphase's
    // lists, as it does every body this would touch.
    if (aabbsStale_) {
        const btCollisionObjectArray& objects = world_->getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            btCollisionObject* o = objects[i];
            if (!o->isStaticOrKinematicObject() && o->isActive() && !DynamicsWorld::Resting(*o))
                world_->updateSingleAabb(o);
        }
        aabbsStale_ = false;
    }
}

}  // namespace bh::phys
