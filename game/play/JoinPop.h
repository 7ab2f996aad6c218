#pragma once
// The look of a cube joining the group: a copy of the cube, a little larger, that punches
// back to size (a tween) while its colour runs from bright white back to the cube's own. It
// follows the cube and carries no collider, so the cube's physics never sees it.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Color.h"
#include "engine/scene/Object.h"

namespace bh {
class GameObject;
class Renderer;
class Transform;
}  // namespace bh

class JoinPop : public bh::Behaviour {
    BH_TYPE(JoinPop, bh::Behaviour)
public:
    float punchScale = 1.45f;  // start size against the cube's
    float restScale = 1.04f;   // just over the cube, where it hides itself
    float duration = 0.28f;    // seconds of the punch and the flash

    // Shows this pop on `cube`, fading from white to `color`.
    void Play(bh::GameObject& cube, const bh::Color& color);

    void Awake() override;
    void Update() override;

private:
    void Follow();
    bh::Ref<bh::Transform> target_;
    bh::Ref<bh::Renderer> look_;
    bh::Color color_{1, 1, 1, 1};
    float age_ = 0;
};
