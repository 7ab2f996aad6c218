#pragma once
// The run of one attempt: its state, whether the group moves forward, and the stage's forward
// speed. Each fixed step of a run carries the camera rig forward; the step after forward
// motion stops ends the run.
#include "game/track/GameState.h"

namespace bh {
class GameObject;
}

class StageRun {
public:
    GameState _state = GameState::Ready;
    // Forward speed of the rig and the group, units per second (a speed pad doubles it).
    float mapSpeed = 5.0f;

    bool MoveOnOff() const { return moveOnOff_; }
    // Set-up switches it on; within a scene it only goes from on to off.
    void SetMoveOnOff(bool on) { moveOnOff_ = on; }
    // The forward speed with `added` (a boost's) on top: a boost adds, it does not multiply.
    float ForwardSpeed(float added) const { return mapSpeed + added; }

    enum class Step {
        Still,   // no run: nothing moves
        Moving,  // the rig went forward
        Ended,   // forward motion was off: the state is End from this step on
    };
    // One fixed step of `d` seconds with `added` speed: the rig goes forward while motion is
    // on; in the first step without it the run ends.
    Step Advance(float d, float added, bh::GameObject* rig);

private:
    bool moveOnOff_ = false;
};
