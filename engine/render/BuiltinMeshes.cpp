// The shapes the game is drawn with, generated once. Kept low-poly: they are what a phone
// draws a few hundred times a frame.
#include <array>
#include <memory>

#include "engine/core/EngineContext.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene/Mathf.h"

namespace bh {
namespace {

constexpr const char* kNames[] = {"Cube", "Sphere", "Cylinder", "Plane", "Quad",
                                  "Gem",  "Bomb",   "Gate",     "Flag"};
static_assert(std::size(kNames) == static_cast<size_t>(BuiltinMesh::Count));

void BuildGem(MeshBuilder& b) {
    constexpr int kSides = 8;
    const float tableY = 0.35f, girdleY = 0.15f, tipY = -0.5f;
    const float tableR = 0.3f, girdleR = 0.5f;
    const Vector3 tableCentre{0, tableY, 0}, tip{0, tipY, 0};
    for (int i = 0; i < kSides; ++i) {
        const float a0 = static_cast<float>(i) / kSides * 2.0f * Mathf::PI;
        const float a1 = static_cast<float>(i + 1) / kSides * 2.0f * Mathf::PI;
        const Vector3 t0{std::cos(a0) * tableR, tableY, std::sin(a0) * tableR};
        const Vector3 t1{std::cos(a1) * tableR, tableY, std::sin(a1) * tableR};
        const Vector3 g0{std::cos(a0) * girdleR, girdleY, std::sin(a0) * girdleR};
        const Vector3 g1{std::cos(a1) * girdleR, girdleY, std::sin(a1) * girdleR};
        const Vector3 mid = (g0 + g1) * 0.5f;
        b.AddTriangle(tableCentre, t0, t1, {0, 1, 0});
        b.AddQuad(t0, t1, g1, g0, Vector3{mid.x, 0.3f, mid.z});
        b.AddTriangle(g0, g1, tip, Vector3{mid.x, -0.4f, mid.z});
    }
}

void BuildBomb(MeshBuilder& b) {
    b.AddSphere({0, -0.1f, 0}, 0.4f, 12, 8);
    b.AddCylinder({0, 0.32f, 0}, 0.14f, 0.08f, 8);
    b.AddCylinder({0, 0.42f, 0}, 0.04f, 0.16f, 6);
}

void BuildGate(MeshBuilder& b) {
    b.AddBox({-0.45f, 0.45f, 0}, {0.1f, 0.9f, 0.2f});
    b.AddBox({0.45f, 0.45f, 0}, {0.1f, 0.9f, 0.2f});
    b.AddBox({0, 0.95f, 0}, {1.0f, 0.1f, 0.2f});
}

void BuildFlag(MeshBuilder& b) {
    b.AddBox({0, 0.5f, 0}, {0.04f, 1.0f, 0.04f});
    const Vector3 a{0.02f, 0.97f, 0}, c{0.02f, 0.67f, 0}, tip{0.42f, 0.82f, 0};
    // Two faces so the pennant reads from either side without turning culling off.
    b.AddTriangle(a, tip, c, {0, 0, -1});
    b.AddTriangle(a, tip, c, {0, 0, 1});
}

std::unique_ptr<Mesh> Build(BuiltinMesh kind) {
    auto mesh = std::make_unique<Mesh>();
    mesh->name = kNames[static_cast<int>(kind)];
    MeshBuilder b(*mesh);
    switch (kind) {
        case BuiltinMesh::Cube:
            b.AddBox({}, {1, 1, 1});
            break;
        case BuiltinMesh::Sphere:
            b.AddSphere({}, 0.5f, 16, 10);
            break;
        case BuiltinMesh::Cylinder:
            b.AddCylinder({}, 0.5f, 2.0f, 16);
            break;
        case BuiltinMesh::Plane:
            b.AddQuad({-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
            break;
        case BuiltinMesh::Quad:
            b.AddQuad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0},
                      {0, 0, -1});
            break;
        case BuiltinMesh::Gem:
            BuildGem(b);
            break;
        case BuiltinMesh::Bomb:
            BuildBomb(b);
            break;
        case BuiltinMesh::Gate:
            BuildGate(b);
            break;
        case BuiltinMesh::Flag:
            BuildFlag(b);
            break;
        case BuiltinMesh::Count:
            break;
    }
    mesh->MarkChanged();
    return mesh;
}

}  // namespace

const char* Mesh::BuiltinName(BuiltinMesh kind) {
    return kNames[static_cast<int>(kind)];
}

namespace {

// Made on first use; they go with the engine context, after every world in it.
struct BuiltinMeshes : ContextState {
    static constexpr ContextPart kPart = ContextPart::BuiltinMeshes;
    std::array<std::unique_ptr<Mesh>, std::size(kNames)> meshes;
};

}  // namespace

Mesh* Mesh::Builtin(BuiltinMesh kind) {
    auto& slot = EngineContext::Current().Get<BuiltinMeshes>().meshes[static_cast<size_t>(kind)];
    if (!slot) slot = Build(kind);
    return slot.get();
}

Mesh* Mesh::FindBuiltin(std::string_view name) {
    for (size_t i = 0; i < std::size(kNames); ++i) {
        if (name == kNames[i]) return Builtin(static_cast<BuiltinMesh>(i));
    }
    return nullptr;
}

}  // namespace bh
