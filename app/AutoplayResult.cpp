#include "AutoplayResult.h"

#include <cmath>
#include <cstdio>

namespace app {

const char* OutcomeName(AutoplayOutcome outcome) {
    switch (outcome) {
        case AutoplayOutcome::Clear:
            return "clear";
        case AutoplayOutcome::Fail:
            return "fail";
        case AutoplayOutcome::Timeout:
            return "timeout";
    }
    return "timeout";
}

std::string FormatResultJson(const AutoplayResult& r) {
    // JSON has no NaN or infinity; a broken clock must still give a line a parser accepts.
    const double seconds = std::isfinite(r.simSeconds) ? r.simSeconds : 0.0;
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "{\"stage\":%d,\"record\":%d,\"result\":\"%s\",\"balls\":%d,\"target\":%d,"
                  "\"threshold\":%d,\"stars\":%d,\"gems\":%d,\"cubes_at_goal\":%d,"
                  "\"sim_seconds\":%.3f,\"frames\":%lld}",
                  r.stage, r.record, OutcomeName(r.result), r.balls, r.target, r.threshold, r.stars,
                  r.gems, r.cubesAtGoal, seconds, static_cast<long long>(r.frames));
    return buf;
}

}  // namespace app
