// The language list: which text record each language tag reads. Each row must name its
// record and glyph forms, its subtags must be written the way tags are, and no tag may be
// claimed by two rows (two rows taking every tag of one language, or one script or region
// twice); the rows' records are checked as language records.
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "ContentCheckContext.h"
#include "game/locale/LanguageList.h"
#include "game/locale/LanguageTable.h"

namespace app {
namespace {

bool AllOf(const std::string& s, int (*pred)(int)) {
    for (unsigned char c : s) {
        if (!pred(c)) return false;
    }
    return !s.empty();
}

// "Hant": four letters, the first upper case.
bool IsScript(const std::string& s) {
    return s.size() == 4 && AllOf(s, std::isalpha) &&
           std::isupper(static_cast<unsigned char>(s[0])) && AllOf(s.substr(1), std::islower);
}

// "TW" or "419".
bool IsRegion(const std::string& s) {
    return (s.size() == 2 && AllOf(s, std::isupper)) || (s.size() == 3 && AllOf(s, std::isdigit));
}

}  // namespace

std::vector<std::string> LanguageListPaths(const CheckContext&) {
    return {LanguageTable::kListPath};
}

void CheckLanguageList(const bh::Object& record, const std::string& path, CheckContext& ctx) {
    const auto& list = static_cast<const LanguageList&>(record);
    if (list.languages.empty()) {
        ctx.problems.Add(path, "languages", "has no row; the first row is every tag's fallback");
        return;
    }
    std::set<std::string> codes;
    // Per language: the row taking all its tags, and who claimed each script and region.
    std::map<std::string, size_t> catchAll;
    std::map<std::string, size_t> claimed;
    for (size_t i = 0; i < list.languages.size(); ++i) {
        const LanguageEntry& e = list.languages[i];
        const std::string at = "languages[" + std::to_string(i) + "]";
        const auto add = [&](const std::string& field, const std::string& what) {
            ctx.problems.Add(path, at + "." + field, what);
        };
        if (e.code.empty() || e.code.find_first_of("/\\. ") != std::string::npos) {
            add("code", "'" + e.code + "' does not name a record under LanguageData/");
        } else if (!codes.insert(e.code).second) {
            add("code", "'" + e.code + "' is the code of an earlier row too");
        }
        if (!AllOf(e.language, std::islower) || e.language.size() < 2 || e.language.size() > 8) {
            add("language",
                "'" + e.language + "' is not a language subtag (2 to 8 lower-case letters)");
        }
        if (e.textLanguage.empty()) add("textLanguage", "is empty");
        for (const std::string& s : e.scripts) {
            if (!IsScript(s)) add("scripts", "'" + s + "' is not a script subtag (\"Hant\")");
            if (!claimed.emplace(e.language + "-" + s, i).second)
                add("scripts", "'" + s + "' of '" + e.language + "' is claimed by an earlier row");
        }
        for (const std::string& r : e.regions) {
            if (!IsRegion(r))
                add("regions", "'" + r + "' is not a region subtag (\"TW\", \"419\")");
            if (!claimed.emplace(e.language + "-" + r, i).second)
                add("regions", "'" + r + "' of '" + e.language + "' is claimed by an earlier row");
        }
        if (e.scripts.empty() && e.regions.empty() && !catchAll.emplace(e.language, i).second) {
            add("language", "a second row takes every tag of '" + e.language +
                                "'; give one of them scripts or regions");
        }
    }
}

}  // namespace app
