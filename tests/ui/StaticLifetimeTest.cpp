// The font atlases live as long as the process, and their page textures are objects: they
// release their slots while statics are being destroyed, after main has returned. Each case
// fills one such static in a fresh child process and exits. The sanitizer build catches a
// slot released into a table that is already gone; a plain build may only corrupt memory
// quietly on the way out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/render/GlyphSource.h"
#include "engine/render/Texture2D.h"
#include "engine/text/AtlasGlyphSource.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/FontLibrary.h"

namespace bh::test {
namespace {

struct ExitCase {
    const char* what;
    // Run first in the child, before any other object exists, so the static is made before
    // the slot table and is destroyed after it unless the table outlives every static.
    void (*fill)();
};

void PrintTo(const ExitCase& c, std::ostream* out) {
    *out << c.what;
}

void DrawThreeDTextLetter() {
    Glyph glyph;
    AtlasGlyphSource::Instance().GetGlyph(U'A', glyph);
}

void DrawInterfaceLetter() {
    FontAtlas& atlas = FontAtlas::Shared();
    const FontFace* face = FontLibrary::Get().FaceFor(U'A', FontStyle::Normal, "en");
    if (face) atlas.Get(*face, face->GlyphIndex(U'A'), FontAtlas::BucketFor(32));
}

void KeepTextureInLateStatic() {
    static std::unique_ptr<Texture2D> kept;
    kept = std::make_unique<Texture2D>(4, 4);
}

class StaticLifetimeTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(StaticLifetimeTest, ProcessExitsCleanlyAfterAStaticTookAnObject) {
    // A re-run child starts from main, so no object of an earlier test exists in it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            GetParam().fill();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "")
        << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Statics, StaticLifetimeTest,
                         ::testing::Values(ExitCase{"3D text glyph source", &DrawThreeDTextLetter},
                                           ExitCase{"shared interface atlas", &DrawInterfaceLetter},
                                           ExitCase{"texture kept in a static made first",
                                                    &KeepTextureInLateStatic}),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace bh::test
