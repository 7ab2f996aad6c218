#pragma once
// Scene-wide lighting values. The ambient colour may be written at any time (the tween engine
// animates it every frame); the next render uses it.
#include "engine/scene/Color.h"
#include "engine/scene/Component.h"

namespace bh {

class RenderSettings {
public:
    static Color ambientLight();
    static void SetAmbientLight(const Color& c);
    // Back to the start-up values (a new world).
    static void Reset();

    static constexpr Color kDefaultAmbient{0.212f, 0.227f, 0.259f, 1.0f};
};

// Puts a scene's lighting values in place when the scene starts (scene content carries one).
class SceneRenderSettings : public Component {
    BH_TYPE(SceneRenderSettings, Component)
public:
    Color ambientLight = RenderSettings::kDefaultAmbient;
    void Awake() override;
};

}  // namespace bh
