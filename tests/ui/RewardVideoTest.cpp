// The reward panel's videos and what they win: the gem multiplier's count-up and claim, the
// chest's draw, the random skin (owned before the claim) and the videos that fail.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "RewardPanelFixture.h"
#include "engine/render/Animation.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/services/FakePublisherSdk.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/SaveKeys.h"
#include "game/play/GameManager.h"
#include "game/ui/ResultUIClear.h"
#include "game/ui/UIManager.h"

namespace hud_test {
namespace {

// ---- Gem multiplier.

struct MagCase {
    int m;
    std::vector<std::string> amounts;  // the amount label's values, in order
    std::vector<std::string> labels;   // the multiplier label's texts while shown
    float claimAfter;                  // seconds from the video to the claim button
    float rootScale;                   // the amount's scale at the end
};
void PrintTo(const MagCase& c, std::ostream* os) {
    *os << "x" << c.m;
}

class MultiplierTest : public RewardPanelTest, public ::testing::WithParamInterface<MagCase> {};

TEST_P(MultiplierTest, CountsUpAndTheClaimPaysMTimesTheGems) {
    const MagCase& c = GetParam();
    gm->RandomGemMagnification = c.m;
    ShowClear();  // offer 1 (counter 1, gems collected): the plain 7 went in with the clear
    Run(3.0f);
    ASSERT_EQ(OfferShown(), "gem");
    ASSERT_EQ(StoredGems(), 107);

    rewardPanel->GameGemRandomButton();
    Step();  // the answer arrives
    EXPECT_FALSE(collectButton->activeSelf());
    EXPECT_FALSE(rewardContinue->activeSelf());
    EXPECT_TRUE(hud->IsReward);
    const float t0 = bh::Time::time();

    std::vector<std::string> amounts{gemGetLabel->text};
    std::vector<std::string> labels;
    float claimAt = -1;
    bool greenThenYellow = true;
    for (int frame = 0; frame < 240 && claimAt < 0; ++frame) {
        Step();
        if (gemGetLabel->text != amounts.back()) amounts.push_back(gemGetLabel->text);
        if (magLabel->gameObject()->activeSelf() &&
            (labels.empty() || labels.back() != magLabel->text)) {
            labels.push_back(magLabel->text);
            const bh::Color want =
                magLabel->text == "X5" ? bh::Color{1, 0.92f, 0.016f, 1} : bh::Color{0, 1, 0, 1};
            greenThenYellow = greenThenYellow && magLabel->color == want;
        }
        if (claimButton->activeSelf()) claimAt = bh::Time::time() - t0;
    }
    EXPECT_EQ(amounts, c.amounts);
    EXPECT_EQ(labels, c.labels);
    EXPECT_TRUE(greenThenYellow);
    EXPECT_NEAR(claimAt, c.claimAfter, 0.05f);
    EXPECT_FALSE(magLabel->gameObject()->activeSelf());
    EXPECT_NEAR(gemGetRoot->transform()->localScale().x, c.rootScale, 0.01f);
    EXPECT_EQ(StoredGems(), 107) << "nothing more is paid before the claim";

    Run(1.1f);
    rewardPanel->onClaimButtonClick();
    // m x 7 in place of the plain 7: the claim adds the difference, in one commit.
    EXPECT_EQ(StoredGems(), 100 + c.m * 7);
    // The award shows all of m x 7 arrive, from the balance before the stage.
    EXPECT_EQ(gemGetLabel->text, std::to_string(c.m * 7));
    Run(1.0f + 0.1f * c.m * 7 / 6);
    EXPECT_EQ(gemLabel->text, std::to_string(100 + c.m * 7));
    EXPECT_FALSE(claimButton->activeSelf());
    EXPECT_TRUE(rewardContinue->activeSelf());
    EXPECT_EQ(rewardContinue->GetComponentInChildren<bh::Text>(true)->text, "TAP TO CONTINUE");
    // Leaving afterwards adds nothing: the claim paid the stage.
    hud->TapToContinue();
    Run(0.2f);
    EXPECT_EQ(StoredGems(), 100 + c.m * 7);
}

INSTANTIATE_TEST_SUITE_P(Reward, MultiplierTest,
                         ::testing::Values(MagCase{3, {"7", "21"}, {"X3"}, 1.5f, 1.2f},
                                           MagCase{5, {"7", "21", "35"}, {"X3", "X5"}, 2.3f, 1.4f}),
                         [](const auto& info) { return "m" + std::to_string(info.param.m); });

// ---- Chest.

// One chest opened after a successful video, from a fresh offer.
void OpenOneChest(bh::GameObject* chestButton, ResultUIClear* panel,
                  const std::function<void(float)>& run) {
    panel->isDebug = true;
    panel->_openIndex = 4;
    panel->OpenResultPanel();
    EXPECT_TRUE(chestButton->activeSelf());
    panel->GameChestOpenButton();
    run(2.5f);
}

TEST_F(RewardPanelTest, AChestWithEveryBallOwnedHoldsFifteenToTwentyGems) {
    OwnBalls({2, 3, 4});
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        bh::Random::InitState(seed);
        bh::PlayerPrefs::SetInt(SaveKeys::GemCount, 100);
        OpenOneChest(chestButton, rewardPanel, [this](float s) { Run(s); });
        ASSERT_EQ(rewardPanel->Rewardtype, RewardType::ChestGem);
        const int found = rewardPanel->chestGemCount;
        EXPECT_GE(found, 15);
        EXPECT_LE(found, 20);
        seen.insert(found);
        EXPECT_EQ(gemGetLabel->text, std::to_string(found));
        EXPECT_TRUE(claimButton->activeSelf());
        rewardPanel->onClaimButtonClick();
        EXPECT_EQ(StoredGems(), 100 + found);
        Run(1.0f);
        ClearOffers();
    }
    EXPECT_EQ(seen, (std::set<int>{15, 16, 17, 18, 19, 20}));
}

TEST_F(RewardPanelTest, AChestHoldsASkinOrGemsWhileABallIsLeft) {
    int skins = 0;
    int gems = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        for (int ball = 2; ball <= 4; ++ball) bh::PlayerPrefs::DeleteKey(SaveKeys::BallState(ball));
        for (bh::GameObject* d : displays) d->SetActive(false);
        bh::Random::InitState(seed);
        OpenOneChest(chestButton, rewardPanel, [this](float s) { Run(s); });
        EXPECT_TRUE(chest->activeSelf());
        EXPECT_TRUE(chestFx->activeSelf());
        // The lid's "ChestOpen" clip played: it ends turned 100 degrees about x.
        const bh::Vector3 lid = chestLid->transform()->localRotation() * bh::Vector3{0, 0, 1};
        EXPECT_NEAR(lid.y, std::sin(100.0f * 3.14159265f / 180.0f), 1e-3f);
        chestLid->transform()->SetLocalEulerAngles({0, 0, 0});
        if (rewardPanel->Rewardtype == RewardType::Skin) {
            ++skins;
            const int won = rewardPanel->RandskinIndex;
            ASSERT_GE(won, 2);
            ASSERT_LE(won, 4);
            EXPECT_TRUE(Owned(won));
            EXPECT_TRUE(Display(won)->activeSelf());
            EXPECT_TRUE(backdrop->activeSelf());
        } else {
            ++gems;
            EXPECT_EQ(rewardPanel->Rewardtype, RewardType::ChestGem);
            for (int ball = 2; ball <= 4; ++ball) EXPECT_FALSE(Owned(ball));
        }
        EXPECT_TRUE(claimButton->activeSelf());
        ClearOffers();
        backdrop->SetActive(false);
    }
    // Even odds: both come up well within forty chests.
    EXPECT_GT(skins, 8);
    EXPECT_GT(gems, 8);
}

// ---- Random skin.

TEST_F(RewardPanelTest, TheWonBallIsOwnedBeforeTheClaimAndLeavingKeepsIt) {
    bh::PlayerPrefs::SetInt(SaveKeys::BallSelect, 1);
    SetCounter(5);
    rewardPanel->OpenResultPanel();
    ASSERT_EQ(OfferShown(), "skin");
    rewardPanel->GameRandomSkinButton();
    Step();
    EXPECT_FALSE(skinButton->activeSelf());
    EXPECT_TRUE(hud->IsReward);
    EXPECT_EQ(rewardPanel->Rewardtype, RewardType::Skin);
    const int won = rewardPanel->RandskinIndex;
    ASSERT_GE(won, 2);
    ASSERT_LE(won, 4);
    EXPECT_TRUE(Owned(won));
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::BallSelect), 1) << "won, not selected";
    // Its display grows back to its own scale; the others stay hidden.
    EXPECT_TRUE(Display(won)->activeSelf());
    Run(1.4f);
    EXPECT_NEAR(Display(won)->transform()->localScale().x, 0.7f, 1e-4);
    for (int ball = 2; ball <= 4; ++ball)
        EXPECT_TRUE(ball == won || !Display(ball)->activeSelf()) << ball;
    EXPECT_TRUE(claimButton->activeSelf());
    // The ball shows on its own backdrop; the picture spot above, with its chest hidden,
    // keeps no glow standing over nothing.
    EXPECT_FALSE(light->activeSelf());
    hud->TapToContinue();  // leaving without the claim
    Run(0.2f);
    EXPECT_TRUE(Leaving());
    EXPECT_TRUE(Owned(won));
    EXPECT_EQ(StoredGems(), 100);
}

TEST_F(RewardPanelTest, TheClaimOfASkinShowsItsPopupAndPaysNothingMore) {
    SetCounter(5);
    rewardPanel->OpenResultPanel();
    rewardPanel->GameRandomSkinButton();
    Step();
    Run(1.1f);
    const int won = rewardPanel->RandskinIndex;
    rewardPanel->onClaimButtonClick();
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_FLOAT_EQ(popup->transform()->localPosition().y, 2000);
    EXPECT_EQ(popupIcon->sprite, shopData->ballIconSprites[static_cast<size_t>(won - 1)]);
    EXPECT_TRUE(unlockText->gameObject()->activeSelf());
    Run(0.6f);
    EXPECT_NEAR(popup->transform()->localPosition().y, 0, 0.01);
    Run(0.7f);  // held for a second after it lands
    EXPECT_NEAR(popup->transform()->localPosition().y, 0, 0.01);
    Run(0.8f);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_NEAR(popup->transform()->localPosition().y, -2000, 0.01);
    EXPECT_EQ(StoredGems(), 100);
    EXPECT_TRUE(Owned(won));
}

TEST_F(RewardPanelTest, BallOneIsNeverDrawnEvenWithoutItsKey) {
    // Balls 2 and 3 owned; ball 1's key was never written: only ball 4 can be won.
    OwnBalls({2, 3});
    ASSERT_FALSE(bh::PlayerPrefs::HasKey(SaveKeys::BallState(1)));
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        bh::PlayerPrefs::DeleteKey(SaveKeys::BallState(4));
        bh::Random::InitState(seed);
        SetCounter(5);
        rewardPanel->OpenResultPanel();
        ASSERT_EQ(OfferShown(), "skin");
        rewardPanel->GameRandomSkinButton();
        Step();
        EXPECT_EQ(rewardPanel->RandskinIndex, 4);
        EXPECT_FALSE(bh::PlayerPrefs::HasKey(SaveKeys::BallState(1)));
        ClearOffers();
    }
    // With ball 4 owned too nothing is left, although ball 1 still reads 0.
    SetCounter(5);
    EXPECT_EQ(rewardPanel->GetRVPopupIndex(), 2);
}

// ---- Failed videos.

struct FailCase {
    const char* name;
    int counter;  // which offer the clear makes
    const char* offer;
    void (*press)(ResultUIClear&);  // not a member pointer: see the HUD's leave cases
    int storedAfterLeaving;         // 100 stored, 7 collected
};
// The test's name says which; without this gtest dumps the bytes of the member pointer.
void PrintTo(const FailCase& c, std::ostream* os) {
    *os << c.name;
}

class FailedVideoTest : public RewardPanelTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailedVideoTest, HidesTheOfferAndGrantsNothing) {
    const FailCase& c = GetParam();
    SetCounter(c.counter);
    publisher->nextShowResult = false;
    ShowClear();
    Run(3.0f);
    ASSERT_EQ(OfferShown(), c.offer);
    const bh::GameObject* button = c.counter == 4   ? chestButton
                                   : c.counter == 5 ? skinButton
                                                    : collectButton;
    c.press(*rewardPanel);
    c.press(*rewardPanel);  // a second press while the video plays shows no second one
    Step();
    EXPECT_EQ(publisher->Count(bh::FakePublisherSdk::Call::ShowRewardedVideo), 1);
    EXPECT_FALSE(button->activeSelf());
    Run(4.0f);
    EXPECT_FALSE(claimButton->activeSelf());
    EXPECT_FALSE(hud->IsReward);
    EXPECT_TRUE(rewardContinue->activeSelf()) << "the way on stays";
    for (int ball = 1; ball <= 4; ++ball) EXPECT_FALSE(Owned(ball));
    for (bh::GameObject* d : displays) EXPECT_FALSE(d->activeSelf());
    EXPECT_FALSE(chestFx->activeSelf());
    hud->TapToContinue();
    Run(0.2f);
    EXPECT_EQ(StoredGems(), c.storedAfterLeaving);
}

INSTANTIATE_TEST_SUITE_P(
    Reward, FailedVideoTest,
    ::testing::Values(
        // The stage's plain gems went in with the clear, whatever the offer.
        FailCase{"gem", 1, "gem", [](ResultUIClear& p) { p.GameGemRandomButton(); }, 107},
        FailCase{"chest", 4, "chest", [](ResultUIClear& p) { p.GameChestOpenButton(); }, 107},
        FailCase{"skin", 5, "skin", [](ResultUIClear& p) { p.GameRandomSkinButton(); }, 107}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hud_test
