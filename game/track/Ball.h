#pragma once
// An object tagged "Ball" that the goal gate recolours.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace bh {
class Renderer;
class Rigidbody;
}  // namespace bh

class Ball : public bh::Behaviour {
    BH_TYPE(Ball, bh::Behaviour)
public:
    bh::Ref<bh::Rigidbody> rigidbodys;
    bh::Ref<bh::Renderer> m_renderer;

    void Start() override;
    void GoalCheck();
    // For events set up in the scene: a forward push.
    void ResultGoalpress(float BallEndPower);
};
