#pragma once
// Plays stages with the autoplay bot, each run in a child process of its own (the game's own
// executable, headless), several at once.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "AutoplayDetails.h"
#include "AutoplayResult.h"

namespace app {

struct PlayRun {
    int stage = 0;
    uint32_t seed = 0;
    // The run's result line, read back; empty when the child failed.
    std::optional<AutoplayResult> result;
    // What made it hard (cubes lost, bomb hits), from the file the child wrote beside its
    // result line; empty with the result when the child failed.
    std::optional<AutoplayDetails> details;
    // Why there is no result: a crash, an exit code, no line or a garbled one.
    std::string failure;
};

struct PlayCheckOptions {
    std::string executable;  // the game
    std::string assets;      // passed on with --assets
    std::vector<int> stages;
    int seeds = 1;  // seeds 1..seeds for every stage
    int jobs = 1;   // children at once
};

// Every stage with every seed; `progress` gets a line at every tenth of the runs. The runs
// come back in stage, then seed order. Each child has its own data folder under one
// temporary folder, removed before this returns.
std::vector<PlayRun> RunPlayCheck(const PlayCheckOptions& options, std::ostream& progress);

}  // namespace app
