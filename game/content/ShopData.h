#pragma once
// The shop's catalogue: per ball skin and per background its price, icon and 3D template, and
// the button backgrounds of owned and selected items. Ball n and background n sit at index
// n - 1 of the sprite and price lists; the templates start with item 2 (index n - 2), item 1
// being the plain look. Referenced from the scenes (shop panel, stage controller), not by path.
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Asset.h"
#include "engine/scene/GameObject.h"

class ShopData : public bh::Asset {
    BH_TYPE(ShopData, bh::Asset)
public:
    bh::Sprite* ballPossessionSprite = nullptr;
    bh::Sprite* ballSelectSprite = nullptr;
    std::vector<bh::Sprite*> ballIconSprites;
    bh::Sprite* BGProssessionSprite = nullptr;
    bh::Sprite* BGSelectSprite = nullptr;
    std::vector<bh::Sprite*> BGIconSprites;
    std::vector<int> BallCostList;
    std::vector<int> BGCostList;
    std::vector<bh::Ref<bh::GameObject>> skinBallList;
    std::vector<bh::Ref<bh::GameObject>> skinBGList;

    // N and M: the catalogue's lengths are those of its price lists.
    int ballCount() const { return static_cast<int>(BallCostList.size()); }
    int bgCount() const { return static_cast<int>(BGCostList.size()); }
};
