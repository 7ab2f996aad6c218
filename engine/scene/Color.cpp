/*
 * Blends colours, converts them to and from hex text, and changes their HSL lightness. Both
 * parsers return nullopt on a wrong length or a bad digit, and FromHtml hands its long forms to
 * FromHex, adding only the short forms itself. Channels are floats, and a byte b in text stands
 * for b / 255.
 */
#include "engine/scene/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bh {

Color Color::Lerp(const Color& x, const Color& y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 1, so a code of six digits comes out opaque.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Two digits make one byte: "80" gives 8 * 16 + 0 = 128, about 0.502.
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::optional<Color> Color::FromHtml(std::string_view code) {
    if (code.empty() || code.front() != '#') return std::nullopt;
    code.remove_prefix(1);
    if (code.size() == 6 || code.size() == 8) return FromHex(code);
    if (code.size() != 3 && code.size() != 4) return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < code.size(); ++i) {
        const int d = HexDigit(code[i]);
        if (d < 0) return std::nullopt;
        // Multiplying by 17 repeats the digit: 8 becomes 136, which is 0x88, and F becomes 255.
        channels[i] = static_cast<float>(d * 17) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::string Color::ToHex(bool withAlpha) const {
    auto byte = [](float v) {
        // Rounding lets a byte survive FromHex and back, where truncation could lose one; the
        // clamp keeps each channel to two digits.
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    char buf[12];
    if (withAlpha) {
        std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    } else {
        std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(r), byte(g), byte(b));
    }
    return buf;
}

Color Color::WithLightness(float lightness) const {
    const float cr = std::clamp(r, 0.0f, 1.0f), cg = std::clamp(g, 0.0f, 1.0f),
                cb = std::clamp(b, 0.0f, 1.0f);
    const float hi = std::max({cr, cg, cb}), lo = std::min({cr, cg, cb});
    const float l = (hi + lo) * 0.5f;
    const float d = hi - lo;
    const float target = std::clamp(lightness, 0.0f, 1.0f);
    // A grey has no hue, and going on would divide by zero, both by d and, for black or white, in
    // the saturation.
    if (d <= 1e-6f) return {target, target, target, a};
    const float s = d / (1 - std::fabs(2 * l - 1));
    float h;  // hue in sixths of a turn
    if (hi == cr) {
        // Adding 6 before fmod keeps the hue from going negative: (1, 0, 0.5) gives 5.5, not -0.5.
        h = std::fmod((cg - cb) / d + 6, 6.0f);
    } else if (hi == cg) {
        h = (cb - cr) / d + 2;
    } else {
        h = (cr - cg) / d + 4;
    }
    const float c = (1 - std::fabs(2 * target - 1)) * std::min(s, 1.0f);
    const float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    const float m = target - c / 2;
    float pr = 0, pg = 0, pb = 0;
    switch (static_cast<int>(h) % 6) {
        case 0:
            pr = c, pg = x;
            break;
        case 1:
            pr = x, pg = c;
            break;
        case 2:
            pg = c, pb = x;
            break;
        case 3:
            pg = x, pb = c;
            break;
        case 4:
            pr = x, pb = c;
            break;
        default:
            pr = c, pb = x;
            break;
    }
    return {pr + m, pg + m, pb + m, a};
}

}  // namespace bh
