#pragma once
// What one autoplay run reports, and the single JSON line it is printed as.
#include <cstdint>
#include <string>

namespace app {

// Timeout: --max-seconds of game time passed undecided. Stopped: the run itself ended first
// (the window closed, the --frames limit), so the line says how far the stage got instead.
enum class AutoplayOutcome { Clear, Fail, Timeout, Stopped };

const char* OutcomeName(AutoplayOutcome outcome);

struct AutoplayResult {
    int stage = 0;   // the player's stage number
    int record = 0;  // the stage record that was played (differs above 120)
    AutoplayOutcome result = AutoplayOutcome::Timeout;
    // False when the stage was cleared but the clear is not in the save file: it could not be
    // written (a full disk; the game logged an error naming the keys), the save is read-only
    // and this run's progress stays in memory, or no save could be opened at all. The result
    // stays "clear": the stage was cleared, only keeping it failed. True otherwise, and for
    // the throwaway store of a run without --data-dir, which is meant to keep nothing.
    bool saved = true;
    int balls = 0;      // balls that dropped into the finish hole
    int target = 0;     // the stage's goal count
    int threshold = 0;  // balls needed to clear (the one-star count in three-star mode)
    int stars = 0;      // stars of a clear; 0 otherwise
    int gems = 0;
    int cubesAtGoal = 0;  // cubes in the group when it reached the goal (0 if it never did)
    double simSeconds = 0;
    int64_t frames = 0;
    // Where an undecided run left the stage ("loading", "ready", "playing", "goal", "end",
    // "result"); empty for a clear or a fail, whose lines then carry no "reached" key.
    std::string reached;
};

// One line, no newline, keys in a fixed order:
// {"stage":3,"record":3,"result":"clear","saved":true,...,"sim_seconds":41.250,"frames":2475}
// A timeout or a stopped run adds "reached" last.
std::string FormatResultJson(const AutoplayResult& r);

// A line as FormatResultJson writes it, read back. False (with `error` saying what is wrong)
// for anything else: not JSON, a key missing or of the wrong kind, an unknown result.
bool ParseResultJson(const std::string& line, AutoplayResult& out, std::string& error);

}  // namespace app
