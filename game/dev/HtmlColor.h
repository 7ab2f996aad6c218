#pragma once
// Colour codes as designers type them: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
#include <optional>
#include <string_view>

#include "engine/scene/Color.h"

// The leading "#" is required here; anything but hexadecimal digits of one of the four
// lengths is refused rather than half-read.
std::optional<bh::Color> ParseHtmlColor(std::string_view code);
