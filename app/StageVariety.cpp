#include "StageVariety.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace app {
namespace {

std::string Join(const std::vector<std::string>& names, const char* between) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : between) + n;
    return s;
}

// "rows gate | liners": the segments' patterns with a bar between segments.
std::string Track(const StagePatternUse& use) {
    std::string s;
    size_t next = 0;
    for (size_t seg = 0; seg < use.segments.size() && next < use.patterns.size(); ++seg) {
        if (seg > 0) s += " |";
        for (int k = 0; k < use.segments[seg] && next < use.patterns.size(); ++k) {
            s += (s.empty() ? "" : " ") + use.patterns[next++];
        }
    }
    // Patterns the segment counts leave out (a record that does not add up) still show.
    for (; next < use.patterns.size(); ++next) s += (s.empty() ? "" : " ") + use.patterns[next];
    return s;
}

std::string DecadeName(int decade) {
    return std::to_string(decade * 10 + 1) + "-" + std::to_string(decade * 10 + 10);
}

}  // namespace

VarietyReport ReportVariety(const std::vector<StagePatternUse>& stages, int first, int last) {
    VarietyReport report;
    std::vector<const StagePatternUse*> sorted;
    for (const StagePatternUse& use : stages) sorted.push_back(&use);
    std::sort(sorted.begin(), sorted.end(), [](const StagePatternUse* a, const StagePatternUse* b) {
        return a->stage < b->stage;
    });
    const auto inRange = [&](int stage) { return stage >= first && stage <= last; };

    // Where each pattern is first used, and the first stage of each sequence.
    std::map<std::string, int> firstUse;
    std::map<std::vector<std::string>, int> sequences;
    std::map<int, std::vector<std::string>> newIn;  // stage -> patterns it is the first to use
    std::set<int> decades;                          // decades with a stage given
    for (const StagePatternUse* use : sorted) {
        decades.insert((use->stage - 1) / 10);
        for (const std::string& name : use->patterns) {
            if (firstUse.emplace(name, use->stage).second) newIn[use->stage].push_back(name);
        }
        if (use->stage < kFirstVariedStage) continue;
        const auto [seen, fresh] = sequences.emplace(use->patterns, use->stage);
        if (!fresh && (inRange(use->stage) || inRange(seen->second))) {
            report.problems.push_back(
                "stage " + std::to_string(use->stage) + ": the same pattern sequence as stage " +
                std::to_string(seen->second) + " (" + Join(use->patterns, " ") + "); from stage " +
                std::to_string(kFirstVariedStage) + " on every stage has a sequence of its own");
        }
    }

    report.text = "variety: each stage's patterns in track order (| between segments)\n";
    for (const StagePatternUse* use : sorted) {
        if (!inRange(use->stage)) continue;
        char head[16];
        std::snprintf(head, sizeof head, "%5d  ", use->stage);
        std::string line = head + Track(*use);
        if (auto it = newIn.find(use->stage); it != newIn.end()) {
            line += "   new: " + Join(it->second, ", ");
        }
        report.text += line + "\n";
    }

    report.text += "new patterns per decade:\n";
    for (const int decade : decades) {
        if (first > decade * 10 + 10 || last < decade * 10 + 1) continue;  // outside the range
        std::vector<std::string> news;
        for (const auto& [stage, names] : newIn) {
            if ((stage - 1) / 10 != decade) continue;
            for (const std::string& n : names)
                news.push_back(n + " (" + std::to_string(stage) + ")");
        }
        char head[16];
        std::snprintf(head, sizeof head, "%9s  ", DecadeName(decade).c_str());
        report.text += head + (news.empty() ? std::string("none") : Join(news, ", ")) + "\n";
        if (decade > 0 && news.empty()) {
            report.problems.push_back("stages " + DecadeName(decade) +
                                      ": no pattern that no earlier stage used; every decade "
                                      "after the first brings at least one");
        }
    }
    return report;
}

}  // namespace app
