#pragma once
// Carries the player's group forward and steers it sideways after the finger, inside the
// track's side walls. GameManager calls InputUpdate once per fixed step while playing and
// hands it the group's register and the state; the steering tells it back when the group has
// passed the speed line.
#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Vector3.h"
#include "game/track/GameState.h"
#include "game/track/WallProbe.h"

namespace bh {
class Rigidbody;
class Renderer;
}  // namespace bh
class CubeRegister;
class Goal;

class InputController : public bh::Behaviour {
    BH_TYPE(InputController, bh::Behaviour)
public:
    // Root of the player's group; every cube of the group is a direct child of it.
    bh::Ref<bh::GameObject> holeObject;
    // Screen position (pixels) of the finger when the current drag was anchored.
    bh::Vector3 firstTouchPosition;
    // One world position per cube of the group, in body-list order; empty without a drag.
    std::vector<bh::Vector3> holeTouchPosition;
    // World units per pixel of sideways finger travel (set to 0.03 at stage set-up).
    float touchvalue = 0.02f;
    // Centre limits of a cube's target; replaced by the walls' inner faces at start.
    float MinX = -11.0f;
    float MaxX = 11.0f;
    // Greatest sideways speed of a cube towards its target, units per second.
    float PlayerMoveSpeed = 10.0f;
    // Layers the side walls lie on.
    uint32_t walllayer = 0;
    // Launch speed of the finish balls; written at set-up, read by the goal event.
    float BallEndPower = 200.0f;
    // The goal whose speed line ends the forward run (the last segment's).
    bh::Ref<Goal> GoalScript;

    void Start() override;

    // One fixed step of the group in `group`: `rootz` is the forward distance of this step,
    // `state` the stage's, `moveOnOff` whether forward motion is on. Answers true when the
    // group's root passed the speed line with forward motion on: the goal's trigger is off
    // then, and the caller switches forward motion off.
    bool InputUpdate(float rootz, const CubeRegister& group, GameState state, bool moveOnOff);
    // Centre of the group's footprint (the x span always includes 0).
    bh::Vector3 GetPlayerCenterPosition();

    // Finds MinX/MaxX from the walls either side of the group root.
    void FindWallLimits();

private:
    void Anchor();

    // Scratch kept between steps so steering does not allocate.
    std::vector<bh::Rigidbody*> bodies_;
    std::vector<bh::Vector3> targets_;
    std::vector<bh::Renderer*> renderers_;
    WallProbe probe_;
};
