#include "engine/render/ParticleSystemRenderer.h"

#include "engine/render/CameraView.h"
#include "engine/render/DefaultMaterials.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QuadMatrix.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"

namespace bh {

BH_REFLECT(ParticleSystemRenderer) {
    b.Field("trailMaterial", &ParticleSystemRenderer::trailMaterial);
}

ParticleSystem* ParticleSystemRenderer::system() const {
    ParticleSystem* s = system_.get();
    if (!s) {
        s = gameObject()->GetComponent<ParticleSystem>();
        system_ = s;
    }
    return s;
}

Bounds ParticleSystemRenderer::bounds() const {
    const ParticleSystem* s = system();
    return s ? s->bounds() : Bounds(transform()->position(), {});
}

void ParticleSystemRenderer::ForEachMaterial(void (*visit)(const Material*, void*),
                                             void* user) const {
    Renderer::ForEachMaterial(visit, user);
    if (trailMaterial) visit(trailMaterial, user);
}

namespace {

void Billboard(const CameraView& view, const Vector3& at, float size, float rotationDeg,
               float out[16]) {
    const Quaternion q = rotationDeg == 0.0f
                             ? view.rotation
                             : view.rotation * Quaternion::AngleAxis(rotationDeg, {0, 0, 1});
    const Matrix4x4 frame = Matrix4x4::TRS(at, q, {1, 1, 1});
    ComposeQuad(frame, 0, 0, size, size, out);
}

void SetColor(InstanceData& d, const Color& c) {
    d.color[0] = c.r;
    d.color[1] = c.g;
    d.color[2] = c.b;
    d.color[3] = c.a;
}

}  // namespace

void ParticleSystemRenderer::Collect(const CameraView& view, const Bounds&, DrawList& out) {
    const ParticleSystem* s = system();
    if (!s || s->particleCount() == 0) return;
    const Material& mat = DrawMaterial(DefaultMaterials::Particle());
    const Material& trail = trailMaterial ? *trailMaterial : mat;
    const Mesh* quad = Mesh::Builtin(BuiltinMesh::Quad);
    const Texture2D* tex = mat.mainTexture();
    const Texture2D* trailTex = trail.mainTexture();
    for (const Particle& p : s->particles()) {
        const float t = p.age / p.lifetime;
        const Vector3 at = s->WorldPosition(p);
        const float size = p.size * s->SizeAt(t);
        const Color c = mat.color * p.color * s->ColorAt(t);
        InstanceData& d = out.Add(quad, &mat, tex, view.Depth(at), sortingOrder);
        Billboard(view, at, size, p.rotation, d.model);
        SetColor(d, c);
        if (!s->trailsEnabled || s->trailLength <= 0) continue;
        const Vector3 v = s->WorldVelocity(p);
        const Color tc = trail.color * p.color * s->ColorAt(t);
        for (int k = 1; k <= kTrailSegments; ++k) {
            const float back = s->trailLength * static_cast<float>(k) / kTrailSegments;
            if (back > p.age) break;  // the tail never reaches behind the birth point
            const float fade = 1.0f - static_cast<float>(k) / (kTrailSegments + 1);
            const Vector3 tp = at - v * back;
            InstanceData& td = out.Add(quad, &trail, trailTex, view.Depth(tp), sortingOrder);
            Billboard(view, tp, size * s->trailWidth * fade, 0, td.model);
            SetColor(td, {tc.r, tc.g, tc.b, tc.a * fade});
        }
    }
}

}  // namespace bh
