#include <gtest/gtest.h>

#include "AutoplayMonitor.h"

namespace {

using app::AutoplayOutcome;
using app::StageReading;

constexpr int kReady = 0, kPlaying = 1, kEnd = 2, kGameEnd = 3;

// Readings of stage 4 at 60 frames a second.
class MonitorTest : public testing::Test {
protected:
    app::AutoplayMonitor monitor{60.0};
    double t = 0;
    std::optional<AutoplayOutcome> Feed(int state, int cubes, bool goal = false,
                                        bool cleared = false) {
        StageReading r;
        r.present = true;
        r.state = state;
        r.blockCount = cubes;
        r.goalFired = goal;
        r.stage = 4;
        r.cleared = cleared;
        r.time = t;
        t += 1.0 / 60.0;
        return monitor.Update(r);
    }
    // Feeds the same reading for `seconds`; the first outcome seen, if any.
    std::optional<AutoplayOutcome> Hold(double seconds, int state, int cubes, bool goal,
                                        bool cleared = false) {
        const double until = t + seconds;
        std::optional<AutoplayOutcome> first;
        while (t < until) {
            auto o = Feed(state, cubes, goal, cleared);
            if (o && !first) first = o;
        }
        return first;
    }
};

TEST_F(MonitorTest, AClearIsTheEndSequenceDecidingIt) {
    EXPECT_FALSE(Hold(1, kReady, 3, false));
    EXPECT_FALSE(Hold(20, kPlaying, 3, false));
    EXPECT_FALSE(Hold(0.5, kPlaying, 9, true));  // the goal fired with 9 cubes
    EXPECT_FALSE(Hold(2.6, kEnd, 9, true));      // the end sequence's wait
    EXPECT_EQ(Feed(kGameEnd, 9, true, true), AutoplayOutcome::Clear);
    EXPECT_EQ(monitor.cubesAtGoal(), 9);
    // Decided once: later readings do not change it.
    EXPECT_EQ(Feed(kEnd, 0, true, false), AutoplayOutcome::Clear);
}

TEST_F(MonitorTest, TooFewBallsFailOnlyAfterTheDecisionDelay) {
    Hold(10, kPlaying, 4, false);
    Hold(0.3, kPlaying, 4, true);
    EXPECT_FALSE(Hold(2.7, kEnd, 4, true));  // a revive offer keeps the state at End
    EXPECT_EQ(Hold(0.3, kEnd, 4, true), AutoplayOutcome::Fail);
    EXPECT_EQ(monitor.cubesAtGoal(), 4);
}

TEST_F(MonitorTest, LosingTheLastCubeFailsAtOnceWithNoCubesAtTheGoal) {
    Hold(5, kPlaying, 1, false);
    EXPECT_EQ(Feed(kEnd, 0, false), AutoplayOutcome::Fail);
    EXPECT_EQ(monitor.cubesAtGoal(), 0);
}

TEST_F(MonitorTest, TheRevivalTimerRunningOutIsAFail) {
    Hold(5, kPlaying, 2, true);
    EXPECT_EQ(Feed(kGameEnd, 2, true, false), AutoplayOutcome::Fail);
}

TEST_F(MonitorTest, NoResultByTheTimeLimitIsATimeout) {
    EXPECT_FALSE(Hold(2, kReady, 3, false));  // never tapped, say
    EXPECT_EQ(Hold(60, kReady, 3, false), AutoplayOutcome::Timeout);
}

TEST_F(MonitorTest, AMissingControllerStillTimesOut) {
    app::AutoplayMonitor m(1.0);
    StageReading r;
    r.time = 0.5;
    EXPECT_FALSE(m.Update(r));
    r.time = 1.0;
    EXPECT_EQ(m.Update(r), AutoplayOutcome::Timeout);
}

// Where an undecided run got to, as the result line reports it.
TEST(MonitorReachedTest, NamesTheLastStateSeen) {
    struct Case {
        bool present;
        int state;
        bool goal;
        const char* reached;
    };
    const Case cases[] = {
        {false, kReady, false, "loading"},  {true, kReady, false, "ready"},
        {true, kPlaying, false, "playing"}, {true, kPlaying, true, "goal"},
        {true, kEnd, false, "end"},         {true, kGameEnd, false, "result"},
    };
    for (const Case& c : cases) {
        app::AutoplayMonitor m(1000.0);
        StageReading r;
        r.present = c.present;
        r.state = c.state;
        r.blockCount = 5;
        r.goalFired = c.goal;
        m.Update(r);
        EXPECT_STREQ(m.Reached(), c.reached) << c.state;
    }
    app::AutoplayMonitor fresh(1000.0);
    EXPECT_STREQ(fresh.Reached(), "loading");
}

}  // namespace
