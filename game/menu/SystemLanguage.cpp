/*
 * Maps a language tag to the SystemLanguage values the game has texts for. The tag is normalized
 * and split into subtags; the first is looked up in a table, and for zh the later ones choose the
 * script. Subtags are compared case-sensitively, so matching relies on NormalizeTag's spelling.
 */
#include "game/menu/SystemLanguage.h"

#include <string>
#include <vector>

#include "engine/platform/SystemLocale.h"
#include "engine/scene/Application.h"

namespace {

// For "zh-Hant-TW" the result is {"zh", "Hant", "TW"}. The last subtag has no dash after it, so
// its end is set to the tag's length, which also ends the loop.
std::vector<std::string> Subtags(std::string_view tag) {
    std::vector<std::string> parts;
    const std::string normal = bh::SystemLocale::NormalizeTag(tag);
    size_t start = 0;
    while (start < normal.size()) {
        size_t end = normal.find('-', start);
        if (end == std::string::npos) end = normal.size();
        parts.push_back(normal.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

SystemLanguage ChineseOf(const std::vector<std::string>& parts) {
    // The script decides when it is given: zh-Hans-HK is simplified Chinese in Hong Kong.
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "Hans") return SystemLanguage::ChineseSimplified;
        if (parts[i] == "Hant") return SystemLanguage::ChineseTraditional;
    }
    // A separate pass, so a script anywhere in the tag wins over a region.
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string& r = parts[i];
        if (r == "CN" || r == "SG") return SystemLanguage::ChineseSimplified;
        if (r == "TW" || r == "HK" || r == "MO") return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::Chinese;
}

}  // namespace

SystemLanguage SystemLanguageOf(std::string_view tag) {
    const std::vector<std::string> parts = Subtags(tag);
    // An empty normalized tag gives no parts, and parts[0] below needs one.
    if (parts.empty()) return SystemLanguage::Other;
    const std::string& language = parts[0];
    struct Row {
        const char* code;
        SystemLanguage language;
    };
    static const Row kRows[] = {
        {"en", SystemLanguage::English},  {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},   {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese}, {"pt", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian},  {"es", SystemLanguage::Spanish},
    };
    for (const Row& row : kRows) {
        if (language == row.code) return row.language;
    }
    if (language == "zh") return ChineseOf(parts);
    return SystemLanguage::Other;
}

SystemLanguage CurrentSystemLanguage() {
    return SystemLanguageOf(bh::Application::systemLanguage());
}
