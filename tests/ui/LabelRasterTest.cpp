// Which raster size a label's glyphs are made at, and that glyphs a label will need later
// are made with its first layout rather than while it changes in play.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/scene/Transform.h"
#include "engine/text/FontAtlas.h"
#include "engine/ui/Text.h"

namespace bh::test {
namespace {

class LabelRasterTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    Text* Label(const std::string& s, float fontSize) {
        RectTransform* rt = MakeRect("Label", canvas->transform(), {900, 300});
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->text = s;
        t->fontSize = fontSize;
        return t;
    }
    static float RasterOf(const Text* t) {
        return t->layout().glyphs().empty() ? 0 : t->layout().glyphs()[0].glyph->pixelsPerEm;
    }
    static int Glyphs() { return FontAtlas::Shared().stats().glyphs; }
    Canvas* canvas = nullptr;
};

TEST_F(LabelRasterTest, ACountersPreloadedDigitsAreMadeWithItsFirstLayout) {
    // 224 units at the canvas's half scale: 112 px, a rung no other label here uses.
    Text* count = Label("0", 224);
    count->preloadCharacters = "0123456789/";
    Step();
    ASSERT_FLOAT_EQ(RasterOf(count), 112);
    const int made = Glyphs();
    for (const char* shown : {"1/9", "23/45", "678/1000"}) {
        count->text = shown;
        Step();
        EXPECT_EQ(Glyphs(), made) << shown << " needed a glyph that was not made ahead";
        EXPECT_FLOAT_EQ(RasterOf(count), 112) << shown;
    }
    // A letter outside the list is still made when it is first shown.
    count->text = "x";
    Step();
    EXPECT_EQ(Glyphs(), made + 1);
}

TEST_F(LabelRasterTest, AShrunkLabelKeepsTheGlyphsOfItsOwnSize) {
    // 120 units at half scale: 60 px, drawn from the 64 px rung.
    Text* label = Label("Great", 120);
    struct Case {
        float scale;
        float raster;
    };
    const Case cases[] = {
        {1.0f, 64},  {0.5f, 64}, {0.2f, 64}, {0.05f, 64},  // a pop-in passing small sizes
        {2.0f, 128},                                       // grown: sharp at its new size
    };
    for (const Case& c : cases) {
        label->transform()->SetLocalScale({c.scale, c.scale, 1});
        Step();
        EXPECT_FLOAT_EQ(RasterOf(label), c.raster) << "scale " << c.scale;
    }
}

TEST_F(LabelRasterTest, AFixedRasterSizeHoldsWhateverItsSizeOnScreen) {
    Text* label = Label("12", 120);
    label->rasterPixels = 96;
    for (float scale : {0.3f, 1.0f, 3.0f}) {
        canvas->transform()->SetLocalScale({scale, scale, 1});
        Step();
        EXPECT_FLOAT_EQ(RasterOf(label), 96) << "canvas scale " << scale;
    }
}

}  // namespace
}  // namespace bh::test
