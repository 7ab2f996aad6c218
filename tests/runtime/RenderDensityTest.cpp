// The browser's drawing-buffer density: the cap a device gets, and how the measured frame
// rate moves it between that cap and 1x.
#include <gtest/gtest.h>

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

// Feeds `seconds` of frames at `fps`; answers how many changes happened.
int Play(RenderDensity& d, double fps, double seconds) {
    int changes = 0;
    for (double t = 0; t < seconds; t += 1.0 / fps) changes += d.OnFrame(1.0 / fps) ? 1 : 0;
    return changes;
}

RenderDensity Phone3x() {
    RenderDensity d;
    d.SetDevice(3.0f, 390, 844);
    Play(d, 60.0, RenderDensity::kWarmUpSeconds + 0.1);  // past the start-up frames
    return d;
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

TEST(RenderDensityTest, SlowFramesStepDownWhileFewerPixelsHelp) {
    RenderDensity d = Phone3x();
    // 30 fps at 2x, 40 at 1.6x, 55 at 1.28x: two steps down, then it holds.
    EXPECT_EQ(Play(d, 30.0, 1.1), 1);
    EXPECT_FLOAT_EQ(d.density(), 1.6f);
    Play(d, 40.0, 1.1);  // the window after a change is not judged
    EXPECT_EQ(Play(d, 40.0, 1.1), 1);
    EXPECT_FLOAT_EQ(d.density(), 1.28f);
    EXPECT_EQ(Play(d, 55.0, 10.0), 0);
    EXPECT_FLOAT_EQ(d.density(), 1.28f);
}

TEST(RenderDensityTest, StepThatBuysNoFramesIsUndoneAndTheDensityStays) {
    RenderDensity d = Phone3x();
    Play(d, 28.0, 1.1);
    EXPECT_FLOAT_EQ(d.density(), 1.6f);
    Play(d, 29.0, 1.1);  // not judged
    EXPECT_EQ(Play(d, 29.0, 1.1), 1);  // 28 -> 29 fps is no gain: back to 2x
    EXPECT_FLOAT_EQ(d.density(), 2.0f);
    EXPECT_FLOAT_EQ(d.floor(), 2.0f);
    EXPECT_EQ(Play(d, 28.0, 20.0), 0);  // and it stays sharp
}

TEST(RenderDensityTest, NeverBelowTheFloor) {
    RenderDensity d = Phone3x();
    // Every step helps a little but never enough.
    for (double fps = 20.0; fps < 46.0; fps += 3.0) Play(d, fps, 1.1);
    EXPECT_GE(d.density(), RenderDensity::kMinDensity);
}

TEST(RenderDensityTest, SmoothPlayStepsBackUpButNotPastASlowLevel) {
    RenderDensity d = Phone3x();
    Play(d, 30.0, 1.1);
    Play(d, 45.0, 2.2);
    ASSERT_FLOAT_EQ(d.density(), 1.28f);
    // Smooth for long enough: up one step.
    EXPECT_EQ(Play(d, 60.0, RenderDensity::kSmoothWindows + 1.5), 1);
    EXPECT_FLOAT_EQ(d.density(), 1.6f);
    // Slow there: back down, and 1.6x is out of reach from now on.
    Play(d, 40.0, 1.1);  // not judged
    EXPECT_EQ(Play(d, 40.0, 1.1), 1);
    EXPECT_FLOAT_EQ(d.density(), 1.28f);
    EXPECT_EQ(Play(d, 60.0, 30.0), 0);
    EXPECT_FLOAT_EQ(d.density(), 1.28f);
}

TEST(RenderDensityTest, NewDeviceStartsAfresh) {
    RenderDensity d = Phone3x();
    Play(d, 30.0, 1.1);
    ASSERT_LT(d.density(), 2.0f);
    d.SetDevice(3.0f, 844, 390);  // rotated
    EXPECT_FLOAT_EQ(d.density(), 2.0f);
    EXPECT_FLOAT_EQ(d.floor(), 1.0f);
}

}  // namespace
