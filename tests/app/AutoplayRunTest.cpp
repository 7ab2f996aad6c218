#include <gtest/gtest.h>

#include "AutoplayRun.h"

namespace {

// The record a stage plays decides whether an autoplay run can start at all.
TEST(AutoplayRunTest, StagesAbove120PlayRecords7To120InTurn) {
    const std::pair<int, int> cases[] = {
        {1, 1},     {120, 120}, {121, 13}, {222, 114}, {227, 119},
        {228, 120}, {229, 7},   {234, 12}, {235, 13},  {9999, 9999 % 114 + 6},
    };
    for (const auto& [stage, record] : cases) {
        EXPECT_EQ(app::RecordForStage(stage), record) << stage;
    }
}

}  // namespace
