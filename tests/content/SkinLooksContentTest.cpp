// The committed skin looks as the game loads them: each ball look is one mesh file with one
// material, small enough for a cube, wound so the engine draws its outside, and modelled so
// that the placement table sets it upright on its cube (facing the way the group runs, or the
// coming group on a loose cube); the reward displays and the skin finish ball centre it; the
// sceneries stay outside the walls and within the renderer's budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Paths.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/Transform.h"
#include "game/content/MaterialData.h"
#include "game/play/SkinPlacement.h"
#include "game/track/FinishBall.h"
#include "support/WorldFixture.h"

namespace {

const std::string kAssets = std::string(BH_SOURCE_DIR) + "/assets";
constexpr int kFirstSkin = 2;
constexpr int kLastSkin = 24;
constexpr int kFirstBackground = 2;
constexpr int kLastBackground = 8;
// How far a placed look may stand out of its cube's box.
constexpr float kSlack = 0.06f;

struct Box {
    bh::Vector3 lo{1e9f, 1e9f, 1e9f};
    bh::Vector3 hi{-1e9f, -1e9f, -1e9f};
    void Add(const bh::Vector3& p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    bh::Vector3 centre() const { return (lo + hi) * 0.5f; }
    float widest() const { return std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}); }
};

std::string Skin(const char* prefix, int k) {
    return prefix + std::to_string(k);
}

class SkinLooks : public bh::test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        bh::Paths::SetAssetsDirectory(kAssets);
        bh::PhysicsSettings::LoadAndApply();  // the finish ball's layer
    }

    static bh::GameObject* Template(const std::string& path) {
        return bh::Resources::Load<bh::GameObject>(path);
    }

    // The look's mesh as the stage controller places it on a cube (the cube's frame).
    static Box Placed(const bh::Mesh& mesh, const bh::Vector3& euler, float yOffset) {
        const bh::Quaternion q = bh::Quaternion::Euler(euler);
        Box box;
        for (const bh::MeshVertex& v : mesh.vertices)
            box.Add(q * v.position + bh::Vector3{0, yOffset, 0});
        return box;
    }

    // Every vertex of `look`'s mesh in the frame of `root`, through the transforms between.
    static Box InRoot(bh::GameObject* look, bh::GameObject* root) {
        const bh::Mesh* mesh = look->GetComponent<bh::MeshRenderer>()->sharedMesh();
        Box box;
        for (const bh::MeshVertex& v : mesh->vertices)
            box.Add(root->transform()->InverseTransformPoint(
                look->transform()->TransformPoint(v.position)));
        return box;
    }
};

// One case per ball skin, so a failure names the look.
class EveryBallLook : public SkinLooks, public ::testing::WithParamInterface<int> {};

TEST_P(EveryBallLook, IsOneMeshWithItsWhiteMaterialAndNoCollider) {
    const int k = GetParam();
    bh::test::LogCapture log;
    bh::GameObject* look = Template(Skin("Prefabs/Skins/Ball_", k));
    ASSERT_NE(look, nullptr) << log.text();
    const auto renderers = look->GetComponentsInChildren<bh::Renderer>();
    ASSERT_EQ(renderers.size(), 1u);
    auto* mr = look->GetComponent<bh::MeshRenderer>();
    ASSERT_NE(mr, nullptr);
    EXPECT_EQ(mr->mesh, Skin("Meshes/Skins/Ball_", k));
    const bh::Mesh* mesh = mr->sharedMesh();
    ASSERT_NE(mesh, nullptr) << log.text();
    EXPECT_GT(mesh->vertices.size(), 0u);
    EXPECT_LE(mesh->vertices.size(), 1500u);
    EXPECT_EQ(mr->sharedMaterial, bh::Resources::Load<bh::Material>(Skin("Materials/Skin_", k)));
    EXPECT_EQ(look->GetComponentInChildren<bh::Collider>(), nullptr);
    EXPECT_TRUE(log.text().empty()) << log.text();
}

TEST_P(EveryBallLook, IsWoundSoItsOutsideIsDrawn) {
    // The engine draws a triangle whose corners read counter-clockwise from its front; in its
    // left-handed frame that front lies on (c - a) x (b - a). Nearly all of a look's surface
    // must face away from its middle, and its normals must agree with the winding.
    const bh::Mesh* mesh = Template(Skin("Prefabs/Skins/Ball_", GetParam()))
                               ->GetComponent<bh::MeshRenderer>()
                               ->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    Box box;
    for (const bh::MeshVertex& v : mesh->vertices) box.Add(v.position);
    double outward = 0, total = 0, agree = 0;
    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        const bh::MeshVertex& a = mesh->vertices[mesh->indices[i]];
        const bh::MeshVertex& b = mesh->vertices[mesh->indices[i + 1]];
        const bh::MeshVertex& c = mesh->vertices[mesh->indices[i + 2]];
        const bh::Vector3 front =
            bh::Vector3::Cross(c.position - a.position, b.position - a.position);
        const double area = front.magnitude();
        const bh::Vector3 mid = (a.position + b.position + c.position) * (1.0f / 3.0f);
        total += area;
        if (bh::Vector3::Dot(front, mid - box.centre()) > 0) outward += area;
        if (bh::Vector3::Dot(front, a.normal + b.normal + c.normal) > 0) agree += area;
    }
    ASSERT_GT(total, 0);
    EXPECT_GT(outward / total, 0.8) << "much of the look faces inwards: its winding is reversed";
    EXPECT_GT(agree / total, 0.99) << "normals and winding disagree";
}

TEST_P(EveryBallLook, SitsUprightOnItsCubeAndTurnsToTheGroupOnALooseCube) {
    const int k = GetParam();
    const bh::Mesh* mesh =
        Template(Skin("Prefabs/Skins/Ball_", k))->GetComponent<bh::MeshRenderer>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    const SkinPlacement row = SkinPlacementFor(k);
    // On a cube of the group: centred on the cube, about a unit across, resting on its
    // bottom face.
    const Box group = Placed(*mesh, row.groupEuler, row.yOffset);
    EXPECT_NEAR(group.lo.y, -0.5f, 0.01f);
    EXPECT_NEAR(group.centre().x, 0.0f, 0.03f);
    EXPECT_NEAR(group.centre().z, 0.0f, 0.03f);
    EXPECT_GT(group.widest(), 0.85f);
    for (const Box& b : {group, Placed(*mesh, row.looseEuler, row.yOffset)}) {
        EXPECT_GE(std::min({b.lo.x, b.lo.y, b.lo.z}), -0.5f - kSlack);
        EXPECT_LE(std::max({b.hi.x, b.hi.y, b.hi.z}), 0.5f + kSlack);
    }
    // A loose cube's row is the group's, or the group's turned half round about Y: the look
    // then faces -Z, towards the group coming along the track.
    const bh::Quaternion turn = bh::Quaternion::Euler(row.looseEuler) *
                                bh::Quaternion::Inverse(bh::Quaternion::Euler(row.groupEuler));
    const float same = bh::Quaternion::Angle(turn, bh::Quaternion::identity());
    const float half =
        bh::Quaternion::Angle(turn, bh::Quaternion::AngleAxis(180, bh::Vector3::up()));
    EXPECT_TRUE(same < 0.1f || half < 0.1f)
        << "loose row turns skin " << k << " by " << same << " degrees, not about Y";
}

TEST_P(EveryBallLook, RewardDisplayShowsItUprightFacingTheCameraAndCentred) {
    const int k = GetParam();
    bh::GameObject* display = Template(Skin("Prefabs/Skins/Display_", k));
    ASSERT_NE(display, nullptr);
    const auto renderers = display->GetComponentsInChildren<bh::MeshRenderer>();
    ASSERT_EQ(renderers.size(), 1u);
    const Box box = InRoot(renderers[0]->gameObject(), display);
    EXPECT_LT(box.centre().magnitude(), 0.05f);
    EXPECT_GT(box.widest(), 0.85f);
    EXPECT_LT(box.widest(), 1.15f);
    // The same pose as on a cube of the group, turned half round to face -Z.
    const bh::Mesh* mesh = renderers[0]->sharedMesh();
    const SkinPlacement row = SkinPlacementFor(k);
    const bh::Quaternion onCube = bh::Quaternion::Euler(row.groupEuler);
    const bh::Quaternion turned = bh::Quaternion::AngleAxis(180, bh::Vector3::up()) * onCube;
    // Only the height differs: the display centres the look's box on its pivot.
    for (size_t i = 0; i < mesh->vertices.size(); i += 97) {
        const bh::Vector3 v = mesh->vertices[i].position;
        const bh::Vector3 got = display->transform()->InverseTransformPoint(
            renderers[0]->transform()->TransformPoint(v));
        EXPECT_NEAR(got.x, (turned * v).x, 1e-3f);
        EXPECT_NEAR(got.z, (turned * v).z, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Skins, EveryBallLook, ::testing::Range(kFirstSkin, kLastSkin + 1));

TEST_F(SkinLooks, SkinFinishBallCarriesEveryLookHiddenAndCentredWithoutASphereOfItsOwn) {
    bh::test::LogCapture log;
    bh::GameObject* ball = Template("Prefabs/Ball_Type/PlayerFinish");
    ASSERT_NE(ball, nullptr) << log.text();
    EXPECT_EQ(ball->GetComponent<bh::Renderer>(), nullptr);
    EXPECT_NE(ball->GetComponent<bh::Collider>(), nullptr);
    auto* fb = ball->GetComponent<FinishBall>();
    ASSERT_NE(fb, nullptr);
    ASSERT_EQ(fb->skins.size(), static_cast<size_t>(kLastSkin - kFirstSkin + 1));
    for (int k = kFirstSkin; k <= kLastSkin; ++k) {
        SCOPED_TRACE("skin " + std::to_string(k));
        bh::GameObject* look = fb->skins[k - kFirstSkin].get();
        ASSERT_NE(look, nullptr);
        EXPECT_FALSE(look->activeSelf());
        auto* mr = look->GetComponent<bh::MeshRenderer>();
        ASSERT_NE(mr, nullptr);
        EXPECT_EQ(mr->mesh, Skin("Meshes/Skins/Ball_", k));
        const Box box = InRoot(look, ball);
        EXPECT_LT(box.centre().magnitude(), 0.05f);
        EXPECT_GT(box.widest(), 0.85f);
        EXPECT_LT(box.widest(), 1.15f);
    }
}

TEST_F(SkinLooks, ThemeCatalogueHasOneEntryPerSkinInEachSkinList) {
    auto* data = bh::Resources::Load<MaterialData>("Data/MaterialData");
    ASSERT_NE(data, nullptr);
    const size_t n = kLastSkin - kFirstSkin + 1;
    ASSERT_EQ(data->skinMaterailList.size(), n);
    ASSERT_EQ(data->skinParticleColorList.size(), n);
    ASSERT_EQ(data->skinGoalParticleMatList.size(), n);
    for (int k = kFirstSkin; k <= kLastSkin; ++k) {
        EXPECT_EQ(data->skinMaterailList[k - kFirstSkin],
                  bh::Resources::Load<bh::Material>(Skin("Materials/Skin_", k)));
        EXPECT_EQ(data->skinGoalParticleMatList[k - kFirstSkin],
                  bh::Resources::Load<bh::Material>(Skin("Materials/SkinGoal_", k)));
        EXPECT_GT(data->skinParticleColorList[k - kFirstSkin].a, 0.0f);
    }
}

TEST_F(SkinLooks, SceneriesStayOutsideTheWallsWithFewMeshesAndObjects) {
    for (int k = kFirstBackground; k <= kLastBackground; ++k) {
        SCOPED_TRACE("background " + std::to_string(k));
        bh::test::LogCapture log;
        bh::GameObject* bg = Template(Skin("Prefabs/Skins/BG_", k));
        ASSERT_NE(bg, nullptr) << log.text();
        const auto renderers = bg->GetComponentsInChildren<bh::MeshRenderer>();
        EXPECT_GT(renderers.size(), 50u);
        EXPECT_LE(renderers.size(), 400u);
        std::set<std::string> meshes;
        std::set<bh::Material*> materials;
        bool leftSide = false, rightSide = false;
        for (bh::MeshRenderer* mr : renderers) {
            meshes.insert(mr->mesh);
            materials.insert(mr->sharedMaterial);
            ASSERT_NE(mr->sharedMesh(), nullptr) << mr->mesh << ": " << log.text();
            const Box box = InRoot(mr->gameObject(), bg);
            // The walls' outer faces are at x = +-11; the lane and the group are inside.
            EXPECT_TRUE(box.lo.x >= 11.0f || box.hi.x <= -11.0f)
                << mr->gameObject()->name << " reaches x " << box.lo.x << ".." << box.hi.x;
            leftSide = leftSide || box.hi.x <= -11.0f;
            rightSide = rightSide || box.lo.x >= 11.0f;
        }
        EXPECT_TRUE(leftSide && rightSide);
        EXPECT_LE(meshes.size(), 6u);
        EXPECT_EQ(materials.size(), 1u);
    }
}

}  // namespace
