// The main menu controller on a menu built in code: the star summary, the vibration switch,
// the settings, the consent answer, the quit reset, the black screen and the shop inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "ShopFixture.h"
#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"
#include "engine/services/FakePublisherSdk.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/content/SaveKeys.h"
#include "game/dev/DevelopPanel.h"
#include "game/locale/LocalizationController.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/ShopMenuHost.h"

namespace menu_test {
namespace {

// Fixture for a menu wired by hand on top of the shop fixture. Tests seed the store first, then
// call BuildMenu, because the menu picks up its stage, gems and vibration while it starts; after
// that they press its methods directly and read labels, scales and stored values back.
class MainMenuTest : public ShopTest {
protected:
    // The menu's scene objects as the main scene has them: the settings start folded.
    void BuildMenu(bool isDebug = false, int sceneStage = 1) {
        // Created ahead of the menu and handed to it below, so the reference is already set when
        // the menu wakes.
        texts = bh::GameObject::Create("Localization")->AddComponent<LocalizationController>();
        bh::GameObject* menuObject = bh::GameObject::Create("MainMenu");
        menuObject->SetActive(false);  // filled before it wakes, as a scene file does
        menu = menuObject->AddComponent<MainMenuManager>();
        menu->isDebug = isDebug;
        menu->StageNum = sceneStage;
        menu->localizationController = texts;
        menu->gemLabel = gems = Label("Gems", "designer gems");
        menu->GemLabelObject = gems->gameObject();
        menu->starCountLabel = starCount = Label("Stars", "");
        menu->percentLabel = percent = Label("Percent", "");
        bh::GameObject* vibrateObject = Node("Vibrate");
        // Folded means scale zero on an object that stays active; the settings tests therefore
        // read scales, not activeSelf.
        vibrateObject->transform()->SetLocalScale({0, 0, 0});
        menu->vibrateObject = vibrateObject;
        menu->vibrate = toggle = vibrateObject->AddComponent<bh::Toggle>();
        // The listener captures the fixture, not the menu, so it calls whichever menu the last
        // BuildMenu stored. It closes the loop from the switch through onVibrateToggle to the
        // stored value.
        toggle->onValueChanged.AddListener([this](bool on) { menu->onVibrateToggle(on); });
        bh::GameObject* privacy = Node("Privacy");
        privacy->transform()->SetLocalScale({0, 0, 0});
        menu->privateBTN = privacy->AddComponent<bh::Button>();
        menu->BlackScreenObject = black = Node("Black", false);
        menu->SkinBTNObject = skinButton = Node("SkinButton", false);
        menu->ShopPanelObject = shopObject = Node("Shop", false);
        devPanel = Node("DevPanel", false);
        menu->m_DevPanelObject = devPanel->AddComponent<DevelopPanel>();
        menuObject->SetActive(true);
        // One frame runs here because the tests read labels and instances directly after
        // BuildMenu.
        Step();
    }

    // Nodes get no parent. Destroying the menu object leaves them in the world, so a second
    // BuildMenu in one test adds a second set with the same names; reach them through the
    // fixture's members, not by name.
    bh::GameObject* Node(const std::string& name, bool active = true) {
        bh::GameObject* go = bh::GameObject::Create(name);
        go->AddComponent<bh::RectTransform>();
        go->SetActive(active);
        return go;
    }
    bh::Text* Label(const std::string& name, const std::string& text) {
        bh::Text* label = Node(name)->AddComponent<bh::Text>();
        label->text = text;
        return label;
    }
    // Reads x alone and stands for a uniform scale; a change to y or z would go unnoticed.
    float Scale(bh::GameObject* go) const { return go->transform()->localScale().x; }
    // Goes through the menu, so it needs a BuildMenu before it and a menu that has not been
    // destroyed since.
    bh::GameObject* VibrateObject() const { return menu->vibrateObject; }
    bh::GameObject* PrivacyObject() const { return menu->privateBTN->gameObject(); }

    // Plain pointers into the world, null until BuildMenu fills them and overwritten when it runs
    // again. The fixture does not delete them.
    LocalizationController* texts = nullptr;
    MainMenuManager* menu = nullptr;
    bh::Text* gems = nullptr;
    bh::Text* starCount = nullptr;
    bh::Text* percent = nullptr;
    bh::Toggle* toggle = nullptr;
    bh::GameObject* black = nullptr;
    bh::GameObject* skinButton = nullptr;
    bh::GameObject* shopObject = nullptr;
    bh::GameObject* devPanel = nullptr;
};

// ---- Star summary.

struct SummaryCase {
    // Becomes the suffix of the test's name through the generator below, so it has to be unique
    // and made of letters and digits, without spaces.
    const char* name;
    int stage;
    std::vector<std::pair<int, int>> stars;  // stage, stored stars
    const char* count;
    const char* percent;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SummaryCase.
void PrintTo(const SummaryCase& c, std::ostream* os) {
    *os << c.name;
}

class StarSummaryTest : public MainMenuTest, public ::testing::WithParamInterface<SummaryCase> {};

// Only stages before the current one count: at stage 3 with three stars on stages 1 and 2 the
// result is 6 of 6, and stage 3 adds nothing to either side.
TEST_P(StarSummaryTest, ShowsStarsOverStarsPossibleAndTheTruncatedPercentage) {
    const SummaryCase& c = GetParam();
    Store(SaveKeys::Stage, c.stage);
    for (const auto& [stage, stars] : c.stars) Store(SaveKeys::Star(stage), stars);
    BuildMenu();
    // A stored -7 has to come out as 1, while 4 stays 4.
    EXPECT_EQ(menu->StageNum, std::max(c.stage, 1));
    EXPECT_EQ(starCount->text, c.count);
    EXPECT_EQ(percent->text, c.percent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StarSummaryTest,
    ::testing::Values(
        // 3 + 2 + 1 (no value stored for stage 3) of 9; 66.7 is cut, not rounded.
        SummaryCase{"Stage4With3And2AndNone", 4, {{1, 3}, {2, 2}}, "(6/9)", "66%"},
        SummaryCase{"Stage1HasNothingToCount", 1, {}, "(0/0)", "0%"},
        SummaryCase{"AllThreeStarsIsAHundred", 3, {{1, 3}, {2, 3}}, "(6/6)", "100%"},
        // Values the game never writes count within 0..3: the summary never passes 100 %.
        SummaryCase{"OddStoredStarsStayWithinAStage", 3, {{1, 99}, {2, -5}}, "(3/6)", "50%"},
        // A stage below 1 in the store is read as stage 1.
        SummaryCase{"StoredStageBelowOneIsStageOne", -7, {}, "(0/0)", "0%"}),
    [](const auto& info) { return std::string(info.param.name); });

// Stage 2 leaves one earlier stage, which has no stored stars and so counts one of three. Had the
// saved 9 been used, eight such stages would give (8/24).
TEST_F(MainMenuTest, InDebugTheSceneStageIsKeptAndTheSaveIgnored) {
    Store(SaveKeys::Stage, 9);
    BuildMenu(/*isDebug=*/true, /*sceneStage=*/2);
    EXPECT_EQ(menu->StageNum, 2);
    EXPECT_EQ(starCount->text, "(1/3)");
}

// The largest 32-bit int would make the sum run for billions of stages and three times it would
// overflow. The percentage is checked and not the count, since one star of three gives 33 wherever
// the end lies.
TEST_F(MainMenuTest, AWildStoredStageIsSummedOnlyUpToAFixedEnd) {
    Store(SaveKeys::Stage, 2147483647);
    BuildMenu();
    // Summed up to the fixed end, every stage at the default one star: a third.
    EXPECT_EQ(percent->text, "33%");
}

// ---- Start.

TEST_F(MainMenuTest, StartShowsTheGemsTheShopButtonAndPublishesTheInstance) {
    Store(SaveKeys::GemCount, 345);
    BuildMenu();
    EXPECT_EQ(MainMenuManager::Instance(), menu);
    EXPECT_EQ(ShopMenuHost::Current(), menu);
    EXPECT_EQ(gems->text, "345");
    EXPECT_TRUE(skinButton->activeSelf());
    EXPECT_FALSE(black->activeSelf());
    EXPECT_FALSE(menu->IsSettingOn());
    // Both statics must be cleared when the menu goes, or they would point at a destroyed object;
    // a frame runs before they are read.
    bh::Object::Destroy(menu->gameObject());
    Step();
    EXPECT_EQ(MainMenuManager::Instance(), nullptr);
    EXPECT_EQ(ShopMenuHost::Current(), nullptr);
}

TEST_F(MainMenuTest, ConsentAnswerShowsTheBannerOrHidesTheConsentButton) {
    for (const bool applies : {true, false}) {
        SCOPED_TRACE(applies ? "consent applies" : "no consent rules");
        // Set before the build, because the menu asks for the answer as part of its start.
        publisher->consentApplies = applies;
        // The fake keeps counting through both passes, so each pass compares with the count it
        // began with.
        const int banners = publisher->Count(bh::FakePublisherSdk::Call::ShowConsentBanner);
        BuildMenu();
        Step();  // the answer arrives a frame later
        EXPECT_EQ(publisher->Count(bh::FakePublisherSdk::Call::ShowConsentBanner),
                  banners + (applies ? 1 : 0));
        EXPECT_EQ(PrivacyObject()->activeSelf(), applies);
        bh::Object::Destroy(menu->gameObject());
        Step();
    }
}

// ---- Vibration.

TEST_F(MainMenuTest, VibrationSwitchStoresItsStateAndAgreesWithIsVibration) {
    BuildMenu();
    // A fresh store reads vibration on.
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(menu->IsVibration());
    // Starts with off because the switch begins on; that way every step is a real change of state.
    for (const bool on : {false, true, false}) {
        toggle->SetIsOn(on);
        // The default of -1 tells a missing value from a stored 0.
        EXPECT_EQ(Stored(SaveKeys::Vibration, -1), on ? 1 : 0);
        EXPECT_EQ(toggle->isOn(), on);
        EXPECT_EQ(menu->IsVibration(), on);
    }
}

TEST_F(MainMenuTest, VibrationOffInTheStoreStartsTheSwitchOff) {
    Store(SaveKeys::Vibration, 0);
    BuildMenu();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(menu->IsVibration());
    // An odd stored value is not "on".
    bh::Object::Destroy(menu->gameObject());
    Store(SaveKeys::Vibration, 7);
    BuildMenu();
    EXPECT_FALSE(menu->IsVibration());
}

// ---- Settings.

TEST_F(MainMenuTest, SettingsOpenAndCloseByScale) {
    BuildMenu();
    // IsSettingOn answers for the new state at once, while the scales need the half second that
    // follows to arrive.
    menu->onSettingClick();
    EXPECT_TRUE(menu->IsSettingOn());
    Run(0.5f);
    EXPECT_FLOAT_EQ(Scale(VibrateObject()), 1.0f);
    EXPECT_FLOAT_EQ(Scale(PrivacyObject()), 1.0f);
    menu->onSettingClick();
    EXPECT_FALSE(menu->IsSettingOn());
    Run(0.5f);
    EXPECT_FLOAT_EQ(Scale(VibrateObject()), 0.0f);
    EXPECT_FLOAT_EQ(Scale(PrivacyObject()), 0.0f);
}

TEST_F(MainMenuTest, TwoQuickPressesCloseAgainWithTheClosingAnimation) {
    BuildMenu();
    menu->onSettingClick();
    // Three frames are enough for the switch to have begun growing, so the second press lands in
    // the middle of the opening.
    Step(3);  // the switch is on its way, the consent button still waits for its delay
    EXPECT_GT(Scale(VibrateObject()), 0.0f);
    menu->onSettingClick();
    EXPECT_FALSE(menu->IsSettingOn());
    Run(0.1f);
    // The consent button's opening, still waiting, does not come after the close.
    Run(0.5f);
    // Read 0.6 seconds after the closing press, so a delayed opening that was not cancelled would
    // show up as a scale above zero.
    EXPECT_FLOAT_EQ(Scale(VibrateObject()), 0.0f);
    EXPECT_FLOAT_EQ(Scale(PrivacyObject()), 0.0f);
}

// ---- The other controls.

TEST_F(MainMenuTest, GameStartShowsTheBlackScreenUntilTheSceneGoes) {
    BuildMenu();
    EXPECT_FALSE(black->activeSelf());
    menu->GameStart();
    EXPECT_TRUE(black->activeSelf());
    Run(1.0f);
    EXPECT_TRUE(black->activeSelf());
}

TEST_F(MainMenuTest, ShopAndDeveloperButtonsShowTheirPanelsAndTheConsentButtonAsksTheSdk) {
    BuildMenu();
    menu->OnSkinClick();
    EXPECT_TRUE(shopObject->activeSelf());
    menu->OpenDevPanel();
    EXPECT_TRUE(devPanel->activeSelf());
    menu->PrivateOnClick();
    EXPECT_EQ(publisher->Count(bh::FakePublisherSdk::Call::ShowConsentSettings), 1);
    menu->OpenABTestPanel();
    EXPECT_EQ(publisher->Count(bh::FakePublisherSdk::Call::ShowCohortDebugMenu), 1);
}

TEST_F(MainMenuTest, QuitResetsTheDeveloperDisplayAndKeepsProgress) {
    // Everything is seeded with 1, so that a reset to 0 or a removal can be seen.
    for (const char* key :
         {SaveKeys::PlayerShow, SaveKeys::ThumbShow, SaveKeys::UIShow, SaveKeys::BGColor,
          SaveKeys::FloorColor, SaveKeys::CM, SaveKeys::CameraPosChange, SaveKeys::FPSShow})
        Store(key, 1);
    bh::PlayerPrefs::SetString(SaveKeys::HexBGColor, "#FF0000");
    bh::PlayerPrefs::SetString(SaveKeys::HexFLColor, "00FF00");
    bh::PlayerPrefs::SetFloat(SaveKeys::CMFov, 50);
    bh::PlayerPrefs::SetFloat(SaveKeys::PosX, 3);
    Store(SaveKeys::Stage, 6);
    BuildMenu();
    world->ApplicationQuit();
    // These six are written back as 0, not removed: a deleted key would read as -1 here.
    for (const char* key : {SaveKeys::PlayerShow, SaveKeys::ThumbShow, SaveKeys::UIShow,
                            SaveKeys::BGColor, SaveKeys::FloorColor, SaveKeys::CM})
        EXPECT_EQ(Stored(key, -1), 0) << key;
    // These five are removed altogether, so the next reader gets its own default.
    for (const char* key : {SaveKeys::HexBGColor, SaveKeys::HexFLColor, SaveKeys::CameraPosChange,
                            SaveKeys::CMFov, SaveKeys::FPSShow})
        EXPECT_FALSE(bh::PlayerPrefs::HasKey(key)) << key;
    // The camera offset outlives the quit even though CameraPosChange is deleted with the other
    // display keys.
    EXPECT_FLOAT_EQ(bh::PlayerPrefs::GetFloat(SaveKeys::PosX), 3.0f);
    EXPECT_EQ(Stored(SaveKeys::Stage), 6);
}

// ---- The shop inside the menu.

TEST_F(MainMenuTest, ShopInTheMenuTakesTheMenuTextsAndRefreshesItsGems) {
    // The price plus 7 leaves exactly 7 after the purchase, which shows that the full price was
    // taken once. Ball "2" costs the entry at index 1.
    Store(SaveKeys::GemCount, kBallPrices[1] + 7);
    BuildMenu();
    Build(ShopScene::None);  // the panel only: the menu is the scene around it
    Open();
    EXPECT_EQ(ballTab->text, Marker("SkinString"));
    EXPECT_EQ(randomLabel->text, Marker("RandomSkinString"));
    // The click only raises the question; the gem label still shows the full amount until the
    // popup's buy button is pressed.
    panel->OnBallBtnClick("2");
    EXPECT_EQ(question->text, Marker("SkinBuyPopupString"));
    EXPECT_EQ(cancel->text, Marker("CancelString"));
    EXPECT_EQ(gems->text, std::to_string(kBallPrices[1] + 7));
    popup->BuyBTNClick();
    EXPECT_EQ(Gems(), 7);
    // Read without a frame in between, so the purchase itself has to refresh the menu's label.
    EXPECT_EQ(gems->text, "7");
}

}  // namespace
}  // namespace menu_test
