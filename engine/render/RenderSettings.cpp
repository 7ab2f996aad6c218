#include "engine/render/RenderSettings.h"

#include "engine/scene/Reflect.h"

namespace bh {
namespace {

Color g_ambient = RenderSettings::kDefaultAmbient;

}  // namespace

Color RenderSettings::ambientLight() {
    return g_ambient;
}
void RenderSettings::SetAmbientLight(const Color& c) {
    g_ambient = c;
}
void RenderSettings::Reset() {
    g_ambient = kDefaultAmbient;
}

BH_REFLECT(SceneRenderSettings) {
    b.Field("ambientLight", &SceneRenderSettings::ambientLight);
}

void SceneRenderSettings::Awake() {
    RenderSettings::SetAmbientLight(ambientLight);
}

}  // namespace bh
