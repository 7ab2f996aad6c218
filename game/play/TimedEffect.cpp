/*
 * Adds up frame time while the object is shown and deactivates it once its lifetime is reached.
 */
#include "game/play/TimedEffect.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Time.h"

BH_REFLECT(TimedEffect) {
    b.Field("lifetime", &TimedEffect::lifetime);
}

void TimedEffect::Update() {
    age_ += bh::Time::deltaTime();
    // A lifetime of zero or less hides it at the first update.
    if (age_ >= lifetime) gameObject()->SetActive(false);
}
