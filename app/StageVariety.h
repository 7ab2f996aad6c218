#pragma once
// How the stages vary: per stage the patterns its track was laid from, and the two rules the
// later stages keep. From stage 11 on no two stages share a pattern sequence (the names in
// track order, their counts and settings aside); and every decade after the first brings a
// pattern no earlier stage used, a way of putting the track's items together not seen
// before. Pure, so it can be tested on made-up stages.
#include <string>
#include <vector>

namespace app {

// The first stage whose pattern sequence must be its own; the first decade teaches the
// patterns one at a time and may repeat a sequence.
constexpr int kFirstVariedStage = 11;

struct StagePatternUse {
    int stage = 0;
    std::vector<std::string> patterns;  // in track order
    std::vector<int> segments;          // how many of them each segment holds
};

struct VarietyReport {
    std::string text;
    std::vector<std::string> problems;
};

// Reports stages first..last and the decades they fall in. `stages` may come in any order
// and may hold stages outside first..last: what is new is new against every stage before.
VarietyReport ReportVariety(const std::vector<StagePatternUse>& stages, int first, int last);

}  // namespace app
