// The colour-code parser: Color::FromHex, which reads the codes players type in the
// developer colour picker, the codes saved under HexBGColor/HexFLColor, and colour fields
// given as "#RRGGBB" in content (read through the field codec, also fuzzed here).
#include <cctype>
#include <cmath>
#include <string>

#include "engine/scene/Color.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Reflect.h"
#include "fuzz/FuzzSupport.h"

namespace {

// What FromHex promises to take, said independently of how it reads it.
bool IsColourCode(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

void CheckChannel(float v, const std::string& text) {
    BH_FUZZ_EXPECT(std::isfinite(v) && v >= 0.0f && v <= 1.0f,
                   "a channel read from '" + text + "' lies in 0..1");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = bh::fuzz::AsText(data, size);
    const std::string shown(text);
    const auto colour = bh::Color::FromHex(text);
    BH_FUZZ_EXPECT(colour.has_value() == IsColourCode(text),
                   "'" + shown + "' is taken exactly when it is a colour code");

    // The content path: a colour field given as a string.
    bh::LoadContext ctx;
    ctx.file = "Fuzz.json";
    bool refused = false;
    bh::Color fromField;
    try {
        fromField = bh::detail::ReadColor(nlohmann::json(shown), ctx);
    } catch (const bh::ContentError&) {
        refused = true;
    }
    BH_FUZZ_EXPECT(refused != colour.has_value(), "the field reads what FromHex reads");
    if (!colour) return 0;
    BH_FUZZ_EXPECT(fromField == *colour, "the field reads what FromHex reads");

    const bh::Color c = *colour;
    for (float v : {c.r, c.g, c.b, c.a}) CheckChannel(v, shown);
    const std::string_view digits = text.front() == '#' ? text.substr(1) : text;
    if (digits.size() == 6) BH_FUZZ_EXPECT(c.a == 1.0f, "six digits give an opaque colour");
    // Written back, the code reads the same: what the picker shows for what was typed.
    const std::string hex = c.ToHex(true);
    const std::string expected = Upper(digits) + (digits.size() == 6 ? "FF" : "");
    BH_FUZZ_EXPECT(hex == expected, "'" + shown + "' is written back as " + hex);
    BH_FUZZ_EXPECT(bh::Color::FromHex(hex) == colour, "'" + hex + "' reads back the same");
    return 0;
}
