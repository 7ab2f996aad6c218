#pragma once
// Sits on each clash particle: gives it back to the pool once its particle system stops.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace bh {
class ParticleSystemRenderer;
}

class FXBlockClash : public bh::Behaviour {
    BH_TYPE(FXBlockClash, bh::Behaviour)
public:
    bh::Ref<bh::ParticleSystemRenderer> ps;

    void Awake() override;
    void OnParticleSystemStopped() override;
};
