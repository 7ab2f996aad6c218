#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/text/FontAtlas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace bh::test {
namespace {

class DrawListTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    // Area covered by the triangles of a list, in square pixels.
    static float Area(const UiDrawList& list) {
        float area = 0;
        for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
            const UiVertex& a = list.vertices[list.indices[i]];
            const UiVertex& b = list.vertices[list.indices[i + 1]];
            const UiVertex& c = list.vertices[list.indices[i + 2]];
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }
    static uint8_t Alpha(const UiVertex& v) { return static_cast<uint8_t>(v.rgba >> 24); }
    Canvas* canvas = nullptr;
};

TEST_F(DrawListTest, GroupAlphaMultipliesDownTheTree) {
    RectTransform* outer = MakeRect("Outer", canvas->transform(), {400, 400});
    outer->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    RectTransform* inner = MakeRect("Inner", outer->transform(), {200, 200});
    inner->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* image = inner->gameObject()->AddComponent<Image>();
    image->color = {1, 0, 0, 0.8f};
    Step();
    ASSERT_EQ(ui->drawList().vertices.size(), 4u);
    EXPECT_EQ(Alpha(ui->drawList().vertices[0]), std::lround(0.8f * 0.25f * 255));
    EXPECT_EQ(ui->drawList().vertices[0].rgba & 0xFF, 255u);  // red kept
    inner->gameObject()->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    Step();
    EXPECT_EQ(Alpha(ui->drawList().vertices[0]), std::lround(0.8f * 0.5f * 255));
    outer->gameObject()->GetComponent<CanvasGroup>()->alpha = 0;
    inner->gameObject()->GetComponent<CanvasGroup>()->ignoreParentGroups = false;
    Step();
    EXPECT_TRUE(ui->drawList().vertices.empty());  // nothing drawn at alpha 0
}

struct FillCase {
    const char* what;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;  // share of the rectangle
    // The filled part lies in x <= cx (-1), x >= cx (+1) or anywhere (0); likewise y.
    int side_x, side_y;
};

TEST_F(DrawListTest, FilledImagesCoverTheirShare) {
    const FillCase cases[] = {
        {"radial half from the bottom, clockwise", Image::FillMethod::Radial360, 0, true, 0.5f,
         0.5f, -1, 0},
        {"radial half from the bottom, counter-clockwise", Image::FillMethod::Radial360, 0, false,
         0.5f, 0.5f, 1, 0},
        {"radial quarter from the top, counter-clockwise", Image::FillMethod::Radial360, 2, false,
         0.25f, 0.25f, -1, 1},
        {"radial eighth from the right, clockwise", Image::FillMethod::Radial360, 1, true, 0.125f,
         0.125f, 1, -1},
        {"radial whole", Image::FillMethod::Radial360, 0, true, 1, 1, 0, 0},
        {"radial three quarters", Image::FillMethod::Radial360, 3, true, 0.75f, 0.75f, 0, 0},
        {"horizontal from the right", Image::FillMethod::Horizontal, 1, true, 0.3f, 0.3f, 1, 0},
        {"vertical from the bottom", Image::FillMethod::Vertical, 0, true, 0.4f, 0.4f, 0, -1},
    };
    RectTransform* rt = MakeRect("Gauge", canvas->transform(), {400, 200});
    auto* image = rt->gameObject()->AddComponent<Image>();
    Texture2D texture(64, 32);
    image->overrideTexture = &texture;
    image->type = Image::Type::Filled;
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.what);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        Step();
        const UiDrawList& list = ui->drawList();
        EXPECT_NEAR(Area(list), c.area * 200 * 100, 1.0f);
        const Vector2 centre = CenterOf(rt);
        for (const UiVertex& v : list.vertices) {
            if (c.side_x < 0) {
                EXPECT_LE(v.x, centre.x + 1e-3f);
            }
            if (c.side_x > 0) {
                EXPECT_GE(v.x, centre.x - 1e-3f);
            }
            if (c.side_y < 0) {
                EXPECT_LE(v.y, centre.y + 1e-3f);
            }
            if (c.side_y > 0) {
                EXPECT_GE(v.y, centre.y - 1e-3f);
            }
            // Texture coordinates follow the position: the image is cut, not squeezed.
            const float u = (v.x - (centre.x - 100)) / 200;
            const float vv = 1 - (v.y - (centre.y - 50)) / 100;
            EXPECT_NEAR(v.u, u, 1e-4f);
            EXPECT_NEAR(v.v, vv, 1e-4f);
        }
    }
    image->fillAmount = 0;
    Step();
    EXPECT_TRUE(ui->drawList().vertices.empty());
}

TEST_F(DrawListTest, PreserveAspectFitsTheSpriteOnThePivot) {
    Texture2D tex(200, 100);
    RectTransform* rt = MakeRect("Icon", canvas->transform(), {400, 400});
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->overrideTexture = &tex;
    image->preserveAspect = true;
    Step();
    const UiVertex* v = ui->drawList().vertices.data();
    EXPECT_NEAR(v[2].x - v[0].x, 200, 1e-3f);  // 400 units wide = 200 px
    EXPECT_NEAR(v[2].y - v[0].y, 100, 1e-3f);  // half as tall
    EXPECT_NEAR((v[0].y + v[2].y) * 0.5f, 480, 1e-3f);
    EXPECT_EQ(ui->drawList().commands[0].texture, &tex);
}

TEST_F(DrawListTest, MasksClipAndBatchesFollowTextureAndClip) {
    RectTransform* view = MakeRect("View", canvas->transform(), {500, 300});
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* a = MakeRect("A", view->transform(), {100, 100});
    a->gameObject()->AddComponent<Image>();
    RectTransform* b = MakeRect("B", view->transform(), {100, 100}, {120, 0});
    b->gameObject()->AddComponent<Image>();
    RectTransform* outside = MakeRect("C", canvas->transform(), {100, 100}, {0, 400});
    outside->gameObject()->AddComponent<Image>();
    Step();
    const auto& cmds = ui->drawList().commands;
    ASSERT_EQ(cmds.size(), 2u);  // A and B share one command; C has no clip
    EXPECT_EQ(cmds[0].indexCount, 12u);
    EXPECT_EQ(cmds[0].clipX, 270 - 125);
    EXPECT_EQ(cmds[0].clipY, 480 - 75);
    EXPECT_EQ(cmds[0].clipW, 250);
    EXPECT_EQ(cmds[0].clipH, 150);
    EXPECT_LT(cmds[1].clipW, 0);
}

TEST_F(DrawListTest, LabelsDrawOneQuadPerVisibleCharacterFromTheAtlas) {
    RectTransform* rt = MakeRect("Label", canvas->transform(), {800, 200});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->text = "Gem 12 日本";
    text->language = "ja";
    text->fontSize = 60;
    text->color = {1, 1, 1, 1};
    text->SetMaterialColor("_FaceColor", {0, 1, 0, 1});
    Step();
    const UiDrawList& list = ui->drawList();
    EXPECT_EQ(list.vertices.size(), 7u * 4);  // seven letters; spaces draw nothing
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, FontAtlas::Shared().page(0));
    EXPECT_EQ(list.vertices[0].rgba & 0xFFFFFF, 0x00FF00u);  // colour x face colour
    // 60 units at half scale: rasterised at the 32 px rung for 30 px letters.
    EXPECT_FLOAT_EQ(text->layout().glyphs()[0].glyph->pixelsPerEm, 32);
}

// Where a label's letters are drawn: the left edge of the first quad of each copy, in window
// pixels, and the copies in draw order (the face is the last).
std::vector<float> CopyLefts(const UiDrawList& list, size_t glyphs) {
    std::vector<float> lefts;
    for (size_t v = 0; v < list.vertices.size(); v += glyphs * 4)
        lefts.push_back(list.vertices[v].x);
    return lefts;
}

// An outline is given in pixels of a 1080-wide screen, not in the label's units: on a HUD
// label and on a count standing far off in the world, it is the same share of the screen.
TEST_F(DrawListTest, OutlinesAreAShareOfTheScreenWhateverTheLabelsScale) {
    struct Case {
        const char* what;
        int screenWidth;
        bool world;
        float expectedPixels;  // outline 6.5 = 0.6 % of the short side
    };
    const Case cases[] = {{"HUD, 540 wide", 540, false, 3.25f},
                          {"HUD, 1080 wide", 1080, false, 6.5f},
                          {"world, 540 wide", 540, true, 3.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen::Set(c.screenWidth, c.screenWidth * 16 / 9);
        GameObject* made = nullptr;
        Text* text = nullptr;
        if (c.world) {
            // Seen through a camera that shrinks the world tenfold (square pixels on the
            // portrait screen): the canvas unit is tiny.
            Matrix4x4 vp;
            vp.at(0, 0) = 0.1f;
            vp.at(1, 1) = 0.1f * 9 / 16;
            ui->SetWorldCamera([vp](Matrix4x4& out) {
                out = vp;
                return true;
            });
            made = GameObject::Create("HoleCount");
            made->AddComponent<RectTransform>()->sizeDelta = {400, 200};
            made->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
            made->transform()->SetLocalScale({0.012f, 0.012f, 0.012f});
        } else {
            made = MakeRect("Label", canvas->transform(), {400, 200})->gameObject();
        }
        text = made->AddComponent<Text>();
        text->text = "8";
        text->fontSize = 100;
        text->outlineColor = {0.1f, 0.1f, 0.3f, 1};
        text->outlineWidth = 6.5f;
        Step();
        const std::vector<float> lefts = CopyLefts(ui->drawList(), 1);
        ASSERT_GE(lefts.size(), 9u);
        // The first outline copy is the one to the right of the face, by the outline's width.
        EXPECT_NEAR(lefts.front() - lefts.back(), c.expectedPixels, 0.05f);
        EXPECT_EQ(ui->drawList().vertices[0].rgba & 0xFFFFFF,
                  UiDrawBuilder::Pack({0.1f, 0.1f, 0.3f, 1}) & 0xFFFFFF);
        Object::Destroy(made);
        Step();
    }
}

// A label coloured from code (a theme's yellow, white, mint) keeps an outline in a deep shade
// of its own colour: the same hue, dark enough to read on a pale sky.
TEST_F(DrawListTest, AShadedOutlineFollowsTheLabelsColour) {
    RectTransform* rt = MakeRect("Label", canvas->transform(), {400, 200});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->text = "8";
    text->fontSize = 100;
    text->outlineWidth = 6.5f;
    text->outlineShade = 0.15f;
    text->outlineColor = {0, 0, 0, 1};
    struct Case {
        Color fill, outline;
    };
    const Case cases[] = {
        {{1, 0.882f, 0.302f, 1}, {0.3f, 0.254f, 0, 1}},  // #FFE14D: a dark olive
        {{1, 1, 1, 1}, {0.15f, 0.15f, 0.15f, 1}},        // white: charcoal
        {{0.486f, 1, 0.796f, 1}, {0, 0.3f, 0.181f, 1}},  // #7CFFCB: a deep green
    };
    for (const Case& c : cases) {
        text->color = c.fill;
        Step();
        const uint32_t drawn = ui->drawList().vertices[0].rgba;
        const uint32_t want = UiDrawBuilder::Pack(c.outline);
        for (int shift : {0, 8, 16}) {
            EXPECT_NEAR(static_cast<int>((drawn >> shift) & 0xFF),
                        static_cast<int>((want >> shift) & 0xFF), 2)
                << c.fill;
        }
    }
}

// A drop shadow sits below the letters (window y grows upwards) and comes before the outline
// and the face, so it is drawn under them.
TEST_F(DrawListTest, AShadowIsDrawnBelowAndUnderTheLetters) {
    RectTransform* rt = MakeRect("Label", canvas->transform(), {400, 200});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->text = "8";
    text->fontSize = 100;
    text->shadowColor = {0, 0, 0, 0.5f};
    text->shadowOffset = 8;
    Step();
    const UiDrawList& list = ui->drawList();
    const size_t copies = list.vertices.size() / 4;
    ASSERT_GT(copies, 1u);
    const float faceY = list.vertices[(copies - 1) * 4].y;
    EXPECT_NEAR(list.vertices[0].y - faceY, -4.0f, 0.05f);  // 8 on a 540-wide screen
    EXPECT_LT(Alpha(list.vertices[0]), 128);  // faint taps add up to the shadow's alpha
}

TEST_F(DrawListTest, PlainImagesAndLabelsShareOneDrawCall) {
    for (int i = 0; i < 3; ++i) {
        RectTransform* panel =
            MakeRect("Panel", canvas->transform(), {300, 100}, {0, static_cast<float>(i * 150)});
        panel->gameObject()->AddComponent<Image>()->color = {0.2f, 0.3f, 0.4f, 1};
        RectTransform* label = MakeRect("Label", panel->transform(), {300, 100});
        label->gameObject()->AddComponent<Text>()->text = "Stage " + std::to_string(i);
    }
    Step();
    const UiDrawList& list = ui->drawList();
    ASSERT_EQ(list.commands.size(), 1u);
    // The panels sample opaque white texels of the atlas page.
    const Texture2D* page = list.commands[0].texture;
    const UiVertex& v = list.vertices[0];
    const int x = static_cast<int>(v.u * static_cast<float>(page->width()));
    const int y = static_cast<int>(v.v * static_cast<float>(page->height()));
    EXPECT_EQ(page->pixels()[(static_cast<size_t>(y) * page->width() + x) * 4 + 3], 255);
    EXPECT_EQ(v.rgba, UiDrawBuilder::Pack({0.2f, 0.3f, 0.4f, 1}));
}

TEST_F(DrawListTest, WorldSpaceCanvasesAreSeenThroughTheCamera) {
    // A camera whose clip space is the world scaled by 1/10: world (x, y) lands at
    // ((x / 10 + 1) * 270, (y / 10 + 1) * 480).
    Matrix4x4 vp;
    vp.at(0, 0) = 0.1f;
    vp.at(1, 1) = 0.1f;
    ui->SetWorldCamera([&vp](Matrix4x4& out) {
        out = vp;
        return true;
    });
    GameObject* go = GameObject::Create("HoleLabel");
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = {400, 100};
    go->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    go->transform()->SetPosition({5, 0, 20});
    go->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    go->AddComponent<Image>();
    Step();
    ASSERT_EQ(ui->drawList().vertices.size(), 4u);
    const UiVertex* v = ui->drawList().vertices.data();
    EXPECT_NEAR((v[0].x + v[2].x) * 0.5f, 1.5f * 270, 1e-2f);
    EXPECT_NEAR(v[2].x - v[0].x, 4 * 0.1f * 270, 1e-2f);
    // Behind the camera (clip w negative) it is not drawn.
    vp.at(3, 3) = -1;
    Step();
    EXPECT_TRUE(ui->drawList().vertices.empty());
}

}  // namespace
}  // namespace bh::test
