#pragma once
// Scene-wide lighting values. The ambient colour may be written at any time (the tween engine
// animates it every frame); the next render uses it.
#include "engine/scene/Color.h"
#include "engine/scene/Component.h"

namespace bh {

// Weak devices turn shadows off; everything else still draws the same.
enum class ShadowQuality : int { Off, On };

class RenderSettings {
public:
    static Color ambientLight();
    static void SetAmbientLight(const Color& c);

    // Distance fog: linear from `start` to `end` world units in front of the camera.
    static bool fog();
    static float fogStartDistance();
    static float fogEndDistance();
    static void SetFog(bool on, float start, float end);

    // A device setting (the command line, a quality menu): a new world keeps it.
    static ShadowQuality shadows();
    static void SetShadows(ShadowQuality q);
    // How far in front of the camera shadows reach; the map covers that slice of the view.
    static float shadowDistance();
    static void SetShadowDistance(float d);
    // Texels a side of the shadow map, as the device's drawing quality has it (a slow GPU
    // draws a smaller one, or none: 0). Like the quality, a new world keeps it.
    static int shadowResolution();
    static void SetShadowResolution(int texels);

    // The scene's values back to the start-up ones (a new world); the shadow quality stays.
    static void Reset();

    static constexpr Color kDefaultAmbient{0.212f, 0.227f, 0.259f, 1.0f};
    static constexpr float kDefaultShadowDistance = 150.0f;
    static constexpr int kDefaultShadowResolution = 2048;
};

// Puts a scene's lighting values in place when the scene starts (scene content carries one).
class SceneRenderSettings : public Component {
    BH_TYPE(SceneRenderSettings, Component)
public:
    Color ambientLight = RenderSettings::kDefaultAmbient;
    bool fog = false;
    float fogStartDistance = 100.0f;
    float fogEndDistance = 300.0f;
    float shadowDistance = RenderSettings::kDefaultShadowDistance;
    void Awake() override;
};

}  // namespace bh
