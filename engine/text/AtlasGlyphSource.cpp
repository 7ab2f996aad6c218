#include "engine/text/AtlasGlyphSource.h"

#include "engine/core/EngineContext.h"
#include "engine/platform/Log.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"

namespace bh {

AtlasGlyphSource::AtlasGlyphSource()
    : atlas_(512, 2048), bucket_(FontAtlas::BucketFor(kPixelsPerEm)) {}

namespace {

struct AtlasGlyphsPart : ContextState {
    static constexpr ContextPart kPart = ContextPart::AtlasGlyphs;
    AtlasGlyphSource source;
    bool warnedFull = false;
};

}  // namespace

AtlasGlyphSource& AtlasGlyphSource::Instance() {
    return EngineContext::Current().Get<AtlasGlyphsPart>().source;
}

bool AtlasGlyphSource::GetGlyph(char32_t cp, Glyph& out) {
    const FontFace* face = FontLibrary::Get().FaceFor(cp, FontStyle::Normal, {});
    if (!face) return false;
    const int index = face->GlyphIndex(cp);
    const AtlasGlyph& g = atlas_.Get(*face, index, bucket_);
    out = Glyph{};
    out.advance = face->Advance(index) * g.pixelsPerEm;
    if (g.page < 0) return true;  // a space: an advance and nothing to draw
    if (g.page > 0) {
        // The renderer reads one atlas texture; past its first page there is nowhere to go.
        bool& warned = EngineContext::Current().Get<AtlasGlyphsPart>().warnedFull;
        if (!warned) Log::Warning("3D text atlas is full; further letters are left out");
        warned = true;
        return false;
    }
    const Texture2D* tex = atlas_.page(0);
    const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
    out.u0 = static_cast<float>(g.x) / w;
    out.v0 = static_cast<float>(g.y) / h;
    out.u1 = static_cast<float>(g.x + g.w) / w;
    out.v1 = static_cast<float>(g.y + g.h) / h;
    out.width = static_cast<float>(g.w);
    out.height = static_cast<float>(g.h);
    out.bearingX = static_cast<float>(g.left);
    out.bearingY = static_cast<float>(-g.top);
    return true;
}

Texture2D* AtlasGlyphSource::atlas() {
    return atlas_.pageCount() ? atlas_.page(0) : nullptr;
}

float AtlasGlyphSource::lineHeight() const {
    const FontFace* f = FontLibrary::Get().PrimaryFace(FontStyle::Normal);
    return f ? (f->ascent() - f->descent() + f->lineGap()) * kPixelsPerEm : kPixelsPerEm * 1.2f;
}

float AtlasGlyphSource::ascent() const {
    const FontFace* f = FontLibrary::Get().PrimaryFace(FontStyle::Normal);
    return f ? f->ascent() * kPixelsPerEm : kPixelsPerEm * 0.9f;
}

float AtlasGlyphSource::Kerning(char32_t left, char32_t right) {
    FontLibrary& fonts = FontLibrary::Get();
    const FontFace* a = fonts.FaceFor(left, FontStyle::Normal, {});
    const FontFace* b = fonts.FaceFor(right, FontStyle::Normal, {});
    if (!a || a != b) return 0.0f;
    return a->Kerning(a->GlyphIndex(left), a->GlyphIndex(right)) * kPixelsPerEm;
}

namespace {

GlyphSource* AtlasGlyphs() {
    return &AtlasGlyphSource::Instance();
}

// 3D text finds its letters here from the first frame on, in every engine context.
struct Installer {
    Installer() { GlyphSource::SetDefaultProvider(&AtlasGlyphs); }
} g_installer;

}  // namespace

}  // namespace bh
