/*
 * Flashes a copy over a given cube. Play takes the target and starts the scale tween; Update then
 * copies the cube's pose and moves the colour each frame until the time is up or the cube is gone.
 */
#include "game/play/JoinPop.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/tween/TweenManager.h"

BH_REFLECT(JoinPop) {
    b.Field("punchScale", &JoinPop::punchScale);
    b.Field("restScale", &JoinPop::restScale);
    b.Field("duration", &JoinPop::duration);
}

void JoinPop::Awake() {
    look_ = GetComponentInChildren<bh::Renderer>(true);
}

void JoinPop::Play(bh::GameObject& cube, const bh::Color& color) {
    target_ = cube.transform();
    color_ = color;
    age_ = 0;
    // With the default factors a cube of world scale 2 starts the pop at 2.9 and ends it at 2.08.
    const bh::Vector3 cubeScale = cube.transform()->lossyScale();
    Follow();
    gameObject()->SetActive(true);
    if (bh::Renderer* r = look_.get()) r->material()->color = bh::Color::white();
    TweenManager* tweens = TweenManager::GetSharedInstance();
    if (tweens) {
        tweens->ScaleEase(gameObject(), EaseType::EaseOutBack, cubeScale * punchScale,
                          cubeScale * restScale, duration);
    } else {
        transform()->SetLocalScale(cubeScale * restScale);
    }
}

void JoinPop::Follow() {
    if (bh::Transform* t = target_.get()) {
        transform()->SetPosition(t->position());
        transform()->SetRotation(t->rotation());
    }
}

void JoinPop::Update() {
    age_ += bh::Time::deltaTime();
    // The cube went (a bomb took it) or the pop has run its course.
    if (!target_ || !target_->gameObject()->activeInHierarchy() || age_ >= duration) {
        gameObject()->SetActive(false);
        return;
    }
    Follow();
    // The return above keeps t below 1 and stops a zero duration from reaching this division.
    // Squaring t holds the white longer: halfway through, the colour has gone only a quarter of
    // the way.
    const float t = age_ / duration;
    if (bh::Renderer* r = look_.get())
        r->material()->color = bh::Color::Lerp(bh::Color::white(), color_, t * t);
}
