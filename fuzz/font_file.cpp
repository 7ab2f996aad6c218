// Font files: the bytes as a font through FontFace, as the font library opens DejaVu Sans and
// the Noto CJK collection (the file checks, then stb_truetype), then everything a label asks
// of a face: glyph numbers, metrics, kerning, bitmap boxes and bitmaps.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontFileCheck.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Characters a label of each script asks for, and a stride through the rest of the BMP.
const char32_t kCharacters[] = {U' ', U'A', U'g', U'é', U'Ж', U'€', U'直', U'あ', U'한', U'！'};
// Glyphs drawn per face: enough to reach composites and subroutines, few enough that a file
// of 65535 glyphs stays quick.
constexpr int kGlyphsDrawn = 48;
constexpr float kPixels = 24;

void Draw(const bh::FontFace& face, int glyph, std::vector<uint8_t>& bitmap) {
    const float advance = face.Advance(glyph);
    BH_FUZZ_EXPECT(std::isfinite(advance), "a finite advance");
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    face.BitmapBox(glyph, kPixels, x0, y0, x1, y1);
    const int w = x1 - x0, h = y1 - y0;
    // The atlas leaves out what does not fit a page; so does this.
    if (w <= 0 || h <= 0 || w > 2048 || h > 2048) return;
    bitmap.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    face.Rasterize(glyph, kPixels, bitmap.data(), w, h, w);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bh::fuzz::Setup(bh::fuzz::Content::Repository);
    // A refused file is the common case here, and each logs an error: a level above all of
    // them keeps the run quiet and quick.
    bh::Log::SetMinimumLevel(static_cast<bh::LogLevel>(static_cast<int>(bh::LogLevel::Error) + 1));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto bytes = std::make_shared<const std::string>(reinterpret_cast<const char*>(data), size);
    const int faces = bh::FontFace::FaceCount(*bytes);
    BH_FUZZ_EXPECT(faces >= 0, "a face count, never negative");
    std::vector<uint8_t> bitmap;
    for (int index = 0; index < std::min(std::max(faces, 1), 3); ++index) {
        const bh::FontFaceCheck check = bh::CheckFontFace(*bytes, index);
        std::unique_ptr<bh::FontFace> face = bh::FontFace::Create(bytes, index, "fuzz");
        BH_FUZZ_EXPECT((face != nullptr) == check.ok(),
                       "a face exactly when the check passes (problem: '" + check.problem + "')");
        if (!face) continue;
        BH_FUZZ_EXPECT(index < faces, "a face only where the file has one");
        BH_FUZZ_EXPECT(face->glyphCount() == check.glyphCount && face->glyphCount() > 0,
                       "the glyph count the check found");
        BH_FUZZ_EXPECT(std::isfinite(face->ascent()) && std::isfinite(face->descent()) &&
                           std::isfinite(face->lineGap()) && face->ascent() > face->descent(),
                       "finite line metrics with a height");
        std::vector<int> glyphs;
        for (char32_t cp : kCharacters) glyphs.push_back(face->GlyphIndex(cp));
        for (char32_t cp = 0; cp < 0x10000; cp += 251) glyphs.push_back(face->GlyphIndex(cp));
        for (int g : glyphs) BH_FUZZ_EXPECT(face->IsGlyph(g), "a glyph number of the face");
        const int step = std::max(1, face->glyphCount() / kGlyphsDrawn);
        for (int g = 0; g < face->glyphCount(); g += step) glyphs.push_back(g);
        glyphs.push_back(face->glyphCount());  // one past the last: an empty glyph
        int previous = 0;
        for (int g : glyphs) {
            const float kerning = face->Kerning(previous, g);
            BH_FUZZ_EXPECT(std::isfinite(kerning), "a finite kerning");
            previous = g;
            Draw(*face, g, bitmap);
        }
    }
    return 0;
}
