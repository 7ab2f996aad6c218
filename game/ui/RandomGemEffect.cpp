#include "game/ui/RandomGemEffect.h"

#include <cmath>
#include <cstdint>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/tween/TweenManager.h"
#include "game/ui/UIManager.h"

BH_REFLECT(RandomGemEffect) {
    b.Field("angle", &RandomGemEffect::angle);
    b.Field("moveradius", &RandomGemEffect::moveradius);
}

namespace {
// The burst's own draws (xorshift32), apart from the game's generator: a flying gem is only a
// look, and taking numbers from the game's stream would change every draw after it (the next
// chest, the next prize), so a seed's run would play out differently with the effect on.
uint32_t burstState = 0x6D2B79F5u;

float BurstUnit() {
    burstState ^= burstState << 13;
    burstState ^= burstState >> 17;
    burstState ^= burstState << 5;
    return static_cast<float>(burstState >> 8) / 16777216.0f;
}
}  // namespace

void RandomGemEffect::Awake() {
    beginPosition = transform()->localPosition();
}

void RandomGemEffect::Show() {
    angle = 6.2f * BurstUnit();
    moveradius = 40.0f + 160.0f * BurstUnit();
    WayPoint_End =
        beginPosition + bh::Vector3{std::cos(angle) * moveradius, std::sin(angle) * moveradius, 0};
    bh::Ref<RandomGemEffect> self = this;
    TweenManager::GetSharedInstance()->PositionEase(gameObject(), EaseType::EaseOutBack,
                                                    WayPoint_End, 0.2f, true, false, [self] {
                                                        if (self) self->PrevEnd();
                                                    });
}

void RandomGemEffect::PrevEnd() {
    UIManager* ui = UIManager::ForStage();
    bh::GameObject* icon = ui ? ui->gemUIIconObject.get() : nullptr;
    if (!icon) {
        // No counter to fly to: the gem is stored already, so just put it away.
        GemEnd();
        return;
    }
    bh::Ref<RandomGemEffect> self = this;
    TweenManager::GetSharedInstance()->PositionEase(gameObject(), EaseType::EaseOutSine,
                                                    icon->transform()->position(), 0.55f, false,
                                                    false, [self] {
                                                        if (self) self->GemEnd();
                                                    });
}

void RandomGemEffect::GemEnd() {
    gameObject()->SetActive(false);
    // The counter answers each gem that lands with a bump.
    if (UIManager* ui = UIManager::ForStage()) ui->BumpGemCounter();
}
