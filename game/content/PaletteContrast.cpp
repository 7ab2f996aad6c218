#include "game/content/PaletteContrast.h"

#include <algorithm>
#include <cmath>

namespace palette {

std::string_view RoleName(Role role) {
    switch (role) {
        case Role::LooseCube:
            return "loose cube";
        case Role::Group:
            return "group";
        case Role::Bomb:
            return "bomb";
        case Role::Gimmick:
            return "gimmick";
        case Role::Floor:
            return "floor";
    }
    return "?";
}

bh::Color Lit(const bh::Color& c, const Lighting& light) {
    const float k = light.ambient + light.direct;
    return bh::Color{std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k),
                     c.a};
}

namespace {
float Linear(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
}  // namespace

float RelativeLuminance(const bh::Color& c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ContrastRatio(const bh::Color& a, const bh::Color& b) {
    const float la = RelativeLuminance(a);
    const float lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

float MinimumFor(Role a, Role b) {
    return (a == Role::Floor || b == Role::Floor) ? kFloorPairMinimum : kObjectPairMinimum;
}

std::vector<Shortfall> Shortfalls(const std::vector<Swatch>& swatches, const Lighting& light) {
    std::vector<Shortfall> out;
    for (size_t i = 0; i < swatches.size(); ++i) {
        for (size_t j = i + 1; j < swatches.size(); ++j) {
            const Swatch& a = swatches[i];
            const Swatch& b = swatches[j];
            if (a.role == b.role) continue;
            const float ratio = ContrastRatio(Lit(a.color, light), Lit(b.color, light));
            const float minimum = MinimumFor(a.role, b.role);
            if (ratio < minimum) out.push_back({a, b, ratio, minimum});
        }
    }
    return out;
}

}  // namespace palette
