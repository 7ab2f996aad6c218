#include "PlayReport.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

namespace app {
namespace {

std::string Format(const char* format, auto... args) {
    char buf[256];
    std::snprintf(buf, sizeof buf, format, args...);
    return buf;
}

// Clears and their stars, over any number of runs.
struct Tally {
    int runs = 0;
    int clears = 0;
    std::array<int, 4> stars{};  // clears with 0 (no three-star system), 1, 2, 3 stars

    void Add(const PlayRun& run) {
        ++runs;
        if (run.result && run.result->result == AutoplayOutcome::Clear) {
            ++clears;
            ++stars[static_cast<size_t>(std::clamp(run.result->stars, 0, 3))];
        }
    }
    std::string Rate() const { return std::to_string(clears) + "/" + std::to_string(runs); }
    std::string Stars() const {
        std::string s = Format("1:%d 2:%d 3:%d", stars[1], stars[2], stars[3]);
        if (stars[0] > 0) s += Format(" none:%d", stars[0]);
        return s;
    }
};

std::string Outcomes(const std::vector<const PlayRun*>& runs) {
    std::string s;
    for (const PlayRun* run : runs) {
        if (!s.empty()) s += ", ";
        s += run->result ? OutcomeName(run->result->result) : "no result";
    }
    return s;
}

}  // namespace

PlayReport SummarizePlay(const std::vector<PlayRun>& runs) {
    PlayReport report;
    std::map<int, std::vector<const PlayRun*>> byStage;
    for (const PlayRun& run : runs) byStage[run.stage].push_back(&run);
    for (auto& [stage, list] : byStage) {
        std::sort(list.begin(), list.end(),
                  [](const PlayRun* a, const PlayRun* b) { return a->seed < b->seed; });
    }

    std::string& text = report.text;
    const char* row = "%5s  %5s  %6s  %-15s  %8s\n";
    text += Format(row, "stage", "clear", "over", "stars", "longest");
    std::map<int, Tally> decades;
    const PlayRun* slowest = nullptr;
    for (const auto& [stage, list] : byStage) {
        Tally tally;
        double over = 0, longest = 0;
        int results = 0;
        for (const PlayRun* run : list) {
            tally.Add(*run);
            decades[(stage - 1) / 10].Add(*run);
            if (!run->failure.empty()) {
                report.problems.push_back("stage " + std::to_string(stage) + " seed " +
                                          std::to_string(run->seed) + ": " + run->failure);
            }
            if (!run->result) continue;
            ++results;
            over += run->result->balls - run->result->threshold;
            longest = std::max(longest, run->result->simSeconds);
            if (!slowest || run->result->simSeconds > slowest->result->simSeconds) slowest = run;
        }
        // Balls beyond what clearing needs, on average: how much room the stage leaves.
        const std::string overText = results ? Format("%+.1f", over / results) : "-";
        const std::string longestText = results ? Format("%.1f s", longest) : "-";
        text += Format(row, std::to_string(stage).c_str(), tally.Rate().c_str(), overText.c_str(),
                       tally.Stars().c_str(), longestText.c_str());
        if (tally.clears == 0) {
            report.problems.push_back("stage " + std::to_string(stage) + ": never cleared in " +
                                      std::to_string(tally.runs) +
                                      (tally.runs == 1 ? " run (" : " runs (") + Outcomes(list) +
                                      ")");
        }
    }

    const char* decadeRow = "%-9s  %-9s  %s\n";
    text += "\n" + Format(decadeRow, "stages", "clear", "stars");
    for (const auto& [decade, tally] : decades) {
        const std::string range =
            std::to_string(decade * 10 + 1) + "-" + std::to_string(decade * 10 + 10);
        text += Format(decadeRow, range.c_str(), tally.Rate().c_str(), tally.Stars().c_str());
    }
    if (slowest) {
        text += Format("\nslowest: stage %d seed %u, %.1f s of game time\n", slowest->stage,
                       slowest->seed, slowest->result->simSeconds);
    }
    return report;
}

}  // namespace app
