// The main menu's star summary: stars earned on the cleared stages over stars possible.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/platform/Log.h"
#include "game/content/SavedState.h"
#include "game/menu/MainMenuManager.h"

namespace {
// A stage a store value may claim but no player reaches; summing every key up to a wild
// value would stall the menu's first frame.
constexpr int kMostSummedStages = 100000;
constexpr int kMostStars = 3;
}  // namespace

int MainMenuManager::StarSummary::Percent() const {
    if (stars <= 0 || total <= 0) return 0;
    // Truncated towards zero: 6 of 9 is 66 %, never rounded up to a 67 the player has not got.
    return static_cast<int>(static_cast<double>(stars) / static_cast<double>(total) * 100.0);
}

std::string MainMenuManager::StarSummary::CountText() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%lld/%lld)", stars, total);
    return buf;
}

std::string MainMenuManager::StarSummary::PercentText() const {
    return std::to_string(Percent()) + "%";
}

MainMenuManager::StarSummary MainMenuManager::ReadStarSummary(int stageNum) {
    StarSummary summary;
    int last = stageNum - 1;
    if (last > kMostSummedStages) {
        bh::Log::Warning("MainMenuManager: stage ", stageNum, " summed up to stage ",
                         kMostSummedStages);
        last = kMostSummedStages;
    }
    for (int n = 1; n <= last; ++n) {
        // Read within what a stage can give, so an odd value never shows more than 100 %.
        summary.stars += std::clamp(SavedState::Stars(n), 0, kMostStars);
    }
    summary.total = last > 0 ? static_cast<long long>(kMostStars) * last : 0;
    return summary;
}
