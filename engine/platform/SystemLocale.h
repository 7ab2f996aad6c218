#pragma once
// The language the player's system is set to, as a language tag: "ja-JP", "zh-Hant-TW",
// "pt-BR". The language is in lower case, a script in title case, a region in upper case,
// joined by '-'. This only asks the platform; what the game makes of the tag is its own
// business.
#include <string>
#include <string_view>

namespace bh::SystemLocale {

// A POSIX locale name ("ja_JP.UTF-8", "sr_RS@latin", "zh_TW.Big5") as a tag; "" for "C",
// "POSIX" and empty names.
std::string TagFromPosix(std::string_view name);
// A tag with its parts in the usual case and joined by '-' ("ZH_hant_tw" -> "zh-Hant-TW").
// Parts that are not letters or digits end the tag.
std::string NormalizeTag(std::string_view tag);

// The first of LC_ALL, LC_MESSAGES and LANG (the order the C library reads them for
// messages) that names a language, as a tag; "" when none does.
std::string FromEnvironment();
// The first of the platform's preferred locales (SDL's list in a desktop window); the
// environment when the platform has none.
std::string FromPlatform();

// What a run uses: the platform's list in a window, the environment without one; "en" when
// neither says anything.
std::string Preferred(bool windowed);

}  // namespace bh::SystemLocale
