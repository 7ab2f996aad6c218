/*
 * Fills a ring with hidden clones at set-up, then hands them out in turn through a wrapping index,
 * keeping no record of which are still showing.
 */
#include "game/play/EffectRing.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"

void EffectRing::Fill(const bh::GameObject* original, bh::Transform* parent, int count) {
    if (!original) return;
    items_.reserve(items_.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        bh::GameObject* clone = bh::Instantiate(original, parent);
        clone->SetActive(false);
        // Colours are written and particles born in play frames: buffers and material copies
        // are made now.
        for (bh::ParticleSystem* ps : clone->GetComponentsInChildren<bh::ParticleSystem>(true))
            ps->ReserveParticles();
        for (bh::Renderer* r : clone->GetComponentsInChildren<bh::Renderer>(true)) r->material();
        items_.push_back(clone);
    }
}

bh::GameObject* EffectRing::Take() {
    // Makes at most one full turn: an empty ring skips the loop, so the modulo never divides by
    // zero, and a ring of destroyed clones ends in null.
    for (size_t tries = 0; tries < items_.size(); ++tries) {
        bh::GameObject* go = items_[next_].get();
        next_ = (next_ + 1) % items_.size();
        if (!go) continue;  // destroyed with its scene
        go->SetActive(false);
        return go;
    }
    return nullptr;
}
