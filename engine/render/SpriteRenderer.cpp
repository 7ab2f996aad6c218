#include "engine/render/SpriteRenderer.h"

#include <cstring>

#include "engine/render/CameraView.h"
#include "engine/render/DefaultMaterials.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"

namespace bh {

BH_REFLECT(SpriteRenderer) {
    b.Field("sprite", &SpriteRenderer::sprite);
    b.Field("color", &SpriteRenderer::color);
    b.Field("flipX", &SpriteRenderer::flipX);
    b.Field("flipY", &SpriteRenderer::flipY);
}

Matrix4x4 SpriteRenderer::QuadMatrix() const {
    // The unit quad is centred; move it so the pivot sits at the object's origin.
    const Vector2 size = sprite ? sprite->worldSize() : Vector2{};
    const Vector2 pivot = sprite ? sprite->pivot : Vector2{0.5f, 0.5f};
    const Vector3 offset{(0.5f - pivot.x) * size.x * (flipX ? -1.0f : 1.0f),
                         (0.5f - pivot.y) * size.y * (flipY ? -1.0f : 1.0f), 0};
    const Vector3 scale{size.x * (flipX ? -1.0f : 1.0f), size.y * (flipY ? -1.0f : 1.0f), 1};
    return transform()->localToWorldMatrix() * Matrix4x4::TRS(offset, {}, scale);
}

Bounds SpriteRenderer::bounds() const {
    return Mesh::Builtin(BuiltinMesh::Quad)->bounds().Transformed(QuadMatrix());
}

void SpriteRenderer::Collect(const CameraView& view, const Bounds& worldBounds, DrawList& out) {
    if (!sprite || !sprite->texture()) return;
    const Material& mat = DrawMaterial(DefaultMaterials::Sprite());
    InstanceData& d = out.Add(Mesh::Builtin(BuiltinMesh::Quad), &mat, sprite->texture(),
                              view.Depth(worldBounds.center), sortingOrder);
    std::memcpy(d.model, QuadMatrix().m, sizeof d.model);
    const Color c = mat.color * color;
    d.color[0] = c.r;
    d.color[1] = c.g;
    d.color[2] = c.b;
    d.color[3] = c.a;
    sprite->uvRect(d.uvRect);
}

}  // namespace bh
