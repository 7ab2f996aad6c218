#pragma once
// How a text wears its outline and drop shadow: the letters drawn again under the face, first
// the shadow (a faint disc of copies below), then the outline (copies around a ring), then the
// face. Interface labels and text standing in the world share it, so both look alike. Offsets
// are in window pixels; each caller turns them into its own units.
#include <algorithm>
#include <cmath>

namespace bh {

enum class TextCopyKind { Shadow, Outline, Face };

struct TextCopyLook {
    float outlinePixels = 0;  // 0: no outline
    float shadowPixels = 0;   // how far below; used only with `shadow`
    bool shadow = false;
};

namespace text_copies {
// Eight steps close a thin rim; a wide one needs sixteen, and a second ring at half the
// radius so that the thin strokes of a letter leave no holes between the copies.
inline int RingSteps(float pixels) {
    return pixels > 5 ? 16 : 8;
}
inline bool InnerRing(float pixels) {
    return pixels >= 3;
}
inline constexpr int kShadowTaps = 9;  // the middle and a ring of eight
}  // namespace text_copies

// The alpha of one shadow copy, such that where all of them overlap the shadow has `alpha`
// and it fades out over its edge.
inline float ShadowCopyAlpha(float alpha) {
    return 1 - std::pow(1 - std::clamp(alpha, 0.0f, 0.999f), 1.0f / text_copies::kShadowTaps);
}

// Calls draw(dx, dy, kind) for every copy in drawing order (window pixels, y up).
template <class Draw>
void ForEachTextCopy(const TextCopyLook& look, Draw&& draw) {
    using namespace text_copies;
    constexpr float kTurn = 6.28318531f;
    const auto ring = [&](float cx, float cy, float radius, int steps, TextCopyKind kind) {
        for (int i = 0; i < steps; ++i) {
            const float a = static_cast<float>(i) * kTurn / static_cast<float>(steps);
            draw(cx + std::cos(a) * radius, cy + std::sin(a) * radius, kind);
        }
    };
    const float outline = std::max(0.0f, look.outlinePixels);
    if (look.shadow) {
        const float dy = -look.shadowPixels;
        draw(0.0f, dy, TextCopyKind::Shadow);
        ring(0, dy, outline + 0.5f * look.shadowPixels, kShadowTaps - 1, TextCopyKind::Shadow);
    }
    if (outline > 0) {
        ring(0, 0, outline, RingSteps(outline), TextCopyKind::Outline);
        if (InnerRing(outline)) ring(0, 0, outline * 0.5f, 8, TextCopyKind::Outline);
    }
    draw(0.0f, 0.0f, TextCopyKind::Face);
}

}  // namespace bh
