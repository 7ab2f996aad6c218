#pragma once
// The game's fonts: DejaVu Sans for Latin (with accents) and Cyrillic, and Noto Sans CJK for
// Japanese and both Chinese scripts. A file that is missing or damaged (FontFileCheck) is
// left out with one message naming it, and its characters come from the faces that remain.
// Each character is drawn by the first face that has it:
// the Latin face first, then the CJK face of the text's region (ja, zh-Hans, zh-Hant, ko use
// their own regional glyph forms). Files are read on first need: the CJK collection (20 MB)
// is only opened once a text asks for a character DejaVu lacks.
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/text/FontFace.h"

namespace bh {

enum class FontStyle { Normal = 0, Bold = 1 };

// Faces of the CJK collection, in the order of the Noto Sans CJK .ttc files.
enum class CjkRegion { Japanese = 0, Korean = 1, SimplifiedChinese = 2, TraditionalChinese = 3 };

class FontLibrary {
public:
    // Fonts are a process resource: they outlive worlds and scenes.
    static FontLibrary& Get();

    // The region whose glyph forms suit `language` ("ja", "zh-Hans", "zh-TW", ...); languages
    // without a CJK script of their own use simplified Chinese forms for stray ideographs.
    static CjkRegion RegionFor(std::string_view language);

    // The face that draws `cp`, or nullptr when no face has it. An empty language means
    // the system language.
    const FontFace* FaceFor(char32_t cp, FontStyle style, std::string_view language);
    // The face whose line metrics lay out every text of the style (the Latin face, or the
    // CJK face when the Latin file is missing). nullptr when no font could be read at all.
    const FontFace* PrimaryFace(FontStyle style);

    // Characters of `text` that no face can draw, each once, in order of first appearance.
    // Spaces, line breaks and other invisible characters are never reported.
    std::u32string FindMissing(std::u32string_view text, std::string_view language,
                               FontStyle style = FontStyle::Normal);
    std::u32string FindMissing(std::string_view utf8, std::string_view language,
                               FontStyle style = FontStyle::Normal);

    // Characters that are laid out but never drawn.
    static bool IsInvisible(char32_t cp);

    enum class Role { LatinRegular, LatinBold, CjkRegular, CjkBold, Count };
    // Replaces the file of a role (before it is first used); "" restores the default.
    void SetFontFile(Role role, std::string path);
    const std::string& FontFile(Role role) const;
    // Bytes of font files held in memory (the rasteriser reads glyphs straight from them).
    size_t fileBytes() const;

private:
    FontLibrary();
    const FontFace* Latin(FontStyle style);
    const FontFace* Cjk(FontStyle style, CjkRegion region);
    std::shared_ptr<const std::string> File(const std::string& path);
    std::unique_ptr<FontFace> Open(std::shared_ptr<const std::string> data, int index,
                                   const std::string& name);

    static constexpr int kRoles = static_cast<int>(Role::Count);
    std::array<std::string, kRoles> paths_;
    std::map<std::string, std::shared_ptr<const std::string>> files_;
    std::map<std::string, bool> failed_;  // files that could not be read, logged once
    std::set<std::string> refused_;       // faces whose file is damaged, logged once
    std::array<std::unique_ptr<FontFace>, 2> latin_;
    std::array<bool, 2> latinTried_{};
    std::array<std::array<std::unique_ptr<FontFace>, 4>, 2> cjk_;
    std::array<std::array<bool, 4>, 2> cjkTried_{};
};

}  // namespace bh
