#pragma once
// Whether a text reads against what is behind it: the WCAG minimum for its size (4.5:1 for
// small text, 3:1 for large), met by its face or by its rim, whichever stands out more. The
// content check holds every label of every scene and template to it on every theme
// (docs/palettes.md).
#include <span>

#include "engine/scene/Color.h"

namespace palette {

inline constexpr float kSmallTextMinimum = 4.5f;
inline constexpr float kLargeTextMinimum = 3.0f;
// Large text is 14 pt bold or 18 pt regular; on a phone 412 CSS pixels across (1080 pixels
// at 2.625 per CSS pixel) that is an em of this share of the screen's width.
inline constexpr float kLargeBoldShare = 0.045f;
inline constexpr float kLargeRegularShare = 0.058f;
// A rim narrower than this (pixels of a 1080-wide screen) is too thin to carry the letters.
inline constexpr float kRimPixelsThatCount = 2.0f;

bool IsLargeText(float emShareOfWidth, bool bold);
float TextMinimum(bool large);

struct TextColours {
    bh::Color face;
    bh::Color rim;  // its alpha composites it over what is behind
    bool hasRim = false;
};

// `layers` (bottom first) composited over `base` by their alpha; the result is opaque.
bh::Color Composite(const bh::Color& base, std::span<const bh::Color> layers);
// The contrast the text shows against the opaque colour `behind`.
float TextContrast(const TextColours& text, const bh::Color& behind);

}  // namespace palette
