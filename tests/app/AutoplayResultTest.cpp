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
              "{\"stage\":121,\"record\":13,\"result\":\"clear\",\"saved\":true,\"balls\":17,"
              "\"target\":15,\"threshold\":15,\"stars\":1,\"gems\":2,\"cubes_at_goal\":16,"
              "\"sim_seconds\":41.250,\"frames\":2475}");
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const auto j = nlohmann::json::parse(line);
    EXPECT_EQ(j.size(), 12u);
}

TEST(AutoplayResultTest, EachOutcomeHasItsName) {
    const std::pair<app::AutoplayOutcome, const char*> cases[] = {
        {app::AutoplayOutcome::Clear, "clear"},
        {app::AutoplayOutcome::Fail, "fail"},
        {app::AutoplayOutcome::Timeout, "timeout"},
        {app::AutoplayOutcome::Stopped, "stopped"},
    };
    for (const auto& [outcome, name] : cases) {
        app::AutoplayResult r;
        r.result = outcome;
        EXPECT_EQ(nlohmann::json::parse(app::FormatResultJson(r))["result"], name);
    }
}

// A run that ended undecided says how far it got; decided lines keep their twelve keys.
TEST(AutoplayResultTest, OnlyAnUndecidedRunSaysWhereItGot) {
    app::AutoplayResult clear;
    clear.result = app::AutoplayOutcome::Clear;
    EXPECT_FALSE(nlohmann::json::parse(app::FormatResultJson(clear)).contains("reached"));

    app::AutoplayResult stopped;
    stopped.result = app::AutoplayOutcome::Stopped;
    stopped.reached = "playing";
    const std::string line = app::FormatResultJson(stopped);
    const auto j = nlohmann::json::parse(line);
    EXPECT_EQ(j["result"], "stopped");
    EXPECT_EQ(j["reached"], "playing");
    app::AutoplayResult back;
    std::string error;
    ASSERT_TRUE(app::ParseResultJson(line, back, error)) << error;
    EXPECT_EQ(back.result, app::AutoplayOutcome::Stopped);
    EXPECT_EQ(back.reached, "playing");

    const std::string notAWord = line.substr(0, line.find("\"reached\"")) + "\"reached\":3}";
    EXPECT_FALSE(app::ParseResultJson(notAWord, back, error));
    EXPECT_NE(error.find("reached"), std::string::npos) << error;
}

TEST(AutoplayResultTest, ABrokenClockStillGivesValidJson) {
    app::AutoplayResult r;
    r.simSeconds = std::nan("");
    r.frames = 5000000000LL;  // beyond 32 bits
    const auto j = nlohmann::json::parse(app::FormatResultJson(r));
    EXPECT_EQ(j["sim_seconds"], 0.0);
    EXPECT_EQ(j["frames"], 5000000000LL);
}

// The content check reads the line back from each child run.
TEST(AutoplayResultTest, TheLineReadsBackAndAnythingElseIsRefused) {
    app::AutoplayResult r;
    r.stage = 42;
    r.record = 42;
    r.result = app::AutoplayOutcome::Timeout;
    r.balls = 3;
    r.target = 20;
    r.threshold = 18;
    r.gems = 1;
    r.cubesAtGoal = 0;
    r.simSeconds = 180.017;
    r.frames = 10801;
    r.saved = false;
    app::AutoplayResult back;
    std::string error;
    ASSERT_TRUE(app::ParseResultJson(app::FormatResultJson(r), back, error)) << error;
    EXPECT_EQ(back.stage, 42);
    EXPECT_EQ(back.result, app::AutoplayOutcome::Timeout);
    EXPECT_FALSE(back.saved);
    EXPECT_EQ(back.balls, 3);
    EXPECT_EQ(back.threshold, 18);
    EXPECT_EQ(back.gems, 1);
    EXPECT_NEAR(back.simSeconds, 180.017, 1e-9);
    EXPECT_EQ(back.frames, 10801);

    const std::string good = app::FormatResultJson(r);
    const std::pair<std::string, const char*> bad[] = {
        {"", "JSON"},
        {"[1, 2]", "JSON object"},
        {good.substr(0, good.size() - 1), "JSON"},  // cut short
        {R"({"stage":1})", "record"},
        {std::string(good).replace(good.find("\"timeout\""), 9, "\"won\""), "won"},
        {std::string(good).replace(good.find("\"balls\":3"), 9, "\"balls\":\"3\""), "balls"},
        {std::string(good).replace(good.find("\"saved\":false"), 13, "\"saved\":0"), "saved"},
        {std::string(good).replace(good.find("\"saved\":false,"), 14, ""), "saved"},
    };
    for (const auto& [line, mentions] : bad) {
        app::AutoplayResult out;
        out.stage = -7;
        error.clear();
        EXPECT_FALSE(app::ParseResultJson(line, out, error)) << line;
        EXPECT_NE(error.find(mentions), std::string::npos) << line << " -> " << error;
        EXPECT_EQ(out.stage, -7) << "a refused line leaves the result alone";
    }
}

}  // namespace
