#include "game/track/BallGimmick.h"

#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflect.h"

BH_REFLECT(BallGimmick) {
    b.Field("balltype", &BallGimmick::balltype, {0, 1});
}

void BallGimmick::Start() {
    if (balltype != BallType::Color) return;
    if (auto* r = GetComponent<bh::MeshRenderer>()) r->material()->color = kColorVariantColor;
}

void BallGimmick::OnCollisionEnter(const bh::Collision& collision) {
    if (balltype != BallType::Color) return;
    // Only loose cubes; the group's cubes pass unharmed.
    if (collision.gameObject && collision.gameObject->CompareTag("Block")) {
        bh::Object::Destroy(collision.gameObject);
    }
}
