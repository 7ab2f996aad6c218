#include <gtest/gtest.h>

#include "CommandLine.h"

namespace {

using Args = std::vector<std::string>;

TEST(CommandLineTest, GoodArgumentsFillTheOptions) {
    app::Options o;
    std::string error;
    ASSERT_TRUE(app::ParseCommandLine({"--headless", "--frames", "60", "--seed", "7",
                                       "--frame-time", "0.02", "--scene", "GameScene",
                                       "--data-dir", "/tmp/d", "--ads", "fail", "--consent",
                                       "yes", "--language", "ja", "--window", "720x1280"},
                                      o, error))
        << error;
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
        {"--frames"},           {"--frames", "-1"},        {"--frames", "ten"},
        {"--frames", "10x"},    {"--seed", "-3"},          {"--seed", "99999999999"},
        {"--frame-time", "0"},  {"--frame-time", "nan"},   {"--ads", "sometimes"},
        {"--consent", "maybe"}, {"--window", "540"},       {"--window", "10x10"},
        {"--at", "-1"},         {"--data-dir", ""},        {"--unknown"},
        {"--headless", "--screenshot", "x.png"},
    };
    for (const Args& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        app::Options o;
        std::string error;
        EXPECT_FALSE(app::ParseCommandLine(args, o, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(CommandLineTest, UsageListsEveryOption) {
    const std::string usage = app::Usage();
    for (const char* opt : {"--headless", "--frames", "--scene", "--seed", "--data-dir",
                            "--assets", "--frame-time", "--ads", "--consent", "--language"}) {
        EXPECT_NE(usage.find(opt), std::string::npos) << opt;
    }
}

}  // namespace
