#include "game/content/ShopData.h"

#include "engine/scene/Reflect.h"

namespace {
// A price beyond this is a typing error in the content.
constexpr bh::FieldLimits kPrice{0, 1000000};
}  // namespace

BH_REFLECT(ShopData) {
    b.Field("ballPossessionSprite", &ShopData::ballPossessionSprite);
    b.Field("ballSelectSprite", &ShopData::ballSelectSprite);
    b.Field("ballIconSprites", &ShopData::ballIconSprites);
    b.Field("BGProssessionSprite", &ShopData::BGProssessionSprite);
    b.Field("BGSelectSprite", &ShopData::BGSelectSprite);
    b.Field("BGIconSprites", &ShopData::BGIconSprites);
    b.Field("BallCostList", &ShopData::BallCostList, kPrice);
    b.Field("BGCostList", &ShopData::BGCostList, kPrice);
    b.Field("skinBallList", &ShopData::skinBallList);
    b.Field("skinBGList", &ShopData::skinBGList);
}
