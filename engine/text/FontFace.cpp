#include "engine/text/FontFace.h"

// The rasteriser's functions stay private to this file so they cannot clash with the copy
// inside the system's stb library that Dear ImGui links against.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
// stb_truetype asserts on some malformed input it then handles (a glyph number past the
// glyph programs, an unread cmap format); a checked face may still hold such things, and
// they must not stop a debug build.
#define STBTT_assert(x) ((void)0)
#include <stb/stb_truetype.h>

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/text/FontFileCheck.h"

namespace bh {

struct FontFace::Impl {
    stbtt_fontinfo info;
};

namespace {

const unsigned char* Bytes(const std::string& data) {
    return reinterpret_cast<const unsigned char*>(data.data());
}

}  // namespace

int FontFace::FaceCount(const std::string& data) {
    return CountFontFaces(data);
}

std::unique_ptr<FontFace> FontFace::Create(std::shared_ptr<const std::string> data, int index,
                                           std::string name) {
    if (!data) {
        Log::Error("Font file '", name, "': no font data");
        return nullptr;
    }
    // stb_truetype reads wherever the file's offsets point; it only gets a file whose
    // offsets were all followed first.
    const FontFaceCheck check = CheckFontFace(*data, index);
    if (!check.ok()) {
        Log::Error("Font file '", name, "' is damaged and not used: ", check.problem);
        return nullptr;
    }
    const int offset = stbtt_GetFontOffsetForIndex(Bytes(*data), index);
    std::unique_ptr<FontFace> face(new FontFace());
    face->impl_ = std::make_unique<Impl>();
    stbtt_fontinfo& info = face->impl_->info;
    if (offset < 0 || !stbtt_InitFont(&info, Bytes(*data), offset)) {
        Log::Error("Font file '", name, "': face ", index, " cannot be read");
        return nullptr;
    }
    if (!check.kerningProblem.empty()) {
        Log::Warning("Font file '", name, "': kerning left out (", check.kerningProblem, ")");
    }
    if (check.dropKern) info.kern = 0;
    if (check.dropGpos) info.gpos = 0;
    if (check.cffLength > 0) {
        // stb_truetype takes the CFF table to be 512 MiB long and the FDSelect to run to
        // that end; both end where the table does.
        const unsigned char* table = Bytes(*data) + check.cffOffset;
        info.cff.size = static_cast<int>(check.cffLength);
        if (info.fdselect.size > 0) {
            const auto used = static_cast<size_t>(info.fdselect.data - table);
            info.fdselect.size = static_cast<int>(
                std::min<size_t>(static_cast<size_t>(info.fdselect.size),
                                 used < check.cffLength ? check.cffLength - used : 0));
        }
    }
    face->glyphCount_ = check.glyphCount;
    face->data_ = std::move(data);
    face->name_ = std::move(name);
    face->index_ = index;
    face->unitsToEm_ = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    // The hhea metrics leave room for accented capitals (the OS/2 typographic ascent of
    // DejaVu, 0.76 em, would let "É" poke out of a top-aligned box).
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    face->ascent_ = static_cast<float>(ascent) * face->unitsToEm_;
    face->descent_ = static_cast<float>(descent) * face->unitsToEm_;
    face->lineGap_ = static_cast<float>(gap) * face->unitsToEm_;
    face->hasKerning_ = info.kern != 0 || info.gpos != 0;
    return face;
}

FontFace::~FontFace() = default;

int FontFace::GlyphIndex(char32_t cp) const {
    if (cp > 0x10FFFF) return 0;
    const int glyph = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
    return IsGlyph(glyph) ? glyph : 0;
}

float FontFace::Advance(int glyph) const {
    if (!IsGlyph(glyph)) return 0.0f;
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &lsb);
    return static_cast<float>(advance) * unitsToEm_;
}

float FontFace::Kerning(int left, int right) const {
    if (!hasKerning_ || !IsGlyph(left) || !IsGlyph(right)) return 0.0f;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, left, right)) * unitsToEm_;
}

void FontFace::BitmapBox(int glyph, float pixelsPerEm, int& x0, int& y0, int& x1, int& y1) const {
    x0 = y0 = x1 = y1 = 0;
    if (!IsGlyph(glyph)) return;
    const float scale = unitsToEm_ * pixelsPerEm;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
}

void FontFace::Rasterize(int glyph, float pixelsPerEm, uint8_t* out, int w, int h,
                         int stride) const {
    if (!IsGlyph(glyph)) return;
    const float scale = unitsToEm_ * pixelsPerEm;
    stbtt_MakeGlyphBitmap(&impl_->info, out, w, h, stride, scale, scale, glyph);
}

}  // namespace bh
