#pragma once
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"

namespace bh {

class ParticleSystem;

// Draws the particles of the ParticleSystem on its object as camera-facing quads, tinted by
// the material's colour; trails use the trail material (the main one when none is set).
class ParticleSystemRenderer : public Renderer {
    BH_TYPE(ParticleSystemRenderer, Renderer)
public:
    Material* trailMaterial = nullptr;

    ParticleSystem* system() const;

    Bounds bounds() const override;
    void Collect(const CameraView& view, const Bounds& worldBounds, DrawList& out) override;
    void ForEachMaterial(void (*visit)(const Material*, void*), void* user) const override;

    // Quads drawn per particle's trail.
    static constexpr int kTrailSegments = 4;

private:
    mutable Ref<ParticleSystem> system_;
};

}  // namespace bh
