// What the game's look rests on, read back from real frames of both GL flavours: shadows
// from the sun, the gradient sky and the fog that fades toward it, cube edges, and smooth
// edges where the display offers multisampling.
#include <cmath>

#include "GlBackendFixture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/UiDrawList.h"

namespace bh::test {

class LookTest : public GlBackendTest {
protected:
    void TearDown() override {
        RenderSettings::SetShadows(ShadowQuality::On);
        RenderSettings::Reset();
        GlBackendTest::TearDown();
    }

    Rgba At(const Image& img, const Vector3& world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return img.At(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    // A grey floor seen from above and behind, a sun low in the +X direction, a cube floating
    // over the floor and one standing on it.
    void FloorWithTwoCubes() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 8, -8});
        cam->transform()->SetEulerAngles({45, 0, 0});
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = Color(0.1f, 0.1f, 0.15f, 1);
        GameObject* sun = GameObject::Create("Light");
        sun->transform()->SetEulerAngles({50, 90, 0});
        sun->AddComponent<Light>()->color = Color::white();
        floor.color = Color(0.7f, 0.7f, 0.7f, 1);
        auto* plane = GameObject::Create("Floor")->AddComponent<MeshRenderer>();
        plane->mesh = "Plane";
        plane->sharedMaterial = &floor;
        red.color = Color::red();
        for (const Vector3& p : {kFloating, kStanding}) {
            auto* cube = GameObject::Create("Cube")->AddComponent<MeshRenderer>();
            cube->mesh = "Cube";
            cube->sharedMaterial = &red;
            cube->transform()->SetPosition(p);
        }
    }

    // Where the floating cube's centre throws its shadow on the floor.
    Vector3 ShadowOfFloatingCube() const {
        const Vector3 l = GameObject::Find("Light")->transform()->forward();
        return kFloating + l * (kFloating.y / -l.y);
    }

    static constexpr Vector3 kFloating{0, 1.5f, 0};
    static constexpr Vector3 kStanding{-2.5f, 0.5f, 1};
    Material floor;
};

// The floor under a cube is darker with shadows on and as bright as anywhere with them off;
// a lit floor away from every cube keeps its brightness (no acne), and the shadow of a cube
// standing on the floor starts at its foot (no gap under it).
TEST_P(LookTest, ShadowDarkensTheFloorUnderACubeOnlyWhenOn) {
    FloorWithTwoCubes();
    const Vector3 under = ShadowOfFloatingCube();
    const Vector3 away{-2.5f, 0, 3.5f};
    const Vector3 besideFoot = kStanding + Vector3{0.65f, -0.5f, 0};
    struct Case {
        ShadowQuality quality;
        Rgba under, away, besideFoot;
    } cases[] = {{ShadowQuality::On, {}, {}, {}}, {ShadowQuality::Off, {}, {}, {}}};
    for (Case& c : cases) {
        RenderSettings::SetShadows(c.quality);
        const Image img = Draw(c.quality == ShadowQuality::On ? "shadow-on" : "shadow-off", 1);
        if (!skipped.empty()) GTEST_SKIP() << skipped;
        c.under = At(img, under);
        c.away = At(img, away);
        c.besideFoot = At(img, besideFoot);
    }
    const Case& on = cases[0];
    const Case& off = cases[1];
    EXPECT_LT(on.under.r, on.away.r * 3 / 4) << "no shadow under the floating cube";
    EXPECT_LT(on.besideFoot.r, on.away.r * 3 / 4) << "the standing cube's shadow leaves its foot";
    EXPECT_TRUE(Near(off.under, off.away, 3)) << "the floor is not even without shadows";
    EXPECT_TRUE(Near(off.besideFoot, off.away, 3));
    EXPECT_TRUE(Near(on.away, off.away, 3)) << "shadows darken a floor nothing covers";
    // In the shade the floor keeps the ambient light: not black.
    EXPECT_GT(on.under.r, 20);
}

// Top of the view in the top colour, the horizon colour at its height, the bottom colour at
// the bottom edge; the camera's plain background shows nowhere.
TEST_P(LookTest, SkyIsAGradientFromTopToBottom) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color::black();
    camera->skyTopColor = Color(0.1f, 0.3f, 0.9f, 1);
    camera->skyHorizonColor = Color(0.95f, 0.85f, 0.6f, 1);
    camera->skyBottomColor = Color(0.3f, 0.8f, 0.4f, 1);
    camera->skyHorizonHeight = 0.5f;
    const Image img = Draw("sky");
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    const int x = img.width / 2;
    EXPECT_TRUE(Near(img.At(x, img.height - 1), {26, 77, 230, 255}, 6));
    EXPECT_TRUE(Near(img.At(x, img.height / 2), {242, 217, 153, 255}, 6));
    EXPECT_TRUE(Near(img.At(x, 0), {77, 204, 102, 255}, 6));
    // Blue fades steadily from the top down to the horizon.
    int last = 256;
    for (int y = img.height - 1; y >= img.height / 2; y -= 16) {
        const int b = img.At(x, y).b;
        EXPECT_LE(b, last + 1) << "at row " << y;
        last = b;
    }
    EXPECT_GT(img.At(x, img.height - 20).b, img.At(x, img.height / 2 + 20).b + 40);
}

// Far cubes take the sky's colour behind them; near ones keep their own.
TEST_P(LookTest, FogFadesFarThingsIntoTheSkyBehindThem) {
    RedCubeOnBlue();
    camera->skyTopColor = Color(0.2f, 0.4f, 1.0f, 1);
    camera->skyHorizonColor = Color(0.9f, 0.9f, 1.0f, 1);
    camera->farClipPlane = 200;
    RenderSettings::SetFog(true, 10, 30);
    auto* far = GameObject::Create("Far")->AddComponent<MeshRenderer>();
    far->mesh = "Cube";
    far->sharedMaterial = &red;
    far->transform()->SetPosition({0, 15, 60});
    far->transform()->SetLocalScale({6, 6, 6});
    const Image img = Draw("fog");
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    const Vector3 s = camera->WorldToScreenPoint({0, 15, 57});
    const Rgba onFar = img.At(static_cast<int>(s.x), static_cast<int>(s.y));
    // The sky just beside the far cube, at the same height on screen.
    const Rgba beside = img.At(static_cast<int>(s.x) + 40, static_cast<int>(s.y));
    EXPECT_TRUE(Near(onFar, beside, 6)) << "the far cube stands out of the fog";
    EXPECT_GT(At(img, {0, 0, -0.5f}).r, 200) << "the near cube is fogged";
    EXPECT_LT(At(img, {0, 0, -0.5f}).b, 20);
}

// Cube edges: an outline darkens a band along the edges and a bevel changes the shading
// there, while the middle of the face stays as it was without either.
TEST_P(LookTest, CubeEdgesTakeTheOutlineAndTheBevelButFacesDoNot) {
    MeshRenderer* cube = RedCubeOnBlue();
    red.color = Color(0.6f, 0.6f, 0.6f, 1);
    GameObject::Find("Light")->transform()->SetEulerAngles({20, -30, 0});
    const Vector3 centre{0, 0, -0.5f}, nearEdge{0.46f, 0, -0.5f};
    Rgba plainCentre{}, plainEdge{};
    struct Case {
        const char* name;
        float bevel;
        Color outline;
        bool edgeDark;
    } cases[] = {
        {"plain", 0, Color(), false},
        {"outline", 0, Color(0, 0, 0, 1), true},
        {"bevel", 0.15f, Color(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        red.bevel = c.bevel;
        red.outlineColor = c.outline;
        red.outlineWidth = 0.1f;
        cube->sharedMaterial = &red;
        const Image img = Draw((std::string("edges-") + c.name).c_str());
        if (!skipped.empty()) GTEST_SKIP() << skipped;
        const Rgba mid = At(img, centre), edge = At(img, nearEdge);
        if (c.bevel == 0 && c.outline.a == 0) {
            plainCentre = mid;
            plainEdge = edge;
            EXPECT_TRUE(Near(mid, edge, 2)) << "a plain face is not flat";
            continue;
        }
        EXPECT_TRUE(Near(mid, plainCentre, 2)) << "the middle of the face changed";
        if (c.edgeDark) {
            EXPECT_LT(edge.r, 30);
        } else {
            EXPECT_GT(std::abs(edge.r - plainEdge.r), 10) << "the bevel left the edge alone";
        }
    }
}

// With the backend's multisampled target a slanted edge blends the cube into the sky;
// without multisampling every pixel is one or the other. The window's own multisampled
// surface must draw the scene too (whether it smooths is the display's business: Xvfb's
// claims samples it does not draw).
TEST_P(LookTest, MultisamplingSmoothsEdgesAndItsAbsenceStillDraws) {
    MeshRenderer* cube = RedCubeOnBlue();
    cube->transform()->SetEulerAngles({0, 0, 30});
    auto blended = [](const Image& img) {
        int n = 0;
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                const Rgba p = img.At(x, y);
                n += p.r > 20 && p.b > 20 && p.b < 235;
            }
        }
        return n;
    };
    struct Case {
        const char* name;
        int samples;
        Multisampling mode;
    } cases[] = {{"aliased", 0, Multisampling::Auto},
                 {"msaa-offscreen", 4, Multisampling::Offscreen},
                 {"msaa-window", 4, Multisampling::Window}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        samples = c.samples;
        multisampling = c.mode;
        const Image img = Draw(c.name);
        if (!skipped.empty()) GTEST_SKIP() << skipped;
        EXPECT_GT(At(img, {0, 0, -0.5f}).r, 100) << "no cube";
        EXPECT_TRUE(Near(img.At(3, 3), {0, 0, 255, 255})) << "no sky";
        if (c.samples == 0) {
            EXPECT_EQ(gotSamples, 1);
            EXPECT_EQ(blended(img), 0);
        } else if (c.mode == Multisampling::Offscreen) {
            EXPECT_GT(gotSamples, 1) << "the driver has no multisampled target";
            EXPECT_GT(blended(img), 100) << gotSamples << " samples a pixel";
        }
    }
}

// A world drawn at half the window's size and scaled up still fills the window, its cube where
// it was (its edge softened by the scaling); the interface drawn over it keeps every pixel of
// its own: a square's edge falls exactly where it was asked, nothing blended across it.
TEST_P(LookTest, ASmallerWorldUnderTheInterfaceLeavesTheInterfaceSharp) {
    RedCubeOnBlue()->transform()->SetEulerAngles({0, 0, 30});
    UiDrawList ui;
    const uint32_t green = 0xFF00FF00u;
    ui.vertices = {
        {0, 0, 0, 0, green}, {41, 0, 1, 0, green}, {41, 41, 1, 1, green}, {0, 41, 0, 1, green}};
    ui.indices = {0, 1, 2, 0, 2, 3};
    ui.commands = {{nullptr, 0, 6}};
    UiDrawTarget::Install(&ui);
    auto softened = [](const Image& img) {
        int n = 0;
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                const Rgba p = img.At(x, y);
                n += p.r > 20 && p.b > 20 && p.b < 235 && p.g < 20;
            }
        }
        return n;
    };
    samples = 4;  // asked for, but a smaller world is drawn single-sampled
    multisampling = Multisampling::Offscreen;
    struct Case {
        const char* name;
        float scale;
    } cases[] = {{"world-full", 1.0f}, {"world-half", 0.5f}};
    int fullSoftened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sceneScale = c.scale;
        const Image img = Draw(c.name);
        if (!skipped.empty()) GTEST_SKIP() << skipped;
        ASSERT_FLOAT_EQ(gotSceneScale, c.scale);
        EXPECT_GT(At(img, {0, 0, -0.5f}).r, 100) << "no cube in the middle";
        EXPECT_TRUE(Near(img.At(img.width - 3, 3), {0, 0, 255, 255})) << "no sky in the corner";
        EXPECT_TRUE(Near(img.At(3, img.height - 3), {0, 0, 255, 255}));
        // The square, 41 pixels a side from the top-left corner.
        for (int i = 0; i < 41; i += 8) {
            EXPECT_TRUE(Near(img.At(40, i), {0, 255, 0, 255})) << i;
            EXPECT_TRUE(Near(img.At(41, i), {0, 0, 255, 255})) << i;
            EXPECT_TRUE(Near(img.At(i, 40), {0, 255, 0, 255})) << i;
            EXPECT_TRUE(Near(img.At(i, 41), {0, 0, 255, 255})) << i;
        }
        if (c.scale == 1.0f) {
            fullSoftened = softened(img);
        } else {
            EXPECT_GT(softened(img), 0) << "the scaled-up world shows no filtering at all";
        }
    }
    EXPECT_GT(fullSoftened, 0) << "multisampling at full size";
    UiDrawTarget::Install(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Dialects, LookTest, ::testing::Values(GlFlavor::Desktop, GlFlavor::Es),
                         [](const auto& info) {
                             return info.param == GlFlavor::Es ? std::string("Es300")
                                                               : std::string("Gl330");
                         });

}  // namespace bh::test
