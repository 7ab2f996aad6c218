#pragma once
// Watches a stage frame by frame and says when its result is decided. Fed plain readings of
// the stage controller, so the rules can be checked without a scene.
#include <optional>

#include "AutoplayResult.h"

namespace app {

// One frame's reading of the stage. `state` uses the game's numbering: 0 Ready, 1 Playing,
// 2 End, 3 GameEnd.
struct StageReading {
    bool present = false;  // the stage controller exists yet
    int state = 0;
    int blockCount = 0;      // cubes in the group
    bool goalFired = false;  // the group has turned into balls
    int stage = 0;           // the stage being played
    // The end sequence decided a clear (GameManager::isClear). Taken from the stage, not from
    // "Stage" in the save: a clear that could not be saved is still a clear.
    bool cleared = false;
    double time = 0;  // game seconds
};

class AutoplayMonitor {
public:
    explicit AutoplayMonitor(double maxSeconds) : maxSeconds_(maxSeconds) {}

    // The outcome once it is decided, from then on the same answer.
    std::optional<AutoplayOutcome> Update(const StageReading& r);

    // How far the stage got by the last reading: "loading" (no stage controller yet),
    // "ready", "playing", "goal" (the group turned into balls), "end" or "result".
    const char* Reached() const;

    // Cubes in the group when it reached the goal (0 when it never did).
    int cubesAtGoal() const { return cubesAtGoal_; }

    // The end sequence decides 2.6 s after the run ends; a little slack for the frame in
    // which its wait runs out.
    static constexpr double kDecisionDelay = 2.6 + 0.25;

private:
    double maxSeconds_;
    std::optional<AutoplayOutcome> outcome_;
    bool wasPlaying_ = false;
    bool atGoalTaken_ = false;
    int cubesAtGoal_ = 0;
    std::optional<double> endSince_;
    StageReading last_;
};

}  // namespace app
