#include "game/menu/BallBtn.h"

#include <string>
#include <vector>

#include "engine/scene/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ShopData.h"

BH_REFLECT(BallBtn) {
    b.Field("shoptype", &BallBtn::shoptype, {0, 1});
    b.Field("BGImage", &BallBtn::BGImage);
    b.Field("iconImage", &BallBtn::iconImage);
    b.Field("CostLabel", &BallBtn::CostLabel);
    b.Field("selectBadgeObject", &BallBtn::selectBadgeObject);
}

void BallBtn::SetBtn(int index, ShopPanelController::ShopButtonState state) {
    using State = ShopPanelController::ShopButtonState;
    const ShopPanelController* panel = ShopPanelController::Instance();
    const ShopData* data = panel ? panel->shopdata : nullptr;
    const bool ball = shoptype == ShopBuyPopup::ShopType::Ball;
    bh::Text* cost = CostLabel;
    switch (state) {
        case State::Buy: {
            if (!cost) return;
            const std::vector<int>* prices =
                data ? (ball ? &data->BallCostList : &data->BGCostList) : nullptr;
            const size_t i = static_cast<size_t>(index - 1);
            // An item the catalogue has no price for is not for sale at any price we know.
            cost->text =
                prices && index >= 1 && i < prices->size() ? std::to_string((*prices)[i]) : "-";
            return;
        }
        case State::Possession:
        case State::Select: {
            const bool selected = state == State::Select;
            if (BGImage && data) {
                BGImage->sprite =
                    selected ? (ball ? data->ballSelectSprite : data->BGSelectSprite)
                             : (ball ? data->ballPossessionSprite : data->BGProssessionSprite);
            }
            if (selectBadgeObject) selectBadgeObject->SetActive(selected);
            if (cost) cost->gameObject()->SetActive(false);
            return;
        }
    }
}
