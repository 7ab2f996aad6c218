// The browser's drawing-buffer density: the cap a device gets, and how the measured frame
// rate moves it between that cap and 1x.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/runtime/RenderDensity.h"

namespace {

using bh::RenderDensity;

struct CapCase {
    const char* name;
    float deviceRatio;
    int width, height;
    float cap;
};

class RenderDensityCapTest : public ::testing::TestWithParam<CapCase> {};

TEST_P(RenderDensityCapTest, CapFollowsTheDeviceTheLimitAndTheBudget) {
    const CapCase& c = GetParam();
    RenderDensity d;
    d.SetDevice(c.deviceRatio, c.width, c.height);
    EXPECT_NEAR(d.cap(), c.cap, 1e-3f);
    EXPECT_FLOAT_EQ(d.density(), d.cap());
}

INSTANTIATE_TEST_SUITE_P(
    Table, RenderDensityCapTest,
    ::testing::Values(CapCase{"Phone3xCappedAt2", 3.0f, 390, 844, 2.0f},
                      CapCase{"Phone2xKeepsItsOwn", 2.0f, 360, 800, 2.0f},
                      CapCase{"Phone1point5", 1.5f, 360, 800, 1.5f},
                      CapCase{"Desktop1x", 1.0f, 1280, 800, 1.0f},
                      // 1024 x 1366 at 2x is 5.6 million pixels: the budget gives 1.07x.
                      CapCase{"TabletWithinTheBudget", 2.0f, 1024, 1366, 1.0701f},
                      // A huge page still gets one buffer pixel per CSS pixel.
                      CapCase{"NeverUnder1x", 2.0f, 3000, 2000, 1.0f},
                      CapCase{"ZoomedOutDeviceKeepsItsRatio", 0.75f, 800, 600, 0.75f},
                      CapCase{"NoRatioReadsAs1", 0.0f, 390, 844, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Feeds `seconds` of frames at `fps`, the game's own work taking `busy` of each; answers how
// many changes happened.
int Play(RenderDensity& d, double fps, double seconds, double busy = 0.1) {
    int changes = 0;
    for (double t = 0; t < seconds; t += 1.0 / fps) {
        changes += d.OnFrame(1.0 / fps, busy / fps) ? 1 : 0;
    }
    return changes;
}

// One window judged (the one after a change is not).
constexpr double kJudged = RenderDensity::kWindowSeconds * 1.1;
constexpr double kTwoWindows = RenderDensity::kWindowSeconds * 2.1;

RenderDensity Phone3x() {
    RenderDensity d;
    d.SetDevice(3.0f, 390, 844);
    // Exactly through the start-up frames (quarter seconds add up without rounding), so the
    // first window judged holds only what the test plays.
    for (double t = 0; t < RenderDensity::kWarmUpSeconds; t += 0.25) d.OnFrame(0.25);
    return d;
}

// Where a step down from `density` at `fps` lands: the frame time taken to go with the pixels.
float StepFrom(float density, double fps) {
    const float step = static_cast<float>(std::sqrt(fps / RenderDensity::kTargetFps));
    return density * std::clamp(step, RenderDensity::kMostStep, RenderDensity::kLeastStep);
}

TEST(RenderDensityTest, StartUpFramesAndLongFramesAreNotJudged) {
    RenderDensity d;
    d.SetDevice(3.0f, 390, 844);
    EXPECT_EQ(Play(d, 10.0, RenderDensity::kWarmUpSeconds - 0.2), 0);
    EXPECT_FLOAT_EQ(d.density(), 2.0f);
    // Past the warm-up, a hidden tab's frames (seconds apart) change nothing either.
    Play(d, 60.0, 0.5);
    EXPECT_EQ(Play(d, 1.0, 20.0), 0);
    EXPECT_FLOAT_EQ(d.density(), 2.0f);
}

TEST(RenderDensityTest, SlowFramesStepDownFurtherTheSlowerTheyAre) {
    RenderDensity d = Phone3x();
    // 40 fps at 2x: a small step; then 45 at that density: another, since the last helped.
    EXPECT_EQ(Play(d, 40.0, kJudged), 1);
    const float first = StepFrom(2.0f, 40.0);
    EXPECT_NEAR(d.density(), first, 1e-4f);
    EXPECT_EQ(Play(d, 45.0, kTwoWindows), 1);
    EXPECT_NEAR(d.density(), StepFrom(first, 45.0), 1e-4f);
    // Smooth enough (if not perfect): it holds.
    EXPECT_EQ(Play(d, 55.0, 10.0), 0);

    // 16 fps at 2x: straight down to about the density that gives 58 (half the step at most).
    RenderDensity slow = Phone3x();
    EXPECT_EQ(Play(slow, 16.0, kJudged), 1);
    EXPECT_NEAR(slow.density(), 2.0f * std::sqrt(16.0f / 58.0f), 1e-3f);
    RenderDensity crawling = Phone3x();
    Play(crawling, 5.0, 1.0);
    EXPECT_FLOAT_EQ(crawling.density(), 1.0f);  // half of 2x, and the floor
}

TEST(RenderDensityTest, StepThatBuysNoFramesIsUndoneAndHeldOffForAWhile) {
    RenderDensity d = Phone3x();
    Play(d, 28.0, kJudged);
    ASSERT_LT(d.density(), 2.0f);
    EXPECT_EQ(Play(d, 29.0, kTwoWindows), 1);  // 28 -> 29 fps is no gain: back to 2x
    EXPECT_FLOAT_EQ(d.density(), 2.0f);
    EXPECT_GT(d.holding(), 0.0);
    // The sharper picture stays while the hold lasts, then fewer pixels are tried again.
    EXPECT_EQ(Play(d, 28.0, RenderDensity::kHoldSeconds - 1.0), 0);
    EXPECT_EQ(Play(d, 28.0, 2.0), 1);
    EXPECT_LT(d.density(), 2.0f);
}

TEST(RenderDensityTest, SlowFramesOfTheGamesOwnWorkChangeNothing) {
    RenderDensity d = Phone3x();
    // A scene loading: 20 fps, the game busy 90 % of each frame.
    EXPECT_EQ(Play(d, 20.0, 5.0, 0.9), 0);
    EXPECT_FLOAT_EQ(d.density(), 2.0f);
    EXPECT_EQ(d.holding(), 0.0);
    // Once the pixels are what is slow, it steps down as usual.
    EXPECT_EQ(Play(d, 20.0, kJudged), 1);
    EXPECT_LT(d.density(), 2.0f);
}

TEST(RenderDensityTest, NeverBelowTheFloor) {
    RenderDensity d = Phone3x();
    // Every step helps but never enough.
    for (double fps = 10.0; fps < 46.0; fps *= 1.2) Play(d, fps, kTwoWindows);
    EXPECT_GE(d.density(), RenderDensity::kMinDensity);
}

TEST(RenderDensityTest, SmoothPlayStepsBackUpButNotPastASlowLevel) {
    RenderDensity d = Phone3x();
    Play(d, 30.0, kJudged);
    const float low = d.density();
    ASSERT_LT(low, 1.6f);
    // Smooth for long enough: up one step.
    Play(d, 60.0, RenderDensity::kWindowSeconds);  // the window after the change
    EXPECT_EQ(Play(d, 60.0, RenderDensity::kWindowSeconds * (RenderDensity::kSmoothWindows + 0.5)),
              1);
    EXPECT_NEAR(d.density(), low * RenderDensity::kStepUp, 1e-4f);
    // Slow there: back down, and that level is out of reach from now on.
    EXPECT_EQ(Play(d, 40.0, kTwoWindows), 1);
    EXPECT_FLOAT_EQ(d.density(), low);
    EXPECT_EQ(Play(d, 60.0, 30.0), 0);
    EXPECT_FLOAT_EQ(d.density(), low);
}

TEST(RenderDensityTest, NewDeviceStartsAfresh) {
    RenderDensity d = Phone3x();
    Play(d, 30.0, kJudged);
    ASSERT_LT(d.density(), 2.0f);
    d.SetDevice(3.0f, 844, 390);  // rotated
    EXPECT_FLOAT_EQ(d.density(), 2.0f);
    EXPECT_FLOAT_EQ(d.floor(), 1.0f);
}

}  // namespace
