// The reward panel's rotation over consecutive clears: which offer each clear makes, the index
// the HUD is told beforehand, and the counter it leaves for the next clear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RewardPanelFixture.h"
#include "engine/services/FakePublisherSdk.h"
#include "engine/ui/Text.h"
#include "game/play/GameManager.h"
#include "game/ui/ResultUIClear.h"
#include "game/ui/UIManager.h"

namespace hud_test {
namespace {

struct Clear {
    int index;  // GetRVPopupIndex before the panel opens
    const char* offer;
    int counterAfter;
};

struct RotationCase {
    const char* name;
    bool everyBallOwned;
    int gems;
    bool video;
    int debugIndex;  // 0: the rotation decides
    std::vector<Clear> clears;
};

class RotationTest : public RewardPanelTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(RotationTest, ConsecutiveClears) {
    const RotationCase& c = GetParam();
    if (c.everyBallOwned) OwnBalls({2, 3, 4});
    gm->SetGemCount(c.gems);
    publisher->videoAvailable = c.video;
    rewardPanel->isDebug = c.debugIndex != 0;
    rewardPanel->_openIndex = c.debugIndex;
    for (size_t i = 0; i < c.clears.size(); ++i) {
        SCOPED_TRACE("clear " + std::to_string(i + 1));
        const Clear& want = c.clears[i];
        const int counterBefore = Counter();
        EXPECT_EQ(rewardPanel->GetRVPopupIndex(), want.index);
        EXPECT_EQ(Counter(), counterBefore) << "asking changed the rotation";
        rewardPanel->OpenResultPanel();
        EXPECT_TRUE(rewardPanel->gameObject()->activeSelf());
        EXPECT_EQ(OfferShown(), want.offer);
        EXPECT_EQ(Counter(), want.counterAfter);
        Run(1.2f);
        ClearOffers();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reward, RotationTest,
    ::testing::Values(
        RotationCase{"skinsLeft",
                     false,
                     7,
                     true,
                     0,
                     {{1, "gem", 2},
                      {2, "gem", 3},
                      {3, "shop", 4},
                      {4, "chest", 5},
                      {5, "skin", 1},
                      {1, "gem", 2}}},
        RotationCase{"everyBallOwned",
                     true,
                     7,
                     true,
                     0,
                     {{1, "gem", 2},
                      {2, "gem", 3},
                      {3, "shop", 4},
                      {4, "chest", 5},
                      {2, "gem", 2},
                      {2, "gem", 3},
                      {3, "shop", 4}}},
        // Nothing to multiply: the shop instead, and the chest straight after it.
        RotationCase{"noGems",
                     false,
                     0,
                     true,
                     0,
                     {{4, "shop", 4}, {4, "chest", 5}, {5, "skin", 1}, {4, "shop", 4}}},
        RotationCase{"noGemsEveryBallOwned",
                     true,
                     0,
                     true,
                     0,
                     {{4, "shop", 4}, {4, "chest", 5}, {4, "shop", 4}, {4, "chest", 5}}},
        RotationCase{"noVideo", false, 7, false, 0, {{0, "none", 1}, {0, "none", 1}}},
        // The designer's fixed index: the chest every time, the session's counter moving on.
        RotationCase{"debugChest",
                     false,
                     7,
                     true,
                     4,
                     {{4, "chest", 2}, {4, "chest", 3}, {4, "chest", 4}, {4, "chest", 5}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardPanelTest, RotationRestartsWhereTheCounterStands) {
    // Counter values from 5 on mean "past the chest": a skin when one is left.
    for (const int counter : {5, 9}) {
        SCOPED_TRACE(counter);
        SetCounter(counter);
        EXPECT_EQ(rewardPanel->GetRVPopupIndex(), 5);
        rewardPanel->OpenResultPanel();
        EXPECT_EQ(OfferShown(), "skin");
        EXPECT_EQ(Counter(), 1);
        ClearOffers();
    }
}

TEST_F(RewardPanelTest, OpeningWritesTheTextsAndTheMultiplier) {
    OpenWith(1);
    EXPECT_EQ(collectLabel->text, "COLLECT");
    EXPECT_EQ(chestLabel->text, "OPEN");
    EXPECT_EQ(skinLabel->text, "RANDOM SKIN");
    EXPECT_EQ(unlockText->text, "UNLOCKED!");
    EXPECT_EQ(shopLabel->text, "GO TO SHOP");
    EXPECT_EQ(shopLine->text, "GET NEW SKINS");
    // The multiplier text goes on the label and on every label under it.
    EXPECT_EQ(collectMagLabel->text, "x5");
    for (bh::Text* t : collectMagLabel->gameObject()->GetComponentsInChildren<bh::Text>(true))
        EXPECT_EQ(t->text, "x5");
    EXPECT_EQ(magLabel->text, "x5");
    EXPECT_TRUE(gemGetRoot->activeSelf());
    EXPECT_EQ(gemGetLabel->text, "7");
    // Popped in from nothing.
    EXPECT_FLOAT_EQ(collectButton->transform()->localScale().x, 0);
    Run(1.4f);
    EXPECT_NEAR(collectButton->transform()->localScale().x, 1, 1e-4);
    EXPECT_NEAR(light->transform()->localScale().x, 1, 1e-4);
    EXPECT_NEAR(gemPile->transform()->localScale().x, 1, 1e-4);
}

TEST_F(RewardPanelTest, TheClearHomeSequenceUsesThePanel) {
    // Offer 5 (random skin): the stage's gems, stored with the clear, are shown arriving
    // before the panel opens.
    SetCounter(5);
    ShowClear();
    Run(3.0f);
    EXPECT_EQ(hud->ResultRVPopupIndex, 5);
    EXPECT_TRUE(rewardPanel->gameObject()->activeSelf());
    EXPECT_EQ(OfferShown(), "skin");
    EXPECT_EQ(StoredGems(), 107);
    EXPECT_EQ(Counter(), 1);
}

}  // namespace
}  // namespace hud_test
