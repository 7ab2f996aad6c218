#include "engine/render/RenderSettings.h"

#include <algorithm>

#include "engine/scene/Reflect.h"

namespace bh {
namespace {

Color g_ambient = RenderSettings::kDefaultAmbient;
bool g_fog = false;
float g_fogStart = 0, g_fogEnd = 0;
ShadowQuality g_shadows = ShadowQuality::On;
float g_shadowDistance = RenderSettings::kDefaultShadowDistance;
int g_shadowResolution = RenderSettings::kDefaultShadowResolution;

}  // namespace

Color RenderSettings::ambientLight() {
    return g_ambient;
}
void RenderSettings::SetAmbientLight(const Color& c) {
    g_ambient = c;
}

bool RenderSettings::fog() {
    return g_fog;
}
float RenderSettings::fogStartDistance() {
    return g_fogStart;
}
float RenderSettings::fogEndDistance() {
    return g_fogEnd;
}
void RenderSettings::SetFog(bool on, float start, float end) {
    g_fog = on;
    g_fogStart = std::max(0.0f, start);
    // An empty range would divide by zero in the shader; a sliver is a hard edge, as asked.
    g_fogEnd = std::max(g_fogStart + 0.01f, end);
}

ShadowQuality RenderSettings::shadows() {
    return g_shadows;
}
void RenderSettings::SetShadows(ShadowQuality q) {
    g_shadows = q;
}
float RenderSettings::shadowDistance() {
    return g_shadowDistance;
}
void RenderSettings::SetShadowDistance(float d) {
    g_shadowDistance = std::max(1.0f, d);
}

int RenderSettings::shadowResolution() {
    return g_shadowResolution;
}
void RenderSettings::SetShadowResolution(int texels) {
    g_shadowResolution = std::max(0, texels);
}

void RenderSettings::Reset() {
    g_ambient = kDefaultAmbient;
    g_fog = false;
    g_fogStart = g_fogEnd = 0;
    g_shadowDistance = kDefaultShadowDistance;
}

BH_REFLECT(SceneRenderSettings) {
    b.Field("ambientLight", &SceneRenderSettings::ambientLight);
    b.Field("fog", &SceneRenderSettings::fog);
    b.Field("fogStartDistance", &SceneRenderSettings::fogStartDistance);
    b.Field("fogEndDistance", &SceneRenderSettings::fogEndDistance);
    b.Field("shadowDistance", &SceneRenderSettings::shadowDistance);
}

void SceneRenderSettings::Awake() {
    RenderSettings::SetAmbientLight(ambientLight);
    RenderSettings::SetFog(fog, fogStartDistance, fogEndDistance);
    RenderSettings::SetShadowDistance(shadowDistance);
}

}  // namespace bh
