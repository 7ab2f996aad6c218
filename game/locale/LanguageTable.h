#pragma once
// Which text record a language tag reads, by the rows of the language list (LanguageList,
// "Data/Languages"): the record of the tag's language, or the list's first (English) for
// every other language and for a language written in several scripts when the tag names
// neither its script nor a region that implies one (plain "zh"). The start-up scene's
// LoadingScene and every scene's LocalizationController use this one table.
#include <string>
#include <string_view>
#include <vector>

struct LanguageEntry;

struct LanguageRecord {
    std::string path;          // "LanguageData/JA"
    std::string textLanguage;  // the glyph forms of its texts ("ja", "zh-Hant")
};

class LanguageTable {
public:
    static constexpr const char* kListPath = "Data/Languages";
    static constexpr const char* kRecordFolder = "LanguageData/";
    // What every tag reads while there is no list to ask (it failed to load: a content
    // error, reported as such).
    static constexpr const char* kEnglishPath = "LanguageData/EN";

    // The record `tag` reads ("ja-JP", "zh-Hant-TW", "pt_BR"; any case).
    static LanguageRecord RecordFor(std::string_view tag);
    static std::string RecordPath(std::string_view tag) { return RecordFor(tag).path; }
    // Every record of the list, the fallback first.
    static std::vector<LanguageRecord> Records();

    // A language code asked for by hand (--language): the code as a tag ("ZH_tw" ->
    // "zh-TW") when a record of the list reads it, else the fallback's language after a
    // warning that names the code.
    static std::string CheckRequestedLanguage(std::string_view code);

    // The row of `rows` that `tag` reads, or nullptr (the fallback's turn). `undecided` is
    // set when rows of the tag's language exist but it names none of their scripts or
    // regions.
    static const LanguageEntry* Match(const std::vector<LanguageEntry>& rows, std::string_view tag,
                                      bool* undecided = nullptr);
};
