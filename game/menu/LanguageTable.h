#pragma once
// Which text record a system language reads: one record per language the game speaks, and
// English for every other language, Chinese without a script included. The start-up scene's
// LoadingScene and every scene's LocalizationController use this one table.
#include <span>
#include <string>
#include <string_view>

#include "game/menu/SystemLanguage.h"

struct LanguageRecord {
    SystemLanguage language;
    const char* path;  // "LanguageData/JA"
    // The language whose glyph forms draw the record's texts ("ja", "zh-Hans", "zh-Hant"):
    // the same ideograph is drawn differently in Japan, mainland China and Taiwan.
    const char* textLanguage;
};

class LanguageTable {
public:
    static constexpr const char* kEnglishPath = "LanguageData/EN";

    // The record of `language`: its own, or English.
    static const LanguageRecord& RecordFor(SystemLanguage language);
    static std::string RecordPath(SystemLanguage language) { return RecordFor(language).path; }
    // Every record of the table, English first.
    static std::span<const LanguageRecord> Records();

    // A language code asked for by hand (--language): the code as a tag ("ZH_tw" ->
    // "zh-TW") when the game has texts in that language, else "en" after a warning that
    // names the code.
    static std::string CheckRequestedLanguage(std::string_view code);
};
