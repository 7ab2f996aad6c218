#include "engine/render/MeshRenderer.h"

#include <cstring>

#include "engine/platform/Log.h"
#include "engine/render/CameraView.h"
#include "engine/render/DefaultMaterials.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"

namespace bh {

BH_REFLECT(MeshRenderer) {
    b.Field("mesh", &MeshRenderer::mesh);
}

Mesh* MeshRenderer::sharedMesh() const {
    if (codeMesh_) return codeMesh_;
    if (mesh != resolvedName_) {
        resolvedName_ = mesh;
        resolved_ = mesh.empty() ? nullptr : Mesh::FindBuiltin(mesh);
        if (!resolved_ && !mesh.empty() && !warned_) {
            warned_ = true;
            Log::Error("MeshRenderer on '", gameObject()->name, "': no mesh named '", mesh, "'");
        }
    }
    return resolved_;
}

void MeshRenderer::SetMesh(Mesh* m) {
    codeMesh_ = m;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = sharedMesh();
    const Matrix4x4& world = transform()->localToWorldMatrix();
    if (!m) return Bounds(world.GetPosition(), {});
    return m->bounds().Transformed(world);
}

void MeshRenderer::Collect(const CameraView& view, const Bounds& worldBounds, DrawList& out) {
    const Mesh* m = sharedMesh();
    if (!m || m->indices.empty()) return;
    const Material& mat = DrawMaterial(DefaultMaterials::Lit());
    InstanceData& d =
        out.Add(m, &mat, mat.mainTexture(), view.Depth(worldBounds.center), sortingOrder);
    std::memcpy(d.model, transform()->localToWorldMatrix().m, sizeof d.model);
    d.color[0] = mat.color.r;
    d.color[1] = mat.color.g;
    d.color[2] = mat.color.b;
    d.color[3] = mat.color.a;
}

}  // namespace bh
