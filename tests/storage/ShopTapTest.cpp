// The game itself pressed by --tap as a quick finger would: BUY twice, 0.02 to 0.6 s apart.
// The first press buys; the second finds the window already put away below the screen, is
// refused with a warning naming the control and why, and charges nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "GameProcess.h"
#include "StorageTestSupport.h"
#include "engine/storage/KeyValueStore.h"

namespace bh {
namespace {

constexpr const char* kBuy = "HUD/ShopPanel/BuyPopup/Window/Buy";

class ShopTapTest : public ::testing::TestWithParam<double> {};

TEST_P(ShopTapTest, TwoPressesOnBuyChargeOnce) {
    const double second = 3.0 + GetParam();
    test::TempDir dir;
    test::GameRunOptions options;
    options.args = {"--headless",
                    "--data-dir",
                    dir.Path(),
                    "--assets",
                    test::AssetsFolder(),
                    "--set",
                    "GemCount=100",
                    "--tap",
                    "HUD/ReadyScreen/SkinButton@1",
                    "--tap",
                    "HUD/ShopPanel/BallScroll/Content/Ball_2@2",
                    "--tap",
                    std::string(kBuy) + "@3",
                    "--tap",
                    std::string(kBuy) + "@" + std::to_string(second),
                    "--frames",
                    "900"};
    const test::GameRun run = test::RunGame(options);
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find(std::string("--tap: ") + kBuy), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("a finger could not press it"), std::string::npos) << run.err;
    auto store = KeyValueStore::Open(dir.File("save.db"));
    EXPECT_EQ(store->GetInt("GemCount", -1), 70) << "ball 2 costs 30, once";
    EXPECT_EQ(store->GetInt("BallState_2", 0), 1);
    EXPECT_EQ(store->GetInt("BallSelect", 0), 2);
}

INSTANTIATE_TEST_SUITE_P(Gaps, ShopTapTest, ::testing::Values(0.02, 0.3, 0.6),
                         [](const auto& info) {
                             return "After" +
                                    std::to_string(static_cast<int>(info.param * 1000 + 0.5)) +
                                    "ms";
                         });

}  // namespace
}  // namespace bh
