// The reward panel: its fields, its texts, the rotation of offers and the showing of each.
#include "game/ui/ResultUIClear.h"

#include <string>

#include "engine/render/Animation.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/services/PublisherSdk.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMethods.h"
#include "game/content/ShopData.h"
#include "game/locale/LocalizateData.h"
#include "game/locale/LocalizationController.h"
#include "game/play/GameManager.h"
#include "game/scenes/KestrinUtill.h"
#include "game/tween/TweenManager.h"
#include "game/ui/UIManager.h"

BH_REFLECT(ResultUIClear) {
    b.Field("localizationcontroller", &ResultUIClear::localizationcontroller);
    b.Field("BGLight", &ResultUIClear::BGLight);
    b.Field("GemIconObject", &ResultUIClear::GemIconObject);
    b.Field("GemColletBTNObject", &ResultUIClear::GemColletBTNObject);
    b.Field("CollectBTNLabel", &ResultUIClear::CollectBTNLabel);
    b.Field("CollectBTNMagLabel", &ResultUIClear::CollectBTNMagLabel);
    b.Field("GemMagGetLabel", &ResultUIClear::GemMagGetLabel);
    b.Field("chestImage", &ResultUIClear::chestImage);
    b.Field("chestAnimation", &ResultUIClear::chestAnimation);
    b.Field("OpenChestBTNObject", &ResultUIClear::OpenChestBTNObject);
    b.Field("OpenBTNLabel", &ResultUIClear::OpenBTNLabel);
    b.Field("ChestOpenFXObject", &ResultUIClear::ChestOpenFXObject);
    b.Field("SkinIconImage", &ResultUIClear::SkinIconImage);
    b.Field("RandomSkinBTNObject", &ResultUIClear::RandomSkinBTNObject);
    b.Field("RandomSkinBTNLabel", &ResultUIClear::RandomSkinBTNLabel);
    b.Field("SkiNUnlockText", &ResultUIClear::SkiNUnlockText);
    b.Field("skin3DBGObject", &ResultUIClear::skin3DBGObject);
    b.Field("SkinsObject", &ResultUIClear::SkinsObject);
    b.Field("SkinGetPopup", &ResultUIClear::SkinGetPopup);
    b.Field("GoShopBtnObject", &ResultUIClear::GoShopBtnObject);
    b.Field("GoshopBtnLabel", &ResultUIClear::GoshopBtnLabel);
    b.Field("GoshopSkinText", &ResultUIClear::GoshopSkinText);
    b.Field("ClamBTNObject", &ResultUIClear::ClamBTNObject);
    b.Field("isDebug", &ResultUIClear::isDebug);
    b.Field("_openIndex", &ResultUIClear::_openIndex);
    b.Field("Rewardtype", &ResultUIClear::Rewardtype);
    b.Field("chestGemCount", &ResultUIClear::chestGemCount);
    b.Field("RandskinIndex", &ResultUIClear::RandskinIndex);
}

BH_UI_METHODS(ResultUIClear) {
    m.Add("GameGemRandomButton", &ResultUIClear::GameGemRandomButton);
    m.Add("GameChestOpenButton", &ResultUIClear::GameChestOpenButton);
    m.Add("GameRandomSkinButton", &ResultUIClear::GameRandomSkinButton);
    m.Add("onClaimButtonClick", &ResultUIClear::onClaimButtonClick);
}

namespace {

void SetTextsUnder(bh::Component* label, const std::string& text) {
    if (!label) return;
    for (bh::Text* t : label->gameObject()->GetComponentsInChildren<bh::Text>(true)) t->text = text;
}

}  // namespace

// ---- Context.

int ResultUIClear::OfferCounter() {
    return KestrinUtill::Instance()->GameStartCount;
}

int ResultUIClear::StageGems() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->GemCount() : 0;
}

int ResultUIClear::Magnification() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->RandomGemMagnification : 0;
}

const ShopData* ResultUIClear::Shop() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->shopdata : nullptr;
}

bool ResultUIClear::VideoAvailable() {
    return bh::Services::Publisher().IsRewardedVideoAvailable();
}

// ---- Texts.

void ResultUIClear::OnEnable() {
    // The panel only goes live at a clear, long after the text record was loaded.
    if (!textsWritten_) WriteTexts();
}

void ResultUIClear::WriteTexts() {
    const LocalizationController* texts = localizationcontroller;
    if (!texts || !texts->localData) return;  // tried again the next time the panel opens
    textsWritten_ = true;
    const LocalizateData& d = *texts->localData;
    SetTextsUnder(CollectBTNLabel, d.CollectString);
    SetTextsUnder(OpenBTNLabel, d.OpenString);
    SetTextsUnder(RandomSkinBTNLabel, d.RandomSkinString);
    SetTextsUnder(SkiNUnlockText, d.SkinUnlockString);
    SetTextsUnder(GoshopBtnLabel, d.GoshopString);
    SetTextsUnder(GoshopSkinText, d.GetskinString);
}

// ---- The rotation.

int ResultUIClear::GetRVPopupIndex() const {
    if (!VideoAvailable()) return 0;
    const int c = isDebug ? _openIndex : OfferCounter();
    const int g = StageGems();
    if (c == 1 || c == 2) return g > 0 ? c : 4;
    if (c == 3 || c == 4) return c;
    if (IsGetSkin()) return 5;
    return g > 0 ? 2 : 4;
}

void ResultUIClear::OpenResultPanel() {
    gameObject()->SetActive(true);
    if (!VideoAvailable()) return;  // no offer, and the rotation waits for a clear that has one
    const int c = isDebug ? _openIndex : OfferCounter();
    const int g = StageGems();
    // The counter is the session's, whatever index the designer forced.
    int& counter = KestrinUtill::Instance()->GameStartCount;
    if ((c == 1 || c == 2) && g > 0) {
        ShowCollect();
        counter += 1;
    } else if (c == 1 || c == 2) {
        // Nothing to multiply: the shop now, and the chest comes next.
        ShowGoShop();
        counter = 4;
    } else if (c == 3) {
        ShowGoShop();
        counter += 1;
    } else if (c == 4) {
        ShowOpenChest();
        counter += 1;
    } else if (IsGetSkin()) {
        ShowRandomSkin();
        counter = 1;
    } else if (g > 0) {
        ShowCollect();
        counter = 2;
    } else {
        ShowGoShop();
        counter = 4;
    }
}

// ---- The offers.

void ResultUIClear::PopIn(bh::GameObject* target, float duration, bool playClip) {
    if (!target) return;
    target->transform()->SetLocalScale({0, 0, 0});
    target->SetActive(true);
    EventHandler done = nullptr;
    if (playClip) {
        bh::Ref<bh::GameObject> ref = target;
        done = [ref] {
            if (!ref) return;
            if (auto* anim = ref->GetComponent<bh::Animation>()) anim->Play();
        };
    }
    TweenManager::GetSharedInstance()->ScaleEase(target, EaseType::EaseOutBack, {1, 1, 1}, duration,
                                                 std::move(done));
}

void ResultUIClear::ShowCollect() {
    const std::string times = "x" + std::to_string(Magnification());
    SetTextsUnder(CollectBTNMagLabel, times);
    PopIn(BGLight, 1.3f, false);
    PopIn(GemIconObject, 1.3f, false);
    PopIn(GemColletBTNObject, 1.0f, true);
    if (UIManager* hud = UIManager::Instance()) {
        if (hud->GemCountGetRoot) hud->GemCountGetRoot->SetActive(true);
        if (hud->GemCountGetLabel) hud->GemCountGetLabel->text = std::to_string(StageGems());
    }
    if (GemMagGetLabel) GemMagGetLabel->text = times;
}

void ResultUIClear::ShowOpenChest() {
    PopIn(BGLight, 1.3f, false);
    PopIn(chestImage, 1.3f, false);
    PopIn(OpenChestBTNObject, 1.0f, true);
}

void ResultUIClear::ShowRandomSkin() {
    PopIn(RandomSkinBTNObject, 1.0f, true);
}

void ResultUIClear::ShowGoShop() {
    // The button itself is bound in the scene to the HUD's shop opener.
    PopIn(GoShopBtnObject, 1.0f, true);
    if (GoshopSkinText) PopIn(GoshopSkinText->gameObject(), 1.3f, false);
}
