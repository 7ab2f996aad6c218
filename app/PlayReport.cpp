#include "PlayReport.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace app {
namespace {

std::string Format(const char* format, auto... args) {
    char buf[256];
    std::snprintf(buf, sizeof buf, format, args...);
    return buf;
}

// Clears and their stars, cubes lost and bomb hits, game time, over any number of runs.
struct Tally {
    int runs = 0;
    int clears = 0;
    std::array<int, 4> stars{};  // clears with 0 (no three-star system), 1, 2, 3 stars
    int detailed = 0;            // runs that told their cubes lost and bomb hits
    int lost = 0;
    int hits = 0;
    int results = 0;  // runs with a result, and their game time
    double seconds = 0;

    void Add(const PlayRun& run) {
        ++runs;
        if (run.result) {
            ++results;
            seconds += run.result->simSeconds;
        }
        if (run.result && run.result->result == AutoplayOutcome::Clear) {
            ++clears;
            ++stars[static_cast<size_t>(std::clamp(run.result->stars, 0, 3))];
        }
        if (run.details) {
            ++detailed;
            lost += run.details->cubesLost;
            hits += run.details->bombHits;
        }
    }
    std::string PerRun(int total) const {
        return detailed ? Format("%.1f", static_cast<double>(total) / detailed) : "-";
    }
    std::string Rate() const { return std::to_string(clears) + "/" + std::to_string(runs); }
    std::string MeanTime() const {
        return results ? Format("%.1f s", seconds / results) : std::string("-");
    }
    std::string Stars() const {
        std::string s = Format("1:%d 2:%d 3:%d", stars[1], stars[2], stars[3]);
        if (stars[0] > 0) s += Format(" none:%d", stars[0]);
        return s;
    }
};

// Balls in the hole beyond the clear's threshold (below zero: short of it).
int Margin(const PlayRun& run) {
    return run.result->balls - run.result->threshold;
}

// Rows of cells printed in columns as wide as their widest cell: the first column to the
// right (numbers), the others to the left.
class Table {
public:
    explicit Table(std::vector<std::string> header) { rows_.push_back(std::move(header)); }
    void Add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }
    std::string Text() const {
        std::vector<size_t> widths(rows_[0].size(), 0);
        for (const auto& row : rows_) {
            for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
        }
        std::string out;
        for (const auto& row : rows_) {
            std::string line;
            for (size_t i = 0; i < row.size(); ++i) {
                const std::string pad(widths[i] - row[i].size(), ' ');
                line += i == 0 ? pad + row[i] : "  " + row[i] + pad;
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            out += line + "\n";
        }
        return out;
    }

private:
    std::vector<std::vector<std::string>> rows_;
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

    Table stages({"stage", "clear", "over", "stars", "lost", "hits", "closest", "longest"});
    std::map<int, Tally> decades;
    const PlayRun* slowest = nullptr;
    for (const auto& [stage, list] : byStage) {
        Tally tally;
        double over = 0, longest = 0;
        int results = 0;
        const PlayRun* closest = nullptr;
        std::string lost, hits;
        for (const PlayRun* run : list) {
            tally.Add(*run);
            decades[(stage - 1) / 10].Add(*run);
            if (!run->failure.empty()) {
                report.problems.push_back("stage " + std::to_string(stage) + " seed " +
                                          std::to_string(run->seed) + ": " + run->failure);
            }
            // One figure per seed, in seed order; "?" where the run told nothing.
            if (!lost.empty()) {
                lost += "/";
                hits += "/";
            }
            lost += run->details ? std::to_string(run->details->cubesLost) : "?";
            hits += run->details ? std::to_string(run->details->bombHits) : "?";
            if (!run->result) continue;
            ++results;
            over += Margin(*run);
            longest = std::max(longest, run->result->simSeconds);
            if (!slowest || run->result->simSeconds > slowest->result->simSeconds) slowest = run;
            if (!closest || Margin(*run) < Margin(*closest)) closest = run;
        }
        // Balls beyond what clearing needs, on average: how much room the stage leaves; the
        // closest call is the seed that had the least of it.
        stages.Add({std::to_string(stage), tally.Rate(),
                    results ? Format("%+.1f", over / results) : "-", tally.Stars(), lost, hits,
                    closest ? Format("%+d s%u", Margin(*closest), closest->seed) : "-",
                    results ? Format("%.1f s", longest) : "-"});
        if (tally.clears == 0) {
            report.problems.push_back("stage " + std::to_string(stage) + ": never cleared in " +
                                      std::to_string(tally.runs) +
                                      (tally.runs == 1 ? " run (" : " runs (") + Outcomes(list) +
                                      ")");
        }
    }

    Table decadeTable({"stages", "clear", "stars", "lost/run", "hits/run", "time/run"});
    for (const auto& [decade, tally] : decades) {
        decadeTable.Add({std::to_string(decade * 10 + 1) + "-" + std::to_string(decade * 10 + 10),
                         tally.Rate(), tally.Stars(), tally.PerRun(tally.lost),
                         tally.PerRun(tally.hits), tally.MeanTime()});
    }
    report.text = stages.Text() + "\n" + decadeTable.Text();
    if (slowest) {
        report.text += Format("\nslowest: stage %d seed %u, %.1f s of game time\n", slowest->stage,
                              slowest->seed, slowest->result->simSeconds);
    }
    return report;
}

}  // namespace app
