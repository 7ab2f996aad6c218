#pragma once
// One item button of the shop: its background shows whether the item is for sale, owned or
// selected, a badge marks the selected one, and the price shows while it is for sale. The
// button's click is bound in the scene to the panel with its own item number as text.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/menu/ShopBuyPopup.h"
#include "game/menu/ShopPanelController.h"

namespace bh {
class Image;
class Text;
}  // namespace bh

class BallBtn : public bh::Behaviour {
    BH_TYPE(BallBtn, bh::Behaviour)
public:
    ShopBuyPopup::ShopType shoptype = ShopBuyPopup::ShopType::Ball;
    bh::Ref<bh::Image> BGImage;
    bh::Ref<bh::Image> iconImage;
    bh::Ref<bh::Text> CostLabel;
    bh::Ref<bh::GameObject> selectBadgeObject;

    // Item `index` (1-based) in `state`. The for-sale look is the one the button is laid out
    // with, so Buy only writes the price.
    void SetBtn(int index, ShopPanelController::ShopButtonState state);
};
