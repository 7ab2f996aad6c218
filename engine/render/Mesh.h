#pragma once
// Triangles on the CPU. The GL backend uploads a mesh on first use and again when `version`
// changes; the null backend only counts them.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/GpuSlot.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Color.h"
#include "engine/scene/Vector2.h"
#include "engine/scene/Vector3.h"

namespace bh {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;  // v = 0 at the top of the image, as textures are stored
    // Multiplies the material's colour and texture. White for everything made in code, so
    // only meshes from files (one material, painted per vertex) carry colours of their own.
    Color color = Color::white();
};

// The low-poly shapes the game is built from, made in code.
enum class BuiltinMesh {
    Cube,      // 1 x 1 x 1
    Sphere,    // diameter 1
    Cylinder,  // diameter 1, height 2 along Y
    Plane,     // 10 x 10 in XZ, facing +Y
    Quad,      // 1 x 1 in XY, facing -Z (towards a camera that looks along +Z)
    Gem,       // a cut stone in a unit box, point down
    Bomb,      // a ball with a fuse, in a unit box
    Gate,      // an arch 1 wide, 1 high, 0.2 deep, standing on y = 0
    Flag,      // a pole 1 high with a pennant, standing on y = 0
    Count
};

class Mesh : public Asset {
    BH_TYPE(Mesh, Asset)
public:
    Mesh() = default;
    ~Mesh() override;

    std::vector<MeshVertex> vertices;
    // Counter-clockwise seen from the front (the side the normals point to).
    std::vector<uint16_t> indices;
    std::string name;

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Call after editing vertices or indices.
    void MarkChanged() {
        ++version_;
        RecalculateBounds();
    }
    uint32_t version() const { return version_; }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }

    // Shared, made on first use and kept for the life of the program.
    static Mesh* Builtin(BuiltinMesh kind);
    // By name ("Cube", "Sphere", ...; case-sensitive); nullptr when there is none.
    static Mesh* FindBuiltin(std::string_view name);
    static const char* BuiltinName(BuiltinMesh kind);

    // Backend bookkeeping, owned by the renderer.
    GpuSlot gpu;

private:
    Bounds bounds_;
    uint32_t version_ = 1;
};

}  // namespace bh
