#pragma once
// A bomb on the track: knocks the cube it touches out of the group. It may shuttle along a
// line or circle a point until its first hit, blow itself away or destroy itself. A boosted
// group smashes it harmlessly.
#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Vector3.h"

namespace bh {
class Rigidbody;
struct Collision;
}  // namespace bh

class BombBlock : public bh::Behaviour {
    BH_TYPE(BombBlock, bh::Behaviour)
public:
    enum class MoveType : int32_t { Line = 0, Rotation = 1 };

    bool isDestroy = false;
    bool isBomb = false;
    bh::Ref<bh::Rigidbody> rigid;
    float power = 5000.0f;
    bool isMoveBlock = false;
    bh::Vector3 WayPoint_Start;
    bh::Vector3 WayPoint_End;
    // Line: units per second; Rotation: radians per second.
    float fMoveSpeed = 10.0f;
    // Rotation: current angle in radians.
    float fMoveTime = 0.0f;
    // Rotation: centre of the circle (the position before the first frame).
    bh::Vector3 beginPosition;
    // Line: heading for WayPoint_End (true) or WayPoint_Start (false).
    bool isMoveDirection = false;
    MoveType movetype = MoveType::Line;
    float moveradius = 2.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const bh::Collision& collision) override;

private:
    bool tookCube_ = false;  // counted once among the stage's bomb hits
};
