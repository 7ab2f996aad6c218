#include "game/play/EffectPoolController.h"

#include <algorithm>

#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/play/GameManager.h"

EffectPoolController* EffectPoolController::instance_ = nullptr;

BH_REFLECT(EffectPoolController) {}

EffectPoolController* EffectPoolController::Instance() {
    return instance_;
}

void EffectPoolController::Awake() {
    instance_ = this;
}

void EffectPoolController::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void EffectPoolController::Start() {
    // Cubes that burst beyond the pool come back to it too: room for them up front.
    BlockClashQueue.reserve(2 * kClashPoolSize);
    for (int i = 0; i < kClashPoolSize; ++i) {
        if (bh::ParticleSystemRenderer* p = CloneClashParticle()) BlockClashQueue.push_back(p);
    }
}

bh::ParticleSystemRenderer* EffectPoolController::CloneClashParticle() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->FXblockClash) return nullptr;
    bh::GameObject* clone = bh::Instantiate(gm->FXblockClash.get(), transform());
    clone->SetActive(false);
    bh::ParticleSystemRenderer* ps =
        clone->GetComponentInChildren<bh::ParticleSystemRenderer>(true);
    // A bomb hit tints the burst through the renderer's own material: make that copy now,
    // not in the frame of the hit.
    if (ps) ps->material();
    return ps;
}

bh::ParticleSystemRenderer* EffectPoolController::GetBlckClashParticle() {
    // Skip particles destroyed with their objects since they were queued.
    while (!BlockClashQueue.empty()) {
        bh::ParticleSystemRenderer* p = BlockClashQueue.front().get();
        BlockClashQueue.pop_front();
        if (p) return p;
    }
    // A burst beyond the pool: this one joins the queue when it stops.
    return CloneClashParticle();
}

void EffectPoolController::EnqueBlockClashParticle(bh::ParticleSystemRenderer* particle) {
    if (!particle) return;
    particle->gameObject()->SetActive(false);
    BlockClashQueue.push_back(particle);
}

namespace {
// A ball takes the theme's colour through its renderer's own material when first shown:
// make that copy now, not in the goal frame.
void PrepareMaterial(bh::GameObject* ball) {
    if (auto* r = ball->GetComponent<bh::Renderer>()) r->material();
}
}  // namespace

void EffectPoolController::InitializeFinishBall(bh::GameObject* finishball, int max, int mostPlain,
                                                int mostGems) {
    const int plain = std::max(max + kFinishBallSpare, mostPlain);
    const int gems = std::max(kGemPoolSize, mostGems);
    if (finishball) {
        FinishBallList.reserve(FinishBallList.size() + static_cast<size_t>(plain));
        for (int i = 0; i < plain; ++i) {
            bh::GameObject* ball = bh::Instantiate(finishball);
            ball->SetActive(false);
            PrepareMaterial(ball);
            // Room for the "GroupBall_" name the goal event gives it, so naming allocates nothing.
            ball->name.reserve(kBallNameCapacity);
            FinishBallList.push_back(ball);
        }
    }
    GameManager* gm = GameManager::Instance();
    if (gm && gm->GemfinishBall) {
        FinishGemList.reserve(FinishGemList.size() + static_cast<size_t>(gems));
        for (int i = 0; i < gems; ++i) {
            bh::GameObject* ball = bh::Instantiate(gm->GemfinishBall.get());
            ball->SetActive(false);
            PrepareMaterial(ball);
            FinishGemList.push_back(ball);
        }
    }
}

namespace {
// Never hands out an object that has been destroyed since it was pooled; an empty pool gives
// nothing rather than cloning in the goal frame.
bh::GameObject* TakeFront(bh::RingQueue<bh::Ref<bh::GameObject>>& pool) {
    while (!pool.empty()) {
        bh::GameObject* ball = pool.front().get();
        pool.pop_front();
        if (ball) return ball;
    }
    return nullptr;
}
}  // namespace

bh::GameObject* EffectPoolController::GetFinishBall() {
    return TakeFront(FinishBallList);
}

bh::GameObject* EffectPoolController::GetGemBall() {
    return TakeFront(FinishGemList);
}
