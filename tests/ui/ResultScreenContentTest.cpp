// The committed game scene's result screens: world text gives way to the panels over it, and
// a clear shows the stars it earned, one after the other.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/content/StageData.h"
#include "game/play/GameManager.h"
#include "game/track/GameState.h"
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

TEST_F(ResultScreenContent, AClearPopsItsStarsInOneByOne) {
    UIManager* hud = LoadHud();
    ASSERT_NE(hud, nullptr);
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm->stagedata, nullptr);
    ASSERT_EQ(hud->clearStarImages.size(), 3u);
    gm->TapToGameStart();  // stage 1, straight on
    for (int i = 0; i < 60 * 30 && gm->_state == GameState::Playing; ++i) Step();
    ASSERT_NE(gm->_state, GameState::Playing);
    gm->SetGoalInBlockCount(gm->stagedata->start3Count);  // three stars' worth in the hole
    for (int i = 0; i < 60 * 10 && !hud->gameResultClearObject->gameObject()->activeSelf(); ++i)
        Step();
    ASSERT_TRUE(gm->isClear());
    ASSERT_EQ(gm->clearCount(), 3);
    ASSERT_TRUE(hud->clearStarsObject->activeSelf()) << "the stars come with the clear text";

    // The frame each star appears in: the first as the title lands, then 0.2 s apart.
    int shownAt[3] = {-1, -1, -1};
    for (int frame = 0; frame < 90; ++frame) {
        for (int s = 0; s < 3; ++s)
            if (shownAt[s] < 0 && hud->clearStarImages[s]->activeSelf()) shownAt[s] = frame;
        Step();
    }
    EXPECT_GE(shownAt[0], 18);
    for (int s = 1; s < 3; ++s) {
        ASSERT_GE(shownAt[s], 0) << "star " << s + 1;
        EXPECT_NEAR(shownAt[s] - shownAt[s - 1], 12, 1) << "star " << s + 1;
    }
    for (int s = 0; s < 3; ++s)
        EXPECT_FLOAT_EQ(hud->clearStarImages[s]->transform()->localScale().x, 1.0f);
}

TEST_F(ResultScreenContent, AOneStarClearShowsOneStar) {
    UIManager* hud = LoadHud();
    GameManager* gm = GameManager::Instance();
    gm->TapToGameStart();
    for (int i = 0; i < 60 * 30 && gm->_state == GameState::Playing; ++i) Step();
    gm->SetGoalInBlockCount(gm->stagedata->start1Count);
    for (int i = 0; i < 60 * 6; ++i) Step();
    ASSERT_TRUE(gm->isClear());
    ASSERT_EQ(gm->clearCount(), 1) << "no more balls came in after the run";
    EXPECT_TRUE(hud->clearStarImages[0]->activeSelf());
    EXPECT_FALSE(hud->clearStarImages[1]->activeSelf());
    EXPECT_FALSE(hud->clearStarImages[2]->activeSelf());
}

TEST_F(ResultScreenContent, TheReviveOfferShowsOneDeclineAndTheFailScreenSaysWhatItDoes) {
    UIManager* hud = LoadHud();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(GameManager::Instance()->Is3StarGameSystem);
    hud->ShowRevivePopup();
    Step(60 * 3);  // past the 2 s the reward screen's continue waits
    EXPECT_TRUE(hud->gameResultReVivePanel->activeSelf());
    EXPECT_FALSE(hud->noThanksObject->activeInHierarchy()) << "the offer's own decline stays away";
    bh::GameObject* decline = hud->gameResultMoneTapToObject;
    ASSERT_TRUE(decline->activeInHierarchy());
    EXPECT_EQ(hud->gameResultTapToObject.get(), decline);
    EXPECT_TRUE(hud->resultRetryButtonObject->activeSelf());
    const bh::Text* label = decline->GetComponentInChildren<bh::Text>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "NO THANKS");

    hud->CloseRevivePopup();  // the time ran out
    EXPECT_TRUE(hud->gameResultFailObject->activeSelf());
    EXPECT_TRUE(decline->activeInHierarchy());
    EXPECT_EQ(label->text, "TAP TO CONTINUE") << "nothing left to decline";
}

}  // namespace
