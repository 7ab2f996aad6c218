#pragma once
// Builds the stage controller's stage from its record, as the game scene loads: which stage is
// played and which record holds it, the segments one behind the other, the group, the camera
// rig, the speed, target and finish power, the theme and the skins, the revive hand-over; and,
// before the first frame, the star map, the consent question, the steering, the developer
// display and the finish-ball pools. It also works out, from the record, the most the stage can
// bring to its goal, so that everything play needs is made before play.
#include <cstddef>
#include <string>

#include "game/play/GoalBound.h"

class GameManager;

class StageBuilder {
public:
    // Least room of the register and the lists that follow it, taken before the run so cubes
    // joining never allocate; a stage whose cubes could outgrow it gets room for them all.
    static constexpr size_t kRegisterCapacity = 512;

    explicit StageBuilder(GameManager& stage) : gm_(stage) {}

    // When the controller is created.
    void WhenCreated();
    // Before the controller's first frame.
    void BeforeFirstFrame();

    // The most the stage can bring to its goal, and the room the register was given from it.
    const GoalBound& goalBound() const { return goalBound_; }
    size_t registerRoom() const { return registerRoom_; }

private:
    void ChooseStage();
    // False when the stage has no record: nothing more can be built.
    bool LoadRecord();
    void MakeRoom();
    void Theme();
    void Segments();
    void Group();
    // The rig of the camera level of segment `levelIndex`.
    void PlaceCameraRig(int levelIndex);
    void SpeedAndTarget();
    void GroupCubes();
    void FinishPower();
    void HandOverRevive();
    void FillPools();
    std::string OutOfRange(int index, size_t size) const;

    GameManager& gm_;
    GoalBound goalBound_;
    size_t registerRoom_ = kRegisterCapacity;
};
