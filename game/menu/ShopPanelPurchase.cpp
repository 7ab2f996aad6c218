// The shop panel's grants: an item bought through the popup, and a ball won for a rewarded
// video.
#include <memory>
#include <vector>

#include "engine/scene/Random.h"
#include "engine/services/PublisherSdk.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "game/content/ShopData.h"
#include "game/locale/LocalizateData.h"
#include "game/menu/ShopMenuHost.h"
#include "game/menu/ShopPanelController.h"
#include "game/ui/UIManager.h"

void ShopPanelController::PopupBuyComplete(ShopType shoptype, int _index) {
    // A purchase and a random ball are already owned and worn (one commit each); this writes
    // only for a caller that has not stored them.
    Ledger::GrantAndSelect(KindOf(shoptype), _index);
    ShowGems();
    if (ShopMenuHost* host = ShopMenuHost::Current()) host->GemRefresh();
    if (UIManager* hud = UIManager::Instance()) hud->GemRefresh();
    SelectIndex(shoptype) = _index;
    RefreshList(shoptype);
}

void ShopPanelController::OnRandomBallClick() {
    if (videoPending_) return;
    bh::PublisherSdk& sdk = bh::Services::Publisher();
    if (sdk.IsRewardedVideoAvailable() && IsRandomBall) {
        videoPending_ = true;
        // The answer may come after the scene is gone.
        bh::Ref<ShopPanelController> self(this);
        sdk.ShowRewardedVideo([self](bool ison) {
            if (!self) return;
            self->videoPending_ = false;
            self->RewardViedoRandomBallComplete(ison);
        });
        return;
    }
    const LocalizateData* texts = SceneTexts();
    if (IsRandomBall) {
        ShowRandomMessage(texts ? &texts->RandomSkinNoAdsErrorSting : nullptr);
    } else {
        ShowRandomMessage(texts ? &texts->RandomSkinPopupString : nullptr);
    }
}

void ShopPanelController::ShowRandomMessage(const std::string* text) {
    if (text) SetText(RandomErrorPopupTextBox, *text);
    if (RandomErrorPopup) RandomErrorPopup->SetActive(true);
}

void ShopPanelController::RandomPopupOKBTn() {
    if (RandomErrorPopup) RandomErrorPopup->SetActive(false);
}

void ShopPanelController::RewardViedoRandomBallComplete(bool ison) {
    if (!ison) return;
    std::vector<int> candidates;
    for (size_t i = 0; i < ballButtonList.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        if (!Ledger::Owns(SkinKind::Ball, n)) candidates.push_back(n);
    }
    if (candidates.empty()) return;
    const int r = bh::Random::Range(0, static_cast<int>(candidates.size()));
    const int n = candidates[static_cast<size_t>(r)];
    // Won, owned and worn in one commit; the banner and the list only show it.
    Ledger::GrantAndSelect(SkinKind::Ball, n);
    bh::Sprite* icon = nullptr;
    if (shopdata && static_cast<size_t>(n - 1) < shopdata->ballIconSprites.size())
        icon = shopdata->ballIconSprites[static_cast<size_t>(n - 1)];
    if (shopPopup) {
        shopPopup->RandomBuyComplete(n, icon);
    } else {
        PopupBuyComplete(ShopType::Ball, n);  // no banner to show; the ball is still granted
    }
    if (candidates.size() == 1) IsRandomBall = false;
}
