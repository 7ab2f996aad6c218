#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace bh::test {

// Back faces are culled, so a triangle wound the wrong way is a hole in the shape. Each
// triangle must read counter-clockwise from the side its vertex normals point to.
TEST(MeshTest, EveryBuiltinTriangleFacesAlongItsNormals) {
    for (int i = 0; i < static_cast<int>(BuiltinMesh::Count); ++i) {
        const Mesh* m = Mesh::Builtin(static_cast<BuiltinMesh>(i));
        SCOPED_TRACE(m->name);
        ASSERT_FALSE(m->indices.empty());
        ASSERT_EQ(m->indices.size() % 3, 0u);
        int wrong = 0;
        for (size_t t = 0; t < m->indices.size(); t += 3) {
            const MeshVertex& a = m->vertices.at(m->indices[t]);
            const MeshVertex& b = m->vertices.at(m->indices[t + 1]);
            const MeshVertex& c = m->vertices.at(m->indices[t + 2]);
            const Vector3 n = a.normal + b.normal + c.normal;
            if (!MeshBuilder::FacesOutward(a.position, b.position, c.position, n)) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
}

// For the convex shapes, "outward" also means away from the centre.
TEST(MeshTest, ConvexShapesPointTheirNormalsAwayFromTheCentre) {
    for (BuiltinMesh kind :
         {BuiltinMesh::Cube, BuiltinMesh::Sphere, BuiltinMesh::Cylinder, BuiltinMesh::Gem}) {
        const Mesh* m = Mesh::Builtin(kind);
        SCOPED_TRACE(m->name);
        const Vector3 centre = m->bounds().center;
        for (const MeshVertex& v : m->vertices) {
            EXPECT_GE(Vector3::Dot(v.normal, v.position - centre), -1e-4f);
            EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-4f);
        }
    }
}

TEST(MeshTest, QuadFacesACameraLookingAlongPlusZ) {
    const Mesh* quad = Mesh::Builtin(BuiltinMesh::Quad);
    for (const MeshVertex& v : quad->vertices) EXPECT_EQ(v.normal, (Vector3{0, 0, -1}));
    // Texture rows run top to bottom: the upper edge samples v = 0.
    for (const MeshVertex& v : quad->vertices) EXPECT_EQ(v.uv.y, v.position.y > 0 ? 0.0f : 1.0f);
}

TEST(MeshTest, LookupByNameAndChangedMeshesMoveTheirVersion) {
    EXPECT_EQ(Mesh::FindBuiltin("Sphere"), Mesh::Builtin(BuiltinMesh::Sphere));
    EXPECT_EQ(Mesh::FindBuiltin("sphere"), nullptr);
    EXPECT_EQ(Mesh::FindBuiltin(""), nullptr);

    Mesh m;
    MeshBuilder(m).AddBox({1, 0, 0}, {2, 2, 2});
    const uint32_t before = m.version();
    m.MarkChanged();
    EXPECT_NE(m.version(), before);
    EXPECT_EQ(m.bounds().center, (Vector3{1, 0, 0}));
    EXPECT_EQ(m.triangleCount(), 12);
}

}  // namespace bh::test
