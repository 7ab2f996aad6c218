#include "game/track/BoostItem.h"
#include "game/sound/GameSounds.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Reflect.h"
#include "game/track/TrackStage.h"

BH_REFLECT(BoostItem) {
    b.Field("fspeed", &BoostItem::fspeed);
    b.Field("ftime", &BoostItem::ftime);
}

void BoostItem::OnTriggerEnter(bh::Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    if (TrackStage* stage = TrackStage::Current()) stage->StartBoost(fspeed, ftime);
    GameSounds::BoostTaken();
    bh::Object::Destroy(gameObject());
}
