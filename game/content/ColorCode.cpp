#include "game/content/ColorCode.h"

#include "engine/platform/Log.h"

namespace ColorCode {

bh::Color Read(std::string text) {
    if (text.empty() || text.front() != '#') text.insert(text.begin(), '#');
    if (const auto color = bh::Color::FromHtml(text)) return *color;
    bh::Log::Warning(
        "hex value is in the wrong format, valid formats are: #RGB, #RGBA, #RRGGBB and "
        "#RRGGBBAA (# is optional)");
    return bh::Color::white();
}

}  // namespace ColorCode
