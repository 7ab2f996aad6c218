#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/AppLifecycle.h"

namespace bh {
namespace {

using T = WindowEvent::Type;

struct LifecycleCase {
    const char* name;
    std::vector<T> events;
    bool paused;
};

class AppLifecycleTest : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(AppLifecycleTest, PausedWhileOutOfSightOrOutOfFocus) {
    AppLifecycle life;
    for (T e : GetParam().events) life.Apply(WindowEvent{e});
    EXPECT_EQ(life.paused(), GetParam().paused);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AppLifecycleTest,
    ::testing::Values(LifecycleCase{"FreshWindowRuns", {}, false},
                      LifecycleCase{"FocusLost", {T::FocusLost}, true},
                      LifecycleCase{"FocusBack", {T::FocusLost, T::FocusGained}, false},
                      LifecycleCase{"Minimised", {T::Hidden}, true},
                      LifecycleCase{
                          "HiddenThenFocusStillHidden", {T::Hidden, T::FocusGained}, true},
                      LifecycleCase{"ShownAgain", {T::FocusLost, T::Hidden, T::Shown}, false},
                      LifecycleCase{"PointerEventsChangeNothing",
                                    {T::FocusLost, T::PointerPressed, T::PointerReleased},
                                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppLifecycleChangeTest, ReportsOnlyRealChanges) {
    AppLifecycle life;
    EXPECT_TRUE(life.Apply(WindowEvent{T::FocusLost}));
    EXPECT_FALSE(life.Apply(WindowEvent{T::Hidden}));  // still paused
    EXPECT_FALSE(life.Apply(WindowEvent{T::FocusGained}));
    EXPECT_TRUE(life.Apply(WindowEvent{T::Shown}));
}

}  // namespace
}  // namespace bh
