#include "GlBackendFixture.h"
#include "engine/render/GlyphSource.h"
#include "engine/render/ImageWriter.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/gl/GlBackend.h"

namespace bh::test {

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

// The interface draws last; its final texture must not leak into the next frame's untextured
// 3D draws (a shop icon once tinted the whole track).
TEST_P(GlBackendTest, AnInterfaceTextureDoesNotTintTheNextFrame) {
    RedCubeOnBlue();
    Texture2D black(1, 1);
    const uint8_t px[4] = {0, 0, 0, 255};
    std::copy(std::begin(px), std::end(px), black.pixels().begin());
    black.MarkChanged();
    UiDrawList ui;
    ui.vertices = {{0, 0, 0, 0, 0xFFFFFFFFu},
                   {10, 0, 1, 0, 0xFFFFFFFFu},
                   {10, 10, 1, 1, 0xFFFFFFFFu},
                   {0, 10, 0, 1, 0xFFFFFFFFu}};
    ui.indices = {0, 1, 2, 0, 2, 3};
    ui.commands = {{&black, 0, 6}};
    UiDrawTarget::Install(&ui);
    const Image img = Draw("ui-texture-then-scene", 2);
    UiDrawTarget::Install(nullptr);
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    const Rgba centre = img.At(128, 128);
    EXPECT_GT(centre.r, 120) << "the cube took the interface's black texture";
    EXPECT_TRUE(Near(img.At(200, 200), {0, 0, 255, 255}));
}

// A sprite is the last thing drawn in a frame; the untextured cube at the start of the next
// frame must not pick up the sprite's texture (the stage map's buttons wore their stars).
TEST_P(GlBackendTest, AnUntexturedMeshAfterASpriteKeepsItsPlainColour) {
    MeshRenderer* cube = RedCubeOnBlue();
    cube->transform()->SetPosition({-0.8f, 0, 0});
    Texture2D tex(1, 1);
    const uint8_t px[4] = {0, 255, 0, 255};
    std::copy(std::begin(px), std::end(px), tex.pixels().begin());
    tex.MarkChanged();
    auto sprite = Sprite::Create(&tex, 0, 0, 1, 1, {0.5f, 0.5f}, 1.0f);
    GameObject* go = GameObject::Create("Sprite");
    go->transform()->SetPosition({1, 0, 0});
    go->AddComponent<SpriteRenderer>()->sprite = sprite.get();
    const Image img = Draw("mesh-after-sprite", 3);
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    const Vector3 c = camera->WorldToScreenPoint({-0.8f, 0, -0.5f});
    const Rgba onCube = img.At(static_cast<int>(c.x), static_cast<int>(c.y));
    EXPECT_GT(onCube.r, 60);
    EXPECT_LT(onCube.g, 20);
}

// Every built-in shape on a lit track, seen by a camera rig like the game's: each one must
// cover its own projected centre, so none is culled inside out or lost.
TEST_P(GlBackendTest, EveryBuiltinShapeShowsOnTheTrack) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 6, -9});
    cam->transform()->SetEulerAngles({30, 0, 0});
    camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color(0.1f, 0.1f, 0.15f, 1);
    GameObject* sun = GameObject::Create("Light");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->color = Color::white();

    Material floor, shape;
    floor.color = Color(0.35f, 0.35f, 0.4f, 1);
    shape.color = Color(1.0f, 0.6f, 0.1f, 1);
    auto* track = GameObject::Create("Track")->AddComponent<MeshRenderer>();
    track->mesh = "Plane";
    track->sharedMaterial = &floor;
    track->transform()->SetLocalScale({0.8f, 1, 1});

    const char* names[] = {"Cube", "Sphere", "Cylinder", "Gem", "Bomb", "Gate", "Flag"};
    std::vector<Bounds> boxes;
    for (int i = 0; i < 7; ++i) {
        auto* r = GameObject::Create(names[i])->AddComponent<MeshRenderer>();
        r->mesh = names[i];
        r->sharedMaterial = &shape;
        const float x = (i % 4) * 2.2f - 3.3f, z = (i / 4) * 3.0f;
        r->transform()->SetPosition({x, 0.5f, z});
        if (std::string(names[i]) == "Cylinder") r->transform()->SetLocalScale({1, 0.5f, 1});
        if (std::string(names[i]) == "Gate" || std::string(names[i]) == "Flag") {
            r->transform()->SetPosition({x, 0.0f, z});
        }
        boxes.push_back(r->bounds());
    }
    const Image img = Draw("shapes");
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(names[i]);
        // The screen rectangle around the shape's box holds enough orange (lit or shaded).
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (int c = 0; c < 8; ++c) {
            const Vector3 corner =
                boxes[i].center +
                Vector3::Scale(boxes[i].extents,
                               {c & 1 ? 1.f : -1.f, c & 2 ? 1.f : -1.f, c & 4 ? 1.f : -1.f});
            const Vector3 s = camera->WorldToScreenPoint(corner);
            x0 = std::min(x0, s.x), y0 = std::min(y0, s.y);
            x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
        }
        int orange = 0, area = 0;
        for (int y = std::max(0, int(y0)); y < std::min(img.height, int(y1)); ++y) {
            for (int x = std::max(0, int(x0)); x < std::min(img.width, int(x1)); ++x) {
                const Rgba p = img.At(x, y);
                orange += p.r > 40 && p.r * 2 > p.b * 3 && p.r > p.g;  // lit or shaded
                ++area;
            }
        }
        ASSERT_GT(area, 0);
        // Solid shapes fill a good part of their box on screen; the arch and the flag less.
        const bool open = std::string(names[i]) == "Gate" || std::string(names[i]) == "Flag";
        EXPECT_GT(orange, area * (open ? 0.05 : 0.25)) << orange << " of " << area;
    }
}

// A mesh painted per vertex: each colour multiplies the material's, in the lit shader and
// the unlit one, while the cube beside it (white vertices) shows its material as it is.
TEST_P(GlBackendTest, VertexColoursMultiplyTheMaterialColour) {
    RedCubeOnBlue()->transform()->SetPosition({1, 0, 0});
    red.shader = ShaderKind::Unlit;
    red.color = Color(1, 0.5f, 1, 1);
    Material unlit, lit;
    unlit.shader = ShaderKind::Unlit;
    lit.shader = ShaderKind::Lit;
    unlit.color = lit.color = red.color;
    Mesh painted;
    painted.vertices = Mesh::Builtin(BuiltinMesh::Quad)->vertices;
    painted.indices = Mesh::Builtin(BuiltinMesh::Quad)->indices;
    for (MeshVertex& v : painted.vertices) v.color = Color(0, 1, 0.5f, 1);
    painted.MarkChanged();
    MeshRenderer* flat = GameObject::Create("Unlit")->AddComponent<MeshRenderer>();
    flat->SetMesh(&painted);
    flat->sharedMaterial = &unlit;
    flat->transform()->SetPosition({-1, 0.6f, -1});
    flat->transform()->SetLocalScale({0.8f, 0.8f, 1});
    MeshRenderer* shaded = GameObject::Create("Lit")->AddComponent<MeshRenderer>();
    shaded->SetMesh(&painted);
    shaded->sharedMaterial = &lit;
    shaded->transform()->SetPosition({-1, -0.6f, -1});
    shaded->transform()->SetLocalScale({0.8f, 0.8f, 1});
    const Image img = Draw("vertex-colours");
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    auto at = [&](const Vector3& p) {
        const Vector3 s = camera->WorldToScreenPoint(p);
        return img.At(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    EXPECT_TRUE(Near(at({-1, 0.6f, -1}), {0, 128, 128, 255}));
    const Rgba litPixel = at({-1, -0.6f, -1});
    EXPECT_LT(litPixel.r, 10);
    EXPECT_GT(litPixel.g, 30);  // lit or in the shade, as much green as blue as painted
    EXPECT_NEAR(litPixel.g, litPixel.b, 6);
    EXPECT_TRUE(Near(at({1, 0, -0.5f}), {255, 128, 255, 255}));
}

// Letters from the installed glyph source stand in the world, centred on their object.
TEST_P(GlBackendTest, TextMeshShowsItsLetters) {
    if (!GlyphSource::Default()) GTEST_SKIP() << "no glyph source installed";
    RedCubeOnBlue()->gameObject()->SetActive(false);
    auto* label = GameObject::Create("Label")->AddComponent<TextMesh>();
    label->text = "88";
    label->size = 1.5f;
    label->color = Color(1, 1, 0, 1);
    const Image img = Draw("text");
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    const Bounds b = label->bounds();
    const Vector3 lo = camera->WorldToScreenPoint(b.min()),
                  hi = camera->WorldToScreenPoint(b.max());
    int yellow = 0, outside = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const Rgba p = img.At(x, y);
            if (p.r < 200 || p.g < 200) continue;
            const bool in = x >= lo.x - 1 && x <= hi.x + 1 && y >= lo.y - 1 && y <= hi.y + 1;
            (in ? yellow : outside)++;
        }
    }
    EXPECT_GT(yellow, 200);
    EXPECT_EQ(outside, 0);
    // Centred alignment: as much ink left of the middle as right of it, give or take.
    int left = 0, right = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const Rgba p = img.At(x, y);
            if (p.r >= 200 && p.g >= 200) (x < img.width / 2 ? left : right)++;
        }
    }
    EXPECT_NEAR(left, right, (left + right) / 10);
}

INSTANTIATE_TEST_SUITE_P(Dialects, GlBackendTest,
                         ::testing::Values(GlFlavor::Desktop, GlFlavor::Es), [](const auto& info) {
                             return info.param == GlFlavor::Es ? std::string("Es300")
                                                               : std::string("Gl330");
                         });

}  // namespace bh::test
