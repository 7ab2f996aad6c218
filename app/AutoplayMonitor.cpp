#include "AutoplayMonitor.h"

namespace app {
namespace {
constexpr int kPlaying = 1, kEnd = 2, kGameEnd = 3;
}

std::optional<AutoplayOutcome> AutoplayMonitor::Update(const StageReading& r) {
    if (outcome_) return outcome_;
    last_ = r;
    if (r.present) {
        if (r.state == kPlaying) wasPlaying_ = true;
        // The register keeps the hidden cubes after the goal, so the count read when the
        // group turns into balls (or when the run stops) is the count at the goal.
        if (!atGoalTaken_ && (r.goalFired || (wasPlaying_ && r.state != kPlaying))) {
            atGoalTaken_ = true;
            cubesAtGoal_ = r.goalFired ? r.blockCount : 0;
        }
        if (r.state == kEnd || r.state == kGameEnd) {
            if (!endSince_) endSince_ = r.time;
            const bool cleared = r.state == kGameEnd && r.cleared;
            if (cleared) {
                outcome_ = AutoplayOutcome::Clear;
            } else if (r.blockCount <= 0 || r.state == kGameEnd ||
                       r.time - *endSince_ >= kDecisionDelay) {
                // Lost the last cube (decided at once), the revive offer ran out, or the end
                // sequence had its time and did not clear.
                outcome_ = AutoplayOutcome::Fail;
            }
        }
    }
    if (!outcome_ && r.time >= maxSeconds_) outcome_ = AutoplayOutcome::Timeout;
    return outcome_;
}

const char* AutoplayMonitor::Reached() const {
    if (!last_.present) return "loading";
    switch (last_.state) {
        case kPlaying:
            return last_.goalFired ? "goal" : "playing";
        case kEnd:
            return "end";
        case kGameEnd:
            return "result";
        default:
            return "ready";
    }
}

}  // namespace app
