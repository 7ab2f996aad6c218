#pragma once
// The goal gate at the end of a segment: the first cube of the group to enter it turns the
// group into finish balls. Objects tagged "Ball" passing through are recoloured once.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace bh {
class BoxCollider;
}

class Goal : public bh::Behaviour {
    BH_TYPE(Goal, bh::Behaviour)
public:
    // The gate's own trigger; off until Init.
    bh::Ref<bh::BoxCollider> colliders;
    // When the group root passes its z, forward motion ends.
    bh::Ref<bh::GameObject> SpeedLineObject;

    void Awake() override;
    void Init();
    void OnTriggerEnter(bh::Collider& other) override;
};
