// Damaged font files: cut short, garbage, or with one table lying about where its data is.
// Each is refused with a message naming the file (or, for a damaged kerning table, kept
// without its kerning), nothing reads outside the file (a child process draws every glyph
// the face will give, and must exit normally), and labels are drawn by the face that is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/render/Texture2D.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontFileCheck.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace bh::test {
namespace {

using Role = FontLibrary::Role;

const std::string& FileBytes(Role role) {
    static std::string files[2];
    std::string& bytes = files[role == Role::LatinRegular ? 0 : 1];
    if (bytes.empty()) {
        EngineContext fresh;
        std::ifstream in(FontLibrary::Get().FontFile(role), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        bytes = s.str();
    }
    return bytes;
}
const std::string& DejaVu() {
    return FileBytes(Role::LatinRegular);
}
const std::string& Noto() {
    return FileBytes(Role::CjkRegular);
}

uint32_t Get32(const std::string& s, size_t at) {
    return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 |
           uint32_t(uint8_t(s[at + 2])) << 8 | uint32_t(uint8_t(s[at + 3]));
}
uint16_t Get16(const std::string& s, size_t at) {
    return static_cast<uint16_t>(uint8_t(s[at]) << 8 | uint8_t(s[at + 1]));
}
void Put16(std::string& s, size_t at, uint32_t v) {
    s[at] = static_cast<char>(v >> 8);
    s[at + 1] = static_cast<char>(v);
}
void Put32(std::string& s, size_t at, uint32_t v) {
    Put16(s, at, v >> 16);
    Put16(s, at + 2, v & 0xFFFF);
}

// The directory entry of a table of the face starting at `face`.
size_t Entry(const std::string& s, const char* tag, size_t face = 0) {
    const int tables = Get16(s, face + 4);
    for (int i = 0; i < tables; ++i) {
        const size_t at = face + 12 + 16 * size_t(i);
        if (s.compare(at, 4, tag) == 0) return at;
    }
    ADD_FAILURE() << "fixture: no table " << tag;
    return 0;
}
size_t Offset(const std::string& s, const char* tag) {
    return Get32(s, Entry(s, tag) + 8);
}

// Glyph numbers of DejaVu Sans, as its intact face gives them.
int DejaVuGlyph(char32_t cp) {
    auto face = FontFace::Create(std::make_shared<const std::string>(DejaVu()), 0, "DejaVu");
    return face ? face->GlyphIndex(cp) : 0;
}
// Where glyph g's outline starts in DejaVu Sans (long loca offsets).
size_t DejaVuOutline(int g) {
    return Offset(DejaVu(), "glyf") + Get32(DejaVu(), Offset(DejaVu(), "loca") + 4 * size_t(g));
}

// DejaVu picks the last Unicode map, the format 12 one; these leave it the format 4 one.
void OnlyTheFormat4Map(std::string& s) {
    const size_t cmap = Offset(s, "cmap");
    for (int i = 0; i < Get16(s, cmap + 2); ++i) {
        const size_t record = cmap + 4 + 8 * size_t(i);
        if (Get16(s, cmap + Get32(s, record + 4)) != 4) Put16(s, record, 1);  // Macintosh
    }
}
size_t Format4Map(const std::string& s) {
    const size_t cmap = Offset(s, "cmap");
    for (int i = 0; i < Get16(s, cmap + 2); ++i) {
        const size_t sub = cmap + Get32(s, cmap + 4 + 8 * size_t(i) + 4);
        if (Get16(s, sub) == 4) return sub;
    }
    ADD_FAILURE() << "fixture: no format 4 map";
    return 0;
}

std::string Random(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

// Bytes of one table overwritten at random: the check refuses the file or the face draws.
std::string Scramble(const std::string& base, const char* tag, unsigned seed) {
    std::string s = base;
    const size_t at = Offset(s, tag), length = Get32(s, Entry(s, tag) + 12);
    std::mt19937 rng(seed);
    for (int i = 0; i < 64; ++i) s[at + rng() % length] = static_cast<char>(rng());
    return s;
}

enum class Outcome {
    Refused,         // the face is not used; its characters come from the others
    KernlessFace,    // the face is used without its kerning
    RefusedOrDraws,  // damage at random: either, but never a signal
};

struct Damage {
    const char* name;
    Role role;  // the file it replaces
    Outcome outcome;
    const char* says;  // a piece of the message
    std::function<std::string()> make;
};

std::string Cut(const std::string& s, size_t n) {
    return s.substr(0, std::min(n, s.size()));
}

const Damage kDamage[] = {
    // Cut short, where the issue saw SIGSEGV, and around the tables stb_truetype reads.
    {"Cut1000", Role::LatinRegular, Outcome::Refused, "runs past the end of the file",
     [] { return Cut(DejaVu(), 1000); }},
    {"Cut20000", Role::LatinRegular, Outcome::Refused, "runs past the end of the file",
     [] { return Cut(DejaVu(), 20000); }},
    {"Cut100000", Role::LatinRegular, Outcome::Refused, "runs past the end of the file",
     [] { return Cut(DejaVu(), 100000); }},
    {"Cut300000", Role::LatinRegular, Outcome::Refused, "runs past the end of the file",
     [] { return Cut(DejaVu(), 300000); }},
    {"CutInsideTheDirectory", Role::LatinRegular, Outcome::Refused, "table directory",
     [] { return Cut(DejaVu(), 100); }},
    {"CutInsideTheHeader", Role::LatinRegular, Outcome::Refused, "too short for a font",
     [] { return Cut(DejaVu(), 11); }},
    {"CutInsideTheLastGlyphOffsets", Role::LatinRegular, Outcome::Refused,
     "runs past the end of the file", [] { return Cut(DejaVu(), Offset(DejaVu(), "loca") + 100); }},
    {"CutOneByteShort", Role::LatinRegular, Outcome::RefusedOrDraws, "",
     [] { return Cut(DejaVu(), DejaVu().size() - 1); }},
    {"CollectionCut1000", Role::CjkRegular, Outcome::Refused, "runs past the end of the file",
     [] { return Cut(Noto(), 1000); }},
    {"CollectionCutInsideItsHeader", Role::CjkRegular, Outcome::Refused, "collection header",
     [] { return Cut(Noto(), 30); }},
    {"CollectionCutInsideTheGlyphPrograms", Role::CjkRegular, Outcome::Refused,
     "runs past the end of the file", [] { return Cut(Noto(), 5000000); }},
    // Not a font at all.
    {"Empty", Role::LatinRegular, Outcome::Refused, "0 bytes", [] { return std::string(); }},
    {"Zeros", Role::LatinRegular, Outcome::Refused, "not a TrueType or OpenType font",
     [] { return std::string(4096, '\0'); }},
    {"RandomBytes", Role::LatinRegular, Outcome::Refused, "not a TrueType or OpenType font",
     [] { return Random(65536, 7); }},
    {"Text", Role::LatinRegular, Outcome::Refused, "starts with 'not '",
     [] { return std::string("not a font, just some text\n"); }},
    {"FontHeaderThenRandom", Role::LatinRegular, Outcome::Refused, "",
     [] { return DejaVu().substr(0, 12) + Random(DejaVu().size() - 12, 3); }},
    {"DirectoryThenZeros", Role::LatinRegular, Outcome::Refused, "",
     [] {
         std::string s = DejaVu();
         std::fill(s.begin() + 400, s.end(), '\0');
         return s;
     }},
    {"CollectionOfTenMillionFaces", Role::CjkRegular, Outcome::Refused, "collection header",
     [] {
         std::string s = Noto();
         Put32(s, 8, 10000000);  // their offsets would take 40 MB
         return s;
     }},
    {"CollectionFaceBeyondTheFile", Role::CjkRegular, Outcome::Refused, "beyond the end",
     [] {
         std::string s = Noto();
         for (int i = 0; i < 4; ++i) Put32(s, 12 + 4 * size_t(i), 0xFFFFFF00);
         return s;
     }},
    // The table directory and the fixed tables.
    {"DirectoryOf65535Tables", Role::LatinRegular, Outcome::Refused, "table directory",
     [] {
         std::string s = DejaVu();
         Put16(s, 4, 0xFFFF);
         return s;
     }},
    {"GlyphTableLongerThanTheFile", Role::LatinRegular, Outcome::Refused, "table 'glyf' (bytes",
     [] {
         std::string s = DejaVu();
         Put32(s, Entry(s, "glyf") + 12, static_cast<uint32_t>(s.size()));
         return s;
     }},
    {"NoCharacterMap", Role::LatinRegular, Outcome::Refused, "no 'cmap'",
     [] {
         std::string s = DejaVu();
         s[Entry(s, "cmap") + 3] = 'q';
         return s;
     }},
    {"ZeroUnitsPerEm", Role::LatinRegular, Outcome::Refused, "units per em",
     [] {
         std::string s = DejaVu();
         Put16(s, Offset(s, "head") + 18, 0);
         return s;
     }},
    {"NoHorizontalMetrics", Role::LatinRegular, Outcome::Refused, "no horizontal metrics",
     [] {
         std::string s = DejaVu();
         Put16(s, Offset(s, "hhea") + 34, 0);
         return s;
     }},
    {"MoreGlyphsThanMetrics", Role::LatinRegular, Outcome::Refused, "'hmtx'",
     [] {
         std::string s = DejaVu();
         Put16(s, Offset(s, "maxp") + 4, 0xFFFF);
         return s;
     }},
    {"UnknownGlyphOffsetFormat", Role::LatinRegular, Outcome::Refused, "format 2",
     [] {
         std::string s = DejaVu();
         Put16(s, Offset(s, "head") + 50, 2);
         return s;
     }},
    // Outlines.
    {"GlyphBeyondTheGlyphTable", Role::LatinRegular, Outcome::Refused, "of 'glyf', which holds",
     [] {
         std::string s = DejaVu();
         const size_t loca = Offset(s, "loca");
         const int g = DejaVuGlyph(U'A');
         Put32(s, loca + 4 * size_t(g + 1), Get32(s, Entry(s, "glyf") + 12) + 1000);
         return s;
     }},
    {"OutlineWithMoreContoursThanBytes", Role::LatinRegular, Outcome::Refused,
     "contour ends run past",
     [] {
         std::string s = DejaVu();
         Put16(s, DejaVuOutline(DejaVuGlyph(U'A')), 30000);
         return s;
     }},
    {"OutlinePointsPastItsBytes", Role::LatinRegular, Outcome::Refused, "run past its bytes",
     [] {
         std::string s = DejaVu();
         const size_t at = DejaVuOutline(DejaVuGlyph(U'A'));
         const int contours = Get16(s, at);
         Put16(s, at + 10 + 2 * size_t(contours - 1), 40000);  // the last contour's end
         return s;
     }},
    {"CompositeMadeOfItself", Role::LatinRegular, Outcome::Refused, "which is made of it",
     [] {
         std::string s = DejaVu();
         const int g = DejaVuGlyph(U'é');
         const size_t at = DejaVuOutline(g);
         EXPECT_LT(static_cast<int16_t>(Get16(s, at)), 0) << "fixture: é is a composite";
         Put16(s, at + 12, static_cast<uint32_t>(g));  // its first part
         return s;
     }},
    {"CompositeScaledBeyond16Bits", Role::LatinRegular, Outcome::Refused,
     "beyond 16-bit coordinates",
     [] {
         std::string s = DejaVu();
         const size_t at = DejaVuOutline(DejaVuGlyph(U'é'));
         // One part only, unscaled, its offsets as words: placed 32000 units right.
         Put16(s, at + 10, 1 | 2);
         Put16(s, at + 14, 32000);
         Put16(s, at + 16, 0);
         return s;
     }},
    // The character map.
    {"CharacterMapBeyondItsTable", Role::LatinRegular, Outcome::Refused, "outside the table",
     [] {
         std::string s = DejaVu();
         const size_t cmap = Offset(s, "cmap");
         for (int i = 0; i < Get16(s, cmap + 2); ++i) Put32(s, cmap + 8 + 8 * size_t(i), 0xFFFF0);
         return s;
     }},
    {"CharacterMapInAFormatNotRead", Role::LatinRegular, Outcome::Refused, "format 2",
     [] {
         std::string s = DejaVu();
         OnlyTheFormat4Map(s);
         Put16(s, Format4Map(s), 2);
         return s;
     }},
    {"CharacterMapSearchBeyondItsSegments", Role::LatinRegular, Outcome::Refused, "search range",
     [] {
         std::string s = DejaVu();
         OnlyTheFormat4Map(s);
         Put16(s, Format4Map(s) + 8, 0xFFFE);
         return s;
     }},
    {"CharacterMapNamesAGlyphTheFontLacks", Role::LatinRegular, Outcome::Refused, "names glyph",
     [] {
         std::string s = DejaVu();
         const size_t cmap = Offset(s, "cmap");
         for (int i = 0; i < Get16(s, cmap + 2); ++i) {
             const size_t sub = cmap + Get32(s, cmap + 8 + 8 * size_t(i));
             if (Get16(s, sub) == 12) Put32(s, sub + 16 + 8, 0xFFF0);  // group 0's glyph
         }
         return s;
     }},
    // CFF outlines.
    {"CffTableShorterThanItsIndexes", Role::CjkRegular, Outcome::Refused,
     "runs past the end of the CFF table",
     [] {
         std::string s = Noto();
         for (uint32_t f = 0; f < Get32(s, 8); ++f) {
             Put32(s, Entry(s, "CFF ", Get32(s, 12 + 4 * size_t(f))) + 12, 64);
         }
         return s;
     }},
    // Kerning: the face stays, without it.
    {"KerningPairsPastTheTable", Role::LatinRegular, Outcome::KernlessFace, "'kern'",
     [] {
         std::string s = DejaVu();
         Put16(s, Offset(s, "kern") + 10, 0xFFFF);
         s[Entry(s, "GPOS") + 3] = 'Q';  // so the kern table is the one read
         return s;
     }},
    {"PairAdjustmentsPastTheTable", Role::LatinRegular, Outcome::KernlessFace, "'GPOS'",
     [] {
         std::string s = DejaVu();
         Put16(s, Offset(s, "GPOS") + 8, 0xFFF0);
         s[Entry(s, "kern") + 3] = 'Q';  // so the face has no other kerning
         return s;
     }},
    // Damage at random inside the tables that are read.
    {"ScrambledCharacterMap", Role::LatinRegular, Outcome::RefusedOrDraws, "",
     [] { return Scramble(DejaVu(), "cmap", 1); }},
    {"ScrambledGlyphOffsets", Role::LatinRegular, Outcome::RefusedOrDraws, "",
     [] { return Scramble(DejaVu(), "loca", 2); }},
    {"ScrambledOutlines", Role::LatinRegular, Outcome::RefusedOrDraws, "",
     [] { return Scramble(DejaVu(), "glyf", 3); }},
    {"ScrambledMetrics", Role::LatinRegular, Outcome::RefusedOrDraws, "",
     [] { return Scramble(DejaVu(), "hmtx", 4); }},
    {"ScrambledPairAdjustments", Role::LatinRegular, Outcome::RefusedOrDraws, "",
     [] { return Scramble(DejaVu(), "GPOS", 5); }},
    {"ScrambledCff", Role::CjkRegular, Outcome::RefusedOrDraws, "",
     [] {
         std::string s = Noto();
         std::mt19937 rng(6);
         const size_t cff = Get32(s, Entry(s, "CFF ", Get32(s, 12)) + 8);
         for (int i = 0; i < 64; ++i) s[cff + rng() % 4096] = static_cast<char>(rng());
         return s;
     }},
};

void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

// Everything a face hands out, for every face the file says it has: glyph numbers of sample
// characters, metrics, kerning, boxes and bitmaps of its glyphs (all of a TrueType face,
// every 97th of a CFF one, whose programs are slower to run).
void DrawEverything(const std::string& bytes) {
    auto data = std::make_shared<const std::string>(bytes);
    const int faces = std::min(FontFace::FaceCount(bytes), 4);
    static const char32_t kSample[] = {U'A', U'g', U'é', U'Ж', U'直', U'あ', U'한', U'€', U'?'};
    std::vector<uint8_t> bitmap;
    for (int i = 0; i < std::max(faces, 1); ++i) {
        std::unique_ptr<FontFace> face = FontFace::Create(data, i, "under test");
        if (!face) continue;
        std::vector<int> glyphs;
        for (char32_t cp : kSample) glyphs.push_back(face->GlyphIndex(cp));
        for (char32_t cp = 0; cp < 0x3000; cp += 7) glyphs.push_back(face->GlyphIndex(cp));
        const int step = face->glyphCount() > 10000 ? 97 : 1;
        for (int g = 0; g < face->glyphCount(); g += step) glyphs.push_back(g);
        int previous = 0;
        for (int g : glyphs) {
            (void)face->Advance(g);
            (void)face->Kerning(previous, g);
            previous = g;
            int x0, y0, x1, y1;
            face->BitmapBox(g, 16, x0, y0, x1, y1);
            const int w = x1 - x0, h = y1 - y0;
            if (w <= 0 || h <= 0 || w > 1024 || h > 1024) continue;
            bitmap.assign(static_cast<size_t>(w) * h, 0);
            face->Rasterize(g, 16, bitmap.data(), w, h, w);
        }
    }
}

// Ink of the bitmap of `cp` as the font library draws it; 0 when no face has it.
int Ink(char32_t cp, const char* language, std::string* faceName = nullptr) {
    const FontFace* face = FontLibrary::Get().FaceFor(cp, FontStyle::Normal, language);
    if (!face) return 0;
    if (faceName) *faceName = face->name();
    FontAtlas atlas(64, 512);
    const AtlasGlyph& g = atlas.Get(*face, face->GlyphIndex(cp), FontAtlas::BucketFor(40));
    const Texture2D* page = atlas.page(g.page);
    int ink = 0;
    for (int row = 0; row < g.h; ++row) {
        for (int col = 0; col < g.w; ++col) {
            ink += page->pixels()[(static_cast<size_t>(g.y + row) * page->width() + g.x + col) * 4 +
                                  3] > 128;
        }
    }
    return ink;
}

class DamagedFont : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFont, IsRefusedByNameAndTheOtherFacesDraw) {
    const Damage& d = GetParam();
    const std::string bytes = d.make();
    // In a child first, which must exit normally: a read outside the file shows as a signal
    // there (or as an AddressSanitizer report, in that build) and names this case.
    EXPECT_EXIT(
        {
            DrawEverything(bytes);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "")
        << d.name;

    TempDir dir;
    const std::string file = dir.File(std::string(d.name) + ".ttf");
    std::ofstream(file, std::ios::binary) << bytes;
    EngineContext fresh;
    LogCapture log;
    FontLibrary& fonts = FontLibrary::Get();
    fonts.SetFontFile(d.role, file);
    const bool latin = d.role == Role::LatinRegular;
    std::string drawnBy;
    // A Latin letter from the Latin face, or from the CJK face when the Latin one is refused;
    // an ideograph from the CJK face or from none.
    const int latinInk = Ink(U'A', "en", &drawnBy);
    const bool cjkDrawn = fonts.FaceFor(U'直', FontStyle::Normal, "ja") != nullptr;
    // Damage at random may leave 'A' a different glyph; the others must draw it.
    if (d.outcome != Outcome::RefusedOrDraws) {
        EXPECT_GT(latinInk, 40) << "the letter draws";
    }
    const bool usedDamaged = drawnBy == file || (!latin && cjkDrawn);
    switch (d.outcome) {
        case Outcome::Refused: {
            EXPECT_FALSE(usedDamaged) << drawnBy;
            const std::vector<std::string> errors = log.Errors();
            ASSERT_EQ(errors.size(), 1u) << log.text();
            EXPECT_NE(errors[0].find("Font file '" + file), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(d.says), std::string::npos) << errors[0];
            if (latin) {
                EXPECT_NE(drawnBy.find("NotoSansCJK"), std::string::npos) << drawnBy;
                EXPECT_EQ(fonts.PrimaryFace(FontStyle::Normal)->name().find(file),
                          std::string::npos);
            } else {
                EXPECT_FALSE(cjkDrawn);
            }
            break;
        }
        case Outcome::KernlessFace: {
            EXPECT_TRUE(usedDamaged) << drawnBy;
            EXPECT_TRUE(log.Errors().empty()) << log.text();
            EXPECT_TRUE(log.Contains("Font file '" + file + "': kerning left out")) << log.text();
            EXPECT_TRUE(log.Contains(d.says)) << log.text();
            const FontFace* face = fonts.PrimaryFace(FontStyle::Normal);
            EXPECT_FALSE(face->hasKerning());
            break;
        }
        case Outcome::RefusedOrDraws:
            // Either the message or the face, never neither.
            EXPECT_NE(usedDamaged, log.Contains("Font file '" + file + "' is damaged"))
                << log.text();
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedFont, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

// Every cut of the Latin file that ends inside a table the rasteriser reads is refused, and
// none makes a signal; cuts that only lose the names and the PostScript data at the end of
// the file leave the face as it was.
TEST(DamagedFont, EveryCutLengthIsRefusedOrDrawsWithoutASignal) {
    const std::string& font = DejaVu();
    size_t readEnd = 0;
    for (const char* tag : {"cmap", "head", "hhea", "hmtx", "maxp", "loca", "glyf", "kern", "GPOS"})
        readEnd = std::max<size_t>(readEnd, Offset(font, tag) + Get32(font, Entry(font, tag) + 12));
    std::vector<size_t> cuts;
    for (size_t n = 0; n < 64; ++n) cuts.push_back(n);
    for (size_t n = 64; n < font.size(); n += 4093) cuts.push_back(n);
    for (size_t n = readEnd - 8; n < readEnd + 8; ++n) cuts.push_back(n);
    EXPECT_EXIT(
        {
            for (size_t n : cuts) DrawEverything(font.substr(0, n));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    for (size_t n : cuts) {
        const FontFaceCheck check = CheckFontFace(std::string_view(font).substr(0, n), 0);
        EXPECT_EQ(check.ok(), n >= readEnd) << "cut at " << n << ": " << check.problem;
    }
}

TEST(DamagedFont, TheInstalledFontsPass) {
    for (Role role : {Role::LatinRegular, Role::LatinBold, Role::CjkRegular, Role::CjkBold}) {
        EngineContext fresh;
        std::ifstream in(FontLibrary::Get().FontFile(role), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        const std::string bytes = s.str();
        const int faces = FontFace::FaceCount(bytes);
        EXPECT_GE(faces, 1) << FontLibrary::Get().FontFile(role);
        for (int i = 0; i < faces; ++i) {
            const FontFaceCheck check = CheckFontFace(bytes, i);
            EXPECT_TRUE(check.ok())
                << FontLibrary::Get().FontFile(role) << " #" << i << ": " << check.problem;
            EXPECT_TRUE(check.kerningProblem.empty()) << check.kerningProblem;
        }
    }
}

// With every file damaged there is nothing to draw with, and labels still lay out (empty),
// each file named once.
TEST(DamagedFont, WithEveryFileDamagedLabelsLayOutEmpty) {
    TempDir dir;
    const std::string latin = dir.File("latin.ttf"), cjk = dir.File("cjk.ttc");
    std::ofstream(latin, std::ios::binary) << Cut(DejaVu(), 20000);
    std::ofstream(cjk, std::ios::binary) << Cut(Noto(), 20000);
    EngineContext fresh;
    LogCapture log;
    FontLibrary& fonts = FontLibrary::Get();
    fonts.SetFontFile(Role::LatinRegular, latin);
    fonts.SetFontFile(Role::LatinBold, latin);
    fonts.SetFontFile(Role::CjkRegular, cjk);
    fonts.SetFontFile(Role::CjkBold, cjk);
    EXPECT_EQ(fonts.PrimaryFace(FontStyle::Bold), nullptr);
    EXPECT_EQ(fonts.FindMissing(std::string_view("Aé直"), "ja", FontStyle::Bold), U"Aé直");
    TextSettings box;
    box.width = 500;
    box.height = 200;
    TextLayout layout;
    layout.Build(U"TAP TO CONTINUE 直", box);
    EXPECT_TRUE(layout.glyphs().empty());
    // Each face once, whichever styles and regions asked for it: the Latin file's one face,
    // and the CJK faces of the regions asked for (the system language's and Japanese).
    int latinErrors = 0, cjkErrors = 0;
    for (const std::string& e : log.Errors()) {
        latinErrors += e.find("Font file '" + latin + "' is damaged") != std::string::npos;
        cjkErrors += e.find("Font file '" + cjk + "#") != std::string::npos;
    }
    EXPECT_EQ(latinErrors, 1) << log.text();
    EXPECT_GE(cjkErrors, 1) << log.text();
    EXPECT_LE(cjkErrors, 2) << log.text();
    EXPECT_EQ(static_cast<int>(log.Errors().size()), latinErrors + cjkErrors) << log.text();
}

// A missing file was always left out; with the Latin file gone the CJK face draws Latin.
TEST(DamagedFont, AMissingFileIsNamedAndTheOtherFaceDraws) {
    EngineContext fresh;
    LogCapture log;
    FontLibrary::Get().SetFontFile(Role::LatinRegular, "/nonexistent/DejaVuSans.ttf");
    std::string drawnBy;
    EXPECT_GT(Ink(U'A', "en", &drawnBy), 40);
    EXPECT_NE(drawnBy.find("NotoSansCJK"), std::string::npos) << drawnBy;
    EXPECT_TRUE(log.Contains("Font file '/nonexistent/DejaVuSans.ttf'")) << log.text();
}

}  // namespace
}  // namespace bh::test
