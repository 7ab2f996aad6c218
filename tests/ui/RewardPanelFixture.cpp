#include "RewardPanelFixture.h"

#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/SaveKeys.h"
#include "game/locale/LocalizateData.h"
#include "game/locale/LocalizationController.h"
#include "game/play/GameManager.h"
#include "game/scenes/KestrinUtill.h"
#include "game/ui/ResultUIClear.h"
#include "game/ui/UIManager.h"
#include "support/UiNodes.h"

namespace hud_test {

namespace {

// The panel's parts start hidden, as in the scene.
bh::GameObject* Node(const std::string& name, bh::Transform* parent, bool active = false) {
    return bh::test::UiNode(name, parent, active);
}
bh::Text* Label(const std::string& name, bh::Transform* parent, bool active = true) {
    return bh::test::UiLabel(name, parent, active);
}

std::unique_ptr<bh::AnimationClip> Clip(const char* name, bool loop) {
    auto clip = std::make_unique<bh::AnimationClip>();
    clip->name = name;
    clip->loop = loop;
    bh::ClipTrack track;
    track.property = "rotation";
    track.keys = {{0, {0, 0, 0}}, {0.5f, {-100, 0, 0}}};
    clip->tracks.push_back(track);
    return clip;
}

}  // namespace

void RewardPanelTest::SetUp() {
    HudTest::SetUp();
    bh::Transform* p = rewardPanel->transform();
    pulse = Clip("Pulse", true);
    const auto button = [&](const char* name) {
        bh::GameObject* b = Node(name, p);
        b->AddComponent<bh::Animation>()->clip = pulse.get();
        b->GetComponent<bh::Animation>()->playAutomatically = false;
        return b;
    };
    light = Node("BGLight", p);
    gemPile = Node("GemIcon", p);
    collectButton = button("CollectButton");
    collectLabel = Label("Label", collectButton->transform());
    collectMagLabel = Label("Mag", collectButton->transform());
    Label("Shadow", collectMagLabel->transform());
    magLabel = Label("MagGet", p, false);
    chest = Node("Chest", p);
    chestLid = Node("Lid", chest->transform(), true);
    chestClip = Clip("ChestOpen", false);
    auto* anim = chestLid->AddComponent<bh::Animation>();
    anim->playAutomatically = false;
    anim->clips.push_back(chestClip.get());
    chestButton = button("ChestButton");
    chestLabel = Label("Label", chestButton->transform());
    chestFx = Node("ChestFx", p);
    skinButton = button("SkinButton");
    skinLabel = Label("Label", skinButton->transform());
    popup = Node("SkinPopup", p);
    popupIcon = Node("Icon", popup->transform(), true)->AddComponent<bh::Image>();
    unlockText = Label("Unlock", popup->transform(), false);
    backdrop = Node("Backdrop", p);
    for (int ball = 2; ball <= 4; ++ball) {
        bh::GameObject* d = Node("Display_" + std::to_string(ball), p);
        d->transform()->SetLocalScale({0.7f, 0.7f, 0.7f});
        displays.push_back(d);
    }
    shopButton = button("ShopButton");
    shopLabel = Label("Label", shopButton->transform());
    shopLine = Label("ShopLine", p, false);
    claimButton = button("ClaimButton");

    for (int ball = 1; ball <= 4; ++ball) {
        auto icon = std::make_unique<bh::Sprite>();
        icon->name = "Ball_" + std::to_string(ball);
        shopData->ballIconSprites.push_back(icon.get());
        icons.push_back(std::move(icon));
    }

    texts = std::make_unique<LocalizateData>();
    texts->CollectString = "COLLECT";
    texts->OpenString = "OPEN";
    texts->RandomSkinString = "RANDOM SKIN";
    texts->SkinUnlockString = "UNLOCKED!";
    texts->GoshopString = "GO TO SHOP";
    texts->GetskinString = "GET NEW SKINS";
    texts->TapToContinue = "TAP TO CONTINUE";
    texts->NoThanksString = "NO THANKS";
    auto* localization =
        bh::GameObject::Create("Localization")->AddComponent<LocalizationController>();
    // Held inactive: its Start would load the system language's record over ours.
    localization->gameObject()->SetActive(false);
    localization->localData = texts.get();
    hud->localizationController = localization;

    ResultUIClear& r = *rewardPanel;
    r.localizationcontroller = localization;
    r.BGLight = light;
    r.GemIconObject = gemPile;
    r.GemColletBTNObject = collectButton;
    r.CollectBTNLabel = collectLabel;
    r.CollectBTNMagLabel = collectMagLabel;
    r.GemMagGetLabel = magLabel;
    r.chestImage = chest;
    r.chestAnimation = anim;
    r.OpenChestBTNObject = chestButton;
    r.OpenBTNLabel = chestLabel;
    r.ChestOpenFXObject = chestFx;
    r.SkinIconImage = popupIcon;
    r.RandomSkinBTNObject = skinButton;
    r.RandomSkinBTNLabel = skinLabel;
    r.SkiNUnlockText = unlockText;
    r.skin3DBGObject = backdrop;
    for (bh::GameObject* d : displays) r.SkinsObject.emplace_back(d);
    r.SkinGetPopup = popup;
    r.GoShopBtnObject = shopButton;
    r.GoshopBtnLabel = shopLabel;
    r.GoshopSkinText = shopLine;
    r.ClamBTNObject = claimButton;

    bh::PlayerPrefs::SetInt(SaveKeys::GemCount, 100);
    gm->SetGemCount(7);
    gm->RandomGemMagnification = 5;
    SetCounter(1);
}

void RewardPanelTest::TearDown() {
    HudTest::TearDown();
}

std::string RewardPanelTest::OfferShown() const {
    std::string shown;
    const auto note = [&shown](const bh::GameObject* o, const char* name) {
        if (!o->activeSelf()) return;
        if (!shown.empty()) shown += "+";
        shown += name;
    };
    note(collectButton, "gem");
    note(chestButton, "chest");
    note(skinButton, "skin");
    note(shopButton, "shop");
    return shown.empty() ? "none" : shown;
}

void RewardPanelTest::ClearOffers() {
    for (bh::GameObject* o : {collectButton, chestButton, skinButton, shopButton, claimButton})
        o->SetActive(false);
}

void RewardPanelTest::OpenWith(int index) {
    rewardPanel->isDebug = true;
    rewardPanel->_openIndex = index;
    rewardPanel->OpenResultPanel();
}

void RewardPanelTest::OwnBalls(std::initializer_list<int> balls) {
    for (int ball : balls) bh::PlayerPrefs::SetInt(SaveKeys::BallState(ball), 1);
}

bool RewardPanelTest::Owned(int ball) const {
    return bh::PlayerPrefs::GetInt(SaveKeys::BallState(ball), 0) == 1;
}

int RewardPanelTest::Counter() const {
    return KestrinUtill::Instance()->GameStartCount;
}

void RewardPanelTest::SetCounter(int value) {
    KestrinUtill::Instance()->GameStartCount = value;
}

}  // namespace hud_test
