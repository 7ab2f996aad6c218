#include "AutoplayRewards.h"

#include <vector>

#include "CampaignFinger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/Ledger.h"
#include "game/content/ShopData.h"
#include "game/menu/BallBtn.h"
#include "game/menu/ShopBuyPopup.h"
#include "game/menu/ShopPanelController.h"
#include "game/play/GameManager.h"
#include "game/ui/ResultUIClear.h"
#include "game/ui/UIManager.h"

namespace app {
namespace {

// Game seconds: an offer pops in with the result buttons; a claim comes after its video
// and the multiplier's count-up; a shop control after its slide.
constexpr double kOfferWait = 3.0;
constexpr double kClaimWait = 8.0;
constexpr double kShopWait = 6.0;
constexpr double kAfterClaim = 2.5;

int StoredGems() {
    return Ledger::Balance();
}

bh::GameObject* Child(bh::GameObject* parent, const char* path) {
    if (!parent) return nullptr;
    bh::Transform* t = parent->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// The shop offer: the cheapest ball for sale that the save can pay for, bought and worn.
bool Shop(CampaignFinger& finger, ResultUIClear& panel, RewardTaken& out) {
    auto at = finger.WaitFor([&] { return panel.GoShopBtnObject.get(); }, kOfferWait);
    if (!at) return !finger.ended();
    if (!finger.Tap(*at, "shop_offer")) return false;
    ShopPanelController* shop = ShopPanelController::Instance();
    bh::GameObject* root = shop ? shop->gameObject() : nullptr;
    auto close = finger.WaitFor([&] { return Child(root, "Close"); }, kShopWait);
    if (!close) return !finger.ended();

    const ShopData* data = shop->shopdata;
    int pick = 0;
    for (size_t i = 1; data && i < shop->ballButtonList.size() && i < data->BallCostList.size();
         ++i) {
        const int n = static_cast<int>(i) + 1;
        if (Ledger::Owns(SkinKind::Ball, n)) continue;
        if (data->BallCostList[i] > StoredGems()) continue;
        if (pick == 0 || data->BallCostList[i] < data->BallCostList[static_cast<size_t>(pick) - 1])
            pick = n;
    }
    if (pick > 0) {
        bh::GameObject* item =
            shop->ballButtonList[static_cast<size_t>(pick) - 1]
                ? shop->ballButtonList[static_cast<size_t>(pick) - 1]->gameObject()
                : nullptr;
        if (auto press = finger.WaitFor([&] { return item; }, 1.0)) {
            if (!finger.Tap(*press, "shop_item")) return false;
            bh::GameObject* window =
                shop->shopPopup ? shop->shopPopup->PopupWindowObject.get() : nullptr;
            if (auto buy = finger.WaitFor([&] { return Child(window, "Buy"); }, kShopWait)) {
                if (!finger.Tap(*buy, "shop_buy")) return false;
                if (Ledger::Owns(SkinKind::Ball, pick)) out.bought = pick;
            }
        }
    }
    // The purchase banner covers the panel until it has slid away.
    close = finger.WaitFor([&] { return Child(root, "Close"); }, kShopWait);
    if (!close) return !finger.ended();
    const bool changed = Ledger::Selection(SkinKind::Ball, 0) != shop->originBallSelectIndex ||
                         Ledger::Selection(SkinKind::BG, 0) != shop->originBGSelectIndex;
    if (!finger.Tap(*close, "shop_close")) return false;
    out.restarted = changed;
    return true;
}

}  // namespace

bool TakeRewardOffer(CampaignFinger& finger, RewardTaken& out) {
    UIManager* ui = UIManager::Instance();
    ResultUIClear* panel = ui ? ui->resultClearUI.get() : nullptr;
    if (!panel) return true;
    // The offer popped in with the "next" button; none shows when no video is to be had.
    const GameManager* gm = GameManager::Instance();
    const bool five = gm && gm->RandomGemMagnification == 5;
    const struct {
        bh::GameObject* button;
        const char* name;
    } offers[] = {
        {panel->GemColletBTNObject.get(), five ? "gems_x5" : "gems_x3"},
        {panel->OpenChestBTNObject.get(), "chest"},
        {panel->RandomSkinBTNObject.get(), "skin"},
        {panel->GoShopBtnObject.get(), "shop"},
    };
    bh::GameObject* button = nullptr;
    const char* name = nullptr;
    for (const auto& o : offers) {
        if (o.button && o.button->activeInHierarchy()) {
            button = o.button;
            name = o.name;
            break;
        }
    }
    if (!button) return true;
    out.offer = name;
    if (out.offer == "shop") return Shop(finger, *panel, out);
    auto at = finger.WaitFor([button] { return button; }, kOfferWait);
    if (!at) return !finger.ended();

    const int before = StoredGems();
    if (!finger.Tap(*at, "offer_" + out.offer)) return false;
    auto claim = finger.WaitFor([&] { return panel->ClamBTNObject.get(); }, kClaimWait);
    if (!claim) {
        // The video failed or was skipped: the offer went and nothing came.
        out.videoFailed = true;
        return !finger.ended();
    }
    if (panel->Rewardtype == RewardType::Skin) out.ball = panel->RandskinIndex;
    if (!finger.Tap(*claim, "claim_" + out.offer)) return false;
    if (!finger.Wait(kAfterClaim)) return false;
    out.gems = StoredGems() - before;
    // The multiplier's m x g takes the place of the plain g, which the clear stored.
    if (panel->Rewardtype == RewardType::Gem && gm) out.gems += gm->GemCount();
    return true;
}

}  // namespace app
