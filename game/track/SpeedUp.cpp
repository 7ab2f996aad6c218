#include "game/track/SpeedUp.h"
#include "game/sound/GameSounds.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Reflect.h"
#include "game/track/TrackStage.h"

BH_REFLECT(SpeedUp) {}

void SpeedUp::OnTriggerEnter(bh::Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    // Once per pad: the other cubes of the group pass over a spent pad.
    if (auto* own = GetComponent<bh::Collider>()) {
        if (!own->enabled()) return;
        own->SetEnabled(false);
    }
    if (TrackStage* stage = TrackStage::Current()) stage->SpeedUpPad();
    GameSounds::SpeedPad();
}
