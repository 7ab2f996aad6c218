/*
 * Checks two functions that explain, as text, why no window would be seen; an empty text means
 * there is nothing to complain about. NoDisplayReason judges the display settings,
 * InvisibleDriverReason the driver in use against the one asked for.
 */
#include "engine/platform/DisplayCheck.h"

#include <gtest/gtest.h>

namespace {

struct EnvCase {
    const char* name;
    // Null and "" both count as not set; any one of the three settings being filled in is enough
    // to avoid a refusal.
    const char* display;
    const char* wayland;
    const char* driver;
    bool refused;
};

class NoDisplayTest : public testing::TestWithParam<EnvCase> {};

TEST_P(NoDisplayTest, RefusesOnlyWhenNothingCouldShowAWindow) {
    const EnvCase& c = GetParam();
    const std::string reason = bh::NoDisplayReason(c.display, c.wayland, c.driver);
    EXPECT_EQ(!reason.empty(), c.refused) << reason;
    if (c.refused) {
        // The player is told what to do next, not only what went wrong.
        EXPECT_NE(reason.find("--headless"), std::string::npos);
        EXPECT_NE(reason.find("xvfb-run"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Env, NoDisplayTest,
    testing::Values(EnvCase{"NothingSet", nullptr, nullptr, nullptr, true},
                    EnvCase{"AllEmpty", "", "", "", true},
                    EnvCase{"X11", ":99", nullptr, nullptr, false},
                    EnvCase{"Wayland", nullptr, "wayland-0", nullptr, false},
                    EnvCase{"DriverChosenByHand", nullptr, nullptr, "offscreen", false}),
    [](const testing::TestParamInfo<EnvCase>& info) { return std::string(info.param.name); });

TEST(InvisibleDriverTest, NamesADriverThatDrawsNowhereUnlessItWasAskedFor) {
    EXPECT_NE(bh::InvisibleDriverReason("offscreen", nullptr).find("offscreen"), std::string::npos);
    EXPECT_NE(bh::InvisibleDriverReason("dummy", "").find("--headless"), std::string::npos);
    // The same driver is accepted once the request names it, while a null or empty request does
    // not count as asking. A null driver gives no complaint either.
    EXPECT_EQ(bh::InvisibleDriverReason("offscreen", "offscreen"), "");
    EXPECT_EQ(bh::InvisibleDriverReason("x11", nullptr), "");
    EXPECT_EQ(bh::InvisibleDriverReason("wayland", nullptr), "");
    EXPECT_EQ(bh::InvisibleDriverReason(nullptr, nullptr), "");
}

}  // namespace
