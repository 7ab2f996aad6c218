#include "game/track/Goal.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Reflect.h"
#include "game/track/Ball.h"
#include "game/track/TrackStage.h"

BH_REFLECT(Goal) {
    b.Field("colliders", &Goal::colliders);
    b.Field("SpeedLineObject", &Goal::SpeedLineObject);
}

void Goal::Awake() {
    colliders = GetComponent<bh::BoxCollider>();
    if (bh::BoxCollider* c = colliders.get()) c->SetEnabled(false);
}

void Goal::Init() {
    if (bh::BoxCollider* c = colliders.get()) c->SetEnabled(true);
}

void Goal::OnTriggerEnter(bh::Collider& other) {
    bh::GameObject* go = other.gameObject();
    if (go->CompareTag("Player")) {
        // Fires once: later cubes and the finish balls pass through.
        bh::BoxCollider* c = colliders.get();
        if (c && !c->enabled()) return;
        if (TrackStage* stage = TrackStage::Current()) stage->BlockGoalEvent();
        if (c) c->SetEnabled(false);
    } else if (go->CompareTag("Ball")) {
        if (Ball* ball = go->GetComponent<Ball>()) {
            ball->GoalCheck();
            go->tag = "Untagged";
        }
    }
}
