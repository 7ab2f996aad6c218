#pragma once
// Checks a font file before stb_truetype reads it. stb_truetype trusts every offset, length
// and count in the file: a truncated or damaged font makes it read (and, for some outlines,
// write) outside the bytes it was handed. These checks walk what it walks (the collection
// header, the table directory, cmap, head, hhea, hmtx, maxp, loca and every glyph outline in
// glyf, or the CFF structures, then kern and GPOS) and pass a face only when every read
// stays inside the file. What they refuse is a damaged file, never a font we merely do not
// draw well.
#include <cstdint>
#include <string>
#include <string_view>

namespace bh {

struct FontFaceCheck {
    // Why the face cannot be used; empty when it can.
    std::string problem;
    // Glyphs 0 .. glyphCount - 1 exist; a glyph number from anywhere else is not one.
    int glyphCount = 0;
    // The CFF table of an OpenType face with CFF outlines (length 0 for TrueType outlines).
    uint32_t cffOffset = 0;
    uint32_t cffLength = 0;
    // Kerning tables are optional: a damaged one is left out and the face kept.
    bool dropKern = false;
    bool dropGpos = false;
    std::string kerningProblem;

    bool ok() const { return problem.empty(); }
};

// Faces in the file: 1 for a plain font file, the count of a collection (.ttc) whose header
// is whole; 0 for anything else, with the reason in `problem` when given.
int CountFontFaces(std::string_view file, std::string* problem = nullptr);

// Face `index` of the file (0 for a plain font file).
FontFaceCheck CheckFontFace(std::string_view file, int index);

}  // namespace bh
