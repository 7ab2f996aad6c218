#include "HudFixture.h"

#include "engine/platform/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/services/FakePublisherSdk.h"
#include "engine/services/Services.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/content/SaveKeys.h"
#include "game/content/SavedState.h"
#include "game/play/GameManager.h"
#include "game/scenes/KestrinUtill.h"
#include "game/ui/RandomGemEffect.h"
#include "game/ui/ResultUIClear.h"
#include "game/ui/UIManager.h"
#include "support/FakeServices.h"
#include "support/UiNodes.h"

namespace hud_test {

namespace {

bh::GameObject* Node(const std::string& name, bh::Transform* parent, bool active = true) {
    return bh::test::UiNode(name, parent, active);
}
bh::Text* Label(const std::string& name, bh::Transform* parent) {
    return bh::test::UiLabel(name, parent);
}

}  // namespace

void HudTest::SetUp() {
    UiTest::SetUp();
    bh::Paths::SetAssetsDirectory(TempDir());
    bh::PlayerPrefs::Install(nullptr);
    publisher = bh::test::InstallFakeServices(*world);
    WriteFile("Scenes/GameScene.json", R"({"objects": [{"name": "Reloaded"}]})");
    bh::SceneManager::SetBuildList({"Startup", "GameScene"}, TempDir() + "/Scenes");

    canvas = MakeCanvas("HUD");
    bh::Transform* root = canvas->transform();
    bh::GameObject* counter = Node("GemCounter", root);
    gemLabel = Label("Amount", counter->transform());
    gemIcon = Node("Icon", counter->transform());
    gemIcon->transform()->SetLocalPosition({400, 850, 0});
    gemGetRoot = Node("GemCountGet", root, false);
    gemGetRoot->transform()->SetLocalPosition({300, 700, 0});
    gemGetLabel = Label("Amount", gemGetRoot->transform());
    bh::GameObject* gem = Node("RandomGem", root, false);
    gem->transform()->SetLocalPosition({0, 100, 0});
    gemTemplate = gem->AddComponent<RandomGemEffect>();
    blackScreen = Node("BlackScreen", root, false);
    nextButton = Node("NextButton", root, false);
    retryButton = Node("RetryButton", root, false);
    tapTo = Node("TapToContinue", root, false);
    rewardContinue = Node("RewardContinue", root, false);
    Label("Label", rewardContinue->transform());
    failBanner = Node("FailBanner", root, false);
    reviveOffer = Node("ReviveOffer", root, false);
    reviveGauge = Node("Gauge", reviveOffer->transform())->AddComponent<bh::Image>();
    reviveButton = Node("ReviveButton", reviveOffer->transform());
    noThanks = Node("NoThanks", reviveOffer->transform());
    noThanks->transform()->SetLocalPosition({0, -500, 0});
    vibrateObject = Node("Vibrate", root);
    vibrate = vibrateObject->AddComponent<bh::Toggle>();
    vibrateObject->transform()->SetLocalScale({0, 0, 0});
    privacy = Node("Privacy", root);
    privacy->AddComponent<bh::Button>();
    privacy->transform()->SetLocalScale({0, 0, 0});
    compliment = Label("Compliment", root);
    shop = Node("ShopPanel", root, false);
    rewardPanel = Node("ResultClear", root, false)->AddComponent<ResultUIClear>();
    shopData = std::make_unique<ShopData>();
    shopData->BallCostList = {0, 100, 200, 300};

    // The stage controller first, as in the game scene; stage 999 has no record.
    bh::GameObject* gmObject = bh::GameObject::Create("GameManager");
    gm = gmObject->AddComponent<GameManager>();
    bh::GameObject* uiObject = bh::GameObject::Create("UIManager");
    hud = uiObject->AddComponent<UIManager>();
    gm->StageNum = 999;
    gm->UiManger = hud;
    hud->gemLabel = gemLabel;
    hud->gemUIObject = counter;
    hud->gemUIIconObject = gemIcon;
    hud->GemCountGetRoot = gemGetRoot;
    hud->GemCountGetLabel = gemGetLabel;
    hud->RandomgemEffect = gemTemplate;
    hud->blackScreenObject = blackScreen;
    hud->resultNextButtonObject = nextButton;
    hud->resultRetryButtonObject = retryButton;
    hud->gameResultTapToObject = tapTo;
    hud->gameResultMoneTapToObject = rewardContinue;
    hud->gameResultFailObject = failBanner;
    hud->gameResultReVivePanel = reviveOffer;
    hud->RevivegaugeImage = reviveGauge;
    hud->ReviveContinueBTNObj = reviveButton;
    hud->noThanksObject = noThanks;
    hud->vibrateObject = vibrateObject;
    hud->vibrate = vibrate;
    hud->privateBTN = privacy->GetComponent<bh::Button>();
    hud->sizeUpLabelObject = compliment;
    hud->ShopPanelObject = shop;
    hud->resultClearUI = rewardPanel;
    gm->shopdata = shopData.get();
    Step();  // Start
}

void HudTest::TearDown() {
    bh::Time::SetTimeScale(1);
    UiTest::TearDown();
    bh::Services::Reset();
    bh::PlayerPrefs::Install(nullptr);
}

void HudTest::Run(float seconds) {
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    Step(frames);
}

int HudTest::StoredGems() const {
    return bh::PlayerPrefs::GetInt(SaveKeys::GemCount, SaveKeys::GemCountDefault);
}

void HudTest::ShowClear() {
    SavedState::StoreClear(gm->realStageNum, true, 1, gm->GemCount());
    hud->ShowResultPopup(true);
}

int HudTest::GemClones() const {
    int n = 0;
    for (bh::Transform* child : canvas->transform()->children())
        if (child->gameObject() != gemTemplate->gameObject() &&
            child->gameObject()->GetComponent<RandomGemEffect>())
            ++n;
    return n;
}

int HudTest::GemsInFlight() const {
    int n = 0;
    for (bh::Transform* child : canvas->transform()->children())
        if (child->gameObject() != gemTemplate->gameObject() && child->gameObject()->activeSelf() &&
            child->gameObject()->GetComponent<RandomGemEffect>())
            ++n;
    return n;
}

std::string HudTest::ActiveScene() const {
    return bh::SceneManager::GetActiveScene().name();
}

bool HudTest::Leaving() const {
    return KestrinUtill::Instance()->isLoading();
}

}  // namespace hud_test
