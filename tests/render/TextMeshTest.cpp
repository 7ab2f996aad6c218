#include <gtest/gtest.h>

#include <map>

#include "RenderFixture.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlyphSource.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"

namespace bh::test {

// Monospaced boxes: every letter 10 px wide with a 12 px advance, at a 20 px em.
class BoxGlyphs : public GlyphSource {
public:
    BoxGlyphs() : atlas_(16, 16) {}
    bool GetGlyph(char32_t c, Glyph& out) override {
        // Counted before the early returns, so failed lookups count too. The layout test compares
        // this number to tell whether a query laid the text out again.
        ++lookups;
        if (c == U'#') return false;  // a letter the font lacks
        if (c == U'\uFFFD' && !hasReplacement) return false;
        out = Glyph{};
        // A space has no width and so no quad, yet it keeps the 12 px advance and still takes up
        // room in the line.
        out.width = c == U' ' ? 0 : 10;
        out.height = 14;
        out.bearingX = 1;
        out.bearingY = 14;
        out.advance = 12;
        // The last test finds this value again as uvRect[2] of a drawn instance.
        out.u1 = out.v1 = 0.5f;
        return true;
    }
    Texture2D* atlas() override { return &atlas_; }
    float pixelSize() const override { return 20; }
    float lineHeight() const override { return 24; }
    float ascent() const override { return 16; }
    int lookups = 0;
    bool hasReplacement = true;

private:
    Texture2D atlas_;
};

class TextMeshTest : public RenderTest {
protected:
    // Each test picks its own glyph source (or none); the installed one comes back after.
    void SetUp() override {
        RenderTest::SetUp();
        installed_ = GlyphSource::Default();
        GlyphSource::SetDefault(nullptr);
    }
    void TearDown() override {
        // The tests' glyph sources are locals of the test body and are gone by now, so the default
        // must be replaced before the base teardown runs.
        GlyphSource::SetDefault(installed_);
        RenderTest::TearDown();
    }
    TextMesh* MakeText(const std::string& s) {
        auto* t = GameObject::Create("Label")->AddComponent<TextMesh>();
        t->text = s;
        return t;
    }

private:
    GlyphSource* installed_ = nullptr;
};

TEST_F(TextMeshTest, WithoutGlyphsTheTextHasItsSizeButDrawsNothing) {
    TextMesh* t = MakeText("12\n345");
    t->size = 2;
    // The widest line counts: the three letters of "345", not the two of "12".
    EXPECT_FLOAT_EQ(t->layoutWidth(), 3 * TextMesh::kFallbackAdvance * 2);
    EXPECT_EQ(t->glyphCount(), 0);
    const Bounds b = t->bounds();
    EXPECT_NEAR(b.size().x, 3.6f, 1e-4f);
    EXPECT_GT(b.size().y, 2.0f);
    MakeCamera({0, 0, -10});
    Step();
    EXPECT_EQ(stats().instances, 0);
}

TEST_F(TextMeshTest, LettersLayOutAlongXAndLinesGoDown) {
    BoxGlyphs glyphs;
    GlyphSource::SetDefault(&glyphs);
    TextMesh* t = MakeText("AB C");
    t->size = 2;                    // 20 px em -> 0.1 world units per px
    EXPECT_EQ(t->glyphCount(), 3);  // the space has no quad
    // Four advances, the space included: 4 * 12 px * 0.1 = 4.8. Centred text therefore starts at
    // -2.4 and right-aligned text at -4.8.
    EXPECT_NEAR(t->layoutWidth(), 4 * 1.2f, 1e-4f);

    struct Case {
        TextAlignment align;
        float left;
    };
    for (const Case& c : {Case{TextAlignment::Left, 0.0f}, Case{TextAlignment::Center, -2.4f},
                          Case{TextAlignment::Right, -4.8f}}) {
        t->alignment = c.align;
        // The left edge is 0 rather than 0.1 although the letters have a 1 px bearing, so the
        // bounds follow the advances and not the quads.
        EXPECT_NEAR(t->bounds().min().x, c.left, 1e-4f);
    }

    t->text = "A\nB";
    t->anchor = TextAnchor::Top;
    // 16 px above the baseline and 24 - 16 = 8 px below it, at 0.1 units per px. The second line
    // adds a full line height of 2.4.
    const float oneLine = 1.6f + 0.8f;  // ascent + descent
    EXPECT_NEAR(t->layoutHeight(), oneLine + 2.4f, 1e-4f);
    EXPECT_NEAR(t->bounds().max().y, 0.0f, 1e-4f);
    t->anchor = TextAnchor::Bottom;
    EXPECT_NEAR(t->bounds().min().y, 0.0f, 1e-4f);
    t->anchor = TextAnchor::Middle;
    EXPECT_NEAR(t->bounds().center.y, 0.0f, 1e-4f);
}

TEST_F(TextMeshTest, LayoutIsRedoneOnlyWhenTextChanges) {
    BoxGlyphs glyphs;
    GlyphSource::SetDefault(&glyphs);
    TextMesh* t = MakeText("123");
    t->glyphCount();
    const int first = glyphs.lookups;
    t->glyphCount();
    t->bounds();
    EXPECT_EQ(glyphs.lookups, first);
    t->text = "1234";
    EXPECT_EQ(t->glyphCount(), 4);
    // A letter the font lacks shows the replacement box, or a gap when there is none.
    t->text = "1#2";
    EXPECT_EQ(t->glyphCount(), 3);
    glyphs.hasReplacement = false;
    // The added space changes the text, which is what brings a new layout; the label is not told
    // that hasReplacement was flipped.
    t->text = "1#2 ";
    EXPECT_EQ(t->glyphCount(), 2);
    // Three 12 px advances at 0.05 units per px, and the gap of the fallback width.
    EXPECT_NEAR(t->layoutWidth(), 3 * 0.6f + TextMesh::kFallbackAdvance, 1e-4f);
}

TEST_F(TextMeshTest, GlyphsOfEveryLabelShareOneDrawAndTakeTheFaceColour) {
    BoxGlyphs glyphs;
    GlyphSource::SetDefault(&glyphs);
    MakeCamera({0, 0, -10});
    TextMesh* a = MakeText("12");
    TextMesh* b = MakeText("345");
    b->transform()->SetPosition({0, 2, 0});
    a->color = Color(1, 0, 0, 1);
    Step();
    // Two labels with different colours and positions still go out as one batch of 2 + 3 glyphs.
    EXPECT_EQ(stats().batches, 1);
    EXPECT_EQ(stats().instances, 5);

    DrawList list;
    CameraView view = Camera::main()->BuildView();
    a->material()->SetColor("_FaceColor", Color(0.5f, 1, 1, 1));
    a->Collect(view, a->bounds(), list);
    ASSERT_EQ(list.size(), 2u);
    list.Build();
    // The face colour is multiplied by the label's own colour: 0.5 * 1 in red, 1 * 0 in green.
    EXPECT_FLOAT_EQ(list.sortedInstances()[0].color[0], 0.5f);
    EXPECT_FLOAT_EQ(list.sortedInstances()[0].color[1], 0.0f);
    EXPECT_FLOAT_EQ(list.sortedInstances()[0].uvRect[2], 0.5f);
}

// The stage numbers on the map wear the same outline as the interface's labels: given in
// pixels of a 1080-wide screen, it is that share of the screen however far off the text is
// and however it is scaled, drawn under the face.
TEST_F(TextMeshTest, AnOutlineIsTheSameOnScreenAtEveryDistance) {
    BoxGlyphs glyphs;
    GlyphSource::SetDefault(&glyphs);
    Camera* camera = MakeCamera({0, 0, -10});
    TextMesh* t = MakeText("7");
    t->color = Color(1, 1, 1, 1);
    t->outlineWidth = 6.5f;  // 3.25 px on the 540-wide test screen
    t->outlineShade = 0.15f;
    for (const float distance : {10.0f, 40.0f}) {
        for (const float scale : {1.0f, 3.0f}) {
            SCOPED_TRACE(testing::Message() << distance << " away at scale " << scale);
            camera->transform()->SetPosition({0, 0, -distance});
            t->transform()->SetLocalScale({scale, scale, scale});
            const CameraView view = camera->BuildView();
            DrawList list;
            t->Collect(view, t->bounds(), list);
            list.Build();
            const auto& drawn = list.sortedInstances();
            ASSERT_GT(drawn.size(), 9u);
            const auto pixelX = [&](const InstanceData& d) {
                const Vector3 at{d.model[12], d.model[13], d.model[14]};
                return (view.viewProjection.MultiplyPoint(at).x + 1) * 0.5f *
                       static_cast<float>(camera->pixelWidth());
            };
            // The first copy is the outline's, to the right of the face (drawn last).
            EXPECT_NEAR(pixelX(drawn.front()) - pixelX(drawn.back()), 3.25f, 0.02f);
            EXPECT_NEAR(drawn.front().color[0], 0.15f, 0.01f);  // white's deep shade
            EXPECT_FLOAT_EQ(drawn.back().color[0], 1.0f);
        }
    }
}

}  // namespace bh::test
