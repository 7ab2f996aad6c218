#pragma once
// Where 3D text gets its letters. The text engine (font files, atlas packing) implements this
// and installs its source with SetDefault; the renderer only reads glyph boxes and the atlas.
//
// Units: every length is in pixels of the size the source rasterises at (pixelSize()), with
// y up from the baseline. The atlas is an RGBA texture whose alpha holds coverage (RGB white),
// row 0 at the top; the source bumps its version when it adds glyphs.
#include <cstdint>

namespace bh {

class Texture2D;

struct Glyph {
    // Atlas rectangle in texture coordinates, v = 0 at the top row.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    // Size of the glyph's quad.
    float width = 0, height = 0;
    // From the pen position to the quad's left edge, and from the baseline up to its top.
    float bearingX = 0, bearingY = 0;
    // How far the pen moves on after this glyph.
    float advance = 0;
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    // The glyph for a code point, rasterising it into the atlas when needed. False when the
    // source cannot show it (the caller then tries U+FFFD, then leaves a gap).
    virtual bool GetGlyph(char32_t codePoint, Glyph& out) = 0;
    // The atlas the glyphs live in; read it after the GetGlyph calls of a frame, as adding a
    // glyph may replace or grow it.
    virtual Texture2D* atlas() = 0;
    // The em size the metrics are measured in.
    virtual float pixelSize() const = 0;
    // Baseline-to-baseline distance, and baseline to the top of the tallest letters.
    virtual float lineHeight() const = 0;
    virtual float ascent() const = 0;
    // Extra pen movement between two letters (kerning); 0 when the font has none.
    virtual float Kerning(char32_t /*left*/, char32_t /*right*/) { return 0.0f; }

    // The source 3D text uses (nullptr until the text engine installs one). Not owned.
    static GlyphSource* Default();
    static void SetDefault(GlyphSource* source);
    // What Default() starts as in each engine context, when nothing was set there yet.
    static void SetDefaultProvider(GlyphSource* (*provider)());
};

}  // namespace bh
