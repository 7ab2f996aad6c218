// The light's depth pass as the render system prepares it: who casts, what the light's box
// takes in, when there is no pass at all, and that casters batch by mesh alone.
#include <gtest/gtest.h>

#include <functional>

#include "RenderFixture.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"

namespace bh::test {

class ShadowPassTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The game's rig: high behind the group, looking down the track.
        camera = MakeCamera({0, 20, -30}, {35, 0, 0});
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({55, -30, 0});
        light = sun->AddComponent<Light>();
        lit = MakeMaterial(Color::white());
    }
    void TearDown() override {
        RenderSettings::SetShadows(ShadowQuality::On);
        RenderSettings::SetShadowResolution(RenderSettings::kDefaultShadowResolution);
        RenderTest::TearDown();
    }
    // Where a world point lands in the last shadow pass's clip space.
    Vector3 InShadowMap(const Vector3& p) const {
        return backend.lastShadowPass().viewProjection.MultiplyPoint(p);
    }
    MeshRenderer* Cube(Material* m) { return MakeMesh("Cube", {0, 0.5f, 10}, m); }

    Camera* camera = nullptr;
    Light* light = nullptr;
    Material* lit = nullptr;
};

TEST_F(ShadowPassTest, OnlyOpaqueLitMeshesThatMayCastDoSo) {
    struct Case {
        const char* name;
        std::function<Renderer*()> make;
        int casters;
    } cases[] = {
        {"lit cube", [this] { return Cube(lit); }, 1},
        {"lit sphere",
         [this]() -> Renderer* {
             return MakeMesh("Sphere", {0, 0.5f, 10}, lit);
         },
         1},
        {"switched off",
         [this]() -> Renderer* {
             MeshRenderer* r = Cube(lit);
             r->castShadows = false;
             return r;
         },
         0},
        {"glass", [this] { return Cube(MakeMaterial(Color::white(), BlendMode::Transparent)); }, 0},
        {"unlit marker",
         [this] {
             Material* flat = MakeMaterial(Color::white());
             flat->shader = ShaderKind::Unlit;
             return Cube(flat);
         },
         0},
        {"sprite",
         [this]() -> Renderer* {
             return GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
         },
         0},
    };
    // The floor always casts, so every case has a pass to count in.
    MakeMesh("Cube", {0, -0.5f, 20}, lit)->transform()->SetLocalScale({10, 1, 60});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Renderer* r = c.make();
        Step();
        EXPECT_EQ(stats().shadowCasters, 1 + c.casters);
        EXPECT_EQ(backend.lastShadowInstances(), static_cast<size_t>(1 + c.casters));
        r->gameObject()->SetActive(false);
    }
}

// The box follows what the camera sees: a cube far off to the side is left out, one high
// above the track (between it and the sun) is in, since its shadow falls on the track.
TEST_F(ShadowPassTest, TheLightsBoxTakesInWhatShadowsTheView) {
    MakeMesh("Cube", {0, -0.5f, 20}, lit)->transform()->SetLocalScale({10, 1, 60});
    const Vector3 onTrack{2, 0.5f, 25}, aside{400, 0.5f, 25};
    MakeMesh("Cube", onTrack, lit);
    MakeMesh("Cube", aside, lit);
    // Straight up the sun's beam from a point of the track, well above the camera's view.
    const Vector3 overhead = onTrack - light->transform()->forward() * 60.0f;
    MakeMesh("Cube", overhead, lit);
    Step();
    EXPECT_EQ(stats().shadowCasters, 3) << "floor, the cube on the track and the one overhead";
    for (const Vector3& p : {onTrack, overhead}) {
        const Vector3 c = InShadowMap(p);
        EXPECT_LT(std::fabs(c.x), 1.0f);
        EXPECT_LT(std::fabs(c.y), 1.0f);
        EXPECT_LT(std::fabs(c.z), 1.0f);
    }
    // Both on one line of the sun's beam: the same spot of the map, the overhead one nearer.
    EXPECT_NEAR(InShadowMap(onTrack).x, InShadowMap(overhead).x, 1e-3f);
    EXPECT_NEAR(InShadowMap(onTrack).y, InShadowMap(overhead).y, 1e-3f);
    EXPECT_LT(InShadowMap(overhead).z, InShadowMap(onTrack).z);
}

TEST_F(ShadowPassTest, NoPassWithoutALightOrWithShadowsOff) {
    MakeMesh("Cube", {0, 0.5f, 10}, lit);
    struct Case {
        const char* name;
        ShadowQuality quality;
        Color light;
        bool pass;
    } cases[] = {
        {"on", ShadowQuality::On, Color::white(), true},
        {"off", ShadowQuality::Off, Color::white(), false},
        {"dark sun", ShadowQuality::On, Color::black(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderSettings::SetShadows(c.quality);
        light->color = c.light;
        Step();
        EXPECT_EQ(stats().shadowDrawCalls > 0, c.pass);
        EXPECT_EQ(backend.lastCamera().shadows, c.pass);
        EXPECT_EQ(stats().drawCalls, 1) << "the camera's own draws do not change";
        if (c.pass) {
            EXPECT_GT(backend.lastCamera().shadowTexel, 0.0f);
        }
    }
    light->color = Color::white();
    light->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(stats().shadowDrawCalls, 0);
    EXPECT_FALSE(backend.lastCamera().shadows);
}

TEST_F(ShadowPassTest, CastersBatchByMeshWhateverTheirMaterial) {
    Material* red = MakeMaterial(Color::red());
    Material* twoSided = MakeMaterial(Color::blue());
    twoSided->doubleSided = true;
    for (int i = 0; i < 200; ++i) {
        MakeMesh("Cube", {static_cast<float>(i % 10) - 5, 0.5f, static_cast<float>(i / 10)},
                 i % 3 == 0 ? red : (i % 3 == 1 ? twoSided : lit));
    }
    for (int i = 0; i < 50; ++i) {
        MakeMesh("Sphere", {static_cast<float>(i % 5), 1.5f, static_cast<float>(i / 5)}, red);
    }
    Step();
    EXPECT_EQ(stats().shadowCasters, 250);
    EXPECT_EQ(stats().shadowDrawCalls, 2);
    EXPECT_EQ(stats().drawCalls, 3);  // sidedness splits the camera's cubes, not the casters
}

// Edge shading reads a unit box's own coordinates, so only the built-in cube carries it.
TEST_F(ShadowPassTest, EdgeShadingTravelsWithCubesOnly) {
    Material* edged = MakeMaterial(Color::white());
    edged->bevel = 0.12f;
    edged->outlineColor = Color(0.1f, 0.1f, 0.2f, 0.8f);
    edged->outlineWidth = 0.07f;
    MeshRenderer* cube = MakeMesh("Cube", {0, 0.5f, 10}, edged);
    MeshRenderer* ball = MakeMesh("Sphere", {2, 0.5f, 10}, edged);
    const CameraView view = camera->BuildView();
    DrawList list;
    cube->Collect(view, cube->bounds(), list);
    ball->Collect(view, ball->bounds(), list);
    list.Build();
    ASSERT_EQ(list.sortedInstances().size(), 2u);
    ASSERT_EQ(list.batches().size(), 2u);
    for (const DrawBatch& batch : list.batches()) {
        const InstanceData& d = list.sortedInstances()[batch.firstInstance];
        const bool isCube = batch.mesh == Mesh::Builtin(BuiltinMesh::Cube);
        SCOPED_TRACE(isCube ? "cube" : "sphere");
        EXPECT_FLOAT_EQ(d.edge[0], isCube ? 0.12f : 0.0f);
        EXPECT_FLOAT_EQ(d.edge[1], isCube ? 0.07f : 0.0f);
        EXPECT_FLOAT_EQ(d.outline[3], isCube ? 0.8f : 0.0f);
    }
    // A renderer's own copy keeps the edges (the group's cubes each write their colour).
    Material* own = cube->material();
    EXPECT_EQ(own->bevel, 0.12f);
    EXPECT_EQ(own->outlineColor, edged->outlineColor);
    EXPECT_EQ(own->outlineWidth, 0.07f);
}

// The drawing quality sets the map's size: half the texels a side is twice the world each
// texel covers (the receivers' offset follows it); none at all is no pass.
TEST_F(ShadowPassTest, TheMapsSizeFollowsTheDrawingQuality) {
    MakeMesh("Cube", {0, 0.5f, 10}, lit);
    const struct {
        int texels;
        bool pass;
    } cases[] = {{2048, true}, {1024, true}, {0, false}};
    float texel2048 = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texels);
        RenderSettings::SetShadowResolution(c.texels);
        Step();
        EXPECT_EQ(stats().shadowDrawCalls > 0, c.pass);
        EXPECT_EQ(backend.lastCamera().shadows, c.pass);
        if (!c.pass) continue;
        EXPECT_EQ(backend.lastShadowPass().resolution, c.texels);
        if (c.texels == 2048) texel2048 = backend.lastCamera().shadowTexel;
    }
    RenderSettings::SetShadowResolution(1024);
    Step();
    EXPECT_NEAR(backend.lastCamera().shadowTexel, 2.0f * texel2048, 1e-5f);
}

}  // namespace bh::test
