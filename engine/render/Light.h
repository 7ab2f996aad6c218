#pragma once
#include "engine/scene/Color.h"
#include "engine/scene/Component.h"

namespace bh {

// The scene's directional light: it shines along its object's forward (+Z) axis. When more
// than one is live, the first to go live lights the scene.
class Light : public Component {
    BH_TYPE(Light, Component)
public:
    Color color{1.0f, 0.957f, 0.839f, 1.0f};
    float intensity = 1.0f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace bh
