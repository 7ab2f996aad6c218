// The committed main scene: it loads with the menu wired to its labels and controls, every
// control reaches its handler, the shop inside it takes the menu's texts and gem counter, and
// the game scene's home buttons lead to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/services/FakePublisherSdk.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/content/SaveKeys.h"
#include "game/content/ShopData.h"
#include "game/dev/DeveloperMode.h"
#include "game/locale/LocalizateData.h"
#include "game/locale/LocalizationController.h"
#include "game/menu/BallBtn.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/ShopBuyPopup.h"
#include "game/menu/ShopPanelController.h"
#include "game/play/GameManager.h"
#include "game/ui/UIManager.h"
#include "support/CommittedContent.h"

namespace {

using Call = bh::FakePublisherSdk::Call;

class CommittedMainScene : public bh::test::CommittedContentTest {
protected:
    void SetUp() override {
        CommittedContentTest::SetUp();
        publisher->consentApplies = true;  // the consent button stays
    }

    MainMenuManager* LoadMenu() {
        bh::SceneManager::LoadScene("MainScene");
        Step(2);
        return MainMenuManager::Instance();
    }
    static bh::GameObject* Find(const std::string& path) { return bh::GameObject::Find(path); }
    static void Click(const std::string& path) {
        bh::GameObject* go = Find(path);
        ASSERT_NE(go, nullptr) << path;
        bh::Button* b = go->GetComponent<bh::Button>();
        ASSERT_NE(b, nullptr) << path;
        ASSERT_FALSE(b->onClick.bindings.empty()) << path;
        b->onClick.Invoke();
    }
    static std::string Scene() { return bh::SceneManager::GetActiveScene().name(); }
    void RunUntilScene(const std::string& name) {
        for (int i = 0; i < 300 && Scene() != name; ++i) Step();
    }
};

TEST_F(CommittedMainScene, LoadsWithTheMenuWiredAndShowsTheSavedProgress) {
    EXPECT_GE(bh::SceneManager::GetBuildIndexByName("MainScene"), 0);
    EXPECT_EQ(UIManager::HomeSceneName(), "MainScene");
    bh::PlayerPrefs::SetInt(SaveKeys::Stage, 4);
    bh::PlayerPrefs::SetInt(SaveKeys::Star(1), 3);
    bh::PlayerPrefs::SetInt(SaveKeys::Star(2), 2);
    bh::PlayerPrefs::SetInt(SaveKeys::GemCount, 77);
    MainMenuManager* menu = LoadMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isDebug);
    EXPECT_EQ(menu->StageNum, 4);
    ASSERT_NE(menu->starCountLabel, nullptr);
    ASSERT_NE(menu->percentLabel, nullptr);
    ASSERT_NE(menu->gemLabel, nullptr);
    EXPECT_EQ(menu->starCountLabel->text, "(6/9)");
    EXPECT_EQ(menu->percentLabel->text, "66%");
    EXPECT_EQ(menu->gemLabel->text, "77");
    ASSERT_NE(menu->localizationController, nullptr);
    EXPECT_NE(menu->localizationController->localData, nullptr);

    // What the map takes from the menu.
    for (const auto* looks :
         {&menu->buttonMat_Clear, &menu->buttonMat_Gray, &menu->buttonMat_Green}) {
        ASSERT_FALSE(looks->empty());
        for (const bh::Material* m : *looks) EXPECT_NE(m, nullptr);
    }
    EXPECT_NE(menu->buttonMat_Clear[0], menu->buttonMat_Gray[0]);
    EXPECT_NE(menu->buttonMat_Green[0], menu->buttonMat_Gray[0]);
    EXPECT_NE(menu->FullstarSprite, nullptr);

    ASSERT_NE(menu->BlackScreenObject, nullptr);
    EXPECT_FALSE(menu->BlackScreenObject->activeSelf());
    ASSERT_NE(menu->ShopPanelObject, nullptr);
    EXPECT_FALSE(menu->ShopPanelObject->activeSelf());
    ASSERT_NE(menu->SkinBTNObject, nullptr);
    EXPECT_TRUE(menu->SkinBTNObject->activeInHierarchy());
    ASSERT_NE(menu->GemLabelObject, nullptr);
    EXPECT_TRUE(menu->GemLabelObject->activeInHierarchy());
    // The settings start folded.
    ASSERT_NE(menu->vibrateObject, nullptr);
    ASSERT_NE(menu->privateBTN, nullptr);
    EXPECT_EQ(menu->vibrateObject->transform()->localScale().x, 0.0f);
    EXPECT_EQ(menu->privateBTN->transform()->localScale().x, 0.0f);
}

TEST_F(CommittedMainScene, TheSettingsControlsReachTheMenu) {
    MainMenuManager* menu = LoadMenu();
    ASSERT_NE(menu, nullptr);
    Click("Menu/Settings/Button");
    EXPECT_TRUE(menu->IsSettingOn());
    Step(30);
    EXPECT_FLOAT_EQ(menu->vibrateObject->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(menu->privateBTN->transform()->localScale().x, 1.0f);

    ASSERT_NE(menu->vibrate, nullptr);
    EXPECT_TRUE(menu->vibrate->isOn());
    menu->vibrate->SetIsOn(false);  // as a tap does: through the switch's own event
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::Vibration, -1), 0);
    EXPECT_FALSE(menu->IsVibration());

    Click("Menu/Settings/Privacy");
    EXPECT_EQ(publisher->Count(Call::ShowConsentSettings), 1);
    Click("Menu/Settings/Button");
    EXPECT_FALSE(menu->IsSettingOn());
}

TEST_F(CommittedMainScene, TheShopButtonOpensTheShopWithTheMenusTextsAndGemCounter) {
    bh::PlayerPrefs::SetInt(SaveKeys::GemCount, 5000);
    MainMenuManager* menu = LoadMenu();
    ASSERT_NE(menu, nullptr);
    Click("Menu/SkinButton");
    Step(2);
    EXPECT_TRUE(menu->ShopPanelObject->activeSelf());
    ShopPanelController* panel = ShopPanelController::Instance();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->gameObject(), menu->ShopPanelObject.get());
    const LocalizateData* texts = menu->localizationController->localData;
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(panel->skinTabLabel->text, texts->SkinString);
    EXPECT_EQ(panel->RandomSkinLabel->text, texts->RandomSkinString);

    panel->ballButtonList[1]->gameObject()->GetComponent<bh::Button>()->onClick.Invoke();
    Step(40);
    const int price = panel->shopdata->BallCostList[1];
    Click("Menu/ShopPanel/BuyPopup/Window/Buy");
    EXPECT_EQ(menu->gemLabel->text, std::to_string(5000 - price));
}

TEST_F(CommittedMainScene, GameStartCoversTheMenuWithTheLoadingText) {
    MainMenuManager* menu = LoadMenu();
    ASSERT_NE(menu, nullptr);
    menu->GameStart();
    EXPECT_TRUE(menu->BlackScreenObject->activeInHierarchy());
    const bh::GameObject* loading = Find("Menu/BlackScreen/Loading");
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->GetComponent<bh::Text>()->text,
              menu->localizationController->localData->LoadingString);
}

TEST_F(CommittedMainScene, TheDeveloperButtonOpensThePanel) {
    DeveloperMode::SetEnabled(true);  // players never see the button
    LoadMenu();
    const bh::Transform* dev = Find("Menu")->transform()->Find("DevButton");
    ASSERT_NE(dev, nullptr);
    EXPECT_TRUE(dev->gameObject()->activeInHierarchy());
    Click("Menu/DevButton");
    DeveloperMode::SetEnabled(false);
    const bh::GameObject* panel = Find("DevPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
}

// Every home button of the game scene: the ready screen's and the two beside the result
// screens' continue controls.
TEST_F(CommittedMainScene, TheGameScenesHomeButtonsLeadToTheMenu) {
    struct Home {
        const char* shown;  // the control the result flow shows first, or none
        const char* path;
    };
    for (const Home home :
         {Home{nullptr, "HUD/ReadyScreen/Home"}, Home{"TapToContinue", "HUD/TapToContinue/Home"},
          Home{"ContinueSpot/RewardContinue", "HUD/ContinueSpot/RewardContinue/Home"}}) {
        SCOPED_TRACE(home.path);
        bh::SceneManager::LoadScene("GameScene");
        Step(2);
        ASSERT_EQ(Scene(), "GameScene");
        if (home.shown) {
            bh::Transform* control = Find("HUD")->transform()->Find(home.shown);
            ASSERT_NE(control, nullptr);
            control->gameObject()->SetActive(true);
        }
        Click(home.path);
        Click(home.path);  // a second tap while the menu loads changes nothing
        RunUntilScene("MainScene");
        EXPECT_EQ(Scene(), "MainScene");
        Step();
        EXPECT_NE(MainMenuManager::Instance(), nullptr);
    }
}

}  // namespace
