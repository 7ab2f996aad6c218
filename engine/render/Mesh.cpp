#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/render/GpuReleaseQueue.h"
#include "engine/scene/Reflect.h"

namespace bh {

BH_REFLECT(Mesh) {
    b.Field("name", &Mesh::name);
}

Mesh::~Mesh() {
    GpuReleaseQueue::Post(GpuReleaseQueue::Kind::Mesh, gpu.owner, gpu.handle);
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds{};
        return;
    }
    Vector3 lo = vertices[0].position, hi = lo;
    for (const MeshVertex& v : vertices) {
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], v.position[i]);
            hi[i] = std::max(hi[i], v.position[i]);
        }
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

}  // namespace bh
