#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace bh {

// Four floats in 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    static Color Lerp(const Color& x, const Color& y, float t);
    // The same hue and saturation at HSL lightness `lightness` (0 black, 0.5 the pure hue, 1
    // white), alpha kept: 0.15 is a deep shade of the colour, the rim that outlines a text.
    Color WithLightness(float lightness) const;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }

    // "#RRGGBB", "RRGGBB", "#RRGGBBAA" or "RRGGBBAA" (the "#" is optional). Anything else,
    // including stray characters, is refused rather than half-read.
    static std::optional<Color> FromHex(std::string_view text);
    // An HTML colour code as designers type it: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"
    // (short forms repeat each digit, "#F80" is "#FF8800"). The "#" is required; anything
    // else is refused rather than half-read.
    static std::optional<Color> FromHtml(std::string_view code);
    // "RRGGBB" or "RRGGBBAA" (alpha only when it is not 1), upper case, without "#".
    std::string ToHex(bool withAlpha = false) const;
};

inline std::ostream& operator<<(std::ostream& out, const Color& c) {
    return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace bh
