// The mesh loader: the bytes as a .gltf file through GltfMeshLoader::Parse, which every mesh a
// MeshRenderer names by path goes through (tinygltf, then our checks of the subset we read).
#include <cmath>
#include <memory>
#include <string>

#include "engine/render/GltfMeshLoader.h"
#include "engine/render/Mesh.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/JsonMutator.h"

namespace {

bool Finite(const bh::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

BH_FUZZ_JSON_MUTATOR

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bh::fuzz::Setup(bh::fuzz::Content::Repository);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(bh::fuzz::AsText(data, size));
    std::string error;
    const std::unique_ptr<bh::Mesh> mesh = bh::GltfMeshLoader::Parse(text, error);
    BH_FUZZ_EXPECT((mesh != nullptr) == error.empty(),
                   "a mesh or an error, exactly one (error: '" + error + "')");
    if (!mesh) return 0;
    // What the renderer and the GL backend take for granted.
    BH_FUZZ_EXPECT(!mesh->indices.empty() && mesh->indices.size() % 3 == 0,
                   "whole triangles, at least one");
    BH_FUZZ_EXPECT(mesh->vertices.size() <= 65535, "no more vertices than 16-bit indices reach");
    for (uint16_t i : mesh->indices) {
        BH_FUZZ_EXPECT(i < mesh->vertices.size(), "every index names a vertex");
    }
    for (const bh::MeshVertex& v : mesh->vertices) {
        BH_FUZZ_EXPECT(Finite(v.position) && Finite(v.normal), "finite positions and normals");
        BH_FUZZ_EXPECT(std::isfinite(v.color.r) && std::isfinite(v.color.g) &&
                           std::isfinite(v.color.b) && std::isfinite(v.color.a),
                       "finite colours");
    }
    BH_FUZZ_EXPECT(Finite(mesh->bounds().center) && Finite(mesh->bounds().extents),
                   "finite bounds");
    return 0;
}
