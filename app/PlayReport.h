#pragma once
// The play check's results as text: one row per stage (clears, the average margin over the
// clear's threshold, stars, per seed the cubes hazards knocked off and the bombs that hit,
// the closest call: the smallest margin and its seed, the longest run), one per decade of
// stages (with its mean game time per run), the slowest run; and the problems among them (a run
// that gave no result or no details, a stage never cleared). Pure, so it can be tested on made-up
// results.
#include <string>
#include <vector>

#include "ContentPlayCheck.h"

namespace app {

struct PlayReport {
    std::string text;
    std::vector<std::string> problems;
};

PlayReport SummarizePlay(const std::vector<PlayRun>& runs);

}  // namespace app
