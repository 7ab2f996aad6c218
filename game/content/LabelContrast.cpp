#include "game/content/LabelContrast.h"

#include <algorithm>

#include "game/content/PaletteContrast.h"

namespace palette {

bool IsLargeText(float emShareOfWidth, bool bold) {
    return emShareOfWidth >= (bold ? kLargeBoldShare : kLargeRegularShare);
}

float TextMinimum(bool large) {
    return large ? kLargeTextMinimum : kSmallTextMinimum;
}

namespace {
bh::Color Over(const bh::Color& under, const bh::Color& over) {
    const float a = std::clamp(over.a, 0.0f, 1.0f);
    if (a >= 1) return {over.r, over.g, over.b, 1};
    return {under.r + (over.r - under.r) * a, under.g + (over.g - under.g) * a,
            under.b + (over.b - under.b) * a, 1};
}
}  // namespace

bh::Color Composite(const bh::Color& base, std::span<const bh::Color> layers) {
    bh::Color c{base.r, base.g, base.b, 1};
    for (const bh::Color& layer : layers) c = Over(c, layer);
    return c;
}

float TextContrast(const TextColours& text, const bh::Color& behind) {
    const float face = ContrastRatio(Over(behind, text.face), behind);
    if (!text.hasRim) return face;
    return std::max(face, ContrastRatio(Over(behind, text.rim), behind));
}

}  // namespace palette
