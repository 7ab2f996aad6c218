#include "engine/text/FontFace.h"

// The rasteriser's functions stay private to this file so they cannot clash with the copy
// inside the system's stb library that Dear ImGui links against.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/platform/Log.h"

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
    const int n = stbtt_GetNumberOfFonts(Bytes(data));
    return n < 0 ? 0 : n;
}

std::unique_ptr<FontFace> FontFace::Create(std::shared_ptr<const std::string> data, int index,
                                           std::string name) {
    if (!data || data->size() < 12) {
        Log::Error("Font '", name, "': no font data");
        return nullptr;
    }
    const int offset = stbtt_GetFontOffsetForIndex(Bytes(*data), index);
    if (offset < 0) {
        Log::Error("Font '", name, "': no face ", index, " in the file");
        return nullptr;
    }
    std::unique_ptr<FontFace> face(new FontFace());
    face->impl_ = std::make_unique<Impl>();
    if (!stbtt_InitFont(&face->impl_->info, Bytes(*data), offset)) {
        Log::Error("Font '", name, "': face ", index, " cannot be read");
        return nullptr;
    }
    face->data_ = std::move(data);
    face->name_ = std::move(name);
    face->index_ = index;
    const stbtt_fontinfo& info = face->impl_->info;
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
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
}

float FontFace::Advance(int glyph) const {
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &lsb);
    return static_cast<float>(advance) * unitsToEm_;
}

float FontFace::Kerning(int left, int right) const {
    if (!hasKerning_) return 0.0f;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, left, right)) * unitsToEm_;
}

void FontFace::BitmapBox(int glyph, float pixelsPerEm, int& x0, int& y0, int& x1, int& y1) const {
    const float scale = unitsToEm_ * pixelsPerEm;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
}

void FontFace::Rasterize(int glyph, float pixelsPerEm, uint8_t* out, int w, int h,
                         int stride) const {
    const float scale = unitsToEm_ * pixelsPerEm;
    stbtt_MakeGlyphBitmap(&impl_->info, out, w, h, stride, scale, scale, glyph);
}

}  // namespace bh
