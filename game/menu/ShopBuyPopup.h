#pragma once
// The shop's confirmation popup (icon, question, price, buy and cancel) and the banner that
// shows the item just bought or won. A child of the shop panel; the buy is one step of the
// ledger (gems, the item and its selection in one commit), then the panel shows it.
#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Vector3.h"
#include "game/content/Ledger.h"

namespace bh {
class Image;
class Sprite;
class Text;
}  // namespace bh

class ShopBuyPopup : public bh::Behaviour {
    BH_TYPE(ShopBuyPopup, bh::Behaviour)
public:
    enum class ShopType : int32_t { Ball = 0, BG = 1 };

    bh::Ref<bh::GameObject> PopupWindowObject;
    bh::Ref<bh::Image> iconImage;
    bh::Ref<bh::Text> descriptionText;
    bh::Ref<bh::Text> CancelBtnText;
    bh::Ref<bh::Text> buyCostText;
    bh::Ref<bh::GameObject> BuyCompleteObject;
    bh::Ref<bh::Image> BuyCompleteIcon;
    bh::Ref<bh::Text> BuyCompleteLabel;
    // A buy the gems do not cover: the price shakes and a short note says why.
    bh::Ref<bh::GameObject> priceObject;
    bh::Ref<bh::Text> shortOfGemsLabel;
    static constexpr float kShakeSeconds = 0.4f;
    static constexpr float kNoteSeconds = 1.6f;

    // The item on offer.
    int cost = 0;
    int index = 0;
    ShopType shoptype = ShopType::Ball;

    void PopupOpen(int _index, const std::string& description, int _cost, bh::Sprite* iconsprite,
                   ShopType _shoptype);
    void PopupClose();
    void BuyBTNClick();
    void RandomBuyComplete(int _index, bh::Sprite* iconsprite);

    // Where the window and the banner wait out of sight, below and above the screen.
    static constexpr bh::Vector3 kBelow{0, -2000, 0};
    static constexpr bh::Vector3 kAbove{0, 2000, 0};

private:
    // The banner: slides in from above, stays a second, slides out and takes the popup with
    // it.
    void ShowBanner(bh::Sprite* iconsprite);
    bh::Coroutine BannerStay();
    void ShowShortOfGems();
    bh::Coroutine ShakePrice();
    bh::Coroutine NoteStay();
    bh::CoroutineHandle shake_{}, note_{};
    float priceX_ = 0;
    // A slide still running would carry the object back where it came from after we moved
    // it, so each new slide of the window or the banner first stops the old ones.
    static void StopSlides(bh::GameObject* target);
};

// The ledger's name for a shop catalogue.
inline SkinKind KindOf(ShopBuyPopup::ShopType type) {
    return type == ShopBuyPopup::ShopType::Ball ? SkinKind::Ball : SkinKind::BG;
}
