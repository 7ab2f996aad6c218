// The reward panel's three videos and what their success starts: the gem multiplier's
// count-up, the chest's opening and the random skin.
#include <string>

#include "engine/render/Animation.h"
#include "engine/scene/Color.h"
#include "engine/scene/Random.h"
#include "engine/scene/Transform.h"
#include "engine/services/PublisherSdk.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "game/sound/GameSounds.h"
#include "game/tween/TweenManager.h"
#include "game/ui/ResultUIClear.h"
#include "game/ui/UIManager.h"

namespace {

const bh::Color kMagGreen{0, 1, 0, 1};
const bh::Color kMagYellow{1, 0.92f, 0.016f, 1};

bh::Vector3 All(float s) {
    return {s, s, s};
}

void ScaleBounce(bh::GameObject* target, float to, float duration) {
    if (target)
        TweenManager::GetSharedInstance()->ScaleEase(target, EaseType::EaseOutBounce, All(to),
                                                     duration);
}

void SetShown(bh::GameObject* target, bool shown) {
    if (target) target->SetActive(shown);
}

}  // namespace

void ResultUIClear::ShowVideo(void (ResultUIClear::*callback)(bool)) {
    if (videoShowing_) return;  // a second press while the first video plays
    videoShowing_ = true;
    bh::Ref<ResultUIClear> self = this;
    bh::Services::Publisher().ShowRewardedVideo([self, callback](bool ok) {
        if (!self) return;  // the scene went while the video played
        self->videoShowing_ = false;
        (self.get()->*callback)(ok);
    });
}

void ResultUIClear::GameGemRandomButton() {
    ShowVideo(&ResultUIClear::RandomGemRewardedVideoCompleteCallback);
}

void ResultUIClear::GameChestOpenButton() {
    ShowVideo(&ResultUIClear::OpenChestRewardedVideoCompleteCallback);
}

void ResultUIClear::GameRandomSkinButton() {
    ShowVideo(&ResultUIClear::RandomSkinRewardedVideoCompleteCallback);
}

// ---- Gem multiplier.

void ResultUIClear::RandomGemRewardedVideoCompleteCallback(bool isok) {
    // One offer per clear, watched or not.
    SetShown(GemColletBTNObject, false);
    if (!isok) return;
    UIManager* hud = UIManager::Instance();
    if (hud) SetShown(hud->gameResultTapToObject, false);
    Rewardtype = RewardType::Gem;
    if (hud) {
        hud->IsReward = true;
        SetShown(hud->GemCountGetRoot, true);
        if (hud->GemCountGetLabel) hud->GemCountGetLabel->text = std::to_string(StageGems());
    }
    StartCoroutine(GemMagStep(true));
}

bh::Coroutine ResultUIClear::GemMagStep(bool ismag) {
    UIManager* hud = UIManager::Instance();
    bh::GameObject* root = hud ? hud->GemCountGetRoot.get() : nullptr;
    bh::Text* amount = hud ? hud->GemCountGetLabel.get() : nullptr;
    bh::Text* label = GemMagGetLabel;
    bh::GameObject* labelObject = label ? label->gameObject() : nullptr;
    const int g = StageGems();
    const auto setAmount = [amount](int value) {
        if (amount) amount->text = std::to_string(value);
    };
    const auto setLabel = [label](const bh::Color& colour, const char* text) {
        if (!label) return;
        label->color = colour;
        label->text = text;
    };

    if (!ismag) {
        // The chest's gems: one bounce of the amount.
        ScaleBounce(root, 1.2f, 0.3f);
        co_await bh::WaitForSeconds(0.3f);
    } else if (const int m = Magnification(); m == 3) {
        setLabel(kMagGreen, "X3");
        co_await bh::WaitForSeconds(0.3f);
        ScaleBounce(root, 1.2f, 0.5f);
        co_await bh::WaitForSeconds(0.2f);
        ScaleBounce(labelObject, 1.2f, 0.3f);
        SetShown(labelObject, true);
        setAmount(3 * g);
        co_await bh::WaitForSeconds(1.0f);
        SetShown(labelObject, false);
    } else if (m == 5) {
        // Shown as x3 first, then it climbs to x5.
        setLabel(kMagGreen, "X3");
        co_await bh::WaitForSeconds(0.3f);
        ScaleBounce(root, 1.2f, 0.4f);
        co_await bh::WaitForSeconds(0.2f);
        SetShown(labelObject, true);
        ScaleBounce(labelObject, 1.1f, 0.3f);
        setAmount(3 * g);
        co_await bh::WaitForSeconds(0.7f);
        ScaleBounce(root, 1.4f, 0.5f);
        co_await bh::WaitForSeconds(0.1f);
        setLabel(kMagYellow, "X5");
        ScaleBounce(labelObject, 1.1f, 0.3f);
        setAmount(5 * g);
        co_await bh::WaitForSeconds(1.0f);
        SetShown(labelObject, false);
    }
    // The amount keeps its enlarged scale under the claim button.
    PopIn(ClamBTNObject, 1.0f, true);
}

// ---- Chest.

void ResultUIClear::OpenChestRewardedVideoCompleteCallback(bool isok) {
    SetShown(OpenChestBTNObject, false);
    if (!isok) return;
    if (UIManager* hud = UIManager::Instance()) {
        hud->IsReward = true;
        SetShown(hud->gameResultTapToObject, false);
    }
    StartCoroutine(OpenChestEventPlay());
}

bh::Coroutine ResultUIClear::OpenChestEventPlay() {
    if (chestAnimation) chestAnimation->Play("ChestOpen");
    GameSounds::ChestOpened();
    co_await bh::WaitForSeconds(1.0f);
    SetShown(ChestOpenFXObject, true);
    co_await bh::WaitForSeconds(0.5f);
    // Only drawn while a ball can still be won: with every ball owned the chest holds gems.
    if (IsGetSkin() && bh::Random::Range(0.0f, 100.0f) <= 50.0f) {
        GetSkinSquence();
        Rewardtype = RewardType::Skin;
        co_await bh::WaitForSeconds(0.5f);
        PopIn(ClamBTNObject, 1.0f, true);
        co_return;
    }
    Rewardtype = RewardType::ChestGem;
    if (GemIconObject) {
        bh::GameObject* pile = GemIconObject;
        pile->transform()->SetLocalScale({0, 0, 0});
        pile->SetActive(true);
        TweenManager::GetSharedInstance()->ScaleEase(pile, EaseType::EaseOutBack, All(1), 0.5f);
    }
    co_await bh::WaitForSeconds(0.5f);
    chestGemCount = bh::Random::Range(15, 21);
    if (UIManager* hud = UIManager::Instance()) {
        SetShown(hud->GemCountGetRoot, true);
        if (hud->GemCountGetLabel) hud->GemCountGetLabel->text = std::to_string(chestGemCount);
    }
    StartCoroutine(GemMagStep(false));
}

// ---- Random skin.

void ResultUIClear::RandomSkinRewardedVideoCompleteCallback(bool isok) {
    SetShown(RandomSkinBTNObject, false);
    if (!isok) return;
    if (chestAnimation) SetShown(chestAnimation->gameObject(), false);
    SetShown(chestImage, true);
    Rewardtype = RewardType::Skin;
    UIManager* hud = UIManager::Instance();
    if (hud) hud->IsReward = true;
    // The won ball shows in the middle on a glowing backdrop of its own (skin3DBGObject); the
    // picture spot's glow, with the chest hidden, would only stand there over nothing.
    PopIn(ClamBTNObject, 1.0f, true);
    if (hud) SetShown(hud->gameResultTapToObject, false);
    GetSkinSquence();
}
