#pragma once
// One autoplay run: store the stage, load the game scene, let the bot play, print the
// result line on stdout.
#include <memory>
#include <optional>

#include "AutoplayBot.h"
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

// One bot run a frame at a time, for a host that owns the loop (the browser): Step runs one
// frame and says whether the run goes on; Finish prints the JSON line and answers the exit
// code, as RunAutoplay does.
class AutoplaySession {
public:
    explicit AutoplaySession(const Options& options);
    ~AutoplaySession();
    AutoplaySession(const AutoplaySession&) = delete;
    AutoplaySession& operator=(const AutoplaySession&) = delete;

    bool Step(bh::World& world, bh::Driver& driver);
    int Finish(bh::World& world);

private:
    const Options& options_;
    bool trace_;
    std::unique_ptr<AutoplayBot> bot_;
    AutoplayMonitor monitor_;
    std::optional<AutoplayOutcome> outcome_;
    bool installed_ = false;
};

// Runs frames until the result is decided (or the time runs out), prints the JSON line and
// answers the exit code: 0 whatever the result of play, 1 (and no line) when content turned
// out to be broken.
int RunAutoplay(const Options& options, bh::World& world, bh::Driver& driver);

}  // namespace app
