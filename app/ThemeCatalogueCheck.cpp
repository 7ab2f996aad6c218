// The theme catalogue: every stage takes a theme from it, boosts cycle its fever colours,
// the stage map paints its sea from it, and ball skin k takes entry k - 2 of each skin list,
// one entry for each ball the shop sells but the first.
#include <set>
#include <string>

#include "ContentCheckContext.h"
#include "game/content/MaterialData.h"

namespace app {
namespace {

// The stage map's sea colours.
constexpr size_t kMapBackgroundColours = 12;

}  // namespace

std::vector<std::string> ThemeCataloguePaths(const CheckContext& ctx) {
    if (ctx.cataloguePath.empty()) return {};
    return {ctx.cataloguePath};
}

void CheckThemeCatalogue(const bh::Object& record, const std::string& path, CheckContext& ctx) {
    const auto& catalogue = static_cast<const MaterialData&>(record);
    if (catalogue.materailDataList.empty()) {
        ctx.problems.Add(path, "materailDataList", "has no theme");
    }
    if (catalogue.FeverColorList.empty()) {
        ctx.problems.Add(path, "FeverColorList", "has no colour for the boost cycle");
    }
    if (catalogue.MapBGColorList.size() < kMapBackgroundColours) {
        ctx.problems.Add(path, "MapBGColorList",
                         "has " + std::to_string(catalogue.MapBGColorList.size()) +
                             " colours; the stage map needs " +
                             std::to_string(kMapBackgroundColours));
    }
    const size_t skins = catalogue.skinMaterailList.size();
    const size_t particles = catalogue.skinParticleColorList.size();
    const size_t goals = catalogue.skinGoalParticleMatList.size();
    // Ball k of a shop panel dresses the track with entry k - 2 of each list.
    std::set<size_t> balls;
    for (const ShopButtons& shop : ctx.shopButtons) {
        if (shop.balls > 0 && skins != shop.balls - 1 && balls.insert(shop.balls).second) {
            ctx.problems.Add(path, "skinMaterailList",
                             "has " + std::to_string(skins) + " skins; the " +
                                 std::to_string(shop.balls) + " ball buttons of " + shop.seller +
                                 " need " + std::to_string(shop.balls - 1) +
                                 " (ball 1 is the plain cube)");
        }
    }
    if (particles != skins || goals != skins) {
        ctx.problems.Add(path, "skinMaterailList",
                         "the skin lists differ in length (skinMaterailList " +
                             std::to_string(skins) + ", skinParticleColorList " +
                             std::to_string(particles) + ", skinGoalParticleMatList " +
                             std::to_string(goals) + ")");
    }
}

}  // namespace app
