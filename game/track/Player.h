#pragma once
// A starting cube of the player's group. When a loose cube touches it, the loose cube (or
// its whole cluster) joins the group.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Vector3.h"

namespace bh {
class Animator;
class MeshRenderer;
class Rigidbody;
struct Collision;
}  // namespace bh

class Player : public bh::Behaviour {
    BH_TYPE(Player, bh::Behaviour)
public:
    // Half-size of the cube's own mesh renderer's world bounds, taken when created.
    bh::Vector3 extend;
    bh::Ref<bh::MeshRenderer> meshrenderer;
    // Finish balls this cube turns into at the goal.
    int FinishBallCount = 1;
    // First animator on the cube or below it (an animated skin model), if any.
    bh::Ref<bh::Animator> _pAnim;
    bh::Ref<bh::Rigidbody> _rigidbody;

    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const bh::Collision& collision) override;

    void SetColor(const bh::Color& color);
    // After a skin model was placed under the cube.
    void AddSkinObject(const bh::Color& color);
};
