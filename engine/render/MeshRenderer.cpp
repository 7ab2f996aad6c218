#include "engine/render/MeshRenderer.h"

#include <cstring>

#include "engine/platform/FileSystem.h"
#include "engine/render/CameraView.h"
#include "engine/render/DefaultMaterials.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace bh {
namespace {

// A built-in shape first, so "Cube" never looks for a file; else a mesh file by path.
Mesh* FindMesh(const std::string& name, std::string& error) {
    if (Mesh* m = Mesh::FindBuiltin(name)) return m;
    std::string why;
    if (!Resources::CheckPath(name, why)) {
        error =
            "no mesh named '" + name + "' (not a built-in shape, nor a content path: " + why + ")";
        return nullptr;
    }
    if (auto* m = static_cast<Mesh*>(Resources::Load(name, Mesh::StaticType(), error))) return m;
    // A file that is there but does not load says why; no file at all is a name we do not know.
    for (const char* extension : {".gltf", ".json"}) {
        const std::string file = Resources::FileFor(name, why, extension);
        if (!file.empty() && fs::Exists(file)) return nullptr;
    }
    const std::string file = Resources::FileFor(name, why, ".gltf");
    error = "no mesh named '" + name + "' (not a built-in shape, and no mesh file " +
            (file.empty() ? name + ".gltf: " + why : file) + ")";
    return nullptr;
}

}  // namespace

// The mesh is found when content is loaded, so a broken mesh file is reported with the file
// and object that name it, and before play; clones take the mesh found, so a pooled ball
// that first shows mid-stage has nothing left to look up (or allocate).
struct MeshRendererFields {
    static void Load(void* owner, const Json& j, LoadContext& ctx) {
        auto* r = TypeBuilder<MeshRenderer>::Self(owner);
        FieldCodec<std::string>::Load(r->mesh, j, ctx);
        r->Resolve(ctx.Where());
    }
    static void Copy(void* dst, const void* src, const CloneMap&) {
        auto* d = TypeBuilder<MeshRenderer>::Self(dst);
        const auto* s = TypeBuilder<MeshRenderer>::Self(const_cast<void*>(src));
        d->mesh = s->mesh;
        d->resolved_ = s->resolved_;
        d->resolvedName_ = s->resolvedName_;
    }
};

BH_REFLECT(MeshRenderer) {
    b.Field("mesh", &MeshRenderer::mesh);
    b.LastField().load = &MeshRendererFields::Load;
    b.LastField().copy = &MeshRendererFields::Copy;
    b.Field("castShadows", &MeshRenderer::castShadows);
}

void MeshRenderer::Resolve(const std::string& where) const {
    resolvedName_ = mesh;
    resolved_ = nullptr;
    if (mesh.empty()) return;
    std::string error;
    resolved_ = FindMesh(mesh, error);
    // Once per name: the renderer then draws nothing rather than asking again every frame.
    if (!resolved_) World::Get().ReportContentError(where + ": " + error);
}

Mesh* MeshRenderer::sharedMesh() const {
    if (codeMesh_) return codeMesh_;
    if (mesh != resolvedName_) Resolve("MeshRenderer on '" + gameObject()->name + "'");
    return resolved_;
}

void MeshRenderer::SetMesh(Mesh* m) {
    codeMesh_ = m;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = sharedMesh();
    const Transform* t = transform();
    const uint32_t meshVersion = m ? m->version() : 0;
    const bool sameMesh = kept_.mesh == m && kept_.meshVersion == meshVersion;
    if (sameMesh && kept_.worldVersion == t->worldVersion()) return kept_.bounds;
    const Matrix4x4& world = t->localToWorldMatrix();
    if (!m) {
        kept_.bounds = Bounds(world.GetPosition(), {});
    } else if (sameMesh && kept_.frameVersion == t->frameVersion()) {
        // Moved only: the extents stand, the centre is placed as Transformed places it.
        kept_.bounds.center = world.MultiplyPoint3x4(m->bounds().center);
    } else {
        kept_.bounds = m->bounds().Transformed(world);
    }
    kept_.worldVersion = t->worldVersion();
    kept_.frameVersion = t->frameVersion();
    kept_.mesh = m;
    kept_.meshVersion = meshVersion;
    return kept_.bounds;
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
    // Edge shading reads the cube's own coordinates, so only the built-in cube takes it.
    if (m == Mesh::Builtin(BuiltinMesh::Cube) && (mat.bevel > 0 || mat.outlineColor.a > 0)) {
        d.edge[0] = mat.bevel;
        d.edge[1] = mat.outlineColor.a > 0 ? mat.outlineWidth : 0.0f;
        d.outline[0] = mat.outlineColor.r;
        d.outline[1] = mat.outlineColor.g;
        d.outline[2] = mat.outlineColor.b;
        d.outline[3] = mat.outlineColor.a;
    }
}

bool MeshRenderer::castsShadows() const {
    if (!castShadows) return false;
    const Material& mat = DrawMaterial(DefaultMaterials::Lit());
    return mat.renderMode == BlendMode::Opaque && mat.shader == ShaderKind::Lit;
}

void MeshRenderer::CollectShadow(DrawList& out) {
    const Mesh* m = sharedMesh();
    if (!m || m->indices.empty()) return;
    // One material for every caster: the depth pass batches by mesh alone.
    InstanceData& d = out.Add(m, &DefaultMaterials::Lit(), nullptr, 0.0f);
    std::memcpy(d.model, transform()->localToWorldMatrix().m, sizeof d.model);
}

}  // namespace bh
