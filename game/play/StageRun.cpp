/*
 * Carries the rig forward step by step while an attempt is played, and ends the run when motion is
 * off.
 */
#include "game/play/StageRun.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

StageRun::Step StageRun::Advance(float d, float added, bh::GameObject* rig) {
    if (_state != GameState::Playing) return Step::Still;
    // Tested before the move, so the ending step leaves the rig where it was.
    if (!moveOnOff_) {
        _state = GameState::End;
        return Step::Ended;
    }
    if (rig) rig->transform()->Translate({0, 0, d * ForwardSpeed(added)}, bh::Space::World);
    return Step::Moving;
}
