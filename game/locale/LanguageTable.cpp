#include "game/locale/LanguageTable.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/Log.h"
#include "engine/platform/SystemLocale.h"
#include "engine/resources/Resources.h"
#include "game/locale/LanguageList.h"

namespace {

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

bool Names(const std::vector<std::string>& parts, const std::vector<std::string>& values) {
    for (size_t i = 1; i < parts.size(); ++i) {
        if (std::find(values.begin(), values.end(), parts[i]) != values.end()) return true;
    }
    return false;
}

// The tag's script subtag (four letters, "Hant"), or "".
std::string ScriptOf(const std::vector<std::string>& parts) {
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (p.size() == 4 &&
            std::all_of(p.begin(), p.end(), [](unsigned char c) { return std::isalpha(c); }))
            return p;
    }
    return "";
}

const LanguageList* List() {
    return bh::Resources::Load<LanguageList>(LanguageTable::kListPath);
}

LanguageRecord RecordOf(const LanguageEntry& e) {
    return {LanguageTable::kRecordFolder + e.code, e.textLanguage};
}

LanguageRecord Fallback(const LanguageList* list) {
    if (list && !list->languages.empty()) return RecordOf(list->languages.front());
    return {LanguageTable::kEnglishPath, "en"};
}

}  // namespace

const LanguageEntry* LanguageTable::Match(const std::vector<LanguageEntry>& rows,
                                          std::string_view tag, bool* undecided) {
    if (undecided) *undecided = false;
    const std::vector<std::string> parts = Subtags(tag);
    if (parts.empty()) return nullptr;
    bool known = false;
    // The script decides when it is given: zh-Hans-HK is simplified Chinese in Hong Kong.
    for (const LanguageEntry& e : rows) {
        if (e.language != parts[0]) continue;
        known = true;
        if (Names(parts, e.scripts)) return &e;
    }
    // A region speaks only for rows of no script of their own or when the tag names none:
    // sr-Cyrl-ME is Cyrillic even where Latin is usual.
    const bool scripted = !ScriptOf(parts).empty();
    for (const LanguageEntry& e : rows) {
        if (e.language == parts[0] && (!scripted || e.scripts.empty()) && Names(parts, e.regions))
            return &e;
    }
    for (const LanguageEntry& e : rows) {
        if (e.language == parts[0] && e.scripts.empty() && e.regions.empty()) return &e;
    }
    if (undecided) *undecided = known;
    return nullptr;
}

LanguageRecord LanguageTable::RecordFor(std::string_view tag) {
    const LanguageList* list = List();
    if (!list) return Fallback(list);
    const LanguageEntry* e = Match(list->languages, tag);
    return e ? RecordOf(*e) : Fallback(list);
}

std::vector<LanguageRecord> LanguageTable::Records() {
    const LanguageList* list = List();
    if (!list || list->languages.empty()) return {Fallback(list)};
    std::vector<LanguageRecord> records;
    for (const LanguageEntry& e : list->languages) records.push_back(RecordOf(e));
    return records;
}

std::string LanguageTable::CheckRequestedLanguage(std::string_view code) {
    const LanguageList* list = List();
    const bool listed = list && !list->languages.empty();
    const std::string fallback = listed ? list->languages.front().language : "en";
    const std::string fallbackName = listed ? list->languages.front().name : "English";
    bool undecided = false;
    if (list && Match(list->languages, code, &undecided))
        return bh::SystemLocale::NormalizeTag(code);
    if (undecided) {
        // The forms it can take, as tags: "zh-Hans or zh-Hant".
        std::string forms;
        const std::string language = Subtags(code).front();
        for (const LanguageEntry& e : list->languages) {
            if (e.language != language) continue;
            if (!forms.empty()) forms += " or ";
            forms += e.textLanguage;
        }
        bh::Log::Warning("language '", code,
                         "' names none of the scripts or regions its texts are told apart by (",
                         forms, "); the texts are in ", fallbackName);
    } else {
        bh::Log::Warning("no texts in language '", code, "'; the texts are in ", fallbackName);
    }
    return fallback;
}
