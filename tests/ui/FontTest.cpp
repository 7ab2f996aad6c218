#include <gtest/gtest.h>

#include <set>
#include <string>

#include "LanguageSamples.h"
#include "engine/core/Utf8.h"
#include "engine/render/GlyphSource.h"
#include "engine/render/Texture2D.h"
#include "engine/text/AtlasGlyphSource.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"

namespace bh::test {
namespace {

std::string Hex(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof(buf), "U+%04X", static_cast<unsigned>(c));
    return buf;
}

TEST(FontCoverageTest, EveryCharacterOfEveryLanguageHasAGlyph) {
    FontLibrary& fonts = FontLibrary::Get();
    for (const LanguageSample& sample : LanguageSamples()) {
        for (const char* text : sample.texts) {
            for (FontStyle style : {FontStyle::Normal, FontStyle::Bold}) {
                const std::u32string missing =
                    fonts.FindMissing(std::string_view(text), sample.language, style);
                std::string list;
                for (char32_t c : missing) list += Hex(c) + " ";
                EXPECT_TRUE(missing.empty())
                    << sample.language << " \"" << text << "\" lacks " << list;
            }
        }
    }
}

TEST(FontCoverageTest, ReportsWhatNoFontCanDrawOnceEachInOrder) {
    // Devanagari and Tamil are in neither font; spaces and line breaks never count.
    const std::u32string missing =
        FontLibrary::Get().FindMissing(std::string_view("नमस्ते ok\nதமிழ் नम 日本"), "en");
    EXPECT_EQ(utf8::Encode(missing), "नमस्तेதமிழ்");
}

TEST(FontCoverageTest, EachScriptUsesItsRegionalFace) {
    FontLibrary& fonts = FontLibrary::Get();
    const FontFace* latin = fonts.FaceFor(U'é', FontStyle::Normal, "ja");
    ASSERT_TRUE(latin);
    EXPECT_NE(latin->name().find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_EQ(fonts.FaceFor(U'Ж', FontStyle::Normal, "ru"), latin);
    // One ideograph, three regional forms: Japanese, simplified and traditional Chinese
    // come from faces 0, 2 and 3 of the Noto collection.
    const FontFace* ja = fonts.FaceFor(U'直', FontStyle::Normal, "ja");
    const FontFace* hans = fonts.FaceFor(U'直', FontStyle::Normal, "zh-Hans");
    const FontFace* hant = fonts.FaceFor(U'直', FontStyle::Normal, "zh-Hant");
    ASSERT_TRUE(ja && hans && hant);
    EXPECT_EQ(ja->index(), 0);
    EXPECT_EQ(hans->index(), 2);
    EXPECT_EQ(hant->index(), 3);
    EXPECT_EQ(FontLibrary::RegionFor("zh-TW"), CjkRegion::TraditionalChinese);
    EXPECT_EQ(FontLibrary::RegionFor("zh-CN"), CjkRegion::SimplifiedChinese);
    EXPECT_EQ(FontLibrary::RegionFor("ko"), CjkRegion::Korean);
    // Bold texts draw from the bold files.
    EXPECT_NE(fonts.FaceFor(U'A', FontStyle::Bold, "en")->name().find("Bold"), std::string::npos);
    EXPECT_NE(fonts.FaceFor(U'直', FontStyle::Bold, "ja")->name().find("Bold"), std::string::npos);
}

TEST(FontCoverageTest, CjkAndLatinLettersShareOneEmSize) {
    // Laid out by the em, an ideograph is about one em wide and a Latin capital sits on the
    // same baseline at a matching height: no per-font fudge factor is needed.
    FontLibrary& fonts = FontLibrary::Get();
    const FontFace* latin = fonts.FaceFor(U'H', FontStyle::Normal, "ja");
    const FontFace* cjk = fonts.FaceFor(U'田', FontStyle::Normal, "ja");
    EXPECT_NEAR(cjk->Advance(cjk->GlyphIndex(U'田')), 1.0f, 0.01f);
    int lx0, ly0, lx1, ly1, cx0, cy0, cx1, cy1;
    latin->BitmapBox(latin->GlyphIndex(U'H'), 100, lx0, ly0, lx1, ly1);
    cjk->BitmapBox(cjk->GlyphIndex(U'田'), 100, cx0, cy0, cx1, cy1);
    const float capHeight = static_cast<float>(ly1 - ly0),
                ideoHeight = static_cast<float>(cy1 - cy0);
    EXPECT_GT(ideoHeight / capHeight, 1.0f);
    EXPECT_LT(ideoHeight / capHeight, 1.35f);
    // The line metrics differ by the factor that makes pixel-height scaling look mismatched.
    const float ratio = (cjk->ascent() - cjk->descent()) / (latin->ascent() - latin->descent());
    EXPECT_NEAR(ratio, 1.244f, 0.01f);
}

TEST(FontAtlasTest, GrowsThenStartsNewPagesKeepingEveryGlyphWhereItWas) {
    FontAtlas atlas(64, 128);
    const FontFace* face = FontLibrary::Get().FaceFor(U'A', FontStyle::Normal, "en");
    ASSERT_TRUE(face);
    const int bucket = FontAtlas::BucketFor(40);
    const AtlasGlyph& a = atlas.Get(*face, face->GlyphIndex(U'A'), bucket);
    ASSERT_EQ(a.page, 0);
    const Texture2D* page0 = atlas.page(0);
    std::vector<uint8_t> before(page0->pixels());
    const int width0 = page0->width();
    const uint32_t version0 = page0->version();
    // Enough letters to outgrow a 128 x 128 page at 40 px.
    int added = atlas.Prepare(U"BCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 40);
    EXPECT_EQ(added, 51);
    EXPECT_EQ(atlas.Prepare(U"ABC", 40), 0);  // already there
    const FontAtlas::Stats s = atlas.stats();
    EXPECT_GT(s.growths, 0);
    EXPECT_GT(s.pages, 1);
    EXPECT_GT(page0->version(), version0);
    // The first glyph's pixels are unchanged after the page grew.
    const Texture2D* grown = atlas.page(0);
    for (int row = 0; row < a.h; ++row) {
        for (int col = 0; col < a.w; ++col) {
            const size_t oldAt = (static_cast<size_t>(a.y + row) * width0 + a.x + col) * 4 + 3;
            const size_t newAt =
                (static_cast<size_t>(a.y + row) * grown->width() + a.x + col) * 4 + 3;
            ASSERT_EQ(before[oldAt], grown->pixels()[newAt]);
        }
    }
    // And it has ink: a rasterised 'A' is not empty.
    int ink = 0;
    for (int row = 0; row < a.h; ++row) {
        for (int col = 0; col < a.w; ++col) {
            ink +=
                grown->pixels()[(static_cast<size_t>(a.y + row) * grown->width() + a.x + col) * 4 +
                                3] > 128;
        }
    }
    EXPECT_GT(ink, a.w * a.h / 8);
}

TEST(FontAtlasTest, SizesSnapToRungsAtMostAQuarterApart) {
    for (int b = 1; b < FontAtlas::bucketCount(); ++b) {
        EXPECT_LE(FontAtlas::BucketPixels(b) / FontAtlas::BucketPixels(b - 1), 1.2501f);
    }
    EXPECT_EQ(FontAtlas::BucketPixels(FontAtlas::BucketFor(30)), 32);
    EXPECT_EQ(FontAtlas::BucketPixels(FontAtlas::BucketFor(32)), 32);
    EXPECT_EQ(FontAtlas::BucketPixels(FontAtlas::BucketFor(33)), 40);
    EXPECT_EQ(FontAtlas::BucketFor(5000), FontAtlas::bucketCount() - 1);
}

class TextLayoutTest : public ::testing::Test {
protected:
    TextSettings Box(float width, float height, TextBoxAlignment a = TextBoxAlignment::UpperLeft) {
        TextSettings s;
        s.fontSize = 40;
        s.width = width;
        s.height = height;
        s.alignment = a;
        return s;
    }
};

TEST_F(TextLayoutTest, WrapsLatinAtSpacesAndCjkBetweenCharactersButNotBeforeClosingMarks) {
    TextLayout layout;
    layout.Build(U"Tap to continue", Box(10000, 1000));
    EXPECT_EQ(layout.lineCount(), 1);
    const float oneLine = layout.width();
    layout.Build(U"Tap to continue", Box(oneLine * 0.7f, 1000));
    EXPECT_EQ(layout.lineCount(), 2);  // "Tap to" / "continue"
    // Japanese breaks anywhere between characters, but "。" and "！" never start a line.
    TextSettings narrow = Box(40 * 4.5f, 1000);  // room for four ideographs a line
    narrow.language = "ja";
    layout.Build(U"新しいボールを購入！", narrow);
    EXPECT_EQ(layout.lineCount(), 3);
    layout.Build(U"新しい。ボール", narrow);  // "新しい。" fits exactly; the mark stays
    EXPECT_EQ(layout.lineCount(), 2);
    layout.Build(U"新しいボ。ル", narrow);  // "。" would start line 2: "ボ" goes with it
    EXPECT_EQ(layout.lineCount(), 2);
    ASSERT_FALSE(layout.glyphs().empty());
    // Lines are 1.164 em apart; the second line's letters sit below the first's baseline.
    const float firstBaseline = 1000 - layout.fontSize() * 0.928f;
    int onSecond = 0;
    for (const LaidGlyph& g : layout.glyphs()) onSecond += (g.y0 + g.y1) * 0.5f < firstBaseline;
    EXPECT_EQ(onSecond, 3);  // ボ。ル
    // An explicit break, and a long word that must be cut.
    layout.Build(U"a\nb", Box(10000, 1000));
    EXPECT_EQ(layout.lineCount(), 2);
    layout.Build(U"Unbreakableword", Box(100, 1000));
    EXPECT_GT(layout.lineCount(), 1);
}

// The lines of a layout as text, joined by "/", without the marks and spaces they end on.
std::string Lines(const TextLayout& layout, std::u32string_view text) {
    std::string out;
    for (int i = 0; i < layout.lineCount(); ++i) {
        std::u32string line(
            text.substr(static_cast<size_t>(layout.lineStart(i)),
                        static_cast<size_t>(layout.lineEnd(i) - layout.lineStart(i))));
        std::erase(line, U'\u200B');
        while (!line.empty() && line.back() == U' ') line.pop_back();
        if (i > 0) out += "/";
        out += utf8::Encode(line);
    }
    return out;
}

// A button caption too wide for one line breaks between words in every language: at a space,
// after a comma, and in Japanese and Chinese only where the text marks a phrase (a
// zero-width space), never inside a word such as 結構 or 謝謝, never before a closing mark.
TEST_F(TextLayoutTest, CaptionsBreakBetweenWordsInEveryLanguage) {
    struct Case {
        const char* language;
        const char32_t* text;
        const char* lines;  // in a box a little too narrow for the whole text
    };
    const Case cases[] = {
        {"en", U"TAP TO CONTINUE", "TAP TO/CONTINUE"},
        {"fr", U"TOUCHE POUR CONTINUER", "TOUCHE POUR/CONTINUER"},
        {"de", U"NEIN, DANKE", "NEIN,/DANKE"},
        {"it", U"NO, GRAZIE", "NO,/GRAZIE"},
        {"pt", U"NÃO, OBRIGADO", "NÃO,/OBRIGADO"},
        {"es", U"¡NIVEL SUPERADO!", "¡NIVEL/SUPERADO!"},
        {"ru", U"НЕТ, СПАСИБО", "НЕТ,/СПАСИБО"},
        {"ja", U"いいえ、\u200B結構です", "いいえ、/結構です"},
        {"ja", U"ステージ\u200Bクリア！", "ステージ/クリア！"},
        {"zh-Hans", U"不用了，\u200B谢谢", "不用了，/谢谢"},
        {"zh-Hant", U"不用了，\u200B謝謝", "不用了，/謝謝"},
        {"zh-Hant", U"恭喜\u200B過關！", "恭喜/過關！"},
        // Unmarked, Japanese may break between any two characters.
        {"ja", U"いいえ、結構です", "いいえ、結構で/す"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        TextSettings s = Box(0, 1000);
        s.language = c.language;
        s.width = TextLayout::PreferredWidth(c.text, s) * 0.9f;
        TextLayout layout;
        layout.Build(c.text, s);
        EXPECT_EQ(Lines(layout, c.text), c.lines);
        EXPECT_FALSE(layout.brokeWord());
    }
}

// A word wider than its box: a plain label has to cut it (and says so); a label that may
// shrink takes a smaller size instead, even where two lines of the cut word would fit.
TEST_F(TextLayoutTest, ShrinkingToFitNeverCutsAWord) {
    TextSettings s = Box(0, 200, TextBoxAlignment::MiddleCenter);
    s.language = "de";
    const std::u32string word = U"EINSTELLUNGEN";
    s.width = TextLayout::PreferredWidth(word, s) * 0.7f;
    TextLayout layout;
    layout.Build(word, s);
    EXPECT_TRUE(layout.brokeWord());
    EXPECT_EQ(layout.lineCount(), 2);
    s.bestFit = true;
    s.minFontSize = 10;
    layout.Build(word, s);
    EXPECT_FALSE(layout.brokeWord());
    EXPECT_EQ(Lines(layout, word), "EINSTELLUNGEN");
    EXPECT_LT(layout.fontSize(), 40 * 0.71f);
    EXPECT_LE(layout.width(), s.width + 0.5f);
    // The same holds for a marked phrase: 結構です is never cut in two.
    s = Box(0, 200, TextBoxAlignment::MiddleCenter);
    s.language = "ja";
    s.bestFit = true;
    s.width = 40 * 3.5f;
    const std::u32string caption = U"いいえ、\u200B結構です";
    layout.Build(caption, s);
    EXPECT_FALSE(layout.brokeWord());
    EXPECT_EQ(Lines(layout, caption), "いいえ、/結構です");
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheBox) {
    TextLayout layout;
    struct Case {
        TextBoxAlignment anchor;
        float left;    // expected left edge of the text, as a share of the free width
        float bottom;  // expected bottom of the block, as a share of the free height
    };
    const Case cases[] = {
        {TextBoxAlignment::UpperLeft, 0, 1},     {TextBoxAlignment::MiddleCenter, 0.5f, 0.5f},
        {TextBoxAlignment::LowerRight, 1, 0},    {TextBoxAlignment::UpperCenter, 0.5f, 1},
        {TextBoxAlignment::MiddleLeft, 0, 0.5f},
    };
    for (const Case& c : cases) {
        layout.Build(U"Goal", Box(1000, 400, c.anchor));
        const float freeW = 1000 - layout.width();
        const float freeH = 400 - layout.height();
        float minX = 1e9f;
        for (const LaidGlyph& g : layout.glyphs()) minX = std::min(minX, g.x0);
        // The first glyph's ink starts a little right of the pen (its side bearing).
        EXPECT_NEAR(minX, freeW * c.left, 8.0f) << static_cast<int>(c.anchor);
        const float blockBottom = layout.caretBottom();
        EXPECT_NEAR(blockBottom, freeH * c.bottom, 0.5f) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextLayoutTest, BestFitShrinksUntilTheTextFits) {
    TextLayout layout;
    TextSettings s = Box(300, 60, TextBoxAlignment::MiddleCenter);
    s.wrap = false;
    s.bestFit = true;
    s.minFontSize = 8;
    layout.Build(U"Möchtest du einen neuen Ball kaufen?", s);
    EXPECT_LT(layout.fontSize(), 40);
    EXPECT_GE(layout.fontSize(), 8);
    EXPECT_LE(layout.width(), 300.5f);
    // It takes the largest size that fits: a little larger no longer does.
    const float fitted = layout.fontSize();
    s.bestFit = false;
    s.fontSize = fitted * 1.1f;
    layout.Build(U"Möchtest du einen neuen Ball kaufen?", s);
    EXPECT_GT(layout.width(), 300);
}

TEST(Utf8Test, MalformedBytesReadAsReplacementCharacters) {
    EXPECT_EQ(utf8::Decode("a\xC3\xA9"), U"aé");
    EXPECT_EQ(utf8::Decode("\xFF"
                           "b"),
              U"\uFFFDb");
    EXPECT_EQ(utf8::Decode("\xE6\x97"), U"\uFFFD\uFFFD");  // cut short
    EXPECT_EQ(utf8::Decode("\xC0\xAF"), U"\uFFFD");        // overlong '/'
    EXPECT_EQ(utf8::Encode(U"日本€"), "日本€");
    const std::string s = "ab日";
    EXPECT_EQ(utf8::PreviousBoundary(s, s.size()), 2u);
}

}  // namespace
}  // namespace bh::test

namespace bh::test {
namespace {

TEST(AtlasGlyphSourceTest, ThreeDTextGetsLettersFromTheSameFonts) {
    // Installed at start-up as the renderer's source for 3D text.
    ASSERT_EQ(GlyphSource::Default(), &AtlasGlyphSource::Instance());
    GlyphSource& source = AtlasGlyphSource::Instance();
    Glyph one, kanji, space;
    ASSERT_TRUE(source.GetGlyph(U'1', one));
    ASSERT_TRUE(source.GetGlyph(U'直', kanji));
    ASSERT_TRUE(source.GetGlyph(U' ', space));
    EXPECT_FALSE(source.GetGlyph(U'த', space));  // no font has Tamil
    EXPECT_GT(one.width, 0);
    EXPECT_GT(one.bearingY, 0.5f * source.pixelSize());  // a digit stands on the baseline
    EXPECT_NEAR(kanji.advance, source.pixelSize(), 0.5f);
    EXPECT_EQ(space.width, 0);
    EXPECT_GT(space.advance, 0);
    // The glyph's rectangle in the atlas holds its coverage.
    Texture2D* atlas = source.atlas();
    ASSERT_TRUE(atlas);
    const int cx = static_cast<int>((one.u0 + one.u1) * 0.5f * static_cast<float>(atlas->width()));
    int ink = 0;
    for (float v = one.v0; v < one.v1; v += 1.0f / static_cast<float>(atlas->height())) {
        const int y = static_cast<int>(v * static_cast<float>(atlas->height()));
        ink += atlas->pixels()[(static_cast<size_t>(y) * atlas->width() + cx) * 4 + 3] > 128;
    }
    EXPECT_GT(ink, 10);
    EXPECT_GT(source.lineHeight(), source.ascent());
}

}  // namespace
}  // namespace bh::test
