// The drawing quality's ladder: the cap a device gets, the order in which the GPU's work is cut
// (multisampling, the shadow map, the world's pixels, the shadows, the buffer), and how the
// measured frame rate moves along it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/RenderQuality.h"

namespace {

using bh::QualityLevel;
using bh::QualityMode;
using bh::RenderQuality;

struct CapCase {
    const char* name;
    float deviceRatio;
    int width, height;
    float cap;
};

class RenderQualityCapTest : public ::testing::TestWithParam<CapCase> {};

TEST_P(RenderQualityCapTest, CapFollowsTheDeviceTheLimitAndTheBudget) {
    const CapCase& c = GetParam();
    RenderQuality q;
    q.SetDevice(c.deviceRatio, c.width, c.height);
    EXPECT_NEAR(q.cap(), c.cap, 1e-3f);
    EXPECT_FLOAT_EQ(q.level().bufferDensity, q.cap());
    EXPECT_FLOAT_EQ(q.level().worldDensity, q.cap());
}

INSTANTIATE_TEST_SUITE_P(
    Table, RenderQualityCapTest,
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

TEST(RenderQualityLadderTest, CheapestSavingsForTheLookGoFirst) {
    RenderQuality q;
    q.SetDevice(3.0f, 390, 844);
    const std::vector<QualityLevel>& l = q.ladder();
    ASSERT_GE(l.size(), 6u);
    // The top: everything, at the cap.
    EXPECT_EQ(l[0].samples, RenderQuality::kSamples);
    EXPECT_EQ(l[0].shadowMap, RenderQuality::kShadowMap);
    // Then multisampling off, then the smaller shadow map.
    EXPECT_EQ(l[1].samples, 0);
    EXPECT_EQ(l[1].shadowMap, RenderQuality::kShadowMap);
    EXPECT_EQ(l[2].shadowMap, RenderQuality::kSmallShadowMap);
    size_t i = 3;
    // The world's pixels, the interface's untouched, down to one per CSS pixel.
    float world = l[2].worldDensity;
    for (; l[i].shadowMap > 0; ++i) {
        SCOPED_TRACE(l[i].Describe());
        EXPECT_LT(l[i].worldDensity, world);
        // A step, or the last one straight to the floor.
        if (l[i].worldDensity != 1.0f) {
            EXPECT_GE(l[i].worldDensity, world * RenderQuality::kWorldStep - 1e-4f);
        }
        EXPECT_FLOAT_EQ(l[i].bufferDensity, 2.0f);
        world = l[i].worldDensity;
    }
    EXPECT_FLOAT_EQ(world, 1.0f);
    // Then the shadows, and only then the buffer (the interface) itself, down to 1x.
    EXPECT_EQ(l[i].shadowMap, 0);
    EXPECT_FLOAT_EQ(l[i].bufferDensity, 2.0f);
    for (++i; i < l.size(); ++i) {
        SCOPED_TRACE(l[i].Describe());
        EXPECT_LT(l[i].bufferDensity, l[i - 1].bufferDensity);
        EXPECT_FLOAT_EQ(l[i].worldDensity, 1.0f);
    }
    EXPECT_FLOAT_EQ(l.back().bufferDensity, 1.0f);
    for (const QualityLevel& level : l) {
        EXPECT_GT(level.costFromAbove, 0.0f);
        EXPECT_LE(level.costFromAbove, 1.0f);
        EXPECT_LE(level.worldScale(), 1.0f);
    }
}

TEST(RenderQualityLadderTest, AWindowTheBrowserDoesNotLetUsSizeHasNoBufferSteps) {
    RenderQuality q;
    q.SetDevice(2.0f, 1280, 800, false);  // a high-density desktop window
    EXPECT_FLOAT_EQ(q.cap(), 2.0f) << "its own ratio, whatever the budget";
    for (const QualityLevel& level : q.ladder()) EXPECT_FLOAT_EQ(level.bufferDensity, 2.0f);
    EXPECT_FLOAT_EQ(q.ladder().back().worldDensity, 1.0f);
    EXPECT_EQ(q.ladder().back().shadowMap, 0);
    // A 1x screen has no world steps either: multisampling, the map, the shadows.
    RenderQuality one;
    one.SetDevice(1.0f, 1280, 800, false);
    ASSERT_EQ(one.ladder().size(), 4u);
    EXPECT_EQ(one.ladder()[3].shadowMap, 0);
}

TEST(RenderQualityLadderTest, FixedModesPickTheirLevelAndNeverMove) {
    struct Case {
        QualityMode mode;
        int samples, shadowMap;
        bool cheapest;
    } cases[] = {{QualityMode::High, RenderQuality::kSamples, RenderQuality::kShadowMap, false},
                 {QualityMode::Medium, 0, RenderQuality::kSmallShadowMap, false},
                 {QualityMode::Low, 0, 0, true}};
    for (const Case& c : cases) {
        RenderQuality q;
        q.SetMode(c.mode);
        q.SetDevice(3.0f, 390, 844);
        SCOPED_TRACE(q.level().Describe());
        EXPECT_EQ(q.level().samples, c.samples);
        EXPECT_EQ(q.level().shadowMap, c.shadowMap);
        EXPECT_EQ(q.rung() == q.ladder().size() - 1, c.cheapest);
        const size_t at = q.rung();
        for (int i = 0; i < 600; ++i) EXPECT_FALSE(q.OnFrame(1.0 / 10.0));
        EXPECT_EQ(q.rung(), at);
    }
    bh::QualityMode m;
    EXPECT_TRUE(bh::ParseQualityMode("medium", m));
    EXPECT_EQ(m, QualityMode::Medium);
    EXPECT_FALSE(bh::ParseQualityMode("ultra", m));
}

// Feeds `seconds` of frames at `fps`, the game's own work taking `busy` of each; answers how
// many changes happened.
int Play(RenderQuality& q, double fps, double seconds, double busy = 0.1) {
    int changes = 0;
    for (double t = 0; t < seconds; t += 1.0 / fps) {
        changes += q.OnFrame(1.0 / fps, busy / fps) ? 1 : 0;
    }
    return changes;
}

// One window judged (the one after a change is not).
constexpr double kJudged = RenderQuality::kWindowSeconds * 1.1;
constexpr double kTwoWindows = RenderQuality::kWindowSeconds * 2.1;

RenderQuality Phone3x() {
    RenderQuality q;
    q.SetDevice(3.0f, 390, 844);
    // Exactly through the start-up frames (quarter seconds add up without rounding), so the
    // first window judged holds only what the test plays.
    for (double t = 0; t < RenderQuality::kWarmUpSeconds; t += 0.25) q.OnFrame(0.25);
    return q;
}

// The share of the top level's cost that rung `to` keeps, by the ladder's own guesses.
double CostAt(const RenderQuality& q, size_t to) {
    double cost = 1.0;
    for (size_t i = 1; i <= to; ++i) cost *= q.ladder()[i].costFromAbove;
    return cost;
}

TEST(RenderQualityTest, StartUpFramesAndLongFramesAreNotJudged) {
    RenderQuality q;
    q.SetDevice(3.0f, 390, 844);
    EXPECT_EQ(Play(q, 10.0, RenderQuality::kWarmUpSeconds - 0.2), 0);
    EXPECT_EQ(q.rung(), 0u);
    // Past the warm-up, a hidden tab's frames (seconds apart) change nothing either.
    Play(q, 60.0, 0.5);
    EXPECT_EQ(Play(q, 1.0, 20.0), 0);
    EXPECT_EQ(q.rung(), 0u);
}

TEST(RenderQualityTest, SlowFramesStepDownFurtherTheSlowerTheyAre) {
    // 52 fps is smooth enough to stay; 45 is one step; 20 several at once, as far as the
    // guesses say 58 takes, but never past a quarter of the cost in one go.
    RenderQuality fine = Phone3x();
    EXPECT_EQ(Play(fine, 52.0, 10.0), 0);
    EXPECT_EQ(fine.rung(), 0u);

    RenderQuality a = Phone3x();
    EXPECT_EQ(Play(a, 45.0, kJudged), 1);
    EXPECT_EQ(a.rung(), 1u);
    EXPECT_EQ(a.level().samples, 0);

    RenderQuality b = Phone3x();
    EXPECT_EQ(Play(b, 20.0, kJudged), 1);
    EXPECT_GT(b.rung(), 1u);
    // As far as the first level the guesses say reaches 58, unless the next step would cut
    // past a quarter of the cost.
    const double kept = CostAt(b, b.rung());
    EXPECT_GE(kept, RenderQuality::kDeepestStep);
    if (CostAt(b, b.rung() + 1) >= RenderQuality::kDeepestStep) {
        EXPECT_LE(kept, 20.0 / 58.0);
        EXPECT_GT(CostAt(b, b.rung() - 1), 20.0 / 58.0);
    }
    // Still slow there and that step helped: on down.
    const size_t after = b.rung();
    EXPECT_EQ(Play(b, 30.0, kTwoWindows), 1);
    EXPECT_GT(b.rung(), after);
    // Smooth enough (if not perfect): it holds.
    EXPECT_EQ(Play(b, 55.0, 10.0), 0);
}

TEST(RenderQualityTest, StepThatBuysNoFramesIsUndoneAndHeldOffForAWhile) {
    RenderQuality q = Phone3x();
    Play(q, 28.0, kJudged);
    const size_t down = q.rung();
    ASSERT_GT(down, 0u);
    EXPECT_EQ(Play(q, 29.0, kTwoWindows), 1);  // 28 -> 29 fps is no gain: back to the top
    EXPECT_EQ(q.rung(), 0u);
    EXPECT_GT(q.holding(), 0.0);
    // The better picture stays while the hold lasts, then less drawing is tried again.
    EXPECT_EQ(Play(q, 28.0, RenderQuality::kHoldSeconds - 1.0), 0);
    EXPECT_EQ(Play(q, 28.0, 2.0), 1);
    EXPECT_EQ(q.rung(), down);
}

TEST(RenderQualityTest, SlowFramesOfTheGamesOwnWorkChangeNothing) {
    RenderQuality q = Phone3x();
    // A scene loading: 20 fps, the game busy 90 % of each frame.
    EXPECT_EQ(Play(q, 20.0, 5.0, 0.9), 0);
    EXPECT_EQ(q.rung(), 0u);
    EXPECT_EQ(q.holding(), 0.0);
    // One frame a scene's build fills, among smooth ones: its window is no slow window.
    Play(q, 60.0, 0.3);
    EXPECT_FALSE(q.OnFrame(0.2, 0.19));
    EXPECT_EQ(Play(q, 60.0, kTwoWindows), 0);
    EXPECT_EQ(q.rung(), 0u);
    // Once the GPU is what is slow, it steps down as usual.
    EXPECT_EQ(Play(q, 20.0, kJudged), 1);
    EXPECT_GT(q.rung(), 0u);
}

TEST(RenderQualityTest, NeverPastTheBottom) {
    RenderQuality q = Phone3x();
    // Every step helps but never enough.
    for (double fps = 5.0; fps < 46.0; fps *= 1.1) Play(q, fps, kTwoWindows);
    EXPECT_EQ(q.rung(), q.ladder().size() - 1);
    EXPECT_FLOAT_EQ(q.level().bufferDensity, RenderQuality::kMinDensity);
    EXPECT_EQ(Play(q, 45.0, 5.0), 0);
}

TEST(RenderQualityTest, SmoothPlayStepsBackUpButNotPastASlowLevel) {
    RenderQuality q = Phone3x();
    Play(q, 30.0, kJudged);
    const size_t low = q.rung();
    ASSERT_GT(low, 1u);
    // Smooth for long enough: up one level.
    Play(q, 60.0, RenderQuality::kWindowSeconds);  // the window after the change
    EXPECT_EQ(Play(q, 60.0, RenderQuality::kWindowSeconds * (RenderQuality::kSmoothWindows + 0.5)),
              1);
    EXPECT_EQ(q.rung(), low - 1);
    // Slow there: back down, and that level is out of reach from now on.
    EXPECT_EQ(Play(q, 40.0, kTwoWindows), 1);
    EXPECT_EQ(q.rung(), low);
    EXPECT_EQ(q.ceiling(), low);
    EXPECT_EQ(Play(q, 60.0, 30.0), 0);
    EXPECT_EQ(q.rung(), low);
}

TEST(RenderQualityTest, NewDeviceStartsAfresh) {
    RenderQuality q = Phone3x();
    Play(q, 30.0, kJudged);
    ASSERT_GT(q.rung(), 0u);
    q.SetDevice(3.0f, 844, 390);  // rotated
    EXPECT_EQ(q.rung(), 0u);
    EXPECT_EQ(q.ceiling(), 0u);
    EXPECT_FLOAT_EQ(q.floor(), 1.0f);
}

// The names drivers and browsers give a software rasteriser, against real GPUs' names.
TEST(RenderQualityTest, SoftwareRasterisersAreKnownByTheirNames) {
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader "
         "driver)",
         true},
        {"Google SwiftShader", true},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Microsoft Basic Render Driver", true},
        {"Adreno (TM) 730", false},
        {"ANGLE (Apple, ANGLE Metal Renderer: Apple M2, Unspecified Version)", false},
        {"Mali-G710", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bh::IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
    }
}

// On a software rasteriser the ladder starts at its bottom and climbs while frames are smooth,
// down again (and no higher) where they are slow; a fixed mode is what it says anywhere.
TEST(RenderQualityTest, ASoftwareRasteriserStartsAtTheBottomAndClimbs) {
    RenderQuality q;
    q.SetSoftwareRenderer(true);
    q.SetDevice(3.0f, 390, 844);
    const size_t bottom = q.ladder().size() - 1;
    ASSERT_GT(bottom, 2u);
    EXPECT_EQ(q.rung(), bottom);
    for (double t = 0; t < RenderQuality::kWarmUpSeconds; t += 0.25) q.OnFrame(0.25);
    Play(q, 60.0, RenderQuality::kWindowSeconds * (RenderQuality::kSmoothWindows + 0.5));
    EXPECT_EQ(q.rung(), bottom - 1);
    Play(q, 60.0, RenderQuality::kWindowSeconds);  // the window after the change
    Play(q, 60.0, RenderQuality::kWindowSeconds * (RenderQuality::kSmoothWindows + 0.5));
    EXPECT_EQ(q.rung(), bottom - 2);
    EXPECT_EQ(Play(q, 30.0, kTwoWindows), 1);
    EXPECT_EQ(q.rung(), bottom - 1);
    EXPECT_EQ(Play(q, 60.0, 30.0), 0);

    RenderQuality fixed;
    fixed.SetMode(QualityMode::High);
    fixed.SetSoftwareRenderer(true);
    fixed.SetDevice(3.0f, 390, 844);
    EXPECT_EQ(fixed.rung(), 0u);
}

}  // namespace
