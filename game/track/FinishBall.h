#pragma once
// A finish ball: driven at its launch velocity while there is ground under it, then left to
// fall (and, for gem and skinned balls, to tumble).
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Vector3.h"

namespace bh {
class Rigidbody;
}

class FinishBall : public bh::Behaviour {
    BH_TYPE(FinishBall, bh::Behaviour)
public:
    // How far below its centre a ball looks for ground. Whatever the ray meets counts as
    // ground and keeps the ball driven, so a finish hole's counter must lie out of its reach.
    static constexpr float kGroundRayLength = 1.0f;

    bh::Ref<bh::Rigidbody> rigid;
    bh::Vector3 velocity;
    bool isFire = false;
    bool isGem = false;
    // Entry k - 2 is the look of ball skin k; empty on the plain ball.
    std::vector<bh::Ref<bh::GameObject>> skins;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Fire(bh::Vector3 _velocity, int skinIndex);
};
