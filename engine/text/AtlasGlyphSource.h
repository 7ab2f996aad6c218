#pragma once
// 3D text letters from the same fonts as the interface: the renderer's GlyphSource on a
// glyph atlas of its own, one page, rasterised at 64 px per em. Installed as the default
// source at start-up.
#include "engine/render/GlyphSource.h"
#include "engine/text/FontAtlas.h"

namespace bh {

class AtlasGlyphSource final : public GlyphSource {
public:
    static constexpr float kPixelsPerEm = 64.0f;
    AtlasGlyphSource();

    bool GetGlyph(char32_t codePoint, Glyph& out) override;
    Texture2D* atlas() override;
    float pixelSize() const override { return kPixelsPerEm; }
    float lineHeight() const override;
    float ascent() const override;
    float Kerning(char32_t left, char32_t right) override;

    static AtlasGlyphSource& Instance();

private:
    FontAtlas atlas_;
    int bucket_;
};

}  // namespace bh
