#include "WindowFixture.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlGlWindow.h"
#include "engine/render/ImageWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlBackend.h"

namespace bh::test {

class GlBackendTest : public WindowTest, public ::testing::WithParamInterface<GlFlavor> {
protected:
    // Draws one frame of the world into a fresh window of the flavour under test.
    Image Draw(const char* shotName) {
        SdlGlWindow::Options o;
        o.width = 256;
        o.height = 256;
        o.flavor = GetParam();
        o.vsync = false;
        std::string error;
        auto window = SdlGlWindow::Open(o, error);
        if (!window) {
            if (GetParam() == GlFlavor::Es && error.find("context") != std::string::npos) {
                skipped = "no OpenGL ES 3.0 context here: " + error;
                return {};
            }
            ADD_FAILURE() << error;
            return {};
        }
        int w, h;
        window->DrawableSize(w, h);
        Screen::Set(w, h);
        RenderSystem::Get().SetBackend(&window->backend());
        world->Frame(1.0f / 60.0f);
        Image img;
        img.width = w;
        img.height = h;
        EXPECT_TRUE(window->ReadPixels(img.pixels, img.width, img.height));
        ImageWriter::WritePng(
            ShotPath(std::string(shotName) + (GetParam() == GlFlavor::Es ? "-es" : "-gl33")),
            img.width, img.height, img.pixels);
        RenderSystem::Get().SetBackend(nullptr);
        return img;
    }
    std::string skipped;
};

TEST_P(GlBackendTest, LitCubeShowsItsLightAndItsShade) {
    MeshRenderer* cube = RedCubeOnBlue();
    // Turned so two faces show; the light comes from the left, so the left face is bright
    // and the right one only has the ambient light.
    cube->transform()->SetEulerAngles({0, 45, 0});
    Light* light = GameObject::Find("Light")->GetComponent<Light>();
    light->transform()->SetEulerAngles({0, 45, 0});
    const Image img = Draw("lit-cube");
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    ASSERT_EQ(img.width, 256);
    const Rgba left = img.At(110, 128), right = img.At(146, 128);
    EXPECT_GT(left.r, 240);
    EXPECT_LT(right.r, 90);
    EXPECT_GT(right.r, 30);  // ambient only
    EXPECT_LT(left.g + left.b + right.g + right.b, 40);
    EXPECT_TRUE(Near(img.At(5, 5), {0, 0, 255, 255}));
}

TEST_P(GlBackendTest, TexturedSpritesBlendOverTheScene) {
    RedCubeOnBlue();
    // A 2 x 2 texture: top row white, bottom row half-transparent green.
    Texture2D tex(2, 2);
    const uint8_t px[16] = {255, 255, 255, 255, 255, 255, 255, 255, 0, 255, 0, 128, 0, 255, 0, 128};
    std::copy(std::begin(px), std::end(px), tex.pixels().begin());
    tex.linearFilter = false;
    tex.MarkChanged();
    auto sprite = Sprite::Create(&tex, 0, 0, 2, 2, {0.5f, 0.5f}, 2.0f);  // 1 x 1 units
    GameObject* go = GameObject::Create("Sprite");
    go->transform()->SetPosition({0, 0, -1});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = sprite.get();
    const Image img = Draw("sprite");
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    const Vector3 top = camera->WorldToScreenPoint({0, 0.25f, -1});
    const Vector3 bottom = camera->WorldToScreenPoint({0, -0.25f, -1});
    EXPECT_TRUE(
        Near(img.At(static_cast<int>(top.x), static_cast<int>(top.y)), {255, 255, 255, 255}));
    // Half green over the red cube behind it.
    EXPECT_TRUE(Near(img.At(static_cast<int>(bottom.x), static_cast<int>(bottom.y)),
                     {127, 128, 0, 255}, 12));
}

INSTANTIATE_TEST_SUITE_P(Dialects, GlBackendTest,
                         ::testing::Values(GlFlavor::Desktop, GlFlavor::Es), [](const auto& info) {
                             return info.param == GlFlavor::Es ? std::string("Es300")
                                                               : std::string("Gl330");
                         });

}  // namespace bh::test
