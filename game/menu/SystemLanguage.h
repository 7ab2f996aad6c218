#pragma once
// The system language as the game tells languages apart: the languages it has texts for,
// Chinese by script, and everything else. Read from the platform's language tag ("ja-JP",
// "zh-Hant-TW", "pt_BR").
#include <string_view>

enum class SystemLanguage {
    English = 0,
    French = 1,
    German = 2,
    Italian = 3,
    Japanese = 4,
    Portuguese = 5,
    Russian = 6,
    Spanish = 7,
    ChineseSimplified = 8,
    ChineseTraditional = 9,
    // Chinese without a script or a region that implies one.
    Chinese = 10,
    // Any language the game has no texts for (Korean, Dutch, ...), and tags that name none.
    Other = 11,
};

// Chinese is told apart by its script (zh-Hans, zh-Hant), else by a region that writes one
// script (CN and SG simplified; TW, HK and MO traditional).
SystemLanguage SystemLanguageOf(std::string_view tag);

// The system language the platform reports (bh::Application::systemLanguage()).
SystemLanguage CurrentSystemLanguage();
