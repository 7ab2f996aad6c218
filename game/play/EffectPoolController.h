#pragma once
// Clash particles and finish balls made in advance, so a bomb hit or the goal event only
// moves and shows objects that already exist.
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RingQueue.h"

namespace bh {
class ParticleSystemRenderer;
}

class EffectPoolController : public bh::Behaviour {
    BH_TYPE(EffectPoolController, bh::Behaviour)
public:
    static EffectPoolController* Instance();

    bh::RingQueue<bh::Ref<bh::ParticleSystemRenderer>> BlockClashQueue;
    bh::RingQueue<bh::Ref<bh::GameObject>> FinishBallList;
    bh::RingQueue<bh::Ref<bh::GameObject>> FinishGemList;

    static constexpr int kClashPoolSize = 50;
    static constexpr int kFinishBallSpare = 50;
    static constexpr int kGemPoolSize = 10;
    static constexpr size_t kBallNameCapacity = 64;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Hidden and still to be placed by the caller; an empty pool clones a new one.
    bh::ParticleSystemRenderer* GetBlckClashParticle();
    void EnqueBlockClashParticle(bh::ParticleSystemRenderer* particle);

    // max + kFinishBallSpare plain balls and kGemPoolSize gem balls, or more when the stage
    // can ask for more at its goal (`mostPlain`, `mostGems`), so the goal event never finds
    // a pool empty.
    void InitializeFinishBall(bh::GameObject* finishball, int max, int mostPlain = 0,
                              int mostGems = 0);
    // The front ball, still hidden; null when the pool is empty.
    bh::GameObject* GetFinishBall();
    bh::GameObject* GetGemBall();

private:
    bh::ParticleSystemRenderer* CloneClashParticle();
    static EffectPoolController* instance_;
};
