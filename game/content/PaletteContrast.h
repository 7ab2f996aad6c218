#pragma once
// How far apart two things on the track read at a glance: the WCAG contrast ratio of their
// colours as the sun and the ambient light show their top faces. The content check holds every
// theme's loose cubes, group, bombs, gimmicks and floor to the thresholds below.
#include <string_view>
#include <vector>

#include "engine/scene/Color.h"

namespace palette {

enum class Role : int { LooseCube, Group, Bomb, Gimmick, Floor };
std::string_view RoleName(Role role);

// Light on an upward face: ambient plus the sun's share along the face normal.
struct Lighting {
    float ambient = 0.55f;
    float direct = 0.61f;  // sun 0.75 at 55 degrees above the horizon
};

// The colour a face of base colour `c` shows (each channel clamped to 1).
bh::Color Lit(const bh::Color& c, const Lighting& light = {});
// WCAG relative luminance of an sRGB colour, 0 (black) to 1 (white).
float RelativeLuminance(const bh::Color& c);
// WCAG contrast ratio, 1 (same luminance) to 21 (black on white); order does not matter.
float ContrastRatio(const bh::Color& a, const bh::Color& b);

// Two objects must be told apart (a loose cube from the group, a bomb from a gimmick);
// anything standing on the floor must stand out from it a little more.
inline constexpr float kObjectPairMinimum = 1.5f;
inline constexpr float kFloorPairMinimum = 1.75f;
float MinimumFor(Role a, Role b);

struct Swatch {
    Role role;
    bh::Color color;  // base colour, before light
};

struct Shortfall {
    Swatch a, b;
    float ratio;    // of the lit colours
    float minimum;  // what the pair needs
};

// Every pair of swatches of different roles whose lit colours fall below their minimum.
std::vector<Shortfall> Shortfalls(const std::vector<Swatch>& swatches, const Lighting& light = {});

}  // namespace palette
