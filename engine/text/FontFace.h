#pragma once
// One face of a TrueType/OpenType file (a .ttc holds several). Metrics come back in em
// units, so one layout serves every pixel size; bitmaps are rasterised at a given em size.
#include <cstdint>
#include <memory>
#include <string>

namespace bh {

class FontFace {
public:
    // `data` is the whole file, shared by the faces of one collection. nullptr (with the
    // reason logged, naming the file by `name`) when the face cannot be read or the file is
    // damaged (FontFileCheck).
    static std::unique_ptr<FontFace> Create(std::shared_ptr<const std::string> data, int index,
                                            std::string name);
    // Faces in a collection file; 1 for a plain font file, 0 when it is not a font or its
    // collection header is cut short.
    static int FaceCount(const std::string& data);
    ~FontFace();

    const std::string& name() const { return name_; }
    int index() const { return index_; }

    // 0 when the face has no glyph for `cp`.
    int GlyphIndex(char32_t cp) const;
    // Glyph numbers run from 0 to glyphCount() - 1; the calls below take any other number
    // for an empty glyph.
    int glyphCount() const { return glyphCount_; }
    bool IsGlyph(int glyph) const { return glyph >= 0 && glyph < glyphCount_; }
    bool HasGlyph(char32_t cp) const { return GlyphIndex(cp) != 0; }

    // Line metrics in em: ascent above the baseline (positive), descent below (negative).
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }
    // Pen advance and kerning adjustment in em.
    float Advance(int glyph) const;
    float Kerning(int left, int right) const;
    bool hasKerning() const { return hasKerning_; }

    // Pixel box of the glyph at `pixelsPerEm`, relative to the pen on the baseline with y
    // down (as rasterisers count rows): x0, y0 top-left, x1, y1 bottom-right.
    void BitmapBox(int glyph, float pixelsPerEm, int& x0, int& y0, int& x1, int& y1) const;
    // 8-bit coverage into `out` (w x h, `stride` bytes a row), top row first.
    void Rasterize(int glyph, float pixelsPerEm, uint8_t* out, int w, int h, int stride) const;

private:
    FontFace() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::shared_ptr<const std::string> data_;
    std::string name_;
    int index_ = 0;
    int glyphCount_ = 0;
    float unitsToEm_ = 0;  // em per font unit
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    bool hasKerning_ = false;
};

}  // namespace bh
