#pragma once
// One autoplay run: store the stage, load the game scene, let the bot play, print the
// result line on stdout.
#include "AutoplayMonitor.h"
#include "AutoplayResult.h"
#include "CommandLine.h"

class GameManager;

namespace bh {
class Driver;
class World;
}  // namespace bh

namespace app {

// The stage record a player's stage plays: records 7 to 120 repeat above stage 120.
int RecordForStage(int stage);

// The group has turned into balls: a registered cube is hidden, or a gate fired while the
// run still moves (the speed line also shuts a gate, but it stops the run too).
bool GoalFired(const GameManager& gm);

// This frame's reading of the stage controller (options.stage until there is one).
StageReading ReadStage(const Options& options);
// The result line's values, read from the stage controller once the outcome is known.
AutoplayResult CollectResult(const Options& options, AutoplayOutcome outcome,
                             const AutoplayMonitor& monitor);

// Stores the stage and loads the game scene. False (logged) when the stage has no record or
// the game scene is not in the build list; the program then exits with 1.
bool PrepareAutoplay(const Options& options);

// Runs frames until the result is decided (or the time runs out), prints the JSON line and
// answers the exit code: 0 whatever the result of play, 1 (and no line) when content turned
// out to be broken.
int RunAutoplay(const Options& options, bh::World& world, bh::Driver& driver);

}  // namespace app
