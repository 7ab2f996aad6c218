#include "engine/text/FontLibrary.h"

#include <algorithm>

#include "engine/core/EngineContext.h"
#include "engine/core/Utf8.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/Application.h"

namespace bh {
namespace {

// Where the Debian packages fonts-dejavu-core and fonts-noto-cjk put them.
const char* const kDefaultPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
};

int StyleIndex(FontStyle style) {
    return style == FontStyle::Bold ? 1 : 0;
}

}  // namespace

namespace {

struct LibraryPart : ContextState {
    static constexpr ContextPart kPart = ContextPart::FontLibrary;
    std::unique_ptr<FontLibrary> library;
};

}  // namespace

FontLibrary& FontLibrary::Get() {
    LibraryPart& part = EngineContext::Current().Get<LibraryPart>();
    if (!part.library) part.library.reset(new FontLibrary());
    return *part.library;
}

FontLibrary::FontLibrary() {
    for (int i = 0; i < kRoles; ++i) paths_[i] = kDefaultPaths[i];
}

void FontLibrary::SetFontFile(Role role, std::string path) {
    const int i = static_cast<int>(role);
    paths_[i] = path.empty() ? std::string(kDefaultPaths[i]) : std::move(path);
}

const std::string& FontLibrary::FontFile(Role role) const {
    return paths_[static_cast<int>(role)];
}

size_t FontLibrary::fileBytes() const {
    size_t n = 0;
    for (const auto& [path, data] : files_) n += data ? data->size() : 0;
    return n;
}

CjkRegion FontLibrary::RegionFor(std::string_view language) {
    const auto starts = [&](std::string_view p) { return language.substr(0, p.size()) == p; };
    if (starts("ja")) return CjkRegion::Japanese;
    if (starts("ko")) return CjkRegion::Korean;
    if (starts("zh")) {
        const std::string_view rest = language.substr(2);
        if (rest.find("Hant") != std::string_view::npos ||
            rest.find("TW") != std::string_view::npos ||
            rest.find("HK") != std::string_view::npos ||
            rest.find("MO") != std::string_view::npos) {
            return CjkRegion::TraditionalChinese;
        }
        return CjkRegion::SimplifiedChinese;
    }
    return CjkRegion::SimplifiedChinese;
}

bool FontLibrary::IsInvisible(char32_t cp) {
    return cp < 0x20 || cp == 0x7F || cp == ' ' || cp == 0xA0 || cp == 0x3000 ||
           (cp >= 0x2000 && cp <= 0x200F) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
           cp == 0x205F || cp == 0xFEFF;
}

std::shared_ptr<const std::string> FontLibrary::File(const std::string& path) {
    if (auto it = files_.find(path); it != files_.end()) return it->second;
    if (failed_.count(path)) return nullptr;
    auto bytes = fs::ReadFile(path);
    if (!bytes) {
        Log::Error("Font file '", path, "' cannot be read; its characters will be missing");
        failed_[path] = true;
        return nullptr;
    }
    auto data = std::make_shared<const std::string>(std::move(*bytes));
    files_[path] = data;
    return data;
}

std::unique_ptr<FontFace> FontLibrary::Open(std::shared_ptr<const std::string> data, int index,
                                            const std::string& name) {
    // A damaged face is reported once, however many regions or styles would have used it.
    if (refused_.count(name)) return nullptr;
    auto face = FontFace::Create(std::move(data), index, name);
    if (!face) refused_.insert(name);
    return face;
}

const FontFace* FontLibrary::Latin(FontStyle style) {
    const int s = StyleIndex(style);
    if (!latinTried_[s]) {
        latinTried_[s] = true;
        const std::string& path = paths_[s == 1 ? static_cast<int>(Role::LatinBold)
                                                : static_cast<int>(Role::LatinRegular)];
        if (auto data = File(path)) latin_[s] = Open(data, 0, path);
    }
    if (!latin_[s] && s == 1) return Latin(FontStyle::Normal);
    return latin_[s].get();
}

const FontFace* FontLibrary::Cjk(FontStyle style, CjkRegion region) {
    const int s = StyleIndex(style);
    const int r = static_cast<int>(region);
    if (!cjkTried_[s][r]) {
        cjkTried_[s][r] = true;
        const std::string& path =
            paths_[s == 1 ? static_cast<int>(Role::CjkBold) : static_cast<int>(Role::CjkRegular)];
        if (auto data = File(path)) {
            // A single-face file serves every region with its one set of glyph forms.
            const int index = FontFace::FaceCount(*data) > r ? r : 0;
            cjk_[s][r] = Open(data, index, path + "#" + std::to_string(index));
        }
    }
    if (!cjk_[s][r] && s == 1) return Cjk(FontStyle::Normal, region);
    return cjk_[s][r].get();
}

const FontFace* FontLibrary::PrimaryFace(FontStyle style) {
    if (const FontFace* f = Latin(style)) return f;
    return Cjk(style, RegionFor(Application::systemLanguage()));
}

const FontFace* FontLibrary::FaceFor(char32_t cp, FontStyle style, std::string_view language) {
    if (language.empty()) language = Application::systemLanguage();
    const FontFace* latin = Latin(style);
    if (latin && latin->HasGlyph(cp)) return latin;
    const FontFace* cjk = Cjk(style, RegionFor(language));
    if (cjk && cjk->HasGlyph(cp)) return cjk;
    // The bold files may lack what the regular ones have.
    if (style == FontStyle::Bold) return FaceFor(cp, FontStyle::Normal, language);
    return nullptr;
}

std::u32string FontLibrary::FindMissing(std::u32string_view text, std::string_view language,
                                        FontStyle style) {
    std::u32string missing;
    for (char32_t cp : text) {
        if (IsInvisible(cp)) continue;
        if (missing.find(cp) != std::u32string::npos) continue;
        if (!FaceFor(cp, style, language)) missing.push_back(cp);
    }
    return missing;
}

std::u32string FontLibrary::FindMissing(std::string_view utf8, std::string_view language,
                                        FontStyle style) {
    return FindMissing(std::u32string_view(utf8::Decode(utf8)), language, style);
}

}  // namespace bh
