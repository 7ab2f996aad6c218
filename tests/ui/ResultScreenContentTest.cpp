// The committed game scene's result screens: world text gives way to the panels over it, and
// a clear shows the stars it earned, one after the other.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/play/GameManager.h"
#include "game/play/GameState.h"
#include "game/ui/ResultUIClear.h"
#include "game/ui/UIManager.h"
#include "support/CommittedContent.h"

namespace {

class ResultScreenContent : public bh::test::CommittedContentTest {
protected:
    UIManager* LoadHud() {
        bh::SceneManager::LoadScene("GameScene");
        Step(3);
        return UIManager::Instance();
    }
};

TEST_F(ResultScreenContent, TheHolesCountGivesWayToTheScreensOverIt) {
    UIManager* hud = LoadHud();
    ASSERT_NE(hud, nullptr);
    GameManager* gm = GameManager::Instance();
    bh::Text* count = hud->m_CountText;
    ASSERT_NE(count, nullptr);
    ASSERT_FALSE(count->GetComponentInParent<bh::Canvas>()->isScreenSpace())
        << "the hole's own count, in the world";
    EXPECT_FALSE(count->enabled()) << "the ready screen shows its own copy";
    gm->TapToGameStart();
    Step();
    EXPECT_TRUE(count->enabled());
    hud->resultClearUI->gameObject()->SetActive(true);  // the reward panel opens
    Step();
    EXPECT_FALSE(count->enabled());
    hud->resultClearUI->gameObject()->SetActive(false);
    hud->OnSkinClick();
    Step();
    EXPECT_FALSE(count->enabled());
}

}  // namespace
