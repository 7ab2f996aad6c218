#include <SDL.h>

#include <memory>

#include "WindowFixture.h"
#include "engine/input/Input.h"
#include "engine/runtime/Driver.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/DevInspector.h"
#include "engine/ui/DevOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace bh::test {
namespace {

class UiWindowTest : public WindowTest {
protected:
    // Runs the game in a 540 x 960 window until the screenshot and loads it.
    Image Shoot(const std::string& name) {
        RunOptions o;
        o.windowWidth = 540;
        o.windowHeight = 960;
        o.screenshotPath = ShotPath(name);
        o.screenshotAt = 0.1;
        fs::Remove(o.screenshotPath);
        std::unique_ptr<Driver> driver = CreateWindowDriver();
        std::string error;
        if (!driver || !driver->Init(o, error)) {
            ADD_FAILURE() << "no window: " << error;
            return {};
        }
        driver->Run(*world);
        Image img;
        const auto bytes = fs::ReadFile(o.screenshotPath);
        if (!bytes) return img;
        std::unique_ptr<Texture2D> t(TextureLoader::Decode(*bytes, error));
        if (!t) return img;
        img.width = t->width();
        img.height = t->height();
        img.pixels = t->pixels();
        return img;
    }

    void DarkSky() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->backgroundColor = {0.1f, 0.1f, 0.2f, 1};
    }

    RectTransform* Element(Transform* parent, Vector2 size, Vector2 at) {
        GameObject* go = GameObject::Create("Element", parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(at);
        return rt;
    }

    Canvas* MakeCanvas() {
        GameObject* go = GameObject::Create("Canvas");
        go->AddComponent<RectTransform>();
        return go->AddComponent<Canvas>();
    }

    static Vector2 Pixel(const RectTransform* rt, float x, float y) {
        const Vector3 p = rt->layoutToPixels().MultiplyPoint({x, y, 0});
        return {p.x, p.y};
    }
};

TEST_F(UiWindowTest, HalfFilledGaugeAndLabelsInThreeScriptsReachTheScreen) {
    DarkSky();
    Canvas* canvas = MakeCanvas();
    RectTransform* gaugeRect = Element(canvas->transform(), {400, 400}, {0, 560});
    auto* gauge = gaugeRect->gameObject()->AddComponent<bh::Image>();
    gauge->color = {1, 0.2f, 0.1f, 1};
    gauge->type = bh::Image::Type::Filled;
    gauge->fillMethod = bh::Image::FillMethod::Radial360;
    gauge->fillOrigin = static_cast<int>(bh::Image::Origin360::Bottom);
    gauge->fillAmount = 0.5f;

    struct Label {
        const char* language;
        const char* text;
        float y;
        Text* text_ = nullptr;
        RectTransform* rect = nullptr;
    };
    Label labels[] = {{"ja", "ステージクリア！", 150},
                      {"ru", "Уровень пройден!", -200},
                      {"zh-Hant", "關卡完成！載入中…", -550}};
    for (Label& l : labels) {
        l.rect = Element(canvas->transform(), {1000, 200}, {0, l.y});
        l.text_ = l.rect->gameObject()->AddComponent<Text>();
        l.text_->text = l.text;
        l.text_->language = l.language;
        l.text_->fontSize = 100;
        l.text_->bestFit = true;
        l.text_->wrapping = false;
        l.text_->color = Color::white();
    }

    const Image img = Shoot("ui-gauge-and-labels");
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);
    const Rgba sky{26, 26, 51, 255};
    const Rgba red{255, 51, 26, 255};

    // The gauge fills from the bottom clockwise: its left half, as far as the top.
    const Vector2 c = Pixel(gaugeRect, 0, 0);
    EXPECT_TRUE(Near(img.At(static_cast<int>(c.x) - 50, static_cast<int>(c.y)), red));
    EXPECT_TRUE(Near(img.At(static_cast<int>(c.x) - 50, static_cast<int>(c.y) + 80), red));
    EXPECT_TRUE(Near(img.At(static_cast<int>(c.x) - 80, static_cast<int>(c.y) - 80), red));
    EXPECT_TRUE(Near(img.At(static_cast<int>(c.x) + 50, static_cast<int>(c.y)), sky));
    EXPECT_TRUE(Near(img.At(static_cast<int>(c.x) + 80, static_cast<int>(c.y) + 80), sky));

    // Every letter of every label leaves ink inside its own box, and only there.
    for (const Label& l : labels) {
        SCOPED_TRACE(l.language);
        const UiRect r = l.rect->rect();
        ASSERT_FALSE(l.text_->layout().glyphs().empty());
        int inkTotal = 0;
        for (const LaidGlyph& g : l.text_->layout().glyphs()) {
            const Vector2 a = Pixel(l.rect, r.x + g.x0, r.y + g.y0);
            const Vector2 b = Pixel(l.rect, r.x + g.x1, r.y + g.y1);
            int ink = 0;
            for (int y = static_cast<int>(a.y); y <= static_cast<int>(b.y); ++y) {
                for (int x = static_cast<int>(a.x); x <= static_cast<int>(b.x); ++x) {
                    if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
                    ink += img.At(x, y).g > 160;
                }
            }
            EXPECT_GT(ink, 3) << "a letter of \"" << l.text << "\" is missing";
            inkTotal += ink;
        }
        EXPECT_GT(inkTotal, 300);
        // Just above and below the label: sky only.
        const Vector2 above = Pixel(l.rect, 0, r.yMax() + 20);
        const Vector2 below = Pixel(l.rect, 0, r.yMin() - 20);
        EXPECT_TRUE(Near(img.At(static_cast<int>(above.x), static_cast<int>(above.y)), sky));
        EXPECT_TRUE(Near(img.At(static_cast<int>(below.x), static_cast<int>(below.y)), sky));
    }
}

TEST_F(UiWindowTest, ColourPickerIsDrawnByTheOverlayOverItsElement) {
    DarkSky();
    Canvas* canvas = MakeCanvas();
    RectTransform* back = Element(canvas->transform(), {1080, 1920}, {0, 0});
    back->gameObject()->AddComponent<bh::Image>()->color = Color::white();
    RectTransform* pickerRect = Element(canvas->transform(), {700, 800}, {0, 0});
    auto* picker = pickerRect->gameObject()->AddComponent<ColorPicker>();
    picker->SetHexText("3399FF");
    const long long before = DevOverlay::framesDrawn();

    const Image img = Shoot("ui-colour-picker");
    ASSERT_EQ(img.width, 540);
    EXPECT_GT(DevOverlay::framesDrawn(), before);
    // The overlay window covers the element's rectangle (175 x 200 px around the centre);
    // the white interface shows around it.
    EXPECT_TRUE(Near(img.At(20, 20), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(img.At(520, 940), {255, 255, 255, 255}));
    int covered = 0;
    for (int y = 300; y <= 660; y += 30) {
        for (int x = 110; x <= 430; x += 40) covered += !Near(img.At(x, y), {255, 255, 255, 255});
    }
    EXPECT_GT(covered, 60);
}

TEST_F(UiWindowTest, AClickInTheWindowReachesTheButtonAndNotTheGame) {
    DarkSky();
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Element(canvas->transform(), {400, 200}, {0, -600});
    rt->gameObject()->AddComponent<bh::Image>();
    auto* button = rt->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    RunOptions o;
    o.windowWidth = 540;
    o.windowHeight = 960;
    std::unique_ptr<Driver> driver = CreateWindowDriver();
    std::string error;
    ASSERT_TRUE(driver && driver->Init(o, error)) << error;
    driver->RunOneFrame(*world);
    driver->RunOneFrame(*world);
    // The button's centre: canvas (0, -600) is pixel (270, 180) from the bottom, 780 from the
    // top in window points.
    const auto push = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    };
    bool gameSaw = false;
    push(SDL_MOUSEBUTTONDOWN, 270, 780);
    driver->RunOneFrame(*world);
    gameSaw = gameSaw || Input::GetMouseButtonDown(0) || Input::GetMouseButton(0);
    push(SDL_MOUSEBUTTONUP, 272, 781);
    driver->RunOneFrame(*world);
    gameSaw = gameSaw || Input::GetMouseButtonUp(0);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(gameSaw);
    // Away from the button the press is the game's.
    push(SDL_MOUSEBUTTONDOWN, 270, 200);
    driver->RunOneFrame(*world);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    push(SDL_MOUSEBUTTONUP, 270, 200);
    driver->RunOneFrame(*world);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiWindowTest, InspectorShowsTheSceneOverTheGame) {
    DarkSky();
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Element(canvas->transform(), {600, 200}, {0, 0});
    rt->gameObject()->name = "Title";
    rt->gameObject()->AddComponent<Text>()->text = "Blockhole";
    DevInspector::Show(true);
    const long long before = DevOverlay::framesDrawn();
    const Image img = Shoot("ui-inspector");
    DevInspector::Show(false);
    ASSERT_EQ(img.width, 540);
    EXPECT_GT(DevOverlay::framesDrawn(), before);
    EXPECT_FALSE(DevInspector::visible());
    // Its window opens at the top-left corner, over the sky.
    int covered = 0;
    for (int y = 700; y < 940; y += 20) {
        for (int x = 20; x < 300; x += 20) covered += !Near(img.At(x, y), {26, 26, 51, 255});
    }
    EXPECT_GT(covered, 100);
}

TEST_F(UiWindowTest, ThreeDTextDrawsWithTheInterfaceFonts) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -5});
    Camera* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = {0.1f, 0.1f, 0.2f, 1};
    camera->fieldOfView = 40;
    auto* label = GameObject::Create("StageNumber")->AddComponent<TextMesh>();
    label->text = "12 直";
    label->size = 0.4f;
    label->color = {1, 1, 0, 1};

    const Image img = Shoot("ui-3d-text");
    ASSERT_EQ(img.width, 540);
    EXPECT_GT(label->glyphCount(), 2);
    // Yellow ink across the width the text takes on the screen, and sky around it.
    const Vector3 left = camera->WorldToScreenPoint({-label->layoutWidth() * 0.5f, 0, 0});
    const Vector3 right = camera->WorldToScreenPoint({label->layoutWidth() * 0.5f, 0, 0});
    int inkLeft = 0, inkRight = 0;
    const int mid = static_cast<int>((left.x + right.x) * 0.5f);
    for (int y = 380; y < 580; ++y) {
        for (int x = static_cast<int>(left.x); x < static_cast<int>(right.x); ++x) {
            const Rgba p = img.At(x, y);
            const bool yellow = p.r > 150 && p.g > 150 && p.b < 100;
            (x < mid ? inkLeft : inkRight) += yellow;
        }
    }
    EXPECT_GT(inkLeft, 200);   // the digits
    EXPECT_GT(inkRight, 200);  // the ideograph
    EXPECT_TRUE(Near(img.At(20, 480), {26, 26, 51, 255}));
}

}  // namespace
}  // namespace bh::test
