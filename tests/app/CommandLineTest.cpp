#include <gtest/gtest.h>

#include "CommandLine.h"

namespace {

using Args = std::vector<std::string>;

TEST(CommandLineTest, GoodArgumentsFillTheOptions) {
    app::Options o;
    std::string error;
    ASSERT_TRUE(
        app::ParseCommandLine({"--headless",   "--frames", "60",       "--seed",    "7",
                               "--frame-time", "0.02",     "--scene",  "GameScene", "--data-dir",
                               "/tmp/d",       "--ads",    "fail",     "--consent", "yes",
                               "--language",   "ja",       "--window", "720x1280",  "--developer"},
                              o, error))
        << error;
    EXPECT_TRUE(o.developer);
    EXPECT_TRUE(o.run.headless);
    EXPECT_EQ(o.run.frames, 60);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_DOUBLE_EQ(o.run.frameTime, 0.02);
    EXPECT_EQ(o.scene, "GameScene");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.ads, "fail");
    EXPECT_EQ(o.consent, "yes");
    EXPECT_EQ(o.language, "ja");
    EXPECT_EQ(o.run.windowWidth, 720);
    EXPECT_EQ(o.run.windowHeight, 1280);
}

TEST(CommandLineTest, BadArgumentsAreRefusedWithAReason) {
    const Args cases[] = {
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "ten"},
        {"--frames", "10x"},
        {"--seed", "-3"},
        {"--seed", "99999999999"},
        {"--frame-time", "0"},
        {"--frame-time", "nan"},
        {"--ads", "sometimes"},
        {"--consent", "maybe"},
        {"--window", "540"},
        {"--window", "10x10"},
        {"--at", "-1"},
        {"--data-dir", ""},
        {"--unknown"},
        {"--headless", "--screenshot", "x.png"},
        {"--autoplay", "--stage"},
        {"--autoplay", "--stage", "0"},
        {"--autoplay", "--stage", "10000"},
        {"--autoplay", "--stage", "-2"},
        {"--autoplay", "--stage", "3.5"},
        {"--autoplay", "--max-seconds", "0"},
        {"--autoplay", "--max-seconds", "-5"},
        {"--autoplay", "--max-seconds", "inf"},
        {"--autoplay", "--max-seconds", "soon"},
        {"--stage", "3"},  // without the bot it would do nothing
        {"--max-seconds", "60"},
        {"--autoplay", "--scene", "MainScene"},  // the bot only plays the game scene
        {"--set", "GemCount"},
        {"--set", "=5"},
        {"--set", "Gem Count=5"},  // keys are names, not text to pass on
        {"--set", "GemCount=lots"},
        {"--set", "GemCount=99999999999"},
        {"--tap", "HUD/ShopButton"},
        {"--tap", "@2"},
        {"--tap", "HUD/ShopButton@-1"},
        {"--autoplay", "--tap", "HUD/ShopButton@1"},  // both want the pointer
        {"--drag", "2@1"},                            // more than the window
        {"--drag", "0.3"},
        {"--drag", "up@1"},
        {"--shots", "/tmp/x"},  // only a campaign takes them
        {"--headless", "--autoplay", "--campaign", "2", "--shots", "/tmp/x"},  // nothing drawn
        {"--details", "/tmp/d.json"},  // only the bot's run of a stage writes them
        {"--autoplay", "--campaign", "3", "--details", "/tmp/d.json"},
        {"--autoplay", "--details", ""},
    };
    for (const Args& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        app::Options o;
        std::string error;
        EXPECT_FALSE(app::ParseCommandLine(args, o, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(CommandLineTest, StorePresetsAndTapsKeepTheirOrder) {
    app::Options o;
    std::string error;
    ASSERT_TRUE(app::ParseCommandLine({"--set", "GemCount=5000", "--tap", "HUD/A/B@1.5", "--set",
                                       "BallSelect=-3", "--tap", "Panel@Close@0"},
                                      o, error))
        << error;
    ASSERT_EQ(o.presets.size(), 2u);
    EXPECT_EQ(o.presets[0], (std::pair<std::string, int>{"GemCount", 5000}));
    EXPECT_EQ(o.presets[1], (std::pair<std::string, int>{"BallSelect", -3}));
    ASSERT_EQ(o.taps.size(), 2u);
    EXPECT_EQ(o.taps[0].target, "HUD/A/B");
    EXPECT_DOUBLE_EQ(o.taps[0].at, 1.5);
    EXPECT_EQ(o.taps[1].target, "Panel@Close");  // the time follows the last @
    EXPECT_DOUBLE_EQ(o.taps[1].at, 0);
    ASSERT_TRUE(app::ParseCommandLine({"--drag", "-0.25@3"}, o, error)) << error;
    ASSERT_EQ(o.taps.size(), 3u);
    EXPECT_TRUE(o.taps[2].drag);
    EXPECT_FLOAT_EQ(o.taps[2].dragHeight, -0.25f);
    EXPECT_DOUBLE_EQ(o.taps[2].at, 3);
}

TEST(CommandLineTest, AutoplayOptions) {
    struct Case {
        Args args;
        int stage;
        double maxSeconds;
    };
    const Case cases[] = {
        {{"--autoplay"}, 1, 180.0},
        {{"--headless", "--autoplay", "--stage", "7", "--seed", "3"}, 7, 180.0},
        {{"--stage", "9999", "--autoplay", "--max-seconds", "12.5"}, 9999, 12.5},
        {{"--autoplay", "--stage", "1", "--max-seconds", "86400"}, 1, 86400.0},
        {{"--autoplay", "--stage", "4", "--details", "/tmp/d.json"}, 4, 180.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        app::Options o;
        std::string error;
        ASSERT_TRUE(app::ParseCommandLine(c.args, o, error)) << error;
        EXPECT_TRUE(o.autoplay);
        EXPECT_EQ(o.stage, c.stage);
        EXPECT_DOUBLE_EQ(o.maxSeconds, c.maxSeconds);
    }
    app::Options plain;
    std::string error;
    ASSERT_TRUE(app::ParseCommandLine({"--headless"}, plain, error));
    EXPECT_FALSE(plain.autoplay);
}

TEST(CommandLineTest, UsageListsEveryOption) {
    const std::string usage = app::Usage();
    for (const char* opt :
         {"--headless", "--frames", "--scene", "--seed", "--data-dir", "--assets", "--frame-time",
          "--ads", "--consent", "--language", "--autoplay", "--stage", "--max-seconds", "--details",
          "--quality", "check-content"}) {
        EXPECT_NE(usage.find(opt), std::string::npos) << opt;
    }
}

TEST(CommandLineTest, ShadowsAreOnUnlessTurnedOff) {
    const struct {
        Args args;
        bool ok, shadows;
    } cases[] = {
        {{}, true, true},
        {{"--shadows", "on"}, true, true},
        {{"--shadows", "off"}, true, false},
        {{"--shadows"}, false, true},
        {{"--shadows", "low"}, false, true},
        {{"--shadows", "OFF"}, false, true},
    };
    for (const auto& c : cases) {
        app::Options o;
        std::string error;
        EXPECT_EQ(app::ParseCommandLine(c.args, o, error), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(o.shadows, c.shadows);
        } else {
            EXPECT_NE(error.find("--shadows"), std::string::npos) << error;
        }
    }
}

// A desktop window draws the best picture unless asked; the ladder is one word away.
TEST(CommandLineTest, QualityIsHighUnlessAskedOtherwise) {
    const struct {
        Args args;
        bool ok;
        bh::QualityMode quality;
    } cases[] = {
        {{}, true, bh::QualityMode::High},
        {{"--quality", "auto"}, true, bh::QualityMode::Auto},
        {{"--quality", "medium"}, true, bh::QualityMode::Medium},
        {{"--quality", "low"}, true, bh::QualityMode::Low},
        {{"--quality"}, false, bh::QualityMode::High},
        {{"--quality", "best"}, false, bh::QualityMode::High},
        {{"--quality", "Auto"}, false, bh::QualityMode::High},
    };
    for (const auto& c : cases) {
        app::Options o;
        std::string error;
        EXPECT_EQ(app::ParseCommandLine(c.args, o, error), c.ok) << error;
        EXPECT_EQ(o.run.quality, c.quality);
        if (!c.ok) {
            EXPECT_NE(error.find("--quality"), std::string::npos) << error;
        }
    }
}

}  // namespace
