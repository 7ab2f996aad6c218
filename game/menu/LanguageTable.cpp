#include "game/menu/LanguageTable.h"

#include "engine/platform/Log.h"
#include "engine/platform/SystemLocale.h"

namespace {

const LanguageRecord kRecords[] = {
    {SystemLanguage::English, LanguageTable::kEnglishPath, "en"},
    {SystemLanguage::French, "LanguageData/FR", "fr"},
    {SystemLanguage::German, "LanguageData/DE", "de"},
    {SystemLanguage::Italian, "LanguageData/IT", "it"},
    {SystemLanguage::Japanese, "LanguageData/JA", "ja"},
    {SystemLanguage::Portuguese, "LanguageData/PT", "pt"},
    {SystemLanguage::Russian, "LanguageData/RU", "ru"},
    {SystemLanguage::Spanish, "LanguageData/ES", "es"},
    {SystemLanguage::ChineseSimplified, "LanguageData/ZH-CN", "zh-Hans"},
    {SystemLanguage::ChineseTraditional, "LanguageData/ZH-TW", "zh-Hant"},
};

}  // namespace

const LanguageRecord& LanguageTable::RecordFor(SystemLanguage language) {
    for (const LanguageRecord& r : kRecords) {
        if (r.language == language) return r;
    }
    return kRecords[0];
}

std::span<const LanguageRecord> LanguageTable::Records() {
    return kRecords;
}

std::string LanguageTable::CheckRequestedLanguage(std::string_view code) {
    switch (SystemLanguageOf(code)) {
        case SystemLanguage::Chinese:
            bh::Log::Warning("language '", code,
                             "' names no Chinese script (zh-Hans or zh-Hant); the texts are "
                             "in English");
            return "en";
        case SystemLanguage::Other:
            bh::Log::Warning("no texts in language '", code, "'; the texts are in English");
            return "en";
        default:
            return bh::SystemLocale::NormalizeTag(code);
    }
}
