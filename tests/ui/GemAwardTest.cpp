// The gem award: what is stored, when the gems burst out, when the counter counts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/content/SaveKeys.h"
#include "game/content/SavedState.h"
#include "game/play/GameManager.h"
#include "game/ui/RandomGemEffect.h"
#include "game/ui/UIManager.h"

namespace hud_test {
namespace {

TEST_F(HudTest, AwardAtStageEnd) {
    bh::PlayerPrefs::SetInt(SaveKeys::GemCount, 100);
    hud->GemRefresh();
    gm->SetGemCount(12);
    const bh::Vector3 labelHome = gemGetRoot->transform()->localPosition();
    // The clear stores the stage's gems; the award at stage end only shows them arrive.
    SavedState::StoreClear(gm->realStageNum, true, 1, 12);
    EXPECT_EQ(StoredGems(), 112);
    hud->ShowGetGemEffect(true);
    EXPECT_EQ(StoredGems(), 112);
    EXPECT_TRUE(gemGetRoot->activeSelf());
    EXPECT_EQ(gemGetLabel->text, "12");
    EXPECT_EQ(gemLabel->text, "100");

    Run(0.7f);
    EXPECT_EQ(GemClones(), 0);
    Run(0.1f);  // 0.8 s
    EXPECT_EQ(GemClones(), 12);
    EXPECT_EQ(GemsInFlight(), 12);
    EXPECT_EQ(gemLabel->text, "100");
    Run(0.65f);  // 1.45 s: the label still up, the counter not counting yet
    EXPECT_TRUE(gemGetRoot->activeSelf());
    EXPECT_EQ(gemLabel->text, "100");

    // From 1.5 s the counter counts one gem a frame.
    std::vector<std::string> seen;
    for (int i = 0; i < 30 && gemLabel->text != "112"; ++i) {
        Step();
        if (seen.empty() || seen.back() != gemLabel->text) seen.push_back(gemLabel->text);
    }
    ASSERT_FALSE(gemGetRoot->activeSelf());
    std::vector<std::string> expected;
    for (int n = 100; n <= 112; ++n) expected.push_back(std::to_string(n));
    EXPECT_EQ(seen, expected);
    Step(5);
    EXPECT_EQ(gemLabel->text, "112");
    EXPECT_EQ(GemsInFlight(), 0);  // every gem landed and hid
    EXPECT_EQ(GemClones(), 12);
    EXPECT_NEAR(gemGetRoot->transform()->localPosition().y, labelHome.y, 0.05);
}

TEST_F(HudTest, CountUpTakesOneFramePerGem) {
    bh::PlayerPrefs::SetInt(SaveKeys::GemCount, 100);
    hud->GemRefresh();
    hud->GetGemPlay(100, 12, true);
    int frames = 0;
    Run(1.0f);
    while (gemLabel->text == "100") Step();
    while (gemLabel->text != "112") {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 11);  // 101 in the first frame, 112 eleven frames later
}

TEST_F(HudTest, AwardAtClaimTime) {
    bh::PlayerPrefs::SetInt(SaveKeys::GemCount, 50);
    hud->GemRefresh();
    hud->GetGemPlay(50, 4, false);
    EXPECT_EQ(StoredGems(), 54);
    EXPECT_EQ(GemClones(), 4);  // at once
    Run(0.7f);
    EXPECT_EQ(gemLabel->text, "50");
    Run(0.1f);
    EXPECT_NE(gemLabel->text, "50");
    Step(4);
    EXPECT_EQ(gemLabel->text, "54");
    EXPECT_TRUE(gemGetRoot->activeSelf());  // the label stays 0.75 s after the count
    Run(0.65f);
    EXPECT_TRUE(gemGetRoot->activeSelf());
    Run(0.15f);
    EXPECT_FALSE(gemGetRoot->activeSelf());
}

TEST_F(HudTest, AnAwardOfNothing) {
    bh::PlayerPrefs::SetInt(SaveKeys::GemCount, 30);
    hud->GemRefresh();
    hud->GetGemPlay(30, 0, true);
    EXPECT_EQ(gemGetLabel->text, "0");
    Run(2.0f);
    EXPECT_EQ(GemClones(), 0);
    EXPECT_EQ(gemLabel->text, "30");
    EXPECT_EQ(StoredGems(), 30);
}

TEST_F(HudTest, GemsBurstWithinTheirRingAndLandOnTheIcon) {
    hud->GetGemPlay(0, 40, false);
    const bh::Vector3 centre = gemTemplate->transform()->localPosition();
    std::vector<RandomGemEffect*> gems;
    for (bh::Transform* child : canvas->transform()->children())
        if (auto* g = child->gameObject()->GetComponent<RandomGemEffect>(); g && g != gemTemplate)
            gems.push_back(g);
    ASSERT_EQ(gems.size(), 40u);
    for (const RandomGemEffect* g : gems) {
        EXPECT_GE(g->angle, 0.0f);
        EXPECT_LE(g->angle, 6.2f);
        EXPECT_EQ(g->beginPosition, centre);
        const bh::Vector3 d = g->wayPointEnd() - centre;
        const float r = std::sqrt(d.x * d.x + d.y * d.y);
        EXPECT_GE(r, 40.0f - 1e-3f);
        EXPECT_LE(r, 200.0f + 1e-3f);
        EXPECT_EQ(d.z, 0);
    }
    Run(0.21f);  // out at the ring, turning for the counter
    for (const RandomGemEffect* g : gems) {
        const bh::Vector3 p = g->transform()->localPosition();
        EXPECT_NEAR(p.x, g->wayPointEnd().x, 0.5f);
        EXPECT_NEAR(p.y, g->wayPointEnd().y, 0.5f);
    }
    Run(0.5f);
    for (const RandomGemEffect* g : gems) {
        // Close to the icon just before landing, then hidden there.
        const bh::Vector3 d = g->transform()->position() - gemIcon->transform()->position();
        EXPECT_LT(std::sqrt(d.x * d.x + d.y * d.y), 40.0f);
    }
    Run(0.1f);
    EXPECT_EQ(GemsInFlight(), 0);
}

}  // namespace
}  // namespace hud_test
