// The stages' pattern lists (Data/StagePatterns/Stage_{n}), each held to its stage, and the
// variety report over all of them.
#include <numeric>
#include <string>
#include <vector>

#include "ContentCheckContext.h"
#include "StageVariety.h"
#include "engine/platform/FileSystem.h"
#include "engine/resources/Resources.h"
#include "game/content/StagePatterns.h"

namespace app {
namespace {

void CheckOne(const StagePatterns& list, int stage, const std::string& path, CheckContext& ctx) {
    if (list.stage != stage) {
        ctx.problems.Add(path, "stage",
                         std::to_string(list.stage) + " is not the stage the file is for (" +
                             std::to_string(stage) + ")");
    }
    if (list.patterns.empty()) ctx.problems.Add(path, "patterns", "is empty");
    const int counted = std::accumulate(list.segments.begin(), list.segments.end(), 0);
    if (counted != static_cast<int>(list.patterns.size())) {
        ctx.problems.Add(path, "segments",
                         "hold " + std::to_string(counted) +
                             " patterns between them; patterns "
                             "lists " +
                             std::to_string(list.patterns.size()));
    }
}

}  // namespace

std::string StagePatternsPath(int stage) {
    return "Data/StagePatterns/Stage_" + std::to_string(stage);
}

std::string CheckStageVariety(CheckContext& ctx) {
    std::vector<StagePatternUse> uses;
    for (int n = kFirstStageRecord; n <= kLastStageRecord; ++n) {
        const std::string path = StagePatternsPath(n);
        const StagePatterns* list = nullptr;
        if (n >= ctx.stages.first && n <= ctx.stages.last) {
            list = static_cast<const StagePatterns*>(
                ctx.LoadRecord(path, StagePatterns::StaticType(), "stage pattern list"));
            if (list) CheckOne(*list, n, path, ctx);
        } else {
            // Stages outside the range only tell what came before; they are not required.
            std::string why;
            const std::string file = bh::Resources::FileFor(path, why);
            if (!file.empty() && bh::fs::Exists(file)) {
                list = static_cast<const StagePatterns*>(
                    bh::Resources::Load(path, StagePatterns::StaticType(), why));
            }
        }
        if (list) uses.push_back({n, list->patterns, list->segments});
    }
    VarietyReport report = ReportVariety(uses, ctx.stages.first, ctx.stages.last);
    for (const std::string& problem : report.problems) {
        ctx.problems.Add("Data/StagePatterns", "", problem);
    }
    return report.text;
}

}  // namespace app
