#pragma once
// Meshes from glTF 2.0 files: "Meshes/Skins/Ball_3" names assets/Meshes/Skins/Ball_3.gltf.
// Only the subset our content tool writes is read (docs/meshes.md): .gltf JSON with embedded
// buffers, triangles, POSITION with optional NORMAL and COLOR_0, the material's base colour.
// Anything else is refused with the file and the reason, never read past its end.
#include <memory>
#include <string>

namespace bh {

class Mesh;
class Object;

class GltfMeshLoader {
public:
    // Every primitive reached from the default scene, in its node's transform, merged into one
    // mesh in the engine's frame. nullptr with `error` set (without the file name) otherwise.
    static std::unique_ptr<Mesh> Parse(const std::string& text, std::string& error);
    // The resources' file loader for ".gltf": reads `file` through the platform.
    static Object* LoadFile(const std::string& path, const std::string& file, std::string& error);
};

}  // namespace bh
