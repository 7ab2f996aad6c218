#include "game/menu/ShopBuyPopup.h"

#include <cmath>
#include <string>

#include "engine/scene/Reflect.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMethods.h"
#include "game/locale/LocalizateData.h"
#include "game/locale/LocalizationController.h"
#include "game/menu/ShopPanelController.h"
#include "game/sound/GameSounds.h"
#include "game/tween/TweenManager.h"

BH_REFLECT(ShopBuyPopup) {
    b.Field("PopupWindowObject", &ShopBuyPopup::PopupWindowObject);
    b.Field("iconImage", &ShopBuyPopup::iconImage);
    b.Field("descriptionText", &ShopBuyPopup::descriptionText);
    b.Field("CancelBtnText", &ShopBuyPopup::CancelBtnText);
    b.Field("buyCostText", &ShopBuyPopup::buyCostText);
    b.Field("cost", &ShopBuyPopup::cost);
    b.Field("index", &ShopBuyPopup::index);
    b.Field("shoptype", &ShopBuyPopup::shoptype, {0, 1});
    b.Field("BuyCompleteObject", &ShopBuyPopup::BuyCompleteObject);
    b.Field("BuyCompleteIcon", &ShopBuyPopup::BuyCompleteIcon);
    b.Field("BuyCompleteLabel", &ShopBuyPopup::BuyCompleteLabel);
    b.Field("priceObject", &ShopBuyPopup::priceObject);
    b.Field("shortOfGemsLabel", &ShopBuyPopup::shortOfGemsLabel);
}

BH_UI_METHODS(ShopBuyPopup) {
    m.Add("PopupClose", &ShopBuyPopup::PopupClose);
    m.Add("BuyBTNClick", &ShopBuyPopup::BuyBTNClick);
}

void ShopBuyPopup::StopSlides(bh::GameObject* target) {
    if (!target) return;
    int slides = 0;
    for (const TweenInformation& t : TweenManager::_tweenObjectList)
        if (t._targetObject.get() == target && t._tweenType == TweenType::Position) ++slides;
    TweenManager* tweens = TweenManager::GetSharedInstance();
    for (int i = 0; i < slides; ++i) tweens->PositionEaseStop(target);
}

void ShopBuyPopup::PopupOpen(int _index, const std::string& description, int _cost,
                             bh::Sprite* iconsprite, ShopType _shoptype) {
    const ShopPanelController* panel = ShopPanelController::Instance();
    const LocalizationController* texts = panel ? panel->localizateData.get() : nullptr;
    if (CancelBtnText && texts && texts->localData) {
        CancelBtnText->text = texts->localData->CancelString;
        CancelBtnText->language = texts->textLanguage();
    }
    gameObject()->SetActive(true);
    cost = _cost;
    index = _index;
    if (descriptionText) descriptionText->text = description;
    if (iconImage) iconImage->sprite = iconsprite;
    if (buyCostText) buyCostText->text = std::to_string(cost);
    if (bh::GameObject* window = PopupWindowObject) {
        StopSlides(window);
        window->transform()->SetLocalPosition(kBelow);
        TweenManager::GetSharedInstance()->PositionEase(window, EaseType::EaseOutBack, {0, 0, 0},
                                                        0.5f, true, false);
    }
    shoptype = _shoptype;
}

void ShopBuyPopup::PopupClose() {
    bh::GameObject* window = PopupWindowObject;
    if (!window) {
        gameObject()->SetActive(false);
        return;
    }
    StopSlides(window);
    bh::Ref<bh::GameObject> popup(gameObject());
    TweenManager::GetSharedInstance()->PositionEase(window, EaseType::EaseOutBack, kBelow, 0.3f,
                                                    true, false, [popup] {
                                                        if (popup) popup->SetActive(false);
                                                    });
}

void ShopBuyPopup::BuyBTNClick() {
    // Paid, owned and worn in one commit. An item owned already is refused, so a second
    // press (or a press that comes late) charges nothing.
    switch (Ledger::Buy(KindOf(shoptype), index, cost)) {
        case Ledger::Purchase::TooDear:  // not enough gems: the offer stays open, and says so
            ShowShortOfGems();
            return;
        case Ledger::Purchase::AlreadyOwned:
        case Ledger::Purchase::NotSaved:  // nothing changed; the save notice says why
            return;
        case Ledger::Purchase::Bought:
            break;
    }
    if (bh::GameObject* window = PopupWindowObject) {
        // The window leaves at once: a buy tapped while it still rose would otherwise be
        // carried back into view, and tapped again.
        StopSlides(window);
        window->transform()->SetLocalPosition(kBelow);
    }
    ShowBanner(iconImage ? iconImage->sprite : nullptr);
    GameSounds::Purchased();
    if (ShopPanelController* panel = ShopPanelController::Instance())
        panel->PopupBuyComplete(shoptype, index);
}

void ShopBuyPopup::RandomBuyComplete(int _index, bh::Sprite* iconsprite) {
    if (BuyCompleteLabel) {
        if (const LocalizateData* texts = ShopPanelController::SceneTexts())
            BuyCompleteLabel->text = texts->UnlockedString;
        if (const LocalizationController* c = ShopPanelController::SceneTextController())
            BuyCompleteLabel->language = c->textLanguage();
    }
    gameObject()->SetActive(true);
    if (bh::GameObject* window = PopupWindowObject) {
        StopSlides(window);
        window->transform()->SetLocalPosition(kBelow);
    }
    index = _index;
    shoptype = ShopType::Ball;
    GameSounds::SkinRevealed();
    ShowBanner(iconsprite);
    if (ShopPanelController* panel = ShopPanelController::Instance())
        panel->PopupBuyComplete(ShopType::Ball, _index);
}

void ShopBuyPopup::ShowBanner(bh::Sprite* iconsprite) {
    bh::GameObject* banner = BuyCompleteObject;
    if (!banner) return;
    // A banner still on show gives way to the new one, its stay and slides with it.
    StopAllCoroutines();
    StopSlides(banner);
    banner->transform()->SetLocalPosition(kAbove);
    if (BuyCompleteIcon) BuyCompleteIcon->sprite = iconsprite;
    banner->SetActive(true);
    bh::Ref<ShopBuyPopup> self(this);
    TweenManager::GetSharedInstance()->PositionEase(
        banner, EaseType::EaseOutBack, {0, 0, 0}, 0.5f, true, false, [self] {
            if (self && self->isActiveAndEnabled()) self->StartCoroutine(self->BannerStay());
        });
}

void ShopBuyPopup::ShowShortOfGems() {
    if (bh::Text* note = shortOfGemsLabel) {
        if (const LocalizateData* texts = ShopPanelController::SceneTexts();
            texts && !texts->NotEnoughGemsString.empty())
            note->text = texts->NotEnoughGemsString;
        if (IsRunning(note_)) StopCoroutine(note_);
        note->gameObject()->SetActive(true);
        note_ = StartCoroutine(NoteStay());
    }
    if (bh::GameObject* price = priceObject) {
        // A press during a shake starts it again from where the price rests.
        if (IsRunning(shake_)) {
            StopCoroutine(shake_);
        } else {
            priceX_ = price->transform()->localPosition().x;
        }
        shake_ = StartCoroutine(ShakePrice());
    }
}

bh::Coroutine ShopBuyPopup::ShakePrice() {
    // Side to side, seven times a second, dying away.
    for (float t = 0; t < kShakeSeconds; t += bh::Time::unscaledDeltaTime()) {
        bh::GameObject* price = priceObject;
        if (!price) co_return;
        const bh::Vector3 p = price->transform()->localPosition();
        const float swing = 22.0f * (1.0f - t / kShakeSeconds) * std::sin(t * 44.0f);
        price->transform()->SetLocalPosition({priceX_ + swing, p.y, p.z});
        co_await bh::NextFrame();
    }
    if (bh::GameObject* price = priceObject) {
        const bh::Vector3 p = price->transform()->localPosition();
        price->transform()->SetLocalPosition({priceX_, p.y, p.z});
    }
}

bh::Coroutine ShopBuyPopup::NoteStay() {
    co_await bh::WaitForSeconds(kNoteSeconds);
    if (shortOfGemsLabel) shortOfGemsLabel->gameObject()->SetActive(false);
}

bh::Coroutine ShopBuyPopup::BannerStay() {
    co_await bh::WaitForSeconds(1.0f);
    bh::GameObject* banner = BuyCompleteObject;
    if (!banner) co_return;
    bh::Ref<bh::GameObject> popup(gameObject());
    TweenManager::GetSharedInstance()->PositionEase(banner, EaseType::EaseOutBack, kBelow, 0.5f,
                                                    true, false, [popup] {
                                                        if (popup) popup->SetActive(false);
                                                    });
}
