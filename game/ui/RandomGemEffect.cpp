#include "game/ui/RandomGemEffect.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/play/GameManager.h"
#include "game/tween/TweenManager.h"
#include "game/ui/UIManager.h"

BH_REFLECT(RandomGemEffect) {
    b.Field("angle", &RandomGemEffect::angle);
    b.Field("moveradius", &RandomGemEffect::moveradius);
}

void RandomGemEffect::Awake() {
    beginPosition = transform()->localPosition();
}

void RandomGemEffect::Show() {
    angle = bh::Random::Range(0.0f, 6.2f);
    moveradius = bh::Random::Range(40.0f, 200.0f);
    WayPoint_End =
        beginPosition + bh::Vector3{std::cos(angle) * moveradius, std::sin(angle) * moveradius, 0};
    bh::Ref<RandomGemEffect> self = this;
    TweenManager::GetSharedInstance()->PositionEase(gameObject(), EaseType::EaseOutBack,
                                                    WayPoint_End, 0.2f, true, false, [self] {
                                                        if (self) self->PrevEnd();
                                                    });
}

void RandomGemEffect::PrevEnd() {
    GameManager* gm = GameManager::Instance();
    UIManager* ui = gm && gm->UiManger ? gm->UiManger.get() : UIManager::Instance();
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
}
