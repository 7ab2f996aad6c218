#pragma once
// Lays a text out in a box: line breaks (at spaces, and between CJK characters with the
// usual rules about punctuation that may not start or end a line), alignment, line spacing
// and shrinking to fit. A text that marks its phrases with zero-width spaces (U+200B) breaks
// its CJK only there, so a button never splits a word such as 結構 or 謝謝 across two lines;
// one that marks none may break between any two ideographs. Coordinates are layout units (canvas
// units for the interface) with the origin at the bottom-left of the box and y up. Keeping one
// TextLayout per label and rebuilding it only when the text or its settings change keeps frames
// free of allocation.
#include <string_view>
#include <vector>

#include "engine/text/FontAtlas.h"
#include "engine/text/FontLibrary.h"

namespace bh {

// Same order as the usual engines' text anchors, so content numbers read the same.
enum class TextBoxAlignment {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

struct TextSettings {
    float fontSize = 36;      // em size, layout units
    float pixelsPerUnit = 1;  // window pixels per layout unit: picks the raster size
    FontStyle style = FontStyle::Normal;
    TextBoxAlignment alignment = TextBoxAlignment::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1;
    float width = 0, height = 0;  // the box
    // Shrinks the size (down to minFontSize) until the text fits the box without splitting a
    // word.
    bool bestFit = false;
    float minFontSize = 10;
    std::string_view language;  // empty: the system language

    bool operator==(const TextSettings&) const = default;
};

struct LaidGlyph {
    float x0, y0, x1, y1;  // quad, layout units
    const AtlasGlyph* glyph;
};

class TextLayout {
public:
    void Build(std::u32string_view text, const TextSettings& settings,
               FontAtlas& atlas = FontAtlas::Shared());

    const std::vector<LaidGlyph>& glyphs() const { return glyphs_; }
    // The size used after fitting.
    float fontSize() const { return fontSize_; }
    // Extent of the laid-out block (widest line, all lines) in layout units.
    float width() const { return width_; }
    float height() const { return height_; }
    int lineCount() const { return lineCount_; }
    // Line i as code point positions [first, last) of the text given to Build.
    int lineStart(int i) const { return lines_[static_cast<size_t>(i)].start; }
    int lineEnd(int i) const { return lines_[static_cast<size_t>(i)].end; }
    // A word (or a marked CJK phrase) had to be cut because it alone is wider than the box.
    bool brokeWord() const { return brokeWord_; }
    // Where a caret after the last character stands: x, the baseline and its height.
    float caretX() const { return caretX_; }
    float caretBaseline() const { return caretBaseline_; }
    float caretHeight() const { return caretHeight_; }
    float caretBottom() const { return caretBaseline_ + descent_ * fontSize_; }

    // Unwrapped extent of `text` at `settings.fontSize`, ignoring the box.
    static float PreferredWidth(std::u32string_view text, const TextSettings& settings);

private:
    struct Item {
        const FontFace* face;
        int glyph;
        float advance;  // em, with the kerning against the previous character
        float kern;     // the kerning part, dropped at the start of a line
        char32_t cp;
    };
    struct Line {
        int start, end;  // items [start, end)
        float width;     // em, trailing spaces excluded
    };
    void Shape(std::u32string_view text, const TextSettings& settings);
    // Breaks into lines_ at `maxWidthEm` (<= 0: only at line breaks).
    void Break(float maxWidthEm);
    bool CanBreakBefore(int i) const;
    bool phrasesMarked_ = false;
    bool brokeWord_ = false;

    std::vector<Item> items_;
    std::vector<Line> lines_;
    std::vector<LaidGlyph> glyphs_;
    float ascent_ = 0.9f, descent_ = -0.25f, gap_ = 0;
    float fontSize_ = 0, width_ = 0, height_ = 0;
    int lineCount_ = 0;
    float caretX_ = 0, caretBaseline_ = 0, caretHeight_ = 0;
};

}  // namespace bh
