// The flying gems of the committed game scene: its template is wired and hidden, gems fly at a
// stage end's award and at a claim, they land on the counter, and they never take numbers
// from the game's own random stream.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/services/FakePublisherSdk.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/content/SaveKeys.h"
#include "game/play/GameManager.h"
#include "game/ui/RandomGemEffect.h"
#include "game/ui/ResultUIClear.h"
#include "game/ui/RewardType.h"
#include "game/ui/UIManager.h"
#include "support/CommittedContent.h"

namespace {

class GemFlightContent : public bh::test::CommittedContentTest {
protected:
    UIManager* LoadHud() {
        bh::SceneManager::LoadScene("GameScene");
        Step(3);
        return UIManager::Instance();
    }

    // Clones of the template (the template itself left out); `flying`: only those shown.
    static int Gems(const UIManager& hud, bool flying) {
        const bh::GameObject* templ = hud.RandomgemEffect->gameObject();
        int n = 0;
        for (bh::Transform* child : templ->transform()->parent()->children()) {
            bh::GameObject* go = child->gameObject();
            if (go == templ || !go->GetComponent<RandomGemEffect>()) continue;
            if (!flying || go->activeSelf()) ++n;
        }
        return n;
    }
};

TEST_F(GemFlightContent, TheTemplateIsWiredAndHidden) {
    UIManager* hud = LoadHud();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->RandomgemEffect, nullptr) << "the scene wires the flying-gem template";
    EXPECT_FALSE(hud->RandomgemEffect->gameObject()->activeSelf());
    EXPECT_EQ(Gems(*hud, false), 0);
}

TEST_F(GemFlightContent, GemsFlyAtTheStageEndAwardAndLandOnTheCounter) {
    publisher->videoAvailable = false;  // no offer: the stage's gems are paid at once
    UIManager* hud = LoadHud();
    ASSERT_NE(hud, nullptr);
    GameManager* gm = GameManager::Instance();
    // The clear has stored the stage's 6 gems with it: the award only shows them coming.
    bh::PlayerPrefs::SetInt(SaveKeys::GemCount, 46);
    gm->SetGemCount(6);
    hud->ShowResultPopup(true);  // the clear-home sequence
    Step(60);                    // 1 s: 0.5 s to the award, 0.75 s to the burst
    EXPECT_EQ(Gems(*hud, true), 0);
    Step(18);  // 1.3 s
    EXPECT_EQ(Gems(*hud, true), 6);
    Step(60);
    EXPECT_EQ(Gems(*hud, false), 6);
    EXPECT_EQ(Gems(*hud, true), 0) << "every gem landed and hid";
    EXPECT_EQ(hud->gemLabel->text, "46");
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::GemCount), 46) << "the look stores nothing";
}

TEST_F(GemFlightContent, GemsFlyAtOnceAtAClaim) {
    UIManager* hud = LoadHud();
    ASSERT_NE(hud, nullptr);
    ResultUIClear* panel = hud->resultClearUI;
    ASSERT_NE(panel, nullptr);
    bh::PlayerPrefs::SetInt(SaveKeys::GemCount, 10);
    panel->Rewardtype = RewardType::ChestGem;
    panel->chestGemCount = 17;
    panel->onClaimButtonClick();
    EXPECT_EQ(Gems(*hud, true), 17);
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::GemCount), 27);
}

TEST_F(GemFlightContent, ABurstLeavesTheGamesRandomStreamAlone) {
    UIManager* hud = LoadHud();
    ASSERT_NE(hud, nullptr);
    auto nextDraw = [&](bool burst) {
        bh::Random::InitState(11);
        if (burst) hud->GetGemPlay(0, 8, false);
        return bh::Random::NextUInt();
    };
    const uint32_t without = nextDraw(false);
    EXPECT_EQ(nextDraw(true), without);
    EXPECT_EQ(Gems(*hud, true), 8);
}

}  // namespace
