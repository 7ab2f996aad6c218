#pragma once
// The languages the game has texts for, as content ("Data/Languages"): one row per text
// record, saying which language tags read it. A language of its own is a row here and a
// record under LanguageData/, no code. The first row is the fallback: every tag no row
// takes reads it (English).
#include <string>
#include <vector>

#include "engine/scene/Asset.h"

struct LanguageEntry {
    BH_STRUCT(LanguageEntry)
public:
    std::string code;  // the record is "LanguageData/" + code ("ZH-TW")
    std::string name;  // for people reading the table ("Chinese, traditional script")
    // The language subtag of the tags that read this record, lower case ("pt", "zh").
    std::string language;
    // For a language written in more than one way: a tag naming one of these scripts reads
    // this record ("Hant"), else a tag naming one of these regions does ("TW", "HK"). A
    // row with neither takes every tag of its language that no other row takes.
    std::vector<std::string> scripts;
    std::vector<std::string> regions;
    // The language whose glyph forms draw the record's texts ("ja", "zh-Hans", "zh-Hant"):
    // the same ideograph is drawn differently in Japan, mainland China and Taiwan.
    std::string textLanguage;
};

class LanguageList : public bh::Asset {
    BH_TYPE(LanguageList, bh::Asset)
public:
    std::vector<LanguageEntry> languages;
};
