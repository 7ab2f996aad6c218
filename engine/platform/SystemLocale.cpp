#include "engine/platform/SystemLocale.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <vector>

namespace bh::SystemLocale {
namespace {

bool IsAlnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

}  // namespace

std::string NormalizeTag(std::string_view tag) {
    std::vector<std::string> parts(1);
    for (char c : tag) {
        if (c == '-' || c == '_') {
            parts.emplace_back();
        } else if (IsAlnum(c)) {
            parts.back().push_back(c);
        } else {
            break;
        }
    }
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string p = parts[i];
        if (p.empty()) break;
        for (char& c : p) c = Lower(c);
        if (i > 0 && p.size() == 4 && std::isalpha(static_cast<unsigned char>(p[0]))) {
            p[0] = Upper(p[0]);  // a script: Hans, Hant, Latn
        } else if (i > 0 && p.size() == 2) {
            p[0] = Upper(p[0]);  // a region: TW, BR
            p[1] = Upper(p[1]);
        }
        if (!out.empty()) out.push_back('-');
        out += p;
    }
    return out;
}

std::string TagFromPosix(std::string_view name) {
    // "language_REGION.codeset@modifier": the codeset says nothing about the language.
    const std::string_view base = name.substr(0, name.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX") return "";
    std::string tag = NormalizeTag(base);
    // The one modifier that names a script is the Latin one ("sr_RS@latin").
    if (const auto at = name.find('@');
        at != std::string_view::npos && name.substr(at + 1).substr(0, 5) == "latin") {
        const auto dash = tag.find('-');
        tag.insert(dash == std::string::npos ? tag.size() : dash, "-Latn");
    }
    return tag;
}

std::string FromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // "C" is often set for the number format of a tool run, not as a language: the
        // next variable may still name one.
        if (std::string tag = v ? TagFromPosix(v) : ""; !tag.empty()) return tag;
    }
    return "";
}

std::string FromPlatform() {
#if SDL_VERSION_ATLEAST(2, 0, 14)
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        std::string tag;
        if (list[0].language) {
            tag = list[0].language;
            if (list[0].country) tag += std::string("-") + list[0].country;
        }
        SDL_free(list);
        tag = NormalizeTag(tag);
        if (!tag.empty()) return tag;
    }
#endif
    return FromEnvironment();
}

std::string Preferred(bool windowed) {
    std::string tag = windowed ? FromPlatform() : FromEnvironment();
    return tag.empty() ? "en" : tag;
}

}  // namespace bh::SystemLocale
