#include "engine/platform/Guard.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/World.h"
#include "support/LogCapture.h"

namespace bh::test {
namespace {

int g_reached = 0;

void SetSpeed(float speed) {
    BH_GUARD(speed >= 0, "speed ", speed, " is negative");
    ++g_reached;
}

int Slot(int layer) {
    BH_GUARD_OR(layer >= 0 && layer <= 31, -1);
    return layer;
}

// A refused call must say what was refused, why and where, and must not go on with the bad
// value; an accepted one stays silent.
TEST(GuardTest, RefusesWithTheConditionMessageAndPlaceAndReturns) {
    LogCapture log;
    g_reached = 0;
    SetSpeed(2);
    EXPECT_EQ(g_reached, 1);
    EXPECT_TRUE(log.Errors().empty());

    SetSpeed(-1.5f);
    EXPECT_EQ(g_reached, 1);
    ASSERT_EQ(log.Errors().size(), 1u);
    const std::string line = log.Errors()[0];
    EXPECT_NE(line.find("speed >= 0"), std::string::npos) << line;
    EXPECT_NE(line.find("speed -1.5 is negative"), std::string::npos) << line;
    // A short path from the source tree, not the machine's absolute one.
    EXPECT_NE(line.find(" at tests/platform/GuardTest.cpp:"), std::string::npos) << line;
}

TEST(GuardTest, GuardOrReturnsTheGivenValue) {
    LogCapture log;
    struct Case {
        int layer;
        int want;
        size_t errors;
    };
    const Case cases[] = {{0, 0, 0}, {31, 31, 0}, {32, -1, 1}, {-1, -1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        const size_t before = log.Errors().size();
        EXPECT_EQ(Slot(c.layer), c.want);
        EXPECT_EQ(log.Errors().size() - before, c.errors);
    }
}

TEST(GuardTest, ShortSourcePathStartsAtTheSourceTree) {
    struct Case {
        const char* path;
        const char* want;
    };
    const Case cases[] = {
        {"/home/a/blockhole/engine/scene/World.cpp", "engine/scene/World.cpp"},
        // A checkout folder whose name merely starts like a source folder.
        {"/work/wt/engine-guards/engine/ui/Text.cpp", "engine/ui/Text.cpp"},
        // The first source folder wins, so a test folder named like a source folder stays.
        {"/src/tests/app/CommandLineTest.cpp", "tests/app/CommandLineTest.cpp"},
        {"Relative.cpp", "Relative.cpp"},
    };
    for (const Case& c : cases) EXPECT_STREQ(detail::ShortSourcePath(c.path), c.want);
}

// Without a world there is nothing to hand back: the process stops, but it names the caller
// instead of crashing on a null reference further down.
TEST(GuardDeathTest, WorldGetWithoutAWorldNamesTheCaller) {
    ASSERT_EQ(World::Current(), nullptr);
    EXPECT_DEATH(World::Get(), "World::Get\\(\\) with no world at tests/platform/GuardTest.cpp:");
}

TEST(GuardDeathTest, AssertionsStopOnlyWhereTheyAreOn) {
    int evaluated = 0;
    BH_ASSERT(++evaluated > 0, "never false");
    if (BH_ASSERTIONS) {
        EXPECT_EQ(evaluated, 1);
        EXPECT_DEATH(BH_ASSERT(evaluated == 2, "evaluated is ", evaluated),
                     "assertion failed \\(evaluated == 2\\): evaluated is 1 at tests/platform/");
    } else {
        // Release: compiled, never evaluated, so an assertion costs nothing on a hot path.
        EXPECT_EQ(evaluated, 0);
        LogCapture log;
        BH_ASSERT(evaluated == 2);
        EXPECT_TRUE(log.text().empty());
    }
}

}  // namespace
}  // namespace bh::test
