#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/Reflect.h"

namespace bh {

BH_REFLECT(Light) {
    b.Field("color", &Light::color);
    b.Field("intensity", &Light::intensity);
}

void Light::OnEnable() {
    RenderSystem::Get().Add(this);
}

void Light::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Find()) rs->Remove(this);
}

}  // namespace bh
