#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiTestSupport.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

namespace bh::test {
namespace {

struct ScaleCase {
    const char* what;
    int width, height;
    ScreenMatchMode mode;
    float match;
    float scale;  // expected pixels per canvas unit
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.what;
}

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaleTest, ScaleAndCanvasSizeFollowTheRule) {
    const ScaleCase& c = GetParam();
    const float s = Canvas::ScaleFor(static_cast<float>(c.width), static_cast<float>(c.height),
                                     {1080, 1920}, c.mode, c.match);
    EXPECT_NEAR(s, c.scale, 1e-4f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, CanvasScaleTest,
    ::testing::Values(
        ScaleCase{"reference shape at half size", 540, 960, ScreenMatchMode::Expand, 0, 0.5f},
        // A tall phone: Expand matches the width, the canvas grows taller than 1920.
        ScaleCase{"19.5:9 phone", 1080, 2340, ScreenMatchMode::Expand, 0, 1.0f},
        // A landscape desktop window: Expand matches the height so nothing is cut off.
        ScaleCase{"landscape window", 1280, 720, ScreenMatchMode::Expand, 0, 0.375f},
        ScaleCase{"tablet", 1536, 2048, ScreenMatchMode::Expand, 0, 2048.0f / 1920.0f},
        ScaleCase{"shrink takes the larger", 1280, 720, ScreenMatchMode::Shrink, 0,
                  1280.0f / 1080.0f},
        ScaleCase{"match width", 1080, 2340, ScreenMatchMode::MatchWidthOrHeight, 0, 1.0f},
        ScaleCase{"match height", 1080, 2340, ScreenMatchMode::MatchWidthOrHeight, 1,
                  2340.0f / 1920.0f},
        // Halfway blends in log space: the geometric mean of the two scales.
        ScaleCase{"half and half", 1080, 2340, ScreenMatchMode::MatchWidthOrHeight, 0.5f,
                  1.1039886f}),
    [](const auto& info) { return std::to_string(info.index); });

class RectLayoutTest : public UiTest {};

struct AnchorCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    // Expected: local position of the pivot from the canvas centre, and the drawn rectangle
    // in window pixels (lower-left corner and size) on a 540 x 960 window (scale 0.5).
    Vector2 local;
    UiRect pixels;
};

TEST_F(RectLayoutTest, AnchorsPivotAndSizePlaceTheElement) {
    const AnchorCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {0, 0},
         {0, 0},
         {220, 455, 100, 50}},
        {"top-right corner, pivot at its own corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {200, 100},
         {-40, -40},
         {500, 920},
         {420, 890, 100, 50}},
        {"bottom-left, centre pivot",
         {0, 0},
         {0, 0},
         {0.5f, 0.5f},
         {100, 100},
         {100, 100},
         {-440, -860},
         {25, 25, 50, 50}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-100, -200},
         {0, 0},
         {0, 0},
         {25, 50, 490, 860}},
        {"stretched along the top edge",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 150},
         {0, -20},
         {0, 940},
         {0, 875, 540, 75}},
    };
    Canvas* canvas = MakeCanvas();
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = GameObject::Create(c.what, canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->sizeDelta = c.sizeDelta;
        rt->SetAnchoredPosition(c.anchored);
        go->AddComponent<Image>();
        Step();
        EXPECT_NEAR(go->transform()->localPosition().x, c.local.x, 1e-3f);
        EXPECT_NEAR(go->transform()->localPosition().y, c.local.y, 1e-3f);
        EXPECT_NEAR(rt->anchoredPosition().x, c.anchored.x, 1e-3f);
        EXPECT_NEAR(rt->anchoredPosition().y, c.anchored.y, 1e-3f);
        // The image's quad is the element's rectangle on the screen.
        const UiDrawList& list = ui->drawList();
        ASSERT_GE(list.vertices.size(), 4u);
        const UiVertex* v = &list.vertices[list.vertices.size() - 4];
        EXPECT_NEAR(v[0].x, c.pixels.x, 1e-2f);
        EXPECT_NEAR(v[0].y, c.pixels.y, 1e-2f);
        EXPECT_NEAR(v[2].x - v[0].x, c.pixels.width, 1e-2f);
        EXPECT_NEAR(v[2].y - v[0].y, c.pixels.height, 1e-2f);
        Object::Destroy(go);
        Step();
    }
}

TEST_F(RectLayoutTest, ElementsKeepTheirAnchoredPlaceWhenTheWindowChangesShape) {
    Canvas* canvas = MakeCanvas();
    RectTransform* top =
        MakeRect("top", canvas->transform(), {300, 100}, {0, -100}, {0.5f, 1}, {0.5f, 1});
    RectTransform* middle = MakeRect("middle", canvas->transform(), {300, 100}, {0, 50});
    Step();
    EXPECT_NEAR(CenterOf(top).y, 960 - 50, 1e-3f);  // 100 canvas units below the top
    // A taller phone: the canvas stays 1080 wide and grows to 2340 units tall.
    Screen::Set(540, 1170);
    Step();
    EXPECT_NEAR(canvas->rect().height, 2340, 1e-2f);
    EXPECT_NEAR(CenterOf(top).y, 1170 - 50, 1e-3f);
    EXPECT_NEAR(top->anchoredPosition().y, -100, 1e-3f);
    EXPECT_NEAR(CenterOf(middle).y, 585 + 25, 1e-3f);
    // And a landscape window: the canvas keeps 1920 units of height.
    Screen::Set(1280, 720);
    Step();
    EXPECT_NEAR(canvas->rect().height, 1920, 1e-2f);
    EXPECT_NEAR(CenterOf(top).y, 720 - 0.375f * 100, 1e-3f);
}

TEST_F(RectLayoutTest, TransformWritesMoveAndScaleTheWidget) {
    // What the tween engine does: local position (staged off screen, then slid in) and scale.
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("panel", canvas->transform(), {400, 200});
    panel->gameObject()->AddComponent<Image>();
    panel->transform()->SetLocalPosition({0, -2000, 0});
    Step();
    EXPECT_NEAR(CenterOf(panel).y, 480 - 1000, 1e-3f);
    EXPECT_NEAR(panel->anchoredPosition().y, -2000, 1e-3f);
    panel->transform()->SetLocalPosition({0, -149, 0});
    panel->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    Step();
    EXPECT_NEAR(CenterOf(panel).y, 480 - 74.5f, 1e-3f);
    const UiVertex* v = ui->drawList().vertices.data();
    EXPECT_NEAR(v[2].x - v[0].x, 400 * 0.5f * 0.5f, 1e-3f);
}

TEST_F(RectLayoutTest, ContentAnchoredPositionsSurviveLoadingAndCloning) {
    const nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
       "children": [
         {"name": "Gems", "components": [
           {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
            "pivot": [1, 1], "sizeDelta": [300, 120], "anchoredPosition": [-30, -40]},
           {"type": "Image"}]}]}]})");
    ObjectBuilder::BuildScene(scene, World::Get().activeScene(), "ui.json");
    GameObject* gems = GameObject::Find("Canvas/Gems");
    ASSERT_TRUE(gems);
    auto* rt = gems->GetComponent<RectTransform>();
    // The pivot sits 30 left of and 40 below the top-right corner of the 1080 x 1920 canvas.
    EXPECT_NEAR(gems->transform()->localPosition().x, 540 - 30, 1e-3f);
    EXPECT_NEAR(gems->transform()->localPosition().y, 960 - 40, 1e-3f);
    GameObject* copy = Instantiate(gems, gems->transform()->parent());
    Screen::Set(540, 1170);  // taller: the corner moves up by 210 canvas units
    Step();
    for (GameObject* g : {gems, copy}) {
        auto* r = g->GetComponent<RectTransform>();
        EXPECT_NEAR(r->anchoredPosition().x, -30, 1e-3f);
        EXPECT_NEAR(r->anchoredPosition().y, -40, 1e-3f);
        EXPECT_NEAR(g->transform()->localPosition().y, 1170 - 40, 1e-3f);
    }
    (void)rt;
}

TEST_F(RectLayoutTest, ClonedTemplatesMeetTheirNewParentsRectangle) {
    // A popup template: a root stretched over whatever it is put under, with a title
    // anchored to its top edge. Built outside any canvas, the title's place is only known
    // once the clone is under a canvas.
    const nlohmann::json popup = nlohmann::json::parse(R"(
      {"name": "Popup", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
       "children": [
         {"name": "Title", "components": [
           {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
            "sizeDelta": [400, 100], "anchoredPosition": [0, -80]}]}]})");
    GameObject* tmpl = ObjectBuilder::BuildTemplate(popup, "Prefabs/Popup.json");
    Canvas* canvas = MakeCanvas();
    GameObject* clone = Instantiate(tmpl, canvas->transform());
    Step();
    auto* title = clone->transform()->Find("Title")->gameObject()->GetComponent<RectTransform>();
    EXPECT_NEAR(title->anchoredPosition().y, -80, 1e-3f);
    EXPECT_NEAR(CenterOf(title).y, 960 - 40, 1e-3f);
}

}  // namespace
}  // namespace bh::test
