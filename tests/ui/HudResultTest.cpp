// The result screen, the revive offer and the buttons that leave the game scene, none of
// which pays the stage's gems (the clear stored them).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "HudFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/services/FakePublisherSdk.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/content/SaveKeys.h"
#include "game/dev/DevelopPanel.h"
#include "game/play/GameManager.h"
#include "game/ui/ResultUIClear.h"
#include "game/ui/UIManager.h"

namespace hud_test {
namespace {

// A leave button's handler. A plain function rather than a member pointer: GCC's undefined-
// behaviour checks misread a member-pointer call through a test parameter.
using Leave = void (*)(UIManager&);

struct LeaveCase {
    const char* name;
    int offer;  // the reward panel's offer index
    bool rewarded;
    Leave leave;
};

class LeaveGemsTest : public HudTest, public ::testing::WithParamInterface<LeaveCase> {};

// The stage collected 7 gems onto a stored 100, and the clear stored them with itself: they
// are the player's before the result screen shows, whatever the offer. The player waits for
// the result screen, then leaves by one button, tapping it twice as players do while the next
// scene loads. No way out pays the stage again.
TEST_P(LeaveGemsTest, TheClearStoredTheStageGemsAndLeavingPaysNothingMore) {
    const LeaveCase& c = GetParam();
    bh::PlayerPrefs::SetInt(SaveKeys::GemCount, 100);
    gm->SetGemCount(7);
    // The panel is told which offer to make; no video at all means no offer.
    rewardPanel->isDebug = true;
    rewardPanel->_openIndex = c.offer;
    publisher->videoAvailable = c.offer != 0;
    ShowClear();
    EXPECT_EQ(StoredGems(), 107);
    Run(3.0f);
    EXPECT_EQ(hud->ResultRVPopupIndex, c.offer);
    hud->IsReward = c.rewarded;
    c.leave(*hud);
    c.leave(*hud);
    Run(0.5f);
    EXPECT_EQ(StoredGems(), 107);
    EXPECT_TRUE(blackScreen->activeSelf());
    EXPECT_TRUE(Leaving());
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, LeaveGemsTest,
    ::testing::Values(
        LeaveCase{"offer1_next", 1, false, [](UIManager& u) { u.onNextButtonClick(); }},
        LeaveCase{"offer2_tapToContinue", 2, false, [](UIManager& u) { u.TapToContinue(); }},
        LeaveCase{"offer1_home", 1, false, [](UIManager& u) { u.onHomeButtonClick(); }},
        LeaveCase{"offer2_plainHome", 2, false, [](UIManager& u) { u.onHomeBTNClick(); }},
        LeaveCase{"offer1_retry", 1, false, [](UIManager& u) { u.onRetryButtonClick(); }},
        LeaveCase{"offer2_rewarded_next", 2, true, [](UIManager& u) { u.onNextButtonClick(); }},
        LeaveCase{"offer0_next", 0, false, [](UIManager& u) { u.onNextButtonClick(); }},
        LeaveCase{"offer3_tap", 3, false, [](UIManager& u) { u.TapToContinue(); }},
        LeaveCase{"offer4_home", 4, false, [](UIManager& u) { u.onHomeButtonClick(); }},
        LeaveCase{"offer5_retry", 5, false, [](UIManager& u) { u.onRetryButtonClick(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudTest, ClearHomeSequenceTimesThePanelByTheGems) {
    // With gems the award comes first and the panel opens 2 s later; without, at 0.5 s.
    for (const int gems : {0, 5}) {
        SCOPED_TRACE(gems);
        rewardPanel->gameObject()->SetActive(false);
        gm->SetGemCount(gems);
        const float t0 = bh::Time::time();
        ShowClear();
        float openedAt = -1;
        for (int frame = 0; frame < 180 && openedAt < 0; ++frame) {
            Step();
            if (rewardPanel->gameObject()->activeSelf()) openedAt = bh::Time::time();
        }
        ASSERT_GE(openedAt, 0) << "the reward panel never opened";
        EXPECT_NEAR(openedAt - t0, gems ? 2.5f : 0.5f, 0.05f);
        Run(1.0f);
        EXPECT_TRUE(nextButton->activeSelf());
        EXPECT_FALSE(retryButton->activeSelf());
        // The reward screen's continue control is the tap-to control from now on.
        EXPECT_EQ(hud->gameResultTapToObject.get(), rewardContinue);
    }
}

TEST_F(HudTest, TheRewardContinueControlSlidesInTwoSecondsLater) {
    ShowClear();
    Run(0.6f);
    EXPECT_TRUE(rewardContinue->activeSelf());
    EXPECT_FLOAT_EQ(rewardContinue->transform()->localPosition().y, -2000);
    Run(1.8f);  // 2.4 s
    EXPECT_FLOAT_EQ(rewardContinue->transform()->localPosition().y, -2000);
    Run(0.5f);
    EXPECT_NEAR(rewardContinue->transform()->localPosition().y, -149, 0.01);
}

TEST_F(HudTest, AFailShowsTheBannerAndTapToContinueAtOnce) {
    hud->ShowResultPopup(false);
    EXPECT_TRUE(failBanner->activeSelf());
    EXPECT_TRUE(tapTo->activeSelf());
}

TEST_F(HudTest, NextOnAnEmptyStoreStoresTwo) {
    ASSERT_FALSE(bh::PlayerPrefs::HasKey(SaveKeys::PlayStageNum));
    hud->onNextButtonClick();
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::PlayStageNum), 2);
}

TEST_F(HudTest, TheReviveOfferIsNeverStacked) {
    hud->ShowRevivePopup();
    EXPECT_TRUE(reviveOffer->activeSelf());
    Run(4.5f);
    ASSERT_NEAR(noThanks->transform()->localPosition().y, -500, 0.01);
    hud->ShowRevivePopup();  // would send the decline button down again if it stacked
    Run(0.1f);
    EXPECT_NEAR(noThanks->transform()->localPosition().y, -500, 0.01);
    EXPECT_EQ(reviveButton->transform()->localScale().x, 1);
}

TEST_F(HudTest, TheDeclineButtonRisesAfterThreeAndAHalfSeconds) {
    hud->ShowRevivePopup();
    EXPECT_EQ(reviveButton->transform()->localScale().x, 0);
    Run(3.4f);
    EXPECT_FLOAT_EQ(noThanks->transform()->localPosition().y, -2000);
    EXPECT_TRUE(noThanks->activeSelf());
    Run(0.7f);
    EXPECT_NEAR(noThanks->transform()->localPosition().y, -500, 0.01);
    EXPECT_NEAR(reviveButton->transform()->localScale().x, 1, 1e-4);
}

TEST_F(HudTest, TheGaugeRunsDownAndTheTimeoutShowsTheFailBanner) {
    hud->ShowRevivePopup();
    gm->_state = GameState::End;
    gm->SetMoveOnOff(false);
    Run(4.0f);
    EXPECT_NEAR(reviveGauge->fillAmount, 0.5f, 0.02f);
    EXPECT_TRUE(reviveOffer->activeSelf());
    EXPECT_FALSE(failBanner->activeSelf());
    Run(4.1f);
    EXPECT_EQ(reviveGauge->fillAmount, 0);
    EXPECT_FALSE(reviveOffer->activeSelf());
    EXPECT_TRUE(failBanner->activeSelf());
    EXPECT_TRUE(tapTo->activeSelf());
}

TEST_F(HudTest, AWatchedReviveVideoStoresTheFlagAndReloads) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched);
        bh::PlayerPrefs::DeleteAll();
        publisher->nextShowResult = watched;
        bh::PlayerPrefs::SetInt(SaveKeys::GemCount, 100);
        gm->SetGemCount(9);
        hud->ResultRVPopupIndex = 1;  // a revive never pays the stage out, whatever was offered
        const std::string before = ActiveScene();
        hud->GameReviveOKButton();
        hud->GameReviveOKButton();  // one video per offer
        EXPECT_EQ(publisher->Count(bh::FakePublisherSdk::Call::ShowRewardedVideo), 1);
        EXPECT_FALSE(Leaving());  // the switch waits for the video's answer
        Step();
        EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::Revive, 0), watched ? 1 : 0);
        EXPECT_EQ(bh::PlayerPrefs::HasKey(SaveKeys::Revive), watched);
        EXPECT_EQ(StoredGems(), 100);
        EXPECT_TRUE(blackScreen->activeSelf());
        for (int i = 0; i < 300 && ActiveScene() == before; ++i) Step();
        EXPECT_EQ(ActiveScene(), "GameScene");
        EXPECT_NE(bh::GameObject::Find("Reloaded"), nullptr);
        // Everything of the old scene is gone; build it again for the second round.
        if (watched) {
            TearDown();
            SetUp();
        }
    }
}

TEST_F(HudTest, DecliningTheReviveReloadsWithoutGems) {
    bh::PlayerPrefs::SetInt(SaveKeys::GemCount, 100);
    gm->SetGemCount(9);
    hud->ResultRVPopupIndex = 2;
    hud->GameReviveNoThankButton();
    EXPECT_TRUE(Leaving());
    EXPECT_EQ(StoredGems(), 100);
    EXPECT_FALSE(bh::PlayerPrefs::HasKey(SaveKeys::Revive));
}

TEST_F(HudTest, ComplementsNeverRepeatBackToBack) {
    hud->SetComplementTexts({"GREAT!", "AWESOME!", "PERFECT!"});
    int last = -1;
    std::string lastText;
    for (int shown = 0; shown < 200; ++shown) {
        // The stage controller's way of asking: again until the answer differs.
        int index = hud->SetComplementText(last);
        int tries = 1;
        while (index == -1) {
            index = hud->SetComplementText(last);
            ASSERT_LT(++tries, 100);
        }
        ASSERT_NE(index, last);
        ASSERT_NE(compliment->text, lastText);
        EXPECT_EQ(compliment->text, hud->ComplementTexts()[static_cast<size_t>(index)]);
        last = index;
        lastText = compliment->text;
    }
}

struct VibrateCase {
    bool toggledTo;
    int stored;
};

TEST_F(HudTest, TheVibrationToggleStoresItsSetting) {
    // A fresh install reads "Vibration" as 1: the toggle starts on.
    EXPECT_TRUE(vibrate->isOn());
    vibrate->onValueChanged.AddListener([this](bool on) { hud->onVibrateToggle(on); });
    for (const VibrateCase c :
         {VibrateCase{false, 0}, VibrateCase{true, 1}, VibrateCase{false, 0}}) {
        SCOPED_TRACE(c.toggledTo);
        vibrate->SetIsOn(c.toggledTo);
        EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::Vibration, -1), c.stored);
        EXPECT_EQ(vibrate->isOn(), c.toggledTo);
        EXPECT_EQ(gm->IsVibration(), c.toggledTo);
    }
}

TEST_F(HudTest, TheSettingsDrawerOpensAndCloses) {
    hud->onSettingClick();
    EXPECT_TRUE(hud->isSettingOn);
    Run(0.1f);
    // The privacy button follows the vibration toggle 0.15 s later.
    EXPECT_GT(vibrateObject->transform()->localScale().x, 0.5f);
    EXPECT_EQ(privacy->transform()->localScale().x, 0);
    Run(0.4f);
    EXPECT_FLOAT_EQ(vibrateObject->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(privacy->transform()->localScale().x, 1);
    hud->onSettingClick();
    EXPECT_FALSE(hud->isSettingOn);
    Run(0.5f);
    EXPECT_FLOAT_EQ(vibrateObject->transform()->localScale().x, 0);
    EXPECT_FLOAT_EQ(privacy->transform()->localScale().x, 0);
}

TEST_F(HudTest, TwoQuickPressesCloseTheDrawerAgain) {
    hud->onSettingClick();
    Run(0.05f);  // the switch is on its way, the privacy button still waits for its delay
    hud->onSettingClick();
    EXPECT_FALSE(hud->isSettingOn);
    // The privacy button's opening, still waiting, must not come after the close.
    Run(0.6f);
    EXPECT_FLOAT_EQ(vibrateObject->transform()->localScale().x, 0);
    EXPECT_FLOAT_EQ(privacy->transform()->localScale().x, 0);
}

TEST_F(HudTest, TheSkinButtonSlidesTheShopIn) {
    hud->OnSkinClick();
    EXPECT_TRUE(shop->activeSelf());
    EXPECT_FLOAT_EQ(shop->transform()->localPosition().y, -3000);
    Run(0.4f);
    EXPECT_FLOAT_EQ(shop->transform()->localPosition().y, 0);
}

TEST_F(HudTest, DeveloperControls) {
    bh::GameObject* panel = bh::GameObject::Create("DevPanel");
    panel->SetActive(false);
    gm->m_DevPanelObject = panel->AddComponent<DevelopPanel>();
    hud->OpenDevPanel();
    EXPECT_TRUE(gm->IsCM);
    EXPECT_TRUE(panel->activeSelf());
    hud->OpenABTestPanel();
    hud->PrivateOnClick();
    EXPECT_EQ(publisher->Count(bh::FakePublisherSdk::Call::ShowCohortDebugMenu), 1);
    EXPECT_EQ(publisher->Count(bh::FakePublisherSdk::Call::ShowConsentSettings), 1);
}

TEST_F(HudTest, StageResetClearsTheStoreAndStartsOver) {
    bh::PlayerPrefs::SetInt(SaveKeys::GemCount, 500);
    bh::PlayerPrefs::SetInt(SaveKeys::Stage, 40);
    WriteFile("Scenes/Startup.json", R"({"objects": [{"name": "StartupMarker"}]})");
    hud->StageReset();
    Step();
    EXPECT_FALSE(bh::PlayerPrefs::HasKey(SaveKeys::GemCount));
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::Stage), 1);
    EXPECT_EQ(ActiveScene(), "Startup");
}

TEST_F(HudTest, HomeGoesBackToTheGameSceneUntilThereIsAMainScene) {
    EXPECT_EQ(UIManager::HomeSceneName(), "GameScene");
    bh::SceneManager::SetBuildList({"Startup", "GameScene", "MainScene"}, TempDir() + "/Scenes");
    EXPECT_EQ(UIManager::HomeSceneName(), "MainScene");
}

}  // namespace
}  // namespace hud_test
