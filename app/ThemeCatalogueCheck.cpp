// The theme catalogue: every stage takes a theme from it, boosts cycle its fever colours,
// the stage map paints its sea from it, and ball skin k takes entry k - 2 of each skin list.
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
    if (particles != skins || goals != skins) {
        ctx.problems.Add(path, "skinMaterailList",
                         "the skin lists differ in length (skinMaterailList " +
                             std::to_string(skins) + ", skinParticleColorList " +
                             std::to_string(particles) + ", skinGoalParticleMatList " +
                             std::to_string(goals) + ")");
    }
}

}  // namespace app
