#include "game/track/BlockRotate.h"

#include "engine/scene/Reflect.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

BH_REFLECT(BlockRotate) {
    b.Field("x", &BlockRotate::x);
    b.Field("Speed", &BlockRotate::Speed);
    b.Field("rotateDirection", &BlockRotate::rotateDirection);
}

void BlockRotate::Update() {
    x += bh::Time::deltaTime() * Speed;
    switch (rotateDirection) {
        case 0:
            transform()->SetEulerAngles({0, x, 0});
            break;
        case 1:
            transform()->SetEulerAngles({0, 0, x});
            break;
        case 2:
            transform()->SetEulerAngles({x, 0, 0});
            break;
        default:
            // Unknown axis: the angle runs on but the object is left as placed.
            break;
    }
}
