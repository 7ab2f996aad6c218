// The reward panel's skins (which balls can still be won, the draw and its display) and the
// claim that hands the reward out.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Random.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/Ledger.h"
#include "game/content/ShopData.h"
#include "game/locale/LocalizateData.h"
#include "game/locale/LocalizationController.h"
#include "game/play/GameManager.h"
#include "game/sound/GameSounds.h"
#include "game/tween/TweenManager.h"
#include "game/ui/ResultUIClear.h"
#include "game/ui/UIManager.h"

namespace {

const bh::Vector3 kPopupAbove{0, 2000, 0};
const bh::Vector3 kPopupBelow{0, -2000, 0};

int BallCount() {
    const GameManager* gm = GameManager::Instance();
    return gm && gm->shopdata ? gm->shopdata->ballCount() : 0;
}

// Read as the shop reads it: only a ball for sale can be won. Ball 1 is the plain look every
// player has and is never a candidate, whatever its key holds.
bool Winnable(int ball) {
    return !Ledger::Owns(SkinKind::Ball, ball);
}

}  // namespace

bool ResultUIClear::IsGetSkin() const {
    const int n = BallCount();
    for (int ball = 2; ball <= n; ++ball)
        if (Winnable(ball)) return true;
    return false;
}

void ResultUIClear::GetSkinSquence() {
    if (skin3DBGObject) skin3DBGObject->SetActive(true);
    std::vector<int> candidates;
    const int n = BallCount();
    for (int ball = 2; ball <= n; ++ball)
        if (Winnable(ball)) candidates.push_back(ball);
    if (candidates.empty()) return;  // callers check first; nothing to draw from
    RandskinIndex =
        candidates[static_cast<size_t>(bh::Random::Range(0, static_cast<int>(candidates.size())))];
    // Owned from this moment: leaving before the claim keeps it. The selection is the shop's.
    Ledger::Grant(SkinKind::Ball, RandskinIndex);
    GameSounds::SkinRevealed();
    const size_t display = static_cast<size_t>(RandskinIndex - 2);
    if (display >= SkinsObject.size() || !SkinsObject[display]) return;
    bh::GameObject* shown = SkinsObject[display];
    const bh::Vector3 scale = shown->transform()->localScale();
    shown->transform()->SetLocalScale({0, 0, 0});
    shown->SetActive(true);
    TweenManager::GetSharedInstance()->ScaleEase(shown, EaseType::EaseOutBack, scale, 1.3f);
}

void ResultUIClear::onClaimButtonClick() {
    UIManager* hud = UIManager::Instance();
    if (hud) {
        const LocalizationController* texts = hud->localizationController;
        if (hud->gameResultMoneTapToObject && texts && texts->localData)
            for (bh::Text* t :
                 hud->gameResultMoneTapToObject->GetComponentsInChildren<bh::Text>(true))
                t->text = texts->localData->TapToContinue;
        if (hud->gameResultTapToObject) hud->gameResultTapToObject->SetActive(true);
    }
    if (ClamBTNObject) ClamBTNObject->SetActive(false);
    switch (Rewardtype) {
        case RewardType::Gem: {
            // m x g replaces the plain g, which went in with the clear: the claim adds the
            // rest in one commit, and the award shows all m x g arrive.
            const long long g = StageGems();
            const long long won = Magnification() * g;
            const int before = Ledger::Balance() - static_cast<int>(g);
            Ledger::Add(won - g);
            if (hud)
                hud->PlayGemAward(
                    before, static_cast<int>(std::min<long long>(won, Ledger::kMostGems)), false);
            break;
        }
        case RewardType::ChestGem:
            if (hud) hud->GetGemPlay(Ledger::Balance(), chestGemCount, false);
            break;
        case RewardType::Skin: {
            // The ball is already owned; the claim only announces it.
            bh::GameObject* popup = SkinGetPopup;
            if (popup) {
                popup->transform()->SetLocalPosition(kPopupAbove);
                if (SkinIconImage) {
                    const ShopData* shop = Shop();
                    const size_t icon = static_cast<size_t>(RandskinIndex - 1);
                    if (shop && RandskinIndex >= 1 && icon < shop->ballIconSprites.size())
                        SkinIconImage->sprite = shop->ballIconSprites[icon];
                }
                popup->SetActive(true);
                bh::Ref<bh::GameObject> ref = popup;
                TweenManager::GetSharedInstance()->PositionEase(
                    popup, EaseType::EaseOutBack, {0, 0, 0}, 0.5f, true, false, [ref] {
                        if (!ref) return;
                        bh::Ref<bh::GameObject> again = ref;
                        TweenManager::GetSharedInstance()->PositionEaseDelay(
                            ref, EaseType::EaseOutBack, kPopupBelow, 0.5f, 1.0f, true, false,
                            [again] {
                                if (again) again->SetActive(false);
                            });
                    });
            }
            if (SkiNUnlockText) SkiNUnlockText->gameObject()->SetActive(true);
            break;
        }
    }
}
