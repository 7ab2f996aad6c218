#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AutoplayResult.h"

namespace {

TEST(AutoplayResultTest, TheLineHoldsEveryKeyInOrderAndParses) {
    app::AutoplayResult r;
    r.stage = 121;
    r.record = 13;
    r.result = app::AutoplayOutcome::Clear;
    r.balls = 17;
    r.target = 15;
    r.threshold = 15;
    r.stars = 1;
    r.gems = 2;
    r.cubesAtGoal = 16;
    r.simSeconds = 41.25;
    r.frames = 2475;
    const std::string line = app::FormatResultJson(r);
    EXPECT_EQ(line,
              "{\"stage\":121,\"record\":13,\"result\":\"clear\",\"balls\":17,\"target\":15,"
              "\"threshold\":15,\"stars\":1,\"gems\":2,\"cubes_at_goal\":16,"
              "\"sim_seconds\":41.250,\"frames\":2475}");
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const auto j = nlohmann::json::parse(line);
    EXPECT_EQ(j.size(), 11u);
}

TEST(AutoplayResultTest, EachOutcomeHasItsName) {
    const std::pair<app::AutoplayOutcome, const char*> cases[] = {
        {app::AutoplayOutcome::Clear, "clear"},
        {app::AutoplayOutcome::Fail, "fail"},
        {app::AutoplayOutcome::Timeout, "timeout"},
    };
    for (const auto& [outcome, name] : cases) {
        app::AutoplayResult r;
        r.result = outcome;
        EXPECT_EQ(nlohmann::json::parse(app::FormatResultJson(r))["result"], name);
    }
}

TEST(AutoplayResultTest, ABrokenClockStillGivesValidJson) {
    app::AutoplayResult r;
    r.simSeconds = std::nan("");
    r.frames = 5000000000LL;  // beyond 32 bits
    const auto j = nlohmann::json::parse(app::FormatResultJson(r));
    EXPECT_EQ(j["sim_seconds"], 0.0);
    EXPECT_EQ(j["frames"], 5000000000LL);
}

}  // namespace
