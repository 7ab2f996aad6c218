// The shop's catalogue against the shop panels that sell from it: button i of a list shows
// item i + 1, so every list holds one entry per button (a price and an icon for each item, a
// template for each item but the first, the plain look). A list that falls short leaves a
// button without its price, icon or look; one that runs long lists an item no button sells.
// The stage controller dresses the track from its own catalogue with the same numbers.
#include <string>
#include <tuple>
#include <vector>

#include "ContentCheckContext.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "game/content/ShopData.h"
#include "game/menu/ShopPanelController.h"

namespace app {
namespace {

struct ItemKind {
    const char* items;  // "ball"
    const char* prices;
    const char* icons;
    const char* templates;
    size_t priceCount, iconCount, templateCount;
    const std::vector<bh::Sprite*>* iconList;
    const std::vector<bh::Ref<bh::GameObject>>* templateList;
};

void CheckKind(const ItemKind& k, size_t buttons, const std::string& file,
               const std::string& seller, bool withPrices, CheckContext& ctx) {
    const std::string sold = std::to_string(buttons) + " " + k.items + " buttons of " + seller;
    if (withPrices && k.priceCount != buttons) {
        ctx.problems.Add(file, k.prices,
                         "has " + std::to_string(k.priceCount) + " prices for the " + sold);
    }
    if (withPrices && k.iconCount != buttons) {
        ctx.problems.Add(file, k.icons,
                         "has " + std::to_string(k.iconCount) + " icons for the " + sold);
    }
    if (buttons > 0 && k.templateCount != buttons - 1) {
        ctx.problems.Add(file, k.templates,
                         "has " + std::to_string(k.templateCount) + " templates; the " + sold +
                             " need " + std::to_string(buttons - 1) +
                             " (item 1 is the plain "
                             "look and has none)");
    }
    if (withPrices) {
        for (size_t i = 0; i < k.iconList->size(); ++i) {
            if (!(*k.iconList)[i]) {
                ctx.problems.Add(file, std::string(k.icons) + "[" + std::to_string(i) + "]",
                                 "names no sprite");
            }
        }
    }
    for (size_t i = 0; i < k.templateList->size(); ++i) {
        if (!(*k.templateList)[i].get()) {
            ctx.problems.Add(file, std::string(k.templates) + "[" + std::to_string(i) + "]",
                             "names no template");
        }
    }
}

// `withPrices`: a shop panel sells from it; the stage controller only takes its looks.
void CheckCatalogue(const ShopData& shop, size_t balls, size_t backgrounds,
                    const std::string& seller, bool withPrices, CheckContext& ctx) {
    // Several panels (and the stage controller) share one catalogue.
    const auto key = std::make_tuple(static_cast<const void*>(&shop), balls, backgrounds);
    if (!ctx.checkedShops.insert(key).second) return;
    const std::string file = shop.assetPath.empty() ? std::string("ShopData") : shop.assetPath;
    CheckKind({"ball", "BallCostList", "ballIconSprites", "skinBallList", shop.BallCostList.size(),
               shop.ballIconSprites.size(), shop.skinBallList.size(), &shop.ballIconSprites,
               &shop.skinBallList},
              balls, file, seller, withPrices, ctx);
    CheckKind(
        {"background", "BGCostList", "BGIconSprites", "skinBGList", shop.BGCostList.size(),
         shop.BGIconSprites.size(), shop.skinBGList.size(), &shop.BGIconSprites, &shop.skinBGList},
        backgrounds, file, seller, withPrices, ctx);
}

}  // namespace

void CheckShopPanel(const ShopPanelController& panel, const std::string& scene, CheckContext& ctx) {
    const std::string where = ObjectPath(*panel.gameObject(), nullptr) + ":ShopPanelController";
    if (!panel.shopdata) {
        ctx.problems.Add(scene, where + ".shopdata", "names no shop catalogue");
        return;
    }
    const size_t balls = panel.ballButtonList.size(), backgrounds = panel.BGButtonList.size();
    ctx.shopButtons.push_back(
        {balls, backgrounds, scene + " (" + ObjectPath(*panel.gameObject(), nullptr) + ")"});
    CheckCatalogue(*panel.shopdata, balls, backgrounds, ctx.shopButtons.back().seller, true, ctx);
}

void CheckStageControllerShop(const ShopData* shop, const std::string& scene, CheckContext& ctx) {
    if (!shop) {
        ctx.problems.Add(scene, "GameManager.shopdata",
                         "names no shop catalogue; the track cannot wear the skins");
        return;
    }
    ctx.stageShop = shop;
}

void CheckShopsAgainstStageController(CheckContext& ctx) {
    if (!ctx.stageShop) return;
    for (const ShopButtons& panel : ctx.shopButtons) {
        CheckCatalogue(*ctx.stageShop, panel.balls, panel.backgrounds, panel.seller, false, ctx);
    }
}

}  // namespace app
