#include "game/ui/LightAnimation.h"

#include "engine/render/Animation.h"
#include "engine/scene/Reflect.h"

BH_REFLECT(LightAnimation) {
    b.Field("repeatTime", &LightAnimation::repeatTime);
}

void LightAnimation::Start() {
    anim = GetComponent<bh::Animation>();
    routine_ = StartCoroutine(AnimationPlay());
}

void LightAnimation::OnDestroy() {
    if (routine_) StopCoroutine(routine_);
}

bh::Coroutine LightAnimation::AnimationPlay() {
    for (;;) {
        if (anim) anim->Play();
        co_await bh::WaitForSeconds(repeatTime);
    }
}
