#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "RenderFixture.h"
#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"

namespace bh::test {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

using BoundsTest = RenderTest;

TEST_F(BoundsTest, ScaledAndRotatedCubesGiveTheTightWorldBox) {
    const float c45 = std::sqrt(0.5f);
    struct Case {
        const char* what;
        Vector3 position, euler, scale;
        Vector3 center, extents;
    };
    const Case cases[] = {
        {"unit", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}},
        {"moved and stretched", {3, 1, -2}, {0, 0, 0}, {2, 1, 4}, {3, 1, -2}, {1, 0.5f, 2}},
        // A 2 x 1 x 4 box turned 90 degrees about Y swaps its x and z sizes.
        {"quarter turn", {0, 0, 0}, {0, 90, 0}, {2, 1, 4}, {0, 0, 0}, {2, 0.5f, 1}},
        // Turned 45 degrees, each horizontal extent is the sum of both projections.
        {"eighth turn",
         {0, 0, 0},
         {0, 45, 0},
         {2, 1, 4},
         {0, 0, 0},
         {c45 * (1 + 2), 0.5f, c45 * (1 + 2)}},
        {"roll and pitch", {1, 2, 3}, {90, 0, 90}, {1, 2, 3}, {1, 2, 3}, {1.0f, 1.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeshRenderer* r = MakeMesh("Cube", c.position);
        r->transform()->SetEulerAngles(c.euler);
        r->transform()->SetLocalScale(c.scale);
        const Bounds b = r->bounds();
        ExpectNear(b.center, c.center);
        ExpectNear(b.extents, c.extents);
    }
}

TEST_F(BoundsTest, ChildBoundsFollowTheParentsTransform) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    MeshRenderer* child = MakeMesh("Cube", {});
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({1, 0, 0});
    ExpectNear(child->bounds().center, {12, 0, 0});
    ExpectNear(child->bounds().extents, {1, 1, 1});
    parent->transform()->SetEulerAngles({0, 0, 90});
    ExpectNear(child->bounds().center, {10, 2, 0});
}

// A renderer keeps its bounds between frames; each change that moves or reshapes what it draws
// must still reach them, asked right after the change.
TEST_F(BoundsTest, KeptBoundsFollowEveryChange) {
    GameObject* top = GameObject::Create("Top");
    GameObject* mid = GameObject::Create("Mid");
    mid->transform()->SetParent(top->transform(), false);
    MeshRenderer* r = MakeMesh("Cube", {});
    r->transform()->SetParent(mid->transform(), false);
    Mesh edited;
    edited.vertices.resize(2);
    edited.vertices[0].position = {0, 0, 0};
    edited.vertices[1].position = {2, 2, 2};
    edited.MarkChanged();
    struct Step {
        const char* what;
        std::function<void()> change;
        Vector3 center, extents;
    };
    const Step steps[] = {
        {"as made", [] {}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}},
        {"grandparent moved",
         [&] {
             top->transform()->SetPosition({5, 0, 0});
         },
         {5, 0, 0},
         {0.5f, 0.5f, 0.5f}},
        {"parent scaled",
         [&] {
             mid->transform()->SetLocalScale({2, 2, 2});
         },
         {5, 0, 0},
         {1, 1, 1}},
        {"moved itself",
         [&] {
             r->transform()->SetLocalPosition({1, 0, 0});
         },
         {7, 0, 0},
         {1, 1, 1}},
        {"another mesh named", [&] { r->mesh = "Cylinder"; }, {7, 0, 0}, {1, 2, 1}},
        {"a mesh from code", [&] { r->SetMesh(&edited); }, {9, 2, 2}, {2, 2, 2}},
        {"that mesh edited",
         [&] {
             edited.vertices[1].position = {4, 2, 2};
             edited.MarkChanged();
         },
         {11, 2, 2},
         {4, 2, 2}},
        {"taken out to the root",
         [&] { r->transform()->SetParent(nullptr, false); },
         {3, 1, 1},
         {2, 1, 1}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const Bounds b = r->bounds();
        ExpectNear(b.center, step.center);
        ExpectNear(b.extents, step.extents);
        ExpectNear(r->bounds().center, step.center);  // asked again, kept
    }
}

TEST_F(BoundsTest, BuiltinShapesHaveTheirDocumentedSizes) {
    struct Case {
        BuiltinMesh mesh;
        Vector3 size;
    };
    const Case cases[] = {
        {BuiltinMesh::Cube, {1, 1, 1}},     {BuiltinMesh::Sphere, {1, 1, 1}},
        {BuiltinMesh::Cylinder, {1, 2, 1}}, {BuiltinMesh::Plane, {10, 0, 10}},
        {BuiltinMesh::Quad, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Mesh::BuiltinName(c.mesh));
        ExpectNear(Mesh::Builtin(c.mesh)->bounds().size(), c.size, 1e-3f);
    }
}

TEST_F(BoundsTest, EncapsulateAndIntersect) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    b.Encapsulate(Vector3{3, 0, 0});
    ExpectNear(b.min(), {-1, -1, -1});
    ExpectNear(b.max(), {3, 1, 1});
    EXPECT_TRUE(b.Contains({2.5f, 0, 0}));
    EXPECT_FALSE(b.Contains({3.5f, 0, 0}));
    EXPECT_TRUE(b.Intersects(Bounds({4, 0, 0}, {2.2f, 1, 1})));
    EXPECT_FALSE(b.Intersects(Bounds({4.5f, 0, 0}, {2, 1, 1})));
}

}  // namespace bh::test
